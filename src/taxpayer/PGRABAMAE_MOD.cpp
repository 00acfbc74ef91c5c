/*
 * Writes one IBMAE row from the flat argument list that Execute receives. Execute copies the
 * arguments into a TaxpayerRow, merging the two role arguments into CarCod. Write then opens the
 * table for writing and inserts the row when the mode is 0, or updates the stored row when it is
 * any other value. An update first seeks the CUIT through the file-level key buffer A1IbCuit,
 * which every Write binds again after reset. A CUIT that is not stored yields NotFoundError with
 * NotFoundText, and change is never called in that case.
 */
#include "taxpayer/PGRABAMAE_MOD.h"

#include "platform/db/Recordset.h"
#include "runtime/Globals.h"
#include "taxpayer/CuitSeek.h"

namespace PGRABAMAE_MOD {

const char* const NotFoundText = "No se encontro el registro";

namespace {
qzproc::ProcTable ibmae;
Currency A1IbCuit;

// The outcome for an update of a CUIT that is not stored. Its status and text are the ones the
// header publishes, so callers can compare against them.
qzproc::WriteOutcome notFound() {
    qzproc::WriteOutcome out;
    out.status = NotFoundError;
    out.text = QString::fromUtf8(NotFoundText);
    return out;
}

qzproc::WriteOutcome update(const TaxpayerRow& row) {
    // The condition handed to change: the table must be positioned on a found row whose bound key
    // still equals the row's CUIT.
    const auto isTheRow = [&row] { return ibmae.notFound == QzFalse && A1IbCuit == row.IbCuit; };
    // A miss returns before change, so nothing is written and no engine message is raised.
    if (!cuit_seek::seekCuit(ibmae, A1IbCuit, {row.IbCuit})) return notFound();
    return ibmae.change(isTheRow, [&row](qzdb::Recordset& rs) { taxpayer_row::setForUpdate(rs, row); });
}
}  // namespace

// The natural-person role wins whenever it is set. For example, (3, 5) gives 3 and (0, 5) gives 5;
// (0, 0) stores 0.
Integer RoleOf(Integer naturalRole, Integer entityRole) {
    return naturalRole != 0 ? naturalRole : entityRole;
}

qzproc::WriteOutcome Write(Integer mode, const TaxpayerRow& row) {
    ibmae.reset();
    ibmae.bind(QStringLiteral("IbCuit"), &A1IbCuit);
    ibmae.open(*Qz_db, QStringLiteral("IBMAE"), QStringLiteral("IIBMAE"), qzproc::ForWriting);
    // Only mode 0 inserts. Every other value, negatives included, takes the update path.
    const qzproc::WriteOutcome out =
        mode == 0 ? ibmae.insert([&row](qzdb::Recordset& rs) { taxpayer_row::setForInsert(rs, row); })
                  : update(row);
    // Runs after either branch whatever its outcome, so the table's procedure is finished before
    // the outcome is returned.
    qzproc::finishProcedure({&ibmae});
    return out;
}

qzproc::WriteOutcome Execute(Integer& mode, Integer& naturalRole, QString& IbCalle, QString& IbCateg,
                             Currency& IbCuit, QString& IbDpto, Integer& IbEmp, QString& IbFanta,
                             Integer& IbFecCierre, Date& IbFecInicio, Date& IbFecInsc, QString& IbFirNomb,
                             QString& IbLetra, QString& IbMail, Integer& IbMop, Long& IbNroDoc,
                             QString& IbOfic, Integer& IbPers, QString& IbPiso, Long& IbPuerta,
                             QString& IbRazon, Long& IbReg, Integer& IbPram, Integer& IbSuc,
                             Integer& IbTipoDoc, Integer& LocCod, Integer& PJurCod, QString& IbBarrio,
                             Currency& IbCaracCuit, Double& IbTel, QString& IbTorre, QString& IbLote,
                             QString& IbManz, Integer& entityRole, Integer& IbSucesion) {
    TaxpayerRow row;
    row.IbCuit = IbCuit;
    row.IbRazon = IbRazon;
    row.IbLetra = IbLetra;
    row.IbMop = IbMop;
    row.IbReg = IbReg;
    row.IbFanta = IbFanta;
    row.IbCalle = IbCalle;
    row.IbPuerta = IbPuerta;
    row.IbPiso = IbPiso;
    row.IbDpto = IbDpto;
    row.IbOfic = IbOfic;
    row.LocCod = LocCod;
    row.IbCateg = IbCateg;
    row.IbPram = IbPram;
    row.IbPers = IbPers;
    row.PJurCod = PJurCod;
    row.IbEmp = IbEmp;
    row.IbSuc = IbSuc;
    row.IbFirNomb = IbFirNomb;
    // The only field that is derived; every other field is copied one to one from its argument.
    row.CarCod = RoleOf(naturalRole, entityRole);
    row.IbTipoDoc = IbTipoDoc;
    row.IbNroDoc = IbNroDoc;
    row.IbMail = IbMail;
    row.IbFecInicio = IbFecInicio;
    row.IbFecInsc = IbFecInsc;
    row.IbFecCierre = IbFecCierre;
    row.IbBarrio = IbBarrio;
    row.IbTel = IbTel;
    row.IbCaracCuit = IbCaracCuit;
    row.IbTorre = IbTorre;
    row.IbManz = IbManz;
    row.IbLote = IbLote;
    row.IbSucesion = IbSucesion;
    return Write(mode, row);
}

}  // namespace PGRABAMAE_MOD
