// Which window-system platform the program asks Qt for: X11 wherever a Wayland session also
// offers an X display, what the user names in QT_QPA_PLATFORM always, and Qt's own choice
// everywhere else.

#include "platformchoice.h"

#include <QProcessEnvironment>
#include <QTest>

class tst_PlatformChoice : public QObject
{
    Q_OBJECT

private slots:
    void choice_data();
    void choice();
    void appliedToTheProgramsEnvironment_data();
    void appliedToTheProgramsEnvironment();
};

namespace {

using Variables = QList<std::pair<QString, QString>>;

QProcessEnvironment environment(const Variables &variables)
{
    QProcessEnvironment env;
    for (const auto &[name, value] : variables)
        env.insert(name, value);
    return env;
}

} // namespace

void tst_PlatformChoice::choice_data()
{
    QTest::addColumn<Variables>("variables");
    QTest::addColumn<QByteArray>("platform"); // empty: Qt's own choice

    const std::pair<QString, QString> display{"DISPLAY", ":0"};
    const std::pair<QString, QString> wayland{"WAYLAND_DISPLAY", "wayland-0"};
    const std::pair<QString, QString> session{"XDG_SESSION_TYPE", "wayland"};

    QTest::newRow("X11 session") << Variables{display, {"XDG_SESSION_TYPE", "x11"}} << QByteArray();
    QTest::newRow("Wayland session with XWayland")
        << Variables{display, wayland, session} << QByteArray("xcb");
    QTest::newRow("Wayland display without a session type")
        << Variables{display, wayland} << QByteArray("xcb");
    QTest::newRow("Wayland session type without a Wayland display")
        << Variables{display, session} << QByteArray("xcb");
    QTest::newRow("Wayland without XWayland") << Variables{wayland, session} << QByteArray();
    QTest::newRow("empty DISPLAY counts as none")
        << Variables{{"DISPLAY", ""}, wayland, session} << QByteArray();
    QTest::newRow("user asks for Wayland")
        << Variables{display, wayland, session, {"QT_QPA_PLATFORM", "wayland"}} << QByteArray();
    QTest::newRow("user asks for X11 with a fallback")
        << Variables{display, wayland, {"QT_QPA_PLATFORM", "xcb;wayland"}} << QByteArray();
    QTest::newRow("user asks for offscreen")
        << Variables{display, wayland, {"QT_QPA_PLATFORM", "offscreen"}} << QByteArray();
    QTest::newRow("empty QT_QPA_PLATFORM counts as unset")
        << Variables{display, wayland, {"QT_QPA_PLATFORM", ""}} << QByteArray("xcb");
    QTest::newRow("no display at all") << Variables{} << QByteArray();
    QTest::newRow("a terminal session") << Variables{{"XDG_SESSION_TYPE", "tty"}} << QByteArray();
}

void tst_PlatformChoice::choice()
{
    QFETCH(Variables, variables);
    QFETCH(QByteArray, platform);

    QCOMPARE(chooseQtPlatform(environment(variables)), platform);
}

void tst_PlatformChoice::appliedToTheProgramsEnvironment_data()
{
    QTest::addColumn<QByteArray>("userChoice"); // QT_QPA_PLATFORM before; empty: unset
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("nothing set: X11") << QByteArray() << QByteArray("xcb");
    QTest::newRow("the user's Wayland stays") << QByteArray("wayland") << QByteArray("wayland");
}

// The choice lands where Qt reads it when the application object is created.
void tst_PlatformChoice::appliedToTheProgramsEnvironment()
{
    QFETCH(QByteArray, userChoice);
    QFETCH(QByteArray, after);

    const char *names[] = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE"};
    QList<std::pair<bool, QByteArray>> saved;
    for (const char *name : names)
        saved.append({qEnvironmentVariableIsSet(name), qgetenv(name)});

    qputenv("DISPLAY", ":0");
    qputenv("WAYLAND_DISPLAY", "wayland-0");
    qputenv("XDG_SESSION_TYPE", "wayland");
    if (userChoice.isEmpty())
        qunsetenv("QT_QPA_PLATFORM");
    else
        qputenv("QT_QPA_PLATFORM", userChoice);
    applyPlatformChoice();
    const QByteArray chosen = qgetenv("QT_QPA_PLATFORM");

    for (int i = 0; i < saved.size(); ++i) {
        if (saved[i].first)
            qputenv(names[i], saved[i].second);
        else
            qunsetenv(names[i]);
    }
    QCOMPARE(chosen, after);
}

QTEST_GUILESS_MAIN(tst_PlatformChoice)
#include "tst_platformchoice.moc"
