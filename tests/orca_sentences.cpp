// Prints, one a line, the sentence of every step of a whole run by hand for the N given, as the
// trace table words it: what tst_orca expects the screen reader to speak, whatever the wording.
// Usage: orca_sentences N

#include "run.h"
#include "tracestep.h"

#include <QTextStream>

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    const QString entry = QString::fromLocal8Bit(argv[1]);
    QTextStream out(stdout);
    Run run;
    run.start(false);
    std::optional<TraceStep> last;
    for (int guard = 0; guard < 10000; ++guard) {
        StepRecord record = run.step();
        if (record.outcome == Outcome::NeedsN)
            record = run.enterN(entry);
        const TraceStep row = traceStepFrom(record, run.state(), last ? &*last : nullptr);
        if (row.number > 0) {
            out << sentence(row) << '\n';
            last = row;
        }
        if (record.outcome == Outcome::Ended || record.outcome == Outcome::Failed ||
            record.outcome == Outcome::Nothing)
            break;
    }
    return 0;
}
