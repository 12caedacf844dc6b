#include "platformchoice.h"

#include <QProcessEnvironment>

QByteArray chooseQtPlatform(const QProcessEnvironment &env)
{
    if (!env.value(QStringLiteral("QT_QPA_PLATFORM")).isEmpty())
        return {};
    const bool wayland = !env.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty() ||
                         env.value(QStringLiteral("XDG_SESSION_TYPE")) == QLatin1String("wayland");
    const bool x11 = !env.value(QStringLiteral("DISPLAY")).isEmpty();
    // Without an X display there is nothing to prefer: Qt takes Wayland.
    if (wayland && x11)
        return QByteArrayLiteral("xcb");
    return {};
}

void applyPlatformChoice()
{
    const QByteArray platform = chooseQtPlatform(QProcessEnvironment::systemEnvironment());
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
}
