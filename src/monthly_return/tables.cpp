// Declarations of the return tables, as a new data file gets them.
// The marks use one character; the spare texts that nothing fills get a small width.
#include "monthly_return/tables.h"

#include "frame/TableDecl.h"

namespace qztables {

QList<qzdb::TableDef> monthlyReturnTables()
{
    return {
        {"IBDJMAE",
         {currency("IbCuit"), integer("DJMAno"), integer("DJMMes"), integer("DJMSec"),
          currency("DJMExenta"), currency("DJMBImp"), currency("DJMIDet"), currency("DJMReten"),
          currency("DJMPercep"), currency("DJMBanca"), currency("DJMSAnt"),
          integer("DJMSAntCompe"), currency("DJMDesg"), currency("DJMPagACta"),
          currency("DJMCredFiscal"), currency("DJMTotal"), currency("DJMInteres"),
          currency("DJMDepTotal"), date("DJMFecPago"), text("DJMPOoP", 1), text("DJMMarc1", 1),
          text("DJMModifica", 1), text("DJMCP01", 1), date("DJMFecVenc"), text("DJMMarca", 1),
          integer("DJMCImp"), integer("DJMNFor")},
         {keyIndex("IIBDJMAE", {"IbCuit", "DJMAno", "DJMMes", "DJMSec"})}},

        {"IBDJACT",
         {currency("IbCuit"), integer("DJMAno"), integer("DJMMes"), integer("DJMSec"),
          integer("IbActivNro"), integer("DJANro"), currency("DJAImp"), currency("DJAAlic"),
          currency("DJAImpDet"), integer("DJACantUni"), text("IbDJActCP01", 1),
          text("IbDJActCP02", 10), integer("IbDJActCP03"), text("IbDJActCP04", 10)},
         {keyIndex("IIBDJACT", {"IbCuit", "DJMAno", "DJMMes", "DJMSec", "IbActivNro", "DJANro"}),
          index("IIBDJACT1", {"IbCuit", "IbActivNro"})}},
    };
}

}  // namespace qztables
