/*
 * Shows the localities of LOCALIDAD in ILOC1 order, narrowed by a name fragment, and hands the
 * current or chosen locality back through five caller variables. prepareControls copies the
 * caller's values, clears the choice flag and fills the province list that the Provincia column
 * uses. beforeLoad builds the name pattern once per read, rowPasses tests each row against it, and
 * rowChanged copies the row under the cursor into the parameters. In selection mode, onUnload puts
 * the copy back unless Seleccionar chose a row. Nuevo and Modificar open the locality form: a
 * replacement when one is set, otherwise TLOCALIDAD.
 */
#include "reference/WLOCALIDAD.h"

#include <QLabel>
#include <QPushButton>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Place.h"
#include "platform/system/FontMap.h"
#include "platform/types/VbText.h"
#include "reference/PLOCALTRAE_MOD.h"
#include "reference/Provinces.h"
#include "reference/TLOCALIDAD.h"
#include "runtime/FieldValue.h"
#include "runtime/Globals.h"
#include "runtime/qz_stdfu_mod.h"
#include "runtime/qz_strf_mod.h"

namespace {

// Function-local static holding the form given to setLocalityForm; it starts empty, and while it
// is empty openLocalityForm falls back to TLOCALIDAD.
WLOCALIDAD::LocalityForm& localityFormOverride() {
    static WLOCALIDAD::LocalityForm form;
    return form;
}

QLabel* label(QWidget* parent, const QString& text, const QRect& twips) {
    return qzui::placeLabel(parent, text, twips);
}

QPushButton* pictureButton(QWidget* parent, const QString& name, const QString& tip, const QRect& twips) {
    return qzui::placeButton(parent, name, tip, twips);
}

}  // namespace

WLOCALIDAD::WLOCALIDAD() : WorkPanel(QStringLiteral("WLOCALIDAD")) {
    addMenuCommand(QStringLiteral("&Seleccionar"), QStringLiteral("Seleccionar"), [this] { U11V052(); });
    addMenuCommand(QStringLiteral("&Nuevo"), QStringLiteral("Nuevo"), [this] { U12V052(); });
    addMenuCommand(QStringLiteral("&Modificar"), QStringLiteral("Modificar"), [this] { U13V052(); });
    setWindowTitle(QStringLiteral("Consulta de Localidades"));
    const QFont boxFont = qzsys::mappedFont(QStringLiteral("Courier New"), 9);

    label(this, QStringLiteral("Localidad"), {240, 255, 1000, 285});
    edtQZVLocdes2 = qzui::place<QLineEdit>(this, QStringLiteral("edtQZVLocdes2"), {1320, 210, 3600, 330});
    edtQZVLocdes2->setMaxLength(30);
    edtQZVLocdes2->setFont(boxFont);

    ctrS7gs = qzui::place<qzgrid::DataGrid>(this, QStringLiteral("ctrS7gs"), {240, 660, 7440, 3960});

    label(this, QStringLiteral("Cantidad de Localidades"), {240, 4815, 2300, 285});
    edtQZVCantidad = qzui::place<QLineEdit>(this, QStringLiteral("edtQZVCantidad"), {2580, 4770, 1080, 330});
    edtQZVCantidad->setReadOnly(true);
    edtQZVCantidad->setFocusPolicy(Qt::NoFocus);
    edtQZVCantidad->setAlignment(Qt::AlignRight);
    edtQZVCantidad->setFont(boxFont);

    Seleci =
        pictureButton(this, QStringLiteral("Seleci"), QStringLiteral("Seleccionar"), {7860, 660, 720, 660});
    Btn_nuevo = pictureButton(this, QStringLiteral("Btn_nuevo"), QStringLiteral("Nueva Localidad"),
                              {7860, 1440, 720, 660});
    Btn_modificar = pictureButton(this, QStringLiteral("Btn_modificar"),
                                  QStringLiteral("Modificar Localidad"), {7860, 2220, 720, 660});
    Btn_refresh = pictureButton(this, QStringLiteral("Btn_refresh"), QStringLiteral("Actualizar Datos"),
                                {7860, 3000, 720, 660});
    Btn_cancel =
        pictureButton(this, QStringLiteral("Btn_cancel"), QStringLiteral("Cancelar"), {7860, 3960, 720, 660});
    setCancelButton(Btn_cancel);

    setSource(QStringLiteral("LOCALIDAD"), QStringLiteral("ILOC1"));
    // These positions are what rowValue(0) to rowValue(3) read: 0 code, 1 province, 2 name, 3
    // postal code.
    setGrid(ctrS7gs,
            {
                {"LocCod", "Loc Cod", qzfield::count(2), 900, "A74LocCod", nullptr, true},
                {"LocProv", "Provincia", qzfield::count(2), 1800, "A77LocProv", &provinces_, true},
                {"LocDes", "Localidad", qzfield::text(30), 3150, "A75LocDes", nullptr, true},
                {"LocPos", "Cód. Postal", qzfield::code(10), 1200, "A76LocPos", nullptr, true},
            },
            true);
    addFilter(edtQZVLocdes2, AV10Locdes, QStringLiteral("AV10Locdes"));

    addButton(Seleci, [this] { U11V052(); });
    addButton(Btn_nuevo, [this] { U12V052(); });
    addButton(Btn_modificar, [this] { U13V052(); });
    addButton(Btn_refresh, [this] { requestRefresh(); });
    addButton(Btn_cancel, [this] { requestClose(); });
}

Integer WLOCALIDAD::QZObjDsp(QString& frAV8Locpos, Integer& frAV7Xforma, Integer& frAV5Loccod,
                             QString& frAV6Locdes, Integer& frAV9Locprov) {
    auto& f = instance<WLOCALIDAD>();
    // Each entry pairs a caller variable with the member of the same name on the single instance.
    return f.displayWaiting({{f.frAV8Locpos, frAV8Locpos},
                             {f.frAV7Xforma, frAV7Xforma},
                             {f.frAV5Loccod, frAV5Loccod},
                             {f.frAV6Locdes, frAV6Locdes},
                             {f.frAV9Locprov, frAV9Locprov}});
}

void WLOCALIDAD::setLocalityForm(LocalityForm form) {
    localityFormOverride() = std::move(form);
}

void WLOCALIDAD::qz_Init_all() {
    frAV8Locpos.clear();
    frAV7Xforma = 0;
    frAV5Loccod = 0;
    frAV6Locdes.clear();
    frAV9Locprov = 0;
    AV10Locdes.clear();
    AV11Cantidad = 0;
    edtQZVLocdes2->clear();
}

void WLOCALIDAD::prepareControls() {
    WorkPanel::prepareControls();
    // Snapshot of the parameters that onUnload restores when nothing is chosen; frAV7Xforma is
    // left out because it decides whether that restore happens.
    callerValues_ = {frAV8Locpos, frAV5Loccod, frAV6Locdes, frAV9Locprov};
    // Reset here so a choice made in an earlier use does not block the restore.
    chosen_ = false;
    // Cleared first so a second call does not list each province twice.
    provinces_.Clear();
    for (const Provinces::Province& p : Provinces::all())
        provinces_.AddItem(qzdb::Value(int(p.code)), p.name);
}

void WLOCALIDAD::loadPictures() {
    setIconPicture(QStringLiteral("korvat.ico"));
    setPicture(Seleci, QStringLiteral(".\\Seleccionar.jpg"));
    setPicture(Btn_nuevo, QStringLiteral(".\\Nuevo1.bmp"));
    setPicture(Btn_modificar, QStringLiteral(".\\Modificar2.jpg"));
    setPicture(Btn_refresh, QStringLiteral(".\\Refrescar1.jpg"));
    setPicture(Btn_cancel, QStringLiteral(".\\Cancelar2.bmp"));
}

void WLOCALIDAD::onUnload() {
    WorkPanel::onUnload();
    // A chooser closed without choosing leaves the caller's locality as it was.
    if (frAV7Xforma != 0 && !chosen_) {
        frAV8Locpos = callerValues_.locpos;
        frAV5Loccod = callerValues_.loccod;
        frAV6Locdes = callerValues_.locdes;
        frAV9Locprov = callerValues_.locprov;
    }
}

void WLOCALIDAD::DSV() {
    const QString filter = AV10Locdes.toUpper();
    // Only an unequal text is written back, so a box that already shows the capitalised filter is
    // left untouched.
    if (edtQZVLocdes2->text() != filter) edtQZVLocdes2->setText(filter);
    // The count is shown with the picture of a three-digit count.
    edtQZVCantidad->setText(qz_stdfu_mod::FormatWithPicture(double(AV11Cantidad), qzfield::count(3).picture));
}

void WLOCALIDAD::startEvent() {
    // Seleccionar appears only in selection mode; in browse mode the list hands back its current
    // row when closed.
    Seleci->setVisible(frAV7Xforma != 0);
    DSV();
}

void WLOCALIDAD::beforeLoad() {
    AV11Cantidad = 0;
    // Built once per read rather than for every row; the leading "%" lets the fragment match after
    // any leading text of the name.
    namePattern_ = qz_stdfu_mod::MakeLikePattern(QStringLiteral("%") + AV10Locdes);
    DSV();
}

bool WLOCALIDAD::rowPasses() {
    // A filter of only blanks lets every row through without testing the pattern; otherwise column
    // 2, the name with trailing blanks removed, must match it.
    return AV10Locdes.trimmed().isEmpty() ||
           qzvb::Like(qz_strf_mod::RTrim(rowValue(2).toText()), namePattern_);
}

void WLOCALIDAD::rowAdded() {
    // The counter is a 16-bit number, as the list's own variable was; it stops at its top.
    // The box shows it when the rows of this read are in (DSV).
    if (AV11Cantidad < 32767) ++AV11Cantidad;
}

void WLOCALIDAD::rowChanged() {
    // Each row change overwrites all four locality parameters, so in browse mode closing hands
    // back whichever row was last current.
    frAV8Locpos = rowValue(3).toText();
    frAV5Loccod = rowValue(0).toInteger();
    frAV6Locdes = rowValue(2).toText();
    frAV9Locprov = rowValue(1).toInteger();
    DSV();
}

void WLOCALIDAD::U11V052() {
    // The row under the cursor is copied first; a code below 1, as on an empty list, keeps the
    // list open.
    rowChanged();
    if (frAV5Loccod >= 1) {
        // Set before requestClose so that onUnload sees the choice and keeps these values.
        chosen_ = true;
        requestClose();
    }
}

void WLOCALIDAD::U12V052() {
    // frAV5Loccod is passed to PLOCALTRAE_MOD::Execute before the form opens in INS mode with
    // whatever code it then holds.
    PLOCALTRAE_MOD::Execute(frAV5Loccod);
    openLocalityForm(QStringLiteral("INS"));
}

void WLOCALIDAD::U13V052() {
    // Only the code is taken from the current row; the other parameters stay as rowChanged last
    // left them.
    frAV5Loccod = rowValue(0).toInteger();
    openLocalityForm(QStringLiteral("UPD"));
}

void WLOCALIDAD::openLocalityForm(const QString& mode) {
    // Mode and code are copied into locals, so anything the form writes back through its
    // references stays out of frAV5Loccod; the form's return value is not used.
    QString frQz_mode = mode;
    Integer code = frAV5Loccod;
    if (const LocalityForm& form = localityFormOverride())
        callForm([&] { form(frQz_mode, code); });
    else
        callForm([&] { TLOCALIDAD::QZObjDsp(frQz_mode, code); });
}
