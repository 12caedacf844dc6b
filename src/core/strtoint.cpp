#include "strtoint.h"

namespace {

constexpr char16_t Blank = u' ';
constexpr quint64 MaxMagnitude = 2147483647u;
constexpr quint64 MaxNegativeMagnitude = 2147483648u;
constexpr int MaxHexDigits = 8;

// Only ASCII counts: QChar::isDigit would let in Arabic-Indic, full-width and other digits.
int decimalValue(char16_t c)
{
    return c >= u'0' && c <= u'9' ? c - u'0' : -1;
}

int hexValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}

StrToIntResult failure(StrToIntStatus status, qsizetype position)
{
    return {status, 0, position};
}

// The 32-bit pattern as the signed value, negated modulo 2^32 when a '-' came before it.
StrToIntResult success(quint32 bits, bool negative, qsizetype position)
{
    return {StrToIntStatus::Ok, static_cast<qint32>(negative ? 0u - bits : bits), position};
}

// Every character is looked at even after the value has left the range, so that a malformed
// text is reported as such wherever the overflow happened.
StrToIntResult parseDecimal(QStringView text, qsizetype start, bool negative)
{
    const quint64 limit = negative ? MaxNegativeMagnitude : MaxMagnitude;
    quint64 magnitude = 0; // stays <= limit, so magnitude * 10 + 9 cannot wrap
    qsizetype outOfRangeAt = -1;
    for (qsizetype i = start; i < text.size(); ++i) {
        const int digit = decimalValue(text[i].unicode());
        if (digit < 0)
            return failure(StrToIntStatus::BadSyntax, i);
        if (outOfRangeAt < 0) {
            magnitude = magnitude * 10 + static_cast<quint64>(digit);
            if (magnitude > limit)
                outOfRangeAt = i;
        }
    }
    if (outOfRangeAt >= 0)
        return failure(StrToIntStatus::OutOfRange, outOfRangeAt);
    return success(static_cast<quint32>(magnitude), negative, text.size());
}

StrToIntResult parseHex(QStringView text, qsizetype start, bool negative)
{
    quint32 bits = 0;
    int significant = 0; // digits from the first non-zero one on
    qsizetype outOfRangeAt = -1;
    for (qsizetype i = start; i < text.size(); ++i) {
        const int digit = hexValue(text[i].unicode());
        if (digit < 0)
            return failure(StrToIntStatus::BadSyntax, i);
        if (outOfRangeAt >= 0 || (significant == 0 && digit == 0))
            continue;
        if (++significant > MaxHexDigits)
            outOfRangeAt = i;
        else
            bits = (bits << 4) | static_cast<quint32>(digit);
    }
    if (outOfRangeAt >= 0)
        return failure(StrToIntStatus::OutOfRange, outOfRangeAt);
    return success(bits, negative, text.size());
}

} // namespace

StrToIntResult StrToInt(QStringView text)
{
    const qsizetype size = text.size();
    qsizetype i = 0;
    while (i < size && text[i] == Blank)
        ++i;
    if (i == size)
        return failure(StrToIntStatus::Empty, size);

    bool negative = false;
    if (text[i] == u'+' || text[i] == u'-') {
        negative = text[i] == u'-';
        ++i;
    }

    bool hex = false;
    if (i < size) {
        const char16_t c = text[i].unicode();
        if (c == u'$' || c == u'x' || c == u'X') {
            hex = true;
            i += 1;
        } else if (c == u'0' && i + 1 < size && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
            hex = true;
            i += 2;
        }
    }
    // A sign or a prefix with no digits after it.
    if (i == size)
        return failure(StrToIntStatus::BadSyntax, size);
    return hex ? parseHex(text, i, negative) : parseDecimal(text, i, negative);
}

QString IntToStr(qint32 value)
{
    // QString::number always formats in the C locale: ASCII digits, no group separators.
    return QString::number(value);
}
