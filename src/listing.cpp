#include "listing.h"

const QStringList &programListing()
{
    static const QStringList lines = {
        QStringLiteral("program lab;"),
        QStringLiteral("uses sysutils;"),
        QStringLiteral("var "),
        QStringLiteral("  a, n: integer;"),
        QStringLiteral("  s: string;"),
        QStringLiteral("begin"),
        QStringLiteral("  write('Введите N: ');"),
        QStringLiteral("  readln(n);"),
        QStringLiteral("  s := '';"),
        QStringLiteral("  while n>0 do"),
        QStringLiteral("  begin"),
        QStringLiteral("    a := n mod 2;"),
        QStringLiteral("    s := IntToStr(a) + s;"),
        QStringLiteral("    n := n div 2;"),
        QStringLiteral("  end;"),
        QStringLiteral("  writeln('В двоичной = ', s);"),
        QStringLiteral("end."),
    };
    return lines;
}

int lineOfStep(int step)
{
    switch (step) {
    case 0:
        return 7;
    case 1:
        return 8;
    case 2:
        return 9;
    case 30:
        return 10;
    case 10:
        return 12;
    case 15:
        return 13;
    case 20:
        return 14;
    case 40:
        return 16;
    default:
        return 0;
    }
}
