// Making and opening the data file. A new file is built complete under a temporary name in
// the data folder, flushed to disk, and only then renamed to QZ_DATA.MDB, so that a failure
// (disk full, power cut) never leaves a half-made data file that the next start would take
// for a real one. Opening an existing file only reads it until the key and the layout are
// known to be right.
#include "frame/DataFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <sys/stat.h>

#include "frame/Registry.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/system/DiskSync.h"
#include "platform/system/FileHold.h"

namespace qzdatafile {

namespace {

qzdb::OpenOptions& options() {
    static qzdb::OpenOptions o;
    return o;
}

QString shown(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

QString cannotCreate(const QString& path, const QString& reason) {
    return QString("No se pudo crear el archivo de datos %1: %2").arg(shown(path), reason);
}

QString cannotOpen(const QString& path, const QString& reason) {
    return QString("No se pudo abrir el archivo de datos %1: %2").arg(shown(path), reason);
}

// The reason, in the user's words, for an engine error met while making or opening the file.
QString reasonOf(const qzdb::DbError& e) {
    switch (e.number()) {
        case qzdb::err::DiskFull:
            return "no hay espacio suficiente en el disco.";
        case qzdb::err::WrongPassword:
            return "la contraseña no es la del archivo de datos, o el archivo no es un archivo "
                   "de datos.";
        case qzdb::err::NotADataFile:
            return "el archivo no es un archivo de datos.";
        case qzdb::err::DiskIo:
            return "el disco no admitió la lectura o la escritura.";
        case qzdb::err::ReadOnly:
            return "no se permite escribir en la carpeta de datos.";
        default:
            return QString("%1 (error %2).").arg(e.description()).arg(e.number());
    }
}

void removeWithCompanions(const QString& path) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) QFile::remove(path + suffix);
}

QString temporaryNameBeside(const QString& path) {
    const QString suffix = QString::number(QRandomGenerator::global()->generate64() & 0xffffffffffULL, 16);
    return path + "." + suffix + ".tmp";
}

void insertCodedRows(qzdb::Database& db, const QString& table, const QString& codeField,
                     const QString& textField, const QList<QPair<Integer, QString>>& rows) {
    std::unique_ptr<qzdb::Recordset> rs = db.OpenRecordset(table);
    for (const auto& [code, text] : rows) {
        rs->AddNew();
        rs->SetField(codeField, qzdb::Value(int(code)));
        rs->SetField(textField, qzdb::Value(text));
        rs->Update();
    }
    rs->Close();
}

// Every declared table with its indexes, and the shipped rows, in one transaction: the
// temporary file holds all of it or is thrown away.
void fill(qzdb::Database& db, const QList<qzdb::TableDef>& tables) {
    db.BeginTrans();
    for (const qzdb::TableDef& t : tables) db.CreateTable(t);
    if (findTable(tables, "PERJURI"))
        insertCodedRows(db, "PERJURI", "PJurCod", "PJurDes", shippedLegalForms());
    if (findTable(tables, "TIPOCUENTA"))
        insertCodedRows(db, "TIPOCUENTA", "TipoCuenta", "TipoDesc", shippedAccountTypes());
    db.CommitTrans();
}

// A write-ahead log (or its shared-memory index) whose data file is missing holds commits
// that only that file can take: a new file must not be made beside it, or the engine would
// replay the log into the new file and consume it.
void refuseOrphanLog(const QString& path) {
    for (const char* suffix : {"-wal", "-shm"}) {
        const QFileInfo log(path + suffix);
        if (log.exists() || log.isSymLink())
            throw DataFileError(QString("No se encontró el archivo de datos %1, pero existe un registro de "
                                        "cambios sin su archivo de datos: %2. Vuelva a colocar el archivo de "
                                        "datos en su carpeta; no se creó un archivo nuevo y el registro de "
                                        "cambios quedó como estaba.")
                                    .arg(shown(path), shown(log.filePath())));
    }
}

// The file was opened: make sure it also takes writes, so that the program never runs on
// with every save failing.
void requireWritableFile(qzdb::Database& db, const QString& path) {
    try {
        db.VerifyWritable();
    } catch (const qzdb::DbError& e) {
        db.Close();
        const QString reason = e.number() == qzdb::err::ReadOnly
                                   ? QString(
                                         "el archivo es de solo lectura o no se permite "
                                         "escribir en su carpeta.")
                                   : reasonOf(e);
        throw DataFileError(
            QString("No se puede escribir en el archivo de datos %1: %2").arg(shown(path), reason));
    }
}

// A data file from an installation that left it readable by others is narrowed to its owner
// (with its logs, which the engine makes with the file's permissions); nothing is widened.
void keepOwnerOnly(const QString& path) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const QByteArray name = QFile::encodeName(path + suffix);
        struct stat st {};
        if (::lstat(name.constData(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 077) != 0)
            ::chmod(name.constData(), st.st_mode & 0700);
    }
}

void requireWritableFolder(const QString& path) {
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (!folder.exists()) throw DataFileError(cannotCreate(path, "la carpeta de datos no existe."));
    if (!folder.isDir()) throw DataFileError(cannotCreate(path, "la carpeta de datos no es una carpeta."));
    if (!folder.isWritable())
        throw DataFileError(cannotCreate(path, "no se permite escribir en la carpeta de datos."));
}

}  // namespace

QString dataFileName() {
    return "QZ_DATA.MDB";
}

QString defaultPassword() {
    return "Vq7Lm2Xe9Tz4";
}

QList<qzdb::TableDef> allTables() {
    return qzregistry::tables();
}

const qzdb::TableDef* findTable(const QList<qzdb::TableDef>& tables, const QString& name) {
    for (const qzdb::TableDef& t : tables)
        if (t.name.compare(name, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

// Legal form 1 is the one a new legal entity starts with; 9 is the one that needs partners.
QList<QPair<Integer, QString>> shippedLegalForms() {
    return {
        {1, "Sociedad Anónima"},
        {9, "Sociedad de Hecho"},
    };
}

// The account type is the ninth character of a CBU, so every digit is a type.
QList<QPair<Integer, QString>> shippedAccountTypes() {
    QList<QPair<Integer, QString>> types;
    for (Integer digit = 0; digit <= 9; ++digit) types.append({digit, QString("Cuenta tipo %1").arg(digit)});
    return types;
}

const qzdb::OpenOptions& openOptions() {
    return options();
}

void setOpenOptions(const qzdb::OpenOptions& o) {
    options() = o;
}

DataFileError::DataFileError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

void CreateDataFile(const QString& path, const QString& password, const QList<qzdb::TableDef>& tables) {
    requireWritableFolder(path);
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
        throw DataFileError(cannotCreate(path, "ya existe un archivo con ese nombre."));
    refuseOrphanLog(path);

    const QString temporary = temporaryNameBeside(path);
    try {
        std::unique_ptr<qzdb::Database> db = qzdb::Database::Create(temporary, password, openOptions());
        try {
            fill(*db, tables);
        } catch (...) {
            db->Close();
            throw;
        }
        db->Close();
    } catch (const qzdb::DbError& e) {
        removeWithCompanions(temporary);
        throw DataFileError(cannotCreate(path, reasonOf(e)));
    }

    // A clean close folds the write-ahead log into the file; anything left beside it would
    // be lost by the rename.
    if (QFileInfo(temporary + "-wal").size() > 0 || !qzsys::FlushToDisk(temporary)) {
        removeWithCompanions(temporary);
        throw DataFileError(cannotCreate(path, "no se pudo terminar de escribir el archivo."));
    }
    QFile::remove(temporary + "-wal");
    QFile::remove(temporary + "-shm");

    // QFile::rename never replaces an existing file: a data file that appeared meanwhile
    // (another copy of the program starting) is kept and ours is dropped.
    if (!QFile::rename(temporary, path)) {
        removeWithCompanions(temporary);
        throw DataFileError(cannotCreate(path, "no se pudo dar al archivo su nombre definitivo."));
    }
    qzsys::FlushToDisk(QFileInfo(path).absolutePath());
}

std::unique_ptr<qzdb::Database> OpenOrCreateDataFile(const QString& folder, const QString& password) {
    const QString path = QDir(folder).filePath(dataFileName());
    // Work copies of a making or a restore that a killed run left (see FileHold).
    qzsys::RemoveLeftovers(folder, {dataFileName() + ".*.tmp"});
    const QFileInfo file(path);
    if (!file.exists() && !file.isSymLink()) {
        refuseOrphanLog(path);
        try {
            CreateDataFile(path, password, allTables());
        } catch (const DataFileError&) {
            // Another copy of the program, started at the same moment, may have made it.
            if (!QFileInfo::exists(path)) throw;
        }
    } else if (file.isDir()) {
        throw DataFileError(cannotOpen(path, "el archivo no es un archivo de datos."));
    }

    std::unique_ptr<qzdb::Database> db;
    try {
        db = qzdb::Database::Open(path, password, openOptions());
    } catch (const qzdb::DbError& e) {
        throw DataFileError(cannotOpen(path, reasonOf(e)));
    }
    // A file keyed with our password but made by something else holds none of our tables.
    if (!db->TableExists("IBMAE")) {
        db->Close();
        throw DataFileError(cannotOpen(path, "el archivo no es un archivo de datos."));
    }
    requireWritableFile(*db, path);
    keepOwnerOnly(path);
    return db;
}

}  // namespace qzdatafile
