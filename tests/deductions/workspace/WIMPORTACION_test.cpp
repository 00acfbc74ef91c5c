// The import panel driven through its widgets: the return shown in locked boxes, Continuar
// without a choice, and an import of a retentions file chosen through the dialog seam with
// its progress in status panel 3.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include "deductions/workspace/WIMPORTACION.h"
#include "frame/MainForm.h"
#include "platform/forms/MsgBox.h"
#include "runtime/QZCMDDLG_MOD.h"
#include "support/FormDriver.h"
#include "CertificateImportData.h"

namespace {

using namespace certificate_test;
// The import panel's form name, used to find its boxes and buttons.
const char* const ImportPanel = "WIMPORTACION";

TEST(ImportPanel, ContinuarImportsTheTickedFileAndTheProgressShowsItsCount) {
    qztest::ReturnFixture data;
    addImportData(data);
    addAgent(data, "RB-Ñ", "RB");
    // The return already holds retention 1, so the 12 imported ones bring the count of the
    // return's retention numbers to 13.
    data.addReturnRow("IBDJRETEN", june(), {{"DJRETNro", 1}, {"DJRETAgente", "RB-001"}, {"DJRETNCons", 1}});
    QTemporaryDir dir;
    // The accented file name shows that a path outside plain ASCII reaches the import.
    const QString path = dir.filePath("Retenciones áéí.txt");
    QByteArray bytes = fileOf(retentions(12));
    // The file's agent code is replaced by a quoted one written in single-byte Windows-1252 text;
    // the test expects the import to end with no errors on that file.
    bytes.replace("RB-001", "\"RB-\xD1\"");  // Windows-1252
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();

    FormDriver d;
    FormDriver::keepProgramOpen();
    QStringList boxes, noChoice, done;
    QString progress;
    bool retTicked = true, perTicked = true;
    d.whenShown(ImportPanel, [&] {
        for (const char* name :
             {"edtQZVIbCuit", "edtQZVIbRazon", "edtQZVDJMMes", "edtQZVDJMAno", "edtQZVDJMSec"}) {
            auto* box = FormDriver::control<QLineEdit>(ImportPanel, name);
            boxes << box->text();
            EXPECT_TRUE(box->isReadOnly());
        }
        retTicked = FormDriver::control<QCheckBox>(ImportPanel, "chkQZVXopcret")->isChecked();
        perTicked = FormDriver::control<QCheckBox>(ImportPanel, "chkQZVXopcper")->isChecked();
        // With neither option ticked, Continuar shows a message; the queued OK answers it.
        FormDriver::answer(qzui::vbOK);
        FormDriver::click(ImportPanel, "Btn_continuar");
        noChoice = FormDriver::takeMessages();

        FormDriver::click(ImportPanel, "chkQZVXopcret");
        // Ticking retentions alone makes Continuar ask for the file, which the dialog seam gives,
        // and the answer then closes the closing message.
        QZCMDDLG_MOD::DialogSeam::queueFile(path);
        FormDriver::answer(qzui::vbOK);
        FormDriver::click(ImportPanel, "Btn_continuar");
        done = FormDriver::takeMessages();
        // Status panel 3 keeps the last progress text, the retention count of 12.
        progress = d.main().panelText(3);
        FormDriver::click(ImportPanel, "Btn_cancel");
    });
    Currency cuit = Cuit;
    // The name is passed in lower case and shown in upper case in the locked box.
    QString name = "contribuyente de prueba";
    Integer year = 2013, month = 6, sequence = 0;
    WIMPORTACION::QZObjDsp(cuit, name, year, month, sequence);

    EXPECT_EQ(boxes, (QStringList{"20-12345678-9", "CONTRIBUYENTE DE PRUEBA", "6", "2013", "0"}));
    EXPECT_FALSE(retTicked);
    EXPECT_FALSE(perTicked);
    EXPECT_EQ(noChoice, QStringList{"No Selecciono Opción"});
    EXPECT_EQ(done, QStringList{"Incorporado.Sin Errores de Importación"});
    EXPECT_EQ(progress, "RETENCIONES        12");
    EXPECT_EQ(data.numbersOfReturn("IBDJRETEN", "DJRETNro", june()).size(), 13);
    EXPECT_EQ(cuit, Cuit);
    // CUIT and sequence are passed by reference, and the import leaves both as they were.
    EXPECT_EQ(sequence, 0);
}

}  // namespace
