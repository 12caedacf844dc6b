// The trace table's window as it is built: the table, the sentence line under it, the export
// buttons, the fonts from the design's faces at the main window's zoom.

#include "tracewindow.h"

#include "fonts.h"
#include "tracemodel.h"

#include <QAction>
#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace {

// The window's design at 100 %: the same faces as the main window, the table's text large
// enough for a projector, the sentence as large as the main window's captions.
constexpr int windowFontPixels = 11;
constexpr int tableFontPixels = 16;
constexpr int sentenceFontPixels = 19;
const QSize designSize(760, 608);

int scaled(int pixels, qreal factor)
{
    return qMax(1, qRound(pixels * factor));
}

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
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("traceTable"));
    m_table->setAccessibleName(QStringLiteral("Трассировочная таблица"));
    m_table->setModel(&m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setWordWrap(false);
    m_table->setContextMenuPolicy(Qt::CustomContextMenu);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_table->installEventFilter(this); // Ctrl+C copies the whole table

    m_sentence = new QLabel(this);
    m_sentence->setObjectName(QStringLiteral("traceSentence"));
    m_sentence->setWordWrap(true);
    m_sentence->setTextInteractionFlags(Qt::TextSelectableByMouse);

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
    layout->addWidget(m_table, 1);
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
    const QFont table = designFont(QStringLiteral("Tahoma"), scaled(tableFontPixels, factor));
    m_table->setFont(table);
    m_table->horizontalHeader()->setFont(table);
    m_table->verticalHeader()->setFont(table);
    m_model.setStatementFont(
        designFont(QStringLiteral("Courier New"), scaled(tableFontPixels, factor)));
    m_table->verticalHeader()->setDefaultSectionSize(lineMetrics(table).height() +
                                                     scaled(6, factor));
    m_sentence->setFont(
        designFont(QStringLiteral("Tahoma"), scaled(sentenceFontPixels, factor), true));
    // The window keeps the size the teacher gave it, grown or shrunk with the zoom.
    if (before > 0 && isVisible() && !qFuzzyCompare(before, factor))
        resize((QSizeF(size()) * (factor / before)).toSize());
}

QSize TraceWindow::openingSize() const
{
    return designSize * m_factor;
}
