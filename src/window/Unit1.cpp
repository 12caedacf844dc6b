// The window's component tree and its creation event.

#include "Unit1.h"

#include "accessible.h"
#include "bitbtn.h"
#include "colours.h"
#include "design.h"
#include "fonts.h"
#include "glyphs.h"
#include "label.h"
#include "listing.h"
#include "memolayout.h"
#include "pagecontrol.h"
#include "panel.h"
#include "predictor.h"
#include "sharedscreen.h"
#include "timer.h"
#include "tracemodel.h"
#include "tracewindow.h"
#include "zoom.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTimer>

#include <functional>
#include <utility>

namespace {

const QColor cellTextColor(128, 0, 0);
const QColor screenColor(255, 251, 240);

// Components are built here with their names, texts, colours and kinds of frame; their places,
// sizes and fonts come from the design, at the window's zoom factor (design.cpp).

Panel *createPanel(QWidget *parent, const char *name, Panel::Bevel bevel = Panel::Bevel::Raised)
{
    auto *panel = new Panel(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setBevel(bevel);
    return panel;
}

Panel *createWhiteColumn(QWidget *parent, const char *name)
{
    Panel *column = createPanel(parent, name, Panel::Bevel::None);
    column->setColor(Qt::white);
    return column;
}

// A caption label drawn with the engraved, disabled look.
Label *createEngravedLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new Label(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setText(text);
    label->setEnabled(false);
    return label;
}

Panel *createCell(QWidget *parent, const char *name, const QString &variable)
{
    Panel *cell = createPanel(parent, name);
    cell->setSunkenEdge(true);
    cell->setCaptionColor(cellTextColor);
    cell->setCaption(RunState::unknownValueText());
    cell->setColor(idleCellColor(cell->palette()));
    cell->setAccessibleName(variable);
    return cell;
}

BitBtn *createButton(QWidget *parent, const char *name, const QString &caption, Glyph glyph)
{
    auto *button = new BitBtn(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setGlyph(glyphIcon(glyph));
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

// Calls build the first time watched is shown, just before it is painted, and then goes.
class OnFirstShow : public QObject
{
public:
    OnFirstShow(QWidget *watched, std::function<void()> build)
        : QObject(watched)
        , m_build(std::move(build))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            watched->removeEventFilter(this);
            deleteLater();
            m_build();
        }
        return false;
    }

private:
    std::function<void()> m_build;
};

QPlainTextEdit *createMemo(QWidget *parent, const char *name)
{
    auto *memo = new QPlainTextEdit(parent);
    memo->setObjectName(QString::fromLatin1(name));
    useClassicLineHeight(memo);
    memo->setReadOnly(true);
    memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    memo->setUndoRedoEnabled(false); // the screen is cleared every run; keep no history
    memo->setTabChangesFocus(true);
    memo->setFocusPolicy(Qt::StrongFocus);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return memo;
}

} // namespace

TForm1::TForm1(QWidget *parent)
    : QWidget(parent)
{
    ensureDesignFaces();
    installAccessibility();
    buildComponents();
    connectEvents();
    FormCreate(this);
    m_runButtons = {bbStart, bbNext, bbStop, bbAuto, bbPauseAuto};
    m_traceModel = new TraceModel({readColor, writtenYellow}, this);
    setUpRunToLine();
    m_predictor = new Predictor(*this);
    showCellPasts();
    m_zoom = new Zoom(this, design::client,
                      [this](qreal factor, QSize windowSize) { applyDesign(factor, windowSize); });
    // Full screen with the trace table open shows both, side by side.
    m_zoom->setBesideInFullScreen([this](QSize screen) {
        return m_traceWindow && m_traceWindow->isVisible()
                   ? presentationView(screen, design::client).table.width()
                   : 0;
    });
    connect(m_zoom, &Zoom::fullScreenChanged, this,
            [this](bool on) { traceFollowsFullScreen(on); });
}

void TForm1::setUpClassroom()
{
    addRunKeys(*this, m_runButtons,
               {[this] { stepBack(); }, [this] { toggleTraceWindow(); },
                [this] { runToChosenLine(); },
                [this] {
                    runToPassEnd();
                }});
    m_predictor->setUpKeys();
}

// The trace table's window goes first: as a child it would outlive this part of the window, and
// it follows this window's zoom.
TForm1::~TForm1()
{
    if (m_traceWindow)
        m_traceWindow->disconnect(this);
    delete m_traceWindow;
}

QPlainTextEdit *TForm1::builtMemo1()
{
    if (Memo1)
        return Memo1;
    Memo1 = createMemo(TabSheet2, "Memo1");
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setAccessibleName(QStringLiteral("Текст программы"));
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    if (m_designFactor > 0)
        placeMemo1();
    Memo1->setPlainText(programListing().join(QLatin1Char('\n')));
    // Made while its tab is on screen, it shows now; else it shows with its tab.
    if (TabSheet2->isVisible())
        Memo1->show();
    return Memo1;
}

void TForm1::openAtPlace(int place)
{
    m_zoom->setInstancePlace(place);
}

void TForm1::buildComponents()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Циклы с условием. Двоичная запись числа."));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    // The window's font before its children exist: they are made with it, rather than each
    // told of a change when the design sets it (applyDesign keeps it at 100 %).
    setFont(designFont(QStringLiteral("Tahoma"), design::formFont));

    PageControl1 = new PageControl(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    Демонстрация = new QWidget;
    Демонстрация->setObjectName(QStringLiteral("Демонстрация"));
    PageControl1->addSheet(Демонстрация, QStringLiteral("Демонстрация"));

    // The task line along the top.
    Panel7 = createPanel(Демонстрация, "Panel7");
    Label4 = new Label(Panel7);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setText(
        QStringLiteral("Задание: перевести целое десятичное число в двоичную систему счисления."));
    Label4->setAlignment(Qt::AlignHCenter);

    // The button bar along the bottom.
    Panel6 = createPanel(Демонстрация, "Panel6");
    bbStart = createButton(Panel6, "bbStart", QStringLiteral("Start"), Glyph::Start);
    bbNext = createButton(Panel6, "bbNext", QStringLiteral("Next"), Glyph::Next);
    bbStop = createButton(Panel6, "bbStop", QStringLiteral("Stop"), Glyph::Stop);
    bbAuto = createButton(Panel6, "bbAuto", QStringLiteral("Auto"), Glyph::Auto);
    bbPauseAuto = createButton(Panel6, "bbPauseAuto", QStringLiteral("Pause"), Glyph::Pause);
    Label9 = new Label(Panel6);
    Label9->setObjectName(QStringLiteral("Label9"));
    Label9->setText(QStringLiteral("loopdemo 1.0 © 2026"));

    // The listing on the left: numbers, a gap, the lines.
    Panel8 = createPanel(Демонстрация, "Panel8");
    NPanel = createWhiteColumn(Panel8, "NPanel");
    Panel1 = createWhiteColumn(Panel8, "Panel1");
    CodePanel = createWhiteColumn(Panel8, "CodePanel");

    // Memory and screen on the right.
    Panel2 = createPanel(Демонстрация, "Panel2");
    Panel2->setColor(palette().color(QPalette::Button));
    Label3 = createEngravedLabel(Panel2, "Label3", QStringLiteral("Память:"));
    Label2 = createEngravedLabel(Panel2, "Label2", QStringLiteral("N:"));
    z_n = createCell(Panel2, "z_n", QStringLiteral("n"));
    Label1 = createEngravedLabel(Panel2, "Label1", QStringLiteral("A:"));
    z_a = createCell(Panel2, "z_a", QStringLiteral("a"));
    Label5 = createEngravedLabel(Panel2, "Label5", QStringLiteral("строка S:"));
    z_s = createCell(Panel2, "z_s", QStringLiteral("s"));

    Panel5 = createPanel(Panel2, "Panel5", Panel::Bevel::None);
    Label8 = createEngravedLabel(Panel5, "Label8", QStringLiteral("Экран:"));
    mOut = createMemo(Panel5, "mOut");
    QPalette screenPalette = mOut->palette();
    screenPalette.setColor(QPalette::Base, screenColor);
    mOut->setPalette(screenPalette);
    mOut->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    mOut->setAccessibleName(QStringLiteral("Экран"));

    // The second tab: the program text to copy.
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addSheet(TabSheet2, QStringLiteral("Скопировать текст программы"));
    new OnFirstShow(TabSheet2, [this] { builtMemo1(); });

    PageControl1->setCurrentIndex(0);

    Timer1 = new Timer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));

    // Tab strip, screen, then the buttons left to right; nothing else takes the focus.
    setTabOrder(PageControl1->tabBar(), mOut);
    setTabOrder(mOut, bbStart);
    setTabOrder(bbStart, bbNext);
    setTabOrder(bbNext, bbStop);
    setTabOrder(bbStop, bbAuto);
    setTabOrder(bbAuto, bbPauseAuto);
}

void TForm1::connectEvents()
{
    connect(bbStart, &QPushButton::clicked, this, [this] { bbStartClick(bbStart); });
    connect(bbNext, &QPushButton::clicked, this, [this] { bbNextClick(bbNext); });
    connect(bbStop, &QPushButton::clicked, this, [this] { bbStopClick(bbStop); });
    connect(bbAuto, &QPushButton::clicked, this, [this] { bbAutoClick(bbAuto); });
    connect(bbPauseAuto, &QPushButton::clicked, this, [this] { bbPauseAutoClick(bbPauseAuto); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(Timer1); });
}

void TForm1::FormCreate(QObject *)
{
    buildListing();
    // NextStep starts at 0 with the run, which is stopped.
    applyRunButtons();
}

void TForm1::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    // The run's keys and the buttons' tooltips serve a window that can be seen, and made before
    // it they would only hold its first frame back: they come right after it.
    if (!m_classroomArmed) {
        m_classroomArmed = true;
        QTimer::singleShot(0, this, [this] { setUpClassroom(); });
    }
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // While the input box is open the window is disabled; closing the box counts as Cancel,
    // and the window stays.
    if (QApplication::activeModalWidget()) {
        event->ignore();
        return;
    }
    Timer1->setEnabled(false);
    event->accept();
}
