// What a screen reader gets of the lesson tools, read off the accessibility bus (AT-SPI) as a
// reader such as Orca reads it: the sentence of every step, told once by the window that has
// the focus (announced on Qt 6.8 and later; before, a notification in a status bar that shows
// up, which Orca speaks for any object), and the trace table as a table with its headers and
// cells. Runs on a private bus (tests/with-xvfb.sh --screen-reader); without one it skips.
// What Orca itself says is tst_orca's.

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
constexpr int tableRole = 55;         // ATSPI_ROLE_TABLE
constexpr int statusBarRole = 54;     // ATSPI_ROLE_STATUS_BAR
constexpr int notificationRole = 101; // ATSPI_ROLE_NOTIFICATION
constexpr int frameRole = 23;         // ATSPI_ROLE_FRAME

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
        for (const char *event : {"object:state-changed:showing", "object:announcement"}) {
            call("org.a11y.atspi.Registry", "/org/a11y/atspi/registry", "org.a11y.atspi.Registry",
                 "RegisterEvent", {QString::fromLatin1(event)});
        }
        return m_bus.connect(QString(), QString(), "org.a11y.atspi.Event.Object", "StateChanged",
                             this, SLOT(stateChanged(QDBusMessage))) &&
               m_bus.connect(QString(), QString(), "org.a11y.atspi.Event.Object", "Announcement",
                             this, SLOT(announced(QDBusMessage)));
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

    BusObject parent(const BusObject &o)
    {
        return reference(property(o, accessibleInterface, "Parent"));
    }

    // What was told, as a reader hears it: an announcement's text, or the name of a
    // notification in a status bar that showed up, with the window it was told in.
    struct Told {
        QString text;
        BusObject window;
    };
    QList<Told> told()
    {
        // Asking runs the event loop, where more events come in: the loop walks a copy.
        const QList<Heard> heard = m_heard;
        QList<Told> all;
        for (const Heard &h : heard) {
            if (h.announced) {
                BusObject window = h.object;
                for (int up = 0; up < 8 && role(window) != frameRole; ++up)
                    window = parent(window);
                all << Told{h.text, window};
            } else if (role(h.object) == notificationRole) {
                const BusObject bar = parent(h.object);
                if (role(bar) == statusBarRole)
                    all << Told{name(h.object), parent(bar)};
            }
        }
        return all;
    }
    QStringList toldTexts()
    {
        QStringList texts;
        for (const Told &t : told())
            texts << t.text;
        return texts;
    }
    void forget() { m_heard.clear(); }
    // The program's name on the bus, once it has told something.
    QString program() const
    {
        return m_heard.isEmpty() ? QString() : m_heard.first().object.service;
    }

private slots:
    void stateChanged(const QDBusMessage &message)
    {
        const QVariantList args = message.arguments();
        if (args.size() >= 2 && args[0].toString() == QLatin1String("showing") &&
            args[1].toInt() == 1)
            m_heard << Heard{BusObject{message.service(), message.path()}, false, {}};
    }
    void announced(const QDBusMessage &message)
    {
        const QVariantList args = message.arguments();
        if (args.size() >= 4) {
            m_heard << Heard{BusObject{message.service(), message.path()}, true,
                             args[3].value<QDBusVariant>().variant().toString()};
        }
    }

private:
    struct Heard {
        BusObject object;
        bool announced;
        QString text;
    };
    QList<Heard> m_heard;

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
    void stepIsToldOnce();
    void tableFocusedTellsWhatIsOutOfView();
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

// After every step and step back its sentence is told once, by the main window, and the end
// of a run tells the result line. (The steps are clicks: the focus stays where it is.)
void tst_ScreenReader::stepIsToldOnce()
{
    TForm1 f;
    QVERIFY(showAndWait(f));
    QVERIFY(startWith(f, "13"));
    TRY_COMPARE(m_reader.toldTexts().value(1), QStringLiteral("Вводим N: n := 13"));
    m_reader.forget();
    QVERIFY(play(f, {"Next"}));
    TRY_COMPARE(m_reader.toldTexts(), QStringList{"s := '' — пустая строка"});
    QCOMPARE(m_reader.name(m_reader.told().first().window), f.windowTitle());
    m_reader.forget();
    QVERIFY(play(f, {"Next"}));
    TRY_COMPARE(m_reader.toldTexts(),
                QStringList{"Проверяем условие n > 0: 13 > 0 — истина, входим в тело цикла"});

    // A step back is told as well: the sentence of the step the run is back at. Two steps in
    // one go are told as the last.
    m_reader.forget();
    f.stepBack();
    f.stepBack();
    TRY_COMPARE(m_reader.toldTexts(), QStringList{"Вводим N: n := 13"});

    // The end of the run: its sentence and the result line.
    while (f.traceModel()->steps().last().step != Step::Result)
        QVERIFY(play(f, {"Next"}));
    TRY_VERIFY(m_reader.toldTexts().contains(sentence(f.traceModel()->steps().last())));
    m_reader.forget();
    QVERIFY(play(f, {"Next"}));
    QVERIFY(!f.bbNext->isEnabled());
    // The end's sentence ends in «...», which takes no second full stop.
    QCOMPARE(sentence(f.traceModel()->steps().last()), "Программа закончена...");
    TRY_COMPARE(m_reader.toldTexts(), QStringList{"Программа закончена... В двоичной  = 1101"});
}

// With the focus in the table a reader reads the new row, but only its cells in view: the
// window tells those out of view, the sentence among them in a narrow window, and at the end
// of a run the result line.
void tst_ScreenReader::tableFocusedTellsWhatIsOutOfView()
{
    TForm1 f;
    QVERIFY(showAndWait(f));
    QVERIFY(startWith(f, "6"));
    f.toggleTraceWindow();
    TraceWindow *w = f.traceWindow();
    QVERIFY(w && QTest::qWaitForWindowExposed(w));
    auto *table = w->findChild<QTableView *>();
    w->activateWindow();
    table->setFocus();
    if (QApplication::activeWindow() != w)
        QSKIP("the table's window cannot be made active here");
    w->resize(w->minimumSizeHint().width(), w->height());
    TRY_VERIFY(w->width() < 500);
    // Narrower still, so that s and what follows it are wholly out of view, whatever the
    // columns' widths.
    table->setFixedWidth(table->columnViewportPosition(TraceModel::ValueS) - 20);
    TRY_VERIFY(!m_reader.toldTexts().isEmpty());
    m_reader.forget();
    QVERIFY(play(f, {"Next"}));
    TRY_VERIFY(!m_reader.toldTexts().isEmpty());
    const QStringList cells = m_reader.toldTexts().first().split(". ");
    QCOMPARE(cells.last(), "Пояснение: " + sentence(f.traceModel()->steps().last()));
    QVERIFY2(cells.contains("s: '', записано"), qPrintable(cells.join("|")));
    QCOMPARE(m_reader.name(m_reader.told().first().window), w->windowTitle());

    while (f.traceModel()->steps().last().step != Step::Result)
        QVERIFY(play(f, {"Next"}));
    const auto toldEndingWith = [&](const QString &end) {
        const QStringList texts = m_reader.toldTexts();
        return std::any_of(texts.cbegin(), texts.cend(),
                           [&](const QString &t) { return t.endsWith(end); });
    };
    TRY_VERIFY(toldEndingWith(sentence(f.traceModel()->steps().last())));
    m_reader.forget();
    QVERIFY(play(f, {"Next"}));
    TRY_VERIFY(toldEndingWith(". В двоичной  = 110"));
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
    m_reader.forget();
    QVERIFY(play(f, {"Next"}));
    TRY_VERIFY(!m_reader.program().isEmpty());
    std::optional<BusObject> window;
    const BusObject root{m_reader.program(), "/org/a11y/atspi/accessible/root"};
    for (const BusObject &o : m_reader.children(root))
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
    // A reader reads a row as its cells' names: each names its column and how the step used it.
    const QDBusMessage cell =
        m_reader.call(table->service, table->path, tableInterface, "GetAccessibleAt", {4, 4});
    QVERIFY(!cell.arguments().isEmpty());
    const BusObject a = ReaderOnTheBus::reference(cell.arguments().first());
    QCOMPARE(m_reader.name(a), QStringLiteral("a: 0, записано"));
    QCOMPARE(m_reader.property(a, accessibleInterface, "Description").toString(),
             QStringLiteral("записано"));
}

QTEST_MAIN(tst_ScreenReader)
#include "tst_screenreader.moc"
