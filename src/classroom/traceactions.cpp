// What the trace table's window does: it follows the run's rows, keeps the current step in
// view and tells it to a screen reader, copies and saves the table, and takes the main window's
// run and zoom keys so that a lesson goes on while the table has the focus.

#include "tracewindow.h"

#include "accessible.h"
#include "qtsettingskept.h"
#include "traceexport.h"
#include "tracemodel.h"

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

namespace {

// The main window's actions that work in the table's window too. Page Up and Page Down page
// through the table here, so they are left out of the run's keys.
const char *const borrowedActions[] = {"stepKey", "autoKey",  "pauseKey",     "stopKey",
                                       "backKey", "traceKey", "runToLineKey", "passEndKey",
                                       "zoomIn",  "zoomOut",  "zoomReset"};

bool isTablesOwnKey(const QKeySequence &key)
{
    return key == QKeySequence(Qt::Key_PageUp) || key == QKeySequence(Qt::Key_PageDown);
}

} // namespace

void TraceWindow::createActions()
{
    for (const char *name : borrowedActions) {
        QAction *source = m_main.findChild<QAction *>(QString::fromLatin1(name));
        if (!source)
            continue;
        QList<QKeySequence> keys = source->shortcuts();
        keys.removeIf(isTablesOwnKey);
        auto *action = new QAction(this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        action->setAutoRepeat(source->autoRepeat());
        connect(action, &QAction::triggered, source, [source] {
            if (source->isEnabled())
                source->trigger();
        });
        addAction(action);
    }

    m_menu = new QMenu(this);
    const struct {
        QPushButton *button;
        QKeySequence key;
        void (TraceWindow::*act)();
    } exports[] = {
        {m_copy, QKeySequence::Copy, &TraceWindow::copyTable},
        {m_saveCsv, QKeySequence(Qt::CTRL | Qt::Key_S), &TraceWindow::saveCsv},
        {m_savePdf, QKeySequence(Qt::CTRL | Qt::Key_P), &TraceWindow::savePdf},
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
}

void TraceWindow::followModel()
{
    connect(&m_model, &QAbstractItemModel::rowsInserted, this, &TraceWindow::showCurrentStep);
    connect(&m_model, &QAbstractItemModel::rowsRemoved, this, &TraceWindow::showCurrentStep);
    connect(&m_model, &QAbstractItemModel::modelReset, this, &TraceWindow::showCurrentStep);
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
        announce(this, QString());
        return;
    }
    const QModelIndex current = m_model.index(last, 0);
    m_table->selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect |
                                                            QItemSelectionModel::Rows);
    m_table->scrollTo(current);
    const QString told = sentence(m_model.steps().last());
    m_sentence->setText(told);
    announce(this, told); // for a screen reader, where the focus is in this window
}

bool TraceWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_main) {
        if (event->type() == QEvent::Resize) {
            const qreal factor = m_mainFactor();
            if (factor > 0 && !qFuzzyCompare(factor, m_factor))
                applyFactor(factor);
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
