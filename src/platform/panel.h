#pragma once

#include "accessible.h"

#include <QColor>
#include <QString>
#include <QWidget>

// A panel as the window's design knows it: optional frames drawn in the system's 3-D colours,
// optionally its own background colour, and an optional caption centred on one line. It never
// lays out its children; they are placed by position, so changing a caption repaints the panel
// alone.
class Panel : public QWidget, public ShowsText
{
    Q_OBJECT

public:
    enum class Bevel { None, Raised };

    explicit Panel(QWidget *parent = nullptr);

    // The outer bevel, one line wide, inside the sunken edge if there is one.
    void setBevel(Bevel bevel);
    // The system's sunken client edge, two lines wide, around everything else.
    void setSunkenEdge(bool on);
    // The width of one line of the bevel and the edge in pixels: 1 unless set.
    void setLineWidth(int pixels);
    // Pixels of the panel's own colour between the bevel and the caption's area.
    void setBorderWidth(int pixels);

    // With a valid colour the panel paints it over its whole area, whatever the style and the
    // theme; with an invalid one (the default) it paints no background and shows its parent's.
    void setColor(const QColor &color);
    QColor color() const { return m_color; }

    void setCaption(const QString &caption);
    QString caption() const { return m_caption; }
    QString shownText() const override { return m_caption; }
    bool readsAsText() const override { return !m_caption.isEmpty(); }
    void setCaptionColor(const QColor &color);

    // The area inside the sunken edge and the bevel, where children that fill the panel go.
    QRect clientRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Bevel m_bevel = Bevel::None;
    bool m_sunkenEdge = false;
    int m_lineWidth = 1;
    int m_borderWidth = 0;
    QColor m_color;
    QString m_caption;
    QColor m_captionColor;
};
