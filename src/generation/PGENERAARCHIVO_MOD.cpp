#include "generation/PGENERAARCHIVO_MOD.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "generation/SubmissionFields.h"
#include "generation/SubmissionLines.h"
#include "generation/WDJFORM16.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/system/OwnerOnly.h"
#include "runtime/Globals.h"
#include "runtime/ProcTable.h"

namespace PGENERAARCHIVO_MOD {

namespace {

const QString kTable = QStringLiteral("IBARCHIVO");

void inform(const QString& text) {
    qzui::MsgBox(text, qzui::vbOKOnly + qzui::vbInformation);
}
void refuse(const QString& text) {
    qzui::MsgBox(text, qzui::vbOKOnly + qzui::vbExclamation);
}

// The work table's commit does not wait for the disk (one flush per return made a month's
// generation take seconds); the connection's own sync level is back as soon as it is committed.
class CommitsWithoutFlush {
public:
    CommitsWithoutFlush() : level_(Qz_db->Select(QStringLiteral("PRAGMA synchronous"))->Field(0).toLong()) {
        if (level_ > kNormal) setLevel(kNormal);
    }
    ~CommitsWithoutFlush() {
        try {
            if (level_ > kNormal) setLevel(level_);
        } catch (...) {  // a destructor must not throw; the next open sets it again
        }
    }

private:
    static constexpr Long kNormal = 1;
    static void setLevel(Long level) { Qz_db->Execute(QStringLiteral("PRAGMA synchronous = %1").arg(level)); }
    const Long level_;
};

bool store(const monthly_return::HeaderKey& key, const QList<subfile::Line>& lines) {
    const CommitsWithoutFlush quick;
    return qzproc::inOneTransaction([&] {
        Qz_db->DeleteAllRows(kTable);
        // One prepared statement for every line: a month's generation stores thousands.
        Long number = 0;
        for (const subfile::Line& line : lines)
            Qz_db->Execute(QStringLiteral("INSERT INTO IBARCHIVO (IbCuit, DJMAno, DJMMes, DJMSec, IbArchNro, "
                                          "IbArch, IbArchLinea) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                           {key.cuit, int(key.year), int(key.month), int(key.sequence), int(++number),
                            line.text, int(line.kind)});
        return true;
    });
}

// The user's words for what the system answered while the file was written.
QString reasonOf(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return QStringLiteral("no hay espacio suficiente en el disco");
        case EFBIG:
            return QStringLiteral("el disco no admitió el archivo completo");
        case ENOENT:
            return QStringLiteral("la carpeta no existe");
        case ENOTDIR:
            return QStringLiteral("la ruta no es una carpeta");
        case EACCES:
        case EPERM:
            return QStringLiteral("no se permite escribir en la carpeta");
        case EROFS:
            return QStringLiteral("el disco es de solo lectura");
        case EIO:
            return QStringLiteral("el disco no admitió la escritura");
        default:
            return QStringLiteral("error %1 del sistema (%2)")
                .arg(error)
                .arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

void refuseField(const subfile::FieldRefused& e) {
    refuse(QStringLiteral("No se generó el archivo: %1, campo %2, valor \"%3\".")
               .arg(e.reason, e.field, e.value));
}

void cannotWrite(const QString& path, int error) {
    refuse(QStringLiteral("No se pudo grabar el archivo %1: %2.")
               .arg(QDir::toNativeSeparators(path), reasonOf(error)));
}

// Forces a folder's entries (a rename done in it) to the disk. Some file systems refuse it
// for folders; the file put in place is complete either way.
void syncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A work copy of a submission file: ".IB...D.txt.<pid>-<n>", made by process <pid>.
const QRegularExpression& workCopyName() {
    static const QRegularExpression name(QStringLiteral("^\\.IB.*D\\.txt\\.(\\d+)-\\d+$"));
    return name;
}

// Removes the work copies that generations killed mid-way left in the folder: those whose
// process is gone. A live process's copies (another copy of the program writing) stay.
void removeStaleWorkCopies(const QString& folder) {
    const QDir dir(folder);
    for (const QString& name :
         dir.entryList({QStringLiteral(".IB*D.txt.*")}, QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch m = workCopyName().match(name);
        if (!m.hasMatch()) continue;
        bool ok = false;
        const pid_t pid = pid_t(m.captured(1).toLongLong(&ok));
        if (!ok || pid <= 0 || pid == ::getpid()) continue;
        if (::kill(pid, 0) == 0 || errno != ESRCH) continue;
        ::unlink(QFile::encodeName(dir.filePath(name)).constData());
    }
}

// Writes `bytes` to a new file beside `target`, readable by the user alone (and never wider
// than an older file of that name), flushed to the disk. 0 with its name in `temporary`, or the
// system's error with nothing left behind.
int writeBeside(const QString& target, const QByteArray& bytes, QString& temporary) {
    static int made = 0;
    const QFileInfo info(target);
    const mode_t mode = qzsys::ownerOnlyModeFor(target);
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporary =
            info.dir().filePath(QStringLiteral(".%1.%2-%3").arg(info.fileName()).arg(::getpid()).arg(++made));
        fd = ::open(QFile::encodeName(temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST) return errno;
    }
    if (fd < 0) return EEXIST;
    // The mode given to open() is narrowed by the umask only; an older file's may be narrower.
    ::fchmod(fd, mode);
    int error = 0;
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = errno;
            break;
        }
        done += n;
    }
    if (!error && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && !error) error = errno;
    if (error) ::unlink(QFile::encodeName(temporary).constData());
    return error;
}

// Puts a complete, flushed file in its target's place; the system's error or 0. The folder
// is flushed afterwards by the caller.
int putInPlace(const QString& temporary, const QString& target) {
    if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) == 0)
        return 0;
    const int error = errno;
    ::unlink(QFile::encodeName(temporary).constData());
    return error;
}

}  // namespace

Built BuildLines(const Currency& IbCuit, Integer DJMAno, Integer DJMMes, Integer DJMSec,
                 const Currency& DJMTotal) {
    const monthly_return::HeaderKey key{IbCuit, DJMAno, DJMMes, DJMSec};
    subfile::Lines lines;
    try {
        lines = subfile::readLines(key, DJMTotal);
    } catch (const subfile::FieldRefused& e) {
        // Every generation starts from an empty table, a refused one too: no lines of an
        // earlier return are left to be taken for this one's.
        store(key, {});
        qzproc::finishProcedure({});
        refuseField(e);
        return Built::Failed;
    }
    const bool stored = store(key, lines.lines);
    qzproc::finishProcedure({});
    if (!stored) return Built::Failed;
    if (!lines.returnFound) {
        inform(QStringLiteral("Periodo Inexistente"));
        return Built::MissingReturn;
    }
    return Built::Lines;
}

bool WriteFile(const QString& folder, const Currency& IbCuit, Integer DJMAno, Integer DJMMes,
               Integer DJMSec) {
    QString name;
    try {
        name = subfile::fileName(IbCuit, DJMAno, DJMMes, DJMSec);
    } catch (const subfile::FieldRefused& e) {
        refuseField(e);
        return false;
    }
    const QString path = QDir(folder.trimmed()).filePath(name);
    QByteArray bytes;
    for (auto rows = Qz_db->Select(
             QStringLiteral("SELECT IbArchLinea, IbArch FROM IBARCHIVO ORDER BY IbCuit, DJMAno, "
                            "DJMMes, DJMSec, IbArchNro"));
         !rows->isEOF(); rows->MoveNext()) {
        QByteArray line;
        if (!subfile::toWindows1252(
                QString::number(rows->Field(0).toInteger()) + u';' + rows->Field(1).toText(), line)) {
            refuse(QStringLiteral(
                       "No se generó el archivo %1: una línea tiene un carácter que el archivo no admite.")
                       .arg(path));
            return false;
        }
        bytes += line + "\r\n";
    }
    removeStaleWorkCopies(QFileInfo(path).absolutePath());
    QString temporary;
    int error = writeBeside(path, bytes, temporary);
    if (!error) error = putInPlace(temporary, path);
    if (error) {
        cannotWrite(path, error);
        return false;
    }
    syncFolder(QFileInfo(path).absolutePath());
    return true;
}

void Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, Currency& DJMTotal) {
    if (BuildLines(IbCuit, DJMAno, DJMMes, DJMSec, DJMTotal) != Built::Lines) return;
    QString folder;
    WDJFORM16::QZObjDsp(QStringLiteral("Seleccione una Carpeta para GRABAR el Archivo"), folder);
    if (folder.trimmed().isEmpty()) return;
    if (WriteFile(folder, IbCuit, DJMAno, DJMMes, DJMSec)) inform(QStringLiteral("Generado"));
}

}  // namespace PGENERAARCHIVO_MOD
