#include "web/pagefaces.h"

#include <QDir>
#include <QFontDatabase>
#include <QtDebug>

void registerPageFaces()
{
    const QDir dir(QString::fromLatin1(pageFacesDir));
    const QStringList files = dir.entryList({QStringLiteral("*.ttf")}, QDir::Files, QDir::Name);
    if (files.isEmpty())
        qWarning("The page brought no faces in %s: the window falls back to Qt's own face.",
                 pageFacesDir);
    for (const QString &file : files) {
        if (QFontDatabase::addApplicationFont(dir.filePath(file)) < 0)
            qWarning("The face %s could not be loaded.", qPrintable(file));
    }
}
