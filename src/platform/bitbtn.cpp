#include "bitbtn.h"

#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

BitBtn::BitBtn(QWidget *parent)
    : QPushButton(parent)
{
    setAutoDefault(false);
}

void BitBtn::setGlyph(const QPixmap &glyph)
{
    setIcon(QIcon(glyph));
    setIconSize(glyph.deviceIndependentSize().toSize());
}

void BitBtn::paintEvent(QPaintEvent *)
{
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The styles lay out icon and text as one centred group with a four-pixel gap; without an
    // icon they centre the text alone.
    if (!isEnabled())
        option.icon = QIcon();
    p.drawControl(QStyle::CE_PushButton, option);
}

void BitBtn::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}
