// The scratch database in a real temporary folder: where it goes, that it never touches a
// file it did not create, that it is encrypted, and the table and index helpers on it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QDateTime>
#include <QTemporaryDir>
#include <sys/time.h>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "runtime/Globals.h"
#include "runtime/QZ_LOCFU_MOD.h"
#include "platform/system/FileHold.h"
#include "runtime/qz_stdfu_mod_tempdb.h"
#include "support/FileMode.h"

namespace sf = qz_stdfu_mod;
using qzdb::FieldType;

namespace {

// Tests the scratch database and temporary names: where OpenTempDb puts its file, how
// RandomTempName draws names, how taken names are skipped without touching existing files, and
// when the program is ended. It also covers encryption, owner-only permissions, the field and
// index helpers, CreateGridTable and its errors, and removal of leftovers from ended runs. The
// fixture points TEMP at a fresh folder, unsets TMP and installs an end-program handler that
// throws ProgramEnded, so a fatal path is caught as an exception. drawing feeds chosen numbers to
// the random source so tests can force name collisions. TearDown closes the scratch database and
// restores the random source, the handler, the current folder and both variables.
struct ProgramEnded {};

// Random draws that give the names "_qz0" + each number, in turn, then the last one again.
std::function<double()> drawing(QList<int> numbers) {
    // The list and the position live behind a shared pointer, so every copy of the returned
    // function advances the same position.
    auto state = std::make_shared<std::pair<QList<int>, int>>(std::move(numbers), 0);
    return [state] {
        auto& [list, i] = *state;
        // Past the end the index stays at the last element, so a one-number list keeps drawing
        // that name.
        const int n = list.at(qMin(i, static_cast<int>(list.size()) - 1));
        ++i;
        // As the RandomTempName cases show, a draw r names "_qz0" plus r times 10000 without its
        // fraction, padded to four digits, so 0.12345 gives 01234. The added 0.5 keeps the draw
        // inside n's slot, clear of rounding at its edges.
        return (n + 0.5) / 10000.0;
    };
}

QString nameOf(int n) {
    // The number is padded with zeros to four digits, so 7 gives "_qz00007".
    return QStringLiteral("_qz0%1").arg(n, 4, 10, QLatin1Char('0'));
}

void touch(const QString& path, const QByteArray& content = "keep") {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

QByteArray contentOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class TempDbTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(temp.isValid());
        // Whether each variable existed is kept apart from its value, so TearDown can unset one
        // that was absent instead of leaving it set to empty.
        savedTemp = qgetenv("TEMP");
        savedTmp = qgetenv("TMP");
        hadTemp = qEnvironmentVariableIsSet("TEMP");
        hadTmp = qEnvironmentVariableIsSet("TMP");
        savedCwd = QDir::currentPath();
        qputenv("TEMP", temp.path().toUtf8());
        qunsetenv("TMP");
        // The scratch code ends the program on fatal errors; throwing instead lets a test catch
        // that and go on.
        QZ_LOCFU_MOD::setEndProgramHandler([] { throw ProgramEnded{}; });
    }

    void TearDown() override {
        // Closing while TEMP still names the temporary folder deletes the scratch file before that
        // folder is removed.
        sf::OpenTempDb(0);
        sf::setRandomSourceForTests({});
        QZ_LOCFU_MOD::setEndProgramHandler({});
        QDir::setCurrent(savedCwd);
        if (hadTemp)
            qputenv("TEMP", savedTemp);
        else
            qunsetenv("TEMP");
        if (hadTmp)
            qputenv("TMP", savedTmp);
        else
            qunsetenv("TMP");
    }

    QString inTemp(const QString& name) const { return QDir(temp.path()).filePath(name); }

    QTemporaryDir temp;
    QByteArray savedTemp, savedTmp;
    bool hadTemp = false, hadTmp = false;
    QString savedCwd;
};

TEST(RandomTempName, IsUnderscoreQzZeroAndFourDigits) {
    const QRegularExpression shape(QStringLiteral("^_qz0\\d{4}$"));
    for (int i = 0; i < 200; ++i) {
        const QString name = sf::RandomTempName();
        EXPECT_EQ(8, name.size());
        EXPECT_TRUE(shape.match(name).hasMatch()) << name.toStdString();
    }
    struct Case {
        double r;
        const char* name;
    };
    // 0 and 0.00005 both give 0000 and 0.99999 gives 9999, so every draw in [0, 1) maps to a
    // four-digit name.
    for (const Case& c : {Case{0.0, "_qz00000"}, Case{0.00005, "_qz00000"}, Case{0.12345, "_qz01234"},
                          Case{0.99999, "_qz09999"}}) {
        sf::setRandomSourceForTests([r = c.r] { return r; });
        EXPECT_EQ(QString::fromLatin1(c.name), sf::RandomTempName()) << c.r;
    }
    sf::setRandomSourceForTests({});
}

TEST_F(TempDbTest, CloseBeforeAnyOpenDoesNothing) {
    sf::OpenTempDb(0);
    EXPECT_FALSE(sf::TempDbIsOpen());
    EXPECT_EQ(nullptr, Qz_tmpdb);
}

TEST_F(TempDbTest, OpensOnceInTempAndCloseDeletesTheFile) {
    sf::OpenTempDb(1);
    ASSERT_TRUE(sf::TempDbIsOpen());
    ASSERT_NE(nullptr, Qz_tmpdb);
    const QString path = sf::TempDbPath();
    // The file goes straight into the TEMP folder with an .MDB extension.
    EXPECT_EQ(QDir(temp.path()).absolutePath(), QFileInfo(path).absolutePath());
    EXPECT_TRUE(QFileInfo(path).fileName().endsWith(QLatin1String(".MDB")));
    EXPECT_TRUE(QFileInfo::exists(path));

    qzdb::Database* first = Qz_tmpdb;
    // Opening again while open returns the same database and path, and the single close that
    // follows shuts it.
    sf::OpenTempDb(1);  // a second panel: same file
    EXPECT_EQ(first, Qz_tmpdb);
    EXPECT_EQ(path, sf::TempDbPath());

    QString table;
    std::unique_ptr<qzdb::Recordset> rs;
    ASSERT_TRUE(sf::CreateGridTable({}, table, rs));
    rs.reset();
    sf::OpenTempDb(0);
    EXPECT_FALSE(sf::TempDbIsOpen());
    EXPECT_EQ(nullptr, Qz_tmpdb);
    // After the close the folder holds no file at all, hidden ones included, so the engine's side
    // files are gone too.
    EXPECT_TRUE(QDir(temp.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());

    // A forced draw shows that a reopened file gets a newly drawn name.
    sf::setRandomSourceForTests(drawing({4321}));
    sf::OpenTempDb(1);
    EXPECT_EQ(inTemp(nameOf(4321) + QStringLiteral(".MDB")), sf::TempDbPath());
}

TEST_F(TempDbTest, BlankTempFallsBackToTmp) {
    QTemporaryDir tmp;
    qputenv("TEMP", "   ");
    // A TEMP of only blanks counts as unset, and the blanks around TMP are trimmed before use.
    qputenv("TMP", (QStringLiteral("  ") + tmp.path() + QStringLiteral("  ")).toUtf8());
    sf::OpenTempDb(1);
    EXPECT_EQ(QDir(tmp.path()).absolutePath(), QFileInfo(sf::TempDbPath()).absolutePath());
}

TEST_F(TempDbTest, NeitherTempNorTmpUsesTheSystemTemporaryFolder) {
    qunsetenv("TEMP");
    qunsetenv("TMP");
    // The system folder is returned with a trailing separator.
    EXPECT_EQ(QDir::tempPath() + QLatin1Char('/'), sf::TempFolder());
}

TEST_F(TempDbTest, ANameThatExistsIsNeverReusedNorDeleted) {
    touch(inTemp(nameOf(1) + QStringLiteral(".MDB")));
    touch(inTemp(nameOf(2) + QStringLiteral(".MDB")));
    // Draws 1 and 2 hit existing files, so 3 is used, and closing deletes only the file that was
    // created.
    sf::setRandomSourceForTests(drawing({1, 2, 3}));
    sf::OpenTempDb(1);
    EXPECT_EQ(inTemp(nameOf(3) + QStringLiteral(".MDB")), sf::TempDbPath());
    sf::OpenTempDb(0);
    EXPECT_EQ(QByteArray("keep"), contentOf(inTemp(nameOf(1) + QStringLiteral(".MDB"))));
    EXPECT_EQ(QByteArray("keep"), contentOf(inTemp(nameOf(2) + QStringLiteral(".MDB"))));
    EXPECT_FALSE(QFileInfo::exists(inTemp(nameOf(3) + QStringLiteral(".MDB"))));
}

TEST_F(TempDbTest, TenTakenNamesInTempMoveToTheCurrentFolder) {
    QTemporaryDir cwd;
    QDir::setCurrent(cwd.path());
    touch(inTemp(nameOf(5) + QStringLiteral(".MDB")));
    // Every draw gives _qz00005, which exists in TEMP. After the tries there, the file is made in
    // the current folder with .TMP, and the existing .MDB is left as it was.
    sf::setRandomSourceForTests(drawing({5}));
    sf::OpenTempDb(1);
    EXPECT_EQ(QDir(cwd.path()).filePath(nameOf(5) + QStringLiteral(".TMP")), sf::TempDbPath());
    EXPECT_EQ(QByteArray("keep"), contentOf(inTemp(nameOf(5) + QStringLiteral(".MDB"))));
}

TEST_F(TempDbTest, EveryNameTakenEndsTheProgramWithoutTouchingAnyFile) {
    QTemporaryDir cwd;
    QDir::setCurrent(cwd.path());
    touch(inTemp(nameOf(5) + QStringLiteral(".MDB")));
    touch(QDir(cwd.path()).filePath(nameOf(5) + QStringLiteral(".TMP")));
    sf::setRandomSourceForTests(drawing({5}));
    // The queued answer closes the one message box the failure shows, so the test does not block
    // on it.
    qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);

    // With both places taken, error 3204 is shown and the program ends with no database open and
    // both existing files unchanged.
    EXPECT_THROW(sf::OpenTempDb(1), ProgramEnded);

    const auto shown = qzui::MsgBoxSeam::takeShown();
    ASSERT_EQ(1, shown.size());
    EXPECT_TRUE(shown[0].prompt.startsWith(QStringLiteral(" Error no. 3204 ")))
        << shown[0].prompt.toStdString();
    EXPECT_FALSE(sf::TempDbIsOpen());
    EXPECT_EQ(nullptr, Qz_tmpdb);
    EXPECT_EQ(QByteArray("keep"), contentOf(inTemp(nameOf(5) + QStringLiteral(".MDB"))));
    EXPECT_EQ(QByteArray("keep"), contentOf(QDir(cwd.path()).filePath(nameOf(5) + QStringLiteral(".TMP"))));
}

TEST_F(TempDbTest, AFolderThatCannotHoldTheFileEndsTheProgramWithTheEngineError) {
    // A TEMP folder that does not exist makes the engine fail, and its error number is shown
    // before the program ends.
    qputenv("TEMP", inTemp(QStringLiteral("no/such/folder")).toUtf8());
    qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
    EXPECT_THROW(sf::OpenTempDb(1), ProgramEnded);
    const auto shown = qzui::MsgBoxSeam::takeShown();
    ASSERT_EQ(1, shown.size());
    EXPECT_TRUE(shown[0].prompt.startsWith(QStringLiteral(" Error no. "))) << shown[0].prompt.toStdString();
    EXPECT_FALSE(sf::TempDbIsOpen());
}

TEST_F(TempDbTest, GridRowsNeverReachTheDiskInTheClear) {
    sf::OpenTempDb(1);
    QString table;
    std::unique_ptr<qzdb::Recordset> rs;
    ASSERT_TRUE(
        sf::CreateGridTable({qzdb::FieldDef{QStringLiteral("Name"), FieldType::Text, 40}}, table, rs));
    for (int i = 0; i < 50; ++i) {
        rs->AddNew();
        rs->SetField(sf::LineField, qzdb::Value(i));
        rs->SetField(QStringLiteral("Name"), qzdb::Value(QStringLiteral("TAXPAYER-SECRET-%1").arg(i)));
        rs->Update();
    }
    const QString path = sf::TempDbPath();
    // The write-ahead log is read too, since fresh rows may sit there before reaching the main
    // file. Neither the row text nor the plain SQLite header appears in either.
    QByteArray all = contentOf(path) + contentOf(path + QStringLiteral("-wal"));
    ASSERT_FALSE(all.isEmpty());
    EXPECT_FALSE(all.contains("TAXPAYER-SECRET"));
    EXPECT_FALSE(all.startsWith("SQLite format 3"));
}

TEST_F(TempDbTest, AppendFieldDefinesTypesSizesAndTheCounterFlag) {
    qzdb::TableDef def;
    def.name = QStringLiteral("T");
    // The codes, as the assertions show: 10 is Text with its size, 3 Integer with no size, 5
    // Currency, 8 Date and 4 Long. AppendPlainField with 12 gives a Memo. The last argument makes
    // a counter, which forces a Long even for code 10.
    sf::AppendField(def, QStringLiteral("Txt"), 10, 30, false);
    sf::AppendField(def, QStringLiteral("Int"), 3, 99, false);
    sf::AppendField(def, QStringLiteral("Money"), 5, 0, false);
    sf::AppendField(def, QStringLiteral("Day"), 8, 0, false);
    sf::AppendPlainField(def, QStringLiteral("Note"), 12, 0);
    sf::AppendField(def, QStringLiteral("Counter"), 4, 0, true);
    sf::AppendField(def, QStringLiteral("Forced"), 10, 20, true);
    ASSERT_EQ(7, def.fields.size());
    EXPECT_EQ(FieldType::Text, def.fields[0].type);
    EXPECT_EQ(30, def.fields[0].size);
    EXPECT_TRUE(def.fields[0].allowZeroLength);
    EXPECT_EQ(FieldType::Integer, def.fields[1].type);
    EXPECT_EQ(0, def.fields[1].size);
    EXPECT_EQ(FieldType::Currency, def.fields[2].type);
    EXPECT_EQ(FieldType::Date, def.fields[3].type);
    EXPECT_EQ(FieldType::Memo, def.fields[4].type);
    EXPECT_TRUE(def.fields[4].allowZeroLength);
    EXPECT_FALSE(def.fields[4].autoIncrement);
    for (int i : {5, 6}) {
        EXPECT_EQ(FieldType::Long, def.fields[i].type) << i;
        EXPECT_TRUE(def.fields[i].autoIncrement) << i;
    }

    // A text field of 30 takes the empty text and refuses a 31st character.
    sf::OpenTempDb(1);
    qzdb::TableDef plain;
    plain.name = QStringLiteral("Plain");
    sf::AppendField(plain, QStringLiteral("Txt"), 10, 30, false);
    Qz_tmpdb->CreateTable(plain);
    EXPECT_EQ(30, Qz_tmpdb->GetTableDef(QStringLiteral("Plain")).fields[0].size);
    auto rs = Qz_tmpdb->OpenRecordset(QStringLiteral("Plain"));
    rs->AddNew();
    rs->SetField(QStringLiteral("Txt"), qzdb::Value(QString()));
    rs->Update();
    rs->AddNew();
    // Setting 31 characters into the 30-character field throws FieldTooSmall at SetField, before
    // Update; CancelUpdate then drops the pending row.
    try {
        rs->SetField(QStringLiteral("Txt"), qzdb::Value(QString(31, QLatin1Char('x'))));
        ADD_FAILURE() << "a 31-character text was taken";
    } catch (const qzdb::DbError& e) {
        EXPECT_EQ(qzdb::err::FieldTooSmall, e.number());
    }
    rs->CancelUpdate();
}

TEST_F(TempDbTest, CreateIndexCreatesAndThenReplaces) {
    sf::OpenTempDb(1);
    qzdb::TableDef def;
    def.name = QStringLiteral("T");
    sf::AppendField(def, QStringLiteral("A"), 4, 0, false);
    sf::AppendField(def, QStringLiteral("B"), 10, 10, false);
    Qz_tmpdb->CreateTable(def);

    // The fifth argument asks for a unique index, and a sixth argument of 0 leaves it not primary.
    sf::CreateIndex(*Qz_tmpdb, QStringLiteral("T"), QStringLiteral("IX"), QStringLiteral("A"), true, 0);
    auto indexes = Qz_tmpdb->GetTableDef(QStringLiteral("T")).indexes;
    ASSERT_EQ(1, indexes.size());
    EXPECT_TRUE(indexes[0].unique);
    EXPECT_FALSE(indexes[0].primary);
    ASSERT_EQ(1, indexes[0].fields.size());
    EXPECT_EQ(QStringLiteral("A"), indexes[0].fields[0].name);

    // The same index name replaces the old index. "-B; +A" gives B descending then A ascending,
    // and -1 as the sixth argument makes the index primary.
    sf::CreateIndex(*Qz_tmpdb, QStringLiteral("T"), QStringLiteral("IX"), QStringLiteral("-B; +A"), false,
                    -1);
    indexes = Qz_tmpdb->GetTableDef(QStringLiteral("T")).indexes;
    ASSERT_EQ(1, indexes.size());
    EXPECT_TRUE(indexes[0].primary);
    EXPECT_TRUE(indexes[0].unique);  // a primary index is always unique
    ASSERT_EQ(2, indexes[0].fields.size());
    EXPECT_EQ(QStringLiteral("B"), indexes[0].fields[0].name);
    EXPECT_TRUE(indexes[0].fields[0].descending);
    EXPECT_EQ(QStringLiteral("A"), indexes[0].fields[1].name);
    EXPECT_FALSE(indexes[0].fields[1].descending);

    try {
        // Naming a field the table lacks throws ItemNotFound.
        sf::CreateIndex(*Qz_tmpdb, QStringLiteral("T"), QStringLiteral("IX2"), QStringLiteral("Nope"), false,
                        0);
        ADD_FAILURE() << "an index on an unknown field was made";
    } catch (const qzdb::DbError& e) {
        EXPECT_EQ(qzdb::err::ItemNotFound, e.number());
    }
}

TEST_F(TempDbTest, CreateGridTableMakesTheLineFieldColumnsIndexAndRecordset) {
    QString table;
    std::unique_ptr<qzdb::Recordset> rs;
    // CreateGridTable opens the scratch database when needed and names the table with a drawn
    // name. It puts the line field first as a Long with the given columns after it, adds a
    // non-unique LineIndex, and returns an editable recordset on that index.
    ASSERT_TRUE(sf::CreateGridTable({qzdb::FieldDef{QStringLiteral("LocCod"), FieldType::Integer, 0},
                                     qzdb::FieldDef{QStringLiteral("LocDes"), FieldType::Text, 30}},
                                    table, rs));
    EXPECT_TRUE(sf::TempDbIsOpen());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^_qz0\\d{4}$")).match(table).hasMatch());
    ASSERT_NE(nullptr, rs);
    EXPECT_EQ(sf::LineIndex, rs->Index());
    EXPECT_FALSE(rs->isReadOnly());

    const qzdb::TableDef def = Qz_tmpdb->GetTableDef(table);
    ASSERT_EQ(3, def.fields.size());
    EXPECT_EQ(sf::LineField, def.fields[0].name);
    EXPECT_EQ(FieldType::Long, def.fields[0].type);
    EXPECT_EQ(FieldType::Integer, def.fields[1].type);
    EXPECT_EQ(30, def.fields[2].size);
    ASSERT_EQ(1, def.indexes.size());
    EXPECT_EQ(sf::LineIndex, def.indexes[0].name);
    EXPECT_FALSE(def.indexes[0].unique);
    EXPECT_FALSE(def.indexes[0].primary);
    EXPECT_TRUE(qzui::MsgBoxSeam::shown().isEmpty());
}

TEST_F(TempDbTest, ATakenTableNameDrawsAnother) {
    // The first table gets 7. The second draws 7, finds it taken, draws 7 again, then gets 8, with
    // no message shown.
    sf::setRandomSourceForTests(drawing({1, 7, 7, 7, 8}));  // 1 names the file
    QString first, second;
    std::unique_ptr<qzdb::Recordset> a, b;
    ASSERT_TRUE(sf::CreateGridTable({}, first, a));
    ASSERT_TRUE(sf::CreateGridTable({}, second, b));
    EXPECT_EQ(nameOf(7), first);
    EXPECT_EQ(nameOf(8), second);
    EXPECT_TRUE(qzui::MsgBoxSeam::shown().isEmpty());
}

TEST_F(TempDbTest, TenTakenTableNamesShowSerializerErrorAndLeaveNothing) {
    // After 7 every draw stays 7, so each try for the second table hits the first table's name. It
    // then shows "Serializer Error", clears the out name and recordset, and adds no table.
    sf::setRandomSourceForTests(drawing({1, 7}));
    QString first;
    std::unique_ptr<qzdb::Recordset> a;
    ASSERT_TRUE(sf::CreateGridTable({}, first, a));
    const QStringList before = Qz_tmpdb->TableNames();

    qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
    QString second = QStringLiteral("stale");
    std::unique_ptr<qzdb::Recordset> b;
    EXPECT_FALSE(sf::CreateGridTable({}, second, b));
    const auto shown = qzui::MsgBoxSeam::takeShown();
    ASSERT_EQ(1, shown.size());
    EXPECT_EQ(QStringLiteral("Serializer Error"), shown[0].prompt);
    EXPECT_TRUE(second.isEmpty());
    EXPECT_EQ(nullptr, b);
    EXPECT_EQ(before, Qz_tmpdb->TableNames());
}

TEST_F(TempDbTest, AnyOtherErrorShowsErrorCreatingSubFileWithItsNumber) {
    QString table = QStringLiteral("stale");
    std::unique_ptr<qzdb::Recordset> rs;
    qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
    // A column that repeats the line field's name cannot be defined.
    EXPECT_FALSE(sf::CreateGridTable({qzdb::FieldDef{sf::LineField, FieldType::Integer, 0}}, table, rs));
    // Any other failure shows " Error creating SubFile" followed by the error number, clears both
    // outputs and leaves no table.
    const auto shown = qzui::MsgBoxSeam::takeShown();
    ASSERT_EQ(1, shown.size());
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^ Error creating SubFile\\d+$")).match(shown[0].prompt).hasMatch())
        << shown[0].prompt.toStdString();
    EXPECT_TRUE(table.isEmpty());
    EXPECT_EQ(nullptr, rs);
    EXPECT_TRUE(Qz_tmpdb->TableNames().isEmpty());
}

TEST_F(TempDbTest, TempFileNameNamesAFileThatDoesNotExist) {
    // The first two draws name a file that exists in TEMP, so the third draw, 4, is returned.
    sf::setRandomSourceForTests(drawing({3, 3, 4}));
    touch(inTemp(nameOf(3) + QStringLiteral(".TMP")));
    EXPECT_EQ(inTemp(nameOf(4) + QStringLiteral(".TMP")), sf::TempFileName());
    QTemporaryDir given;
    sf::setRandomSourceForTests(drawing({3}));
    // A given folder is used in place of TEMP.
    EXPECT_EQ(QDir(given.path()).filePath(nameOf(3) + QStringLiteral(".TMP")),
              sf::TempFileName(given.path()));
}

TEST_F(TempDbTest, TempFileNameWhenEveryNameExistsSaysSoAndReturnsNothing) {
    QTemporaryDir given;
    sf::setRandomSourceForTests(drawing({6}));
    touch(QDir(given.path()).filePath(nameOf(6) + QStringLiteral(".TMP")));
    // The program's folder is also tried after the given one, so the name is taken there too. The
    // test creates that file only if it was absent and removes only what it created.
    const QString inProgramFolder =
        QDir(QCoreApplication::applicationDirPath()).filePath(nameOf(6) + QStringLiteral(".TMP"));
    const bool made = !QFileInfo::exists(inProgramFolder);
    touch(inProgramFolder);
    qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
    const QString name = sf::TempFileName(given.path());
    if (made) QFile::remove(inProgramFolder);
    EXPECT_TRUE(name.isEmpty());
    const auto shown = qzui::MsgBoxSeam::takeShown();
    ASSERT_EQ(1, shown.size());
    EXPECT_TRUE(shown[0].prompt.startsWith(QStringLiteral("Error Cannot Open File in ")));
}

}  // namespace

TEST_F(TempDbTest, TheScratchFileAndItsLogAreTheOwnersOnly) {
    // Under a umask that would let others read new files, the scratch file and its side files must
    // still be mode 0600.
    const qztest::ScopedUmask everyoneMayRead(022);
    sf::OpenTempDb(1);
    QString table;
    std::unique_ptr<qzdb::Recordset> rs;
    ASSERT_TRUE(sf::CreateGridTable({}, table, rs));
    rs->AddNew();
    rs->SetField(sf::LineField, qzdb::Value(1));
    rs->Update();
    // The log and shared-memory files exist only at some moments, so each is checked only when
    // present.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        if (QFileInfo::exists(sf::TempDbPath() + suffix)) {
            EXPECT_EQ(qztest::permissionBits(sf::TempDbPath() + suffix), 0600) << suffix;
        }
    }
    rs.reset();
}

// A killed run's scratch file goes at the next start; a running copy's (this one's) stays,
// and so does anything that is not a scratch file.
TEST_F(TempDbTest, LeftoverScratchFilesOfEndedRunsAreRemoved) {
    sf::OpenTempDb(1);
    const QString ours = sf::TempDbPath();
    // Twice the minimum age, so the aged files count as leftovers with a margin.
    const QDateTime old = QDateTime::currentDateTime().addSecs(-2 * qzsys::LeftoverMinimumAgeSeconds);
    // Aged by name only: opening and closing the open scratch file would drop the engine's
    // locks on it.
    auto age = [&](const QString& path) {
        // Sets both the access and the modification time to the old moment.
        const struct timeval times[2] = {{old.toSecsSinceEpoch(), 0}, {old.toSecsSinceEpoch(), 0}};
        ASSERT_EQ(::utimes(QFile::encodeName(path).constData(), times), 0);
    };
    for (const char* name : {"_qz01234.MDB", "_qz01234.MDB-wal", "_qz05678.TMP", "notas.MDB"}) {
        touch(inTemp(name));
        age(inTemp(name));
    }
    // The open file is aged too, yet it must stay because its run is still going.
    age(ours);
    // Only the main scratch file is reported; its log goes with it, while the .TMP file and the
    // non-scratch name stay.
    EXPECT_EQ(sf::RemoveScratchLeftovers(), QStringList{"_qz01234.MDB"});
    for (const char* gone : {"_qz01234.MDB", "_qz01234.MDB-wal"})
        EXPECT_FALSE(QFileInfo::exists(inTemp(gone))) << gone;
    for (const QString& kept : {ours, inTemp("_qz05678.TMP"), inTemp("notas.MDB")})
        EXPECT_TRUE(QFileInfo::exists(kept)) << kept.toStdString();
    EXPECT_TRUE(sf::TempDbIsOpen());
}
