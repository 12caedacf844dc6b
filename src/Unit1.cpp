// The window's component tree, built by position as the window's design gives it (pixels at
// 96 dots per inch; Qt scales them with the screen), and its creation event.

#include "Unit1.h"

#include "cellvalues.h"
#include "glyphs.h"
#include "listing.h"
#include "platform/accessible.h"
#include "platform/bitbtn.h"
#include "platform/fonts.h"
#include "platform/label.h"
#include "platform/pagecontrol.h"
#include "platform/panel.h"
#include "platform/timer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QTabBar>

namespace {

const QString tahoma = QStringLiteral("Tahoma");
constexpr QSize clientSize(883, 608);
const QColor cellTextColor(128, 0, 0);
const QColor screenColor(255, 251, 240);

Panel *createPanel(QWidget *parent, const char *name, const QRect &geometry,
                   Panel::Bevel bevel = Panel::Bevel::Raised)
{
    auto *panel = new Panel(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setGeometry(geometry);
    panel->setBevel(bevel);
    return panel;
}

Panel *createWhiteColumn(QWidget *parent, const char *name, const QRect &geometry)
{
    Panel *column = createPanel(parent, name, geometry, Panel::Bevel::None);
    column->setColor(Qt::white);
    return column;
}

// A caption label drawn with the engraved, disabled look.
Label *createEngravedLabel(QWidget *parent, const char *name, const QString &text, int pixels,
                           bool bold)
{
    auto *label = new Label(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(designFont(tahoma, pixels, bold));
    label->setText(text);
    label->setEnabled(false);
    return label;
}

// A label aligned to its parent's top edge, with margins top 1, right 1, bottom 1, left 3.
void alignTop(Label *label, const QRect &parentClient)
{
    label->setGeometry(parentClient.left() + 3, parentClient.top() + 1, parentClient.width() - 4,
                       label->lineHeight());
}

Label *createTextAt(QWidget *parent, const char *name, const QString &text, QPoint at)
{
    Label *label = createEngravedLabel(parent, name, text, 24, true);
    label->move(at);
    label->adjustToText();
    return label;
}

Panel *createCell(QWidget *parent, const char *name, const QString &variable, const QRect &geometry)
{
    Panel *cell = createPanel(parent, name, geometry);
    cell->setSunkenEdge(true);
    cell->setBorderWidth(1);
    cell->setFont(designFont(tahoma, 40, true));
    cell->setCaptionColor(cellTextColor);
    cell->setCaption(unknownValue);
    cell->setColor(idleCellColor(cell->palette()));
    cell->setAccessibleName(variable);
    return cell;
}

BitBtn *createButton(QWidget *parent, const char *name, const QString &caption, Glyph glyph,
                     const QRect &geometry)
{
    auto *button = new BitBtn(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setGlyph(glyphPixmap(glyph));
    button->setGeometry(geometry);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

// A read-only memo; its font is the caller's to set, last: a font set before the wrap mode and
// the text makes the memo load its face and lay out twice.
QPlainTextEdit *createMemo(QWidget *parent, const char *name)
{
    auto *memo = new QPlainTextEdit(parent);
    memo->setObjectName(QString::fromLatin1(name));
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
}

TForm1::~TForm1() = default;

void TForm1::buildComponents()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Циклы с условием. Двоичная запись числа."));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(designFont(tahoma, 11));
    setFixedSize(clientSize);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);

    PageControl1 = new PageControl(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(rect());

    Демонстрация = new QWidget;
    Демонстрация->setObjectName(QStringLiteral("Демонстрация"));
    PageControl1->addSheet(Демонстрация, QStringLiteral("Демонстрация"));
    const QSize sheet = Демонстрация->size(); // 875 x 580

    // The task line along the top.
    Panel7 = createPanel(Демонстрация, "Panel7", QRect(0, 0, sheet.width(), 27));
    Label4 = new Label(Panel7);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setText(
        QStringLiteral("Задание: перевести целое десятичное число в двоичную систему счисления."));
    Label4->setAlignment(Qt::AlignHCenter);
    Label4->setGeometry(Panel7->clientRect());

    // The button bar along the bottom.
    Panel6 = createPanel(Демонстрация, "Panel6", QRect(0, sheet.height() - 42, sheet.width(), 42));
    bbStart =
        createButton(Panel6, "bbStart", QStringLiteral("Start"), Glyph::Start, QRect(0, 1, 81, 40));
    bbNext =
        createButton(Panel6, "bbNext", QStringLiteral("Next"), Glyph::Next, QRect(81, 1, 75, 40));
    bbStop =
        createButton(Panel6, "bbStop", QStringLiteral("Stop"), Glyph::Stop, QRect(156, 1, 75, 40));
    bbAuto =
        createButton(Panel6, "bbAuto", QStringLiteral("Auto"), Glyph::Auto, QRect(249, 1, 81, 40));
    bbPauseAuto = createButton(Panel6, "bbPauseAuto", QStringLiteral("Pause"), Glyph::Pause,
                               QRect(330, 1, 81, 40));
    Label9 = new Label(Panel6);
    Label9->setObjectName(QStringLiteral("Label9"));
    Label9->setText(QStringLiteral("loopdemo 1.0 © 2026"));
    Label9->setGeometry(692, 25, 180, 13);

    const int middleTop = Panel7->height();
    const int middleHeight = sheet.height() - Panel7->height() - Panel6->height(); // 511

    // The listing on the left: numbers, a gap, the lines.
    Panel8 = createPanel(Демонстрация, "Panel8", QRect(0, middleTop, 433, middleHeight));
    const QRect listing = Panel8->clientRect();
    NPanel =
        createWhiteColumn(Panel8, "NPanel", QRect(listing.topLeft(), QSize(30, listing.height())));
    Panel1 = createWhiteColumn(
        Panel8, "Panel1",
        QRect(NPanel->geometry().right() + 1, listing.top(), 15, listing.height()));
    CodePanel =
        createWhiteColumn(Panel8, "CodePanel",
                          QRect(Panel1->geometry().right() + 1, listing.top(),
                                listing.right() - Panel1->geometry().right(), listing.height()));

    // Memory and screen on the right.
    Panel2 = createPanel(
        Демонстрация, "Panel2",
        QRect(Panel8->width(), middleTop, sheet.width() - Panel8->width(), middleHeight));
    Panel2->setColor(palette().color(QPalette::Button));
    const QRect memory = Panel2->clientRect();
    Label3 = createEngravedLabel(Panel2, "Label3", QStringLiteral("Память:"), 19, false);
    alignTop(Label3, memory);
    Label2 = createTextAt(Panel2, "Label2", QStringLiteral("N:"), QPoint(11, 27));
    z_n = createCell(Panel2, "z_n", QStringLiteral("n"), QRect(6, 54, 134, 81));
    Label1 = createTextAt(Panel2, "Label1", QStringLiteral("A:"), QPoint(145, 27));
    z_a = createCell(Panel2, "z_a", QStringLiteral("a"), QRect(140, 54, 134, 81));
    Label5 = createTextAt(Panel2, "Label5", QStringLiteral("строка S:"), QPoint(11, 137));
    z_s = createCell(Panel2, "z_s", QStringLiteral("s"), QRect(6, 163, 431, 81));

    Panel5 = createPanel(Panel2, "Panel5",
                         QRect(memory.left(), memory.bottom() + 1 - 266, memory.width(), 266),
                         Panel::Bevel::None);
    Label8 = createEngravedLabel(Panel5, "Label8", QStringLiteral("Экран:"), 19, false);
    alignTop(Label8, Panel5->clientRect());
    mOut = createMemo(Panel5, "mOut");
    const int screenTop = Label8->geometry().bottom() + 2;
    mOut->setGeometry(0, screenTop, Panel5->width(), Panel5->height() - screenTop);
    QPalette screenPalette = mOut->palette();
    screenPalette.setColor(QPalette::Base, screenColor);
    mOut->setPalette(screenPalette);
    mOut->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    mOut->setAccessibleName(QStringLiteral("Экран"));
    mOut->setFont(designFont(QStringLiteral("Courier New"), 27, true));

    // The second tab: the program text to copy.
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addSheet(TabSheet2, QStringLiteral("Скопировать текст программы"));
    Memo1 = createMemo(TabSheet2, "Memo1");
    Memo1->setGeometry(TabSheet2->rect());
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setAccessibleName(QStringLiteral("Текст программы"));
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setPlainText(programListing().join(QLatin1Char('\n')));
    // The hidden tab's face is loaded when the tab is first shown, not before the first frame.
    Memo1->setFont(designFont(tahoma, 24));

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

    centreOnDesktop();
}

void TForm1::centreOnDesktop()
{
    const QScreen *desk = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!desk)
        return;
    // The frame's size is known only once the window exists; until then the client area is
    // centred, which is off by half the frame.
    const QSize whole = frameGeometry().size();
    move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, whole, desk->availableGeometry())
             .topLeft());
}

void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous() && !m_shownOnce) {
        m_shownOnce = true;
        if (frameGeometry().size() != size())
            centreOnDesktop();
    }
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
    NextStep = 0;
    bbStart->setEnabled(true);
    bbNext->setEnabled(false);
    bbStop->setEnabled(false);
    bbPauseAuto->setEnabled(false);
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
