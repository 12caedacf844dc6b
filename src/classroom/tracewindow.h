#pragma once

#include <QWidget>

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
    // zoom factor (1 is 100 %), which the window follows. The window takes main's actions of
    // the run's keys and the zoom (by their object names) for its own keys.
    TraceWindow(QWidget &main, TraceModel &model, std::function<qreal()> mainFactor);

    // Opens the window beside main where the screen has room for it, else over main's right
    // half.
    void openBesideForm();
    // Fonts and the opening size at the main window's zoom factor (1 is 100 %).
    void applyFactor(qreal factor);

    // The exports, what the buttons, the keys and the context menu do. The saves ask where in
    // a save dialog and say in a box when the file could not be written; the table stays.
    void copyTable();
    void saveCsv();
    void savePdf();

signals:
    // A click or Enter on a row of the table: the run is asked to go back to just after that
    // row's step (row 0 is the first step).
    void rowChosen(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildComponents();
    void createActions();
    void followModel();
    void showCurrentStep();
    QPushButton *createButton(const QString &text, const QString &name);
    void saveBytes(const QByteArray &bytes, const QString &fileName, const QString &filter);

    QWidget &m_main;
    std::function<qreal()> m_mainFactor;
    TraceModel &m_model;
    TraceTable *m_table = nullptr;
    TraceLegend *m_legend = nullptr;
    QLabel *m_sentence = nullptr;
    QPushButton *m_copy = nullptr;
    QPushButton *m_saveCsv = nullptr;
    QPushButton *m_savePdf = nullptr;
    QMenu *m_menu = nullptr;
    qreal m_factor = 1;
};
