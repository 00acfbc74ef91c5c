/*
 * Carries out a rectification's take-over of deductions in one transaction. highestSequence finds
 * the target, and Execute may first create that sequence. copyRows then copies each ticked kind
 * from the source sequence, and that kind's totals procedure from Copies recomputes the target's
 * header. Copies is indexed in step with the flags Xopc2 to Xopc6. Every failure inside the
 * transaction returns false, so nothing of it is kept.
 */
#include "deductions/workspace/PNUEVASEC_MOD.h"

#include <QString>

#include "deductions/records/DeductionKinds.h"
#include "deductions/workspace/PTOTALDESGRAV_MOD.h"
#include "deductions/workspace/PTOTALRETPERBAN_MOD.h"
#include "deductions/workspace/PTOTALSALDO_MOD.h"
#include "frame/forms/FormHost.h"
#include "monthly_return/procedures/PPRC02_MOD.h"
#include "monthly_return/procedures/PPRC27_MOD.h"
#include "monthly_return/procedures/PPRC34_MOD.h"
#include "monthly_return/records/ReturnHeader.h"
#include "platform/forms/MsgBox.h"
#include "runtime/ProcTable.h"

namespace PNUEVASEC_MOD {

namespace {

using deduction_records::DeductionRows;
using deduction_records::Kind;
using deduction_records::ReturnKey;

using TotalsProcedure = bool (*)(Currency&, Integer&, Integer&, Integer&);

// One kind's entry: the panel 3 texts for when rows were or were not copied, and the procedure
// that recomputes the target's header after the copy.
struct KindCopy {
    Kind kind;
    const char* copied;
    const char* none;
    TotalsProcedure totals;
};

// In the order the kinds are processed.
const KindCopy Copies[] = {
    {Kind::Retention, "Importa Retenciones", "No se Importa Retenciones", PTOTALRETPERBAN_MOD::Execute},
    {Kind::Perception, "Importa Percepciones", "No se Importa Percepciones", PTOTALRETPERBAN_MOD::Execute},
    {Kind::BankCollection, "Importa Bancarización", "No se Importa Bancarización",
     PTOTALRETPERBAN_MOD::Execute},
    {Kind::PreviousBalance, "Importa Saldo Anterior", "No se Importa Saldo Anterior",
     PTOTALSALDO_MOD::Execute},
    {Kind::DeductionByLaw, "Importa Desgravaciones Anterior", "No se Importa Desgravaciones Anterior",
     PTOTALDESGRAV_MOD::Execute},
};

// The value stored in place of a Null field, chosen by the field's type; any type not listed, such
// as an integer, gets 0.
qzdb::Value emptyOf(qzdb::FieldType type) {
    switch (type) {
        case qzdb::FieldType::Text:
        case qzdb::FieldType::Memo:
            return qzdb::Value(QString());
        case qzdb::FieldType::Date:
            return qzdb::Value(Date());
        case qzdb::FieldType::Currency:
            return qzdb::Value(Currency());
        case qzdb::FieldType::Single:
        case qzdb::FieldType::Double:
            return qzdb::Value(0.0);
        default:
            return qzdb::Value(0);
    }
}

// PPRC27_MOD reports the period's next free sequence, so the highest is one less: a next of 3
// gives 2, and a next of 0 gives 0.
Integer highestSequence(Currency cuit, Integer year, Integer month) {
    Integer sequence = 0, next = 0;
    PPRC27_MOD::Execute(cuit, year, month, sequence, next);
    return next > 0 ? Integer(next - 1) : Integer(0);
}

// Copies the source's rows of one kind into the target, numbered from 1; false when a row
// could not be written (shown).
bool copyRows(Kind kind, const ReturnKey& source, const ReturnKey& target, int& copied) {
    const QString lineField = deduction_records::describe(kind).lineNumber;
    DeductionRows from(kind);
    DeductionRows to(kind);
    from.open(qzproc::ReadOnly);
    to.open(qzproc::ForWriting);
    bool ok = true;
    // Stops at the first row that fails and leaves the rest of the source uncopied; the caller
    // then abandons the whole transaction.
    for (from.seekReturn(source); ok && from.inReturn(source); from.moveNext()) {
        // Counted before the write, so the rows get line numbers 1, 2, 3 in the source's order,
        // whatever numbers they had.
        ++copied;
        const qzdb::Recordset& row = from.table().rs();
        const qzproc::WriteOutcome outcome = to.table().insert([&](qzdb::Recordset& rs) {
            for (const QString& field : row.FieldNames()) {
                const qzdb::Value v = row.Field(field);
                rs.SetField(field, v.isNull() ? emptyOf(row.FieldDefOf(field).type) : v);
            }
            // Only the sequence and the line number are replaced; CUIT, year and month stay the
            // source's, which are also the target's.
            rs.SetField(QStringLiteral("DJMSec"), qzdb::Value(int(target.sequence)));
            rs.SetField(lineField, qzdb::Value(copied));
        });
        if (!outcome.written) {
            // Other failures were shown by the write itself; a row already there was not.
            if (outcome.status == 1)
                qzui::MsgBox(QString::fromUtf8(qzproc::DuplicateText), qzui::vbOKOnly + qzui::vbExclamation);
            ok = false;
        }
    }
    // Both tables are closed on success and on failure alike.
    from.close();
    to.close();
    return ok;
}

}  // namespace

bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, Integer& Xopc,
             Integer& Xopc1, Integer& Xopc2, Integer& Xopc3, Integer& Xopc4, Integer& Xopc5, Integer& Xopc6,
             Integer& Xstop) {
    (void)Xopc;
    // Index i here picks Copies[i]: Xopc2 retentions, Xopc3 perceptions, Xopc4 bank collection,
    // Xopc5 previous balance, Xopc6 deductions by law.
    const Integer chosen[] = {Xopc2, Xopc3, Xopc4, Xopc5, Xopc6};
    const ReturnKey source{IbCuit, DJMAno, DJMMes, DJMSec};
    const bool done = qzproc::inOneTransaction([&] {
        ReturnKey target{IbCuit, DJMAno, DJMMes, highestSequence(IbCuit, DJMAno, DJMMes)};
        // With Xstop 0 a new sequence is made: a highest of 2 creates 3, and PPRC34_MOD is then
        // called with 2.
        if (Xstop == 0) {
            ++target.sequence;
            Currency cuit = IbCuit;
            Integer year = DJMAno, month = DJMMes, sequence = target.sequence;
            QString flag = QStringLiteral("N");
            if (!PPRC02_MOD::Execute(cuit, year, month, sequence, flag)) return false;
            // A sequence made here starts as one made by the return forms does.
            Integer before = Integer(target.sequence - 1);
            if (!PPRC34_MOD::Execute(cuit, year, month, before)) return false;
        }
        // Any Xopc1 but 1 commits with nothing copied, and keeps a sequence just created.
        if (Xopc1 != 1) return true;
        // The rows go under the target only while it and its taxpayer are there.
        if (!monthly_return::requireReturn(target)) return false;
        for (int i = 0; i < 5; ++i) {
            if (chosen[i] != 1) continue;
            const KindCopy& k = Copies[i];
            int copied = 0;
            if (!copyRows(k.kind, source, target, copied)) return false;
            qzforms::setPanelText(3, QString::fromUtf8(copied > 0 ? k.copied : k.none));
            // Copies are passed so that the procedure's reference parameters cannot alter target
            // for the kinds still to come.
            Currency cuit = target.cuit;
            Integer year = target.year, month = target.month, sequence = target.sequence;
            if (!k.totals(cuit, year, month, sequence)) return false;
        }
        return true;
    });
    // Runs whether the transaction committed or not.
    qzproc::finishProcedure({});
    return done;
}

}  // namespace PNUEVASEC_MOD
