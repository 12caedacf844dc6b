// «Предскажи шаг» in the window: the questions asked in place before a step, the verdicts, the
// score and the summary. What is asked and what is right is the core's (predict.h); this only
// asks and draws, on widgets of its own that lie over the window's and are hidden while the mode
// is off.

#include "predictor.h"

#include "Unit1.h"

#include "accessible.h"
#include "bitbtn.h"
#include "label.h"
#include "listing.h"
#include "panel.h"
#include "tracemodel.h"
#include "tracestep.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <algorithm>

namespace {

const QColor rightColour(0, 128, 0);
const QColor wrongColour(192, 0, 0);
const QColor skippedColour(112, 112, 112);
const QColor choiceFrameColour(128, 0, 0); // the cells' maroon
const QColor summaryBackground(255, 255, 225);

QColor verdictColour(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Right:
        return rightColour;
    case Verdict::Wrong:
        return wrongColour;
    case Verdict::Skipped:
        break;
    }
    return skippedColour;
}

// The frame on the listing line the student is choosing as the one that executes next.
class LineChoiceFrame : public QWidget
{
public:
    explicit LineChoiceFrame(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("predictLineChoice"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::StrongFocus);
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const int w = qMax(2, height() / 10);
        p.setPen(QPen(choiceFrameColour, w));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(rect()).adjusted(w / 2.0, w / 2.0, -w / 2.0, -w / 2.0));
    }
};

// The browser keeps F6 for its address bar; the page takes Shift+F6.
QKeySequence predictKey()
{
#ifdef Q_OS_WASM
    return QKeySequence(Qt::SHIFT | Qt::Key_F6);
#else
    return QKeySequence(Qt::Key_F6);
#endif
}

QString predictKeyName()
{
    return predictKey().toString(QKeySequence::PortableText);
}

QString keyText(const QKeyEvent *key)
{
    return key->text().toLower();
}

} // namespace

Predictor::Predictor(TForm1 &form)
    : QObject(&form)
    , m_form(form)
{}

// The widgets are made when the mode is first turned on: a window that never predicts pays
// nothing for them, its first frame least of all.
void Predictor::build()
{
    TForm1 &form = m_form;
    m_modeLine = new QLabel(form.Panel7);
    m_modeLine->setObjectName(QStringLiteral("predictLine"));
    m_modeLine->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    m_modeLine->setAutoFillBackground(true);
    // Its own roles: a child takes the window's Button background role otherwise.
    m_modeLine->setBackgroundRole(QPalette::Window);
    m_modeLine->setForegroundRole(QPalette::WindowText);
    m_modeLine->setTextFormat(Qt::PlainText);
    m_modeLine->hide();

    m_cellEdit = new QLineEdit(form.Panel2);
    m_cellEdit->setObjectName(QStringLiteral("predictAnswer"));
    m_cellEdit->setAlignment(Qt::AlignCenter);
    m_cellEdit->setFrame(false);
    m_cellEdit->setMaxLength(40);
    m_cellEdit->hide();
    m_cellEdit->installEventFilter(this);
    connect(m_cellEdit, &QLineEdit::returnPressed, this, [this] {
        // Nothing typed is no number; for s it is the empty string.
        if (m_open && (m_open->cell == Cell::S || !m_cellEdit->text().isEmpty()))
            answer(m_cellEdit->text());
    });

    m_truth = new QWidget(form.Демонстрация);
    m_truth->setObjectName(QStringLiteral("predictTruth"));
    auto *truthRow = new QHBoxLayout(m_truth);
    truthRow->setContentsMargins(0, 0, 0, 0);
    for (bool value : {true, false}) {
        auto *choice = new QPushButton(truthWord(value), m_truth);
        choice->setObjectName(value ? QStringLiteral("predictTrue")
                                    : QStringLiteral("predictFalse"));
        choice->setFocusPolicy(Qt::StrongFocus);
        choice->setToolTip(value ? QStringLiteral("истина — И, T или 1")
                                 : QStringLiteral("ложь — Л, F или 0"));
        choice->installEventFilter(this);
        connect(choice, &QPushButton::clicked, this, [this, value] { answer(truthWord(value)); });
        truthRow->addWidget(choice);
    }
    m_truth->hide();

    m_lineFrame = new LineChoiceFrame(form.Демонстрация);
    m_lineFrame->installEventFilter(this);

    m_mark = new QLabel(form.Демонстрация);
    m_mark->setObjectName(QStringLiteral("predictMark"));
    m_mark->setAlignment(Qt::AlignCenter);
    m_mark->setAutoFillBackground(true);
    m_mark->setBackgroundRole(QPalette::Window);
    m_mark->setForegroundRole(QPalette::WindowText);
    m_mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_mark->hide();

    m_summary = new QLabel(form.Panel8);
    m_summary->setObjectName(QStringLiteral("predictSummary"));
    m_summary->setTextFormat(Qt::PlainText);
    m_summary->setFrameShape(QFrame::Box);
    m_summary->setAutoFillBackground(true);
    m_summary->setBackgroundRole(QPalette::Window);
    m_summary->setForegroundRole(QPalette::WindowText);
    m_summary->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_summary->setWordWrap(true);
    QPalette summaryPalette = m_summary->palette();
    summaryPalette.setColor(QPalette::Window, summaryBackground);
    summaryPalette.setColor(QPalette::WindowText, Qt::black);
    m_summary->setPalette(summaryPalette);
    m_summary->hide();

    // After the chosen line's filter, so that a click that answers chooses nothing for F4.
    for (QWidget *watched :
         {static_cast<QWidget *>(form.Panel7), static_cast<QWidget *>(form.Panel2),
          static_cast<QWidget *>(form.CodePanel), static_cast<QWidget *>(form.NPanel),
          static_cast<QWidget *>(form.Panel8), static_cast<QWidget *>(form.z_n),
          static_cast<QWidget *>(form.z_a), static_cast<QWidget *>(form.z_s)})
        watched->installEventFilter(this);
    // The listing's rows take their new height after their panel at a zoom: placed again then.
    if (QWidget *rows = form.CodePanel->findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        rows->installEventFilter(this);
}

void Predictor::setUpKeys()
{
    m_toggle = new QAction(QStringLiteral("Предскажи шаг"), &m_form);
    m_toggle->setObjectName(QStringLiteral("predictKey"));
    m_toggle->setCheckable(true);
    m_toggle->setShortcut(predictKey());
    m_toggle->setShortcutContext(Qt::WindowShortcut);
    m_toggle->setAutoRepeat(false);
    connect(m_toggle, &QAction::triggered, this, [this] { toggle(); });
    m_form.addAction(m_toggle);

    m_form.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&m_form, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        QMenu menu(&m_form);
        menu.addAction(m_toggle);
        menu.exec(m_form.mapToGlobal(at));
    });

    const QString told = QStringLiteral("; предскажи шаг — ") + predictKeyName();
    for (BitBtn *button : {m_form.bbStart, m_form.bbNext}) {
        button->setToolTip(button->toolTip() + told);
        button->setAccessibleDescription(button->toolTip());
    }
}

void Predictor::setOn(bool on)
{
    if (on == m_on)
        return;
    if (!m_modeLine)
        build();
    m_on = on;
    if (m_toggle)
        m_toggle->setChecked(on);
    if (!on) {
        closeWidgets();
        m_open.reset();
        m_pending.clear();
        m_told.clear();
        m_mark->hide();
        m_summary->hide();
    }
    m_modeLine->setVisible(on);
    placeWidgets();
    showLine();
    announce(&m_form, on ? QStringLiteral("Режим «Предскажи шаг» включён")
                         : QStringLiteral("Режим «Предскажи шаг» выключен"));
}

int Predictor::stepNumberNext() const
{
    return int(m_form.traceModel()->steps().size()) + 1;
}

bool Predictor::asksBefore()
{
    if (!m_on || m_playing)
        return false;
    if (m_open) {
        if (m_form.run().state().phase != Phase::ByHand) {
            // The timer took over (Pause): the step plays unasked, and the line stops asking.
            closeWidgets();
            m_open.reset();
            m_pending.clear();
            showLine();
            return false;
        }
        // Next answers what is typed or chosen so far, and nothing when there is nothing.
        switch (m_open->kind) {
        case QuestionKind::Value:
            if (!m_cellEdit->text().isEmpty())
                answer(m_cellEdit->text());
            break;
        case QuestionKind::NextLine:
            if (!m_typedLine.isEmpty())
                answer(m_typedLine);
            else if (m_lineMoved)
                answer(QString::number(m_lineChoice));
            break;
        case QuestionKind::Truth:
            break;
        }
        return true;
    }
    m_pending = questionsBefore(m_form.run().state());
    if (m_pending.isEmpty())
        return false;
    m_stepNumber = stepNumberNext();
    m_justAnswered.clear();
    openNext();
    return true;
}

void Predictor::openNext()
{
    m_open = m_pending.takeFirst();
    m_waiting.clear();
    // The line's verdict stays on the mode line while the test's truth is asked.
    m_earlier = m_justAnswered.isEmpty() ? QString() : answersText(m_justAnswered);
    m_told.clear();
    m_mark->hide();
    switch (m_open->kind) {
    case QuestionKind::Value:
        m_cellEdit->setAccessibleName(questionText(*m_open));
        // A tablet's keyboard with digits (and the minus, for n and a).
        m_cellEdit->setInputMethodHints(m_open->cell == Cell::S ? Qt::ImhDigitsOnly
                                                                : Qt::ImhFormattedNumbersOnly);
        m_cellEdit->clear();
        m_cellEdit->show();
        m_cellEdit->raise();
        m_cellEdit->setFocus(Qt::OtherFocusReason);
        break;
    case QuestionKind::Truth:
        m_truth->show();
        m_truth->raise();
        m_truth->findChild<QPushButton *>(QStringLiteral("predictTrue"))
            ->setFocus(Qt::OtherFocusReason);
        break;
    case QuestionKind::NextLine:
        m_typedLine.clear();
        m_lineMoved = false;
        moveLineChoice(qMax(1, m_form.highlightedLine()));
        m_lineFrame->show();
        m_lineFrame->raise();
        m_lineFrame->setFocus(Qt::OtherFocusReason);
        break;
    }
    placeWidgets();
    showLine();
    announce(&m_form, questionText(*m_open));
}

void Predictor::closeWidgets()
{
    const bool hadFocus = m_cellEdit->hasFocus() ||
                          m_truth->isAncestorOf(QApplication::focusWidget()) ||
                          m_lineFrame->hasFocus();
    m_cellEdit->hide();
    m_truth->hide();
    m_lineFrame->hide();
    // The keyboard goes back to the run: Next, as after Start.
    if (hadFocus && m_form.bbNext->isEnabled())
        m_form.bbNext->setFocus(Qt::OtherFocusReason);
}

void Predictor::answer(const QString &given)
{
    if (!m_open)
        return;
    record({m_stepNumber, *m_open, given, judge(*m_open, given)});
}

void Predictor::skip()
{
    if (!m_open)
        return;
    record({m_stepNumber, *m_open, QString(), Verdict::Skipped});
}

void Predictor::record(const Answer &answer)
{
    m_predictions.add(answer);
    m_justAnswered << answer;
    closeWidgets();
    m_open.reset();
    m_waiting.clear();
    if (!m_pending.isEmpty()) {
        // The line comes before the test's truth: its verdict shows on the true line, then the
        // truth is asked.
        showVerdict(answer, turnSentence(answer.question));
        openNext();
        return;
    }
    playStep();
}

void Predictor::playStep()
{
    m_playing = true;
    m_form.DoStep();
    m_playing = false;
}

void Predictor::stepShown(const StepRecord &record)
{
    if (!m_modeLine)
        return; // never on: nothing asked, nothing to show
    if (record.step == Step::Prompt) {
        m_predictions.clear();
        m_summary->hide();
        m_mark->hide();
        m_told.clear();
        showLine();
    }
    if (!m_justAnswered.isEmpty() && !m_form.traceModel()->steps().isEmpty()) {
        const int row = int(m_form.traceModel()->steps().size()) - 1;
        const bool missed =
            std::any_of(m_justAnswered.begin(), m_justAnswered.end(),
                        [](const Answer &a) { return a.verdict != Verdict::Right; });
        m_form.m_traceModel->setPrediction(row, answersText(m_justAnswered), missed);
        const Answer last = m_justAnswered.last();
        m_justAnswered.clear();
        // Answered before the mode went off: the table keeps the answers, nothing shows.
        if (m_on)
            showVerdict(last, last.question.kind == QuestionKind::NextLine
                                  ? turnSentence(last.question)
                                  : sentence(m_form.traceModel()->steps().last()));
    }
    if (m_on && record.outcome == Outcome::Ended && !m_predictions.answers().isEmpty()) {
        m_summary->setText(QStringLiteral("Итог: ") + m_predictions.summaryText());
        m_summary->show();
        m_summary->raise();
        placeWidgets();
        announce(&m_form, m_summary->text());
    }
}

void Predictor::showVerdict(const Answer &answer, const QString &sentence)
{
    m_told = verdictText(answer, sentence);
    m_mark->setText(verdictWord(answer.verdict));
    QPalette markPalette = m_mark->palette();
    markPalette.setColor(QPalette::Window, verdictColour(answer.verdict));
    markPalette.setColor(QPalette::WindowText, Qt::white);
    m_mark->setPalette(markPalette);
    m_markLine = answer.question.kind == QuestionKind::Value ? 0 : answer.question.right.toInt();
    if (answer.question.kind == QuestionKind::Truth)
        m_markLine = 10;
    m_mark->setProperty(
        "cell", answer.question.kind == QuestionKind::Value ? int(answer.question.cell) : -1);
    m_mark->show();
    m_mark->raise();
    placeWidgets();
    showLine();
    announce(&m_form, m_told + QStringLiteral(". ") + m_predictions.scoreText());
}

void Predictor::stepUndone()
{
    if (!m_modeLine)
        return;
    closeWidgets();
    m_open.reset();
    m_pending.clear();
    m_justAnswered.clear();
    m_predictions.removeFromStep(stepNumberNext());
    m_told.clear();
    m_mark->hide();
    showLine();
}

// A Stop ends the run where it stands: the step asked about never plays, so the answers given
// before it (the next line's, with the test's truth still open) go, and the score is the run's,
// as a step back would leave it.
void Predictor::runStopped()
{
    if (!m_modeLine)
        return;
    closeWidgets();
    m_open.reset();
    m_pending.clear();
    m_waiting.clear();
    m_justAnswered.clear();
    m_predictions.removeFromStep(stepNumberNext());
    showLine();
}

bool Predictor::holdsRunToLine()
{
    if (!m_on || !m_open)
        return false;
    m_waiting = QStringLiteral("Сначала ответьте на вопрос");
    showLine();
    announce(&m_form, m_waiting);
    return true;
}

void Predictor::showLine()
{
    m_form.m_traceModel->setPredictionShown(m_on || !m_predictions.answers().isEmpty());
    m_form.m_traceModel->setPredictionSummary(
        m_predictions.answers().isEmpty() ? QString() : m_predictions.summaryText());
    if (!m_on)
        return;
    QStringList parts{QStringLiteral("Предскажи шаг (%1)").arg(predictKeyName())};
    if (!m_predictions.answers().isEmpty())
        parts << m_predictions.scoreText();
    if (m_open) {
        QString asked = questionText(*m_open);
        if (m_open->kind == QuestionKind::NextLine)
            asked +=
                QStringLiteral(" ") + (m_typedLine.isEmpty() ? QStringLiteral("…") : m_typedLine);
        if (m_open->kind == QuestionKind::Truth)
            asked += QStringLiteral(" (И/Л)");
        parts << asked;
        if (!m_waiting.isEmpty())
            parts << m_waiting;
        if (!m_earlier.isEmpty())
            parts << m_earlier;
    } else if (!m_told.isEmpty()) {
        parts << m_told;
    }
    const QString text = parts.join(QStringLiteral(" · "));
    // Whole for a screen reader; on screen cut at the line's end rather than clipped.
    m_modeLine->setText(
        m_modeLine->fontMetrics().elidedText(text, Qt::ElideRight, m_modeLine->width() - 4));
    m_modeLine->setAccessibleName(text);
    QPalette linePalette = m_modeLine->palette();
    linePalette.setColor(QPalette::Window, QColor(255, 255, 225));
    linePalette.setColor(QPalette::WindowText,
                         m_open ? choiceFrameColour
                                : (!m_justAnswered.isEmpty() || m_told.isEmpty()
                                       ? Qt::black
                                       : verdictColour(m_predictions.answers().last().verdict)));
    m_modeLine->setPalette(linePalette);
}

QRect Predictor::rowRect(int line) const
{
    return m_form.listingRowRect(line);
}

QRect Predictor::sheetRowRect(int line) const
{
    const QRect row = rowRect(line);
    return row.isEmpty()
               ? row
               : row.translated(m_form.CodePanel->mapTo(m_form.Демонстрация, QPoint(0, 0)));
}

void Predictor::moveLineChoice(int line)
{
    const int last = int(programListing().size());
    m_lineChoice = qBound(1, line, last);
    m_lineFrame->setGeometry(sheetRowRect(m_lineChoice));
    m_lineFrame->update();
    // A reader hears the line the frame is on, as the chosen line's mark tells it.
    const QString told = QStringLiteral("Строка %1: «%2»")
                             .arg(m_lineChoice)
                             .arg(programListing()[m_lineChoice - 1].trimmed());
    m_lineFrame->setAccessibleName(told);
    if (m_lineFrame->isVisible())
        announce(&m_form, told);
}

void Predictor::placeWidgets()
{
    TForm1 &f = m_form;
    m_modeLine->setGeometry(f.Label4->geometry());
    QFont lineFont = f.Label4->font();
    lineFont.setBold(true);
    lineFont.setPixelSize(qMax(8, qRound(f.Label4->height() * 0.62)));
    m_modeLine->setFont(lineFont);

    const QRect row10 = sheetRowRect(10);
    QFont choiceFont = f.font();
    choiceFont.setPixelSize(qMax(8, qRound(row10.height() * 0.6)));
    choiceFont.setBold(true);
    if (m_open && m_open->kind == QuestionKind::Value) {
        Panel *cell = f.cellPanel(m_open->cell);
        m_cellEdit->setGeometry(cell->geometry().adjusted(3, 3, -3, -3));
        m_cellEdit->setFont(cell->font());
    }
    m_truth->setFont(choiceFont);
    const int truthWidth = qRound(row10.width() * 0.48);
    m_truth->setGeometry(row10.right() - truthWidth, row10.top(), truthWidth, row10.height());
    if (m_lineFrame->isVisible())
        m_lineFrame->setGeometry(sheetRowRect(m_lineChoice));

    QFont markFont = choiceFont;
    markFont.setPixelSize(qMax(8, qRound(row10.height() * 0.55)));
    m_mark->setFont(markFont);
    // Over the written cell's top edge, or at the right end of the line that answers.
    QWidget *sheet = f.Демонстрация;
    const int cell = m_mark->property("cell").isValid() ? m_mark->property("cell").toInt() : -1;
    const int h = qRound(row10.height() * 0.7);
    const int w = m_mark->fontMetrics().horizontalAdvance(m_mark->text()) + h;
    if (cell >= 0) {
        const Panel *panel = f.cellPanel(Cell(cell));
        const QPoint corner = panel->mapTo(sheet, QPoint(panel->width(), 0));
        m_mark->setGeometry(corner.x() - w - 4, corner.y() + 4, w, h);
    } else if (m_markLine > 0) {
        QRect row = sheetRowRect(m_markLine);
        const QString text = programListing().value(m_markLine - 1);
        const QFontMetrics rowMetrics(f.CodePanel->findChild<QWidget *>()->font());
        if (rowMetrics.horizontalAdvance(text) + w + 8 > row.width() &&
            m_markLine < programListing().size())
            row = sheetRowRect(m_markLine + 1);
        m_mark->setGeometry(row.right() - w - 2, row.top() + (row.height() - h) / 2, w, h);
    }
    QFont summaryFont = f.font();
    summaryFont.setPixelSize(qMax(8, qRound(row10.height() * 0.72)));
    m_summary->setFont(summaryFont);
    m_summary->setMargin(qMax(4, row10.height() / 3));
    const QRect listing = f.Panel8->rect();
    const int summaryWidth = listing.width() - listing.width() / 20;
    const int summaryHeight = qMin(listing.height(), m_summary->heightForWidth(summaryWidth));
    m_summary->setGeometry(listing.center().x() - summaryWidth / 2,
                           listing.center().y() - summaryHeight / 2, summaryWidth, summaryHeight);
}

bool Predictor::eventFilter(QObject *watched, QEvent *event)
{
    TForm1 &f = m_form;
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Move:
        if (m_on) {
            placeWidgets();
            showLine(); // cut to the line's new width
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        if (!m_open || m_open->kind != QuestionKind::NextLine ||
            (watched != f.CodePanel && watched != f.NPanel))
            break;
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        const QPoint at = f.CodePanel->mapFrom(
            f.Panel8,
            static_cast<QWidget *>(watched)->mapTo(f.Panel8, mouse->position().toPoint()));
        for (int k = 1; k <= programListing().size(); ++k) {
            const QRect row = rowRect(k);
            if (at.y() >= row.top() && at.y() <= row.bottom()) {
                answer(QString::number(k));
                return true;
            }
        }
        return true;
    }
    case QEvent::ShortcutOverride:
        // Escape skips the question, even in full screen, where it is the window's key too.
        if (m_open && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            event->accept();
            return true;
        }
        break;
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (!m_open)
            break;
        if (key->key() == Qt::Key_Escape) {
            skip();
            return true;
        }
        if (watched == m_lineFrame) {
            switch (key->key()) {
            case Qt::Key_Up:
                m_lineMoved = true;
                moveLineChoice(m_lineChoice - 1);
                return true;
            case Qt::Key_Down:
                m_lineMoved = true;
                moveLineChoice(m_lineChoice + 1);
                return true;
            case Qt::Key_Home:
                m_lineMoved = true;
                moveLineChoice(1);
                return true;
            case Qt::Key_End:
                m_lineMoved = true;
                moveLineChoice(int(programListing().size()));
                return true;
            case Qt::Key_Backspace:
                m_typedLine.chop(1);
                showLine();
                return true;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                answer(m_typedLine.isEmpty() ? QString::number(m_lineChoice) : m_typedLine);
                return true;
            default:
                if (key->key() >= Qt::Key_0 && key->key() <= Qt::Key_9 && m_typedLine.size() < 2) {
                    m_typedLine += QChar(u'0' + (key->key() - Qt::Key_0));
                    showLine();
                    return true;
                }
                break;
            }
            break;
        }
        if (m_truth->isAncestorOf(qobject_cast<QWidget *>(watched))) {
            const QString text = keyText(key);
            if (text == QStringLiteral("и") || text == QStringLiteral("t") ||
                text == QStringLiteral("1")) {
                answer(truthWord(true));
                return true;
            }
            if (text == QStringLiteral("л") || text == QStringLiteral("f") ||
                text == QStringLiteral("0")) {
                answer(truthWord(false));
                return true;
            }
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                if (auto *button = qobject_cast<QPushButton *>(watched))
                    button->click();
                return true;
            }
            if (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right) {
                const bool toTrue = key->key() == Qt::Key_Left;
                m_truth
                    ->findChild<QPushButton *>(toTrue ? QStringLiteral("predictTrue")
                                                      : QStringLiteral("predictFalse"))
                    ->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
