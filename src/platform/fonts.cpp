#include "platform/fonts.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
#include <QRawFont>
#include <QtEndian>

#include <cmath>

namespace {

// Folders where distributions put Wine's fonts.
const char *const wineFontDirs[] = {
    "/usr/share/wine/fonts",
    "/usr/lib/wine/fonts",
    "/usr/local/share/wine/fonts",
    "/opt/wine/share/wine/fonts",
};

quint16 readU16(const QByteArray &table, int offset)
{
    return qFromBigEndian<quint16>(table.constData() + offset);
}

} // namespace

void ensureDesignFaces()
{
    static const bool done = [] {
        if (QFontDatabase::hasFamily(QStringLiteral("Tahoma")))
            return true;
        for (const char *dir : wineFontDirs) {
            const QString regular = QDir(QString::fromLatin1(dir)).filePath("tahoma.ttf");
            if (!QFileInfo::exists(regular))
                continue;
            QFontDatabase::addApplicationFont(regular);
            const QString bold = QDir(QString::fromLatin1(dir)).filePath("tahomabd.ttf");
            if (QFileInfo::exists(bold))
                QFontDatabase::addApplicationFont(bold);
            break;
        }
        return true;
    }();
    Q_UNUSED(done);
}

QFont designFont(const QString &family, int pixelHeight, bool bold)
{
    QFont font;
    if (family == QLatin1String("Courier New"))
        font.setFamilies({family, QStringLiteral("Liberation Mono"), QStringLiteral("Cousine")});
    else
        font.setFamilies({family});
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

LineMetrics lineMetrics(const QFont &font)
{
    static QHash<QString, LineMetrics> cache;

    const QString key = font.key();
    if (auto it = cache.constFind(key); it != cache.constEnd())
        return *it;

    LineMetrics m;
    const QRawFont raw = QRawFont::fromFont(font);
    const QByteArray os2 = raw.isValid() ? raw.fontTable("OS/2") : QByteArray();
    const qreal unitsPerEm = raw.isValid() ? raw.unitsPerEm() : 0;
    if (os2.size() >= 78 && unitsPerEm > 0) {
        // Windows rounds ascent and descent each to whole pixels.
        const qreal scale = raw.pixelSize() / unitsPerEm;
        m.ascent = int(std::lround(readU16(os2, 74) * scale));
        m.descent = int(std::lround(readU16(os2, 76) * scale));
    } else {
        const QFontMetrics fm(font);
        m.ascent = fm.ascent();
        m.descent = fm.descent();
    }
    cache.insert(key, m);
    return m;
}
