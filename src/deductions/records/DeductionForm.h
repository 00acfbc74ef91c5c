// DeductionForm: what the transaction forms over one deduction row of a return share, written
// once (retentions, perceptions, bank collections, previous balances and deductions by law). A
// form on it declares only its boxes, its own checks with their messages and its own events.
//
// What it gives:
// - The row's key: the return (CUIT, year, month, sequence: fields 1 to 4, no box) and the line
//   number (field 5, NumberField, in a box that is never typed into), all from the parameters.
// - The taxpayer's start of activities (IbFecInicio) read when the key is set; the empty date
//   when the taxpayer or the date is missing.
// - The agent (or bank) of the row: its CUIT, name and validity as last looked up in AGENTES,
//   shown in the form's two agent boxes.
// - The agent step of the forms whose row names an agent (agentStep), with its question and
//   the agents query, and the prompt (a button, a menu command and F4 in its box).
// - After a committed write (never after a refused one, which the frame reports and keeps the
//   form open for): the return's deduction totals and balance, then the return's next free line
//   number into the number parameter; the frame then clears an "INS" series for the next row
//   under that number, or closes, and shows "Done". A form of one row per opening closes after
//   the totals instead, its number left as handed in.
#pragma once

#include <QString>
#include <memory>

#include "deductions/records/DeductionKinds.h"
#include "frame/forms/TransactionForm.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace qzdb {
class Recordset;
}

class DeductionForm : public TransactionForm {
    Q_OBJECT
public:
    // The return the row belongs to, as handed in.
    deduction_records::ReturnKey returnKey() const;

protected:
    DeductionForm(const QString& name, deduction_records::Kind kind);
    ~DeductionForm() override;

    // The key's fields; the line number is the one with a box.
    enum { CuitField = 1, ReturnYearField, ReturnMonthField, SequenceField, NumberField };

    // The parameters every deduction form takes (each form's display entry binds its own
    // names to them): the return and the row's line number, handed back as the next free one
    // after a write.
    Currency returnCuit;
    Integer returnYear = 0;
    Integer returnMonth = 0;
    Integer returnSequence = 0;
    Integer lineNumber = 0;

    Date IbFecInicio;
    // The agent or bank last found.
    Currency AGCuit;
    QString AGNombre;
    Date AGFecIni;
    Date AGFecFin;

    // ---- what a form declares
    // Fields 1 to 5; the number box, right-aligned, never typed into.
    void addKeyFields(const QString& numberAttribute, const QString& numberColumn, QLineEdit* numberBox);
    // The locked boxes that show the agent's CUIT and name.
    void setAgentBoxes(QLineEdit* cuitBox, QLineEdit* nameBox);
    // The prompt: its button ("Busqueda de Agente"), its menu command ("..." under `commandId`)
    // and F4 in `box`; the button and the command run prompt(), F4 promptFromKey().
    void setPrompt(QPushButton* button, const QString& commandId, QLineEdit* box);
    virtual void prompt() {}
    virtual void promptFromKey() { prompt(); }
    // The agent step found the agent of `code` (its data taken), before the group check.
    virtual void agentFound(const QString& code) { (void)code; }
    // The agent group of the agent step and the agents query: 1 retention, 2 perception.
    void setAgentGroup(Integer group, const QString& notOfGroupText);

    // ---- shared steps
    // The agent step of field k (an agent code): the agent's data taken and shown; a code not
    // in AGENTES asks whether to open the agents query; a code of another group refused.
    QString agentStep(int k);
    // The agents query on field k's code, the code handed back shown (the step checks it next).
    void chooseAgent(int k);
    // The agent's data from AGENTES, no message; false (data cleared) when the code is missing.
    bool lookUpAgent(const QString& code);
    // Shows the agent's CUIT and name in their boxes (blank when none).
    void showAgent();
    // Shows field k's value in its box alone, leaving what is typed in the others to be read.
    void showField(int k);
    // Field k's box made read-only and skipped by Tab, or open again.
    void lockBox(int k, bool locked);
    // A number box (right-aligned) or a text box, in the forms' box font.
    static QLineEdit* valueBox(QWidget* parent, const QString& name, const QRect& twips, bool number);
    // A box that only shows a value.
    static QLineEdit* shownBox(QWidget* parent, const QString& name, const QRect& twips, bool number);
    static QLabel* caption(QWidget* parent, const QString& text, const QRect& twips);
    // What every deduction form's window has, placed on a client area of width x height
    // twips: the background picture over it all, the bordered heading at the top left, and the
    // grey strip at the right with Btn_enter and Btn_cancel (declared with setButtons after
    // the fields, for the tab order). Called first in the constructor.
    void placeFrame(int width, int height, const QString& heading, int headingWidth);
    QPushButton* Btn_enter = nullptr;
    QPushButton* Btn_cancel = nullptr;
    qzdb::Recordset* agents() const { return agents_.get(); }

    // ---- the frame's hooks
    QList<qzdb::Value> keyParameters() const override;
    int keyCheckField() const override { return NumberField; }
    void qz_Init_all() override;
    void loadPictures() override;
    void onUnload() override;
    void afterMenuKey(Integer& KeyCode, Integer Shift) override;
    Qt::WindowFlags subWindowFlags() const override;
    // The start event: the look-up tables opened (openLookups), all values shown.
    void U11() override;
    // After a committed write: the next free number (or the close).
    void U12() override;
    // The return's totals and balance go with the row's write, in its transaction.
    bool writeWithinTransaction() override { return recomputeTotals(); }
    // A row is stored only while the taxpayer is in the register (another copy may have deleted it).
    bool parentStillThere() override;
    // Every opening handles one row: the form closes after a write in every mode.
    virtual bool oneRowPerOpening() const { return false; }
    // The return's totals after a write; by default all five deduction totals and the balance
    // (PTOTALRETPERBAN_MOD). A kind whose Part names its own totals procedure replaces it.
    // False when a write was refused (shown): the row's write is undone with it.
    virtual bool recomputeTotals();
    void loadReferencedValues() override;
    // More read-only tables of a form, opened at start with the shared ones.
    virtual void openLookups() {}
    virtual void closeLookups() {}
    // A read-only table on its index, on its first row (an empty table is no error).
    static std::unique_ptr<qzdb::Recordset> openLookup(const QString& table, const QString& index);

private:
    deduction_records::Kind kind_;
    std::unique_ptr<qzdb::Recordset> agents_;
    std::unique_ptr<qzdb::Recordset> taxpayers_;
    QLineEdit* agentCuitBox_ = nullptr;
    QLineEdit* agentNameBox_ = nullptr;
    QLineEdit* promptBox_ = nullptr;
    QPushButton* promptButton_ = nullptr;
    QLabel* background_ = nullptr;
    Integer agentGroup_ = 0;
    QString notOfGroupText_;
};
