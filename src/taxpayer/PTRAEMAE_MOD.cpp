/*
 * Loads one taxpayer's master row together with the postal code of its locality. Read binds every
 * IBMAE column into the file-level row A1 and LocPos from LOCALIDAD into A2LocPos, then opens both
 * tables read-only. It seeks the CUIT, and only on a hit seeks the locality by that row's LocCod.
 * Execute calls Read and, on success, spreads the row into its output references one by one;
 * IbCuit, the key, is never written back.
 */
#include "taxpayer/PTRAEMAE_MOD.h"

#include "runtime/Globals.h"
#include "runtime/ProcTable.h"
#include "taxpayer/CuitSeek.h"

namespace PTRAEMAE_MOD {

namespace {
qzproc::ProcTable ibmae;
qzproc::ProcTable localidad;
TaxpayerRow A1;
QString A2LocPos;
}  // namespace

// LOCALIDAD is opened before IBMAE. Both tables are reset and rebound on each call, because the
// buffers are shared by every call.
bool Read(const Currency& cuit, TaxpayerRow& row, QString& LocPos) {
    localidad.reset();
    localidad.bind(QStringLiteral("LocPos"), &A2LocPos);
    ibmae.reset();
    taxpayer_row::bindAll(ibmae, A1);
    localidad.open(*Qz_db, QStringLiteral("LOCALIDAD"), QStringLiteral("ILOCALIDAD"), qzproc::ReadOnly);
    ibmae.open(*Qz_db, QStringLiteral("IBMAE"), QStringLiteral("IIBMAE"), qzproc::ReadOnly);
    // The seek fills A1, including A1.LocCod, which the locality seek below depends on.
    const bool found = cuit_seek::seekCuit(ibmae, A1.IbCuit, {cuit});
    if (found) {
        localidad.seekEqual({A1.LocCod});  // a miss leaves the buffer empty
        // Copying happens only on a hit, which is what keeps row and LocPos untouched when the
        // CUIT is missing.
        row = A1;
        LocPos = A2LocPos;
    }
    // Both tables are finished on either path, after the buffers have been copied out.
    qzproc::finishProcedure({&ibmae, &localidad});
    return found;
}

void Execute(Integer& CarCod, QString& IbCalle, QString& IbCateg, Currency& IbCuit, QString& IbDpto,
             Integer& IbEmp, QString& IbFanta, Integer& IbFecCierre, Date& IbFecInicio, Date& IbFecInsc,
             QString& IbFirNomb, QString& IbLetra, QString& IbMail, Integer& IbMop, Long& IbNroDoc,
             QString& IbOfic, Integer& IbPers, QString& IbPiso, Long& IbPuerta, QString& IbRazon, Long& IbReg,
             Integer& IbPram, Integer& IbSuc, Integer& IbTipoDoc, Integer& LocCod, Integer& PJurCod,
             QString& LocPos, QString& IbBarrio, Currency& IbCaracCuit, Double& IbTel, QString& IbTorre,
             QString& IbLote, QString& IbManz, Integer& IbSucesion) {
    TaxpayerRow row;
    // On a miss every output, LocPos included, keeps the value the caller passed.
    if (!Read(IbCuit, row, LocPos)) return;
    CarCod = row.CarCod;
    IbCalle = row.IbCalle;
    IbCateg = row.IbCateg;
    IbDpto = row.IbDpto;
    IbEmp = row.IbEmp;
    IbFanta = row.IbFanta;
    IbFecCierre = row.IbFecCierre;
    IbFecInicio = row.IbFecInicio;
    IbFecInsc = row.IbFecInsc;
    IbFirNomb = row.IbFirNomb;
    IbLetra = row.IbLetra;
    IbMail = row.IbMail;
    IbMop = row.IbMop;
    IbNroDoc = row.IbNroDoc;
    IbOfic = row.IbOfic;
    IbPers = row.IbPers;
    IbPiso = row.IbPiso;
    IbPuerta = row.IbPuerta;
    IbRazon = row.IbRazon;
    IbReg = row.IbReg;
    IbPram = row.IbPram;
    IbSuc = row.IbSuc;
    IbTipoDoc = row.IbTipoDoc;
    LocCod = row.LocCod;
    PJurCod = row.PJurCod;
    IbBarrio = row.IbBarrio;
    IbCaracCuit = row.IbCaracCuit;
    IbTel = row.IbTel;
    IbTorre = row.IbTorre;
    IbLote = row.IbLote;
    IbManz = row.IbManz;
    IbSucesion = row.IbSucesion;
}

}  // namespace PTRAEMAE_MOD
