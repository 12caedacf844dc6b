// The modal box that asks for N: how it looks, where it opens, which answers confirm or cancel
// it, how long an entry may be, and that the window behind it takes no clicks while it is open.

#include "formprobe.h"
#include "inputquery.h"

#include <QAction>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

#include <algorithm>

using namespace probe;

namespace {

const QString caption = QStringLiteral("Ввод целого числа");

// What a user sees of an open box, taken while it is open and checked after it has closed.
struct BoxView {
    bool seen = false;
    QString title;
    QString label;
    QString text;
    QStringList buttons; // captions, sorted
    int maxLength = -1;
    bool modal = false;
    Qt::WindowModality modality = Qt::NonModal;
    bool activeModal = false;
    QPoint centre;
    QPoint screenCentre;
    QString face;
};

BoxView look(QInputDialog *box)
{
    BoxView v;
    v.seen = true;
    v.title = box->windowTitle();
    v.label = box->labelText();
    const auto *edit = box->findChild<QLineEdit *>();
    v.text = edit ? edit->text() : QStringLiteral("<no edit>");
    v.maxLength = edit ? edit->maxLength() : -1;
    for (const QPushButton *b : box->findChildren<QPushButton *>()) {
        if (b->isVisible())
            v.buttons << b->text();
    }
    std::sort(v.buttons.begin(), v.buttons.end());
    v.modal = box->isModal();
    v.modality = box->windowModality();
    v.activeModal = QApplication::activeModalWidget() == box;
    v.centre = box->frameGeometry().center();
    v.screenCentre = box->screen()->availableGeometry().center();
    v.face = QFontInfo(box->findChild<QLabel *>()->font()).family();
    return v;
}

void checkLooks(const BoxView &v, const QString &startText)
{
    QVERIFY(v.seen);
    QCOMPARE(v.title, caption);
    QCOMPARE(v.label, screenPrompt);
    QCOMPARE(v.text, startText);
    QCOMPARE(v.buttons, QStringList({"Cancel", "OK"}));
    QCOMPARE(v.maxLength, 255);
    // The program's default face, as the program sets it up.
    QCOMPARE(v.face, QStringLiteral("Tahoma"));
    QVERIFY(v.modal);
    QCOMPARE(v.modality, Qt::ApplicationModal);
    QVERIFY(v.activeModal);
    // Centred on the screen, not over the window that asked.
    QVERIFY2((v.centre - v.screenCentre).manhattanLength() <= 3,
             qPrintable(QStringLiteral("box centre (%1, %2), screen centre (%3, %4)")
                            .arg(v.centre.x())
                            .arg(v.centre.y())
                            .arg(v.screenCentre.x())
                            .arg(v.screenCentre.y())));
}

// A click at the middle of a widget as the window system delivers it, through the top-level
// window, so that Qt's modal blocking applies as it does for a real mouse.
void clickThroughWindow(TForm1 &f, QWidget *target)
{
    QTest::mouseClick(f.windowHandle(), Qt::LeftButton, {},
                      target->mapTo(&f, target->rect().center()));
    QCoreApplication::processEvents();
}

QString digits(int count)
{
    QString s;
    for (int i = 0; i < count; ++i)
        s += QChar(u'0' + i % 10);
    return s;
}

// The box as a picture: its size, where its parts are, and its text's height.
struct BoxPicture {
    QSize size;
    QRect label;
    QRect edit;
    QRect ok;
    QRect cancel;
    int textPixels = 0;
    bool fixed = false;
    bool centred = false;
};

// Opens the window's input box at the read step, looks at it and cancels it, which ends the run.
BoxPicture pictureOfBox(TForm1 &f)
{
    BoxPicture p;
    BoxAnswer box(QString(), Answer::ClickCancel, [&p](QInputDialog *b) {
        const auto within = [b](const QWidget *w) {
            return w ? QRect(w->mapTo(b, QPoint()), w->size()) : QRect();
        };
        p.size = b->size();
        p.label = within(b->findChild<QLabel *>());
        p.edit = within(b->findChild<QLineEdit *>());
        p.ok = within(boxButton(b, QDialogButtonBox::Ok));
        p.cancel = within(boxButton(b, QDialogButtonBox::Cancel));
        p.textPixels = QFontInfo(b->findChild<QLabel *>()->font()).pixelSize();
        p.fixed = b->minimumSize() == b->maximumSize() && b->size() == b->minimumSize();
        p.centred = (b->frameGeometry().center() - b->screen()->availableGeometry().center())
                        .manhattanLength() <= 3;
    });
    QTest::mouseClick(f.bbStart, Qt::LeftButton);
    QTest::mouseClick(f.bbNext, Qt::LeftButton);
    if (!box.answered())
        box.dismiss();
    return p;
}

// Whether a rectangle is the design's one scaled by factor, within the rounding of its parts.
bool scaledNear(const QRect &r, const QRect &design, qreal factor)
{
    const auto near = [factor](int got, int at100) {
        return qAbs(got - at100 * factor) <= 3;
    };
    return near(r.x(), design.x()) && near(r.y(), design.y()) && near(r.width(), design.width()) &&
           near(r.height(), design.height());
}

} // namespace

class tst_InputQuery : public QObject
{
    Q_OBJECT

private slots:
    void readStepAsksForN_data();
    void readStepAsksForN();
    void directCallLooksTheSame_data();
    void directCallLooksTheSame();
    void buttonsStayEnglish();
    void boxHasAFixedSize();
    void boxShowsItsWholeCaption();
    void boxScalesWithTheWindow_data();
    void boxScalesWithTheWindow();
    void frameIsCentred();
    void answers_data();
    void answers();
    void longEntriesAreCut_data();
    void longEntriesAreCut();
    void windowTakesNoClicksWhileOpen();
};

void tst_InputQuery::readStepAsksForN_data()
{
    QTest::addColumn<QStringList>("before"); // what was played before the run that reads
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<bool>("offCentre"); // the window is moved away from the screen's centre

    QTest::newRow("first run, by hand") << QStringList() << false << false;
    QTest::newRow("first run, automatic") << QStringList() << true << false;
    QTest::newRow("after a run that read 13")
        << QStringList{"Start", "Next=13", "Stop"} << false << false;
    QTest::newRow("after a failed entry") << QStringList{"Auto", "Tick=abc"} << true << false;
    QTest::newRow("window in the screen's corner") << QStringList() << false << true;
}

// The read step's box: its caption and screenPrompt, an empty edit even when an earlier run read a
// number, and only "OK" and "Cancel".
void tst_InputQuery::readStepAsksForN()
{
    QFETCH(QStringList, before);
    QFETCH(bool, automatic);
    QFETCH(bool, offCentre);

    TForm1 f;
    QVERIFY(showAndWait(f));
    if (offCentre) {
        f.move(f.screen()->availableGeometry().topLeft());
        TRY_COMPARE(f.frameGeometry().topLeft(), f.screen()->availableGeometry().topLeft());
    }
    QVERIFY(play(f, before));
    QVERIFY(play(f, {automatic ? "Auto" : "Start"}));

    BoxView v;
    BoxAnswer answer(QStringLiteral("7"), Answer::ClickOk,
                     [&](QInputDialog *box) { v = look(box); });
    if (automatic)
        f.Timer1Timer(f.Timer1);
    else
        QTest::mouseClick(f.bbNext, Qt::LeftButton);
    checkLooks(v, QString());
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(f.run().state().x_n, 7);
    QVERIFY(!QApplication::activeModalWidget());
}

void tst_InputQuery::directCallLooksTheSame_data()
{
    QTest::addColumn<bool>("withParent");
    QTest::addColumn<QString>("start");

    QTest::newRow("no parent, empty value") << false << QString();
    QTest::newRow("no parent, edit starts with the value") << false << QStringLiteral("42");
    QTest::newRow("over a window in the corner, edit starts with the value")
        << true << QStringLiteral("-1");
}

void tst_InputQuery::directCallLooksTheSame()
{
    QFETCH(bool, withParent);
    QFETCH(QString, start);

    TForm1 f;
    if (withParent) {
        QVERIFY(showAndWait(f));
        f.move(f.screen()->availableGeometry().topLeft());
        TRY_COMPARE(f.frameGeometry().topLeft(), f.screen()->availableGeometry().topLeft());
    }
    BoxView v;
    BoxAnswer answer(QString(), Answer::ClickOk, [&](QInputDialog *box) { v = look(box); });
    QString value = start;
    QVERIFY(InputQuery(caption, screenPrompt, value, withParent ? &f : nullptr));
    checkLooks(v, start);
    QCOMPARE(value, start);
}

// Captions are fixed English words; neither the default locale nor a loaded Qt translation
// turns them into "Отмена" or the like.
void tst_InputQuery::buttonsStayEnglish()
{
    const QLocale saved;
    QTranslator qtRussian;
    const bool translated =
        qtRussian.load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    auto restore = qScopeGuard([&] {
        QCoreApplication::removeTranslator(&qtRussian);
        QLocale::setDefault(saved);
    });
    QLocale::setDefault(QLocale(QLocale::Russian));
    if (translated) {
        QVERIFY(QCoreApplication::installTranslator(&qtRussian));
        // The translation is live: a box with Qt's own captions would now say something else.
        QVERIFY(QCoreApplication::translate("QPlatformTheme", "Cancel") != "Cancel");
    }

    for (bool throughWindow : {false, true}) {
        TForm1 f;
        BoxView v;
        BoxAnswer answer(QStringLiteral("1"), Answer::ClickOk,
                         [&](QInputDialog *box) { v = look(box); });
        if (throughWindow) {
            QVERIFY(play(f, {"Start"}));
            QTest::mouseClick(f.bbNext, Qt::LeftButton);
        } else {
            QString value;
            QVERIFY(InputQuery(caption, screenPrompt, value));
        }
        QVERIFY(v.seen);
        QCOMPARE(v.buttons, QStringList({"Cancel", "OK"}));
    }
}

// The classic box cannot be resized, and its title bar offers no minimise or maximise button.
void tst_InputQuery::boxHasAFixedSize()
{
    QSize minimum, maximum, before, afterResize;
    Qt::WindowFlags flags;
    answerInputBox(QString(), Answer::ClickCancel, [&](QInputDialog *box) {
        minimum = box->minimumSize();
        maximum = box->maximumSize();
        flags = box->windowFlags();
        before = box->size();
        box->resize(before.width() + 120, before.height() + 40);
        QCoreApplication::processEvents();
        afterResize = box->size();
    });
    QString value;
    InputQuery(caption, screenPrompt, value);

    QCOMPARE(maximum, minimum);
    QCOMPARE(before, minimum);
    QCOMPARE(afterResize, before);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowTitleHint);
    QVERIFY(flags & Qt::MSWindowsFixedSizeDialogHint);
}

// Wide enough that a title bar shows "Ввод целого числа" whole, in the bold title font, beside
// a close button and a system menu on each side (a caption centred between them needs both).
void tst_InputQuery::boxShowsItsWholeCaption()
{
    int width = 0;
    int hintWidth = 0;
    answerInputBox(QString(), Answer::ClickCancel, [&](QInputDialog *box) {
        width = box->frameGeometry().width();
        hintWidth = box->QDialog::sizeHint().width();
    });
    QString value;
    InputQuery(caption, screenPrompt, value);

    QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    titleFont.setBold(true);
    const int captionWidth = QFontMetrics(titleFont).horizontalAdvance(caption);
    const int buttons = 2 * 2 * 18; // the smallest title-bar buttons in use are 18 px wide
    QVERIFY2(
        width >= captionWidth + buttons,
        qPrintable(QStringLiteral("box %1 px wide, caption %2 px").arg(width).arg(captionWidth)));
    QVERIFY(width >= hintWidth);
}

void tst_InputQuery::boxScalesWithTheWindow_data()
{
    QTest::addColumn<int>("zoomSteps");
    QTest::addColumn<bool>("fullScreen");
    QTest::newRow("125 %") << 1 << false;
    QTest::newRow("200 %") << 4 << false;
    QTest::newRow("250 %") << 5 << false;
    QTest::newRow("full screen") << 0 << true;
}

// At a zoom the box is the same picture as at 100 %, larger by the window's factor: its size,
// its margins, its edit and its buttons, not its text alone; fixed-size and centred still.
void tst_InputQuery::boxScalesWithTheWindow()
{
    QFETCH(int, zoomSteps);
    QFETCH(bool, fullScreen);

    TForm1 f;
    QVERIFY(showAndWait(f));
    const BoxPicture design = pictureOfBox(f);
    QVERIFY(!design.size.isEmpty());
    for (int i = 0; i < zoomSteps; ++i)
        f.findChild<QAction *>(QStringLiteral("zoomIn"))->trigger();
    if (fullScreen)
        f.findChild<QAction *>(QStringLiteral("fullScreen"))->trigger();
    const qreal factor = f.designFactor();
    QVERIFY(factor > 1.2);

    const BoxPicture zoomed = pictureOfBox(f);
    const QString seen = QStringLiteral("at %1: box %2 x %3, at 100 % %4 x %5")
                             .arg(factor)
                             .arg(zoomed.size.width())
                             .arg(zoomed.size.height())
                             .arg(design.size.width())
                             .arg(design.size.height());
    QVERIFY2(scaledNear(QRect(QPoint(), zoomed.size), QRect(QPoint(), design.size), factor),
             qPrintable(seen));
    QVERIFY2(scaledNear(zoomed.label, design.label, factor), qPrintable(seen));
    QVERIFY2(scaledNear(zoomed.edit, design.edit, factor), qPrintable(seen));
    QVERIFY2(scaledNear(zoomed.ok, design.ok, factor), qPrintable(seen));
    QVERIFY2(scaledNear(zoomed.cancel, design.cancel, factor), qPrintable(seen));
    QVERIFY(qAbs(zoomed.textPixels - design.textPixels * factor) <= 1);
    QVERIFY(zoomed.fixed);
    QVERIFY(zoomed.centred);
}

// The frame, not the client area, is centred on the screen: the screen's centre halves the
// frame's width and height, whatever the frame adds on each side.
void tst_InputQuery::frameIsCentred()
{
    TForm1 f;
    QVERIFY(showAndWait(f));
    QRect frame, client;
    answerInputBox(QString(), Answer::ClickCancel, [&](QInputDialog *box) {
        frame = box->frameGeometry();
        client = box->geometry();
    });
    QVERIFY(play(f, {"Start"}));
    QTest::mouseClick(f.bbNext, Qt::LeftButton);

    QVERIFY(frame.contains(client));
    const QRect screen = f.screen()->availableGeometry();
    QVERIFY2(qAbs(frame.left() - screen.left() - (screen.right() - frame.right())) <= 1 &&
                 qAbs(frame.top() - screen.top() - (screen.bottom() - frame.bottom())) <= 1,
             qPrintable(QStringLiteral("frame (%1, %2) %3 x %4 on a screen %5 x %6")
                            .arg(frame.x())
                            .arg(frame.y())
                            .arg(frame.width())
                            .arg(frame.height())
                            .arg(screen.width())
                            .arg(screen.height())));
}

void tst_InputQuery::answers_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Answer>("how");
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<QString>("value");

    QTest::newRow("OK confirms the typed text") << ""
                                                << "13" << Answer::ClickOk << true << "13";
    QTest::newRow("Enter confirms the typed text") << ""
                                                   << "13" << Answer::PressEnter << true << "13";
    QTest::newRow("OK gives the text exactly as typed")
        << ""
        << " $1f " << Answer::ClickOk << true << " $1f ";
    QTest::newRow("OK on an empty edit gives empty text") << ""
                                                          << "" << Answer::ClickOk << true << "";
    QTest::newRow("OK on an untouched edit gives its start value")
        << "7"
        << "" << Answer::ClickOk << true << "7";
    QTest::newRow("Cancel leaves the value as it was")
        << "7"
        << "13" << Answer::ClickCancel << false << "7";
    QTest::newRow("Escape leaves the value as it was")
        << "7"
        << "13" << Answer::PressEscape << false << "7";
    QTest::newRow("closing the box leaves the value as it was")
        << "7"
        << "13" << Answer::CloseBox << false << "7";
    QTest::newRow("Cancel on an empty value leaves it empty")
        << ""
        << "13" << Answer::ClickCancel << false << "";
}

void tst_InputQuery::answers()
{
    QFETCH(QString, start);
    QFETCH(QString, typed);
    QFETCH(Answer, how);
    QFETCH(bool, confirmed);
    QFETCH(QString, value);

    bool seen = false;
    BoxAnswer answer(typed, how, [&](QInputDialog *) { seen = true; });
    QString result = start;
    QCOMPARE(InputQuery(caption, screenPrompt, result), confirmed);
    QVERIFY(seen);
    QCOMPARE(result, value);
    QVERIFY(!QApplication::activeModalWidget());
}

void tst_InputQuery::longEntriesAreCut_data()
{
    QTest::addColumn<QString>("how");

    QTest::newRow("pasted with Ctrl+V") << "Ctrl+V";
    QTest::newRow("pasted from the edit's menu action") << "paste";
    QTest::newRow("typed key by key") << "typed";
}

// At most 255 characters get into the edit; the rest of a longer entry is lost.
void tst_InputQuery::longEntriesAreCut()
{
    QFETCH(QString, how);

    const QString entry = digits(300);
    QString typed;
    std::function<void(QInputDialog *)> enter = [](QInputDialog *) {
    };
    if (how == QLatin1String("typed")) {
        typed = entry;
    } else {
        QGuiApplication::clipboard()->setText(entry);
        enter = [how](QInputDialog *box) {
            auto *edit = box->findChild<QLineEdit *>();
            if (how == QLatin1String("Ctrl+V"))
                QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            else
                edit->paste();
        };
    }
    QString shown;
    BoxAnswer answer(typed, Answer::ClickOk, [&](QInputDialog *box) {
        enter(box);
        shown = box->findChild<QLineEdit *>()->text();
    });

    QString value;
    QVERIFY(InputQuery(caption, screenPrompt, value));
    if (how != QLatin1String("typed"))
        QCOMPARE(shown, entry.left(255));
    QCOMPARE(value.size(), 255);
    QCOMPARE(value, entry.left(255));
}

// While the box is open it is the application's modal window: the window behind it is blocked,
// and a click on its Stop button is lost. Once the box has closed the same click stops the run.
void tst_InputQuery::windowTakesNoClicksWhileOpen()
{
    TForm1 f;
    QVERIFY(showAndWait(f));
    QVERIFY(play(f, {"Start"}));
    QSignalSpy stopClicks(f.bbStop, &QPushButton::clicked);

    bool blocked = false;
    bool boxStillOpen = false;
    QStringList screenWhileOpen;
    BoxAnswer answer(QStringLiteral("5"), Answer::ClickOk, [&](QInputDialog *box) {
        blocked = QApplication::activeModalWidget() == box &&
                  QGuiApplication::modalWindow() == box->windowHandle();
        clickThroughWindow(f, f.bbStop);
        boxStillOpen = box->isVisible();
        screenWhileOpen = screenLines(f);
    });
    QTest::mouseClick(f.bbNext, Qt::LeftButton);

    QVERIFY(blocked);
    QVERIFY(boxStillOpen);
    QCOMPARE(stopClicks.count(), 0);
    QCOMPARE(screenWhileOpen, QStringList{screenPrompt});
    QCOMPARE(screenLines(f), QStringList{screenPrompt + "5"});
    QCOMPARE(enabledButtons(f), QStringLiteral("Next Stop Pause"));
    QCOMPARE(TForm1Probe::nextStep(f), 2);

    clickThroughWindow(f, f.bbStop);
    QCOMPARE(stopClicks.count(), 1);
    QCOMPARE(screenLines(f), QStringList({screenPrompt + "5", screenFinished}));
    QCOMPARE(enabledButtons(f), QStringLiteral("Start Auto"));
}

QTEST_MAIN(tst_InputQuery)
#include "tst_inputquery.moc"
