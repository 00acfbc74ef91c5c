#include "generation/PGENERAARCHIVO_MOD.h"

#include <QDir>
#include <QSaveFile>

#include "generation/SubmissionFields.h"
#include "generation/SubmissionLines.h"
#include "generation/WDJFORM16.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/MsgBox.h"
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

bool store(const subfile::ReturnKey& key, const QList<subfile::Line>& lines) {
    return qzproc::inOneTransaction([&] {
        Qz_db->DeleteAllRows(kTable);
        auto rs = Qz_db->OpenRecordset(kTable);
        Long number = 0;
        for (const subfile::Line& line : lines) {
            rs->AddNew();
            rs->SetField(QStringLiteral("IbCuit"), key.cuit);
            rs->SetField(QStringLiteral("DJMAno"), int(key.year));
            rs->SetField(QStringLiteral("DJMMes"), int(key.month));
            rs->SetField(QStringLiteral("DJMSec"), int(key.sequence));
            rs->SetField(QStringLiteral("IbArchNro"), int(++number));
            rs->SetField(QStringLiteral("IbArch"), line.text);
            rs->SetField(QStringLiteral("IbArchLinea"), int(line.kind));
            rs->Update();
        }
        return true;
    });
}

}  // namespace

Built BuildLines(const Currency& IbCuit, Integer DJMAno, Integer DJMMes, Integer DJMSec,
                 const Currency& DJMTotal) {
    const subfile::ReturnKey key{IbCuit, DJMAno, DJMMes, DJMSec};
    subfile::Lines lines;
    try {
        lines = subfile::readLines(key, DJMTotal);
    } catch (const subfile::FieldRefused& e) {
        qzproc::finishProcedure({});
        refuse(QStringLiteral("No se generó el archivo: %1, campo %2, valor \"%3\".")
                   .arg(e.reason, e.field, e.value));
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
    const QString path = QDir(folder.trimmed()).filePath(subfile::fileName(IbCuit, DJMAno, DJMMes, DJMSec));
    QByteArray bytes;
    {
        qzproc::ProcTable rows;
        rows.open(*Qz_db, kTable, QStringLiteral("IIBARCHIVO"), qzproc::ReadOnly);
        for (rows.moveFirst(); !rows.atEnd(); rows.moveNext()) {
            QByteArray line;
            const QString text = QString::number(rows.rs().Field(QStringLiteral("IbArchLinea")).toInteger()) +
                                 u';' + rows.rs().Field(QStringLiteral("IbArch")).toText();
            if (!subfile::toWindows1252(text, line)) {
                qzproc::finishProcedure({&rows});
                refuse(
                    QStringLiteral(
                        "No se generó el archivo %1: una línea tiene un carácter que el archivo no admite.")
                        .arg(path));
                return false;
            }
            bytes += line + "\r\n";
        }
        qzproc::finishProcedure({&rows});
    }
    // Written under a temporary name beside it; an older file is replaced only when complete.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        refuse(QStringLiteral("No se pudo grabar el archivo %1: %2").arg(path, reason));
        return false;
    }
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
