#pragma once

#include <QString>

class QWidget;

// The modal box that asks for one line of text.
//
// Shows a box titled caption, with prompt above an edit that starts with value and takes at
// most 255 characters (longer pastes are cut), and the buttons "OK" and "Cancel" whatever the
// system's language. Enter presses OK; Escape, Cancel and closing the box cancel it. The box is
// application-modal, has a fixed size wide enough for its whole caption in the title bar, no
// minimise or maximise button, and opens with its frame centred on the screen of parent (or the
// primary screen).
// Returns true and the edited text in value when the user confirms; on cancel returns false and
// leaves value as it was.
bool InputQuery(const QString &caption, const QString &prompt, QString &value,
                QWidget *parent = nullptr);

// The scale of the boxes InputQuery opens, 1 at the design's size: the box, its margins, its
// edit and its buttons are drawn that much larger, as one picture with a zoomed window, while
// the style's hairlines keep their width. The text takes the application's font, which the
// caller scales with it.
void setInputQueryScale(qreal factor);

// The edit's limit, as in the classic box.
constexpr int InputQueryMaxLength = 255;
