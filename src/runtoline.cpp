// Run to a line: the line chosen on the listing, its mark in the line-number column, and the
// runs that F4 and Ctrl+F4 make of the step machine's steps, each one a Next of its own.

#include "runtoline.h"

#include "Unit1.h"
#include "listing.h"
#include "platform/accessible.h"
#include "platform/bitbtn.h"
#include "platform/label.h"
#include "platform/panel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

// The mark's colour: the maroon of the cells' values, a breakpoint's colour in the Pascal IDEs.
const QColor chosenLineColor(128, 0, 0);

// The mark on the chosen line's number: a disc at the column's left, where the numbers, which
// stand right-aligned, leave room. It lies over the column, which stays as built, and finds its
// row when it paints, so that it follows the rows at every zoom.
class ChosenLineMark : public QWidget
{
public:
    ChosenLineMark(TForm1 &form, const int &line)
        : QWidget(form.Panel8)
        , m_form(form)
        , m_line(line)
    {
        setObjectName(QStringLiteral("chosenLineMark"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const QRect row = m_form.listingRowRect(m_line);
        if (row.isEmpty())
            return;
        const int top =
            mapFrom(m_form.Panel8, m_form.CodePanel->mapTo(m_form.Panel8, row.topLeft())).y();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(chosenLineColor);
        const qreal d = qMax(4.0, row.height() * 0.4);
        p.drawEllipse(QRectF(qMax(1.0, d / 4), top + row.height() / 2.0 - d / 2, d, d));
    }

private:
    TForm1 &m_form;
    const int &m_line;
};

// The line whose step F4 stops before, for a chosen line: a line that no step executes stands
// for the next that one does (the loop's "begin" for its first statement, its "end;" for the
// test it goes back to); "end." for the end of the run (0).
int stopLineFor(int chosen)
{
    if (chosen <= 7)
        return 7;
    switch (chosen) {
    case 11:
        return 12;
    case 15:
        return 10;
    case 17:
        return 0;
    default:
        return chosen;
    }
}

} // namespace

ChosenLine::ChosenLine(TForm1 &form)
    : QObject(&form)
    , m_form(form)
{
    m_mark = new ChosenLineMark(form, m_line);
    form.CodePanel->setFocusPolicy(Qt::ClickFocus); // never in the Tab order
    form.CodePanel->installEventFilter(this);
    form.NPanel->installEventFilter(this);
}

void ChosenLine::choose(int line)
{
    if (line < 0 || line > programListing().size())
        line = 0;
    if (line == m_line)
        return;
    m_line = line;
    m_mark->setVisible(line > 0);
    placeMark();
    announce(&m_form, line > 0 ? QStringLiteral("Выбрана строка %1: «%2», F4 — выполнить до неё")
                                     .arg(line)
                                     .arg(programListing()[line - 1].trimmed())
                               : QStringLiteral("Строка не выбрана"));
}

void ChosenLine::placeMark()
{
    m_mark->setGeometry(m_form.NPanel->geometry());
    m_mark->raise();
    m_mark->update();
}

int ChosenLine::lineAt(const QWidget *column, int y) const
{
    const int inListing =
        m_form.CodePanel->mapFrom(m_form.Panel8, column->mapTo(m_form.Panel8, QPoint(0, y))).y();
    for (int k = 1; k <= programListing().size(); ++k) {
        const QRect row = m_form.listingRowRect(k);
        if (inListing >= row.top() && inListing <= row.bottom())
            return k;
    }
    return 0;
}

bool ChosenLine::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Move:
        if (watched == m_form.NPanel)
            placeMark();
        break;
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        const auto *column = static_cast<QWidget *>(watched);
        const int k = lineAt(column, qRound(mouse->position().y()));
        if (k > 0) {
            choose(k == m_line ? 0 : k);
            m_form.CodePanel->setFocus(Qt::MouseFocusReason);
            return true;
        }
        break;
    }
    case QEvent::KeyPress: {
        if (watched != m_form.CodePanel)
            break;
        const int last = int(programListing().size());
        // From no choice the arrows start at the executed line, else at the top.
        const int from = m_line > 0 ? m_line : qMax(1, m_form.highlightedLine());
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Up:
            choose(m_line > 0 ? qMax(1, from - 1) : from);
            return true;
        case Qt::Key_Down:
            choose(m_line > 0 ? qMin(last, from + 1) : from);
            return true;
        case Qt::Key_Home:
            choose(1);
            return true;
        case Qt::Key_End:
            choose(last);
            return true;
        case Qt::Key_Delete:
            choose(0);
            return true;
        default:
            break;
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

int TForm1::nextLine() const
{
    const std::optional<Step> next = stepFromNumber(m_run.state().NextStep);
    return next ? lineOfStep(*next) : 0;
}

QRect TForm1::listingRowRect(int line) const
{
    if (line < 1 || line > ACodeString.size())
        return QRect();
    return ACodeString[line - 1]->geometry();
}

int TForm1::chosenLine() const
{
    return m_chosenLine ? m_chosenLine->line() : 0;
}

void TForm1::chooseLine(int line)
{
    m_chosenLine->choose(line);
}

bool TForm1::canRunTo() const
{
    return !m_run.state().Auto && (bbNext->isEnabled() || bbStart->isEnabled());
}

void TForm1::runUntil(const std::function<bool()> &reached)
{
    if (!canRunTo() || QApplication::activeModalWidget())
        return;
    // Each step is a Next of its own, so that every one is in the trace table and can be
    // stepped back. The read step's box waits for N; a bad entry, like the last step, ends the
    // run, and the run stops there.
    if (bbStart->isEnabled())
        bbStart->click();
    else
        bbNext->click();
    for (int guard = 0; guard < 1000 && bbNext->isEnabled() && !m_run.state().Auto; ++guard) {
        if (reached())
            return;
        bbNext->click();
    }
}

void TForm1::runToChosenLine()
{
    if (chosenLine() == 0)
        return;
    const int stopLine = stopLineFor(chosenLine());
    runUntil([this, stopLine] { return stopLine > 0 && nextLine() == stopLine; });
}

void TForm1::runToPassEnd()
{
    runUntil([this] {
        const int next = m_run.state().NextStep;
        return next == int(Step::Test) || next == int(Step::Result);
    });
}
