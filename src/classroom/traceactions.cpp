// What the trace table's window does: it follows the run's rows, keeps the current step in
// view and tells it to a screen reader, copies and saves the table.

#include "tracewindow.h"

#include "handout.h"
#include "qtsettingskept.h"
#include "traceexport.h"
#include "tracemodel.h"
#include "tracetable.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTableView>
#include <QTimer>
#include <QWindow>

void TraceWindow::createActions()
{
    // The run's keys and the zoom's are main's: Qt passes the keys of an active tool window
    // on to its parent's window-wide shortcuts, so they work here as they do there, Page Down
    // and Page Up too (a presenter's clicker sends them to whichever window has the keyboard).
    // The table pages with Ctrl+Page Up and Ctrl+Page Down, its scroll bar and the wheel.
    m_menu = new QMenu(this);
    const struct {
        QPushButton *button;
        QKeySequence key;
        void (TraceWindow::*act)();
    } exports[] = {
        {m_copy, QKeySequence::Copy, &TraceWindow::copyTable},
        {m_saveCsv, QKeySequence(Qt::CTRL | Qt::Key_S), &TraceWindow::saveCsv},
        {m_savePdf, QKeySequence(Qt::CTRL | Qt::Key_P), &TraceWindow::savePdf},
        {m_saveWorksheet, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P),
         &TraceWindow::saveWorksheet},
    };
    for (const auto &e : exports) {
        auto *action = new QAction(e.button->text(), this);
        action->setObjectName(e.button->objectName() + QStringLiteral("Action"));
        action->setShortcut(e.key);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, e.act);
        connect(e.button, &QPushButton::clicked, action, &QAction::trigger);
        connect(action, &QAction::changed, e.button,
                [button = e.button, action] { button->setEnabled(action->isEnabled()); });
        const QString keyName = e.key.toString(QKeySequence::NativeText);
        e.button->setToolTip(e.button->text() + QStringLiteral(" — ") + keyName);
        addAction(action);
        m_menu->addAction(action);
    }
    connect(m_table, &QWidget::customContextMenuRequested, this,
            [this](QPoint at) { m_menu->popup(m_table->viewport()->mapToGlobal(at)); });
#ifdef Q_OS_WASM
    // In a page the table is a part of main's window, which has no title bar for it: it closes
    // by its own close button and by Escape, wherever in the window the keys are.
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    auto *closeKey = new QAction(this);
    closeKey->setObjectName(QStringLiteral("closeTraceKey"));
    closeKey->setShortcut(Qt::Key_Escape);
    closeKey->setShortcutContext(Qt::WindowShortcut);
    connect(closeKey, &QAction::triggered, this, &QWidget::close);
    addAction(closeKey);
#endif
}

void TraceWindow::followModel()
{
    connect(&m_model, &QAbstractItemModel::rowsInserted, this, &TraceWindow::showCurrentStep);
    connect(&m_model, &QAbstractItemModel::rowsRemoved, this, &TraceWindow::showCurrentStep);
    connect(&m_model, &QAbstractItemModel::modelReset, this, &TraceWindow::showCurrentStep);
    // The columns laid out for the run: anew for a new one, for all of it once it is known.
    const auto newRun = [this] {
        ++m_runsFitted;
        fitTable();
    };
    connect(&m_model, &QAbstractItemModel::modelReset, this, newRun);
    connect(&m_model, &TraceModel::rowsToComeChanged, this, newRun);
    connect(&m_model, &QAbstractItemModel::rowsInserted, this, &TraceWindow::fitNewRows);
    // A row taken back may come again otherwise: the run's texts are gathered anew.
    connect(&m_model, &QAbstractItemModel::rowsRemoved, this, [this] { m_runTexts.run = -1; });
    showCurrentStep();
}

// The last step is the current one: highlighted, in view, and its sentence under the table.
void TraceWindow::showCurrentStep()
{
    const int last = m_model.rowCount() - 1;
    const bool any = last >= 0;
    for (QAction *action : m_menu->actions())
        action->setEnabled(any);
    if (!any) {
        m_sentence->clear();
        return;
    }
    // The table puts the current row under the cursor and in view itself (TraceTable).
    const QString told = sentence(m_model.steps().last());
    m_sentence->setText(told); // a screen reader hears it from the main window's feed
}

bool TraceWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_main) {
        if (event->type() == QEvent::Resize) {
            const qreal factor = m_mainFactor();
            if (m_inMain && m_pagePart)
                setGeometry(m_pagePart(m_main.size())); // a page resized, turned, zoomed
            if (m_inMain)
                fitInMain(); // as large as the table's part allows
            else if (factor > 0 && !qFuzzyCompare(factor, m_factor))
                applyFactor(factor);
            relayLater();
        }
        return false;
    }
    // The view would copy the current cell alone; a spreadsheet wants the whole table.
    if (watched == m_table &&
        (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Copy)) {
            event->accept();
            if (event->type() == QEvent::KeyPress && m_model.rowCount() > 0)
                copyTable();
            return event->type() == QEvent::KeyPress;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TraceWindow::copyTable()
{
    auto *mime = new QMimeData;
    mime->setText(traceAsTsv(m_model));
    mime->setHtml(traceAsHtml(m_model));
    QGuiApplication::clipboard()->setMimeData(mime);
}

void TraceWindow::saveCsv()
{
    saveBytes(traceAsCsv(m_model), QStringLiteral("трассировка.csv"),
              QStringLiteral("Таблица CSV (*.csv)"));
}

void TraceWindow::savePdf()
{
    saveBytes(handoutPdf(m_model), QStringLiteral("трассировка.pdf"),
              QStringLiteral("Документ PDF (*.pdf)"));
}

void TraceWindow::saveWorksheet()
{
    saveBytes(worksheetPdf(m_model), QStringLiteral("бланк трассировки.pdf"),
              QStringLiteral("Документ PDF (*.pdf)"));
}

void TraceWindow::saveBytes(const QByteArray &bytes, const QString &fileName, const QString &filter)
{
#ifdef Q_OS_WASM
    // A page cannot write where it likes: the browser offers the file as a download.
    Q_UNUSED(filter);
    QFileDialog::saveFileContent(bytes, fileName);
#else
    // The documents folder where there is one, else home; then wherever the last file went.
    static QString folder = [] {
        const QString documents =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        return QFileInfo(documents).isDir() ? documents : QDir::homePath();
    }();
    // Made before the dialog, so that it puts Qt's shared settings back after the dialog.
    const QtSettingsKept nothingStored;
    QFileDialog dialog(this, QStringLiteral("Сохранить"), QDir(folder).filePath(fileName), filter);
    dialog.setObjectName(QStringLiteral("saveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QFileInfo(fileName).suffix());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().first();
    folder = QFileInfo(path).absolutePath();
    // Written aside and put in place whole, so that a failed write leaves any older file as it
    // was.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Файл не сохранён"),
                    QStringLiteral("Не удалось записать файл «%1»: %2.\n"
                                   "Таблица осталась как была; выберите другое место.")
                        .arg(QDir::toNativeSeparators(path), file.errorString()),
                    QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("saveFailedBox"));
    box.exec();
#endif
}
