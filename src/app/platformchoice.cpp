#include "platformchoice.h"

#include <QProcessEnvironment>

namespace {

// Everything the choice reads.
const char *const choiceVariables[] = {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE",
                                       "DISPLAY"};

} // namespace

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
    // Only the variables the choice reads: a copy of the whole environment would cost more than
    // the choice itself.
    QProcessEnvironment env;
    for (const char *name : choiceVariables) {
        if (qEnvironmentVariableIsSet(name))
            env.insert(QString::fromLatin1(name), qEnvironmentVariable(name));
    }
    const QByteArray platform = chooseQtPlatform(env);
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
}
