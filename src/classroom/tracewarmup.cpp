// The trace table's faces made ready before the first F12: matched by fontconfig, their engines
// made, the metrics and glyphs of the characters the table draws loaded and rasterised. Done
// once, in an idle moment after the main window's first frame, so that the opening finds them
// as an opening again does; the faces are kept, so that Qt's font cache keeps their engines.

#include "tracewindow.h"

#include "fonts.h"
#include "listing.h"
#include "tracemodel.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace {

// What the table's cells, titles and sentence line draw: the program's characters, the Russian
// of the titles, conditions and sentences, the digits, the dashes and quotes of the texts.
QString tableCharacters()
{
    QString characters;
    for (char16_t c = 0x20; c < 0x7f; ++c)
        characters += QChar(c);
    for (char16_t c = 0x410; c < 0x450; ++c)
        characters += QChar(c);
    characters += QStringLiteral("ёЁ—–«»…");
    return characters;
}

// What the statements' column draws: the program's lines, each character once.
QString listingCharacters()
{
    QString characters;
    for (const QString &line : programListing()) {
        for (QChar c : line) {
            if (!characters.contains(c))
                characters += c;
        }
    }
    return characters;
}

} // namespace

QList<QFont> TraceWindow::warmFaces(qreal factor, QImage::Format format)
{
    const int largest = qMax(1, qRound(tableFontPixels * factor));
    QList<int> sizes = {largest};
    if (tableFontPixels < largest)
        sizes << tableFontPixels; // where the window opens before it is fitted
    // Drawn: the cells' two faces, in every quarter of a pixel where Qt keeps a glyph for each
    // sub-pixel position (a cell's text starts anywhere within a pixel after the first
    // character); the buttons' and the sentence line's, at whole pixels.
    const QString characters = tableCharacters();
    const QString statements = listingCharacters();
    struct Drawn {
        QFont face;
        int positions;
        QString characters;
    };
    QList<Drawn> drawn;
    for (int pixels : std::as_const(sizes)) {
        drawn << Drawn{designFont(QStringLiteral("Tahoma"), pixels), 4, characters}
              << Drawn{designFont(QStringLiteral("Courier New"), pixels), 4, statements};
    }
    const int window = qMax(1, qRound(windowFontPixels * factor));
    const int sentence = qMax(1, qRound(sentenceFontPixels * factor));
    drawn << Drawn{designFont(QStringLiteral("Tahoma"), window), 1, characters}
          << Drawn{designFont(QStringLiteral("Tahoma"), sentence, true), 1, characters};
    // Measured only: Qt's header sizes its sections for bold titles, in the application's face
    // before the table has its own.
    QList<QFont> measured;
    QFont boldDefault = QApplication::font();
    boldDefault.setBold(true);
    measured << boldDefault;
    for (int pixels : std::as_const(sizes))
        measured << designFont(QStringLiteral("Tahoma"), pixels, true);

    QImage image(QSize(64, 64), format);
    QPainter painter(&image);
    QList<QFont> faces;
    for (const Drawn &each : std::as_const(drawn)) {
        const QFont &face = each.face;
        const int positions = each.positions;
        const QFontMetrics metrics(face);
        painter.setFont(face);
        // A few characters a time, each within the image, as a cell draws its text.
        for (qsizetype at = 0; at < each.characters.size(); at += 4) {
            const QString some = each.characters.mid(at, 4);
            metrics.horizontalAdvance(some);
            for (int position = 0; position < positions; ++position)
                painter.drawText(QPointF(qreal(position) / positions, metrics.ascent()), some);
        }
        faces << face;
    }
    for (const QFont &face : std::as_const(measured)) {
        QFontMetrics(face).horizontalAdvance(characters);
        faces << face;
    }
    return faces;
}
