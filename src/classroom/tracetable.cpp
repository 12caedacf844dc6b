// The trace table's view: the cells drawn whole and without the selection's fill, the current
// row framed, the columns grown from each new row, and a step that repaints only what it changed.

#include "tracetable.h"

#include "handlescrollbar.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The current row's frame: the classic selection's navy, which no mark of a cell uses.
const QColor currentRowColour(0, 0, 128);

// Where a text holds Pascal's empty string '': the two quotes, which at a projector's distance
// read as one double quote, are drawn apart by half the face's blank, so that they are neither
// a double quote nor a quoted blank. The statements' monospaced face needs none: its quotes
// stand a character's width apart.
QList<int> emptyStringsIn(const QString &text)
{
    QList<int> at;
    for (qsizetype i = text.indexOf(QLatin1String("''")); i >= 0;
         i = text.indexOf(QLatin1String("''"), i + 2))
        at << int(i);
    return at;
}

int quoteGap(const QFont &font)
{
    return qMax(2, QFontMetrics(font).horizontalAdvance(QLatin1Char(' ')) / 2);
}

// text laid out on one line with the gaps in its empty strings.
void layOut(QTextLayout &layout, const QFont &font, const QList<int> &emptyStrings)
{
    QList<QTextLayout::FormatRange> gaps;
    for (int at : emptyStrings) {
        QTextCharFormat gap;
        gap.setFontLetterSpacingType(QFont::AbsoluteSpacing);
        gap.setFontLetterSpacing(quoteGap(font));
        gaps.append({at, 1, gap});
    }
    layout.setFormats(gaps);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
}

} // namespace

// The row numbers' header: its width grows from the new rows' numbers alone, where Qt's own
// measures the first and last hundred sections after every row.
class TraceRowHeader : public QHeaderView
{
public:
    explicit TraceRowHeader(QWidget *parent)
        : QHeaderView(Qt::Vertical, parent)
    {}

    QSize sizeHint() const override { return QSize(m_width, defaultSectionSize()); }

    void clearWidth()
    {
        m_width = 0;
        m_widestText = -1;
    }
    // Measures the sections first to last; true when the header grew.
    bool grow(const TraceTable &table, int first, int last)
    {
        int widest = -1;
        int widestAt = -1;
        for (int i = first; i <= last; ++i) {
            const int w = table.textWidth(font(), model()->headerData(i, Qt::Vertical).toString());
            if (w > widest) {
                widest = w;
                widestAt = i;
            }
        }
        if (widest <= m_widestText)
            return false;
        m_widestText = widest;
        m_width = qMax(m_width, sectionSizeFromContents(widestAt).width());
        return true;
    }

private:
    int m_width = 0;
    int m_widestText = -1;
};

// Draws a cell as the class should read it: its own colour (never the selection's fill), its
// whole text, and the frame of the current row or, dashed, of the row under the cursor.
class TraceCellDelegate : public QStyledItemDelegate
{
public:
    explicit TraceCellDelegate(TraceTable &table)
        : QStyledItemDelegate(&table)
        , m_table(table)
    {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const QRect cell = option.rect;
        const QVariant background = index.data(Qt::BackgroundRole);
        const QBrush fill = background.canConvert<QBrush>() ? background.value<QBrush>() : QBrush();
        painter->fillRect(cell, fill.style() != Qt::NoBrush
                                    ? fill
                                    : option.palette.brush(QPalette::Active, QPalette::Base));
        const QVariant foreground = index.data(Qt::ForegroundRole);
        painter->setPen(foreground.canConvert<QBrush>()
                            ? foreground.value<QBrush>().color()
                            : option.palette.color(QPalette::Active, QPalette::Text));
        const QFont &font = m_table.fontOf(index.column());
        const QString text = index.data(Qt::DisplayRole).toString();
        const QRect textArea = cell.adjusted(m_table.cellPadding(), 0, -m_table.cellPadding(), 0);
        const QList<int> emptyStrings =
            index.column() == TraceModel::Statement ? QList<int>() : emptyStringsIn(text);
        const int align = index.data(Qt::TextAlignmentRole).toInt();
        painter->setFont(font);
        if (emptyStrings.isEmpty()) {
            // Drawn at its baseline, not laid out in a rectangle: the cell is as wide as the
            // text, and a layout for each cell would cost more than the rest of its painting.
            const QFontMetrics metrics(font);
            const int left = (align & Qt::AlignRight)
                                 ? textArea.right() + 1 - metrics.horizontalAdvance(text)
                                 : textArea.left();
            const int baseline = textArea.top() +
                                 (textArea.height() - metrics.ascent() - metrics.descent()) / 2 +
                                 metrics.ascent();
            painter->drawText(QPoint(left, baseline), text);
        } else {
            QTextLayout layout(text, font);
            layOut(layout, font, emptyStrings);
            const QTextLine line = layout.lineAt(0);
            const qreal width = line.naturalTextWidth();
            const qreal left =
                (align & Qt::AlignRight) ? textArea.right() + 1 - width : qreal(textArea.left());
            layout.draw(painter,
                        QPointF(left, textArea.top() + (textArea.height() - line.height()) / 2));
        }
        drawRowFrame(painter, cell, index);
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        return QSize(m_table.columnWidth(index.column()),
                     m_table.verticalHeader()->defaultSectionSize());
    }

private:
    void drawRowFrame(QPainter *painter, const QRect &cell, const QModelIndex &index) const
    {
        const int lastRow = index.model()->rowCount() - 1;
        const bool first = index.column() == 0;
        const bool last = index.column() == index.model()->columnCount() - 1;
        if (index.row() == lastRow) {
            const int w = m_table.frameWidth();
            painter->fillRect(QRect(cell.left(), cell.top(), cell.width(), w), currentRowColour);
            painter->fillRect(QRect(cell.left(), cell.bottom() + 1 - w, cell.width(), w),
                              currentRowColour);
            if (first)
                painter->fillRect(QRect(cell.left(), cell.top(), w, cell.height()),
                                  currentRowColour);
            if (last)
                painter->fillRect(QRect(cell.right() + 1 - w, cell.top(), w, cell.height()),
                                  currentRowColour);
        } else if (m_table.currentIndex().row() == index.row()) {
            // The row a click or Enter would go back to.
            painter->setPen(QPen(currentRowColour, 1, Qt::DashLine));
            painter->drawLine(cell.topLeft(), cell.topRight());
            painter->drawLine(cell.bottomLeft(), cell.bottomRight());
            if (first)
                painter->drawLine(cell.topLeft(), cell.bottomLeft());
            if (last)
                painter->drawLine(cell.topRight(), cell.bottomRight());
        }
    }

    TraceTable &m_table;
};

TraceTable::TraceTable(TraceModel &model, QWidget *parent)
    : QTableView(parent)
    , m_model(model)
{
    m_rowHeader = new TraceRowHeader(this);
    // Its handle alone repainted as a row comes; the view's own slots on the new bar, as on the
    // bar it replaces.
    setVerticalScrollBar(new HandleScrollBar(Qt::Vertical, this));
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this,
            &TraceTable::verticalScrollbarAction);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this,
            &TraceTable::verticalScrollbarValueChanged);
    setVerticalHeader(m_rowHeader);
    setItemDelegate(new TraceCellDelegate(*this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    // The grid is drawn by paintEvent() as fills: Qt's lines are stroked a pixel at a time. Qt
    // still keeps the grid's pixel out of each cell.
    setGridStyle(Qt::NoPen);
    setTextElideMode(Qt::ElideNone);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setHighlightSections(false);
    m_rowHeader->setSectionResizeMode(QHeaderView::Fixed);
    m_rowHeader->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_rowHeader->setHighlightSections(false);
    m_rowHeader->setSectionsClickable(true);

    // A click on a row's number chooses the row too.
    connect(m_rowHeader, &QHeaderView::sectionClicked, this, &TraceTable::rowChosen);
    // Qt's header repaints all its sections when one is inserted; the row numbers' header is
    // kept from repainting until the new row is there, and then repaints that row's number.
    connect(&m_model, &QAbstractItemModel::rowsAboutToBeInserted, this, [this] {
        if (!m_attached)
            return;
        m_inserting = true;
        m_rowHeader->viewport()->setAttribute(Qt::WA_UpdatesDisabled, true);
    });
    // While hidden, only what the measured rows are still worth: a row taken back may come again
    // otherwise (another N), and a new run starts the widths anew.
    connect(&m_model, &QAbstractItemModel::rowsRemoved, this, [this] {
        if (!m_attached)
            m_measuredRows = qMin(m_measuredRows, m_model.rowCount());
    });
    connect(&m_model, &QAbstractItemModel::modelReset, this, [this] {
        if (!m_attached) {
            m_measuredRows = 0;
            m_widths.fill(0);
        }
    });
}

void TraceTable::setFaces(const QFont &table, const QFont &statement, int rowHeight, int padding,
                          int frame)
{
    setFont(table);
    horizontalHeader()->setFont(table);
    m_rowHeader->setFont(table);
    m_statementFont = statement;
    m_padding = padding;
    m_frame = frame;
    m_rowHeader->setDefaultSectionSize(rowHeight);
    const auto widestDigit = [](const QFont &font) {
        const QFontMetrics metrics(font);
        QChar widest = QLatin1Char('0');
        for (char d = '1'; d <= '9'; ++d) {
            if (metrics.horizontalAdvance(QLatin1Char(d)) > metrics.horizontalAdvance(widest))
                widest = QLatin1Char(d);
        }
        return widest;
    };
    m_tableDigit = widestDigit(table);
    m_statementDigit = widestDigit(statement);
    remeasure();
}

const QFont &TraceTable::fontOf(int column) const
{
    return column == TraceModel::Statement ? m_statementFont : font();
}

// The texts of a run differ mostly in their digits: each is measured with every digit as the
// face's widest, so that a run's 130 rows have some hundred shapes to measure, not a thousand
// texts. Where the face's digits are all as wide (Tahoma's, Courier New's) that is the text's
// own width; where they are not, a little more.
int TraceTable::textWidth(const QFont &font, const QString &text) const
{
    const bool statement = &font == &m_statementFont || font == m_statementFont;
    QHash<QString, int> &known = statement ? m_statementWidths : m_tableWidths;
    const QChar digit = statement ? m_statementDigit : m_tableDigit;
    QString shape = text;
    for (QChar &c : shape) {
        if (c.isDigit())
            c = digit;
    }
    if (const auto found = known.constFind(shape); found != known.cend())
        return *found;
    int width = 0;
    const QList<int> emptyStrings = statement ? QList<int>() : emptyStringsIn(shape);
    if (emptyStrings.isEmpty()) {
        width = QFontMetrics(font).horizontalAdvance(shape);
    } else {
        QTextLayout layout(shape, font);
        layOut(layout, font, emptyStrings);
        width = int(std::ceil(layout.lineAt(0).naturalTextWidth()));
    }
    known.insert(shape, width);
    return width;
}

int TraceTable::estimatedWidth(const QFont &font, const QString &text) const
{
    const bool statement = &font == &m_statementFont || font == m_statementFont;
    Advances &advances = statement ? m_statementAdvances : m_tableAdvances;
    const QChar digit = statement ? m_statementDigit : m_tableDigit;
    std::optional<QFontMetrics> metrics;
    const auto advance = [&](char16_t shape) {
        if (!metrics)
            metrics.emplace(font);
        return metrics->horizontalAdvance(QChar(shape));
    };
    int width = 0;
    for (QChar c : text) {
        if (c.isSurrogate())
            return textWidth(font, text); // a character of two halves: measured whole
        const char16_t shape = c.isDigit() ? digit.unicode() : c.unicode();
        if (shape < advances.common.size()) {
            int &known = advances.common[shape];
            if (known < 0)
                known = advance(shape);
            width += known;
            continue;
        }
        auto found = advances.other.constFind(shape);
        if (found == advances.other.cend())
            found = advances.other.insert(shape, advance(shape));
        width += *found;
    }
    if (!statement) {
        const qsizetype gaps = emptyStringsIn(text).size();
        if (gaps > 0)
            width += int(gaps) * quoteGap(font);
    }
    return width;
}

QRect TraceTable::textRect(const QModelIndex &index) const
{
    return visualRect(index).adjusted(m_padding, 0, -m_padding, 0);
}

void TraceTable::showLastRow()
{
    if (!m_attached || m_model.rowCount() == 0)
        return;
    const QModelIndex current = m_model.index(m_model.rowCount() - 1, 0);
    selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect |
                                                   QItemSelectionModel::Rows);
    scrollTo(current);
}

// Qt's item views repaint all their cells and their headers whenever the window gains or loses
// the activation or the view its focus, for the selection's colours of the other state. The
// cells here are drawn in the active colours whatever the state and no selection is filled: where
// the palette's inactive colours are the active ones (the headers' too), what the base classes
// do is done with the cells' and the headers' repaint held back. A window system that activates
// the table as it opens (Qt's offscreen platform, Wine) painted the whole table twice so.
template <typename Base> void TraceTable::withoutRepaint(Base base)
{
    if (!palette().isEqual(QPalette::Active, QPalette::Inactive)) {
        base();
        return;
    }
    const std::array<QWidget *, 3> held = {viewport(), horizontalHeader()->viewport(),
                                           m_rowHeader->viewport()};
    std::array<bool, 3> wasHeld{};
    for (size_t i = 0; i < held.size(); ++i) {
        wasHeld[i] = held[i]->testAttribute(Qt::WA_UpdatesDisabled);
        held[i]->setAttribute(Qt::WA_UpdatesDisabled, true);
    }
    base();
    for (size_t i = 0; i < held.size(); ++i)
        held[i]->setAttribute(Qt::WA_UpdatesDisabled, wasHeld[i]);
}

bool TraceTable::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) {
        bool done = false;
        withoutRepaint([&] { done = QTableView::event(event); });
        return done;
    }
    return QTableView::event(event);
}

void TraceTable::focusInEvent(QFocusEvent *event)
{
    withoutRepaint([&] { QTableView::focusInEvent(event); });
}

void TraceTable::focusOutEvent(QFocusEvent *event)
{
    withoutRepaint([&] { QTableView::focusOutEvent(event); });
}

void TraceTable::paintEvent(QPaintEvent *event)
{
    QTableView::paintEvent(event);
    drawGrid(event->region());
}

// The grid as Qt draws it, each dirty rectangle's rows' bottom lines and columns' right lines
// across it, in the style's grid colour, but each line one fill (Qt's one-pixel pen strokes a
// line a pixel at a time: 4.6 M instructions for the grid of a tall window's 55 rows).
void TraceTable::drawGrid(const QRegion &region)
{
    const QHeaderView *rows = verticalHeader();
    const QHeaderView *columns = horizontalHeader();
    if (rows->count() == 0 || columns->count() == 0 || !model())
        return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QColor colour =
        QColor::fromRgba(QRgb(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    QPainter painter(viewport());
    const int lastX = columns->length() - columns->offset() - 1;
    const int lastY = rows->length() - rows->offset() - 1;
    for (QRect dirty : region) {
        dirty.setBottom(qMin(dirty.bottom(), lastY));
        dirty.setRight(qMin(dirty.right(), lastX));
        if (!dirty.isValid())
            continue;
        int left = columns->visualIndexAt(dirty.left());
        int right = columns->visualIndexAt(dirty.right());
        if (left == -1)
            left = 0;
        if (right == -1)
            right = columns->count() - 1;
        int bottom = rows->visualIndexAt(dirty.bottom());
        if (bottom == -1)
            bottom = rows->count() - 1;
        const int top = rows->visualIndexAt(dirty.top());
        if (top == -1 || top > bottom)
            continue;
        for (int visual = top; visual <= bottom; ++visual) {
            const int row = rows->logicalIndex(visual);
            if (rows->isSectionHidden(row))
                continue;
            const int y = rowViewportPosition(row) + rowHeight(row) - 1;
            painter.fillRect(QRect(dirty.left(), y, dirty.width(), 1), colour);
        }
        for (int visual = left; visual <= right; ++visual) {
            const int column = columns->logicalIndex(visual);
            if (columns->isSectionHidden(column))
                continue;
            const int x = columnViewportPosition(column) + columnWidth(column) - 1;
            painter.fillRect(QRect(x, dirty.top(), 1, dirty.height()), colour);
        }
    }
}

void TraceTable::showEvent(QShowEvent *event)
{
    attach();
    QTableView::showEvent(event);
}

// The window opens or the teacher resizes it: the current row stays in view.
void TraceTable::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    if (m_attached && m_model.rowCount() > 0)
        scrollTo(m_model.index(m_model.rowCount() - 1, 0));
}

void TraceTable::hideEvent(QHideEvent *event)
{
    QTableView::hideEvent(event);
    detach();
}

// Shown again: the model's rows as they are now, the new ones measured.
void TraceTable::attach()
{
    if (m_attached)
        return;
    m_attached = true;
    if (!m_following.isEmpty()) {
        // The rows that came while hidden: the scroll range, then their widths.
        updateGeometries();
    } else {
        setModel(&m_model);
        // Connected after the view's own connections, so that the headers know of a new row
        // first.
        m_following = {
            connect(&m_model, &QAbstractItemModel::rowsInserted, this,
                    [this](const QModelIndex &, int first, int last) { rowsArrived(first, last); }),
            connect(&m_model, &QAbstractItemModel::rowsRemoved, this, [this] { rowsLeft(); }),
            connect(&m_model, &QAbstractItemModel::modelReset, this, [this] { remeasure(); }),
            connect(&m_model, &QAbstractItemModel::dataChanged, this,
                    [this](const QModelIndex &, const QModelIndex &, const QList<int> &roles) {
                        if (roles.contains(Qt::FontRole))
                            remeasure();
                    }),
        };
    }
    if (m_model.rowCount() < m_measuredRows)
        m_measuredRows = 0; // a new run while hidden
    m_rowHeader->clearWidth();
    const bool fresh = m_measuredRows == 0;
    measureRows(m_measuredRows, m_model.rowCount() - 1);
    if (m_model.rowCount() > 0)
        m_rowHeader->grow(*this, 0, m_model.rowCount() - 1);
    applyWidths(fresh);
    updateGeometries();
    viewport()->update();
    m_framedRow = m_model.rowCount() - 1;
    showLastRow();
}

// Hidden: a step neither measures the view nor lays it out; what came meanwhile is done when it
// shows again.
void TraceTable::detach()
{
    m_attached = false;
}

void TraceTable::rowsArrived(int first, int last)
{
    if (!m_attached)
        return;
    // Set back as an attribute, not by setUpdatesEnabled(), which would repaint it all; then
    // what the view's own "row count changed" would do, now that the header has the rows.
    QWidget *numbers = m_rowHeader->viewport();
    numbers->setAttribute(Qt::WA_UpdatesDisabled, false);
    m_inserting = false;
    rowsCameOrWent(first, true);
    if (first < m_measuredRows)
        m_measuredRows = first;
    measureRows(m_measuredRows, last);
    if (m_rowHeader->grow(*this, first, last))
        updateGeometries(); // the numbers' column widened
    applyWidths();
    // The frame goes from the row that was current to the new last one.
    updateRow(m_framedRow);
    m_framedRow = m_model.rowCount() - 1;
    showLastRow();
}

void TraceTable::rowsLeft()
{
    if (!m_attached)
        return;
    m_measuredRows = qMin(m_measuredRows, m_model.rowCount());
    // The columns keep their widths: a step back and Next again do not make them jump.
    m_framedRow = m_model.rowCount() - 1;
    updateRow(m_framedRow);
    showLastRow();
}

// The fonts changed or a new run began: every row is measured anew, from the headers up.
void TraceTable::remeasure()
{
    m_tableWidths.clear();
    m_statementWidths.clear();
    m_tableAdvances.clear();
    m_statementAdvances.clear();
    m_measuredRows = 0;
    m_widths.fill(0);
    m_runWidths.fill(0);
    m_titleWidths.fill(0);
    if (!m_attached)
        return;
    m_rowHeader->clearWidth();
    measureRows(0, m_model.rowCount() - 1);
    if (m_model.rowCount() > 0)
        m_rowHeader->grow(*this, 0, m_model.rowCount() - 1);
    applyWidths(true);
    m_framedRow = m_model.rowCount() - 1;
    updateGeometries();
    viewport()->update();
    showLastRow();
}

// Of a column's texts only those are shaped and measured whose characters' widths add up to
// within a digit of the widest so far, the likeliest first: shaping is most of a measure (Qt 6.4
// loads each glyph's metrics from the font again until the glyph has been drawn), and the first
// opening on a long run shaped a thousand cells so. The texts left out are narrower by a digit
// at least, more than kerning ever widens a text.
void TraceTable::measureRows(int first, int last)
{
    const QList<TraceStep> &steps = m_model.steps();
    QStringList texts;
    for (int c = 0; c < TraceModel::Columns; ++c) {
        texts.clear();
        for (int row = qMax(0, first); row <= last && row < steps.size(); ++row)
            texts.append(TraceModel::cellText(steps[row], c));
        int &widest = m_widths[size_t(c)];
        const int text =
            widestTextWidth(fontOf(c), texts, widest > 0 ? widest - 2 * m_padding - 1 : -1);
        if (text >= 0)
            widest = qMax(widest, text + 2 * m_padding + 1);
    }
    m_measuredRows = qMax(m_measuredRows, last + 1);
}

int TraceTable::widestTextWidth(const QFont &font, const QStringList &texts, int known) const
{
    QList<std::pair<int, const QString *>> estimates;
    estimates.reserve(texts.size());
    for (const QString &text : texts) {
        if (!text.isEmpty())
            estimates.append({estimatedWidth(font, text), &text});
    }
    std::stable_sort(estimates.begin(), estimates.end(),
                     [](const auto &a, const auto &b) { return a.first > b.first; });
    const int margin = estimatedWidth(font, QString(QLatin1Char('0')));
    int widest = known;
    for (const auto &[estimate, text] : std::as_const(estimates)) {
        if (widest >= 0 && estimate + margin <= widest)
            break;
        widest = qMax(widest, textWidth(font, *text));
    }
    return widest;
}

// Each column as wide as its widest text so far and its title. A column that has to grow grows
// by three digits more than it needs: s and the sentences grow a digit or two a pass, and each
// resize repaints the column and those right of it in every row shown, so it comes once in a few
// passes rather than at every one. fresh (new faces, a new run) sets every column anew.
void TraceTable::applyWidths(bool fresh)
{
    QHeaderView *header = horizontalHeader();
    const int slack = 3 * QFontMetrics(font()).horizontalAdvance(m_tableDigit);
    if (fresh)
        m_growthLeft = m_growthRoom;
    for (int c = 0; c < TraceModel::Columns; ++c) {
        int &title = m_titleWidths[size_t(c)];
        if (title == 0)
            title = header->sectionSizeHint(c); // measured once per face
        const int needed =
            qMax(m_widths[size_t(c)], c < TraceModel::Sentence ? m_runWidths[size_t(c)] : 0);
        const int size = header->sectionSize(c);
        const bool limited = m_growthLeft >= 0 && c < TraceModel::Sentence;
        const int grows = limited ? qMin(m_growthLeft, slack) : slack;
        int wanted = size;
        if (needed > size) {
            wanted = needed + grows;
            if (limited && !isColumnHidden(c))
                m_growthLeft -= grows;
        } else if (fresh && (size > needed + slack || limited)) {
            wanted = needed;
        }
        wanted = qMax(wanted, title);
        if (size != wanted)
            header->resizeSection(c, wanted);
    }
}

void TraceTable::setRunWidths(const std::array<int, TraceModel::Sentence> &widths)
{
    m_runWidths = widths;
    if (m_attached)
        applyWidths();
}

void TraceTable::updateRow(int row)
{
    if (row < 0 || row >= m_model.rowCount())
        return;
    const int y = rowViewportPosition(row);
    const int h = rowHeight(row);
    if (y + h >= 0 && y < viewport()->height())
        viewport()->update(QRect(0, y, viewport()->width(), h));
}

void TraceTable::rowCountChanged(int oldCount, int newCount)
{
    // A row more is laid out once the header has it (rowsArrived); a row less now.
    if (m_attached && !m_inserting)
        rowsCameOrWent(qMin(oldCount, newCount));
}

// What QTableView's own "row count changed" does later for the whole view, done for the rows
// from first on that came or went: the scroll range, the headers' geometry, and a repaint of
// those rows' place in the table and in the row numbers. toLastRow: the view goes to the last
// row now, which is in view at the bottom after every step.
void TraceTable::rowsCameOrWent(int first, bool toLastRow)
{
    if (!(toLastRow && scrolledToNewLastRow())) {
        const int offset = verticalOffset();
        const int width = viewport()->width();
        updateGeometries();
        if (viewport()->width() != width) {
            // A scroll bar came or went: all the rows are painted again.
            viewport()->update();
            m_rowHeader->viewport()->update();
            return;
        }
        // At the end of the rows the scroll range keeps the last one at the bottom: the header
        // has moved its numbers, and the cells move with them.
        if (verticalOffset() != offset)
            viewport()->scroll(0, offset - verticalOffset());
    }
    const int y = first > 0 ? rowViewportPosition(first - 1) + rowHeight(first - 1) : 0;
    if (y < viewport()->height())
        viewport()->update(QRect(0, y, viewport()->width(), viewport()->height() - y));
    QWidget *numbers = m_rowHeader->viewport();
    if (y < numbers->height())
        numbers->update(QRect(0, y, numbers->width(), numbers->height() - y));
}

// Rows came at the end of a table that scrolls already: what QTableView's updateGeometries()
// would change, the scroll range, set alone, and the view scrolled to the new last row. The
// whole of updateGeometries() lays out the view's children again, and Qt 6.4 to 6.8 then raises
// both scroll bars in turn, which repaints both whole (a tall window's vertical one, a gradient,
// is 0.7 M instructions), and a longer range alone moved the rows to the top of the last page's
// first row and showLastRow() back to the bottom, two scrolls of the whole view. The range is
// set with its signal held (the scroll area would lay its children out for it) and the value
// moved with its signal, so that the view scrolls its cells and numbers once. False, and
// nothing done, where the rows do not scroll yet or the viewport would change.
bool TraceTable::scrolledToNewLastRow()
{
    QScrollBar *bar = verticalScrollBar();
    const QHeaderView *rows = verticalHeader();
    if (verticalScrollMode() != ScrollPerItem || bar->maximum() <= 0 || !bar->isVisible() ||
        rows->sectionsHidden())
        return false;
    // The rows that fit whole from the last up, as updateGeometries() counts them.
    const int height = viewport()->height();
    int fit = 0;
    for (int used = 0, row = rows->count() - 1; row >= 0; --row) {
        used += rows->sectionSize(row);
        if (used > height)
            break;
        ++fit;
    }
    fit = qMax(fit, 1);
    if (rows->count() - fit < bar->maximum())
        return false; // fewer rows than the range has room for
    {
        const QSignalBlocker quiet(bar);
        bar->setRange(0, rows->count() - fit);
    }
    bar->setPageStep(fit);
    bar->setValue(bar->maximum());
    return true;
}

void TraceTable::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier && currentIndex().isValid()) {
        emit rowChosen(currentIndex().row());
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void TraceTable::mouseReleaseEvent(QMouseEvent *event)
{
    const QModelIndex at = indexAt(event->position().toPoint());
    const bool chose = event->button() == Qt::LeftButton && at.isValid() && at == currentIndex();
    QTableView::mouseReleaseEvent(event);
    if (chose)
        emit rowChosen(at.row());
}

void TraceTable::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    // The dashed frame spans the row: both rows are repainted whole.
    updateRow(previous.row());
    updateRow(current.row());
}
