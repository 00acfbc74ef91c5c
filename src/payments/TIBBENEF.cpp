#include "payments/TIBBENEF.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <limits>

#include "frame/forms/ListGrid.h"
#include "frame/forms/PictureNames.h"
#include "frame/forms/Restore.h"
#include "monthly_return/records/ReturnHeader.h"
#include "payments/CreditChecks.h"
#include "payments/FiscalCredit.h"
#include "payments/PTOTALCREDFIS_MOD.h"
#include "payments/PTRAEBENEF_MOD.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Place.h"
#include "platform/grid/DataGrid.h"
#include "platform/system/FontMap.h"
#include "runtime/Globals.h"
#include "runtime/QZCALC_MOD.h"
#include "runtime/QZ_AXFUN.h"
#include "runtime/QZ_LOCFU_MOD.h"
#include "runtime/qz_stdfu_mod.h"

using namespace qzui;

namespace {

// The grant's fields in the order they are checked; the CUIT, never shown, leads as the key
// index has it, and the used amount is kept as read (the uses write it).
enum FieldNo { Cuit = 1, Year, Tax, RegimeNo, Credit, Used };

// The grid's columns.
enum UseColumn { ColMonth = 0, ColYear = 1, ColAmount = 2 };

constexpr int NotFoundError = 1051;
const QString NotFoundText = QStringLiteral("No se encontro el registro");
const QString ExceedsCredit = QString::fromUtf8("Excede el Crédito");

const qzfield::ValueSpec MoneySpec = qzfield::amount();
const qzfield::ValueSpec YearSpec = qzfield::year();
const qzfield::ValueSpec MonthSpec = qzfield::month();

}  // namespace

// The uses of the grant on screen, in month order, below them the empty row of a new use.
class CreditUsesGrid : public ListGrid {
public:
    CreditUsesGrid(TIBBENEF& form, qzgrid::DataGrid* grid) : ListGrid(form), form_(form) {
        setSource(QStringLiteral("IBBENEF1"), QStringLiteral("IIBBENEF11"));
        setKeyPrefix([this] { return QList<qzdb::Value>{key.cuit, int(key.year)}; });
        setGrid(grid,
                {{QStringLiteral("IbBenefMes"), QStringLiteral("Mes"), MonthSpec, 600,
                  QStringLiteral("A1IbBenefMes"), nullptr, false},
                 {QStringLiteral("IbBenefMesAno"), QString::fromUtf8("Año"), YearSpec, 780,
                  QStringLiteral("A2IbBenefMesAno"), nullptr, true},
                 {QStringLiteral("IbBenefSubTotal"), QStringLiteral("Importe a usar"), MoneySpec, 1800,
                  QStringLiteral("A3IbBenefSubTotal"), nullptr, false}},
                false);
        setTypedCellChecks(QString());
        grid->Columns(ColAmount).setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The form checks each cell left and writes each row committed to the data file; the
        // list then reloads from there.
        const auto listCheck = grid->onBeforeColUpdate;
        grid->onBeforeColUpdate = [this, listCheck](int column, const QString& old, Integer& cancel) {
            listCheck(column, old, cancel);
            if (!cancel) form_.cellUpdate(column, cancel);
        };
        grid->onAfterColUpdate = [this](int column) { form_.cellUpdated(column); };
        // Enter in a cell of the uses being edited is the form's; elsewhere the list's.
        const auto listKey = grid->onKeyPress;
        grid->onKeyPress = [this, listKey](Integer& keyAscii) {
            if (keyAscii != 13 || form_.level() != 2) {
                listKey(keyAscii);
                return;
            }
            keyAscii = 0;
            // Once the key's own event is over: leaving the cell may show a message.
            QMetaObject::invokeMethod(
                &form_, [f = &form_] { f->enterInCell(); }, Qt::QueuedConnection);
        };
        grid->onUnboundWriteData = [this](qzgrid::RowBuffer& buffer, const qzgrid::Bookmark& where) {
            form_.PR1858(buffer, where);
        };
    }

    // Loads the grant's uses (none without a grant) and adds the empty row; `open` lets the
    // user type into it.
    void load(const std::optional<payments::GrantKey>& grant, bool open) {
        key = grant.value_or(payments::GrantKey{Currency(), -1});
        loadFirstPage();
        qzgrid::DataGrid* g = grid();
        if (!listEmpty()) g->setRow(int(lastLine()));  // every use read, so the empty row is last
        if (open) g->setRows(g->Rows() + 1);
        g->setRow(0);
    }

    payments::GrantKey key;

protected:
    void rowChanged() override { form_.qzSIMd17gs(); }
    // A move the list does not count as a row change (the empty row after a reload).
    void afterCellMove() override {
        if (grid()->Row() != form_.modeRow()) form_.qzSIMd17gs();
    }
    void onGridFocus() override { form_.SL180(); }

private:
    TIBBENEF& form_;
};

TIBBENEF::TIBBENEF() : TransactionForm(QStringLiteral("TIBBENEF")) {
    setWindowTitle(QString::fromUtf8("Crédito Fiscal"));
    const QFont boxFont = qzsys::mappedFont(QStringLiteral("Courier New"), 9);

    auto* grantBox = place<QGroupBox>(this, QString(), 120, 60, 6060, 2040);
    grantBox->setTitle(QStringLiteral("Datos Origen del Crédito"));
    placeLabel(grantBox, QString::fromUtf8("Periodo Fiscal origen del Crédito"), QRect(120, 360, 3000, 285));
    edtQZA250 = place<QLineEdit>(grantBox, QStringLiteral("edtQZA250"), 3240, 330, 720, 315);
    placeLabel(grantBox, QStringLiteral("Impuesto Anual Determinado"), QRect(120, 750, 3000, 285));
    edtQZA226 = place<QLineEdit>(grantBox, QStringLiteral("edtQZA226"), 3240, 720, 1380, 315);
    placeLabel(grantBox, QString::fromUtf8("Crédito"), QRect(120, 1140, 900, 285));
    dynQZA228 = place<QComboBox>(grantBox, QStringLiteral("dynQZA228"), 1080, 1110, 4800, 315);
    placeLabel(grantBox, QStringLiteral("Porcentaje"), QRect(120, 1560, 1080, 285));
    edtQZA230 = place<QLineEdit>(grantBox, QStringLiteral("edtQZA230"), 1260, 1530, 480, 315);
    placeLabel(grantBox, QStringLiteral("Importe"), QRect(2160, 1560, 960, 285));
    edtQZA251 = place<QLineEdit>(grantBox, QStringLiteral("edtQZA251"), 3240, 1530, 1380, 315);

    auto* usesBox = place<QGroupBox>(this, QString(), 120, 2160, 6060, 2940);
    usesBox->setTitle(QStringLiteral("Detalle del Uso del Crédito"));
    ctrS17gs = place<qzgrid::DataGrid>(usesBox, QStringLiteral("ctrS17gs"), 120, 300, 3840, 2520);
    placeLabel(usesBox, QString::fromUtf8("Crédito a aplicar"), QRect(4140, 330, 1800, 285));
    edtQZVIbbenefusado =
        place<QLineEdit>(usesBox, QStringLiteral("edtQZVIbbenefusado"), 4140, 660, 1380, 315);
    Btn_borrar = place<QPushButton>(usesBox, QStringLiteral("Btn_borrar"), 4140, 1200, 660, 480);

    Btn_enter = place<QPushButton>(this, QStringLiteral("Btn_enter"), 6420, 120, 660, 480);
    Btn_cancel = place<QPushButton>(this, QStringLiteral("Btn_cancel"), 6420, 720, 660, 480);

    for (QLineEdit* box : {edtQZA250, edtQZA226, edtQZA230, edtQZA251, edtQZVIbbenefusado}) {
        box->setFont(boxFont);
        box->setAlignment(Qt::AlignRight);
    }
    dynQZA228->setFont(boxFont);
    for (QLineEdit* shown : {edtQZA230, edtQZVIbbenefusado}) {
        shown->setReadOnly(true);
        shown->setFocusPolicy(Qt::NoFocus);
    }
    edtQZA250->setMaxLength(4);
    edtQZA226->setMaxLength(10);

    addField(QStringLiteral("A8IbCuit"), QStringLiteral("IbCuit"), qzfield::money(11, 0), nullptr, true);
    addField(QStringLiteral("A250IbBenefAno"), QStringLiteral("IbBenefAno"), YearSpec, edtQZA250, true)
        .typedOnUpdate = true;
    addField(QStringLiteral("A226IbBenefImpu"), QStringLiteral("IbBenefImpu"), MoneySpec, edtQZA226);
    addField(QStringLiteral("A228IbCredFisNro"), QStringLiteral("IbCredFisNro"), qzfield::integer(2),
             dynQZA228)
        .source = &regimes_;
    addField(QStringLiteral("A251IbBenefCredFisImp"), QStringLiteral("IbBenefCredFisImp"), MoneySpec,
             edtQZA251)
        .locked = true;
    addField(QStringLiteral("AIbBenefUsado"), QStringLiteral("IbBenefUsado"), MoneySpec, nullptr);
    setButtons(Btn_enter, Btn_cancel);
    // A click on Cancel leaves the use being typed to the leaving rules, as Esc does: it does not
    // take the focus first, which would check the cell on its own and swallow the click.
    Btn_cancel->setFocusPolicy(Qt::TabFocus);
    Btn_borrar->setToolTip(QStringLiteral("Borrar"));
    addButton(Btn_borrar, [this] { U11182(); });
    addMenuCommand(QStringLiteral("Borrar"), QStringLiteral("Borrar"), [this] { U11182(); });
    // At level 2 the confirm commits the grid's current row.
    connect(Btn_enter, &QPushButton::clicked, this, [this] {
        if (LvlNum == 2) ctrS17gs->Update();
    });

    uses_ = new CreditUsesGrid(*this, ctrS17gs);
    ctrS17gs->viewport()->installEventFilter(this);
    ctrS17gs->setFont(boxFont);
}

TIBBENEF::~TIBBENEF() = default;

Integer TIBBENEF::QZObjDsp(QString& frQz_mode, Currency& frAV8Ibcuit, Integer& frAV9Ibbenef,
                           Integer& frAV11Djmano, Integer& frAV12Djmmes, Integer& frAV13Djmsec) {
    auto& f = instance<TIBBENEF>();
    return f.displayWaiting({{f.frQz_mode, frQz_mode},
                             {f.frAV8Ibcuit, frAV8Ibcuit},
                             {f.frAV9Ibbenef, frAV9Ibbenef},
                             {f.frAV11Djmano, frAV11Djmano},
                             {f.frAV12Djmmes, frAV12Djmmes},
                             {f.frAV13Djmsec, frAV13Djmsec}});
}

QList<qzdb::Value> TIBBENEF::keyParameters() const {
    return {frAV8Ibcuit, int(frAV9Ibbenef)};
}

monthly_return::HeaderKey TIBBENEF::callingReturn() const {
    return {frAV8Ibcuit, frAV11Djmano, frAV12Djmmes, frAV13Djmsec};
}

// ---------------------------------------------------------------- display hooks

void TIBBENEF::qz_Init_all() {
    TransactionForm::qz_Init_all();
    regime_ = {};
    limit_ = used_ = Currency();
    regimeLocked_ = usesChanged_ = enteringGrid_ = reloadQueued_ = droppingUse_ = false;
    modeRow_ = -1;
    refusal_.reset();
    shown_.reset();
    grant_.reset();
    rowRead_.reset();
    for (QWidget* input : {static_cast<QWidget*>(edtQZA250), static_cast<QWidget*>(edtQZA226),
                           static_cast<QWidget*>(dynQZA228)}) {
        input->setEnabled(true);
    }
    edtQZA230->clear();
    edtQZVIbbenefusado->clear();
}

void TIBBENEF::prepareControls() {
    regimes_.FillFromTable(dynQZA228, Qz_db, QStringLiteral("IBCREDFIS"), QStringLiteral("IbCredFisNro"),
                           QStringLiteral("IbCredFisDesc"), QzTrue);
    dynQZA228->setCurrentIndex(-1);
    uses_->createScratchTable();
    uses_->bindSorter();
}

void TIBBENEF::loadPictures() {
    TransactionForm::loadPictures();
    setPicture(Btn_borrar, QStringLiteral(".\\Borrar2.bmp"));
}

void TIBBENEF::startRoutine() {
    try {
        uses_->openSource();
    } catch (const qzdb::DbError& e) {
        Integer status = 0;
        QZ_LOCFU_MOD::ShowDbError(status, e);
    }
    uses_->load(std::nullopt, false);
    TransactionForm::startRoutine();
    if (!isLoaded() || openingMode != Mode::Display) return;
    // Shown only: nothing typed, nothing to enter.
    DS1857();
    QZ_AXFUN::LockEditControls(this);
    dynQZA228->setEnabled(false);
    for (int c = 0; c < uses_->columns().size(); ++c) ctrS17gs->Columns(c).setLocked(true);
}

void TIBBENEF::onUnload() {
    uses_->close();
    TransactionForm::onUnload();
}

// A grant to delete is shown with its uses and deleted after the question; the form then only
// shows what is left and closes.
void TIBBENEF::U11() {
    DS();
    if (openingMode != Mode::Delete) return;
    Qz_mode = Mode::Display;
    const payments::GrantKey key{frAV8Ibcuit, frAV9Ibbenef};
    const auto stored = payments::readGrant(key);
    if (!stored) {
        closeRequest = QzTrue;
        MsgBox(NotFoundText, vbExclamation);
        return;
    }
    fieldAt(Cuit).screen = frAV8Ibcuit;
    fieldAt(Year).screen = qzdb::Value(int(frAV9Ibbenef));
    fieldAt(Tax).screen = stored->annualTax;
    fieldAt(RegimeNo).screen = qzdb::Value(int(stored->regime));
    fieldAt(Credit).screen = stored->credit;
    fieldAt(Used).screen = stored->used;
    DS1857();
    // Whatever the answer, the form closes after it; not before the uses are on screen, as a
    // list loads nothing for a form about to close.
    closeRequest = QzTrue;
    if (MsgBox(QString::fromUtf8("Eliminar toda la información en ") + QStringLiteral("IbBenef?"),
               vbYesNo + vbQuestion) != vbYes) {
        return;
    }
    // The grant and the calling return's credit total go as one.
    payments::WriteResult result = payments::WriteResult::Failed;
    monthly_return::HeaderKey k = callingReturn();
    if (!qzproc::inOneTransaction([&] {
            result = payments::deleteGrant(key, *stored);
            return result == payments::WriteResult::Written &&
                   PTOTALCREDFIS_MOD::Execute(k.cuit, k.year, k.month, k.sequence);
        }) &&
        result == payments::WriteResult::Written)
        result = payments::WriteResult::Failed;
    switch (result) {
        case payments::WriteResult::Written:
            break;
        case payments::WriteResult::Changed:
            MsgBox(QStringLiteral("IBBENEF fue modificada."), vbInformation);
            break;
        case payments::WriteResult::Failed:
            break;
    }
}

// The grant is written: the grid becomes the level, the grant's boxes stay locked.
void TIBBENEF::U12() {
    grant_ = payments::GrantKey{frAV8Ibcuit, field(Year).screen.toInteger()};
    LvlNum = 2;
    for (QWidget* input : {static_cast<QWidget*>(edtQZA250), static_cast<QWidget*>(edtQZA226),
                           static_cast<QWidget*>(dynQZA228)}) {
        input->setEnabled(false);
    }
    qzSLPg17gs(grant_);
    EV18770(true);
    ctrS17gs->setFocus();
    qzSIMd17gs();
}

// ---------------------------------------------------------------- the grant

std::optional<TIBBENEF::Regime> TIBBENEF::readRegime(Integer number) {
    if (!Qz_db) return std::nullopt;
    auto rs = Qz_db->OpenRecordset(QStringLiteral("IBCREDFIS"), qzdb::dbReadOnly);
    rs->SetIndex(QStringLiteral("IIBCREDFIS"));
    rs->Seek(QStringLiteral("="), {qzdb::Value(int(number))});
    std::optional<Regime> found;
    if (!rs->NoMatch() && !rs->isEOF()) {
        found = Regime{Integer(rs->Field(QStringLiteral("IbCredFisPorc")).toInt64()),
                       Integer(rs->Field(QStringLiteral("IbCredFisDesde")).toInt64()),
                       Integer(rs->Field(QStringLiteral("IbCredFisHasta")).toInt64())};
    }
    rs->Close();
    Qz_db->Idle();
    return found;
}

// A check of the form's own that fails after the pattern's key check: its message and the
// focus back on its box.
Integer TIBBENEF::refuse(QWidget* control, int k, const QString& message) {
    MsgBox(message, vbExclamation);
    nextToValidate = Integer(k);
    for (int i = 1; i <= fieldCount(); ++i) {
        if (field(i).control == control) {
            focusRefusedField(i);
            return 0;
        }
    }
    QZ_AXFUN::FocusControl(this, control);
    return 0;
}

// VA181L01: the year finds its grant (shown) or none; then its range and its regime.
Integer TIBBENEF::keyCheck(int k) {
    const Integer year = field(Year).screen.toInteger();
    if (openingMode == Mode::Update && !payments::readGrant({frAV8Ibcuit, year})) {
        Qz_ErrNo = NotFoundError;
        Qz_ErrText = NotFoundText;
        Integer status = 0;
        QZ_LOCFU_MOD::ShowDbError(status);
        nextToValidate = Integer(k);
        focusRefusedField(Year);
        return 0;
    }
    const Integer passed = TransactionForm::keyCheck(k);
    if (notFound)
        BL1857();
    else
        DS1857();
    if (passed != QzTrue) return passed;
    if (const auto problem = payments::grantYearProblem(year)) return refuse(edtQZA250, k, *problem);
    Integer y = year, regime = 0;
    PTRAEBENEF_MOD::Execute(y, regime);
    if (regime > 0) {
        fieldAt(RegimeNo).screen = qzdb::Value(int(regime));
        DS();
        regimeLocked_ = true;
        dynQZA228->setEnabled(false);
    }
    return QzTrue;
}

QString TIBBENEF::checkField(int k) {
    if (k == Tax) return payments::annualTaxProblem(field(Tax).screen.toCurrency()).value_or(QString());
    if (k != RegimeNo) return QString();
    // VA181L03
    const Integer number = field(RegimeNo).screen.toInteger();
    const auto regime = readRegime(number);
    if (number == 0 || !regime) return QStringLiteral("No existe IbCredFis");
    regime_ = *regime;
    fieldAt(Credit).screen = payments::fiscalCredit(regime_.percent, field(Tax).screen.toCurrency());
    limit_ = payments::monthlyCreditLimit(field(Credit).screen.toCurrency());
    DS();
    edtQZA230->setText(qzfield::toText(MonthSpec, qzdb::Value(int(regime_.percent))));
    showAvailable();
    return payments::regimeYearProblem(field(Year).screen.toInteger(), regime_.from, regime_.to)
        .value_or(QString());
}

// DS1857: the grant read is shown: its regime's percentage, the credit recomputed, the credit
// still available and its uses.
void TIBBENEF::DS1857() {
    const Integer number = field(RegimeNo).screen.toInteger();
    regime_ = readRegime(number).value_or(Regime{});
    if (number != 0)
        fieldAt(Credit).screen = payments::fiscalCredit(regime_.percent, field(Tax).screen.toCurrency());
    limit_ = payments::monthlyCreditLimit(field(Credit).screen.toCurrency());
    used_ = field(Used).screen.toCurrency();
    DS();
    edtQZA230->setText(qzfield::toText(MonthSpec, qzdb::Value(int(regime_.percent))));
    showAvailable();
    qzSLPg17gs(payments::GrantKey{frAV8Ibcuit, field(Year).screen.toInteger()});
}

// BL1857: no grant for the year: nothing of one is shown.
void TIBBENEF::BL1857() {
    regime_ = {};
    limit_ = used_ = Currency();
    if (!regimeLocked_) {
        fieldAt(RegimeNo).screen = qzdb::Value(0);
        DS();
    }
    edtQZA230->clear();
    edtQZVIbbenefusado->clear();
    qzSLPg17gs(std::nullopt);
}

void TIBBENEF::showAvailable() {
    edtQZVIbbenefusado->setText(qzfield::toText(MoneySpec, field(Credit).screen.toCurrency() - used_));
}

// ---------------------------------------------------------------- the uses

// qzSLPg17gs: the grid holds the grant's uses; open to typing only at level 2.
void TIBBENEF::qzSLPg17gs(std::optional<payments::GrantKey> key) {
    shown_ = key;
    modeRow_ = -1;
    refusal_.reset();  // nothing typed survives a reload
    try {
        uses_->load(key, LvlNum == 2);
    } catch (const qzdb::DbError& e) {
        Integer status = 0;
        QZ_LOCFU_MOD::ShowDbError(status, e);
    }
}

// EV18770: the credit used as stored and what is still available; `warn` tells when the uses
// exceed the credit.
void TIBBENEF::EV18770(bool warn) {
    used_ = shown_ ? payments::creditUsed(*shown_) : Currency();
    showAvailable();
    if (warn && field(Credit).screen.toCurrency() < used_) MsgBox(ExceedsCredit, vbExclamation);
}

// SL180: the grid gets the focus: at level 1 the grant is validated and written first.
void TIBBENEF::SL180() {
    if (LvlNum != 1 || enteringGrid_ || !shownFlag || openingMode == Mode::Display || closeRequest) return;
    enteringGrid_ = true;
    Qz_Enter_exec(QzTrue, Qz_mode, QzFalse);
    enteringGrid_ = false;
    if (LvlNum == 1 && ctrS17gs->hasFocus()) QZ_AXFUN::FocusControl(this, edtQZA250);
}

// qzSIMd17gs: the empty last row takes a new use, any other row is an existing one.
void TIBBENEF::qzSIMd17gs() {
    if (LvlNum != 2) return;
    const int row = ctrS17gs->Row();
    const bool newRow = row < 0 || ctrS17gs->rowBookmark(row).isNull();
    modeRow_ = row;
    Qz_mode = newRow ? Mode::Insert : Mode::Update;
    ctrS17gs->Columns(ColMonth).setLocked(!newRow);
    ctrS17gs->Columns(ColYear).setLocked(true);
    rowRead_.reset();
    if (!newRow && grant_) rowRead_ = payments::readUse(*grant_, rowMonth(row));
    qzforms::setPanelText(1, QZ_AXFUN::ModeCaption(2, modeText(Qz_mode)));
}

Integer TIBBENEF::rowMonth(int row) const {
    if (row < 0) return 0;
    return qzfield::fromText(MonthSpec, ctrS17gs->Columns(ColMonth).CellText(row)).toInteger();
}

Currency TIBBENEF::rowAmount(int row) const {
    if (row < 0) return Currency();
    return qzfield::fromText(MoneySpec, ctrS17gs->Columns(ColAmount).CellText(row)).toCurrency();
}

// VA181M01: one use per month of 1 to 12.
std::optional<QString> TIBBENEF::VA181M01(Integer month, bool newRow) {
    if (newRow && grant_ && payments::readUse(*grant_, month)) return QStringLiteral("Ya existe el registro");
    return payments::useMonthProblem(month);
}

// VA181M02: the monthly limit told and kept under the limited regime.
std::optional<QString> TIBBENEF::VA181M02(Integer month, const Currency& amount, bool tellLimit) {
    const Integer regime = field(RegimeNo).screen.toInteger();
    if (tellLimit && payments::showsMonthlyLimit(regime, amount))
        MsgBox(QStringLiteral("Limite Mensual:") + qz_stdfu_mod::NumToStr(limit_, 10, 2), vbInformation);
    return payments::useAmountProblem(regime, limit_, amount, month);
}

// A cell left: its check, the typed text staying in the cell when it fails.
void TIBBENEF::cellUpdate(int column, Integer& cancel) {
    if (LvlNum != 2) {
        cancel = 1;
        return;
    }
    const QString typed = ctrS17gs->ActiveCellText();
    const int row = ctrS17gs->UpdatingRow();
    std::optional<QString> problem;
    if (column == ColMonth) {
        problem =
            VA181M01(qzfield::fromText(MonthSpec, typed).toInteger(), ctrS17gs->rowBookmark(row).isNull());
    } else if (column == ColAmount) {
        problem = VA181M02(rowMonth(row), qzfield::fromText(MoneySpec, typed).toCurrency(), true);
    }
    if (!problem) {
        if (refusal_ && refusal_->row == row && refusal_->column == column) refusal_.reset();
        return;
    }
    MsgBox(*problem, vbExclamation);
    cancel = 1;
    refuseUse(row, column, typed, true);
}

void TIBBENEF::refuseUse(int row, int column, const QString& text, bool cellOnly) {
    refusal_ = Refusal{row, column, text, cellOnly, false};
    // Once the running event is over: Enter may already be taking the grid on, or the confirm
    // button have the focus.
    QTimer::singleShot(0, this, [this, row, column, text, cellOnly] {
        if (!isLoaded() || closeRequest || LvlNum != 2 || row >= ctrS17gs->Rows()) return;
        ctrS17gs->setRow(row);
        ctrS17gs->setCol(column);
        // A row refused whole is still to commit: the next commit checks it again.
        if (!cellOnly) ctrS17gs->setDataChanged(true);
        const QModelIndex cell = ctrS17gs->currentIndex();
        if (!ctrS17gs->indexWidget(cell)) ctrS17gs->edit(cell);
        // Found by its cell: while a message box has the focus, the editor has none yet.
        if (auto* editor = qobject_cast<QLineEdit*>(ctrS17gs->indexWidget(cell))) {
            editor->setText(text);
            editor->selectAll();
            editor->setFocus();
        }
        if (refusal_ && refusal_->row == row && refusal_->column == column) refusal_->settled = true;
    });
}

bool TIBBENEF::refusalStands() const {
    if (!refusal_) return false;
    if (!refusal_->settled) return true;
    if (refusal_->row >= ctrS17gs->Rows()) return false;
    const QModelIndex cell = ctrS17gs->model()->index(refusal_->row, refusal_->column);
    const auto* editor = qobject_cast<QLineEdit*>(ctrS17gs->indexWidget(cell));
    return editor && editor->text() == refusal_->text;
}

// Enter in a cell moves on as Tab does, over the open cells only ("Año" is the program's): to
// the row's next open cell, else out of the grid to the confirm button, which commits the row.
// A cell refused as it is left keeps the user in it.
void TIBBENEF::enterInCell() {
    if (!isLoaded() || closeRequest || LvlNum != 2) return;
    for (int c = ctrS17gs->Col() + 1; c < ctrS17gs->ColumnCount(); ++c) {
        if (ctrS17gs->Columns(c).Visible() && !ctrS17gs->Columns(c).Locked()) {
            ctrS17gs->setCol(c);
            return;
        }
    }
    // The cell is left first, within the grid: the confirm button's focus commits the row, so
    // it only follows a cell that passed.
    ctrS17gs->setFocus(Qt::TabFocusReason);
    if (!isLoaded() || closeRequest || ctrS17gs->indexWidget(ctrS17gs->currentIndex())) return;
    Btn_enter->setFocus(Qt::TabFocusReason);
}

// The month of a use sets its year: always the grant's year + 1.
void TIBBENEF::cellUpdated(int column) {
    // Only while the edited row is still the current one (Enter may have moved on).
    if (column != ColMonth || !grant_ || ctrS17gs->Columns(ColMonth).Text().trimmed().isEmpty()) return;
    if (qzfield::fromText(MonthSpec, ctrS17gs->Columns(ColMonth).Text()).toInteger() == 0) return;
    ctrS17gs->Columns(ColYear).setText(qzfield::toText(YearSpec, qzdb::Value(int(grant_->year + 1))));
}

// PR1858: a committed row is checked whole and written, the grant's used amount with it.
void TIBBENEF::PR1858(qzgrid::RowBuffer& buffer, const QVariant& where) {
    (void)buffer;
    int row = -1;
    for (int r = 0; r < ctrS17gs->Rows(); ++r) {
        if (ctrS17gs->rowBookmark(r) == where) row = r;
    }
    if (row < 0 || LvlNum != 2 || !grant_ || closeRequest || droppingUse_) return;
    // A cell of the row refused: the row waits for the text typed there.
    if (refusal_ && refusal_->cellOnly && refusal_->row == row && refusalStands()) return;
    const bool newRow = where.isNull();
    const Integer month = rowMonth(row);
    const Currency amount = rowAmount(row);
    int failing = -1;
    std::optional<QString> problem = VA181M01(month, newRow);
    if (problem) {
        failing = ColMonth;
    } else if ((problem = VA181M02(month, amount, false))) {
        failing = ColAmount;
    }
    if (problem) {
        MsgBox(*problem, vbExclamation);
        refuseUse(row, failing, ctrS17gs->Columns(failing).CellText(row), false);
        return;
    }
    const payments::UseValues values{Integer(grant_->year + 1), amount};
    const auto expected = newRow ? std::nullopt : rowRead_;
    if (!newRow && !expected) {
        MsgBox(QStringLiteral("IBBENEF1 fue modificada."), vbInformation);
        afterUsesChanged(row, ColAmount);
        return;
    }
    const payments::WriteResult result = payments::saveUse(*grant_, month, values, expected);
    // Another copy added the month meanwhile: the check tells it.
    if (result == payments::WriteResult::Failed && newRow && payments::readUse(*grant_, month))
        MsgBox(QStringLiteral("Ya existe el registro"), vbExclamation);
    tellUseWrite(result);
    // A new use: on to the next empty row.
    afterUsesChanged(newRow ? std::numeric_limits<int>::max() : ctrS17gs->Row(), ctrS17gs->Col());
}

void TIBBENEF::tellUseWrite(payments::WriteResult result) {
    if (result == payments::WriteResult::Written) {
        usesChanged_ = true;
        qzforms::setPanelText(2, QStringLiteral("Done"));
    } else if (result == payments::WriteResult::Changed) {
        MsgBox(QStringLiteral("IBBENEF1 fue modificada."), vbInformation);
    }
}

// After a use was written or deleted (or refused): the grid reloads from the data file once
// the grid's own event is over, the credit used is shown again and the focus goes to `row`,
// `column`.
void TIBBENEF::afterUsesChanged(int row, int column) {
    if (reloadQueued_) return;
    reloadQueued_ = true;
    QTimer::singleShot(0, this, [this, row, column] {
        reloadQueued_ = false;
        if (!isLoaded() || closeRequest) return;
        qzSLPg17gs(shown_);
        EV18770(true);
        if (row >= 0) ctrS17gs->setRow(qMin(row, ctrS17gs->Rows() - 1));
        if (column >= 0) ctrS17gs->setCol(column);
        qzSIMd17gs();
    });
}

// The grid's delete of the current row, after the question.
void TIBBENEF::deleteCurrentUse() {
    const int row = ctrS17gs->Row();
    if (LvlNum != 2 || !grant_ || row < 0 || ctrS17gs->rowBookmark(row).isNull()) return;
    if (MsgBox(QString::fromUtf8("¿Realmente desea eliminar estos datos? "), vbYesNo + vbQuestion) != vbYes)
        return;
    ctrS17gs->setDataChanged(false);
    tellUseWrite(payments::deleteUse(*grant_, rowMonth(row), rowRead_));
    afterUsesChanged(row, ColAmount);
}

// U11182, "Borrar": the use of the current row of the grant on screen goes, without a
// question; the empty row and a grant only shown delete nothing.
void TIBBENEF::U11182() {
    if (openingMode == Mode::Display || !shown_) return;
    const int row = ctrS17gs->Row() < 0 ? 0 : ctrS17gs->Row();
    if (row >= ctrS17gs->Rows() || ctrS17gs->rowBookmark(row).isNull()) return;
    ctrS17gs->setDataChanged(false);
    const Integer month = rowMonth(row);
    if (!payments::readUse(*shown_, month)) return;
    tellUseWrite(payments::deleteUse(*shown_, month, std::nullopt));
    afterUsesChanged(row, ColAmount);
}

// ---------------------------------------------------------------- events

// Leaving the grid: refused while the use being typed fails its checks or the stored uses exceed
// the credit; otherwise the grant's used amount is written and the calling return recomputed. A
// use deleted at level 1 has the calling return recomputed too. A refused write keeps the form
// open to try again, unless the calling return itself is gone (another copy deleted it): then
// there is nothing left to keep in step.
void TIBBENEF::QueryUnload(Integer& Cancel, int UnloadMode) {
    if (isLoaded() && shownFlag && !closeRequest && LvlNum == 2 && grant_) {
        if (!settlePendingUse()) {
            Cancel = QzTrue;
            return;
        }
        const payments::LeaveResult left = payments::leaveUses(*grant_, callingReturn());
        if (left == payments::LeaveResult::OverCredit) {
            MsgBox(ExceedsCredit, vbExclamation);
            Cancel = QzTrue;
        }
        if (left == payments::LeaveResult::OverCredit ||
            (left == payments::LeaveResult::Refused && staysAfterRefusal(Cancel))) {
            ctrS17gs->setFocus();
            ctrS17gs->setCol(ColAmount);
            return;
        }
        usesChanged_ = false;
    } else if (usesChanged_) {
        monthly_return::HeaderKey k = callingReturn();
        if (!PTOTALCREDFIS_MOD::Execute(k.cuit, k.year, k.month, k.sequence) && staysAfterRefusal(Cancel))
            return;
        usesChanged_ = false;
    }
    TransactionForm::QueryUnload(Cancel, UnloadMode);
}

bool TIBBENEF::settlePendingUse() {
    if (refusalStands()) {
        // Refused by this same action: the user has just been told and goes back to the cell.
        if (!refusal_->settled) return false;
        // Told already and left as it was: the use goes, so leaving again always gets out.
        refusal_.reset();
        qzforms::Restore<bool> dropping(droppingUse_, true);
        ctrS17gs->setDataChanged(false);
        qzSLPg17gs(shown_);
        return true;
    }
    refusal_.reset();
    ctrS17gs->Update();  // the open cell's check, then the row's, and its write
    return !refusal_;
}

bool TIBBENEF::staysAfterRefusal(Integer& Cancel) const {
    if (!monthly_return::returnExists(callingReturn())) return false;
    Cancel = QzTrue;
    return true;
}

void TIBBENEF::KeyDown(Integer& KeyCode, Integer Shift) {
    if (KeyCode == qzui::vbKeyDelete && Shift == 0 && QApplication::focusWidget() == ctrS17gs) {
        KeyCode = 0;
        deleteCurrentUse();
        return;
    }
    // Tab in the uses moves on as Enter does: over the open cells, then to the confirm button.
    QWidget* focused = QApplication::focusWidget();
    if (KeyCode == qzui::vbKeyTab && Shift == 0 && LvlNum == 2 && focused &&
        (focused == ctrS17gs || ctrS17gs->isAncestorOf(focused))) {
        KeyCode = 0;
        QMetaObject::invokeMethod(
            this, [this] { enterInCell(); }, Qt::QueuedConnection);
        return;
    }
    TransactionForm::KeyDown(KeyCode, Shift);
}

// The confirm button taking the focus at level 2 commits the grid's row.
bool TIBBENEF::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Btn_enter && event->type() == QEvent::FocusIn && LvlNum == 2 && isLoaded())
        ctrS17gs->Update();
    if (watched == ctrS17gs->viewport() && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        calculatorOnCell(static_cast<QMouseEvent*>(event)->position().toPoint());
        return true;
    }
    return TransactionForm::eventFilter(watched, event);
}

// A right click on an open "Mes" or "Importe a usar" cell: the calculator on its value, the
// result put back in the cell (checked with the row).
void TIBBENEF::calculatorOnCell(const QPoint& where) {
    if (LvlNum != 2 || openingMode == Mode::Display || popupFlag) return;
    const int row = ctrS17gs->RowContaining(where.y());
    const int column = ctrS17gs->ColContaining(where.x());
    if (row < 0 || (column != ColMonth && column != ColAmount)) return;
    ctrS17gs->setRow(row);
    ctrS17gs->setCol(column);
    if (ctrS17gs->Columns(column).Locked()) return;
    const qzfield::ValueSpec& valueSpec = column == ColMonth ? MonthSpec : MoneySpec;
    const double value = qzfield::fromText(valueSpec, ctrS17gs->Columns(column).Text()).toDouble();
    popupFlag = QzTrue;
    const double result = QZCALC_MOD::ShowCalculator(value, ctrS17gs);
    popupFlag = QzFalse;
    if (!isLoaded()) return;
    const qzdb::Value typed = qzfield::fromText(valueSpec, QString::number(result, 'f', valueSpec.decimals));
    ctrS17gs->Columns(column).setText(qzfield::toText(valueSpec, typed));
}

bool TIBBENEF::parentStillThere() {
    return monthly_return::taxpayerExists(frAV8Ibcuit);
}
