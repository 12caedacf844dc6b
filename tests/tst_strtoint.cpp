#include "strtoint.h"

#include <QLocale>
#include <QScopeGuard>
#include <QTest>

#include <limits>

char *toString(StrToIntStatus status)
{
    switch (status) {
    case StrToIntStatus::Ok:
        return qstrdup("Ok");
    case StrToIntStatus::Empty:
        return qstrdup("Empty");
    case StrToIntStatus::BadSyntax:
        return qstrdup("BadSyntax");
    case StrToIntStatus::OutOfRange:
        return qstrdup("OutOfRange");
    }
    return qstrdup("?");
}

namespace {

constexpr qint32 IntMin = std::numeric_limits<qint32>::min();
constexpr qint32 IntMax = std::numeric_limits<qint32>::max();

void accepted(const char *name, const QString &text, qint32 value)
{
    QTest::newRow(name) << text << StrToIntStatus::Ok << value << text.size();
}

void rejected(const char *name, const QString &text, StrToIntStatus status, qsizetype position)
{
    QTest::newRow(name) << text << status << 0 << position;
}

void badSyntax(const char *name, const QString &text, qsizetype position)
{
    rejected(name, text, StrToIntStatus::BadSyntax, position);
}

void outOfRange(const char *name, const QString &text, qsizetype position)
{
    rejected(name, text, StrToIntStatus::OutOfRange, position);
}

QString withChar(const char *before, char16_t c, const char *after)
{
    return QLatin1String(before) + QChar(c) + QLatin1String(after);
}

} // namespace

class tst_StrToInt : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void strToInt_data();
    void strToInt();
    void readsOnlyTheView_data();
    void readsOnlyTheView();
    void intToStr_data();
    void intToStr();
    void ignoresTheDefaultLocale();
};

void tst_StrToInt::initTestCase()
{
    QLocale::setDefault(QLocale::c());
}

void tst_StrToInt::strToInt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<StrToIntStatus>("status");
    QTest::addColumn<qint32>("value");
    QTest::addColumn<qsizetype>("position");

    // Decimal digits and the range limits.
    accepted("zero", "0", 0);
    accepted("one digit", "7", 7);
    accepted("several digits", "1234567890", 1234567890);
    accepted("largest value", "2147483647", IntMax);
    accepted("smallest value", "-2147483648", IntMin);
    accepted("negated largest value", "-2147483647", -IntMax);
    accepted("plus before largest value", "+2147483647", IntMax);
    outOfRange("one past the largest value", "2147483648", 9);
    outOfRange("plus before one past the largest value", "+2147483648", 10);
    outOfRange("one below the smallest value", "-2147483649", 10);
    outOfRange("all 32 bits set in decimal", "4294967295", 9);
    outOfRange("2^32 + 1 would wrap to 1 in 32 bits", "4294967297", 9);
    outOfRange("negative 2^32 would wrap to 0", "-4294967296", 10);
    outOfRange("2^64 + 1 would wrap to 1 in 64 bits", "18446744073709551617", 10);
    outOfRange("eleven digits", "10000000000", 10);
    outOfRange("far too many digits", "1" + QString(300, u'0'), 10);

    // Leading zeros are not significant in decimal.
    accepted("leading zeros", "007", 7);
    accepted("leading zeros after minus", "-007", -7);
    accepted("only zeros", "0000", 0);
    accepted("leading zeros before largest value", "0000000000002147483647", IntMax);
    accepted("leading zeros before smallest value", "-00000000002147483648", IntMin);
    outOfRange("leading zeros before one past the largest value", "00000000002147483648", 19);
    accepted("255 zeros then one", QString(255, u'0') + "1", 1);
    accepted("a hundred thousand zeros then one", QString(100000, u'0') + "1", 1);

    // Sign forms.
    accepted("plus", "+5", 5);
    accepted("minus", "-5", -5);
    accepted("minus zero", "-0", 0);
    accepted("plus zero", "+0", 0);
    badSyntax("plus alone", "+", 1);
    badSyntax("minus alone", "-", 1);
    badSyntax("blanks then minus alone", "  -", 3);
    badSyntax("double minus", "--1", 1);
    badSyntax("double plus", "++1", 1);
    badSyntax("plus minus", "+-1", 1);
    badSyntax("minus plus", "-+1", 1);
    badSyntax("trailing minus", "1-", 1);
    badSyntax("trailing plus", "1+", 1);
    badSyntax("minus sign character", withChar("", u'\u2212', "1"), 0);
    badSyntax("full-width minus", withChar("", u'\uFF0D', "1"), 0);

    // Every hexadecimal prefix, in both cases of digits.
    accepted("dollar prefix", "$FF", 255);
    accepted("lower-case digits", "$ff", 255);
    accepted("mixed-case digits", "$aBcDeF", 0xABCDEF);
    accepted("x prefix", "xff", 255);
    accepted("capital X prefix", "XFF", 255);
    accepted("0x prefix", "0x1F", 31);
    accepted("0X prefix", "0X1f", 31);
    accepted("hex digits are not read as decimal", "$10", 16);
    accepted("hex zero", "$0", 0);
    accepted("x zero", "x0", 0);
    accepted("0x zero", "0x0", 0);
    badSyntax("dollar alone", "$", 1);
    badSyntax("x alone", "x", 1);
    badSyntax("capital X alone", "X", 1);
    badSyntax("0x alone", "0x", 2);
    badSyntax("0X alone", "0X", 2);
    badSyntax("blanks then 0x alone", "  0x", 4);
    badSyntax("minus then dollar alone", "-$", 2);
    badSyntax("plus then 0x alone", "+0x", 3);
    badSyntax("letter after the hex digits", "$FG", 2);
    badSyntax("letter past f", "0xfg", 3);
    badSyntax("hex letters without a prefix", "ff", 0);
    badSyntax("hex letter in decimal", "12a", 2);
    badSyntax("two zeros before x", "00x1", 2);
    badSyntax("zero before dollar", "0$1", 1);
    badSyntax("dollar then 0x", "$0x1", 2);
    badSyntax("x then 0x", "x0x1", 2);
    badSyntax("doubled dollar", "$$1", 1);
    badSyntax("doubled x", "0xx1", 2);
    badSyntax("binary prefix", "0b1", 1);
    badSyntax("hash prefix", "#FF", 0);
    badSyntax("Basic prefix", "&HFF", 0);
    badSyntax("h suffix", "10h", 2);
    badSyntax("full-width dollar", withChar("", u'\uFF04', "FF"), 0);
    badSyntax("full-width hex letter", withChar("$", u'\uFF26', ""), 1);

    // Signs before hexadecimal negate the 32-bit pattern.
    accepted("minus before hex", "-$1", -1);
    accepted("plus before hex", "+$1", 1);
    accepted("minus before 0x", "-0x10", -16);
    accepted("minus before x zero", "-x0", 0);
    accepted("eight digits with the top bit clear", "$7FFFFFFF", IntMax);
    accepted("eight digits with only the top bit set", "$80000000", IntMin);
    accepted("eight F digits are minus one", "$FFFFFFFF", -1);
    accepted("eight digits just below all set", "0xFFFFFFFE", -2);
    accepted("minus before all bits set", "-$FFFFFFFF", 1);
    accepted("minus before the top bit wraps to itself", "-$80000000", IntMin);
    accepted("minus before the largest pattern", "-$7FFFFFFF", -IntMax);
    badSyntax("minus after the prefix", "0x-1", 2);
    badSyntax("minus after dollar", "$-1", 1);
    badSyntax("plus after x", "x+1", 1);

    // At most eight significant hexadecimal digits; leading zeros are free.
    accepted("zeros padding to eight digits", "$000000FF", 255);
    accepted("zeros padding past eight digits", "0x0000000000FF", 255);
    accepted("zeros before eight F digits", "$00000000FFFFFFFF", -1);
    accepted("many hex zeros", "$0000000000000000", 0);
    accepted("300 hex zeros then one", "0x" + QString(300, u'0') + "1", 1);
    outOfRange("nine significant digits", "$100000000", 9);
    outOfRange("nine significant digits after 0x", "0x100000000", 10);
    outOfRange("nine significant digits after minus", "-$100000000", 10);
    outOfRange("nine F digits", "$FFFFFFFFF", 9);
    outOfRange("zeros then nine F digits", "$000FFFFFFFFF", 12);

    // Syntax is judged before range.
    badSyntax("too large and a trailing blank", "99999999999 ", 11);
    badSyntax("too large and a trailing letter", "4294967296x", 10);
    badSyntax("too many hex digits and a bad one", "$123456789G", 10);

    // Blanks: leading ones only, and only U+0020.
    accepted("leading blank", " 1", 1);
    accepted("leading blanks before minus", "   -5", -5);
    accepted("leading blanks before plus and prefix", "  +$F", 15);
    accepted("a thousand leading blanks", QString(1000, u' ') + "42", 42);
    badSyntax("trailing blank is rejected", "1 ", 1);
    badSyntax("blanks on both sides", " 1 ", 2);
    badSyntax("blank inside the digits", "1 2", 1);
    badSyntax("blank after the sign", "- 1", 1);
    badSyntax("blank after the prefix", "$ F", 1);
    badSyntax("blank inside 0x", "0 x1", 1);
    badSyntax("leading tab", "\t1", 0);
    badSyntax("tab after blanks", "  \t1", 2);
    badSyntax("trailing tab", "1\t", 1);
    badSyntax("leading line feed", "\n1", 0);
    badSyntax("trailing line feed", "1\n", 1);
    badSyntax("trailing carriage return", "1\r", 1);
    badSyntax("leading no-break space", withChar("", u'\u00A0', "1"), 0);
    badSyntax("leading ideographic space", withChar("", u'\u3000', "1"), 0);

    // Empty text.
    rejected("empty text", "", StrToIntStatus::Empty, 0);
    rejected("one blank", " ", StrToIntStatus::Empty, 1);
    rejected("only blanks", "     ", StrToIntStatus::Empty, 5);
    rejected("a thousand blanks", QString(1000, u' '), StrToIntStatus::Empty, 1000);
    badSyntax("only a tab", "\t", 0);

    // NUL characters are characters, not the end of the text.
    badSyntax("NUL alone", QString(QChar(u'\0')), 0);
    badSyntax("NUL after the digits", withChar("1", u'\0', ""), 1);
    badSyntax("NUL inside the digits", withChar("1", u'\0', "2"), 1);
    badSyntax("NUL before the digits", withChar("", u'\0', "1"), 0);
    badSyntax("NUL after blanks", withChar(" ", u'\0', ""), 1);

    // Only ASCII digits; non-ASCII characters whose low byte is ASCII are not truncated into it.
    badSyntax("Arabic-Indic digit", withChar("", u'\u0663', ""), 0);
    badSyntax("extended Arabic-Indic digit", withChar("", u'\u06F3', ""), 0);
    badSyntax("Devanagari digit", withChar("", u'\u0969', ""), 0);
    badSyntax("full-width digit", withChar("", u'\uFF11', ""), 0);
    badSyntax("superscript digit", withChar("", u'\u00B9', ""), 0);
    badSyntax("Arabic-Indic digit after ASCII ones", withChar("12", u'\u0663', ""), 2);
    badSyntax("mathematical digit outside the BMP", QString::fromUtf8("\U0001D7CF"), 0);
    badSyntax("character whose low byte is a digit", withChar("", u'\u0131', ""), 0);
    badSyntax("character whose low byte is a blank", withChar("", u'\u0120', "1"), 0);
    badSyntax("character whose low byte is a dollar", withChar("", u'\u0124', "FF"), 0);

    // Other notations the standard library would take.
    badSyntax("exponent", "1e3", 1);
    badSyntax("decimal point", "1.0", 1);
    badSyntax("group separator", "1,000", 1);
    badSyntax("digit separator", "1_000", 1);
    badSyntax("word", "abc", 0);
}

void tst_StrToInt::strToInt()
{
    QFETCH(QString, text);
    QFETCH(StrToIntStatus, status);
    QFETCH(qint32, value);
    QFETCH(qsizetype, position);

    const StrToIntResult result = StrToInt(text);
    QCOMPARE(result.status, status);
    QCOMPARE(result.ok(), status == StrToIntStatus::Ok);
    if (result.ok())
        QCOMPARE(result.value, value);
    QCOMPARE(result.position, position);
}

// The characters around the view would change the answer if they were read.
void tst_StrToInt::readsOnlyTheView_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("start");
    QTest::addColumn<qsizetype>("length");
    QTest::addColumn<StrToIntStatus>("status");
    QTest::addColumn<qint32>("value");
    QTest::addColumn<qsizetype>("position");

    QTest::newRow("digits after the view")
        << "12345" << qsizetype(0) << qsizetype(2) << StrToIntStatus::Ok << 12 << qsizetype(2);
    QTest::newRow("a digit after the largest value")
        << "21474836479" << qsizetype(0) << qsizetype(10) << StrToIntStatus::Ok << IntMax
        << qsizetype(10);
    QTest::newRow("a blank after the view")
        << "1 " << qsizetype(0) << qsizetype(1) << StrToIntStatus::Ok << 1 << qsizetype(1);
    QTest::newRow("a blank before the view")
        << "9 -3" << qsizetype(2) << qsizetype(2) << StrToIntStatus::Ok << -3 << qsizetype(2);
    QTest::newRow("x after a zero")
        << "0x1" << qsizetype(0) << qsizetype(1) << StrToIntStatus::Ok << 0 << qsizetype(1);
    QTest::newRow("hex digits after the prefix")
        << "$FF" << qsizetype(0) << qsizetype(1) << StrToIntStatus::BadSyntax << 0 << qsizetype(1);
    QTest::newRow("a digit after the sign")
        << "-1" << qsizetype(0) << qsizetype(1) << StrToIntStatus::BadSyntax << 0 << qsizetype(1);
    QTest::newRow("a digit after the blanks")
        << "  7" << qsizetype(0) << qsizetype(2) << StrToIntStatus::Empty << 0 << qsizetype(2);
    QTest::newRow("nothing in the view")
        << "5" << qsizetype(1) << qsizetype(0) << StrToIntStatus::Empty << 0 << qsizetype(0);
}

void tst_StrToInt::readsOnlyTheView()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, start);
    QFETCH(qsizetype, length);
    QFETCH(StrToIntStatus, status);
    QFETCH(qint32, value);
    QFETCH(qsizetype, position);

    const StrToIntResult result = StrToInt(QStringView(text).sliced(start, length));
    QCOMPARE(result.status, status);
    if (result.ok())
        QCOMPARE(result.value, value);
    QCOMPARE(result.position, position);
}

void tst_StrToInt::intToStr_data()
{
    QTest::addColumn<qint32>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("zero") << 0 << "0";
    QTest::newRow("one") << 1 << "1";
    QTest::newRow("minus one") << -1 << "-1";
    QTest::newRow("trailing zero is kept") << 10 << "10";
    QTest::newRow("negative with trailing zero") << -10 << "-10";
    QTest::newRow("largest value") << IntMax << "2147483647";
    QTest::newRow("smallest value") << IntMin << "-2147483648";
}

void tst_StrToInt::intToStr()
{
    QFETCH(qint32, value);
    QFETCH(QString, text);

    QCOMPARE(IntToStr(value), text);
}

// A locale with digits and separators of its own must not leak into either direction.
void tst_StrToInt::ignoresTheDefaultLocale()
{
    const QLocale arabic(QLocale::Arabic, QLocale::Egypt);
    QLocale::setDefault(arabic);
    const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });
    // Makes sure the locale really is hostile, or the checks below prove nothing.
    QCOMPARE_NE(QLocale().toString(-1234567), QStringLiteral("-1234567"));

    QCOMPARE(IntToStr(-1234567), QStringLiteral("-1234567"));
    QCOMPARE(StrToInt(QLocale().toString(123)).status, StrToIntStatus::BadSyntax);
    const StrToIntResult ascii = StrToInt(u"-1234567");
    QCOMPARE(ascii.status, StrToIntStatus::Ok);
    QCOMPARE(ascii.value, -1234567);
}

QTEST_GUILESS_MAIN(tst_StrToInt)
#include "tst_strtoint.moc"
