/*
 * Builds and runs the bank-account form over IBCBU rows, keyed on the taxpayer's CUIT and the CBU.
 * The constructor lays out the boxes and registers the fields in validation order, plus a delete
 * check against IBDJBANCA. The start event opens three read-only lookups (account types, agents,
 * taxpayers) that the field rules seek into, and unloading closes them again. In insert mode,
 * leaving the CBU box derives the account number, type and bank from the typed text. The bank rule
 * checks AGENTES, offers the chooser when the code is missing, and shows the bank's name in a box
 * bound to no field.
 */
#include "taxpayer/TIBCBU.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "frame/forms/PictureNames.h"
#include "frame/forms/Restore.h"
#include "monthly_return/records/ReturnHeader.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Place.h"
#include "platform/system/FontMap.h"
#include "reference/PTRAEAGENTE_MOD.h"
#include "reference/PTRAEBANCO_MOD.h"
#include "reference/WBANCOS2.h"
#include "runtime/Globals.h"
#include "runtime/QZ_AXFUN.h"
#include "runtime/QZ_LOCFU_MOD.h"
#include "runtime/qz_strf_mod.h"

using qzdb::Value;
using qzui::place;

namespace {

void label(QWidget* parent, const QString& text, int x, int y, int w) {
    // The label sits 30 units below the given y, so callers pass the same y as the box beside it.
    auto* l = qzui::placeLabel(parent, text, QRect(x, y + 30, w, 255));
    l->setFont(qzsys::mappedFont(QStringLiteral("MS Sans Serif"), 8.25, true));
}

// A read-only lookup table on its index; an empty table is fine.
std::unique_ptr<qzdb::Recordset> openLookup(const char* table, const char* index) {
    auto rs = Qz_db->OpenRecordset(QString::fromLatin1(table), qzdb::dbReadOnly);
    rs->SetIndex(QString::fromLatin1(index));
    try {
        // On an empty table MoveFirst raises NoCurrentRecord, which is swallowed; any other
        // database error reaches the caller, where U120Z2 reports it.
        rs->MoveFirst();
    } catch (const qzdb::DbError& e) {
        if (e.number() != qzdb::err::NoCurrentRecord) throw;
    }
    return rs;
}

bool seekEqual(qzdb::Recordset* rs, const Value& key) {
    // A lookup that was never opened, or was already closed, counts as no match, so every rule
    // that uses it refuses rather than crashing.
    if (!rs) return false;
    rs->Seek(QStringLiteral("="), {key});
    return !rs->NoMatch() && !rs->isEOF();
}

}  // namespace

TIBCBU::TIBCBU() : TransactionForm(QStringLiteral("TIBCBU")) {
    setWindowTitle(QStringLiteral("CBU del Contribuyente"));
    background = place<QLabel>(this, QStringLiteral("bmp"), QRect(0, 0, 8760, 2025));
    auto* fieldsFrame = place<QFrame>(this, QString(), QRect(60, 180, 7710, 1665));
    fieldsFrame->setFrameShape(QFrame::Box);
    auto* buttonPanel = place<QFrame>(this, QString(), QRect(7860, 0, 900, 2025));
    buttonPanel->setAutoFillBackground(true);
    buttonPanel->setPalette(QPalette(QColor(192, 192, 192)));

    const QFont boxFont = qzsys::mappedFont(QStringLiteral("Courier New"), 9);
    label(this, QStringLiteral("CBU Nro"), 180, 375, 1300);
    edtQZA149 = place<QLineEdit>(this, QStringLiteral("edtQZA149"), 1530, 375, 2460, 315);
    chkQZA284 = place<QCheckBox>(this, QStringLiteral("chkQZA284"), 6135, 420, 1515, 255);
    chkQZA284->setText(QStringLiteral("Activa"));
    chkQZA284->setFont(qzsys::mappedFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    label(this, QStringLiteral("Tipo Cuenta"), 180, 870, 1300);
    dynQZA285 = place<QComboBox>(this, QStringLiteral("dynQZA285"), 1530, 870, 3540, 315);
    label(this, QStringLiteral("Nro Cuenta"), 5160, 870, 960);
    edtQZA283 = place<QLineEdit>(this, QStringLiteral("edtQZA283"), 6135, 870, 1515, 315);
    label(this, QStringLiteral("Banco"), 180, 1380, 800);
    Btn_bbanco = qzui::placeButton(this, QStringLiteral("Btn_bbanco"), QStringLiteral("Buscar Banco"),
                                   QRect(1020, 1320, 420, 435));
    Btn_bbanco->setFocusPolicy(Qt::NoFocus);  // F4 in the bank box is its key
    edtQZA115 = place<QLineEdit>(this, QStringLiteral("edtQZA115"), 1530, 1380, 1200, 315);
    edtQZA117 = place<QLineEdit>(this, QStringLiteral("edtQZA117"), 2880, 1380, 4770, 315);
    edtQZA117->setReadOnly(true);
    edtQZA117->setFocusPolicy(Qt::NoFocus);
    edtQZA117->setMaxLength(44);
    for (QWidget* box : {static_cast<QWidget*>(edtQZA149), static_cast<QWidget*>(dynQZA285),
                         static_cast<QWidget*>(edtQZA283), static_cast<QWidget*>(edtQZA115),
                         static_cast<QWidget*>(edtQZA117)}) {
        box->setFont(boxFont);
    }
    Btn_enter = qzui::placeButton(this, QStringLiteral("Btn_enter"), QStringLiteral("Grabar"),
                                  QRect(7950, 225, 645, 645));
    Btn_cancel = qzui::placeButton(this, QStringLiteral("Btn_cancel"), QStringLiteral("Cancelar"),
                                   QRect(7950, 915, 645, 645));
    background->lower();

    // The order of these addField calls gives the field numbers in the header's enum: CUIT 1, CBU
    // 2, active 3, type 4, account 5, bank 6. Inserting or moving a call shifts every rule keyed
    // on those numbers.
    addField(QStringLiteral("A7IbCuit"), QStringLiteral("IbCuit"), qzfield::money(11, 0), nullptr, true);
    Field& cbu =
        addField(QStringLiteral("A149CBUNro"), QStringLiteral("CBUNro"), qzfield::text(22), edtQZA149, true);
    cbu.keepCase = true;
    cbu.typedOnUpdate = true;
    addField(QStringLiteral("A284CBUEst"), QStringLiteral("CBUEst"), qzfield::integer(1), chkQZA284);
    addField(QStringLiteral("A285TipoCuenta"), QStringLiteral("TipoCuenta"), qzfield::integer(4), dynQZA285)
        .source = &types_;
    addField(QStringLiteral("A283CBUCuenta"), QStringLiteral("CBUCuenta"), qzfield::bigNumber(13), edtQZA283);
    addField(QStringLiteral("A115AGAgente"), QStringLiteral("AGAgente"), qzfield::text(10), edtQZA115);
    // Spare columns: empty on insert, carried over on update.
    addField(QStringLiteral("A286CBUCP01"), QStringLiteral("CBUCP01"), qzfield::text(1), nullptr);
    addField(QStringLiteral("A287CBUCP02"), QStringLiteral("CBUCP02"), qzfield::integer(4), nullptr);
    edtQZA283->setMaxLength(13);
    // The delete is refused while IBDJBANCA holds a row whose IbCuit and CBUNro match this
    // account's key.
    addDeleteCheck(QStringLiteral("IBDJBANCA"), QStringLiteral("IIBDJBANCA2"),
                   {QStringLiteral("IbCuit"), QStringLiteral("CBUNro")},
                   QString::fromUtf8("Eliminación inválida, hay información en \"IbDJBanca\"."));
    setButtons(Btn_enter, Btn_cancel);

    connect(Btn_bbanco, &QPushButton::clicked, this, [this] {
        // The click is ignored while another event is running or before the form is loaded.
        // eventGuard stays raised only for the search, and Restore puts back its old value.
        if (eventGuard || !isLoaded()) return;
        {
            qzforms::Restore<Integer> busy(eventGuard, QzTrue);
            U110Z2();
        }
        // A close requested during the search is carried out only after the guard is released.
        if (closeRequest) UnloadForm();
    });
    // Unlike the button, the menu command runs the search without raising eventGuard.
    addMenuCommand(QStringLiteral("..."), QStringLiteral("Busco"), [this] { U110Z2(); });
}

TIBCBU::~TIBCBU() = default;

Integer TIBCBU::QZObjDsp(QString& frQz_mode, Currency& frAV7Ibcuit, QString& frAV11Cbunro) {
    auto& f = instance<TIBCBU>();
    return f.displayWaiting(
        {{f.frQz_mode, frQz_mode}, {f.frAV7Ibcuit, frAV7Ibcuit}, {f.frAV11Cbunro, frAV11Cbunro}});
}

Qt::WindowFlags TIBCBU::subWindowFlags() const {
    return fixedBorderFlags();
}

QList<Value> TIBCBU::keyParameters() const {
    return {Value(frAV7Ibcuit), Value(frAV11Cbunro)};
}

int64_t TIBCBU::leadingNumber(const QString& text) {
    int64_t n = 0;
    int digits = 0;
    for (const QChar c : text) {
        // Blanks are skipped anywhere, not only in front: "12 3x4" reads as 123, and "x12" reads
        // as 0.
        if (c == u' ' || c == u'\t') continue;
        if (c < u'0' || c > u'9') break;
        // A CBU has 22 characters; the cap only keeps a longer text from overflowing.
        if (++digits > 18) break;
        // The 18-digit cap keeps n below 10^18, which fits in int64_t.
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

// ---------------------------------------------------------------- display

void TIBCBU::qz_Init_all() {
    TransactionForm::qz_Init_all();
    frAV7Ibcuit = Currency();
    frAV11Cbunro.clear();
    AGNombre.clear();
    AGCuit = Currency();
    // The bank-name box is bound to no field, so it is cleared here by hand.
    edtQZA117->clear();
}

void TIBCBU::prepareControls() {
    types_.FillFromTable(dynQZA285, Qz_db, QStringLiteral("TIPOCUENTA"), QStringLiteral("TipoCuenta"),
                         QStringLiteral("TipoDesc"), QzTrue);
}

void TIBCBU::loadPictures() {
    setPicture(Btn_bbanco, QStringLiteral(".\\Buscar4.jpg"));
    setPicture(Btn_enter, QStringLiteral(".\\Grabar.jpg"));
    setPicture(Btn_cancel, QStringLiteral(".\\Cancelar2.bmp"));
    setPicture(background, qzpictures::pictureName(qzpictures::kBackground));
}

void TIBCBU::onUnload() {
    closeLookups();
    types_.Clear();
    TransactionForm::onUnload();
}

void TIBCBU::openLookups() {
    typesTable_ = openLookup("TIPOCUENTA", "ITIPOCUENTA");
    agentsTable_ = openLookup("AGENTES", "IAGENTES");
    taxpayers_ = openLookup("IBMAE", "IIBMAE");
}

void TIBCBU::closeLookups() {
    typesTable_.reset();
    agentsTable_.reset();
    taxpayers_.reset();
}

// In "UPD" the focus starts in the bank box, so the CBU is validated (and its row loaded) at once.
QStringList TIBCBU::startFocusNames() const {
    if (mode() == Mode::Update) return {QStringLiteral("edtQZA115")};
    return editableNames();
}

void TIBCBU::U120Z2() {
    try {
        // If opening fails partway, the lookups already opened stay open and the others stay null;
        // seekEqual treats a null lookup as no match.
        openLookups();
        // The taxpayer is looked up; nothing depends on finding it.
        seekEqual(taxpayers_.get(), Value(frAV7Ibcuit));
    } catch (const qzdb::DbError& e) {
        Integer status = 0;
        QZ_LOCFU_MOD::ShowDbError(status, e);
        // closeRequest is set and the function returns before DS, so nothing is shown for the row.
        closeRequest = QzTrue;
        return;
    }
    DS();
    // The name box is filled from the bank code that DS has just put on screen.
    showBankName();
}

void TIBCBU::U130Z2() {
    closeRequest = QzTrue;
}

// ---------------------------------------------------------------- rules

Integer TIBCBU::keyCheck(int k) {
    const Integer passed = TransactionForm::keyCheck(k);
    // Derivation runs only on insert and only once the base key check has passed. The bank name is
    // refreshed on every call while the form is loaded, even after a failed check.
    if (passed == QzTrue && mode() == Mode::Insert) deriveFromCbu();
    if (isLoaded()) showBankName();
    return passed;
}

// A new CBU gives the account number (characters 9 to 21 as typed), and from the CBU without
// its blanks the bank (characters 1 to 3) and the account type (character 9). What the user
// typed into those fields is replaced each time.
void TIBCBU::deriveFromCbu() {
    // Example: "1234567890000000000012" gives account mid(8,13) = "9000000000001", type character
    // 9 = 9, and bank number 123. An active flag of 0 becomes 1.
    const QString typed = fieldAt(CbuField).screen.toText();
    Field& active = fieldAt(ActiveField);
    if (active.screen.toInt64() == 0) active.screen = Value(1);
    fieldAt(AccountField).screen =
        Value(Currency::fromRaw(leadingNumber(typed.mid(8, 13)) * Currency::Scale));
    // Leading blanks shift the account digits taken from the untrimmed text, but not the bank or
    // type, which are read after trimming.
    const QString cbu = typed.trimmed();
    if (!cbu.isEmpty()) {
        Integer bankNumber = Integer(leadingNumber(cbu.left(3)));
        fieldAt(TypeField).screen = Value(int(leadingNumber(cbu.mid(8, 1))));
        QString code;
        Integer found = 0;
        // code and found come back by reference. Only found == 1 replaces the bank field;
        // otherwise the bank box keeps its previous value.
        PTRAEBANCO_MOD::Execute(bankNumber, code, found);
        takeFocusBack();
        if (found == 1) fieldAt(BankField).screen = Value(code);
    }
    DS();
}

QString TIBCBU::checkField(int k) {
    // A delete checks the key alone: an account whose type or bank has gone must still go.
    if (mode() == Mode::Delete) return QString();
    if (k == TypeField) {
        // The type is sought as an integer in TIPOCUENTA, so a type missing there, or a lookup
        // that failed to open, is refused.
        return seekEqual(typesTable_.get(), Value(int(field(k).screen.toInt64())))
                   ? QString()
                   : QStringLiteral("No existe TipoCuenta");
    }
    if (k != BankField) return QString();
    const QString code = qz_strf_mod::RTrim(field(k).screen.toText());
    if (!lookUpBank(code)) {
        if (qzui::MsgBox(QStringLiteral("No existe Agentes. DESEA VISUALIZAR?"),
                         qzui::vbYesNo + qzui::vbQuestion) == qzui::vbYes) {
            QZ_AXFUN::FocusControl(this, edtQZA115);
            // After the chooser, the chosen code is looked up again only to show its name. The
            // field is still refused, and setBankCode has moved validation back to the bank box.
            chooseBank();
            lookUpBank(qz_strf_mod::RTrim(field(k).screen.toText()));
        }
        return refusedAfterOwnMessage();
    }
    // A blank CBU is refused here, in the bank rule, once the bank code has passed and is
    // non-blank.
    if (qz_strf_mod::RTrim(field(CbuField).screen.toText()).isEmpty() && !code.isEmpty())
        return QStringLiteral("Ingrese CBU");
    // Reached only for a bank found in AGENTES.
    U140Z35();
    return QString();
}

// The bank's name and CUIT when AGENTES holds the code; shown either way (blank when not).
bool TIBCBU::lookUpBank(const QString& code) {
    const bool found = seekEqual(agentsTable_.get(), Value(code));
    // The name and CUIT are reset to blank when the code is missing, so stale values from an
    // earlier bank never stay on screen.
    AGNombre = found ? agentsTable_->Field(QStringLiteral("AGNombre")).toText() : QString();
    AGCuit = found ? agentsTable_->Field(QStringLiteral("AGCuit")).toCurrency() : Currency();
    edtQZA117->setText(qz_strf_mod::RTrim(AGNombre).toUpper());
    return found;
}

void TIBCBU::showBankName() {
    try {
        lookUpBank(qz_strf_mod::RTrim(field(BankField).screen.toText()));
    } catch (const qzdb::DbError&) {
        edtQZA117->clear();  // only the name is missing; the bank rule reports the error
    }
}

void TIBCBU::U140Z35() {
    QString code = qz_strf_mod::RTrim(field(BankField).screen.toText());
    // The code is passed by reference and AGNombre is filled by the call. AGCuit keeps whatever
    // lookUpBank last set.
    PTRAEAGENTE_MOD::Execute(code, AGNombre);
    takeFocusBack();
    edtQZA117->setText(qz_strf_mod::RTrim(AGNombre).toUpper());
}

// ---------------------------------------------------------------- bank chooser

void TIBCBU::setBankCode(const QString& code) {
    Field& bank = fieldAt(BankField);
    // The code is uppercased and cut to the field's size: for example, "abc" is stored as "ABC".
    bank.screen = Value(code.toUpper().left(bank.valueSpec.size));
    edtQZA115->setText(bank.screen.toText());
    // The code is validated again when the box is left or the form confirmed.
    if (nextToValidate > BankField) nextToValidate = BankField;
}

void TIBCBU::chooseBank() {
    QString code = qz_strf_mod::RTrim(field(BankField).screen.toText());
    {
        // actionFlag is raised only while the chooser runs, and Restore puts back its previous
        // value.
        qzforms::Restore<Integer> childCall(actionFlag, QzTrue);
        WBANCOS2::QZObjDsp(code);
    }
    // The chooser may have closed this form, so nothing on it is touched afterwards.
    if (!isLoaded()) return;
    setBankCode(code);
    takeFocusBack();
    // Status panel 1 shows this form's mode caption again after the chooser.
    qzforms::setPanelText(1, QZ_AXFUN::ModeCaption(2, modeText(mode())));
}

void TIBCBU::U110Z2() {
    // Display mode offers no bank search.
    if (mode() == Mode::Display) return;
    // A code typed but not yet left counts.
    if (edtQZA115->text() != field(BankField).bound.shownText()) setBankCode(edtQZA115->text());
    chooseBank();
    if (!isLoaded()) return;
    U140Z35();
    DS();
    showBankName();
}

void TIBCBU::afterMenuKey(Integer& KeyCode, Integer Shift) {
    (void)Shift;
    // F4 acts only in the bank box and never in display mode. KeyCode is set to 0 so the key goes
    // no further.
    if (KeyCode != qzui::vbKeyF4 || mode() == Mode::Display || focusWidget() != edtQZA115) return;
    KeyCode = 0;
    if (edtQZA115->text() != field(BankField).bound.shownText()) setBankCode(edtQZA115->text());
    // Unlike U110Z2, F4 does not refresh the bank name; the name appears when the bank box is
    // validated.
    chooseBank();
}

bool TIBCBU::parentStillThere() {
    return monthly_return::taxpayerExists(frAV7Ibcuit);
}
