// DeductionEntryPanel: the base of the panels on which retention certificates and perception
// documents are entered one after the other (WRETENCIONES, WPERCEPCIONES). It carries their
// pattern once; a panel supplies its boxes, its save checks with their messages and its insert.
//
//  - Boxes are bound to the panel's variables: a box's text is taken into its value (and shown
//    again with its picture) before every action and when the box loses the focus to another
//    box of the panel; a date that is no date becomes the empty date with "Fecha inválida".
//  - The agent: its code, the CUIT, name and validity of the agent last found (a lookup that
//    finds no such code leaves them), the group check on leaving the box and the prompt.
//  - The save: every check runs in order, each failing one shows its message, and "No Graba!"
//    ends a save that wrote nothing. A save judges the code as it stands: a code changed since
//    its last group check is checked and looked up first. After a refused insert every value
//    stays on the screen with the same number; only a stored row clears the entry.
//  - The exit flag is set only by the leave action; Escape and the close box close with it as
//    handed in. Closing is refused while the prompt or the lookup runs.
#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "frame/forms/BoundBox.h"
#include "frame/forms/QzForm.h"
#include "platform/types/VbTypes.h"
#include "runtime/FieldValue.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace qzdb {
class Recordset;
}

// What every entry's save checks besides its own fields: the return, the agent as last found
// and the dates the window rules compare with.
struct DeductionEntry {
    Currency cuit;
    Integer year = 0;
    Integer month = 0;
    Integer sequence = 0;
    QString agent;
    Integer notAgent = 0;  // the group check refused the code (kept until a non-blank code passes)
    Date agentStart;
    Date agentEnd;
    Date taxpayerStart;
    Date dueDate;
};

class DeductionEntryPanel : public QzForm {
    Q_OBJECT
public:
    // The two texts about the agent, for a panel whose agents are of `agentWord`
    // ("Retención" / "Percepción"): blank code, code refused by the group check.
    static QStringList agentFailures(const DeductionEntry& e, const QString& agentWord);

    bool eventFilter(QObject* watched, QEvent* event) override;
    // 4 runs the agent lookup, 7 and the confirm run it when it is due.
    void QZMoveMnu(Integer Index) override;
    void Qz_Enter_exec(Integer& ValCurrCell) override;

protected:
    // agentMode: PCONTROLARETPERBAN_MOD's mode and WTABLAAGENTE's group (1 retention, 2
    // perception); dateTitle: the title of "Fecha inválida".
    DeductionEntryPanel(const QString& name, Integer agentMode, const QString& agentWord,
                        const QString& dateTitle);
    ~DeductionEntryPanel() override;

    // ---- what a panel declares
    // A box bound to a variable, next in tab order.
    QLineEdit* addBox(QLineEdit* box, const qzfield::ValueSpec& valueSpec, qzfield::VarRef var);
    // Another control next in tab order (the perception type list).
    void addTabStop(QWidget* control);
    // A box that only shows its value (the line number, the agent's CUIT and name).
    QLineEdit* addShownBox(QLineEdit* box, const qzfield::ValueSpec& valueSpec, qzfield::VarRef var);
    // The top of both panels: the framed heading, the line-number box at the top right (named
    // `numberBox`, bound to nextNumber) and the agent row: its box (named `agentBox`, text 10 in
    // capitals), the prompt button "Consulta01" with its picture, and the boxes "edtQZA116" and
    // "edtQZA117" that show the CUIT and name of the agent found. The agent box comes first in
    // tab order, then the prompt button.
    void placeAgentRows(const QString& heading, const QString& numberBox, const QString& agentBox,
                        const QString& promptPicture);
    // The save and leave buttons, with the commands "..." (the prompt, under `promptId`),
    // "Salir" and "Grabar".
    void setActionButtons(QPushButton* save, QPushButton* leave, const QString& promptId);
    // A box opened or locked (a locked box shows its value, takes no input and no pop-up).
    void setBoxLocked(QLineEdit* box, bool locked);

    // The failed checks of the save in order, as their messages; may set values (the boxes are
    // shown again afterwards).
    virtual QStringList failedChecks() = 0;
    // Inserts the entry and recomputes the totals; false when the insert was refused (shown).
    virtual bool store() = 0;
    // After a stored row: the values cleared for the next one and where the focus goes.
    virtual void clearAfterStore() = 0;
    // The group check passed for a non-blank code; the focus is the panel's to place.
    virtual void agentAccepted() = 0;

    // ---- the pattern's routines
    // Runs the panel's insert with the line number shown and the return's totals and balance
    // after it, in one transaction; once committed, the number box takes the number after it.
    // False when anything was refused: then nothing of it is stored.
    bool insertThenTotals(const std::function<bool(Integer& number)>& insert);
    void takeCurrentField();
    void showAll();
    // Seeks the agent when the code changed since the last lookup, or always with `force`.
    void runAgentLookup(bool force = false);
    void agentCheck();
    void promptAgent();
    void save();
    void leave();
    // Moves the focus once the running event is over (a focus change inside a focus event
    // would be undone by the one in progress).
    void focusLater(QWidget* w);

    // ---- the base's display hooks
    void qz_Init_all() override;
    void prepareControls() override;
    void loadPictures() override;
    void startRoutine() override;
    void onUnload() override;
    void afterMenuKey(Integer& KeyCode, Integer Shift) override;

    // Parameters shared by both panels.
    DeductionEntry entry;
    Integer aviso = 0;
    Integer nextNumber = 0;
    Integer controlSystem = 0;  // handed through, not used

private:
    struct Box {
        qzforms::BoundBox bound;
        bool shownOnly = false;
    };
    Box* boxOf(QObject* o);
    void readBox(Box& b, bool leaving);
    void showBox(Box& b);
    QLineEdit* dateBox() const;
    bool isAgentBox(const Box& b) const;
    void boxLeft(Box& b);

    Integer agentMode_;
    QString agentWord_;
    QString dateTitle_;
    QList<Box> boxes_;
    QPointer<QLineEdit> agentBox_;
    QPointer<QPushButton> promptButton_;
    QString promptPicture_;
    QLabel* background_ = nullptr;
    QPointer<QPushButton> saveButton_;
    QPointer<QPushButton> leaveButton_;
    QPointer<QLineEdit> current_;  // the box being edited
    QWidget* lastTabStop_ = nullptr;
    Currency agentCuit_;
    QString agentName_;
    QString promptCode_;   // what the prompt was last handed back
    QString checkedCode_;  // the code of the last group check
    bool lookupDue_ = false;
    bool lookupRunning_ = false;
    std::unique_ptr<qzdb::Recordset> agents_;
};
