// The certificate import on a real data file with files the tests write, chosen through the
// dialog seam: incorporation after the return's last lines with the totals following, all or
// nothing whatever goes wrong (faulty records, a cancel, an unreadable or empty file, a
// missing return, a full disk, another copy's lock), and the error rows it writes.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <optional>

#include "deductions/workspace/PIMPORTARRETPER_MOD.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "runtime/Globals.h"
#include "runtime/QZCMDDLG_MOD.h"
#include "support/FastLockRetry.h"
#include "support/MessageLines.h"
#include "CertificateImportData.h"

namespace {

using namespace certificate_test;
using qztest::money;
using DialogSeam = QZCMDDLG_MOD::DialogSeam;

// The success message: each test that expects a clean import compares the first line of every
// shown message with this text.
const QString Done = QString::fromUtf8(PIMPORTARRETPER_MOD::DoneText);
// Each expected error row is this prefix followed by "number kind code line text".
const QString E = qzdb::Value(Cuit).toText() + " ";  // an error row's CUIT, as rowsOf shows it

class CertificateImport : public ::testing::Test {
protected:
    // Each test starts from a fresh fixture with the import's data added, before any file is
    // written or queued.
    void SetUp() override {
        addImportData(data);
        // The hook runs in place of the error list's display, so each call adds one CUIT; a
        // refused import is expected to call it once, and a clean one never.
        PIMPORTARRETPER_MOD::setErrorList([this](Currency& cuit) { errorLists.append(cuit); });
    }
    void TearDown() override {
        // The hook is module-wide state whose lambda captures this fixture, so it is emptied
        // before the fixture is destroyed.
        PIMPORTARRETPER_MOD::setErrorList({});
        // Queued answers and files left unused by a failing test would otherwise answer the next
        // test's boxes and dialogs.
        qzui::MsgBoxSeam::clear();
        DialogSeam::clear();
    }

    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        // Truncate matters because the same names, RETEN.TXT and PERCEP.TXT, are written again for
        // every import within one test, and a shorter file must not keep the tail of a longer one.
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
        return path;
    }

    // Runs the import of the files given (none: that kind unticked) and returns its messages.
    QStringList import(const qztest::ReturnKey& k, const std::optional<QByteArray>& ret,
                       const std::optional<QByteArray>& per) {
        // A kind given as nullopt queues no file and is passed below as unticked (0), so the
        // import never opens a dialog for it.
        if (ret) DialogSeam::queueFile(write("RETEN.TXT", *ret));
        if (per) DialogSeam::queueFile(write("PERCEP.TXT", *per));
        // Three OK answers cover every box one import can show here: a success, an error summary
        // or a failure.
        for (int i = 0; i < 3; ++i) qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
        // A mutable copy of the const key, because the key's parts are passed to Execute as
        // lvalues.
        qztest::ReturnKey key = k;
        Integer xper = per ? 1 : 0, xret = ret ? 1 : 0;
        PIMPORTARRETPER_MOD::Execute(key.cuit, key.year, key.month, key.sequence, xper, xret);
        QStringList shown;
        // Cleared first so that prompts holds only this import's messages, even when it shows
        // none.
        prompts.clear();
        for (const auto& m : qzui::MsgBoxSeam::takeShown()) {
            // Only the first line is returned, so tests can compare titles; the whole text stays
            // in prompts for the tests that check a message's reason line.
            shown << qztest::firstLine(m.prompt);
            prompts << m.prompt;
        }
        // Answers not consumed are dropped so they cannot answer a later import's boxes.
        qzui::MsgBoxSeam::clear();
        return shown;
    }

    // Every row of a table in key order, its fields joined.
    QStringList rowsOf(const QString& table, const QString& order) const {
        QStringList out;
        // The table and order are pasted into the SQL text; only the fixed names used in this file
        // are passed in.
        for (auto q = data.db().Select("SELECT * FROM " + table + " ORDER BY " + order); !q->isEOF();
             q->MoveNext()) {
            QStringList row;
            // Each field is trimmed so that padding around stored text does not enter the
            // comparison.
            for (int i = 0; i < q->fieldCount(); ++i) row << q->Field(i).toText().trimmed();
            out << row.join(' ');
        }
        return out;
    }

    // IMPORTA in key order: "CUIT number type code line text".
    QStringList errors() const { return rowsOf("IMPORTA", "IbCuit, IPTNro"); }

    // Every header, line and deduction row, to show that nothing changed.
    QStringList everything() const {
        // Comparing a snapshot taken before an import with one taken after proves that a failed
        // import is all or nothing: headers, retentions and perceptions all unchanged.
        return data.returnRows() + rowsOf("IBDJRETEN", "IbCuit, DJMAno, DJMMes, DJMSec, DJRETNro") +
               rowsOf("IBDJPERCEP", "IbCuit, DJMAno, DJMMes, DJMSec, DJPERNro");
    }

    // Adds already-stored lines numbered 1 to n to a return, so imported records must be numbered
    // after them.
    void addStored(const qztest::ReturnKey& k, int retentions, int perceptions) {
        // Every stored retention is on branch 9 and amounts to 10, so four of them add 40 to the
        // header's total.
        for (int n = 1; n <= retentions; ++n)
            data.addReturnRow("IBDJRETEN", k,
                              {{"DJRETNro", n},
                               {"DJRETAgente", "RB-001"},
                               {"DJRETSuc", 9},
                               {"DJRETACons", 2013},
                               {"DJRETNCons", Currency(n)},
                               {"DJRETImp", money("10")}});
        // Stored perceptions amount to 1 each and use the certificate number n, like the
        // retentions.
        for (int n = 1; n <= perceptions; ++n)
            data.addReturnRow("IBDJPERCEP", k,
                              {{"DJPERNro", n},
                               {"DJPERAgente", "PB-001"},
                               {"DJPERTipo", 1},
                               {"DJPERACons", 2013},
                               {"DJPERNCons", Currency(n)},
                               {"DJPERImp", money("1")}});
    }

    qztest::ReturnFixture data;
    // The files written by write live here and are removed together with the fixture.
    QTemporaryDir dir;
    // One CUIT for each time the import handed a return's errors to the error-list hook.
    QList<Currency> errorLists;
    QStringList prompts;  // the last import's messages, whole
};

TEST_F(CertificateImport, RecordsFollowTheReturnsLastLinesAndTheTotalsFollow) {
    addStored(june(), 4, 2);
    QList<QStringList> rets = retentions(3);
    rets[1][4] = "7";  // its own branch
    const QStringList shown = import(june(), fileOf(rets), fileOf(perceptions(2)));
    EXPECT_EQ(shown, QStringList{Done});
    EXPECT_TRUE(errorLists.isEmpty());
    EXPECT_EQ(data.numbersOfReturn("IBDJRETEN", "DJRETNro", june()), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    // The list comes in ascending order: the imported branches 1, 7 and 1 sort ahead of the four
    // stored 9s.
    EXPECT_EQ(data.numbersOfReturn("IBDJRETEN", "DJRETSuc", june()), (QList<int>{1, 1, 7, 9, 9, 9, 9}));
    EXPECT_EQ(data.numbersOfReturn("IBDJPERCEP", "DJPERNro", june()), (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(data.headerField(june(), "DJMReten").toCurrency(), money("341.50"));  // 40 + 3 x 100.50
    EXPECT_EQ(data.headerField(june(), "DJMPercep").toCurrency(), money("102.50"));
    auto rs = data.db().OpenRecordset("IBDJRETEN");
    rs->SetIndex("IIBDJRETEN");
    rs->Seek("=", {Cuit, 2013, 6, 0, 5});
    ASSERT_FALSE(rs->NoMatch());
    // The date comes from the record's eighth field and the agent from its third.
    EXPECT_EQ(rs->Field("DJRETFec").toDate(), qztest::ymd(2013, 6, 15));
    EXPECT_EQ(rs->Field("DJRETAgente").toText().trimmed(), "RB-001");
    EXPECT_TRUE(errors().isEmpty());
    // The staging tables are left empty after a successful import.
    EXPECT_EQ(data.rowCount("AUXRETEN") + data.rowCount("AUXPERCEP"), 0)
        << "each record written once: to the return";
}

TEST_F(CertificateImport, TheSameFileAgainIsADuplicateInTheSameReturnAndAcceptedInAnotherSequence) {
    const QByteArray file = fileOf(retentions(3));
    EXPECT_EQ(import(june(0), file, std::nullopt), QStringList{Done});
    const QStringList before = everything();
    // A duplicate refusal shows no message box of its own; the errors reach the user only through
    // the hook.
    EXPECT_TRUE(import(june(0), file, std::nullopt).isEmpty());
    EXPECT_EQ(errorLists, QList<Currency>{Cuit});
    // Code 6 marks a certificate the return already holds; each of the three lines is rejected,
    // and no line is written.
    EXPECT_EQ(errors(),
              (QStringList{E + "1 RET 6 1 Ya existe Nº Constancia", E + "2 RET 6 2 Ya existe Nº Constancia",
                           E + "3 RET 6 3 Ya existe Nº Constancia"}));
    EXPECT_EQ(everything(), before);
    // The duplicate check only looks at the return being imported into, so sequence 1 accepts the
    // same certificates.
    EXPECT_EQ(import(june(1), file, std::nullopt), QStringList{Done});
    EXPECT_EQ(data.numbersOfReturn("IBDJRETEN", "DJRETNro", june(1)), (QList<int>{1, 2, 3}));
    EXPECT_TRUE(errors().isEmpty()) << "every import empties the error table";
}

// Ten retentions and three perceptions with faults: every faulty record is listed, running
// numbers go on across the files, the perceptions' lines start again at 1; nothing is added.
TEST_F(CertificateImport, AFaultyFileListsEveryRejectedRecordAndAddsNothing) {
    // One stored line of each kind; these must survive unchanged when the import is refused.
    addStored(june(), 1, 1);
    QList<QStringList> rets = retentions(10);
    rets[2][8] = "0";            // line 3: amount
    rets[6][0] = "20999999995";  // line 7: another taxpayer
    rets[8][1] = "7";            // line 9: record number of line 8 again
    QList<QStringList> pers = perceptions(3);
    pers[1][4] = "x";         // line 2: the type is no number
    pers[2][5] = "20130701";  // line 3: after the period
    const QStringList before = everything();
    // Five faulty records refuse the whole import, although the other eight records are valid.
    EXPECT_TRUE(import(june(), fileOf(rets), fileOf(pers)).isEmpty());
    EXPECT_EQ(errors(), (QStringList{E + "1 RET 11 3 Importe Incorrecto",
                                     E + "2 RET 1 7 No Coincide CUIT de Contribuyente",
                                     E + "3 RET 24 9 Nº de Registro Repetido",
                                     E + "4 PER 21 3 Fecha de Constancia Posterior a Periodo Seleccionado",
                                     E + "5 PER 23 2 Dato Incorrecto en Campo 5"}));
    // Nothing is added, although eight records were valid.
    EXPECT_EQ(everything(), before);
    EXPECT_EQ(data.rowCount("AUXRETEN"), 9);
    EXPECT_EQ(data.rowCount("AUXPERCEP"), 2);
}

// Errors are numbered as they are found: the staged records in the staging key's order (CUIT,
// record number), then the records that could not be staged, in file order.
TEST_F(CertificateImport, ErrorsAreNumberedInTheOrderTheyAreFound) {
    QList<QStringList> rets = retentions(4);
    rets[0][1] = "2";
    rets[0][8] = "0";
    rets[1][8] = "0";
    rets[2][1] = "0";
    rets[3][7] = "2013061x";
    EXPECT_TRUE(import(june(), fileOf(rets), std::nullopt).isEmpty());
    EXPECT_EQ(errors(), (QStringList{E + "1 RET 11 2 Importe Incorrecto", E + "2 RET 11 1 Importe Incorrecto",
                                     E + "3 RET 23 4 Dato Incorrecto en Campo 8"}));
}

// Files as spreadsheets, cut downloads and other programs write them: each record is stored
// exactly as written or refused with its line and field, and a refusal leaves the return as
// it was.
TEST_F(CertificateImport, HostileFilesAreStoredExactlyOrRefusedWithTheirRecordAndField) {
    // The keys passed to retention() and perception() are 1-based field numbers, while indexes
    // into a record's list, as above, are 0-based.
    const auto line = [](const QStringList& fields) { return fields.join(',').toLatin1(); };
    const QByteArray good = fileOf({retention()});
    // A valid second record (number 1, certificate 124), so that two lines never collide as
    // duplicates.
    const QByteArray next = line(retention({{2, "1"}, {6, "124"}}));
    const auto twoAmounts = [&](const char* first, const char* second) {
        return fileOf({retention({{9, first}}), retention({{2, "1"}, {6, "124"}, {9, second}})});
    };
    const struct {
        const char* what;
        std::optional<QByteArray> ret, per;
        QStringList errors;       // none: stored
        // Raw stored values are in ten-thousandths: 0.01 is 100, 12.5 is 125000, -0.01 is -100 and
        // 100.50 is 1005000.
        QList<qint64> storedRaw;  // the amounts stored, in line order
    } cases[] = {
        {"an unquoted 1,234.56",
         fileOf({retention({{9, "1,234.56"}})}),
         std::nullopt,
         {"1 RET 23 1 Dato Incorrecto en Campo 10"},
         {}},
        {"a quoted 1,234.56",
         fileOf({retention({{9, "\"1,234.56\""}})}),
         std::nullopt,
         {"1 RET 23 1 Dato Incorrecto en Campo 9"},
         {}},
        {"a perception with a thirteenth field",
         std::nullopt,
         fileOf({perception() << "0"}),
         {"1 PER 23 1 Dato Incorrecto en Campo 13"},
         {}},
        {"semicolons for commas",
         good + retention({{2, "1"}}).join(';').toLatin1() + "\r\n",
         std::nullopt,
         {"1 RET 23 2 Falta el Campo 2"},
         {}},
        {"cut inside the last record's fourth field",
         good + next.left(30),
         std::nullopt,
         {"1 RET 23 2 Falta el Campo 5"},
         {}},
        {"a letter in the day",
         fileOf({retention({{8, "2013061x"}})}),
         std::nullopt,
         {"1 RET 23 1 Dato Incorrecto en Campo 8"},
         {}},
        {"a letter in a perception's month",
         std::nullopt,
         fileOf({perception({{6, "20130x15"}})}),
         {"1 PER 23 1 Dato Incorrecto en Campo 6"},
         {}},
        {"an amount at the reader's maximum",
         fileOf({retention({{9, "922337203685477.5807"}})}),
         std::nullopt,
         {"1 RET 23 1 Dato Incorrecto en Campo 9"},
         {}},
        {"two amounts whose sum the return cannot hold",
         twoAmounts("60000000000000", "60000000000000"),
         std::nullopt,
         {"1 RET 23 2 Dato Incorrecto en Campo 9"},
         {}},
        {"two of 900,000,000,000,000",
         twoAmounts("900000000000000", "900000000000000"),
         std::nullopt,
         {"1 RET 23 1 Dato Incorrecto en Campo 9", "2 RET 23 2 Dato Incorrecto en Campo 9"},
         {}},
        {"a branch of five digits",
         fileOf({retention({{5, "10000"}})}),
         std::nullopt,
         {"1 RET 23 1 Dato Incorrecto en Campo 5"},
         {}},
        {"a certificate year of five digits",
         fileOf({retention({{7, "20130"}})}),
         std::nullopt,
         {"1 RET 23 1 Dato Incorrecto en Campo 7"},
         {}},
        {"an invoice part of nine digits",
         std::nullopt,
         fileOf({perception({{5, "2"}, {7, "0"}, {8, "0"}, {9, "1"}, {10, "123456789"}})}),
         {"1 PER 23 1 Dato Incorrecto en Campo 10"},
         {}},
        {"the largest sum the return holds, to the cent",
         twoAmounts("0.01", "99999999999999.98"),
         std::nullopt,
         {},
         {100, 999999999999999800}},
        {"amounts written with zeros and signs",
         twoAmounts("+0012.5000", "-0.01"),
         std::nullopt,
         {},
         {125000, -100}},
        {"a last line ended by a lone CR", good + next + "\r", std::nullopt, {}, {1005000, 1005000}},
    };
    // Refusals go to sequence 0, which they leave as it was; each file stored goes to a
    // sequence of its own, where its certificates are no duplicates.
    Integer storedSequence = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        errorLists.clear();
        const bool refused = !c.errors.isEmpty();
        // Refusals all go to sequence 0. Each stored case takes the next fresh sequence, starting
        // at 2, so earlier cases cannot make its certificates duplicates.
        const qztest::ReturnKey key = june(refused ? 0 : ++storedSequence);
        // A fresh sequence needs a header of its own, because the import refuses a return it
        // cannot find.
        if (!refused) data.addHeader(key);
        const QStringList before = everything();
        const QStringList shown = import(key, c.ret, c.per);
        if (refused) {
            QStringList expected;
            for (const QString& e : c.errors) expected << E + e;
            EXPECT_EQ(errors(), expected);
            EXPECT_TRUE(shown.isEmpty()) << qPrintable(shown.join('|'));
            // Exactly one error-list call for each refused file, however many rows it wrote.
            EXPECT_EQ(errorLists.size(), 1);
            EXPECT_EQ(everything(), before);
            continue;
        }
        EXPECT_EQ(shown, QStringList{Done});
        QList<qint64> stored;
        Currency sum;
        // Filtering on DJMSec alone is enough here, since every stored case has a sequence of its
        // own in June.
        for (auto q = data.db().Select("SELECT DJRETImp FROM IBDJRETEN WHERE DJMSec = ? ORDER BY DJRETNro",
                                       {key.sequence});
             !q->isEOF(); q->MoveNext()) {
            stored << q->Field(0).toCurrency().raw();
            sum = sum + q->Field(0).toCurrency();
        }
        EXPECT_EQ(stored, c.storedRaw);
        // The header's retention total must equal the exact sum of what was stored; for the
        // two-line largest case that is 0.01 + 99,999,999,999,999.98.
        EXPECT_EQ(data.headerField(key, "DJMReten").toCurrency(), sum);
    }
}

// The last record is read like any other: complete, it is stored with or without its line end;
// cut short it is refused naming what is missing, or, cut inside a quoted field, with the file.
TEST_F(CertificateImport, TheLastRecordIsStoredWithOrWithoutItsLineEndAndACutOneIsRefused) {
    const auto line = [](const QStringList& fields) { return fields.join(',').toLatin1(); };
    // Each second record, numbered 1 with certificate 124 or 556, follows a first record that is
    // complete.
    const QStringList ret = retention({{2, "1"}, {6, "124"}}), per = perception({{2, "1"}, {7, "556"}});
    const QByteArray rets = fileOf({retention()}), pers = fileOf({perception()});
    // The amount is the last field of a retention, so a file cut inside its quotes ends inside a
    // quoted field.
    const QByteArray quotedAmount = line(retention({{2, "1"}, {6, "124"}, {9, "\"100.50\""}}));
    const struct {
        const char* what;
        std::optional<QByteArray> ret, per;
        const char* refusal;  // "": stored; an error row, or the file's message and reason
    } cases[] = {
        {"retentions ending in a line end", rets + line(ret) + "\r\n", std::nullopt, ""},
        {"retentions ending without one", rets + line(ret), std::nullopt, ""},
        {"retentions ending in a quoted amount without one", rets + quotedAmount, std::nullopt, ""},
        {"perceptions ending in a line end", std::nullopt, pers + line(per) + "\n", ""},
        {"perceptions ending without one", std::nullopt, pers + line(per), ""},
        {"retentions cut before their last field", rets + line(ret.mid(0, 8)), std::nullopt,
         "1 RET 23 2 Falta el Campo 9"},
        {"perceptions cut before their last field", std::nullopt, pers + line(per.mid(0, 11)),
         "1 PER 23 2 Falta el Campo 12"},
        {"retentions cut inside the amount's quotes", rets + quotedAmount.chopped(3), std::nullopt,
         "Error de Importación\nLínea 2: comillas sin cerrar o texto después de ellas."},
    };
    Integer storedSequence = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        errorLists.clear();
        const QString refusal = QString::fromUtf8(c.refusal);
        // Refusals go to sequence 0 and stored cases to fresh sequences from 2, as in the test
        // above.
        const qztest::ReturnKey key = june(refusal.isEmpty() ? ++storedSequence : 0);
        if (refusal.isEmpty()) data.addHeader(key);
        const QStringList before = everything();
        const QStringList shown = import(key, c.ret, c.per);
        if (refusal.isEmpty()) {
            EXPECT_EQ(shown, QStringList{Done});
            const char* table = c.ret ? "IBDJRETEN" : "IBDJPERCEP";
            EXPECT_EQ(data.numbersOfReturn(table, c.ret ? "DJRETNro" : "DJPERNro", key), (QList<int>{1, 2}));
            continue;
        }
        EXPECT_EQ(everything(), before);
        // Refusals written as error rows begin with their number 1. A file-level refusal is
        // compared instead as the whole message, title and reason, and makes no error-list call.
        if (refusal.startsWith(u'1')) {
            EXPECT_EQ(errors(), QStringList{E + refusal});
            EXPECT_EQ(errorLists.size(), 1);
        } else {
            EXPECT_EQ(prompts, QStringList{refusal});
            EXPECT_TRUE(errorLists.isEmpty());
        }
    }
}

TEST_F(CertificateImport, AFileLongerThanTheReturnHasLinesForStopsAtTheFirstRecordPastThem) {
    // A stored line at 32760 leaves room for exactly seven more, up to 32767.
    data.addReturnRow("IBDJRETEN", june(),
                      {{"DJRETNro", 32760},
                       {"DJRETAgente", "RB-001"},
                       {"DJRETSuc", 9},
                       {"DJRETACons", 2013},
                       {"DJRETNCons", Currency(1)},
                       {"DJRETImp", money("10")}});
    const QStringList before = everything();
    EXPECT_EQ(import(june(), fileOf(retentions(8)), std::nullopt).size(), 1);
    EXPECT_EQ(prompts,
              QStringList{"La declaración superaría el renglón 32767 de retenciones. No se incorpora.\n"
                          "Línea 8: el archivo tiene más de 7 registros."});
    EXPECT_EQ(everything(), before);
    EXPECT_EQ(import(june(), fileOf(retentions(7)), std::nullopt), QStringList{Done});
    EXPECT_EQ(data.numbersOfReturn("IBDJRETEN", "DJRETNro", june()).last(), 32767);
}

TEST_F(CertificateImport, TheErrorRowsStopAtAThousandAndTheUserIsToldHowManyMore) {
    QList<QStringList> rets = retentions(1004);
    // Index 8 is the amount; a zero amount is rejected on every line, giving 1004 errors.
    for (QStringList& r : rets) r[8] = "0";
    EXPECT_EQ(import(june(), fileOf(rets), std::nullopt),
              QStringList{"Se listan los primeros 1000 errores; hay 4 errores más que no se listan."});
    EXPECT_EQ(errorLists.size(), 1);
    const QStringList rows = errors();
    ASSERT_EQ(rows.size(), 1000);
    // Only the first 1000 rows are written, and the summary names the 4 that were left out.
    EXPECT_EQ(rows.last(), E + "1000 RET 11 1000 Importe Incorrecto");
}

TEST_F(CertificateImport, ACancelOrAnUnreadableFileChangesNoTable) {
    import(june(), fileOf({retention({{ 1, "20999999995" }})}), std::nullopt);
    // The other-taxpayer row is the baseline: every failure below must leave it, and the error
    // table, untouched.
    const QStringList errorsBefore = errors();
    ASSERT_EQ(errorsBefore.size(), 1);
    const QStringList before = everything();

    DialogSeam::clear();
    // The first dialog is cancelled, although both kinds are ticked.
    DialogSeam::queueCancel();
    for (int i = 0; i < 2; ++i) qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
    qztest::ReturnKey k = june();
    Integer both = 1;
    PIMPORTARRETPER_MOD::Execute(k.cuit, k.year, k.month, k.sequence, both, both);
    // After the cancel the import opens no second dialog.
    EXPECT_EQ(DialogSeam::takeRequests().size(), 1) << "no perceptions dialog after the cancel";
    EXPECT_EQ(qztest::firstLines({qzui::MsgBoxSeam::takeShown().value(0).prompt}), QStringList{"Cancela"});

    const struct {
        const char* what;
        QByteArray bytes;
    } bad[] = {
        {"binary", QByteArray("20123456789,0,\x00\x01\x02", 17)},
        {"UTF-8", QByteArray("20123456789,0,\"RB-001\",30111111118,1,123,2013,20130615,1\r\n") +
                      "20123456789,1,\"\xE2\x82\xAC\",30111111118,1,124,2013,20130615,1\r\n"},
        {"a record past 200 characters", retention().join(',').toLatin1() + QByteArray(200, ' ') + "\r\n"},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.what);
        // Each bad file is offered as the perceptions file next to valid retentions, so the valid
        // file must not be stored either.
        EXPECT_EQ(import(june(), fileOf(retentions(2)), b.bytes), QStringList{"Error de Importación"});
    }
    EXPECT_EQ(import(june(), fileOf(retentions(2)), QByteArray()),
              QStringList{QString::fromUtf8(PIMPORTARRETPER_MOD::EmptyFileText)});
    EXPECT_EQ(import(june(), QByteArray(), fileOf(perceptions(2))),
              QStringList{QString::fromUtf8(PIMPORTARRETPER_MOD::EmptyFileText)});
    // July has no return header for this CUIT.
    EXPECT_EQ(import({Cuit, 2013, 7, 0}, fileOf(retentions(2)), std::nullopt),
              QStringList{QString::fromUtf8(PIMPORTARRETPER_MOD::NoReturnText)});
    // These failures leave the error table as it was; only an import that gets as far as checking
    // records empties it.
    EXPECT_EQ(errors(), errorsBefore);
    EXPECT_EQ(everything(), before);
}

TEST_F(CertificateImport, AFullDiskLeavesExactlyTheOldRows) {
    addStored(june(), 2, 1);
    const QStringList before = everything();
    const QString ret = write("RETEN.TXT", fileOf(retentions(50)));
    QStringList shown;
    const bool full = data.runOnFullDisk(0, [&] {
        DialogSeam::queueFile(ret);
        for (int i = 0; i < 3; ++i) qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
        qztest::ReturnKey k = june();
        // Execute takes the perceptions flag before the retentions flag, so only retentions are
        // imported.
        Integer no = 0, yes = 1;
        PIMPORTARRETPER_MOD::Execute(k.cuit, k.year, k.month, k.sequence, no, yes);
        // The failed write must not leave a transaction open.
        EXPECT_EQ(Qz_db->transactionLevel(), 0);
        for (const auto& m : qzui::MsgBoxSeam::takeShown()) shown << m.prompt;
    });
    EXPECT_TRUE(full);
    EXPECT_FALSE(shown.isEmpty());
    // The import must report a failure and never the success message.
    EXPECT_FALSE(shown.contains(Done));
    EXPECT_EQ(everything(), before);
}

TEST_F(CertificateImport, AnotherCopysLockLeavesExactlyTheOldRows) {
    qztest::FastLockRetry timing(30);
    addStored(june(), 2, 1);
    const QStringList before = everything();
    // The second connection's open transaction, which deletes from IMPORTA, holds that table, so
    // the import cannot empty its error table.
    auto other = data.folder().secondConnection();
    other->BeginTrans();
    other->Execute("DELETE FROM IMPORTA");
    // Queued before import() adds its three OKs, so the first box shown, the wait prompt, receives
    // this answer.
    qzui::MsgBoxSeam::queueAnswer(qzui::vbNo);  // stop waiting
    const QStringList shown = import(june(), fileOf(retentions(5)), std::nullopt);
    // Rolled back only after the import has finished, so the lock is held for the whole run.
    other->Rollback();
    EXPECT_FALSE(shown.contains(Done));
    EXPECT_EQ(everything(), before);
}

}  // namespace
