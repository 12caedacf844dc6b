#pragma once

#include "run.h"
#include "runcontrol.h"
#include "runkeys.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class BitBtn;
class ChosenLine;
class Label;
class LineSet;
class PageControl;
class Predictor;
class Panel;
class QPlainTextEdit;
class TextRows;
class Timer;
class TraceModel;
struct TraceStep;
class TraceWindow;
class Zoom;

// The program's one window: the demonstration of a "while" loop that turns N into binary.
// Unit1.cpp builds the component tree; the run (run.h) holds the state and decides what each
// step does; demologic.cpp holds the run control and DoStep, which draws each step's record;
// listingview.cpp and memorycells.cpp draw the listing, the cells and the screen.
class TForm1 : public QWidget
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // Components, named as in the window's design.
    PageControl *PageControl1 = nullptr;
    QWidget *Демонстрация = nullptr;
    Panel *Panel7 = nullptr;
    Label *Label4 = nullptr;
    Panel *Panel6 = nullptr;
    BitBtn *bbStart = nullptr;
    BitBtn *bbNext = nullptr;
    BitBtn *bbStop = nullptr;
    BitBtn *bbAuto = nullptr;
    BitBtn *bbPauseAuto = nullptr;
    Label *Label9 = nullptr;
    Panel *Panel8 = nullptr;
    Panel *NPanel = nullptr;
    Panel *Panel1 = nullptr;
    Panel *CodePanel = nullptr;
    Panel *Panel2 = nullptr;
    Label *Label3 = nullptr;
    Label *Label2 = nullptr;
    Panel *z_n = nullptr;
    Label *Label1 = nullptr;
    Panel *z_a = nullptr;
    Label *Label5 = nullptr;
    Panel *z_s = nullptr;
    Panel *Panel5 = nullptr;
    Label *Label8 = nullptr;
    QPlainTextEdit *mOut = nullptr;
    QWidget *TabSheet2 = nullptr;
    // Built when its tab is first shown (nullptr until then): nobody sees it before, and a
    // text box laid out and filled costs the first frame more than any other component.
    QPlainTextEdit *Memo1 = nullptr;
    Timer *Timer1 = nullptr;

private:
    // The demonstration's state (NextStep, Auto and the variables x_n, x_a, x_s) is the run's,
    // which the window draws.
    Run m_run;
    // The listing's lines, one row each: row i is line i + 1.
    TextRows *ACodeString = nullptr;

public:
    const Run &run() const { return m_run; }

    // Run control: the buttons' clicks and the timer's tick. bbStopClick is also the step
    // machine's way to end a run.
    void bbStartClick(QObject *Sender);
    void bbNextClick(QObject *Sender);
    void bbStopClick(QObject *Sender);
    void bbAutoClick(QObject *Sender);
    void bbPauseAutoClick(QObject *Sender);
    void Timer1Timer(QObject *Sender);
    void FormCreate(QObject *Sender);

    // One step back, what Page Up and Shift+F8 do: while stepping by hand, puts the window and
    // the state back as they were before the last step of this run, whether Next or the timer
    // took it. Does nothing in Auto, when stopped, while the input box is open, or when the run
    // is back at the state right after Start.
    void stepBack();
    // A click (or Enter) on row of the trace table (0 is the run's first step): while stepping
    // by hand, as many steps back as bring the run to just after that row's step; nothing in
    // Auto, when stopped, or for the current row.
    void backToStep(int row);
    // Places, sizes and gives fonts to every component from the window's design at factor
    // (1 is 100 %; the screen's own scale comes on top). Without a window size the window is
    // the design's size times factor; with one (full screen) it takes that size and the design
    // stands in its middle on the window's background. Changes nothing of the run: texts,
    // colours, state, the timer and the focus stay as they are.
    void applyDesign(qreal factor, QSize windowSize = QSize());
    qreal designFactor() const { return m_designFactor; }

    // The trace table's window (F12, Ctrl+T): opens it beside this window, or closes it. The
    // table's rows are kept from the first step of a run to the next Start, whether the window
    // is open or not.
    void toggleTraceWindow();
    TraceWindow *traceWindow() const { return m_traceWindow; }
    const TraceModel *traceModel() const { return m_traceModel; }

    // Run to a line. The chosen line of the listing (0: none), and choosing one as a click does.
    int chosenLine() const;
    void chooseLine(int line);
    // F4: Next after Next (Start first when stopped) until the chosen line is the next to
    // execute, or the run ends; the read step's box waits for N on the way. Ctrl+F4 the same
    // until the end of the loop's current pass (the loop's test is next, or the line after the
    // loop). Neither does anything in Auto or while the box is open.
    void runToChosenLine();
    void runToPassEnd();
    // Where line k's row stands in CodePanel (the same height in NPanel); empty for no line.
    QRect listingRowRect(int line) const;
    int highlightedLine() const { return m_run.state().highlightedLine; }
    // The line the next step executes; 0 when it is the end or no step.
    int nextLine() const;

    // Memo1, built now if its tab has not been shown yet; never nullptr.
    QPlainTextEdit *builtMemo1();

    // Opens the window where the instance at place among the running ones goes
    // (otherinstances.h): centred for the first, further down and right for the others.
    void openAtPlace(int place);

protected:
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    friend struct TForm1Probe; // lets the tests set NextStep and n to values no run leaves
    friend class Predictor;    // asks before DoStep and plays the step once answered

    void buildComponents();
    void connectEvents();
    void placeMemo1();
    RunButtons m_runButtons;  // for the run's keys and the focus
    qreal m_designFactor = 0; // none applied yet
    Zoom *m_zoom = nullptr;

    void DoStep();
    // Enables the five buttons as the run's phase says (runcontrol.h).
    void applyRunButtons();
    // Draws what one step did; with line false the executed line is already marked (the read
    // step's second half).
    void drawStep(const StepRecord &record, bool line = true);
    // Draws the whole state, after a step back.
    void drawState();
    Panel *cellPanel(Cell cell) const;

    // Listing view.
    void buildListing();
    void HighlightLine(int k);
    void ColorCodeLines(const LineSet &lines);
    LineSet m_colouredLines; // what ColorCodeLines last drew

    // Memory cells.
    void ShowValue(Panel *cell, const QString &text, bool written);
    void MarkCell(Panel *cell, int mark);
    void MarkRead(Panel *cell);
    void MarkIdle(Panel *cell);
    void MarkWritten(Panel *cell);

    // The simulated screen, one line per text block of mOut.
    void clearScreen();
    void appendScreenLine(const QString &line);
    QString lastScreenLine() const;
    void replaceLastScreenLine(const QString &line);

    // The classroom's additions: the run's keys and the buttons' tooltips, set up after the
    // window's first frame, the zoom, and each cell's past as its tooltip (stepback.cpp).
    void setUpClassroom();
    bool m_classroomArmed = false;
    void showCellPast(Cell cell);
    void showCellPasts();

    // The trace table (tracefeed.cpp): a row for each step the run reports.
    void traceStep(const StepRecord &record);
    QList<TraceStep> rowsAhead(const TraceStep &now) const;
    void traceStepUndone();
    void tellStep();
    void showTraceInFullScreen();
#ifdef Q_OS_WASM
    void showTraceInPage();
#endif
    void traceFollowsFullScreen(bool on);
    void setUpRunToLine();
    void runUntil(const std::function<RunPress(bool first)> &press);
    TraceModel *m_traceModel = nullptr;
    TraceWindow *m_traceWindow = nullptr;
    ChosenLine *m_chosenLine = nullptr;
    Predictor *m_predictor = nullptr; // «Предскажи шаг» (predictor.cpp)

public:
    Predictor *predictor() const
    {
        return m_predictor;
    }
};
