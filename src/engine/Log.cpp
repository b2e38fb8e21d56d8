/*
 * Keeps diagnostic messages in memory in the order they were written and, with echo on, also
 * prints each to stderr.
 */
#include "engine/Log.h"

#include <cstdio>

namespace engine {

bool Log::contains(std::string_view fragment) const {
    for (const auto& e : entries_)
        if (e.message.find(fragment) != std::string::npos)
            return true;
    return false;
}

void Log::add(Level level, std::string_view message) {
    // Bounded, so a message repeated every frame cannot grow without end.
    constexpr size_t kMaxEntries = 10000;
    // At 10000 entries the oldest 5000 go in one erase, so the remaining entries are shifted once
    // per 5000 messages rather than on each one.
    if (entries_.size() >= kMaxEntries)
        entries_.erase(entries_.begin(), entries_.begin() + kMaxEntries / 2);
    entries_.push_back({level, std::string(message)});
    if (echo_) {
        static const char* names[] = {"info", "warning", "error"};
        std::fprintf(stderr, "[%s] %.*s\n", names[static_cast<int>(level)], static_cast<int>(message.size()),
                     message.data());
    }
}

} // namespace engine
