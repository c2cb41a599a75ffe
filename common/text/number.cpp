#include "common/text/number.hpp"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <limits>
#include <optional>

namespace tw {

namespace {

// The parts of a leading decimal number: [spaces][sign]digits[.digits][e[sign]digits].
struct LeadingNumber {
    bool negative = false;
    std::string_view unsignedText;  // the number without spaces and sign
    std::string_view wholeDigits;
    std::string_view fractionDigits;
    long exponent = 0;
};

// An exponent this large already moves every digit of any text far out of the i32 range.
constexpr long kExponentLimit = 100000;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::size_t CountDigits(std::string_view text, std::size_t from) {
    std::size_t end = from;
    while (end < text.size() && IsDigit(text[end])) {
        ++end;
    }
    return end - from;
}

// The number the text starts with (as strtod reads it, without hex, inf and nan), or
// nothing when it starts with none.
std::optional<LeadingNumber> ScanLeadingNumber(std::string_view text) {
    LeadingNumber number;
    std::size_t pos = 0;
    while (pos < text.size() && IsSpace(text[pos])) {
        ++pos;
    }
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        number.negative = text[pos] == '-';
        ++pos;
    }
    const std::size_t start = pos;
    number.wholeDigits = text.substr(pos, CountDigits(text, pos));
    pos += number.wholeDigits.size();
    if (pos < text.size() && text[pos] == '.') {
        number.fractionDigits = text.substr(pos + 1, CountDigits(text, pos + 1));
        if (!number.wholeDigits.empty() || !number.fractionDigits.empty()) {
            pos += 1 + number.fractionDigits.size();
        }
    }
    if (number.wholeDigits.empty() && number.fractionDigits.empty()) {
        return std::nullopt;
    }
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        std::size_t digitsAt = pos + 1;
        const bool negativeExponent = digitsAt < text.size() && text[digitsAt] == '-';
        if (digitsAt < text.size() && (text[digitsAt] == '+' || text[digitsAt] == '-')) {
            ++digitsAt;
        }
        const std::size_t digitCount = CountDigits(text, digitsAt);
        if (digitCount > 0) {  // a bare "e" is not part of the number
            long exponent = 0;
            for (const char c : text.substr(digitsAt, digitCount)) {
                exponent = exponent < kExponentLimit ? exponent * 10 + (c - '0') : kExponentLimit;
            }
            number.exponent = negativeExponent ? -exponent : exponent;
            pos = digitsAt + digitCount;
        }
    }
    number.unsignedText = text.substr(start, pos - start);
    return number;
}

// The digit at `position` of the number written without its point, and '0' past its end.
char DigitAt(const LeadingNumber& number, std::size_t position) {
    if (position < number.wholeDigits.size()) {
        return number.wholeDigits[position];
    }
    position -= number.wholeDigits.size();
    return position < number.fractionDigits.size() ? number.fractionDigits[position] : '0';
}

// The exact magnitude of the whole part; past 2^31 it stops at 2^31 + 1, enough to saturate.
std::int64_t WholeMagnitude(const LeadingNumber& number) {
    constexpr std::int64_t kCap = (std::int64_t{1} << 31) + 1;
    const std::size_t digitCount = number.wholeDigits.size() + number.fractionDigits.size();
    const long point = static_cast<long>(number.wholeDigits.size()) + number.exponent;
    std::int64_t magnitude = 0;
    for (long i = 0; i < point; ++i) {
        const auto position = static_cast<std::size_t>(i);
        if (position >= digitCount && magnitude == 0) {
            break;  // only zeros follow
        }
        magnitude = magnitude * 10 + (DigitAt(number, position) - '0');
        if (magnitude >= kCap) {
            return kCap;
        }
    }
    return magnitude;
}

}  // namespace

std::int32_t LeadingInt(std::string_view text) {
    const std::optional<LeadingNumber> number = ScanLeadingNumber(text);
    if (!number) {
        return 0;
    }
    const std::int64_t magnitude = WholeMagnitude(*number);
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(number->negative ? std::max(-magnitude, kMin)
                                                      : std::min(magnitude, kMax));
}

float LeadingFloat(std::string_view text) {
    const std::optional<LeadingNumber> number = ScanLeadingNumber(text);
    if (!number) {
        return 0.0f;
    }
    float magnitude = 0.0f;
    const char* first = number->unsignedText.data();
    const char* last = first + number->unsignedText.size();
    if (std::from_chars(first, last, magnitude).ec == std::errc::result_out_of_range) {
        // Like strtof: too large gives infinity, too small gives zero.
        magnitude = WholeMagnitude(*number) > 0 ? std::numeric_limits<float>::infinity() : 0.0f;
    }
    return number->negative ? -magnitude : magnitude;
}

double LeadingDouble(std::string_view text) {
    const std::optional<LeadingNumber> number = ScanLeadingNumber(text);
    if (!number) {
        return 0.0;
    }
    double magnitude = 0.0;
    const char* first = number->unsignedText.data();
    const char* last = first + number->unsignedText.size();
    if (std::from_chars(first, last, magnitude).ec == std::errc::result_out_of_range) {
        magnitude = WholeMagnitude(*number) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return number->negative ? -magnitude : magnitude;
}

}  // namespace tw
