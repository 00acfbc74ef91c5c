/*
 * Implements the partners list of the taxpayer sheet on the ListTab base, which reads IBSOCIOS
 * through IIBSOCIOS. positionSource seeks the first row at or after the sheet's CUIT, and
 * rowInRange stops the list at the first row carrying another CUIT. Each row selection stores the
 * partner number in selectedNumber, which the modify and delete actions use. Add asks
 * PTRAEULTSOCIO_MOD for the next number. Every action refuses through naturalPersonRefused, and
 * finishes the rule, when the sheet's Carcod is not 0.
 */
#include "taxpayer/PartnersTab.h"

#include "platform/db/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Place.h"
#include "runtime/FieldValue.h"
#include "runtime/qz_strf_mod.h"
#include "taxpayer/PTRAEULTSOCIO_MOD.h"
#include "taxpayer/TIBSOCIOS.h"
#include "taxpayer/WDATOS2.h"

namespace {

// Indexes into the grid's columns and the scratch row. They must follow the order of the column
// list passed to setGrid.
enum Column { cIbCuit, cSocioNro, cSocioCuit, cSocioNom, cSocioCargo, cSocioFecIni, cSocioFecFin };

const QString DatePicture = qzfield::DefaultDatePicture;

void tell(const char* message) {
    qzui::MsgBox(QString::fromUtf8(message), qzui::vbInformation);
}

}  // namespace

PartnersTab::PartnersTab(WDATOS2& sheet) : ListTab(sheet, sheet.frame(4)), sheet_(sheet) {
    QWidget* f = frame();
    // Positions are in twips, as on every placed control.
    ctrS115gs = qzui::place<qzgrid::DataGrid>(f, QStringLiteral("ctrS115gs"), QRect(360, 750, 8625, 2730));
    Btn_agregar3 = qzui::placeButton(f, QStringLiteral("Btn_agregar3"), QStringLiteral("Agregar Nuevo Socio"),
                                     QRect(360, 3600, 645, 645));
    Btn_modificar3 =
        qzui::placeButton(f, QStringLiteral("Btn_modificar3"), QStringLiteral("Modificar Datos del Socio"),
                          QRect(1125, 3600, 645, 645));
    Btn_borrar3 = qzui::placeButton(f, QStringLiteral("Btn_borrar3"), QStringLiteral("Eliminar Socio"),
                                    QRect(1890, 3600, 645, 645));

    setSource(QStringLiteral("IBSOCIOS"), QStringLiteral("IIBSOCIOS"));
    setGrid(ctrS115gs,
            {
                {"IbCuit", "Ib Cuit", qzfield::cuit(), 1300, "IbCuit"},
                {"SocioNro", "Nro", qzfield::count(2), 450, "SocioNro"},
                {"SocioCuit", "Cuit", qzfield::cuit(), 1560, "SocioCuit"},
                {"SocioNom", "Nombre", qzfield::text(50), 2500, "SocioNom"},
                {"SocioCargo", "Cargo", qzfield::text(20), 1400, "SocioCargo"},
                {"SocioFecIni", "Fecha Inicio", qzfield::date(DatePicture), 1150, "SocioFecIni"},
                {"SocioFecFin", "Fecha Fin", qzfield::date(DatePicture), 1150, "SocioFecFin"},
            },
            true);
    // Hidden because every listed row carries the sheet's own CUIT.
    ctrS115gs->Columns(cIbCuit).setVisible(false);

    // Each button and its matching menu command call the same handler, so both paths share the
    // same refusals.
    addButton(Btn_agregar3, [this] { U16V0I2(); });
    addButton(Btn_modificar3, [this] { U17V0I2(); });
    addButton(Btn_borrar3, [this] { U18V0I2(); });
    addCommand(QStringLiteral("Agregar"), QStringLiteral("AgregaSoc"), [this] { U16V0I2(); });
    addCommand(QStringLiteral("Borrar"), QStringLiteral("BorraSoc"), [this] { U18V0I2(); });
    addCommand(QStringLiteral("Modificar"), QStringLiteral("ModificaSoc"), [this] { U17V0I2(); });
}

// ---------------------------------------------------------------- the list

bool PartnersTab::positionSource(qzdb::Recordset& source) {
    // Lands on the first partner of this CUIT in index order, or on a later CUIT's row when it has
    // none; rowInRange rejects that row.
    source.Seek(QStringLiteral(">="), {qzdb::Value(sheet_.page()->row.IbCuit)});
    return !source.NoMatch() && !source.isEOF();
}

bool PartnersTab::rowInRange(const qzdb::Recordset& source) {
    // Ends the list at the first row whose CUIT differs from the sheet's.
    return source.Field(QStringLiteral("IbCuit")).toCurrency() == sheet_.page()->row.IbCuit;
}

void PartnersTab::loadRowVariables(const qzdb::Recordset& source) {
    ListTab::loadRowVariables(source);
    // Runs after the base has loaded the row, so only the shown name and role text are
    // right-trimmed and upper-cased.
    for (int c : {cSocioNom, cSocioCargo}) setRowValue(c, qz_strf_mod::RTrim(rowValue(c).toText()).toUpper());
}

void PartnersTab::U40V0I2() {
    // An empty list gives 0, which makes modify and delete refuse without opening the form.
    selectedNumber = listEmpty() ? Integer(0) : rowValue(cSocioNro).toInteger();
    sheet_.redisplay();
}

// ---------------------------------------------------------------- buttons

bool PartnersTab::naturalPersonRefused() const {
    // Any Carcod other than 0 refuses, whatever its value.
    if (sheet_.page()->Carcod == 0) return false;
    tell("Solo para Personas Jurídicas");
    return true;
}

void PartnersTab::openPartnerForm(const QString& mode, Integer number) {
    // The values are copied into locals because QZObjDsp takes references. The lambda captures
    // mode and number by value for the same reason.
    callForm([this, mode, number] {
        QString m = mode;
        Currency cuit = sheet_.page()->row.IbCuit;
        Integer nro = number;
        TIBSOCIOS::QZObjDsp(m, cuit, nro);
    });
}

// Each refusal ends the rule through finishRule before returning, as the modify and delete
// handlers also do.
void PartnersTab::U16V0I2() {
    if (naturalPersonRefused()) {
        sheet().finishRule();
        return;
    }
    Currency cuit = sheet_.page()->row.IbCuit;
    Integer proposed = 0;
    PTRAEULTSOCIO_MOD::Execute(cuit, proposed);
    // The proposal is the highest stored number plus one. For example, a taxpayer holding 99 gets
    // 100, which is refused; one with no partners gets 1.
    if (proposed > HighestNumber) {
        tell("No se pueden cargar más de 99 Socios");
        sheet().finishRule();
        return;
    }
    openPartnerForm(QStringLiteral("INS"), proposed);
}

void PartnersTab::U17V0I2() {
    // A non-positive selection means no row is selected, so the action is refused quietly.
    if (naturalPersonRefused() || selectedNumber <= 0) {
        sheet().finishRule();
        return;
    }
    openPartnerForm(QStringLiteral("UPD"), selectedNumber);
}

void PartnersTab::U18V0I2() {
    if (naturalPersonRefused() || selectedNumber <= 0) {
        sheet().finishRule();
        return;
    }
    openPartnerForm(QStringLiteral("DLT"), selectedNumber);
}
