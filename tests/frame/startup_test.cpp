// The main routine, the open-form counter and the shut-down.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "frame/MainForm.h"
#include "frame/QZ_DISP_MOD.h"
#include "frame/VAVEREZ.h"
#include "platform/forms/MsgBox.h"
#include "runtime/Globals.h"
#include "runtime/qz_stdfu_mod_forms.h"
#include "support/FormDriver.h"

TEST(DataPassword, SettingWithItsDefault) {
    QTemporaryDir dir;
    EXPECT_EQ(QZ_DISP_MOD::DataPassword(dir.path()), "Vq7Lm2Xe9Tz4");
    QFile f(qz_stdfu_mod::IniFileName(dir.path()));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[QZFiles]\nDataPassword=Otra-Clave 1\n");
    f.close();
    EXPECT_EQ(QZ_DISP_MOD::DataPassword(dir.path()), "Otra-Clave 1");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("[QZFiles]\nDataPassword=\n");  // an empty password would leave the file unencrypted
    f.close();
    EXPECT_EQ(QZ_DISP_MOD::DataPassword(dir.path()), "Vq7Lm2Xe9Tz4");
}

TEST(Shutdown, WaitsWhileAReportViewerIsOpenAndAtLeastOnce) {
    FormDriver d;
    int asked = 0;
    QZ_DISP_MOD::setReportViewerProbe([&] { return Long(++asked < 3 ? 1 : 0); });
    QZ_DISP_MOD::ChangeFormCount(1);
    VAVEREZ::QZObjDsp();
    QZ_DISP_MOD::ChangeFormCount(-1);
    FormDriver::form("VAVEREZ")->UnloadForm();
    QZ_DISP_MOD::setReportViewerProbe(nullptr);
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(FormDriver::endCount(), 1);
    EXPECT_FALSE(d.main().isVisible());
}

TEST(Shutdown, WithNoViewerEverOpenedItStillPausesOnce) {
    FormDriver d;
    int asked = 0;
    QZ_DISP_MOD::setReportViewerProbe([&] { ++asked; return Long(0); });
    QZ_DISP_MOD::ChangeFormCount(1);
    QZ_DISP_MOD::ChangeFormCount(-1);
    QZ_DISP_MOD::setReportViewerProbe(nullptr);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(FormDriver::endCount(), 1);
}

TEST(Shutdown, ClosingTheMainWindowWithNoFormEndsAtOnce) {
    FormDriver d;
    int asked = 0;
    QZ_DISP_MOD::setReportViewerProbe([&] { ++asked; return Long(1); });
    d.main().close();
    QZ_DISP_MOD::setReportViewerProbe(nullptr);
    EXPECT_EQ(asked, 0);  // no wait for a viewer on this path
    EXPECT_EQ(FormDriver::endCount(), 1);
}

TEST(Shutdown, CounterAboveZeroKeepsRunning) {
    FormDriver d;
    QZ_DISP_MOD::ChangeFormCount(1);
    QZ_DISP_MOD::ChangeFormCount(1);
    QZ_DISP_MOD::ChangeFormCount(-1);
    EXPECT_EQ(Qz_FormCount, 1);
    EXPECT_EQ(FormDriver::endCount(), 0);
}

TEST(OpenByName, UnknownNamesAnswerErrorCalling) {
    FormDriver d;
    FormDriver::answer(qzui::vbOK);
    QZ_DISP_MOD::OpenByName("wcontrib");  // compared with case
    EXPECT_EQ(FormDriver::takeMessages(), QStringList{" Error Calling wcontrib"});
    QZ_DISP_MOD::ChangeFormCount(1);
    QZ_DISP_MOD::OpenByName("VAVEREZ");
    EXPECT_NE(FormDriver::form("VAVEREZ"), nullptr);
}

TEST(CloseOrHelp, ZeroClosesTheMainWindowOtherSmallCodesDoNothing) {
    FormDriver d;
    QZ_DISP_MOD::CloseOrHelp(7);
    EXPECT_EQ(FormDriver::endCount(), 0);
    QZ_DISP_MOD::CloseOrHelp(0);
    EXPECT_EQ(FormDriver::endCount(), 1);
}
