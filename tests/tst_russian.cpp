// Qt's own texts speak Russian like the rest of the window, whatever the system's locale: the
// memos' and the input box's context menus, while the box's buttons stay "OK" and "Cancel".

#include "formprobe.h"
#include "inputquery.h"
#include "translation.h"

#include <QLocale>
#include <QMenu>
#include <QTest>

#include <memory>

using namespace probe;

namespace {

// What a context menu offers, as a user reads it: the actions' texts without the mnemonic
// marks and the shortcuts.
QStringList menuTexts(QMenu *menu)
{
    QStringList texts;
    for (const QAction *a : menu->actions()) {
        if (a->isSeparator())
            continue;
        texts << a->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
    }
    return texts;
}

} // namespace

class tst_Russian : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void memoMenus_data();
    void memoMenus();
    void inputBoxEditMenu();
    void inputBoxButtonsStayEnglish();
};

void tst_Russian::initTestCase()
{
    // Neither English nor Russian, on top of the C locale that the tests run under.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QVERIFY(installQtRussian());
}

void tst_Russian::memoMenus_data()
{
    QTest::addColumn<QString>("memo");
    QTest::addColumn<bool>("selected"); // some text is selected when the menu opens

    QTest::newRow("screen, nothing selected") << "mOut" << false;
    QTest::newRow("program text, nothing selected") << "Memo1" << false;
    QTest::newRow("program text, all selected") << "Memo1" << true;
}

// The screen and the program text are read-only: their menus offer copying and selecting all,
// in Russian.
void tst_Russian::memoMenus()
{
    QFETCH(QString, memo);
    QFETCH(bool, selected);

    TForm1 f;
    auto *box = qobject_cast<QPlainTextEdit *>(componentNamed(f, memo));
    QVERIFY(box);
    if (selected)
        box->selectAll();
    std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
    QCOMPARE(menuTexts(menu.get()), QStringList({"Копировать", "Выделить всё"}));
}

// The box's edit takes typing, so its menu has the editing actions too.
void tst_Russian::inputBoxEditMenu()
{
    QStringList texts;
    answerInputBox(QString(), Answer::ClickCancel, [&](QInputDialog *box) {
        std::unique_ptr<QMenu> menu(box->findChild<QLineEdit *>()->createStandardContextMenu());
        texts = menuTexts(menu.get());
    });
    QString value = QStringLiteral("13");
    InputQuery(QStringLiteral("Ввод целого числа"), QStringLiteral("Введите N: "), value);
    QCOMPARE(texts, QStringList({"Отменить действие", "Повторить действие", "Вырезать",
                                 "Копировать", "Вставить", "Удалить", "Выделить всё"}));
}

void tst_Russian::inputBoxButtonsStayEnglish()
{
    QStringList buttons;
    answerInputBox(QString(), Answer::ClickCancel, [&](QInputDialog *box) {
        for (const QPushButton *b : box->findChildren<QPushButton *>())
            buttons << b->text();
    });
    QString value;
    InputQuery(QStringLiteral("Ввод целого числа"), QStringLiteral("Введите N: "), value);
    buttons.sort();
    QCOMPARE(buttons, QStringList({"Cancel", "OK"}));
}

QTEST_MAIN(tst_Russian)
#include "tst_russian.moc"
