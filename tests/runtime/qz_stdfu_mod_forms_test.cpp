// Reading paths from the program's INI file, and the waits of the display protocol.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include "runtime/qz_stdfu_mod_forms.h"

using namespace qz_stdfu_mod;

namespace {

// Tests how folder paths are read from the INI file named after the running program, and how the
// display protocol waits on an event, a process or a time span, including nested waits and
// AbortAllWaits. writeIni and read wrap IniFileName and ReadIniPath so each table case can rewrite
// the file and read one key. The wait tests start timers before waiting and check that those
// timers fire. This shows that WaitForHandle keeps processing events on this thread while it
// waits.
void writeIni(const QTemporaryDir& dir, const QByteArray& text) {
    QFile f(IniFileName(dir.path()));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

QString read(const QTemporaryDir& dir, QString key) {
    return ReadIniPath(dir.path(), key);
}

}  // namespace

TEST(ReadIniPath, TheIniFileBearsTheProgramsName) {
    // The name is the program's file name without its last extension plus ".INI", in the given
    // folder. A trailing separator on the folder makes no difference.
    EXPECT_EQ(IniFileName("/opt/app"),
              "/opt/app/" + QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + ".INI");
    EXPECT_EQ(IniFileName("/opt/app/"), IniFileName("/opt/app"));
}

TEST(ReadIniPath, Rules) {
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    const QString longValue = "/" + QString(3000, 'x');
    struct Case {
        const char* what;
        QByteArray ini;
        QString key;
        QString expected;
    };
    // The default is the program folder with its separator. An empty value gives the root "/"
    // because a separator is always added. The long case keeps 2047 of the value's 3001
    // characters, then adds the separator.
    const Case cases[] = {
        {"no file: the program folder", QByteArray(), "DataPath", folder},
        {"missing key: the program folder", "[QZFiles]\nGraphPath=/pics/\n", "DataPath", folder},
        {"value without separator gets one", "[QZFiles]\nDataPath=/datos\n", "DataPath", "/datos/"},
        {"value with separator stays", "[QZFiles]\nDataPath=/datos/\n", "DataPath", "/datos/"},
        {"empty value: the root, not the default", "[QZFiles]\nDataPath=\n", "DataPath", "/"},
        {"section and key in any case", "[qzfiles]\ndatapath = /d1\n", "DataPath", "/d1/"},
        {"other section ignored", "[Other]\nDataPath=/no\n[QZFiles]\nGraphPath=/g\n", "DataPath", folder},
        {"quotes removed", "[QZFiles]\nDataPath=\"/with space\"\n", "DataPath", "/with space/"},
        {"long value cut to 2047", "[QZFiles]\nDataPath=" + longValue.toUtf8() + "\n", "DataPath",
         longValue.left(2047) + "/"},
        {"accents kept", "[QZFiles]\nGraphPath=/imágenes\n", "GraphPath", "/imágenes/"},
    };
    for (const Case& c : cases) {
        // Removed before each case so that a case without INI text really has no file and does not
        // read the previous case's.
        QFile::remove(IniFileName(dir.path()));
        if (!c.ini.isNull()) writeIni(dir, c.ini);
        EXPECT_EQ(read(dir, c.key), c.expected) << c.what;
    }
}

TEST(ReadIniString, DefaultWhenMissing) {
    QTemporaryDir dir;
    writeIni(dir, "[QZFiles]\nDataPassword=abc\n");
    EXPECT_EQ(ReadIniString(IniFileName(dir.path()), "QZFiles", "DataPassword", "def"), "abc");
    EXPECT_EQ(ReadIniString(IniFileName(dir.path()), "QZFiles", "Other", "def"), "def");
    EXPECT_EQ(ReadIniString(dir.path() + "/none.INI", "QZFiles", "DataPassword", "def"), "def");
}

TEST(WaitForHandle, ReturnsWhenSignalledWhileEventsKeepRunning) {
    WaitEvent ev;
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(1);
    // The event is set 20 ms in, while the 1 ms timer keeps ticking. A nonzero tick count proves
    // events ran during the wait.
    QTimer::singleShot(20, [&] { ev.set(); });
    EXPECT_TRUE(WaitForHandle(ev));
    EXPECT_GT(ticks, 0);
    // A successful wait consumes the signal, so another wait on the same event would block until
    // it is set again.
    EXPECT_FALSE(ev.isSet());  // auto-reset
}

TEST(WaitForHandle, AnEventSignalledBeforeTheWaitReturnsAtOnce) {
    WaitEvent ev;
    ev.set();
    QElapsedTimer t;
    t.start();
    EXPECT_TRUE(WaitForHandle(ev));
    EXPECT_LT(t.elapsed(), 100);
}

TEST(WaitForHandle, NestedWaitsUnwindInOrderAndAbortEndsThemAll) {
    WaitEvent outer, inner;
    QStringList order;
    // The outer wait's event loop runs this timer, which starts the inner wait. The inner loop
    // runs the nested timer, which sees depth 2 and aborts. Both waits return false, the inner one
    // first, and the depth goes back to 0.
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [&] {
            EXPECT_EQ(WaitDepth(), 2);
            AbortAllWaits();
        });
        EXPECT_FALSE(WaitForHandle(inner));
        order << "inner";
    });
    EXPECT_FALSE(WaitForHandle(outer));
    order << "outer";
    EXPECT_EQ(order, (QStringList{"inner", "outer"}));
    EXPECT_EQ(WaitDepth(), 0);
}

TEST(WaitForHandle, AProcessThatNeverStartedDoesNotWait) {
    QProcess p;
    p.setProgram("/nonexistent/program");
    p.start();
    // The start fails and the process is NotRunning, so WaitForHandle returns true at once instead
    // of waiting for an end that will never come.
    p.waitForStarted(1000);
    EXPECT_TRUE(WaitForHandle(p));
}

TEST(WaitForHandle, WaitsForAProcessToEnd) {
    QProcess p;
    p.start("/bin/sh", {"-c", "exit 0"});
    ASSERT_TRUE(p.waitForStarted(2000));
    EXPECT_TRUE(WaitForHandle(p));
    EXPECT_EQ(p.state(), QProcess::NotRunning);
}

TEST(PauseForInput, WaitsUpToItsTime) {
    QElapsedTimer t;
    t.start();
    Long ms = 30;
    PauseForInput(ms);
    // The 5 ms allowance below 30 covers timer coarseness. The upper bound only catches a wait
    // that never ends.
    EXPECT_GE(t.elapsed(), 25);
    EXPECT_LT(t.elapsed(), 1000);
}
