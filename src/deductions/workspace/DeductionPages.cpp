/*
 * Builds one list tab per deduction kind: a grid, three buttons and, on the retention, perception
 * and bank pages, read-only count and total boxes, with the columns, widget names and widths
 * picked by the kind. The grid reads the kind's table by its key index, under a key prefix that
 * the form's current CUIT, year, month and sequence supply at each read. As rows load,
 * loadRowVariables fills the stored fields and the load-order count and running total, and lookUp
 * fills the agent data, cached for the load. afterRead and afterCellMove hand control back to the
 * form.
 */
#include "deductions/workspace/DeductionPages.h"

#include <QLineEdit>
#include <QPushButton>

#include "deductions/workspace/WNUEVARPB.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Place.h"
#include "platform/system/FontMap.h"
#include "runtime/FieldValue.h"

using qzdb::Value;
using Kind = deduction_records::Kind;

namespace {

const QString DatePicture = qzfield::DefaultDatePicture;

// A column and whether it comes straight from the deduction row (the others are the line
// number, the running total and the lookups).
struct PageColumn {
    // The grid column handed to setGrid; its place in the list is also its grid column index.
    PanelColumn column;
    bool shown;
    // False for columns that loadRowVariables starts empty and fills itself or through lookUp;
    // true ones are gathered into sourceColumns_ and read from the stored field of the same name.
    bool fromRow;
};

// The field name fills both the first and the last member of the PanelColumn. Captions are decoded
// as UTF-8 so accented ones such as "DJM Año" show correctly, while field names are Latin-1.
PageColumn col(const char* field, const char* caption, qzfield::ValueSpec valueSpec, int width, bool shown,
               bool fromRow = true) {
    return {{QString::fromLatin1(field), QString::fromUtf8(caption), std::move(valueSpec), width,
             QString::fromLatin1(field)},
            shown,
            fromRow};
}

// The hidden return key, with its widths on the page.
QList<PageColumn> keyColumns(int monthWidth) {
    return {col("IbCuit", "Ib Cuit", qzfield::money(13, 0, deduction_pictures::Cuit), 2619, false),
            col("DJMAno", "DJM Año", qzfield::integer(4, deduction_pictures::Count), 1614, false),
            col("DJMMes", "DJM Mes", qzfield::integer(2, deduction_pictures::Month), monthWidth, false),
            col("DJMSec", "DJM Secuencia", qzfield::digit(), 2619, false)};
}

// Shown but not stored. On the three pages with count boxes it is column 0 and receives the
// load-order count.
PageColumn lineColumn(const char* field, int width) {
    return col(field, "Linea", qzfield::integer(4, deduction_pictures::Count), width, true, false);
}

// Hidden and not stored. The constructor finds it by the total box's name less its six-letter
// prefix, so "edtQZVXretimp" gives "Xretimp".
PageColumn runningTotal(const char* field) {
    return col(field, field, qzfield::money(10, 2, deduction_pictures::Amount), 2064, false, false);
}

// lookUp relies on this order. On the retention and perception pages the stored agent code is
// followed at once by its looked-up CUIT. On the bank page the agent code, CUIT and name are three
// consecutive looked-up columns, reached through the CBU. Previous-balance and by-law pages have
// no line or running-total column.
QList<PageColumn> columnsOf(Kind kind) {
    QList<PageColumn> c;
    switch (kind) {
        case Kind::Retention:
            c << lineColumn("Xretcant", 1296) << keyColumns(1693)
              << col("DJRETNro", "Nro", qzfield::integer(4, deduction_pictures::Count), 1191, false)
              << col("DJRETAgente", "Agente", qzfield::code(10), 1826, true)
              << col("DJRETAgCuit", "Cuit Agente", qzfield::money(13, 0, deduction_pictures::Cuit), 3043,
                     true, false)
              << col("DJRETNCons", "Nro Cons", qzfield::bigNumber(10), 2805, true)
              << col("DJRETACons", "Año Cons", qzfield::integer(4, deduction_pictures::Count), 2858, true)
              << col("DJRETFec", "Fecha", qzfield::date(DatePicture), 2355, true)
              << col("DJRETImp", "Importe", qzfield::money(10, 2, deduction_pictures::Amount), 2540, true)
              << runningTotal("Xretimp");
            break;
        case Kind::Perception:
            c << lineColumn("Xpercant", 1561) << keyColumns(1640)
              << col("DJPERNro", "Nro", qzfield::integer(4, deduction_pictures::Count), 1958, false)
              << col("DJPERAgente", "Agente", qzfield::code(10), 2487, true)
              << col("DJPERAgCuit", "Cuit Agente", qzfield::money(13, 0, deduction_pictures::Cuit), 3175,
                     true, false)
              << col("DJPERTipo", "Tipo Comp", qzfield::integer(1), 3122, true)
              << col("DJPERNCons", "Nro Cons", qzfield::bigNumber(10), 2805, true)
              << col("DJPERACons", "Año Cons", qzfield::integer(4, deduction_pictures::Count), 2858, true)
              << col("DJPERFact1", "Nro Factura", qzfield::integer(4, deduction_pictures::Count), 2275, true)
              << col("DJPERFact2", " ", qzfield::number(8), 2275, true)
              << col("DJPERFecha", "Fecha", qzfield::date(DatePicture), 2355, true)
              << col("DJPERImp", "Importe", qzfield::money(10, 2, deduction_pictures::Amount), 2540, true)
              << col("DJPERNServ", "Nro Servicio", qzfield::bigNumber(12), 2752, true)
              << runningTotal("Xperimp");
            break;
        case Kind::BankCollection:
            c << lineColumn("Xbancant", 1640) << keyColumns(1640)
              << col("DJBANNro", "DJBAN Nro", qzfield::integer(4, deduction_pictures::Count), 1958, false)
              << col("AGAgente", "Agente", qzfield::code(10), 2064, true, false)
              << col("AGCuit", "Cuit Agente", qzfield::money(13, 0, deduction_pictures::Cuit), 2619, true,
                     false)
              << col("AGNombre", "Nombre Agente", qzfield::text(44), 8361, true, false)
              << col("DJBANFec", "Fecha", qzfield::date(DatePicture), 2355, true)
              << col("DJBANImp", "Importe", qzfield::money(10, 2, deduction_pictures::Amount), 2540, true)
              << runningTotal("Xbanimp") << col("CBUNro", "CBU Nro", qzfield::digitCode(22), 4657, true);
            break;
        case Kind::PreviousBalance:
            c << keyColumns(1640) << col("IbSaldoNro", "Nro", qzfield::count(3), 794, true)
              << col("IbSaldoAntMes", "Mes Anterior", qzfield::integer(2, deduction_pictures::Month), 2143,
                     true)
              << col("IbSaldoAntAno", "Año Anterior", qzfield::integer(4, deduction_pictures::Count), 2117,
                     true)
              << col("IbSaldoAntSec", "Sec. Anterior", qzfield::digit(), 2275, true)
              << col("IbSaldoImp", "Importe", qzfield::money(10, 2, deduction_pictures::Amount), 2064, true)
              << col("IbSaldoDesc", "Concepto", qzfield::text(60), 11324, true)
              << col("IbSaldoCompensa", "Compensa", qzfield::integer(1), 3149, true);
            break;
        case Kind::DeductionByLaw:
            c << keyColumns(1640)
              << col("IbDesgraNro", "Nro", qzfield::integer(4, deduction_pictures::Count), 1270, true)
              << col("IbDesgraPorc", "%", qzfield::amount(6), 1614, true)
              << col("IbDesgraLey", "Ley", qzfield::text(20), 5636, true)
              << col("IbDesgraImp", "Importe", qzfield::money(10, 2, deduction_pictures::Amount), 2566, true);
            break;
    }
    return c;
}

// Object names of a page's widgets. count and total are null on pages without count boxes, and the
// constructor tests count to skip them.
struct PageNames {
    const char* grid;
    const char* add;
    const char* modify;
    const char* remove;
    const char* count;
    const char* total;
};

// DeductionByLaw breaks out of the switch, so its names come from the final return, which would
// also answer any value outside the listed kinds.
PageNames namesOf(Kind kind) {
    switch (kind) {
        case Kind::Retention:
            return {"ctrS14gs",    "Btn_agregar1",   "Btn_modificar",
                    "Btn_borrar1", "edtQZVXretcant", "edtQZVXretimp"};
        case Kind::Perception:
            return {"ctrS39gs",    "Btn_agregar2",   "Btn_modiper",
                    "Btn_borrar2", "edtQZVXpercant", "edtQZVXperimp"};
        case Kind::BankCollection:
            return {"ctrS69gs",    "Btn_agregar3",   "Btn_modiban",
                    "Btn_borrar3", "edtQZVXbancant", "edtQZVXbanimp"};
        case Kind::PreviousBalance:
            return {"ctrS94gs", "Btn_agregar4", "Btn_modificar4", "Btn_borrar4", nullptr, nullptr};
        case Kind::DeductionByLaw:
            break;
    }
    return {"ctrS113gs", "Btn_agregar5", "Btn_modificar5", "Btn_borrar5", nullptr, nullptr};
}

int indexOf(const QList<PanelColumn>& columns, const QString& field) {
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].field == field) return i;
    return -1;
}

}  // namespace

// Geometry is given in twips to qzui::place. The grid gets every described column, but only the
// positions of those read from the row are kept in sourceColumns_, so loadRowVariables knows which
// ones to fetch.
DeductionPage::DeductionPage(WNUEVARPB& form, QWidget* frame, Kind kind)
    : ListTab(form, frame), form_(form), kind_(kind) {
    const PageNames n = namesOf(kind);
    auto* g = qzui::place<qzgrid::DataGrid>(frame, QString::fromLatin1(n.grid), QRect(90, 90, 8520, 2970));
    addButtonWidget =
        qzui::placeButton(frame, QString::fromLatin1(n.add), QString(), QRect(180, 3180, 645, 645));
    modifyButtonWidget =
        qzui::placeButton(frame, QString::fromLatin1(n.modify), QString(), QRect(900, 3180, 645, 645));
    deleteButtonWidget =
        qzui::placeButton(frame, QString::fromLatin1(n.remove), QString(), QRect(1620, 3180, 645, 645));

    const QList<PageColumn> described = columnsOf(kind);
    QList<PanelColumn> columns;
    for (int i = 0; i < described.size(); ++i) {
        columns << described[i].column;
        if (described[i].fromRow) sourceColumns_ << i;
    }
    const deduction_records::KindTable& table = deduction_records::describe(kind);
    setSource(table.table, table.keyIndex);
    // Evaluated at each read rather than copied now, so a change of the form's CUIT or period
    // applies to the next read.
    setKeyPrefix([this] {
        return QList<Value>{Value(form_.frAV7Ibcuit), Value(int(form_.Djmano)), Value(int(form_.Djmmes)),
                            Value(int(form_.Djmsec))};
    });
    // A column given a value source shows its values through that source; such columns also skip
    // the right alignment that numbers get below.
    if (kind == Kind::Perception) columns[indexOf(columns, "DJPERTipo")].source = form.perceptionTypes();
    // Ticked for 1 only: a check-box cell would tick any number but 0.
    if (kind == Kind::PreviousBalance)
        columns[indexOf(columns, "IbSaldoCompensa")].source = form.compensates();
    // A return may hold many thousands of rows: the page shows the first ones at once and
    // copies the rest as the grid reaches them; its line numbers and running totals follow the
    // load order all the same, and a header click still orders every row.
    setGrid(g, columns, true);
    setSortsWholeList();
    for (int i = 0; i < described.size(); ++i) {
        g->Columns(i).setVisible(described[i].shown);
        if (described[i].column.valueSpec.isNumber() && !described[i].column.source)
            g->Columns(i).setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // lineColumn_ and amountColumn_ come from the kind's table description; keyColumn_ is the
    // first of the four consecutive key columns.
    keyColumn_ = indexOf(columns, "IbCuit");
    lineColumn_ = indexOf(columns, table.lineNumber);
    amountColumn_ = indexOf(columns, table.amount);
    if (kind == Kind::PreviousBalance)
        g->Columns(indexOf(columns, "IbSaldoCompensa")).setStyle(qzgrid::ColumnStyle::CheckBox);
    // Only retention, perception and bank have count names. Their count column is 0, the line
    // column that columnsOf puts first.
    if (n.count) {
        countColumn_ = 0;
        totalColumn_ = indexOf(columns, QString::fromLatin1(n.total).mid(6));
        setHelpColumns({0, totalColumn_});
        // Must run before the object names are set, because it creates countBox and totalBox.
        addCountBoxes(frame);
        countBox->setObjectName(QString::fromLatin1(n.count));
        totalBox->setObjectName(QString::fromLatin1(n.total));
    }
    if (kind == Kind::Retention) g->setSelectionMode(QAbstractItemView::ExtendedSelection);
}

// Both boxes only display: they are read-only, out of the focus chain and right-aligned, with room
// for 4 and 10 characters.
void DeductionPage::addCountBoxes(QWidget* frame) {
    const QFont font = qzsys::mappedFont(QStringLiteral("Courier New"), 9);
    auto box = [&](const QRect& twips, int length) {
        auto* b = qzui::place<QLineEdit>(frame, QString(), twips);
        b->setFont(font);
        b->setReadOnly(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setMaxLength(length);
        b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return b;
    };
    qzui::placeLabel(frame, QStringLiteral("Registros:"), QRect(3000, 3390, 1000, 255));
    countBox = box(QRect(4020, 3330, 720, 315), 4);
    qzui::placeLabel(frame, QStringLiteral("Importe Total:"), QRect(5040, 3390, 1300, 255));
    totalBox = box(QRect(6360, 3330, 1500, 315), 10);
}

Integer DeductionPage::lineNumber() const {
    return Integer(rowValue(lineColumn_).toInt64());
}

void DeductionPage::loadRowVariables(const qzdb::Recordset& source) {
    // The kind's own table is matched without regard to case. Any other recordset is handled as a
    // scratch row.
    if (source.tableName().compare(deduction_records::describe(kind_).table, Qt::CaseInsensitive) != 0) {
        // A scratch row: what was stored, the shared key taken from it.
        ListTab::loadRowVariables(source);
        // The key columns are consecutive from keyColumn_, so the form receives the row's CUIT,
        // year, month and sequence.
        form_.rowCuit = rowValue(keyColumn_).toCurrency();
        form_.rowAno = Integer(rowValue(keyColumn_ + 1).toInt64());
        form_.rowMes = Integer(rowValue(keyColumn_ + 2).toInt64());
        form_.rowSec = Integer(rowValue(keyColumn_ + 3).toInt64());
        return;
    }
    // Stored fields are converted from the recordset by each column's value kind. The rest start
    // as that kind's empty value until the steps below fill them.
    for (int c = 0; c < columns().size(); ++c) {
        const qzfield::ValueKind k = columns()[c].valueSpec.kind;
        setRowValue(c, sourceColumns_.contains(c) ? qzfield::fromStored(k, source.Field(columns()[c].field))
                                                  : qzfield::emptyValue(k));
    }
    // A negative lastLine() restarts the count, the total and the lookup cache, so the numbering
    // begins again at 1 with a zero total and every agent is looked up afresh.
    if (lastLine() < 0) {
        loadCount_ = 0;
        loadTotal_ = Currency();
        lookedUp_.clear();
    }
    // Called on every page. lookUp returns at once on the previous-balance and by-law pages, and
    // those pages, having no count column, stop at the next line.
    lookUp();
    if (countColumn_ < 0) return;
    // For three rows of 10.00, 5.50 and 2.25, the count column shows 1, 2, 3 and the total column
    // 10.00, 15.50, 17.75.
    loadCount_ = Integer(loadCount_ + 1);
    loadTotal_ = loadTotal_ + rowValue(amountColumn_).toCurrency();
    setRowValue(countColumn_, Value(int(loadCount_)));
    setRowValue(totalColumn_, Value(loadTotal_));
}

void DeductionPage::lookUp() {
    const QList<PanelColumn>& c = columns();
    const bool bank = kind_ == Kind::BankCollection;
    if (!bank && kind_ != Kind::Retention && kind_ != Kind::Perception) return;
    // On the bank page the agent code is itself looked up, so the cache key is the CBU. On the
    // other pages the stored agent code is the key, and only the CUIT after it is filled.
    const int agent =
        bank ? indexOf(c, "AGAgente") : indexOf(c, kind_ == Kind::Retention ? "DJRETAgente" : "DJPERAgente");
    const int first = bank ? agent : agent + 1;  // the looked-up columns
    const QString key = rowValue(bank ? indexOf(c, "CBUNro") : agent).toText();
    // A return names few agents and accounts: each is sought once per load.
    auto found = lookedUp_.constFind(key);
    // On a miss, each looked-up column starts empty: three on the bank page, one on the others. A
    // failed search therefore lists the columns empty, and because that result is cached too, it
    // is not repeated within the load.
    if (found == lookedUp_.constEnd()) {
        // A null recordset counts as not found. A match needs the seek to hit and the cursor not
        // to sit past the end.
        const auto find = [](qzdb::Recordset* rs, const QList<Value>& k) {
            if (!rs) return false;
            rs->Seek(QStringLiteral("="), k);
            return !rs->NoMatch() && !rs->isEOF();
        };
        QList<Value> values;
        for (int i = first; i <= (bank ? agent + 2 : agent + 1); ++i)
            values << qzfield::emptyValue(c[i].valueSpec.kind);
        Value code = rowValue(agent);
        bool known = true;
        // A bank row first finds its account by CUIT and CBU, and takes the agent code from that
        // account.
        if (bank) {
            qzdb::Recordset* accounts = form_.lookup(QStringLiteral("IBCBU"));
            known = find(accounts, {rowValue(keyColumn_), rowValue(indexOf(c, "CBUNro"))});
            if (known) code = accounts->Field(QStringLiteral("AGAgente"));
        }
        // The three AGENTES recordsets serve the retention, bank and perception pages.
        qzdb::Recordset* agents = form_.lookup(QStringLiteral("AGENTES"), kind_ == Kind::Retention ? 0
                                                                          : bank                   ? 1
                                                                                                   : 2);
        if (known && find(agents, {code})) {
            int i = 0;
            // Filled in column order from first: code, CUIT and name for a bank row, the CUIT
            // alone on the other pages.
            if (bank) values[i++] = qzfield::fromStored(c[agent].valueSpec.kind, code);
            values[i++] =
                qzfield::fromStored(c[agent + 1].valueSpec.kind, agents->Field(QStringLiteral("AGCuit")));
            if (bank)
                values[i] = qzfield::fromStored(c[agent + 2].valueSpec.kind,
                                                agents->Field(QStringLiteral("AGNombre")));
        }
        found = lookedUp_.insert(key, values);
    }
    for (int i = 0; i < found->size(); ++i) setRowValue(first + i, found->at(i));
}

void DeductionPage::afterRead() {
    form_.pageLoaded(*this);
}

// Each move of the current cell asks the form to showCurrentLines.
void DeductionPage::afterCellMove() {
    form_.showCurrentLines();
}
