/*
 * Runs the entry of one deduction against an agent. Boxes are declared bound to variables, and an
 * event filter reads a box into its variable when the focus moves to another control of the panel.
 * Leaving the agent box runs the group check, then a search of the AGENTES table, which
 * startRoutine opens read-only and onUnload releases. Save reads the current box, checks again an
 * agent code not yet checked, and tells every failed check; only then does it call store and
 * clearAfterStore. insertThenTotals writes the row and the header's totals in one transaction.
 */
#include "deductions/records/DeductionEntryPanel.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "deductions/records/DuplicateSearch.h"
#include "deductions/records/PCONTROLARETPERBAN_MOD.h"
#include "deductions/workspace/PTOTALRETPERBAN_MOD.h"
#include "frame/forms/PictureNames.h"
#include "frame/forms/Restore.h"
#include "monthly_return/procedures/PTRAEFECHAINICIO_MOD.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/Place.h"
#include "platform/forms/MsgBox.h"
#include "platform/system/FontMap.h"
#include "reference/WTABLAAGENTE.h"
#include "runtime/FieldPopups.h"
#include "runtime/Globals.h"
#include "runtime/qzdtfun_mod.h"
#include "runtime/qz_strf_mod.h"

namespace {

void tell(const QString& text, const QString& title = QString()) {
    qzui::MsgBox(text, qzui::vbOKOnly | qzui::vbInformation, title);
}

}  // namespace

// The failures come in the order they are told. After a refused code both of them appear, because
// agentCheck clears the code as it sets notAgent.
QStringList DeductionEntryPanel::agentFailures(const DeductionEntry& e, const QString& agentWord) {
    QStringList failed;
    if (qz_strf_mod::RTrim(e.agent).isEmpty()) failed << QStringLiteral("Ingrese Agente de ") + agentWord;
    if (e.notAgent) failed << QStringLiteral("No es Agente de ") + agentWord;
    return failed;
}

DeductionEntryPanel::DeductionEntryPanel(const QString& name, Integer agentMode, const QString& agentWord,
                                         const QString& dateTitle)
    : QzForm(name), agentMode_(agentMode), agentWord_(agentWord), dateTitle_(dateTitle) {
    // The background picture lies under every other control; loadPictures sizes it to the panel
    // and lowers it again.
    background_ = new QLabel(this);
    background_->setObjectName(QStringLiteral("imgFondo"));
    background_->lower();
}

DeductionEntryPanel::~DeductionEntryPanel() = default;

// ---------------------------------------------------------------- declarations

QLineEdit* DeductionEntryPanel::addBox(QLineEdit* box, const qzfield::ValueSpec& valueSpec,
                                       qzfield::VarRef var) {
    // A typing box gets the filter for its focus and keys, and joins the tab order in the order it
    // was added. A value that a field popup writes is read back at once through takeCurrentField,
    // and popupFlag stays set while a popup is open, so focus moves during that time do not count
    // as leaving the box.
    box->setFont(qzsys::mappedFont(QStringLiteral("Courier New"), 9));
    box->installEventFilter(this);
    addTabStop(box);
    FieldPopups::Hooks hooks;
    hooks.allowed = [box] { return !box->isReadOnly(); };
    hooks.popupOpen = [this](bool open) { popupFlag = open ? QzTrue : QzFalse; };
    hooks.afterWrite = [this](QLineEdit* written) {
        current_ = written;
        takeCurrentField();
    };
    FieldPopups::AttachForValue(box, valueSpec, hooks);
    boxes_.append({qzforms::BoundBox(box, valueSpec, var), false});
    return box;
}

void DeductionEntryPanel::addTabStop(QWidget* control) {
    // Each new stop is chained after the previous one, so the tab order is the order of the add
    // calls; the first control only starts the chain.
    if (lastTabStop_) setTabOrder(lastTabStop_, control);
    lastTabStop_ = control;
}

QLineEdit* DeductionEntryPanel::addShownBox(QLineEdit* box, const qzfield::ValueSpec& valueSpec,
                                            qzfield::VarRef var) {
    box->setFont(qzsys::mappedFont(QStringLiteral("Courier New"), 9));
    // Display-only boxes take no focus, get no filter and are skipped by readBox. Their variables
    // change only from code and reach the screen through showAll.
    FieldPopups::AttachForValue(box, valueSpec);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    boxes_.append({qzforms::BoundBox(box, valueSpec, var), true});
    return box;
}

void DeductionEntryPanel::placeAgentRows(const QString& heading, const QString& numberBox,
                                         const QString& agentBox, const QString& promptPicture) {
    // Of these rows only the agent code can be typed. The number, CUIT and name are shown from
    // nextNumber, agentCuit_ and agentName_.
    auto* title = qzui::place<QLabel>(this, QStringLiteral("lblTitulo"), 120, 120, 2700, 300);
    title->setText(heading);
    title->setFrameShape(QFrame::Box);
    title->setAlignment(Qt::AlignCenter);
    qzui::placeLabel(this, QStringLiteral("Nro"), {3900, 165, 450, 255})
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* number = qzui::place<QLineEdit>(this, numberBox, 4410, 120, 700, 300);
    qzui::placeLabel(this, QStringLiteral("Agente"), {120, 615, 720, 255});
    auto* agent = qzui::place<QLineEdit>(this, agentBox, 870, 570, 1350, 300);
    promptButton_ = qzui::placeButton(this, QStringLiteral("Consulta01"),
                                      QStringLiteral("Consulta de Agentes"), {2250, 555, 330, 330});
    qzui::placeLabel(this, QStringLiteral("Cuit"), {2700, 615, 420, 255});
    auto* cuit = qzui::place<QLineEdit>(this, QStringLiteral("edtQZA116"), 3150, 570, 1750, 300);
    auto* name = qzui::place<QLineEdit>(this, QStringLiteral("edtQZA117"), 120, 960, 4780, 300);

    addShownBox(number, qzfield::count(4), &nextNumber);
    agentBox_ = addBox(agent, qzfield::text(10), &entry.agent);
    addShownBox(cuit, qzfield::cuit(), &agentCuit_);
    addShownBox(name, qzfield::text(44), &agentName_);
    promptPicture_ = promptPicture;
    // The prompt button follows the agent box in the tab order.
    addTabStop(promptButton_);
    addButton(promptButton_, [this] { promptAgent(); });
}

void DeductionEntryPanel::setActionButtons(QPushButton* saveButton, QPushButton* leaveButton,
                                           const QString& promptId) {
    // Save and leave work from both a button and a menu command, and the "..." command opens the
    // same agent prompt as the button.
    saveButton_ = saveButton;
    leaveButton_ = leaveButton;
    addTabStop(saveButton);
    addTabStop(leaveButton);
    saveButton->setToolTip(QStringLiteral("Grabar"));
    leaveButton->setToolTip(QStringLiteral("Salir"));
    addButton(saveButton, [this] { save(); });
    addButton(leaveButton, [this] { leave(); });
    addMenuCommand(QStringLiteral("..."), promptId, [this] { promptAgent(); });
    addMenuCommand(QStringLiteral("Salir"), QStringLiteral("Salir"), [this] { leave(); });
    addMenuCommand(QStringLiteral("Grabar"), QStringLiteral("Grabar"), [this] { save(); });
}

void DeductionEntryPanel::setBoxLocked(QLineEdit* box, bool locked) {
    // A locked box also loses its focus, so tabbing passes over it.
    box->setReadOnly(locked);
    box->setFocusPolicy(locked ? Qt::NoFocus : Qt::StrongFocus);
}

// ---------------------------------------------------------------- boxes

DeductionEntryPanel::Box* DeductionEntryPanel::boxOf(QObject* o) {
    // Controls that were not declared as boxes give null, and the filter passes them on untouched.
    for (Box& b : boxes_) {
        if (b.bound.box() == o) return &b;
    }
    return nullptr;
}

bool DeductionEntryPanel::isAgentBox(const Box& b) const {
    // Nothing counts as the agent box before placeAgentRows sets agentBox_.
    return agentBox_ && b.bound.box() == agentBox_;
}

QLineEdit* DeductionEntryPanel::dateBox() const {
    // Returns the first date box declared, or null when the panel has none.
    for (const Box& b : boxes_) {
        if (b.bound.isDate()) return b.bound.box();
    }
    return nullptr;
}

void DeductionEntryPanel::showBox(Box& b) {
    b.bound.show(true);
}

void DeductionEntryPanel::showAll() {
    for (Box& b : boxes_) showBox(b);
}

void DeductionEntryPanel::readBox(Box& b, bool leaving) {
    // The agent code is stored uppercased with trailing spaces cut. It marks a lookup as due only
    // when it differs from the previous code once trimmed, so leaving the box unchanged does not
    // search AGENTES again.
    if (b.shownOnly || !b.bound.box()) return;
    const QString text = b.bound.box()->text();
    if (isAgentBox(b)) {
        const QString code = qz_strf_mod::RTrim(text.toUpper());
        if (!deduction_records::sameTrimmedText(code, entry.agent)) lookupDue_ = true;
        entry.agent = code;
        showBox(b);
        return;
    }
    // Other boxes convert their text by the value spec, starting from the variable's current
    // value, and load the result even when the date is bad.
    const qzforms::BoundBox::Reading typed = b.bound.read(qzfield::varValue(b.bound.variable()));
    qzfield::loadVar(b.bound.variable(), typed.value);
    if (!typed.badDate) {
        showBox(b);
        return;
    }
    // The text stays for the user to mend; the value is the empty date the save refuses.
    if (leaving) {
        qzforms::BoundBox::tellBadDate(dateTitle_, qzui::vbOKOnly | qzui::vbInformation);
        current_ = b.bound.box();
        focusLater(b.bound.box());
    }
}

void DeductionEntryPanel::takeCurrentField() {
    if (Box* b = boxOf(current_)) readBox(*b, false);
}

void DeductionEntryPanel::boxLeft(Box& b) {
    readBox(b, true);
    if (isAgentBox(b)) {
        agentCheck();
        runAgentLookup();
    }
}

void DeductionEntryPanel::focusLater(QWidget* w) {
    // The QPointer skips a widget destroyed before the queued call runs, and a disabled widget is
    // skipped too.
    QPointer<QWidget> target = w;
    QMetaObject::invokeMethod(
        this,
        [target] {
            if (target && target->isEnabled()) target->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

bool DeductionEntryPanel::eventFilter(QObject* watched, QEvent* event) {
    Box* b = boxOf(watched);
    // Events before the form is loaded, and those of controls that are not typing boxes, go
    // straight to the base filter.
    if (!b || b->shownOnly || !isLoaded()) return QzForm::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::FocusIn:
            // Focus that arrives while a popup is open leaves the current box as it was. Otherwise
            // selectAll is queued, so it runs after this focus event is handled.
            if (popupFlag) break;
            current_ = b->bound.box();
            QMetaObject::invokeMethod(b->bound.box(), &QLineEdit::selectAll, Qt::QueuedConnection);
            break;
        case QEvent::FocusOut: {
            // Only a move to another control of the panel leaves the box: a message, the prompt
            // or another window taking the focus does not.
            QWidget* next = QApplication::focusWidget();
            // A move while a popup is open or the form is loading, or back to the same box, does
            // not leave it either.
            if (popupFlag || loadingFlag || !next || next == b->bound.box() || !isAncestorOf(next)) break;
            boxLeft(*b);
            break;
        }
        case QEvent::KeyPress: {
            if (!isAgentBox(*b)) break;
            auto* ke = static_cast<QKeyEvent*>(event);
            const QString typed = ke->text();
            // A printable character that changes when uppercased, typed without Ctrl or Alt, is
            // inserted uppercased and the key is consumed: typing "ab" shows "AB".
            if (!typed.isEmpty() && typed.at(0) >= QChar(32) && typed != typed.toUpper() &&
                !(ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                b->bound.box()->insert(typed.toUpper());
                return true;
            }
            break;
        }
        default:
            break;
    }
    return QzForm::eventFilter(watched, event);
}

// ---------------------------------------------------------------- the agent

void DeductionEntryPanel::runAgentLookup(bool force) {
    // A call made while a lookup is running returns at once. The table is read only when the code
    // changed or force is set; otherwise the call just reads the current box and redisplays.
    if (lookupRunning_) return;
    takeCurrentField();
    if (lookupDue_ || force) {
        qzforms::Restore<bool> running(lookupRunning_, true);
        qzforms::Restore<Integer> refuseClose(actionFlag, QzTrue);
        lookupDue_ = false;
        try {
            if (agents_) {
                // The search finds the first agent at or after the code on IAGENTES and takes it
                // only when its code matches once trimmed. On no match the start and end dates,
                // CUIT and name of the last agent found stay.
                agents_->Seek(QStringLiteral(">="), {entry.agent});
                if (!agents_->NoMatch() && !agents_->isEOF() &&
                    deduction_records::sameTrimmedText(agents_->Field(QStringLiteral("AGAgente")).toText(),
                                                       entry.agent)) {
                    entry.agentStart = agents_->Field(QStringLiteral("AGFecIni")).toDate();
                    entry.agentEnd = agents_->Field(QStringLiteral("AGFecFin")).toDate();
                    agentCuit_ = agents_->Field(QStringLiteral("AGCuit")).toCurrency();
                    agentName_ = agents_->Field(QStringLiteral("AGNombre")).toText();
                }
            }
        } catch (const qzdb::DbError&) {
            // An unreadable agents table finds nothing: the last agent found stays.
        }
    }
    // Found or not, every box is shown again.
    showAll();
}

void DeductionEntryPanel::agentCheck() {
    // An empty code is not checked and keeps its notAgent flag. Otherwise the agent mode and the
    // code are checked, and a nonzero flag marks the entry as not an agent, tells the user, clears
    // the code and sends the focus back to the agent box.
    const QString code = qz_strf_mod::RTrim(entry.agent);
    if (!code.isEmpty()) {
        entry.notAgent = 0;
        Integer mode = agentMode_;
        Integer flag = 0;
        QString asked = code;
        PCONTROLARETPERBAN_MOD::Execute(mode, flag, asked);
        takeFocusBack();
        // save compares the code against checkedCode_ to decide whether the check must run again;
        // a refused code clears it below.
        checkedCode_ = code;
        if (flag) {
            entry.notAgent = 1;
            showAll();
            tell(QStringLiteral("No es Agente de ") + agentWord_);
            entry.agent.clear();
            checkedCode_.clear();
            focusLater(agentBox_);
        } else {
            agentAccepted();
        }
    }
    showAll();
}

void DeductionEntryPanel::promptAgent() {
    takeCurrentField();
    {
        // The agent table opens in choose mode for the panel's group. The code it leaves in
        // promptCode_ becomes the entry's code, trimmed and uppercased, and is searched at once.
        qzforms::Restore<Integer> refuseClose(actionFlag, QzTrue);
        Integer choose = 1;
        Integer group = agentMode_;
        WTABLAAGENTE::QZObjDsp(promptCode_, choose, group);
    }
    takeFocusBack();
    entry.agent = qz_strf_mod::RTrim(promptCode_).toUpper();
    lookupDue_ = true;
    showAll();
    if (agentBox_) {
        current_ = agentBox_;
        agentBox_->setFocus(Qt::OtherFocusReason);
    }
    runAgentLookup();
}

// ---------------------------------------------------------------- save and leave

void DeductionEntryPanel::save() {
    // The order matters. The current box is read, a changed agent is checked and searched, and
    // every failed check is told one by one followed by the refusal; store runs only when no check
    // failed.
    takeCurrentField();
    // The code as it stands now: typed or chosen without the box being left, it has not been
    // through the group check, and the flag and validity would be the previous code's.
    if (!deduction_records::sameTrimmedText(entry.agent, checkedCode_)) {
        agentCheck();
        runAgentLookup(true);
    }
    const QStringList failed = failedChecks();
    for (const QString& message : failed) {
        showAll();
        tell(message);
    }
    if (!failed.isEmpty()) {
        showAll();
        tell(QStringLiteral("No Graba!"));
        // After a refusal the agent is searched again if its code changed during the checks.
        runAgentLookup();
        return;
    }
    const bool stored = store();
    takeFocusBack();
    if (!stored) {
        // Nothing was written: the entry stays as typed, under the same number.
        showAll();
        return;
    }
    // A stored entry clears the panel for the next one and forces a search, so the agent's CUIT
    // and name match the code that remains.
    clearAfterStore();
    showAll();
    runAgentLookup(true);
}

bool DeductionEntryPanel::insertThenTotals(const std::function<bool(Integer& number)>& insert) {
    // The insert works on a copy of nextNumber. Because of the &&, a failed insert skips the
    // totals, and nextNumber takes the new value only when both succeed: from 7, an insert that
    // moves it to 8 followed by failed totals leaves 7.
    Integer number = nextNumber;
    // The row, the header's totals and the balance they move: one commit, or nothing.
    const bool stored = qzproc::inOneTransaction([&] {
        return insert(number) &&
               PTOTALRETPERBAN_MOD::Execute(entry.cuit, entry.year, entry.month, entry.sequence);
    });
    if (stored) nextNumber = number;
    return stored;
}

// The panel asks to close through closeRequest with aviso set to 1, unlike Escape, which leaves
// aviso as it was.
void DeductionEntryPanel::leave() {
    takeCurrentField();
    aviso = 1;
    closeRequest = QzTrue;
}

// ---------------------------------------------------------------- display hooks

void DeductionEntryPanel::qz_Init_all() {
    // Resets every field of the panel before it is shown, including the entry, the agent display
    // and the lookup state.
    entry = DeductionEntry();
    aviso = 0;
    nextNumber = 0;
    controlSystem = 0;
    agentCuit_ = Currency();
    agentName_.clear();
    promptCode_.clear();
    checkedCode_.clear();
    lookupDue_ = false;
    lookupRunning_ = false;
    current_ = nullptr;
}

void DeductionEntryPanel::prepareControls() {
    // The due date loses its time of day so the date rules compare whole days, and every typing
    // box starts unlocked.
    entry.dueDate = qzdtfun_mod::DateOnly(entry.dueDate);
    for (const Box& b : boxes_) {
        if (!b.shownOnly) setBoxLocked(b.bound.box(), false);
    }
}

void DeductionEntryPanel::loadPictures() {
    // The background is fitted to the panel here, when its pictures are loaded.
    background_->setGeometry(rect());
    background_->lower();
    setPicture(background_, qzpictures::pictureName(qzpictures::kBackground));
    if (saveButton_) setPicture(saveButton_, QStringLiteral(".\\Grabar.jpg"));
    if (leaveButton_) setPicture(leaveButton_, QStringLiteral(".\\Cancelar2.bmp"));
    if (promptButton_) setPicture(promptButton_, promptPicture_);
}

void DeductionEntryPanel::startRoutine() {
    // AGENTES stays open on IAGENTES for the panel's life, and the taxpayer's start of activities
    // is loaded into the entry. A close asked for during the start unloads the form before any
    // search; otherwise the agent is searched by force and the agent box takes the focus.
    try {
        agents_ = Qz_db->OpenRecordset(QStringLiteral("AGENTES"), qzdb::dbReadOnly);
        agents_->SetIndex(QStringLiteral("IAGENTES"));
    } catch (const qzdb::DbError&) {
        agents_.reset();  // no agent is ever found; the group check refuses every code
    }
    PTRAEFECHAINICIO_MOD::Execute(entry.cuit, entry.taxpayerStart);
    takeFocusBack();
    showAll();
    if (closeRequest) {
        UnloadForm();
        return;
    }
    runAgentLookup(true);
    if (agentBox_) agentBox_->setFocus(Qt::OtherFocusReason);
}

void DeductionEntryPanel::onUnload() {
    // Releases the agents table opened by startRoutine.
    agents_.reset();
}

void DeductionEntryPanel::QZMoveMnu(Integer Index) {
    // Index 4 forces a search, index 7 searches only when the code changed, and every other index
    // does nothing.
    if (Index == 4 || Index == 7) runAgentLookup(Index == 4);
}

void DeductionEntryPanel::Qz_Enter_exec(Integer& ValCurrCell) {
    (void)ValCurrCell;
    // The cell value is ignored; Enter only searches a changed agent code.
    runAgentLookup();
}

void DeductionEntryPanel::afterMenuKey(Integer& KeyCode, Integer Shift) {
    // Enter without Shift searches a changed agent code. Escape is swallowed by zeroing KeyCode
    // and asks the form to close.
    if (KeyCode == qzui::vbKeyReturn && Shift == 0) {
        runAgentLookup();
    } else if (KeyCode == qzui::vbKeyEscape) {
        // Escape closes without the exit flag: the caller opens the panel again.
        KeyCode = 0;
        closeRequest = QzTrue;
    }
}
