/*
 * Fills a ListTab grid with the IBUNIDAD rows of one CUIT and places a column of buttons under the
 * grid. Raw fields come straight from the row. The activity code, the category and the amount are
 * fetched by SQL from IBACTIV and MINESP, using the line's activity number and its MinNro. Scratch
 * rows skip these lookups and use ListTab's default load.
 */
#include "taxpayer/NewTaxpayerUnitLines.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Place.h"
#include "runtime/Globals.h"

namespace {

// The enum order must match the order of unitColumns(), because setRowValue addresses columns by
// these values.
enum Column { ActivityNumber, LineNumber, ActivityCode, Category, Units, Amount, AnnualMinimum };

// Only the line number, units and annual minimum come from IBUNIDAD fields; the code, category and
// amount columns are filled by lookups.
QList<PanelColumn> unitColumns() {
    using namespace qzfield;
    return {
        {"IbActivNro", "Activ Nro", qzfield::count(2), 900, "IbActivNro"},
        {"UniNro", "Uni Nro", qzfield::count(2), 900, "UniNro"},
        {"ActCod", "Código", qzfield::number(6), 1000, "ActCod"},
        {"MinCateg", "Categoria", digitCode(10), 1300, "MinCateg"},
        {"UniCant", "Unidades", qzfield::count(4), 1000, "UniCant"},
        {"MinImp", "Importe", qzfield::amount(7), 1200, "MinImp"},
        {"UniMinimo", "Min Anual", qzfield::amount(), 1400, "UniMinimo"},
    };
}

// The first value of a lookup by key, or `missing` when no row has that key.
qzdb::Value lookUp(const QString& sql, const QList<qzdb::Value>& key, const qzdb::Value& missing) {
    auto q = Qz_db->Select(sql, key);
    // A null first field is treated the same as no row, so the caller's default is shown.
    if (q->isEOF() || q->Field(0).isNull()) return missing;
    return q->Field(0);
}

}  // namespace

NewTaxpayerUnitLines::NewTaxpayerUnitLines(ListSheet& sheet, QWidget* frame, const QString& gridName,
                                           const Currency& cuit,
                                           const QList<QPair<QString, QString>>& buttons)
    : ListTab(sheet, frame), cuit_(cuit) {
    setSource(QStringLiteral("IBUNIDAD"), QStringLiteral("IIBUNIDAD"));
    setGrid(qzui::place<qzgrid::DataGrid>(frame, gridName, QRect(360, 360, 8400, 3600)), unitColumns(), true);
    // The buttons are stacked 420 apart. For example, three buttons sit at y 4080, 4500 and 4920.
    int y = 4080;
    for (const auto& [name, caption] : buttons) {
        auto* button = qzui::place<QPushButton>(frame, name, QRect(360, y, 1200, 360));
        button->setText(caption);
        addButton(button, [this] { this->sheet().redisplay(); });
        y += 420;
    }
}

bool NewTaxpayerUnitLines::positionSource(qzdb::Recordset& source) {
    source.Seek(QStringLiteral(">="), {qzdb::Value(cuit_)});
    // Unlike a plain seek test, this also rejects a reached row whose CUIT differs, such as the
    // first row of the next taxpayer.
    return !source.NoMatch() && rowInRange(source);
}

bool NewTaxpayerUnitLines::rowInRange(const qzdb::Recordset& source) {
    return source.Field(QStringLiteral("IbCuit")).toCurrency() == cuit_;
}

void NewTaxpayerUnitLines::loadRowVariables(const qzdb::Recordset& source) {
    if (source.tableName().compare(QLatin1String("IBUNIDAD"), Qt::CaseInsensitive) != 0) {
        ListTab::loadRowVariables(source);  // a scratch row: every column is there
        return;
    }
    // A null field falls back to the given default: 0 for numbers, an empty Currency for the
    // minimum.
    const auto field = [&source](const char* name, const qzdb::Value& empty) {
        const qzdb::Value v = source.Field(QString::fromLatin1(name));
        return v.isNull() ? empty : v;
    };
    const qzdb::Value activity = field("IbActivNro", 0);
    // MinNro is not shown itself; it is only the key for the category and amount lookups.
    const qzdb::Value category = field("MinNro", 0);
    setRowValue(ActivityNumber, activity);
    setRowValue(LineNumber, field("UniNro", 0));
    setRowValue(Units, field("UniCant", 0));
    setRowValue(AnnualMinimum, field("UniMinimo", Currency()));
    // A line whose activity or category is gone shows code 0, no category and amount 0.
    setRowValue(ActivityCode,
                lookUp(QStringLiteral("SELECT ActCod FROM IBACTIV WHERE IbCuit = ? AND IbActivNro = ?"),
                       {qzdb::Value(cuit_), activity}, 0));
    // A category is looked up by MinNro alone, whatever the activity.
    setRowValue(Category, lookUp(QStringLiteral("SELECT MinCateg FROM MINESP WHERE MinNro = ?"), {category},
                                 QString()));
    setRowValue(Amount,
                lookUp(QStringLiteral("SELECT MinImp FROM MINESP WHERE MinNro = ?"), {category}, Currency()));
}
