#include "bitbtn.h"

#include <QKeyEvent>
#include <QList>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

// The styles keep the bevels they draw in Qt's pixmap cache under the palette's cache key,
// and Qt gives every widget a palette object of its own even where all the colours are the
// same, so each button would draw its bevel afresh. Buttons whose colours are the same draw
// with one palette object, and a bevel drawn for one serves the others of its size and state.
QPalette sharedPalette(const QPalette &own)
{
    static QList<QPalette> palettes; // the few sets of colours in use, most recent last
    QPalette shared = own;
    const qsizetype i = palettes.indexOf(own);
    if (i >= 0) {
        shared = palettes.at(i);
    } else {
        if (palettes.size() == 4)
            palettes.removeFirst();
        palettes.append(own);
    }
    shared.setCurrentColorGroup(own.currentColorGroup());
    return shared;
}

} // namespace

BitBtn::BitBtn(QWidget *parent)
    : QPushButton(parent)
{
    setAutoDefault(false);
}

void BitBtn::setGlyph(const QIcon &glyph)
{
    setIcon(glyph);
}

void BitBtn::setGlyphSpacing(int pixels)
{
    m_spacing = pixels;
    update();
}

void BitBtn::setFocusFrameWidth(int pixels)
{
    m_focusWidth = pixels;
    update();
}

void BitBtn::paintEvent(QPaintEvent *)
{
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.palette = sharedPalette(option.palette);
    // The style draws the button itself; the group on it is ours, since the styles' own layout
    // of icon and text puts the caption a few pixels too close to the glyph.
    p.drawControl(QStyle::CE_PushButtonBevel, option);

    const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    int flags = Qt::AlignVCenter | Qt::TextShowMnemonic;
    if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this))
        flags |= Qt::TextHideMnemonic;
    if (!isEnabled() || icon().isNull()) {
        p.drawItemText(contents, flags | Qt::AlignHCenter, option.palette, isEnabled(), text(),
                       QPalette::ButtonText);
    } else {
        const QSize box = iconSize();
        const int group = box.width() + m_spacing + fontMetrics().horizontalAdvance(text());
        const int left = (width() - group + 1) / 2;
        const QRect glyphRect(left, contents.top() + (contents.height() - box.height()) / 2,
                              box.width(), box.height());
        const QIcon::Mode mode = hasFocus() ? QIcon::Active : QIcon::Normal;
        icon().paint(&p, glyphRect, Qt::AlignCenter, mode);
        QRect textRect = contents;
        textRect.setLeft(glyphRect.right() + 1 + m_spacing);
        textRect.setRight(width() - 1);
        p.drawItemText(textRect, flags | Qt::AlignLeft, option.palette, true, text(),
                       QPalette::ButtonText);
    }

    // The style's focus cue is a faint line; this one is plain on a projector. As in the
    // styles, it shows once the keyboard has been used, not after a click.
    if (hasFocus() && (option.state & QStyle::State_KeyboardFocusChange)) {
        const int inset = m_focusWidth + 1;
        const QRect frame = rect().adjusted(inset, inset, -inset, -inset);
        const QColor ink = option.palette.color(QPalette::ButtonText);
        p.fillRect(QRect(frame.left(), frame.top(), frame.width(), m_focusWidth), ink);
        p.fillRect(
            QRect(frame.left(), frame.bottom() - m_focusWidth + 1, frame.width(), m_focusWidth),
            ink);
        p.fillRect(QRect(frame.left(), frame.top(), m_focusWidth, frame.height()), ink);
        p.fillRect(
            QRect(frame.right() - m_focusWidth + 1, frame.top(), m_focusWidth, frame.height()),
            ink);
    }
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
