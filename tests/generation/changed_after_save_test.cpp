// A return saved with its option and paid after its due date, then changed by each kind of
// deduction, payment and credit through the form that stores it (and by the certificate
// import): the generation panel prints it, sends it to RTF and writes its submission line with
// the balance, the interest and the amount to deposit of the return as it stands, as its save
// in "Modificación" would store them from the stored payment date.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QTest>

#include "deductions/records/TIBDESGRA.h"
#include "deductions/records/TIBDJBANCA.h"
#include "deductions/records/TIBSALDO.h"
#include "deductions/records/WPERCEPCIONES.h"
#include "deductions/records/WRETENCIONES.h"
#include "deductions/workspace/CertificateImportData.h"
#include "deductions/workspace/PIMPORTARRETPER_MOD.h"
#include "generation/GenerationPanelFixture.h"
#include "monthly_return/forms/ReturnNeighbours.h"
#include "payments/PaymentEntry.h"
#include "payments/TIBBENEF.h"
#include "payments/TIBPAGACUE.h"
#include "platform/db/Database.h"
#include "platform/report/ReportEngine.h"
#include "runtime/QZCMDDLG_MOD.h"
#include "support/LocaleGuard.h"
#include "support/ReportJobs.h"

using namespace qztest;
using generation_test::PanelFixture;
using QZCMDDLG_MOD::DialogSeam;

namespace changed_after_save {

const QString Panel = QStringLiteral("WFRM04CP");
const Date Due = ymd(2013, 4, 15);
const QString Change = QStringLiteral("14.00");  // every change lowers the balance by this much
const QString ChangeDate = QStringLiteral("10/03/2013");
const Date Paid = ymd(2013, 5, 15);  // 30 days after the due date

// The texts drawn at (dx, dy) from each place `anchor` was drawn: a box of the form, found by
// the caption printed beside it.
QStringList drawnFrom(const qzrpt::JobRecord& job, const char* anchor, int dx, int dy) {
    QStringList found;
    for (const Placed& a : textsNamed(job, QString::fromUtf8(anchor)))
        for (const auto& op : job.pages[size_t(a.page - 1)].ops)
            if (const auto* t = std::get_if<qzrpt::TextOp>(&op);
                t && t->box.L == a.box.L + dx && t->box.T == a.box.T + dy)
                found << t->text;
    return found;
}

// What a generation output states of the return.
struct Figures {
    const char* total;
    const char* interest;
    const char* deposit;
    const char* words;  // the amount in words, empty when none is spelled
};

class ChangedAfterSave : public PanelFixture {
protected:
    ChangedAfterSave() {
        FormDriver::keepProgramOpen();
        // Two per cent a month: the worked return's 24.50, paid 30 days late, owes 0.49.
        data.addTranche(1, ymd(2013, 1, 1), ymd(2013, 12, 31), money("2"));
        data.addRegime(2, 2008, 2012, 10);
        certificate_test::addAgent(data, "RB-001", "RB", ymd(2005, 1, 1));
        certificate_test::addAgent(data, "PB-001", "PB");
        certificate_test::addAgent(data, "R1", "RB", ymd(2000, 1, 1));
        certificate_test::addAgent(data, "PB1", "PB", ymd(2000, 1, 1));
    }
    ~ChangedAfterSave() override { DialogSeam::clear(); }

    // The worked return as its save left it, with `option` and the payment date `paid`; the
    // deductions the cases add are gone.
    void saved(const char* option, const Date& paid, const char* interest, const char* deposit) {
        for (const char* table :
             {"IBDJRETEN", "IBDJPERCEP", "IBDJBANCA", "IBSALDO", "IBDESGRA", "IBPAGACUE", "IBBENEF1"})
            data.db().Execute(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
        data.addWorkedReturn();
        data.setHeaderField(key, "DJMPOoP",
                            option ? qzdb::Value(QString::fromLatin1(option)) : qzdb::Value());
        data.setHeaderField(key, "DJMFecPago", paid);
        data.setHeaderField(key, "DJMInteres", money(interest));
        data.setHeaderField(key, "DJMDepTotal", money(deposit));
    }

public:
    // ---- the changes, each through the form or the import that stores it (public: the
    // test's table names them)

    void importFile(const QByteArray& bytes, bool retentions) {
        const QString path = data.folder().root() + "/CERTIFICADOS.TXT";
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        DialogSeam::queueFile(path);
        FormDriver::answer(qzui::vbOK);
        ReturnKey k = key;
        Integer xper = retentions ? 0 : 1, xret = retentions ? 1 : 0;
        PIMPORTARRETPER_MOD::Execute(k.cuit, k.year, k.month, k.sequence, xper, xret);
        QFile::remove(path);
        EXPECT_EQ(FormDriver::takeMessages(), QStringList{QString::fromUtf8(PIMPORTARRETPER_MOD::DoneText)});
    }
    void importRetentions() {
        importFile(certificate_test::fileOf({certificate_test::retention({{8, "20130310"}, {9, Change}})}),
                   true);
    }
    void importPerceptions() {
        importFile(certificate_test::fileOf({certificate_test::perception({{6, "20130310"}, {11, Change}})}),
                   false);
    }

    // Opens a form through `open`, runs `steps` in it and closes it with `closeButton`.
    void through(const QString& form, const std::function<void()>& open, const std::function<void()>& steps,
                 const char* closeButton = "Btn_cancel") {
        d.whenShown(form, [&] {
            steps();
            FormDriver::settle();
            EXPECT_EQ(FormDriver::takeMessages(), QStringList()) << form.toStdString();
            if (FormDriver::form(form)) FormDriver::click(form, QString::fromLatin1(closeButton));
        });
        open();
        FormDriver::settle();
        EXPECT_EQ(FormDriver::form(form), nullptr) << form.toStdString() << " is still open";
    }
    static void retype(const QString& form, const char* box, const QString& text) {
        auto* b = FormDriver::control<QLineEdit>(form, QString::fromLatin1(box));
        FormDriver::focus(form, QString::fromLatin1(box));
        b->selectAll();
        b->del();
        QTest::keyClicks(b, text);
    }

    // A main-menu entry panel of the return, its next number 2 (the worked return has one of
    // each), closed with `closeButton`.
    template <typename Open>
    void entryPanel(const QString& f, Open open, const std::function<void()>& steps,
                    const char* closeButton) {
        through(
            f,
            [&] {
                ReturnKey k = key;
                Integer aviso = 0, number = 2;
                Date due = Due;
                open(k, aviso, number, due);
            },
            steps, closeButton);
    }
    void retentionPanel() {
        const QString f = QStringLiteral("WRETENCIONES");
        entryPanel(
            f,
            [](ReturnKey& k, Integer& aviso, Integer& number, Date& due) {
                WRETENCIONES::QZObjDsp(k.cuit, k.year, k.month, k.sequence, aviso, number, due);
            },
            [&] {
                FormDriver::type(f, "edtQZVDjretagente", "R1");
                retype(f, "edtQZVDjretsuc", "1");
                retype(f, "edtQZVDjretncons", "123");
                retype(f, "edtQZVDjretacons", "2013");
                retype(f, "edtQZVDjretfec", ChangeDate);
                retype(f, "edtQZVDjretimp", Change);
                FormDriver::click(f, "Btn_enter");
            },
            "Btn_cancel1");
    }
    void perceptionPanel() {
        const QString f = QStringLiteral("WPERCEPCIONES");
        entryPanel(
            f,
            [](ReturnKey& k, Integer& aviso, Integer& number, Date& due) {
                Integer controlSystem = 3;
                WPERCEPCIONES::QZObjDsp(k.cuit, k.year, k.month, k.sequence, aviso, number, due,
                                        controlSystem);
            },
            [&] {
                FormDriver::type(f, "edtQZVDjperagente", "PB1");
                FormDriver::focus(f, "edtQZVDjperfecha");
                auto* types = FormDriver::control<QComboBox>(f, "cmbQZVDjpertipo");
                types->setCurrentIndex(1);  // "De Proveedor"
                emit types->activated(1);
                retype(f, "edtQZVDjperfecha", ChangeDate);
                retype(f, "edtQZVDjperfact1", "2");
                retype(f, "edtQZVDjperfact2", "4567");
                retype(f, "edtQZVDjperimp", Change);
                FormDriver::click(f, "Btn_enter");
            },
            "Btn_cancel");
    }
    // A deduction form of the return opened to add line 1.
    template <typename Open>
    void newLine(const QString& f, Open open, const std::function<void()>& steps) {
        through(
            f,
            [&] {
                QString mode = QStringLiteral("INS");
                ReturnKey k = key;
                Integer number = 1;
                open(mode, k, number);
            },
            steps);
    }
    void bankForm() {
        const QString f = QStringLiteral("TIBDJBANCA");
        newLine(
            f,
            [](QString& m, ReturnKey& k, Integer& n) {
                TIBDJBANCA::QZObjDsp(m, k.cuit, k.year, k.month, k.sequence, n);
            },
            [&] {
                FormDriver::control<QLineEdit>(f, "edtQZA149")->setText("0110000000000000000011");
                FormDriver::control<QLineEdit>(f, "edtQZA30")->setText(ChangeDate);
                FormDriver::control<QLineEdit>(f, "edtQZA31")->setText(Change);
                FormDriver::click(f, "Btn_enter");
            });
    }
    void previousBalanceForm() {
        const QString f = QStringLiteral("TIBSALDO");
        newLine(
            f,
            [](QString& m, ReturnKey& k, Integer& n) {
                Integer avisa = 0, pri = 0;
                TIBSALDO::QZObjDsp(m, k.cuit, k.year, k.month, k.sequence, n, avisa, pri);
            },
            [&] {
                retype(f, "edtQZA159", Change);
                retype(f, "edtQZA160", "DE FEBRERO");
                FormDriver::click(f, "Btn_enter");
            });
    }
    void deductionByLawForm() {
        const QString f = QStringLiteral("TIBDESGRA");
        newLine(
            f,
            [](QString& m, ReturnKey& k, Integer& n) {
                TIBDESGRA::QZObjDsp(m, k.cuit, k.year, k.month, k.sequence, n);
            },
            [&] {
                retype(f, "edtQZA192", "4");  // of a determined tax of 350.00
                retype(f, "edtQZA194", "LEY 1");
                FormDriver::click(f, "Btn_enter");
            });
    }
    void paymentForm() {
        through(
            QStringLiteral("TIBPAGACUE"),
            [&] {
                QString mode = QStringLiteral("INS");
                ReturnKey k = key;
                Integer line = 2;
                TIBPAGACUE::QZObjDsp(mode, k.cuit, k.year, k.month, k.sequence, line);
            },
            [&] { enterPayment("654321", ChangeDate, Change); });
    }
    void creditForm() {
        const QString f = QStringLiteral("TIBBENEF");
        through(
            f,
            [&] {
                QString mode = QStringLiteral("UPD");
                Currency cuit = key.cuit;
                Integer grantYear = 2012, year = key.year, month = key.month, sequence = key.sequence;
                TIBBENEF::QZObjDsp(mode, cuit, grantYear, year, month, sequence);
            },
            [&] {
                FormDriver::focus(f, "ctrS17gs");
                FormDriver::settle();
                FormDriver::typeCell(f, "ctrS17gs", 0, 2, "164.25");  // March's use, 150.25 before
                FormDriver::click(f, "Btn_enter");
            });
    }

protected:
    // ---- the generation panel's three outputs

    // Prints, writes the submission file and the RTF through the panel on the return; checks
    // what each states.
    void expectOutputs(const Figures& want) {
        std::shared_ptr<const qzrpt::JobRecord> printed, rtf;
        d.whenShown(Panel, [&] {
            FormDriver::click(Panel, "Btn_enter");
            FormDriver::settle();
            printed = qzrpt::lastClosedJob();
            d.whenShown("WDJFORM16", [] { FormDriver::click("WDJFORM16", "Btn_enter"); });
            FormDriver::answer(qzui::vbOK);
            FormDriver::click(Panel, "Btn_refresh");
            FormDriver::settle();
            DialogSeam::queueFolder(folder);
            FormDriver::click(Panel, "Btn_enter1");
            FormDriver::settle();
            rtf = qzrpt::lastClosedJob();
            EXPECT_EQ(FormDriver::takeMessages(), QStringList{"Generado"});
            FormDriver::click(Panel, "Btn_cancel");
        });
        ReturnKey k = key;
        return_neighbours::openGenerationPanel(k.cuit, k.year, k.month, k.sequence);

        for (const auto& [output, job] : {std::pair{"printed", printed}, std::pair{"RTF", rtf}}) {
            SCOPED_TRACE(output);
            ASSERT_TRUE(job);
            // On each copy: the balance, the interest and the amount to deposit in the totals,
            // the amount to deposit in the header, and the amount in words.
            const auto twice = [](const char* text) { return QStringList{text, text}; };
            EXPECT_EQ(drawnFrom(*job, "VII - Intereses", 163, -33), twice(want.total));
            EXPECT_EQ(drawnFrom(*job, "VII - Intereses", 163, 0), twice(want.interest));
            EXPECT_EQ(drawnFrom(*job, "VII - Intereses", 163, 25), twice(want.deposit));
            EXPECT_EQ(drawnFrom(*job, "Sistema de Control", 60, 18), twice(want.deposit));
            EXPECT_EQ(drawnFrom(*job, "Son Pesos:", 51, 1), twice(want.words));
        }

        QFile file(QDir(folder).filePath("IB201234567892013030D.txt"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        ASSERT_GT(lines.size(), 1);
        const QList<QByteArray> header = lines[1].split(';');
        ASSERT_GT(header.size(), 16);
        const auto cents = [](const char* amount) { return QByteArray(amount).replace(".", "").toInt(); };
        EXPECT_EQ(header[14].trimmed().toInt(), cents(want.total));
        EXPECT_EQ(header[15].trimmed().toInt(), cents(want.interest));
        EXPECT_EQ(header[16].trimmed().toInt(), cents(want.deposit));
        file.close();
        QFile::remove(file.fileName());
    }

    LocaleGuard locale{QLocale::c()};
};

TEST_F(ChangedAfterSave, EveryOutputStatesTheFiguresTheReturnNowHas) {
    // The balance 24.50 less 14.00; paying it 30 days late owes 0.21.
    const Figures paysNow{"10.50", "0.21", "10.71", " DIEZ CON 71/100"};
    struct Case {
        const char* what;
        void (ChangedAfterSave::*change)();
        const char* option;  // as saved; nullptr: never saved
        Date paid;
        const char* savedInterest;
        const char* savedDeposit;
        Figures now;
    };
    const Case cases[] = {
        {"retentions imported", &ChangedAfterSave::importRetentions, "P", Paid, "0.49", "24.99", paysNow},
        {"perceptions imported", &ChangedAfterSave::importPerceptions, "P", Paid, "0.49", "24.99", paysNow},
        {"retention entered", &ChangedAfterSave::retentionPanel, "P", Paid, "0.49", "24.99", paysNow},
        {"perception entered", &ChangedAfterSave::perceptionPanel, "P", Paid, "0.49", "24.99", paysNow},
        {"bank collection", &ChangedAfterSave::bankForm, "P", Paid, "0.49", "24.99", paysNow},
        {"previous balance", &ChangedAfterSave::previousBalanceForm, "P", Paid, "0.49", "24.99", paysNow},
        {"deduction by law", &ChangedAfterSave::deductionByLawForm, "P", Paid, "0.49", "24.99", paysNow},
        {"payment on account", &ChangedAfterSave::paymentForm, "P", Paid, "0.49", "24.99", paysNow},
        {"fiscal credit used", &ChangedAfterSave::creditForm, "P", Paid, "0.49", "24.99", paysNow},
        // Paying with no date stored: not late, so no interest.
        {"paying, no date",
         &ChangedAfterSave::retentionPanel,
         "P",
         Date(),
         "0.00",
         "24.50",
         {"10.50", "0.00", "10.50", " DIEZ CON 50/100"}},
        // Presented only: no interest, the balance is the amount to deposit, nothing spelled.
        {"presented only",
         &ChangedAfterSave::retentionPanel,
         "S",
         Paid,
         "0.00",
         "24.50",
         {"10.50", "0.00", "10.50", ""}},
        // A return no form has saved keeps the amount to deposit of the balance's own rule.
        {"never saved",
         &ChangedAfterSave::retentionPanel,
         nullptr,
         Date(),
         "0.00",
         "0.00",
         {"10.50", "0.00", "0.00", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        saved(c.option, c.paid, c.savedInterest, c.savedDeposit);
        (this->*c.change)();
        EXPECT_EQ(data.headerField(key, "DJMTotal").toCurrency(), money(c.now.total));
        EXPECT_EQ(data.headerField(key, "DJMInteres").toCurrency(), money(c.now.interest));
        EXPECT_EQ(data.headerField(key, "DJMDepTotal").toCurrency(), money(c.now.deposit));
        expectOutputs(c.now);
        qzui::MsgBoxSeam::clear();
    }
}

}  // namespace changed_after_save
