#pragma once

#include <QPixmap>
#include <QPushButton>

// A push button with a picture (its glyph) left of the caption, both centred together with four
// pixels between them. Disabled, it shows only its greyed caption: no glyph, not even a greyed
// one, which is what Qt would otherwise draw.
class BitBtn : public QPushButton
{
    Q_OBJECT

public:
    explicit BitBtn(QWidget *parent = nullptr);

    void setGlyph(const QPixmap &glyph);

protected:
    void paintEvent(QPaintEvent *event) override;
    // Enter presses the focused button, as Space does; outside a dialog Qt leaves Enter alone.
    void keyPressEvent(QKeyEvent *event) override;
};
