// Registry values over the program's registry file, the module wrappers and the wait.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "platform/forms/MsgBox.h"
#include "platform/system/Settings.h"
#include "runtime/QZRegAcc.h"
#include "runtime/qz_sysfn_mod.h"

namespace {

// Fixture that points the program's settings file into a fresh temporary folder for each test, so
// the registry file derived from it starts out absent and no test sees values written by another.
class Registry : public ::testing::Test {
protected:
    // The folder is checked before the redirection, so a failed temporary folder stops the test
    // before any value is written.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        qzsys::UseSettingsFile(dir.path() + "/ddjjib.INI");
    }
    // Mirrors SetUp: an empty path replaces the temporary one, and gtest destroys the fixture, and
    // with it the temporary folder, only after TearDown.
    void TearDown() override { qzsys::UseSettingsFile(QString()); }

    // Returns the registry file's text decoded as UTF-8, or an empty string when the file cannot
    // be opened, which also covers a file that was never written.
    QString fileText() const {
        QFile f(QZRegAcc::RegistryFile());
        if (!f.open(QIODevice::ReadOnly)) return QString();
        return QString::fromUtf8(f.readAll());
    }
    // Overwrites the registry file with raw text, so a test can feed lines that WriteRegKey would
    // never produce; an ASSERT inside a void helper returns only from the helper, not from the
    // test.
    void writeFile(const QByteArray& text) const {
        QFile f(QZRegAcc::RegistryFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    // Declared before reg, so reg is built after the folder exists and destroyed before the folder
    // is removed.
    QTemporaryDir dir;
    QZRegAcc reg;
};

// The registry file takes the settings file's base name with "-registry" added and sits in the
// same folder.
TEST_F(Registry, TheFileLiesBesideTheSettingsFile) {
    EXPECT_EQ(QZRegAcc::RegistryFile(), dir.path() + "/ddjjib-registry.INI");
}

// Each case writes under one spelling and reads under another: root, key and value names match
// whatever their case, spaces around the read path are ignored, and every value comes back as
// text, a whole number as its decimal digits and true as "-1".
TEST_F(Registry, ValuesReadBackAsWrittenWhateverTheCaseOfRootKeyAndValue) {
    struct Case {
        const char* written;
        QVariant value;
        const char* read;
        const char* expected;
    };
    const Case cases[] = {
        {"HKEY_LOCAL_MACHINE\\SOFTWARE\\X\\Y", QString("texto"), "hkey_local_machine\\SOFTWARE\\X\\Y",
         "texto"},
        {"HKEY_CURRENT_USER\\Software\\Norbik\\Count", 5, "  HKEY_CURRENT_USER\\software\\NORBIK\\count  ",
         "5"},
        {"HKEY_USERS\\A\\Negative", -42, "HKEY_USERS\\a\\negative", "-42"},
        {"HKEY_CLASSES_ROOT\\.pdf\\", QString("Documento"), "HKEY_CLASSES_ROOT\\.PDF\\", "Documento"},
        {"HKEY_CURRENT_USER\\TopLevel", QString("raíz ñ"), "HKEY_CURRENT_USER\\toplevel", "raíz ñ"},
        {"HKEY_CURRENT_USER\\Odd/Key\\50%@Value", QString("a=b;c,d"), "HKEY_CURRENT_USER\\ODD/key\\50%@value",
         "a=b;c,d"},
        {"HKEY_CURRENT_USER\\Shared Tools\\Empty", QString(""), "HKEY_CURRENT_USER\\Shared Tools\\Empty", ""},
        {"HKEY_CURRENT_USER\\Flags\\On", true, "HKEY_CURRENT_USER\\Flags\\On", "-1"},
    };
    // Every value is written before any is read, so each later write to the same file must leave
    // the earlier values in place.
    for (const Case& c : cases) EXPECT_EQ(reg.WriteRegKey(c.written, c.value), ERROR_SUCCESS) << c.written;
    for (const Case& c : cases) EXPECT_EQ(reg.ReadRegKey(c.read), QString::fromUtf8(c.expected)) << c.read;
    // A fresh instance and the module read the same file.
    EXPECT_EQ(QZRegAcc().ReadRegKey("HKEY_LOCAL_MACHINE\\SOFTWARE\\X\\Y"), "texto");
    // The module's ReadRegistry reaches the same value through its own call, without this
    // fixture's instance.
    EXPECT_EQ(qz_sysfn_mod::ReadRegistry("HKEY_CURRENT_USER\\Software\\Norbik\\Count"), "5");
    // Roots are separate: the same key under another root holds nothing.
    EXPECT_EQ(reg.ReadRegKey("HKEY_CURRENT_USER\\SOFTWARE\\X\\Y"), "");
    // None of these paths is invalid, so the message box seam recorded nothing.
    EXPECT_TRUE(qzui::MsgBoxSeam::takeShown().isEmpty());
}

// The second write differs from the first only in the case of key and value name: the value is
// replaced rather than added, and the file keeps the first spelling, "Soft\\Name", with the new
// number as dword:7.
TEST_F(Registry, RewritingAValueInAnotherCaseReplacesIt) {
    ASSERT_EQ(reg.WriteRegKey("HKEY_CURRENT_USER\\Soft\\Name", QString("uno")), ERROR_SUCCESS);
    ASSERT_EQ(reg.WriteRegKey("HKEY_CURRENT_USER\\SOFT\\NAME", 7), ERROR_SUCCESS);
    EXPECT_EQ(reg.ReadRegKey("HKEY_CURRENT_USER\\soft\\name"), "7");
    const QString text = fileText();
    EXPECT_EQ(text.count("Name", Qt::CaseInsensitive), 1) << text.toStdString();
    EXPECT_TRUE(text.contains("Soft\\Name=dword:7")) << text.toStdString();
}

// Opens the key with a lower-case name and checks the type and byte size QueryValueType reports
// for a text, a number and a text made of digits.
TEST_F(Registry, TextsAndNumbersKeepTheirTypesAndSizes) {
    ASSERT_EQ(reg.WriteRegKey("HKEY_LOCAL_MACHINE\\K\\Text", QString("abc")), ERROR_SUCCESS);
    ASSERT_EQ(reg.WriteRegKey("HKEY_LOCAL_MACHINE\\K\\Number", 5), ERROR_SUCCESS);
    ASSERT_EQ(reg.WriteRegKey("HKEY_LOCAL_MACHINE\\K\\Digits", QString("5")), ERROR_SUCCESS);
    Long hKey = 0;
    ASSERT_EQ(reg.OpenKey(HKEY_LOCAL_MACHINE, "k", hKey), ERROR_SUCCESS);
    struct Case {
        const char* name;
        Long type;
        Long size;
    };
    // Sizes count two bytes per character plus a closing zero: "abc" is (3 + 1) * 2 = 8 and "5" is
    // (1 + 1) * 2 = 4, while a number is always a 4-byte REG_DWORD.
    for (const Case& c : {Case{"Text", REG_SZ, 8}, Case{"Number", REG_DWORD, 4}, Case{"Digits", REG_SZ, 4}}) {
        Long type = 0, size = 0;
        EXPECT_EQ(reg.QueryValueType(hKey, c.name, type, size), ERROR_SUCCESS) << c.name;
        EXPECT_EQ(type, c.type) << c.name;
        EXPECT_EQ(size, c.size) << c.name;  // a text counts its closing zero
    }
    QString text;
    Long number = 0, type = 0;
    EXPECT_EQ(reg.QueryValue(hKey, "Number", text, number, type), ERROR_SUCCESS);
    EXPECT_EQ(number, 5);
    EXPECT_EQ(reg.CloseRegKey(hKey), ERROR_SUCCESS);
    // A handle closes only once; the second close reports ERROR_INVALID_HANDLE.
    EXPECT_EQ(reg.CloseRegKey(hKey), ERROR_INVALID_HANDLE);
    // The file holds a section per root, each line joining key path and value name with a
    // backslash and tagging the value with its type, sz: or dword:.
    EXPECT_TRUE(fileText().contains("[HKEY_LOCAL_MACHINE]"));
    EXPECT_TRUE(fileText().contains("K\\Text=sz:abc"));
}

TEST_F(Registry, NumbersRoundHalfToEvenAndOneBeyond32BitsIsRefused) {
    struct Case {
        QVariant value;
        Long rc;
        const char* read;
    };
    // 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2, so halves go to the even number; 2147483647 is
    // stored, while 2147483648 and 1e12 are refused with ERROR_INVALID_PARAMETER and leave nothing
    // to read; an empty QVariant stores 0.
    const Case cases[] = {
        {2.5, ERROR_SUCCESS, "2"},
        {3.5, ERROR_SUCCESS, "4"},
        {-2.5, ERROR_SUCCESS, "-2"},
        {2147483647.0, ERROR_SUCCESS, "2147483647"},
        {qlonglong(2147483648LL), ERROR_INVALID_PARAMETER, ""},
        {1e12, ERROR_INVALID_PARAMETER, ""},
        {QVariant(), ERROR_SUCCESS, "0"},
        {QString("12"), ERROR_SUCCESS, "12"},  // a text stays a text, even of digits
    };
    int i = 0;
    for (const Case& c : cases) {
        // Each case writes its own value name, V0, V1 and so on, so a refused write reads back
        // empty instead of the previous case's value.
        const QString path = QString("HKEY_CURRENT_USER\\N\\V%1").arg(i++);
        EXPECT_EQ(reg.WriteRegKey(path, c.value), c.rc) << c.value.toString().toStdString();
        EXPECT_EQ(reg.ReadRegKey(path), c.read) << c.value.toString().toStdString();
    }
}

TEST_F(Registry, MissingValuesAndValuesOfAnotherTypeReadEmpty) {
    // Written by hand: a hex value, a dword whose text is no number, a plain text, and a text with
    // a comma that must come back whole rather than split.
    writeFile(
        "[HKEY_LOCAL_MACHINE]\nK\\Binary=hex:01,02\nK\\Bad=dword:abc\nK\\Good=sz:ok\n"
        "K\\Comma=sz:/opt/a,b\n");
    EXPECT_EQ(reg.ReadRegKey("HKEY_LOCAL_MACHINE\\K\\Good"), "ok");
    EXPECT_EQ(reg.ReadRegKey("HKEY_LOCAL_MACHINE\\K\\Comma"), "/opt/a,b");
    // Each reads empty: a value of another type, a number that does not parse, a missing value, a
    // missing key, and a path that names a key but no value.
    for (const char* path :
         {"HKEY_LOCAL_MACHINE\\K\\Binary", "HKEY_LOCAL_MACHINE\\K\\Bad", "HKEY_LOCAL_MACHINE\\K\\None",
          "HKEY_LOCAL_MACHINE\\Nowhere\\Good", "HKEY_LOCAL_MACHINE\\K"})
        EXPECT_EQ(reg.ReadRegKey(path), "") << path;
    Long hKey = 0;
    ASSERT_EQ(reg.OpenKey(HKEY_LOCAL_MACHINE, "K", hKey), ERROR_SUCCESS);
    QString text;
    Long number = 0, type = 0;
    // A value of an unsupported type makes QueryValue return -1 instead of a registry code; a
    // missing value gives ERROR_FILE_NOT_FOUND.
    EXPECT_EQ(reg.QueryValue(hKey, "Binary", text, number, type), -1);
    EXPECT_EQ(reg.QueryValue(hKey, "None", text, number, type), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(reg.OpenKey(HKEY_LOCAL_MACHINE, "Nowhere", hKey), ERROR_FILE_NOT_FOUND);
    // An empty segment between two backslashes is ERROR_BADKEY, and a root handle number that is
    // not a known root is ERROR_INVALID_HANDLE.
    EXPECT_EQ(reg.OpenKey(HKEY_LOCAL_MACHINE, "K\\\\X", hKey), ERROR_BADKEY);
    EXPECT_EQ(reg.OpenKey(12345, "K", hKey), ERROR_INVALID_HANDLE);
    EXPECT_TRUE(qzui::MsgBoxSeam::takeShown().isEmpty());
}

TEST_F(Registry, AnInvalidPathSaysSoAndFails) {
    const char* paths[] = {"HKEY_CURRENT_USER", "HKEY_LOCAL\\SOFTWARE\\X", "\\SOFTWARE\\X", "",
                           "SOFTWARE\\X\\Y"};
    // Bad paths: a root alone, an unknown root name, a leading backslash, an empty string and a
    // path without any root.
    for (const char* p : paths) {
        // Each of the three calls shows one message, so one OK answer is queued before each; the
        // seam must then hold exactly three, all with the same prompt and an OK-only style.
        qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
        EXPECT_EQ(reg.ReadRegKey(p), "") << p;
        qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
        EXPECT_EQ(reg.WriteRegKey(p, 1), ERROR_INVALID_HANDLE) << p;
        qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
        EXPECT_EQ(reg.CreateRegKey(p), ERROR_INVALID_HANDLE) << p;
        const QList<qzui::ShownMessage> shown = qzui::MsgBoxSeam::takeShown();
        ASSERT_EQ(shown.size(), 3) << p;
        for (const auto& m : shown) {
            EXPECT_EQ(m.prompt, "Invalid Registry Key");
            EXPECT_EQ(m.style, qzui::vbOKOnly);
        }
    }
    // No refused write created the registry file.
    EXPECT_FALSE(QFile::exists(QZRegAcc::RegistryFile()));
}

TEST_F(Registry, CreatedKeysHandBackAnOpenHandle) {
    Long hKey = 0;
    // CreateRegKeyNoCl takes the full path, value name included, and hands back the key still
    // open, so the caller writes through hKey and then closes it.
    EXPECT_EQ(reg.CreateRegKeyNoCl("HKEY_CURRENT_USER\\New\\Key\\Value", hKey), ERROR_SUCCESS);
    EXPECT_NE(hKey, 0);
    EXPECT_EQ(reg.SetTextValue(hKey, "Value", "v"), ERROR_SUCCESS);
    EXPECT_EQ(reg.CloseRegKey(hKey), ERROR_SUCCESS);
    EXPECT_EQ(reg.ReadRegKey("HKEY_CURRENT_USER\\new\\key\\value"), "v");
    // A trailing backslash is accepted when creating a key, while an empty segment inside the path
    // gives ERROR_BADKEY.
    EXPECT_EQ(reg.CreateRegKey("HKEY_CURRENT_USER\\New\\Key\\"), ERROR_SUCCESS);
    EXPECT_EQ(reg.CreateRegKey("HKEY_CURRENT_USER\\Bad\\\\Key\\V"), ERROR_BADKEY);
}

TEST_F(Registry, AFileThatCannotBeWrittenGivesAnErrorCode) {
    // With a folder in the file's place, opening it for writing fails, so both the instance and
    // the module report ERROR_ACCESS_DENIED and the value reads empty.
    ASSERT_TRUE(QDir().mkpath(QZRegAcc::RegistryFile()));  // a folder where the file should be
    EXPECT_EQ(reg.WriteRegKey("HKEY_CURRENT_USER\\K\\V", QString("x")), ERROR_ACCESS_DENIED);
    EXPECT_EQ(qz_sysfn_mod::WriteRegistry("HKEY_CURRENT_USER\\K\\V", 1), ERROR_ACCESS_DENIED);
    EXPECT_EQ(reg.ReadRegKey("HKEY_CURRENT_USER\\K\\V"), "");
}

TEST_F(Registry, ModuleWritesThroughItsOwnInstance) {
    EXPECT_EQ(qz_sysfn_mod::WriteRegistry("HKEY_CURRENT_USER\\M\\V", QString("hola")), ERROR_SUCCESS);
    EXPECT_EQ(reg.ReadRegKey("HKEY_CURRENT_USER\\M\\V"), "hola");
    EXPECT_EQ(qz_sysfn_mod::ReadRegistry("HKEY_CURRENT_USER\\M\\V"), "hola");
}

// -1, 32769 and 40000 are out of range and return 1 at once, and 0 returns 0; the 500 ms bound
// covers all four calls together.
TEST(SleepSeconds, OutOfRangeReturnsOneAtOnceAndZeroWaitsNothing) {
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(qz_sysfn_mod::SleepSeconds(-1), 1);
    EXPECT_EQ(qz_sysfn_mod::SleepSeconds(40000), 1);
    EXPECT_EQ(qz_sysfn_mod::SleepSeconds(32769), 1);
    EXPECT_EQ(qz_sysfn_mod::SleepSeconds(0), 0);
    EXPECT_LT(t.elapsed(), 500);
}

}  // namespace
