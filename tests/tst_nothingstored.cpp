// Nothing stored: the trace table's save dialog starts in the documents folder, then in the
// folder of the last file saved in this run, and leaves Qt's settings, which every Qt program
// of the user shares, exactly as they were (none where there were none), saved or cancelled.

#include "formprobe.h"
#include "qtsettingskept.h"
#include "tracewindow.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

using namespace probe;

namespace {

const QString qtProject = QStringLiteral("QtProject");

// Qt's shared settings, every key with its value.
QVariantMap qtSettings()
{
    QVariantMap all;
    QSettings settings(QSettings::UserScope, qtProject);
    for (const QString &key : settings.allKeys())
        all.insert(key, settings.value(key));
    return all;
}

// None of Qt's shared settings, as on a fresh account.
void removeQtSettings()
{
    QString file;
    {
        QSettings settings(QSettings::UserScope, qtProject);
        settings.clear();
        settings.sync();
        file = settings.fileName();
    }
#ifdef Q_OS_WIN
    QSettings(QStringLiteral("HKEY_CURRENT_USER\\Software"), QSettings::NativeFormat)
        .remove(qtProject);
#else
    QFile::remove(file);
#endif
}

// Clicks the table's CSV button and answers the dialog: saves as path, or cancels when path is
// empty. Returns the folder the dialog opened in, or "" when none opened.
QString saveOrCancel(TraceWindow *w, const QString &path)
{
    QString openedIn;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || !openedIn.isEmpty())
            return;
        openedIn = dialog->directory().absolutePath();
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(path);
        if (auto *buttons = dialog->findChild<QDialogButtonBox *>())
            buttons->button(QDialogButtonBox::Save)->click();
    });
    poll.start();
    QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("saveCsvButton")), Qt::LeftButton);
    return openedIn;
}

TraceWindow *openTable(TForm1 &f)
{
    pressKey(f, Qt::Key_F12);
    TraceWindow *w = f.traceWindow();
    return w && QTest::qWaitForWindowExposed(w) ? w : nullptr;
}

} // namespace

class tst_NothingStored : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void startsInDocumentsThenTheLastFolder();
    void qtSettingsAsTheyWere_data();
    void qtSettingsAsTheyWere();

private:
    QTemporaryDir m_home;
};

// A home of the test's own (where Qt keeps its settings on Linux), and Qt's own dialog, which
// the test can answer, where the system has one of its own (Windows).
void tst_NothingStored::initTestCase()
{
    QVERIFY(m_home.isValid());
    QVERIFY(QDir(m_home.path()).mkpath("Documents"));
    qputenv("HOME", QFile::encodeName(m_home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(".config")));
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

void tst_NothingStored::qtSettingsAsTheyWere_data()
{
    QTest::addColumn<QVariantMap>("before");
    QTest::addColumn<bool>("save");
    const QVariantMap another{
        {"FileDialog/history", QStringList{"file:///srv/another"}},
        {"FileDialog/lastVisited", "file:///srv/another"},
        {"FileDialog/viewMode", "Detail"},
        {"Other/kept", "yes"},
    };
    QTest::newRow("none, saved") << QVariantMap() << true;
    QTest::newRow("none, cancelled") << QVariantMap() << false;
    QTest::newRow("another program's, saved") << another << true;
    QTest::newRow("another program's, cancelled") << another << false;
}

void tst_NothingStored::qtSettingsAsTheyWere()
{
    QFETCH(QVariantMap, before);
    QFETCH(bool, save);
    removeQtSettings();
    {
        QSettings settings(QSettings::UserScope, qtProject);
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            settings.setValue(it.key(), it.value());
    }
    QCOMPARE(QtSettingsKept::qtSettingsExist(), !before.isEmpty());

    TForm1 f;
    QVERIFY(play(f, {"Start", "Next=5", "End"}));
    QVERIFY(showActive(f));
    TraceWindow *w = openTable(f);
    QVERIFY(w);
    QTemporaryDir dir;
    const QString path = save ? dir.filePath("урок.csv") : QString();
    QVERIFY(!saveOrCancel(w, path).isEmpty());
    QCOMPARE(QFileInfo::exists(dir.filePath("урок.csv")), save);

    QCOMPARE(QtSettingsKept::qtSettingsExist(), !before.isEmpty());
    if (!before.isEmpty()) {
        const QVariantMap after = qtSettings();
        QCOMPARE(after.keys(), before.keys());
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QCOMPARE(after.value(it.key()).toStringList(), it.value().toStringList());
    }
    removeQtSettings();
}

void tst_NothingStored::startsInDocumentsThenTheLastFolder()
{
    // The first dialog of the run: the documents folder where there is one, else home.
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QFileInfo(documents).isDir())
        documents = QDir::homePath();
    TForm1 f;
    QVERIFY(play(f, {"Start", "Next=5", "End"}));
    QVERIFY(showActive(f));
    TraceWindow *w = openTable(f);
    QVERIFY(w);
    // A cancelled dialog changes nothing of where the next one opens.
    QCOMPARE(saveOrCancel(w, QString()), QDir(documents).absolutePath());
    QTemporaryDir dir;
    const QString folder = QDir(dir.path()).absolutePath();
    QCOMPARE(saveOrCancel(w, dir.filePath("урок.csv")), QDir(documents).absolutePath());
    QCOMPARE(saveOrCancel(w, QString()), folder);
}

QTEST_MAIN(tst_NothingStored)
#include "tst_nothingstored.moc"
