/*
 * Lays out the interest-rate panel: a grid bound to IBTASAS through IIBTASAS, plus an update
 * button and a cancel button. Rows load through the base loader, and loadRowVariables trims the
 * status column. The update button and the menu command both run U11V592, which calls the interest
 * import and then asks for a reload, so the grid shows the tranches as they stand after the
 * import.
 */
#include "reference/WACTUALTASA.h"

#include <QGroupBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include "platform/forms/Place.h"
#include "platform/forms/Twips.h"
#include "reference/PIMPORTAINTERES_MOD.h"
#include "runtime/qz_strf_mod.h"

namespace {

using qzui::place;

}  // namespace

WACTUALTASA::WACTUALTASA() : WorkPanel(QStringLiteral("WACTUALTASA")) {
    addMenuCommand(QStringLiteral("&Actualizar Tabla"), QStringLiteral("Actualizar"), [this] { U11V592(); });
    setWindowTitle(QString::fromUtf8("Actualizar Tasas de Interés"));
    ctrS3gs = place<qzgrid::DataGrid>(this, QStringLiteral("ctrS3gs"), 60, 60, 6900, 2985);
    place<QGroupBox>(this, QStringLiteral("Frame1"), 7020, 60, 1095, 2985);
    Btn_actualizar = place<QPushButton>(this, QStringLiteral("Btn_actualizar"), 7200, 300, 720, 660);
    Btn_cancel1 = place<QPushButton>(this, QStringLiteral("Btn_cancel1"), 7200, 2160, 720, 660);
    // The cancel button is registered with the panel, which also uses it as the close route.
    setCancelButton(Btn_cancel1);

    setSource(QStringLiteral("IBTASAS"), QStringLiteral("IIBTASAS"));
    setGrid(ctrS3gs,
            {
                {"TaTramo", QString::fromUtf8("Línea"), qzfield::count(2), 600, "A1TaTramo", nullptr, true},
                {"TaFTramoI", "Fecha Inicial", qzfield::date(), 1150, "A2TaFTramoI", nullptr, true},
                {"TaFTramoF", "Fecha Final", qzfield::date(), 1150, "A3TaFTramoF", nullptr, true},
                {"TaTasa", "Tasa Mensual", qzfield::amount(6), 1000, "A4TaTasa", nullptr, true},
                {"TaRes", "Nro Resol. Gral", qzfield::number(6), 1100, "A5TaRes", nullptr, true},
                {"TaRAno", QString::fromUtf8("Año"), qzfield::year(), 600, "A6TaRAno", nullptr, true},
                {"TaEstado", "Estado del registro A=Activo - B=Baja", qzfield::code(1), 1200, "A7TaEstado",
                 nullptr, true},
            },
            false);
    // The button and the menu command both run U11V592.
    addButton(Btn_actualizar, [this] { U11V592(); });
    addButton(Btn_cancel1, [this] { requestClose(); });
}

Integer WACTUALTASA::QZObjDsp() {
    auto& f = instance<WACTUALTASA>();
    // displayFree shows the panel without waiting for it to close.
    return f.displayFree();
}

void WACTUALTASA::loadPictures() {
    setIconPicture(QStringLiteral("korvat.ico"));
    setPicture(Btn_actualizar, QStringLiteral(".\\Importar.jpg"));
    setPicture(Btn_cancel1, QStringLiteral(".\\Cancelar2.bmp"));
}

void WACTUALTASA::loadRowVariables(const qzdb::Recordset& source) {
    WorkPanel::loadRowVariables(source);
    // Column 6 is TaEstado; trailing blanks are cut, so a padded code such as "A " shows as "A".
    setRowValue(6, qzdb::Value(qz_strf_mod::RTrim(rowValue(6).toText())));
}

void WACTUALTASA::U11V592() {
    // The flag starts at 0 and is not read after the import.
    Integer flag = 0;
    PIMPORTAINTERES_MOD::Execute(flag);
    // Another form may have taken the focus meanwhile.
    takeFocusBack();
    // The reload runs whatever the import did, so the grid always shows the table as it stands
    // now.
    requestRefresh();
}
