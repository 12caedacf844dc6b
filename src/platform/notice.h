#pragma once

#include <QLabel>

class QTimer;

// A short message over a window, where the eyes are: shown in the middle of its parent, above
// everything in it, for a while, and then gone. It takes no focus and no click, so showing it
// changes nothing else; a screen reader hears it as a notification.
class Notice : public QLabel
{
public:
    explicit Notice(QWidget *parent);

    // Shows text in font over the parent for msecs milliseconds, again from the start if it is
    // already shown, and announces it.
    void showFor(const QString &text, const QFont &font, int msecs);

private:
    QTimer *m_hide;
};
