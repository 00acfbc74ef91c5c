// Picture look-up and the small file chores of qz_stdfu_mod, in a temporary folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "runtime/Globals.h"
#include "runtime/qz_stdfu_mod.h"

using namespace qz_stdfu_mod;

namespace {

// Tests picture path lookup, wildcard file search, existence checks, pattern deletion, whole-file
// reading and waiting for a child program, each inside a fresh temporary folder. The fixture
// points the global Qz_GraphPath at that folder for every test and puts the old value back
// afterwards, so the lookups never depend on a real picture folder. SetUp writes Grabar.jpg,
// logo.bmp and sub/inner.png, which the lookup and search cases expect to find. writeFile ends the
// current test through ASSERT_TRUE when a file cannot be created.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Saved before the change so TearDown can restore it; otherwise a later test in the same
        // run would resolve pictures against a folder that no longer exists.
        savedGraphPath = Qz_GraphPath;
        // The trailing separator is the usual stored form; the end of the lookup test checks the
        // folder without it.
        Qz_GraphPath = dir.path() + "/";
        writeFile(dir.filePath("Grabar.jpg"), "jpg");
        writeFile(dir.filePath("logo.bmp"), "bmp");
        QDir(dir.path()).mkdir("sub");
        writeFile(dir.filePath("sub/inner.png"), "png");
    }
    void TearDown() override { Qz_GraphPath = savedGraphPath; }

    QTemporaryDir dir;
    QString savedGraphPath;
};

TEST_F(FilesTest, ResolvePicturePath) {
    struct Case {
        QString name;
        QString expected;
    };
    const QString base = dir.path() + "/";
    // Each name must give the real file's full path in its real letter case, or the empty text
    // when it names nothing. Leading ".\" or "./", surrounding blanks and backslashes are
    // accepted. Folders and missing files give "".
    const Case cases[] = {
        {"Grabar.jpg", base + "Grabar.jpg"},
        {".\\Grabar.jpg", base + "Grabar.jpg"},
        {"./Grabar.jpg", base + "Grabar.jpg"},
        {"  grabar.JPG  ", base + "Grabar.jpg"},  // any letter case
        {"LOGO.BMP", base + "logo.bmp"},
        {"sub\\inner.png", base + "sub/inner.png"},
        {"logo.jpg", ""},  // no such file
        {"", ""},
        {"   ", ""},
        {"sub", ""},                             // a folder is not a picture
        {base + "logo.bmp", base + "logo.bmp"},  // an absolute name ignores the folder
        {"C:\\x\\logo.bmp", ""},                 // a Windows path names nothing here
        {"nofolder/x.jpg", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ResolvePicturePath(c.name), c.expected) << c.name.toStdString();

    Qz_GraphPath = dir.path();  // a folder without its closing separator still works
    EXPECT_EQ(ResolvePicturePath("logo.bmp"), base + "logo.bmp");
}

TEST_F(FilesTest, FindFileAndExistence) {
    const QString base = dir.path() + "/";
    EXPECT_EQ(FindFile(base + "*.jpg"), "Grabar.jpg");
    EXPECT_EQ(FindFile(base + "*.JPG"), "Grabar.jpg");
    EXPECT_EQ(FindFile(base + "l?go.*"), "logo.bmp");
    // FindFile returns only the file name of the first match in name order, so "Grabar.jpg" comes
    // before "logo.bmp", and the folder "sub" is skipped.
    EXPECT_EQ(FindFile(base + "*"), "Grabar.jpg");  // name order, files only
    EXPECT_EQ(FindFile(base + "*.gif"), "");
    EXPECT_EQ(FindFile(base + "missing/*.jpg"), "");
    EXPECT_EQ(FindFile(""), "");
    EXPECT_TRUE(FileExists(base + "logo.bmp"));
    EXPECT_FALSE(FileExists(base + "sub"));
    EXPECT_EQ(FileFound(base + "logo.bmp"), QzTrue);
    EXPECT_EQ(FileFound(base + "nothing"), QzFalse);
    // A name holding brackets and a hash must still find itself, so those characters are not read
    // as pattern syntax.
    writeFile(base + "odd[1]#.txt", "x");
    EXPECT_EQ(FindFile(base + "odd[1]#.txt"), "odd[1]#.txt");
}

TEST_F(FilesTest, DeleteFileAndPatterns) {
    const QString base = dir.path() + "/";
    writeFile(base + "a.tmp", "1");
    writeFile(base + "b.tmp", "2");
    EXPECT_TRUE(DeleteFile(base + "*.tmp"));
    EXPECT_FALSE(QFile::exists(base + "a.tmp"));
    EXPECT_FALSE(QFile::exists(base + "b.tmp"));
    EXPECT_FALSE(DeleteFile(base + "*.tmp"));  // nothing to delete is an error
    EXPECT_TRUE(QFile::exists(base + "logo.bmp"));
    EXPECT_TRUE(DeleteFile(base + "logo.bmp"));
    EXPECT_FALSE(QFile::exists(base + "logo.bmp"));
    EXPECT_FALSE(DeleteFile(""));
}

TEST_F(FilesTest, ReadWholeFileAsAnsiText) {
    const QString base = dir.path() + "/";
    QByteArray big;
    // The file is 1300 letters cycling a to z, then two bytes above 127. The expected 1302
    // characters, one per byte, show the whole file is read and each byte becomes one character.
    for (int i = 0; i < 1300; ++i) big += char('a' + i % 26);
    big += "\xf1\x80";
    writeFile(base + "big.txt", big);
    const QString text = ReadWholeFile(base + "big.txt");
    EXPECT_EQ(text.size(), 1302);
    EXPECT_TRUE(text.endsWith(QString::fromUtf8("ñ€")));
    EXPECT_EQ(ReadWholeFile(base + "none.txt"), "");
    EXPECT_EQ(ReadFileText("  "), "");
    EXPECT_EQ(ReadFileText(base + "big.txt"), text);
    writeFile(base + "empty.txt", "");
    EXPECT_EQ(ReadWholeFile(base + "empty.txt"), "");
}

TEST_F(FilesTest, RunAndWaitWaitsForTheProgram) {
    const QString target = dir.path() + "/made by child.txt";
    // The child sleeps before writing, so the file exists afterwards only if RunAndWait blocked
    // until the shell ended. A program that cannot start also gives 0.
    EXPECT_EQ(RunAndWait("/bin/sh", "-c \"sleep 0.05; echo done > '" + target + "'\""), 0);
    EXPECT_TRUE(QFile::exists(target));  // the program had ended when the call returned
    EXPECT_EQ(RunAndWait(dir.path() + "/no-such-program", ""), 0);
}

}  // namespace
