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
