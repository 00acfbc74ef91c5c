// Qt speaks Spanish as the program sets it up at start-up (the tests' entry makes the same
// call): the file dialog, Qt's own warnings and the calendar; numbers keep their own form.
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <clocale>
#include <string>

#include "platform/system/Spanish.h"

// The Spanish set-up is applied again at the top of each test, so each test passes on its own
// whatever order the tests run in.
TEST(Spanish, TheFileDialogLabelsAndButtonsAreSpanish) {
    qzsys::useSpanish();
    QFileDialog dialog(nullptr, QString(), QDir::tempPath());
    // Qt's own widget dialog is forced because the labels and the button box below are looked up
    // by the object names that dialog gives its children.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    const auto* lookIn = dialog.findChild<QLabel*>("lookInLabel");
    const auto* fileName = dialog.findChild<QLabel*>("fileNameLabel");
    const auto* fileType = dialog.findChild<QLabel*>("fileTypeLabel");
    // Stops the test before a label that was not found can be dereferenced.
    ASSERT_TRUE(lookIn && fileName && fileType);
    EXPECT_EQ(lookIn->text(), "Ver en:");
    EXPECT_EQ(fileName->text(), "&Nombre de fichero:");
    EXPECT_EQ(fileType->text(), "Ficheros de tipo:");
    const auto* buttons = dialog.findChild<QDialogButtonBox*>("buttonBox");
    ASSERT_TRUE(buttons);
    EXPECT_EQ(buttons->button(QDialogButtonBox::Open)->text(), "&Abrir");
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), "Cancelar");
}

TEST(Spanish, TheFolderBrowserNamesAFolderInSpanish) {
    qzsys::useSpanish();
    QFileIconProvider icons;
    EXPECT_EQ(icons.type(QFileInfo(QDir::tempPath())), "Carpeta");
}

TEST(Spanish, QtsOwnWarningIsSpanish) {
    qzsys::useSpanish();
    // The English source text is looked up under Qt's "QFileDialog" context, so this passes only
    // when Qt's own translation catalogue is loaded. Either of two Spanish wordings is accepted.
    const QString text = QCoreApplication::translate(
        "QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.");
    EXPECT_TRUE(text.contains("no encontrado") || text.contains("no se encontr")) << text.toStdString();
}

TEST(Spanish, TheCalendarNamesMonthsAndDaysInSpanishAndStartsTheWeekOnMonday) {
    qzsys::useSpanish();
    QCalendarWidget calendar;
    // QLocale numbers months and weekdays from 1, so month 3 is March and day 1 is Monday.
    EXPECT_EQ(calendar.locale().monthName(3), "marzo");
    EXPECT_EQ(calendar.locale().dayName(1), "lunes");
    EXPECT_EQ(calendar.firstDayOfWeek(), Qt::Monday);
}

TEST(Spanish, NumbersWrittenAsTextKeepThePointAndTheCLibraryStaysC) {
    qzsys::useSpanish();
    EXPECT_EQ(QString::number(1234.5, 'f', 2), "1234.50");
    EXPECT_EQ(QString("%1").arg(2.5), "2.5");
    char buffer[16];
    // snprintf follows the C library's LC_NUMERIC category, so "3.25" with a point holds only
    // while that category stays "C" after useSpanish.
    std::snprintf(buffer, sizeof buffer, "%.2f", 3.25);
    EXPECT_STREQ(buffer, "3.25");
}

TEST(Spanish, TheSystemLocaleIsSpanishOnlyWhileTheApplicationIsMade) {
    // The C locale and LC_ALL as the test found them are saved here and put back after the loop,
    // so the tests that follow run in the same environment.
    const std::string cLocale = std::setlocale(LC_ALL, nullptr);
    const bool hadAll = qEnvironmentVariableIsSet("LC_ALL");
    const QByteArray all = qgetenv("LC_ALL");
    // The empty entry stands for LC_ALL being unset. In both runs the guard must show es_AR.UTF-8
    // while it lives and leave exactly the previous state behind, an unset variable included.
    for (const char* user : {"", "fr_FR.UTF-8"}) {
        if (*user)
            qputenv("LC_ALL", user);
        else
            qunsetenv("LC_ALL");
        {
            qzsys::SpanishSystemLocale spanish;
            EXPECT_EQ(qgetenv("LC_ALL"), "es_AR.UTF-8");
        }
        // The programs this one starts get the user's own settings back.
        EXPECT_EQ(qEnvironmentVariableIsSet("LC_ALL"), *user != 0) << user;
        // The French value must come back byte for byte. In the unset case the variable must stay
        // absent, not merely empty, as the line above already checks.
        EXPECT_EQ(qgetenv("LC_ALL"), QByteArray(user));
        // After the guard is gone, the C library's number category must be "C" again, whatever
        // LC_ALL holds.
        EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    }
    if (hadAll)
        qputenv("LC_ALL", all);
    else
        qunsetenv("LC_ALL");
    // The whole C locale is restored from the name saved before the loop.
    std::setlocale(LC_ALL, cLocale.c_str());
    // The application object of this program took Spanish as the system's locale.
    EXPECT_EQ(QLocale::system().name(), "es_AR");
}
