// What a screen reader gets of the lesson tools, read off the accessibility bus (AT-SPI) as a
// reader such as Orca reads it: the sentence of every step, said by the window that has the
// focus, and the trace table as a table with its headers and cells. Runs on a private bus
// (tests/with-xvfb.sh --screen-reader); without one it skips.

#include "formprobe.h"
#include "tracemodel.h"
#include "tracewindow.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QTableView>

using namespace probe;

namespace {

const QString accessibleInterface = QStringLiteral("org.a11y.atspi.Accessible");
constexpr int tableRole = 55; // ATSPI_ROLE_TABLE

QString toldSentence(const TForm1 &f)
{
    return sentence(f.traceModel()->steps().last());
}

// Plays Start and the read step, N given to the box as a paste would: on a bare X server the
// box never becomes active, and typed keys can be lost.
bool startWith(TForm1 &f, const QString &entry)
{
    f.bbStart->click();
    bool answered = false;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll.stop();
        box->findChild<QLineEdit *>()->insert(entry);
        box->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        answered = true;
    });
    poll.start();
    f.bbNext->click();
    return answered;
}

bool bridgeExpected()
{
    return qEnvironmentVariableIntValue("LOOPDEMO_EXPECT_A11Y_BRIDGE") == 1;
}

// An object on the accessibility bus: the connection's name of the program, and a path.
struct BusObject {
    QString service;
    QString path;
};

// A second connection to the accessibility bus, of the test's own, as a screen reader has: it
// asks the program's objects what they are and hears their events.
class ReaderOnTheBus : public QObject
{
    Q_OBJECT

public:
    bool connectToBus()
    {
        const QDBusMessage reply =
            QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
                "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress"));
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return false;
        m_bus = QDBusConnection::connectToBus(reply.arguments().first().toString(),
                                              QStringLiteral("screen reader"));
        if (!m_bus.isConnected())
            return false;
        // A reader registers the events it wants; the program's bridge sends only those.
        call("org.a11y.atspi.Registry", "/org/a11y/atspi/registry", "org.a11y.atspi.Registry",
             "RegisterEvent", {QStringLiteral("object:property-change")});
        return m_bus.connect(QString(), QString(), "org.a11y.atspi.Event.Object", "PropertyChange",
                             this, SLOT(propertyChanged(QDBusMessage)));
    }

    // Calls a method and waits for its answer while the program goes on answering the bus
    // itself: it is the same program, so a blocking call would wait for itself.
    QDBusMessage call(const QString &service, const QString &path, const QString &interface,
                      const QString &method, const QVariantList &arguments = {})
    {
        QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
        message.setArguments(arguments);
        QDBusPendingCallWatcher watcher(m_bus.asyncCall(message, 5000));
        QElapsedTimer waited;
        waited.start();
        while (!watcher.isFinished() && waited.elapsed() < 6000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return watcher.reply();
    }

    QVariant property(const BusObject &o, const QString &interface, const QString &name)
    {
        const QDBusMessage reply =
            call(o.service, o.path, "org.freedesktop.DBus.Properties", "Get", {interface, name});
        return reply.arguments().isEmpty()
                   ? QVariant()
                   : reply.arguments().first().value<QDBusVariant>().variant();
    }

    QString name(const BusObject &o) { return property(o, accessibleInterface, "Name").toString(); }

    int role(const BusObject &o)
    {
        const QDBusMessage reply = call(o.service, o.path, accessibleInterface, "GetRole");
        return reply.arguments().isEmpty() ? -1 : reply.arguments().first().toInt();
    }

    // An object reference as AT-SPI sends one: (so).
    static BusObject reference(const QVariant &v)
    {
        BusObject o;
        const QDBusArgument arg = v.value<QDBusArgument>();
        arg.beginStructure();
        QDBusObjectPath path;
        arg >> o.service >> path;
        arg.endStructure();
        o.path = path.path();
        return o;
    }

    QList<BusObject> children(const BusObject &o)
    {
        QList<BusObject> found;
        const QDBusMessage reply = call(o.service, o.path, accessibleInterface, "GetChildren");
        if (reply.arguments().isEmpty())
            return found;
        const QDBusArgument arg = reply.arguments().first().value<QDBusArgument>();
        arg.beginArray();
        while (!arg.atEnd()) {
            BusObject child;
            QDBusObjectPath path;
            arg.beginStructure();
            arg >> child.service >> path;
            arg.endStructure();
            child.path = path.path();
            found << child;
        }
        arg.endArray();
        return found;
    }

    // The first object under o, o included, whose role is role.
    std::optional<BusObject> find(const BusObject &o, int wanted, int depth = 6)
    {
        if (role(o) == wanted)
            return o;
        if (depth == 0)
            return std::nullopt;
        for (const BusObject &child : children(o)) {
            if (auto hit = find(child, wanted, depth - 1))
                return hit;
        }
        return std::nullopt;
    }

    // The objects whose description changed, as the events tell: the event names the object,
    // and a reader then asks it for its new description, as this does.
    QList<BusObject> describedAnew;

    // Of the objects whose description changed, those that now say text. Asking each one runs
    // the event loop, where more events come in and grow describedAnew: the loop walks a copy,
    // or it would read the list's old storage after it was freed.
    QList<BusObject> describedAs(const QString &text)
    {
        QList<BusObject> saying;
        const QList<BusObject> heard = describedAnew;
        for (const BusObject &o : heard) {
            if (property(o, accessibleInterface, "Description").toString() == text &&
                std::none_of(saying.cbegin(), saying.cend(),
                             [&](const BusObject &s) { return s.path == o.path; }))
                saying << o;
        }
        return saying;
    }

private slots:
    void propertyChanged(const QDBusMessage &message)
    {
        const QVariantList args = message.arguments();
        if (!args.isEmpty() && args[0].toString() == QLatin1String("accessible-description"))
            describedAnew << BusObject{message.service(), message.path()};
    }

private:
    QDBusConnection m_bus{QString()};
};

} // namespace

class tst_ScreenReader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void sentenceIsHeardInEitherWindow();
    void tableReadsAsATable();

private:
    ReaderOnTheBus m_reader;
};

void tst_ScreenReader::initTestCase()
{
    QAccessible::setActive(true);
    if (bridgeExpected())
        TRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 5000);
    if (!QAccessible::isActive())
        QSKIP("no accessibility bridge is active on this platform");
    QVERIFY(m_reader.connectToBus());
}

void tst_ScreenReader::cleanupTestCase()
{
    QAccessible::setActive(false);
}

// After every step both windows say the step's sentence as their description, which a reader
// speaks for the window that has the focus. (Without a window manager no window can be made
// active here, so the steps are clicks.)
void tst_ScreenReader::sentenceIsHeardInEitherWindow()
{
    TForm1 f;
    QVERIFY(showAndWait(f));
    QVERIFY(startWith(f, "13"));
    QVERIFY(play(f, {"Next"}));
    TRY_COMPARE(m_reader.describedAs("s := '' — пустая строка").size(), 1);
    QCOMPARE(m_reader.name(m_reader.describedAs("s := '' — пустая строка").first()),
             f.windowTitle());

    f.toggleTraceWindow();
    TraceWindow *w = f.traceWindow();
    QVERIFY(w && QTest::qWaitForWindowExposed(w));
    m_reader.describedAnew.clear();
    QVERIFY(play(f, {"Next"}));
    const QString told = "Проверяем условие n > 0: 13 > 0 — истина, входим в тело цикла";
    TRY_COMPARE(m_reader.describedAs(told).size(), 2);
    QStringList windows;
    for (const BusObject &o : m_reader.describedAs(told))
        windows << m_reader.name(o);
    QStringList both{f.windowTitle(), w->windowTitle()};
    windows.sort();
    both.sort();
    QCOMPARE(windows, both);

    // A step back is told as well: the sentence of the step the run is back at.
    m_reader.describedAnew.clear();
    f.stepBack();
    f.stepBack();
    TRY_COMPARE(m_reader.describedAs("Вводим N: n := 13").size(), 2);
}

void tst_ScreenReader::tableReadsAsATable()
{
    TForm1 f;
    QVERIFY(showAndWait(f));
    QVERIFY(startWith(f, "6"));
    QVERIFY(play(f, {"Next", "Next", "Next"}));
    f.toggleTraceWindow();
    TraceWindow *w = f.traceWindow();
    QVERIFY(w && QTest::qWaitForWindowExposed(w));
    m_reader.describedAnew.clear();
    QVERIFY(play(f, {"Next"}));
    std::optional<BusObject> window;
    TRY_VERIFY(!m_reader.describedAs(toldSentence(f)).isEmpty());
    for (const BusObject &o : m_reader.describedAs(toldSentence(f)))
        if (m_reader.name(o) == w->windowTitle())
            window = o;
    QVERIFY(window);

    const std::optional<BusObject> table = m_reader.find(*window, tableRole);
    QVERIFY(table);
    QCOMPARE(m_reader.name(*table), QStringLiteral("Трассировочная таблица"));
    const QString tableInterface = QStringLiteral("org.a11y.atspi.Table");
    QCOMPARE(m_reader.property(*table, tableInterface, "NRows").toInt(), 6);
    QCOMPARE(m_reader.property(*table, tableInterface, "NColumns").toInt(), 8);

    const auto header = [&](const char *method, int i) {
        const QDBusMessage reply =
            m_reader.call(table->service, table->path, tableInterface, method, {i});
        return reply.arguments().isEmpty() ? BusObject()
                                           : ReaderOnTheBus::reference(reply.arguments().first());
    };
    QCOMPARE(m_reader.name(header("GetColumnHeader", 4)), QStringLiteral("a"));
    QCOMPARE(m_reader.name(header("GetRowHeader", 4)), QStringLiteral("5"));
    const QDBusMessage cell =
        m_reader.call(table->service, table->path, tableInterface, "GetAccessibleAt", {4, 4});
    QVERIFY(!cell.arguments().isEmpty());
    const BusObject a = ReaderOnTheBus::reference(cell.arguments().first());
    QCOMPARE(m_reader.name(a), QStringLiteral("0"));
    QCOMPARE(m_reader.property(a, accessibleInterface, "Description").toString(),
             QStringLiteral("записано"));
}

QTEST_MAIN(tst_ScreenReader)
#include "tst_screenreader.moc"
