/*
 * Keeps track of the files that are fetched after the page has started. The constructor turns the
 * JSON list into entries and a path index; want() then starts a browser fetch, passing the entry's
 * index as its id. The answer returns later through downbeat_fetched and the current pointer to
 * finished(), which marks the entry as here or puts it back to waiting with a pause. No timer
 * drives the retries: a failed file is fetched again only when want() is called after its pause.
 */
#include "engine/web/FetchedFiles.h"

#include "engine/Log.h"

#include <algorithm>
#include <emscripten.h>
#include <fstream>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

// The exported callback gets only numbers from the page, so it finds its object here. The object
// built last answers; with none alive, a late answer is dropped.
FetchedFiles* current = nullptr;

// A failed file waits this long before it is tried again, twice as long after each further failure.
constexpr double kFirstRetryMs = 2000.0;
constexpr double kLongestRetryMs = 60000.0;

// clang-format off
// Fetches a file into the file system; the answer comes back through downbeat_fetched.
EM_JS(void, fetchInto, (int id, const char* url, const char* path), {
    const name = UTF8ToString(url);
    const file = UTF8ToString(path);
    fetch(encodeURI(name))
        .then((response) => {
            if (!response.ok)
                return response.status;
            return response.arrayBuffer().then((bytes) => {
                FS.writeFile(file, new Uint8Array(bytes));
                return 200;
            });
        })
        .catch(() => 0)
        .then((status) => Module._downbeat_fetched(id, status));
});
// clang-format on

std::string key(const std::filesystem::path& file) {
    // Works on the text alone, without touching the disk, so it also serves files not yet fetched:
    // "/content/./Songs/x.ogg" and "/content/Songs/x.ogg" give one key.
    return file.lexically_normal().string();
}

} // namespace

FetchedFiles::FetchedFiles(Log& log, const std::filesystem::path& list) : log_(log) {
    current = this;
    std::ifstream in(list);
    // With exceptions off, a missing file and broken JSON both give a value that is not an object,
    // and so end in the error branch below.
    const nlohmann::json parsed = nlohmann::json::parse(in, nullptr, false);
    const nlohmann::json* files = parsed.is_object() && parsed.contains("files") ? &parsed["files"] : nullptr;
    if (!files || !files->is_array()) {
        log_.error("no list of the files fetched later (" + list.string() +
                   "): every file is taken to be in the page's data");
        return;
    }
    for (const nlohmann::json& f : *files) {
        // The object test must come first, since value() throws on other kinds. A missing member
        // reads as null and fails its type test.
        if (!f.is_object() || !f.value("file", nlohmann::json()).is_string() ||
            !f.value("seconds", nlohmann::json()).is_number()) {
            log_.error("a damaged entry in " + list.string() + " is left out: " + f.dump());
            continue;
        }
        Entry entry;
        entry.name = f["file"].get<std::string>();
        entry.seconds = f["seconds"].get<double>();
        // Taken before the push, the size is the index the new entry will get.
        byFile_[key("/" + entry.name)] = static_cast<int>(entries_.size());
        entries_.push_back(std::move(entry));
    }
}

FetchedFiles::~FetchedFiles() {
    if (current == this)
        current = nullptr;
}

std::optional<double> FetchedFiles::listedLength(const std::filesystem::path& file) const {
    const auto it = byFile_.find(key(file));
    if (it == byFile_.end())
        return std::nullopt;
    return entries_[static_cast<size_t>(it->second)].seconds;
}

bool FetchedFiles::want(const std::filesystem::path& file) {
    const auto it = byFile_.find(key(file));
    if (it == byFile_.end())
        return true;
    Entry& entry = entries_[static_cast<size_t>(it->second)];
    // A new entry has retryAtMs 0, so its first call passes straight on to the fetch.
    if (entry.state != State::Waiting || emscripten_get_now() < entry.retryAtMs)
        return entry.state == State::Here;
    // Set before the fetch starts, so that calls made while it runs do not start another.
    entry.state = State::Fetching;
    std::error_code ec;
    // The page's script writes the file but creates no folders, so they must exist before the
    // answer comes.
    std::filesystem::create_directories(std::filesystem::path(it->first).parent_path(), ec);
    fetchInto(it->second, entry.name.c_str(), it->first.c_str());
    return false;
}

void FetchedFiles::finished(int id, int status) {
    if (id < 0 || static_cast<size_t>(id) >= entries_.size())
        return;
    Entry& entry = entries_[static_cast<size_t>(id)];
    if (status == 200) {
        entry.state = State::Here;
        log_.info("fetched \"" + entry.name + "\"");
        return;
    }
    // Uses the count before this failure: pauses run 2, 4, 8, 16 and 32 s, then 64 s is cut to 60.
    // Capping the exponent at 5 keeps the shift small however often a file fails.
    const double pause = std::min(kFirstRetryMs * (1 << std::min(entry.failures, 5)), kLongestRetryMs);
    ++entry.failures;
    entry.state = State::Waiting;
    entry.retryAtMs = emscripten_get_now() + pause;
    log_.error("could not fetch \"" + entry.name + "\" (" +
               (status == 0 ? std::string("no network") : "HTTP " + std::to_string(status)) +
               "): it stays silent, tried again in " + std::to_string(static_cast<int>(pause / 1000)) + " s");
}

} // namespace engine

extern "C" EMSCRIPTEN_KEEPALIVE void downbeat_fetched(int id, int status) {
    if (engine::current)
        engine::current->finished(id, status);
}
