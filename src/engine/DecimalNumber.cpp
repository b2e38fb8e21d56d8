#include "engine/DecimalNumber.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace engine {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A whole number of any size, in base 2^32, least significant limb first, no leading zero limbs.
// Enough to compare a decimal with a binary number exactly.
class BigNumber {
public:
    explicit BigNumber(uint64_t value) {
        for (; value; value >>= 32)
            limbs_.push_back(static_cast<uint32_t>(value));
    }

    static BigNumber fromDigits(std::string_view digits) {
        BigNumber n(0);
        for (char c : digits)
            n.multiplyAdd(10, static_cast<uint32_t>(c - '0'));
        return n;
    }

    void multiplyByPowerOfTen(int power) {
        for (; power >= 9; power -= 9)
            multiplyAdd(1'000'000'000, 0);
        for (; power > 0; --power)
            multiplyAdd(10, 0);
    }

    void shiftLeft(int bits) {
        if (limbs_.empty())
            return;
        const int part = bits % 32;
        if (part) {
            uint32_t carry = 0;
            for (uint32_t& limb : limbs_) {
                const uint32_t shifted = (limb << part) | carry;
                carry = limb >> (32 - part);
                limb = shifted;
            }
            if (carry)
                limbs_.push_back(carry);
        }
        limbs_.insert(limbs_.begin(), static_cast<size_t>(bits / 32), 0u);
    }

    friend int compare(const BigNumber& a, const BigNumber& b) {
        if (a.limbs_.size() != b.limbs_.size())
            return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
        for (size_t i = a.limbs_.size(); i-- > 0;)
            if (a.limbs_[i] != b.limbs_[i])
                return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
        return 0;
    }

private:
    void multiplyAdd(uint32_t factor, uint32_t addend) {
        uint64_t carry = addend;
        for (uint32_t& limb : limbs_) {
            const uint64_t product = uint64_t{limb} * factor + carry;
            limb = static_cast<uint32_t>(product);
            carry = product >> 32;
        }
        if (carry)
            limbs_.push_back(static_cast<uint32_t>(carry));
    }

    std::vector<uint32_t> limbs_;
};

// The number as significant digits (no leading or trailing zeros; empty for zero) times 10^exponent.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// Exponents beyond this are out of every type's range whatever the digits; saturating keeps the
// sums below from overflowing.
constexpr int kExponentLimit = 100'000;

std::optional<Decimal> readDecimal(std::string_view text) {
    Decimal d;
    size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        d.negative = true;
        ++i;
    }
    bool anyDigit = false;
    int fractionDigits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (!isDigit(c))
            break;
        anyDigit = true;
        if (point)
            ++fractionDigits;
        if (c != '0' || !d.digits.empty())
            d.digits += c;
    }
    if (!anyDigit)
        return std::nullopt;
    int exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            negativeExponent = text[i++] == '-';
        if (i == text.size() || !isDigit(text[i]))
            return std::nullopt;
        for (; i < text.size() && isDigit(text[i]); ++i)
            exponent = std::min(kExponentLimit, exponent * 10 + (text[i] - '0'));
        if (negativeExponent)
            exponent = -exponent;
    }
    if (i != text.size())
        return std::nullopt;
    const size_t kept = d.digits.size();
    size_t trailingZeros = 0;
    while (trailingZeros < kept && d.digits[kept - 1 - trailingZeros] == '0')
        ++trailingZeros;
    d.digits.resize(kept - trailingZeros);
    d.exponent = exponent - fractionDigits + static_cast<int>(trailingZeros);
    return d;
}

// Compares digits * 10^exponent10 with k * 2^exponent2, exactly.
int compareDecimalWithBinary(const BigNumber& digits, int exponent10, uint64_t k, int exponent2) {
    BigNumber left = digits;
    BigNumber right(k);
    if (exponent10 >= 0)
        left.multiplyByPowerOfTen(exponent10);
    else
        right.multiplyByPowerOfTen(-exponent10);
    if (exponent2 >= 0)
        right.shiftLeft(exponent2);
    else
        left.shiftLeft(-exponent2);
    return compare(left, right);
}

// A positive finite value as mantissa * 2^exponent, with the exponent of its own precision.
struct Binary {
    uint64_t mantissa;
    int exponent;
};

template <class T> Binary decompose(T value) {
    using Limits = std::numeric_limits<T>;
    int e = 0;
    const T fraction = std::frexp(value, &e);
    Binary b{static_cast<uint64_t>(std::ldexp(fraction, Limits::digits)), e - Limits::digits};
    const int smallest = Limits::min_exponent - Limits::digits;
    if (b.exponent < smallest) { // below the normal range every step is the same size
        b.mantissa >>= smallest - b.exponent;
        b.exponent = smallest;
    }
    return b;
}

// The value nearest to digits * 10^exponent (ties to even), found by guessing in double precision
// and stepping by one unit while the exact decimal lies beyond the midpoint to a neighbour.
template <class T> std::optional<T> nearest(const Decimal& d) {
    using Limits = std::numeric_limits<T>;
    const int magnitude = static_cast<int>(d.digits.size()) - 1 + d.exponent; // 10^magnitude <= value
    if (magnitude > Limits::max_exponent10)
        return std::nullopt;
    // Half the smallest step is itself below the type's range, so its logarithm is taken apart.
    if (magnitude + 1 <=
        static_cast<int>(std::floor(std::log10(static_cast<double>(Limits::denorm_min())) - std::log10(2.0))))
        return std::nullopt;

    constexpr size_t kGuessDigits = 19;
    const size_t taken = std::min(kGuessDigits, d.digits.size());
    uint64_t leading = 0;
    for (size_t i = 0; i < taken; ++i)
        leading = leading * 10 + static_cast<uint64_t>(d.digits[i] - '0');
    const int scale = d.exponent + static_cast<int>(d.digits.size() - taken);
    const double guess =
        static_cast<double>(leading) * std::pow(10.0, scale / 2) * std::pow(10.0, scale - scale / 2);
    T value = static_cast<T>(guess);
    if (!(value > 0))
        value = Limits::denorm_min();
    if (!(value <= Limits::max()))
        value = Limits::max();

    const BigNumber digits = BigNumber::fromDigits(d.digits);
    const int smallest = Limits::min_exponent - Limits::digits;
    for (;;) {
        const Binary b = decompose(value);
        const bool odd = b.mantissa & 1;
        const int above = compareDecimalWithBinary(digits, d.exponent, 2 * b.mantissa + 1, b.exponent - 1);
        if (above > 0 || (above == 0 && odd)) {
            value = std::nextafter(value, Limits::infinity());
            if (std::isinf(value))
                return std::nullopt;
            continue;
        }
        // Just above a power of two the step below is half the size.
        const bool narrowBelow = b.mantissa == uint64_t{1} << (Limits::digits - 1) && b.exponent > smallest;
        const int below =
            narrowBelow ? compareDecimalWithBinary(digits, d.exponent, 4 * b.mantissa - 1, b.exponent - 2)
                        : compareDecimalWithBinary(digits, d.exponent, 2 * b.mantissa - 1, b.exponent - 1);
        if (below < 0 || (below == 0 && odd)) {
            value = std::nextafter(value, T(0));
            if (value == 0)
                return std::nullopt;
            continue;
        }
        return value;
    }
}

template <class T> std::optional<T> parse(std::string_view text) {
    const auto d = readDecimal(text);
    if (!d)
        return std::nullopt;
    std::optional<T> value = d->digits.empty() ? std::optional<T>(T(0)) : nearest<T>(*d);
    if (value && d->negative)
        *value = -*value;
    return value;
}

} // namespace

std::optional<float> parseFloat(std::string_view text) {
    return parse<float>(text);
}

std::optional<double> parseDouble(std::string_view text) {
    return parse<double>(text);
}

} // namespace engine
