// The report-parameter prompt, driven through its real widgets while it is shown.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "runtime/AskDia2.h"
#include "runtime/qz_askm_mod.h"

using namespace qz_askm_mod;

namespace {

// The listings' one parameter: the destination.
struct Destination {
    // This is one row of type 2, length 1 and kind 1. The bar-separated label gives the prompt and
    // then the choices, and N is the value handed in.
    QList<Integer> types{2}, lengths{1}, kinds{1};
    QStringList labels{"Seleccione destino|Pantalla|Impresora|Archivo"};
    QStringList values{"N"};
    QStringList pictures{"!"};
    Integer cancelled = 0;

    // This passes count 1 and the title. The lists are changed in place, so values, labels and
    // cancelled show what the prompt left.
    void ask(const QString& title = "Importa") {
        AskParameters(1, title, types, lengths, labels, values, pictures, kinds, cancelled);
    }
};

class AskParametersTest : public ::testing::Test {
protected:
    // Each test starts with no queued steps, and TearDown fails if one was left unused.
    void SetUp() override { AskSeam::clear(); }
    void TearDown() override { EXPECT_EQ(AskSeam::pending(), 0) << "a queued step was not used"; }
};

}  // namespace

TEST(NextPart, SplitsAtTheFirstBar) {
    struct Case {
        const char* text;
        const char* part;
        const char* rest;
    };
    // NextPart returns the text before the first bar and leaves the rest in its argument. With no
    // bar, the whole text is returned and the rest is empty; with a leading bar, the part returned
    // is empty.
    const Case cases[] = {
        {"Seleccione destino|Pantalla|Impresora", "Seleccione destino", "Pantalla|Impresora"},
        {"Archivo", "Archivo", ""},
        {"", "", ""},
        {"|x", "", "x"},
        {"a|", "a", ""},
    };
    for (const Case& c : cases) {
        QString text = c.text;
        EXPECT_EQ(NextPart(text), c.part) << c.text;
        EXPECT_EQ(text, c.rest) << c.text;
    }
}

TEST_F(AskParametersTest, OkWithTheChoiceUntouchedAnswersScreen) {
    Destination d;
    AskSeam::queueStep([](AskDia2& dialog) {
        // The dialog name is QZ_ASK plus the title plus the row count, here QZ_ASKImporta1.
        EXPECT_EQ(dialog.objectName(), "QZ_ASKImporta1");
        EXPECT_EQ(dialog.windowTitle(), "Importa");
        EXPECT_EQ(dialog.AskLabel(0)->text(), "Seleccione destino");
        QComboBox* combo = dialog.AskCombo(0);
        EXPECT_TRUE(combo->isVisible());
        // A kind-1 row shows the combo and hides the text box. The combo starts at index 0
        // whatever value is handed in.
        EXPECT_FALSE(dialog.AskTBox(0)->isVisible());
        ASSERT_EQ(combo->count(), 3);
        EXPECT_EQ(combo->itemText(0), "Pantalla");
        EXPECT_EQ(combo->itemText(1), "Impresora");
        EXPECT_EQ(combo->itemText(2), "Archivo");
        EXPECT_EQ(combo->currentIndex(), 0);
        EXPECT_EQ(dialog.AskTBox(0)->text(), "N") << "the value handed in goes only to the hidden box";
        // Button 0 accepts: index 0 answers SCR, and the label is left empty.
        QTest::mouseClick(dialog.AskBtn(0), Qt::LeftButton);
    });
    d.ask();
    EXPECT_EQ(d.cancelled, 0);
    EXPECT_EQ(d.values[0], "SCR");
    EXPECT_EQ(d.labels[0], "") << "the label text was consumed building the choice";
}

TEST_F(AskParametersTest, TheChoiceAnswersByItsPlace) {
    struct Case {
        int downs;
        const char* answer;
    };
    for (const Case c : {Case{0, "SCR"}, Case{1, "PRN"}, Case{2, "FIL"}}) {
        Destination d;
        // c is captured by value. Each Down moves one place and Return on the dialog accepts,
        // giving SCR, PRN or FIL for places 0, 1 and 2.
        AskSeam::queueStep([c](AskDia2& dialog) {
            for (int i = 0; i < c.downs; ++i) QTest::keyClick(dialog.AskCombo(0), Qt::Key_Down);
            QTest::keyClick(&dialog, Qt::Key_Return);
        });
        d.ask();
        EXPECT_EQ(d.cancelled, 0) << c.answer;
        EXPECT_EQ(d.values[0], c.answer);
    }
}

TEST_F(AskParametersTest, CancelEscapeAndCloseLeaveTheValues) {
    // Button 1, Escape and closing the window all answer cancelled -1 and leave the value N
    // untouched.
    const std::function<void(AskDia2&)> ways[] = {
        [](AskDia2& d) { QTest::mouseClick(d.AskBtn(1), Qt::LeftButton); },
        [](AskDia2& d) { QTest::keyClick(&d, Qt::Key_Escape); },
        [](AskDia2& d) { d.close(); },
    };
    for (const auto& way : ways) {
        Destination d;
        AskSeam::queueStep(way);
        d.ask();
        EXPECT_EQ(d.cancelled, -1);
        EXPECT_EQ(d.values[0], "N");
    }
}

TEST_F(AskParametersTest, KeyFilterByTypeAndPicture) {
    struct Case {
        Integer type;
        Integer length;
        const char* picture;
        const char* typed;
        const char* result;
    };
    // Type 0 keeps digits, minus and point, so a-1b2.5x gives -12.5, and type 1 keeps digits and
    // slashes. With type 2, a picture of ! or @! uppercases, but !! with a length of 3 does not.
    // The length caps typing at 3 characters.
    const Case cases[] = {
        {0, 10, "", "a-1b2.5x", "-12.5"},
        {1, 10, "", "12/05/2024x", "12/05/2024"},
        {2, 1, "!", "a", "A"},
        {2, 10, "@!", "abc", "ABC"},
        {2, 3, "!!", "abc", "abc"},  // the run of "!" is shorter than the box
        {2, 3, "", "ab c", "ab "},   // the maximum length holds
    };
    for (const Case& c : cases) {
        // Kind 0 makes a plain text-box row.
        QList<Integer> types{c.type}, lengths{c.length}, kinds{0};
        QStringList labels{"Valor"}, values{""}, pictures{c.picture};
        Integer cancelled = 0;
        // The step captures the case by reference; it runs inside AskParameters while c is still
        // alive.
        AskSeam::queueStep([&](AskDia2& dialog) {
            QLineEdit* box = dialog.AskTBox(0);
            EXPECT_TRUE(box->isVisible());
            EXPECT_FALSE(dialog.AskCombo(0)->isVisible());
            EXPECT_EQ(dialog.AskLabel(0)->text(), "Valor");
            QTest::keyClicks(box, c.typed);
            QTest::mouseClick(dialog.AskBtn(0), Qt::LeftButton);
        });
        AskParameters(1, "Prueba", types, lengths, labels, values, pictures, kinds, cancelled);
        EXPECT_EQ(cancelled, 0) << c.typed;
        EXPECT_EQ(values[0], c.result) << c.typed;
    }
}

TEST_F(AskParametersTest, RowsAreLaidOutDownTheDialogInTabOrder) {
    // There are three rows: two text boxes of lengths 8 and 5, and a choice. Only the third label
    // has bars.
    QList<Integer> types{2, 0, 2}, lengths{8, 5, 1}, kinds{0, 0, 1};
    QStringList labels{"Nombre", "Importe", "Destino|Pantalla|Impresora|Archivo"},
        values{"PEREZ", "10", "SCR"};
    QStringList pictures{"", "", "!"};
    Integer cancelled = 0;
    AskSeam::queueStep([](AskDia2& dialog) {
        EXPECT_EQ(dialog.objectName(), "QZ_ASKListad3") << "the first 8 characters of the title, trimmed";
        const int h = dialog.AskTBox(0)->height();
        // Text boxes start at 4000/15 = 266.67, rounded to 267, and labels at 800/15 = 53.33,
        // rounded to 53. The first row's top equals one box height h, and each later row is 1.5 h
        // lower, at 2.5 h and 4 h.
        EXPECT_EQ(dialog.AskTBox(0)->x(), qRound(4000 / 15.0));
        EXPECT_EQ(dialog.AskLabel(1)->x(), qRound(800 / 15.0));
        EXPECT_EQ(dialog.AskTBox(0)->y(), h);
        EXPECT_NEAR(dialog.AskTBox(1)->y(), 2.5 * h, 1);
        EXPECT_NEAR(dialog.AskCombo(2)->y(), 4 * h, 1);
        // The buttons sit below the last row and inside the dialog.
        EXPECT_GT(dialog.AskBtn(0)->y(), dialog.AskCombo(2)->y() + dialog.AskCombo(2)->height());
        EXPECT_LE(dialog.AskBtn(0)->y() + dialog.AskBtn(0)->height(), dialog.height());
        EXPECT_LT(dialog.AskTBox(1)->width(), dialog.AskTBox(0)->width()) << "a box as wide as its length";

        // The first box has the focus with its text selected; Tab goes down the rows.
        QApplication::processEvents();
        EXPECT_EQ(dialog.focusWidget(), dialog.AskTBox(0));
        EXPECT_EQ(dialog.AskTBox(0)->selectedText(), "PEREZ");
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(dialog.focusWidget(), dialog.AskTBox(1));
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(dialog.focusWidget(), dialog.AskCombo(2));
        // The combo starts at place 0, so one Down answers PRN. The text rows keep PEREZ and 10.
        QTest::keyClick(dialog.AskCombo(2), Qt::Key_Down);
        QTest::mouseClick(dialog.AskBtn(0), Qt::LeftButton);
    });
    AskParameters(3, "  Listado de percepciones", types, lengths, labels, values, pictures, kinds, cancelled);
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(values, (QStringList{"PEREZ", "10", "PRN"}));
    EXPECT_EQ(labels[0], "Nombre") << "only a choice's label is consumed";
}

TEST_F(AskParametersTest, QueuedAnswersFillTheRowsIn) {
    Destination d;
    // queueAnswers fills the rows in without a step, and queueCancel answers as a cancel.
    AskSeam::queueAnswers({"FIL"});
    d.ask();
    EXPECT_EQ(d.cancelled, 0);
    EXPECT_EQ(d.values[0], "FIL");
    Destination again;
    AskSeam::queueCancel();
    again.ask();
    EXPECT_EQ(again.cancelled, -1);
}

TEST_F(AskParametersTest, AnUnansweredPromptUnderTestIsReportedAndCancelled) {
    QStringList reported;
    // With nothing queued, the handler gets the title and the prompt answers as cancelled with N
    // kept. The handler is then set to one that fails the test, so later unexpected prompts are
    // not silent.
    AskSeam::setUnexpectedHandler([&](const QString& title) { reported << title; });
    Destination d;
    d.ask("Percepciones");
    AskSeam::setUnexpectedHandler([](const QString& title) {
        ADD_FAILURE() << "unexpected report-parameter prompt: " << title.toStdString();
    });
    EXPECT_EQ(d.cancelled, -1);
    EXPECT_EQ(d.values[0], "N");
    EXPECT_EQ(AskSeam::unexpected(), 1);
    EXPECT_EQ(reported, QStringList{"Percepciones"});
}
