#pragma once

#include "tracemodel.h"

#include <QSet>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>

class QLabel;
class QMenu;
class QPushButton;
class TraceLegend;
class TraceModel;
class TraceTable;

// The trace table's window: beside the main window, non-modal and resizable, the run as a table
// with a row per executed step, the last step's sentence under it, and the table's exports.
// tracewindow.cpp builds it; traceactions.cpp holds what its buttons and keys do.
class TraceWindow : public QWidget
{
    Q_OBJECT

public:
    // Shows model, the rows of the run in main, which owns the window; mainFactor tells main's
    // zoom factor (1 is 100 %), which the window follows. A tool window of main, it has main's
    // window-wide keys (the run's, the zoom's) as main has them.
    TraceWindow(QWidget &main, TraceModel &model, std::function<qreal()> mainFactor);

    // Opens the window beside main without taking the keyboard, both whole on the screen's
    // free area (sharedscreen.h): main moves aside where there is no room beside it where it
    // stands, and goes back when the window hides. Again while open, lays the two out anew.
    void openBesideForm();
    // Full screen with the table open: the window as a part of main, at part of main's client
    // area; leaveMain makes it a window of its own beside main again.
    void showInMain(const QRect &part);
    void leaveMain();
    bool isInMain() const { return m_inMain; }
    // A web page shared with main (pageshare.h): the window as a part of main at part(main's
    // size), laid out again whenever main's size changes, its rows as large as the part allows.
    void showInPage(std::function<QRect(QSize main)> part);
    // Fonts and the opening size at the main window's zoom factor (1 is 100 %).
    void applyFactor(qreal factor);

    // The exports, what the buttons, the keys and the context menu do. The saves ask where in
    // a save dialog and say in a box when the file could not be written; the table stays.
    void copyTable();
    void saveCsv();
    void savePdf();
    void saveWorksheet();

signals:
    // The window was closed or hidden (not when it goes into main or out of it).
    void hidden();

signals:
    // A click or Enter on a row of the table: the run is asked to go back to just after that
    // row's step (row 0 is the first step).
    void rowChosen(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    void buildComponents();
    void createActions();
    void followModel();
    void showCurrentStep();
    QPushButton *createButton(const QString &text, const QString &name);
    void saveBytes(const QByteArray &bytes, const QString &fileName, const QString &filter);
    QSize openingSize() const; // at the zoom, without the frame
    void layOutBesideForm();
#ifndef Q_OS_WASM
    void placeBesideForm(const QRect &free);
#endif
    void putFormBack();
    void relayLater();
    void fitInMain();
    void fitPart();
    void fitPagePart();
    void shrinkPagePart();
    void shrinkPagePartLater();
    int columnsWidth() const;
    int pageRoom() const;
    // The table fitted to its part (tracefit.cpp).
    struct TableFit {
        std::array<int, TraceModel::Sentence>
            widths; // of each column before the sentence, for the whole run
        int needs;  // of those shown
        int room;   // what the viewport gives them
    };
    // The run's distinct texts of each column before the sentence, for the run and rows they
    // were gathered from.
    struct RunTexts {
        std::array<QSet<QString>, TraceModel::Sentence> seen;
        std::array<QStringList, TraceModel::Sentence> texts;
        int run = -1;
        qsizetype steps = 0;
        void add(const TraceStep &row);
    };
    const std::array<QStringList, TraceModel::Sentence> &runTexts() const;
    void setTableFaces(int pixels);
    TableFit tableFit() const;
    void fitTable();
    void fitNewRows();

    // The window's design at 100 %: the table's text large enough for a projector (20 px, read
    // from the back of a classroom on a 1920 x 1080 screen); either side of a cell's text, above
    // and below it, and the current row's frame.
    static constexpr int tableFontPixels = 20;
    // The rest of the window in the main window's face; the sentence as large as its captions.
    static constexpr int windowFontPixels = 11;
    static constexpr int sentenceFontPixels = 19;
    static constexpr int cellPaddingPixels = 5;
    static constexpr int rowPaddingPixels = 6;
    static constexpr int currentFramePixels = 3;

    QWidget &m_main;
    std::function<qreal()> m_mainFactor;
    TraceModel &m_model;
    TraceTable *m_table = nullptr;
    TraceLegend *m_legend = nullptr;
    QLabel *m_sentence = nullptr;
    QPushButton *m_copy = nullptr;
    QPushButton *m_saveCsv = nullptr;
    QPushButton *m_savePdf = nullptr;
    QPushButton *m_saveWorksheet = nullptr;
    QPushButton *m_close = nullptr; // in a web page, which draws no title bar round a part
    QMenu *m_menu = nullptr;
    qreal m_factor = 1;
    bool m_inMain = false;
    bool m_moving = false;     // between window and part of main
    bool m_formMoved = false;  // main moved aside for the table
    QPoint m_formCentreBefore; // where main's frame stood before
    bool m_relayDue = false;
    bool m_shrinkDue = false;
    // In a web page shared with main, the table's part for main's size; else empty.
    std::function<QRect(QSize)> m_pagePart;
    bool m_fitting = false;
    int m_runsFitted = 0;             // a new run or new rows to come: laid out anew
    std::array<int, 5> m_fittedFor{}; // what the last fit was for
    mutable RunTexts m_runTexts;
    QMargins m_frameLaidOut; // the frame the last layout reckoned with
    QMargins m_mainFrame;    // main's frame, as it was last known
};
