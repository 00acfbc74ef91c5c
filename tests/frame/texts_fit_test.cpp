// Every form and panel the program opens shows its captions, grid headers and button texts
// whole with the fonts in use here. A form added later belongs in this walk.
#include <gtest/gtest.h>

#include <QDir>
#include <QPixmap>
#include <QStringList>
#include <functional>

#include "frame/QZ_DISP_MOD.h"
#include "frame/VAVEREZ.h"
#include "frame/WACERCA.h"
#include "frame/WFRM03.h"
#include "frame/WLEYES.h"
#include "frame/WQZABOUT.h"
#include "frame/forms/QzForm.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/TextFit.h"
#include "platform/types/Currency.h"
#include "reference/TFECVENCI.h"
#include "reference/TLOCALIDAD.h"
#include "reference/WACTIVIDADES.h"
#include "reference/WACTUALNOMEN.h"
#include "reference/WACTUALTASA.h"
#include "reference/WBANCOS.h"
#include "reference/WBANCOS2.h"
#include "reference/WLOCALIDAD.h"
#include "reference/WQZ00Z1.h"
#include "reference/WTABLAAGENTE.h"
#include "reference/WVENCIMIENTOS.h"
#include "runtime/Globals.h"
#include "support/DataFolder.h"
#include "support/FormDriver.h"

namespace {

class TextsFit : public ::testing::Test {
protected:
    void SetUp() override {
        Qz_GraphPath = QString(QZ_PICTURE_DIR) + "/";
        qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);  // the menu form's upgrade warning
        QZ_DISP_MOD::ChangeFormCount(1);             // the forms' closing never ends the program
        VAVEREZ::QZObjDsp();
        qzui::MsgBoxSeam::clear();
    }
    void TearDown() override {
        QZ_DISP_MOD::ChangeFormCount(-1);
        QzForm::discardAll();
        Qz_GraphPath.clear();
    }

    static void expectWhole(QWidget* window, const QString& name) {
        ASSERT_NE(window, nullptr) << name.toStdString();
        FormDriver::settle();
        const QStringList clipped = qzui::clippedTexts(window);
        EXPECT_TRUE(clipped.isEmpty()) << name.toStdString() << " cuts: " << clipped.join(", ").toStdString();
        // To look at: saved when QZ_SCREENSHOT_DIR names a folder.
        const QString dir = qEnvironmentVariable("QZ_SCREENSHOT_DIR");
        if (!dir.isEmpty()) window->grab().save(QDir(dir).filePath(name + ".png"));
    }

    qztest::DataFolder data;
    FormDriver driver;
};

TEST_F(TextsFit, EveryWaitingFormShowsItsTextsWhole) {
    struct Case {
        const char* name;
        std::function<void()> open;
    };
    QString mode = "INS", text;
    Integer a = 0, b = 0, c = 0, d = 0;
    Long code = 0;
    Currency cuit;
    const Case cases[] = {
        {"WACERCA", [] { WACERCA::QZObjDsp(); }},
        {"WFRM03", [] { WFRM03::QZObjDsp(); }},
        {"WLEYES", [] { WLEYES::QZObjDsp(); }},
        {"WVENCIMIENTOS", [] { WVENCIMIENTOS::QZObjDsp(); }},
        {"WLOCALIDAD", [&] { WLOCALIDAD::QZObjDsp(text, a, b, text, c); }},
        {"TLOCALIDAD", [&] { TLOCALIDAD::QZObjDsp(mode, a); }},
        {"TFECVENCI", [&] { TFECVENCI::QZObjDsp(mode, a, b, c, d); }},
        {"WACTIVIDADES", [&] { WACTIVIDADES::QZObjDsp(code, a); }},
        {"WBANCOS", [&] { WBANCOS::QZObjDsp(cuit, text, a); }},
        {"WBANCOS2", [&] { WBANCOS2::QZObjDsp(text); }},
        {"WQZ00Z1", [&] { WQZ00Z1::QZObjDsp(cuit, text); }},
        {"WTABLAAGENTE", [&] { WTABLAAGENTE::QZObjDsp(text, a, b); }},
    };
    for (const Case& k : cases) {
        const QString name = QString::fromLatin1(k.name);
        bool seen = false;
        driver.whenShown(name, [&] {
            seen = true;
            expectWhole(FormDriver::form(name), name);
            FormDriver::form(name)->UnloadForm();
        });
        mode = "INS";
        k.open();
        EXPECT_TRUE(seen) << k.name;
        EXPECT_EQ(FormDriver::form(name), nullptr) << k.name;
    }
}

TEST_F(TextsFit, TheMenuFormTheFreePanelsAndTheAboutBoxShowTheirTextsWhole) {
    expectWhole(FormDriver::form("VAVEREZ"), "VAVEREZ");
    const std::pair<const char*, std::function<void()>> free[] = {
        {"WACTUALNOMEN", [] { WACTUALNOMEN::QZObjDsp(); }},
        {"WACTUALTASA", [] { WACTUALTASA::QZObjDsp(); }},
    };
    for (const auto& [name, open] : free) {
        open();
        expectWhole(FormDriver::form(name), name);
        FormDriver::form(name)->UnloadForm();
    }
    WQZABOUT::QZObjDsp();
    expectWhole(WQZABOUT::current(), "WQZABOUT");
    WQZABOUT::current()->close();
}

}  // namespace
