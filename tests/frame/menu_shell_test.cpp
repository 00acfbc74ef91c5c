// The menu form's documents and programs: each menu entry asks the shell for the right file
// from the configured folders, and a missing one gives no message.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include "frame/MainForm.h"
#include "frame/PLLAMADA_MOD.h"
#include "frame/QZ_DISP_MOD.h"
#include "frame/VAVEREZ.h"
#include "platform/system/Settings.h"
#include "runtime/clsQZShell.h"
#include "runtime/PrintQt.h"
#include "support/FormDriver.h"

namespace {

// Each test gets its own temporary folder holding docs/, bin/ and a settings file. The settings
// name docs/ as the Documents folder and map each of the four program names to its lowercase file
// under bin/; for example "DAvorev01.Exe" maps to bin() + "davorev01.exe".
class MenuShell : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath("docs");
        QDir(dir.path()).mkpath("bin");
        const QString ini = dir.path() + "/ddjjib.INI";
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Text));
        QTextStream out(&f);
        // docs() ends in a slash, so the configured folder can be joined directly with a file
        // name.
        out << "[Folders]\nDocuments=" << docs() << "\n[Programs]\n";
        for (const char* p : {"DAvorev01.Exe", "ZEduziz02.Exe", "DIreded03.Exe", "zeroda01.exe"})
            out << p << "=" << bin() << QString::fromLatin1(p).toLower() << "\n";
        f.close();
        // The program reads its folders from this file. TearDown passes an empty path so that
        // later tests do not see it.
        qzsys::UseSettingsFile(ini);
    }
    void TearDown() override { qzsys::UseSettingsFile(QString()); }

    QString docs() const { return dir.path() + "/docs/"; }
    QString bin() const { return dir.path() + "/bin/"; }

    // A program gets a shell script that exits 0, plus owner execute permission. A document gets
    // only a PDF header line, which is enough for it to exist.
    static void touch(const QString& path, bool program) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(program ? "#!/bin/sh\nexit 0\n" : "%PDF-1.4\n");
        f.close();
        if (program) QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QTemporaryDir dir;
};

// Both documents and all four programs exist. Each menu id must then produce exactly one shell
// request, for the expected kind and target, without waiting.
TEST_F(MenuShell, EachEntryOpensItsDocumentOrStartsItsProgram) {
    touch(docs() + "MANUAL.pdf", false);
    touch(docs() + "NovedadesVersion.pdf", false);
    for (const char* p : {"davorev01.exe", "zeduziz02.exe", "direded03.exe", "zeroda01.exe"})
        touch(bin() + p, true);

    FormDriver d;
    FormDriver::openMenuForm();
    struct Case {
        const char* id;
        ShellRequest::Kind kind;
        QString target;
    };
    const QList<Case> cases = {
        {"Id_manual", ShellRequest::OpenDocument, docs() + "MANUAL.pdf"},
        {"Id_nueva_version", ShellRequest::OpenDocument, docs() + "NovedadesVersion.pdf"},
        {"Id_acontribuyente", ShellRequest::StartProgram, bin() + "davorev01.exe"},
        {"Id_elaboro", ShellRequest::StartProgram, bin() + "zeduziz02.exe"},
        {"Id_consideraciones", ShellRequest::StartProgram, bin() + "direded03.exe"},
        {"Id_visual", ShellRequest::StartProgram, bin() + "zeroda01.exe"},
    };
    for (const Case& c : cases) {
        d.main().routeCommand(c.id);
        // takeRequests empties the queue, so each iteration sees only the request its own command
        // made.
        const QList<ShellRequest> r = ShellSeam::takeRequests();
        ASSERT_EQ(r.size(), 1) << c.id;
        EXPECT_EQ(r[0].kind, c.kind) << c.id;
        EXPECT_EQ(r[0].target, c.target) << c.id;
        EXPECT_FALSE(r[0].wait) << c.id;
        // actionFlag must be back to QzFalse after every command, or the next command would run
        // with it set.
        EXPECT_EQ(FormDriver::form("VAVEREZ")->actionFlag, QzFalse) << c.id;
    }
    EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
}

// No file is created here, so every entry points at a missing target. There must be no request and
// no message, VAVEREZ must stay loaded, and lastShellResult must read 0.
TEST_F(MenuShell, MissingDocumentsAndProgramsGiveNoMessageAndTheMenuGoesOn) {
    FormDriver d;
    FormDriver::openMenuForm();
    for (const char* id : {"Id_manual", "Id_nueva_version", "Id_acontribuyente", "Id_elaboro",
                           "Id_consideraciones", "Id_visual"}) {
        d.main().routeCommand(id);
    }
    EXPECT_TRUE(ShellSeam::takeRequests().isEmpty());
    EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
    EXPECT_NE(FormDriver::form("VAVEREZ"), nullptr);
    EXPECT_EQ(static_cast<VAVEREZ*>(FormDriver::form("VAVEREZ"))->lastShellResult, 0);
}

TEST_F(MenuShell, PllamadaStartsTheVisualHelpProgramWithoutWaiting) {
    touch(bin() + "zeroda01.exe", true);
    // Execute is called without the menu form open. The request must still name the configured
    // visual program and must not wait.
    PLLAMADA_MOD::Execute();
    const QList<ShellRequest> r = ShellSeam::takeRequests();
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].kind, ShellRequest::StartProgram);
    EXPECT_EQ(r[0].target, bin() + "zeroda01.exe");
    EXPECT_FALSE(r[0].wait);
}

}  // namespace
