// The about, legal-documents and links panels as the user sees them, with the shipped
// pictures on their buttons. Saved when QZ_SCREENSHOT_DIR names a folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QPushButton>

#include "frame/MainForm.h"
#include "frame/QZ_DISP_MOD.h"
#include "frame/VAVEREZ.h"
#include "runtime/Globals.h"
#include "support/FormDriver.h"
#include "BuildPaths.h"

TEST(Screenshot, AboutLegalAndLinksPanelsWithTheirPictures) {
    Qz_GraphPath = QString(QZ_PICTURE_DIR) + "/";
    const QString dir = qEnvironmentVariable("QZ_SCREENSHOT_DIR");
    FormDriver d;
    FormDriver::openMenuForm();
    struct Case {
        const char* id;
        const char* form;
        const char* file;
        QStringList buttons;
    };
    const Case cases[] = {
        {"Id_normativa",
         "WLEYES",
         "legal-panel.png",
         {"Btn_codigo", "Btn_ley", "Btn_decreto", "Btn_resolucion", "Btn_estructura1", "Btn_estructura",
          "Btn_cancel"}},
        {"Id_links_de_utilidad", "WFRM03", "links-panel.png", {"Btn1", "Btn2", "Btn3", "Btn4", "Btn_cancel"}},
        {"Id_a_cerca", "WACERCA", "about-panel.png", {"Btn_cancel"}},
    };
    for (const Case& c : cases) {
        bool shown = false;
        d.whenShown(c.form, [&] {
            shown = true;
            FormDriver::settle();
            for (const QString& b : c.buttons) {
                auto* button = FormDriver::control<QPushButton>(c.form, b);
                ASSERT_NE(button, nullptr);
                EXPECT_FALSE(button->icon().isNull()) << c.form << " " << b.toStdString();
                EXPECT_TRUE(button->isVisible()) << c.form << " " << b.toStdString();
            }
            const QPixmap shot = d.main().grab();
            EXPECT_FALSE(shot.isNull());
            if (!dir.isEmpty()) shot.save(QDir(dir).filePath(c.file));
            FormDriver::click(c.form, "Btn_cancel");
        });
        d.main().routeCommand(c.id);
        EXPECT_TRUE(shown) << c.form;
        EXPECT_EQ(FormDriver::form(c.form), nullptr) << c.form;
    }
    Qz_GraphPath.clear();
}
