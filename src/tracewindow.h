#pragma once

#include <QWidget>

class QLabel;
class QMenu;
class QPushButton;
class QTableView;
class TForm1;
class TraceModel;

// The trace table's window: beside the main window, non-modal and resizable, the run as a table
// with a row per executed step, the last step's sentence under it, and the table's exports.
// tracewindow.cpp builds it; traceactions.cpp holds what its buttons and keys do.
class TraceWindow : public QWidget
{
    Q_OBJECT

public:
    // Shows model, the rows of form's run; form owns the window.
    TraceWindow(TForm1 &form, TraceModel &model);

    // Opens the window beside the main window where the screen has room for it, else over the
    // main window's right half.
    void openBesideForm();
    // Fonts and the opening size at the main window's zoom factor (1 is 100 %).
    void applyFactor(qreal factor);

    // The exports, what the buttons, the keys and the context menu do. The saves ask where in
    // a save dialog and say in a box when the file could not be written; the table stays.
    void copyTable();
    void saveCsv();
    void savePdf();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildComponents();
    void createActions();
    void followModel();
    void showCurrentStep();
    QPushButton *createButton(const QString &text, const QString &name);
    void saveBytes(const QByteArray &bytes, const QString &fileName, const QString &filter);

    TForm1 &m_form;
    TraceModel &m_model;
    QTableView *m_table = nullptr;
    QLabel *m_sentence = nullptr;
    QPushButton *m_copy = nullptr;
    QPushButton *m_saveCsv = nullptr;
    QPushButton *m_savePdf = nullptr;
    QMenu *m_menu = nullptr;
    qreal m_factor = 1;
};
