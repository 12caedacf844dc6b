#pragma once

#include "predict.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QWidget;
class TForm1;

// «Предскажи шаг» in the window: F6, the window's context menu and the trace table's button turn
// it on and off. While it is on, Next asks before each step that changes something (the core
// says which question and what is right, predict.h), in place: the written cell becomes an edit
// with a caret, the test offers «истина» and «ложь» by the loop's line, and at the loop's turns a
// frame on the listing picks the next line. The answer is judged at once, the step then plays,
// and the line over the window shows the verdict and the score. With the mode off nothing of it
// is on screen and the window is as without it.
class Predictor : public QObject
{
public:
    explicit Predictor(TForm1 &form);

    // F6 and the context menu, made with the run's keys after the first frame.
    void setUpKeys();
    bool isOn() const { return m_on; }
    void setOn(bool on);
    void toggle() { setOn(!m_on); }

    // DoStep asks first: true when the step waits for a question (one was opened, or Next
    // answered the open one); false when it plays.
    bool asksBefore();
    // After DoStep drew and traced the step.
    void stepShown(const StepRecord &record);
    // After a step back and after Stop.
    void stepUndone();
    void runStopped();
    // F4 and Ctrl+F4 ask first: true when a question is open, which they leave open and
    // unanswered (they never answer for the student), saying so on the mode line.
    bool holdsRunToLine();

    const Predictions &predictions() const { return m_predictions; }
    // The question being asked, if any.
    std::optional<Question> openQuestion() const { return m_open; }
    // Answers the open question with the text typed or chosen; Escape's skip.
    void answer(const QString &given);
    void skip();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void openNext();
    void closeWidgets();
    void record(const Answer &answer);
    void playStep();
    void showVerdict(const Answer &answer, const QString &sentence);
    void showLine();
    void placeWidgets();
    void placeMark(int line);
    int stepNumberNext() const;
    void moveLineChoice(int line);
    QRect rowRect(int line) const;      // in CodePanel
    QRect sheetRowRect(int line) const; // in the sheet, where the overlays lie

    TForm1 &m_form;
    bool m_on = false;
    bool m_playing = false;
    Predictions m_predictions;
    QList<Question> m_pending;
    std::optional<Question> m_open;
    QList<Answer> m_justAnswered;
    int m_stepNumber = 0;
    QString m_told;    // the last verdict, shown until the next question
    QString m_earlier; // the line's verdict, shown while the test's truth is asked
    QString m_waiting; // why F4 did nothing, shown until the question is answered
    QString m_typedLine;
    int m_lineChoice = 0;
    bool m_lineMoved = false;

    QLabel *m_modeLine = nullptr;
    QLineEdit *m_cellEdit = nullptr;
    QWidget *m_truth = nullptr;
    QWidget *m_lineFrame = nullptr;
    QLabel *m_mark = nullptr;
    QLabel *m_summary = nullptr;
    int m_markLine = 0;
    QAction *m_toggle = nullptr;
};
