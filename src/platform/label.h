#pragma once

#include "accessible.h"

#include <QColor>
#include <QString>
#include <QWidget>

// A one-line static text. Unlike QLabel it places its baseline where the design does (at the
// face's Windows ascent below its top), sizes its height from the design's line height, paints
// the classic engraved look when disabled, and never asks its parent for a new layout: setting
// a text or a colour repaints the label alone.
class Label : public QWidget, public ShowsText
{
    Q_OBJECT

public:
    explicit Label(QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return m_text; }
    QString shownText() const override { return m_text; }

    // Left, right or centred within the label's width; the text is always at the top.
    void setAlignment(Qt::Alignment horizontal);

    // An invalid colour (the default) follows the system's window-text colour.
    void setTextColor(const QColor &color);
    QColor textColor() const;

    // With a valid colour the label is opaque and paints it behind its text; with an invalid one
    // (the default) it shows what lies under it.
    void setBackground(const QColor &color);
    QColor background() const { return m_background; }

    // How far the engraved look's highlight copy stands right and below: 1 pixel unless set.
    void setEngraving(int pixels);

    // The height of one line of the label's font, as the design counts it.
    int lineHeight() const;
    // Resizes the label to fit its text on one line, keeping its position.
    void adjustToText();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QString m_text;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    QColor m_textColor;
    QColor m_background;
    int m_engraving = 1;
};
