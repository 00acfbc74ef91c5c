// clsQZShell: where names are looked up, what the desktop is asked to open (through the
// seam), and programs started with their arguments kept whole, waiting for their end.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include "platform/system/Settings.h"
#include "runtime/clsQZShell.h"

namespace {

// A documents folder, a programs folder and a settings file naming them.
class ShellFolders : public ::testing::Test {
protected:
    // Each test gets fresh docs, bin and work folders under its own temporary folder and a
    // settings file with no [Programs] lines. The working folder is saved here because some tests
    // move into work and TearDown must put it back.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath("docs");
        QDir(dir.path()).mkpath("bin");
        QDir(dir.path()).mkpath("work");
        writeSettings({});
        savedCurrent = QDir::currentPath();
    }
    // This restores the working folder and points the settings at an empty path. That way no later
    // test reads this test's settings file after the temporary folder is removed.
    void TearDown() override {
        QDir::setCurrent(savedCurrent);
        qzsys::UseSettingsFile(QString());
    }

    // The three folder paths end in a slash so a name can be appended directly, as in docs() +
    // "MANUAL.pdf".
    QString docs() const { return dir.path() + "/docs/"; }
    QString bin() const { return dir.path() + "/bin/"; }
    QString work() const { return dir.path() + "/work/"; }

    // [Folders] Documents and the [Programs] lines given.
    void writeSettings(const QList<QPair<QString, QString>>& programs) {
        // Each call rewrites the whole file, so the [Programs] list is replaced rather than added
        // to. UseSettingsFile is called only after close, so the lines are already on disk when
        // they are read.
        const QString ini = dir.path() + "/ddjjib.INI";
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Text));
        QTextStream out(&f);
        out << "[QZFiles]\nDataPath=" << dir.path() << "/\n[Folders]\nDocuments=" << docs()
            << "\n[Programs]\n";
        for (const auto& [name, path] : programs) out << name << "=" << path << "\n";
        f.close();
        qzsys::UseSettingsFile(ini);
    }

    // By default this writes a small non-empty file; the tests only need the file to exist.
    static void touch(const QString& path, const QByteArray& content = "x") {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

    // The shebang and the owner-only read, write and execute bits make the file startable. A file
    // made with touch alone stays not runnable, and the modal failure test depends on that.
    static void script(const QString& path, const QByteArray& body) {
        touch(path, "#!/bin/sh\n" + body);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QTemporaryDir dir;
    QString savedCurrent;
};

// Each case uses a fresh shell with modal flag "0" and must leave exactly one desktop request,
// with no arguments and no wait. Plain names resolve in the Documents folder and http addresses in
// either case pass through unchanged. A name listed in [Programs] starts its configured path, and
// a full path is kept as given.
TEST_F(ShellFolders, ShellAppOpensWhatItIsAskedForFromTheConfiguredFolders) {
    touch(docs() + "MANUAL.pdf");
    touch(docs() + "a; rm -rf $HOME.pdf");
    script(bin() + "avorev", "exit 0\n");
    writeSettings({{"DAvorev01.Exe", bin() + "avorev"}});

    struct Case {
        QString name;
        ShellRequest::Kind kind;
        QString target;
    };
    const QList<Case> cases = {
        {"MANUAL.pdf", ShellRequest::OpenDocument, docs() + "MANUAL.pdf"},
        // A name is a name: blanks and shell characters open that very file.
        {"a; rm -rf $HOME.pdf", ShellRequest::OpenDocument, docs() + "a; rm -rf $HOME.pdf"},
        {"https://www.example.org/index2/", ShellRequest::OpenAddress, "https://www.example.org/index2/"},
        {"HTTP://WWW.EXAMPLE.ORG", ShellRequest::OpenAddress, "HTTP://WWW.EXAMPLE.ORG"},
        {"DAvorev01.Exe", ShellRequest::StartProgram, bin() + "avorev"},
        {docs() + "MANUAL.pdf", ShellRequest::OpenDocument, docs() + "MANUAL.pdf"},
    };
    for (const Case& c : cases) {
        clsQZShell shell;
        EXPECT_EQ(shell.QZShellApp(c.name, "0", 0), 0) << c.name.toStdString();
        // takeRequests also empties the seam's list, so each case sees only its own request.
        const QList<ShellRequest> r = ShellSeam::takeRequests();
        ASSERT_EQ(r.size(), 1) << c.name.toStdString();
        EXPECT_EQ(r[0].kind, c.kind) << c.name.toStdString();
        EXPECT_EQ(r[0].target, c.target) << c.name.toStdString();
        EXPECT_TRUE(r[0].arguments.isEmpty());
        EXPECT_FALSE(r[0].wait);
    }
}

TEST_F(ShellFolders, MissingDocumentsAndProgramsOpenNothingAndStillAnswerZero) {
    // The working folder holds them, the configured folders do not: they are not found.
    QDir::setCurrent(work());
    touch(work() + "MANUAL.pdf");
    script(work() + "zeroda01.exe", "exit 0\n");
    clsQZShell shell;
    // The empty name is among these. Every call still answers 0 and nothing reaches the seam.
    for (const char* name : {"MANUAL.pdf", "zeroda01.exe", "ZEduziz02.Exe", "NOEXISTE.pdf", ""}) {
        EXPECT_EQ(shell.QZShellApp(name, "0", 0), 0) << name;
    }
    EXPECT_TRUE(ShellSeam::takeRequests().isEmpty());
}

TEST_F(ShellFolders, ProgramsWithoutASettingAreLookedForInTheProgramFolder) {
    // With no [Programs] entry, the name is joined to the running program's folder; once the
    // settings list it, the configured path wins.
    EXPECT_EQ(clsQZShell::resolveProgram("zeroda01.exe"),
              QCoreApplication::applicationDirPath() + "/zeroda01.exe");
    writeSettings({{"zeroda01.exe", bin() + "zeroda"}});
    EXPECT_EQ(clsQZShell::resolveProgram("zeroda01.exe"), bin() + "zeroda");
    // Any name ending in .exe counts as a program here regardless of case, while a .pdf does not.
    EXPECT_TRUE(clsQZShell::isProgramName("zeroda01.exe"));
    EXPECT_TRUE(clsQZShell::isProgramName("OTRO.EXE"));
    EXPECT_FALSE(clsQZShell::isProgramName("MANUAL.pdf"));
}

// Relative Documents and program paths are joined to the program folder even though the working
// folder was moved to work. For example, docs becomes the program folder plus /docs/, with a
// trailing slash.
TEST_F(ShellFolders, RelativeSettingsAreTakenFromTheProgramFolderNotTheWorkingFolder) {
    QDir::setCurrent(work());
    const QString ini = dir.path() + "/relative.INI";
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Text));
    f.write("[Folders]\nDocuments=docs\n[Programs]\nzeroda01.exe=tools/zeroda\n");
    f.close();
    qzsys::UseSettingsFile(ini);
    const QString program = QCoreApplication::applicationDirPath();
    EXPECT_EQ(qzsys::DocumentsFolder(), program + "/docs/");
    EXPECT_EQ(clsQZShell::resolveDocument("LEY.pdf"), program + "/docs/LEY.pdf");
    EXPECT_EQ(clsQZShell::resolveProgram("zeroda01.exe"), program + "/tools/zeroda");
}

TEST_F(ShellFolders, DocumentsFolderDefaultsToTheProgramFolder) {
    // none.INI is never written, so the missing file shows the fallback: the program folder with a
    // trailing slash.
    qzsys::UseSettingsFile(dir.path() + "/none.INI");
    EXPECT_EQ(qzsys::DocumentsFolder(), QCoreApplication::applicationDirPath() + "/");
    EXPECT_EQ(clsQZShell::resolveDocument("MANUAL.pdf"),
              QCoreApplication::applicationDirPath() + "/MANUAL.pdf");
}

TEST_F(ShellFolders, OpenDocAnswersMinusOneForAMissingFile) {
    touch(docs() + "LEY.pdf");
    clsQZShell shell;
    // QZOpenDoc answers -1 for a file that is not there and makes no request. An address is passed
    // through and answers 0.
    EXPECT_EQ(shell.QZOpenDoc("NOEXISTE.pdf", 0), -1);
    EXPECT_TRUE(ShellSeam::takeRequests().isEmpty());
    EXPECT_EQ(shell.QZOpenDoc("LEY.pdf", 0), 0);
    EXPECT_EQ(shell.QZOpenDoc("https://www.example.org", 0), 0);
    const QList<ShellRequest> r = ShellSeam::takeRequests();
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0].kind, ShellRequest::OpenDocument);
    EXPECT_EQ(r[0].target, docs() + "LEY.pdf");
    EXPECT_EQ(r[1].kind, ShellRequest::OpenAddress);
}

TEST_F(ShellFolders, ExploreAndPrintGoToTheDesktop) {
    touch(docs() + "LEY.pdf");
    clsQZShell shell;
    Long owner = 0;
    // The folder request carries the cleaned path, which drops docs()'s trailing slash. Printing
    // resolves the name in the Documents folder, the same way opening does.
    EXPECT_EQ(shell.QZExploreFolder(docs(), owner), 0);
    EXPECT_EQ(shell.QZPrintDoc("LEY.pdf", 0), 0);
    const QList<ShellRequest> r = ShellSeam::takeRequests();
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0].kind, ShellRequest::ExploreFolder);
    EXPECT_EQ(r[0].target, QDir::cleanPath(docs()));
    EXPECT_EQ(r[1].kind, ShellRequest::PrintDocument);
    EXPECT_EQ(r[1].target, docs() + "LEY.pdf");
}

TEST_F(ShellFolders, ANonZeroModalFlagWaitsForTheProgram) {
    script(bin() + "zeroda", "exit 0\n");
    writeSettings({{"zeroda01.exe", bin() + "zeroda"}});
    clsQZShell shell;
    // Modal flag "3" sets wait. The quoted "dos tres" stays one argument, and the program name is
    // replaced by its configured path.
    EXPECT_EQ(shell.QZShellApp("zeroda01.exe uno \"dos tres\"", "3", 0), 0);
    const QList<ShellRequest> r = ShellSeam::takeRequests();
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].kind, ShellRequest::StartProgram);
    EXPECT_EQ(r[0].target, bin() + "zeroda");
    EXPECT_EQ(r[0].arguments, (QStringList{"uno", "dos tres"}));
    EXPECT_TRUE(r[0].wait);
}

TEST_F(ShellFolders, ModalStartFailuresGiveTheSystemCodeAtOnce) {
    // The file exists but has no execute bit, unlike a script, so starting it fails with a
    // different code than a missing path.
    touch(bin() + "notrunnable");
    clsQZShell shell;
    struct Case {
        QString cmdLine;
        Long code;
    };
    // The expected codes are 2 for a missing path and for the empty command line, and 5 for a file
    // that cannot run and for a folder. None of these records a request.
    const QList<Case> cases = {
        {bin() + "missing", 2},
        {bin() + "notrunnable", 5},
        {bin(), 5},
        {"", 2},
    };
    for (Case c : cases) EXPECT_EQ(shell.QZShellModal(c.cmdLine), c.code) << c.cmdLine.toStdString();
    EXPECT_TRUE(ShellSeam::takeRequests().isEmpty());
}

// A real program, run for real: the call returns once it has ended, and an argument full of
// shell characters reaches it as one argument that nothing interprets.
TEST_F(ShellFolders, ModalRunsTheProgramWithItsArgumentsWholeAndWaits) {
    const QString out = work() + "out.txt";
    const QString pwned = work() + "pwned";
    // The script sleeps before writing, so reading out.txt right after the call only works if the
    // call waited for the script to end. It writes its first argument into the file named by its
    // second.
    script(bin() + "writer", "sleep 0.2\nprintf '%s' \"$1\" > \"$2\"\n");
    // Test mode off makes the seam really start the program. It is turned back on before any
    // assertion, so a failed ASSERT cannot leave later tests starting real programs.
    ShellSeam::setTestMode(false);
    clsQZShell shell;
    const Long rc = shell.QZShellModal(bin() + "writer", {"x; touch " + pwned, out});
    ShellSeam::setTestMode(true);
    EXPECT_EQ(rc, 0);
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), "x; touch " + pwned);
    // pwned would exist only if the text after the semicolon had been run as a command.
    EXPECT_FALSE(QFile::exists(pwned));
}

}  // namespace
