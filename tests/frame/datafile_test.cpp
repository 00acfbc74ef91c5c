// Making and opening the data file: a new file is complete and encrypted, an existing one is
// opened as it is, and every failure names the file and the reason and leaves no file behind
// (and an existing file unchanged).
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <csignal>
#include <functional>
#include <sys/resource.h>

#include "frame/DataFile.h"
#include "platform/db/Recordset.h"
#include "support/DataFolder.h"
#include "support/FileMode.h"
#include "support/FullDisk.h"
#include "platform/system/FileHold.h"

using qzdatafile::DataFileError;
using qzdb::TableDef;

namespace {

// An empty temporary folder with the fast test key options in force.
class EmptyFolder : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = qzdatafile::openOptions();
        qzdatafile::setOpenOptions(qztest::fastOpenOptions());
        ASSERT_TRUE(dir_.isValid());
    }
    void TearDown() override { qzdatafile::setOpenOptions(saved_); }

    QString folder() const { return dir_.path() + "/"; }
    QString dataFile() const { return dir_.filePath(qzdatafile::dataFileName()); }
    QStringList entries() const {
        return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    std::unique_ptr<qzdb::Database> openOrCreate(const QString& password = qzdatafile::defaultPassword()) {
        return qzdatafile::OpenOrCreateDataFile(folder(), password);
    }

    // The message of the DataFileError that the call raises; fails the test when none.
    template <typename F>
    QString failureOf(F&& call) {
        try {
            call();
        } catch (const DataFileError& e) {
            return e.message();
        }
        ADD_FAILURE() << "no DataFileError";
        return {};
    }

    QTemporaryDir dir_;
    qzdb::OpenOptions saved_;
};

QByteArray contentsOf(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

QString fieldTypeName(qzdb::FieldType t) {
    return QString::number(static_cast<int>(t));
}

}  // namespace

TEST_F(EmptyFolder, NewDataFileHoldsEveryDeclaredTableFieldAndIndex) {
    auto db = openOrCreate();
    ASSERT_TRUE(QFileInfo::exists(dataFile()));

    const QList<TableDef> declared = qzdatafile::allTables();
    EXPECT_EQ(db->TableNames().size(), declared.size());
    for (const TableDef& want : declared) {
        SCOPED_TRACE(want.name.toStdString());
        ASSERT_TRUE(db->TableExists(want.name));
        const TableDef got = db->GetTableDef(want.name);

        ASSERT_EQ(got.fields.size(), want.fields.size());
        for (int i = 0; i < want.fields.size(); ++i) {
            const qzdb::FieldDef& w = want.fields[i];
            const qzdb::FieldDef& g = got.fields[i];
            EXPECT_EQ(g.name.toUpper(), w.name.toUpper());
            EXPECT_EQ(fieldTypeName(g.type), fieldTypeName(w.type)) << w.name.toStdString();
            EXPECT_EQ(g.size, w.size) << w.name.toStdString();
        }

        ASSERT_EQ(got.indexes.size(), want.indexes.size());
        for (const qzdb::IndexDef& w : want.indexes) {
            SCOPED_TRACE(w.name.toStdString());
            const qzdb::IndexDef* g = nullptr;
            for (const qzdb::IndexDef& ix : got.indexes)
                if (ix.name.compare(w.name, Qt::CaseInsensitive) == 0) g = &ix;
            ASSERT_NE(g, nullptr);
            ASSERT_EQ(g->fields.size(), w.fields.size());
            for (int i = 0; i < w.fields.size(); ++i) {
                EXPECT_EQ(g->fields[i].name.toUpper(), w.fields[i].name.toUpper());
                EXPECT_EQ(g->fields[i].descending, w.fields[i].descending);
            }
            EXPECT_EQ(g->unique, w.unique);
            EXPECT_EQ(g->primary, w.primary);
        }
    }
}

TEST_F(EmptyFolder, NewDataFileComesWithLegalFormsAndAccountTypesOnly) {
    auto db = openOrCreate();

    struct Case {
        const char* table;
        const char* codeField;
        const char* textField;
        QList<QPair<Integer, QString>> rows;
    };
    const Case shipped[] = {
        {"PERJURI", "PJurCod", "PJurDes", qzdatafile::shippedLegalForms()},
        {"TIPOCUENTA", "TipoCuenta", "TipoDesc", qzdatafile::shippedAccountTypes()},
    };
    for (const Case& c : shipped) {
        SCOPED_TRACE(c.table);
        auto rs = db->OpenRecordset(c.table, qzdb::dbReadOnly);
        rs->SetIndex(QString("I") + c.table);
        QList<QPair<Integer, QString>> rows;
        for (; !rs->isEOF(); rs->MoveNext())
            rows.append({rs->Field(c.codeField).toInteger(), rs->Field(c.textField).toText()});
        EXPECT_EQ(rows, c.rows);
    }

    // Legal form 1 is where a new entity starts and 9 the one that needs partners; every
    // digit that can stand ninth in a CBU is an account type.
    QList<Integer> legalForms, accountTypes;
    for (const auto& r : qzdatafile::shippedLegalForms()) legalForms << r.first;
    for (const auto& r : qzdatafile::shippedAccountTypes()) accountTypes << r.first;
    EXPECT_TRUE(legalForms.contains(1));
    EXPECT_TRUE(legalForms.contains(9));
    EXPECT_EQ(accountTypes, (QList<Integer>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));

    for (const TableDef& t : qzdatafile::allTables()) {
        if (t.name == "PERJURI" || t.name == "TIPOCUENTA") continue;
        EXPECT_EQ(db->OpenRecordset(t.name, qzdb::dbReadOnly)->RecordCount(), 0) << t.name.toStdString();
    }
}

TEST_F(EmptyFolder, NewDataFileIsEncryptedAndLeavesNothingElseBehind) {
    openOrCreate()->Close();
    EXPECT_EQ(entries(), QStringList{qzdatafile::dataFileName()});

    const QByteArray raw = contentsOf(dataFile());
    ASSERT_GT(raw.size(), 4096);
    EXPECT_FALSE(raw.startsWith("SQLite format 3"));
    QStringList clear;
    for (const TableDef& t : qzdatafile::allTables()) clear << t.name;
    clear << "CREATE TABLE"
          << "CREATE INDEX"
          << "IIBDJMAE"
          << "PJurDes"
          << "Sociedad";
    for (const QString& word : clear)
        EXPECT_FALSE(raw.contains(word.toUtf8())) << word.toStdString() << " appears in the clear";
}

TEST_F(EmptyFolder, ExistingDataFileIsOpenedNotMadeAgain) {
    {
        auto db = openOrCreate();
        auto rs = db->OpenRecordset("LOCALIDAD");
        rs->AddNew();
        rs->SetField("LocCod", qzdb::Value(7));
        rs->SetField("LocDes", qzdb::Value("RIO SECO"));
        rs->Update();
        rs->Close();
        db->Close();
    }
    auto db = openOrCreate();
    auto rs = db->OpenRecordset("LOCALIDAD", qzdb::dbReadOnly);
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->Field("LocDes").toText(), "RIO SECO");
}

TEST_F(EmptyFolder, FolderGivenWithoutTrailingSeparatorWorksToo) {
    auto db = qzdatafile::OpenOrCreateDataFile(dir_.path(), qzdatafile::defaultPassword());
    EXPECT_TRUE(db->TableExists("IBMAE"));
    EXPECT_TRUE(QFileInfo::exists(dataFile()));
}

// A file that is there but cannot be opened as our data file: the message names the file
// and the reason, and the file keeps every byte.
TEST_F(EmptyFolder, ExistingFileThatIsNotOursIsRefusedAndLeftAsItWas) {
    struct Case {
        const char* what;
        QByteArray contents;
        const char* reason;
    };
    QByteArray plainHeader("SQLite format 3", 16);
    plainHeader.append(QByteArray(4080, '\0'));
    const Case cases[] = {
        {"text", QByteArray("ESTO NO ES UN ARCHIVO DE DATOS\r\n").repeated(300), "archivo de datos"},
        {"empty", QByteArray(), "archivo de datos"},
        {"plain database header", plainHeader, "archivo de datos"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile f(dataFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.contents);
        f.close();

        const QString message = failureOf([&] { openOrCreate(); });
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(dataFile()))) << message.toStdString();
        EXPECT_TRUE(message.contains(c.reason)) << message.toStdString();
        EXPECT_EQ(contentsOf(dataFile()), c.contents);
        EXPECT_EQ(entries(), QStringList{qzdatafile::dataFileName()});
        QFile::remove(dataFile());
    }
}

TEST_F(EmptyFolder, DataFileWithAnotherPasswordIsRefusedAndLeftAsItWas) {
    openOrCreate()->Close();
    const QByteArray before = contentsOf(dataFile());

    const QString message = failureOf([&] { openOrCreate("OtraClave123"); });
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(dataFile()))) << message.toStdString();
    EXPECT_TRUE(message.contains("contraseña")) << message.toStdString();
    EXPECT_EQ(contentsOf(dataFile()), before);
    EXPECT_EQ(entries(), QStringList{qzdatafile::dataFileName()});

    // The right password still opens it.
    EXPECT_TRUE(openOrCreate()->TableExists("IBMAE"));
}

TEST_F(EmptyFolder, DirectoryNamedLikeTheDataFileIsRefused) {
    ASSERT_TRUE(QDir(dir_.path()).mkdir(qzdatafile::dataFileName()));
    const QString message = failureOf([&] { openOrCreate(); });
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(dataFile()))) << message.toStdString();
    EXPECT_TRUE(QFileInfo(dataFile()).isDir());
}

TEST_F(EmptyFolder, DataFolderThatCannotBeWrittenGivesItsReasonAndMakesNothing) {
    struct Case {
        const char* what;
        QString folder;
        const char* reason;
    };
    QFile plain(dir_.filePath("plainfile"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const Case cases[] = {
        {"missing folder", dir_.filePath("missing/"), "no existe"},
        {"a file, not a folder", dir_.filePath("plainfile/"), "no es una carpeta"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString message =
            failureOf([&] { qzdatafile::OpenOrCreateDataFile(c.folder, qzdatafile::defaultPassword()); });
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(c.folder + qzdatafile::dataFileName())))
            << message.toStdString();
        EXPECT_TRUE(message.contains(c.reason)) << message.toStdString();
    }
    EXPECT_EQ(entries(), QStringList{"plainfile"});
}

TEST_F(EmptyFolder, ReadOnlyDataFolderGivesItsReasonAndMakesNothing) {
    const QString folderPath = dir_.filePath("readonly");
    ASSERT_TRUE(QDir().mkdir(folderPath));
    QFile::setPermissions(folderPath, QFile::ReadOwner | QFile::ExeOwner);
    if (QFileInfo(folderPath).isWritable()) {
        QFile::setPermissions(folderPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    }
    const QString message =
        failureOf([&] { qzdatafile::OpenOrCreateDataFile(folderPath, qzdatafile::defaultPassword()); });
    QFile::setPermissions(folderPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(message.contains("escribir")) << message.toStdString();
    EXPECT_TRUE(QDir(folderPath).isEmpty());
}

// The disk fills up, or refuses a write, half way through making the file: the message says
// why, and neither the data file nor its temporary file is left behind.
TEST_F(EmptyFolder, WriteFailureWhileMakingLeavesNoHalfMadeDataFile) {
    struct Case {
        const char* what;
        std::function<QString(const std::function<void()>&)> underCondition;
        const char* reason;
    };
    const Case cases[] = {
        {"disk full",
         [](const std::function<void()>& make) {
             qztest::FullDisk disk(40000);
             QString message;
             try {
                 make();
             } catch (const DataFileError& e) {
                 message = e.message();
             }
             EXPECT_TRUE(disk.wasFull());
             return message;
         },
         "espacio"},
        {"write refused by the system",
         [](const std::function<void()>& make) {
             // The process may write only a few kilobytes to any file.
             rlimit saved{};
             getrlimit(RLIMIT_FSIZE, &saved);
             auto* previousHandler = std::signal(SIGXFSZ, SIG_IGN);
             rlimit small = saved;
             small.rlim_cur = 12000;
             setrlimit(RLIMIT_FSIZE, &small);
             QString message;
             try {
                 make();
             } catch (const DataFileError& e) {
                 message = e.message();
             }
             setrlimit(RLIMIT_FSIZE, &saved);
             std::signal(SIGXFSZ, previousHandler);
             return message;
         },
         "disco"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString message = c.underCondition([&] { openOrCreate(); });
        ASSERT_FALSE(message.isEmpty()) << "the data file was made despite the failure";
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(dataFile()))) << message.toStdString();
        EXPECT_TRUE(message.contains(c.reason)) << message.toStdString();
        EXPECT_TRUE(entries().isEmpty()) << entries().join(", ").toStdString();
    }

    // With room again, the next start makes the file.
    EXPECT_TRUE(openOrCreate()->TableExists("IBARCHIVO"));
}

TEST_F(EmptyFolder, CreateDataFileRefusesToReplaceAFile) {
    QFile f(dataFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("keep me");
    f.close();
    const QString message = failureOf([&] {
        qzdatafile::CreateDataFile(dataFile(), qzdatafile::defaultPassword(), qzdatafile::allTables());
    });
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(dataFile()))) << message.toStdString();
    EXPECT_EQ(contentsOf(dataFile()), QByteArray("keep me"));
    EXPECT_EQ(entries(), QStringList{qzdatafile::dataFileName()});
}

// A change log whose data file is missing holds commits only that file can take: no new file
// is made beside it, and the log is left as it was.
TEST_F(EmptyFolder, ChangeLogWithoutItsDataFileIsRefusedAndLeftAlone) {
    for (const char* suffix : {"-wal", "-shm"}) {
        SCOPED_TRACE(suffix);
        const QString log = dataFile() + suffix;
        QFile f(log);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, '\x5a'));
        f.close();
        const QString message = failureOf([&] { openOrCreate(); });
        EXPECT_TRUE(message.contains("existe un registro de cambios sin su archivo de datos"))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(log))) << message.toStdString();
        EXPECT_EQ(entries(), QStringList{QFileInfo(log).fileName()});
        EXPECT_EQ(contentsOf(log), QByteArray(4096, '\x5a'));
        QFile::remove(log);
    }
}

// Work copies that a killed making or restore left go when the data file is next opened;
// the data file and other files stay, and so does a work copy a running copy holds.
TEST_F(EmptyFolder, LeftoverWorkCopiesGoWhenTheDataFileIsOpened) {
    openOrCreate()->Close();
    const QDateTime old = QDateTime::currentDateTime().addSecs(-2 * qzsys::LeftoverMinimumAgeSeconds);
    const QString held = dir_.filePath("QZ_DATA.MDB.0badcafe.tmp");
    for (const QString& name : {QString("QZ_DATA.MDB.1a2b3c4d.tmp"), QString("QZ_DATA.MDB.1a2b3c4d.tmp-wal"),
                                QString("QZ_DATA.MDB.anterior.00c0ffee.tmp"),
                                QString("QZ_DATA.MDB.0badcafe.tmp"), QString("notas.tmp")}) {
        QFile f(dir_.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("copia a medias");
        f.flush();
        ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    qzsys::FileHold running(held);
    ASSERT_TRUE(running.held());
    auto db = openOrCreate();
    EXPECT_TRUE(db->TableExists("IBMAE"));
    QStringList left = entries().filter(".tmp");
    left.sort();
    EXPECT_EQ(left, (QStringList{"QZ_DATA.MDB.0badcafe.tmp", "notas.tmp"}));
}

// A file that does not take writes is refused when opened, with the reason, instead of
// letting the program run on with every save failing.
TEST_F(EmptyFolder, DataFileThatCannotBeWrittenIsRefusedWithTheReason) {
    openOrCreate()->Close();
    const QByteArray before = contentsOf(dataFile());
    QFile::setPermissions(dataFile(), QFile::ReadOwner);
    QString message = failureOf([&] { openOrCreate(); });
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(dataFile()))) << message.toStdString();
    EXPECT_TRUE(message.contains("solo lectura")) << message.toStdString();
    QFile::setPermissions(dataFile(), QFile::ReadOwner | QFile::WriteOwner);
    {
        qztest::FullDisk disk(0);
        message = failureOf([&] { openOrCreate(); });
        EXPECT_TRUE(disk.wasFull());
    }
    EXPECT_TRUE(message.contains("no hay espacio suficiente")) << message.toStdString();
    EXPECT_EQ(contentsOf(dataFile()), before);
    EXPECT_TRUE(openOrCreate()->TableExists("IBMAE"));
}

// A data file left readable by others (an older installation) is narrowed to its owner.
TEST_F(EmptyFolder, DataFileReadableByOthersIsNarrowedToItsOwner) {
    openOrCreate()->Close();
    QFile::setPermissions(dataFile(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    auto db = openOrCreate();
    EXPECT_EQ(qztest::permissionBits(dataFile()), 0600);
}
