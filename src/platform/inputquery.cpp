#include "inputquery.h"

#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <QWidget>

bool InputQuery(const QString &caption, const QString &prompt, QString &value, QWidget *parent)
{
    QInputDialog box(parent);
    box.setWindowTitle(caption);
    box.setInputMode(QInputDialog::TextInput);
    box.setLabelText(prompt);
    box.setOkButtonText(QStringLiteral("OK"));
    box.setCancelButtonText(QStringLiteral("Cancel"));
    box.setTextValue(value);
    box.setWindowModality(Qt::ApplicationModal);
    if (auto *edit = box.findChild<QLineEdit *>())
        edit->setMaxLength(InputQueryMaxLength);

    // Qt centres a box over its parent; the classic one opens in the middle of the screen.
    QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    box.adjustSize();
    if (screen) {
        box.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, box.size(),
                                            screen->availableGeometry()));
    }

    if (box.exec() != QDialog::Accepted)
        return false;
    value = box.textValue();
    return true;
}
