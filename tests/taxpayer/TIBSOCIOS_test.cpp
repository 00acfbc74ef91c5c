// The partner form through its real widgets on a real data file: adding with the proposed
// number, the CUIT and date rules, changes met by another copy of the program (a change, a
// lock, a failed write), and deletes with their question, also of a partner with a bad CUIT.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <sqlite3.h>

#include "frame/MainForm.h"
#include "platform/forms/MsgBox.h"
#include "platform/system/Beep.h"
#include "support/DeletingCopy.h"
#include "support/FormDriver.h"
#include "taxpayer/PCUIT_MOD.h"
#include "taxpayer/TIBSOCIOS.h"
#include "taxpayer/TaxpayerFixture.h"
#include "BuildPaths.h"

using namespace taxpayer_test;
using qzdb::Value;
using qzui::MsgBoxSeam;

namespace {

// The object name FormDriver uses to find the partner form and each control on it.
const QString PartnerForm = QStringLiteral("TIBSOCIOS");
// The CUIT that every partner row in these tests belongs to. SetUp registers it in IBMAE, and
// addPartner and stored both key on it.
const Currency Taxpayer = cuit(30712345671LL);
// A CUIT the form accepts: whether typed as 20-12345678-6 or as 20123456786, it is stored as this
// value.
const Currency Good = cuit(20123456786LL);

// One IBSOCIOS row, in the column order stored() reads it. An empty Date or a default Currency
// stands for a blank field.
struct Partner {
    Currency cuit;
    QString name, office;
    Date start, end;
    Currency share;
};

// Writes a partner row straight into the data file, bypassing the form, so a test can start from a
// known row under Taxpayer and number nro.
void addPartner(int nro, const Partner& p) {
    addRow("IBSOCIOS", {{"IbCuit", Taxpayer},
                        {"SocioNro", nro},
                        {"SocioCuit", p.cuit},
                        {"SocioNom", p.name},
                        {"SocioCargo", p.office},
                        {"SocioFecIni", p.start},
                        {"SocioFecFin", p.end},
                        {"SocioPorc", p.share}});
}

// Reads partner nro of Taxpayer back from the data file. No value means no row, which is how the
// tests tell whether an insert or a delete took place.
std::optional<Partner> stored(int nro) {
    auto q = Qz_db->Select(
        "SELECT SocioCuit, SocioNom, SocioCargo, SocioFecIni, SocioFecFin, SocioPorc FROM IBSOCIOS "
        "WHERE IbCuit = ? AND SocioNro = ?",
        {Taxpayer, nro});
    if (q->isEOF()) return std::nullopt;
    return Partner{q->Field(0).toCurrency(), q->Field(1).toText(), q->Field(2).toText(),
                   q->Field(3).toDate(),     q->Field(4).toDate(), q->Field(5).toCurrency()};
}

QLineEdit* partnerBox(const char* name) {
    return FormDriver::control<QLineEdit>(PartnerForm, name);
}

// Types into a box (replacing what it held) and leaves it for the next one, as the user does.
void enterPartner(const char* name, const QString& text, const char* next = "edtQZA95") {
    // Moving the focus to another box is what makes the form validate the one just typed. The
    // default target is edtQZA95, so an accepted CUIT is expected to leave the focus there.
    enterIn(PartnerForm, name, text, next);
}

class PartnerFormTest : public ::testing::Test {
protected:
    PartnerFormTest() { FormDriver::keepProgramOpen(); }
    // Clears queued answers and recorded boxes, so one test's leftovers cannot answer or satisfy
    // another test's message checks.
    ~PartnerFormTest() override { MsgBoxSeam::clear(); }
    // Partners are stored only under a registered CUIT.
    void SetUp() override { addRow("IBMAE", {{"IbCuit", Taxpayer}}); }

    // Opens the form in `mode` on partner `nro`, runs `steps` once it is shown (none: it is
    // expected to close by itself) and returns when it has closed.
    void run(const QString& mode, int nro, std::function<void()> steps = {}) {
        // QZObjDsp gets variables rather than literals, so the checks after it can confirm the
        // form gives back the mode's CUIT and number unchanged.
        QString m = mode;
        Currency c = Taxpayer;
        Integer n = Integer(nro);
        // The steps must be registered before QZObjDsp, because that call returns only once the
        // form has closed. With no steps nothing clicks, so the form has to close by itself, as it
        // does for a missing row or an answered delete.
        if (steps) d.whenShown(PartnerForm, std::move(steps));
        TIBSOCIOS::QZObjDsp(m, c, n);
        // Fails when FormDriver's watchdog fired instead of the steps closing the form.
        EXPECT_FALSE(d.watchdogFired());
        EXPECT_EQ(FormDriver::form(PartnerForm), nullptr) << "the form is still open";
        EXPECT_EQ(c, Taxpayer);
        EXPECT_EQ(n, nro);
    }

    qztest::DataFolder folder;
    FormDriver d;
};

// Opening INS on number 3 shows the number disabled and a zero CUIT. Confirming is refused with
// "Ingrese CUIT" until a valid CUIT is typed, and the row is then saved with every other field
// blank.
TEST_F(PartnerFormTest, AddingShowsTheNumberLockedAndStoresAValidCuitWithEverythingElseBlank) {
    QStringList refused;
    run("INS", 3, [&] {
        EXPECT_EQ(partnerBox("edtQZA92")->text(), "3");
        EXPECT_FALSE(partnerBox("edtQZA92")->isEnabled());
        EXPECT_EQ(partnerBox("edtQZA93")->text(), "00-00000000-0");
        for (const char* name : {"edtQZA94", "edtQZA95", "edtQZA96", "edtQZA97"})
            EXPECT_EQ(partnerBox(name)->text(), "") << name;
        EXPECT_EQ(FormDriver::control<QLabel>(PartnerForm, "lbl12")->text(),
                  "Fechas Pertenencia\n a la Empresa");
        // messagesOf collects the single box the click is expected to raise. Nothing may be stored
        // while the CUIT is still zero.
        refused = messagesOf(1, [] { FormDriver::click(PartnerForm, "Btn_enter"); });
        EXPECT_FALSE(stored(3).has_value());
        FormDriver::type(PartnerForm, "edtQZA93", "20-12345678-6");
        FormDriver::click(PartnerForm, "Btn_enter");
    });
    EXPECT_EQ(refused, QStringList{"Ingrese CUIT"});
    const auto p = stored(3);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->cuit, Good);
    EXPECT_EQ(p->name, "");
    EXPECT_EQ(p->office, "");
    EXPECT_TRUE(p->start.isEmpty());
    EXPECT_TRUE(p->end.isEmpty());
    EXPECT_EQ(p->share, Currency());
    EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
}

// Row 2 already exists, so INS on it shows its data with "Ya existe el registro". Btn_enter raises
// the same message again, so only Cancel closes the form, and the table stays as dumped.
TEST_F(PartnerFormTest, AddingUnderANumberAlreadyStoredShowsThatRowAndNothingCanBeSaved) {
    addPartner(2, {Other, "GOMEZ ANA", "SOCIA", Date::fromYmd(2001, 2, 3), Date(), Currency()});
    const QStringList before = dump("IBSOCIOS");
    QStringList atStart, atConfirm;
    // The OK is queued before the form opens, because the box appears while the form loads, before
    // the steps run.
    FormDriver::answer(qzui::vbOK);
    run("INS", 2, [&] {
        atStart = FormDriver::takeMessages();
        EXPECT_EQ(partnerBox("edtQZA94")->text(), "GOMEZ ANA");
        atConfirm = messagesOf(1, [] { FormDriver::click(PartnerForm, "Btn_enter"); });
        FormDriver::click(PartnerForm, "Btn_cancel");
    });
    EXPECT_EQ(atStart, QStringList{"Ya existe el registro"});
    EXPECT_EQ(atConfirm, QStringList{"Ya existe el registro"});
    EXPECT_EQ(dump("IBSOCIOS"), before);
}

TEST_F(PartnerFormTest, TheCuitIsReadWithOrWithoutDashesAndRefusedWhenZeroOrWrong) {
    struct Case {
        QString typed;
        QString shown;
        QStringList messages;
        bool beeps;
    };
    // Traces: "20123456786" is shown dashed. "201234567860" has twelve digits, shows 99-99999999-9
    // and beeps once. "20-12345678-0" keeps its text but fails the check, raising two boxes. An
    // empty entry or "0" shows the zero form.
    const QList<Case> cases = {
        {"20-12345678-6", "20-12345678-6", {}, false},
        {"20123456786", "20-12345678-6", {}, false},
        {"", "00-00000000-0", {"Ingrese CUIT"}, false},
        {"0", "00-00000000-0", {"Ingrese CUIT"}, false},
        {"20-12345678-0", "20-12345678-0", {PCUIT_MOD::WrongCheckMessage, "CUIT Erróneo"}, false},
        {"201234567860", "99-99999999-9", {PCUIT_MOD::WrongCheckMessage, "CUIT Erróneo"}, true},
    };
    run("INS", 1, [&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed.toStdString());
            // The beep count is reset per case, so each case counts only its own beep.
            qzsys::BeepSeam::reset();
            EXPECT_EQ(messagesOf(int(c.messages.size()), [&] { enterPartner("edtQZA93", c.typed); }),
                      c.messages);
            EXPECT_EQ(partnerBox("edtQZA93")->text(), c.shown);
            // On acceptance the focus moves on to edtQZA95; on any message it returns to the CUIT
            // box.
            EXPECT_EQ(QApplication::focusWidget(),
                      c.messages.isEmpty() ? partnerBox("edtQZA95") : partnerBox("edtQZA93"));
            EXPECT_EQ(qzsys::BeepSeam::count(), c.beeps ? 1 : 0);
        }
        FormDriver::click(PartnerForm, "Btn_cancel");
    });
    // Every case ends in Cancel, so no row may exist.
    EXPECT_FALSE(stored(1).has_value());
}

TEST_F(PartnerFormTest, NameAndOfficeAreUpperCaseAndCutToTheirLength) {
    run("INS", 1, [&] {
        FormDriver::type(PartnerForm, "edtQZA93", "20123456786");
        // "perez juan " is 11 characters; with 60 x's it is upper-cased and cut to 50 characters,
        // 11 plus 39. The office keeps its first 20 characters, "VICEPRESIDENTE PRIME".
        FormDriver::type(PartnerForm, "edtQZA94", QString("perez juan ") + QString(60, 'x'));
        FormDriver::type(PartnerForm, "edtQZA95", "vicepresidente primero adjunto");
        FormDriver::click(PartnerForm, "Btn_enter");
    });
    EXPECT_EQ(stored(1)->name, "PEREZ JUAN " + QString(39, 'X'));
    EXPECT_EQ(stored(1)->office, "VICEPRESIDENTE PRIME");
}

// Dates: a text that is no date is refused on its own box; a two-digit year takes its century
// from 40, unless the box's previous date has the same day, month and last two digits.
TEST_F(PartnerFormTest, DatesAreReadWithTheBoxsPreviousDateAndAnEndBeforeTheStartIsKept) {
    // Start 1939-03-05 and end 2010-01-01 are the boxes' previous dates that the two-digit years
    // below are read against.
    addPartner(1, {Good, "PEREZ", "", Date::fromYmd(1939, 3, 5), Date::fromYmd(2010, 1, 1), Currency()});
    struct Case {
        const char* box;
        QString typed;
        Date read;         // empty: refused
        const char* next;  // a box after it validates it; any other box reads it
    };
    // "05/03/39" in the start box matches 1939-03-05 in day, month and "39", so it stays 1939. In
    // the end box, whose previous date is 2010-01-01, 39 is below 40 and reads 2039. "7/8/85"
    // reads 1985. "31/02/2024" and "ayer" are refused.
    const Case cases[] = {
        {"edtQZA96", "31/02/2024", Date(), "edtQZA97"},
        {"edtQZA96", "ayer", Date(), "edtQZA97"},
        {"edtQZA96", "05/03/39", Date::fromYmd(1939, 3, 5), "edtQZA97"},  // the stored date's year
        {"edtQZA97", "05/03/39", Date::fromYmd(2039, 3, 5), "edtQZA96"},
        {"edtQZA97", "7/8/85", Date::fromYmd(1985, 8, 7), "edtQZA96"},
        {"edtQZA96", "1/1/24", Date::fromYmd(2024, 1, 1), "edtQZA97"},
    };
    run("UPD", 1, [&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.box) + " " + c.typed.toStdString());
            MsgBoxSeam::clear();
            // A refused date raises one box, answered OK here.
            if (c.read.isEmpty()) MsgBoxSeam::queueAnswer(qzui::vbOK);
            enterPartner(c.box, c.typed, c.next);
            const auto shown = MsgBoxSeam::takeShown();
            if (c.read.isEmpty()) {
                ASSERT_EQ(shown.size(), 1);
                EXPECT_EQ(shown[0].prompt, "Fecha inválida");
                EXPECT_EQ(shown[0].title, "IbSocios");
                EXPECT_EQ(shown[0].style & 0x70, 0);
                EXPECT_EQ(QApplication::focusWidget(), partnerBox(c.box));
            } else {
                EXPECT_TRUE(shown.isEmpty());
                // A date that is read is shown back in the date field's own format, whatever form
                // it was typed in.
                EXPECT_EQ(partnerBox(c.box)->text(), qzfield::toText(qzfield::date(), Value(c.read)));
            }
        }
        // The start box now holds 2024-01-01 and the end box 1985-08-07. The save below proves an
        // end before the start is written as it stands.
        FormDriver::click(PartnerForm, "Btn_enter");
    });
    EXPECT_EQ(stored(1)->start, Date::fromYmd(2024, 1, 1));
    EXPECT_EQ(stored(1)->end, Date::fromYmd(1985, 8, 7));
}

// The share is stored as raw 125000. The test touches no box that could hold it, and it must come
// through both writes unchanged.
TEST_F(PartnerFormTest, ConfirmingWithoutAChangeRewritesTheSameValuesAndKeepsTheShare) {
    addPartner(4,
               {Good, "PEREZ JUAN", "SOCIO", Date::fromYmd(2001, 2, 3), Date(), Currency::fromRaw(125000)});
    const QStringList before = dump("IBSOCIOS");
    run("UPD", 4, [&] {
        EXPECT_EQ(partnerBox("edtQZA93")->text(), "20-12345678-6");
        EXPECT_EQ(partnerBox("edtQZA96")->text(), "03/02/2001");
        FormDriver::click(PartnerForm, "Btn_enter");
    });
    // Confirming without a change rewrites identical values, so the dump must match exactly and no
    // box may appear.
    EXPECT_EQ(dump("IBSOCIOS"), before);
    EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
    run("UPD", 4, [&] {
        FormDriver::type(PartnerForm, "edtQZA95", "gerente");
        FormDriver::click(PartnerForm, "Btn_enter");
    });
    EXPECT_EQ(stored(4)->office, "GERENTE");
    EXPECT_EQ(stored(4)->share, Currency::fromRaw(125000));
}

TEST_F(PartnerFormTest, AChangeByAnotherCopyIsNotOverwrittenAndTheStoredValuesComeBack) {
    addPartner(1, {Good, "PEREZ JUAN", "SOCIO", Date(), Date(), Currency()});
    QStringList first;
    QString nameAfter;
    run("UPD", 1, [&] {
        FormDriver::type(PartnerForm, "edtQZA94", "PEREZ JUAN CARLOS");
        // A second connection renames the partner after the form has read the row. The first
        // Btn_enter is then refused with "IBSOCIOS fue modificada." and the form stays open.
        folder.secondConnection()->Execute("UPDATE IBSOCIOS SET SocioNom = 'PEREZ JUANA' WHERE SocioNro = 1");
        first = messagesOf(1, [] { FormDriver::click(PartnerForm, "Btn_enter"); });
        EXPECT_NE(FormDriver::form(PartnerForm), nullptr);
        FormDriver::focus(PartnerForm, "edtQZA95");
        // After the refusal the name box holds the value now stored, not the typed one, so the
        // second Btn_enter writes back the other copy's name.
        nameAfter = partnerBox("edtQZA94")->text();
        FormDriver::click(PartnerForm, "Btn_enter");
    });
    EXPECT_EQ(first, QStringList{"IBSOCIOS fue modificada."});
    EXPECT_EQ(nameAfter, "PEREZ JUANA");
    EXPECT_EQ(stored(1)->name, "PEREZ JUANA");
}

TEST_F(PartnerFormTest, ARowLockedByAnotherCopyIsNotWrittenUntilReleased) {
    addPartner(1, {Good, "PEREZ JUAN", "SOCIO", Date(), Date(), Currency()});
    QStringList whileLocked;
    run("UPD", 1, [&] {
        FormDriver::type(PartnerForm, "edtQZA95", "GERENTE");
        auto other = folder.secondConnection();
        // The other copy seeks the same row on index IIBSOCIOS and holds it in Edit. While it
        // does, the form's write is refused with "Registro reservado por otro" and the office
        // stays "SOCIO".
        auto rs = other->OpenRecordset("IBSOCIOS");
        rs->SetIndex("IIBSOCIOS");
        rs->Seek("=", {Taxpayer, 1});
        rs->Edit();
        whileLocked = messagesOf(1, [] { FormDriver::click(PartnerForm, "Btn_enter"); });
        EXPECT_EQ(stored(1)->office, "SOCIO");
        // CancelUpdate releases the row, and the next Btn_enter writes GERENTE.
        rs->CancelUpdate();
        FormDriver::click(PartnerForm, "Btn_enter");
    });
    EXPECT_EQ(whileLocked, QStringList{"Registro reservado por otro"});
    EXPECT_EQ(stored(1)->office, "GERENTE");
}

// The data file refuses the write: shown, nothing left pending, the form stays open.
TEST_F(PartnerFormTest, AFailedWriteLeavesNoTransactionOpen) {
    addPartner(1, {Good, "PEREZ JUAN", "SOCIO", Date(), Date(), Currency()});
    struct Case {
        const char* mode;
        int nro;
        const char* trigger;
    };
    // One trigger per mode aborts the insert (new number 2) or the update (existing number 1), so
    // the data file refuses the write.
    const Case cases[] = {
        {"INS", 2,
         "CREATE TRIGGER refuse BEFORE INSERT ON IBSOCIOS BEGIN SELECT RAISE(ABORT, 'refused'); END"},
        {"UPD", 1,
         "CREATE TRIGGER refuse BEFORE UPDATE ON IBSOCIOS BEGIN SELECT RAISE(ABORT, 'refused'); END"},
    };
    for (const Case& c : cases) {
        const QStringList before = dump("IBSOCIOS");
        // Triggers are created on the raw sqlite handle, outside the program's own connection
        // layer.
        ASSERT_EQ(sqlite3_exec(Qz_db->handle(), c.trigger, nullptr, nullptr, nullptr), SQLITE_OK);
        QStringList messages;
        run(c.mode, c.nro, [&] {
            FormDriver::type(PartnerForm, "edtQZA93", "27123456780");
            messages = messagesOf(1, [] { FormDriver::click(PartnerForm, "Btn_enter"); });
            EXPECT_NE(FormDriver::form(PartnerForm), nullptr);
            // A transaction level of zero shows the failed write was rolled back, not left open.
            EXPECT_EQ(Qz_db->transactionLevel(), 0);
            FormDriver::click(PartnerForm, "Btn_cancel");
        });
        ASSERT_EQ(messages.size(), 1) << c.mode;
        EXPECT_TRUE(messages[0].startsWith("Error No.")) << messages[0].toStdString();
        // The trigger is dropped so that the retry below can succeed.
        ASSERT_EQ(sqlite3_exec(Qz_db->handle(), "DROP TRIGGER refuse", nullptr, nullptr, nullptr), SQLITE_OK);
        EXPECT_EQ(dump("IBSOCIOS"), before) << c.mode;
        // Later writes are committed normally.
        run(c.mode, c.nro, [] {
            FormDriver::type(PartnerForm, "edtQZA93", "27123456780");
            FormDriver::click(PartnerForm, "Btn_enter");
        });
        // The retry stores the typed 27-12345678-0, which must equal Other. Reading it through a
        // second connection shows it was committed.
        EXPECT_EQ(stored(c.nro)->cuit, Other) << c.mode;
        auto other = folder.secondConnection();
        EXPECT_EQ(other->Select("SELECT SocioCuit FROM IBSOCIOS WHERE SocioNro = ?", {c.nro})
                      ->Field(0)
                      .toCurrency(),
                  Other);
    }
}

TEST_F(PartnerFormTest, DeletingAsksAndDeletesOnlyOnYesAlsoAPartnerWithABadCuit) {
    struct Case {
        Currency cuit;
        int answer;
        bool deleted;
    };
    // The last two cases store a zero CUIT and 20123456780, the CUIT the form itself refuses for
    // its check digit. The delete must not depend on the CUIT being valid.
    const Case cases[] = {{Good, qzui::vbNo, false},
                          {Good, qzui::vbYes, true},
                          {Currency(), qzui::vbYes, true},
                          {cuit(20123456780LL), qzui::vbYes, true}};
    for (const Case& c : cases) {
        addPartner(1, {c.cuit, "PEREZ", "", Date(), Date(), Currency()});
        FormDriver::answer(c.answer);
        // There are no steps: the delete question and its queued answer close the form on their
        // own.
        run("DLT", 1);
        const auto shown = MsgBoxSeam::takeShown();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].prompt, "¿Realmente desea eliminar estos datos? ");
        // The question must carry Yes and No buttons and the question style, nothing else.
        EXPECT_EQ(shown[0].style, qzui::vbYesNo + qzui::vbQuestion);
        EXPECT_EQ(stored(1).has_value(), !c.deleted) << c.cuit.raw();
        // The table is emptied so the next case can add row 1 again.
        Qz_db->DeleteAllRows("IBSOCIOS");
    }
}

TEST_F(PartnerFormTest, AMissingRowIsReportedAndTheFormCloses) {
    // Number 7 does not exist. UPD and DLT each raise the one box and close the form with no
    // steps.
    for (const char* mode : {"UPD", "DLT"}) {
        FormDriver::answer(qzui::vbOK);
        run(mode, 7);
        const auto shown = MsgBoxSeam::takeShown();
        ASSERT_EQ(shown.size(), 1) << mode;
        EXPECT_EQ(shown[0].prompt, "No se encontro el registro") << mode;
    }
    EXPECT_FALSE(stored(7).has_value());
}

// The form as the user sees it: pictures found, every caption whole. Saved when
// QZ_SCREENSHOT_DIR names a folder.
TEST_F(PartnerFormTest, TheFormShowsItsPicturesAndEveryCaptionWhole) {
    // Icons are looked up under Qz_GraphPath, pointed here at the build's picture folder. It is
    // cleared at the end so no other test inherits it.
    Qz_GraphPath = QString(QZ_PICTURE_DIR) + "/";
    addPartner(1, {Good, "PEREZ JUAN", "SOCIO GERENTE", Date::fromYmd(2001, 2, 3), Date(), Currency()});
    run("UPD", 1, [&] {
        // Layout must settle before label widths are measured.
        FormDriver::settle();
        EXPECT_FALSE(FormDriver::control<QPushButton>(PartnerForm, "Btn_enter")->icon().isNull());
        EXPECT_FALSE(FormDriver::control<QPushButton>(PartnerForm, "Btn_cancel")->icon().isNull());
        auto* form = FormDriver::form(PartnerForm);
        for (QLabel* l : form->findChildren<QLabel*>()) {
            if (l->text().isEmpty()) continue;
            // Each line of a multi-line caption is measured on its own against the label's width.
            for (const QString& line : l->text().split('\n'))
                EXPECT_LE(l->fontMetrics().horizontalAdvance(line), l->width()) << line.toStdString();
        }
        const QString dir = qEnvironmentVariable("QZ_SCREENSHOT_DIR");
        if (!dir.isEmpty()) d.main().grab().save(QDir(dir).filePath("partner-form.png"));
        FormDriver::click(PartnerForm, "Btn_cancel");
    });
    Qz_GraphPath.clear();
}

}  // namespace

// Another copy deleted the taxpayer while the form was open: "Grabar" says the row it belongs
// to is gone, stores nothing, and the form stays open until the user leaves it.
TEST_F(PartnerFormTest, APartnerOfATaxpayerDeletedByAnotherCopyIsRefusedAndTheFormStaysOpen) {
    // The form's CUIT is filled in first, then another copy deletes the taxpayer while the form is
    // still open.
    QStringList shown;
    bool stays = false;
    run("INS", 3, [&] {
        FormDriver::type(PartnerForm, "edtQZA93", "20-12345678-6");
        qztest::DeletingCopy(folder).deleteTaxpayer(Taxpayer);
        FormDriver::answer(qzui::vbOK);
        FormDriver::click(PartnerForm, "Btn_enter");
        shown = FormDriver::takeMessages();
        stays = FormDriver::form(PartnerForm) != nullptr;
        FormDriver::click(PartnerForm, "Btn_cancel");
    });
    EXPECT_EQ(shown, QStringList{"No se encontro el registro"});
    EXPECT_TRUE(stays);
    EXPECT_FALSE(stored(3).has_value());
    // The taxpayer's IBMAE row is gone, which confirms the other copy's delete took effect before
    // Grabar.
    EXPECT_EQ(countOf("IBMAE", Taxpayer), 0);
}
