#include "fonts.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QList>
#include <QRawFont>
#include <QtEndian>

#include <algorithm>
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

namespace {

// The folders to look in for Wine's Tahoma, in order. Under Wine (a Windows build), Wine names
// its own data folder in WINEDATADIR as an NT path (\??\Z:\usr\share\wine), and the Unix
// folders are on drive Z:, Wine's view of "/": a path without a drive would be looked for on
// the current drive, which is C: when the program starts from the Start menu.
QStringList wineFontFolders()
{
    QStringList folders;
#ifdef Q_OS_WIN
    QString data = qEnvironmentVariable("WINEDATADIR");
    if (data.startsWith(QLatin1String("\\??\\")))
        data = data.mid(4);
    if (!data.isEmpty())
        folders << QDir::fromNativeSeparators(data) + QStringLiteral("/fonts");
    const QString drive = QStringLiteral("Z:");
#else
    const QString drive;
#endif
    for (const char *dir : wineFontDirs)
        folders << drive + QString::fromLatin1(dir);
    return folders;
}

} // namespace

void ensureDesignFaces()
{
    static const bool done = [] {
        // families() only lists what is installed; hasFamily() would also run fontconfig's
        // substitution rules for the name, which costs as much as loading a font.
        if (QFontDatabase::families().contains(QStringLiteral("Tahoma"), Qt::CaseInsensitive))
            return true;
        for (const QString &folder : wineFontFolders()) {
            const QString regular = QDir(folder).filePath(QStringLiteral("tahoma.ttf"));
            if (!QFileInfo::exists(regular))
                continue;
            QFontDatabase::addApplicationFont(regular);
            const QString bold = QDir(folder).filePath(QStringLiteral("tahomabd.ttf"));
            if (QFileInfo::exists(bold))
                QFontDatabase::addApplicationFont(bold);
            break;
        }
        return true;
    }();
    Q_UNUSED(done);
}

namespace {

// The first of the screen's faces that is installed, picked once. Asked for as a list of
// families, Qt would sort its fallback fonts for each of them; one installed name costs one
// look-up. With none of them installed, Qt's own fallback takes the first name.
QString screenFace()
{
    static const QString face = [] {
        const QStringList installed = QFontDatabase::families();
        for (const char *name : {"Courier New", "Liberation Mono", "Cousine"}) {
            const QString candidate = QString::fromLatin1(name);
            if (installed.contains(candidate, Qt::CaseInsensitive))
                return candidate;
        }
        return QStringLiteral("Courier New");
    }();
    return face;
}

} // namespace

QFont designFont(const QString &family, int pixelHeight, bool bold)
{
    QFont font;
    if (family == QLatin1String("Courier New"))
        font.setFamilies({screenFace()});
    else
        font.setFamilies({family});
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

LineMetrics lineMetrics(const QFont &font)
{
    // The Windows ascent and descent are in font units, so one read of a face's OS/2 table
    // serves every size of it: opening a raw font is the costly part, done once per face.
    struct FaceUnits {
        QStringList families;
        int weight = 0;
        int style = 0;
        qreal unitsPerEm = 0; // 0: the face has no usable OS/2 table
        quint16 winAscent = 0;
        quint16 winDescent = 0;
    };
    // The few faces a window uses, looked up on every paint of every text: compared in place,
    // with no key text built for each look-up.
    static QList<FaceUnits> faces;

    const QStringList families = font.families();
    const int weight = font.weight();
    const int style = int(font.style());
    auto it = std::find_if(faces.cbegin(), faces.cend(), [&](const FaceUnits &f) {
        return f.weight == weight && f.style == style && f.families == families;
    });
    if (it == faces.cend()) {
        FaceUnits units;
        units.families = families;
        units.weight = weight;
        units.style = style;
        const QRawFont raw = QRawFont::fromFont(font);
        const QByteArray os2 = raw.isValid() ? raw.fontTable("OS/2") : QByteArray();
        if (os2.size() >= 78 && raw.unitsPerEm() > 0) {
            units.unitsPerEm = raw.unitsPerEm();
            units.winAscent = readU16(os2, 74);
            units.winDescent = readU16(os2, 76);
        }
        faces.append(units);
        it = faces.cend() - 1;
    }

    LineMetrics m;
    const int pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    if (it->unitsPerEm > 0 && pixels > 0) {
        // Windows rounds ascent and descent each to whole pixels.
        const qreal scale = pixels / it->unitsPerEm;
        m.ascent = int(std::lround(it->winAscent * scale));
        m.descent = int(std::lround(it->winDescent * scale));
    } else {
        const QFontMetrics fm(font);
        m.ascent = fm.ascent();
        m.descent = fm.descent();
    }
    return m;
}

int alignedTextLeft(const QFontMetrics &metrics, Qt::Alignment alignment, int width,
                    const QString &text)
{
    if (alignment & Qt::AlignRight)
        return width - metrics.horizontalAdvance(text);
    if (alignment & Qt::AlignHCenter)
        return (width - metrics.horizontalAdvance(text)) / 2;
    return 0;
}
