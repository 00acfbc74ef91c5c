/*
 * Builds the due-date panel over FECVENCI in IFECVENCI order. prepareControls fills two category
 * lists from DueDateCategories: the filter combo and the grid's category column. startEvent sets
 * the filter values, DSV shows them, and rowPasses applies them as the WorkPanel base reloads.
 * Nuevo and Modificar load the AV filter values with a key and open TFECVENCI in INS or UPD mode.
 * Actualizar imports a file, rebuilds the table when the import reports 0, and reloads.
 */
#include "reference/WVENCIMIENTOS.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

#include "platform/forms/MsgBox.h"
#include "platform/forms/Place.h"
#include "platform/forms/Twips.h"
#include "platform/system/FontMap.h"
#include "reference/DueDateCategories.h"
#include "reference/PACTVENCIM_MOD.h"
#include "reference/PIMPORTAVENC_MOD.h"
#include "reference/TFECVENCI.h"
#include "runtime/FieldValue.h"

namespace {

using qzui::place;

// Places an unnamed label of fixed height 255 at the given coordinates.
void label(QWidget* parent, const QString& text, int x, int y, int w) {
    place<QLabel>(parent, QString(), x, y, w, 255)->setText(text);
}

// Every picture button sits in one column at x 6780, sized 660 by 600; only the y differs.
QPushButton* pictureButton(QWidget* parent, const QString& name, const QString& tip, int y) {
    auto* b = place<QPushButton>(parent, name, 6780, y, 660, 600);
    b->setToolTip(tip);
    return b;
}

// The date column and the date filter share this picture, so both show and read dates alike.
const QString DatePicture = qzfield::DefaultDatePicture;

}  // namespace

WVENCIMIENTOS::WVENCIMIENTOS() : WorkPanel(QStringLiteral("WVENCIMIENTOS")) {
    addMenuCommand(QStringLiteral("Actualizar desde Archivo de Korvat"), QStringLiteral("Actualizar"),
                   [this] { updateFromFile(); });
    addMenuCommand(QStringLiteral("Modificar"), QStringLiteral("Modificar"), [this] { changeDueDate(); });
    addMenuCommand(QStringLiteral("Nuevo"), QStringLiteral("Nuevo"), [this] { newDueDate(); });
    setWindowTitle(QStringLiteral("Vencimientos"));
    const QFont boxFont = qzsys::mappedFont(QStringLiteral("Courier New"), 9);

    auto* strip = place<QGroupBox>(this, QStringLiteral("Frame1"), 120, 60, 6540, 1080);
    strip->setTitle(QStringLiteral("Buscar por:"));
    label(this, QString::fromUtf8("Categoría"), 240, 330, 1200);
    cmbQZVFeccat = place<QComboBox>(this, QStringLiteral("cmbQZVFeccat"), 240, 600, 1200, 315);
    label(this, QString::fromUtf8("Dígito Verificador"), 1560, 330, 1500);
    edtQZVFecdig = place<QLineEdit>(this, QStringLiteral("edtQZVFecdig"), 1560, 600, 420, 315);
    label(this, QString::fromUtf8("Año"), 3240, 330, 600);
    edtQZVFecpano = place<QLineEdit>(this, QStringLiteral("edtQZVFecpano"), 3240, 600, 600, 315);
    label(this, QStringLiteral("Mes"), 3900, 330, 600);
    edtQZVFecpmes = place<QLineEdit>(this, QStringLiteral("edtQZVFecpmes"), 3900, 600, 420, 315);
    label(this, QStringLiteral("Fecha Vencimiento"), 4440, 330, 1700);
    edtQZVFecven = place<QLineEdit>(this, QStringLiteral("edtQZVFecven"), 4440, 600, 1500, 315);
    for (QWidget* w : {static_cast<QWidget*>(cmbQZVFeccat), static_cast<QWidget*>(edtQZVFecdig),
                       static_cast<QWidget*>(edtQZVFecpano), static_cast<QWidget*>(edtQZVFecpmes),
                       static_cast<QWidget*>(edtQZVFecven)}) {
        w->setFont(boxFont);
    }

    ctrS7gs = place<qzgrid::DataGrid>(this, QStringLiteral("ctrS7gs"), 120, 1260, 6540, 4140);

    Btnnuevo = pictureButton(this, QStringLiteral("Btnnuevo"), QStringLiteral("Nuevo Vencimiento"), 120);
    Btn_modificar =
        pictureButton(this, QStringLiteral("Btn_modificar"), QStringLiteral("Modificar Vencimiento"), 840);
    Btnactualizar = pictureButton(this, QStringLiteral("Btnactualizar"),
                                  QStringLiteral("Importa datos para actualizar vencimientos"), 1560);
    Btn_refresh =
        pictureButton(this, QStringLiteral("Btn_refresh"), QStringLiteral("Actualizar Datos"), 2280);
    Btn_cancel = pictureButton(this, QStringLiteral("Btn_cancel"), QStringLiteral("Cancel"), 4800);
    setCancelButton(Btn_cancel);

    setSource(QStringLiteral("FECVENCI"), QStringLiteral("IFECVENCI"));
    // categoryColumn_ is attached to the first column, so the grid can show a caption for a
    // category code.
    setGrid(ctrS7gs,
            {
                {"FecCat", "Categoria", qzfield::digit(), 1200, "A140FecCat", &categoryColumn_, true},
                {"FecDig", "Digito Verificador", qzfield::digit(), 1500, "A141FecDig", nullptr, true},
                {"FecPAno", QString::fromUtf8("Año"), qzfield::year(), 900, "A142FecPAno", nullptr, true},
                {"FecPMes", "Mes", qzfield::month(), 700, "A143FecPMes", nullptr, true},
                {"FecVen", "Vencimiento", qzfield::date(DatePicture), 1500, "A144FecVen", nullptr, true},
            },
            false);
    // Each box is bound to its AV value through the field's format; these are the bounds rowPasses
    // uses.
    addFilter(edtQZVFecdig, qzfield::digit(), &AV7Fecdig, QStringLiteral("AV7Fecdig"));
    addFilter(edtQZVFecpano, qzfield::count(4), &AV8Fecpano, QStringLiteral("AV8Fecpano"));
    addFilter(edtQZVFecpmes, qzfield::count(2), &AV9Fecpmes, QStringLiteral("AV9Fecpmes"));
    addFilter(edtQZVFecven, qzfield::date(DatePicture), &AV10Fecven, QStringLiteral("AV10Fecven"));
    // The category is a list: a choice reloads at once.
    connect(cmbQZVFeccat, &QComboBox::activated, this, [this](int index) {
        // The list index is mapped to a category code through categoryFilter_; the index itself is
        // not used as a code.
        AV6Feccat = Integer(categoryFilter_.GetIdx(Long(index)).toLong());
        requestRefresh();
    });

    addButton(Btnnuevo, [this] { newDueDate(); });
    addButton(Btn_modificar, [this] { changeDueDate(); });
    addButton(Btnactualizar, [this] { updateFromFile(); });
    addButton(Btn_refresh, [this] { requestRefresh(); });
    addButton(Btn_cancel, [this] { requestClose(); });
}

Integer WVENCIMIENTOS::QZObjDsp() {
    auto& f = instance<WVENCIMIENTOS>();
    return f.displayWaiting();
}

// The base runs first, then the lists are cleared and refilled, so a second call does not repeat
// items.
void WVENCIMIENTOS::prepareControls() {
    WorkPanel::prepareControls();
    categoryFilter_.SourceControl(cmbQZVFeccat);
    categoryFilter_.Clear();
    categoryColumn_.Clear();
    for (const DueDateCategories::Category& c : DueDateCategories::all()) {
        // The filter list holds only categories marked inFilter, while the column list holds all
        // of them, so the grid can caption a category that the combo cannot pick.
        if (c.inFilter) categoryFilter_.AddItem(qzdb::Value(int(c.code)), c.formCaption);
        categoryColumn_.AddItem(qzdb::Value(int(c.code)), c.gridCaption);
    }
}

void WVENCIMIENTOS::loadPictures() {
    setIconPicture(QStringLiteral("korvat.ico"));
    setPicture(Btnnuevo, QStringLiteral(".\\Nuevo1.bmp"));
    setPicture(Btn_modificar, QStringLiteral(".\\Modificar2.jpg"));
    setPicture(Btnactualizar, QStringLiteral(".\\Importar.jpg"));
    setPicture(Btn_refresh, QStringLiteral(".\\Refrescar1.jpg"));
    setPicture(Btn_cancel, QStringLiteral(".\\Cancelar2.bmp"));
}

void WVENCIMIENTOS::startEvent() {
    // With bounds of 0 and an empty date, every row of category 1 whose digit, year and month are
    // 0 or more passes.
    AV6Feccat = 1;
    AV7Fecdig = AV8Fecpano = AV9Fecpmes = 0;
    AV10Fecven = Date();
    DSV();
}

void WVENCIMIENTOS::DSV() {
    // A category missing from the filter list, such as one not marked inFilter, leaves the combo
    // blank rather than showing another category.
    if (categoryFilter_.GetOrd(qzdb::Value(int(AV6Feccat))) >= 0)
        categoryFilter_.SetIdx(qzdb::Value(int(AV6Feccat)));
    else
        cmbQZVFeccat->setCurrentIndex(-1);
    showFilters();
}

// Example: a year bound of Y and a month bound of 6 reject a row of year Y+1, month 3, because the
// month is compared on its own. An empty AV10Fecven puts no bound on the date.
bool WVENCIMIENTOS::rowPasses() {
    // One category in key order; the other filters are lower bounds, each by itself.
    return rowValue(0).toInteger() == AV6Feccat && rowValue(1).toInteger() >= AV7Fecdig &&
           rowValue(2).toInteger() >= AV8Fecpano && rowValue(3).toInteger() >= AV9Fecpmes &&
           (AV10Fecven.isEmpty() || rowValue(4).toDate().serial() >= AV10Fecven.serial());
}

void WVENCIMIENTOS::openDueDateForm(const QString& mode) {
    // DSV runs first so the combo and boxes show the AV values the caller just set before the form
    // opens.
    DSV();
    callForm([&] {
        QString frQz_mode = mode;
        // The mode is copied into a local for the form's call; the AV key values are passed
        // directly.
        TFECVENCI::QZObjDsp(frQz_mode, AV6Feccat, AV7Fecdig, AV8Fecpano, AV9Fecpmes);
    });
}

void WVENCIMIENTOS::newDueDate() {
    // The key is zeroed for a new row, so DSV then blanks the combo unless 0 is a code in the
    // filter list.
    AV6Feccat = AV7Fecdig = AV8Fecpano = AV9Fecpmes = 0;
    openDueDateForm(QStringLiteral("INS"));
}

// The current row's four key columns, grid columns 0 to 3, become the filter values handed to the
// form.
void WVENCIMIENTOS::changeDueDate() {
    // With an empty list the row variables are blank: the key 0, 0, 0, 0.
    AV6Feccat = rowValue(0).toInteger();
    AV7Fecdig = rowValue(1).toInteger();
    AV8Fecpano = rowValue(2).toInteger();
    AV9Fecpmes = rowValue(3).toInteger();
    openDueDateForm(QStringLiteral("UPD"));
}

void WVENCIMIENTOS::updateFromFile() {
    Integer flag = 0;
    // The import reports in flag; only 0 goes on to PACTVENCIM_MOD, and takeFocusBack follows each
    // module.
    PIMPORTAVENC_MOD::Execute(flag);
    takeFocusBack();
    if (flag == 0) {
        PACTVENCIM_MOD::Execute();
        takeFocusBack();
    }
    // The list reloads whether or not the import reported 0.
    requestRefresh();
}
