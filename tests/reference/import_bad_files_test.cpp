// One table of damaged files run over every import of the agency's files: each file ends with
// the import's message on the first line and where and why on the second, and the data the
// program works with stay as they were. The update-or-add imports write record by record: they
// keep exactly the records before the damage and say how many.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <vector>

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
#include "support/MessageLines.h"

namespace {

const char* const ImportError = "Error de Importación";
const char* const BadFile = "Error en Archivo No Actualiza!";

// A record that a good record is followed by, and a word the reason must hold.
struct BadRecord {
    const char* what;
    QByteArray record;
    const char* why;
};

// One import: how to run it, a good record of its file, the table whose rows are compared (for
// a staging import, the staging table, which a refused file leaves empty), how it refuses a
// record and an empty file, and its bad records.
struct Import {
    const char* name;
    void (*execute)(Integer&);
    QByteArray goodRecord;
    char separator;
    const char* table;
    bool staging;
    const char* badRecordMessage;
    const char* emptyFileMessage;  // "" when an empty file is accepted without a message
    std::vector<BadRecord> badRecords;
    int textField;  // a field of the good record that holds a text (the due dates: a number)
};

const Import Imports[] = {
    {"activities",
     PIMPORTANOMEN_MOD::Execute,
     "7;OK;1.5;0;0;0;0;;0;0;0;3.25;;A;1",
     ';',
     "ACTIVIDADES",
     false,
     BadFile,
     BadFile,
     {{"number too big", "99999999999;OK;1.5;0;0;0;0;;0;0;0;3.25;;A;1", "campo 1 es demasiado grande"},
      {"short record", "8;OK;1.5;0;0;0;0;;0;0;0;3.25;;A", "se esperaban 15 campos y hay 14"},
      {"fraction in an integer", "2.5;OK;1.5;0;0;0;0;;0;0;0;3.25;;A;1", "campo 1 tiene decimales"},
      {"empty key", ";OK;1.5;0;0;0;0;;0;0;0;3.25;;A;1", "campo 1 es la clave y está vacío"}},
     2},
    {"rubros",
     PIMPORTARUBRO_MOD::Execute,
     "A;Agricultura;Ley 1",
     ';',
     "ACTRUBRO",
     false,
     BadFile,
     BadFile,
     {{"short record", "B;Bienes", "se esperaban 3 campos y hay 2"},
      {"empty key", " ;Bienes;Ley 2", "campo 1 es la clave y está vacío"}},
     2},
    {"subrubros",
     PIMPORTASUBRUBRO_MOD::Execute,
     "A;3;Cultivos",
     ';',
     "ACTSRUBRO",
     false,
     BadFile,
     BadFile,
     {{"number too big", "A;99999;Cultivos", "campo 2 es demasiado grande"},
      {"short record", "A;4", "se esperaban 3 campos y hay 2"},
      {"fraction in an integer", "A;1.5;Cultivos", "campo 2 tiene decimales"},
      {"empty key", "A;;Cultivos", "campo 2 es la clave y está vacío"}},
     3},
    {"due dates",
     PIMPORTAVENC_MOD::Execute,
     "1,7,202401,20240215",
     ',',
     "FECAUX",
     true,
     ImportError,
     "",
     {{"number too big", "99999,7,202401,20240215", "campo 1 es demasiado grande"},
      {"short record", "1,8,202401", "se esperaban 4 campos y hay 3"},
      {"fraction in an integer", "1.5,8,202401,20240215", "campo 1 tiene decimales"},
      {"invalid date", "1,8,202401,20240230", "campo 4 no es una fecha válida"},
      {"period with month 13", "1,8,202413,20240215", "campo 3 no es un período"},
      {"negative period", "1,8,-202401,20240215", "campo 3 no es un período"},
      {"period of five digits", "1,8,20241,20240215", "campo 3 no es un período"}},
     2},
    {"interest tranches",
     PIMPORTAINTERES_MOD::Execute,
     "7,20240101,0,4.5,1,2024,\"A\",0,0,\"\"",
     ',',
     "IBTASAS",
     false,
     BadFile,
     BadFile,
     {{"number too big", "99999,20240101,0,4.5,1,2024,\"A\",0,0,\"\"", "campo 1 es demasiado grande"},
      {"cut after the dates", "8,20240101,20241231", "se esperaban 10 campos y hay 3"},
      {"fraction in an integer", "1.5,20240101,0,4.5,1,2024,\"A\",0,0,\"\"", "campo 1 tiene decimales"},
      {"invalid date", "8,20241301,0,4.5,1,2024,\"A\",0,0,\"\"", "campo 2 no es una fecha válida"},
      {"empty key", ",20240101,0,4.5,1,2024,\"A\",0,0,\"\"", "campo 1 es la clave y está vacío"},
      {"negative rate", "8,20240101,0,-4.5,1,2024,\"A\",0,0,\"\"", "campo 4 es negativo"}},
     7},
    {"agents",
     PIMPORTAAGENTE_MOD::Execute,
     "\"RB-001\",30123456781,\"RB\",\"20100115\",\"\",\"UNO\"",
     ',',
     "AGEAUX",
     true,
     BadFile,
     "El archivo no contiene Agentes. No Actualiza!",
     {{"number too big", "\"RB-002\",99999999999999999999,\"RB\",\"20100115\",\"\",\"DOS\"",
       "campo 2 es demasiado grande"},
      {"short record", "\"RB-002\",30123456781,\"RB\",\"20100115\",\"\"", "se esperaban 6 campos y hay 5"},
      {"fraction in the CUIT", "\"RB-002\",30123456781.5,\"RB\",\"20100115\",\"\",\"DOS\"",
       "campo 2 tiene decimales"},
      {"invalid end date", "\"RB-002\",30123456781,\"RB\",\"20100115\",\"20241301\",\"DOS\"",
       "campo 5 no es una fecha válida"},
      {"empty record", ",,,,,", "campo 1 es la clave y está vacío"},
      {"negative CUIT", "\"RB-002\",-30123456781,\"RB\",\"20100115\",\"\",\"DOS\"",
       "campo 2 no es una CUIT de 11 dígitos"},
      {"CUIT of ten digits", "\"RB-002\",3012345678,\"RB\",\"20100115\",\"\",\"DOS\"",
       "campo 2 no es una CUIT de 11 dígitos"}},
     6},
};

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

// What an import ended with: its messages, its flag, and its table before and after.
struct Ending {
    QStringList messages;
    Integer flag = -7;
    QStringList before, after;
};

Ending runOn(const Import& im, const QByteArray& bytes, const QString& path) {
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
    f.close();
    Ending e;
    e.before = rows(im.table);
    QZCMDDLG_MOD::DialogSeam::queueFile(path);
    qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
    im.execute(e.flag);
    for (const auto& m : qzui::MsgBoxSeam::takeShown()) e.messages << m.prompt;
    e.after = rows(im.table);
    qzui::MsgBoxSeam::clear();
    return e;
}

void expectKept(const Ending& e, int added) {
    EXPECT_EQ(e.after.size() - e.before.size(), added);
    // Nothing that was there is lost or changed.
    for (const QString& row : e.before) EXPECT_TRUE(e.after.contains(row)) << qPrintable(row);
}

}  // namespace

// Files the reader refuses as a whole, after a good record: nothing is written by any import.
TEST(ImportBadFiles, RefusedFilesWriteNothing) {
    struct Damage {
        const char* what;
        QByteArray tail;  // after the good record; "SEP" stands for the import's separator
        const char* why;
    };
    const Damage damages[] = {
        {"binary", QByteArray("\x00\x01\x02\xff\x00", 5), "Línea 2: datos binarios"},
        {"unclosed quote", "\"OPEN SEP1\r\n", "Línea 2: comillas sin cerrar"},
        {"not Windows-1252", "\x81\x8D SEP1\r\n", "Línea 2: el texto no es Windows-1252"},
        {"binary without a NUL", "\x07\x1B\x81\x8D\x7F SEP1\r\n", "Línea 2: datos binarios"},
        {"a UTF-8 line among Windows-1252 lines",
         "PE\xD1"
         "A SEP1\r\nPE\xC3\x91"
         "A SEP1\r\n",
         "Línea 3: el texto no es Windows-1252"},
    };
    QTemporaryDir dir;
    for (const Import& im : Imports) {
        for (const Damage& d : damages) {
            SCOPED_TRACE(std::string(im.name) + ": " + d.what);
            qztest::DataFolder data;
            QByteArray tail = d.tail;
            tail.replace("SEP", QByteArray(1, im.separator));
            const Ending e = runOn(im, im.goodRecord + "\r\n" + tail, dir.filePath("bad.txt"));
            ASSERT_EQ(e.messages.size(), 1);
            EXPECT_EQ(qztest::firstLine(e.messages[0]), QString::fromUtf8(ImportError));
            EXPECT_TRUE(e.messages[0].section('\n', 1).startsWith(QString::fromUtf8(d.why)))
                << qPrintable(e.messages[0]);
            EXPECT_EQ(e.flag, 1);
            expectKept(e, 0);
        }
    }
}

// A control character inside a field of a text file, whatever the field: the file is refused
// naming the line and the field, and nothing is written ("datos binarios" is for files that
// are not text at all).
TEST(ImportBadFiles, AControlCharacterInAFieldIsToldWithItsLineAndField) {
    const struct {
        const char* what;
        char c;
    } controls[] = {{"tab", '\t'},
                    {"bell", '\x07'},
                    {"escape", '\x1B'},
                    {"delete", '\x7F'},
                    {"start of heading", '\x01'},
                    {"form feed", '\x0C'},
                    {"end of file inside", '\x1A'}};
    QTemporaryDir dir;
    for (const Import& im : Imports) {
        QList<QByteArray> fields = im.goodRecord.split(im.separator);
        for (const auto& control : controls) {
            SCOPED_TRACE(std::string(im.name) + ": " + control.what);
            qztest::DataFolder data;
            QList<QByteArray> bad = fields;
            bad[im.textField - 1].insert(1, control.c);
            const Ending e = runOn(im, im.goodRecord + "\r\n" + bad.join(im.separator) + "\r\n",
                                   dir.filePath("control.txt"));
            EXPECT_EQ(e.messages, QStringList{QString::fromUtf8(ImportError) +
                                              QStringLiteral("\nLínea 2: el campo %1 contiene un carácter "
                                                             "de control.")
                                                  .arg(im.textField)});
            EXPECT_EQ(e.flag, 1);
            expectKept(e, 0);
        }
    }
}

// A bad record on line 2, after a good one: the import's message with the line and the reason;
// a staging import stages nothing, an update-or-add import keeps the good record and says so.
TEST(ImportBadFiles, ABadRecordIsToldWithItsLineAndReason) {
    QTemporaryDir dir;
    for (const Import& im : Imports) {
        const QByteArray sep(1, im.separator);
        std::vector<BadRecord> bad = im.badRecords;
        bad.push_back({"cut before its last field",
                       im.goodRecord.left(im.goodRecord.lastIndexOf(im.separator)), "campos y hay"});
        bad.push_back({"two fields", "1" + sep + "2", "campos y hay 2"});
        for (const BadRecord& b : bad) {
            SCOPED_TRACE(std::string(im.name) + ": " + b.what);
            qztest::DataFolder data;
            const Ending e = runOn(im, im.goodRecord + "\r\n" + b.record + "\r\n", dir.filePath("bad.txt"));
            ASSERT_EQ(e.messages.size(), 1);
            const QStringList lines = e.messages[0].split('\n');
            EXPECT_EQ(lines[0], QString::fromUtf8(im.badRecordMessage));
            ASSERT_GE(lines.size(), 2);
            EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Línea 2: "))) << qPrintable(lines[1]);
            EXPECT_TRUE(lines[1].contains(QString::fromUtf8(b.why))) << qPrintable(lines[1]);
            if (im.staging) {
                EXPECT_EQ(lines.size(), 2);
                EXPECT_EQ(e.flag, 1);
                expectKept(e, 0);
            } else {
                EXPECT_EQ(lines.value(2), QStringLiteral("Registros grabados antes del error: 1."));
                EXPECT_EQ(e.flag, 0);
                expectKept(e, 1);
            }
        }
    }
}

TEST(ImportBadFiles, AnEmptyFileIsRefusedWhereItWouldEndInSuccess) {
    QTemporaryDir dir;
    for (const Import& im : Imports) {
        SCOPED_TRACE(im.name);
        qztest::DataFolder data;
        const Ending e = runOn(im, "", dir.filePath("empty.txt"));
        const QString message = QString::fromUtf8(im.emptyFileMessage);
        if (message.isEmpty()) {
            // The due dates: the rebuild that follows says the file had no data.
            EXPECT_TRUE(e.messages.isEmpty());
            EXPECT_EQ(e.flag, 0);
        } else {
            EXPECT_EQ(e.messages, QStringList{message + "\nEl archivo no tiene registros."});
            EXPECT_EQ(e.flag, im.staging ? 1 : 0);
        }
        expectKept(e, 0);
    }
}
