// Declarations of the return tables, as a new data file gets them: IBDJMAE, one header per
// (taxpayer, year, month, sequence), 27 columns; IBDJACT, one line per activity of a return,
// 14 columns, with IIBDJACT1 (CUIT, activity) allowing many lines per activity.
// The marks use one character; the spare texts that nothing fills get a small width.
//
// Every writer of these tables keeps these rules:
// 1. Key columns are written when the row is inserted and never changed.
// 2. A new header holds its key and nothing else, or, made for a deduction loader, the key with
//    sequence 0, DJMTotal 0 and DJMCP01 "X". Other columns stay Null until a step writes them,
//    and every reader takes Null as 0, the empty text or the empty date.
// 3. A new header gets one line per activity current in the period whose code the nomenclature
//    holds: line number = activity number, base and tax Null, rate and units set. Lines of an
//    existing return are never added or removed when the activities change later.
// 4. The sequences of a period run 0, 1, 2... without gaps; only the last may be modified or
//    deleted.
// 5. A return is deleted lines first, then its header, and its deduction and payment rows go
//    right after.
// 6. Each inserted or edited row is written in a transaction of its own, an edit after the
//    row's lock is taken; deletions run without a transaction.
#include "monthly_return/records/tables.h"

#include "frame/TableDecl.h"

namespace qztables {

QList<qzdb::TableDef> monthlyReturnTables() {
    return {
        {"IBDJMAE",
         {currency("IbCuit"),     integer("DJMAno"),       integer("DJMMes"),         integer("DJMSec"),
          currency("DJMExenta"),  currency("DJMBImp"),     currency("DJMIDet"),       currency("DJMReten"),
          currency("DJMPercep"),  currency("DJMBanca"),    currency("DJMSAnt"),       integer("DJMSAntCompe"),
          currency("DJMDesg"),    currency("DJMPagACta"),  currency("DJMCredFiscal"), currency("DJMTotal"),
          currency("DJMInteres"), currency("DJMDepTotal"), date("DJMFecPago"),        text("DJMPOoP", 1),
          text("DJMMarc1", 1),    text("DJMModifica", 1),  text("DJMCP01", 1),        date("DJMFecVenc"),
          text("DJMMarca", 1),    integer("DJMCImp"),      integer("DJMNFor")},
         {keyIndex("IIBDJMAE", {"IbCuit", "DJMAno", "DJMMes", "DJMSec"})}},

        {"IBDJACT",
         {currency("IbCuit"), integer("DJMAno"), integer("DJMMes"), integer("DJMSec"), integer("IbActivNro"),
          integer("DJANro"), currency("DJAImp"), currency("DJAAlic"), currency("DJAImpDet"),
          integer("DJACantUni"), text("IbDJActCP01", 1), text("IbDJActCP02", 10), integer("IbDJActCP03"),
          text("IbDJActCP04", 10)},
         {keyIndex("IIBDJACT", {"IbCuit", "DJMAno", "DJMMes", "DJMSec", "IbActivNro", "DJANro"}),
          index("IIBDJACT1", {"IbCuit", "IbActivNro"})}},
    };
}

}  // namespace qztables
