// The printed monthly return form and its RTF file, driven through RRPT02_MOD and RRPT03_MOD
// on a real data file: the recorded pages (where each block lands), the PDF that the printer
// path writes and the RTF file, read back by outside tools.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QLocale>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/forms/MsgBox.h"
#include "platform/report/JobOutput.h"
#include "platform/report/ReportEngine.h"
#include "printing/RRPT02_MOD.h"
#include "printing/RRPT03_MOD.h"
#include "runtime/FieldWidth.h"
#include "runtime/QZCMDDLG_MOD.h"
#include "runtime/QZ_RPRIN_MOD.h"
#include "support/LocaleGuard.h"
#include "support/ReportJobs.h"
#include "support/ReturnFixture.h"
#include "support/TableRows.h"

using qztest::money;
using qztest::Placed;
using qztest::ReturnKey;
using qztest::runTool;
using qztest::textsNamed;

namespace {

// The heading drawn once at the top of each copy; tests count it to tell whether the taxpayer's
// headers were drawn at all.
constexpr const char* Title = "DIRECCION PROVINCIAL DE KORVAT";

// The cut lines drawn: page and y of each run of 27 dashes.
QList<Placed> cutLines(const qzrpt::JobRecord& job) {
    // Walks every page's drawing ops in order and counts consecutive dashes; only the first dash
    // of each run is recorded, so each cut line yields one entry.
    QList<Placed> found;
    for (size_t p = 0; p < job.pages.size(); ++p) {
        int dashes = 0;
        for (const auto& op : job.pages[p].ops) {
            const auto* l = std::get_if<qzrpt::LineOp>(&op);
            // A dash is a horizontal LineOp 18 to 19 units long; any other op, text included, ends
            // the run, so a run split by another op would be recorded twice.
            const bool dash = l && l->y1 == l->y2 && l->x2 - l->x1 >= 18 && l->x2 - l->x1 <= 19;
            // Pages are stored 1-based, as in Placed. The box spans from 2 above the dash to 1
            // below it: a dash at y 497 gives T 495 and B 498.
            if (dash && ++dashes == 1) found.append(Placed{int(p) + 1, {l->x1, l->y1 - 2, 0, l->y1 + 1}});
            if (!dash) dashes = 0;
        }
    }
    return found;
}

// Where each copy's footer ends: page and bottom, from "Son Pesos:" (16 below the footer's top).
QList<QPair<int, Long>> footerEnds(const qzrpt::JobRecord& job) {
    QList<QPair<int, Long>> ends;
    // The footer's top is 16 above "Son Pesos:" and the footer is 71 high. A caption at T 427
    // gives 427 - 16 + 71 = 482, the end expected for six lines.
    for (const Placed& p : textsNamed(job, "Son Pesos:")) ends.append({p.page, p.box.T - 16 + 71});
    return ends;
}

// A word of `pdftotext -bbox`, its box in pixels of 1/96 inch.
struct Word {
    QString text;
    double x0, y0, x1, y1;
    double midY() const { return (y0 + y1) / 2; }
};

QList<Word> pdfWords(const QString& pdf, bool* missing) {
    // When the tool is absent, `missing` is set; every caller checks it before trusting the
    // returned list.
    const QString html = runTool("pdftotext", {"-bbox", pdf, "-"}, missing);
    QList<Word> words;
    // Static, so the pattern is compiled once for all calls; it takes the four coordinates and the
    // word's text from each <word> element.
    static const QRegularExpression re(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    // pdftotext reports points (1/72 inch); scaling by 96/72 puts words in the job's own units,
    // where a letter sheet is 816 by 1056.
    constexpr double PxPerPt = 96.0 / 72.0;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        // Only the &gt; and &amp; entities are turned back into characters; the expected texts use
        // ">" as in "-->".
        words.append({m.captured(5).replace("&gt;", ">").replace("&amp;", "&"),
                      m.captured(1).toDouble() * PxPerPt, m.captured(2).toDouble() * PxPerPt,
                      m.captured(3).toDouble() * PxPerPt, m.captured(4).toDouble() * PxPerPt});
    }
    return words;
}

// The words `text` standing on the line of each word `caption`, between x left and right.
int amountsBesideCaptions(const QList<Word>& words, const QString& caption, const QString& text, double left,
                          double right) {
    // The count is summed over every occurrence of the caption, so an expected 2 means one amount
    // beside the caption in each copy. A word also matching a second caption on the same line is
    // counted again.
    int found = 0;
    for (const Word& c : words) {
        if (c.text != caption) continue;
        for (const Word& w : words)
            if (w.text == text && std::abs(w.midY() - c.midY()) < 6 && w.x0 >= left - 1 && w.x1 <= right + 1)
                ++found;
    }
    return found;
}

class ReturnFormJob : public ::testing::Test {
protected:
    // The printer path writes to printed.pdf in this test's temporary folder, and TearDown clears
    // the redirection so no later test prints through it.
    void SetUp() override { qzrpt::PrinterSeam::redirectToPdf(dir.filePath("printed.pdf")); }
    void TearDown() override { qzrpt::PrinterSeam::clear(); }

    // The worked return with `lines` activity lines in all (its own line first).
    ReturnKey workedReturnWithLines(int lines) {
        const ReturnKey key = data.addWorkedReturn();
        for (int n = 2; n <= lines; ++n) {
            data.addActivity(key.cuit, n, 620100);
            data.addLine(key, n,
                         {{"DJAImp", money("100")}, {"DJAAlic", money("3.5")}, {"DJAImpDet", money("3.5")}});
        }
        return key;
    }
    std::shared_ptr<const qzrpt::JobRecord> print(const ReturnKey& k) {
        // The report leaves its record behind as the last closed job; the pointer can be null, so
        // every test asserts it before use.
        RRPT02_MOD::Execute(k.cuit, k.year, k.month, k.sequence);
        return qzrpt::lastClosedJob();
    }
    std::shared_ptr<const qzrpt::JobRecord> writeRtf(const ReturnKey& k, const QString& name) {
        // `name` is passed without an extension; the file the job writes carries ".rtf" after it.
        RRPT03_MOD::Execute(k.cuit, k.year, k.month, k.sequence, name);
        return qzrpt::lastClosedJob();
    }

    QTemporaryDir dir;
    qztest::ReturnFixture data;
    // Declared after the fixture's other members, so the C locale holds for each whole test and
    // amounts print with a '.' unless a test sets another locale in its own scope.
    qztest::LocaleGuard locale{QLocale::c()};
};

}  // namespace

TEST_F(ReturnFormJob, SixLinesPrintBothCopiesOnOneLetterSheet) {
    // Six lines is the most that lets both copies share one sheet: the upper footer ends at 482,
    // under the cut line at 495.
    const auto job = print(workedReturnWithLines(6));
    ASSERT_TRUE(job);
    EXPECT_EQ(job->destination, qzrpt::Destination::Printer);
    EXPECT_EQ(job->documentName, "DDJJ Mensual");
    EXPECT_EQ(job->language, "spa");
    EXPECT_EQ(job->setup.sheetUnits(), QSizeF(816, 1056));
    EXPECT_TRUE(job->outputOk);
    // These settings are read back from the print view that RRPT02_MOD filled in.
    EXPECT_EQ(QZ_RPRIN_MOD::Qz_RView.PageLines, 990);
    EXPECT_EQ(QZ_RPRIN_MOD::Qz_RView.LineHeight, 15);
    EXPECT_EQ(QZ_RPRIN_MOD::Qz_RView.Output, "PRN");

    ASSERT_EQ(job->pages.size(), 1u);
    EXPECT_EQ(footerEnds(*job), (QList<QPair<int, Long>>{{1, 482}, {1, 980}}));
    const auto cuts = cutLines(*job);
    ASSERT_EQ(cuts.size(), 1);
    EXPECT_EQ(cuts[0].box.T, 495);
    EXPECT_EQ(cuts[0].box.B, 498);
    const auto titles = textsNamed(*job, Title);
    ASSERT_EQ(titles.size(), 2);
    EXPECT_EQ(titles[0].box.T, 4);
    // The lower copy starts at 498, 3 below the cut line's top, so its title lies at the same
    // offset 4 as the upper one.
    EXPECT_EQ(titles[1].box.T, 498 + 4);
    // Six lines in each of the two copies, all under the same activity description.
    EXPECT_EQ(textsNamed(*job, "Servicios de consultores en informática").size(), 12);
}

TEST_F(ReturnFormJob, SevenLinesStartTheLowerCopyOnANewPage) {
    // The seventh line moves the upper footer down by one 15-unit line, from 482 to 497, past the
    // cut line at 495, so the lower copy is pushed onto page 2.
    const auto job = print(workedReturnWithLines(7));
    ASSERT_TRUE(job);
    ASSERT_EQ(job->pages.size(), 2u);
    // Upper copy to 497 on page 1; the lower copy from the top of page 2, never over it.
    EXPECT_EQ(footerEnds(*job), (QList<QPair<int, Long>>{{1, 497}, {2, 500}}));
    const auto cuts = cutLines(*job);
    ASSERT_EQ(cuts.size(), 1);
    EXPECT_EQ(cuts[0].page, 2);
    // On page 2 the cut line is drawn first, at y 2, and the lower copy starts 3 below its top:
    // footer 3 + 497 = 500, title 3 + 4.
    EXPECT_EQ(cuts[0].box.T, 0);
    EXPECT_EQ(textsNamed(*job, Title).value(1).box.T, 3 + 4);
}

TEST_F(ReturnFormJob, NoActivityLinesGoStraightFromHeaderToTotals) {
    const ReturnKey key = data.addWorkedReturn();
    // Removes every activity line, so the totals block follows the header directly.
    data.db().Execute("DELETE FROM IBDJACT");
    const auto job = print(key);
    ASSERT_TRUE(job);
    ASSERT_EQ(job->pages.size(), 1u);
    const auto totals = textsNamed(*job, "II - Base Exenta");
    ASSERT_EQ(totals.size(), 2);
    // The totals block starts at 181 with its first caption 5 below; the lower copy adds the cut
    // line at 495 and the 3-unit gap. The footer at 392 is six 15-unit lines above the six-line
    // form's 482.
    EXPECT_EQ(totals[0].box.T, 181 + 5);
    EXPECT_EQ(totals[1].box.T, 495 + 3 + 181 + 5);
    EXPECT_EQ(footerEnds(*job), (QList<QPair<int, Long>>{{1, 392}, {1, 890}}));
}

TEST_F(ReturnFormJob, MissingTaxpayerLeavesOutHeadersCutLineAndSigner) {
    const ReturnKey key = data.addWorkedReturn();
    // Without a taxpayer record the title, the cut line and the signer are left out, but the
    // totals still print in both copies.
    data.db().Execute("DELETE FROM IBMAE");
    const auto job = print(key);
    ASSERT_TRUE(job);
    EXPECT_TRUE(textsNamed(*job, Title).isEmpty());
    EXPECT_TRUE(cutLines(*job).isEmpty());
    EXPECT_EQ(textsNamed(*job, "II - Base Exenta").size(), 2);
    EXPECT_EQ(textsNamed(*job, "JUAN PÉREZ").size(), 0);
    EXPECT_EQ(textsNamed(*job, "TITULAR").size(), 0);
    // Upper copy: one line, totals, footer from the top; the lower copy from 495.
    EXPECT_EQ(footerEnds(*job), (QList<QPair<int, Long>>{{1, 15 + 140 + 71}, {1, 495 + 15 + 140 + 71}}));
}

TEST_F(ReturnFormJob, MissingReturnHeaderLeavesOutTotalsDatesAndWords) {
    const ReturnKey key = data.addWorkedReturn();
    // Without the return header the totals block is left out; the header's amount to deposit
    // prints as 0 and the signer is still drawn.
    data.db().Execute("DELETE FROM IBDJMAE");
    const auto job = print(key);
    ASSERT_TRUE(job);
    EXPECT_TRUE(textsNamed(*job, "II - Base Exenta").isEmpty());
    EXPECT_EQ(textsNamed(*job, Title).size(), 2);
    EXPECT_EQ(textsNamed(*job, "0.00").size(), 2) << "the header's amount to deposit, as 0";
    EXPECT_TRUE(textsNamed(*job, "Saldo").isEmpty());
    EXPECT_TRUE(textsNamed(*job, " VEINTICUATRO CON 50/100").isEmpty());
    // Texts drawn empty are counted here, five per copy, in place of the values the header would
    // have supplied.
    EXPECT_EQ(textsNamed(*job, "").size(), 2 * 5)
        << "per copy: payment date, F. Presentación, the header's balance caption, both word lines";
    EXPECT_EQ(textsNamed(*job, "JUAN PÉREZ").size(), 2) << "the signer is still read";
}

TEST_F(ReturnFormJob, UpperCopySpellsTheDepositOnlyWithABalanceToPay) {
    const ReturnKey key = data.addWorkedReturn();
    // A total of 0 leaves the upper copy without the caption and the spelled deposit; the lower
    // copy still shows both, so each appears once.
    data.db().Execute("UPDATE IBDJMAE SET DJMTotal = 0");
    const auto job = print(key);
    ASSERT_TRUE(job);
    const auto captions = textsNamed(*job, "PRESENTA Y PAGA");
    ASSERT_EQ(captions.size(), 1);
    // Any top below 495 lies in the lower copy on this one-page form.
    EXPECT_GT(captions[0].box.T, 495) << "on the lower copy only";
    EXPECT_EQ(textsNamed(*job, " VEINTICUATRO CON 50/100").size(), 1);
    EXPECT_EQ(textsNamed(*job, "INTERESES CALCULADOS A FECHA -->15/04/13").size(), 1);
}

TEST_F(ReturnFormJob, WorkedReturnPrintsItsAmountsInTheirBoxes) {
    const ReturnKey key = data.addWorkedReturn();
    const QString pdf = dir.filePath("printed.pdf");
    struct Case {
        QLocale locale;
        const char* tax;
        const char* deductions;
        const char* balance;
    };
    // One pass in the C locale and one in Spanish (Argentina): amounts must follow the locale's
    // decimal separator, '.' or ','.
    const Case cases[] = {{QLocale::c(), "350.00", "325.50", "24.50"},
                          {QLocale(QLocale::Spanish, QLocale::Argentina), "350,00", "325,50", "24,50"}};
    for (const Case& c : cases) {
        // The scope ends with each pass, so the next pass starts from the fixture's C locale.
        qztest::LocaleGuard scope(c.locale);
        // Each pass overwrites printed.pdf, so the words read below come from this pass's job
        // alone.
        print(key);
        ASSERT_EQ(qzrpt::PrinterSeam::jobsPrinted() > 0, true);
        bool missing = false;
        const QList<Word> words = pdfWords(pdf, &missing);
        // A skip in the first pass also leaves out the second, since GTEST_SKIP returns from the
        // test.
        if (missing) GTEST_SKIP() << "pdftotext is not installed (poppler-utils)";
        // pdftotext splits captions into words, so the roman numeral alone marks the line; amounts
        // must lie within the column from 612 to 688.
        EXPECT_EQ(amountsBesideCaptions(words, "IV", c.tax, 612, 688), 2) << c.tax;
        EXPECT_EQ(amountsBesideCaptions(words, "VI", c.deductions, 612, 688), 2) << c.deductions;
        // Header, balance row and deposit row of each copy.
        EXPECT_EQ(amountsBesideCaptions(words, "KTV", c.balance, 601, 688), 6) << c.balance;

        // Layout mode keeps each printed line whole, so the phrases below can be matched across
        // words; each appears once per copy.
        const QString text = runTool("pdftotext", {"-layout", pdf, "-"}, &missing);
        for (const char* expected :
             {"20-12345678-9", "ORIGINAL", "PRESENTA Y PAGA", "INTERESES CALCULADOS A FECHA -->15/04/13",
              "PÉREZ JUAN MARTÍN", "RESTO"}) {
            EXPECT_EQ(text.count(QString::fromUtf8(expected)), 2) << expected << "\n" << text.toStdString();
        }
        // The caption and the spelled deposit may be separated by any run of layout spaces.
        EXPECT_EQ(text.count(QRegularExpression("Son Pesos:\\s+VEINTICUATRO CON 50/100")), 2)
            << text.toStdString();
    }
}

// Every box of the form holds the widest value of its field: the typed ones (the activity's
// base, rate, code and units) and the computed amounts with a sign in front of every digit
// read back whole from the PDF in both copies, the clipped boxes of the activity row inside
// their boxes.
TEST_F(ReturnFormJob, TheWidestValuesReadBackWholeFromThePdf) {
    const ReturnKey key = data.addWorkedReturn();
    // The widest text an 11-digit amount can show, once as typed and once as computed with a sign.
    const QString typed = qzfield::widestText(qzfield::amount(11));
    const QString computed = qzfield::widestText(qzfield::amount(11), true);
    const QString rate = qzfield::widestText(qzfield::rate());
    const char* const totals[] = {"DJMExenta", "DJMBImp",    "DJMIDet",    "DJMDesg",    "DJMPercep",
                                  "DJMReten",  "DJMBanca",   "DJMSAnt",    "DJMPagACta", "DJMCredFiscal",
                                  "DJMTotal",  "DJMInteres", "DJMDepTotal"};
    // Every header total gets the widest computed value, so a box too narrow would clip or split
    // it and its word would no longer match whole.
    for (const char* field : totals) data.setHeaderField(key, field, money(computed.toLatin1().constData()));
    data.setLineField(key, 1, "DJAImp", money(typed.toLatin1().constData()));
    data.setLineField(key, 1, "DJAImpDet", money(computed.toLatin1().constData()));
    data.setLineField(key, 1, "DJAAlic", money(rate.toLatin1().constData()));
    data.setLineField(key, 1, "DJACantUni", 9999);
    // Six digits for the activity code and four for the units fill those clipped boxes of the
    // activity row.
    data.db().Execute("UPDATE IBACTIV SET ActCod = 999999");
    print(key);
    bool missing = false;
    const QList<Word> words = pdfWords(dir.filePath("printed.pdf"), &missing);
    if (missing) GTEST_SKIP() << "pdftotext is not installed (poppler-utils)";
    // Counts words equal to `text` wholly inside the column from left to right, with 1 px of
    // slack, on any page.
    const auto within = [&](const QString& text, double left, double right) {
        int found = 0;
        for (const Word& w : words)
            if (w.text == text && w.x0 >= left - 1 && w.x1 <= right + 1) ++found;
        return found;
    };
    constexpr double Sheet = 816;
    // The totals, the deposit in the header and the activity's tax, in each copy.
    EXPECT_EQ(within(computed, 0, Sheet), 2 * (std::size(totals) + 2)) << computed.toStdString();
    // Each of the activity row's values must sit inside its own column, once per copy.
    EXPECT_EQ(within(typed, 442, 518), 2) << typed.toStdString();
    EXPECT_EQ(within(rate, 536, 570), 2) << rate.toStdString();
    EXPECT_EQ(within("999999", 14, 55), 2);
    EXPECT_EQ(within("9999", 399, 426), 2);
}

// Every amount of the header in the totals block, each a different value, stands on the line
// of its own caption: the nearest text to its left there is that caption, on both copies.
TEST_F(ReturnFormJob, EachHeaderAmountStandsBesideItsOwnCaption) {
    const ReturnKey key = data.addWorkedReturn();
    const struct {
        const char* field;
        const char* stored;
        const char* printed;
        const char* caption;
    } cases[] = {{"DJMExenta", "101.01", "101.01", "II - Base Exenta"},
                 {"DJMBImp", "102.02", "102.02", "III - Base Sujeta a Imp."},
                 {"DJMIDet", "103.03", "103.03", "IV - Imp Determinado"},
                 {"DJMDesg", "104.04", "104.04", "Desgravaciones"},
                 {"DJMPercep", "105.05", "105.05", "Percepciones"},
                 {"DJMReten", "106.06", "106.06", "Retenciones"},
                 {"DJMBanca", "107.07", "107.07", "Recaudación Bancaria"},
                 {"DJMSAnt", "108.08", "108.08", "Saldo Anterior"},
                 {"DJMPagACta", "109.09", "109.09", "Pago a Cuenta"},
                 {"DJMCredFiscal", "110.10", "110.10", "Crédito Fiscal"},
                 {"DJMTotal", "-111.11", "-111.11", "Saldo a Favor del Contribuyente"},
                 {"DJMInteres", "112.12", "112.12", "VII - Intereses"},
                 {"DJMDepTotal", "113.13", "113.13", "Saldo a Favor de la KTV"}};
    // Each field gets a different value, so an amount printed beside the wrong caption shows up as
    // a mismatch. DJMTotal is stored negative and printed with its sign.
    for (const auto& c : cases) data.setHeaderField(key, c.field, money(c.stored));
    const auto job = print(key);
    ASSERT_TRUE(job);
    // The text drawn nearest to the left of `at` on its line, on its page.
    const auto leftNeighbour = [&](const Placed& at) {
        const qzrpt::TextOp* nearest = nullptr;
        // Pages in Placed are 1-based, hence the index at.page - 1.
        for (const auto& op : job->pages[size_t(at.page - 1)].ops) {
            const auto* t = std::get_if<qzrpt::TextOp>(&op);
            // Blank texts are skipped. Comparing sums of top and bottom avoids halving: a
            // difference of 8 in the sums means midlines up to 4 units apart. Only texts starting
            // left of the amount qualify.
            if (!t || t->text.trimmed().isEmpty() ||
                std::abs((t->box.T + t->box.B) - (at.box.T + at.box.B)) > 8 || t->box.L >= at.box.L)
                continue;
            // Of the texts left of the amount, the one starting furthest right is nearest.
            if (!nearest || t->box.L > nearest->box.L) nearest = t;
        }
        return nearest ? nearest->text : QString();
    };
    // The totals blocks: from 5 above their first caption, 138 high.
    const QList<Placed> blocks = textsNamed(*job, "II - Base Exenta");
    ASSERT_EQ(blocks.size(), 2);
    const auto inTotals = [&](const Placed& at) {
        return std::any_of(blocks.begin(), blocks.end(), [&](const Placed& b) {
            // Inclusive bounds: a block whose caption sits at T 186 covers tops from 181 to 319.
            return b.page == at.page && at.box.T >= b.box.T - 5 && at.box.T <= b.box.T - 5 + 138;
        });
    };
    for (const auto& c : cases) {
        int inBlocks = 0;
        for (const Placed& at : textsNamed(*job, c.printed)) {
            // An amount outside both totals blocks is skipped, so only the totals' prints are
            // checked.
            if (!inTotals(at)) continue;  // the header's amount to deposit
            ++inBlocks;
            EXPECT_EQ(leftNeighbour(at), QString::fromUtf8(c.caption)) << c.field;
        }
        EXPECT_EQ(inBlocks, 2) << c.field << ": once in each copy's totals";
    }
}

TEST_F(ReturnFormJob, WithoutAPrinterACancelledPdfFilePrintsNothing) {
    // Without the PDF redirection the job takes the real printer path; with no printer installed
    // it falls back to asking for a PDF file.
    qzrpt::PrinterSeam::clear();
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "this machine has a printer";
    const ReturnKey key = data.addWorkedReturn();
    // The queued cancel answers the file dialog that the job opens.
    QZCMDDLG_MOD::DialogSeam::queueCancel();
    const auto job = print(key);
    ASSERT_TRUE(job);
    // The job is still recorded, but with no output written.
    EXPECT_FALSE(job->outputOk);
    EXPECT_EQ(QZCMDDLG_MOD::DialogSeam::takeRequests().size(), 1) << "the PDF file asked for";
    EXPECT_EQ(qzui::MsgBoxSeam::takeShown().size(), 0) << "a cancel is no failure";
}

TEST_F(ReturnFormJob, RtfJobMovesTheFormAndMarksEachHeader) {
    // Five lines; the RTF form is drawn 23 lower and 34 further right than the printed one, so the
    // upper footer ends at 490 instead of 467.
    const auto job = writeRtf(workedReturnWithLines(5), dir.filePath("IB20123456789201330W"));
    ASSERT_TRUE(job);
    EXPECT_EQ(job->destination, qzrpt::Destination::File);
    EXPECT_EQ(job->format, qzrpt::FormatRtf);
    EXPECT_EQ(QZ_RPRIN_MOD::Qz_RView.Output, "FIL");
    ASSERT_EQ(job->pages.size(), 1u);
    // The lower footer is the upper one 498 further down: 490 + 498 = 988.
    EXPECT_EQ(footerEnds(*job), (QList<QPair<int, Long>>{{1, 490}, {1, 988}}));
    const auto cuts = cutLines(*job);
    ASSERT_EQ(cuts.size(), 1);
    EXPECT_EQ(cuts[0].box.T, 495);
    // The cut line keeps its height of 495 but starts at 46 across.
    EXPECT_EQ(cuts[0].box.L, 46);
    const auto marks = textsNamed(*job, "Documento RTF");
    ASSERT_EQ(marks.size(), 2);
    // One mark beside each copy's header, the lower at the same offset 498 further down.
    EXPECT_EQ(marks[0].box, (qzrpt::Box{635, 175, 713, 187}));
    EXPECT_EQ(marks[1].box, (qzrpt::Box{635, 498 + 175, 713, 498 + 187}));
    EXPECT_EQ(textsNamed(*job, Title).value(0).box.L, 260 + 34);
    EXPECT_EQ(textsNamed(*job, Title).value(0).box.T, 4 + 23);
    EXPECT_EQ(textsNamed(*job, "Son Pesos:").value(0).box.L, 5 + 34);
}

TEST_F(ReturnFormJob, RtfWithSixLinesStartsTheLowerCopyOnANewPage) {
    const auto job = writeRtf(workedReturnWithLines(6), dir.filePath("IB20123456789201330W"));
    ASSERT_TRUE(job);
    ASSERT_EQ(job->pages.size(), 2u);
    // The RTF offset of 23 pushes six lines to 505, past the cut line at 495, so the lower copy
    // starts on page 2 at 3 + 505.
    EXPECT_EQ(footerEnds(*job), (QList<QPair<int, Long>>{{1, 505}, {2, 3 + 505}}));
}

TEST_F(ReturnFormJob, RtfFileReadsBackWithTheSameTexts) {
    const QString name = dir.filePath("IB20123456789201330W");
    writeRtf(data.addWorkedReturn(), name);
    // The bare name is never created; only the file with ".rtf" added is.
    ASSERT_TRUE(QFileInfo::exists(name + ".rtf"));
    EXPECT_FALSE(QFileInfo::exists(name));
    bool missing = false;
    // unrtf's text output escapes ">", which the expected interest caption contains.
    const QString text = runTool("unrtf", {"--text", name + ".rtf"}, &missing).replace("&gt;", ">");
    if (missing) GTEST_SKIP() << "unrtf is not installed";
    struct Expected {
        const char* text;
        int count;
    };
    // 350.00 is the line's tax and the determined tax of each copy.
    for (const Expected& e : {Expected{"Documento RTF", 2},
                              {"20-12345678-9", 2},
                              {"ORIGINAL", 2},
                              {"PRESENTA Y PAGA", 2},
                              {"350.00", 4},
                              {"325.50", 2},
                              {"15/04/2013", 4},
                              {"INTERESES CALCULADOS A FECHA -->15/04/13", 2},
                              {"VEINTICUATRO CON 50/100", 2}}) {
        // Each text is counted in the whole converted file, both copies together.
        EXPECT_EQ(text.count(QString::fromUtf8(e.text)), e.count) << e.text << "\n" << text.toStdString();
    }
}

TEST_F(ReturnFormJob, RtfInAMissingFolderWritesNothing) {
    const QString name = dir.filePath("no-such-folder/IB20123456789201330W");
    // The queued OK closes the one message the refused job shows.
    qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
    const auto job = writeRtf(data.addWorkedReturn(), name);
    ASSERT_TRUE(job);
    // The job is refused before any page is drawn, and the document is never ended.
    EXPECT_TRUE(job->refused);
    EXPECT_TRUE(job->pages.empty());
    EXPECT_FALSE(job->documentEnded);
    EXPECT_EQ(qzui::MsgBoxSeam::takeShown().size(), 1);
    // The missing folder is not created by the refused job.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("no-such-folder")));
}
