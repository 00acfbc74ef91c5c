// Declarations of the deduction tables, as a new data file gets them. Each repeats the
// return key of its header and adds its own line number.
#include "deductions/records/tables.h"

#include "frame/TableDecl.h"

namespace qztables {

// The five definitions are built afresh on each call and come back by value. keyIndex names each
// table's key over the return's four columns and the row's own number. IIBDJBANCA2, a plain index
// over IbCuit and CBUNro, leaves out the year, month and sequence, so it reaches a taxpayer's bank
// rows by account across all their returns.
QList<qzdb::TableDef> deductionRecordTables() {
    // The column types bound what the certificate import can stage. DJRETAgente and DJPERAgente
    // hold 10 characters, the width the import allows an agent. DJRETNCons and DJPERNCons are
    // currency, so a certificate number of up to ten digits is stored as a whole Currency.
    // DJPERFact2 is longint, holding the eight-digit second part of an invoice.
    return {
        {"IBDJRETEN",
         {currency("IbCuit"), integer("DJMAno"), integer("DJMMes"), integer("DJMSec"), integer("DJRETNro"),
          text("DJRETAgente", 10), currency("DJRETNCons"), integer("DJRETACons"), date("DJRETFec"),
          currency("DJRETImp"), integer("DJRETSuc")},
         {keyIndex("IIBDJRETEN", {"IbCuit", "DJMAno", "DJMMes", "DJMSec", "DJRETNro"})}},

        {"IBDJPERCEP",
         {currency("IbCuit"), integer("DJMAno"), integer("DJMMes"), integer("DJMSec"), integer("DJPERNro"),
          text("DJPERAgente", 10), integer("DJPERTipo"), date("DJPERFecha"), currency("DJPERNCons"),
          integer("DJPERACons"), integer("DJPERFact1"), longint("DJPERFact2"), currency("DJPERImp"),
          currency("DJPERNServ")},
         {keyIndex("IIBDJPERCEP", {"IbCuit", "DJMAno", "DJMMes", "DJMSec", "DJPERNro"})}},

        {"IBDJBANCA",
         {currency("IbCuit"), integer("DJMAno"), integer("DJMMes"), integer("DJMSec"), integer("DJBANNro"),
          date("DJBANFec"), currency("DJBANImp"), text("CBUNro", 22)},
         {keyIndex("IIBDJBANCA", {"IbCuit", "DJMAno", "DJMMes", "DJMSec", "DJBANNro"}),
          index("IIBDJBANCA2", {"IbCuit", "CBUNro"})}},

        {"IBSALDO",
         {currency("IbCuit"), integer("DJMAno"), integer("DJMMes"), integer("DJMSec"), integer("IbSaldoNro"),
          currency("IbSaldoImp"), text("IbSaldoDesc", 60), integer("IbSaldoAntMes"), integer("IbSaldoAntAno"),
          integer("IbSaldoAntSec"), integer("IbSaldoCompensa"), currency("IbSaldoImpCompe"),
          text("IBSaldoCP01", 10), integer("IBSaldoCP02")},
         {keyIndex("IIBSALDO", {"IbCuit", "DJMAno", "DJMMes", "DJMSec", "IbSaldoNro"})}},

        {"IBDESGRA",
         {currency("IbCuit"), integer("DJMAno"), integer("DJMMes"), integer("DJMSec"), integer("IbDesgraNro"),
          currency("IbDesgraPorc"), currency("IbDesgraImp"), text("IbDesgraLey", 20)},
         {keyIndex("IIBDESGRA", {"IbCuit", "DJMAno", "DJMMes", "DJMSec", "IbDesgraNro"})}},
    };
}

}  // namespace qztables
