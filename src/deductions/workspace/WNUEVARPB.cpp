/*
 * Shows and edits every deduction of one monthly return on five tabbed pages: retentions,
 * perceptions, bank collections, the previous balance and deductions by law. QZObjDsp pairs the
 * caller's parameters with the form's members and shows the form; startRoutine then opens the
 * lookups and list sources and runs the start event, which copies the handed-in period into the
 * period in use (Djmmes, Djmano, Djmsec). Leaving an editable month or year box takes its text
 * into that period and checks it, and may reload the pages. Each button and command runs one
 * U-action, which works on copies of the CUIT and period through onPeriodInUse. Afterwards the
 * action either finishes with markAndFinish or reloads its page.
 */
#include "deductions/workspace/WNUEVARPB.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTabBar>

#include "deductions/records/PBORRABAN_MOD.h"
#include "deductions/records/PBORRAPER_MOD.h"
#include "deductions/records/PBORRARET_MOD.h"
#include "deductions/records/PCARGABAN_MOD.h"
#include "deductions/records/PCARGAPER_MOD.h"
#include "deductions/records/PCARGARET_MOD.h"
#include "deductions/records/PDESGRAVTRAE_MOD.h"
#include "deductions/records/PSALDOTRAE_MOD.h"
#include "deductions/records/TIBDESGRA.h"
#include "deductions/records/TIBDJBANCA.h"
#include "deductions/records/TIBDJPERCEP.h"
#include "deductions/records/TIBDJRETEN.h"
#include "deductions/records/TIBSALDO.h"
#include "deductions/records/WPERCEPCIONES.h"
#include "deductions/records/WRETENCIONES.h"
#include "deductions/workspace/PTOTALRETPERBAN_MOD.h"
#include "frame/forms/FormHost.h"
#include "frame/forms/PictureNames.h"
#include "frame/forms/Restore.h"
#include "monthly_return/procedures/PNUEVOPERI_MOD.h"
#include "monthly_return/procedures/PPRC08_MOD.h"
#include "monthly_return/procedures/PPRC09_MOD.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Place.h"
#include "platform/system/FontMap.h"
#include "printing/RPERCEP_MOD.h"
#include "runtime/FieldPopups.h"
#include "runtime/FieldValue.h"
#include "runtime/Globals.h"
#include "runtime/QZ_GRIDS.h"
#include "runtime/qz_stdfu_mod.h"

using qzdb::Value;
using Kind = deduction_records::Kind;

namespace {

// The read-only recordsets the pages read, opened by the start in this order: the three
// AGENTES serve the retention, bank and perception pages.
const QList<QPair<const char*, const char*>> FormRecordsets = {
    {"IBSALDO", "IIBSALDO"},     {"IBDESGRA", "IIBDESGRA"}, {"AGENTES", "IAGENTES"},
    {"IBDJRETEN", "IIBDJRETEN"}, {"AGENTES", "IAGENTES"},   {"IBCBU", "IIBCBU"},
    {"IBDJBANCA", "IIBDJBANCA"}, {"AGENTES", "IAGENTES"},   {"IBDJPERCEP", "IIBDJPERCEP"}};

// TabCaptions and TabKeys are read with the same index up to TabCaptions.size(), so both lists
// must keep the same length and order.
const QStringList TabCaptions = {QStringLiteral("Retenciones"), QStringLiteral("Percepciones"),
                                 QString::fromUtf8("Recaudación Bancaria"), QStringLiteral("Saldo Anterior"),
                                 QStringLiteral("Desgravaciones")};
const QStringList TabKeys = {QStringLiteral("cTabPg11"), QStringLiteral("cTabPg36"),
                             QStringLiteral("cTabPg65"), QStringLiteral("cTabPg90"),
                             QStringLiteral("cTabPg109")};
// An information box with only an OK button; every refusal in this form is shown this way.
void tell(const QString& message) {
    qzui::MsgBox(message, qzui::vbInformation | qzui::vbOKOnly);
}

// An empty date stays empty; any other date keeps its day and has its time set to 0.
Date withoutTime(const Date& d) {
    return d.isEmpty() ? d : Date::fromDayAndTime(d.dayNumber(), 0);
}

// The box's text as a number of up to `digits` digits; what is not a number gives 0.
Integer boxValue(const QLineEdit* box, int digits) {
    // Example with digits 2: " 1.2 " trims to "1.2", loses the dot to "12", and gives 12. With
    // "-05" the leading minus is noted, "05" reads as 5, and the result is -5. Text that is not a
    // number, such as "ab", gives 0.
    QString t = box->text().trimmed();
    t.remove(QLatin1Char(',')).remove(QLatin1Char('.'));
    // Only a leading minus makes the value negative. Every minus is removed on the next line, so
    // "5-" reads as 5.
    const bool negative = t.startsWith(QLatin1Char('-'));
    t.remove(QLatin1Char('-'));
    // Only the first `digits` characters count. For example, "123" with digits 2 reads "12".
    const int v = t.left(digits).toInt();
    return Integer(negative ? -v : v);
}

}  // namespace

Integer WNUEVARPB::QZObjDsp(Integer& frAV12Xtipo, Currency& frAV7Ibcuit, QString& frAV9Ibrazon,
                            Integer& frAV25Djmmes, Integer& frAV26Djmano, Integer& frAV27Djmsec,
                            Integer& frAV30Pagina, Date& frAV37Fecven, Integer& frAV38Ibpram) {
    auto& f = instance<WNUEVARPB>();
    // Each pair binds one form member to the caller's variable of the same parameter. The result
    // of the wait is what this function returns.
    const Integer r = f.displayWaiting({{f.frAV12Xtipo, frAV12Xtipo},
                                        {f.frAV7Ibcuit, frAV7Ibcuit},
                                        {f.frAV9Ibrazon, frAV9Ibrazon},
                                        {f.frAV25Djmmes, frAV25Djmmes},
                                        {f.frAV26Djmano, frAV26Djmano},
                                        {f.frAV27Djmsec, frAV27Djmsec},
                                        {f.frAV30Pagina, frAV30Pagina},
                                        {f.frAV37Fecven, frAV37Fecven},
                                        {f.frAV38Ibpram, frAV38Ibpram}});
    // The caller's due date comes back as a day with no time, whatever the form left in it.
    frAV37Fecven = withoutTime(frAV37Fecven);
    return r;
}

WNUEVARPB::WNUEVARPB() : ListSheet(QStringLiteral("WNUEVARPB")) {
    setWindowTitle(QStringLiteral("Carga de Deducciones"));
    // A label as large as the whole client area, which later holds the background picture. It is
    // lowered at the end of the setup so every other control stays above it.
    bmp2 = qzui::place<QLabel>(this, QStringLiteral("bmp2"), QRect(0, 0, 10065, 5865));

    const QFont boxFont = qzsys::mappedFont(QStringLiteral("Courier New"), 9);
    const QFont labelFont = qzsys::mappedFont(QStringLiteral("MS Sans Serif"), 8.25, true);
    // The numeric boxes (CUIT, month, year, sequence) are right-aligned; the name box keeps the
    // default alignment.
    const auto right = Qt::AlignRight;
    qzui::placeLabel(this, QStringLiteral("Contribuyente"), QRect(210, 195, 1185, 255), labelFont);
    edtQZVIbcuit =
        qzui::placeBox(this, QStringLiteral("edtQZVIbcuit"), QRect(1500, 135, 1515, 315), boxFont, 0, right);
    edtQZVIbrazon =
        qzui::placeBox(this, QStringLiteral("edtQZVIbrazon"), QRect(3060, 135, 5400, 315), boxFont, 50);
    // The CUIT and name are shown only: they can neither be typed into nor take the focus.
    for (QLineEdit* b : {edtQZVIbcuit, edtQZVIbrazon}) {
        b->setReadOnly(true);
        b->setFocusPolicy(Qt::NoFocus);
    }
    qzui::placeLabel(this, QStringLiteral("Periodo"), QRect(2730, 660, 660, 255), labelFont);
    edtQZVDjmmes =
        qzui::placeBox(this, QStringLiteral("edtQZVDjmmes"), QRect(3570, 600, 360, 315), boxFont, 0, right);
    qzui::placeLabel(this, QStringLiteral("/"), QRect(3945, 660, 105, 255), labelFont);
    edtQZVDjmano =
        qzui::placeBox(this, QStringLiteral("edtQZVDjmano"), QRect(4065, 600, 570, 315), boxFont, 0, right);
    qzui::placeLabel(this, QStringLiteral("Secuencia"), QRect(4950, 660, 915, 255), labelFont);
    edtQZVDjmsec =
        qzui::placeBox(this, QStringLiteral("edtQZVDjmsec"), QRect(5985, 600, 255, 315), boxFont, 0, right);
    // The CUIT box is bound to the handed-in CUIT. The period boxes are bound to the period in use
    // (Djmmes, Djmano, Djmsec), not to the handed-in month, year and sequence.
    cuitBox_ = qzforms::BoundBox(edtQZVIbcuit, qzfield::cuit(), &frAV7Ibcuit);
    // The order month, year, sequence matters: takePeriodBox picks entries 0, 1 and 2 by box.
    periodBoxes_ = {qzforms::BoundBox(edtQZVDjmmes, qzfield::month(), &Djmmes),
                    qzforms::BoundBox(edtQZVDjmano, qzfield::year(), &Djmano),
                    qzforms::BoundBox(edtQZVDjmsec, qzfield::digit(), &Djmsec)};
    // The CUIT box accepts no more characters than its typed picture has.
    cuitBox_.limitTyping(int(qzfield::cuit().typedPicture.size()));
    for (qzforms::BoundBox& b : periodBoxes_) b.limitTyping(b.valueSpec().size);
    // Digits, ".", "," and "-" only.
    const QRegularExpression periodKeys(QStringLiteral("[0-9.,\\-]*"));
    // Each period box gets a validator owned by the box, the form as its event filter (for the
    // focus handling in eventFilter) and a calculator pop-up.
    for (const qzforms::BoundBox& bound : periodBoxes_) {
        QLineEdit* b = bound.box();
        b->setValidator(new QRegularExpressionValidator(periodKeys, b));
        b->installEventFilter(this);
        // The calculator's number is the period at once; the pages wait for a refresh or an action.
        FieldPopups::AttachCalculator(
            b, bound.valueSpec(), popupHooks([this](QLineEdit* written) { takePeriodBox(written, false); }));
    }

    // The tab bar only switches pages. The five frames below it share one rectangle, and only the
    // frame of the current tab is visible.
    Paginas = qzui::place<QTabBar>(this, QStringLiteral("Paginas"), QRect(120, 1050, 8850, 390));
    Paginas->setExpanding(false);
    for (int i = 0; i < TabCaptions.size(); ++i) {
        Paginas->addTab(TabCaptions[i]);
        Paginas->setTabData(i, TabKeys[i]);
        auto* page = qzui::place<QFrame>(this, QStringLiteral("qzfrPaginas(%1)").arg(i + 1),
                                         QRect(120, 1440, 8850, 3960));
        page->setFrameShape(QFrame::StyledPanel);
        // Only the first page starts visible, matching tab 0.
        page->setVisible(i == 0);
        qzfrPaginas.append(page);
    }
    // A tab change shows the matching frame through tabClicked.
    connect(Paginas, &QTabBar::currentChanged, this, [this](int index) { tabClicked(index); });

    // The pages load in this order.
    const Kind kinds[] = {Kind::Retention, Kind::Perception, Kind::BankCollection, Kind::PreviousBalance,
                          Kind::DeductionByLaw};
    // The five kinds follow the tab order, so page(n), which is pages_[n-1], sits under tab n-1.
    for (int i = 0; i < 5; ++i) {
        pages_.append(new DeductionPage(*this, qzfrPaginas[i], kinds[i]));
        addTab(pages_.last());
    }

    Btn_refresh =
        qzui::placeButton(this, QStringLiteral("Btn_refresh"), QString(), QRect(9195, 1440, 720, 660));
    Btn_imprimir =
        qzui::placeButton(this, QStringLiteral("Btn_imprimir"), QString(), QRect(9195, 2220, 720, 660));
    Btn_cancel =
        qzui::placeButton(this, QStringLiteral("Btn_cancel"), QString(), QRect(9195, 4740, 720, 660));
    // Btn_cancel is registered as the form's cancel button; its click runs UnloadForm, as wired
    // below.
    setCancelButton(Btn_cancel);
    // Lowered after every button is placed, so the background label ends up below all of them.
    bmp2->lower();

    // Pages 1 to 5 each map their add, modify and delete buttons to three consecutive actions, U11
    // to U25; the print button maps to U26.
    const struct {
        QPushButton* button;
        void (WNUEVARPB::*action)();
    } buttons[] = {{page(1)->addButtonWidget, &WNUEVARPB::U11V0L6},
                   {page(1)->modifyButtonWidget, &WNUEVARPB::U12V0L6},
                   {page(1)->deleteButtonWidget, &WNUEVARPB::U13V0L6},
                   {page(2)->addButtonWidget, &WNUEVARPB::U14V0L6},
                   {page(2)->modifyButtonWidget, &WNUEVARPB::U15V0L6},
                   {page(2)->deleteButtonWidget, &WNUEVARPB::U16V0L6},
                   {page(3)->addButtonWidget, &WNUEVARPB::U17V0L6},
                   {page(3)->modifyButtonWidget, &WNUEVARPB::U18V0L6},
                   {page(3)->deleteButtonWidget, &WNUEVARPB::U19V0L6},
                   {page(4)->addButtonWidget, &WNUEVARPB::U20V0L6},
                   {page(4)->modifyButtonWidget, &WNUEVARPB::U21V0L6},
                   {page(4)->deleteButtonWidget, &WNUEVARPB::U22V0L6},
                   {page(5)->addButtonWidget, &WNUEVARPB::U23V0L6},
                   {page(5)->modifyButtonWidget, &WNUEVARPB::U24V0L6},
                   {page(5)->deleteButtonWidget, &WNUEVARPB::U25V0L6},
                   {Btn_imprimir, &WNUEVARPB::U26V0L6}};
    // Each lambda captures its own member pointer and calls it on this form.
    for (const auto& b : buttons) addSheetButton(b.button, [this, a = b.action] { (this->*a)(); });
    addSheetButton(Btn_refresh, [this] { refreshLists(); });
    addSheetButton(Btn_cancel, [this] { UnloadForm(); });

    // Commands by id run the same actions as the buttons. Four of them (ModiPer, ModiRet, ModiBan,
    // Imprimir) use their id as their caption.
    const struct {
        const char* caption;
        const char* id;
        void (WNUEVARPB::*action)();
    } commands[] = {
        {"&Nuevo", "AgregoRet", &WNUEVARPB::U11V0L6},   {"&Eliminar", "BorroRet", &WNUEVARPB::U13V0L6},
        {"&Nuevo", "AgregaPer", &WNUEVARPB::U14V0L6},   {"&Eliminar", "BorrarPer", &WNUEVARPB::U16V0L6},
        {"&Nuevo", "AgregarBan", &WNUEVARPB::U17V0L6},  {"&Eliminar", "BorrrarBan", &WNUEVARPB::U19V0L6},
        {"&Nuevo", "AgregaSal", &WNUEVARPB::U20V0L6},   {"&Modificar", "ModificaSal", &WNUEVARPB::U21V0L6},
        {"&Eliminar", "BorraSal", &WNUEVARPB::U22V0L6}, {"&Nuevo", "AgregaDes", &WNUEVARPB::U23V0L6},
        {"&Eliminar", "BorraDes", &WNUEVARPB::U25V0L6}, {"&Modificar", "ModificaDes", &WNUEVARPB::U24V0L6},
        {"ModiPer", "ModiPer", &WNUEVARPB::U15V0L6},    {"ModiRet", "ModiRet", &WNUEVARPB::U12V0L6},
        {"ModiBan", "ModiBan", &WNUEVARPB::U18V0L6},    {"Imprimir", "Imprimir", &WNUEVARPB::U26V0L6}};
    for (const auto& c : commands)
        addSheetCommand(QString::fromLatin1(c.caption), QString::fromLatin1(c.id),
                        [this, a = c.action] { (this->*a)(); });
}

WNUEVARPB::~WNUEVARPB() = default;

// ---------------------------------------------------------------- display

void WNUEVARPB::qz_Init_all() {
    // Every parameter and state member goes back to zero or empty. Clearing periodChecked_ makes
    // the next typed period get its existence check again.
    frAV12Xtipo = frAV25Djmmes = frAV26Djmano = frAV27Djmsec = frAV30Pagina = frAV38Ibpram = 0;
    frAV7Ibcuit = Currency();
    frAV9Ibrazon.clear();
    frAV37Fecven = Date();
    Djmmes = Djmano = Djmsec = 0;
    periodError = Aviso = nextNumber = 0;
    Xretcant = Xpercant = Xbancant = 0;
    Xretimp = Xperimp = Xbanimp = Currency();
    rowCuit = Currency();
    rowAno = rowMes = rowSec = 0;
    periodChecked_ = false;
    checkedYear_ = checkedMonth_ = 0;
    severalReturns_ = hasBalance_ = 0;
}

// The time is stripped from the due date before any page reads it.
void WNUEVARPB::prepareControls() {
    ListSheet::prepareControls();
    frAV37Fecven = withoutTime(frAV37Fecven);
    // The two lists are refilled on each preparation. Perception types get the values 1 to 3;
    // compensates gets a single item with the value 1.
    perceptionTypes_.Clear();
    perceptionTypes_.AddItem(Value(1), QStringLiteral("Con Constancia"));
    perceptionTypes_.AddItem(Value(2), QStringLiteral("De Proveedor"));
    perceptionTypes_.AddItem(Value(3), QStringLiteral("De Servicio"));
    compensates_.Clear();
    compensates_.AddItem(Value(1), QStringLiteral("-1"));
    // Resets the nesting count that tabClicked checks.
    tabChanges_ = 0;
    {
        // Signals are blocked so that selecting tab 0 does not run tabClicked; the frames are
        // shown by hand on the next line instead.
        const QSignalBlocker quiet(Paginas);
        Paginas->setCurrentIndex(0);
    }
    for (int i = 0; i < qzfrPaginas.size(); ++i) qzfrPaginas[i]->setVisible(i == 0);
}

void WNUEVARPB::loadPictures() {
    setIconPicture(QStringLiteral("korvat.ico"));
    // All five pages use the same three pictures for add, modify and delete.
    for (DeductionPage* p : pages_) {
        setPicture(p->addButtonWidget, QStringLiteral(".\\Nuevo1.bmp"));
        setPicture(p->modifyButtonWidget, QStringLiteral(".\\Modificar2.jpg"));
        setPicture(p->deleteButtonWidget, QStringLiteral(".\\Borrar2.bmp"));
    }
    setPicture(Btn_refresh, QStringLiteral(".\\Refrescar1.jpg"));
    setPicture(Btn_cancel, QStringLiteral(".\\Cancelar2.bmp"));
    setPicture(Btn_imprimir, QStringLiteral(".\\Imprimir1.bmp"));
    setPicture(bmp2, qzpictures::pictureName(qzpictures::kBackground));
}

// The period boxes are enabled and the error cleared before the lookups open, in the order of
// FormRecordsets.
void WNUEVARPB::startRoutine() {
    for (QLineEdit* b : {edtQZVDjmmes, edtQZVDjmano, edtQZVDjmsec}) b->setEnabled(true);
    periodError = 0;
    openLookups(FormRecordsets);
    openListSources();
    // The start event copies the parameters into the period in use and may select another first
    // page, so it must run before the lists load.
    U27V0L6();
    // A close requested during the start skips the loading. The form is marked as shown and then
    // unloaded.
    if (!closeRequest) {
        markLists();
        reloadLists();
        redisplay();
        return;
    }
    shownFlag = QzTrue;
    UnloadForm();
}

// Tooltips are set first. The handed-in month, year and sequence then become the period in use.
void WNUEVARPB::U27V0L6() {
    const struct {
        QPushButton* button;
        const char* tip;
    } tips[] = {{page(1)->modifyButtonWidget, "Modificar una Retención"},
                {page(2)->modifyButtonWidget, "Modificar una Percepción"},
                {page(3)->modifyButtonWidget, "Modificar una Recaudación Bancaria"},
                {Btn_imprimir, "Imprimir Detalle de Deducciones"},
                {page(1)->addButtonWidget, "Agregar una Retención"},
                {page(1)->deleteButtonWidget, "Eliminar una Retención"},
                {page(2)->addButtonWidget, "Agregar una Percepción"},
                {page(2)->deleteButtonWidget, "Eliminar una Percepción"},
                {page(3)->addButtonWidget, "Agregar un Débito Bancario"},
                {page(3)->deleteButtonWidget, "Eliminar un Débito Bancario"},
                {page(4)->addButtonWidget, "Agregar un Saldo Anterior"},
                {page(4)->modifyButtonWidget, "Modificar Saldo Anterior"},
                {page(4)->deleteButtonWidget, "Eliminar un Saldo Anterior"},
                {page(5)->addButtonWidget, "Agregar una Desgravación"},
                {page(5)->modifyButtonWidget, "Modificar una Desgravación"},
                {page(5)->deleteButtonWidget, "Eliminar una Desgravación"},
                {Btn_refresh, "Actualizar Datos"},
                {Btn_cancel, "Cancelar"}};
    for (const auto& t : tips) t.button->setToolTip(QString::fromUtf8(t.tip));
    Djmano = frAV26Djmano;
    Djmmes = frAV25Djmmes;
    Djmsec = frAV27Djmsec;
    // Xtipo 0 means the period is typed in, so month and year are editable. The sequence box is
    // always read-only.
    const bool typed = frAV12Xtipo == 0;
    edtQZVDjmmes->setReadOnly(!typed);
    edtQZVDjmano->setReadOnly(!typed);
    edtQZVDjmsec->setReadOnly(true);
    // Only 1 to 5 select a page; for example, 4 selects index 3, "Saldo Anterior". Signals are not
    // blocked here, so tabClicked shows that frame. Any other value leaves the first page.
    if (frAV30Pagina >= 1 && frAV30Pagina <= 5) Paginas->setCurrentIndex(frAV30Pagina - 1);
    redisplay();
}

void WNUEVARPB::onUnload() {
    // The lookups are closed before the base unload, and the two lists are emptied after it.
    closeLookups();
    ListSheet::onUnload();
    perceptionTypes_.Clear();
    compensates_.Clear();
}

// The bound boxes and the name, shown in upper case, are redrawn from their values. Only pages 1
// to 3 have count and total boxes.
void WNUEVARPB::redisplay() {
    cuitBox_.show(true);
    edtQZVIbrazon->setText(frAV9Ibrazon.toUpper());
    for (qzforms::BoundBox& b : periodBoxes_) b.show(true);
    const struct {
        DeductionPage* page;
        Integer count;
        Currency total;
    } boxes[] = {{page(1), Xretcant, Xretimp}, {page(2), Xpercant, Xperimp}, {page(3), Xbancant, Xbanimp}};
    for (const auto& b : boxes) {
        b.page->countBox->setText(
            qz_stdfu_mod::FormatWithPicture(double(b.count), deduction_pictures::Count));
        b.page->totalBox->setText(qz_stdfu_mod::FormatWithPicture(b.total, deduction_pictures::Amount));
    }
}

void WNUEVARPB::beforeListLoad() {
    // A value typed into the focused period box but not yet left is taken first, so the lists load
    // for the period the user sees.
    readCurrentField();
    Xretcant = Xpercant = Xbancant = 0;
    Xretimp = Xperimp = Xbanimp = Currency();
    redisplay();
}

void WNUEVARPB::pageLoaded(DeductionPage& p) {
    (void)p;
    // A finished load blanks the shared row key, so no stale key from an earlier row is used by a
    // modify.
    rowCuit = Currency();
    rowAno = rowMes = rowSec = 0;
}

void WNUEVARPB::showCurrentLines() {
    // The rows are read first. Each of pages 1 to 3 then shows the count and total held in its
    // current row's count and total columns.
    readListRows();
    const auto line = [](DeductionPage* p, Integer& count, Currency& total) {
        count = Integer(p->rowValue(p->countColumn()).toInt64());
        total = p->rowValue(p->totalColumn()).toCurrency();
    };
    line(page(1), Xretcant, Xretimp);
    line(page(2), Xpercant, Xperimp);
    line(page(3), Xbancant, Xbanimp);
    redisplay();
}

void WNUEVARPB::tabClicked(int index) {
    // A negative index (no tab) is ignored, as is a change nested three or more levels deep.
    if (tabChanges_ >= 3 || index < 0) return;
    // Holds tabChanges_ one higher for the scope, so tab changes triggered while the page switches
    // are counted toward the limit.
    qzforms::Restore<int> nested(tabChanges_, tabChanges_ + 1);
    for (int i = 0; i < qzfrPaginas.size(); ++i) qzfrPaginas[i]->setVisible(i == index);
    qzfrPaginas[index]->update();
}

void WNUEVARPB::showHelp() {
    openHelpTopic();
}

void WNUEVARPB::Qz_Enter_exec(Integer& ValCurrCell) {
    (void)ValCurrCell;
    // The previous-balance page reloads when it is marked or any change is marked. Only after that
    // is a requested close carried out.
    if (page(4)->reloadMark || anyChangeMark()) reloadList(*page(4));
    if (closeRequest) UnloadForm();
}

// ---------------------------------------------------------------- the period boxes

bool WNUEVARPB::eventFilter(QObject* watched, QEvent* event) {
    // Only the three period boxes are handled; every event is still passed on to the base filter,
    // whose result is returned.
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && (box == edtQZVDjmmes || box == edtQZVDjmano || box == edtQZVDjmsec)) {
        if (event->type() == QEvent::FocusIn) {
            // The selection is made now and again from the queue, so a mouse click that places the
            // cursor after focusing does not undo it.
            box->selectAll();
            QMetaObject::invokeMethod(box, &QLineEdit::selectAll,
                                      Qt::QueuedConnection);  // after a click's own
        } else if (event->type() == QEvent::FocusOut && isLoaded() && !loadingFlag && !box->isReadOnly() &&
                   !popupShift(box, static_cast<QFocusEvent*>(event)->reason())) {
            periodLeft(box);
        }
    }
    return ListSheet::eventFilter(watched, event);
}

bool WNUEVARPB::popupShift(const QLineEdit* box, Qt::FocusReason reason) const {
    // The pop-up disables its own box and takes the window's activation: neither is the user
    // leaving a box. A box left for the one the pop-up wrote into is left all the same.
    return popupFlag && (!box->isEnabled() || reason == Qt::ActiveWindowFocusReason);
}

bool WNUEVARPB::takePeriodBox(QLineEdit* box, bool markPages) {
    // The month box maps to entry 0, the year box to 1, and any other box to 2, the sequence.
    const qzforms::BoundBox& bound = periodBoxes_[box == edtQZVDjmmes ? 0 : box == edtQZVDjmano ? 1 : 2];
    // The bound variable must hold an Integer pointer; std::get throws std::bad_variant_access
    // otherwise.
    Integer* value = std::get<Integer*>(bound.variable());
    // Example: a month box whose value size is 2 and whose text is "013" reads "01", which gives
    // 1.
    const Integer typed = boxValue(box, bound.valueSpec().size);
    const bool changed = typed != *value;
    *value = typed;
    if (changed) {
        // Another period: the due date of the old one must not judge its dates.
        frAV37Fecven = Date();
        if (markPages) markLists();
    }
    return changed;
}

void WNUEVARPB::readCurrentField() {
    QWidget* f = focusWidget();
    // Only the focused box is read, and only if it is editable. A read-only box's text never
    // overwrites the period.
    for (QLineEdit* b : {edtQZVDjmmes, edtQZVDjmano, edtQZVDjmsec})
        if (f == b && !b->isReadOnly()) takePeriodBox(b);
}

void WNUEVARPB::periodLeft(QLineEdit* box) {
    // eventGuard stops re-entry. A message box shown during the checks can move the focus and
    // cause another focus loss, which is then ignored.
    if (eventGuard) return;
    qzforms::Restore<Integer> busy(eventGuard, QzTrue);
    takePeriodBox(box);
    // The month and year boxes run their checks; the sequence box only redraws.
    if (box == edtQZVDjmmes)
        U28V0L2();
    else if (box == edtQZVDjmano)
        U29V0L2();
    else
        redisplay();
}

void WNUEVARPB::U28V0L2() {
    // The rows are read first. A month outside 1-12, such as 13, shows "Mes Incorrecto" and sets
    // periodError.
    readListRows();
    periodError = 0;
    if (Djmmes < 1 || Djmmes > 12) {
        tell(QStringLiteral("Mes Incorrecto"));
        periodError = 1;
    } else if (frAV12Xtipo == 0 && Djmano >= 1999 && !periodIsNew()) {
        reloadLists();
        return;
    }
    redisplay();
}

void WNUEVARPB::U29V0L2() {
    readListRows();
    // Both the month and the year must pass before the existence check. Xtipo is not tested here
    // because periodIsNew passes any Xtipo other than 0.
    if (!periodChecks()) {
        redisplay();
        return;
    }
    if (!periodIsNew()) {
        reloadLists();
        return;
    }
    redisplay();
}

bool WNUEVARPB::periodChecks() {
    periodError = 0;
    // Both checks always run, so month 0 and year 0 show two messages and give false.
    if (Djmmes < 1 || Djmmes > 12) {
        tell(QStringLiteral("Mes Incorrecto"));
        periodError = 1;
    }
    if (Djmano < 1999) {
        tell(QString::fromUtf8("Año Incorrecto"));
        periodError = 1;
    }
    return periodError == 0;
}

bool WNUEVARPB::periodIsNew() {
    // The cache holds year and month only, so a change of sequence alone never repeats the check.
    if (frAV12Xtipo != 0) return true;
    if (periodChecked_ && checkedYear_ == Djmano && checkedMonth_ == Djmmes) return true;
    Integer exists = 0;
    onPeriodInUse([&](Currency& cuit, Integer& year, Integer& month, Integer&) {
        // The procedure sets `exists`; only the value 1 counts as an existing return.
        PNUEVOPERI_MOD::Execute(cuit, year, month, exists);
    });
    if (exists == 1) {
        tell(QStringLiteral("Ya existe el Periodo!"));
        // The period in use is cleared along with the cache and the due date. The pages are
        // marked, and the callers then reload the lists.
        Djmano = Djmmes = 0;
        periodChecked_ = false;
        frAV37Fecven = Date();
        redisplay();
        markLists();
        return false;
    }
    periodChecked_ = true;
    checkedYear_ = Djmano;
    checkedMonth_ = Djmmes;
    return true;
}

bool WNUEVARPB::mayAdd() {
    // The value checks come first; an existing period also reloads the lists before refusing.
    if (!periodChecks()) return false;
    if (!periodIsNew()) {
        reloadLists();
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- the actions

void WNUEVARPB::refreshDueDate() {
    // The CUIT is copied, and the year and month are passed as copies, so the lookups cannot
    // change the CUIT or the period in use. The first call refreshes frAV38Ibpram, which the
    // second one uses.
    Currency cuit = frAV7Ibcuit;
    PPRC09_MOD::Execute(cuit, frAV38Ibpram);
    Date due;  // each lookup starts empty: a period without due date leaves none
    Integer year = Djmano, month = Djmmes;
    PPRC08_MOD::Execute(cuit, frAV38Ibpram, year, month, due);
    // Only the day is kept.
    frAV37Fecven = withoutTime(due);
}

void WNUEVARPB::entryLoop(bool perceptions) {
    // Aviso is cleared before the first round. A panel that sets it to anything but 0 ends the
    // loop.
    Aviso = 0;
    QzForm& panel = perceptions ? static_cast<QzForm&>(instance<WPERCEPCIONES>())
                                : static_cast<QzForm&>(instance<WRETENCIONES>());
    // A panel that cannot show (already open, the program ending) would be reopened for ever.
    const auto panelCanShow = [&panel] {
        // Without a host, or while the host is ending, no round runs.
        qzforms::FormHost* h = qzforms::host();
        return h && !h->ending() && !panel.shownFlag;
    };
    // Each round refreshes the due date, asks for the next line number and shows the panel with
    // it. The loop stops when Aviso is set, the form unloads or closes, the panel cannot show, or
    // no number is given.
    while (Aviso == 0 && isLoaded() && !closeRequest && panelCanShow()) {
        bool numbered = false;
        onPeriodInUse([&](Currency& cuit, Integer& year, Integer& month, Integer& sequence) {
            refreshDueDate();
            numbered = perceptions ? PCARGAPER_MOD::Execute(cuit, year, month, sequence, nextNumber)
                                   : PCARGARET_MOD::Execute(cuit, year, month, sequence, nextNumber);
            if (!numbered) return;  // no line number left: the panel would refuse every save
            if (perceptions)
                WPERCEPCIONES::QZObjDsp(cuit, year, month, sequence, Aviso, nextNumber, frAV37Fecven,
                                        frAV38Ibpram);
            else
                WRETENCIONES::QZObjDsp(cuit, year, month, sequence, Aviso, nextNumber, frAV37Fecven);
        });
        // `numbered` also stays false when the period call does not run its step, which ends the
        // loop as well.
        if (!numbered) break;
    }
}

void WNUEVARPB::reloadPage(DeductionPage& p) {
    // The page is marked before the reload so that this page in particular loads again, then its
    // grid is repainted.
    p.reloadMark = true;
    reloadLists();
    p.grid()->viewport()->update();
}

void WNUEVARPB::U11V0L6() {
    // A refused add repaints the retention grid and redraws the boxes, but reloads nothing.
    if (!mayAdd()) {
        page(1)->grid()->viewport()->update();
        redisplay();
        return;
    }
    entryLoop(false);
    markAndFinish();
}

void WNUEVARPB::modifyCurrentRow(DeductionPage& p, const RowFormCall& open) {
    // The form gets copies of the shared row key and of this page's line number. The page reloads
    // afterwards whatever the form did.
    call([&] {
        QString mode = QStringLiteral("UPD");
        Currency cuit = rowCuit;
        Integer year = rowAno, month = rowMes, sequence = rowSec, number = p.lineNumber();
        open(mode, cuit, year, month, sequence, number);
    });
    reloadPage(p);
}

void WNUEVARPB::onPeriodInUse(const PeriodCall& step) {
    call([&] {
        // The step gets copies, so a procedure writing back through its parameters leaves the CUIT
        // and the period in use as they are.
        Currency cuit = frAV7Ibcuit;
        Integer year = Djmano, month = Djmmes, sequence = Djmsec;
        step(cuit, year, month, sequence);
    });
}

void WNUEVARPB::U12V0L6() {
    modifyCurrentRow(*page(1), TIBDJRETEN::QZObjDsp);
}

void WNUEVARPB::U13V0L6() {
    DeductionPage& p = *page(1);
    qzgrid::DataGrid* g = p.grid();
    // The current bookmark is kept so it can be restored after walking the selection.
    const qzgrid::Bookmark current = g->bookmark();
    bool refused = false;
    for (const qzgrid::Bookmark& b : g->SelBookmarks()) {
        // Null bookmarks, and those the grid cannot move to, are skipped.
        if (b.isNull() || !g->setBookmark(b)) continue;
        p.readCurrentRow();
        onPeriodInUse([&](Currency& cuit, Integer& year, Integer& month, Integer& sequence) {
            Integer number = p.lineNumber();
            // The row and the totals and balance it moves go as one.
            refused = !qzproc::inOneTransaction([&] {
                return PBORRARET_MOD::Execute(cuit, year, month, sequence, number) &&
                       PTOTALRETPERBAN_MOD::Execute(cuit, year, month, sequence);
            });
        });
        // The lists are marked after each attempt, a refused one included.
        markLists();
        if (refused) break;  // shown: the rows after it stay, as the user sees them
    }
    if (!current.isNull()) g->setBookmark(current);
    // The lists reload only if a reload is pending.
    if (reloadPending()) reloadLists();
}

void WNUEVARPB::U14V0L6() {
    if (!mayAdd()) {
        page(2)->grid()->viewport()->update();
        redisplay();
        return;
    }
    entryLoop(true);
    // Unlike the retention add, this reloads the perception page itself rather than calling
    // markAndFinish.
    reloadPage(*page(2));
}

void WNUEVARPB::U15V0L6() {
    modifyCurrentRow(*page(2), [this](QString& mode, Currency& cuit, Integer& year, Integer& month,
                                      Integer& sequence, Integer& number) {
        // The due date of the period in use, as the adds look it up.
        refreshDueDate();
        TIBDJPERCEP::QZObjDsp(mode, cuit, year, month, sequence, number, frAV37Fecven);
    });
}

void WNUEVARPB::deleteCurrent(DeductionPage& p) {
    onPeriodInUse([&](Currency& cuit, Integer& year, Integer& month, Integer& sequence) {
        Integer number = p.lineNumber();
        // The row and the totals and balance it moves go as one; a refusal (shown) leaves the
        // page as it stands, which is what is stored.
        if (qzproc::inOneTransaction([&] {
                // Any kind other than Perception deletes a bank collection; only pages 2 and 3
                // call this.
                const bool deleted = p.kind() == Kind::Perception
                                         ? PBORRAPER_MOD::Execute(cuit, year, month, sequence, number)
                                         : PBORRABAN_MOD::Execute(cuit, year, month, sequence, number);
                return deleted && PTOTALRETPERBAN_MOD::Execute(cuit, year, month, sequence);
            }))
            reloadPage(p);
    });
}

void WNUEVARPB::U16V0L6() {
    deleteCurrent(*page(2));
}

void WNUEVARPB::U17V0L6() {
    if (!mayAdd()) {
        page(1)->grid()->viewport()->update();
        redisplay();
        return;
    }
    onPeriodInUse([this](Currency& cuit, Integer& year, Integer& month, Integer& sequence) {
        // Without a next line number no form opens. The form opens in "INS" mode with the number
        // in nextNumber.
        if (!PCARGABAN_MOD::Execute(cuit, year, month, sequence, nextNumber)) return;
        QString mode = QStringLiteral("INS");
        TIBDJBANCA::QZObjDsp(mode, cuit, year, month, sequence, nextNumber);
    });
    markAndFinish();
}

void WNUEVARPB::U18V0L6() {
    modifyCurrentRow(*page(3), TIBDJBANCA::QZObjDsp);
}

void WNUEVARPB::U19V0L6() {
    deleteCurrent(*page(3));
}

void WNUEVARPB::openBalance(const QString& mode, Integer number, Integer pri) {
    // The form takes its arguments by reference, so it gets local copies. `avisa` starts at 0.
    onPeriodInUse([&](Currency& cuit, Integer& year, Integer& month, Integer& sequence) {
        QString m = mode;
        Integer n = number, avisa = 0, p = pri;
        TIBSALDO::QZObjDsp(m, cuit, year, month, sequence, n, avisa, p);
    });
    markAndFinish();
}

void WNUEVARPB::openLaw(const QString& mode, Integer number) {
    onPeriodInUse([&](Currency& cuit, Integer& year, Integer& month, Integer& sequence) {
        QString m = mode;
        Integer n = number;
        TIBDESGRA::QZObjDsp(m, cuit, year, month, sequence, n);
    });
    markAndFinish();
}

void WNUEVARPB::U20V0L6() {
    // Without the period checks a period not typed yet would get a return 0000/00.
    if (!mayAdd()) {
        redisplay();
        return;
    }
    bool ready = false;
    onPeriodInUse([&](Currency& cuit, Integer& year, Integer& month, Integer& sequence) {
        // The procedure sets nextNumber, severalReturns_ and hasBalance_; `ready` is its result.
        ready =
            PSALDOTRAE_MOD::Execute(cuit, year, month, sequence, nextNumber, severalReturns_, hasBalance_);
    });
    // A hasBalance_ of 1 means a previous balance is already entered, so a second one is refused
    // with a message.
    if (ready && hasBalance_ == 1) {
        tell(QStringLiteral("Ya ingreso Saldo Anterior"));
        markAndFinish();
        return;
    }
    if (!ready) {
        markAndFinish();
        return;
    }
    // severalReturns_ goes to the form as its last argument; modify and delete pass 0 there.
    openBalance(QStringLiteral("INS"), nextNumber, severalReturns_);
}

void WNUEVARPB::U21V0L6() {
    // Works on the previous-balance page's current line number.
    openBalance(QStringLiteral("UPD"), page(4)->lineNumber(), 0);
}

void WNUEVARPB::U22V0L6() {
    // The delete goes through the balance form in "DLT" mode rather than through a procedure.
    openBalance(QStringLiteral("DLT"), page(4)->lineNumber(), 0);
}

void WNUEVARPB::U23V0L6() {
    if (!mayAdd()) {
        redisplay();
        return;
    }
    bool ready = false;
    onPeriodInUse([&](Currency& cuit, Integer& year, Integer& month, Integer& sequence) {
        // The procedure supplies the next line number for the new deduction by law; without it no
        // form opens.
        ready = PDESGRAVTRAE_MOD::Execute(cuit, year, month, sequence, nextNumber);
    });
    if (!ready) {
        markAndFinish();
        return;
    }
    openLaw(QStringLiteral("INS"), nextNumber);
}

void WNUEVARPB::U24V0L6() {
    // The law form opens on page 5's current line number, in "UPD" here and in "DLT" below.
    openLaw(QStringLiteral("UPD"), page(5)->lineNumber());
}

void WNUEVARPB::U25V0L6() {
    openLaw(QStringLiteral("DLT"), page(5)->lineNumber());
}

void WNUEVARPB::U26V0L6() {
    // The period in use: for a period typed in, the one the pages show.
    call([this] { RPERCEP_MOD::Execute(frAV7Ibcuit, frAV9Ibrazon, Djmano, Djmmes, Djmsec); });
    markAndFinish();
}
