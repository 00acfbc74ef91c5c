// Declarations of the return generation's table, as a new data file gets it.
// IbArch holds one line of the submission file; the longest is well under 255 characters.
#include "generation/tables.h"

#include "frame/TableDecl.h"

namespace qztables {

QList<qzdb::TableDef> generationTables() {
    return {
        {"IBARCHIVO",
         {currency("IbCuit"), integer("DJMAno"), integer("DJMMes"), integer("DJMSec"), longint("IbArchNro"),
          text("IbArch", 255), integer("IbArchLinea")},
         {keyIndex("IIBARCHIVO", {"IbCuit", "DJMAno", "DJMMes", "DJMSec", "IbArchNro"})}},
    };
}

}  // namespace qztables
