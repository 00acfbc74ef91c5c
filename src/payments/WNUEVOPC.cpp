/*
 * Handles one monthly return's payments on account and the taxpayer's fiscal-credit grants as two
 * tabs of a ListSheet. Each tab is a ListTab with its own grid and button bar. QZObjDsp puts the
 * caller's CUIT, name, period and page into the single instance. startRoutine opens the read-only
 * regime table first, copies the period into workYear, workMonth and workSequence (U18V4Q3), then
 * loads both lists. The payments list is keyed by CUIT plus that period and the grants list by
 * CUIT alone, and grant rows read their regime data from regimes_. Payment commands open
 * TIBPAGACUE on a line number; grant commands open TIBBENEF on a year with the return's key, then,
 * except for DSP, mark the grants list and reload.
 */
#include "payments/WNUEVOPC.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>

#include "frame/forms/PictureNames.h"
#include "frame/forms/Restore.h"
#include "payments/PPAGOACTATRAE_MOD.h"
#include "payments/PaymentCodes.h"
#include "payments/TIBBENEF.h"
#include "payments/TIBPAGACUE.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Place.h"
#include "platform/system/FontMap.h"
#include "runtime/FieldValue.h"
#include "runtime/Globals.h"
#include "runtime/qz_stdfu_mod.h"

using qzdb::Value;

namespace {

const QString CuitPicture = qzfield::cuit().picture;
const QString AmountPicture = qzfield::amount().picture;
const QString YearPicture = qzfield::year().picture;
const QString MonthPicture = qzfield::month().picture;

// Table names are compared without case, as in the other panels.
bool isTable(const qzdb::Recordset& rs, const char* table) {
    return rs.tableName().compare(QLatin1String(table), Qt::CaseInsensitive) == 0;
}

// Empties the list before adding, so each preparation starts from the codes alone.
void fillCodes(QZDCJET& list, const QList<payments::CodeCaption>& codes) {
    list.Clear();
    for (const payments::CodeCaption& c : codes) list.AddItem(Value(int(c.code)), c.caption);
}

// A tab's page: the grey inner panel with its white title, the grid and the bar of buttons
// at the grid's right. Returns the inner panel, which holds the buttons.
QFrame* tabPage(QWidget* page, const char* inner, const QString& caption, int captionWidth,
                const char* gridName, qzgrid::DataGrid*& grid) {
    auto* panel = qzui::place<QFrame>(page, QString::fromLatin1(inner), QRect(60, 60, 8310, 3930));
    // The selector names the frame, so the grey reaches only this panel. A bare QFrame selector
    // would also paint the label inside, since QLabel is a QFrame.
    panel->setStyleSheet(
        QStringLiteral("QFrame#%1 { background-color: #808080; }").arg(QLatin1String(inner)));
    QLabel* l = qzui::placeLabel(panel, caption, QRect(165, 105, captionWidth, 285));
    l->setFont(qzsys::mappedFont(QStringLiteral("Tahoma"), 12, true));
    l->setStyleSheet(QStringLiteral("color: white;"));
    // The grid is created here and handed back through the reference parameter, which is how each
    // tab's grid member gets set.
    grid = qzui::place<qzgrid::DataGrid>(panel, QString::fromLatin1(gridName), QRect(165, 540, 6750, 3000));
    qzui::placeShape(panel, QRect(7200, 540, 780, 3000), QColor(0xc0, 0xc0, 0xc0), QColor(0x80, 0x80, 0x80));
    return panel;
}

// Every bar button shares the same left edge and square size; only the top differs.
QPushButton* barButton(QWidget* panel, const char* name, const QString& toolTip, int top) {
    return qzui::placeButton(panel, QString::fromLatin1(name), toolTip, QRect(7275, top, 645, 645));
}

}  // namespace

// ---------------------------------------------------------------- the payments list

class WNUEVOPC::PaymentsTab : public ListTab {
public:
    // The column numbers follow the order of the column list below; rowValue and the hidden-column
    // loop depend on that order.
    enum Column { CAno, CMes, CSec, CCuit, CNro, CTipo, CImp, CDel, CLiqNro, CLiqAno, CFecPag, CConcep };

    PaymentsTab(WNUEVOPC& panel, QWidget* page) : ListTab(panel, page), panel_(panel) {
        QFrame* inner = tabPage(page, "Rect18", QStringLiteral("Pago a Cuenta"), 2400, "ctrS21gs", grid);
        panel.Btn_agregar1 = barButton(inner, "Btn_agregar1", QStringLiteral("Agregar Pago a cuenta"), 615);
        panel.Btn_modificar1 =
            barButton(inner, "Btn_modificar1", QStringLiteral("Modificar Pago a Cuenta"), 1335);
        panel.Btn_borrar1 = barButton(inner, "Btn_borrar1", QStringLiteral("Eliminar Pago a Cuenta"), 2040);

        QList<PanelColumn> columns = {
            {"DJMAno", "DJM Año", qzfield::integer(4, YearPicture), 0, "DJMAno"},
            {"DJMMes", "DJM Mes", qzfield::integer(2, MonthPicture), 0, "DJMMes"},
            {"DJMSec", "DJM Secuencia", qzfield::digit(), 0, "DJMSec"},
            {"IbCuit", "Ib Cuit", qzfield::money(13, 0, CuitPicture), 0, "IbCuit"},
            {"IbPagaCueNro", "Nro", qzfield::integer(4, YearPicture), 500, "IbPagaCueNro"},
            {"IbPagaCueTipo", "Tipo", qzfield::integer(2), 2000, "IbPagaCueTipo"},
            {"IbPagaCueImp", "Importe", qzfield::money(10, 2, AmountPicture), 1100, "IbPagaCueImp"},
            {"IbPagaCueLiqDel", "Deleg.", qzfield::integer(2), 1400, "IbPagaCueLiqDel"},
            {"IbPagaCueLiqNro", "Nro Liquidación", qzfield::number(6), 1300, "IbPagaCueLiqNro"},
            {"IbPagaCueLiqAno", "Año", qzfield::integer(4, YearPicture), 600, "IbPagaCueLiqAno"},
            {"IbPagaCueFecPag", "Fecha Pago", qzfield::date(), 1100, "IbPagaCueFecPag"},
            {"IbPagaCueConcep", "Concepto", qzfield::text(50), 3000, "IbPagaCueConcep"},
        };
        columns[CTipo].source = &panel.paymentTypes_;
        columns[CDel].source = &panel.offices_;
        setSource(QStringLiteral("IBPAGACUE"), QStringLiteral("IIBPAGACUE"));
        // The prefix reads the work period at each load, so it must be set (U18V4Q3) before the
        // first load.
        setKeyPrefix([this] {
            return QList<Value>{Value(panel_.frAV7Ibcuit), Value(int(panel_.workYear)),
                                Value(int(panel_.workMonth)), Value(int(panel_.workSequence))};
        });
        setGrid(grid, columns, true);
        // The return key is the same on every row, so those columns stay hidden.
        for (int c : {CAno, CMes, CSec, CCuit}) grid->Columns(c).setVisible(false);

        addButton(panel.Btn_agregar1, [&panel] { panel.U11V4Q3(); });
        addButton(panel.Btn_modificar1, [&panel] { panel.U12V4Q3(); });
        addButton(panel.Btn_borrar1, [&panel] { panel.U13V4Q3(); });
    }

    // The line number of the current row, which modify and delete hand to TIBPAGACUE.
    Integer line() const { return Integer(rowValue(CNro).toInt64()); }
    using ListTab::callForm;

    qzgrid::DataGrid* grid = nullptr;

private:
    WNUEVOPC& panel_;
};

// ---------------------------------------------------------------- the grants list

class WNUEVOPC::GrantsTab : public ListTab {
public:
    // The column numbers follow the order of the column list given to setGrid.
    enum Column { CAno, CImpu, CNro, CDesde, CHasta, CUsado, CCredFisImp, CPorc, CDesc, CCuit };

    GrantsTab(WNUEVOPC& panel, QWidget* page) : ListTab(panel, page), panel_(panel) {
        QFrame* inner = tabPage(page, "Rect38", QStringLiteral("Crédito Fiscal"), 2400, "ctrS41gs", grid);
        panel.Btn_nuevo2 = barButton(inner, "Btn_nuevo2", QStringLiteral("Nuevo Crédito Fiscal"), 615);
        panel.Btn_modificar2 =
            barButton(inner, "Btn_modificar2", QStringLiteral("Modificar Crédito Fiscal"), 1350);
        panel.Btn_borrar2 = barButton(inner, "Btn_borrar2", QStringLiteral("Eliminar Crédito Fiscal"), 2055);
        panel.Btn_detalle = barButton(inner, "Btn_detalle", QStringLiteral("Visualizar Detalle"), 2760);

        // The credit used stands under "Crédito disponible" and the credit granted under "Aplicado".
        setSource(QStringLiteral("IBBENEF"), QStringLiteral("IIBBENEF"));
        // The prefix is the CUIT alone, so the list holds the taxpayer's grants of every year, not
        // only those of this return's year.
        setKeyPrefix([this] { return QList<Value>{Value(panel_.frAV7Ibcuit)}; });
        setGrid(
            grid,
            {
                {"IbBenefAno", "Año", qzfield::integer(4, YearPicture), 600, "IbBenefAno"},
                {"IbBenefImpu", "Imp.Deter.Anual", qzfield::money(10, 2, AmountPicture), 1400, "IbBenefImpu"},
                {"IbCredFisNro", "Ib Cred Fis Nro", qzfield::integer(2, MonthPicture), 0, "IbCredFisNro"},
                {"IbCredFisDesde", "Ib Cred Fis Desde", qzfield::integer(4, YearPicture), 0,
                 "IbCredFisDesde"},
                {"IbCredFisHasta", "Ib Cred Fis Hasta", qzfield::integer(4, YearPicture), 0,
                 "IbCredFisHasta"},
                {"IbBenefUsado", "Crédito disponible", qzfield::money(10, 2, AmountPicture), 1500,
                 "IbBenefUsado"},
                {"IbBenefCredFisImp", "Aplicado", qzfield::money(10, 2, AmountPicture), 1200,
                 "IbBenefCredFisImp"},
                {"IbCredFisPorc", "%", qzfield::integer(2, MonthPicture), 400, "IbCredFisPorc"},
                {"IbCredFisDesc", "Crédito", qzfield::text(30), 2500, "IbCredFisDesc"},
                {"IbCuit", "Ib Cuit", qzfield::money(13, 0, CuitPicture), 0, "IbCuit"},
            },
            false);
        // The regime number and years stay hidden. The regime number is still loaded, because the
        // regime lookup seeks by it.
        for (int c : {CNro, CDesde, CHasta, CCuit}) grid->Columns(c).setVisible(false);

        addButton(panel.Btn_nuevo2, [&panel] { panel.U14V4Q3(); });
        addButton(panel.Btn_modificar2, [&panel] { panel.U15V4Q3(); });
        addButton(panel.Btn_borrar2, [&panel] { panel.U16V4Q3(); });
        addButton(panel.Btn_detalle, [&panel] { panel.U17V4Q3(); });
    }

    Integer year() const { return Integer(rowValue(CAno).toInt64()); }

    qzgrid::DataGrid* grid = nullptr;

protected:
    // A grant takes its regime's description, percentage and years; a missing regime leaves
    // them empty and zero, the grant keeping its own regime number.
    void loadRowVariables(const qzdb::Recordset& source) override {
        if (!isTable(source, "IBBENEF")) {
            ListTab::loadRowVariables(source);
            return;
        }
        // Only these six columns are stored in IBBENEF; the other four come from the regime.
        for (int c : {CAno, CImpu, CNro, CUsado, CCredFisImp, CCuit}) {
            const Value v = source.Field(columns()[c].field);
            setRowValue(c, qzfield::fromStored(columns()[c].valueSpec.kind, v));
        }
        const QList<int> fromRegime = {CDesde, CHasta, CPorc, CDesc};
        // The regime columns are emptied first, so a grant without a regime never shows the
        // previous row's values.
        for (int c : fromRegime) setRowValue(c, qzfield::emptyValue(columns()[c].valueSpec.kind));
        // Before startRoutine opens the table, or after onUnload closes it, there is no recordset
        // and the regime columns stay empty.
        qzdb::Recordset* regimes = panel_.regimes_.get();
        if (!regimes) return;
        // Seeks on IIBCREDFIS with the grant's regime number. The regime fields are then read
        // under the same field names the columns use.
        regimes->Seek(QStringLiteral("="), {rowValue(CNro)});
        if (regimes->NoMatch() || regimes->isEOF()) return;
        for (int c : fromRegime)
            setRowValue(c,
                        qzfield::fromStored(columns()[c].valueSpec.kind, regimes->Field(columns()[c].field)));
    }

private:
    WNUEVOPC& panel_;
};

// ---------------------------------------------------------------- the panel

Integer WNUEVOPC::QZObjDsp(Currency& frAV7Ibcuit, QString& frAV8Ibrazon, Integer& frAV5Djmmes2,
                           Integer& frAV6Djmano2, Integer& frAV9Djmsec2, Integer& frAV15Pagina) {
    // Each member of the single instance is paired with the caller's variable, and displayWaiting
    // returns once the panel closes.
    auto& f = instance<WNUEVOPC>();
    return f.displayWaiting({{f.frAV7Ibcuit, frAV7Ibcuit},
                             {f.frAV8Ibrazon, frAV8Ibrazon},
                             {f.frAV5Djmmes2, frAV5Djmmes2},
                             {f.frAV6Djmano2, frAV6Djmano2},
                             {f.frAV9Djmsec2, frAV9Djmsec2},
                             {f.frAV15Pagina, frAV15Pagina}});
}

WNUEVOPC::WNUEVOPC() : ListSheet(QStringLiteral("WNUEVOPC")) {
    setWindowTitle(QStringLiteral("Carga Pago a Cuenta y Crédito Fiscal"));
    // The background label covers the whole panel; it is lowered further down so it sits behind
    // everything placed later.
    bmp3 = qzui::place<QLabel>(this, QStringLiteral("bmp3"), QRect(0, 0, 9795, 5880));

    const QFont boxFont = qzsys::mappedFont(QStringLiteral("Courier New"), 9);
    const QFont labelFont = qzsys::mappedFont(QStringLiteral("MS Sans Serif"), 8.25, true);
    qzui::placeLabel(this, QStringLiteral("Contribuyente"), QRect(210, 195, 1185, 195), labelFont);
    edtQZVIbcuit = qzui::placeBox(this, QStringLiteral("edtQZVIbcuit"), QRect(1500, 135, 1515, 315), boxFont,
                                  13, Qt::AlignRight);
    edtQZVIbrazon =
        qzui::placeBox(this, QStringLiteral("edtQZVIbrazon"), QRect(3060, 135, 5400, 315), boxFont, 50);
    qzui::placeShape(this, QRect(2505, 570, 3975, 450), QColor(0xd4, 0xd0, 0xc8), QColor(0x80, 0x80, 0x80));
    qzui::placeLabel(this, QStringLiteral("Periodo"), QRect(2730, 690, 660, 195), labelFont);
    edtQZVDjmmes2 = qzui::placeBox(this, QStringLiteral("edtQZVDjmmes2"), QRect(3570, 630, 360, 315), boxFont,
                                   2, Qt::AlignRight);
    qzui::placeLabel(this, QStringLiteral("/"), QRect(3945, 690, 105, 195), labelFont);
    edtQZVDjmano2 = qzui::placeBox(this, QStringLiteral("edtQZVDjmano2"), QRect(4065, 630, 570, 315), boxFont,
                                   4, Qt::AlignRight);
    qzui::placeLabel(this, QStringLiteral("Secuencia"), QRect(4950, 690, 915, 195), labelFont);
    edtQZVDjmsec2 = qzui::placeBox(this, QStringLiteral("edtQZVDjmsec2"), QRect(5985, 630, 255, 315), boxFont,
                                   1, Qt::AlignRight);
    for (QLineEdit* b : {edtQZVIbcuit, edtQZVIbrazon, edtQZVDjmmes2, edtQZVDjmano2, edtQZVDjmsec2})
        b->setReadOnly(true);
    // Each time the sequence text changes, the whole text is selected.
    connect(edtQZVDjmsec2, &QLineEdit::textChanged, edtQZVDjmsec2, [this] { edtQZVDjmsec2->selectAll(); });

    auto* strip = qzui::place<QFrame>(this, QStringLiteral("PaginasFrame"), QRect(210, 1185, 8535, 4485));
    strip->setFrameShape(QFrame::StyledPanel);
    // The tab bar only decides which page frame is shown; the pages are separate frames under it.
    Paginas = qzui::place<QTabBar>(this, QStringLiteral("Paginas"), QRect(210, 1185, 8535, 390));
    Paginas->setExpanding(false);
    const QStringList captions = {QStringLiteral("Pago a Cuenta"), QStringLiteral("Crédito Fiscal")};
    for (int i = 0; i < captions.size(); ++i) {
        Paginas->addTab(captions[i]);
        // Tab data 1 and 2 are the page numbers tabClicked reads; the frames are held 0-based in
        // qzfrPaginas.
        Paginas->setTabData(i, i + 1);  // the tab's tag: its page number
        auto* page = qzui::place<QFrame>(this, QStringLiteral("qzfrPaginas(%1)").arg(i + 1),
                                         QRect(255, 1590, 8460, 4050));
        page->setVisible(i == 0);
        qzfrPaginas.append(page);
    }
    connect(Paginas, &QTabBar::currentChanged, this, [this](int index) { tabClicked(index); });

    // The payments list first: a payment command reads it before the grants.
    payments_ = new PaymentsTab(*this, qzfrPaginas[0]);
    addTab(payments_);
    grants_ = new GrantsTab(*this, qzfrPaginas[1]);
    addTab(grants_);

    qzui::placeShape(this, QRect(8850, 1230, 780, 4425), QColor(0xc0, 0xc0, 0xc0), QColor(0x80, 0x80, 0x80));
    Btn_refresh = qzui::placeButton(this, QStringLiteral("Btn_refresh"), QStringLiteral("Actualizar Datos"),
                                    QRect(8940, 1335, 615, 615));
    Btn_cancel = qzui::placeButton(this, QStringLiteral("Btn_cancel"), QStringLiteral("Cancelar"),
                                   QRect(8940, 2100, 615, 615));
    setCancelButton(Btn_cancel);
    bmp3->lower();

    addSheetButton(Btn_refresh, [this] { refreshLists(); });
    addSheetButton(Btn_cancel, [this] { UnloadForm(); });
    // The same caption, such as "&Nuevo", is used for both a payment and a grant command; the
    // second argument keeps them apart.
    addSheetCommand(QStringLiteral("Agregar"), QStringLiteral("Agregar"), [this] { U19V4Q2(); });
    addSheetCommand(QStringLiteral("&Nuevo"), QStringLiteral("AgregaPago"), [this] { U11V4Q3(); });
    addSheetCommand(QStringLiteral("&Eliminar"), QStringLiteral("BorraPago"), [this] { U13V4Q3(); });
    addSheetCommand(QStringLiteral("&Modificar"), QStringLiteral("ModifiPago"), [this] { U12V4Q3(); });
    addSheetCommand(QStringLiteral("&Nuevo"), QStringLiteral("AgregaCre"), [this] { U14V4Q3(); });
    addSheetCommand(QStringLiteral("&Modificar"), QStringLiteral("ModifiCre"), [this] { U15V4Q3(); });
    addSheetCommand(QStringLiteral("&Eliminar"), QStringLiteral("EliminaCre"), [this] { U16V4Q3(); });
    addSheetCommand(QStringLiteral("&Detalle"), QStringLiteral("Detalle"), [this] { U17V4Q3(); });
}

WNUEVOPC::~WNUEVOPC() = default;

ListTab* WNUEVOPC::paymentsList() const {
    return payments_;
}

ListTab* WNUEVOPC::grantsList() const {
    return grants_;
}

// ---------------------------------------------------------------- display

void WNUEVOPC::qz_Init_all() {
    // The work period and the line number start at 0 until U18V4Q3 and the commands set them.
    frAV7Ibcuit = Currency();
    frAV8Ibrazon.clear();
    frAV5Djmmes2 = frAV6Djmano2 = frAV9Djmsec2 = frAV15Pagina = 0;
    workYear = workMonth = workSequence = 0;
    IbPagaCueNro = 0;
    currentPage = 0;
}

void WNUEVOPC::prepareControls() {
    ListSheet::prepareControls();
    fillCodes(paymentTypes_, payments::paymentTypes());
    fillCodes(offices_, payments::settlementOffices());
    // The nesting count starts at 0 on each opening, so tabClicked is not left blocked from an
    // earlier one.
    tabChanges_ = 0;
    {
        // The blocker keeps the reset from reaching tabClicked, so the pages are shown by hand on
        // the next line.
        const QSignalBlocker quiet(Paginas);
        Paginas->setCurrentIndex(0);
    }
    for (int i = 0; i < qzfrPaginas.size(); ++i) qzfrPaginas[i]->setVisible(i == 0);
}

void WNUEVOPC::loadPictures() {
    setPicture(Btn_agregar1, QStringLiteral(".\\Nuevo1.bmp"));
    setPicture(Btn_modificar1, QStringLiteral(".\\Modificar2.jpg"));
    setPicture(Btn_borrar1, QStringLiteral(".\\Borrar2.bmp"));
    setPicture(Btn_nuevo2, QStringLiteral(".\\Nuevo1.bmp"));
    setPicture(Btn_modificar2, QStringLiteral(".\\Modificar2.jpg"));
    setPicture(Btn_borrar2, QStringLiteral(".\\Borrar2.bmp"));
    setPicture(Btn_detalle, QStringLiteral(".\\Detalle.jpg"));
    setPicture(Btn_refresh, QStringLiteral(".\\Refrescar1.jpg"));
    setPicture(Btn_cancel, QStringLiteral(".\\Cancelar2.bmp"));
    setPicture(bmp3, qzpictures::pictureName(qzpictures::kBackground));
}

void WNUEVOPC::startRoutine() {
    // The regime table is opened before the list sources, because each grant row looks up its
    // regime while it loads.
    regimes_ = Qz_db->OpenRecordset(QStringLiteral("IBCREDFIS"), qzdb::dbReadOnly);
    regimes_->SetIndex(QStringLiteral("IIBCREDFIS"));
    openListSources();
    U18V4Q3();
    // When closing was already requested, nothing is loaded; shownFlag is set and the panel
    // unloads.
    if (!closeRequest) {
        markLists();
        reloadLists();
        DSV4Q2();
        return;
    }
    shownFlag = QzTrue;
    UnloadForm();
}

void WNUEVOPC::onUnload() {
    if (regimes_) regimes_->Close();
    regimes_.reset();
    ListSheet::onUnload();
    paymentTypes_.Clear();
    offices_.Clear();
}

void WNUEVOPC::U18V4Q3() {
    // The year comes from frAV6Djmano2 and the month from frAV5Djmmes2; these three values become
    // the payments list's key prefix.
    workYear = frAV6Djmano2;
    workMonth = frAV5Djmmes2;
    workSequence = frAV9Djmsec2;
    // No caller hands in another page; anything but 2 shows the payments.
    Paginas->setCurrentIndex(frAV15Pagina == 2 ? 1 : 0);
    DSV4Q2();
}

void WNUEVOPC::DSV4Q2() {
    edtQZVIbcuit->setText(qz_stdfu_mod::FormatWithPicture(frAV7Ibcuit, CuitPicture));
    // The name is shown in capitals whatever case it is stored in.
    edtQZVIbrazon->setText(frAV8Ibrazon.toUpper());
    edtQZVDjmmes2->setText(qz_stdfu_mod::FormatWithPicture(double(frAV5Djmmes2), MonthPicture));
    edtQZVDjmano2->setText(qz_stdfu_mod::FormatWithPicture(double(frAV6Djmano2), YearPicture));
    edtQZVDjmsec2->setText(qz_stdfu_mod::FormatWithPicture(double(frAV9Djmsec2), qzfield::digit().picture));
}

void WNUEVOPC::tabClicked(int index) {
    // Re-entered calls stop at three levels deep, and an index of -1 (no tab) is ignored.
    if (tabChanges_ >= 3 || index < 0) return;
    const int page = Paginas->tabData(index).toInt();
    // currentPage is 0-based and the tab data 1-based. For example, clicking "Crédito Fiscal"
    // gives index 1 and page 2, which returns here only when currentPage is already 1.
    if (page == currentPage + 1) return;
    // nested holds tabChanges_ one higher while this call runs, which is what the depth test above
    // counts.
    qzforms::Restore<int> nested(tabChanges_, tabChanges_ + 1);
    if (Paginas->isVisible() && Paginas->isEnabled()) Paginas->setFocus();
    // Pending events run before the pages switch, and they may call tabClicked again inside the
    // depth limit.
    QCoreApplication::processEvents();
    // Only the frame of the chosen page stays visible; for page 2 that is qzfrPaginas[1].
    for (int i = 0; i < qzfrPaginas.size(); ++i) qzfrPaginas[i]->setVisible(i == page - 1);
    qzfrPaginas[page - 1]->update();
    currentPage = Integer(page - 1);
}

void WNUEVOPC::Qz_Enter_exec(Integer& ValCurrCell) {
    (void)ValCurrCell;
    // Only the grants list is reloaded here, and only when a grant command has marked it.
    if (grants_->reloadMark) reloadList(*grants_);
    if (closeRequest) UnloadForm();
}

// ---------------------------------------------------------------- commands

void WNUEVOPC::openPayment(const QString& mode, Integer line) {
    // The line is kept in a member and copied into locals, so the form's reference parameters
    // never reach the panel's period or line.
    IbPagaCueNro = line;
    payments_->callForm([this, mode] {
        QString m = mode;
        Currency cuit = frAV7Ibcuit;
        Integer year = workYear, month = workMonth, sequence = workSequence, number = IbPagaCueNro;
        TIBPAGACUE::QZObjDsp(m, cuit, year, month, sequence, number);
    });
}

void WNUEVOPC::openGrant(const QString& mode, Integer year) {
    // The year is captured by value, so the grant opened is the one chosen even if the list moves
    // meanwhile.
    callOtherForm([this, mode, year] {
        QString m = mode;
        Currency cuit = frAV7Ibcuit;
        Integer origin = year, returnYear = workYear, returnMonth = workMonth, returnSequence = workSequence;
        TIBBENEF::QZObjDsp(m, cuit, origin, returnYear, returnMonth, returnSequence);
    });
    // Display changes nothing, so the lists are not reloaded; the payments grid is only repainted
    // and the header shown again.
    if (mode == QLatin1String("DSP")) {
        payments_->grid->viewport()->update();
        DSV4Q2();
        return;
    }
    // After insert, update or delete, the grants list is marked and the lists reloaded, so the
    // changed grant and its used amount show.
    grants_->reloadMark = true;
    reloadLists();
    grants_->grid->viewport()->update();
}

void WNUEVOPC::U11V4Q3() {
    Integer next = 0;
    Currency cuit = frAV7Ibcuit;
    Integer year = workYear, month = workMonth, sequence = workSequence;
    // The line proposed for the new payment comes back in next and is handed to the insert.
    PPAGOACTATRAE_MOD::Execute(cuit, year, month, sequence, next);
    takeFocusBack();
    openPayment(QStringLiteral("INS"), next);
}

void WNUEVOPC::U12V4Q3() {
    // Modify and delete both act on the line of the payment list's current row.
    openPayment(QStringLiteral("UPD"), payments_->line());
}

void WNUEVOPC::U13V4Q3() {
    openPayment(QStringLiteral("DLT"), payments_->line());
}

void WNUEVOPC::U14V4Q3() {
    // An insert starts with year 0, and the grant form takes the year from the user.
    openGrant(QStringLiteral("INS"), 0);
}

void WNUEVOPC::U15V4Q3() {
    // Modify, delete and detail all act on the year of the grants list's current row.
    openGrant(QStringLiteral("UPD"), grants_->year());
}

void WNUEVOPC::U16V4Q3() {
    openGrant(QStringLiteral("DLT"), grants_->year());
}

void WNUEVOPC::U17V4Q3() {
    openGrant(QStringLiteral("DSP"), grants_->year());
}

void WNUEVOPC::U19V4Q2() {
    // "Agregar" only shows the header again.
    DSV4Q2();
}
