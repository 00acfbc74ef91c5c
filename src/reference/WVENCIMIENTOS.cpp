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
#include "runtime/FieldPopups.h"
#include "runtime/QZ_AXFUN.h"
#include "runtime/qz_stdfu_mod.h"
#include "runtime/qzdtfun_mod.h"

namespace {

using qzui::place;

void label(QWidget* parent, const QString& text, int x, int y, int w)
{
    place<QLabel>(parent, QString(), x, y, w, 255)->setText(text);
}

QPushButton* pictureButton(QWidget* parent, const QString& name, const QString& tip, int y)
{
    auto* b = place<QPushButton>(parent, name, 6780, y, 660, 600);
    b->setToolTip(tip);
    return b;
}

const QString DatePicture = QStringLiteral("dd/mm/yyyy");

}  // namespace

WVENCIMIENTOS::WVENCIMIENTOS() : WorkPanel(QStringLiteral("WVENCIMIENTOS"))
{
    addMenuCommand(QStringLiteral("Actualizar desde Archivo de Korvat"), QStringLiteral("Actualizar"), [this] { updateFromFile(); });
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
    label(this, QString::fromUtf8("Año"), 3120, 330, 600);
    edtQZVFecpano = place<QLineEdit>(this, QStringLiteral("edtQZVFecpano"), 3120, 600, 660, 315);
    label(this, QStringLiteral("Mes"), 3900, 330, 600);
    edtQZVFecpmes = place<QLineEdit>(this, QStringLiteral("edtQZVFecpmes"), 3900, 600, 420, 315);
    label(this, QStringLiteral("Fecha Vencimiento"), 4440, 330, 1700);
    edtQZVFecven = place<QLineEdit>(this, QStringLiteral("edtQZVFecven"), 4440, 600, 1500, 315);
    const struct {
        QLineEdit* box;
        int length;
    } numberBoxes[] = {{edtQZVFecdig, 1}, {edtQZVFecpano, 4}, {edtQZVFecpmes, 2}};
    for (const auto& n : numberBoxes) {
        n.box->setMaxLength(n.length);
        n.box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        FieldPopups::AttachNumericKeyFilter(n.box);
        FieldPopups::AttachCalculator(n.box);
    }
    edtQZVFecven->setMaxLength(10);
    FieldPopups::AttachCalendar(edtQZVFecven, DatePicture);
    for (QWidget* w : {static_cast<QWidget*>(cmbQZVFeccat), static_cast<QWidget*>(edtQZVFecdig),
                       static_cast<QWidget*>(edtQZVFecpano), static_cast<QWidget*>(edtQZVFecpmes),
                       static_cast<QWidget*>(edtQZVFecven)}) {
        w->setFont(boxFont);
    }

    ctrS7gs = place<qzgrid::DataGrid>(this, QStringLiteral("ctrS7gs"), 120, 1260, 6540, 4140);

    Btnnuevo = pictureButton(this, QStringLiteral("Btnnuevo"), QStringLiteral("Nuevo Vencimiento"), 120);
    Btn_modificar = pictureButton(this, QStringLiteral("Btn_modificar"), QStringLiteral("Modificar Vencimiento"), 840);
    Btnactualizar = pictureButton(this, QStringLiteral("Btnactualizar"),
                                  QStringLiteral("Importa datos para actualizar vencimientos"), 1560);
    Btn_refresh = pictureButton(this, QStringLiteral("Btn_refresh"), QStringLiteral("Actualizar Datos"), 2280);
    Btn_cancel = pictureButton(this, QStringLiteral("Btn_cancel"), QStringLiteral("Cancel"), 4800);
    setCancelButton(Btn_cancel);

    setSource(QStringLiteral("FECVENCI"), QStringLiteral("IFECVENCI"));
    using qzdb::FieldType;
    setGrid(ctrS7gs,
            {
                {"FecCat", "Categoria", FieldType::Integer, 1, 1200, "A140FecCat", "0", &categoryColumn_, true},
                {"FecDig", "Digito Verificador", FieldType::Integer, 1, 1500, "A141FecDig", "0", nullptr, true},
                {"FecPAno", QString::fromUtf8("Año"), FieldType::Integer, 4, 900, "A142FecPAno", "###0;-##0", nullptr,
                 true},
                {"FecPMes", "Mes", FieldType::Integer, 2, 700, "A143FecPMes", "#0;-0", nullptr, true},
                {"FecVen", "Vencimiento", FieldType::Date, 10, 1500, "A144FecVen", DatePicture, nullptr, true},
            },
            false);
    addFilter(edtQZVFecdig, digitText_, QStringLiteral("AV7Fecdig"));
    addFilter(edtQZVFecpano, yearText_, QStringLiteral("AV8Fecpano"));
    addFilter(edtQZVFecpmes, monthText_, QStringLiteral("AV9Fecpmes"));
    addFilter(edtQZVFecven, dateText_, QStringLiteral("AV10Fecven"));
    // The category is a list: a choice reloads at once.
    connect(cmbQZVFeccat, &QComboBox::activated, this, [this](int index) {
        AV6Feccat = Integer(categoryFilter_.GetIdx(Long(index)).toLong());
        requestRefresh();
    });

    addButton(Btnnuevo, [this] { newDueDate(); });
    addButton(Btn_modificar, [this] { changeDueDate(); });
    addButton(Btnactualizar, [this] { updateFromFile(); });
    addButton(Btn_refresh, [this] { requestRefresh(); });
    addButton(Btn_cancel, [this] { requestClose(); });
}

Integer WVENCIMIENTOS::QZObjDsp()
{
    auto& f = instance<WVENCIMIENTOS>();
    return f.displayWaiting();
}



void WVENCIMIENTOS::prepareControls()
{
    WorkPanel::prepareControls();
    categoryFilter_.SourceControl(cmbQZVFeccat);
    categoryFilter_.Clear();
    categoryColumn_.Clear();
    for (const DueDateCategories::Category& c : DueDateCategories::all()) {
        if (c.inFilter) categoryFilter_.AddItem(qzdb::Value(int(c.code)), c.formCaption);
        categoryColumn_.AddItem(qzdb::Value(int(c.code)), c.gridCaption);
    }
}

void WVENCIMIENTOS::loadPictures()
{
    setIconPicture(QStringLiteral("korvat.ico"));
    setPicture(Btnnuevo, QStringLiteral(".\\Nuevo1.bmp"));
    setPicture(Btn_modificar, QStringLiteral(".\\Modificar2.jpg"));
    setPicture(Btnactualizar, QStringLiteral(".\\Importar.jpg"));
    setPicture(Btn_refresh, QStringLiteral(".\\Refrescar1.jpg"));
    setPicture(Btn_cancel, QStringLiteral(".\\Cancelar2.bmp"));
}

void WVENCIMIENTOS::startEvent()
{
    AV6Feccat = 1;
    AV7Fecdig = AV8Fecpano = AV9Fecpmes = 0;
    AV10Fecven = Date();
    DSV();
}

void WVENCIMIENTOS::DSV()
{
    if (categoryFilter_.GetOrd(qzdb::Value(int(AV6Feccat))) >= 0) categoryFilter_.SetIdx(qzdb::Value(int(AV6Feccat)));
    else cmbQZVFeccat->setCurrentIndex(-1);
    const auto show = [](QLineEdit* box, QString& read, const QString& text) {
        box->setText(text);
        read = text;
    };
    show(edtQZVFecdig, digitText_, qz_stdfu_mod::FormatWithPicture(double(AV7Fecdig), QStringLiteral("0")));
    show(edtQZVFecpano, yearText_, qz_stdfu_mod::FormatWithPicture(double(AV8Fecpano), QStringLiteral("###0;-##0")));
    show(edtQZVFecpmes, monthText_, qz_stdfu_mod::FormatWithPicture(double(AV9Fecpmes), QStringLiteral("#0;-0")));
    show(edtQZVFecven, dateText_, AV10Fecven.isEmpty() ? QString() : qzdtfun_mod::FormatDate(AV10Fecven, DatePicture));
}

void WVENCIMIENTOS::readNumberFilters()
{
    AV7Fecdig = QZ_AXFUN::TextToInteger(digitText_, 1);
    AV8Fecpano = QZ_AXFUN::TextToInteger(yearText_, 4);
    AV9Fecpmes = QZ_AXFUN::TextToInteger(monthText_, 2);
    Integer bad = 0;
    const Date typed = qz_stdfu_mod::DateFromPicture(dateText_, DatePicture, AV10Fecven, bad);
    if (bad) {
        qzui::MsgBox(QString::fromUtf8("Fecha inválida"), qzui::vbOKOnly, QStringLiteral("Vencimientos"));
        QZ_AXFUN::FocusControl(this, edtQZVFecven);
    } else {
        AV10Fecven = typed;
    }
}

void WVENCIMIENTOS::beforeLoad()
{
    readNumberFilters();
    DSV();
}

bool WVENCIMIENTOS::rowPasses()
{
    // One category in key order; the other filters are lower bounds, each by itself.
    return rowValue(0).toInteger() == AV6Feccat && rowValue(1).toInteger() >= AV7Fecdig &&
           rowValue(2).toInteger() >= AV8Fecpano && rowValue(3).toInteger() >= AV9Fecpmes &&
           (AV10Fecven.isEmpty() || rowValue(4).toDate().serial() >= AV10Fecven.serial());
}

void WVENCIMIENTOS::openDueDateForm(const QString& mode)
{
    DSV();
    callForm([&] {
        QString frQz_mode = mode;
        TFECVENCI::QZObjDsp(frQz_mode, AV6Feccat, AV7Fecdig, AV8Fecpano, AV9Fecpmes);
    });
}

void WVENCIMIENTOS::newDueDate()
{
    AV6Feccat = AV7Fecdig = AV8Fecpano = AV9Fecpmes = 0;
    openDueDateForm(QStringLiteral("INS"));
}

void WVENCIMIENTOS::changeDueDate()
{
    // With an empty list the row variables are blank: the key 0, 0, 0, 0.
    AV6Feccat = rowValue(0).toInteger();
    AV7Fecdig = rowValue(1).toInteger();
    AV8Fecpano = rowValue(2).toInteger();
    AV9Fecpmes = rowValue(3).toInteger();
    openDueDateForm(QStringLiteral("UPD"));
}


void WVENCIMIENTOS::updateFromFile()
{
    Integer flag = 0;
    PIMPORTAVENC_MOD::Execute(flag);
    takeFocusBack();
    if (flag == 0) {
        PACTVENCIM_MOD::Execute();
        takeFocusBack();
    }
    requestRefresh();
}
