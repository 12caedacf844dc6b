// The trace table's faces made ready before the first F12: matched by fontconfig, their engines
// made, the metrics and glyphs of the characters the table draws loaded and rasterised. Done
// once, in an idle moment after the main window's first frame, so that the opening finds them
// as an opening again does; the faces are kept, so that Qt's font cache keeps their engines.

#include "tracewindow.h"

#include "fonts.h"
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

} // namespace

QList<QFont> TraceWindow::warmFaces(qreal factor, QImage::Format format)
{
    const int largest = qMax(1, qRound(tableFontPixels * factor));
    QList<int> sizes = {largest};
    if (tableFontPixels < largest)
        sizes << tableFontPixels; // where the window opens before it is fitted
    QList<QFont> faces;
    // The titles are measured in bold too (Qt's header sizes a section for a bold title), in
    // the application's face before the table has its own.
    QFont boldDefault = QApplication::font();
    boldDefault.setBold(true);
    faces << boldDefault;
    for (int pixels : std::as_const(sizes)) {
        faces << designFont(QStringLiteral("Tahoma"), pixels)
              << designFont(QStringLiteral("Tahoma"), pixels, true)
              << designFont(QStringLiteral("Courier New"), pixels);
    }
    faces << designFont(QStringLiteral("Tahoma"), qMax(1, qRound(windowFontPixels * factor)))
          << designFont(QStringLiteral("Tahoma"), qMax(1, qRound(sentenceFontPixels * factor)),
                        true);
    const QString characters = tableCharacters();
    QImage image(QSize(64, 64), format);
    QPainter painter(&image);
    for (const QFont &face : std::as_const(faces)) {
        const QFontMetrics metrics(face);
        painter.setFont(face);
        // A few characters a time, each within the image, as a cell draws its text; at each
        // quarter of a pixel, where Qt keeps a glyph for each of its sub-pixel positions.
        for (qsizetype at = 0; at < characters.size(); at += 4) {
            const QString some = characters.mid(at, 4);
            metrics.horizontalAdvance(some);
            for (int quarter = 0; quarter < 4; ++quarter)
                painter.drawText(QPointF(quarter / 4.0, metrics.ascent()), some);
        }
    }
    return faces;
}
