#include "reference/PACTVENCIM_MOD.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QList>
#include <cstdlib>
#include <memory>
#include <optional>

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/forms/MsgBox.h"
#include "platform/system/EventPump.h"
#include "runtime/ImportFile.h"
#include "reference/ImportDigits.h"
#include "runtime/Globals.h"
#include "runtime/ProcTable.h"
#include "runtime/QZ_LOCFU_MOD.h"
#include "runtime/qz_stdfu_mod_db.h"

namespace PACTVENCIM_MOD {

namespace {

const auto inform = qzimport::Inform;

// Lets pending window events run at most once per 10 ms of work, and at the first row. Input
// is held back meanwhile: the rebuild's transaction is open, and a write started from another
// window would otherwise join it.
class TickPump {
public:
    void poll() {
        const uint32_t now = qzsys::GetTickCount();
        const int64_t diff = static_cast<int64_t>(now) - static_cast<int64_t>(mark_);
        if (std::llabs(diff) > 10) {
            mark_ = qzsys::GetTickCount();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    }

private:
    uint32_t mark_ = 0;
};

// Reads and converts every staging row in IFECAUX order.
QList<DueDateRow> readStagedRows(TickPump& pump) {
    std::unique_ptr<qzdb::Recordset> aux = Qz_db->OpenRecordset("FECAUX", qzdb::dbReadOnly);
    aux->SetIndex("IFECAUX");
    QList<DueDateRow> rows;
    while (!aux->isEOF()) {
        rows.append(convertStagedRow(aux->Field("FecAuxCateg").toInteger(),
                                     aux->Field("FecAuxDigito").toInteger(),
                                     aux->Field("FecAuxPeri").toLong(), aux->Field("FecAuxFecVen").toLong()));
        pump.poll();
        aux->MoveNext();
    }
    aux->Close();
    return rows;
}

// The message that refuses the staged file, or "" when every row can be written.
QString refusal(const QList<DueDateRow>& rows) {
    for (const DueDateRow& r : rows) {
        if (r.FecCat == 0) return QString::fromUtf8("Registro vacío. NO importa vencimientos");
        if (r.FecVen.isEmpty()) return QStringLiteral("Fecha Vencimiento vacia. NO importa vencimientos");
    }
    return QString();
}

// Inside the caller's transaction: deletes every row of FECVENCI and writes the new ones.
// False when a row could not be taken for deletion (the lock retry has told the user why).
bool replaceRows(qzdb::Recordset& fec, const QList<DueDateRow>& rows, TickPump& pump) {
    if (!fec.isEOF()) fec.MoveFirst();
    while (!fec.isEOF()) {
        const qz_stdfu_mod::EditAttempt attempt = qz_stdfu_mod::EditWithRetryDetailed(fec);
        if (attempt.errorNumber != 0) return false;
        fec.Delete();
        pump.poll();
        fec.MoveNext();
    }
    for (const DueDateRow& r : rows) {
        try {
            fec.AddNew();
            fec.SetField("FecCat", int(r.FecCat));
            fec.SetField("FecDig", int(r.FecDig));
            fec.SetField("FecPAno", int(r.FecPAno));
            fec.SetField("FecPMes", int(r.FecPMes));
            fec.SetField("FecVen", r.FecVen);
            fec.Update();
        } catch (const qzdb::DbError& e) {
            // Two staging rows giving the same year and month: the first stays.
            fec.CancelUpdate();
            if (e.number() != qzdb::err::DuplicateKey) throw;
        }
        pump.poll();
    }
    return true;
}

}  // namespace

DueDateRow convertStagedRow(Integer category, Integer digit, Long period, Long dueDate) {
    DueDateRow r;
    r.FecCat = category;
    r.FecDig = digit;
    const QString periodText = qzref::fixedWidthDigits(period, 6);
    r.FecPAno = static_cast<Integer>(qzref::numberValueOf(periodText.left(4)));
    r.FecPMes = static_cast<Integer>(qzref::numberValueOf(periodText.mid(4, 2)));
    r.FecVen = qzref::dateFromNumber(dueDate);
    return r;
}

void Execute() {
    TickPump pump;
    const QList<DueDateRow> rows = readStagedRows(pump);
    const QString refused =
        rows.isEmpty() ? QStringLiteral("Archivo sin Datos.No se actualiza vencimientos") : refusal(rows);
    if (!refused.isEmpty()) {
        inform(refused);
    } else {
        std::unique_ptr<qzdb::Recordset> fec = Qz_db->OpenRecordset("FECVENCI", qzdb::dbEditable);
        fec->SetIndex("IFECVENCI");
        bool replaced = false;
        std::optional<qzdb::Transaction> tx;
        // Another copy writing: wait as the lock retry does; the old rows stay when it is not begun.
        if (qz_stdfu_mod::BeginWithRetry(tx, *Qz_db).errorNumber == 0) {
            try {
                if (replaceRows(*fec, rows, pump)) {
                    tx->commit();
                    replaced = true;  // only once the commit has gone through
                }
            } catch (const qzdb::DbError& e) {
                try {
                    fec->CancelUpdate();
                } catch (const qzdb::DbError&) {
                    // nothing pending
                }
                tx->rollback();
                Integer status = 0;
                QZ_LOCFU_MOD::ShowDbError(status, e);
            }
            tx->rollback();
        }
        fec->Close();
        if (replaced) inform(QStringLiteral("Vencimientos Actualizados"));
    }
    Qz_db->Idle();
    qzproc::restoreMousePointer();
}

}  // namespace PACTVENCIM_MOD
