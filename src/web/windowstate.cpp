// The page's read-only view of the window, for the page's own tests: what a user sees on the
// screen, in the cells and on the buttons, and where things are, so that a test can click and
// type through the browser like a user and read back the result. It changes nothing.
//
// From JavaScript: JSON.parse(module.loopdemoWindowState()), where module is what
// createQtAppInstance() resolved to.

#include "web/windowstate.h"

#include "Unit1.h"
#include "bitbtn.h"
#include "label.h"
#include "pagecontrol.h"
#include "panel.h"
#include "textrows.h"

#include <QApplication>
#include <QBuffer>
#include <QFontInfo>
#include <QInputDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTextBlock>
#include <QToolTip>
#include <QWindow>

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <memory>
#include <string>

namespace {

// Places in the page's coordinates: Qt's screen is the page's canvas, so a test adds the
// canvas's offset and has a point to click.
QJsonObject rect(const QRect &r)
{
    return {{"x", r.x()}, {"y", r.y()}, {"width", r.width()}, {"height", r.height()}};
}

QJsonObject globalRect(const QWidget *w)
{
    return rect(QRect(w->mapToGlobal(QPoint(0, 0)), w->size()));
}

QJsonObject cell(const Panel *p)
{
    return {{"text", p->caption()}, {"color", p->color().name()}};
}

// The listing's rows, top to bottom, with the colours that mark the executed line and the loop,
// and where each row is, for a click that chooses its line.
QJsonArray listing(const TForm1 *f)
{
    QJsonArray rows;
    const TextRows *lines =
        f->CodePanel->findChild<TextRows *>(QString(), Qt::FindDirectChildrenOnly);
    for (int i = 0; lines && i < lines->count(); ++i) {
        const QRect row = f->listingRowRect(i + 1);
        rows.append(QJsonObject{
            {"text", lines->text(i)},
            {"color", lines->textColor(i).name()},
            {"background", lines->background(i).name()},
            {"rect", rect(QRect(f->CodePanel->mapToGlobal(row.topLeft()), row.size()))}});
    }
    return rows;
}

QJsonObject button(const BitBtn *b)
{
    return {{"text", b->text()},
            {"enabled", b->isEnabled()},
            {"visible", b->isVisible()},
            {"rect", globalRect(b)}};
}

QJsonObject inputBox()
{
    auto *box = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return {};
    const auto *edit = box->findChild<QLineEdit *>();
    QPushButton *ok = nullptr;
    for (QPushButton *b : box->findChildren<QPushButton *>()) {
        if (b->text().remove(QLatin1Char('&')) == QLatin1String("OK"))
            ok = b;
    }
    return {{"title", box->windowTitle()},
            {"prompt", box->labelText()},
            {"text", edit ? edit->text() : QString()},
            {"edit", edit ? globalRect(edit) : QJsonObject()},
            {"ok", ok ? globalRect(ok) : QJsonObject()},
            {"rect", rect(box->geometry())},
            {"frame", rect(box->frameGeometry())}};
}

TForm1 *window()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *form = qobject_cast<TForm1 *>(w))
            return form;
    }
    return nullptr;
}

// A menu's entries as a user reads them: no accelerator marks, no shortcut after the tab.
QJsonArray menuTexts(const QMenu *menu)
{
    QJsonArray texts;
    for (const QAction *a : menu->actions()) {
        if (!a->isSeparator())
            texts.append(a->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&')));
    }
    return texts;
}

// What the screen's context menu offers: Russian where Qt's translation came with the page.
QJsonArray contextMenu(QPlainTextEdit *memo)
{
    const std::unique_ptr<QMenu> menu(memo->createStandardContextMenu());
    return menuTexts(menu.get());
}

// The menu that is open, if one is.
QJsonArray openMenu()
{
    const auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    return menu ? menuTexts(menu) : QJsonArray();
}

// The widget with the keys, by its object name, or its class where it has none (the tab strip).
QString focusName()
{
    const QWidget *w = QApplication::focusWidget();
    if (!w)
        return QString();
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                     : w->objectName();
}

// The cells of the table's last row as they stand in the page, each with its text, where it
// shows (clipped to the table's viewport: empty out of view) and its whole width.
QJsonArray lastRowCells(const QTableView *table)
{
    QJsonArray cells;
    const QAbstractItemModel *model = table ? table->model() : nullptr;
    const int row = model ? model->rowCount() - 1 : -1;
    for (int column = 0; row >= 0 && column < model->columnCount(); ++column) {
        const QModelIndex cell = model->index(row, column);
        const QRect seen = table->visualRect(cell).intersected(table->viewport()->rect());
        const QRect at(table->viewport()->mapToGlobal(seen.topLeft()), seen.size());
        cells.append(QJsonObject{{"text", cell.data().toString()},
                                 {"rect", rect(at)},
                                 {"width", table->visualRect(cell).width()}});
    }
    return cells;
}

// The trace table, once it was opened: whether it shows, where, whether as a part of the main
// window, its rows, its last row's cells, its face, and where its buttons are.
QJsonObject traceWindow()
{
    QWidget *trace = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("traceWindow"))
            trace = w;
        else if (auto *part = w->findChild<QWidget *>(QStringLiteral("traceWindow")))
            trace = part;
    }
    if (!trace)
        return {};
    const auto *table = trace->findChild<QTableView *>();
    QJsonObject buttons;
    for (const QPushButton *b : trace->findChildren<QPushButton *>())
        buttons.insert(b->objectName(), QJsonObject{{"enabled", b->isEnabled()},
                                                    {"visible", b->isVisible()},
                                                    {"rect", globalRect(b)}});
    return {{"visible", trace->isVisible()},
            {"rect", globalRect(trace)},
            {"inMain", !trace->isWindow()},
            {"tableRect", table ? globalRect(table) : QJsonObject()},
            {"rows", table && table->model() ? table->model()->rowCount() : 0},
            {"cells", lastRowCells(table)},
            {"fontPixels", table ? QFontInfo(table->font()).pixelSize() : 0},
            {"buttons", buttons}};
}

// «Предскажи шаг» as the student sees it, once the mode was first on: the line over the window
// (its whole text), the verdict's mark, the summary, and where the answers are taken (the
// cell's edit, the two truth buttons, the frame on the listing line being chosen).
QJsonObject predictState(const TForm1 *f)
{
    const auto *line = f->findChild<QLabel *>(QStringLiteral("predictLine"));
    if (!line)
        return {};
    QJsonObject state{{"on", line->isVisible()}, {"line", line->accessibleName()}};
    const auto shown = [f](const char *name) -> const QWidget * {
        const auto *w = f->findChild<QWidget *>(QString::fromLatin1(name));
        return w && w->isVisible() ? w : nullptr;
    };
    if (const auto *mark = qobject_cast<const QLabel *>(shown("predictMark")))
        state.insert("mark", mark->text());
    if (const auto *summary = qobject_cast<const QLabel *>(shown("predictSummary")))
        state.insert("summary", summary->text());
    if (const auto *edit = qobject_cast<const QLineEdit *>(shown("predictAnswer")))
        state.insert("answer", QJsonObject{{"text", edit->text()},
                                           {"question", edit->accessibleName()},
                                           {"rect", globalRect(edit)}});
    for (const char *name : {"predictTrue", "predictFalse"}) {
        if (const QWidget *choice = shown(name))
            state.insert(QString::fromLatin1(name), globalRect(choice));
    }
    if (const QWidget *frame = shown("predictLineChoice"))
        state.insert("lineChoice",
                     QJsonObject{{"name", frame->accessibleName()}, {"rect", globalRect(frame)}});
    return state;
}

// The top-level widgets that have a window in the page, as Qt numbers them (qt-window-N):
// what each is, whether it shows and where.
QJsonArray pageWindows()
{
    QJsonArray windows;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (!w->windowHandle() || !w->windowHandle()->handle())
            continue;
        windows.append(QJsonObject{{"id", qint64(w->winId())},
                                   {"class", QString::fromLatin1(w->metaObject()->className())},
                                   {"name", w->objectName()},
                                   {"title", w->windowTitle()},
                                   {"visible", w->isVisible()},
                                   {"rect", rect(w->geometry())}});
    }
    return windows;
}

std::string windowState()
{
    QJsonObject state;
    if (TForm1 *f = window()) {
        QJsonArray screen;
        for (QTextBlock b = f->mOut->document()->begin(); b.isValid(); b = b.next())
            screen.append(b.text());
        state = {
            {"title", f->windowTitle()},
            {"visible", f->isVisible()},
            {"rect", globalRect(f)},
            {"screen", screen},
            {"screenMenu", contextMenu(f->mOut)},
            {"screenRect", globalRect(f->mOut)},
            {"tabsRect", globalRect(f->PageControl1)},
            {"taskLineRect", globalRect(f->Label4)},
            {"factor", f->designFactor()},
            {"pixelRatio", f->devicePixelRatioF()},
            {"screenSize", QJsonArray{f->screen()->availableGeometry().width(),
                                      f->screen()->availableGeometry().height()}},
            {"focus", focusName()},
            // The last step's sentence, as the window tells a screen reader.
            {"sentence", f->accessibleDescription()},
            {"active", f->isActiveWindow()},
            {"listing", listing(f)},
            {"chosenLine", f->chosenLine()},
            {"predict", predictState(f)},
            {"cells", QJsonObject{{"n", cell(f->z_n)}, {"a", cell(f->z_a)}, {"s", cell(f->z_s)}}},
            {"buttons", QJsonObject{{"bbStart", button(f->bbStart)},
                                    {"bbNext", button(f->bbNext)},
                                    {"bbStop", button(f->bbStop)},
                                    {"bbAuto", button(f->bbAuto)},
                                    {"bbPauseAuto", button(f->bbPauseAuto)}}},
        };
    }
    if (const QJsonArray menu = openMenu(); !menu.isEmpty())
        state.insert("popup", menu);
    state.insert("windows", pageWindows());
    if (const QJsonObject trace = traceWindow(); !trace.isEmpty())
        state.insert("traceWindow", trace);
    if (QToolTip::isVisible())
        state.insert("toolTip", QToolTip::text());
    const QJsonObject box = inputBox();
    if (!box.isEmpty())
        state.insert("inputBox", box);
    return QJsonDocument(state).toJson(QJsonDocument::Compact).toStdString();
}

} // namespace

// A plain export rather than an embind function: while the input box waits, the program's main
// stack is unwound by Asyncify, and embind would then hand back a promise of the box's end
// instead of the answer. A plain call runs at once, as Qt's own event handlers do.
extern "C" EMSCRIPTEN_KEEPALIVE const char *loopdemo_window_state()
{
    static std::string json;
    json = windowState();
    return json.c_str();
}

// What Qt itself draws for a part of the window (x, y, width and height in the window's own
// coordinates), at the window's pixel ratio, as a PNG data URL: a test compares it with what
// the page shows there, pixel for pixel. Empty without a window.
extern "C" EMSCRIPTEN_KEEPALIVE const char *loopdemo_window_pixels(int x, int y, int width,
                                                                   int height)
{
    static std::string url;
    url.clear();
    if (TForm1 *f = window()) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        f->grab(QRect(x, y, width, height)).save(&buffer, "PNG");
        url = "data:image/png;base64," + png.toBase64().toStdString();
    }
    return url.c_str();
}

EM_JS(void, defineWindowStateOnModule, (), {
    Module["loopdemoWindowState"] = function()
    {
        return UTF8ToString(Module["_loopdemo_window_state"]());
    };
    Module["loopdemoWindowPixels"] = function(x, y, width, height)
    {
        return UTF8ToString(Module["_loopdemo_window_pixels"](x, y, width, height));
    };
});

void exposeWindowState()
{
    defineWindowStateOnModule();
}
