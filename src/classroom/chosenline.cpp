#include "chosenline.h"

#include "accessible.h"
#include "listing.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

namespace {

// The mark's colour: the maroon of the cells' values, a breakpoint's colour in the Pascal IDEs.
const QColor chosenLineColor(128, 0, 0);

// The mark beside the chosen line's number: a disc in the middle of the empty column between
// the numbers and the lines, so that it covers no digit. It lies over that column, which stays
// as built, and finds its row when it paints, so that it follows the rows at every zoom.
class ChosenLineMark : public QWidget
{
public:
    ChosenLineMark(QWidget *over, std::function<QRect()> row)
        : QWidget(over)
        , m_row(std::move(row))
    {
        setObjectName(QStringLiteral("chosenLineMark"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const QRect row = m_row();
        if (row.isEmpty())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(chosenLineColor);
        // As large as the row allows, within the column's width less a pixel each side.
        const qreal d = qMax(3.0, qMin(row.height() * 0.4, width() - 2.0));
        p.drawEllipse(QRectF((width() - d) / 2, row.top() + row.height() / 2.0 - d / 2, d, d));
    }

private:
    std::function<QRect()> m_row; // in the mark's coordinates
};

} // namespace

ChosenLine::ChosenLine(QWidget *listing, QWidget *numbers, QWidget *gap, QWidget *over,
                       std::function<QRect(int)> rowRect, std::function<int()> executedLine)
    : QObject(listing)
    , m_listing(listing)
    , m_numbers(numbers)
    , m_gap(gap)
    , m_over(over)
    , m_rowRect(std::move(rowRect))
    , m_executedLine(std::move(executedLine))
{
    m_mark = new ChosenLineMark(over, [this] {
        const QRect row = m_rowRect(m_line);
        if (row.isEmpty())
            return QRect();
        const QPoint top = m_mark->mapFrom(m_over, m_listing->mapTo(m_over, row.topLeft()));
        return QRect(QPoint(0, top.y()), QSize(m_mark->width(), row.height()));
    });
    listing->setFocusPolicy(Qt::ClickFocus);
    listing->installEventFilter(this);
    numbers->installEventFilter(this);
    gap->installEventFilter(this);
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
    announce(m_listing->window(),
             line > 0 ? QStringLiteral("Выбрана строка %1: «%2», F4 — выполнить до неё")
                            .arg(line)
                            .arg(programListing()[line - 1].trimmed())
                      : QStringLiteral("Строка не выбрана"));
}

void ChosenLine::placeMark()
{
    m_mark->setGeometry(m_gap->geometry());
    m_mark->raise();
    m_mark->update();
}

int ChosenLine::lineAt(const QWidget *column, int y) const
{
    const int inListing = m_listing->mapFrom(m_over, column->mapTo(m_over, QPoint(0, y))).y();
    for (int k = 1; k <= programListing().size(); ++k) {
        const QRect row = m_rowRect(k);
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
        if (watched == m_gap)
            placeMark();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        const int k = lineAt(static_cast<QWidget *>(watched), qRound(mouse->position().y()));
        if (k > 0) {
            // A press toggles the line; a double click means this line, so its second press
            // chooses it whatever the first did. The browser also gives a quick press after a
            // press elsewhere as a double click alone, which must choose as a press would.
            if (event->type() == QEvent::MouseButtonPress)
                choose(k == m_line ? 0 : k);
            else if (k != m_line)
                choose(k);
            m_listing->setFocus(Qt::MouseFocusReason);
            return true;
        }
        break;
    }
    case QEvent::KeyPress: {
        if (watched != m_listing)
            break;
        const int last = int(programListing().size());
        // From no choice the arrows start at the executed line, else at the top.
        const int from = m_line > 0 ? m_line : qMax(1, m_executedLine());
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
