#pragma once

#include <QIcon>
#include <QPushButton>

// A push button with a picture (its glyph) left of the caption: the glyph's box and the
// caption are one group centred in the button, with a gap between the box's right edge and the
// caption's text origin. Disabled, it shows only its greyed caption: no glyph, not even a
// greyed one, which is what Qt would otherwise draw. Focused from the keyboard, it shows a bold
// frame that can be seen from the back of a classroom.
class BitBtn : public QPushButton
{
    Q_OBJECT

public:
    explicit BitBtn(QWidget *parent = nullptr);

    // The glyph is drawn at iconSize(), from whatever the icon gives at that size.
    void setGlyph(const QIcon &glyph);
    // Pixels from the glyph's box to the caption's text origin; 4 unless set.
    void setGlyphSpacing(int pixels);
    // The width of each side of the keyboard focus frame; 2 unless set.
    void setFocusFrameWidth(int pixels);

protected:
    void paintEvent(QPaintEvent *event) override;
    // Enter presses the focused button, as Space does; outside a dialog Qt leaves Enter alone.
    void keyPressEvent(QKeyEvent *event) override;

private:
    int m_spacing = 4;
    int m_focusWidth = 2;
};
