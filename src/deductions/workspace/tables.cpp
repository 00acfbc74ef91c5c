// Declarations of the certificate import's tables, as a new data file gets them.
#include "deductions/workspace/tables.h"

#include "frame/TableDecl.h"

namespace qztables {

// Returns three table declarations, each a table name, its typed fields (text fields with a width,
// such as 10, 8, 3 or 60 characters) and one key index named after the table with a leading I.
QList<qzdb::TableDef> deductionWorkspaceTables() {
    // AUXRETEN and AUXPERCEP share the key prefix IbCuit, DJMAno, DJMMes, DJMSec and end with
    // their own running number, so two rows with the same first four values differ only by
    // AuxRetNro or AuxPerNro; IMPORTA is keyed by IbCuit and IPTNro alone.
    return {
        {"AUXRETEN",
         {currency("IbCuit"), integer("DJMAno"), integer("DJMMes"), integer("DJMSec"), integer("AuxRetNro"),
          text("AuxRetAgente", 10), currency("AuxRetCuit"), currency("AuxRetNCons"), integer("AuxRetACons"),
          text("AuxRetFecha", 8), currency("AuxRetImp"), integer("AuxRetSuc")},
         {keyIndex("IAUXRETEN", {"IbCuit", "DJMAno", "DJMMes", "DJMSec", "AuxRetNro"})}},

        {"AUXPERCEP",
         {currency("IbCuit"), integer("DJMAno"), integer("DJMMes"), integer("DJMSec"), integer("AuxPerNro"),
          text("AuxPerAgente", 10), currency("AuxPerCuit"), integer("AuxPerTipo"), text("AuxPerFecha", 8),
          currency("AuxPerNCons"), integer("AuxPerACons"), integer("AuxPerFact1"), longint("AuxPerFact2"),
          currency("AuxPerImp"), currency("AuxPerNServ")},
         {keyIndex("IAUXPERCEP", {"IbCuit", "DJMAno", "DJMMes", "DJMSec", "AuxPerNro"})}},

        {"IMPORTA",
         {currency("IbCuit"), longint("IPTNro"), text("IPTTipo", 3), integer("IPTError"), longint("IPTLinea"),
          text("IPTDesc", 60)},
         {keyIndex("IIMPORTA", {"IbCuit", "IPTNro"})}},
    };
}

}  // namespace qztables
