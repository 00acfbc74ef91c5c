// A box's maximum length limits what is typed into it, never what the program shows in it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTest>

#include "platform/forms/BoxLength.h"

TEST(BoxLength, TheLengthLimitsTypingAndPastingButNeverCutsWhatTheProgramShows) {
    struct Case {
        const char* what;
        bool digitsOnly;  // the box has a validator of its own
        const char* set;  // by the program
        const char* typed;
        const char* pasted;
        const char* shown;
    };
    // A paste that would go past the limit is refused whole rather than cut: "12" plus "3456"
    // makes 6 characters against 4, so the box keeps "12", while "34" fits and gives "1234".
    const Case cases[] = {
        {"typed past the length", false, "", "123456", "", "1234"},
        {"a longer value shown", false, "-12345678.91", "", "", "-12345678.91"},
        {"pasted past the length", false, "12", "", "3456", "12"},
        {"pasted within the length", false, "12", "", "34", "1234"},
        {"its own validator still asked", true, "", "1a2b", "", "12"},
    };
    for (const Case& c : cases) {
        QLineEdit box;
        if (c.digitsOnly)
            box.setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), &box));
        // limitTypingOnly moves the length of 4 into typingLimit and raises the box's own
        // maxLength to 32767, QLineEdit's default, so setText is never cut.
        box.setMaxLength(4);
        qzui::limitTypingOnly(&box);
        EXPECT_EQ(box.maxLength(), 32767) << c.what;
        EXPECT_EQ(qzui::typingLimit(&box), 4) << c.what;
        box.setText(QString::fromLatin1(c.set));
        // The cursor is put at the end so the typed and pasted text is appended.
        box.setCursorPosition(box.text().size());
        QTest::keyClicks(&box, QString::fromLatin1(c.typed));
        // An empty paste string means the case pastes nothing.
        if (*c.pasted) {
            QApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
            box.paste();
        }
        EXPECT_EQ(box.text(), QString::fromLatin1(c.shown)) << c.what;
    }
}

// Boxes made after limitTypingOnlyEverywhere() are converted when shown, and a length set later is
// taken when the box becomes read-only; a longer value set by the program is still shown uncut.
TEST(BoxLength, EveryBoxTurnsItsLengthIntoATypingLimitOnceShownOrLocked) {
    qzui::limitTypingOnlyEverywhere();
    QWidget window;
    auto* shown = new QLineEdit(&window);
    shown->setMaxLength(2);
    window.show();
    EXPECT_EQ(shown->maxLength(), 32767);
    EXPECT_EQ(qzui::typingLimit(shown), 2);

    shown->setMaxLength(5);  // set again later: taken when the box is next locked
    shown->setReadOnly(true);
    shown->setText(QStringLiteral("123456789"));
    EXPECT_EQ(shown->text(), QStringLiteral("123456789"));
    EXPECT_EQ(qzui::typingLimit(shown), 5);
}
