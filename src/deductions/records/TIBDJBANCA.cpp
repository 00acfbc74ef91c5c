/*
 * Runs the bank-collection form, which binds number, CBU, date and amount to fields and shows the
 * account's bank in read-only agent boxes. openLookups and closeLookups open and release an IBCBU
 * recordset. findAccount walks that recordset for the account's bank code, which showBank and
 * cbuStep store in AGAgente before they look up and show the agent. checkField sends the CBU, date
 * and amount to their own steps, and amountStep runs the PBUSCABAN_MOD duplicate search. prompt
 * and promptFromKey open a child list with actionFlag raised, and then setCbu rewinds validation
 * so the chosen CBU is checked like a typed one.
 */
#include "deductions/records/TIBDJBANCA.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "deductions/records/DateRules.h"
#include "deductions/records/PBUSCABAN_MOD.h"
#include "frame/forms/Restore.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Place.h"
#include "reference/WBANCOS.h"
#include "reference/WQZ00Z1.h"
#include "runtime/Globals.h"
#include "runtime/QZ_AXFUN.h"
#include "runtime/qz_strf_mod.h"

using qzdb::Value;
namespace dates = deduction_dates;

TIBDJBANCA::TIBDJBANCA()
    : DeductionForm(QStringLiteral("TIBDJBANCA"), deduction_records::Kind::BankCollection) {
    setWindowTitle(QString::fromUtf8("Carga de Bancarización"));
    placeFrame(5955, 2940, QString::fromUtf8("Datos de la Bancarización"), 2500);
    caption(this, QStringLiteral("Nro"), QRect(3600, 150, 380, 255));
    edtQZA26 = valueBox(this, QStringLiteral("edtQZA26"), QRect(4020, 120, 780, 315), true);

    caption(this, QStringLiteral("CBU"), QRect(120, 630, 800, 255));
    edtQZA149 = valueBox(this, QStringLiteral("edtQZA149"), QRect(960, 600, 3000, 315), false);
    // The box length of 22 matches the text(22) spec of the CBU field bound below.
    edtQZA149->setMaxLength(22);
    Consulta01 = qzui::placeButton(this, QStringLiteral("Consulta01"), QString(), QRect(4020, 540, 435, 435));
    caption(this, QStringLiteral("Agente"), QRect(120, 1110, 800, 255));
    // The agent code box is bound to no field; cbuStep and showBank write it directly, and
    // qz_Init_all clears it.
    edtQZA115 = shownBox(this, QStringLiteral("edtQZA115"), QRect(960, 1080, 1350, 315), false);
    caption(this, QStringLiteral("Cuit"), QRect(2430, 1110, 420, 255));
    edtQZA116 = shownBox(this, QStringLiteral("edtQZA116"), QRect(2880, 1080, 1580, 315), true);
    edtQZA117 = shownBox(this, QStringLiteral("edtQZA117"), QRect(960, 1470, 3500, 315), false);
    caption(this, QStringLiteral("Fecha"), QRect(120, 1980, 800, 255));
    edtQZA30 = valueBox(this, QStringLiteral("edtQZA30"), QRect(960, 1950, 1260, 315), false);
    caption(this, QStringLiteral("Importe"), QRect(120, 2460, 800, 255));
    edtQZA31 = valueBox(this, QStringLiteral("edtQZA31"), QRect(960, 2430, 1380, 315), true);

    addKeyFields(QStringLiteral("A26DJBANNro"), QStringLiteral("DJBANNro"), edtQZA26);
    // The CBU keeps its case, which findAccount's exact comparison depends on.
    addField(QStringLiteral("A149CBUNro"), QStringLiteral("CBUNro"), qzfield::text(22), edtQZA149).keepCase =
        true;
    addField(QStringLiteral("A30DJBANFec"), QStringLiteral("DJBANFec"), qzfield::date(), edtQZA30)
        .invalidDateTitle = QStringLiteral("IbDJBanca");
    addField(QStringLiteral("A31DJBANImp"), QStringLiteral("DJBANImp"), qzfield::amount(), edtQZA31);
    setButtons(Btn_enter, Btn_cancel);
    // The agent's Cuit and name go to these two boxes when showAgent runs.
    setAgentBoxes(edtQZA116, edtQZA117);
    setPrompt(Consulta01, QStringLiteral("Traer"), edtQZA149);
}

Integer TIBDJBANCA::QZObjDsp(QString& frQz_mode, Currency& frAV11Ibcuit, Integer& frAV8Djmano,
                             Integer& frAV9Djmmes, Integer& frAV10Djmsec, Integer& frAV7Djbannr) {
    auto& f = instance<TIBDJBANCA>();
    return f.displayWaiting({{f.frQz_mode, frQz_mode},
                             QzParam::in(f.returnCuit, frAV11Ibcuit),
                             QzParam::in(f.returnYear, frAV8Djmano),
                             QzParam::in(f.returnMonth, frAV9Djmmes),
                             QzParam::in(f.returnSequence, frAV10Djmsec),
                             {f.lineNumber, frAV7Djbannr}});
}

void TIBDJBANCA::qz_Init_all() {
    // The base init runs first; the bank code and its box are then cleared by hand because no
    // field owns them.
    DeductionForm::qz_Init_all();
    AGAgente.clear();
    edtQZA115->clear();
}

void TIBDJBANCA::openLookups() {
    // The recordset is searched by the taxpayer's Cuit and the CBU, as the Seek in findAccount
    // shows.
    accounts_ = openLookup(QStringLiteral("IBCBU"), QStringLiteral("IIBCBU"));
}

void TIBDJBANCA::closeLookups() {
    accounts_.reset();
}

// ---------------------------------------------------------------- checks

Integer TIBDJBANCA::keyCheck(int k) {
    // showBank runs only if the form is still loaded after the base check.
    const Integer passed = DeductionForm::keyCheck(k);
    // The row found (or the blank one of a new number) with its bank.
    if (isLoaded()) showBank();
    return passed;
}

QString TIBDJBANCA::checkField(int k) {
    switch (k) {
        case CbuField:
            return cbuStep();
        case DateField:
            return dateStep();
        case AmountField:
            return amountStep();
        default:
            return QString();
    }
}

// The index ignores case, so its span for the CBU is walked for the account as stored.
bool TIBDJBANCA::findAccount(const QString& cbu, QString& bank) const {
    // Without an open recordset, that is, outside openLookups and closeLookups, no account is ever
    // found.
    if (!accounts_) return false;
    // The seek can land on a row whose CBU differs from the typed one only in case.
    accounts_->Seek(QStringLiteral("="), {Value(returnCuit), Value(cbu)});
    if (accounts_->NoMatch()) return false;
    // For example, with "abc" typed and rows "ABC" then "abc" stored for the same Cuit, the first
    // row matches only without case and the loop goes on, and the second matches exactly. A row of
    // another Cuit, or one that differs beyond case, ends the walk.
    for (; !accounts_->isEOF(); accounts_->MoveNext()) {
        const QString stored = qz_strf_mod::RTrim(accounts_->Field(QStringLiteral("CBUNro")).toText());
        if (accounts_->Field(QStringLiteral("IbCuit")).toCurrency() != returnCuit ||
            stored.compare(cbu, Qt::CaseInsensitive) != 0)
            break;
        if (stored == cbu) {
            bank = qz_strf_mod::RTrim(accounts_->Field(QStringLiteral("AGAgente")).toText());
            return true;
        }
    }
    return false;
}

void TIBDJBANCA::showBank() {
    // The bank code is cleared first, so a failed or interrupted search leaves it blank.
    AGAgente.clear();
    bool found = false;
    try {
        // Because of the &&, the agent is looked up only once an account was found.
        found = findAccount(qz_strf_mod::RTrim(field(CbuField).screen.toText()), AGAgente) &&
                lookUpAgent(AGAgente);
    } catch (const qzdb::DbError&) {
        // only the bank stays blank; the CBU step reports the error
    }
    // With no account or no bank, the agent is looked up with an empty code, so no stale agent
    // stays behind.
    if (!found) lookUpAgent(QString());
    // The box shows the code in upper case, while AGAgente keeps it as stored.
    edtQZA115->setText(AGAgente.toUpper());
    showAgent();
}

QString TIBDJBANCA::cbuStep() {
    const QString cbu = qz_strf_mod::RTrim(field(CbuField).screen.toText());
    // The trimmed value is written back, cut to the field size, and validation is rewound to the
    // CBU.
    setCbu(cbu);
    AGAgente.clear();
    const bool account = findAccount(cbu, AGAgente);
    // findAccount runs here without a try, so a database error leaves this step instead of being
    // swallowed as in showBank.
    edtQZA115->setText(AGAgente.toUpper());
    const bool bank = account && lookUpAgent(AGAgente);
    if (!bank) lookUpAgent(QString());
    showAgent();
    // A missing account is reported before a missing bank, because an absent account also leaves
    // the bank unfound.
    if (!account) return QStringLiteral("No existe IbCBU");
    if (!bank) return QStringLiteral("No existe Agentes");
    return QString();
}

QString TIBDJBANCA::dateStep() const {
    const Date date = field(DateField).screen.toDate();
    // The agent's start and end dates bound only a date that was given.
    if (!date.isEmpty() && (dates::beforeAgentStart(date, AGFecIni) || dates::afterAgentEnd(date, AGFecFin)))
        return QStringLiteral("Fecha de Constancia Incorrecta");
    // The empty date counts as earlier than any start date.
    if (dates::beforeTaxpayerStart(date, IbFecInicio))
        return QStringLiteral("Fecha de Constancia Anterior a Fecha de Inicio");
    // An empty date skips the period check as well.
    if (!date.isEmpty() && dates::afterReturnPeriod(date, returnYear, returnMonth))
        return QStringLiteral("Fecha de Constancia posterior a Periodo");
    return QString();
}

QString TIBDJBANCA::amountStep() {
    Date date = field(DateField).screen.toDate();
    Currency amount = field(AmountField).screen.toCurrency();
    // This step refuses any date before 2000, even one that dateStep passed.
    if (date.year() < 2000) return QStringLiteral("Fecha de Comprobante Incorrecta");
    // A zero amount is refused, while a negative one passes without the search.
    if (amount.isZero()) return QStringLiteral("Ingrese Importe");
    // A new collection only: a stored one would find itself.
    if (amount.isNegative() || mode() != Mode::Insert) return QString();
    Currency cuit = returnCuit;
    // The procedure sets duplicate to non-zero when an equal collection is already stored for the
    // return.
    Integer year = returnYear, month = returnMonth, sequence = returnSequence, duplicate = 0;
    QString cbu = qz_strf_mod::RTrim(field(CbuField).screen.toText());
    PBUSCABAN_MOD::Execute(cuit, year, month, sequence, cbu, date, amount, duplicate);
    return duplicate != 0 ? QString::fromUtf8("NºConstancia ya cargado") : QString();
}

// ---------------------------------------------------------------- choosers

void TIBDJBANCA::setCbu(const QString& cbu) {
    Field& f = fieldAt(CbuField);
    // For example, "0123 " becomes "0123"; a longer value is cut to the field's 22 characters.
    f.screen = Value(qz_strf_mod::RTrim(cbu).left(f.valueSpec.size));
    showField(CbuField);
    // Checked like a typed one when the validation next passes the CBU.
    if (nextToValidate > CbuField) nextToValidate = CbuField;
}

void TIBDJBANCA::prompt() {
    takeCurrentField();
    QString cbu = qz_strf_mod::RTrim(field(CbuField).screen.toText());
    Integer ownAccounts = 0;
    {
        // actionFlag is held at QzTrue while the child list is open, and its earlier value comes
        // back when the block ends.
        qzforms::Restore<Integer> childCall(actionFlag, QzTrue);
        WBANCOS::QZObjDsp(returnCuit, cbu, ownAccounts);
    }
    // The form may have been unloaded while the child list was open; in that case nothing here
    // touches its controls.
    if (!isLoaded()) return;
    setCbu(cbu);
    takeFocusBack();
    // After a choice from the account list the focus moves on to the date; promptFromKey returns
    // it to the CBU instead.
    QZ_AXFUN::FocusControl(this, edtQZA30);
}

// The list hands back the chosen CBU, or nothing when closed without choosing.
void TIBDJBANCA::promptFromKey() {
    QString cbu;
    {
        qzforms::Restore<Integer> childCall(actionFlag, QzTrue);
        WQZ00Z1::QZObjDsp(returnCuit, cbu);
    }
    if (!isLoaded()) return;
    // When the list closes without a choice, cbu is still empty and setCbu clears the CBU box,
    // which is then checked again.
    setCbu(cbu);
    takeFocusBack();
    QZ_AXFUN::FocusControl(this, edtQZA149);
}
