#include "engine/Storage.h"

#include "engine/Log.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace engine {

Storage::Storage(Log& log, std::filesystem::path dataDir) : log_(log), dir_(std::move(dataDir)) {}

std::filesystem::path Storage::defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "downbeat";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "downbeat";
    return std::filesystem::current_path() / "downbeat-data";
}

bool Storage::writeAtomic(std::string_view relativePath, std::string_view bytes) {
    const std::filesystem::path target = pathOf(relativePath);
    std::error_code ec;
    std::filesystem::create_directories(target.parent_path(), ec);
    const std::filesystem::path temp = std::filesystem::path(target) += ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        log_.error("cannot write \"" + temp.string() + "\"");
        return false;
    }
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n <= 0)
            break;
        written += static_cast<size_t>(n);
    }
    const bool ok = written == bytes.size() && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok || std::rename(temp.c_str(), target.c_str()) != 0) {
        log_.error("cannot replace \"" + target.string() + "\"");
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

std::optional<std::string> Storage::read(std::string_view relativePath) const {
    std::ifstream in(pathOf(relativePath), std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

bool Storage::exists(std::string_view relativePath) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(pathOf(relativePath), ec);
}

} // namespace engine
