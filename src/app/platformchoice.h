#pragma once

#include <QByteArray>

class QProcessEnvironment;

// Which of Qt's window-system platforms the program runs on.
//
// In a Wayland session that also offers an X display (XWayland), the program runs on X11: there
// the window opens centred with its fixed dialog frame, as designed, while under Qt's native
// Wayland platform the compositor places it and Qt's own title bar shows minimise and maximise
// buttons that do nothing for a fixed-size window. A platform the user names in
// QT_QPA_PLATFORM is always kept. Returns the platform to use ("xcb"), or an empty array to
// leave Qt's own choice. Never fails; reads nothing but env.
QByteArray chooseQtPlatform(const QProcessEnvironment &env);

// Applies chooseQtPlatform() to the program's own environment. Call before the application
// object is created, which is when Qt picks its platform.
void applyPlatformChoice();
