#pragma once

#include <QMargins>
#include <QWidget>

// The frame that the window system has put round a top-level widget, side by side: what its
// frameGeometry() adds to its geometry(). None until the window system has framed it.
inline QMargins frameMargins(const QWidget &w)
{
    const QRect frame = w.frameGeometry();
    const QRect client = w.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}
