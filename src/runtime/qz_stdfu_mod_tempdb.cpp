/*
 * Keeps one scratch database per run in module state. OpenTempDb(1) draws random names through
 * createIn until a file can be created new, keys it with a fresh random key, claims it with a
 * FileHold and publishes it in Qz_tmpdb. OpenTempDb(0) closes it, drops the claim and deletes the
 * file and its companions. CreateGridTable opens that database on demand and builds each grid's
 * table and index under further random names, using AppendField and CreateIndex. RandomTempName
 * supplies both file and table names from nextRandom, which tests can replace; TempFileName only
 * picks an unused name and creates nothing.
 */
#include "runtime/qz_stdfu_mod_tempdb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cmath>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/system/FileHold.h"
#include "runtime/Globals.h"
#include "runtime/QZ_LOCFU_MOD.h"

namespace qz_stdfu_mod {

namespace {

// Owned here; Qz_tmpdb holds a raw pointer to the same object while tempDbOpen is true, so all
// three are set together and cleared together.
std::unique_ptr<qzdb::Database> tempDb;
bool tempDbOpen = false;
// Set before each creation attempt, so it names the last path tried even when creation fails, and
// it still holds the last path after closing.
QString tempDbPath;
// Claims the scratch file while this run uses it, so that another copy's start does not take
// it for a leftover.
qzsys::FileHold tempHold;
// Empty unless setRandomSourceForTests installed a function.
std::function<double()> randomSource;

double nextRandom() {
    if (randomSource) return randomSource();
    return QRandomGenerator::global()->generateDouble();
}

QString withSeparator(const QString& folder) {
    // Applied after converting to '/' separators: "C:/Temp" becomes "C:/Temp/", and "C:/Temp/"
    // stays as it is.
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// A fresh 256-bit key for one scratch file, as 64 hex digits.
QString randomKey() {
    // Eight 32-bit words come from the operating system's generator, and each is written as eight
    // zero-padded hex digits (0x1a gives "0000001a"), so the key is always 64 characters.
    quint32 words[8];
    QRandomGenerator::system()->fillRange(words);
    QString key;
    for (quint32 w : words) key += QStringLiteral("%1").arg(w, 8, 16, QLatin1Char('0'));
    return key;
}

[[noreturn]] void fatal(int number, const QString& text) {
    qzui::MsgBox(QStringLiteral(" Error no. ") + QString::number(number) + QLatin1Char(' ') + text,
                 qzui::vbOKOnly);
    QZ_LOCFU_MOD::EndProgram();
}

// Creates the scratch file under up to `tries` fresh names in `folder`; null when every name
// drawn was taken. Any error other than "exists" is fatal.
std::unique_ptr<qzdb::Database> createIn(const QString& folder, const QString& extension, int tries,
                                         const QString& key) {
    qzdb::OpenOptions options;
    options.rawKey = true;
    options.durable = false;
    for (int i = 0; i < tries; ++i) {
        // Each attempt draws a new name, and every attempt uses the same key.
        const QString path = folder + RandomTempName() + extension;
        tempDbPath = path;
        try {
            return qzdb::Database::Create(path, key, options);
        } catch (const qzdb::DbError& e) {
            // Only an existing file moves on to the next name. Any other error shows its message
            // and ends the program, so null comes back only when every name was taken.
            if (e.number() != qzdb::err::DatabaseExists) fatal(e.number(), e.description());
        }
    }
    return nullptr;
}

}  // namespace

QString TempFolder() {
    // A variable holding only blanks counts as unset and falls through to TMP, then to Qt's
    // temporary path.
    QString folder = qEnvironmentVariable("TEMP").trimmed();
    if (folder.isEmpty()) folder = qEnvironmentVariable("TMP").trimmed();
    if (folder.isEmpty()) folder = QDir::tempPath();
    return withSeparator(QDir::fromNativeSeparators(folder));
}

QString RandomTempName() {
    // r in [0, 1) gives 100000 to 109999, and the last five digits keep the leading zero: r = 0.5
    // gives 105000 and the name "_qz05000".
    const auto value = static_cast<long long>(std::floor(nextRandom() * 10000.0 + 100000.0));
    return QStringLiteral("_qz") + QString::number(value).right(5);
}

void OpenTempDb(Integer mode) {
    if (mode != 0) {
        // When the database is already open, the existing file and key stay in use.
        if (tempDbOpen) return;
        const QString key = randomKey();
        // Up to ten .MDB names are tried in the temporary folder first, then up to eleven .TMP
        // names in the current directory, all with the one key.
        std::unique_ptr<qzdb::Database> db = createIn(TempFolder(), QStringLiteral(".MDB"), 10, key);
        if (!db) db = createIn(withSeparator(QDir::currentPath()), QStringLiteral(".TMP"), 11, key);
        // Every name drawn is taken: never reuse or delete someone's file, stop instead.
        if (!db)
            fatal(qzdb::err::DatabaseExists, qzdb::DbError::describe(qzdb::err::DatabaseExists, tempDbPath));
        tempDb = std::move(db);
        // The claim is taken only once the file exists, and before the database is published to
        // Qz_tmpdb.
        tempHold = qzsys::FileHold(tempDbPath);
        Qz_tmpdb = tempDb.get();
        tempDbOpen = true;
        return;
    }
    if (!tempDbOpen) return;
    try {
        tempDb->Close();
    } catch (...) {
        // Closing never reports.
    }
    // The database is released and the claim dropped before any file is deleted; each companion
    // name is removed whether or not that file was ever made.
    tempDb.reset();
    tempHold.release();
    Qz_tmpdb = nullptr;
    tempDbOpen = false;
    QFile::remove(tempDbPath);
    QFile::remove(tempDbPath + QStringLiteral("-wal"));
    QFile::remove(tempDbPath + QStringLiteral("-shm"));
    QFile::remove(tempDbPath + QStringLiteral("-journal"));
}

QStringList RemoveScratchLeftovers() {
    // The pattern matches the names RandomTempName draws, with the .MDB extension createIn uses in
    // the temporary folder.
    return qzsys::RemoveLeftovers(TempFolder(), {QStringLiteral("_qz0????.MDB")});
}

bool TempDbIsOpen() {
    return tempDbOpen;
}
QString TempDbPath() {
    return tempDbPath;
}

void AppendField(qzdb::TableDef& tableDef, const QString& fieldName, Integer type, Long size,
                 bool autoIncrement) {
    qzdb::FieldDef field;
    field.name = fieldName;
    field.type = static_cast<qzdb::FieldType>(type);
    // Size is kept only for text fields, so a Long given size 50 gets 0.
    field.size = field.type == qzdb::FieldType::Text ? size : 0;
    field.allowZeroLength = field.type == qzdb::FieldType::Text || field.type == qzdb::FieldType::Memo;
    // Applied last, so it overrides whatever type and size were passed.
    if (autoIncrement) {
        field.type = qzdb::FieldType::Long;
        field.size = 0;
        field.allowZeroLength = false;
        field.autoIncrement = true;
    }
    tableDef.fields.append(field);
}

void AppendPlainField(qzdb::TableDef& tableDef, const QString& fieldName, Integer type, Long size) {
    AppendField(tableDef, fieldName, type, size, false);
}

void CreateIndex(qzdb::Database& db, const QString& tableName, const QString& indexName,
                 const QString& fieldList, bool unique, Integer primary) {
    qzdb::IndexDef index;
    index.name = indexName;
    index.unique = unique;
    index.primary = primary != 0;
    index.ignoreNulls = false;
    // Empty parts between semicolons are dropped. "+A; -B" gives A, then B descending; a part
    // without a sign keeps IndexField's own default.
    const QStringList parts = fieldList.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString part : parts) {
        part = part.trimmed();
        qzdb::IndexField field;
        if (part.startsWith(QLatin1Char('+')) || part.startsWith(QLatin1Char('-'))) {
            field.descending = part.startsWith(QLatin1Char('-'));
            part = part.mid(1).trimmed();
        }
        field.name = part;
        index.fields.append(field);
    }
    try {
        // Deleting first lets the same index name be created again on a table that already has it.
        db.DeleteIndex(tableName, indexName);
    } catch (const qzdb::DbError&) {
        // A table without such an index is no error.
    }
    db.CreateIndex(tableName, index);
}

QString TempFileName(const std::optional<QString>& folder) {
    // A blank or absent folder falls back to TempFolder; a given folder gets a trailing '/'.
    QString first = folder ? QDir::fromNativeSeparators(folder->trimmed()) : QString();
    first = first.isEmpty() ? TempFolder() : withSeparator(first);
    // Only existence is checked and no file is created, so the name is free only at the moment of
    // the check.
    for (int i = 0; i < 10; ++i) {
        const QString name = first + RandomTempName() + QStringLiteral(".TMP");
        if (!QFileInfo::exists(name)) return name;
    }
    // The fallback is the executable's folder, not the current directory that OpenTempDb uses.
    const QString program = withSeparator(QCoreApplication::applicationDirPath());
    for (int i = 0; i < 10; ++i) {
        const QString name = program + RandomTempName() + QStringLiteral(".TMP");
        if (!QFileInfo::exists(name)) return name;
    }
    // Handing back a name that exists would let the caller overwrite someone's file.
    qzui::MsgBox(QStringLiteral("Error Cannot Open File in ") + QDir::toNativeSeparators(program),
                 qzui::vbOKOnly);
    return QString();
}

bool CreateGridTable(const QList<qzdb::FieldDef>& columns, QString& tableName,
                     std::unique_ptr<qzdb::Recordset>& table) {
    tableName.clear();
    table.reset();
    // This may end the program when no scratch file can be created; otherwise Qz_tmpdb is non-null
    // from here on.
    OpenTempDb(1);
    qzdb::Database& db = *Qz_tmpdb;

    qzdb::TableDef def;
    // The line field always comes first, before the caller's columns.
    AppendField(def, LineField, static_cast<Integer>(qzdb::FieldType::Long), 0, false);
    for (const qzdb::FieldDef& column : columns)
        AppendField(def, column.name, static_cast<Integer>(column.type), column.size, false);

    enum class Step { Create, Index, Open, Done };
    Step step = Step::Create;
    // names counts every name drawn, redraws included. repeats counts retries of the current step
    // and is reset whenever a step succeeds.
    int names = 0;
    int repeats = 0;
    QString name;
    while (step != Step::Done) {
        try {
            switch (step) {
                case Step::Create:
                    // A retried Create draws a fresh name, so a retry on 3204 during Create also
                    // uses up one of the ten names.
                    name = RandomTempName();
                    ++names;
                    def.name = name;
                    db.CreateTable(def);
                    step = Step::Index;
                    repeats = 0;
                    break;
                case Step::Index:
                    CreateIndex(db, name, LineIndex, LineField, false, 0);
                    step = Step::Open;
                    repeats = 0;
                    break;
                case Step::Open:
                    table = db.OpenRecordset(name, qzdb::dbEditable);
                    table->SetIndex(LineIndex);
                    step = Step::Done;
                    break;
                case Step::Done:
                    break;
            }
        } catch (const qzdb::DbError& e) {
            // Only a name clash during Create draws another name; a clash on the tenth name ends
            // with the message instead.
            if (e.number() == qzdb::err::TableExists && step == Step::Create) {
                if (names >= 10) {
                    qzui::MsgBox(QStringLiteral("Serializer Error"), qzui::vbOKOnly);
                    return false;
                }
                continue;
            }
            // The original repeated a step that met 3204 without end; a few times is plenty.
            if (e.number() == qzdb::err::DatabaseExists && repeats < MaxRepeatsOn3204) {
                ++repeats;
                continue;
            }
            table.reset();
            // Once Create has succeeded, the table exists and is deleted so no half-built table
            // stays. A failure during Create left nothing to delete.
            if (step != Step::Create) {
                try {
                    db.DeleteTable(name);
                } catch (const qzdb::DbError&) {
                    // Best effort: a half-made table is only a name in the scratch file.
                }
            }
            qzui::MsgBox(QStringLiteral(" Error creating SubFile") + QString::number(e.number()),
                         qzui::vbOKOnly);
            return false;
        }
    }
    // tableName is set only here, so every failure path leaves it empty as cleared at the start.
    tableName = name;
    return true;
}

void setRandomSourceForTests(std::function<double()> source) {
    randomSource = std::move(source);
}

}  // namespace qz_stdfu_mod
