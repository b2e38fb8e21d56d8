#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Reads a whole string as a decimal number, rounded to the nearest float or double (ties to even),
// the same on every platform: an optional '-', digits with an optional '.' (at least one digit),
// and an optional exponent 'e' or 'E' with an optional sign. No locale, no hexadecimal, no leading
// '+', no spaces, no "inf" or "nan". Empty when the text is not such a number or when its value
// lies outside the type's range (it would round to infinity, or to zero from a non-zero value).
std::optional<float> parseFloat(std::string_view text);
std::optional<double> parseDouble(std::string_view text);

} // namespace engine
