// Feeds StrToInt what the input box can deliver and checks every answer against a second
// parser built another way: regular expressions for the grammar, digit strings and 128-bit
// arithmetic for the values, so that the two share no code and few ideas.

#include "strtoint.h"

#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <regex>
#include <string>

namespace {

// The input box's edit takes at most this many UTF-16 units.
constexpr qsizetype MaxTextLength = 255;

// Stands for every unit outside printable ASCII (NUL included): none of them is in the
// grammar, so one byte that is not in it either keeps the regular expressions simple.
constexpr char Foreign = '~';

struct Answer {
    StrToIntStatus status;
    qint32 value;
    qsizetype position;
};

const char *name(StrToIntStatus status)
{
    switch (status) {
    case StrToIntStatus::Ok:
        return "Ok";
    case StrToIntStatus::Empty:
        return "Empty";
    case StrToIntStatus::BadSyntax:
        return "BadSyntax";
    case StrToIntStatus::OutOfRange:
        return "OutOfRange";
    }
    return "?";
}

[[noreturn]] void mismatch(const QString &text, const char *what, const Answer &expected,
                           const StrToIntResult &actual)
{
    std::fprintf(stderr,
                 "StrToInt(\"%s\") [%lld units]: %s\n  expected %s value %d position %lld\n"
                 "  actual   %s value %d position %lld\n",
                 text.toUtf8().constData(), static_cast<long long>(text.size()), what,
                 name(expected.status), expected.value, static_cast<long long>(expected.position),
                 name(actual.status), actual.value, static_cast<long long>(actual.position));
    __builtin_trap();
}

std::string narrow(QStringView text)
{
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (QChar c : text) {
        const char16_t u = c.unicode();
        out.push_back(u >= 0x20 && u < 0x7f ? static_cast<char>(u) : Foreign);
    }
    return out;
}

// Whole texts: blanks, sign, then decimal digits or a prefix and hex digits.
const std::regex &number()
{
    static const std::regex re(R"(( *)([+-]?)(?:([0-9]+)|(\$|[xX]|0[xX])([0-9A-Fa-f]+)))");
    return re;
}

// Everything that some number starts with (blanks alone included). Prefix-closed, so the
// longest matching start of a text can be found by bisection.
const std::regex &numberStart()
{
    static const std::regex re(R"( *[+-]?(?:[0-9]*|(?:\$|[xX]|0[xX])[0-9A-Fa-f]*))");
    return re;
}

std::size_t viableLength(const std::string &s)
{
    std::size_t good = 0; // s.substr(0, good) always matches numberStart
    std::size_t bad = s.size() + 1;
    while (bad - good > 1) {
        const std::size_t mid = good + (bad - good) / 2;
        if (std::regex_match(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(mid),
                             numberStart()))
            good = mid;
        else
            bad = mid;
    }
    return good;
}

__int128 digitsValue(const std::string &digits, int base)
{
    __int128 v = 0;
    for (char c : digits) {
        const int d = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
        v = v * base + d;
    }
    return v;
}

Answer reference(const std::string &s)
{
    const auto size = static_cast<qsizetype>(s.size());
    if (s.find_first_not_of(' ') == std::string::npos)
        return {StrToIntStatus::Empty, 0, size};

    std::smatch m;
    if (!std::regex_match(s, m, number()))
        return {StrToIntStatus::BadSyntax, 0, static_cast<qsizetype>(viableLength(s))};

    const bool negative = m.str(2) == "-";
    const bool hex = m[5].matched;
    const std::string digits = hex ? m.str(5) : m.str(3);
    const auto digitsAt = static_cast<qsizetype>(hex ? m.position(5) : m.position(3));
    const std::size_t zeros = std::min(digits.find_first_not_of('0'), digits.size());
    const std::string significant = digits.substr(zeros);
    const qsizetype significantAt = digitsAt + static_cast<qsizetype>(zeros);

    __int128 value;
    if (hex) {
        if (significant.size() > 8)
            return {StrToIntStatus::OutOfRange, 0, significantAt + 8};
        const __int128 two32 = __int128(1) << 32;
        value = digitsValue(significant, 16);
        if (negative)
            value = (two32 - value) % two32;
        if (value >= two32 / 2)
            value -= two32;
    } else {
        // The value leaves the range at the tenth significant digit when the first ten
        // already exceed the limit, otherwise at the eleventh.
        const std::string limit = negative ? "2147483648" : "2147483647";
        if (significant.size() > 10 ||
            (significant.size() == 10 && significant.compare(limit) > 0)) {
            const bool tenTooMany = significant.compare(0, 10, limit) > 0;
            return {StrToIntStatus::OutOfRange, 0, significantAt + (tenTooMany ? 9 : 10)};
        }
        value = digitsValue(significant, 10);
        if (negative)
            value = -value;
    }
    return {StrToIntStatus::Ok, static_cast<qint32>(static_cast<long long>(value)), size};
}

std::string decimal(qint32 value)
{
    __int128 v = value;
    const bool negative = v < 0;
    if (negative)
        v = -v;
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
        v /= 10;
    } while (v != 0);
    return negative ? "-" + digits : digits;
}

void check(const QString &text, const Answer &expected, const StrToIntResult &actual)
{
    if (actual.status != expected.status)
        mismatch(text, "status differs", expected, actual);
    if (actual.ok() && actual.value != expected.value)
        mismatch(text, "value differs", expected, actual);
    if (actual.position != expected.position)
        mismatch(text, "position differs", expected, actual);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // What the user types or pastes, as the edit holds it.
    QString text =
        QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    text.truncate(MaxTextLength);

    // An exact-size copy, so that reading one unit past the view is a heap overflow.
    const auto n = static_cast<std::size_t>(text.size());
    const auto units = std::make_unique<char16_t[]>(n);
    std::copy_n(text.utf16(), n, units.get());
    const QStringView view(units.get(), text.size());

    const StrToIntResult actual = StrToInt(view);
    const Answer expected = reference(narrow(view));
    check(text, expected, actual);

    if (actual.ok()) {
        const QString printed = IntToStr(actual.value);
        if (printed.toStdString() != decimal(actual.value))
            mismatch(printed, "IntToStr is not the shortest decimal form", expected, actual);
        check(printed, {StrToIntStatus::Ok, actual.value, printed.size()}, StrToInt(printed));
    }
    return 0;
}
