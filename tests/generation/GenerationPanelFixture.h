// Shared pieces of the generation panels' tests: the worked return on a real data file, the
// import folder (where the folder choosers start) inside the data folder, the printer turned
// into a PDF file, and the panels' boxes read back as texts.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>

#include "platform/forms/MsgBox.h"
#include "platform/report/JobOutput.h"
#include "platform/system/Settings.h"
#include "support/FormDriver.h"
#include "support/ReturnFixture.h"

namespace generation_test {

class PanelFixture : public ::testing::Test {
protected:
    PanelFixture() {
        folder = data.folder().root() + "/Salida";
        QDir().mkpath(folder);
        ini = data.folder().root() + "/generation.ini";
        QFile f(ini);
        if (f.open(QIODevice::WriteOnly)) f.write(("[Folders]\nImportFolder=" + folder + "\n").toUtf8());
        f.close();
        qzsys::UseSettingsFile(ini);
        qzrpt::PrinterSeam::redirectToPdf(data.folder().root() + "/printed.pdf");
        key = data.addWorkedReturn();
    }
    ~PanelFixture() override {
        qzrpt::PrinterSeam::clear();
        qzsys::UseSettingsFile(QString());
        qzui::MsgBoxSeam::clear();
    }

    static QString text(const QString& form, const char* box) {
        return FormDriver::control<QLineEdit>(form, QString::fromLatin1(box))->text().trimmed();
    }
    bool fileIn(const QString& name) const { return QFile::exists(QDir(folder).filePath(name)); }
    // A taxpayer with one activity and the return of March 2013 whose balance is `total`.
    qztest::ReturnKey addTaxpayerWithReturn(int64_t cuitDigits, const QString& name, const char* total,
                                            const qztest::Fields& extra = {}, bool activity = true) {
        const qztest::ReturnKey k{qztest::cuitOf(cuitDigits), 2013, 3, 0};
        qztest::Fields fields = extra;
        fields.append({QStringLiteral("IbRazon"), name});
        data.addTaxpayer(k.cuit, fields);
        if (activity) data.addActivity(k.cuit, 1, 620100);
        data.addHeader(k, {{"DJMTotal", qztest::money(total)}, {"DJMDepTotal", qztest::money(total)}});
        return k;
    }

    qztest::ReturnFixture data;
    FormDriver d;
    QString folder, ini;
    qztest::ReturnKey key;
};

}  // namespace generation_test
