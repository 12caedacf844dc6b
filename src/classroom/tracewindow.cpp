// The trace table's window as it is built: the table, the sentence line under it, the export
// buttons, the fonts from the design's faces at the main window's zoom.

#include "tracewindow.h"

#include "fonts.h"
#include "framemargins.h"
#include "tracelegend.h"
#include "tracemodel.h"
#include "tracetable.h"

#include <QAction>
#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QTableView>

namespace {

// The window's design at 100 % (its faces in tracewindow.h).
const QSize designSize(760, 608);
#ifdef Q_OS_WASM
// The least a finger hits surely, in the page's pixels (CSS pixels), at any zoom.
constexpr int closeButtonPixels = 44;
#endif

int scaled(int pixels, qreal factor)
{
    return qMax(1, qRound(pixels * factor));
}

// The current step's sentence under the table, two lines high unless a sentence needs more: a
// line whose height followed every text would resize the table at every step that wraps
// otherwise than the last, and the table would be laid out and repainted whole. It grows when a
// sentence it paints does not fit, and goes back to two lines when its width changes.
class SentenceLine : public QLabel
{
public:
    explicit SentenceLine(QWidget *parent)
        : QLabel(parent)
    {
        setWordWrap(true);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override
    {
        const QMargins m = contentsMargins();
        const int lines = qMax(2 * fontMetrics().lineSpacing(), m_textHeight);
        return QSize(fontMetrics().averageCharWidth() * 20 + m.left() + m.right(),
                     lines + m.top() + m.bottom());
    }
    QSize minimumSizeHint() const override { return sizeHint(); }
    bool hasHeightForWidth() const override { return false; }
    int heightForWidth(int) const override { return -1; }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        if (text() != m_measured) {
            m_measured = text();
            const int needs = fontMetrics()
                                  .boundingRect(QRect(0, 0, contentsRect().width(), 1 << 20),
                                                Qt::TextWordWrap, m_measured)
                                  .height();
            if (needs > qMax(2 * fontMetrics().lineSpacing(), m_textHeight)) {
                m_textHeight = needs;
                updateGeometry();
            }
        }
        QLabel::paintEvent(event);
    }
    void resizeEvent(QResizeEvent *event) override
    {
        if (event->size().width() != event->oldSize().width() || event->oldSize().isEmpty()) {
            m_textHeight = 0;
            m_measured.clear(); // measured again at the next paint, in the new width
            updateGeometry();
        }
        QLabel::resizeEvent(event);
    }
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::FontChange) {
            m_textHeight = 0;
            m_measured.clear();
        }
        QLabel::changeEvent(event);
    }

private:
    QString m_measured;
    int m_textHeight = 0;
};

} // namespace

TraceWindow::TraceWindow(QWidget &main, TraceModel &model, std::function<qreal()> mainFactor)
    : QWidget(&main, Qt::Tool)
    , m_main(main)
    , m_mainFactor(std::move(mainFactor))
    , m_model(model)
{
    setObjectName(QStringLiteral("traceWindow"));
    // A tool window of main: the window system keeps it over main and over nothing else, and
    // it shows without taking the keyboard from the run.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(QStringLiteral("Трассировочная таблица"));
    buildComponents();
    createActions();
    followModel();
    main.installEventFilter(this); // follows the main window's zoom
    applyFactor(m_mainFactor() > 0 ? m_mainFactor() : 1.0);
    resize(openingSize());
}

QPushButton *TraceWindow::createButton(const QString &text, const QString &name)
{
    auto *button = new QPushButton(text, this);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

void TraceWindow::buildComponents()
{
    m_table = new TraceTable(m_model, this);
    m_table->setObjectName(QStringLiteral("traceTable"));
    m_table->setAccessibleName(QStringLiteral("Трассировочная таблица"));
    m_table->setContextMenuPolicy(Qt::CustomContextMenu);
    m_table->installEventFilter(this); // Ctrl+C copies the whole table
    connect(m_table, &TraceTable::rowChosen, this, &TraceWindow::rowChosen);

    m_legend = new TraceLegend(m_model.markColour(CellMark::Written),
                               m_model.markColour(CellMark::Read), this);

    m_sentence = new SentenceLine(this);
    m_sentence->setObjectName(QStringLiteral("traceSentence"));

    m_copy = createButton(QStringLiteral("Копировать таблицу"), QStringLiteral("copyButton"));
    m_saveCsv = createButton(QStringLiteral("Сохранить CSV…"), QStringLiteral("saveCsvButton"));
    m_savePdf =
        createButton(QStringLiteral("Раздаточный лист PDF…"), QStringLiteral("savePdfButton"));
    m_saveWorksheet =
        createButton(QStringLiteral("Бланк PDF…"), QStringLiteral("saveWorksheetButton"));

    // Two rows of two, so that the window stays narrow enough to share a screen at every zoom.
    auto *copies = new QHBoxLayout;
    copies->addWidget(m_copy);
    copies->addWidget(m_saveCsv);
    copies->addStretch();
    auto *sheets = new QHBoxLayout;
    sheets->addWidget(m_savePdf);
    sheets->addWidget(m_saveWorksheet);
    sheets->addStretch();

    auto *layout = new QVBoxLayout(this);
#ifdef Q_OS_WASM
    // A page shows the table as a part of the main window, with no title bar: its name and a
    // close button stand above it, the button as large as a finger needs on a tablet or a phone.
    m_close = createButton(QStringLiteral("Закрыть"), QStringLiteral("closeTraceButton"));
    m_close->setAccessibleName(QStringLiteral("Закрыть трассировочную таблицу"));
    m_close->setToolTip(QStringLiteral("Закрыть таблицу — Esc"));
    m_close->setMinimumSize(closeButtonPixels, closeButtonPixels);
    auto *title = new QLabel(windowTitle(), this);
    title->setObjectName(QStringLiteral("traceTitle"));
    auto *top = new QHBoxLayout;
    top->addWidget(title, 1);
    top->addWidget(m_close);
    layout->addLayout(top);
#endif
    layout->addWidget(m_table, 1);
    layout->addWidget(m_legend);
    layout->addWidget(m_sentence);
    layout->addLayout(copies);
    layout->addLayout(sheets);
    // «Предскажи шаг»: the main window's toggle (F6), as a button here too, on a row of its own
    // so that the window keeps its narrowest width.
    if (QAction *predict = m_main.findChild<QAction *>(QStringLiteral("predictKey"))) {
        QPushButton *button = createButton(predict->text(), QStringLiteral("predictButton"));
        button->setCheckable(true);
        button->setChecked(predict->isChecked());
        button->setToolTip(predict->text() + QStringLiteral(" — ") +
                           predict->shortcut().toString(QKeySequence::PortableText));
        connect(button, &QPushButton::clicked, predict, &QAction::trigger);
        connect(predict, &QAction::toggled, button, &QPushButton::setChecked);
        auto *row = new QHBoxLayout;
        row->addWidget(button);
        row->addStretch();
        layout->addLayout(row);
    }
}

void TraceWindow::applyFactor(qreal factor)
{
    const qreal before = m_factor;
    m_factor = factor;
    setFont(designFont(QStringLiteral("Tahoma"), scaled(windowFontPixels, factor)));
    m_sentence->setFont(
        designFont(QStringLiteral("Tahoma"), scaled(sentenceFontPixels, factor), true));
    if (auto *title = findChild<QLabel *>(QStringLiteral("traceTitle")))
        title->setFont(m_sentence->font());
    // The window keeps the size the teacher gave it, grown or shrunk with the zoom.
    // (In full screen its part of main is its size.)
    if (!m_inMain && before > 0 && isVisible() && !qFuzzyCompare(before, factor))
        resize((QSizeF(size()) * (factor / before)).toSize());
    // The table's text at the zoom where its part has room for it.
    fitTable();
}

void TraceWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitTable();
}

void TraceWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    fitTable();
}

QSize TraceWindow::openingSize() const
{
    return designSize * m_factor;
}
