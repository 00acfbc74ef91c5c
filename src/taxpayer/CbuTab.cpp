/*
 * Builds the grid and three buttons on the tab's frame and routes both the buttons and the menu
 * commands to the three form handlers. ListTab fills the grid through three overrides:
 * positionSource seeks the taxpayer's first row, rowInRange ends the walk at another CUIT, and
 * loadRowVariables turns each row into grid values. Each row change stores the current CBU in
 * selectedCbu. The add, change and delete handlers then open TIBCBU with a mode of INS, UPD or
 * DLT, the current CUIT and that CBU.
 */
#include "taxpayer/CbuTab.h"

#include <QPushButton>

#include "platform/db/Recordset.h"
#include "platform/forms/Place.h"
#include "runtime/FieldValue.h"
#include "runtime/qz_strf_mod.h"
#include "taxpayer/TIBCBU.h"
#include "taxpayer/WDATOS2.h"

using qzdb::Value;

CbuTab::CbuTab(WDATOS2& sheet, QWidget* frame) : ListTab(sheet, frame), sheet_(sheet) {
    ctrS130gs =
        qzui::place<qzgrid::DataGrid>(frame, QStringLiteral("ctrS130gs"), QRect(360, 750, 8625, 2730));
    Btn_agregar4 = qzui::placeButton(frame, QStringLiteral("Btn_agregar4"),
                                     QStringLiteral("Agregar Nuevo \"CBU\""), QRect(660, 3705, 645, 645));
    Btn_modificar4 =
        qzui::placeButton(frame, QStringLiteral("Btn_modificar4"), QStringLiteral("Modificar datos \"CBU\""),
                          QRect(1440, 3705, 645, 645));
    Btn_borrar4 = qzui::placeButton(frame, QStringLiteral("Btn_borrar4"), QStringLiteral("Eliminar \"CBU\""),
                                    QRect(2235, 3705, 645, 645));

    // IBCBU is read through index IIBCBU, whose order is the list's order.
    setSource(QStringLiteral("IBCBU"), QStringLiteral("IIBCBU"));
    // The column order must match the Column enum, because loadRowVariables and Columns() index
    // the columns by it (ColCuit 0 through ColBankName 3).
    setGrid(ctrS130gs,
            {{"IbCuit", "Ib Cuit", qzfield::money(13, 0, qzfield::cuit().picture), 0, "IbCuit"},
             {"CBUNro", "Nro CBU", qzfield::digitCode(22), 3300, "CBUNro"},
             {"AGAgente", "Agente", qzfield::code(10), 0, "AGAgente"},
             {"AGNombre", "Nombre de Banco", qzfield::text(44), 4900, "AGNombre"}},
            true);
    // These two columns stay loaded while hidden: the agent code is the key that loadRowVariables
    // looks up in AGENTES.
    ctrS130gs->Columns(ColCuit).setVisible(false);
    ctrS130gs->Columns(ColBank).setVisible(false);

    // A button and its menu command call the same handler, so both paths behave alike.
    addButton(Btn_agregar4, [this] { U19V0I2(); });
    addButton(Btn_modificar4, [this] { U20V0I2(); });
    addButton(Btn_borrar4, [this] { U21V0I2(); });
    addCommand(QStringLiteral("Agregar"), QStringLiteral("AgregaCBU"), [this] { U19V0I2(); });
    addCommand(QStringLiteral("Modificar"), QStringLiteral("ModficaCBU"), [this] { U20V0I2(); });
    addCommand(QStringLiteral("Borrar"), QStringLiteral("BorrarCBU"), [this] { U21V0I2(); });
}

// The CUIT is read from the sheet's current row on each call, so the list and the forms follow
// whichever taxpayer the sheet shows.
Currency CbuTab::cuit() const {
    return sheet_.page()->row.IbCuit;
}

// ---------------------------------------------------------------- the list

bool CbuTab::positionSource(qzdb::Recordset& source) {
    // This only checks that some row was reached, not that it belongs to this CUIT; rowInRange
    // makes that comparison.
    source.Seek(QStringLiteral(">="), {Value(cuit())});
    return !source.NoMatch() && !source.isEOF();
}

bool CbuTab::rowInRange(const qzdb::Recordset& source) {
    return source.Field(QStringLiteral("IbCuit")).toCurrency() == cuit();
}

void CbuTab::loadRowVariables(const qzdb::Recordset& source) {
    // The scratch table holds every column; an IBCBU row gets its bank's name looked up.
    if (source.tableName().compare(QLatin1String("IBCBU"), Qt::CaseInsensitive) != 0) {
        ListTab::loadRowVariables(source);
        return;
    }
    // Only these three columns are stored in IBCBU; each is converted by its column's value kind.
    for (int c : {ColCuit, ColCbu, ColBank}) {
        const Value v = source.Field(columns()[c].field);
        setRowValue(c, qzfield::fromStored(columns()[c].valueSpec.kind, v));
    }
    QString name;
    // When the sheet has no AGENTES recordset, the bank name stays blank.
    if (qzdb::Recordset* agents = sheet_.recordset(QStringLiteral("AGENTES"))) {
        // The bank key is the agent code that was set on the row just above.
        agents->Seek(QStringLiteral("="), {rowValue(ColBank)});
        if (!agents->NoMatch() && !agents->isEOF()) name = agents->Field(QStringLiteral("AGNombre")).toText();
    }
    // The name is set even when it is blank, so every row gets a value in this column.
    setRowValue(ColBankName, Value(name));
}

void CbuTab::U41V0I2() {
    // The selection is the CBU text of the row just entered.
    selectedCbu = rowValue(ColCbu).toText();
    sheet_.redisplay();
}

// ---------------------------------------------------------------- buttons

void CbuTab::U19V0I2() {
    // The add form always receives an empty CBU rather than the one last selected.
    selectedCbu.clear();
    callForm([this] {
        QString mode = QStringLiteral("INS");
        Currency c = cuit();
        TIBCBU::QZObjDsp(mode, c, selectedCbu);
    });
}

void CbuTab::U20V0I2() {
    openSelected(QStringLiteral("UPD"));
}

void CbuTab::U21V0I2() {
    openSelected(QStringLiteral("DLT"));
}

void CbuTab::openSelected(const QString& mode) {
    // A CBU made only of blanks counts as no selection, so the form does not open.
    if (!qz_strf_mod::RTrim(selectedCbu).isEmpty()) {
        sheet_.callOtherForm([this, mode] {
            QString m = mode;
            Currency c = cuit();
            TIBCBU::QZObjDsp(m, c, selectedCbu);
        });
        reloadMark = true;
        sheet_.reloadLists();
    }
    // The grid is repainted and the sheet redisplayed even when nothing was selected.
    ctrS130gs->viewport()->update();
    sheet_.redisplay();
}
