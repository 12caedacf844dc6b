#include "appsetup.h"

#include "classicpalette.h"
#include "fonts.h"
#include "translation.h"
#include "web/browser.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QResource>
#if QT_CONFIG(thread)
#include <QThreadPool>
#endif

namespace {

// The window's own icon is for its title bar and the task switcher; menus and launchers take
// the installed theme icon. Every size given here is sent to the window system at start, so
// only the small ones go in. The resource holds their pixels as they are (RGBA, 8 bits each,
// stored uncompressed): a PNG would be decoded at start, and finding its decoder makes Qt look
// through every image plugin on the system.
QIcon windowIcon()
{
    QIcon icon;
    for (int side : {16, 32, 64}) {
        const QResource raw(QStringLiteral(":/icons/loopdemo-%1.rgba").arg(side));
        if (raw.compressionAlgorithm() != QResource::NoCompression ||
            raw.size() != qint64(side) * side * 4)
            continue;
        icon.addPixmap(
            QPixmap::fromImage(QImage(raw.data(), side, side, side * 4, QImage::Format_RGBA8888)));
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
