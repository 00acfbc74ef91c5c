// TaxpayerRow: one master row of IBMAE as the register's procedures and sheets carry it.
// The field list is kept once here, in the order an insert sets the fields, so that a row is
// bound, read and written the same way everywhere.
#pragma once

#include <QString>

#include "platform/types/VbTypes.h"

namespace qzdb {
class Recordset;
}
namespace qzproc {
class ProcTable;
}

struct TaxpayerRow {
    Currency IbCuit;
    QString IbRazon;
    QString IbLetra;
    Integer IbMop = 0;
    Long IbReg = 0;
    QString IbFanta;
    QString IbCalle;
    Long IbPuerta = 0;
    QString IbPiso;
    QString IbDpto;
    QString IbOfic;
    Integer LocCod = 0;
    QString IbCateg;
    Integer IbPram = 0;
    Integer IbPers = 0;
    Integer PJurCod = 0;
    Integer IbEmp = 0;
    Integer IbSuc = 0;
    QString IbFirNomb;
    Integer CarCod = 0;
    Integer IbTipoDoc = 0;
    Long IbNroDoc = 0;
    QString IbMail;
    Date IbFecInicio;
    Date IbFecInsc;
    Integer IbFecCierre = 0;
    QString IbBarrio;
    Double IbTel = 0;
    Currency IbCaracCuit;
    QString IbTorre;
    QString IbManz;
    QString IbLote;
    Integer IbSucesion = 0;

    bool operator==(const TaxpayerRow&) const = default;
};

namespace taxpayer_row {

// Binds every field of the row (the key too) to a procedure table open on IBMAE.
void bindAll(qzproc::ProcTable& table, TaxpayerRow& row);

// Sets the 33 fields of a new row, in table order (key first). Raises the engine's error of
// the first field it refuses (3163 for a text longer than its field).
void setForInsert(qzdb::Recordset& rs, const TaxpayerRow& row);

// Sets the 32 fields other than the key, in the order the sheet's save gives them.
void setForUpdate(qzdb::Recordset& rs, const TaxpayerRow& row);

}  // namespace taxpayer_row
