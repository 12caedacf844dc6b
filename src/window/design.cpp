// The one place where the window's design meets a zoom factor: every component's place, size
// and font, the edges' widths, the glyphs' size and the listing's rows.

#include "design.h"

#include "Unit1.h"
#include "bitbtn.h"
#include "designscale.h"
#include "fonts.h"
#include "label.h"
#include "pagecontrol.h"
#include "panel.h"
#include "textrows.h"
#include "zoom.h"

#include <QPlainTextEdit>

namespace {

const QString tahoma = QStringLiteral("Tahoma");
const QString courierNew = QStringLiteral("Courier New");

// A label whose height is one line of its font, at the design's place and width.
void placeLine(Label *label, const QRect &r)
{
    label->setGeometry(r.left(), r.top(), r.width(), label->lineHeight());
}

// A label as wide as its caption and one line high, at the design's place.
void placeText(Label *label, QPoint at)
{
    label->move(at);
    label->adjustToText();
}

} // namespace

void TForm1::applyDesign(qreal factor, QSize windowSize)
{
    const DesignScale s{factor};
    m_designFactor = factor;

    // Fonts first: the sizes of labels, tabs and rows follow from them.
    setFont(designFont(tahoma, s(design::formFont)));
    for (Label *heading : {Label3, Label8})
        heading->setFont(designFont(tahoma, s(design::headingFont)));
    for (Label *caption : {Label2, Label1, Label5})
        caption->setFont(designFont(tahoma, s(design::captionFont), true));
    for (Panel *cell : {z_n, z_a, z_s})
        cell->setFont(designFont(tahoma, s(design::cellFont), true));
    mOut->setFont(designFont(courierNew, s(design::screenFont), true));

    // Edges and pictures.
    for (Panel *panel : findChildren<Panel *>())
        panel->setLineWidth(s.line(design::line));
    for (Label *label : findChildren<Label *>())
        label->setEngraving(s.line(design::line));
    for (Panel *cell : {z_n, z_a, z_s})
        cell->setBorderWidth(s.line(design::cellBorder));
    for (BitBtn *button : {bbStart, bbNext, bbStop, bbAuto, bbPauseAuto}) {
        button->setIconSize(s(QSize(design::glyph, design::glyph)));
        button->setGlyphSpacing(s(design::glyphGap));
        button->setFocusFrameWidth(s.line(design::focusFrame));
    }

    // The window, and the design in its middle, or in the middle of what full screen leaves
    // beside the trace table, or of its part of a page shared with the table.
    const QSize client = s(design::client);
    const QSize window = windowSize.isValid() ? windowSize : client;
    const QRect area =
        windowSize.isValid() && m_zoom ? m_zoom->designArea(window) : QRect(QPoint(), window);
    setFixedSize(window);
    PageControl1->setMargins(s(design::tabBand), s(design::sheetMargin));
    PageControl1->setGeometry(QRect(QPoint(area.left() + (area.width() - client.width()) / 2,
                                           area.top() + (area.height() - client.height()) / 2),
                                    client));

    Panel7->setGeometry(s(design::Panel7));
    Label4->setGeometry(s(design::Label4));
    Panel6->setGeometry(s(design::Panel6));
    bbStart->setGeometry(s(design::bbStart));
    bbNext->setGeometry(s(design::bbNext));
    bbStop->setGeometry(s(design::bbStop));
    bbAuto->setGeometry(s(design::bbAuto));
    bbPauseAuto->setGeometry(s(design::bbPauseAuto));
    Label9->setGeometry(s(design::Label9));

    Panel8->setGeometry(s(design::Panel8));
    NPanel->setGeometry(s(design::NPanel));
    Panel1->setGeometry(s(design::Panel1));
    CodePanel->setGeometry(s(design::CodePanel));

    Panel2->setGeometry(s(design::Panel2));
    placeLine(Label3, s(design::Label3));
    placeText(Label2, s(design::Label2));
    z_n->setGeometry(s(design::z_n));
    placeText(Label1, s(design::Label1));
    z_a->setGeometry(s(design::z_a));
    placeText(Label5, s(design::Label5));
    z_s->setGeometry(s(design::z_s));
    Panel5->setGeometry(s(design::Panel5));
    placeLine(Label8, s(design::Label8));
    mOut->setGeometry(s(design::mOut));
    if (Memo1)
        placeMemo1();

    // The listing: the default face for new controls, which the window's font gives, bold.
    // Each column is as high as its rows.
    QFont rowFont = font();
    rowFont.setPixelSize(s(design::listingFont));
    rowFont.setBold(true);
    for (Panel *column : {CodePanel, NPanel}) {
        for (TextRows *rows : column->findChildren<TextRows *>(Qt::FindDirectChildrenOnly)) {
            rows->setFont(rowFont);
            rows->setGeometry(0, 0, column->width(), rows->rowsHeight());
        }
    }
}

void TForm1::placeMemo1()
{
    const DesignScale s{m_designFactor};
    Memo1->setFont(designFont(tahoma, s(design::programFont)));
    Memo1->setGeometry(s(design::Memo1));
}
