#pragma once

#include <QScrollBar>

// A scroll bar that, where the style draws its groove and arrows whatever its value and range
// (Fusion's), repaints only where its handle was and is when they change: Qt's repaints the
// whole bar, a gradient the height of a tall window, at every row the trace table gains.
class HandleScrollBar : public QScrollBar
{
public:
    explicit HandleScrollBar(Qt::Orientation orientation, QWidget *parent = nullptr);

protected:
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QRect handleRect() const;

    bool m_handleOnly = false;
    QRect m_painted; // the handle as last painted
};
