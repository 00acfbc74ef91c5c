// Shared pieces of the entry panels' tests: a return with its taxpayer and agents on a real data
// file, the message boxes answered and read back.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QStringList>
#include <functional>
#include <initializer_list>

#include "deductions/records/DeductionEntryPanel.h"
#include "frame/forms/QzForm.h"
#include "platform/forms/MsgBox.h"
#include "support/FormDriver.h"
#include "support/ReturnFixture.h"
#include "support/TableRows.h"

namespace entrytest {

using qztest::cuitOf;
using qztest::money;
using qztest::ymd;

inline const Currency Taxpayer = cuitOf(20111111112);
inline const qztest::ReturnKey March{Taxpayer, 2013, 3, 0};
inline const Date TaxpayerStart = ymd(2010, 1, 1);
inline const Date AgentStart = ymd(2000, 1, 1);
inline const Date Due = ymd(2013, 4, 15);  // March 2013's due date
inline const Integer ThisYear = 2014;      // the current year the checks are given

// A return of March 2013 whose taxpayer started in 2010, with retention agents "R1" and
// "R2", perception agents "PB1", "P-106" and "P-045", all valid from 2000.
class EntryData {
public:
    EntryData() {
        data.addTaxpayer(Taxpayer, {{"IbFecInicio", TaxpayerStart}});
        data.addHeader(March);
        for (const auto& [code, group] :
             {std::pair{"R1", "RB"}, {"R2", "RB"}, {"PB1", "PB"}, {"P-106", "PB"}, {"P-045", "PB"}}) {
            qztest::addRow(data.db(), "AGENTES",
                           {{"AGAgente", code},
                            {"AGCuit", cuitOf(30111111118)},
                            {"AGNombre", QStringLiteral("AGENTE ") + code},
                            {"AGGrupo", group},
                            {"AGFecIni", AgentStart},
                            {"AGFecFin", Date()}});
        }
    }
    ~EntryData() {
        QzForm::discardAll();
        qzui::MsgBoxSeam::clear();
    }

    // The entry every check passes with, but for its own fields.
    static DeductionEntry validEntry(const QString& agent) {
        DeductionEntry e;
        e.cuit = Taxpayer;
        e.year = March.year;
        e.month = March.month;
        e.sequence = March.sequence;
        e.agent = agent;
        e.agentStart = AgentStart;
        e.taxpayerStart = TaxpayerStart;
        e.dueDate = Due;
        return e;
    }

    qztest::ReturnFixture data;
};

// One case of a panel's check list: what changes in an entry every check passes with, the
// messages expected in order, and the rows stored before.
template <class Doc>
struct CheckCase {
    const char* what;
    std::function<void(DeductionEntry&, Doc&)> change;
    QStringList expected;
    std::function<void(EntryData&)> stored = {};
};

// Runs each case on a fresh data file through `failures(entry, document)`.
template <class Doc, class Failures>
void expectCheckCases(std::initializer_list<CheckCase<Doc>> cases, const QString& agent, const Doc& valid,
                      Failures failures) {
    for (const CheckCase<Doc>& c : cases) {
        EntryData d;
        if (c.stored) c.stored(d);
        DeductionEntry e = EntryData::validEntry(agent);
        Doc doc = valid;
        c.change(e, doc);
        EXPECT_EQ(failures(e, doc), c.expected) << c.what;
    }
}

// A panel's test on the data above: the driver, and the exit flag and next number handed to the
// panel (0 and 1) and back.
class EntryPanelTest : public ::testing::Test {
protected:
    EntryData d;
    FormDriver driver;
    bool counted_ = (FormDriver::keepProgramOpen(), true);
    Integer aviso = 0;
    Integer number = 1;
};

// Every message box answered OK from here on; takeShownPrompts() reads what they said.
inline void answerAllOk() {
    for (int i = 0; i < 40; ++i) qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
}
inline QStringList takeShownPrompts() {
    QStringList prompts;
    for (const auto& m : qzui::MsgBoxSeam::takeShown()) prompts << m.prompt;
    return prompts;
}

inline QLineEdit* box(const QString& form, const char* name) {
    return FormDriver::control<QLineEdit>(form, QString::fromLatin1(name));
}
inline QString text(const QString& form, const char* name) {
    return box(form, name)->text().trimmed();
}
// The name of the control that has the focus.
inline QString focusedName() {
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}
// Types a value over what the box shows.
inline void retype(const QString& form, const char* name, const QString& value) {
    FormDriver::focus(form, name);
    box(form, name)->clear();
    FormDriver::type(form, name, value);
}

}  // namespace entrytest
