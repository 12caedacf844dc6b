#pragma once

// The whole runs that the tests play, for every N in the lesson's tables: on the run without a
// window (tst_run) and on the real window (tst_runs). Needs the core only.

#include "run.h"

#include <QList>
#include <QString>
#include <QTest>

namespace probe {

// The steps of a whole run whose loop runs passes times.
inline QList<int> runSteps(int passes)
{
    QList<int> steps = {int(Step::Prompt), int(Step::ReadN), int(Step::ClearS)};
    for (int i = 0; i < passes; ++i)
        steps << int(Step::Test) << int(Step::Remainder) << int(Step::Prepend) << int(Step::Halve);
    steps << int(Step::Test) << int(Step::Result) << int(Step::End);
    return steps;
}

// The columns and rows of a table of whole runs: the entry typed, what z_n shows right after the
// read step, the steps taken and the binary digits printed.
inline void addWholeRunRows()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("shownN");
    QTest::addColumn<QList<int>>("steps");
    QTest::addColumn<QString>("binary");

    QTest::newRow("six: three passes") << "6"
                                       << "6" << runSteps(3) << "110";
    QTest::newRow("thirteen: four passes") << "13"
                                           << "13" << runSteps(4) << "1101";
    QTest::newRow("one: one pass") << "1"
                                   << "1" << runSteps(1) << "1";
    QTest::newRow("zero: the loop never runs") << "0"
                                               << "0" << runSteps(0) << "";
    QTest::newRow("negative: the loop never runs") << "-5"
                                                   << "-5" << runSteps(0) << "";
    QTest::newRow("largest integer: 31 ones")
        << "2147483647"
        << "2147483647" << runSteps(31) << QString(31, QLatin1Char('1'));
    QTest::newRow("smallest integer is accepted, loop never runs")
        << "-2147483648"
        << "-2147483648" << runSteps(0) << "";
    QTest::newRow("dollar hex: eight ones") << "$FF"
                                            << "255" << runSteps(8) << "11111111";
    QTest::newRow("leading blank and 0x hex kept as typed") << " 0x1F"
                                                            << "31" << runSteps(5) << "11111";
    QTest::newRow("plus sign") << "+2"
                               << "2" << runSteps(2) << "10";
    QTest::newRow("all F is minus one") << "xFFFFFFFF"
                                        << "-1" << runSteps(0) << "";
    QTest::newRow("leading zeros") << "0007"
                                   << "7" << runSteps(3) << "111";
}

} // namespace probe
