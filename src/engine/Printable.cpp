/*
 * Copies text one UTF-8 sequence at a time into a new string, putting '?' in place of whatever
 * cannot be shown.
 */
#include "engine/Printable.h"

#include <cstdint>

namespace engine {

namespace {

// The length of the well-formed UTF-8 sequence at the start of `text` and its code point, or 0.
size_t sequence(std::string_view text, uint32_t& code) {
    // Needs at least one byte, which the loop in printable guarantees.
    const auto lead = static_cast<uint8_t>(text[0]);
    size_t length = 0;
    uint32_t min = 0;
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length)
        return 0;
    for (size_t i = 1; i < length; ++i) {
        const auto b = static_cast<uint8_t>(text[i]);
        if ((b & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: C3 A9 starts as 0x03 and becomes (0x03 << 6) |
        // 0x29 = 0xE9.
        code = (code << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and code points past Unicode are not text.
    if (code < min || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
        return 0;
    return length;
}

bool isControl(uint32_t code) {
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

} // namespace

std::string printable(std::string_view text, size_t longest) {
    std::string out;
    size_t shown = 0;
    while (!text.empty()) {
        // Tested only while text remains, so exactly `longest` characters pass without "...".
        if (shown == longest)
            return out + "...";
        uint32_t code = 0;
        const size_t length = sequence(text, code);
        if (length == 0 || isControl(code))
            out += '?';
        else
            out += text.substr(0, length);
        // A malformed sequence costs one byte only, so a good character right behind it survives:
        // C3 41 comes out as "?A".
        text.remove_prefix(length == 0 ? 1 : length);
        ++shown;
    }
    return out;
}

} // namespace engine
