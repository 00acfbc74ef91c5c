// One table of damaged files run over every import of the agency's files: each file ends with
// the import's message, and the data the program works with stay as they were. Where an
// import keeps the records it read before the damage (the update-or-add imports write record
// by record), the table says so.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <iterator>
#include <string>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "reference/PIMPORTAAGENTE_MOD.h"
#include "reference/PIMPORTAINTERES_MOD.h"
#include "reference/PIMPORTANOMEN_MOD.h"
#include "reference/PIMPORTARUBRO_MOD.h"
#include "reference/PIMPORTASUBRUBRO_MOD.h"
#include "reference/PIMPORTAVENC_MOD.h"
#include "runtime/Globals.h"
#include "runtime/QZCMDDLG_MOD.h"
#include "support/DataFolder.h"

namespace {

// One import: how to run it, a good record of its file, and the table whose rows are
// compared (for a staging import, the staging table, which a refused file leaves empty).
struct Import {
    const char* name;
    void (*execute)(Integer&);
    QByteArray goodRecord;
    char separator;
    const char* table;
    // The good record with a number too big for its field; empty for a file without numbers.
    QByteArray tooBig;
};

const Import Imports[] = {
    {"activities", PIMPORTANOMEN_MOD::Execute, "7;OK;1.5;0;0;0;0;;0;0;0;3.25;;A;1", ';', "ACTIVIDADES",
     "99999999999;OK;1.5;0;0;0;0;;0;0;0;3.25;;A;1"},
    {"rubros", PIMPORTARUBRO_MOD::Execute, "A;Agricultura;Ley 1", ';', "ACTRUBRO", {}},
    {"subrubros", PIMPORTASUBRUBRO_MOD::Execute, "A;3;Cultivos", ';', "ACTSRUBRO", "A;99999;Cultivos"},
    {"due dates", PIMPORTAVENC_MOD::Execute, "1,7,202401,20240215", ',', "FECAUX", "99999,7,202401,20240215"},
    {"interest tranches", PIMPORTAINTERES_MOD::Execute, "7,20240101,0,4.5,1,2024,\"A\",0,0,\"\"", ',',
     "IBTASAS", "99999,20240101,0,4.5,1,2024,\"A\",0,0,\"\""},
    {"agents", PIMPORTAAGENTE_MOD::Execute, "\"RB-001\",30123456781,\"RB\",\"20100115\",\"\",\"UNO\"", ',',
     "AGEAUX", "\"RB-001\",99999999999999999999,\"RB\",\"20100115\",\"\",\"UNO\""},
};

enum class Damage { Empty, Binary, Truncated, UnclosedQuote, WrongFieldCount, NumberTooBig, NotWindows1252 };

// The damaged file for an import.
QByteArray damaged(const Import& im, Damage d) {
    const QByteArray sep(1, im.separator);
    const QByteArray good = im.goodRecord + "\r\n";
    switch (d) {
    case Damage::Empty: return {};
    case Damage::Binary: return good + QByteArray("\x00\x01\x02\xff\x00", 5);
    case Damage::Truncated: return good + im.goodRecord.left(im.goodRecord.size() / 2);
    case Damage::UnclosedQuote: return good + "\"OPEN" + sep + "1\r\n";
    case Damage::WrongFieldCount: return good + "1" + sep + "2\r\n";
    case Damage::NumberTooBig: return good + im.tooBig + "\r\n";
    case Damage::NotWindows1252: return good + "\x81\x8D" + sep + "1\r\n";
    }
    return {};
}

QStringList rows(const char* table) {
    QStringList out;
    auto rs = Qz_db->OpenRecordset(table, qzdb::dbReadOnly);
    for (; !rs->isEOF(); rs->MoveNext()) {
        QStringList fields;
        for (const QString& f : rs->FieldNames()) fields << rs->Field(f).toText();
        out << fields.join('|');
    }
    out.sort();
    return out;
}

// What each import does with each damaged file: its message ("" for none), its flag, and how
// many rows its table gained. Files whose damage comes after a good record: the update-or-add
// imports keep what they wrote before it; a half record at the end of a file, or a record
// with fewer fields, is read with its missing fields empty except by the agents import, which
// requires all six.
struct Expected {
    const char* message = nullptr;   // nullptr: the case does not apply (no number field)
    int flag = 0;
    int added = 0;
};
const char* const Done = "Actualizado!";
const char* const ImportError = "Error de Importación";
const char* const BadFile = "Error en Archivo No Actualiza!";
const char* const NoAgents = "El archivo no contiene Agentes. No Actualiza!";
const char* const None = "";

const Expected Outcomes[][7] = {
    // activities
    {{Done, 0, 0}, {ImportError, 1, 0}, {Done, 0, 1}, {ImportError, 1, 0},
     {Done, 0, 2}, {BadFile, 0, 1}, {ImportError, 1, 0}},
    // rubros
    {{Done, 0, 0}, {ImportError, 1, 0}, {Done, 0, 1}, {ImportError, 1, 0},
     {Done, 0, 2}, {}, {ImportError, 1, 0}},
    // subrubros
    {{Done, 0, 0}, {ImportError, 1, 0}, {Done, 0, 1}, {ImportError, 1, 0},
     {Done, 0, 2}, {BadFile, 0, 1}, {ImportError, 1, 0}},
    // due dates
    {{None, 0, 0}, {ImportError, 1, 0}, {None, 0, 2}, {ImportError, 1, 0},
     {None, 0, 2}, {ImportError, 1, 0}, {ImportError, 1, 0}},
    // interest tranches
    {{Done, 0, 0}, {ImportError, 1, 0}, {Done, 0, 1}, {ImportError, 1, 0},
     {Done, 0, 2}, {BadFile, 0, 1}, {ImportError, 1, 0}},
    // agents
    {{NoAgents, 1, 0}, {ImportError, 1, 0}, {ImportError, 1, 0}, {ImportError, 1, 0},
     {BadFile, 1, 0}, {BadFile, 1, 0}, {ImportError, 1, 0}},
};

}  // namespace

TEST(ImportBadFiles, EveryImportTellsAndKeepsItsData) {
    const char* names[] = {"empty", "binary", "truncated", "unclosed quote", "wrong field count", "number too big",
                           "not Windows-1252"};
    QTemporaryDir dir;
    for (size_t i = 0; i < std::size(Imports); ++i) {
        const Import& im = Imports[i];
        for (int k = 0; k <= int(Damage::NotWindows1252); ++k) {
            const Expected& want = Outcomes[i][k];
            if (!want.message) continue;
            SCOPED_TRACE(std::string(im.name) + ": " + names[k]);
            qztest::DataFolder data;
            const QString path = dir.filePath(QStringLiteral("bad.txt"));
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(damaged(im, Damage(k)));
            f.close();
            const QStringList before = rows(im.table);
            QZCMDDLG_MOD::DialogSeam::queueFile(path);
            qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
            Integer flag = -7;
            im.execute(flag);
            QStringList prompts;
            for (const auto& m : qzui::MsgBoxSeam::takeShown()) prompts << m.prompt;
            const QStringList after = rows(im.table);
            const QString message = QString::fromUtf8(want.message);
            EXPECT_EQ(prompts, message.isEmpty() ? QStringList() : QStringList{message});
            EXPECT_EQ(flag, want.flag);
            EXPECT_EQ(after.size() - before.size(), want.added);
            // Nothing that was there is lost or changed.
            for (const QString& row : before) EXPECT_TRUE(after.contains(row)) << qPrintable(row);
            qzui::MsgBoxSeam::clear();
        }
    }
}
