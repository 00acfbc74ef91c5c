// The deduction-by-law form's own rules through its real widgets: the amount worked out from
// the return's determined tax as it stands, a percentage of 0 keeping the amount, the clamp of
// the percentage, the captions, the line saved with its total and the number in use.
#include <QApplication>

#include "deductions/records/DeductionFormFixture.h"
#include "deductions/records/TIBDESGRA.h"
#include "frame/MainForm.h"
#include "platform/system/Beep.h"

using namespace deduction_form_test;
using qzdb::Value;

namespace {

const QString ReliefForm = QStringLiteral("TIBDESGRA");

class LawFormTest : public DeductionFormTest {
protected:
    // Opens line `number` of return `k` in `mode`; the number handed back is returned.
    Integer open(const QString& mode, Integer number, const std::function<void()>& steps,
                 const ReturnKey& k = K) {
        run(
            ReliefForm,
            [&] {
                QString m = mode;
                Currency c = k.cuit;
                Integer y = k.year, mo = k.month, s = k.sequence;
                TIBDESGRA::QZObjDsp(m, c, y, mo, s, number);
            },
            steps);
        return number;
    }
    void addLaw(int number, const char* percentage, const char* amount, const char* ley) {
        data.addReturnRow("IBDESGRA", K,
                          {{"IbDesgraNro", number},
                           {"IbDesgraPorc", money(percentage)},
                           {"IbDesgraImp", money(amount)},
                           {"IbDesgraLey", ley}});
    }
    Value law(int number, const char* field) const {
        return stored("IBDESGRA", "IbDesgraNro", number, QString::fromLatin1(field));
    }
    // Types a percentage and leaves it for the Ley box.
    static void percentage(const QString& typed) { retype(ReliefForm, "edtQZA192", typed, "edtQZA194"); }
};

TEST_F(LawFormTest, TheAmountIsTheDeterminedTaxTimesThePercentageKeptToFourDecimals) {
    struct Case {
        const char* determined;  // nullptr: the return has no header
        const char* typed;
        const char* shown;
        const char* amount;
    };
    const Case cases[] = {
        {"1234.56", "33.33", "411.48", "411.4788"},
        {"1234.56", "100", "1234.56", "1234.56"},
        {"1234.56", "150", "1851.84", "1851.84"},
        {"1000", "999.99", "9999.90", "9999.9"},
        {"1234.5678", "33.33", "411.48", "411.4814"},  // product 41148.144774 held as 41148.1448
        {"1000", "-10", "-100.00", "-100"},
        {"0", "50", "0.00", "0"},
        {nullptr, "50", "0.00", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.determined ? c.determined : "no header") + " x " + c.typed);
        data.db().Execute("DELETE FROM IBDESGRA");
        data.db().Execute("DELETE FROM IBDJMAE");
        if (c.determined) data.addHeader(K, {{"DJMIDet", money(c.determined)}});
        QString shown;
        QStringList refused;
        open("INS", 1, [&] {
            percentage(QString::fromLatin1(c.typed));
            shown = text(ReliefForm, "edtQZA193");
            if (!c.determined) FormDriver::answer(qzui::vbOK);
            FormDriver::click(ReliefForm, "Btn_enter");
            if (c.determined) return;
            // Without its return the row is not stored: the form says so and stays open.
            refused = FormDriver::takeMessages();
            FormDriver::click(ReliefForm, "Btn_cancel");
        });
        EXPECT_EQ(refused, c.determined ? QStringList() : QStringList{"No se encontro el registro"});
        EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(law(1, "IbDesgraImp").toCurrency(), money(c.amount));
        if (c.determined) {
            EXPECT_EQ(header("DJMDesg"), money(c.amount));
        }
    }
}

TEST_F(LawFormTest, APercentageChangedToZeroKeepsTheAmountOfThePercentageBefore) {
    QStringList shown;
    open("INS", 1, [&] {
        percentage("25");
        shown << text(ReliefForm, "edtQZA193");
        percentage("0");
        shown << text(ReliefForm, "edtQZA193");
        FormDriver::click(ReliefForm, "Btn_enter");
    });
    EXPECT_EQ(shown, (QStringList{"250.00", "250.00"}));
    EXPECT_EQ(law(1, "IbDesgraPorc").toCurrency(), Currency());
    EXPECT_EQ(law(1, "IbDesgraImp").toCurrency(), money("250"));
}

// Past its three integer digits the percentage is clamped with a beep; a third decimal is cut,
// as every amount box cuts it, without one.
TEST_F(LawFormTest, APercentagePastItsDigitsIsClampedWithABeepAndAThirdDecimalCut) {
    struct Case {
        const char* typed;
        const char* shown;
        int beeps;
    };
    const Case cases[] = {
        {"999.99", "999.99", 0}, {"1000", "999.99", 1}, {"-100", "-99.99", 1}, {"12.345", "12.34", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        qzsys::BeepSeam::reset();
        QString shown;
        open("INS", 1, [&] {
            percentage(QString::fromLatin1(c.typed));
            shown = text(ReliefForm, "edtQZA192");
        });
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(qzsys::BeepSeam::count(), c.beeps);
    }
    EXPECT_EQ(data.rowCount("IBDESGRA"), 0);
}

TEST_F(LawFormTest, ANewLineIsStoredAsTypedWithItsTotalAndTheFormCloses) {
    QString title;
    const Integer handedBack = open("INS", 2, [&] {
        title = FormDriver::form(ReliefForm)->windowTitle();
        percentage("10");
        retype(ReliefForm, "edtQZA194", "ley 123 art. 5", nullptr);
        FormDriver::click(ReliefForm, "Btn_enter");
    });
    EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
    EXPECT_EQ(title, "Carga de Desgravacion");
    EXPECT_EQ(law(2, "IbDesgraLey").toText(), "LEY 123 ART. 5");
    EXPECT_EQ(law(2, "IbDesgraPorc").toCurrency(), money("10"));
    EXPECT_EQ(law(2, "IbDesgraImp").toCurrency(), money("100"));
    EXPECT_EQ(header("DJMDesg"), money("100"));
    EXPECT_EQ(header("DJMTotal"), money("900"));
    EXPECT_EQ(handedBack, 2);
}

// An empty Ley and a negative percentage are stored as they stand; the other line is untouched.
TEST_F(LawFormTest, NothingTypedIsRefused) {
    addLaw(1, "5", "50", "LEY 1");
    open("INS", 2, [&] {
        percentage("-5");
        FormDriver::click(ReliefForm, "Btn_enter");
    });
    EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
    EXPECT_EQ(law(2, "IbDesgraLey").toText(), "");
    EXPECT_EQ(law(2, "IbDesgraImp").toCurrency(), money("-50"));
    EXPECT_EQ(law(1, "IbDesgraImp").toCurrency(), money("50"));
    EXPECT_FALSE(data.headerField(K, "DJMDesg").isNull());  // the totals ran: 50 - 50
    EXPECT_EQ(header("DJMDesg"), Currency());
}

TEST_F(LawFormTest, ANumberInUseIsShownRefusedAndOnlyCancelarCloses) {
    addLaw(1, "5", "50", "LEY 1");
    QStringList messages;
    bool open2 = false;
    QString shownLey;
    FormDriver::answer(qzui::vbOK);
    FormDriver::answer(qzui::vbOK);
    open("INS", 1, [&] {
        messages << FormDriver::takeMessages();
        shownLey = text(ReliefForm, "edtQZA194");
        FormDriver::click(ReliefForm, "Btn_enter");
        messages << FormDriver::takeMessages();
        open2 = FormDriver::form(ReliefForm) != nullptr;
    });
    EXPECT_EQ(messages, (QStringList{"Ya existe el registro", "Ya existe el registro"}));
    EXPECT_EQ(shownLey, "LEY 1");
    EXPECT_TRUE(open2);
    EXPECT_EQ(law(1, "IbDesgraImp").toCurrency(), money("50"));
    EXPECT_TRUE(data.headerField(K, "DJMDesg").isNull());
}

// The stored line shows at once with the amount of the current determined tax, which a change
// of the Ley alone saves.
TEST_F(LawFormTest, ALineChangedAfterTheDeterminedTaxChangedIsSavedWithTheNewAmount) {
    addLaw(1, "10", "100", "LEY 1");
    data.setHeaderField(K, "DJMIDet", money("2000"));
    QString title, shownAtOnce, focus;
    open("UPD", 1, [&] {
        title = FormDriver::form(ReliefForm)->windowTitle();
        shownAtOnce = text(ReliefForm, "edtQZA193");
        focus = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        retype(ReliefForm, "edtQZA194", "LEY 2", nullptr);
        FormDriver::click(ReliefForm, "Btn_enter");
    });
    EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
    EXPECT_EQ(title, QString::fromUtf8("Modificación de la Desgravación"));
    EXPECT_EQ(focus, "edtQZA194");
    EXPECT_EQ(shownAtOnce, "200.00");
    EXPECT_EQ(law(1, "IbDesgraImp").toCurrency(), money("200"));
    EXPECT_EQ(law(1, "IbDesgraLey").toText(), "LEY 2");
    EXPECT_EQ(header("DJMDesg"), money("200"));
}

}  // namespace
