// Declarations of the taxpayer register's tables, as a new data file gets them.
// IBACTIVMINANUAL2013 and UNIMINIMO2013 are the columns the start-up schema upgrade adds to
// older files; they carry the upgrade's spelling so that it finds them present.
#include "taxpayer/tables.h"

#include "frame/TableDecl.h"

namespace qztables {

// Each entry gives a table's name, its columns in order and its indexes, with the keyIndex first.
// Every child table starts with IbCuit, and its key begins with IbCuit, so one taxpayer's rows are
// grouped together. IBUNIDAD's key extends IBACTIV's key (IbCuit, IbActivNro) with UniNro, which
// places each unit under its activity.
QList<qzdb::TableDef> taxpayerTables() {
    // IBMAE holds one row per CUIT (key IIBMAE) and has a second index, IIBMAE3, on LocCod. Its
    // PJurCod column matches PERJURI's key. In IBCBU the CBUNro text has room for 22 characters
    // and is keyed together with the CUIT, so a taxpayer can have several accounts.
    return {
        {"IBMAE",
         {currency("IbCuit"),      text("IbRazon", 50),    text("IbLetra", 2),    integer("IbMop"),
          longint("IbReg"),        text("IbFanta", 50),    text("IbCalle", 30),   longint("IbPuerta"),
          text("IbPiso", 3),       text("IbDpto", 3),      text("IbOfic", 3),     integer("LocCod"),
          text("IbCateg", 1),      integer("IbPram"),      integer("IbPers"),     integer("PJurCod"),
          integer("IbEmp"),        integer("IbSuc"),       text("IbFirNomb", 30), integer("CarCod"),
          integer("IbTipoDoc"),    longint("IbNroDoc"),    text("IbMail", 50),    date("IbFecInicio"),
          date("IbFecInsc"),       integer("IbFecCierre"), text("IbBarrio", 30),  dbl("IbTel"),
          currency("IbCaracCuit"), text("IbTorre", 5),     text("IbManz", 5),     text("IbLote", 5),
          integer("IbSucesion")},
         {keyIndex("IIBMAE", {"IbCuit"}), index("IIBMAE3", {"LocCod"})}},

        {"PERJURI", {integer("PJurCod"), text("PJurDes", 50)}, {keyIndex("IPERJURI", {"PJurCod"})}},

        {"IBACTIV",
         {currency("IbCuit"),          integer("IbActivNro"),
          integer("IbActivTipo"),      longint("ActCod"),
          date("IbActivFecIni"),       date("IbActivFecFin"),
          integer("IbActivExen"),      longint("IbActivEResNro"),
          integer("IbActivEResAno"),   integer("IbActivEDesMes"),
          integer("IbActivEDesAno"),   integer("IbActivEHasMes"),
          integer("IbActivEHasAno"),   integer("IbActivTotalUni"),
          currency("IbActivMinAnual"), currency("IBACTIVMINANUAL2013"),
          currency("IbActivEPorc"),    text("IbActivCP01", 10),
          text("IbActivCP02", 10),     integer("IbActivCP03"),
          text("IbActivCP04", 10)},
         {keyIndex("IIBACTIV", {"IbCuit", "IbActivNro"})}},

        {"IBUNIDAD",
         {currency("IbCuit"), integer("IbActivNro"), integer("UniNro"), integer("MinNro"), integer("UniCant"),
          currency("UniMinimo"), currency("UNIMINIMO2013")},
         {keyIndex("IIBUNIDAD", {"IbCuit", "IbActivNro", "UniNro"})}},

        {"IBSOCIOS",
         {currency("IbCuit"), integer("SocioNro"), currency("SocioCuit"), text("SocioNom", 50),
          text("SocioCargo", 20), date("SocioFecIni"), date("SocioFecFin"), currency("SocioPorc")},
         {keyIndex("IIBSOCIOS", {"IbCuit", "SocioNro"})}},

        {"IBCBU",
         {currency("IbCuit"), text("CBUNro", 22), integer("CBUEst"), currency("CBUCuenta"),
          text("AGAgente", 10), integer("TipoCuenta"), text("CBUCP01", 1), integer("CBUCP02")},
         {keyIndex("IIBCBU", {"IbCuit", "CBUNro"})}},
    };
}

}  // namespace qztables
