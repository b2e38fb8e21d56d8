/*
 * Reads small files whole and replaces files in one step. Reading checks the type and size of the
 * opened file first, then watches for growth while it reads. Writing locks the target's folder,
 * clears leftovers, fills and flushes a temporary file, renames it over the target, flushes the
 * folder and then calls the listener; the replacement depends on that order. Failures come back as
 * text in the result, or as false with a logged reason.
 */
#include "engine/Storage.h"

#include "engine/Log.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

// A file descriptor that closes itself.
class Descriptor {
public:
    // Takes ownership of the descriptor, which may be the -1 of a failed open: the bool test is
    // then false and the destructor closes nothing.
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    // Closes now: a write error may only show when the file is closed.
    bool close() {
        // The field is cleared first so that the destructor does not close the same number again,
        // when it may already belong to another file.
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

std::string reason() {
    return std::strerror(errno);
}

// A write may take just part of the bytes, so the loop drops what was taken and goes on: with 6 of
// 10 bytes written, the next call gets the last 4. An interrupted call is repeated, and empty
// input succeeds without a write.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// "playerdata.plk.tmp-<pid>-<n>": unique among the writers of a folder, and easy to recognise as
// left over when its writer died.
std::string temporaryPrefix(const std::filesystem::path& target) {
    return target.filename().string() + ".tmp";
}

std::filesystem::path temporaryName(const std::filesystem::path& target) {
    // The process id tells processes apart and the counter tells calls within one process apart;
    // it is atomic so that two threads cannot draw the same number.
    static std::atomic<unsigned> counter{0};
    return target.parent_path() /
           (temporaryPrefix(target) + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
}

// Only called with the folder locked, so no temporary file is still being written.
void removeStaleTemporaries(const std::filesystem::path& target) {
    std::error_code ec;
    // The prefix holds the target's name but no process id, so leftovers of other processes match
    // too.
    const std::string prefix = temporaryPrefix(target);
    for (auto it = std::filesystem::directory_iterator(target.parent_path(), ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
        if (it->path().filename().string().starts_with(prefix) && it->is_regular_file(ec))
            std::filesystem::remove(it->path(), ec);
}

} // namespace

FileContents readSmallFile(const std::filesystem::path& file, size_t maxBytes) {
    // Non-blocking, so that opening a pipe with no writer does not wait for one.
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!fd)
        return {std::nullopt,
                errno == ENOENT ? "there is no such file" : "it cannot be opened (" + reason() + ")"};
    // Asks about the open descriptor, not the path, so the checks hold for the very file that is
    // read even if its name is given to another one meanwhile.
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        return {std::nullopt, "it cannot be read (" + reason() + ")"};
    if (S_ISDIR(info.st_mode))
        return {std::nullopt, "it is a folder, not a file"};
    if (!S_ISREG(info.st_mode))
        return {std::nullopt, "it is not a regular file (a device, a pipe or a socket)"};
    if (static_cast<uint64_t>(info.st_size) > maxBytes)
        return {std::nullopt, "it is " + std::to_string(info.st_size) + " bytes, more than the " +
                                  std::to_string(maxBytes) + " allowed"};
    std::string bytes;
    bytes.resize(static_cast<size_t>(info.st_size));
    size_t got = 0;
    // One byte more than allowed tells a file that grew while it was read.
    for (;;) {
        // A full buffer does not prove the end of the file; a read of 0 does. With 10 bytes
        // allowed and a 10-byte file, the buffer grows to 11: the next read gives 0 and the file
        // is accepted, or it gives an 11th byte and the file is refused.
        if (got == bytes.size()) {
            if (bytes.size() > maxBytes)
                return {std::nullopt, "it grew past the " + std::to_string(maxBytes) + " bytes allowed"};
            bytes.resize(std::min(maxBytes + 1, bytes.size() + 4096));
        }
        const ssize_t n = ::read(fd.get(), bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return {std::nullopt, "it cannot be read (" + reason() + ")"};
        if (n == 0)
            break;
        got += static_cast<size_t>(n);
    }
    // Drops the unused tail, also when the file shrank below its reported size. An empty file
    // yields an empty string, which still counts as read.
    bytes.resize(got);
    return {std::move(bytes), {}};
}

Storage::Storage(Log& log, std::filesystem::path dataDir) : log_(log), dir_(std::move(dataDir)) {}

std::filesystem::path Storage::defaultDataDir() {
    // A variable that is set but empty counts as unset; otherwise the result would be a path
    // relative to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "downbeat";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "downbeat";
    return std::filesystem::current_path() / "downbeat-data";
}

bool Storage::writeAtomic(std::string_view relativePath, std::string_view bytes) {
    const std::filesystem::path target = pathOf(relativePath);
    const auto fail = [&](const std::string& why) {
        log_.error("cannot save \"" + target.string() + "\": " + why);
        return false;
    };
    std::error_code ec;
    std::filesystem::create_directories(target.parent_path(), ec);
    if (ec)
        return fail("its folder cannot be made (" + ec.message() + ")");
    // This descriptor serves both the lock and the flush after the rename. The lock goes when it
    // is closed on return.
    Descriptor folder(::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder)
        return fail("its folder cannot be opened (" + reason() + ")");
    // Writers of this folder take turns, so that each one's temporary file is whole when renamed and
    // a leftover one can be told from one being written.
    while (::flock(folder.get(), LOCK_EX) != 0)
        if (errno != EINTR)
            return fail("its folder cannot be locked (" + reason() + ")");
    removeStaleTemporaries(target);

    // Made in the target's own folder, so that the rename stays on one file system and can replace
    // the old file in one step.
    const std::filesystem::path temp = temporaryName(target);
    Descriptor file(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (!file)
        return fail("a temporary file cannot be made (" + reason() + ")");
    // The contents must be flushed before the rename, or the new name could reach the disk ahead
    // of them.
    const bool written = writeAll(file.get(), bytes) && ::fsync(file.get()) == 0;
    const std::string writeError = written ? "" : reason();
    // Closing is tested first so that it also happens when writing has failed.
    if (!file.close() || !written) {
        std::filesystem::remove(temp, ec);
        return fail("writing failed (" + (writeError.empty() ? reason() : writeError) + ")");
    }
    if (std::rename(temp.c_str(), target.c_str()) != 0) {
        // Kept before the removal, which may change errno.
        const std::string why = reason();
        std::filesystem::remove(temp, ec);
        return fail("the old file cannot be replaced (" + why + ")");
    }
    // The rename itself is only on disk once the folder is.
    if (::fsync(folder.get()) != 0)
        return fail("the folder cannot be flushed to disk (" + reason() + ")");
    // The new file and its name are both flushed by now. The folder is still locked, so the
    // listener must not save into the same folder itself.
    if (written_)
        written_();
    return true;
}

FileContents Storage::read(std::string_view relativePath) const {
    return readSmallFile(pathOf(relativePath), maxFileBytes);
}

// An error while looking counts as not existing instead of throwing. A folder counts as existing
// too.
bool Storage::exists(std::string_view relativePath) const {
    std::error_code ec;
    return std::filesystem::exists(pathOf(relativePath), ec);
}

} // namespace engine
