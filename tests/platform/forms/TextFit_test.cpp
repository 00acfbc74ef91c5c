// Texts measured with the font in use: a control too small for its text grows into free
// space beside it, never over a neighbour or past its parent, and is named when it cannot.
#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "platform/forms/Place.h"
#include "platform/forms/TextFit.h"

namespace {

// Far wider than the 30-pixel label the cases start from, so every label needs to grow.
const QString LongCaption = QStringLiteral("Cantidad de Localidades");

// Compares the size the text needs in the widget's font with its current size, in both directions.
bool fits(const QWidget* w) {
    const QSize need = qzui::neededSize(w);
    return need.width() <= w->width() && need.height() <= w->height();
}

}  // namespace

TEST(TextFit, ALabelGrowsIntoFreeSpaceOnTheSideItCanAndNeverOverANeighbour) {
    enum class Grows { Right, Left, Not };
    struct Case {
        const char* what;
        QRect label;
        QList<QRect> neighbours;
        bool alignedRight;
        Grows grows;
    };
    // The parent is 400 wide: in "a box right beside it" the label ends at 229 and the box starts
    // at 232; in "the parent's edge" the label already ends at 399; a background and a frame
    // holding the label do not block it; boxed in, the neighbours leave only 98 to 131, so the
    // label stays as it was.
    const Case cases[] = {
        {"free on the right", {20, 10, 30, 20}, {}, false, Grows::Right},
        {"a box right beside it", {200, 10, 30, 20}, {{232, 10, 100, 20}}, false, Grows::Left},
        {"right-aligned, free both ways", {200, 10, 30, 20}, {}, true, Grows::Left},
        {"the parent's edge on the right", {370, 10, 30, 20}, {}, false, Grows::Left},
        {"a background and a frame around it",
         {20, 10, 30, 20},
         {{0, 0, 400, 100}, {10, 5, 300, 40}},
         false,
         Grows::Right},
        {"boxed in on both sides",
         {100, 10, 30, 20},
         {{40, 10, 58, 20}, {132, 10, 100, 20}},
         false,
         Grows::Not},
    };
    for (const Case& c : cases) {
        QWidget parent;
        parent.resize(400, 100);
        for (const QRect& n : c.neighbours) (new QLineEdit(&parent))->setGeometry(n);
        auto* label = new QLabel(LongCaption, &parent);
        label->setObjectName("lbl");
        label->setGeometry(c.label);
        if (c.alignedRight) label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

        // The neighbours were made before the label, so they exist when the fit runs.
        qzui::fitTexts(&parent);

        const QRect g = label->geometry();
        // Growing is only sideways: the top edge never moves.
        EXPECT_EQ(g.y(), c.label.y()) << c.what;
        if (c.grows == Grows::Not) {
            EXPECT_EQ(g, c.label) << c.what;
            // A label that cannot grow is named as ".name: \"text\"".
            EXPECT_EQ(qzui::clippedTexts(&parent), QStringList{".lbl: \"" + LongCaption + "\""}) << c.what;
            continue;
        }
        EXPECT_TRUE(fits(label)) << c.what;
        EXPECT_TRUE(qzui::clippedTexts(&parent).isEmpty()) << c.what;
        EXPECT_TRUE(parent.rect().contains(g)) << c.what;
        // Growing right keeps the left edge; growing left keeps the right edge.
        const bool keptItsLeft = g.x() == c.label.x(), keptItsRight = g.right() == c.label.right();
        EXPECT_TRUE(c.grows == Grows::Right ? keptItsLeft : keptItsRight) << c.what;
        // A neighbour that holds the whole original label, such as a background, may overlap it;
        // any other must not touch the grown label.
        for (const QRect& n : c.neighbours) EXPECT_TRUE(n.contains(c.label) || !n.intersects(g)) << c.what;
    }
}

TEST(TextFit, AButtonIsMeasuredWithoutItsAcceleratorMark) {
    EXPECT_EQ(qzui::withoutMnemonic("Cor&tar"), "Cortar");
    EXPECT_EQ(qzui::withoutMnemonic("&Info. del Sistema..."), "Info. del Sistema...");
    // A lone '&' is dropped and "&&" becomes one '&'.
    EXPECT_EQ(qzui::withoutMnemonic("A && B"), "A & B");
    QWidget parent;
    parent.resize(400, 100);
    auto* button = new QPushButton("&Info. del Sistema...", &parent);
    button->setGeometry(10, 10, 40, 23);
    qzui::fitTexts(&parent);
    EXPECT_TRUE(fits(button));
    EXPECT_EQ(button->x(), 10);
    const QFontMetrics fm(button->font());
    // Bounds the measured width by the text with its '&' plus 40 pixels of room.
    EXPECT_LT(qzui::neededSize(button).width(), fm.horizontalAdvance("&Info. del Sistema...") + 40);
}

TEST(TextFit, ABoxGrowsToShowItsFullValueAndAPictureOrAFreeBoxIsLeftAlone) {
    QWidget parent;
    parent.resize(400, 100);
    auto* code = new QLineEdit(&parent);
    // A box with a length of 10 must grow to show ten characters; the free box keeps the default
    // length and the picture label holds no text, so neither is touched.
    code->setMaxLength(10);
    code->setFont(QFont("Courier New", 9));
    code->setGeometry(10, 10, 30, 22);
    auto* free = new QLineEdit(&parent);
    free->setGeometry(10, 40, 30, 22);
    auto* picture = new QLabel(&parent);
    QPixmap pm(8, 8);
    pm.fill(Qt::red);
    picture->setPixmap(pm);
    picture->setGeometry(10, 70, 4, 4);

    // With the second argument true, the narrow code box is reported before the fit and nothing is
    // reported after it.
    EXPECT_FALSE(qzui::clippedTexts(&parent, true).isEmpty());
    qzui::fitTexts(&parent);
    EXPECT_GE(code->width(), QFontMetrics(code->font()).horizontalAdvance("AR-0000001"));
    EXPECT_EQ(free->width(), 30);
    EXPECT_EQ(picture->size(), QSize(4, 4));
    EXPECT_TRUE(qzui::clippedTexts(&parent, true).isEmpty());
}

// A caption grown to fit keeps two clear pixels from the box it meets, and a caption drawn
// against a box is found; a one-character separator may stand close.
TEST(TextFit, ACaptionKeepsClearOfTheBoxBesideIt) {
    QWidget parent;
    parent.resize(400, 100);
    auto* label = new QLabel(LongCaption, &parent);
    label->setObjectName("lbl");
    label->setGeometry(200, 10, 30, 20);
    auto* box = new QLineEdit(&parent);
    box->setObjectName("box");
    // Room on the right for the text exactly, not for the clearance too.
    box->setGeometry(200 + qzui::neededSize(label).width(), 10, 100, 20);
    qzui::fitTexts(&parent);
    EXPECT_TRUE(fits(label));
    EXPECT_EQ(label->geometry().right(), 229);
    EXPECT_EQ(qzui::touchingTexts(&parent), QStringList());

    struct Case {
        const char* what;
        QString text;
        int clear;  // pixels between the caption's text and the box
        bool touches;
    };
    // A caption standing 0 or 1 pixel from the box counts as touching and 2 pixels does not; a
    // one-character "-" is never reported.
    const Case cases[] = {
        {"against the box", "Número", 0, true},
        {"one pixel off", "Número", 1, true},
        {"two pixels off", "Número", 2, false},
        {"a separator against the box", "-", 0, false},
    };
    for (const Case& c : cases) {
        QWidget form;
        form.resize(400, 100);
        auto* caption = new QLabel(c.text, &form);
        caption->setObjectName("lbl");
        const int width = qzui::neededSize(caption).width();
        caption->setGeometry(10, 10, width, 20);
        auto* next = new QLineEdit(&form);
        next->setObjectName("box");
        next->setGeometry(10 + width + c.clear, 10, 100, 20);
        EXPECT_EQ(qzui::touchingTexts(&form).size(), c.touches ? 1 : 0) << c.what;
    }
}

// A button's style sheet padding and border narrow the room for its text.
TEST(TextFit, AButtonIsMeasuredWithItsStyleSheetsPadding) {
    QWidget parent;
    parent.resize(400, 100);
    auto* button = new QPushButton("Recauda. Bancaria", &parent);
    button->setObjectName("btn");
    button->setStyleSheet("QPushButton { border: 1px solid black; text-align: left; padding-left: 3px; }");
    // Polishing applies the style sheet, so the font and the padding are the ones the button will
    // use.
    button->ensurePolished();
    const QFontMetrics fm(button->font());
    // Only 4 pixels beyond the text while border, padding and border take 5, so the button is
    // reported before the fit.
    button->setGeometry(10, 10, fm.horizontalAdvance(button->text()) + 4, 23);
    EXPECT_EQ(qzui::clippedTexts(&parent), QStringList{".btn: \"Recauda. Bancaria\""});
    qzui::fitTexts(&parent);
    EXPECT_TRUE(fits(button));
    EXPECT_GE(button->width(), fm.horizontalAdvance(button->text()) + 1 + 3 + 1);  // border, padding, border
}

// A block is only drawn behind its controls: one running past its edge into open space loses
// nothing; past it onto another control or block, it sticks out.
TEST(TextFit, AControlSticksOutOfItsBlockOnlyOntoAnotherControlOrBlock) {
    struct Case {
        const char* what;
        QRect control;
        QList<QRect> blocks;  // the first is the one the control lies on
        QList<QRect> others;  // more controls
        bool sticksOut;
    };
    // The block covers x 10 to 209 and y 10 to 89.
    const QRect block(10, 10, 200, 80);
    // A control at 150 ends at 229, past the block's right edge; the box at 220 and the block at
    // 215 both overlap that part, which makes it stick out.
    const Case cases[] = {
        {"inside", {20, 20, 100, 30}, {block}, {}, false},
        {"past the right edge into open space", {150, 20, 80, 30}, {block}, {}, false},
        {"past two edges into open space", {150, 60, 80, 50}, {block}, {}, false},
        {"past the edge onto a box", {150, 20, 80, 30}, {block}, {{220, 20, 60, 30}}, true},
        {"past the edge onto another block", {150, 20, 80, 30}, {block, {215, 10, 100, 80}}, {}, true},
    };
    for (const Case& c : cases) {
        QWidget parent;
        parent.resize(400, 120);
        for (const QRect& b : c.blocks) {  // drawn first, behind the controls
            auto* shape = new QFrame(&parent);
            // This property marks the frame as a block drawn behind controls rather than as a
            // control.
            shape->setProperty(qzui::ShapeProperty, true);
            shape->setFrameShape(QFrame::Box);
            shape->setGeometry(b);
        }
        for (const QRect& o : c.others) (new QLineEdit(&parent))->setGeometry(o);
        auto* control = new QLineEdit(&parent);
        control->setObjectName("box");
        control->setGeometry(c.control);
        const QStringList found = qzui::overhangingControls(&parent);
        // Matched by the ".box" prefix, the same name-first form the other reports use.
        const bool named =
            std::any_of(found.begin(), found.end(), [](const QString& f) { return f.startsWith(".box"); });
        EXPECT_EQ(named, c.sticksOut) << c.what << ": " << found.join(", ").toStdString();
    }
}
