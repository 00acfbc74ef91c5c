// Declarations of the reference tables, as a new data file gets them.
#include "reference/tables.h"

#include "frame/TableDecl.h"

namespace qztables {

QList<qzdb::TableDef> referenceTables() {
    return {
        {"ACTIVIDADES",
         {longint("ActCod"), text("ActDes", 254), currency("ActAlic"), longint("ActCodV"),
          longint("ActCod23"), longint("ActCodAfip"), longint("ActCod27"), text("ActObs", 254),
          currency("ActAlic09"), currency("ActAlic10"), currency("ActAlic11"), currency("ActAlic12"),
          text("ActMarca", 1), text("RubLet", 2), integer("SRubCod")},
         {keyIndex("IACTIVIDADES", {"ActCod"})}},

        {"ACTRUBRO",
         {text("RubLet", 2), text("RubDet", 212), text("RubNota", 206)},
         {keyIndex("IACTRUBRO", {"RubLet"})}},

        {"ACTSRUBRO",
         {integer("SRubCod"), text("RubLet", 2), text("SRubDet", 180)},
         {keyIndex("IACTSRUBRO", {"SRubCod", "RubLet"})}},

        // FecDesc is never shown; 50 characters hold any remark typed into the file.
        {"FECVENCI",
         {integer("FecCat"), integer("FecDig"), integer("FecPAno"), integer("FecPMes"), date("FecVen"),
          text("FecDesc", 50)},
         {keyIndex("IFECVENCI", {"FecCat", "FecDig", "FecPAno", "FecPMes"})}},

        {"FECAUX",
         {integer("FecAuxCateg"), integer("FecAuxDigito"), longint("FecAuxPeri"), longint("FecAuxFecVen")},
         {keyIndex("IFECAUX", {"FecAuxCateg", "FecAuxDigito", "FecAuxPeri"})}},

        {"IBTASAS",
         {integer("TaTramo"), date("TaFTramoI"), date("TaFTramoF"), currency("TaTasa"), longint("TaRes"),
          integer("TaRAno"), text("TaEstado", 1), integer("TaImpuesto"), currency("TaCP01"),
          text("TaCP02", 1)},
         {keyIndex("IIBTASAS", {"TaTramo"})}},

        {"AGENTES",
         {text("AGAgente", 10), currency("AGCuit"), text("AGNombre", 44), text("AGGrupo", 2),
          date("AGFecIni"), date("AGFecFin")},
         {keyIndex("IAGENTES", {"AGAgente"})}},

        // The staging index allows a code twice, so that a file repeating a code stages
        // both rows and the rebuild keeps the later one.
        {"AGEAUX",
         {text("AXAgente", 10), currency("AXCuit"), text("AXGrupo", 2), text("AXFecIni", 8),
          text("AXFecFin", 8), text("AXNombre", 44)},
         {index("IAGEAUX", {"AXAgente"})}},

        {"TIPOCUENTA",
         {integer("TipoCuenta"), text("TipoDesc", 30)},
         {keyIndex("ITIPOCUENTA", {"TipoCuenta"})}},

        // ILOC1 lists localities by name.
        {"LOCALIDAD",
         {integer("LocCod"), integer("LocProv"), text("LocDes", 30), text("LocPos", 10)},
         {keyIndex("ILOCALIDAD", {"LocCod"}), index("ILOC1", {"LocDes"})}},
    };
}

}  // namespace qztables
