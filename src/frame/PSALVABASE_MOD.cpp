#include "frame/PSALVABASE_MOD.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cstdio>

#include "frame/DataFile.h"
#include "frame/SchemaUpgrade.h"
#include "frame/StartupHooks.h"
#include "frame/forms/FormHost.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/system/DiskSync.h"
#include "platform/system/FileHold.h"
#include "runtime/Globals.h"
#include "runtime/QZCMDDLG_MOD.h"

namespace PSALVABASE_MOD {

const char* const BackupFileName = "QZ_DATABKP.MDB";

namespace {

// ------------------------------------------------------------------ module variables

QString g_chosen;  // the folder or file the dialog returned
QString g_source;
QString g_target;
QString g_title;
QString g_initialFolder;
Integer g_dialogResult = 0;

void Init() {
    g_chosen.clear();
    g_source.clear();
    g_target.clear();
    g_title.clear();
    g_initialFolder.clear();
    g_dialogResult = 0;
}

// The end of every run: free the engine's locks, put the pointer back.
void finish() {
    if (Qz_db) Qz_db->Idle();
    qzui::SetScreenMousePointer(Qz_MousePointer);
}

void inform(const QString& text) {
    qzui::MsgBox(text, qzui::vbOKOnly + qzui::vbInformation);
}
void warn(const QString& text) {
    qzui::MsgBox(text, qzui::vbOKOnly + qzui::vbExclamation);
}

// ------------------------------------------------------------------ files

// A fresh name in `folder` for a file being written, so that the final name only ever holds
// a complete, checked file.
QString workNameIn(const QString& folder, const QString& stem) {
    for (;;) {
        const QString name =
            QDir(folder).filePath(QString("%1.%2.tmp")
                                      .arg(stem)
                                      .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        if (!QFileInfo::exists(name)) return name;
    }
}

// The write-ahead log and shared-memory files the engine keeps beside a data file.
QString walOf(const QString& path) {
    return path + "-wal";
}
QString shmOf(const QString& path) {
    return path + "-shm";
}

void removeWithCompanions(const QString& path) {
    QFile::remove(path);
    QFile::remove(walOf(path));
    QFile::remove(shmOf(path));
}

// Gives `from` the name `to`, replacing a file of that name in one step.
bool replaceFile(const QString& from, const QString& to) {
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

bool copyOne(const QString& from, const QString& to, QString& reason) {
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) {
        reason = "no se pudo leer el archivo " + QDir::toNativeSeparators(from) + ".";
        return false;
    }
    // Owner-only from the first byte: the copy holds the taxpayers' data (the engine gives a
    // copied data file's logs the same permissions).
    QFile out(to);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        reason = "no se puede escribir en la carpeta " +
                 QDir::toNativeSeparators(QFileInfo(to).absolutePath()) + ".";
        return false;
    }
    QByteArray block;
    for (;;) {
        block = in.read(1 << 20);
        if (block.isEmpty()) break;
        if (out.write(block) != block.size()) {
            reason = "no hay espacio suficiente en el disco.";
            return false;
        }
    }
    if (in.error() != QFileDevice::NoError) {
        reason = "no se pudo leer el archivo " + QDir::toNativeSeparators(from) + ".";
        return false;
    }
    if (!out.flush() || !qzsys::FlushToDisk(to)) {
        reason = "no se pudo terminar de escribir la copia.";
        return false;
    }
    return true;
}

// Copies a data file to `to`, with the part of it that still sits in its write-ahead log
// (the open data file keeps recent changes there until the engine folds them in).
bool copyDataFile(const QString& from, const QString& to, QString& reason) {
    if (!copyOne(from, to, reason)) return false;
    if (QFileInfo(walOf(from)).size() > 0 && !copyOne(walOf(from), walOf(to), reason)) return false;
    return true;
}

// Whether a data file holds the program's tables. IBANOS is left out: files made before it
// existed are still data files, and the start-up upgrade adds it.
bool holdsProgramTables(qzdb::Database& db) {
    for (const qzdb::TableDef& t : qzdatafile::allTables()) {
        if (t.name.compare("IBANOS", Qt::CaseInsensitive) == 0) continue;
        if (!db.TableExists(t.name)) return false;
    }
    return true;
}

// The password the data file in use was opened with: a program started with another INI file
// than the one beside it must check its copies with that file's password.
QString dataPassword() {
    return qzframe::DataFilePassword();
}

enum class Check { Good, NotADataFile, Damaged, Failed };

// Opens the copy with the data file's password, checks its tables and reads every page of it
// for damage, and closes it again, which folds a copied log into the file. Afterwards the copy
// is one complete file.
Check checkCopy(const QString& path, QString& reason) {
    try {
        std::unique_ptr<qzdb::Database> db =
            qzdb::Database::Open(path, dataPassword(), qzdatafile::openOptions());
        const bool ours = holdsProgramTables(*db);
        // A copy opens and shows its tables with damaged pages among the rows: only reading
        // every page finds them.
        const bool sound = ours && db->CheckIntegrity().isEmpty();
        db->Close();
        if (!ours) return Check::NotADataFile;
        if (!sound) return Check::Damaged;
    } catch (const qzdb::DbError& e) {
        switch (e.number()) {
            case qzdb::err::WrongPassword:
            case qzdb::err::NotADataFile:
            case qzdb::err::CorruptFile:
                return Check::NotADataFile;
            default:
                reason = QString("%1 (error %2).").arg(e.description()).arg(e.number());
                return Check::Failed;
        }
    }
    if (QFileInfo(walOf(path)).size() > 0 || !qzsys::FlushToDisk(path)) {
        reason = "no se pudo terminar de escribir la copia.";
        return Check::Failed;
    }
    QFile::remove(walOf(path));
    QFile::remove(shmOf(path));
    return Check::Good;
}

// Whether the open data file itself is damaged, when a copy of it was: then the fault is the
// data file's, not the copy's.
bool dataFileDamaged() {
    if (!Qz_db) return false;
    try {
        return !Qz_db->CheckIntegrity().isEmpty();
    } catch (const qzdb::DbError&) {
        return false;
    }
}

QString openDataFilePath() {
    return Qz_db ? Qz_db->path() : QDir(Qz_DataPath).filePath(qzdatafile::dataFileName());
}

// ------------------------------------------------------------------ backup

void backup() {
    g_initialFolder = QZCMDDLG_MOD::ImportFolder();
    g_title = "Seleccione una Carpeta para SALVAR DATOS DEL SISTEMA";
    QZCMDDLG_MOD::BrowseFolder(g_chosen, g_initialFolder, g_title, g_dialogResult);
    if (g_dialogResult != 1) {
        inform("Cancelado");
        return;
    }
    const QString folder = QDir::fromNativeSeparators(g_chosen.trimmed());
    g_source = openDataFilePath();
    g_target = QDir(folder).filePath(BackupFileName);

    qzui::SetScreenMousePointer(qzui::vbHourglass);
    // Work copies that a killed backup left in this folder.
    qzsys::RemoveLeftovers(folder, {QString(BackupFileName) + ".*.tmp"});
    const QString work = workNameIn(folder, BackupFileName);
    QString reason;
    bool done = copyDataFile(g_source, work, reason);
    // Claimed while it is checked and renamed (the copy's writes kept it young till now).
    qzsys::FileHold workHold(work);
    if (done) {
        const Check check = checkCopy(work, reason);
        // A damaged copy of a damaged file must not take the place of an earlier, sound backup.
        if ((check == Check::NotADataFile || check == Check::Damaged) && dataFileDamaged())
            reason =
                "el archivo de datos está dañado. La copia anterior que hubiera en la carpeta no se "
                "reemplazó.";
        else if (check == Check::NotADataFile)
            reason = "la copia no se pudo abrir con la contraseña de los datos.";
        else if (check == Check::Damaged)
            reason = "la copia escrita en la carpeta está dañada.";
        done = check == Check::Good;
    }
    if (done && !replaceFile(work, g_target)) {
        reason = "no se pudo dar a la copia el nombre " + QDir::toNativeSeparators(g_target) + ".";
        done = false;
    }
    if (!done) {
        removeWithCompanions(work);
        qzui::SetScreenMousePointer(Qz_MousePointer);
        warn("No se pudieron salvar los datos: " + reason);
        return;
    }
    qzsys::FlushToDisk(folder);
    qzui::SetScreenMousePointer(Qz_MousePointer);
    inform("Datos Salvados");
}

// ------------------------------------------------------------------ restore

// Reopens the data file at `path` as Qz_db, as the start-up opened it; false when it cannot
// be opened.
bool reopen(const QString& path) {
    QString message;
    return qzframe::OpenDataFile(QFileInfo(path).absolutePath() + '/', dataPassword(), message);
}

// Keeps the current data file under another name while the restored one takes its place:
// a second name for the same file where the folder allows it, a copy otherwise.
bool keepAside(const QString& path, QString& kept, qzsys::FileHold& hold) {
    kept = workNameIn(QFileInfo(path).absolutePath(), QFileInfo(path).fileName() + ".anterior");
    if (::link(QFile::encodeName(path).constData(), QFile::encodeName(kept).constData()) == 0) {
        hold = qzsys::FileHold(kept);
        return true;
    }
    QString reason;
    if (copyOne(path, kept, reason)) {
        hold = qzsys::FileHold(kept);
        return true;
    }
    QFile::remove(kept);
    return false;
}

const char* const NotADataFileMessage =
    "El archivo elegido no es una copia de los datos del sistema, está dañado o no se abre con la "
    "contraseña de los datos. Los datos no se modificaron.";

void restore() {
    // Other windows hold tables of the data file open: replacing it under them would leave
    // them working on a closed file.
    if (Qz_FormCount > 1) {
        QString text = "Cierre las demás ventanas antes de restaurar los datos.";
        const QStringList open = qzforms::openFormCaptions();
        if (!open.isEmpty()) text += "\nVentanas abiertas: " + open.join(", ");
        warn(text);
        return;
    }
    g_initialFolder = QZCMDDLG_MOD::ImportFolder();
    g_title = "RESTAURACION DE DATOS DEL SISTEMA";
    QZCMDDLG_MOD::SelectFile(g_chosen, g_initialFolder, "MDB", g_title, "", 1, g_dialogResult);
    if (g_dialogResult == 0) {
        inform("Cancela");
        return;
    }
    g_source = QDir::fromNativeSeparators(g_chosen.trimmed());
    g_target = openDataFilePath();

    if (!QFileInfo(g_source).isFile()) {
        warn(NotADataFileMessage);
        return;
    }

    qzui::SetScreenMousePointer(qzui::vbHourglass);
    const QString folder = QFileInfo(g_target).absolutePath();
    const QString work = workNameIn(folder, qzdatafile::dataFileName());
    QString reason;
    Check check = Check::Failed;
    const bool copied = copyDataFile(g_source, work, reason);
    qzsys::FileHold workHold(work);
    if (copied) check = checkCopy(work, reason);
    if (check != Check::Good) {
        removeWithCompanions(work);
        qzui::SetScreenMousePointer(Qz_MousePointer);
        if (check == Check::NotADataFile || check == Check::Damaged)
            warn(NotADataFileMessage);
        else
            warn("No se pudieron restaurar los datos: " + reason + " Los datos no se modificaron.");
        return;
    }

    // From here the copy is a checked data file beside the current one.
    qzframe::CloseDataFile();
    QString kept;
    const bool unfolded = QFileInfo(walOf(g_target)).size() > 0;
    qzsys::FileHold keptHold;
    if (unfolded || !keepAside(g_target, kept, keptHold)) {
        removeWithCompanions(work);
        const bool back = reopen(g_target);
        qzui::SetScreenMousePointer(Qz_MousePointer);
        warn(unfolded
                 ? QString("No se pudieron restaurar los datos: el archivo de datos está en uso por otro "
                           "programa. Los datos no se modificaron.")
                 : QString("No se pudieron restaurar los datos: no se puede escribir en la carpeta de datos. "
                           "Los datos no se modificaron."));
        if (!back)
            warn("No se pudo volver a abrir el archivo de datos. Salga del programa y vuelva a entrar.");
        return;
    }
    QFile::remove(walOf(g_target));
    QFile::remove(shmOf(g_target));
    // A claim is let go before its file becomes the data file again: closing any handle on a
    // file drops the engine's locks on it in this process. Just written, the copy is too
    // young to be taken for a leftover meanwhile.
    workHold.release();
    const bool replaced = replaceFile(work, g_target);
    if (replaced) qzsys::FlushToDisk(folder);
    if (!replaced || !reopen(g_target)) {
        // Put the previous file back as it was.
        removeWithCompanions(work);
        keptHold.release();
        replaceFile(kept, g_target);
        const bool back = reopen(g_target);
        qzui::SetScreenMousePointer(Qz_MousePointer);
        warn(
            "No se pudieron restaurar los datos: no se pudo poner la copia en lugar del archivo de datos. "
            "Los datos no se modificaron.");
        if (!back)
            warn("No se pudo volver a abrir el archivo de datos. Salga del programa y vuelva a entrar.");
        return;
    }
    QFile::remove(kept);

    // A copy made by an older version lacks what the start-up adds; bring it up to date now,
    // as a start would, so the program can go on with it.
    SchemaUpgrade::RunStartupUpgrades();
    qzui::SetScreenMousePointer(Qz_MousePointer);
    inform("Datos Restaurados");
}

}  // namespace

void Execute(Integer& mode) {
    Init();
    if (mode == 1)
        backup();
    else
        restore();
    finish();
}

}  // namespace PSALVABASE_MOD
