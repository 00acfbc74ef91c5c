// The input half of the form helpers: the numeric-box conversions with their clamping and beep,
// reading back picture-formatted numbers, the floors, the mode captions, and the focus,
// Tab and locking helpers on real widgets.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <cmath>

#include "PrintQt.h"
#include "platform/system/Beep.h"
#include "runtime/QZ_AXFUN.h"

namespace {

using qzsys::BeepSeam;

// Currency stores its value as a whole number of ten-thousandths; llround keeps 12.34 * 10000 from
// cutting to 123399.
int64_t raw(double v) {
    return static_cast<int64_t>(std::llround(v * 10000.0));
}

struct CurrencyCase {
    const char* text;
    int length;
    int decimals;
    double expected;
    bool beeps;
};

// Text that is not wholly a number gives 0 silently; numbers in range are cut, not rounded, to the
// decimals; numbers outside are clamped to the largest that fits and beep once, infinities
// included; commas count only before the point, so "1.5,0" is no number.
const CurrencyCase currencyCases[] = {
    {"", 11, 2, 0, false},
    {"   ", 11, 2, 0, false},
    {"abc", 11, 2, 0, false},
    {"12a", 11, 2, 0, false},
    {"1.2.3", 11, 2, 0, false},
    {"-", 11, 2, 0, false},
    {".", 11, 2, 0, false},
    {",", 11, 2, 0, false},
    {"1.5,0", 11, 2, 0, false},  // thousands separator after the decimal point
    {"123456789.5", 11, 2, 99999999.99, true},
    {"-10000000", 11, 2, -9999999.99, true},
    {"-9999999.99", 11, 2, -9999999.99, false},
    {"99999999.99", 11, 2, 99999999.99, false},
    {"99999999.999", 11, 2, 99999999.99, false},  // cut, not rounded up past the bound
    {"12.349", 11, 2, 12.34, false},
    {"-1.239", 11, 2, -1.23, false},
    {"1,234.5", 11, 2, 1234.5, false},
    {"1,234,567.891", 11, 2, 1234567.89, false},
    {"  42 ", 11, 2, 42, false},
    {"+7.5", 11, 2, 7.5, false},
    {".5", 11, 2, 0.5, false},
    {"-0.001", 11, 2, 0, false},
    {"1e3", 11, 2, 1000, false},
    {"1e999", 11, 2, 99999999.99, true},
    {"-1e999", 11, 2, -9999999.99, true},
    {"20123456789", 11, 0, 20123456789.0, false},  // a CUIT comes back unchanged
    {"201234567890", 11, 0, 99999999999.0, true},
    {"12.9", 11, 0, 12, false},
    {"999.99", 5, 2, 99.99, true},
    {"99.99", 5, 2, 99.99, false},
    {"-9.99", 5, 2, -9.99, false},
    {"-10", 5, 2, -9.99, true},
    {"1234567", 7, 2, 9999.99, true},
    {"9999999999999", 13, 0, 9999999999999.0, false},
    {"10000000000000", 13, 0, 9999999999999.0, true},
    {"-999999999999", 13, 0, -999999999999.0, false},
    {"-1000000000000", 13, 0, -999999999999.0, true},
};

// The seam is reset per case, so its count holds only that conversion's beeps.
TEST(QzAxfunConversions, TextToCurrencyCutsClampsAndBeeps) {
    for (const auto& c : currencyCases) {
        BeepSeam::reset();
        const Currency v = QZ_AXFUN::TextToCurrency(QString::fromUtf8(c.text), c.length, c.decimals);
        EXPECT_EQ(v.raw(), raw(c.expected)) << c.text << " (" << c.length << "," << c.decimals << ")";
        EXPECT_EQ(BeepSeam::count(), c.beeps ? 1 : 0) << c.text;
    }
}

// Under three locales the text is read with comma for thousands and point for decimals; EXPECT
// failures do not leave the loop, so the saved default is always restored.
TEST(QzAxfunConversions, SeparatorsDoNotDependOnTheLocale) {
    const QLocale saved;
    for (const QLocale& locale :
         {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::Spanish, QLocale::Argentina),
          QLocale(QLocale::English, QLocale::UnitedStates)}) {
        QLocale::setDefault(locale);
        EXPECT_EQ(QZ_AXFUN::TextToCurrency("1,234.5", 11, 2).raw(), raw(1234.5))
            << locale.name().toStdString();
        EXPECT_DOUBLE_EQ(QZ_AXFUN::TextToDouble("1,234.5", 18, 2), 1234.5);
        EXPECT_EQ(QZ_AXFUN::TextToLong("1,234", 8), 1234);
    }
    QLocale::setDefault(saved);
}

struct WholeCase {
    const char* text;
    int length;
    int64_t expected;
    bool beeps;
};

TEST(QzAxfunConversions, TextToIntegerRoundsClampsAndRefusesOverflow) {
    const WholeCase cases[] = {
        {"", 4, 0, false},        {"x", 4, 0, false},         {"12345", 4, 9999, true},
        {"-1000", 4, -999, true}, {"-999", 4, -999, false},   {"-1", 1, 0, true},
        {"9", 1, 9, false},       {"10", 1, 9, true},         {"40000", 4, 0, false},
        {"40000", 2, 0, false},   {"32767", 5, 32767, false}, {"32767.5", 5, 0, false},
        {"2.5", 4, 2, false},     {"3.5", 4, 4, false},       {"-2.5", 4, -2, false},
        {"2.51", 4, 3, false},    {"1,000", 4, 1000, false},  {"99", 2, 99, false},
        {"100", 2, 99, true},     {"-10", 2, -9, true},
    };
    for (const auto& c : cases) {
        BeepSeam::reset();
        EXPECT_EQ(QZ_AXFUN::TextToInteger(c.text, c.length, 0), c.expected) << c.text << " len " << c.length;
        EXPECT_EQ(BeepSeam::count(), c.beeps ? 1 : 0) << c.text;
    }
}

// Same bounds by length, with 32 bits as the limit: "3000000000" is past it and gives 0 without a
// beep.
TEST(QzAxfunConversions, TextToLongClampsToItsLength) {
    const WholeCase cases[] = {
        {"123456", 5, 99999, true},       {"-99999", 5, -9999, true},       {"-9999", 5, -9999, false},
        {"12345678", 8, 12345678, false}, {"123456789", 8, 99999999, true}, {"3000000000", 8, 0, false},
        {"999999", 6, 999999, false},     {"1000000", 6, 999999, true},     {"", 6, 0, false},
    };
    for (const auto& c : cases) {
        BeepSeam::reset();
        EXPECT_EQ(QZ_AXFUN::TextToLong(c.text, c.length), c.expected) << c.text;
        EXPECT_EQ(BeepSeam::count(), c.beeps ? 1 : 0) << c.text;
    }
}

// With 0 decimals the fraction is cut toward zero, so -12.9 gives -12; 1e18 is one past 18 nines
// and clamps with a beep.
TEST(QzAxfunConversions, TextToDoubleAndSingle) {
    struct Case {
        const char* text;
        int length, decimals;
        double expected;
        bool beeps;
    };
    const Case cases[] = {
        {"123456789012345678", 18, 0, 123456789012345678.0, false},
        {"1e18", 18, 0, 1e18 - 1, true},
        {"12.9", 18, 0, 12, false},
        {"-12.9", 18, 0, -12, false},
        {"", 18, 0, 0, false},
        {"1,234.567", 10, 2, 1234.56, false},
        {"1e400", 10, 2, 9999999.99, true},
    };
    for (const auto& c : cases) {
        BeepSeam::reset();
        EXPECT_DOUBLE_EQ(QZ_AXFUN::TextToDouble(c.text, c.length, c.decimals), c.expected) << c.text;
        EXPECT_EQ(BeepSeam::count(), c.beeps ? 1 : 0) << c.text;
    }
    BeepSeam::reset();
    // "123.4" needs 6 characters with 2 decimals, more than 5, so it clamps to 99.99, the only
    // beep of the two.
    EXPECT_FLOAT_EQ(QZ_AXFUN::TextToSingle("12.349", 5, 2), 12.34f);
    EXPECT_FLOAT_EQ(QZ_AXFUN::TextToSingle("123.4", 5, 2), 99.99f);
    EXPECT_EQ(BeepSeam::count(), 1);
}

// Each loose conversion beeps once for a value out of range but returns it, still cut to its
// decimals: 123456789.567 becomes 123456789.56.
TEST(QzAxfunConversions, LooseVersionsBeepButKeepTheValue) {
    BeepSeam::reset();
    EXPECT_EQ(QZ_AXFUN::TextToIntegerLoose("12345", 4), 12345);
    EXPECT_EQ(QZ_AXFUN::TextToLongLoose("-123456", 5), -123456);
    EXPECT_EQ(QZ_AXFUN::TextToCurrencyLoose("123456789.567", 11, 2).raw(), raw(123456789.56));
    EXPECT_DOUBLE_EQ(QZ_AXFUN::TextToDoubleLoose("123456789.567", 11, 2), 123456789.56);
    EXPECT_FLOAT_EQ(QZ_AXFUN::TextToSingleLoose("-123.4", 5, 2), -123.4f);
    EXPECT_EQ(BeepSeam::count(), 5);
    // Inside the range nothing beeps; not a number is still 0.
    EXPECT_EQ(QZ_AXFUN::TextToIntegerLoose("12", 4), 12);
    EXPECT_EQ(QZ_AXFUN::TextToCurrencyLoose("x", 11, 2).raw(), 0);
    EXPECT_EQ(BeepSeam::count(), 5);
}

// Digits are read position by position against the picture, its literals such as - and / dropped,
// and characters past the picture's length are not read.
TEST(QzAxfunConversions, UnformatNumberReadsPictureFormattedText) {
    struct Case {
        const char* text;
        const char* picture;
        double expected;
    };
    const Case cases[] = {
        {"20-12345678-9", "00-00000000-0;-0-00000000-0", 20123456789.0},
        {"30-70000000-1", "00-00000000-0", 30700000001.0},
        {"1234.50", "######0.00;-#####0.00", 1234.5},
        {"-12.50", "#0.00;-0.00", -12.5},
        {"5.00", "#0.00", 5},
        {"1,234.50", "#,##0.00", 1234.5},
        {"12/03/2013", "00/00/0000", 12032013},
        {"", "00-00000000-0", 0},
        {"abc", "000", 0},
        {"123456", "000", 123},  // text beyond the picture is ignored
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(QZ_AXFUN::UnformatNumber(c.text, c.picture), c.expected)
            << c.text << " " << c.picture;
}

// The floors cut toward minus infinity, so -1.25 to one decimal is -1.3; FloorCurrency works on
// the raw ten-thousandths, -12500 becoming -13000.
TEST(QzAxfunConversions, FloorsCutTowardMinusInfinity) {
    EXPECT_DOUBLE_EQ(QZ_AXFUN::FloorDouble(1.239, 2), 1.23);
    EXPECT_DOUBLE_EQ(QZ_AXFUN::FloorDouble(-1.25, 1), -1.3);
    EXPECT_DOUBLE_EQ(QZ_AXFUN::FloorDouble(1.23, 2), 1.23);  // no loss to the double's rounding
    EXPECT_DOUBLE_EQ(QZ_AXFUN::FloorDouble(7, 0), 7);
    EXPECT_FLOAT_EQ(QZ_AXFUN::FloorSingle(2.5f, 0), 2.0f);
    EXPECT_EQ(QZ_AXFUN::FloorCurrency(Currency::fromRaw(12390), 2).raw(), 12300);
    EXPECT_EQ(QZ_AXFUN::FloorCurrency(Currency::fromRaw(-12500), 1).raw(), -13000);
    EXPECT_EQ(QZ_AXFUN::FloorCurrency(Currency::fromRaw(-12000), 1).raw(), -12000);
    EXPECT_EQ(QZ_AXFUN::FloorCurrency(Currency::fromRaw(12345), 4).raw(), 12345);
}

// Languages 1 to 5 map an unknown mode to their display caption, language 0 returns a known code
// itself and "DSP" otherwise, and any language outside 0 to 5 gives an empty caption.
TEST(QzAxfunCaptions, ModeCaptionTable) {
    struct Case {
        int language;
        const char* mode;
        const char* expected;
    };
    const Case cases[] = {
        {2, "INS", "Inserta"},    {2, "UPD", "Actualiza"},  {2, "DLT", "Elimina"},
        {2, "DSP", "Visualizar"}, {2, "XYZ", "Visualizar"}, {1, "INS", "Add"},
        {1, "XYZ", "Display"},    {0, "UPD", "UPD"},        {0, "abc", "DSP"},
        {3, "DLT", "Eliminar"},   {4, "UPD", "Variazione"}, {5, "INS", "新増"},
        {5, "DSP", "顕示"},       {2, "ins", "Visualizar"},  // codes compare exactly
        {6, "INS", ""},           {-1, "INS", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QZ_AXFUN::ModeCaption(c.language, c.mode), QString::fromUtf8(c.expected))
            << c.language << c.mode;
}

// A shown, active window with input controls, for the focus helpers.
class FocusForm : public ::testing::Test {
protected:
    // Focus is given only inside the active window, so SetUp waits for activation; every child is
    // parented to the form, which deletes them.
    void SetUp() override {
        auto* layout = new QVBoxLayout(&form);
        for (const char* name : {"edtA", "edtB", "edtC"}) {
            auto* e = new QLineEdit(&form);
            e->setObjectName(name);
            layout->addWidget(e);
            edits << e;
        }
        combo = new QComboBox(&form);
        combo->setObjectName("cmbD");
        combo->addItems({"uno", "dos", "tres"});
        layout->addWidget(combo);
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    QWidget form;
    QList<QLineEdit*> edits;
    QComboBox* combo = nullptr;
};

// The first call passes over the disabled edtA; the second also passes over a name with no control
// and the hidden edtB.
TEST_F(FocusForm, FocusFirstControlSkipsDisabledAndHidden) {
    edits[0]->setEnabled(false);
    QZ_AXFUN::FocusFirstControl(&form, {"edtA", "edtB", "edtC"});
    EXPECT_TRUE(edits[1]->hasFocus());
    edits[1]->setVisible(false);
    QZ_AXFUN::FocusFirstControl(&form, {"missing", "edtA", "edtB", "edtC"});
    EXPECT_TRUE(edits[2]->hasFocus());
}

// Three buttons share one name and differ by their index property; only the checked one, index 1,
// takes the focus, and it stays checked.
TEST_F(FocusForm, FocusFirstControlTriesOnlyTheChosenElementOfAnArray) {
    QList<QRadioButton*> options;
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(QString::number(i), &form);
        r->setObjectName("optKind");
        r->setProperty("index", 2 - i);  // made in reverse order: the index decides
        r->show();
        options << r;
    }
    options[1]->setChecked(true);  // index 1
    QZ_AXFUN::FocusFirstControl(&form, {"optKind"});
    EXPECT_TRUE(options[1]->hasFocus());
    EXPECT_TRUE(options[1]->isChecked());
}

// A focused combo counts as an active text box; null does not.
TEST_F(FocusForm, IsTextBoxActiveForAFocusedCombo) {
    combo->setFocus();
    EXPECT_TRUE(QZ_AXFUN::IsTextBoxActive(QApplication::focusWidget()));
    EXPECT_FALSE(QZ_AXFUN::IsTextBoxActive(nullptr));
}

// The Tab is queued, so focus moves only once events are processed, and no tab character is typed
// into either edit.
TEST_F(FocusForm, SendTabKeyMovesForwardAndShiftTabBack) {
    edits[0]->setFocus();
    QZ_AXFUN::SendTabKey();
    EXPECT_TRUE(edits[0]->hasFocus());  // queued: nothing moves until the handler has returned
    QCoreApplication::processEvents();
    EXPECT_TRUE(edits[1]->hasFocus());
    EXPECT_TRUE(edits[0]->text().isEmpty());
    EXPECT_TRUE(edits[1]->text().isEmpty());
    QZ_AXFUN::SendShiftTabKey();
    QCoreApplication::processEvents();
    EXPECT_TRUE(edits[0]->hasFocus());
}

TEST_F(FocusForm, FocusControlFallsBackToTheLastInputBeforeTheField) {
    // A field that can take the focus gets it directly.
    QZ_AXFUN::FocusControl(&form, edits[1]);
    EXPECT_TRUE(edits[1]->hasFocus());

    // A field that cannot take the focus and comes after the last input in tab order: the last
    // input takes it.
    auto* option = new QRadioButton("x", &form);
    option->show();
    option->setEnabled(false);
    QWidget::setTabOrder(combo, option);
    QZ_AXFUN::FocusControl(&form, option);
    EXPECT_TRUE(combo->hasFocus());

    // The last input coming after the field in tab order: nothing moves.
    edits[0]->setFocus();
    edits[1]->setEnabled(false);
    QZ_AXFUN::FocusControl(&form, edits[1]);
    EXPECT_TRUE(edits[0]->hasFocus());
}

// The form's only input control is deleted, so FocusControl finds none to fall back on and must
// not enable the disabled field.
TEST(QzAxfunFocus, FocusControlOnAFormWithoutInputsLeavesTheFieldAsItWas) {
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* button = new QCheckBox("a", &form);
    layout->addWidget(button);
    form.show();
    delete button;  // no input control left
    auto* label = new QWidget(&form);
    layout->addWidget(label);
    label->setFocusPolicy(Qt::StrongFocus);
    label->setEnabled(false);
    label->show();
    QZ_AXFUN::FocusControl(&form, label);
    EXPECT_FALSE(label->isEnabled());
}

TEST_F(FocusForm, LockEditControlsStopsChangesButNotMoves) {
    // Line edits become read-only and count as locked, so typed keys are dropped.
    QZ_AXFUN::LockEditControls(&form);
    for (QLineEdit* e : edits) {
        EXPECT_TRUE(e->isReadOnly());
        EXPECT_TRUE(QZ_AXFUN::IsLocked(e));
    }
    edits[0]->setFocus();
    QTest::keyClicks(edits[0], "ABC");
    EXPECT_TRUE(edits[0]->text().isEmpty());

    // Arrow, letter and mouse leave a locked combo on index 0.
    combo->setCurrentIndex(0);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_T);
    QTest::mouseClick(combo, Qt::LeftButton);
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_TRUE(QZ_AXFUN::IsLocked(combo));
    // A program still sets the selection of a locked combo (a display shows the row's value).
    combo->setCurrentIndex(2);
    EXPECT_EQ(combo->currentIndex(), 2);
    // Locking stops changes, not moves: Tab still takes the focus out of the combo.
    QTest::keyClick(combo, Qt::Key_Tab);
    EXPECT_FALSE(combo->hasFocus());
}

}  // namespace
