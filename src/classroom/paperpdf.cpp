#include "paperpdf.h"

#include "fonts.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <memory>
#include <vector>

namespace {

// Dots per inch of the writer: fine enough that rounding to its dots never shows.
constexpr int resolution = 600;
constexpr qreal tablePoints = 8;
constexpr qreal listingPoints = 8.5;
constexpr qreal headingPoints = 13;
constexpr qreal notePoints = 9.5;
const QColor headerBackground(230, 230, 230);

qreal mm(qreal millimetres)
{
    return millimetres * resolution / 25.4;
}

QFont faceAt(const QString &family, qreal points, bool bold = false)
{
    QFont font = designFont(family, 12, bold);
    font.setPointSizeF(points);
    return font;
}

// A text laid out in lines within a width, once; drawn where its cell is.
struct Block {
    std::unique_ptr<QTextLayout> layout;
    qreal height = 0;
};

Block blockOf(const QString &text, const QFont &font, QPaintDevice *device, qreal width,
              Qt::Alignment alignment = Qt::AlignLeft)
{
    Block block;
    block.layout = std::make_unique<QTextLayout>(text, font, device);
    QTextOption option(alignment);
    // Words where they fit, a long one (s, a binary number) broken where it must.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    block.layout->setTextOption(option);
    block.layout->beginLayout();
    qreal y = 0;
    for (QTextLine line = block.layout->createLine(); line.isValid();
         line = block.layout->createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    block.layout->endLayout();
    // An empty text still takes one line, so that an empty row keeps its height.
    block.height = qMax(y, QFontMetricsF(font, device).height());
    return block;
}

struct Row {
    std::vector<Block> cells;
    std::vector<QColor> backgrounds;
    qreal height = 0;
};

class Painter
{
public:
    Painter(const PaperSheet &sheet, QPdfWriter &writer)
        : m_sheet(sheet)
        , m_writer(writer)
        , m_width(mm(paper::widthMm - 2 * paper::marginMm))
        , m_height(mm(paper::heightMm - 2 * paper::marginMm))
        , m_pad(mm(1.0))
        , m_vpad(mm(0.6))
        , m_tableFont(faceAt(QStringLiteral("Tahoma"), tablePoints))
        , m_monoFont(faceAt(QStringLiteral("Courier New"), tablePoints))
        , m_headFont(faceAt(QStringLiteral("Tahoma"), tablePoints, true))
        , m_noteFont(faceAt(QStringLiteral("Tahoma"), notePoints))
        , m_footerFont(faceAt(QStringLiteral("Tahoma"), 7.5))
    {
        m_footerHeight = QFontMetricsF(m_footerFont, &m_writer).height() + mm(2);
        m_bottom = m_height - m_footerHeight;
        chooseWidths();
        measureRows();
        measureFront();
        paginate();
    }

    void paint()
    {
        QPainter p(&m_writer);
        for (int page = 0; page < m_pages; ++page) {
            if (page > 0)
                m_writer.newPage();
            qreal y = 0;
            if (page == 0) {
                paintFront(p);
                y = m_frontHeight;
            }
            const qsizetype first = m_pageStarts[size_t(page)];
            const qsizetype last =
                page + 1 < m_pages ? m_pageStarts[size_t(page) + 1] : qsizetype(m_rows.size());
            if (first < last) {
                paintRow(p, m_header, y);
                y += m_header.height;
            }
            for (qsizetype r = first; r < last; ++r) {
                paintRow(p, m_rows[size_t(r)], y);
                y += m_rows[size_t(r)].height;
            }
            if (page == m_closingPage)
                paintClosing(p, page > 0 && first == last ? 0 : y + mm(3));
            paintFooter(p, page);
        }
    }

private:
    const QFont &fontOf(int column) const
    {
        return m_sheet.columns[column].monospace ? m_monoFont : m_tableFont;
    }

    qreal naturalWidth(int c) const
    {
        qreal widest =
            QFontMetricsF(m_headFont, &m_writer).horizontalAdvance(m_sheet.columns[c].title);
        const QFontMetricsF metrics(fontOf(c), &m_writer);
        for (const QList<PaperCell> &row : m_sheet.rows)
            widest = qMax(widest, metrics.horizontalAdvance(row.value(c).text));
        return widest + 2 * m_pad + mm(0.5);
    }

    void chooseWidths()
    {
        const QList<PaperColumn> &columns = m_sheet.columns;
        const size_t count = size_t(columns.size());
        m_widths.assign(count, 0);
        std::vector<qreal> natural(count, 0);
        qreal fitted = 0, weights = 0;
        for (int c = 0; c < columns.size(); ++c) {
            if (columns[c].fitShare > 0 || columns[c].yields)
                natural[size_t(c)] = naturalWidth(c);
            if (columns[c].fitShare <= 0) {
                weights += columns[c].weight;
                continue;
            }
            m_widths[size_t(c)] = qMin(natural[size_t(c)], columns[c].fitShare * m_width);
            fitted += m_widths[size_t(c)];
        }
        const qreal rest = qMax<qreal>(0, m_width - fitted);
        qreal surplus = 0;
        for (int c = 0; c < columns.size(); ++c) {
            if (columns[c].fitShare > 0 || weights <= 0)
                continue;
            m_widths[size_t(c)] = rest * columns[c].weight / weights;
            if (columns[c].yields && natural[size_t(c)] < m_widths[size_t(c)]) {
                surplus += m_widths[size_t(c)] - natural[size_t(c)];
                m_widths[size_t(c)] = natural[size_t(c)];
            }
        }
        // What a short run's sentences leave goes to the capped columns that would wrap, so
        // that a statement stays on one line where the page has room; the rest goes back.
        for (size_t c = 0; c < count && surplus > 0; ++c) {
            if (columns[int(c)].fitShare <= 0 || natural[c] <= m_widths[c])
                continue;
            const qreal more = qMin(surplus, natural[c] - m_widths[c]);
            m_widths[c] += more;
            surplus -= more;
        }
        for (size_t c = 0; c < count && surplus > 0; ++c)
            if (columns[int(c)].yields) {
                m_widths[c] += surplus;
                surplus = 0;
            }
    }

    Row rowOf(const QList<PaperCell> &cells, bool header)
    {
        Row row;
        const qreal least = header ? 0 : mm(m_sheet.minRowMillimetres);
        for (int c = 0; c < m_sheet.columns.size(); ++c) {
            const PaperColumn &column = m_sheet.columns[c];
            const Qt::Alignment alignment =
                !header && column.alignRight ? Qt::AlignRight : Qt::AlignLeft;
            row.cells.push_back(blockOf(cells.value(c).text, header ? m_headFont : fontOf(c),
                                        &m_writer, m_widths[size_t(c)] - 2 * m_pad, alignment));
            row.backgrounds.push_back(header ? headerBackground : cells.value(c).background);
            row.height = qMax(row.height, row.cells.back().height + 2 * m_vpad);
        }
        row.height = qMax(row.height, least);
        return row;
    }

    void measureRows()
    {
        QList<PaperCell> titles;
        for (const PaperColumn &column : m_sheet.columns)
            titles << PaperCell{column.title, QColor()};
        m_header = rowOf(titles, true);
        m_rows.reserve(size_t(m_sheet.rows.size()));
        for (const QList<PaperCell> &cells : m_sheet.rows)
            m_rows.push_back(rowOf(cells, false));
    }

    void measureFront()
    {
        m_heading = blockOf(m_sheet.heading, faceAt(QStringLiteral("Tahoma"), headingPoints, true),
                            &m_writer, m_width);
        QStringList numbered;
        for (qsizetype i = 0; i < m_sheet.listing.size(); ++i)
            numbered << QStringLiteral("%1  %2").arg(i + 1, 2).arg(m_sheet.listing[i]);
        const QFont listingFont = faceAt(QStringLiteral("Courier New"), listingPoints);
        qreal listingWidth = 0;
        const QFontMetricsF metrics(listingFont, &m_writer);
        for (const QString &line : numbered)
            listingWidth = qMax(listingWidth, metrics.horizontalAdvance(line));
        m_listingWidth = listingWidth + mm(1);
        m_listing =
            blockOf(numbered.join(QChar::LineSeparator), listingFont, &m_writer, m_listingWidth);
        m_notesLeft = m_listingWidth + mm(10);
        const qreal noteWidth = m_width - m_notesLeft - swatchSpace();
        qreal notesHeight = 0;
        for (const PaperNote &note : m_sheet.notes) {
            m_notes.push_back(blockOf(note.text, noteFont(note), &m_writer, noteWidth));
            notesHeight += m_notes.back().height + mm(1.5);
        }
        for (const PaperNote &note : m_sheet.closing) {
            m_closing.push_back(blockOf(note.text, noteFont(note), &m_writer, m_width));
            m_closingHeight += m_closing.back().height + mm(1.5);
        }
        m_frontTop = m_heading.height + mm(3);
        m_frontHeight = m_frontTop + qMax(m_listing.height, notesHeight) + mm(4);
    }

    QFont noteFont(const PaperNote &note) const
    {
        QFont font = m_noteFont;
        font.setBold(note.bold);
        return font;
    }

    qreal swatchSpace() const { return mm(6); }

    // Where each page's rows begin: as many whole rows as its height holds under the header.
    void paginate()
    {
        qreal y = m_frontHeight;
        bool headed = false;
        m_pageStarts.push_back(0);
        for (size_t r = 0; r < m_rows.size(); ++r) {
            const qreal need = m_rows[r].height + (headed ? 0 : m_header.height);
            if (y + need > m_bottom && (headed || y > 0)) {
                m_pageStarts.push_back(qsizetype(r));
                y = 0;
                headed = false;
            }
            y += m_rows[r].height + (headed ? 0 : m_header.height);
            headed = true;
        }
        m_pages = int(m_pageStarts.size());
        m_closingPage = m_pages - 1;
        if (y + mm(3) + m_closingHeight > m_bottom) {
            if (m_sheet.closingRepeatsNote) {
                m_closingPage = -1;
                return;
            }
            m_pageStarts.push_back(qsizetype(m_rows.size()));
            m_closingPage = m_pages++;
        }
    }

    void paintRow(QPainter &p, const Row &row, qreal y)
    {
        QPen border(Qt::black);
        border.setWidthF(mm(0.2));
        qreal x = 0;
        for (size_t c = 0; c < row.cells.size(); ++c) {
            const QRectF cell(x, y, m_widths[c], row.height);
            if (row.backgrounds[c].isValid())
                p.fillRect(cell, row.backgrounds[c]);
            p.setPen(Qt::black);
            row.cells[c].layout->draw(&p, QPointF(x + m_pad, y + m_vpad));
            p.setPen(border);
            p.setBrush(Qt::NoBrush);
            p.drawRect(cell);
            x += m_widths[c];
        }
    }

    void paintFront(QPainter &p)
    {
        p.setPen(Qt::black);
        m_heading.layout->draw(&p, QPointF(0, 0));
        m_listing.layout->draw(&p, QPointF(0, m_frontTop));
        qreal y = m_frontTop;
        for (qsizetype i = 0; i < m_sheet.notes.size(); ++i) {
            const PaperNote &note = m_sheet.notes[i];
            if (note.swatch.isValid()) {
                const qreal side = mm(3.5);
                const QRectF swatch(m_notesLeft, y + mm(0.3), side, side);
                p.fillRect(swatch, note.swatch);
                QPen border(Qt::black);
                border.setWidthF(mm(0.2));
                p.setPen(border);
                p.drawRect(swatch);
                p.setPen(Qt::black);
            }
            m_notes[size_t(i)].layout->draw(&p, QPointF(m_notesLeft + swatchSpace(), y));
            y += m_notes[size_t(i)].height + mm(1.5);
        }
    }

    void paintClosing(QPainter &p, qreal y)
    {
        p.setPen(Qt::black);
        for (const Block &block : m_closing) {
            block.layout->draw(&p, QPointF(0, y));
            y += block.height + mm(1.5);
        }
    }

    void paintFooter(QPainter &p, int page)
    {
        p.setPen(Qt::black);
        p.setFont(m_footerFont);
        const QRectF footer(0, m_height - m_footerHeight + mm(2), m_width, m_footerHeight - mm(2));
        p.drawText(
            footer, Qt::AlignRight | Qt::AlignBottom,
            QStringLiteral("%1 — стр. %2 из %3").arg(m_sheet.title).arg(page + 1).arg(m_pages));
    }

    const PaperSheet &m_sheet;
    QPdfWriter &m_writer;
    const qreal m_width, m_height, m_pad,
        m_vpad; // m_pad beside a cell's text, m_vpad over and under it
    const QFont m_tableFont, m_monoFont, m_headFont, m_noteFont, m_footerFont;
    qreal m_footerHeight = 0, m_bottom = 0;
    std::vector<qreal> m_widths;
    Row m_header;
    std::vector<Row> m_rows;
    Block m_heading, m_listing;
    std::vector<Block> m_notes, m_closing;
    qreal m_listingWidth = 0, m_notesLeft = 0, m_frontTop = 0, m_frontHeight = 0;
    qreal m_closingHeight = 0;
    std::vector<qsizetype> m_pageStarts;
    int m_pages = 1;
    int m_closingPage = 0;
};

} // namespace

QByteArray paperPdf(const PaperSheet &sheet)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(sheet.title);
        writer.setCreator(QStringLiteral("loopdemo"));
        writer.setResolution(resolution);
        writer.setPageLayout(QPageLayout(
            QPageSize(QPageSize::A4), QPageLayout::Landscape,
            QMarginsF(paper::marginMm, paper::marginMm, paper::marginMm, paper::marginMm),
            QPageLayout::Millimeter));
        Painter(sheet, writer).paint();
    }
    buffer.close();
    return bytes;
}
