#include "appsetup.h"

#include "classicpalette.h"
#include "fonts.h"
#include "translation.h"
#include "web/browser.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#if QT_CONFIG(thread)
#include <QThreadPool>
#endif

namespace {

// The window's own icon is for its title bar and the task switcher; menus and launchers take
// the installed theme icon. Every size given here is decoded at start and sent to the window
// system, so only the small ones go in. The reader is told the format: left to guess, it would
// load every image plugin on the system to ask each whether it knows the file.
QIcon windowIcon()
{
    QIcon icon;
    for (const char *size : {"32x32", "64x64"}) {
        QImageReader reader(QStringLiteral(":/icons/%1/apps/loopdemo.png").arg(QLatin1String(size)),
                            "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace

// One call a line: what the program sets up at start, in order.
void setUpApplication()
{
    prepareForBrowser(); // the page's faces first, before any font is chosen; elsewhere nothing
    applyClassicPalette();
    installQtRussian();
    QApplication::setApplicationName(QStringLiteral("loopdemo"));
    // No display name: on X11 Qt would append it to every window's caption, and the captions
    // are the design's to the character. The desktop entry names the program in menus.
    QApplication::setDesktopFileName(QStringLiteral("org.loopdemo.loopdemo"));
    QApplication::setWindowIcon(windowIcon());

    // The window's face is the program's default too, for the input box and for the text
    // controls, which lay out an empty document in the default face before they take their own.
    ensureDesignFaces();
    QApplication::setFont(designFont(QStringLiteral("Tahoma"), 11));

    // The program has one thread of work. Qt's painting hands large fills to the global pool,
    // which would start a thread per core for the first frame alone: slower to the first
    // frame and more memory, for nothing the window needs.
#if QT_CONFIG(thread) // a browser build has no threads at all
    QThreadPool::globalInstance()->setMaxThreadCount(1);
#endif
}
