#include "platform/forms/TextFit.h"

#include "platform/forms/BoxLength.h"
#include "platform/forms/Place.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegion>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOption>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

namespace qzui {

namespace {

bool isRightAligned(const QWidget* w) {
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->alignment() & Qt::AlignRight;
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->alignment() & Qt::AlignRight;
    return false;
}

// A label that draws nothing: no text, picture, frame or background.
bool drawsNothing(const QWidget* w) {
    auto* l = qobject_cast<const QLabel*>(w);
    return l && l->text().isEmpty() && l->pixmap().isNull() && l->frameShape() == QFrame::NoFrame &&
           !l->autoFillBackground();
}

bool laidOutByLayout(const QWidget* w) {
    const QWidget* p = w->parentWidget();
    return p && p->layout() && p->layout()->indexOf(const_cast<QWidget*>(w)) >= 0;
}

// Controls whose parts are their own business: measured as a whole, never walked into.
bool isComposite(const QWidget* w) {
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QCalendarWidget*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QMenuBar*>(w) || qobject_cast<const QToolBar*>(w) ||
           qobject_cast<const QStatusBar*>(w);
}

template <class F>
void forEachControl(const QWidget* root, const F& visit) {
    for (QObject* o : root->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow() || !w->isVisibleTo(root)) continue;
        visit(w);
        if (!isComposite(w)) forEachControl(w, visit);
    }
}

// The clear pixels a text keeps from a control beside it, so that the two do not read as one.
constexpr int Clearance = 2;

// True when `strip`, an area the control would take in addition to `own`, is inside the
// parent and covers no neighbour, nor comes within `clearance` pixels of one on the side it
// grows to (a neighbour that encloses the control, such as a background or a frame drawn
// around it, is no obstacle).
bool isFree(const QWidget* control, const QRect& own, const QRect& strip, int clearance = 0) {
    const QWidget* parent = control->parentWidget();
    if (!parent || !parent->rect().contains(strip)) return false;
    QRect reach = strip;
    if (strip.left() > own.right()) reach.setRight(strip.right() + clearance);
    if (strip.right() < own.left()) reach.setLeft(strip.left() - clearance);
    for (QObject* o : parent->children()) {
        auto* s = qobject_cast<QWidget*>(o);
        if (!s || s == control || s->isWindow() || s->isHidden() || drawsNothing(s)) continue;
        const QRect g = s->geometry();
        if (g.intersects(reach) && !g.contains(own)) return false;
    }
    return true;
}

// Grows the control by `extra` pixels to the right, else the left, else both ways (a
// right-aligned text first to the left), keeping clear of its neighbours where it can and
// right up to them only where that is the one way to show its text whole.
void growWidth(QWidget* w, int extra) {
    const QRect g = w->geometry();
    const int half = extra / 2;
    struct Way {
        QRect result;
        QList<QRect> strips;
    };
    const Way right{g.adjusted(0, 0, extra, 0), {QRect(g.right() + 1, g.y(), extra, g.height())}};
    const Way left{g.adjusted(-extra, 0, 0, 0), {QRect(g.x() - extra, g.y(), extra, g.height())}};
    const Way both{g.adjusted(-half, 0, extra - half, 0),
                   {QRect(g.x() - half, g.y(), half, g.height()),
                    QRect(g.right() + 1, g.y(), extra - half, g.height())}};
    const QList<Way> ways = isRightAligned(w) ? QList<Way>{left, right, both} : QList<Way>{right, left, both};
    for (const int clearance : {Clearance, 0}) {
        for (const Way& way : ways) {
            bool free = true;
            for (const QRect& s : way.strips)
                if (!s.isEmpty() && !isFree(w, g, s, clearance)) free = false;
            if (free) {
                w->setGeometry(way.result);
                return;
            }
        }
    }
}

void growHeight(QWidget* w, int extra) {
    const QRect g = w->geometry();
    if (isFree(w, g, QRect(g.x(), g.bottom() + 1, g.width(), extra)))
        w->setGeometry(g.adjusted(0, 0, 0, extra));
    else if (isFree(w, g, QRect(g.x(), g.y() - extra, g.width(), extra)))
        w->setGeometry(g.adjusted(0, -extra, 0, 0));
}

QSize buttonTextSize(const QAbstractButton* b) {
    const QString text = withoutMnemonic(b->text());
    if (text.isEmpty()) return {};
    if (qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b)) return b->sizeHint();
    const QStyle* st = b->style();
    const QFontMetrics fm(b->font());
    int around = 2 * st->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) +
                 2 * st->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
    // A style sheet's border and padding narrow the room the text is drawn in.
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = text;
    if (auto* p = qobject_cast<const QPushButton*>(b); p && (p->isDefault() || p->autoDefault()))
        opt.features |= QStyleOptionButton::AutoDefaultButton;
    around =
        std::max(around, b->width() - st->subElementRect(QStyle::SE_PushButtonContents, &opt, b).width());
    int w = fm.horizontalAdvance(text) + around;
    if (!b->icon().isNull()) w += b->iconSize().width() + 4;
    return QSize(w, fm.height());
}

// A combo box's size around a text `textWidth` wide: its frame, margins and arrow added.
QSize comboSizeAround(const QComboBox* c, int textWidth) {
    const QFontMetrics fm(c->font());
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.editable = c->isEditable();
    opt.frame = c->hasFrame();
    return c->style()->sizeFromContents(QStyle::CT_ComboBox, &opt, QSize(textWidth, fm.height()), c);
}

QSize comboSize(const QComboBox* c) {
    if (c->count() == 0) return {};
    const QFontMetrics fm(c->font());
    int widest = 0;
    for (int i = 0; i < c->count(); ++i) widest = std::max(widest, fm.horizontalAdvance(c->itemText(i)));
    return comboSizeAround(c, widest);
}

QSize boxSize(const QLineEdit* e) {
    const int n = typingLimit(e);
    const QString widest = widestText(e);
    if ((n <= 0 && widest.isEmpty()) || e->echoMode() != QLineEdit::Normal) return {};
    const QFontMetrics fm(e->font());
    int text = fm.horizontalAdvance(widest);
    if (n > 0) text = std::max({text, fm.horizontalAdvance(QString(n, u'0')), n * fm.averageCharWidth()});
    const QMargins m = e->textMargins();
    const int frame =
        e->hasFrame() ? 2 * e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e) : 0;
    return QSize(text + m.left() + m.right() + 2 * 2 + 1 + frame,
                 e->height());  // 2: the box's own side margin
}

QString describe(const QWidget* root, const QWidget* w, const QString& text) {
    const QString name =
        w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    return root->objectName() + QLatin1Char('.') + name + QStringLiteral(": \"") + text + QLatin1Char('"');
}

// The area a control draws its text in: a label only where its text lies (it may be wider than
// its text), any other control its whole rectangle. Null for a control that shows no text.
QRect textArea(const QWidget* w) {
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        if (l->text().isEmpty() || !l->pixmap().isNull()) return {};
        const QRect inside = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        int flags = int(QStyle::visualAlignment(l->layoutDirection(), l->alignment()));
        if (l->wordWrap()) flags |= Qt::TextWordWrap;
        const QString text = l->textFormat() == Qt::RichText ? QString() : withoutMnemonic(l->text());
        if (text.isEmpty()) return l->geometry();
        const QRect drawn = QFontMetrics(l->font()).boundingRect(inside, flags, text);
        return drawn.intersected(inside).translated(l->pos());
    }
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text().isEmpty() ? QRect() : b->geometry();
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
        qobject_cast<const QAbstractSpinBox*>(w))
        return w->geometry();
    return {};
}

QString shownText(const QWidget* w) {
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
    if (auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText();
    return {};
}

bool isBox(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w);
}

// A label that names a box: a one-character one ("-", "/") is a separator drawn close on
// purpose, and a caption's shadow lies under it.
bool isCaption(const QWidget* w) {
    auto* l = qobject_cast<const QLabel*>(w);
    return l && !w->property(ShadowProperty).toBool() && withoutMnemonic(l->text()).trimmed().size() > 1;
}

// The visible boxes beside the caption whose edge comes within Clearance pixels of its text.
QList<const QWidget*> boxesTouching(const QWidget* caption, const QWidget* root) {
    QList<const QWidget*> found;
    const QRect text = textArea(caption);
    if (text.isEmpty() || !caption->parentWidget()) return found;
    for (QObject* o : caption->parentWidget()->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow() || !w->isVisibleTo(root) || laidOutByLayout(w) || !isBox(w)) continue;
        const QRect g = w->geometry();
        if (!g.intersects(text) && g.intersects(text.adjusted(-Clearance, 0, Clearance, 0))) found << w;
    }
    return found;
}

// Moves a caption drawn against a box away from it, where the space on its other side is free.
void keepClear(QWidget* caption) {
    for (const QWidget* box : boxesTouching(caption, caption->window())) {
        const QRect text = textArea(caption), g = caption->geometry();
        const bool boxOnTheRight = box->x() > text.center().x();
        const int clear =
            boxOnTheRight ? box->x() - text.right() - 1 : text.left() - box->geometry().right() - 1;
        const int shift = Clearance - clear;
        const QRect strip = boxOnTheRight ? QRect(g.x() - shift, g.y(), shift, g.height())
                                          : QRect(g.right() + 1, g.y(), shift, g.height());
        if (shift > 0 && isFree(caption, g, strip, Clearance))
            caption->move(g.x() + (boxOnTheRight ? -shift : shift), g.y());
    }
}

// A frame's caption, in its own coordinates.
QRect captionArea(const QGroupBox* g) {
    if (g->title().isEmpty()) return {};
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = g->title();
    opt.lineWidth = 1;
    opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    opt.textAlignment = g->alignment();
    return g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
}

}  // namespace

QString withoutMnemonic(const QString& text) {
    QString r;
    r.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) ++i;
        r += text[i];
    }
    return r;
}

QSize neededSize(const QWidget* control) {
    if (auto* l = qobject_cast<const QLabel*>(control)) {
        if (l->text().isEmpty() || !l->pixmap().isNull()) return {};
        if (l->wordWrap()) return QSize(l->width(), l->heightForWidth(l->width()));
        return l->sizeHint();
    }
    if (auto* b = qobject_cast<const QAbstractButton*>(control)) return buttonTextSize(b);
    if (auto* c = qobject_cast<const QComboBox*>(control)) return comboSize(c);
    if (auto* e = qobject_cast<const QLineEdit*>(control)) return boxSize(e);
    return {};
}

int comboTextRoom(const QComboBox* combo) {
    return combo->width() - comboSizeAround(combo, 0).width();
}

void fitHeader(QHeaderView* header) {
    if (!header) return;
    for (int i = 0; i < header->count(); ++i) {
        if (header->isSectionHidden(i)) continue;
        const int hint = header->sectionSizeHint(i);
        if (hint > header->sectionSize(i)) header->resizeSection(i, hint);
    }
}

void fitTexts(QWidget* root) {
    if (!root) return;
    forEachControl(root, [](QWidget* w) {
        if (auto* t = qobject_cast<QTableView*>(w)) fitHeader(t->horizontalHeader());
        if (laidOutByLayout(w)) return;
        const QSize need = neededSize(w);
        if (!need.isValid()) return;
        if (need.width() > w->width()) growWidth(w, need.width() - w->width());
        const QSize now = neededSize(w);  // a wrapped text needs less height once wider
        if (now.isValid() && now.height() > w->height()) growHeight(w, now.height() - w->height());
        if (isCaption(w)) keepClear(w);
    });
}

QStringList clippedTexts(const QWidget* root, bool boxes) {
    QStringList clipped;
    if (!root) return clipped;
    forEachControl(root, [&](QWidget* w) {
        if (auto* t = qobject_cast<QTableView*>(w)) {
            const QHeaderView* h = t->horizontalHeader();
            for (int i = 0; i < h->count(); ++i) {
                if (!h->isSectionHidden(i) && h->sectionSizeHint(i) > h->sectionSize(i))
                    clipped << describe(root, w, t->model()->headerData(i, Qt::Horizontal).toString());
            }
            return;
        }
        if (auto* g = qobject_cast<QGroupBox*>(w)) {
            const QRect caption = captionArea(g);
            const int need = QFontMetrics(g->font()).horizontalAdvance(withoutMnemonic(g->title()));
            if (!caption.isEmpty() && (caption.width() < need || caption.right() >= g->width()))
                clipped << describe(root, w, g->title());
        }
        auto* e = qobject_cast<QLineEdit*>(w);
        if (e && !boxes) return;
        const QSize need = neededSize(w);
        if (!need.isValid() || (need.width() <= w->width() && need.height() <= w->height())) return;
        QString text;
        if (auto* l = qobject_cast<QLabel*>(w))
            text = l->text();
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            text = b->text();
        else if (auto* c = qobject_cast<QComboBox*>(w))
            text = c->currentText();
        else if (e)
            text = widestText(e).isEmpty() ? QString::number(typingLimit(e)) + QStringLiteral(" characters")
                                           : widestText(e);
        clipped << describe(root, w, text);
    });
    return clipped;
}

QStringList overlappingTexts(const QWidget* root) {
    QStringList found;
    if (!root) return found;
    const auto check = [&](const QWidget* parent) {
        QList<QPair<const QWidget*, QRect>> texts;
        for (QObject* o : parent->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || w->isWindow() || !w->isVisibleTo(root) || laidOutByLayout(w)) continue;
            if (w->property(ShadowProperty).toBool()) continue;  // a caption's shadow lies under it
            const QRect area = textArea(w);
            if (!area.isEmpty()) texts.append({w, area});
        }
        for (qsizetype i = 0; i < texts.size(); ++i) {
            for (qsizetype j = i + 1; j < texts.size(); ++j) {
                // Two captions closer than two pixels side by side read as one.
                const bool captions = qobject_cast<const QLabel*>(texts[i].first) &&
                                      qobject_cast<const QLabel*>(texts[j].first);
                const int apart = captions ? 2 : 0;
                if (texts[i].second.adjusted(-apart, 0, apart, 0).intersects(texts[j].second))
                    found << describe(root, texts[i].first, shownText(texts[i].first)) +
                                 QStringLiteral(" / ") +
                                 describe(root, texts[j].first, shownText(texts[j].first));
            }
        }
        if (auto* g = qobject_cast<const QGroupBox*>(parent)) {
            const QRect caption = captionArea(g);
            for (const auto& [w, area] : texts) {
                if (caption.intersects(area))
                    found << describe(root, w, QString()) + QStringLiteral(" / ") +
                                 describe(root, g, g->title());
            }
        }
    };
    check(root);
    forEachControl(root, [&](QWidget* w) {
        if (!isComposite(w)) check(w);
    });
    return found;
}

QStringList touchingTexts(const QWidget* root) {
    QStringList found;
    if (!root) return found;
    forEachControl(root, [&](QWidget* w) {
        if (laidOutByLayout(w) || !isCaption(w)) return;
        for (const QWidget* box : boxesTouching(w, root))
            found << describe(root, w, shownText(w)) + QStringLiteral(" / ") + describe(root, box, QString());
    });
    return found;
}

QStringList overhangingControls(const QWidget* root) {
    QStringList found;
    if (!root) return found;
    const auto check = [&](const QWidget* parent) {
        QList<const QWidget*> blocks, controls;
        for (QObject* o : parent->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || w->isWindow() || !w->isVisibleTo(root) || laidOutByLayout(w) || drawsNothing(w))
                continue;
            (w->property(ShapeProperty).toBool() ? blocks : controls) << w;
        }
        for (const QWidget* w : controls) {
            const QRect g = w->geometry();
            for (const QWidget* b : blocks) {
                const QRect s = b->geometry();
                if (!g.intersects(s) || s.contains(g) || g.contains(s)) continue;
                // A block is only drawn: it clips nothing, so a control running past its edge
                // into open space loses nothing. It sticks out where that part lies on another
                // control or block (not one around it all, such as a background).
                const QRegion past = QRegion(g).subtracted(QRegion(s));
                const auto lies = [&](const QWidget* o) {
                    return o != w && !o->geometry().contains(g) && past.intersects(o->geometry());
                };
                if (std::any_of(controls.begin(), controls.end(), lies) ||
                    std::any_of(blocks.begin(), blocks.end(), lies))
                    found << describe(root, w, QString()) + QStringLiteral(" / ") +
                                 describe(root, b, QString());
            }
        }
    };
    check(root);
    forEachControl(root, [&](QWidget* w) {
        if (!isComposite(w)) check(w);
    });
    return found;
}

namespace {

// Fits every window and form as it is shown, and once more when the events of its showing
// have run (a start routine may set captions right after the show).
class FitOnShow : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show) return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w) return false;
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w))
            w = sub->widget();
        else if (!w->isWindow())
            return false;
        if (!w) return false;
        fitTexts(w);
        QTimer::singleShot(0, w, [p = QPointer<QWidget>(w)] {
            if (p) fitTexts(p);
        });
        return false;
    }
};

}  // namespace

void fitTextsOnShow() {
    static FitOnShow* filter = nullptr;
    if (filter || !qApp) return;
    filter = new FitOnShow(qApp);
    qApp->installEventFilter(filter);
}

}  // namespace qzui
