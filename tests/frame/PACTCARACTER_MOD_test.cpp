// The reference-data upgrade on real data files: a new file gets the signer roles, the new
// special minimums and the fiscal-credit regimes; a file with old or wrong rows gets them
// corrected; what is current is left alone, and a second run changes nothing.
#include <gtest/gtest.h>

#include <optional>

#include "frame/PACTCARACTER_MOD.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "runtime/Globals.h"
#include "runtime/PrintQt.h"
#include "support/DataFolder.h"
#include "support/FormDriver.h"

namespace {

using qztest::DataFolder;

// Every row of a table in key order, one text per row, for comparisons.
QStringList rowsOf(const QString& table, const QString& index) {
    QStringList rows;
    auto rs = Qz_db->OpenRecordset(table, qzdb::dbReadOnly);
    rs->SetIndex(index);
    // Returns before MoveFirst when the table is empty, so an empty table gives an empty list.
    if (rs->RecordCount() == 0) return rows;
    for (rs->MoveFirst(); !rs->isEOF(); rs->MoveNext()) {
        QStringList fields;
        // Field texts are joined with '|' in the recordset's field order, which is how the
        // expected lists below are written, for example "17|924910|1|1500|3270" for MINESP.
        for (const QString& f : rs->FieldNames()) {
            fields << rs->Field(f).toText();
        }
        rows << fields.join('|');
    }
    return rows;
}

// Adds one CARACTER row. The code is narrowed to int because qzdb::Value is built from int here.
void addRole(Integer code, const QString& name) {
    auto rs = Qz_db->OpenRecordset("CARACTER");
    rs->AddNew();
    rs->SetField("CarCod", qzdb::Value(int(code)));
    rs->SetField("CarDes", name);
    rs->Update();
}

// Adds one MINESP row. With no imp2013, MinImp2013 is not set, which the cases below treat as a
// Null amount.
void addMinimum(Integer nro, Long act, const QString& categ, Currency imp, std::optional<Currency> imp2013) {
    auto rs = Qz_db->OpenRecordset("MINESP");
    rs->AddNew();
    rs->SetField("MinNro", qzdb::Value(int(nro)));
    rs->SetField("MinAct", qzdb::Value(int(act)));
    rs->SetField("MinCateg", categ);
    rs->SetField("MinImp", imp);
    if (imp2013) rs->SetField("MinImp2013", *imp2013);
    rs->Update();
}

void addRegime(Integer nro, const QString& desc, Integer desde, Integer hasta, Integer porc) {
    auto rs = Qz_db->OpenRecordset("IBCREDFIS");
    rs->AddNew();
    rs->SetField("IbCredFisNro", qzdb::Value(int(nro)));
    rs->SetField("IbCredFisDesc", desc);
    rs->SetField("IbCredFisDesde", qzdb::Value(int(desde)));
    rs->SetField("IbCredFisHasta", qzdb::Value(int(hasta)));
    rs->SetField("IbCredFisPorc", qzdb::Value(int(porc)));
    rs->Update();
}

void addActivity(Long code) {
    auto rs = Qz_db->OpenRecordset("ACTIVIDADES");
    rs->AddNew();
    rs->SetField("ActCod", qzdb::Value(int(code)));
    rs->SetField("ActDes", "Actividad");
    rs->Update();
}

// The two amounts of a MINESP row, as read back after the upgrade.
struct Minimum {
    Currency imp;
    Currency imp2013;
};
// Finds a minimum by its row number through the IMINESP index and gives nullopt when no row has
// that number.
std::optional<Minimum> minimum(Integer nro) {
    auto rs = Qz_db->OpenRecordset("MINESP", qzdb::dbReadOnly);
    rs->SetIndex("IMINESP");
    rs->Seek("=", {qzdb::Value(int(nro))});
    if (rs->NoMatch()) return std::nullopt;
    return Minimum{rs->Field("MinImp").toCurrency(), rs->Field("MinImp2013").toCurrency()};
}

// Runs the upgrade; the nomenclature warning is expected unless the file has activity 750000.
void runUpgrade(bool expectNomenclatureWarning = true) {
    // The OK answer is queued before Execute so the warning's box has an answer. takeShown then
    // empties the record of shown messages, so each run is checked on its own messages only.
    if (expectNomenclatureWarning) qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
    PACTCARACTER_MOD::Execute();
    const QList<qzui::ShownMessage> shown = qzui::MsgBoxSeam::takeShown();
    if (expectNomenclatureWarning) {
        // Exactly one message is allowed: the nomenclature warning, shown as an OK-only
        // information box.
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].prompt, "Debe Actualizar el Nomenclador!");
        EXPECT_EQ(shown[0].style, qzui::vbOKOnly + qzui::vbInformation);
    } else {
        EXPECT_TRUE(shown.isEmpty());
    }
}

// The seventeen roles, in code order, that a new file or an old-numbered one ends with. Codes 2
// and 9 both read Apoderado.
const QStringList CurrentRoles = {
    "1|Titular",       "2|Apoderado",         "3|Administrador Judicial",
    "4|Director",      "5|Gerente",           "6|Presidente",
    "7|Socio Gerente", "8|Administrador",     "9|Apoderado",
    "10|Consejero",    "11|Dueño SH",         "12|Revisor de Cuentas",
    "13|Socio",        "14|SubAdministrador", "15|SubGerente",
    "16|SubDirector",  "17|ViceDirector",
};

// Rows 17 to 29 that a new file gets: number, activity, category, amount and 2013 amount.
const QStringList NewMinimumRows = {
    "17|924910|1|1500|3270", "18|924992|1|1500|3270", "19|921910|1|912|1990", "20|921911|1|912|1990",
    "21|921912|1|912|1990",  "22|921913|1|912|1990",  "23|921914|1|912|1990", "24|921919|1|912|1990",
    "25|602180|1|75|165",    "26|551222|4|15|33",     "27|551222|5|23|50",    "28|551223|4|15|33",
    "29|551223|5|23|50",
};

// The three fiscal-credit regimes. The third has 0 as its end year.
const QStringList CurrentRegimes = {
    "1|Ley Provincial y R.G. de 2000|2000|2007|5",
    "2|Ley Provincial y R.G. de 2008|2008|2012|10",
    "3|Resolución General de 2013|2013|0|10",
};

TEST(PACTCARACTER_MOD, ANewFileGetsTheRolesMinimumsAndRegimes) {
    DataFolder folder;
    runUpgrade();
    EXPECT_EQ(rowsOf("CARACTER", "ICARACTER"), CurrentRoles);
    EXPECT_EQ(rowsOf("MINESP", "IMINESP"), NewMinimumRows);
    EXPECT_EQ(rowsOf("IBCREDFIS", "IIBCREDFIS"), CurrentRegimes);
    // No transaction may be left open after the upgrade.
    EXPECT_EQ(Qz_db->transactionLevel(), 0);
}

TEST(PACTCARACTER_MOD, ASecondRunChangesNothing) {
    DataFolder folder;
    runUpgrade();
    // The tables as the first run left them are the baseline that the second run must leave
    // unchanged.
    const QStringList roles = rowsOf("CARACTER", "ICARACTER");
    const QStringList minimums = rowsOf("MINESP", "IMINESP");
    const QStringList regimes = rowsOf("IBCREDFIS", "IIBCREDFIS");
    runUpgrade();
    EXPECT_EQ(rowsOf("CARACTER", "ICARACTER"), roles);
    EXPECT_EQ(rowsOf("MINESP", "IMINESP"), minimums);
    EXPECT_EQ(rowsOf("IBCREDFIS", "IIBCREDFIS"), regimes);
}

TEST(PACTCARACTER_MOD, TheOldRoleNumberingIsReplacedAndTheCurrentOneKept) {
    struct Case {
        const char* what;
        QList<QPair<Integer, QString>> before;
        QStringList after;
    };
    // Trailing blanks still mark the old numbering, and its extra role 20 disappears because the
    // result is exactly CurrentRoles. A file with the current numbering keeps even its own "Otro".
    // An upper-case name does not match the old numbering.
    const QList<Case> cases = {
        {"old numbering, trailing blanks",
         {{1, "Administrador Judicial   "}, {2, "Apoderado"}, {3, "Titular"}, {20, "Otro"}},
         CurrentRoles},
        {"current numbering", {{1, "Titular"}, {2, "Otro"}}, {"1|Titular", "2|Otro"}},
        {"other letter case is not the old numbering",
         {{1, "ADMINISTRADOR JUDICIAL"}},
         {"1|ADMINISTRADOR JUDICIAL"}},
    };
    for (const Case& c : cases) {
        // A DataFolder per case, so rows from one case never reach the next.
        DataFolder folder;
        for (const auto& [code, name] : c.before) addRole(code, name);
        runUpgrade();
        EXPECT_EQ(rowsOf("CARACTER", "ICARACTER"), c.after) << c.what;
    }
}

// The roles are replaced in one transaction: a failure part way leaves the rows as they were.
TEST(PACTCARACTER_MOD, AFailedRoleRebuildLeavesTheOldRows) {
    DataFolder folder;
    // A role table whose names are too short for "Administrador Judicial".
    Qz_db->DeleteTable("CARACTER");
    qzdb::TableDef narrow;
    narrow.name = "CARACTER";
    qzdb::FieldDef code;
    code.name = "CarCod";
    code.type = qzdb::FieldType::Integer;
    qzdb::FieldDef name;
    name.name = "CarDes";
    name.type = qzdb::FieldType::Text;
    // CarDes holds 12 characters, so "Titular" and "Apoderado" fit but "Administrador Judicial"
    // does not. Inserting role 3 therefore fails.
    name.size = 12;
    narrow.fields << code << name;
    qzdb::IndexDef key;
    key.name = "ICARACTER";
    key.fields << qzdb::IndexField{"CarCod", false};
    // Primary, unique key on CarCod, under the ICARACTER name that rowsOf uses.
    key.primary = key.unique = true;
    narrow.indexes << key;
    Qz_db->CreateTable(narrow);
    // Empty, so the upgrade rebuilds it; the third role does not fit.
    qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);  // the engine's error
    qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);  // the nomenclature warning
    PACTCARACTER_MOD::Execute();
    const QList<qzui::ShownMessage> shown = qzui::MsgBoxSeam::takeShown();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[0].prompt.contains("3163")) << shown[0].prompt.toStdString();
    // Roles 1 and 2, written before the failure, are rolled back with the rest, so the table is
    // empty again.
    EXPECT_TRUE(rowsOf("CARACTER", "ICARACTER").isEmpty());
    EXPECT_EQ(Qz_db->transactionLevel(), 0);
    // The rest of the upgrade went on.
    EXPECT_EQ(rowsOf("IBCREDFIS", "IIBCREDFIS"), CurrentRegimes);
}

TEST(PACTCARACTER_MOD, MinimumAmountsAreCorrectedByActivityAndCategory) {
    DataFolder folder;
    struct Case {
        Integer nro;
        Long act;
        QString categ;
        Currency imp;
        std::optional<Currency> imp2013;  // none: the row holds Null
        Currency wantImp;
        Currency wantImp2013;
    };
    // Case 1 reads category "1 " as category 1, so only the 2013 amount changes, from 10 to 65.
    // Case 5 sets 2000 and 4360 for activity 551210 in any category. In case 14 the raw amount
    // stays and only the 2013 amount becomes 395. Cases 4 and 11 have categories without a line
    // and stay as they were.
    const QList<Case> cases = {
        {1, 633120, "1 ", Currency(50), Currency(10), Currency(50), Currency(65)},  // trailing blank
        {2, 633120, "2", Currency(40), {}, Currency(40), Currency(40)},
        {3, 633120, "3", Currency(33), Currency(1), Currency(33), Currency(33)},
        {4, 633120, "4", Currency(7), Currency(8), Currency(7), Currency(8)},        // no line: unchanged
        {5, 551210, "9", Currency(1), Currency(2), Currency(2000), Currency(4360)},  // any category
        {6, 551222, "1", Currency(9), Currency(9), Currency(9), Currency(232)},
        {7, 551222, "4", Currency(9), Currency(9), Currency(15), Currency(33)},
        {8, 551223, "1", Currency(9), Currency(9), Currency(106), Currency(232)},
        {9, 551223, "5", Currency(9), Currency(9), Currency(23), Currency(50)},
        {10, 551229, "2", Currency(9), Currency(9), Currency(23), Currency(50)},
        {11, 551229, "3", Currency(9), Currency(9), Currency(9), Currency(9)},  // no line: unchanged
        {12, 924920, "", Currency(9), Currency(9), Currency(1500), Currency(3270)},
        {13, 602220, "2", Currency(9), Currency(9), Currency(9), Currency(165)},
        {14, 924993, "1", Currency::fromRaw(123456), Currency(9), Currency::fromRaw(123456), Currency(395)},
        {15, 111111, "1", Currency(9), Currency(9), Currency(9), Currency(9)},
        {17, 1, "1", Currency(1), Currency(1), Currency(1), Currency(1)},  // an existing row 17 stays
    };
    // All rows are written before the single upgrade run.
    for (const Case& c : cases) addMinimum(c.nro, c.act, c.categ, c.imp, c.imp2013);
    // Row number 0 is never written, whatever its activity.
    addMinimum(0, 551210, "1", Currency(1), Currency(1));

    runUpgrade();
    for (const Case& c : cases) {
        const std::optional<Minimum> m = minimum(c.nro);
        // A missing row stops the test here, since *m would otherwise be read.
        ASSERT_TRUE(m) << c.nro;
        EXPECT_EQ(m->imp, c.wantImp) << "row " << c.nro;
        EXPECT_EQ(m->imp2013, c.wantImp2013) << "row " << c.nro;
    }
    // Row 0 has activity 551210, which case 5 shows is rewritten to 2000 and 4360, yet it keeps 1
    // and 1.
    const std::optional<Minimum> zero = minimum(0);
    ASSERT_TRUE(zero);
    EXPECT_EQ(zero->imp, Currency(1));
    EXPECT_EQ(zero->imp2013, Currency(1));
    // Rows 18..29 were added; 17 kept its values.
    for (Integer nro = 18; nro <= 29; ++nro) EXPECT_TRUE(minimum(nro)) << nro;
}

TEST(PACTCARACTER_MOD, RegimesAreWrittenOnlyWhileNoneAboveTwoExists) {
    struct Case {
        const char* what;
        QList<int> before;  // regime numbers present, with wrong values
        QStringList after;
    };
    // Any regime numbered above two stops all writing, so with rows 1 and 5 even row 1 keeps its
    // wrong values. With rows 1 and 2, or row 2 alone, the missing rows are added and the present
    // ones rewritten.
    const QList<Case> cases = {
        {"rows 1 and 2: rewritten, 3 added", {1, 2}, CurrentRegimes},
        {"row 2 only: 1 and 3 added", {2}, CurrentRegimes},
        {"rows 1 and 5: left alone", {1, 5}, {"1|Vieja|1990|1995|1", "5|Vieja|1990|1995|1"}},
        {"row 3 present: left alone", {3}, {"3|Vieja|1990|1995|1"}},
    };
    for (const Case& c : cases) {
        DataFolder folder;
        // Every listed regime gets the same wrong values, so a rewritten row shows by its text.
        for (int n : c.before) addRegime(Integer(n), "Vieja", 1990, 1995, 1);
        runUpgrade();
        EXPECT_EQ(rowsOf("IBCREDFIS", "IIBCREDFIS"), c.after) << c.what;
    }

    // Once regime 3 exists, a regime changed by hand is not written again.
    DataFolder folder;
    addRegime(1, "Vieja", 1990, 1995, 1);
    addRegime(2, "Vieja", 1990, 1995, 1);
    // This first run adds regime 3. That makes the second run below leave every regime alone.
    runUpgrade();
    {
        auto rs = Qz_db->OpenRecordset("IBCREDFIS");
        rs->SetIndex("IIBCREDFIS");
        // Seek on the IIBCREDFIS index positions the recordset on regime 1 before Edit.
        rs->Seek("=", {qzdb::Value(1)});
        rs->Edit();
        rs->SetField("IbCredFisPorc", qzdb::Value(7));
        rs->Update();
    }
    runUpgrade();
    // Regime 1 keeps the hand-set 7 instead of the 5 of CurrentRegimes.
    EXPECT_EQ(rowsOf("IBCREDFIS", "IIBCREDFIS").value(0), "1|Ley Provincial y R.G. de 2000|2000|2007|7");
}

TEST(PACTCARACTER_MOD, TheNomenclatureWarningDependsOnActivity750000) {
    struct Case {
        QList<Long> activities;
        bool warned;
    };
    // Only activity 750000 itself stops the warning: 749999 and 750001 do not, and an empty table
    // warns.
    const QList<Case> cases = {
        {{}, true},
        {{749999}, true},
        {{750001, 800000}, true},
        {{100, 750000, 750001}, false},
    };
    for (const Case& c : cases) {
        DataFolder folder;
        for (Long a : c.activities) addActivity(a);
        // runUpgrade queues an answer only when a warning is expected. Otherwise it checks that no
        // message appeared.
        runUpgrade(c.warned);
    }
}

}  // namespace
