/*
 * Shows the taxpayer's IBUNIDAD rows in a grid and lets the user change a row's unit count.
 * Loading seeks the index to the CUIT held in the data page's working row and keeps rows while
 * their CUIT matches. For each IBUNIDAD row, seven stored columns are read and the others are
 * derived: the activity code and category from lookup tables, and the monthly minimums from the
 * annual ones. A row change records the selected activity and unit. The button and the "Modificar"
 * command open TIBUNIDAD for the current row and then recompute the activity's totals.
 */
#include "taxpayer/UnitsTab.h"

#include <QFrame>
#include <QPushButton>
#include <tuple>

#include "platform/db/Recordset.h"
#include "platform/forms/Place.h"
#include "platform/grid/DataGrid.h"
#include "runtime/FieldValue.h"
#include "taxpayer/PACTUALIZAMINIMO_MOD.h"
#include "taxpayer/TIBUNIDAD.h"
#include "taxpayer/WDATOS2.h"

namespace {

// Pictures shared by several columns below.
const QString UnitsPicture = qzfield::count(4).picture;
const QString AmountPicture = qzfield::amount(7).picture;
const QString MinimumPicture = qzfield::amount().picture;

// Both monthly columns use the same value spec as the annual minimums.
QList<PanelColumn> unitColumns() {
    const auto minimum = qzfield::money(10, 2, MinimumPicture);
    return {
        {"IbCuit", "Ib Cuit", qzfield::money(13, 0, qzfield::cuit().picture), 0, "A8IbCuit"},
        {"IbActivNro", "Ib Activ Nro", qzfield::count(2), 0, "A7IbActivNro"},
        {"MinNro", "Min Nro", qzfield::integer(4, UnitsPicture), 0, "A98MinNro"},
        {"UniNro", "Uni Nro", qzfield::count(2), 0, "A10UniNro"},
        {"ActCod", QString::fromUtf8("Código"), qzfield::number(6), 900, "A5ActCod"},
        {"MinCateg", "Categoria", qzfield::digitCode(10), 1200, "A99MinCateg"},
        {"UniCant", "Unidades", qzfield::integer(4, UnitsPicture), 840, "A101UniCant"},
        {"MinImp", "Importe", qzfield::money(7, 2, AmountPicture), 960, "A100MinImp"},
        {"UniMinimo", "Min Anual", minimum, 1110, "A156UniMinimo"},
        {"Uniminimo1", "Min Mensual", minimum, 1110, "A157Uniminimo1", nullptr, false},
        {"MinImp2013", "Importe2013", qzfield::money(7, 2, AmountPicture), 1080, "A321MinImp2013"},
        {"UniMinimo2013", "MinAnual2013", minimum, 1230, "A322UniMinimo2013"},
        {"Uniminimo2", "MinMensual2013", minimum, 1400, "A323Uniminimo2", nullptr, false},
    };
}

}  // namespace

UnitsTab::UnitsTab(WDATOS2& sheet, QWidget* frame) : ListTab(sheet, frame), taxpayerSheet_(sheet) {
    qzui::placeShape(frame, QRect(120, 315, 9120, 4320), QColor(192, 192, 192), Qt::black);
    qzui::placeShape(frame, QRect(210, 705, 8925, 3855), QColor(192, 192, 255), Qt::blue);
    qzui::placeShape(frame, QRect(570, 3630, 2385, 780), QColor(224, 224, 224), QColor(153, 180, 209));
    ctrS96gs = qzui::place<qzgrid::DataGrid>(frame, QStringLiteral("ctrS96gs"), QRect(360, 750, 8625, 2730));
    Btn_modificar2 =
        qzui::placeButton(frame, QStringLiteral("Btn_modificar2"),
                          QStringLiteral("Modificar Cantidad de Unidades"), QRect(1455, 3720, 615, 615));

    // positionSource seeks on this index with the taxpayer's CUIT.
    setSource(QStringLiteral("IBUNIDAD"), QStringLiteral("IIBUNIDAD"));
    setGrid(ctrS96gs, unitColumns(), true);
    // The key columns, ColCuit through ColUnit, are loaded but not shown.
    for (int c = ColCuit; c <= ColUnit; ++c) ctrS96gs->Columns(c).setVisible(false);
    for (int c : {ColPerUnit, ColAnnual, ColMonthly, ColPerUnit2013, ColAnnual2013, ColMonthly2013})
        ctrS96gs->Columns(c).setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setHelpColumns({ColMonthly, ColMonthly2013});

    // The button and the menu command run the same handler.
    addButton(Btn_modificar2, [this] { U15V0I2(); });
    addCommand(QStringLiteral("Modificar"), QStringLiteral("ModificaHab"), [this] { U15V0I2(); });
}

// Read on each call, so the tab follows whichever taxpayer the data page currently holds.
Currency UnitsTab::cuit() const {
    return taxpayerSheet_.page()->row.IbCuit;
}

// ---------------------------------------------------------------- loading

bool UnitsTab::positionSource(qzdb::Recordset& source) {
    // ">=" lands on the first row whose key is at least the CUIT. If the taxpayer has no units,
    // the seek lands on the next taxpayer's row, and rowInRange rejects it.
    source.Seek(QStringLiteral(">="), {cuit()});
    return !source.NoMatch() && !source.isEOF() && rowInRange(source);
}

// The stored IbCuit is converted as money so that it compares with the Currency key.
bool UnitsTab::rowInRange(const qzdb::Recordset& source) {
    return qzfield::fromStored(qzfield::ValueKind::Money, source.Field(QStringLiteral("IbCuit")))
               .toCurrency() == cuit();
}

void UnitsTab::loadRowVariables(const qzdb::Recordset& source) {
    // Rows from any other table bypass the stored-column reading below.
    if (source.tableName().compare(QLatin1String("IBUNIDAD"), Qt::CaseInsensitive) != 0) {
        ListTab::loadRowVariables(source);  // a scratch row: every column is there, typed values too
        return;
    }
    const auto stored = [&](int column) {
        return qzfield::fromStored(columns()[column].valueSpec.kind, source.Field(columns()[column].field));
    };
    // Only these seven columns are stored; the rest are derived from them.
    for (int c : {ColCuit, ColActivity, ColMinNro, ColUnit, ColUnits, ColAnnual, ColAnnual2013})
        setRowValue(c, stored(c));
    // The activity code is looked up by CUIT and activity number; the category and its per-unit
    // amounts are looked up by the minimum number.
    const Long code =
        lookups_.activityCode(rowValue(ColCuit).toCurrency(), rowValue(ColActivity).toInteger());
    const SpecialUnitLookups::Category category = lookups_.category(rowValue(ColMinNro).toInteger());
    setRowValue(ColActCod, qzdb::Value(int(code)));
    setRowValue(ColCategory, qzdb::Value(category.name));
    setRowValue(ColPerUnit, qzdb::Value(category.perUnit));
    setRowValue(ColPerUnit2013, qzdb::Value(category.perUnit2013));
    // ctrS96gs_Load: the monthly values, as the activity's own are computed.
    setRowValue(ColMonthly, qzdb::Value(PACTUALIZAMINIMO_MOD::MonthlyOf(rowValue(ColAnnual).toCurrency())));
    // Each monthly value comes from its annual value through MonthlyOf.
    setRowValue(ColMonthly2013,
                qzdb::Value(PACTUALIZAMINIMO_MOD::MonthlyOf(rowValue(ColAnnual2013).toCurrency())));
}

// The lookup tables are held only while a page is read.
void UnitsTab::afterRead() {
    // Closing the lookups after each page means they are reopened for the next read.
    lookups_.close();
}

// ---------------------------------------------------------------- row change and button

void UnitsTab::U39V0I2() {
    // Records the row the user moved to; U15V0I2 relies on selectedUnit to decide whether to open
    // the form.
    selectedActivity = rowValue(ColActivity).toInteger();
    selectedUnit = rowValue(ColUnit).toInteger();
    sheet().redisplay();
}

void UnitsTab::U15V0I2() {
    // With no unit selected (0 or below), only a redisplay happens.
    if (selectedUnit <= 0) {
        sheet().redisplay();
        return;
    }
    // The form opens on the grid's current row.
    Integer activity = rowValue(ColActivity).toInteger();
    Integer unit = rowValue(ColUnit).toInteger();
    callForm([&] {
        QString mode = QStringLiteral("UPD");
        Currency c = cuit();
        TIBUNIDAD::QZObjDsp(mode, c, activity, unit);
        // Confirmed or not: the activity's values follow its lines again. Refused (shown), the
        // values kept are those stored.
        const auto stored = std::tuple(activityUnits, activityMinimum, activityMinimum2013);
        // The three activity values are kept before the recompute. When Execute reports written as
        // false, they are put back, so a refused update leaves the values that were stored.
        if (!PACTUALIZAMINIMO_MOD::Execute(c, activity, activityUnits, activityMinimum, activityMinimum2013)
                 .written)
            std::tie(activityUnits, activityMinimum, activityMinimum2013) = stored;
    });
}
