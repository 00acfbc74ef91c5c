// Declarations of the frame's tables, as a new data file gets them.
// MINESP.MINIMP2013 and IBANOS are what the start-up schema upgrade adds to older files;
// the new file has them already, under the names the upgrade looks for, so the upgrade
// finds nothing to add.
#include "frame/tables.h"

#include "frame/TableDecl.h"

namespace qztables {

QList<qzdb::TableDef> frameTables() {
    return {
        {"IBANOS",
         {dbl("IBCUIT"), dbl("IBANOSAN"), text("IBANOSMAR", 1), currency("IBANOSIMP")},
         {keyIndex("IIBANOS", {"IBCUIT", "IBANOSAN"}), index("IIBANOS1", {"IBCUIT"})}},

        {"CARACTER", {integer("CarCod"), text("CarDes", 30)}, {keyIndex("ICARACTER", {"CarCod"})}},

        {"MINESP",
         {integer("MinNro"), longint("MinAct"), text("MinCateg", 10), currency("MinImp"),
          currency("MINIMP2013")},
         {keyIndex("IMINESP", {"MinNro"})}},

        {"IBCREDFIS",
         {integer("IbCredFisNro"), text("IbCredFisDesc", 30), integer("IbCredFisDesde"),
          integer("IbCredFisHasta"), integer("IbCredFisPorc")},
         {keyIndex("IIBCREDFIS", {"IbCredFisNro"})}},
    };
}

}  // namespace qztables
