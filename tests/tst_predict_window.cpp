// «Предскажи шаг» in the real window: F6 turns it on and off and with it off the window is as
// before; each question opens in place before its step (a cell's edit, the truth's two choices,
// the line's frame), is answered by keys as a user types them, judged at once, and the score and
// the summary show; Escape skips, Next answers what is typed, a step back forgets an answer.

#include "accessible.h"
#include "formprobe.h"
#include "handout.h"
#include "predictor.h"
#include "traceexport.h"
#include "tracemodel.h"
#include "tracewindow.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace probe;

namespace {

// A PDF's text as poppler's pdftotext reads it, lines as it lays them out.
QString pdfText(const QByteArray &pdf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("handout.pdf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
        return QString();
    file.close();
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                     path, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

QLabel *modeLine(TForm1 &f)
{
    return f.findChild<QLabel *>(QStringLiteral("predictLine"));
}

QLineEdit *cellEdit(TForm1 &f)
{
    return f.findChild<QLineEdit *>(QStringLiteral("predictAnswer"));
}

QWidget *named(TForm1 &f, const char *name)
{
    return f.findChild<QWidget *>(QString::fromLatin1(name));
}

std::optional<QuestionKind> openKind(TForm1 &f)
{
    const std::optional<Question> q = f.predictor()->openQuestion();
    return q ? std::optional(q->kind) : std::nullopt;
}

// Starts a run in the mode and enters n, by keys alone: F6, Page Down for Start, Page Down for
// the read step and its box.
bool startInTheMode(TForm1 &f, const QString &n)
{
    if (!showActive(f))
        return false;
    pressKey(f, Qt::Key_F6);
    pressKey(f, Qt::Key_PageDown);
    {
        const BoxAnswer box = expectInputBox(n, probe::Answer::PressEnter);
        pressKey(f, Qt::Key_PageDown);
        if (!box.answered())
            return false;
    }
    return activate(f);
}

// Answers the open question by the keys a student would press: the text typed into the cell
// and Enter, a letter for the truth, the line's number and Enter.
void answerByKeys(TForm1 &f, const QString &given)
{
    if (!openKind(f)) {
        QTest::qFail("no question is open", __FILE__, __LINE__);
        return;
    }
    switch (*openKind(f)) {
    case QuestionKind::Value:
        QTest::keyClicks(QApplication::focusWidget(), given);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        break;
    case QuestionKind::Truth:
        QTest::keyClicks(QApplication::focusWidget(), given == QStringLiteral("истина")
                                                          ? QStringLiteral("t")
                                                          : QStringLiteral("f"));
        break;
    case QuestionKind::NextLine:
        QTest::keyClicks(QApplication::focusWidget(), given);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        break;
    }
}

// Steps on by Page Down, answering each question right, until a question of kind is open
// (Value: the one about cell), at most to the end of the run.
bool goToQuestion(TForm1 &f, QuestionKind kind, Cell cell = Cell::N)
{
    for (int guard = 0; guard < 100 && f.bbNext->isEnabled(); ++guard) {
        if (const std::optional<Question> q = f.predictor()->openQuestion()) {
            if (q->kind == kind && (kind != QuestionKind::Value || q->cell == cell))
                return true;
            answerByKeys(f, q->right);
            continue;
        }
        pressKey(f, Qt::Key_PageDown);
    }
    return false;
}

// The questions of a run for n as a teacher lists them, written apart from the program: the
// variable (or "truth", "line") and the right answer.
using Asked = std::pair<QString, QString>;

QList<Asked> referenceQuestions(qint64 n)
{
    QList<Asked> asked{{"s", ""}};
    QString s;
    for (bool first = true;; first = false) {
        if (!first)
            asked.append(Asked{"line", "10"});
        asked.append(Asked{"truth", n > 0 ? "истина" : "ложь"});
        if (n <= 0)
            break;
        const qint64 a = n % 2;
        s = QString::number(a) + s;
        n /= 2;
        asked.append(Asked{"a", QString::number(a)});
        asked.append(Asked{"s", s});
        asked.append(Asked{"n", QString::number(n)});
    }
    asked.append(Asked{"line", "16"});
    return asked;
}

QString spelledQuestion(const Question &q)
{
    switch (q.kind) {
    case QuestionKind::Value:
        return cellVariable(q.cell);
    case QuestionKind::Truth:
        return QStringLiteral("truth");
    case QuestionKind::NextLine:
        break;
    }
    return QStringLiteral("line");
}

} // namespace

class tst_PredictWindow : public QObject
{
    Q_OBJECT

private slots:
    void offLeavesTheWindowAsItWas();
    void wholeRunByKeyboard();
    void questionsInPlace();
    void wrongAnswerSaysBoth();
    void escapeSkipsAndNextAnswersTyped();
    void lineChosenByClickOrArrows();
    void stepBackForgetsTheAnswer();
    void survivesStartStopAndZoom();
    void answersInTheTraceTable();
    void pauseLetsTheTimerPlayUnasked();
    void escapeSkipsInFullScreen();
    void contextMenuSwitchesTheMode();
    void runToLineStopsAtAQuestion();
    void runToLineWaitsForTheOpenQuestion_data();
    void runToLineWaitsForTheOpenQuestion();
    void stopKeepsOnlyThePlayedStepsAnswers();
    void randomAnswersScoreAsTheReference_data();
    void randomAnswersScoreAsTheReference();
};

void tst_PredictWindow::offLeavesTheWindowAsItWas()
{
    TForm1 f;
    QVERIFY(showActive(f));
    const QImage before = f.grab().toImage();
    pressKey(f, Qt::Key_F6);
    QVERIFY(f.predictor()->isOn());
    QVERIFY(modeLine(f)->isVisible());
    QVERIFY(modeLine(f)->accessibleName().startsWith(QStringLiteral("Предскажи шаг")));
    QVERIFY(f.grab().toImage() != before);
    pressKey(f, Qt::Key_F6);
    QVERIFY(!f.predictor()->isOn());
    QCOMPARE(f.grab().toImage(), before);
}

// N = 13 by keys alone, every question answered right: 23 questions, the score after each,
// the summary at the end.
void tst_PredictWindow::wholeRunByKeyboard()
{
    TForm1 f;
    QVERIFY(startInTheMode(f, QStringLiteral("13")));
    int answered = 0;
    for (int guard = 0; guard < 100 && f.bbNext->isEnabled(); ++guard) {
        pressKey(f, Qt::Key_PageDown);
        while (const std::optional<Question> q = f.predictor()->openQuestion()) {
            answerByKeys(f, q->right);
            ++answered;
            QCOMPARE(modeLine(f)->accessibleName().contains(
                         QStringLiteral("Верно %1 из %1").arg(answered)),
                     true);
        }
    }
    QCOMPARE(answered, 23);
    QCOMPARE(screenLines(f).mid(1, 1), QStringList{screenResult("1101")});
    auto *summary = named(f, "predictSummary");
    QVERIFY(summary->isVisible());
    const QString told = static_cast<QLabel *>(summary)->text();
    QVERIFY2(told.contains(QStringLiteral("Верно 23 из 23")), qPrintable(told));
    QVERIFY2(told.contains(QStringLiteral("Условие цикла n > 0: 5 из 5")), qPrintable(told));
    QVERIFY2(told.contains(QStringLiteral("Следующая строка: 5 из 5")), qPrintable(told));
    QVERIFY2(told.contains(QStringLiteral("Присваивания s: 5 из 5")), qPrintable(told));
    // A screen reader hears the summary.
    QCOMPARE(toldText(&f), summary->property("text").toString());
}

void tst_PredictWindow::questionsInPlace()
{
    TForm1 f;
    QVERIFY(startInTheMode(f, QStringLiteral("13")));
    QCOMPARE(f.highlightedLine(), 8);
    // s := '': the cell s becomes an edit with the caret, before the step is drawn.
    pressKey(f, Qt::Key_PageDown);
    QCOMPARE(f.highlightedLine(), 8);
    QCOMPARE(openKind(f), QuestionKind::Value);
    QVERIFY(cellEdit(f)->isVisible());
    QVERIFY(cellEdit(f)->hasFocus());
    QCOMPARE(cellEdit(f)->geometry().center(), f.z_s->geometry().center());
    QVERIFY(modeLine(f)->accessibleName().contains(QStringLiteral("Чему будет равно s?")));
    // Enter with nothing typed is the empty string: right, and the step plays.
    QTest::keyClick(cellEdit(f), Qt::Key_Return);
    QCOMPARE(f.highlightedLine(), 9);
    QVERIFY(!cellEdit(f)->isVisible());
    QVERIFY(modeLine(f)->accessibleName().contains(QStringLiteral("Верно: s := ''")));
    auto *mark = static_cast<QLabel *>(named(f, "predictMark"));
    QVERIFY(mark->isVisible());
    QCOMPARE(mark->text(), QStringLiteral("Верно"));
    // The test: two choices by the loop's line; «истина» clicked.
    pressKey(f, Qt::Key_PageDown);
    QCOMPARE(openKind(f), QuestionKind::Truth);
    auto *yes = f.findChild<QPushButton *>(QStringLiteral("predictTrue"));
    QVERIFY(yes->isVisible());
    const QRect row10 = f.listingRowRect(10).translated(f.CodePanel->mapTo(&f, QPoint(0, 0)));
    const QPoint yesAt = yes->mapTo(&f, yes->rect().center());
    QVERIFY(yesAt.y() >= row10.top() && yesAt.y() <= row10.bottom());
    QTest::mouseClick(yes, Qt::LeftButton);
    QCOMPARE(f.highlightedLine(), 10);
    QVERIFY(modeLine(f)->accessibleName().contains(QStringLiteral("Верно 2 из 2")));
}

void tst_PredictWindow::wrongAnswerSaysBoth()
{
    TForm1 f;
    QVERIFY(startInTheMode(f, QStringLiteral("13")));
    for (const QString &given :
         {QString(), QStringLiteral("истина"), QStringLiteral("1"), QStringLiteral("1")}) {
        pressKey(f, Qt::Key_PageDown);
        answerByKeys(f, given);
    }
    pressKey(f, Qt::Key_PageDown);
    QCOMPARE(f.predictor()->openQuestion()->cell, Cell::N);
    answerByKeys(f, QStringLiteral("7"));
    QCOMPARE(f.z_n->caption(), QStringLiteral("6")); // the true value shows, as always
    const QString told = QStringLiteral("Вы ответили 7; верно 6: n := n div 2 = 13 div 2 = 6");
    QVERIFY2(modeLine(f)->accessibleName().contains(told),
             qPrintable(modeLine(f)->accessibleName()));
    QVERIFY(modeLine(f)->accessibleName().contains(QStringLiteral("Верно 4 из 5")));
    QWidget *mark = named(f, "predictMark");
    QCOMPARE(static_cast<QLabel *>(mark)->text(), QStringLiteral("Неверно"));
    QCOMPARE(mark->grab().toImage().pixelColor(2, 2), QColor(192, 0, 0));
    QVERIFY2(toldText(&f).startsWith(told), qPrintable(toldText(&f)));
    // «06» is six, blanks around allowed.
    pressKey(f, Qt::Key_PageDown);
    answerByKeys(f, QStringLiteral("10")); // the line after the body
    answerByKeys(f, QStringLiteral("истина"));
    pressKey(f, Qt::Key_PageDown);
    answerByKeys(f, QStringLiteral(" 00 "));
    QVERIFY(modeLine(f)->accessibleName().contains(QStringLiteral("Верно 7 из 8")));
}

void tst_PredictWindow::escapeSkipsAndNextAnswersTyped()
{
    TForm1 f;
    QVERIFY(startInTheMode(f, QStringLiteral("13")));
    pressKey(f, Qt::Key_PageDown);
    QTest::keyClick(cellEdit(f), Qt::Key_Escape);
    QCOMPARE(f.highlightedLine(), 9); // the step played
    QVERIFY(modeLine(f)->accessibleName().contains(QStringLiteral("Пропущено; верно ''")));
    QVERIFY(modeLine(f)->accessibleName().contains(QStringLiteral("Верно 0 из 1")));
    pressKey(f, Qt::Key_PageDown);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_T);
    // a := n mod 2: Page Down with nothing typed does nothing; with a digit typed it answers.
    pressKey(f, Qt::Key_PageDown);
    QCOMPARE(openKind(f), QuestionKind::Value);
    pressKey(f, Qt::Key_PageDown);
    QCOMPARE(openKind(f), QuestionKind::Value);
    QCOMPARE(f.highlightedLine(), 10);
    QTest::keyClicks(cellEdit(f), QStringLiteral("1"));
    pressKey(f, Qt::Key_PageDown);
    QCOMPARE(f.highlightedLine(), 12);
    QVERIFY(modeLine(f)->accessibleName().contains(QStringLiteral("Верно 2 из 3")));
}

void tst_PredictWindow::lineChosenByClickOrArrows()
{
    TForm1 f;
    QVERIFY(startInTheMode(f, QStringLiteral("1")));
    for (const QString &given : {QString(), QStringLiteral("истина"), QStringLiteral("1"),
                                 QStringLiteral("1"), QStringLiteral("0")}) {
        pressKey(f, Qt::Key_PageDown);
        answerByKeys(f, given);
    }
    QCOMPARE(f.highlightedLine(), 14);
    pressKey(f, Qt::Key_PageDown);
    QCOMPARE(openKind(f), QuestionKind::NextLine);
    QVERIFY(modeLine(f)->accessibleName().contains(
        QStringLiteral("Какая строка выполнится следующей?")));
    QWidget *frame = named(f, "predictLineChoice");
    QVERIFY(frame->isVisible());
    QVERIFY(frame->hasFocus());
    // The frame starts on the line just executed; Down goes to "end;", which is wrong.
    QTest::keyClick(frame, Qt::Key_Down);
    QTest::keyClick(frame, Qt::Key_Return);
    QVERIFY(modeLine(f)->accessibleName().contains(
        QStringLiteral("n > 0: истина или ложь? (И/Л) · строка 15: неверно (10)")));
    QCOMPARE(f.predictor()->predictions().answers().last().verdict, Verdict::Wrong);
    QCOMPARE(f.predictor()->predictions().answers().last().given, QStringLiteral("15"));
    QCOMPARE(f.highlightedLine(), 14); // the truth still to answer
    QCOMPARE(f.chosenLine(), 0);
    answerByKeys(f, QStringLiteral("ложь"));
    QCOMPARE(f.highlightedLine(), 10);
    // After the false test: a click on line 16 answers.
    pressKey(f, Qt::Key_PageDown);
    QCOMPARE(openKind(f), QuestionKind::NextLine);
    QTest::mouseClick(f.CodePanel, Qt::LeftButton, {}, f.listingRowRect(16).center());
    QCOMPARE(f.highlightedLine(), 16);
    QCOMPARE(f.predictor()->predictions().answers().last().verdict, Verdict::Right);
    QCOMPARE(f.chosenLine(), 0); // the click chose nothing to run to
}

void tst_PredictWindow::stepBackForgetsTheAnswer()
{
    TForm1 f;
    QVERIFY(startInTheMode(f, QStringLiteral("13")));
    pressKey(f, Qt::Key_PageDown);
    answerByKeys(f, QString());
    pressKey(f, Qt::Key_PageDown);
    answerByKeys(f, QStringLiteral("ложь"));
    QVERIFY(modeLine(f)->accessibleName().contains(QStringLiteral("Верно 1 из 2")));
    pressKey(f, Qt::Key_PageUp);
    QCOMPARE(f.highlightedLine(), 9);
    QVERIFY(modeLine(f)->accessibleName().contains(QStringLiteral("Верно 1 из 1")));
    // Back with a question open closes it and undoes the step before it.
    pressKey(f, Qt::Key_PageDown);
    QCOMPARE(openKind(f), QuestionKind::Truth);
    pressKey(f, Qt::Key_PageUp);
    QVERIFY(!f.predictor()->openQuestion());
    QCOMPARE(f.highlightedLine(), 8);
    QCOMPARE(f.predictor()->predictions().answers().size(), 0);
    QVERIFY(!modeLine(f)->accessibleName().contains(QStringLiteral("Верно")));
}

void tst_PredictWindow::survivesStartStopAndZoom()
{
    TForm1 f;
    QVERIFY(startInTheMode(f, QStringLiteral("13")));
    pressKey(f, Qt::Key_PageDown);
    QVERIFY(cellEdit(f)->isVisible());
    pressKey(f, QKeyCombination(Qt::CTRL, Qt::Key_Plus));
    TRY_VERIFY(f.designFactor() > 1);
    QCOMPARE(cellEdit(f)->geometry().center(), f.z_s->geometry().center());
    QCOMPARE(modeLine(f)->geometry(), f.Label4->geometry());
    pressKey(f, QKeyCombination(Qt::CTRL, Qt::Key_F2));
    QVERIFY(!cellEdit(f)->isVisible());
    QVERIFY(f.predictor()->isOn());
    QVERIFY(modeLine(f)->isVisible());
    pressKey(f, QKeyCombination(Qt::CTRL, Qt::Key_0));
    TRY_COMPARE(f.designFactor(), 1.0);
    // The truth's buttons stay on the loop's line through a zoom.
    pressKey(f, Qt::Key_PageDown); // Start
    {
        const BoxAnswer box = expectInputBox(QStringLiteral("13"), probe::Answer::PressEnter);
        pressKey(f, Qt::Key_PageDown);
        QVERIFY(box.answered());
    }
    QVERIFY(activate(f));
    pressKey(f, Qt::Key_PageDown);
    answerByKeys(f, QString());
    pressKey(f, Qt::Key_PageDown);
    QCOMPARE(openKind(f), QuestionKind::Truth);
    pressKey(f, QKeyCombination(Qt::CTRL, Qt::Key_Plus));
    TRY_VERIFY(f.designFactor() > 1);
    auto *yes = f.findChild<QPushButton *>(QStringLiteral("predictTrue"));
    const QRect row10 = f.listingRowRect(10).translated(f.CodePanel->mapTo(&f, QPoint(0, 0)));
    QVERIFY(row10.contains(yes->mapTo(&f, yes->rect().center())));
    pressKey(f, QKeyCombination(Qt::CTRL, Qt::Key_F2));
    pressKey(f, Qt::Key_PageDown); // Start
    QVERIFY(f.predictor()->isOn());
    QCOMPARE(f.predictor()->predictions().answers().size(), 0);
}

// The table gets a column of answers while the mode is on or answers exist; its button is the
// same switch as F6; the CSV carries the answers.
void tst_PredictWindow::answersInTheTraceTable()
{
    TForm1 f;
    QVERIFY(showActive(f));
    pressKey(f, Qt::Key_F12);
    TRY_VERIFY(f.traceWindow() && f.traceWindow()->isVisible());
    const TraceModel *model = f.traceModel();
    QCOMPARE(model->columnCount(), int(TraceModel::Columns));
    auto *button = f.traceWindow()->findChild<QPushButton *>(QStringLiteral("predictButton"));
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(f.predictor()->isOn());
    QVERIFY(button->isChecked());
    QCOMPARE(model->columnCount(), TraceModel::Prediction + 1);
    QCOMPARE(model->headerData(TraceModel::Prediction, Qt::Horizontal).toString(),
             QStringLiteral("Ответ"));
    QVERIFY(activate(f));
    pressKey(f, Qt::Key_PageDown);
    {
        const BoxAnswer box = expectInputBox(QStringLiteral("13"), probe::Answer::PressEnter);
        pressKey(f, Qt::Key_PageDown);
        QVERIFY(box.answered());
    }
    QVERIFY(activate(f));
    pressKey(f, Qt::Key_PageDown);
    answerByKeys(f, QStringLiteral("0"));
    const QModelIndex answer = model->index(model->rowCount() - 1, TraceModel::Prediction);
    QCOMPARE(answer.data().toString(), QStringLiteral("'0': неверно ('')"));
    QCOMPARE(answer.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(192, 0, 0));
    QVERIFY(QString::fromUtf8(traceAsCsv(*model)).contains(QStringLiteral(";Ответ\r\n")));
    QVERIFY(QString::fromUtf8(traceAsCsv(*model)).contains(QStringLiteral(";'0': неверно ('')")));
    // The handout has the answers' column, a line for the student's name and the score by kind
    // (read back by poppler's pdftotext, where it is: not under Wine).
    if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        const QString handout = pdfText(handoutPdf(*model));
        QVERIFY(handout.contains(QStringLiteral("Ответ")));
        QVERIFY(handout.contains(QStringLiteral("Ученик:")));
        QVERIFY(handout.contains(QStringLiteral("Верно 0 из 1")));
        QVERIFY(handout.contains(QStringLiteral("Присваивания s: 0 из 1 (неверно 1)")));
    }
    // Off with answers, the column stays until a new run starts.
    pressKey(f, Qt::Key_F6);
    QVERIFY(!button->isChecked());
    QCOMPARE(model->columnCount(), TraceModel::Prediction + 1);
    pressKey(f, QKeyCombination(Qt::CTRL, Qt::Key_F2));
    pressKey(f, Qt::Key_PageDown);
    QCOMPARE(model->columnCount(), int(TraceModel::Columns));
}

// Pause with a question open hands the run to the timer: the question goes unanswered and
// uncounted, and the steps come unasked.
void tst_PredictWindow::pauseLetsTheTimerPlayUnasked()
{
    TForm1 f;
    QVERIFY(startInTheMode(f, QStringLiteral("13")));
    pressKey(f, Qt::Key_PageDown);
    QCOMPARE(openKind(f), QuestionKind::Value);
    pressKey(f, Qt::Key_Pause);
    TRY_COMPARE_WITH_TIMEOUT(f.highlightedLine(), 10, 5000);
    QVERIFY(!f.predictor()->openQuestion());
    QVERIFY(!cellEdit(f)->isVisible());
    QCOMPARE(f.predictor()->predictions().answers().size(), 0);
    // Pause again: back by hand, and the next step asks.
    pressKey(f, Qt::Key_Pause);
    pressKey(f, Qt::Key_PageDown);
    QVERIFY(f.predictor()->openQuestion());
}

// In full screen Escape is the window's key for leaving it; with a question open it skips.
void tst_PredictWindow::escapeSkipsInFullScreen()
{
    TForm1 f;
    QVERIFY(startInTheMode(f, QStringLiteral("13")));
    pressKey(f, Qt::Key_F11);
    TRY_VERIFY(f.isFullScreen());
    QVERIFY(activate(f));
    pressKey(f, Qt::Key_PageDown);
    QVERIFY(cellEdit(f)->hasFocus());
    QCOMPARE(cellEdit(f)->geometry().center(), f.z_s->geometry().center());
    pressKey(f, Qt::Key_Escape);
    QCOMPARE(f.predictor()->predictions().answers().size(), 1);
    QCOMPARE(f.predictor()->predictions().answers().first().verdict, Verdict::Skipped);
    QVERIFY(f.isFullScreen());
    pressKey(f, Qt::Key_Escape); // no question: the window's own again
    TRY_VERIFY(!f.isFullScreen());
}

// The main window's context menu holds the switch, checked while the mode is on.
void tst_PredictWindow::contextMenuSwitchesTheMode()
{
    TForm1 f;
    QVERIFY(showActive(f));
    QString offered;
    QTimer::singleShot(0, &f, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *action : menu->actions()) {
            offered += action->text();
            if (action->text() == QStringLiteral("Предскажи шаг"))
                action->trigger();
        }
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(500, 300),
                            f.mapToGlobal(QPoint(500, 300)));
    deliverAsWindowSystem(f.Panel2, &event);
    QCOMPARE(offered, QStringLiteral("Предскажи шаг"));
    QVERIFY(f.predictor()->isOn());
    QVERIFY(f.findChild<QAction *>(QStringLiteral("predictKey"))->isChecked());
}

// F4 runs Next after Next; in the mode it stops where a question opens, the question open.
void tst_PredictWindow::runToLineStopsAtAQuestion()
{
    TForm1 f;
    QVERIFY(startInTheMode(f, QStringLiteral("13")));
    f.chooseLine(16);
    QSignalSpy presses(f.bbNext, &QAbstractButton::clicked);
    pressKey(f, Qt::Key_F4);
    QCOMPARE(openKind(f), QuestionKind::Value);
    QCOMPARE(f.highlightedLine(), 8);
    QVERIFY(cellEdit(f)->hasFocus());
    QCOMPARE(f.predictor()->predictions().answers().size(), 0);
    // The one Next that opened the question, and none after it.
    QCOMPARE(presses.count(), 1);
}

void tst_PredictWindow::runToLineWaitsForTheOpenQuestion_data()
{
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("typed");
    for (const QKeyCombination key :
         {QKeyCombination(Qt::Key_F4), QKeyCombination(Qt::CTRL, Qt::Key_F4)}) {
        const QByteArray name = QKeySequence(key).toString().toLatin1();
        QTest::addRow("%s, a's value, nothing typed", name.constData())
            << key << int(QuestionKind::Value) << int(Cell::A) << QString();
        QTest::addRow("%s, a's value, 7 typed", name.constData())
            << key << int(QuestionKind::Value) << int(Cell::A) << "7";
        QTest::addRow("%s, the test's truth", name.constData())
            << key << int(QuestionKind::Truth) << 0 << QString();
        QTest::addRow("%s, the next line", name.constData())
            << key << int(QuestionKind::NextLine) << 0 << QString();
    }
}

// F4 and Ctrl+F4 with a question open leave it open and unanswered, whatever is typed: no
// press of Next (a loop of them once pressed Next a thousand times), the same step, the typed
// text kept, a note on the mode line; once answered, F4 runs on to the next question.
void tst_PredictWindow::runToLineWaitsForTheOpenQuestion()
{
    QFETCH(QKeyCombination, key);
    QFETCH(int, kind);
    QFETCH(int, cell);
    QFETCH(QString, typed);
    TForm1 f;
    QVERIFY(startInTheMode(f, QStringLiteral("13")));
    f.chooseLine(16);
    QVERIFY(goToQuestion(f, QuestionKind(kind), Cell(cell)));
    const Question open = *f.predictor()->openQuestion();
    if (!typed.isEmpty())
        QTest::keyClicks(cellEdit(f), typed);
    const QStringList before = visibleState(f);
    const int rows = f.traceModel()->rowCount();
    const qsizetype answers = f.predictor()->predictions().answers().size();
    QSignalSpy presses(f.bbNext, &QAbstractButton::clicked);

    pressKey(f, key);
    QCOMPARE(presses.count(), 0);
    QVERIFY(f.predictor()->openQuestion());
    QCOMPARE(f.predictor()->openQuestion()->kind, open.kind);
    QCOMPARE(f.predictor()->openQuestion()->right, open.right);
    QCOMPARE(f.predictor()->predictions().answers().size(), answers);
    QCOMPARE(f.traceModel()->rowCount(), rows);
    QCOMPARE(visibleState(f), before);
    if (open.kind == QuestionKind::Value)
        QCOMPARE(cellEdit(f)->text(), typed);
    QVERIFY2(modeLine(f)->accessibleName().contains(QStringLiteral("Сначала ответьте на вопрос")),
             qPrintable(modeLine(f)->accessibleName()));

    answerByKeys(f, open.right);
    while (f.predictor()->openQuestion()) // the line's question has the truth's after it
        answerByKeys(f, f.predictor()->openQuestion()->right);
    QVERIFY(!modeLine(f)->accessibleName().contains(QStringLiteral("Сначала ответьте")));
    presses.clear();
    pressKey(f, Qt::Key_F4);
    QVERIFY(f.predictor()->openQuestion());
    QCOMPARE(presses.count(), 1);
}

// A Stop ends the run where it stands: the next line's answer, given with the test's truth still
// to come, was for a step that never plays, and goes; the answers of the steps played stay,
// and the score on the mode line is theirs.
void tst_PredictWindow::stopKeepsOnlyThePlayedStepsAnswers()
{
    TForm1 f;
    QVERIFY(startInTheMode(f, QStringLiteral("13")));
    QVERIFY(goToQuestion(f, QuestionKind::NextLine));
    const qsizetype played = f.predictor()->predictions().answers().size();
    QVERIFY(played > 0);
    const QString score = QStringLiteral("Верно %1 из %1").arg(played);
    QVERIFY(modeLine(f)->accessibleName().contains(score));
    answerByKeys(f, QStringLiteral("10"));
    QCOMPARE(openKind(f), QuestionKind::Truth);
    QCOMPARE(f.predictor()->predictions().answers().size(), played + 1);

    pressKey(f, QKeyCombination(Qt::CTRL, Qt::Key_F2));
    QVERIFY(f.bbStart->isEnabled());
    QVERIFY(!f.predictor()->openQuestion());
    QCOMPARE(f.predictor()->predictions().answers().size(), played);
    QVERIFY2(modeLine(f)->accessibleName().contains(score),
             qPrintable(modeLine(f)->accessibleName()));
    QVERIFY(!named(f, "predictMark")->isVisible());
    const TraceModel *model = f.traceModel();
    QCOMPARE(model->index(model->rowCount() - 1, TraceModel::Prediction).data().toString(),
             QStringLiteral("6: верно"));
}

void tst_PredictWindow::randomAnswersScoreAsTheReference_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<quint32>("seed");
    QTest::newRow("thirteen") << "13" << 1u;
    QTest::newRow("thirteen, other answers") << "13" << 2u;
    QTest::newRow("zero: the loop never runs") << "0" << 3u;
    QTest::newRow("the longest N") << "2147483647" << 4u;
    QTest::newRow("a power of two") << "1024" << 5u;
}

// Each question answered at random, right (in an odd spelling now and then), wrong or skipped,
// by Enter, by Page Down, by Escape or by a click; the questions come as the reference lists
// them, and the score and each kind's tally are the reference's.
void tst_PredictWindow::randomAnswersScoreAsTheReference()
{
    QFETCH(QString, entry);
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    const QList<Asked> reference = referenceQuestions(entry.toLongLong());
    TForm1 f;
    QVERIFY(startInTheMode(f, entry));
    int asked = 0;
    int right = 0;
    QMap<QString, int> rightOf;
    QMap<QString, int> askedOf;
    QList<Verdict> expected;
    for (int guard = 0; guard < 400 && f.bbNext->isEnabled(); ++guard) {
        pressKey(f, Qt::Key_PageDown);
        while (const std::optional<Question> q = f.predictor()->openQuestion()) {
            QVERIFY(asked < reference.size());
            const auto &[kind, answer] = reference[asked];
            QCOMPARE(spelledQuestion(*q), kind);
            ++asked;
            ++askedOf[kind];
            const quint32 how = random.bounded(4u); // right, right oddly, wrong, skipped
            expected << (how < 2 ? Verdict::Right : how == 2 ? Verdict::Wrong : Verdict::Skipped);
            QWidget *at = QApplication::focusWidget();
            if (how == 3) {
                QTest::keyClick(at, Qt::Key_Escape);
                continue;
            }
            if (how < 2) {
                ++right;
                ++rightOf[kind];
            }
            if (kind == QLatin1String("truth")) {
                const bool yes = (answer == QStringLiteral("истина")) == (how < 2);
                if (random.bounded(2u) == 0)
                    QTest::keyClicks(at, yes ? QStringLiteral("t") : QStringLiteral("0"));
                else
                    QTest::mouseClick(
                        f.findChild<QPushButton *>(yes ? "predictTrue" : "predictFalse"),
                        Qt::LeftButton);
                continue;
            }
            QString typed = answer;
            if (how == 1)
                typed = kind == QLatin1String("s") ? QStringLiteral("'%1'").arg(answer)
                                                   : QStringLiteral(" 0%1 ").arg(answer);
            if (how == 2)
                typed = kind == QLatin1String("s")      ? answer + QLatin1Char('0')
                        : kind == QLatin1String("line") ? QStringLiteral("15")
                                                        : QString::number(answer.toLongLong() + 1);
            if (kind == QLatin1String("line") && how == 1) {
                // Chosen by the arrows from the line just executed, and Enter.
                const int from = f.highlightedLine();
                const int to = answer.toInt();
                for (int k = from; k != to; k += to > from ? 1 : -1)
                    QTest::keyClick(at, to > from ? Qt::Key_Down : Qt::Key_Up);
                QTest::keyClick(at, Qt::Key_Return);
                continue;
            }
            QTest::keyClicks(at, typed);
            if (!typed.isEmpty() && random.bounded(2u) == 0)
                pressKey(f, Qt::Key_PageDown); // Next answers what is typed
            else
                QTest::keyClick(at, Qt::Key_Return);
        }
    }
    QCOMPARE(asked, int(reference.size()));
    const QList<::Answer> &given = f.predictor()->predictions().answers();
    QCOMPARE(given.size(), expected.size());
    for (qsizetype i = 0; i < given.size(); ++i)
        QVERIFY2(given[i].verdict == expected[i],
                 qPrintable(QStringLiteral("question %1 (%2), answered «%3»")
                                .arg(i + 1)
                                .arg(reference[i].first, given[i].given)));
    QVERIFY(!f.bbNext->isEnabled()); // the run ended
    QCOMPARE(f.predictor()->predictions().scoreText(),
             QStringLiteral("Верно %1 из %2").arg(right).arg(asked));
    const QString summary = named(f, "predictSummary")->property("text").toString();
    const std::pair<const char *, const char *> kinds[] = {{"truth", "Условие цикла n > 0"},
                                                           {"n", "Присваивания n"},
                                                           {"a", "Присваивания a"},
                                                           {"s", "Присваивания s"},
                                                           {"line", "Следующая строка"}};
    for (const auto &[kind, title] : kinds) {
        if (askedOf.value(kind) == 0)
            continue;
        const QString line = QStringLiteral("%1: %2 из %3")
                                 .arg(QString::fromUtf8(title))
                                 .arg(rightOf.value(kind))
                                 .arg(askedOf.value(kind));
        QVERIFY2(summary.contains(line), qPrintable(summary + QStringLiteral(" / ") + line));
    }
}

QTEST_MAIN(tst_PredictWindow)
#include "tst_predict_window.moc"
