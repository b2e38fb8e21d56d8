#pragma once

#include <string>
#include <string_view>

namespace engine {

// Text from a file made fit for a one-line message or the log: control characters (C0, DEL and C1)
// and bytes that are not well-formed UTF-8 are shown as '?', and text longer than `longest`
// characters is cut with "...". A file can then never break a line or send a terminal escape.
std::string printable(std::string_view text, size_t longest = 60);

} // namespace engine
