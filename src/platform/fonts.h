#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QString>

// Fonts as the window's design names them: a face and a character height in pixels.

// Makes the Tahoma face available. Windows and macOS ship it; on Linux the nearest is Wine's
// Tahoma (Debian's fonts-wine), which sits where fontconfig does not look, so we add its files
// to the application's own font database. Cheap after the first call.
void ensureDesignFaces();

// A font of the given face with a character height of pixelHeight logical pixels. "Courier New"
// falls back to Liberation Mono, which has the same metrics, or to Cousine.
QFont designFont(const QString &family, int pixelHeight, bool bold = false);

// The height of a line of text as the design counts it: the face's Windows ascent plus descent
// (usWinAscent and usWinDescent from its OS/2 table), in logical pixels. Qt's QFontMetrics uses
// other metrics, so rows and self-sizing labels built from it come out shorter than designed.
struct LineMetrics {
    int ascent = 0;  // from the top of a line to its baseline
    int descent = 0; // from the baseline to the bottom of a line
    int height() const { return ascent + descent; }
};
LineMetrics lineMetrics(const QFont &font);

// Where a line of text starts within width pixels for a horizontal alignment: 0 for left,
// width minus the text's advance for right, half of that for centred. The text is measured only
// where the alignment needs it, since measuring shapes it once more than drawing it does.
int alignedTextLeft(const QFontMetrics &metrics, Qt::Alignment alignment, int width,
                    const QString &text);
