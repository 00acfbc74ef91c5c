// What the tests of the deduction transaction forms share: a data file with one taxpayer
// (activities from 01/02/2010), its return of May 2013 sequence 0 with a determined tax of
// 1000.00, agents of each group, one bank account, and the helpers that open a form through
// its display entry, act in it and read back what it stored.
#pragma once

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <functional>

#include "frame/forms/QzForm.h"
#include "platform/db/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "support/FormDriver.h"
#include "support/ReturnFixture.h"
#include "support/TableRows.h"

namespace deduction_form_test {

using qztest::cuitOf;
using qztest::money;
using qztest::ReturnKey;
using qztest::ymd;

inline const Currency C = cuitOf(30712345677);
inline const ReturnKey K{C, 2013, 5, 0};
inline const QString Account = QStringLiteral("0070123450000001234567");

class DeductionFormTest : public ::testing::Test {
protected:
    // The menu form stands open behind, so closing a form does not end the program.
    DeductionFormTest() { FormDriver::keepProgramOpen(); }

    void SetUp() override {
        qzui::MsgBoxSeam::clear();
        data.addTaxpayer(C, {{"IbFecInicio", ymd(2010, 2, 1)}});
        data.addHeader(K, {{"DJMIDet", money("1000")}});
        agent("R-1", "RB", "AGENTE RETENCION");
        agent("R-2", "RB", "OTRO RETENEDOR");
        agent("P-1", "PB", "AGENTE PERCEPCION");
        agent("P-106", "PB", "SERVICIOS");
        agent("AR-1", "AR", "BANCO UNO", ymd(2012, 1, 15), ymd(2013, 5, 20));
        qztest::addRow(data.db(), "IBCBU",
                       {{"IbCuit", C}, {"CBUNro", Account}, {"AGAgente", "AR-1"}, {"CBUEst", 1}});
    }
    void TearDown() override {
        QzForm::discardAll();
        qzui::MsgBoxSeam::clear();
    }

    void agent(const char* code, const char* group, const char* name, Date from = Date(), Date to = Date()) {
        qztest::addRow(data.db(), "AGENTES",
                       {{"AGAgente", code},
                        {"AGGrupo", group},
                        {"AGNombre", name},
                        {"AGCuit", cuitOf(30500010912)},
                        {"AGFecIni", from},
                        {"AGFecFin", to}});
    }

    // Runs `steps` once `form` is shown, then presses its Btn_cancel if it is still open; the
    // display entry `open` returns once it has closed.
    void run(const QString& form, const std::function<void()>& open, const std::function<void()>& steps) {
        driver.whenShown(form, [form, steps] {
            if (steps) steps();
            if (FormDriver::form(form)) FormDriver::click(form, "Btn_cancel");
        });
        open();
        EXPECT_FALSE(driver.watchdogFired());
        EXPECT_EQ(FormDriver::form(form), nullptr) << "the form is still open";
    }

    // Replaces a box's text as the user does, then leaves it for `next` (when given).
    static void retype(const QString& form, const char* box, const QString& text, const char* next) {
        auto* b = FormDriver::control<QLineEdit>(form, QString::fromLatin1(box));
        FormDriver::focus(form, QString::fromLatin1(box));
        b->selectAll();
        b->del();
        QTest::keyClicks(b, text);
        if (next) FormDriver::focus(form, QString::fromLatin1(next));
    }
    static QString text(const QString& form, const char* box) {
        return FormDriver::control<QLineEdit>(form, QString::fromLatin1(box))->text();
    }

    // A field of a stored row of the return (Null when the row is missing).
    qzdb::Value stored(const QString& table, const QString& numberField, int number, const QString& field,
                       const ReturnKey& k = K) const {
        auto q = data.db().Select(
            QStringLiteral("SELECT %1 FROM %2 WHERE IbCuit = ? AND DJMAno = ? AND DJMMes = ? "
                           "AND DJMSec = ? AND %3 = ?")
                .arg(field, table, numberField),
            {k.cuit, int(k.year), int(k.month), int(k.sequence), number});
        return q->isEOF() ? qzdb::Value() : q->Field(0);
    }
    Currency header(const char* field, const ReturnKey& k = K) const {
        return data.headerField(k, QString::fromLatin1(field)).toCurrency();
    }

    qztest::ReturnFixture data;
    FormDriver driver;
};

}  // namespace deduction_form_test
