#pragma once

#include <QString>
#include <QVariantMap>

// Qt's file dialog, when it is destroyed, stores its folder, its history and its view among
// the settings that every Qt program of the user shares (QtProject's FileDialog group: the
// registry under HKEY_CURRENT_USER\Software\QtProject on Windows, ~/.config/QtProject.conf
// elsewhere), and no option turns that off. The program stores nothing: an object of this
// class, made before the dialog and destroyed after it, puts those settings back as they were,
// and removes them altogether where there were none.
class QtSettingsKept
{
public:
    QtSettingsKept();
    ~QtSettingsKept();
    QtSettingsKept(const QtSettingsKept &) = delete;
    QtSettingsKept &operator=(const QtSettingsKept &) = delete;

    // Whether the user has any of Qt's shared settings now (a registry key or a file).
    static bool qtSettingsExist();

private:
    bool m_existed = false;
    QVariantMap m_fileDialog; // the FileDialog group's keys and values before
};
