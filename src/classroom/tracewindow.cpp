// The trace table's window as it is built: the table, the sentence line under it, the export
// buttons, the fonts from the design's faces at the main window's zoom.

#include "tracewindow.h"

#include "fonts.h"
#include "framemargins.h"
#include "tracemodel.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableView>

namespace {

// The window's design at 100 %: the same faces as the main window, the table's text large
// enough for a projector, the sentence as large as the main window's captions.
constexpr int windowFontPixels = 11;
constexpr int tableFontPixels = 16;
constexpr int sentenceFontPixels = 19;
const QSize openingSize(760, 608);

int scaled(int pixels, qreal factor)
{
    return qMax(1, qRound(pixels * factor));
}

} // namespace

TraceWindow::TraceWindow(QWidget &main, TraceModel &model, std::function<qreal()> mainFactor)
    : QWidget(&main, Qt::Window)
    , m_main(main)
    , m_mainFactor(std::move(mainFactor))
    , m_model(model)
{
    setObjectName(QStringLiteral("traceWindow"));
    setWindowTitle(QStringLiteral("Трассировочная таблица"));
    buildComponents();
    createActions();
    followModel();
    main.installEventFilter(this); // follows the main window's zoom
    applyFactor(m_mainFactor() > 0 ? m_mainFactor() : 1.0);
    resize(openingSize * m_factor);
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

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_copy);
    buttons->addWidget(m_saveCsv);
    buttons->addWidget(m_savePdf);
    buttons->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_sentence);
    layout->addLayout(buttons);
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

void TraceWindow::openBesideForm()
{
    const QSize want = openingSize * m_factor;
    QScreen *screen = m_main.screen();
    const QRect formFrame = m_main.frameGeometry();
    if (!isVisible())
        resize(want);
    if (screen) {
        // The frame is the window system's: where it tells it before the window shows (Windows),
        // it is this window's own, a resizable one's; else the main window's stands for it.
        // Not in a browser, which draws no frame to tell of: there a window made before it
        // shows was left in the page, blank over the main window, once the table closed.
#ifndef Q_OS_WASM
        winId();
#endif
        const QMargins own = frameMargins(*this);
        const QMargins frame = own.isNull() ? frameMargins(m_main) : own;
        const QRect free = screen->availableGeometry();
        const int wholeWidth = want.width() + frame.left() + frame.right();
        QRect place(QPoint(), want.grownBy(frame));
        if (free.right() - formFrame.right() >= wholeWidth) {
            place.moveTopLeft(QPoint(formFrame.right() + 1, formFrame.top()));
        } else if (formFrame.left() - free.left() >= wholeWidth) {
            place.moveTopRight(QPoint(formFrame.left() - 1, formFrame.top()));
        } else {
            // No room beside it: over the main window's right half, the listing left in view.
            place =
                QRect(QPoint(formFrame.center().x(), formFrame.top()),
                      QSize(formFrame.right() - formFrame.center().x() + 1, formFrame.height()));
        }
        place = place.intersected(free);
        resize(place.size().shrunkBy(frame));
        move(place.topLeft());
    }
    show();
    raise();
    activateWindow();
}
