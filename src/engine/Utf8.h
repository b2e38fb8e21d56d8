#pragma once

#include <string>
#include <vector>

namespace engine {

// The code points of UTF-8 text; a broken sequence reads as U+FFFD.
std::vector<int> codePoints(const std::string& utf8);

} // namespace engine
