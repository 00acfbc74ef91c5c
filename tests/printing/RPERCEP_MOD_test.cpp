// The deductions listing of a return, run on a real data file with the destination prompt
// answered through its seam: the recorded job (where each band lands, page by page), the
// printer seam, the preview window and the PDF file read back by pdftotext.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/forms/MsgBox.h"
#include "platform/report/JobOutput.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportEngine.h"
#include "printing/RPERCEP_MOD.h"
#include "runtime/AskDia2.h"
#include "runtime/FieldWidth.h"
#include "runtime/QZCMDDLG_MOD.h"
#include "runtime/QZ_RPRIN_MOD.h"
#include "runtime/qz_askm_mod.h"
#include "runtime/qzdtfun_mod.h"
#include "support/LocaleGuard.h"
#include "support/ReportJobs.h"
#include "support/ReturnFixture.h"
#include "support/TableRows.h"

using qz_askm_mod::AskSeam;
using QZCMDDLG_MOD::DialogSeam;
using qztest::cuitOf;
using qztest::money;
using qztest::Placed;
using qztest::ReturnKey;
using qztest::textsNamed;
using qztest::ymd;

namespace {

constexpr Long PageLines = 1035;  // legal paper: 1344 units high, so 69 lines of 15

// The texts drawn on one band: every text whose top lies within [top, top + height) of a page.
QStringList textsOnBand(const qzrpt::JobRecord& job, int page, Long top, Long height) {
    // Pages count from 1. Only text operations are collected, in the order they were drawn.
    QStringList found;
    for (const auto& op : job.pages.at(page - 1).ops)
        if (const auto* t = std::get_if<qzrpt::TextOp>(&op); t && t->box.T >= top && t->box.T < top + height)
            found << t->text;
    return found;
}

class RPERCEP : public ::testing::Test {
protected:
    void SetUp() override {
        // Printer output goes to a PDF in the test's temporary folder. The taxpayer row gives the
        // listing its name.
        qzrpt::PrinterSeam::redirectToPdf(dir.filePath("printed.pdf"));
        data.addTaxpayer(key.cuit, {{"IbRazon", "Pérez Juan"}});
    }
    void TearDown() override {
        // Each preview left open by a screen run is closed and its deferred deletion run, so that
        // latest() moves on to the next window and the loop ends.
        while (auto* w = qzrpt::PreviewWindow::latest()) {
            w->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // Runs the listing with the destination chosen by its caption; the job it closed, or null
    // when it opened none.
    std::shared_ptr<const qzrpt::JobRecord> list(const QString& destination = "Impresora") {
        // The last job before the run is kept so that a run which closes no job can be told apart
        // by pointer equality and reported as null.
        const auto before = qzrpt::lastClosedJob();
        // The destination is queued before Execute asks. pending() == 0 afterwards shows the
        // prompt took the answer.
        AskSeam::queueAnswers({destination});
        RPERCEP_MOD::Execute(key.cuit, name, key.year, key.month, key.sequence);
        EXPECT_EQ(AskSeam::pending(), 0);
        const auto job = qzrpt::lastClosedJob();
        return job == before ? nullptr : job;
    }

    void addRetention(int number, const Date& date, const char* agent, const char* amount) {
        // Agent-number, quantity and year fields are fixed; only the line number, date, agent and
        // amount vary between rows.
        data.addReturnRow("IBDJRETEN", key,
                          {{"DJRETNro", number},
                           {"DJRETAgente", agent},
                           {"DJRETFec", date},
                           {"DJRETNCons", money("1234")},
                           {"DJRETACons", 2013},
                           {"DJRETImp", money(amount)}});
    }
    void addPerception(int number, const char* amount) {
        data.addReturnRow("IBDJPERCEP", key,
                          {{"DJPERNro", number},
                           {"DJPERAgente", "per1"},
                           {"DJPERTipo", 2},
                           {"DJPERFecha", ymd(2013, 3, 10)},
                           {"DJPERFact1", 7},
                           {"DJPERFact2", 123456},
                           {"DJPERNServ", money("98765")},
                           {"DJPERImp", money(amount)}});
    }
    void addBalance(int number, const QString& description, const char* amount, int compensated = 0) {
        // A nonzero compensated flag makes the balance counted but left out of the sums, as the
        // compensated-balance test shows.
        data.addReturnRow("IBSALDO", key,
                          {{"IbSaldoNro", number},
                           {"IbSaldoDesc", description},
                           {"IbSaldoImp", money(amount)},
                           {"IbSaldoAntMes", 2},
                           {"IbSaldoAntAno", 2013},
                           {"IbSaldoAntSec", 1},
                           {"IbSaldoCompensa", compensated}});
    }
    void addAgent(const char* code, int64_t cuit) {
        qztest::addRow(data.db(), "AGENTES", {{"AGAgente", code}, {"AGCuit", cuitOf(cuit)}});
    }

    QTemporaryDir dir;
    qztest::ReturnFixture data;
    qztest::LocaleGuard locale{QLocale::c()};
    // CUIT 20123456789, year 2013, month 3, sequence 0.
    ReturnKey key{cuitOf(20123456789), 2013, 3, 0};
    QString name = QStringLiteral("Pérez Juan");
};

}  // namespace

TEST_F(RPERCEP, PromptOffersScreenFirstAndItsCancelOpensNothing) {
    QString title, label;
    QStringList choices;
    // The step copies the prompt's title, label and items, then appends the current item to record
    // the default, and presses button 1, which cancels.
    AskSeam::queueStep([&](AskDia2& dialog) {
        title = dialog.windowTitle();
        label = dialog.AskLabel(0)->text();
        for (int i = 0; i < dialog.AskCombo(0)->count(); ++i) choices << dialog.AskCombo(0)->itemText(i);
        choices << dialog.AskCombo(0)->currentText();
        dialog.AskBtn(1)->click();
    });
    const auto before = qzrpt::lastClosedJob();
    RPERCEP_MOD::Execute(key.cuit, name, key.year, key.month, key.sequence);
    EXPECT_EQ(title, "Percepciones");
    EXPECT_EQ(label, "Seleccione destino");
    // The trailing "Pantalla" is the current item, so the screen is the preselected destination.
    EXPECT_EQ(choices, (QStringList{"Pantalla", "Impresora", "Archivo", "Pantalla"}));
    // Cancelling closes no job and sends nothing to the printer.
    EXPECT_EQ(qzrpt::lastClosedJob(), before);
    EXPECT_EQ(qzrpt::PrinterSeam::jobsPrinted(), 0);
}

TEST_F(RPERCEP, EmptyReturnPrintsOnePageWithHeaderZeroTotalsAndFooter) {
    const auto job = list();
    ASSERT_TRUE(job);
    EXPECT_EQ(job->destination, qzrpt::Destination::Printer);
    EXPECT_EQ(job->documentName, "Percepciones");
    EXPECT_EQ(job->language, "spa");
    // 816 × 1344 units is the legal sheet that PageLines is based on.
    EXPECT_EQ(job->setup.sheetUnits(), QSizeF(816, 1344));
    EXPECT_TRUE(job->outputOk);
    EXPECT_EQ(qzrpt::PrinterSeam::jobsPrinted(), 1);
    EXPECT_EQ(QZ_RPRIN_MOD::Qz_RView.PageLines, PageLines);
    EXPECT_EQ(QZ_RPRIN_MOD::Qz_RView.Output, "PRN");
    ASSERT_EQ(job->pages.size(), 1u);

    // Header: sequence 0 and month 3 print as such; the name in capitals.
    EXPECT_EQ(textsOnBand(*job, 1, 0, 69),
              (QStringList{"Listado de Cargas", "Contribuyente:", "Periodo:", "/", "Sec.:", "20-12345678-9",
                           "PÉREZ JUAN", "3", "2013", "0"}));
    EXPECT_EQ(textsNamed(*job, "0").value(0).box, (qzrpt::Box{710, 43, 716, 57}));
    EXPECT_EQ(textsNamed(*job, "3").value(0).box, (qzrpt::Box{612, 43, 625, 57}));
    // No section, then the overall total right below the header.
    EXPECT_EQ(textsOnBand(*job, 1, 69, 27), (QStringList{"Cantidad Total:", "Importe Total:", "0", "0.00"}));
    EXPECT_EQ(textsOnBand(*job, 1, 96, PageLines - 96 + 1), QStringList{});
    // The footer dates the listing with today's date in dd/mm/yy form.
    const QString today = qzdtfun_mod::FormatDate(Date::today(), "dd/mm/yy");
    EXPECT_EQ(textsOnBand(*job, 1, PageLines + 1, 23),
              (QStringList{"Impuesto Ingresos Brutos", "Fecha:", "Página:", today, "1"}));
}

TEST_F(RPERCEP, CompensatedPreviousBalanceIsListedAndCountedButNotSummed) {
    addBalance(1, "saldo de febrero", "100.00", 1);
    addBalance(2, "ajuste de enero", "40.50");
    const auto job = list();
    ASSERT_TRUE(job);
    ASSERT_EQ(job->pages.size(), 1u);
    EXPECT_TRUE(textsNamed(*job, "Retenciones").isEmpty()) << "a section without rows draws nothing";
    // The balances heading band starts right under the header at 69, and its title sits 6 units
    // lower. The heading is 55 high, so the rows start at 124.
    EXPECT_EQ(textsNamed(*job, "Saldo Anterior").value(0).box.T, 69 + 6);
    // Ordered by description; line numbers from 1.
    EXPECT_EQ(textsOnBand(*job, 1, 69 + 55, 17),
              (QStringList{"1", "AJUSTE DE ENERO", "40.50", "2", "2013", "1", "/", "-"}));
    EXPECT_EQ(textsOnBand(*job, 1, 69 + 55 + 17, 17),
              (QStringList{"2", "SALDO DE FEBRERO", "100.00", "2", "2013", "1", "/", "-"}));
    // Rows at 124 and 141 end at 158, where the 24-high section total begins; the overall total
    // follows at 182. The compensated 100.00 is counted in the 2 but not in 40.50.
    EXPECT_EQ(textsOnBand(*job, 1, 69 + 55 + 34, 24),
              (QStringList{"Cantidad Saldo Anteriores:", "Importe Saldo Anteriores:", "2", "40.50"}));
    EXPECT_EQ(textsOnBand(*job, 1, 69 + 55 + 34 + 24, 27),
              (QStringList{"Cantidad Total:", "Importe Total:", "2", "40.50"}));
}

TEST_F(RPERCEP, RetentionsOfEqualDateComeInLineNumberOrderAndMissingAgentsPrintCuitZero) {
    addAgent("AG1", 30111111118);
    // Stored out of line-number order, so that only the tie-break puts 2 before 3.
    addRetention(3, ymd(2013, 3, 5), "ag1", "10.00");
    addRetention(1, ymd(2013, 3, 20), "AG1", "1.00");
    addRetention(2, ymd(2013, 3, 5), "NOPE", "-5.25");
    addRetention(4, Date(), "AG1", "2.00");
    const auto job = list();
    ASSERT_TRUE(job);
    // The retention heading is 56 high, one more than the balance heading, so rows start at 125.
    const Long first = 69 + 56;
    // The first column is a running line number. The empty date sorts first, then 5 March, where
    // stored number 2 comes before 3, then 20 March. "ag1" finds agent AG1 regardless of case, and
    // the unknown "NOPE" prints a zero CUIT. The sum is 2 - 5.25 + 10 + 1 = 7.75.
    const QList<QStringList> rows{
        {"1", "AG1", "30-11111111-8", "1234", "2013", "", "2.00", "/"},
        {"2", "NOPE", "00-00000000-0", "1234", "2013", "05/03/2013", "-5.25", "/"},
        {"3", "AG1", "30-11111111-8", "1234", "2013", "05/03/2013", "10.00", "/"},
        {"4", "AG1", "30-11111111-8", "1234", "2013", "20/03/2013", "1.00", "/"},
    };
    for (int i = 0; i < rows.size(); ++i)
        EXPECT_EQ(textsOnBand(*job, 1, first + 17 * i, 17), rows[i]) << "row " << i + 1;
    EXPECT_EQ(textsOnBand(*job, 1, first + 17 * 4, 26),
              (QStringList{"Cantidad Retenciones:", "Importe Retenciones:", "4", "7.75"}));
}

TEST_F(RPERCEP, BankCollectionsFindTheirBankThroughTheAccount) {
    addAgent("BCO1", 30222222228);
    // The bank's agent is reached through the account row, whose code "bco1" matches BCO1
    // regardless of case.
    qztest::addRow(data.db(), "IBCBU",
                   {{"IbCuit", key.cuit}, {"CBUNro", "0110000000000000000001"}, {"AGAgente", "bco1"}});
    data.addReturnRow("IBDJBANCA", key,
                      {{"DJBANNro", 1},
                       {"CBUNro", "0110000000000000000001"},
                       {"DJBANFec", ymd(2013, 3, 1)},
                       {"DJBANImp", money("300")}});
    // Account "0999" has no account row, so this collection prints an empty agent and a zero CUIT.
    data.addReturnRow(
        "IBDJBANCA", key,
        {{"DJBANNro", 2}, {"CBUNro", "0999"}, {"DJBANFec", ymd(2013, 3, 2)}, {"DJBANImp", money("5")}});
    addPerception(1, "12.34");
    const auto job = list();
    ASSERT_TRUE(job);
    const Long perceptionRow = 69 + 55;
    // The perception agent "per1" has no agent row; it prints in capitals with a zero CUIT.
    EXPECT_EQ(textsOnBand(*job, 1, perceptionRow, 17),
              (QStringList{"1", "PER1", "00-00000000-0", "2", "0", "0", "7", "123456", "98765", "10/03/2013",
                           "12.34", "/", "-"}));
    // Perception row at 124, then its 17-high row, its 26-high total and the 56-high bank heading
    // put the first bank row at 223.
    const Long bankRow = perceptionRow + 17 + 26 + 56;
    EXPECT_EQ(textsOnBand(*job, 1, bankRow, 17),
              (QStringList{"1", "BCO1", "30-22222222-8", "0110000000000000000001", "01/03/2013", "300.00"}));
    EXPECT_EQ(textsOnBand(*job, 1, bankRow + 17, 17),
              (QStringList{"2", "", "00-00000000-0", "0999", "02/03/2013", "5.00"}));
    // Two bank rows end at bankRow + 34, the 26-high bank total follows, and then comes the
    // overall total: 3 rows and 12.34 + 300 + 5 = 317.34.
    EXPECT_EQ(textsOnBand(*job, 1, bankRow + 34 + 26, 27),
              (QStringList{"Cantidad Total:", "Importe Total:", "3", "317.34"}));
}

TEST_F(RPERCEP, RowAfterAnExactlyFullPageOpensAPageWithoutColumnHeadings) {
    // Header 69 + retentions 56 + 17 + 26 + perceptions 55 + 17 + 26 + balances 55 = 321, and
    // 42 balance rows of 17 end at 1035: the 43rd opens page 2.
    addRetention(1, ymd(2013, 3, 1), "AG1", "1.00");
    addPerception(1, "1.00");
    for (int n = 1; n <= 43; ++n) addBalance(n, QString("saldo %1").arg(n, 2, 10, QChar('0')), "1.00");
    const auto job = list();
    ASSERT_TRUE(job);
    ASSERT_EQ(job->pages.size(), 2u);
    // Row 42 starts at 1018 and ends exactly at 1035. Row 43 starts page 2 right under the
    // repeated page header. The column headings and section title are not drawn again.
    EXPECT_EQ(textsNamed(*job, "SALDO 42").value(0).page, 1);
    EXPECT_EQ(textsNamed(*job, "SALDO 42").value(0).box.T, PageLines - 17);
    const auto next = textsNamed(*job, "SALDO 43");
    ASSERT_EQ(next.size(), 1);
    EXPECT_EQ(next[0].page, 2);
    EXPECT_EQ(next[0].box.T, 69);
    EXPECT_EQ(textsNamed(*job, "Listado de Cargas").size(), 2);
    EXPECT_EQ(textsNamed(*job, "Descripción").size(), 1);
    EXPECT_EQ(textsNamed(*job, "Saldo Anterior").size(), 1);
    // Every page carries its footer with its number.
    const auto numbers = textsNamed(*job, "Página:");
    ASSERT_EQ(numbers.size(), 2);
    EXPECT_EQ(numbers[0].page, 1);
    EXPECT_EQ(numbers[1].page, 2);
    // The footer band begins at 1036 and its texts sit 6 below that. The page number is the last
    // "2" drawn.
    EXPECT_EQ(numbers[1].box.T, PageLines + 1 + 6);
    EXPECT_EQ(textsNamed(*job, "2").last().page, 2);
    EXPECT_EQ(textsNamed(*job, "2").last().box,
              (qzrpt::Box{678, PageLines + 1 + 5, 719, PageLines + 1 + 18}));
}

TEST_F(RPERCEP, HeadingThatFitsAtThePageFootStaysThereAndItsRowOpensTheNextPage) {
    // 48 retentions end at 125 + 816 = 941, their total at 967; the perceptions heading (55)
    // fits to 1022, its first row (17) does not.
    for (int n = 1; n <= 48; ++n) addRetention(n, ymd(2013, 3, 1), "AG1", "1.00");
    addPerception(1, "2.50");
    const auto job = list();
    ASSERT_TRUE(job);
    ASSERT_EQ(job->pages.size(), 2u);
    EXPECT_EQ(textsNamed(*job, "Percepciones").value(0).page, 1);
    // The heading band starts at 967 and its title sits 4 units lower. The 55-high heading ends at
    // 1022, leaving no room for a 17-high row.
    EXPECT_EQ(textsNamed(*job, "Percepciones").value(0).box.T, 967 + 4);
    EXPECT_EQ(textsNamed(*job, "Nro Factura").value(0).page, 1);
    EXPECT_EQ(textsNamed(*job, "PER1").value(0).page, 2);
    EXPECT_EQ(textsNamed(*job, "PER1").value(0).box.T, 69);
    const auto footers = textsNamed(*job, "Impuesto Ingresos Brutos");
    ASSERT_EQ(footers.size(), 2);
    for (const Placed& f : footers) EXPECT_EQ(f.box.T, PageLines + 1 + 6) << "page " << f.page;
    // On page 2 the perception row at 69 and its 26-high total end at 112, where the overall total
    // follows: 49 rows and 48 + 2.50 = 50.50.
    EXPECT_EQ(textsOnBand(*job, 2, 69 + 17 + 26, 27),
              (QStringList{"Cantidad Total:", "Importe Total:", "49", "50.50"}));
}

TEST_F(RPERCEP, AmountsTakeTheLocaleDecimalSeparator) {
    // This guard replaces the fixture's C locale for the rest of the test.
    qztest::LocaleGuard scope(QLocale(QLocale::Spanish, QLocale::Argentina));
    addRetention(1, ymd(2013, 3, 1), "AG1", "-1234.50");
    const auto job = list();
    ASSERT_TRUE(job);
    EXPECT_EQ(textsNamed(*job, "-1234,50").size(), 3) << "row, section total and overall total";
}

TEST_F(RPERCEP, FileGoesWhereTheUserSaysAndReadsBack) {
    addRetention(1, ymd(2013, 3, 1), "AG1", "25.25");
    addPerception(1, "50.00");
    addBalance(1, "saldo", "10.00");
    data.addReturnRow("IBDESGRA", key,
                      {{"IbDesgraNro", 1},
                       {"IbDesgraPorc", money("50")},
                       {"IbDesgraLey", "ley 1234"},
                       {"IbDesgraImp", money("4.75")}});
    const QString pdf = dir.filePath("listado.pdf");
    // The file name is queued before the listing asks for it; the request is read back afterwards.
    DialogSeam::queueFile(pdf);
    const auto job = list("Archivo");
    ASSERT_TRUE(job);
    const auto asked = DialogSeam::takeRequests();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].kind, QZCMDDLG_MOD::DialogRequest::SaveFile);
    EXPECT_EQ(asked[0].proposedName, "Percepciones.pdf");
    // The save dialog proposes the document name with ".pdf" and starts in the import folder.
    EXPECT_EQ(asked[0].startFolder, QZCMDDLG_MOD::DialogStartFolder(QZCMDDLG_MOD::ImportFolder()));
    EXPECT_EQ(job->destination, qzrpt::Destination::File);
    EXPECT_EQ(QZ_RPRIN_MOD::Qz_RView.Output, "FIL");
    ASSERT_TRUE(QFileInfo::exists(pdf));

    bool missing = false;
    // pdftotext lays out the PDF as text on standard output. When the tool is absent the test is
    // skipped, not failed.
    const QString text = qztest::runTool("pdftotext", {"-layout", pdf, "-"}, &missing);
    if (missing) GTEST_SKIP() << "pdftotext is not installed (poppler-utils)";
    for (const char* expected :
         {"Listado de Cargas", "Retenciones", "Percepciones", "Saldo Anterior", "Desgravaciones",
          "PÉREZ JUAN", "20-12345678-9", "LEY 1234", "Importe Total:", "90.00"}) {
        // The overall total is 25.25 + 50 + 10 + 4.75 = 90.00.
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    }
}

// Every value of the widest rows reads back whole, the line number too: from the 10,000th row
// on it has five digits, as wide as the widest (every figure of the font is as wide as
// another), wider than its box at the sheet's left edge. (A ten-character agent code and the
// CUIT, a date and a ten-figure amount, are drawn a unit or two into each other: the words
// may run together, every character stays.)
TEST_F(RPERCEP, TheWidestRowsReadBackWholeFromThePdf) {
    constexpr int Rows = 10000;
    const QString amount = qzfield::widestText(qzfield::amount());
    // One recursive SQL statement inserts all 10000 retentions with the same widest values. The
    // amount is the widest text the amount field allows.
    data.db().Execute(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
        "INSERT INTO IBDJRETEN (IbCuit, DJMAno, DJMMes, DJMSec, DJRETNro, DJRETAgente, DJRETFec, "
        "DJRETNCons, DJRETACons, DJRETImp, DJRETSuc) SELECT ?, ?, ?, ?, i, ?, ?, ?, ?, ?, 0 FROM n",
        {Rows, key.cuit, int(key.year), int(key.month), int(key.sequence), "RB-9999999", ymd(2013, 3, 31),
         Currency(9999999999LL), 9999, money(amount.toLatin1().constData())});
    const QString pdf = dir.filePath("listado.pdf");
    DialogSeam::queueFile(pdf);
    const auto job = list("Archivo");
    ASSERT_TRUE(job);
    // The page that holds row 10000 is found in the recorded job, and only that page is extracted
    // with -f and -l.
    const QList<Placed> last = textsNamed(*job, QString::number(Rows));
    ASSERT_FALSE(last.isEmpty());
    const QString page = QString::number(last.first().page);

    bool missing = false;
    const QString text =
        qztest::runTool("pdftotext", {"-layout", "-f", page, "-l", page, pdf, "-"}, &missing);
    if (missing) GTEST_SKIP() << "pdftotext is not installed (poppler-utils)";
    for (int n : {Rows - 1, Rows}) {
        // Where two boxes touch, the pattern lets the space between them be absent.
        const QRegularExpression row(
            QStringLiteral("(^|\n) *%1 +RB-9999999 *00-00000000-0 +9999999999 */ *9999 "
                           "+31/03/2013 *%2\n")
                .arg(n)
                .arg(QRegularExpression::escape(amount)));
        EXPECT_TRUE(text.contains(row)) << n << "\n" << text.toStdString();
    }
}

TEST_F(RPERCEP, CancelledFileQuestionWritesNothing) {
    // Cancelling the save dialog closes no job. Exactly one question is asked, and not even the
    // printer PDF from SetUp appears in the folder.
    DialogSeam::queueCancel();
    EXPECT_FALSE(list("Archivo"));
    EXPECT_EQ(DialogSeam::takeRequests().size(), 1);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(RPERCEP, FileInAFolderThatCannotBeWrittenIsToldOnceAndNothingIsDrawn) {
    // The folder does not exist. The one message box shown is answered OK, and the job is recorded
    // as refused with no pages and no document end, while the missing folder is not created.
    DialogSeam::queueFile(dir.filePath("no-such-folder/listado.pdf"));
    qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
    const auto job = list("Archivo");
    ASSERT_TRUE(job);
    EXPECT_TRUE(job->refused);
    EXPECT_TRUE(job->pages.empty());
    EXPECT_FALSE(job->documentEnded);
    EXPECT_EQ(qzui::MsgBoxSeam::takeShown().size(), 1);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("no-such-folder")));
}

TEST_F(RPERCEP, ScreenLeavesThePreviewOpenUntilItCloses) {
    const auto job = list("Pantalla");
    ASSERT_TRUE(job);
    EXPECT_EQ(job->destination, qzrpt::Destination::Screen);
    EXPECT_EQ(QZ_RPRIN_MOD::Qz_RView.Output, "SCR");
    // The preview stays alive after Execute returns and reports dead only once its window is
    // closed and deleted.
    EXPECT_EQ(QZ_RPRIN_MOD::Qz_RView.IsAlive(), 1);
    qzrpt::PreviewWindow* window = qzrpt::PreviewWindow::latest();
    ASSERT_NE(window, nullptr);
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(QZ_RPRIN_MOD::Qz_RView.IsAlive(), 0);
}
