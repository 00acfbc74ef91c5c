/*
 * Builds the taxpayer sheet's activities tab: a grid of the taxpayer's activity rows, a box with
 * the selected row's description, a hidden red notice box and the add, modify and delete buttons.
 * A load runs positionSource, then for each row rowInRange, loadRowVariables and rowPasses (which
 * runs U43V0I3), and ends with afterRead. While it runs, descriptions_ and marks_ are open, and a
 * non-null descriptions_ tells loadRowVariables that a load is under way. Row changes store the
 * selected number and code, and the buttons act on those. Deleting checks for declarations first,
 * then removes the lines and the activity inside one transaction.
 */
#include "taxpayer/ActivitiesTab.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Place.h"
#include "platform/grid/DataGrid.h"
#include "platform/system/FontMap.h"
#include "reference/ActivityRates.h"
#include "runtime/FieldValue.h"
#include "runtime/Globals.h"
#include "runtime/QZ_LOCFU_MOD.h"
#include "runtime/qz_stdfu_mod.h"
#include "runtime/qz_strf_mod.h"
#include "taxpayer/PAGREGAACTESP_MOD.h"
#include "taxpayer/PBORRAACT_MOD.h"
#include "taxpayer/PCHEQUEAACT_MOD.h"
#include "taxpayer/PTRAEULTACT_MOD.h"
#include "taxpayer/TIBACTIV.h"
#include "taxpayer/WDATOS2.h"

using qzdb::Value;
using qzui::place;

namespace {

// Column indexes follow the order of activityColumns, and indexes 0 to 9 also match the positions
// in the stored-field list of loadRowVariables.
enum Column : int { CNro, CTipo, CCod, CIni, CFin, CObserv, CUnits, CMin, CMin2013, CExen, CDes };

// The exemption code whose text, looked up in exemptions_, marks a row as exempt in
// paintLoadedRow.
constexpr Integer Exenta = 2;
// Together with the suffix this gives the grid style set name "REDWHT0".
const QString ExemptStyle = QStringLiteral("RED");
const QString ExemptStyleSuffix = QStringLiteral("WHT0");

// Pointers to the tab's own code lists are stored as sources, so filling those lists later still
// reaches the grid.
QList<PanelColumn> activityColumns(QZDCJET* types, QZDCJET* exemptions) {
    const QString money = qzfield::amount().picture;
    QList<PanelColumn> c = {
        {QStringLiteral("Ibactivnro"), QStringLiteral("Ib Activ Nro"), qzfield::count(2), 0,
         QStringLiteral("Ibactivnro")},
        {QStringLiteral("Ibactivtipo"), QStringLiteral("Tipo"), qzfield::integer(1), 0,
         QStringLiteral("Ibactivtipo")},
        {QStringLiteral("Actcod"), QStringLiteral("Código"), qzfield::number(6), 0, QStringLiteral("Actcod")},
        {QStringLiteral("Ibactivfecini"), QStringLiteral("Inicio"), qzfield::date(), 0,
         QStringLiteral("Ibactivfecini")},
        {QStringLiteral("Ibactivfecfin"), QStringLiteral("Cese"), qzfield::date(), 0,
         QStringLiteral("Ibactivfecfin")},
        {QStringLiteral("Descrip"), QStringLiteral("Observ"), qzfield::text(10), 0,
         QStringLiteral("Descrip")},
        {QStringLiteral("X1"), QStringLiteral("Total Unidades"), qzfield::count(4), 0, QStringLiteral("X1")},
        {QStringLiteral("X2"), QStringLiteral("Minimo Mensual"), qzfield::money(10, 2, money), 0,
         QStringLiteral("X2")},
        {QStringLiteral("X2013"), QStringLiteral("MinimoMensual2013"), qzfield::money(10, 2, money), 0,
         QStringLiteral("X2013")},
        {QStringLiteral("Ibactivexen"), QStringLiteral("Exento"), qzfield::integer(1), 0,
         QStringLiteral("Ibactivexen")},
        {QStringLiteral("Actdes"), QStringLiteral("Act Des"), qzfield::text(254), 0,
         QStringLiteral("Actdes")},
    };
    // Tipo, Código and Exento are locked and shown through their code lists; all other columns
    // stay editable in the scratch rows.
    for (int i = 0; i < c.size(); ++i) c[i].locked = i == CTipo || i == CCod || i == CExen;
    c[CTipo].source = types;
    c[CExen].source = exemptions;
    return c;
}

// The notice box: red, centred, never typed into.
void showNotice(QTextEdit* box, const QString& text) {
    // setPlainText resets the block formats, so every call has to select the whole document again
    // and reapply the centring.
    box->setPlainText(text);
    QTextCursor all(box->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    all.mergeBlockFormat(centred);
}

}  // namespace

ActivitiesTab::ActivitiesTab(WDATOS2& sheet, QWidget* frame) : ListTab(sheet, frame), sheet_(sheet) {
    qzui::placeShape(frame, QRect(120, 315, 9120, 4635), QColor(192, 192, 192), Qt::black);
    qzui::placeShape(frame, QRect(210, 375, 8925, 4515), QColor(192, 192, 255), Qt::blue);
    qzui::placeShape(frame, QRect(285, 4005, 2385, 780), QColor(224, 224, 224), QColor(153, 180, 209));

    ctrS79gs = place<qzgrid::DataGrid>(frame, QStringLiteral("ctrS79gs"), QRect(285, 450, 8790, 2655));
    edtQZVActdes5 =
        place<QPlainTextEdit>(frame, QStringLiteral("edtQZVActdes5"), QRect(300, 3165, 8745, 780));
    edtQZVActdes5->setFont(qzsys::mappedFont(QStringLiteral("Courier New"), 9));
    edtQZVTextoley = place<QTextEdit>(frame, QStringLiteral("edtQZVTextoley"), QRect(2730, 4005, 6330, 780));
    edtQZVTextoley->setReadOnly(true);
    edtQZVTextoley->setFont(qzsys::mappedFont(QStringLiteral("Times New Roman"), 8.25));
    edtQZVTextoley->setStyleSheet(QStringLiteral("QTextEdit { color: rgb(255, 0, 0); }"));
    // The notice stays hidden until a loaded row with a marked code makes U43V0I3 show it.
    edtQZVTextoley->setVisible(false);
    Btn_agregar1 =
        qzui::placeButton(frame, QStringLiteral("Btn_agregar1"), QString(), QRect(435, 4095, 645, 645));
    Btn_modificar1 =
        qzui::placeButton(frame, QStringLiteral("Btn_modificar1"), QString(), QRect(1170, 4095, 645, 645));
    Btn_borrar1 =
        qzui::placeButton(frame, QStringLiteral("Btn_borrar1"), QString(), QRect(1905, 4095, 645, 645));

    setSource(QStringLiteral("IBACTIV"), QStringLiteral("IIBACTIV"));
    setGrid(ctrS79gs, activityColumns(&types_, &exemptions_), false);
    // Nro stays in the row because U23V0I2 reads it as the selection. Act Des is hidden here and
    // shown in edtQZVActdes5 instead.
    ctrS79gs->Columns(CNro).setVisible(false);
    ctrS79gs->Columns(CDes).setVisible(false);
    // Help is offered on every column, 0 through CDes, hidden ones included.
    QList<int> every;
    for (int i = 0; i <= CDes; ++i) every << i;
    setHelpColumns(every);
    setTypedCellChecks(QStringLiteral("Datos2"));
    // Runs after each row is loaded so exempt rows get their colours.
    ctrS79gs->onRowLoaded = [this](const qzgrid::Bookmark&) { paintLoadedRow(); };

    // Each button and its menu command call the same handler.
    addButton(Btn_agregar1, [this] { U12V0I2(); });
    addButton(Btn_modificar1, [this] { U13V0I2(); });
    addButton(Btn_borrar1, [this] { U14V0I2(); });
    addCommand(QStringLiteral("&Agregar"), QStringLiteral("Agregar"), [this] { U12V0I2(); });
    addCommand(QStringLiteral("Modificar"), QStringLiteral("Modificar"), [this] { U13V0I2(); });
    addCommand(QStringLiteral("&Borrar"), QStringLiteral("Borrar"), [this] { U14V0I2(); });
    // Fills types_ and exemptions_ after setGrid; the grid reaches them through the pointers it
    // already holds.
    bindCodeLists();
}

ActivitiesTab::~ActivitiesTab() = default;

void ActivitiesTab::bindCodeLists() {
    TIBACTIV::fillCodeLists(types_, exemptions_);
}

void ActivitiesTab::setToolTips() {
    Btn_agregar1->setToolTip(QStringLiteral("Agregar Actividad"));
    Btn_modificar1->setToolTip(QStringLiteral("Modificar Datos Actividad"));
    Btn_borrar1->setToolTip(QStringLiteral("Eliminar Actividad"));
}

QList<QPair<QAbstractButton*, QString>> ActivitiesTab::pictures() const {
    return {{Btn_agregar1, QStringLiteral(".\\Nuevo1.bmp")},
            {Btn_modificar1, QStringLiteral(".\\Modificar2.jpg")},
            {Btn_borrar1, QStringLiteral(".\\Borrar2.bmp")}};
}

// Every seek and range check uses the taxpayer key from the sheet's current page row.
Currency ActivitiesTab::cuit() const {
    return sheet_.page()->row.IbCuit;
}

// ---------------------------------------------------------------- loading

bool ActivitiesTab::positionSource(qzdb::Recordset& source) {
    // Starting each load from the sheet's text keeps per-code lines from piling up across reloads.
    notice_ = sheet_.Textoley;
    showNotice(edtQZVTextoley, notice_);
    edtQZVTextoley->setVisible(false);
    // Two cursors on the same table let each row seek its description and its mark without one
    // seek moving the other.
    descriptions_ = Qz_db->OpenRecordset(QStringLiteral("ACTIVIDADES"), qzdb::dbReadOnly);
    descriptions_->SetIndex(QStringLiteral("IACTIVIDADES"));
    marks_ = Qz_db->OpenRecordset(QStringLiteral("ACTIVIDADES"), qzdb::dbReadOnly);
    marks_->SetIndex(QStringLiteral("IACTIVIDADES"));
    // ">=" puts the cursor on the first row at or after the taxpayer. If no row matches, EOF is
    // reached, or the first row belongs to another taxpayer, the result is false and the list
    // loads no rows.
    source.Seek(QStringLiteral(">="), {Value(cuit())});
    return !source.NoMatch() && !source.isEOF() && rowInRange(source);
}

// Ends the load at the first row whose IbCuit differs from the sheet's taxpayer.
bool ActivitiesTab::rowInRange(const qzdb::Recordset& source) {
    return source.Field(QStringLiteral("IbCuit")).toCurrency() == cuit();
}

void ActivitiesTab::loadRowVariables(const qzdb::Recordset& source) {
    // Outside a load the row comes back from the list's own scratch row.
    if (!descriptions_) {
        ListTab::loadRowVariables(source);
        return;
    }
    // Field names are listed by column index. The empty name at CObserv gives an empty value
    // there, which U43V0I3 fills in later.
    const QStringList stored = {QStringLiteral("IbActivNro"),
                                QStringLiteral("IbActivTipo"),
                                QStringLiteral("ActCod"),
                                QStringLiteral("IbActivFecIni"),
                                QStringLiteral("IbActivFecFin"),
                                QString(),
                                QStringLiteral("IbActivTotalUni"),
                                QStringLiteral("IbActivMinAnual"),
                                QStringLiteral("IbActivMinAnual2013"),
                                QStringLiteral("IbActivExen")};
    for (int i = 0; i < stored.size(); ++i) {
        // Each column's value kind picks how its stored field is converted.
        const qzfield::ValueKind kind = columns()[i].valueSpec.kind;
        setRowValue(i, stored[i].isEmpty() ? qzfield::emptyValue(kind)
                                           : qzfield::fromStored(kind, source.Field(stored[i])));
    }
    QString description;
    // A code missing from the nomenclature leaves the description as "".
    descriptions_->Seek(QStringLiteral("="), {rowValue(CCod)});
    if (!descriptions_->NoMatch() && !descriptions_->isEOF())
        description = qz_strf_mod::RTrim(descriptions_->Field(QStringLiteral("ActDes")).toText());
    setRowValue(CDes, Value(description));
}

void ActivitiesTab::U43V0I3() {
    // Clearing first keeps a row without a mark from showing another row's text.
    setRowValue(CObserv, Value(QString()));
    const Long code = rowValue(CCod).toLong();
    marks_->Seek(QStringLiteral(">="), {Value(int(code))});
    // A ">=" seek can land on a later code, so the ActCod check makes sure only an exact match
    // counts.
    if (marks_->NoMatch() || marks_->isEOF() || marks_->Field(QStringLiteral("ActCod")).toLong() != code)
        return;
    if (!nomenclature::isMarkedByYear(marks_->Field(QStringLiteral("ActMarca")).toText())) return;
    setRowValue(CObserv, Value(QStringLiteral("Desde 2009")));
    edtQZVTextoley->setVisible(true);
    // Trimming before each append removes trailing blanks and line breaks. A notice "T" and code
    // 412 give "T\r\nPor Actividad --> 412".
    notice_ = notice_.trimmed() + QStringLiteral("\r\n") + QStringLiteral("Por Actividad --> ") +
              qz_stdfu_mod::NumToStr(double(code), 6, 0).trimmed();
    showNotice(edtQZVTextoley, qz_strf_mod::RTrim(notice_));
}

void ActivitiesTab::afterRead() {
    // A null descriptions_ sends later loadRowVariables calls back to the scratch-row path.
    descriptions_.reset();
    marks_.reset();
}

// ---------------------------------------------------------------- rows

void ActivitiesTab::U23V0I2() {
    // The buttons work from these copies of the current row's values, never from a cell's text.
    selectedNro_ = rowValue(CNro).toInteger();
    selectedCode_ = rowValue(CCod).toLong();
    edtQZVActdes5->setPlainText(qz_strf_mod::RTrim(rowValue(CDes).toText()));
    // Refresh is called only when there is a current row.
    if (hasCurrentRow()) ctrS79gs->Refresh();
    sheet_.redisplay();
}

// An exempt activity shows dark red on white in its columns, "MinimoMensual2013" aside.
void ActivitiesTab::paintLoadedRow() {
    // Compares the text shown in Exento with the exemption list's text for code 2. Any other row
    // keeps the default style.
    if (ctrS79gs->Columns(CExen).Text() != exemptions_.GetText(Value(int(Exenta)))) return;
    const QString name = ExemptStyle + ExemptStyleSuffix;
    // When AddStyleSet returns true, the set is taken as the last one in the list and its colours
    // are set once. Otherwise the existing set keeps its colours.
    if (ctrS79gs->AddStyleSet(name)) {
        qzgrid::StyleSet& style = ctrS79gs->StyleSetAt(ctrS79gs->StyleSetCount() - 1);
        style.foreColor = QColor(128, 0, 0);
        style.backColor = Qt::white;
    }
    // CMin2013 and the hidden columns are left out.
    for (int c : {CTipo, CCod, CIni, CFin, CObserv, CUnits, CMin, CExen})
        ctrS79gs->Columns(c).setCellStyleSet(name);
}

void ActivitiesTab::onGridFocus() {
    if (sheet_.reloadPending()) sheet_.reloadLists();
}

void ActivitiesTab::onConfirm() {
    // Qz_Enter_exec takes its flag by reference, so a named variable holding QzTrue is passed.
    Integer all = QzTrue;
    sheet_.Qz_Enter_exec(all);
}

// ---------------------------------------------------------------- buttons

void ActivitiesTab::reloadAll() {
    sheet_.markAndFinish();
}

void ActivitiesTab::openActivityForm(const QString& mode, Integer number) {
    // The form gets local copies of the mode, the taxpayer, the number and the current row's type.
    callForm([&] {
        QString m = mode;
        Currency c = cuit();
        Integer nro = number;
        Integer type = rowValue(CTipo).toInteger();
        TIBACTIV::QZObjDsp(m, c, nro, type);
    });
}

void ActivitiesTab::U12V0I2() {
    Currency c = cuit();
    Integer next = 0;
    // next receives the number that the insert form is opened with.
    sheet_.callOtherForm([&] { PTRAEULTACT_MOD::Execute(c, next); });
    // For example, next 100 is above 99, so the message is shown and no form opens.
    if (next > MaxActivities) {
        qzui::MsgBox(QStringLiteral("No se pueden cargar más de 99 Actividades"),
                     qzui::vbInformation | qzui::vbOKOnly);
        return;
    }
    openActivityForm(QStringLiteral("INS"), next);
}

void ActivitiesTab::U13V0I2() {
    // With nothing selected (number 0) only the redisplay runs.
    if (selectedNro_ > 0) openActivityForm(QStringLiteral("UPD"), selectedNro_);
    sheet_.redisplay();
}

void ActivitiesTab::U14V0I2() {
    if (selectedNro_ > 0) {
        Currency c = cuit();
        Integer nro = selectedNro_;
        Integer used = 0;
        // A non-zero used blocks the delete and shows the declarations message.
        sheet_.callOtherForm([&] { PCHEQUEAACT_MOD::Execute(c, nro, used); });
        if (used != 0) {
            qzui::MsgBox(QStringLiteral("Esta Actividad tiene DDJJ... debe eliminar DDJJ primero"),
                         qzui::vbInformation | qzui::vbOKOnly);
        } else {
            sheet_.callOtherForm([&] { deleteActivity(c, nro, selectedCode_); });
        }
        // Reloads after either path, whether the delete ran or not.
        reloadAll();
    }
    sheet_.redisplay();
}

bool ActivitiesTab::deleteActivity(Currency c, Integer nro, Long code) {
    try {
        // Both steps run inside tx. Every failure returns before commit, so the transaction is
        // left uncommitted.
        qzdb::Transaction tx(*Qz_db);
        Integer removeLines = 1;
        PAGREGAACTESP_MOD::Execute(c, nro, code, removeLines);
        // PAGREGAACTESP_MOD reports failure through lastRunFailed, not through its arguments.
        if (PAGREGAACTESP_MOD::lastRunFailed()) return false;
        if (!PBORRAACT_MOD::Execute(c, nro).written) return false;
        tx.commit();
        return true;
    } catch (const qzdb::DbError& e) {
        Integer status = 0;
        QZ_LOCFU_MOD::ShowDbError(status, e);
        return false;
    }
}
