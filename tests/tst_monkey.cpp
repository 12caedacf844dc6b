// A model-based monkey: random sequences of what a class can do to the window (the five buttons
// clicked whether enabled or not, every run key, step back, the zoom keys, full screen, the
// tabs, the timer's tick, and every way of answering the input box) and of the lesson's tools
// (the trace table opened and closed, a listing line chosen, F4 and Ctrl+F4, the table's own
// keys while it has the keyboard) played on the real window and on a plain reference written
// here, apart from the program. «Предскажи шаг» is played too: F6, the context menu and the
// table's button switch it, and an open question is answered at random, right, wrong or skipped,
// by every way the window offers (the cell typed into and Enter, Next with something typed or
// nothing, the truth's keys and buttons, the line by its number, the arrows or a click). After
// every action the window must show what the reference says, the trace table's rows, the chosen
// line, the question open and the score included. RapidCheck shrinks a failing sequence to the
// shortest one; those found become rows of regressions().
//
// RC_PARAMS sets how many sequences run, how long they are and the seed ("max_success=200
// max_size=60 seed=1"); the suite's run has a fixed seed, so that a fault is caught every time
// or never. scripts/monkey.sh runs a million actions with a new seed, which it prints, and
// prints how fast they go.

#include "formprobe.h"
#include "predictor.h"
#include "strtoint.h"
#include "tracemodel.h"
#include "tracewindow.h"

#include <rapidcheck.h>
#include <rapidcheck/state.h>

#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <ostream>

using namespace probe;

namespace {

// ---- The reference: the demonstrated program and the window, as a teacher describes them.

// The input box's answers: valid numbers at the limits, bad entries, blanks, signs, and more
// than the box takes (it keeps the first 255 characters).
const std::array<QString, 18> entries = {
    "13",
    "0",
    "1",
    "6",
    "2147483647",
    "-2147483648",
    "2147483648",
    "-7",
    "+5",
    "$FF",
    " 0x1F",
    "12a",
    "",
    "   ",
    "5 ",
    "--1",
    QString(256, QLatin1Char('0')),
    QString(256, QLatin1Char('1')),
};
const std::array<probe::Answer, 5> answers = {probe::Answer::ClickOk, probe::Answer::PressEnter,
                                              probe::Answer::ClickCancel,
                                              probe::Answer::PressEscape, probe::Answer::CloseBox};
// Pascal's StrToInt as the lesson's handout describes it.
std::optional<qint32> pascalStrToInt(const QString &text)
{
    int i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        negative = text[i++] == QLatin1Char('-');
    int base = 10;
    const QString rest = text.mid(i);
    if (rest.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        base = 16, i += 2;
    else if (rest.startsWith(QLatin1Char('$')) || rest.startsWith(QLatin1Char('x')) ||
             rest.startsWith(QLatin1Char('X')))
        base = 16, i += 1;
    const QString digits = text.mid(i);
    if (digits.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    int significant = 0;
    for (QChar c : digits) {
        const int d =
            c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - '0'
            : base == 16 && c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f')
                ? c.toLower().unicode() - 'a' + 10
                : -1;
        if (d < 0)
            return std::nullopt;
        if (value > 0 || d > 0)
            ++significant;
        value = value * base + d;
        if (base == 10 && value > qint64(INT_MAX) + 1)
            return std::nullopt;
        if (base == 16 && significant > 8)
            return std::nullopt;
    }
    if (base == 16) {
        const auto pattern = qint32(quint32(value));
        return negative ? qint32(0u - quint32(pattern)) : pattern;
    }
    if (negative)
        return qint32(-value);
    if (value > INT_MAX)
        return std::nullopt;
    return qint32(value);
}

enum class Run { Stopped, ByHand, Auto };

// A question of «Предскажи шаг» as a teacher asks it: the value an assignment writes (into cell
// 0, 1, 2: n, a, s), the loop's truth, or the line that runs next; and its right answer.
enum class Kind { Value, Truth, Line };
struct Query {
    Kind kind = Kind::Value;
    int cell = 0;
    QString right;
    bool operator==(const Query &) const = default;
};
enum Judged { JudgedRight, JudgedWrong, JudgedSkipped };

// What the window shows of the demonstration, and what the reference needs to play it on.
struct Shown {
    int line = 0;
    bool loopBlue = false;
    std::array<QString, 3> caption = {"?!", "?!", "?!"}; // n, a, s
    std::array<QString, 3> mark = {"idle", "idle", "idle"};
    QStringList screen;
    bool operator==(const Shown &) const = default;
};

struct Model {
    Run run = Run::Stopped;
    bool armed = false; // Timer1
    int next = 0;       // the statement the next step performs, by its listing line
    qint32 n = 0, a = 0;
    QString s;
    Shown shown;
    QList<std::pair<Shown, std::tuple<int, qint32, qint32, QString>>> before; // for step back
    int zoom = 100;                                                           // per cent
    int zoomBeforeFull = 100;                                                 // while full screen
    bool fullScreen = false;
    int tab = 0;
    bool table = false; // the trace table's window is open
    int chosen = 0;     // the chosen listing line, 0 for none
    QList<int> rows;    // the trace table: the line each step of the run executed, 0: the end
    int reads = 0;      // read steps performed, whose box an action opens

    // «Предскажи шаг».
    bool predicting = false;
    std::optional<Query> asked;       // the question open
    QList<Query> pending;             // asked after it, before the same step
    int askedStep = 0;                // the trace row the step asked about will have
    QString typed;                    // in the cell
    QString typedLine;                // the line's number typed
    int lineChoice = 0;               // the frame's line
    bool lineMoved = false;           // by the arrows
    bool truthFocus = true;           // «истина» has the keyboard, else «ложь»
    QList<std::pair<int, int>> given; // each answer: its step and its verdict
    bool answeredBeforeStep = false;  // answers given for the step about to be shown
    bool mark = false;                // the verdict's mark shows
    bool summary = false;             // the run's summary shows
};

enum { N, A, S };

void stop(Model &m)
{
    m.armed = false;
    m.run = Run::Stopped;
    m.next = 7;
    m.before.clear();
    m.shown.line = 0;
    m.shown.caption = {"?!", "?!", "?!"};
    m.shown.mark = {"idle", "idle", "idle"};
    m.shown.loopBlue = false;
    m.shown.screen << QStringLiteral("Программа закончена...");
    // An open question goes unanswered; the answers for the step that never plays go with it
    // (the next line's, the test's truth still open); the others stay, with the score, until
    // the next Start.
    const int unplayed = int(m.rows.size()) + 1;
    while (!m.given.isEmpty() && m.given.last().first >= unplayed)
        m.given.removeLast();
    m.asked.reset();
    m.pending.clear();
    m.answeredBeforeStep = false;
}

// One statement of the demonstrated program, the box answered with entry as how says.
void perform(Model &m, const QString &typed, probe::Answer how)
{
    if (m.next != 7)
        m.before.append({m.shown, {m.next, m.n, m.a, m.s}});
    else
        m.rows.clear(); // a new run, a new table
    // The run's end executes no line; its row stands on the listing's last, «end.».
    m.rows << (m.next == 0 ? 17 : m.next);
    if (m.next == 8)
        ++m.reads;
    Shown &v = m.shown;
    switch (m.next) {
    case 7:
        v.line = 7;
        v.screen = {QStringLiteral("Введите N: ")};
        m.next = 8;
        break;
    case 8: {
        v.line = 8;
        const QString entry = how == probe::Answer::ClickOk || how == probe::Answer::PressEnter
                                  ? typed.left(255)
                                  : QString();
        const std::optional<qint32> value = pascalStrToInt(entry);
        if (!value) {
            v.screen << QStringLiteral("Ошибка ввода...");
            stop(m);
            return;
        }
        m.n = *value;
        v.caption[N] = QString::number(m.n);
        v.mark[N] = "written";
        v.screen.last() += entry;
        m.next = 9;
        break;
    }
    case 9:
        v.line = 9;
        v.mark[N] = "idle";
        m.s.clear();
        v.caption[S] = m.s;
        v.mark[S] = "written";
        m.next = 10;
        break;
    case 10:
        v.line = 10;
        v.loopBlue = true;
        v.mark[S] = "idle";
        v.mark[N] = "read";
        m.next = m.n > 0 ? 12 : 16;
        break;
    case 12:
        v.line = 12;
        m.a = m.n % 2;
        v.caption[A] = QString::number(m.a);
        v.mark[A] = "written";
        v.mark[N] = "read";
        m.next = 13;
        break;
    case 13:
        v.line = 13;
        m.s = QString::number(m.a) + m.s;
        v.caption[S] = m.s;
        v.mark[S] = "written";
        v.mark[A] = "read";
        v.mark[N] = "idle";
        m.next = 14;
        break;
    case 14:
        v.line = 14;
        m.n /= 2;
        v.caption[N] = QString::number(m.n);
        v.mark[N] = "written";
        v.mark[S] = "idle";
        v.mark[A] = "idle";
        m.next = 10;
        break;
    case 16:
        v.line = 16;
        v.loopBlue = false;
        v.mark[N] = "idle";
        v.mark[S] = "read";
        v.screen << QStringLiteral("В двоичной  = ") + m.s;
        m.next = 0; // the end, after the last line
        break;
    case 0:
        stop(m);
        return;
    }
    if (m.run == Run::Auto)
        m.armed = true;
}

// A step shown, and what «Предскажи шаг» shows with it: a new run forgets the answers; the
// answers given for the step show their verdict's mark; the run's end, its summary.
void step(Model &m, const QString &typed, probe::Answer how)
{
    const bool prompt = m.next == 7;
    const bool end = m.next == 0;
    const bool answered = m.answeredBeforeStep;
    m.answeredBeforeStep = false;
    perform(m, typed, how);
    if (prompt) {
        m.given.clear();
        m.mark = m.summary = false;
    }
    // With the mode off nothing of it shows, a verdict for answers given before it went off
    // neither.
    if (answered && m.predicting)
        m.mark = true;
    if (end && m.predicting && !m.given.isEmpty())
        m.summary = true;
}

// The questions before the statement m.next, as the mode's description lists them: the value
// of each assignment, the loop's truth, and where control goes at the loop's turns.
QList<Query> questionsFor(const Model &m)
{
    if (m.run != Run::ByHand)
        return {};
    switch (m.next) {
    case 9:
        return {{Kind::Value, S, QString()}};
    case 12:
        return {{Kind::Value, A, QString::number(m.n % 2)}};
    case 13:
        return {{Kind::Value, S, QString::number(m.a) + m.s}};
    case 14:
        return {{Kind::Value, N, QString::number(m.n / 2)}};
    case 10: {
        QList<Query> asked;
        if (m.shown.line == 14) // after the body: back to the test
            asked << Query{Kind::Line, 0, QStringLiteral("10")};
        asked << Query{Kind::Truth, 0, m.n > 0 ? QStringLiteral("истина") : QStringLiteral("ложь")};
        return asked;
    }
    case 16: // after a false test: past the loop
        return {{Kind::Line, 0, QStringLiteral("16")}};
    }
    return {};
}

// Blanks (spaces) around an answer do not count.
QString withoutBlanks(const QString &text)
{
    qsizetype from = 0, to = text.size();
    while (from < to && text[from] == QLatin1Char(' '))
        ++from;
    while (to > from && text[to - 1] == QLatin1Char(' '))
        --to;
    return text.mid(from, to - from);
}

// As the Pascal program compares: a number as an integer, s exactly or as a quoted literal,
// the truth by its word.
Judged judged(const Query &q, const QString &given)
{
    bool right = false;
    if (q.kind == Kind::Value && q.cell == S) {
        QString text = given;
        if (text.size() >= 2 && text.startsWith(QLatin1Char('\'')) &&
            text.endsWith(QLatin1Char('\''))) {
            const QString inner = text.mid(1, text.size() - 2);
            if (inner.count(QLatin1Char('\'')) % 2 == 0)
                text = QString(inner).replace(QStringLiteral("''"), QStringLiteral("'"));
        }
        right = text == q.right;
    } else if (q.kind == Kind::Truth) {
        right = given == q.right;
    } else {
        const std::optional<qint32> value = pascalStrToInt(withoutBlanks(given));
        right = value && *value == q.right.toInt();
    }
    return right ? JudgedRight : JudgedWrong;
}

void openNextQuestion(Model &m)
{
    m.asked = m.pending.takeFirst();
    m.typed.clear();
    m.typedLine.clear();
    m.lineChoice = qMax(1, m.shown.line);
    m.lineMoved = false;
    m.truthFocus = true;
    m.mark = false;
}

// An answer counted; the next question of the same step, or the step shown.
void record(Model &m, Judged verdict)
{
    m.given.append({m.askedStep, verdict});
    m.asked.reset();
    m.answeredBeforeStep = true;
    if (!m.pending.isEmpty()) {
        openNextQuestion(m);
        return;
    }
    step(m, QString(), probe::Answer::ClickOk); // no question comes before the read step
}

void answer(Model &m, const QString &given)
{
    record(m, judged(*m.asked, given));
}

// Next while stepping by hand: the step, or in the mode its first question; with a question
// open, the answer typed or chosen so far, or nothing. Whether anything changed.
bool pressNext(Model &m, const QString &entry, probe::Answer how)
{
    if (m.predicting && m.asked) {
        switch (m.asked->kind) {
        case Kind::Value:
            if (m.typed.isEmpty())
                return false;
            answer(m, m.typed);
            return true;
        case Kind::Line:
            if (!m.typedLine.isEmpty())
                answer(m, m.typedLine);
            else if (m.lineMoved)
                answer(m, QString::number(m.lineChoice));
            else
                return false;
            return true;
        case Kind::Truth:
            return false;
        }
    }
    if (m.predicting) {
        m.pending = questionsFor(m);
        if (!m.pending.isEmpty()) {
            m.askedStep = int(m.rows.size()) + 1;
            openNextQuestion(m);
            return true;
        }
    }
    step(m, entry, how);
    return true;
}

bool canNext(const Model &m)
{
    return m.run == Run::ByHand;
}
bool canStart(const Model &m)
{
    return m.run == Run::Stopped;
}
bool canStop(const Model &m)
{
    return m.run != Run::Stopped;
}

void start(Model &m, bool automatic, const QString &entry, probe::Answer how)
{
    m.run = automatic ? Run::Auto : Run::ByHand;
    m.next = 7;
    m.before.clear();
    step(m, entry, how);
    if (automatic)
        m.armed = true;
}

void pause(Model &m)
{
    if (m.run == Run::Auto) {
        m.run = Run::ByHand;
        m.armed = false;
    } else {
        m.run = Run::Auto;
        m.armed = true;
    }
}

void back(Model &m)
{
    if (m.run != Run::ByHand || m.before.isEmpty())
        return;
    const auto [shown, vars] = m.before.takeLast();
    m.rows.removeLast();
    // The screen and the marks come back; the cells' and the listing's looks with them.
    m.shown = shown;
    std::tie(m.next, m.n, m.a, m.s) = vars;
    // The undone step's answers go, and a question open.
    m.asked.reset();
    m.pending.clear();
    m.answeredBeforeStep = false;
    m.mark = false;
    const int undone = int(m.rows.size()) + 1;
    while (!m.given.isEmpty() && m.given.last().first >= undone)
        m.given.removeLast();
}

void togglePredicting(Model &m)
{
    m.predicting = !m.predicting;
    if (!m.predicting) {
        m.asked.reset();
        m.pending.clear();
        m.mark = m.summary = false;
    }
}

// Where F4 stops for a chosen line, as the README tells it: before the statement that line
// stands for (the line after it, for the prompt that Start performs); -1: at the end of the run.
int runToLineGoal(int chosen)
{
    static const int goal[18] = {-1, 8, 8, 8, 8, 8, 8, 8, 8, 9, 10, 12, 12, 13, 14, 10, 16, -1};
    return goal[chosen];
}

// F4 and Ctrl+F4: Start when stopped, Next when stepping by hand, then Next after Next until
// reached says the statement next is where the run stops, or the run stops; nothing in Auto.
void runTo(Model &m, const std::function<bool(int next)> &reached, const QString &typed,
           probe::Answer how)
{
    // With a question open nothing, whatever is typed: F4 never answers for the student.
    if (m.predicting && m.asked)
        return;
    if (m.run == Run::Stopped)
        start(m, false, typed, how);
    else if (m.run != Run::ByHand || !pressNext(m, typed, how))
        return;
    // The question a press opened stops it.
    while (m.run == Run::ByHand && !m.asked && !reached(m.next) && pressNext(m, typed, how)) {
    }
}

const QList<int> zoomSteps = {100, 125, 150, 175, 200, 250}; // 300 % does not fit the screen

// ---- The window, read back as the reference describes it.

Shown shownBy(TForm1 &f)
{
    Shown v;
    v.line = highlightedLine(f);
    v.loopBlue = loopColourLines(f) == QStringList{"10", "11", "12", "13", "14", "15"};
    const Panel *cells[] = {f.z_n, f.z_a, f.z_s};
    for (int i = 0; i < 3; ++i) {
        v.caption[i] = cells[i]->caption();
        v.mark[i] = markName(f, cells[i]);
    }
    v.screen = screenLines(f);
    return v;
}

QString describe(const Shown &v)
{
    return QStringLiteral("line %1%2, n \"%3\" %4, a \"%5\" %6, s \"%7\" %8, screen [%9]")
        .arg(v.line)
        .arg(v.loopBlue ? QStringLiteral(" blue") : QString())
        .arg(v.caption[0], v.mark[0], v.caption[1], v.mark[1], v.caption[2], v.mark[2],
             v.screen.join(QStringLiteral(" | ")));
}

QString describe(const QList<int> &lines)
{
    QStringList texts;
    for (int line : lines)
        texts << QString::number(line);
    return QLatin1Char('[') + texts.join(QLatin1Char(' ')) + QLatin1Char(']');
}

QString buttonsFor(const Model &m)
{
    switch (m.run) {
    case Run::Stopped:
        return QStringLiteral("Start Auto");
    case Run::ByHand:
        return QStringLiteral("Next Stop Pause");
    case Run::Auto:
        break;
    }
    return QStringLiteral("Stop Pause");
}

QSize windowSizeFor(const Model &m, const TForm1 &f)
{
    if (m.fullScreen)
        return f.screen()->geometry().size();
    return QSize(qRound(883 * m.zoom / 100.0), qRound(608 * m.zoom / 100.0));
}

QString questionTextOf(const Query &q, const Model &m)
{
    switch (q.kind) {
    case Kind::Value:
        return QStringLiteral("Чему будет равно %1?").arg(QStringList{"n", "a", "s"}[q.cell]);
    case Kind::Truth:
        return QStringLiteral("n > 0: истина или ложь? (И/Л)");
    case Kind::Line:
        break;
    }
    return QStringLiteral("Какая строка выполнится следующей? ") +
           (m.typedLine.isEmpty() ? QStringLiteral("…") : m.typedLine);
}

QString describe(const std::optional<Query> &q)
{
    if (!q)
        return QStringLiteral("none");
    return QStringLiteral("%1 %2 \"%3\"")
        .arg(q->kind == Kind::Value   ? "value"
             : q->kind == Kind::Truth ? "truth"
                                      : "line")
        .arg(q->cell)
        .arg(q->right);
}

bool isShown(TForm1 &f, const char *name)
{
    const QWidget *w = f.findChild<QWidget *>(QString::fromLatin1(name));
    return w && !w->isHidden();
}

// «Предскажи шаг»: on or off, the question open (its kind, its right answer, what is typed or
// chosen), the answers counted and the score on the mode's line, the widgets that show.
void comparePredicting(const Model &m, TForm1 &f)
{
    const Predictor &p = *f.predictor();
    RC_ASSERT(p.isOn() == m.predicting);
    std::optional<Query> open;
    if (const std::optional<Question> q = p.openQuestion()) {
        open = Query{q->kind == QuestionKind::Value   ? Kind::Value
                     : q->kind == QuestionKind::Truth ? Kind::Truth
                                                      : Kind::Line,
                     q->kind == QuestionKind::Value ? int(q->cell) : 0, q->right};
    }
    if (open != m.asked) {
        RC_FAIL(
            ("the question open is " + describe(open) + ", the reference says " + describe(m.asked))
                .toStdString());
    }
    QList<std::pair<int, int>> given;
    for (const ::Answer &a : p.predictions().answers())
        given.append({a.stepNumber, a.verdict == Verdict::Right   ? JudgedRight
                                    : a.verdict == Verdict::Wrong ? JudgedWrong
                                                                  : JudgedSkipped});
    if (given != m.given) {
        QStringList program, reference;
        for (const auto &[step, verdict] : given)
            program << QStringLiteral("%1:%2").arg(step).arg(verdict);
        for (const auto &[step, verdict] : m.given)
            reference << QStringLiteral("%1:%2").arg(step).arg(verdict);
        RC_FAIL(("the answers counted (step:verdict) are [" + program.join(' ') +
                 "], the reference says [" + reference.join(' ') + "]")
                    .toStdString());
    }
    RC_ASSERT(isShown(f, "predictLine") == m.predicting);
    RC_ASSERT(isShown(f, "predictAnswer") == (m.asked && m.asked->kind == Kind::Value));
    RC_ASSERT(isShown(f, "predictTruth") == (m.asked && m.asked->kind == Kind::Truth));
    RC_ASSERT(isShown(f, "predictLineChoice") == (m.asked && m.asked->kind == Kind::Line));
    RC_ASSERT(isShown(f, "predictMark") == m.mark);
    RC_ASSERT(isShown(f, "predictSummary") == m.summary);
    if (!m.predicting)
        return;
    if (m.asked && m.asked->kind == Kind::Value)
        RC_ASSERT(f.findChild<QLineEdit *>(QStringLiteral("predictAnswer"))->text() == m.typed);
    if (m.asked && m.asked->kind == Kind::Line) {
        const QString frame =
            f.findChild<QWidget *>(QStringLiteral("predictLineChoice"))->accessibleName();
        RC_ASSERT(frame.startsWith(QStringLiteral("Строка %1:").arg(m.lineChoice)));
    }
    // The line over the window: the mode, the score, the question open or the last verdict.
    const int right = int(std::count_if(m.given.begin(), m.given.end(),
                                        [](const auto &a) { return a.second == JudgedRight; }));
    QStringList expected{QStringLiteral("Предскажи шаг (F6)")};
    if (!m.given.isEmpty())
        expected << QStringLiteral("Верно %1 из %2").arg(right).arg(m.given.size());
    if (m.asked)
        expected << questionTextOf(*m.asked, m);
    const QStringList shown =
        f.findChild<QLabel *>(QStringLiteral("predictLine"))->accessibleName().split(" · ");
    if (shown.mid(0, expected.size()) != expected ||
        (!m.asked && shown.size() > expected.size() &&
         !QRegularExpression(QStringLiteral("^(Верно: |Вы ответили |Пропущено; )"))
              .match(shown[expected.size()])
              .hasMatch())) {
        RC_FAIL(("the mode's line says «" + shown.join(" · ") + "», the reference says «" +
                 expected.join(" · ") + "» and a verdict at most")
                    .toStdString());
    }
}

// Compares the window with the reference after an action; fails the property on a difference.
void compare(const Model &m, TForm1 &f)
{
    RC_ASSERT(QApplication::activeModalWidget() == nullptr);
    QWidget *table = f.traceWindow();
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w != &f && w->isVisible() && w != table)
            RC_FAIL(std::string("another window is open: ") + w->metaObject()->className());
    }
    RC_ASSERT((table && table->isVisible()) == m.table);
    const Shown shown = shownBy(f);
    if (!(shown == m.shown)) {
        RC_FAIL(
            ("the window shows " + describe(shown) + "\n  the reference says " + describe(m.shown))
                .toStdString());
    }
    RC_ASSERT(enabledButtons(f).toStdString() == buttonsFor(m).toStdString());
    RC_ASSERT(f.Timer1->isActive() == m.armed);
    RC_ASSERT(f.size() == windowSizeFor(m, f));
    RC_ASSERT(f.isFullScreen() == m.fullScreen);
    RC_ASSERT(f.PageControl1->currentIndex() == m.tab);
    RC_ASSERT(f.chosenLine() == m.chosen);
    // The trace table: a row per step of the run, numbered from 1, each with its line.
    const QList<TraceStep> &rows = f.traceModel()->steps();
    QList<int> lines;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        RC_ASSERT(rows[i].number == int(i + 1));
        lines << rows[i].line;
    }
    if (lines != m.rows) {
        RC_FAIL(("the trace table's lines are " + describe(lines) + ", the reference says " +
                 describe(m.rows))
                    .toStdString());
    }
    if (m.table)
        RC_ASSERT(table->findChild<QTableView *>()->model()->rowCount() == int(m.rows.size()));
    comparePredicting(m, f);
    // The keyboard stays in the window, or in the table's while it is open, on something that
    // can take it.
    QWidget *focus = QApplication::focusWidget();
    RC_ASSERT(bool(focus));
    RC_ASSERT(focus->window() == &f || (m.table && focus->window() == table));
    RC_ASSERT(focus->isEnabled());
}

// ---- The actions.

using Command = rc::state::Command<Model, TForm1>;

// The questions answered in the lessons played, for the figures.
qint64 answersPlayed = 0;

// Compares the window with the reference after the action c, played from m.
void compareAfter(const Command &c, const Model &m, TForm1 &f)
{
    Model after = m;
    c.apply(after);
    if (after.given.size() > m.given.size())
        answersPlayed += after.given.size() - m.given.size();
    compare(after, f);
}

// An answer for the box, should the action open it.
struct BoxReply {
    QString entry = *rc::gen::elementOf(entries);
    probe::Answer how = *rc::gen::elementOf(answers);

    BoxReply() = default;
    BoxReply(const QString &e, probe::Answer h)
        : entry(e)
        , how(h)
    {}

    void show(std::ostream &os) const
    {
        os << " (box: \"" << (entry.size() > 20 ? entry.left(3) + "…" : entry).toStdString()
           << "\" " << entry.size() << " characters, " << answerName(how) << ")";
    }
};

// Whether the action about to run performs the read step.
bool readsN(const Model &m)
{
    return m.next == 8;
}

// Plays perform on the window, answering the box if the model says the action opens it, and
// gives the window back the keyboard as the desktop does when the box closes.
void withBox(const Model &m, TForm1 &f, bool opensBox, const BoxReply &reply,
             const std::function<void()> &perform)
{
    // A box the reference does not expect is cancelled, so that the lesson fails at once
    // instead of waiting for an answer.
    BoxAnswer box = opensBox ? BoxAnswer(reply.entry, reply.how)
                             : BoxAnswer(QString(), probe::Answer::ClickCancel);
    perform();
    const bool answered = box.answered();
    box.dismiss();
    if (!opensBox && answered)
        RC_FAIL("the input box came, where the reference expects none");
    RC_ASSERT(answered == opensBox);
    if (opensBox)
        RC_ASSERT(activate(f));
    (void)m;
}

const char *const buttonNames[] = {"bbStart", "bbNext", "bbStop", "bbAuto", "bbPauseAuto"};
enum { StartButton, NextButton, StopButton, AutoButton, PauseButton };

// What a press of a button does, and nothing when it is disabled.
void pressButton(Model &m, int button, const BoxReply &reply)
{
    switch (button) {
    case StartButton:
    case AutoButton:
        if (canStart(m))
            start(m, button == AutoButton, reply.entry, reply.how);
        break;
    case NextButton:
        if (canNext(m))
            pressNext(m, reply.entry, reply.how);
        break;
    case StopButton:
        if (canStop(m))
            stop(m);
        break;
    case PauseButton:
        if (canStop(m))
            pause(m);
        break;
    }
}

// A mouse click on one of the five buttons, enabled or not, while its tab shows.
struct Click : Command {
    int which = *rc::gen::inRange(0, 5);
    BoxReply reply;

    Click() = default;
    Click(int button, const BoxReply &r)
        : which(button)
        , reply(r)
    {}

    void checkPreconditions(const Model &m) const override { RC_PRE(m.tab == 0); }
    bool opensBox(const Model &m) const { return which == NextButton && canNext(m) && readsN(m); }
    void apply(Model &m) const override { pressButton(m, which, reply); }
    void run(const Model &m, TForm1 &f) const override
    {
        withBox(m, f, opensBox(m), reply,
                [&] { QTest::mouseClick(button(f, buttonNames[which]), Qt::LeftButton); });
        compareAfter(*this, m, f);
    }
    void show(std::ostream &os) const override
    {
        os << "click " << buttonNames[which];
        reply.show(os);
    }
};

// The run's keys; each acts as its button does while that button is enabled.
struct RunKey {
    const char *name;
    QKeyCombination key;
};
const RunKey runKeyTable[] = {
    {"F8", Qt::Key_F8},
    {"F7", Qt::Key_F7},
    {"Page Down", Qt::Key_PageDown},
    {"F9", Qt::Key_F9},
    {"Pause", Qt::Key_Pause},
    {"Ctrl+F2", Qt::CTRL | Qt::Key_F2},
    {"Page Up", Qt::Key_PageUp},
    {"Shift+F8", Qt::SHIFT | Qt::Key_F8},
};

struct PressRunKey : Command {
    int which = *rc::gen::inRange(0, int(std::size(runKeyTable)));
    BoxReply reply;

    PressRunKey() = default;
    PressRunKey(int key, const BoxReply &r)
        : which(key)
        , reply(r)
    {}

    bool opensBox(const Model &m) const { return which <= 2 && canNext(m) && readsN(m); }
    void apply(Model &m) const override
    {
        switch (which) {
        case 0:
        case 1:
        case 2: // one key plays a whole lesson: Next while stepping, Start when stopped
            pressButton(m, canNext(m) ? NextButton : StartButton, reply);
            break;
        case 3:
            pressButton(m, AutoButton, reply);
            break;
        case 4:
            pressButton(m, PauseButton, reply);
            break;
        case 5:
            pressButton(m, StopButton, reply);
            break;
        default:
            back(m);
            break;
        }
    }
    void run(const Model &m, TForm1 &f) const override
    {
        // Page Down and Page Up page the trace table while it has the keyboard, as the README
        // says; here they are the run's, given to the main window.
        const Qt::Key key = runKeyTable[which].key.key();
        if ((key == Qt::Key_PageDown || key == Qt::Key_PageUp) &&
            QApplication::activeWindow() != &f)
            RC_ASSERT(activate(f));
        withBox(m, f, opensBox(m), reply, [&] { pressKey(f, runKeyTable[which].key); });
        compareAfter(*this, m, f);
    }
    void show(std::ostream &os) const override
    {
        os << "key " << runKeyTable[which].name;
        reply.show(os);
    }
};

// The zoom's keys and full screen.
struct ZoomKey {
    const char *name;
    QKeyCombination key;
};
const ZoomKey zoomKeyTable[] = {
    {"Ctrl+Plus", Qt::CTRL | Qt::Key_Plus},
    {"Ctrl+Minus", Qt::CTRL | Qt::Key_Minus},
    {"Ctrl+0", Qt::CTRL | Qt::Key_0},
    {"F11", Qt::Key_F11},
    {"Escape", Qt::Key_Escape},
};

struct PressZoomKey : Command {
    int which = *rc::gen::inRange(0, int(std::size(zoomKeyTable)));

    PressZoomKey() = default;
    explicit PressZoomKey(int key)
        : which(key)
    {}

    // Full screen with the trace table open is a view of its own, left out here. Escape with a
    // question open is the question's (EscapeQuestion).
    void checkPreconditions(const Model &m) const override
    {
        RC_PRE(!m.table || which < 3);
        RC_PRE(!(m.asked && which == 4));
    }

    void apply(Model &m) const override
    {
        const qsizetype at = zoomSteps.indexOf(m.zoom);
        switch (which) {
        case 0:
            if (!m.fullScreen && at + 1 < zoomSteps.size())
                m.zoom = zoomSteps[at + 1];
            break;
        case 1:
            if (!m.fullScreen && at > 0)
                m.zoom = zoomSteps[at - 1];
            break;
        case 2:
            if (!m.fullScreen)
                m.zoom = 100;
            break;
        case 3:
            m.fullScreen = !m.fullScreen;
            break;
        case 4:
            m.fullScreen = false;
            break;
        }
    }
    void run(const Model &m, TForm1 &f) const override
    {
        pressKey(f, zoomKeyTable[which].key);
        compareAfter(*this, m, f);
    }
    void show(std::ostream &os) const override { os << "key " << zoomKeyTable[which].name; }
};

// A click on a tab.
struct SwitchTab : Command {
    int tab = *rc::gen::inRange(0, 2);

    SwitchTab() = default;
    explicit SwitchTab(int to)
        : tab(to)
    {}

    void apply(Model &m) const override { m.tab = tab; }
    void run(const Model &m, TForm1 &f) const override
    {
        QTabBar *bar = f.PageControl1->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        compareAfter(*this, m, f);
    }
    void show(std::ostream &os) const override { os << "tab " << tab; }
};

// A tick of Timer1, delivered at once rather than waited for; none comes unless it is armed.
struct Tick : Command {
    BoxReply reply;

    Tick() = default;
    explicit Tick(const BoxReply &r)
        : reply(r)
    {}

    void checkPreconditions(const Model &m) const override { RC_PRE(m.armed); }
    void apply(Model &m) const override
    {
        m.armed = false;
        // The timer asks nothing: a question left open by Pause goes, unanswered.
        m.asked.reset();
        m.pending.clear();
        step(m, reply.entry, reply.how);
    }
    void run(const Model &m, TForm1 &f) const override
    {
        withBox(m, f, readsN(m), reply, [&] { f.Timer1Timer(f.Timer1); });
        compareAfter(*this, m, f);
    }
    void show(std::ostream &os) const override
    {
        os << "tick";
        reply.show(os);
    }
};

// F12 or Ctrl+T, where the keyboard is: opens the trace table, or closes it. Full screen with
// the table is a view of its own, left out here.
struct ToggleTable : Command {
    bool ctrlT = *rc::gen::arbitrary<bool>();

    ToggleTable() = default;
    explicit ToggleTable(bool withCtrlT)
        : ctrlT(withCtrlT)
    {}

    void checkPreconditions(const Model &m) const override { RC_PRE(!m.fullScreen); }
    void apply(Model &m) const override { m.table = !m.table; }
    void run(const Model &m, TForm1 &f) const override
    {
        pressKey(f, ctrlT ? QKeyCombination(Qt::CTRL, Qt::Key_T) : QKeyCombination(Qt::Key_F12));
        // A closed table that had the keyboard leaves it to the main window, as the desktop's
        // window manager gives it back; offscreen nobody does.
        if (m.table && !QApplication::activeWindow())
            RC_ASSERT(activate(f));
        compareAfter(*this, m, f);
    }
    void show(std::ostream &os) const override { os << "key " << (ctrlT ? "Ctrl+T" : "F12"); }
};

// A click in the middle of a listing line: chooses it, or lets the chosen line go; with the
// question of the next line open, answers it (the right line half the time).
struct ChooseLine : Command {
    int line = *rc::gen::inRange(1, 18);

    ChooseLine() = default;
    explicit ChooseLine(int k)
        : line(k)
    {}
    explicit ChooseLine(const Model &m)
    {
        if (m.asked && m.asked->kind == Kind::Line && *rc::gen::arbitrary<bool>())
            line = m.asked->right.toInt();
    }

    void checkPreconditions(const Model &m) const override { RC_PRE(m.tab == 0); }
    void apply(Model &m) const override
    {
        if (m.asked && m.asked->kind == Kind::Line)
            answer(m, QString::number(line));
        else
            m.chosen = m.chosen == line ? 0 : line;
    }
    void run(const Model &m, TForm1 &f) const override
    {
        const ListingRow row = listingRows(f)[line - 1];
        QTest::mouseClick(row.column(), Qt::LeftButton, {},
                          row.column()->rowRect(row.index()).center());
        compareAfter(*this, m, f);
    }
    void show(std::ostream &os) const override { os << "click line " << line; }
};

// F4 (to the chosen line) or Ctrl+F4 (to the end of the loop's pass), where the keyboard is.
struct RunToLine : Command {
    bool passEnd = *rc::gen::arbitrary<bool>();
    BoxReply reply;

    RunToLine() = default;
    RunToLine(bool toPassEnd, const BoxReply &r)
        : passEnd(toPassEnd)
        , reply(r)
    {}

    void apply(Model &m) const override
    {
        if (passEnd) {
            runTo(
                m, [](int next) { return next == 10 || next == 16; }, reply.entry, reply.how);
        } else if (m.chosen > 0) {
            const int goal = runToLineGoal(m.chosen);
            runTo(
                m, [goal](int next) { return next == goal; }, reply.entry, reply.how);
        }
    }
    bool opensBox(const Model &m) const
    {
        Model after = m;
        apply(after);
        return after.reads > m.reads;
    }
    void run(const Model &m, TForm1 &f) const override
    {
        withBox(m, f, opensBox(m), reply, [&] {
            pressKey(f,
                     passEnd ? QKeyCombination(Qt::CTRL, Qt::Key_F4) : QKeyCombination(Qt::Key_F4));
        });
        compareAfter(*this, m, f);
    }
    void show(std::ostream &os) const override
    {
        os << "key " << (passEnd ? "Ctrl+F4" : "F4");
        reply.show(os);
    }
};

// The trace table's own keys, pressed with the table given the keyboard (as a click on its
// window's title would): they move its current cell and copy it, and change nothing of the run.
struct TableKey {
    const char *name;
    QKeyCombination key;
};
const TableKey tableKeyTable[] = {
    {"Up", Qt::Key_Up},
    {"Down", Qt::Key_Down},
    {"Left", Qt::Key_Left},
    {"Right", Qt::Key_Right},
    {"Home", Qt::Key_Home},
    {"End", Qt::Key_End},
    {"Ctrl+Home", Qt::CTRL | Qt::Key_Home},
    {"Ctrl+End", Qt::CTRL | Qt::Key_End},
    {"Ctrl+C", Qt::CTRL | Qt::Key_C},
};

struct PressTableKey : Command {
    int which = *rc::gen::inRange(0, int(std::size(tableKeyTable)));

    PressTableKey() = default;
    explicit PressTableKey(int key)
        : which(key)
    {}

    void checkPreconditions(const Model &m) const override { RC_PRE(m.table); }
    void apply(Model &) const override {}
    void run(const Model &m, TForm1 &f) const override
    {
        QWidget *window = f.traceWindow();
        RC_ASSERT(activate(*window));
        auto *table = window->findChild<QTableView *>();
        table->setFocus(Qt::MouseFocusReason);
        RC_ASSERT(QApplication::focusWidget() == table);
        pressKey(f, tableKeyTable[which].key);
        compareAfter(*this, m, f);
    }
    void show(std::ostream &os) const override { os << "table key " << tableKeyTable[which].name; }
};

// The main window given the keyboard again, as a click on its title would.
struct ActivateMain : Command {
    void apply(Model &) const override {}
    void run(const Model &m, TForm1 &f) const override
    {
        RC_ASSERT(activate(f));
        compareAfter(*this, m, f);
    }
    void show(std::ostream &os) const override { os << "activate the main window"; }
};

// ---- «Предскажи шаг»: the mode switched, and the open question answered.

// F6 in the main window, the main window's context menu, or the trace table's button.
struct TogglePredicting : Command {
    int how = *rc::gen::inRange(0, 3);

    bool often = true; // off a quarter as often as on, so that lessons have questions

    TogglePredicting() = default;
    explicit TogglePredicting(int way)
        : how(way)
    {}
    explicit TogglePredicting(const Model &m)
        : often(!m.predicting || *rc::gen::inRange(0, 4) == 0)
    {}

    void checkPreconditions(const Model &m) const override
    {
        RC_PRE(how != 2 || m.table);
        RC_PRE(often);
    }
    void apply(Model &m) const override { togglePredicting(m); }
    void run(const Model &m, TForm1 &f) const override
    {
        switch (how) {
        case 0:
            if (QApplication::activeWindow() != &f)
                RC_ASSERT(activate(f));
            pressKey(f, Qt::Key_F6);
            break;
        case 1: {
            bool triggered = false;
            QTimer::singleShot(0, &f, [&] {
                auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                if (!menu)
                    return;
                for (QAction *action : menu->actions()) {
                    if (action->text() == QStringLiteral("Предскажи шаг")) {
                        action->trigger();
                        triggered = true;
                    }
                }
                menu->close();
            });
            const QPoint at = f.Panel2->rect().center();
            QContextMenuEvent event(QContextMenuEvent::Mouse, at, f.Panel2->mapToGlobal(at));
            deliverAsWindowSystem(f.Panel2, &event);
            RC_ASSERT(triggered);
            // The closed menu leaves the keyboard to the window, as the window manager gives it
            // back; offscreen nobody does.
            if (!QApplication::activeWindow())
                RC_ASSERT(activate(f));
            break;
        }
        default:
            QTest::mouseClick(f.traceWindow()->findChild<QPushButton *>("predictButton"),
                              Qt::LeftButton);
            break;
        }
        compareAfter(*this, m, f);
    }
    void show(std::ostream &os) const override
    {
        const char *names[] = {"key F6", "context menu «Предскажи шаг»", "the table's button"};
        os << names[how];
    }
};

// The widget that takes the open question's keys.
QWidget *questionWidget(const Model &m, TForm1 &f)
{
    switch (m.asked->kind) {
    case Kind::Value:
        return f.findChild<QLineEdit *>(QStringLiteral("predictAnswer"));
    case Kind::Truth:
        return f.findChild<QPushButton *>(m.truthFocus ? QStringLiteral("predictTrue")
                                                       : QStringLiteral("predictFalse"));
    case Kind::Line:
        break;
    }
    return f.findChild<QWidget *>(QStringLiteral("predictLineChoice"));
}

// The first tab clicked, where the questions are, if the second one shows.
void showFirstTab(const Model &m, TForm1 &f)
{
    if (m.tab != 0) {
        QTabBar *bar = f.PageControl1->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    }
}

// The keyboard given to the question, as a student does when it is elsewhere (a button was
// clicked, the table had it, the second tab shows): the first tab clicked, a click into the
// cell and End, or Tab back to the choice.
QWidget *giveQuestionTheKeyboard(const Model &m, TForm1 &f)
{
    if (QApplication::activeWindow() != &f)
        RC_ASSERT(activate(f));
    showFirstTab(m, f);
    QWidget *w = questionWidget(m, f);
    QWidget *focus = QApplication::focusWidget();
    if (focus == w)
        return w;
    // The truth's other choice has it only where the reference says so.
    RC_ASSERT(
        !(focus && focus->parentWidget() == w->parentWidget() && m.asked->kind == Kind::Truth));
    if (m.asked->kind == Kind::Value) {
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        QTest::keyClick(w, Qt::Key_End);
    } else {
        w->setFocus(Qt::TabFocusReason);
    }
    RC_ASSERT(QApplication::focusWidget() == w);
    return w;
}

bool isAsked(const Model &m, Kind kind)
{
    return m.asked && m.asked->kind == kind;
}

// Text typed into the cell: the right answer, in an odd spelling, or wrong.
struct TypeInCell : Command {
    QString text;

    TypeInCell()
        : text(*rc::gen::elementOf(std::vector<QString>{"7", " ", "-1", "0", "x", "'"}))
    {}
    explicit TypeInCell(const QString &t)
        : text(t)
    {}
    explicit TypeInCell(const Model &m)
        : TypeInCell()
    {
        if (!m.asked || m.asked->kind != Kind::Value)
            return;
        const QString r = m.asked->right;
        std::vector<QString> texts{r, r, r, r + QStringLiteral("1"), QStringLiteral("9"), text};
        texts.push_back(m.asked->cell == S ? QStringLiteral("'%1'").arg(r)
                                           : QStringLiteral(" 0%1 ").arg(r));
        text = *rc::gen::elementOf(texts);
    }

    void checkPreconditions(const Model &m) const override { RC_PRE(isAsked(m, Kind::Value)); }
    void apply(Model &m) const override
    {
        m.tab = 0;
        m.typed = (m.typed + text).left(40);
    }
    void run(const Model &m, TForm1 &f) const override
    {
        QTest::keyClicks(giveQuestionTheKeyboard(m, f), text);
        compareAfter(*this, m, f);
    }
    void show(std::ostream &os) const override
    {
        os << "type \"" << text.toStdString() << "\" into the cell";
    }
};

// Enter on the question: the cell's text (nothing typed is the empty string for s, no answer
// for n and a), the truth's choice that has the keyboard, the line typed or the frame's.
struct EnterAnswer : Command {
    void checkPreconditions(const Model &m) const override { RC_PRE(bool(m.asked)); }
    void apply(Model &m) const override
    {
        m.tab = 0;
        switch (m.asked->kind) {
        case Kind::Value:
            if (m.asked->cell == S || !m.typed.isEmpty())
                answer(m, m.typed);
            break;
        case Kind::Truth:
            answer(m, m.truthFocus ? QStringLiteral("истина") : QStringLiteral("ложь"));
            break;
        case Kind::Line:
            answer(m, m.typedLine.isEmpty() ? QString::number(m.lineChoice) : m.typedLine);
            break;
        }
    }
    void run(const Model &m, TForm1 &f) const override
    {
        QTest::keyClick(giveQuestionTheKeyboard(m, f), Qt::Key_Return);
        compareAfter(*this, m, f);
    }
    void show(std::ostream &os) const override { os << "Enter on the question"; }
};

// Escape on the question: skipped, and the step plays.
struct EscapeQuestion : Command {
    void checkPreconditions(const Model &m) const override { RC_PRE(bool(m.asked)); }
    void apply(Model &m) const override
    {
        m.tab = 0;
        record(m, JudgedSkipped);
    }
    void run(const Model &m, TForm1 &f) const override
    {
        QTest::keyClick(giveQuestionTheKeyboard(m, f), Qt::Key_Escape);
        compareAfter(*this, m, f);
    }
    void show(std::ostream &os) const override { os << "Escape on the question"; }
};

// The truth's keys: И, T (either case) or 1; Л, F or 0.
struct TruthKey {
    const char *name;
    Qt::Key key;
    const char *text;
    bool value;
};
const TruthKey truthKeyTable[] = {
    {"И", Qt::Key(0x418), "и", true},  {"t", Qt::Key_T, "t", true},
    {"T", Qt::Key_T, "T", true},       {"1", Qt::Key_1, "1", true},
    {"Л", Qt::Key(0x41B), "л", false}, {"f", Qt::Key_F, "f", false},
    {"0", Qt::Key_0, "0", false},
};

struct PressTruthKey : Command {
    int which = *rc::gen::inRange(0, int(std::size(truthKeyTable)));

    PressTruthKey() = default;
    explicit PressTruthKey(int key)
        : which(key)
    {}

    void checkPreconditions(const Model &m) const override { RC_PRE(isAsked(m, Kind::Truth)); }
    void apply(Model &m) const override
    {
        m.tab = 0;
        answer(m, truthKeyTable[which].value ? QStringLiteral("истина") : QStringLiteral("ложь"));
    }
    void run(const Model &m, TForm1 &f) const override
    {
        QWidget *w = giveQuestionTheKeyboard(m, f);
        const TruthKey &k = truthKeyTable[which];
        const QString text = QString::fromUtf8(k.text);
        const Qt::KeyboardModifiers shift =
            text != text.toLower() && k.key == Qt::Key_T ? Qt::ShiftModifier : Qt::NoModifier;
        QTest::simulateEvent(w, true, k.key, shift, text, false);
        if (QApplication::focusWidget())
            QTest::simulateEvent(QApplication::focusWidget(), false, k.key, shift, text, false);
        compareAfter(*this, m, f);
    }
    void show(std::ostream &os) const override { os << "truth key " << truthKeyTable[which].name; }
};

// Left or Right between the truth's two choices.
struct TruthArrow : Command {
    bool left = *rc::gen::arbitrary<bool>();

    void checkPreconditions(const Model &m) const override { RC_PRE(isAsked(m, Kind::Truth)); }
    void apply(Model &m) const override
    {
        m.tab = 0;
        m.truthFocus = left;
    }
    void run(const Model &m, TForm1 &f) const override
    {
        QTest::keyClick(giveQuestionTheKeyboard(m, f), left ? Qt::Key_Left : Qt::Key_Right);
        compareAfter(*this, m, f);
    }
    void show(std::ostream &os) const override { os << "truth key " << (left ? "Left" : "Right"); }
};

// A click on «истина» or «ложь».
struct ClickTruth : Command {
    bool value = *rc::gen::arbitrary<bool>();

    ClickTruth() = default;
    explicit ClickTruth(bool v)
        : value(v)
    {}

    void checkPreconditions(const Model &m) const override { RC_PRE(isAsked(m, Kind::Truth)); }
    void apply(Model &m) const override
    {
        m.tab = 0;
        answer(m, value ? QStringLiteral("истина") : QStringLiteral("ложь"));
    }
    void run(const Model &m, TForm1 &f) const override
    {
        showFirstTab(m, f);
        QTest::mouseClick(f.findChild<QPushButton *>(value ? QStringLiteral("predictTrue")
                                                           : QStringLiteral("predictFalse")),
                          Qt::LeftButton);
        compareAfter(*this, m, f);
    }
    void show(std::ostream &os) const override
    {
        os << "click " << (value ? "«истина»" : "«ложь»");
    }
};

// The line's frame: the arrows, Home, End, Backspace and the digits (the right line's next
// digit more often than the others).
struct LineKey : Command {
    int key = 0; // Qt::Key

    LineKey()
        : key(*rc::gen::elementOf(std::vector<int>{Qt::Key_Up, Qt::Key_Down, Qt::Key_Home,
                                                   Qt::Key_End, Qt::Key_Backspace}))
    {}
    explicit LineKey(int k)
        : key(k)
    {}
    explicit LineKey(const Model &m)
        : LineKey()
    {
        if (!m.asked || m.asked->kind != Kind::Line)
            return;
        const int digit = *rc::gen::inRange(0, 10);
        const QString r = m.asked->right;
        const int next = r.startsWith(m.typedLine) && m.typedLine.size() < r.size()
                             ? r[m.typedLine.size()].unicode() - '0'
                             : digit;
        key = *rc::gen::elementOf(std::vector<int>{key, Qt::Key_0 + digit, Qt::Key_0 + next});
    }

    void checkPreconditions(const Model &m) const override { RC_PRE(isAsked(m, Kind::Line)); }
    void apply(Model &m) const override
    {
        m.tab = 0;
        const int last = 17;
        switch (key) {
        case Qt::Key_Up:
            m.lineChoice = qMax(1, m.lineChoice - 1);
            m.lineMoved = true;
            break;
        case Qt::Key_Down:
            m.lineChoice = qMin(last, m.lineChoice + 1);
            m.lineMoved = true;
            break;
        case Qt::Key_Home:
            m.lineChoice = 1;
            m.lineMoved = true;
            break;
        case Qt::Key_End:
            m.lineChoice = last;
            m.lineMoved = true;
            break;
        case Qt::Key_Backspace:
            m.typedLine.chop(1);
            break;
        default: // a digit; the number has two at most
            if (m.typedLine.size() < 2)
                m.typedLine += QChar(u'0' + (key - Qt::Key_0));
            break;
        }
    }
    void run(const Model &m, TForm1 &f) const override
    {
        QTest::keyClick(giveQuestionTheKeyboard(m, f), Qt::Key(key));
        compareAfter(*this, m, f);
    }
    void show(std::ostream &os) const override
    {
        os << "line key " << QKeySequence(key).toString().toStdString();
    }
};

// F8 or Page Down while predicting by hand, more often than the run's other keys, so that a
// lesson in the mode goes through its questions.
struct NextInTheMode : PressRunKey {
    NextInTheMode()
        : PressRunKey(*rc::gen::elementOf(std::vector<int>{0, 2}), BoxReply())
    {}
    void checkPreconditions(const Model &m) const override { RC_PRE(m.predicting && canNext(m)); }
};

using Sequence = rc::state::Commands<Command>;

auto commands()
{
    return rc::state::gen::execOneOfWithArgs<
        Click, Click, PressRunKey, PressRunKey, PressZoomKey, SwitchTab, Tick, Tick, Tick,
        ToggleTable, ChooseLine, ChooseLine, RunToLine, RunToLine, PressTableKey, ActivateMain,
        // «Предскажи шаг»: the answers, each only while its question is open, and Next in the
        // mode, weighted so that a lesson in the mode goes past the loop's first pass.
        TogglePredicting, TypeInCell, TypeInCell, TypeInCell, TypeInCell, TypeInCell, EnterAnswer,
        EnterAnswer, EnterAnswer, EnterAnswer, EnterAnswer, EscapeQuestion, EscapeQuestion,
        PressTruthKey, PressTruthKey, PressTruthKey, TruthArrow, ClickTruth, ClickTruth, LineKey,
        LineKey, LineKey, LineKey, LineKey, NextInTheMode, NextInTheMode, NextInTheMode,
        NextInTheMode, NextInTheMode, NextInTheMode, NextInTheMode, NextInTheMode>();
}

// A fresh window, shown and active, and the reference of its start.
std::unique_ptr<TForm1> freshWindow()
{
    auto f = std::make_unique<TForm1>();
    if (!showActive(*f))
        return nullptr;
    return f;
}

Model startModel()
{
    Model m;
    m.next = 7;
    return m;
}

} // namespace

class tst_Monkey : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(missingDesignFaces().isEmpty(), qPrintable(missingDesignFaces()));
    }
    void referenceReadsNumbersAsTheProgramDoes_data();
    void referenceReadsNumbersAsTheProgramDoes();
    void regressions_data();
    void regressions();
    void randomLessons();
};

void tst_Monkey::referenceReadsNumbersAsTheProgramDoes_data()
{
    QTest::addColumn<QString>("entry");
    for (const QString &entry : entries)
        QTest::newRow(qPrintable(entry.left(20))) << entry;
}

// The reference's reading of N agrees with the program's on the entries the monkey types, so
// that a difference found later is the window's.
void tst_Monkey::referenceReadsNumbersAsTheProgramDoes()
{
    QFETCH(QString, entry);
    const StrToIntResult program = StrToInt(entry.left(255));
    const std::optional<qint32> reference = pascalStrToInt(entry.left(255));
    QCOMPARE(program.ok(), reference.has_value());
    if (reference)
        QCOMPARE(program.value, *reference);
}

Q_DECLARE_METATYPE(Sequence)

void tst_Monkey::regressions_data()
{
    QTest::addColumn<Sequence>("actions");
    const BoxReply none(QString(), probe::Answer::ClickOk); // no box comes
    const auto cmd = [](auto &&c) -> std::shared_ptr<const Command> {
        return std::make_shared<std::decay_t<decltype(c)>>(c);
    };
    enum { F8, F7, PageDown, F9, PauseKey, CtrlF2, PageUp, ShiftF8 };
    enum { Start = StartButton, Next = NextButton, Stop = StopButton, Pause = PauseButton };
    // Shrunk by RapidCheck from a lesson that caught n left marked read after a pass's
    // s := IntToStr(a) + s.
    QTest::newRow("F8 through a refused entry into a run's first pass") << Sequence{
        cmd(PressRunKey(F8, none)), cmd(PressRunKey(F8, BoxReply("1", probe::Answer::ClickOk))),
        cmd(PressRunKey(F8, none)), cmd(Click(Next, none)),
        cmd(Click(Next, none)),     cmd(Click(Next, none))};
    // Written by hand: a step back over the read step, whose box then opens again.
    QTest::newRow("back over the read step and its box again")
        << Sequence{cmd(Click(Start, none)),
                    cmd(Click(Next, BoxReply("6", probe::Answer::PressEnter))),
                    cmd(Click(Next, none)),
                    cmd(PressRunKey(PageUp, none)),
                    cmd(PressRunKey(ShiftF8, none)),
                    cmd(Click(Next, BoxReply(" 0x1F", probe::Answer::ClickOk))),
                    cmd(PressRunKey(CtrlF2, none))};
    // Written by hand: the run keys on the second tab, in full screen, Auto paused and resumed.
    QTest::newRow("full screen across a run and the second tab")
        << Sequence{cmd(PressZoomKey(0)),
                    cmd(PressZoomKey(3)),
                    cmd(Click(AutoButton, none)),
                    cmd(Tick(BoxReply("13", probe::Answer::ClickOk))),
                    cmd(SwitchTab(1)),
                    cmd(PressRunKey(PauseKey, none)),
                    cmd(PressRunKey(F7, none)),
                    cmd(PressZoomKey(4)),
                    cmd(SwitchTab(0)),
                    cmd(Click(Pause, none)),
                    cmd(Tick(none)),
                    cmd(Click(Stop, none))};
    // Written by hand: F4 with a declaration line chosen while stopped starts the run and stops
    // after the prompt, before the box; then to the loop's end, and Ctrl+F4 out of the loop.
    QTest::newRow("F4 from a declaration, then to the loop's end and out") << Sequence{
        cmd(ChooseLine(4)),         cmd(RunToLine(false, none)),
        cmd(ChooseLine(15)),        cmd(RunToLine(false, BoxReply("2", probe::Answer::ClickOk))),
        cmd(RunToLine(true, none)), cmd(RunToLine(true, none)),
        cmd(ChooseLine(17)),        cmd(RunToLine(false, none))};
    // Shrunk by RapidCheck from a lesson that caught F4 left out of the table window's keys.
    QTest::newRow("F4 while the table has the keyboard")
        << Sequence{cmd(ToggleTable(false)), cmd(PressTableKey(0)), cmd(ChooseLine(1)),
                    cmd(RunToLine(false, none))};
    // Written by hand: the table opened in a run, its keys, a step back, the run's keys while it
    // has the keyboard, closed and opened again.
    QTest::newRow("the trace table through a run")
        << Sequence{cmd(Click(Start, none)),
                    cmd(ToggleTable(false)),
                    cmd(PressTableKey(0)),
                    cmd(PressRunKey(F8, BoxReply("5", probe::Answer::PressEnter))),
                    cmd(PressRunKey(F8, none)),
                    cmd(PressTableKey(6)),
                    cmd(PressRunKey(ShiftF8, none)),
                    cmd(RunToLine(true, none)),
                    cmd(ToggleTable(true)),
                    cmd(ActivateMain()),
                    cmd(ToggleTable(false)),
                    cmd(PressRunKey(CtrlF2, none))};
    // Shrunk by RapidCheck from a lesson that caught the mode's line still asking the question
    // that Pause had left open, after the timer took the step.
    QTest::newRow("Pause with a question open, then the timer's step") << Sequence{
        cmd(TogglePredicting(0)), cmd(RunToLine(true, BoxReply("13", probe::Answer::PressEnter))),
        cmd(PressRunKey(PauseKey, none)), cmd(Tick(none))};
    // Written by hand: a run for N = 1 in the mode, each question answered another way: Enter on
    // nothing for s, a truth key, Next with a digit typed, s in quotes, Escape, the arrows to the
    // test's line, a click on «ложь» and on line 16; the summary at the end.
    // Written by hand: the line answered, the mode switched off with the truth open, and the
    // step played: no verdict shows.
    QTest::newRow("the mode off between the line and the truth")
        << Sequence{cmd(TogglePredicting(0)),
                    cmd(Click(Start, none)),
                    cmd(Click(Next, BoxReply("1", probe::Answer::PressEnter))),
                    cmd(PressRunKey(F8, none)),
                    cmd(EnterAnswer()),
                    cmd(PressRunKey(F8, none)),
                    cmd(PressTruthKey(1)),
                    cmd(PressRunKey(F8, none)),
                    cmd(EscapeQuestion()),
                    cmd(PressRunKey(F8, none)),
                    cmd(EscapeQuestion()),
                    cmd(PressRunKey(F8, none)),
                    cmd(EscapeQuestion()),
                    cmd(PressRunKey(F8, none)),
                    cmd(EnterAnswer()),
                    cmd(TogglePredicting(0)),
                    cmd(PressRunKey(F8, none))};
    // Written by hand: N = 6 through its three passes, each question answered right by keys
    // (the value typed and Enter, И, the line's number and Enter), then the result and the end.
    {
        Sequence run{cmd(TogglePredicting(0)), cmd(Click(Start, none)),
                     cmd(Click(Next, BoxReply("6", probe::Answer::PressEnter)))};
        const auto add = [&](std::initializer_list<std::shared_ptr<const Command>> cs) {
            run.insert(run.end(), cs);
        };
        const auto value = [&](const char *typed) {
            add({cmd(PressRunKey(F8, none)), cmd(TypeInCell(QString::fromLatin1(typed))),
                 cmd(EnterAnswer())});
        };
        const auto line = [&](int k) {
            add({cmd(LineKey(Qt::Key_0 + k / 10)), cmd(LineKey(Qt::Key_0 + k % 10)),
                 cmd(EnterAnswer())});
        };
        value(""); // s := ''
        for (const auto &[a, s, n] :
             {std::tuple{"0", "0", "3"}, {"1", "10", "1"}, {"1", "110", "0"}}) {
            add({cmd(PressRunKey(F8, none)), cmd(PressTruthKey(0))});
            value(a);
            value(s);
            value(n);
            add({cmd(PressRunKey(F8, none))});
            line(10);
        }
        add({cmd(PressTruthKey(4)), cmd(PressRunKey(F8, none))});
        line(16);
        add({cmd(PressRunKey(F8, none)), cmd(PressRunKey(F8, none))});
        QTest::newRow("N = 6 in the mode, every answer right") << run;
    }
    QTest::newRow("a run in the mode answered every way")
        << Sequence{cmd(TogglePredicting(0)),
                    cmd(Click(Start, none)),
                    cmd(Click(Next, BoxReply("1", probe::Answer::PressEnter))),
                    cmd(PressRunKey(F8, none)),
                    cmd(EnterAnswer()),
                    cmd(PressRunKey(PageDown, none)),
                    cmd(PressTruthKey(0)),
                    cmd(PressRunKey(F8, none)),
                    cmd(PressRunKey(F8, none)),
                    cmd(TypeInCell(QStringLiteral("1"))),
                    cmd(PressRunKey(F8, none)),
                    cmd(PressRunKey(F8, none)),
                    cmd(TypeInCell(QStringLiteral("'1'"))),
                    cmd(EnterAnswer()),
                    cmd(Click(Next, none)),
                    cmd(EscapeQuestion()),
                    cmd(PressRunKey(F8, none)),
                    cmd(LineKey(Qt::Key_Up)),
                    cmd(LineKey(Qt::Key_Up)),
                    cmd(LineKey(Qt::Key_Up)),
                    cmd(LineKey(Qt::Key_Up)),
                    cmd(PressRunKey(F8, none)),
                    cmd(ClickTruth(false)),
                    cmd(PressRunKey(F8, none)),
                    cmd(ChooseLine(16)),
                    cmd(PressRunKey(F8, none))};
    // Written by hand: a step back with the line answered and the truth open forgets the line's
    // answer and the step before; the mode switched off with a question open, and on again.
    QTest::newRow("back from the truth after the line, the mode off and on")
        << Sequence{cmd(TogglePredicting(1)),
                    cmd(PressRunKey(F8, none)),
                    cmd(PressRunKey(F8, BoxReply("2", probe::Answer::ClickOk))),
                    cmd(PressRunKey(F8, none)),
                    cmd(EnterAnswer()),
                    cmd(PressRunKey(F8, none)),
                    cmd(ClickTruth(true)),
                    cmd(PressRunKey(F8, none)),
                    cmd(TypeInCell(QStringLiteral("0"))),
                    cmd(EnterAnswer()),
                    cmd(PressRunKey(F8, none)),
                    cmd(EnterAnswer()),
                    cmd(PressRunKey(F8, none)),
                    cmd(TypeInCell(QStringLiteral(" 01 "))),
                    cmd(EnterAnswer()),
                    cmd(PressRunKey(F8, none)),
                    cmd(LineKey(Qt::Key_1)),
                    cmd(LineKey(Qt::Key_0)),
                    cmd(PressRunKey(F8, none)),
                    cmd(PressRunKey(PageUp, none)),
                    cmd(PressRunKey(F8, none)),
                    cmd(TogglePredicting(0)),
                    cmd(PressRunKey(F8, none)),
                    cmd(TogglePredicting(0)),
                    cmd(PressRunKey(F8, none))};
}

// Lessons worth keeping: ones that went wrong, as RapidCheck shrank them, and paths through
// the window's corners.
void tst_Monkey::regressions()
{
    QFETCH(Sequence, actions);
    std::unique_ptr<TForm1> f = freshWindow();
    QVERIFY(f);
    try {
        rc::state::runAll(actions, startModel(), *f);
    } catch (const rc::detail::CaseResult &result) {
        QFAIL(result.description.c_str());
    }
}

void tst_Monkey::randomLessons()
{
    qint64 actions = 0;
    answersPlayed = 0;
    QElapsedTimer clock;
    clock.start();
    const bool passed = rc::check("a lesson of random actions shows what the reference says", [&] {
        std::unique_ptr<TForm1> f = freshWindow();
        RC_ASSERT(f != nullptr);
        // Half the lessons begin as a class that predicts does: F6, Start, and N for the box;
        // the rest is random. The others begin at the window's start.
        const bool predicting = *rc::gen::arbitrary<bool>();
        const std::string n =
            *rc::gen::elementOf(std::vector<std::string>{"13", "6", "1", "0", "2147483647"});
        Model begun = startModel();
        if (predicting) {
            const Sequence opening{
                std::make_shared<TogglePredicting>(0),
                std::make_shared<Click>(StartButton, BoxReply(QString(), probe::Answer::ClickOk)),
                std::make_shared<Click>(
                    NextButton, BoxReply(QString::fromStdString(n), probe::Answer::PressEnter))};
            rc::state::runAll(opening, begun, *f);
            for (const auto &c : opening)
                c->apply(begun);
        }
        const auto sequence = *rc::state::gen::commands(begun, commands());
        actions += qsizetype(sequence.size());
        rc::state::runAll(sequence, begun, *f);
    });
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    qInfo("monkey: %lld actions in %.1f s, %.0f actions per second; %lld questions answered",
          actions, seconds, double(actions) / seconds, answersPlayed);
    QVERIFY2(passed, "a sequence of actions made the window differ from the reference (above)");
}

QTEST_MAIN(tst_Monkey)
#include "tst_monkey.moc"
