#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

// Conversions between text and the demonstrated program's 32-bit integers, with the exact
// grammar the teaching material documents. The standard library and QString::toInt accept
// other forms (trailing blanks, "0" octal, locale digits) and reject some that must pass
// ("$FF", "x1F"), so this is our own.

enum class StrToIntStatus {
    Ok,         // the whole text is a number; value holds it
    Empty,      // nothing but blanks (or nothing at all)
    BadSyntax,  // a character that the grammar does not allow at position
    OutOfRange, // well formed, but does not fit 32 bits
};

struct StrToIntResult {
    StrToIntStatus status = StrToIntStatus::Empty;
    qint32 value = 0;       // meaningful only when status is Ok
    qsizetype position = 0; // where parsing stopped: text.size() on success and for Empty; for
                            // BadSyntax the offending character (or text.size() when the text
                            // ended too early); for OutOfRange the digit that left the range

    bool ok() const { return status == StrToIntStatus::Ok; }
};

// Converts text to a signed 32-bit integer.
// Accepted: any number of leading U+0020 blanks; an optional '+' or '-'; then either decimal
// digits 0-9, or hexadecimal digits (0-9, A-F, a-f) after one of the prefixes "$", "x", "X",
// "0x", "0X". Nothing may follow the digits, not even a blank. A decimal value must lie in
// -2147483648..2147483647. A hexadecimal value may have at most 8 significant digits (leading
// zeros are free) and is taken as a 32-bit pattern (FFFFFFFF is -1); a sign before it negates
// that pattern with wrap-around. Everything else, empty text included, fails; a text that is
// both malformed and too large is BadSyntax.
// Never throws, never reads past text, and allocates nothing.
StrToIntResult StrToInt(QStringView text);

// The shortest decimal form of value: a leading '-' for negatives, no blanks, no leading zeros.
QString IntToStr(qint32 value);
