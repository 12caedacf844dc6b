#include "qtsettingskept.h"

#include <QFile>
#include <QSettings>

namespace {

const QString organization = QStringLiteral("QtProject");
const QString fileDialogGroup = QStringLiteral("FileDialog");

#ifdef Q_OS_WIN
const QString userSoftware = QStringLiteral("HKEY_CURRENT_USER\\Software");
#endif

} // namespace

bool QtSettingsKept::qtSettingsExist()
{
#ifdef Q_OS_WIN
    return QSettings(userSoftware, QSettings::NativeFormat).childGroups().contains(organization);
#else
    return QFile::exists(QSettings(QSettings::UserScope, organization).fileName());
#endif
}

QtSettingsKept::QtSettingsKept()
    : m_existed(qtSettingsExist())
{
    if (!m_existed)
        return;
    QSettings settings(QSettings::UserScope, organization);
    settings.beginGroup(fileDialogGroup);
    for (const QString &key : settings.allKeys())
        m_fileDialog.insert(key, settings.value(key));
}

QtSettingsKept::~QtSettingsKept()
{
    if (!m_existed) {
        // Everything Qt made goes: the file, or the registry key with its subkeys.
        QString file;
        {
            QSettings settings(QSettings::UserScope, organization);
            settings.clear();
            settings.sync();
            file = settings.fileName();
        }
#ifdef Q_OS_WIN
        QSettings(userSoftware, QSettings::NativeFormat).remove(organization);
#else
        QFile::remove(file);
#endif
        return;
    }
    QSettings settings(QSettings::UserScope, organization);
    settings.remove(fileDialogGroup);
    settings.beginGroup(fileDialogGroup);
    for (auto it = m_fileDialog.cbegin(); it != m_fileDialog.cend(); ++it)
        settings.setValue(it.key(), it.value());
}
