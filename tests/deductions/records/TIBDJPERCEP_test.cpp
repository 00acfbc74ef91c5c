// The perception form's own rules through its real widgets: the service agents, the date
// rules that refuse and those that only tell and keep Btn_enter off, the kind that cannot be
// switched to a certificate in "UPD", and the modes "DLT" and "INS".
#include <QComboBox>

#include "deductions/records/DeductionFormFixture.h"
#include "deductions/records/TIBDJPERCEP.h"

using namespace deduction_form_test;
using qzdb::Value;

namespace {

const QString PerceptionForm = QStringLiteral("TIBDJPERCEP");
const Date Due = ymd(2013, 6, 15);

class PerceptionFormTest : public DeductionFormTest {
protected:
    void addPerception(const ReturnKey& k, int number, const qztest::Fields& extra = {}) {
        qztest::Fields row = {{"DJPERNro", number},     {"DJPERAgente", "P-1"},
                              {"DJPERTipo", 2},         {"DJPERFecha", ymd(2013, 5, 10)},
                              {"DJPERFact1", 1},        {"DJPERFact2", 55},
                              {"DJPERImp", money("10")}};
        for (const auto& [name, value] : extra) {
            for (auto& field : row)
                if (field.first == name) field.second = value;
        }
        data.addReturnRow("IBDJPERCEP", k, row);
    }
    // Opens the form on line `number` of K; the number handed back is returned.
    Integer open(const QString& mode, Integer number, const std::function<void()>& steps) {
        run(
            PerceptionForm,
            [&] {
                QString m = mode;
                Currency c = K.cuit;
                Integer y = K.year, mo = K.month, s = K.sequence;
                Date due = Due;
                TIBDJPERCEP::QZObjDsp(m, c, y, mo, s, number, due);
            },
            steps);
        return number;
    }
    Value storedField(int number, const char* field) const {
        return stored("IBDJPERCEP", "DJPERNro", number, field);
    }
    static QLineEdit* box(const char* name) { return FormDriver::control<QLineEdit>(PerceptionForm, name); }
    static QComboBox* kinds() { return FormDriver::control<QComboBox>(PerceptionForm, "cmbQZA47"); }
    // Chooses a kind with the arrow keys, as the user does.
    static void choose(const QString& entry) {
        FormDriver::focus(PerceptionForm, "cmbQZA47");
        const int wanted = kinds()->findText(entry);
        ASSERT_GE(wanted, 0);
        while (kinds()->currentIndex() != wanted)
            QTest::keyClick(kinds(), kinds()->currentIndex() < wanted ? Qt::Key_Down : Qt::Key_Up);
    }
};

TEST_F(PerceptionFormTest, AServiceAgentsRowOpensAsAServiceDocumentWithTheListLockedAndIsStoredSo) {
    addPerception(K, 1, {{"DJPERAgente", "P-106"}});
    QString shown;
    bool listLocked = false, invoiceOpen = false, certificateLocked = false;
    open("UPD", 1, [&] {
        shown = kinds()->currentText();
        listLocked = !kinds()->isEnabled();
        invoiceOpen = !box("edtQZA52")->isReadOnly() && !box("edtQZA53")->isReadOnly() &&
                      !box("edtQZA54")->isReadOnly();
        certificateLocked = box("edtQZA50")->isReadOnly() && box("edtQZA51")->isReadOnly();
        box("edtQZA54")->setText("777");
        FormDriver::click(PerceptionForm, "Btn_enter");
    });
    EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
    EXPECT_EQ(shown, "De Servicio");
    EXPECT_TRUE(listLocked);
    EXPECT_TRUE(invoiceOpen);
    EXPECT_TRUE(certificateLocked);
    EXPECT_EQ(storedField(1, "DJPERTipo").toInt64(), 3);
    EXPECT_EQ(storedField(1, "DJPERNServ").toCurrency(), money("777"));
}

// The due date is 15/06/2013: a date on it is refused; a date in its month before it, or more
// than 12 months before it, passes with a message and keeps Btn_enter off until a date that
// breaks neither rule is checked.
TEST_F(PerceptionFormTest, TheDateRulesRefuseOrKeepTheConfirmOff) {
    struct Case {
        const char* date;
        QStringList messages;
        bool enterOn;
    };
    const QList<Case> cases = {
        {"15/06/2013", {"Fecha de Comprobante excede los 12 meses de validez"}, true},
        {"10/06/2013", {QString::fromUtf8("Fecha de Comprobante no válida para este Período")}, false},
        {"14/06/2012", {QString::fromUtf8("Fecha de Comprobante no válida para este Período")}, false},
        {"15/06/2012", {}, true},
        {"31/05/2013", {}, true},
        {"31/02/2013", {QString::fromUtf8("Fecha inválida")}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        data.db().Execute("DELETE FROM IBDJPERCEP");
        addPerception(K, 1);
        bool enterOn = false;
        for (int i = 0; i < c.messages.size(); ++i) FormDriver::answer(qzui::vbOK);
        QList<qzui::ShownMessage> shown;
        open("UPD", 1, [&] {
            retype(PerceptionForm, "edtQZA112", c.date, "edtQZA56");
            shown = qzui::MsgBoxSeam::takeShown();
            enterOn = FormDriver::control<QPushButton>(PerceptionForm, "Btn_enter")->isEnabled();
            // A refused date would refuse the confirm again; a button kept off takes no click.
            if (c.messages.isEmpty() || !enterOn) FormDriver::click(PerceptionForm, "Btn_enter");
        });
        QStringList prompts;
        for (const auto& m : shown) prompts << m.prompt;
        EXPECT_EQ(prompts, c.messages);
        if (!c.enterOn) {
            EXPECT_EQ(shown.value(0).style, qzui::vbInformation);
        }
        if (c.messages == QStringList{QString::fromUtf8("Fecha inválida")}) {
            EXPECT_EQ(shown[0].title, "IbDJPercep");
        }
        EXPECT_EQ(enterOn, c.enterOn);
        // Only a date that passes every rule is written by the confirm.
        EXPECT_EQ(storedField(1, "DJPERFecha").toDate() != ymd(2013, 5, 10),
                  c.enterOn && c.messages.isEmpty());
        FormDriver::takeMessages();
    }
}

TEST_F(PerceptionFormTest, ASupplierDocumentSwitchedToACertificateKeepsItsYearLockedAndIsRefused) {
    addPerception(K, 1);
    QStringList shown;
    bool openedByTheClick = false, lockedAfterTheCheck = false;
    open("UPD", 1, [&] {
        choose("Con Constancia");
        openedByTheClick = !box("edtQZA51")->isReadOnly();
        FormDriver::focus(PerceptionForm, "edtQZA112");
        lockedAfterTheCheck = box("edtQZA51")->isReadOnly() && box("edtQZA51")->text() == "0";
        FormDriver::answer(qzui::vbOK);
        FormDriver::click(PerceptionForm, "Btn_enter");
        shown = FormDriver::takeMessages();
    });
    EXPECT_TRUE(openedByTheClick);
    EXPECT_TRUE(lockedAfterTheCheck);
    EXPECT_EQ(shown, QStringList{QString::fromUtf8("Ingrese Año de Constancia")});
    EXPECT_EQ(storedField(1, "DJPERTipo").toInt64(), 2);
}

TEST_F(PerceptionFormTest, DeleteAsksThenDeletesWithTheTotals) {
    addPerception(K, 1);
    addPerception(K, 2, {{"DJPERFact2", 56}, {"DJPERImp", money("4")}});
    FormDriver::answer(qzui::vbNo);
    EXPECT_EQ(open("DLT", 1, nullptr), 1);
    EXPECT_EQ(FormDriver::takeMessages(),
              QStringList{QString::fromUtf8("¿Realmente desea eliminar estos datos? ")});
    EXPECT_EQ(data.rowsOfReturn("IBDJPERCEP", K), 2);

    FormDriver::answer(qzui::vbYes);
    EXPECT_EQ(open("DLT", 2, nullptr), 2);  // line 2 gone: line 1 is the highest left
    EXPECT_EQ(data.numbersOfReturn("IBDJPERCEP", "DJPERNro", K), QList<int>{1});
    EXPECT_EQ(header("DJMPercep"), money("10"));
}

TEST_F(PerceptionFormTest, InsertRefusesADocumentAlreadyDeclaredAndStoresANewOneForTheNextNumber) {
    addPerception({C, 2013, 4, 0}, 1);
    QStringList first;
    QString numberAfter;
    const Integer handedBack = open("INS", 1, [&] {
        retype(PerceptionForm, "edtQZA49", "P-1", nullptr);
        choose("De Proveedor");
        for (const auto& [name, value] : {std::pair{"edtQZA112", "10/05/2013"},
                                          {"edtQZA52", "1"},
                                          {"edtQZA53", "55"},
                                          {"edtQZA56", "12.5"}})
            box(name)->setText(QString::fromLatin1(value));
        FormDriver::answer(qzui::vbOK);
        FormDriver::click(PerceptionForm, "Btn_enter");
        first = FormDriver::takeMessages();
        retype(PerceptionForm, "edtQZA53", "56", nullptr);
        FormDriver::click(PerceptionForm, "Btn_enter");
        numberAfter = box("edtQZA46")->text();
    });
    EXPECT_EQ(first, QStringList{QString::fromUtf8("Nº de Comprobante ya cargado")});
    EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
    EXPECT_EQ(storedField(1, "DJPERFact2").toInt64(), 56);
    EXPECT_EQ(storedField(1, "DJPERImp").toCurrency(), money("12.5"));
    EXPECT_EQ(header("DJMPercep"), money("12.5"));
    EXPECT_EQ(numberAfter, "2");
    EXPECT_EQ(handedBack, 2);
}

}  // namespace

// A certificate row of a service agent: the agent's check locks the kind list while the list
// is taking the focus, and Enter in the date then goes on to the invoice the kind opened, where
// the digits typed land, as in every box the keys reach.
TEST_F(PerceptionFormTest, EnterFromTheDateOfAServiceAgentsCertificateRowReachesTheInvoice) {
    addPerception(K, 1, {{"DJPERAgente", "p-106"}, {"DJPERTipo", 1}});
    QStringList reached;
    QString branch, amount;
    open("UPD", 1, [&] {
        FormDriver::settle();
        for (int i = 0; i < 2; ++i) {
            QWidget* w = QApplication::focusWidget();
            reached << (w ? w->objectName() : QString());
            if (!w) return;
            QTest::keyClick(w, Qt::Key_Return);
            FormDriver::settle();
        }
        QWidget* w = QApplication::focusWidget();
        reached << (w ? w->objectName() : QString());
        if (w) QTest::keyClicks(w, "7");
        branch = box("edtQZA52")->text();
        amount = box("edtQZA56")->text();
    });
    EXPECT_EQ(reached, QStringList({"edtQZA49", "edtQZA112", "edtQZA52"}));
    EXPECT_EQ(branch, "7");
    EXPECT_EQ(amount, "10.00");
}
