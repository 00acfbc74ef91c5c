/*
 * Runs the activity browser over ACTIVIDADES through index IACTIVIDADES. On each reload,
 * beforeLoad builds the Like pattern. loadRowVariables then fills each row, looking up heading
 * texts in ACTRUBRO and ACTSRUBRO, rowPasses keeps the matching rows, and rowAdded counts them.
 * rowChanged copies the current row into the boxes under the grid. startEvent opens the two lookup
 * tables and onUnload closes them; loadRowVariables leaves the texts empty when a lookup is not
 * open.
 */
#include "reference/WACTIVIDADES.h"

#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Place.h"
#include "platform/system/FontMap.h"
#include "platform/types/VbText.h"
#include "reference/NomenImport.h"
#include "reference/WACTUALNOMEN.h"
#include "runtime/FieldValue.h"
#include "runtime/Globals.h"
#include "runtime/qz_stdfu_mod.h"
#include "runtime/qz_strf_mod.h"

namespace {

// Grid columns, in order; 8 to 11 are hidden and feed the boxes under the grid.
enum Column {
    // Each enumerator is a grid column index in the same order as the setGrid list, and rowValue
    // and setRowValue use these indexes; ColumnCount is the number of columns, 12.
    ColActCod,
    ColActAlic,
    ColActDes,
    ColActObs,
    ColAlic09,
    ColAlic10,
    ColAlic11,
    ColAlic12,
    ColRubDet,
    ColSRubDet,
    ColRubNota,
    ColActMarca,
    ColumnCount
};

// Both pictures are read once at static initialisation: RatePicture formats the rate column and
// boxes, CountPicture the code column and the found count.
const QString RatePicture = qzfield::rate().picture;
const QString CountPicture = qzfield::number(6).picture;

QLabel* label(QWidget* parent, const QString& text, const QRect& twips) {
    return qzui::placeLabel(parent, text, twips);
}

// Every box under the grid only mirrors the current row, so it is read-only; a maxLength of 0
// leaves Qt's default limit in place.
QLineEdit* lockedBox(QWidget* parent, const QString& name, const QRect& twips, int maxLength = 0) {
    auto* b = qzui::place<QLineEdit>(parent, name, twips);
    b->setReadOnly(true);
    if (maxLength > 0) b->setMaxLength(maxLength);
    return b;
}

QLineEdit* rateBox(QWidget* parent, const QString& name, const QRect& twips) {
    // Rate boxes are right-aligned and take at most five characters.
    QLineEdit* b = lockedBox(parent, name, twips, 5);
    b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return b;
}

QLineEdit* textLine(QWidget* parent, const QString& name, const QRect& twips) {
    QLineEdit* b = lockedBox(parent, name, twips);
    // Without a frame the heading texts read as plain lines under the label.
    b->setFrame(false);
    return b;
}

QPlainTextEdit* multiLine(QWidget* parent, const QString& name, const QRect& twips) {
    auto* b = qzui::place<QPlainTextEdit>(parent, name, twips);
    b->setReadOnly(true);
    // Tab moves the focus on instead of being taken by the editor.
    b->setTabChangesFocus(true);
    return b;
}

QPushButton* pictureButton(QWidget* parent, const QString& name, const QString& tip, const QRect& twips) {
    return qzui::placeButton(parent, name, tip, twips);
}

QString rateText(const qzdb::Value& v) {
    // The value goes through Currency before the picture is applied, so every rate box shows the
    // same fixed format.
    return qz_stdfu_mod::FormatWithPicture(v.toCurrency(), RatePicture);
}

}  // namespace

WACTIVIDADES::WACTIVIDADES() : WorkPanel(QStringLiteral("WACTIVIDADES")) {
    // The menu commands and the buttons reach the same routines; the Buscar command takes the
    // typed text and shows it, while the search button asks for a reload.
    addMenuCommand(QStringLiteral("&Seleccionar"), QStringLiteral("Seleccionar"), [this] { U11V0J2(); });
    addMenuCommand(QStringLiteral("Buscar"), QStringLiteral("Buscar"), [this] {
        takeOverSearchText();
        DSV();
    });
    addMenuCommand(QStringLiteral("Actualizar"), QStringLiteral("Actualizar"), [this] { U12V0J2(); });
    setWindowTitle(QStringLiteral("Consulta de Actividades"));
    const QFont boxFont = qzsys::mappedFont(QStringLiteral("Courier New"), 9);

    label(this, QStringLiteral("Buscar"), {240, 255, 900, 285});
    edtQZVActdes1 = qzui::place<QLineEdit>(this, QStringLiteral("edtQZVActdes1"), {1200, 210, 5400, 330});
    // The search text is capped at 50 characters.
    edtQZVActdes1->setMaxLength(50);
    edtQZVActdes1->setFont(boxFont);
    Btn_bactividad = pictureButton(this, QStringLiteral("Btn_bactividad"), QStringLiteral("Buscar"),
                                   {6720, 120, 600, 480});

    auto* found = qzui::place<QGroupBox>(this, QString(), {7560, 0, 1500, 660});
    found->setTitle(QStringLiteral("Encontrados"));
    // The count box is placed in the group box's own coordinates, not the panel's.
    edtQZVContt = lockedBox(found, QStringLiteral("edtQZVContt"), {120, 270, 1260, 300}, 6);
    edtQZVContt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edtQZVContt->setFont(boxFont);

    ctrS7gs = qzui::place<qzgrid::DataGrid>(this, QStringLiteral("ctrS7gs"), {240, 720, 9180, 3120});

    label(this, QStringLiteral("De la Linea seleccionada -->"), {240, 3960, 2640, 285});
    label(this, QStringLiteral("Alícuotas"), {2940, 3960, 900, 285});
    label(this, QStringLiteral("Gral hasta2012"), {3840, 3900, 1380, 285});
    edtQZVActalic = rateBox(this, QStringLiteral("edtQZVActalic"), {3960, 4200, 900, 300});
    // The year labels are kept as members so that rowChanged can show or hide those for 2009 to
    // 2011 according to the line's mark.
    Ali2009 = label(this, QStringLiteral("2009"), {5520, 3900, 900, 285});
    Ali2009->setObjectName(QStringLiteral("Ali2009"));
    edtQZVActalic09 = rateBox(this, QStringLiteral("edtQZVActalic09"), {5280, 4200, 900, 300});
    Ali2010 = label(this, QStringLiteral("2010"), {6600, 3900, 900, 285});
    Ali2010->setObjectName(QStringLiteral("Ali2010"));
    edtQZVActalic10 = rateBox(this, QStringLiteral("edtQZVActalic10"), {6360, 4200, 900, 300});
    Ali2011 = label(this, QStringLiteral("2011"), {7680, 3900, 900, 285});
    Ali2011->setObjectName(QStringLiteral("Ali2011"));
    edtQZVActalic11 = rateBox(this, QStringLiteral("edtQZVActalic11"), {7440, 4200, 900, 300});
    Ali2012 = label(this, QStringLiteral("Gral desde 2013"), {8520, 3900, 1560, 285});
    Ali2012->setObjectName(QStringLiteral("Ali2012"));
    edtQZVActalic12 = rateBox(this, QStringLiteral("edtQZVActalic12"), {8640, 4200, 900, 300});

    label(this, QStringLiteral("Rubro"), {240, 4620, 1200, 285});
    edtQZVRubdet = textLine(this, QStringLiteral("edtQZVRubdet"), {1440, 4590, 8040, 285});
    edtQZVRubnota = textLine(this, QStringLiteral("edtQZVRubnota"), {1440, 4875, 8040, 285});
    // The law note is shown in red; the palette is copied, so only this box changes.
    QPalette red = edtQZVRubnota->palette();
    red.setColor(QPalette::Text, Qt::red);
    edtQZVRubnota->setPalette(red);
    label(this, QStringLiteral("Sub - Rubro"), {240, 5190, 1200, 285});
    edtQZVSrubdet = textLine(this, QStringLiteral("edtQZVSrubdet"), {1440, 5160, 8040, 285});
    label(this, QStringLiteral("Descripción"), {240, 5520, 1200, 285});
    edtQZVActdes = multiLine(this, QStringLiteral("edtQZVActdes"), {1440, 5490, 3960, 1140});
    label(this, QStringLiteral("Observaciones"), {5520, 5520, 1380, 285});
    edtQZVActobs = multiLine(this, QStringLiteral("edtQZVActobs"), {6960, 5490, 2520, 1140});

    Btn_seleccionar = pictureButton(this, QStringLiteral("Btn_seleccionar"),
                                    QStringLiteral("Seleccionar Actividad"), {9660, 720, 720, 660});
    Btn_actual = pictureButton(this, QStringLiteral("Btn_actual"), QStringLiteral("Actualizar"),
                               {9660, 1560, 720, 660});
    Btn_cancel =
        pictureButton(this, QStringLiteral("Btn_cancel"), QStringLiteral("Cancelar"), {9660, 3180, 720, 660});
    setCancelButton(Btn_cancel);

    setSource(QStringLiteral("ACTIVIDADES"), QStringLiteral("IACTIVIDADES"));
    // The entries must stay in the order of the Column enum, since rows are read and written by
    // those indexes; the last four have width 0.
    setGrid(
        ctrS7gs,
        {
            {"ActCod", "Código", qzfield::longint(6, CountPicture), 1430, "A1ActCod", nullptr, true},
            {"ActAlic", "Alic", qzfield::money(5, 2, RatePicture), 1430, "A3ActAlic", nullptr, true},
            {"ActDes", "Descripción", qzfield::text(254), 47255, "A2ActDes", nullptr, true},
            {"ActObs", "Observaciones", qzfield::text(254), 47255, "A8ActObs", nullptr, true},
            {"ActAlic09", "Alíc 2009", qzfield::money(5, 2, RatePicture), 1800, "A9ActAlic09", nullptr, true},
            {"ActAlic10", "Alíc 2010", qzfield::money(5, 2, RatePicture), 1800, "A10ActAlic10", nullptr,
             true},
            {"ActAlic11", "Alic 2011", qzfield::money(5, 2, RatePicture), 1800, "A11ActAlic11", nullptr,
             true},
            {"ActAlic12", "Alic 2013", qzfield::money(5, 2, RatePicture), 1800, "A12ActAlic12", nullptr,
             true},
            {"RubDet", "Detalle del rubro", qzfield::text(212), 0, "A16RubDet", nullptr, true},
            {"SRubDet", "Detalle del Subbrubro", qzfield::text(180), 0, "A18SRubDet", nullptr, true},
            {"RubNota", "Aclaracion Ley", qzfield::text(206), 0, "A17RubNota", nullptr, true},
            {"ActMarca", "Act Marca", qzfield::code(2), 0, "A13ActMarca", nullptr, true},
        },
        false);
    // The columns from RubDet onward are hidden; their values still travel with each row and reach
    // the boxes below through rowChanged.
    for (int c = ColRubDet; c < ColumnCount; ++c) ctrS7gs->Columns(c).setVisible(false);
    // The search box is tied to AV5Actdes1, the variable that beforeLoad and rowPasses read.
    addFilter(edtQZVActdes1, AV5Actdes1, QStringLiteral("AV5Actdes1"));

    addButton(Btn_bactividad, [this] { requestRefresh(); });
    addButton(Btn_seleccionar, [this] { U11V0J2(); });
    addButton(Btn_actual, [this] { U12V0J2(); });
    addButton(Btn_cancel, [this] { requestClose(); });
}

WACTIVIDADES::~WACTIVIDADES() = default;

Integer WACTIVIDADES::QZObjDsp(Long& AV10Actcod, Integer& AV23Opcion) {
    auto& f = instance<WACTIVIDADES>();
    // Binds the caller's code and option to the panel's variables and waits until the panel
    // closes.
    return f.displayWaiting({{f.AV10Actcod, AV10Actcod}, {f.AV23Opcion, AV23Opcion}});
}

Qt::WindowFlags WACTIVIDADES::subWindowFlags() const {
    return fixedBorderFlags();
}

void WACTIVIDADES::qz_Init_all() {
    // Each showing starts with no search text, a zero count and an empty search box.
    AV10Actcod = 0;
    AV23Opcion = 0;
    AV5Actdes1.clear();
    AV6Contt = 0;
    edtQZVActdes1->clear();
}

void WACTIVIDADES::loadPictures() {
    setIconPicture(QStringLiteral("korvat.ico"));
    setPicture(Btn_bactividad, QStringLiteral(".\\Buscar4.jpg"));
    setPicture(Btn_seleccionar, QStringLiteral(".\\Seleccionar.jpg"));
    setPicture(Btn_actual, QStringLiteral(".\\Importar.jpg"));
    setPicture(Btn_cancel, QStringLiteral(".\\Cancelar2.bmp"));
}

void WACTIVIDADES::startEvent() {
    edtQZVActdes1->setEnabled(true);
    // The lookup tables stay open read-only while the panel is shown, so each row needs only a
    // Seek. The indexes are set here because the Seeks in loadRowVariables use them: RubLet for
    // headings, and SRubCod with RubLet for sub-headings.
    rubros_ = Qz_db->OpenRecordset(QStringLiteral("ACTRUBRO"), qzdb::dbReadOnly);
    rubros_->SetIndex(QStringLiteral("IACTRUBRO"));
    subrubros_ = Qz_db->OpenRecordset(QStringLiteral("ACTSRUBRO"), qzdb::dbReadOnly);
    subrubros_->SetIndex(QStringLiteral("IACTSRUBRO"));
    // With option 1 the panel only browses and nothing can be selected.
    Btn_seleccionar->setEnabled(AV23Opcion != 1);
    // Shows the search text and the count before the first load.
    DSV();
}

void WACTIVIDADES::closeLookups() {
    // After reset the pointers are null, so a second call skips the Close calls.
    if (rubros_) rubros_->Close();
    if (subrubros_) subrubros_->Close();
    rubros_.reset();
    subrubros_.reset();
}

void WACTIVIDADES::onUnload() {
    closeLookups();
    // The lookups are closed before the base unload runs.
    WorkPanel::onUnload();
}

void WACTIVIDADES::SAV() {
    AV6Contt = 0;
}

void WACTIVIDADES::showCount() {
    edtQZVContt->setText(qz_stdfu_mod::FormatWithPicture(double(AV6Contt), CountPicture));
}

void WACTIVIDADES::DSV() {
    // The search text is shown upper-case; it is written only when it differs, so an unchanged box
    // is not reset.
    const QString upper = AV5Actdes1.toUpper();
    if (edtQZVActdes1->text() != upper) edtQZVActdes1->setText(upper);
    showCount();
}

void WACTIVIDADES::takeOverSearchText() {
    AV5Actdes1 = edtQZVActdes1->text().toUpper();
}

void WACTIVIDADES::beforeLoad() {
    // The count starts at zero on each reload, and the pattern is built once per load rather than
    // once per row.
    AV6Contt = 0;
    // A "[" without its "]" is matched literally by Like, so no search text can fail here.
    pattern_ = qz_stdfu_mod::MakeLikePattern(QStringLiteral("%") + AV5Actdes1);
    DSV();
}

bool WACTIVIDADES::rowPasses() {
    // A blank search text accepts every row without matching; otherwise trailing spaces are cut
    // from the description before Like tests it.
    if (AV5Actdes1.trimmed().isEmpty()) return true;
    return qzvb::Like(qz_strf_mod::RTrim(rowValue(ColActDes).toText()), pattern_);
}

void WACTIVIDADES::rowAdded() {
    // The count is shown as each row is kept, so it grows while the list loads.
    ++AV6Contt;
    showCount();
}

void WACTIVIDADES::loadRowVariables(const qzdb::Recordset& source) {
    if (source.tableName().compare(QLatin1String("ACTIVIDADES"), Qt::CaseInsensitive) != 0) {
        WorkPanel::loadRowVariables(source);  // a scratch row: every column is there
        return;
    }
    // The entries in sourceFields line up with ColActCod to ColAlic12, so field c goes into column
    // c. A null description or observation becomes an empty string and a null rate or code becomes
    // 0; for example, a missing ActAlic09 shows as 0.
    static const char* const sourceFields[] = {"ActCod",    "ActAlic",   "ActDes",    "ActObs",
                                               "ActAlic09", "ActAlic10", "ActAlic11", "ActAlic12"};
    for (int c = ColActCod; c <= ColAlic12; ++c) {
        const qzdb::Value v = source.Field(QString::fromLatin1(sourceFields[c]));
        setRowValue(c, v.isNull() ? qzdb::Value(c == ColActDes || c == ColActObs ? qzdb::Value(QString())
                                                                                 : qzdb::Value(0))
                                  : v);
    }
    // ActMarca is stored as text because rowChanged compares it with "A".
    setRowValue(ColActMarca, source.Field(QStringLiteral("ActMarca")).toText());

    // The heading texts; a heading or sub-heading that is missing gives empty texts.
    const QString rubLet = source.Field(QStringLiteral("RubLet")).toText();
    const Integer sRubCod = source.Field(QStringLiteral("SRubCod")).toInteger();
    QString rubDet, rubNota, sRubDet;
    if (rubros_) {
        rubros_->Seek(QStringLiteral("="), {rubLet});
        if (!rubros_->NoMatch()) {
            rubDet = rubros_->Field(QStringLiteral("RubDet")).toText();
            rubNota = rubros_->Field(QStringLiteral("RubNota")).toText();
        }
    }
    if (subrubros_) {
        // The key order, sub-heading code and then heading letter, has to match IACTSRUBRO.
        subrubros_->Seek(QStringLiteral("="), {int(sRubCod), rubLet});
        if (!subrubros_->NoMatch()) sRubDet = subrubros_->Field(QStringLiteral("SRubDet")).toText();
    }
    Qz_db->Idle();
    setRowValue(ColRubDet, rubDet);
    setRowValue(ColSRubDet, sRubDet);
    setRowValue(ColRubNota, rubNota);
}

void WACTIVIDADES::rowChanged() {
    // On an empty list every box is cleared instead of reading a row that is not there.
    const bool empty = listEmpty();
    auto text = [&](int c) { return empty ? QString() : qz_strf_mod::RTrim(rowValue(c).toText()); };
    auto rate = [&](int c) { return empty ? QString() : rateText(rowValue(c)); };
    edtQZVActdes->setPlainText(text(ColActDes));
    edtQZVActobs->setPlainText(text(ColActObs));
    edtQZVRubdet->setText(text(ColRubDet));
    edtQZVSrubdet->setText(text(ColSRubDet));
    edtQZVRubnota->setText(text(ColRubNota));
    edtQZVActalic->setText(rate(ColActAlic));
    edtQZVActalic09->setText(rate(ColAlic09));
    edtQZVActalic10->setText(rate(ColAlic10));
    edtQZVActalic11->setText(rate(ColAlic11));
    edtQZVActalic12->setText(rate(ColAlic12));
    // The by-year rates only mean something for a line marked "A".
    const bool byYear = text(ColActMarca) == QLatin1String("A");
    // The general-rate boxes and the "Gral desde 2013" label are not in this list and stay
    // visible.
    for (QWidget* w : std::initializer_list<QWidget*>{Ali2009, Ali2010, Ali2011, edtQZVActalic09,
                                                      edtQZVActalic10, edtQZVActalic11}) {
        w->setVisible(byYear);
    }
}

void WACTIVIDADES::U11V0J2() {
    takeOverSearchText();
    // An empty list gives 0; otherwise the code of the current row is the one handed back.
    AV10Actcod = listEmpty() ? 0 : rowValue(ColActCod).toLong();
    requestClose();
}

void WACTIVIDADES::U12V0J2() {
    // Taking the typed text here keeps it as the search text for the next reload.
    takeOverSearchText();
    // The update panel returns at once; this list shows its rows after the next reload.
    WACTUALNOMEN::QZObjDsp();
}
