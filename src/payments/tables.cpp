// Declarations of the payments-on-account and fiscal-credit tables, as a new data file
// gets them.
#include "payments/tables.h"

#include "frame/TableDecl.h"

namespace qztables {

QList<qzdb::TableDef> paymentTables() {
    return {
        {"IBPAGACUE",
         {currency("IbCuit"), integer("DJMAno"), integer("DJMMes"), integer("DJMSec"),
          integer("IbPagaCueNro"), integer("IbPagaCueTipo"), integer("IbPagaCueLiqAno"),
          longint("IbPagaCueLiqNro"), integer("IbPagaCueLiqDel"), date("IbPagaCueFecPag"),
          text("IbPagaCueConcep", 50), currency("IbPagaCueImp")},
         {keyIndex("IIBPAGACUE", {"IbCuit", "DJMAno", "DJMMes", "DJMSec", "IbPagaCueNro"})}},

        {"IBBENEF",
         {currency("IbCuit"), integer("IbBenefAno"), currency("IbBenefCredFisImp"), currency("IbBenefImpu"),
          integer("IbCredFisNro"), currency("IbBenefUsado")},
         {keyIndex("IIBBENEF", {"IbCuit", "IbBenefAno"})}},

        {"IBBENEF1",
         {currency("IbCuit"), integer("IbBenefAno"), integer("IbBenefMes"), integer("IbBenefMesAno"),
          currency("IbBenefSubTotal")},
         {keyIndex("IIBBENEF11", {"IbCuit", "IbBenefAno", "IbBenefMes"})}},
    };
}

}  // namespace qztables
