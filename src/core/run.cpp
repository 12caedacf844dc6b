#include "run.h"

#include "strtoint.h"

std::optional<Step> stepFromNumber(int number)
{
    switch (number) {
    case int(Step::Prompt):
    case int(Step::ReadN):
    case int(Step::ClearS):
    case int(Step::Remainder):
    case int(Step::Prepend):
    case int(Step::Halve):
    case int(Step::Test):
    case int(Step::Result):
    case int(Step::End):
        return Step(number);
    default:
        return std::nullopt;
    }
}

int lineOfStep(Step step)
{
    switch (step) {
    case Step::Prompt:
        return 7;
    case Step::ReadN:
        return 8;
    case Step::ClearS:
        return 9;
    case Step::Test:
        return 10;
    case Step::Remainder:
        return 12;
    case Step::Prepend:
        return 13;
    case Step::Halve:
        return 14;
    case Step::Result:
        return 16;
    case Step::End:
        break;
    }
    return 0;
}

QString cellVariable(Cell cell)
{
    switch (cell) {
    case Cell::N:
        return QStringLiteral("n");
    case Cell::A:
        return QStringLiteral("a");
    case Cell::S:
        break;
    }
    return QStringLiteral("s");
}

QString Run::resultText(const QString &s)
{
    // Two blanks before "=", unlike the listing's line 16: the text the program has always shown.
    return QStringLiteral("В двоичной  = %1").arg(s);
}

Run::Run()
{
    resetPasts();
}

void Run::resetPasts()
{
    for (Cell cell : allCells)
        m_pasts[cellIndex(cell)] = CellPast(cellVariable(cell), cell == Cell::S);
}

void Run::start(bool automatic)
{
    m_state.Auto = automatic;
    m_state.NextStep = int(Step::Prompt);
    m_state.phase = automatic ? Phase::Automatic : Phase::ByHand;
}

void Run::pause()
{
    m_state.Auto = !m_state.Auto;
    if (m_state.phase == Phase::ByHand || m_state.phase == Phase::Automatic)
        m_state.phase = m_state.Auto ? Phase::Automatic : Phase::ByHand;
}

QString Run::stop()
{
    m_before.clear();
    m_state.Auto = false;
    m_state.NextStep = int(Step::Prompt);
    switch (m_state.phase) {
    case Phase::Ended:
        m_state.lastEnd = RunEnd::Finished;
        break;
    case Phase::Failed:
        m_state.lastEnd = RunEnd::BadEntry;
        break;
    default:
        m_state.lastEnd = RunEnd::Stopped;
        break;
    }
    m_state.phase = Phase::Stopped;
    m_state.highlightedLine = 0;
    for (CellView &cell : m_state.cells)
        cell = CellView{RunState::unknownValueText(), CellMark::Idle};
    m_state.coloured = {};
    m_state.screen << stopText();
    return stopText();
}

void Run::write(StepRecord &record, Cell cell, const QString &oldValue, const QString &newValue)
{
    CellView &view = m_state.cells[cellIndex(cell)];
    view.caption = newValue;
    view.mark = CellMark::Written;
    m_pasts[cellIndex(cell)].add(newValue);
    record.written << CellWrite{cell, oldValue, newValue};
}

void Run::mark(StepRecord &record, Cell cell, CellMark mark)
{
    m_state.cells[cellIndex(cell)].mark = mark;
    (mark == CellMark::Read ? record.read : record.idled) << cell;
}

void Run::highlight(StepRecord &record, int line)
{
    m_state.highlightedLine = line;
    record.line = line;
}

void Run::colour(StepRecord &record, const LineSet &lines)
{
    m_state.coloured = lines;
    record.coloured = lines;
}

void Run::print(StepRecord &record, const Printed &printed)
{
    if (printed.cleared)
        m_state.screen.clear();
    if (printed.toLastLine && !m_state.screen.isEmpty())
        m_state.screen.last() += printed.text;
    else
        m_state.screen << printed.text;
    record.printed = printed;
}

StepRecord Run::step()
{
    StepRecord record;
    record.nextStep = m_state.NextStep;
    const std::optional<Step> step = stepFromNumber(m_state.NextStep);
    if (!step || m_state.phase == Phase::WaitingForN)
        return record; // not a step of the program, or the read step is half done

    if (*step == Step::Prompt) {
        // A new run: nothing to go back to, and no values yet.
        m_before.clear();
        resetPasts();
    } else {
        Before before{m_state, {}};
        for (size_t i = 0; i < m_pasts.size(); ++i)
            before.pastCounts[i] = m_pasts[i].count();
        m_before << before;
    }

    record.step = step;
    record.outcome = Outcome::Continues;
    highlight(record, lineOfStep(*step));
    RunState &s = m_state;
    switch (*step) {
    case Step::Prompt:
        print(record, {true, promptText(), false});
        s.NextStep = int(Step::ReadN);
        break;

    case Step::ReadN:
        record.outcome = Outcome::NeedsN;
        s.phase = Phase::WaitingForN;
        break;

    case Step::ClearS: {
        mark(record, Cell::N, CellMark::Idle);
        const QString old = s.x_s;
        s.x_s = QString();
        write(record, Cell::S, old, s.x_s);
        s.NextStep = int(Step::Test);
        break;
    }

    case Step::Test:
        colour(record, loopBody());
        mark(record, Cell::S, CellMark::Idle);
        mark(record, Cell::N, CellMark::Read);
        record.condition = s.x_n > 0;
        s.NextStep = int(*record.condition ? Step::Remainder : Step::Result);
        break;

    case Step::Remainder: {
        const qint32 old = s.x_a;
        s.x_a = s.x_n % 2; // Pascal's mod and C++'s % both truncate toward zero
        write(record, Cell::A, IntToStr(old), IntToStr(s.x_a));
        mark(record, Cell::N, CellMark::Read);
        s.NextStep = int(Step::Prepend);
        break;
    }

    case Step::Prepend: {
        const QString old = s.x_s;
        s.x_s = IntToStr(s.x_a) + s.x_s;
        write(record, Cell::S, old, s.x_s);
        mark(record, Cell::A, CellMark::Read);
        mark(record, Cell::N, CellMark::Idle);
        s.NextStep = int(Step::Halve);
        break;
    }

    case Step::Halve: {
        const qint32 old = s.x_n;
        s.x_n = s.x_n / 2; // as does div
        write(record, Cell::N, IntToStr(old), IntToStr(s.x_n));
        mark(record, Cell::S, CellMark::Idle);
        mark(record, Cell::A, CellMark::Idle);
        s.NextStep = int(Step::Test);
        break;
    }

    case Step::Result:
        colour(record, {});
        mark(record, Cell::N, CellMark::Idle);
        mark(record, Cell::S, CellMark::Read);
        print(record, {false, resultText(s.x_s), false});
        s.NextStep = int(Step::End);
        break;

    case Step::End:
        record.outcome = Outcome::Ended;
        s.phase = Phase::Ended;
        break;
    }
    record.nextStep = s.NextStep;
    return record;
}

StepRecord Run::enterN(const QString &entry)
{
    StepRecord record;
    record.nextStep = m_state.NextStep;
    if (m_state.phase != Phase::WaitingForN)
        return record;

    record.step = Step::ReadN;
    record.line = m_state.highlightedLine;
    record.entry = entry;
    const StrToIntResult n = StrToInt(entry);
    if (!n.ok()) {
        // The prompt keeps no answer, n keeps its value, and the run ends.
        record.outcome = Outcome::Failed;
        m_state.phase = Phase::Failed;
        print(record, {false, badEntryText(), false});
        return record;
    }

    record.outcome = Outcome::Continues;
    m_state.phase = m_state.Auto ? Phase::Automatic : Phase::ByHand;
    const qint32 old = m_state.x_n;
    m_state.x_n = n.value;
    write(record, Cell::N, IntToStr(old), IntToStr(m_state.x_n));
    // The screen echoes the entry as typed, not as converted.
    print(record, {false, entry, true});
    m_state.NextStep = int(Step::ClearS);
    record.nextStep = m_state.NextStep;
    return record;
}

bool Run::canStepBack() const
{
    return m_state.phase == Phase::ByHand && !m_state.Auto && !m_before.isEmpty();
}

bool Run::stepBack()
{
    if (!canStepBack())
        return false;
    const Before before = m_before.takeLast();
    m_state = before.state;
    // The snapshot was taken before a step of a run going by hand, so the run goes on by hand.
    m_state.phase = Phase::ByHand;
    m_state.Auto = false;
    for (size_t i = 0; i < m_pasts.size(); ++i)
        m_pasts[i].truncate(before.pastCounts[i]);
    return true;
}
