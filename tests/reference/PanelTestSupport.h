// Shared pieces of the reference panels' tests: rows put into the data file, and the grid of a
// shown panel read back as texts.
#pragma once

#include <QStringList>

#include "frame/forms/WorkPanel.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/types/Currency.h"
#include "platform/types/Date.h"
#include "runtime/Globals.h"
#include "support/FormDriver.h"

namespace qzreftest {

inline void addAgent(const QString& code, const QString& name, const QString& group,
                     Currency cuit = Currency(), Date end = Date()) {
    auto rs = Qz_db->OpenRecordset("AGENTES");
    rs->AddNew();
    rs->SetField("AGAgente", code);
    rs->SetField("AGCuit", cuit);
    rs->SetField("AGNombre", name);
    rs->SetField("AGGrupo", group);
    rs->SetField("AGFecIni", Date::fromYmd(2000, 1, 1));
    rs->SetField("AGFecFin", end);
    rs->Update();
}

inline void addAccount(Currency cuit, const QString& cbu, const QString& agente, Currency cuenta,
                       Integer tipo, Integer estado, const QString& marca = QString(), Integer cp02 = 0) {
    auto rs = Qz_db->OpenRecordset("IBCBU");
    rs->AddNew();
    rs->SetField("IbCuit", cuit);
    rs->SetField("CBUNro", cbu);
    rs->SetField("AGAgente", agente);
    rs->SetField("CBUCuenta", cuenta);
    rs->SetField("TipoCuenta", qzdb::Value(int(tipo)));
    rs->SetField("CBUEst", qzdb::Value(int(estado)));
    rs->SetField("CBUCP01", marca);
    rs->SetField("CBUCP02", qzdb::Value(int(cp02)));
    rs->Update();
}

// One column of every row the panel's grid holds.
inline QStringList column(const QString& form, int col) {
    auto* panel = static_cast<WorkPanel*>(FormDriver::form(form));
    QStringList out;
    if (!panel || !panel->grid()) return out;
    panel->grid()->MoveLast();
    for (int r = 0; r < panel->grid()->Rows(); ++r) out << panel->grid()->Columns(col).CellText(r).trimmed();
    return out;
}

// Makes a grid row current, as a click on it does.
inline void goToRow(const QString& form, int row) {
    auto* panel = static_cast<WorkPanel*>(FormDriver::form(form));
    panel->grid()->setFocus();
    FormDriver::settle();
    panel->grid()->setRow(row);
    FormDriver::settle();
}

}  // namespace qzreftest
