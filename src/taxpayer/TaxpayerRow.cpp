/*
 * Keeps IBMAE's field list once, as pairs of a column name and a pointer to the matching
 * TaxpayerRow member, and walks that list to bind a row, to set a new row or to set an updated
 * one. The member pointers sit in a variant, so one loop serves fields of six types, and
 * std::visit picks each field's type. TableOrder gives the insert order; UpdateOrder picks the
 * non-key fields from it in the update's order.
 */
#include "taxpayer/TaxpayerRow.h"

#include <array>
#include <variant>

#include "platform/db/Recordset.h"
#include "runtime/ProcTable.h"

namespace taxpayer_row {

namespace {

using Member = std::variant<Currency TaxpayerRow::*, QString TaxpayerRow::*, Integer TaxpayerRow::*,
                            Long TaxpayerRow::*, Date TaxpayerRow::*, Double TaxpayerRow::*>;

// One column of IBMAE: its name in the table and the row member that holds it.
struct Field {
    const char* name;
    Member member;
};

// IBMAE's fields in table order.
const std::array<Field, 33> TableOrder = {{
    {"IbCuit", &TaxpayerRow::IbCuit},
    {"IbRazon", &TaxpayerRow::IbRazon},
    {"IbLetra", &TaxpayerRow::IbLetra},
    {"IbMop", &TaxpayerRow::IbMop},
    {"IbReg", &TaxpayerRow::IbReg},
    {"IbFanta", &TaxpayerRow::IbFanta},
    {"IbCalle", &TaxpayerRow::IbCalle},
    {"IbPuerta", &TaxpayerRow::IbPuerta},
    {"IbPiso", &TaxpayerRow::IbPiso},
    {"IbDpto", &TaxpayerRow::IbDpto},
    {"IbOfic", &TaxpayerRow::IbOfic},
    {"LocCod", &TaxpayerRow::LocCod},
    {"IbCateg", &TaxpayerRow::IbCateg},
    {"IbPram", &TaxpayerRow::IbPram},
    {"IbPers", &TaxpayerRow::IbPers},
    {"PJurCod", &TaxpayerRow::PJurCod},
    {"IbEmp", &TaxpayerRow::IbEmp},
    {"IbSuc", &TaxpayerRow::IbSuc},
    {"IbFirNomb", &TaxpayerRow::IbFirNomb},
    {"CarCod", &TaxpayerRow::CarCod},
    {"IbTipoDoc", &TaxpayerRow::IbTipoDoc},
    {"IbNroDoc", &TaxpayerRow::IbNroDoc},
    {"IbMail", &TaxpayerRow::IbMail},
    {"IbFecInicio", &TaxpayerRow::IbFecInicio},
    {"IbFecInsc", &TaxpayerRow::IbFecInsc},
    {"IbFecCierre", &TaxpayerRow::IbFecCierre},
    {"IbBarrio", &TaxpayerRow::IbBarrio},
    {"IbTel", &TaxpayerRow::IbTel},
    {"IbCaracCuit", &TaxpayerRow::IbCaracCuit},
    {"IbTorre", &TaxpayerRow::IbTorre},
    {"IbManz", &TaxpayerRow::IbManz},
    {"IbLote", &TaxpayerRow::IbLote},
    {"IbSucesion", &TaxpayerRow::IbSucesion},
}};

// Positions in TableOrder of the non-key fields, in the order the update sets them.
const std::array<int, 32> UpdateOrder = {1,  5,  2,  3,  4,  13, 12, 6,  7,  9,  8,  10, 29, 31, 30, 26,
                                         11, 14, 15, 16, 17, 23, 24, 25, 18, 19, 32, 20, 21, 28, 22, 27};

// Reads the member with its own type through the visited pointer, wraps it in a qzdb::Value and
// sets the column of the same name.
void set(qzdb::Recordset& rs, const TaxpayerRow& row, const Field& f) {
    std::visit([&](auto member) { rs.SetField(QString::fromUtf8(f.name), qzdb::Value(row.*member)); },
               f.member);
}

}  // namespace

// Hands the table the address of each of the 33 members, IbCuit included, under its column name.
void bindAll(qzproc::ProcTable& table, TaxpayerRow& row) {
    for (const Field& f : TableOrder)
        std::visit([&](auto member) { table.bind(QString::fromUtf8(f.name), &(row.*member)); }, f.member);
}

void setForInsert(qzdb::Recordset& rs, const TaxpayerRow& row) {
    for (const Field& f : TableOrder) set(rs, row, f);
}

// UpdateOrder holds each position from 1 to 32 once and never 0, so IbCuit, the key, is never set
// here; for example, the update begins with IbRazon (1), IbFanta (5) and IbLetra (2).
void setForUpdate(qzdb::Recordset& rs, const TaxpayerRow& row) {
    for (int i : UpdateOrder) set(rs, row, TableOrder[i]);
}

}  // namespace taxpayer_row
