/*
 * Builds an RTF document from a recorded job and writes it to a file. RtfBuilder walks the pages
 * in order, turning each line and rectangle into a drawing shape and each text and picture into a
 * positioned frame. While it does so it registers fonts and colours into tables. The header that
 * holds those tables is therefore assembled only after the whole body has been built. writeRtf
 * builds the complete document first, then writes it through a save file that replaces the target
 * only on a full, successful write.
 */
#include "platform/report/RtfWriter.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QSaveFile>
#include <cmath>
#include <type_traits>

#include "platform/report/JobOutput.h"
#include "platform/report/PagePainter.h"
#include "platform/system/FontMap.h"
#include "platform/system/OwnerOnly.h"
#include "platform/types/VbText.h"

namespace qzrpt {

namespace {

constexpr double TwipsPerInch = 1440.0;
constexpr double EmuPerInch = 914400.0;
constexpr double MeasureDpi = 1200.0;

// The byte of a character in Windows-1252, or -1 when the code page lacks it.
int cp1252Byte(QChar c) {
    const QByteArray b = qzvb::ToAnsi(QString(c));
    // A lone "?" byte for a character other than "?" itself is taken to mean the code page has no
    // such character.
    return b.size() == 1 && (b[0] != '?' || c == QChar('?')) ? int(uchar(b[0])) : -1;
}

// Text as RTF: control characters escaped; characters beyond ASCII as a Unicode escape
// followed by their Windows-1252 byte (or "?"), which readers without Unicode support show.
QByteArray escapeText(const QString& text) {
    QByteArray out;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += char(c);
        } else if (c == '\t') {
            out += "\\tab ";
        } else if (c < 0x20) {
            // Line breaks were resolved by the layout; other control characters print nothing.
        } else if (c < 0x80) {
            out += char(c);
        } else {
            out += "\\u" + QByteArray::number(int(int16_t(c)));
            const int b = cp1252Byte(ch);
            if (b >= 0)
                out += "\\'" + QByteArray::number(b, 16).rightJustified(2, '0');
            else
                out += '?';
        }
    }
    return out;
}

QByteArray num(double v) {
    // RTF control words take whole numbers, so every measure is rounded to the nearest integer.
    return QByteArray::number(qRound64(v));
}

QByteArray bgr(const QColor& c) {
    // Shape colours are packed with red in the low byte: pure red gives 255 and pure blue gives
    // 16711680.
    return QByteArray::number(c.red() | (c.green() << 8) | (c.blue() << 16));
}

QByteArray shapeProp(const char* name, const QByteArray& value) {
    return QByteArray("{\\sp{\\sn ") + name + "}{\\sv " + value + "}}";
}

class RtfBuilder {
public:
    // Twips per drawing unit: at 96 units per inch each unit is 15 twips.
    explicit RtfBuilder(const JobRecord& job)
        : job_(job),
          twX_(TwipsPerInch / job.setup.unitsPerInchX),
          twY_(TwipsPerInch / job.setup.unitsPerInchY),
          sheet_(job.setup.sheetUnits()),
          measure_(1, 1, QImage::Format_RGB32) {
        // Text is measured at the resolution the PDF and the printer are drawn at, so that lines
        // break where they break on paper; measures are then turned into drawing units.
        measure_.setDotsPerMeterX(qRound(MeasureDpi / 0.0254));
        measure_.setDotsPerMeterY(qRound(MeasureDpi / 0.0254));
    }

    // The body is built before header() is called because fonts_ and colors_ fill up only while
    // the pages are turned into RTF.
    QByteArray build() {
        QByteArray body;
        for (size_t i = 0; i < job_.pages.size(); ++i) body += page(job_.pages[i], i > 0);
        // A job with no pages still gets one tiny paragraph, so the document has a body.
        if (job_.pages.empty()) body += "\\pard\\plain\\fs2\\par\n";
        return header() + body + "}\n";
    }

private:
    QByteArray header() {
        const QSizeF in = job_.setup.sheetInches();
        const QByteArray w = num(in.width() * TwipsPerInch), h = num(in.height() * TwipsPerInch);
        const bool landscape = job_.setup.orientation == QPageLayout::Landscape;
        QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0\n{\\fonttbl";
        // Font 0 must exist because \deff0 names it as the default, even when no text was drawn.
        if (fonts_.isEmpty()) fontIndex(QString());
        for (int i = 0; i < fonts_.size(); ++i) {
            const QString family = qzsys::mappedFontFamily(fonts_[i]);
            const QString lower = family.toLower();
            // The RTF font family is guessed from words in the installed family's name; anything
            // unrecognised becomes \fnil.
            const char* kind = lower.contains("mono")                               ? "\\fmodern"
                               : lower.contains("serif") && !lower.contains("sans") ? "\\froman"
                               : lower.contains("sans")                             ? "\\fswiss"
                                                                                    : "\\fnil";
            out += "{\\f" + QByteArray::number(i) + kind + "\\fcharset0 " + escapeText(family);
            // When the report's own font name differs from the installed family, it is kept as the
            // alternative name.
            if (!fonts_[i].trimmed().isEmpty() && fonts_[i].trimmed() != family)
                out += "{\\*\\falt " + escapeText(fonts_[i].trimmed()) + "}";
            out += ";}";
        }
        // The colour table opens with an empty entry, the reader's automatic colour; this is why
        // colorIndex counts from 1.
        out += "}\n{\\colortbl;";
        for (const QColor& c : colors_)
            out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) +
                   "\\blue" + QByteArray::number(c.blue()) + ";";
        out += "}\n{\\info{\\title " + escapeText(documentTitle(job_)) + "}}\n";
        // A letter sheet becomes \paperw12240\paperh15840. Zero margins make page coordinates the
        // same as sheet coordinates.
        out += "\\paperw" + w + "\\paperh" + h + "\\margl0\\margr0\\margt0\\margb0" +
               (landscape ? "\\landscape" : "") + "\\viewkind1\n\\sectd\\pgwsxn" + w + "\\pghsxn" + h +
               "\\marglsxn0\\margrsxn0\\margtsxn0\\margbsxn0" + (landscape ? "\\lndscpsxn" : "") + "\n";
        return out;
    }

    // One sheet: an anchor paragraph holding the page's shapes (starting a new sheet after the
    // first), the page's frames, and a closing paragraph, so that readers that anchor frames to
    // the paragraph before them and those that anchor to the one after both keep them here.
    QByteArray page(const Page& page, bool breakBefore) {
        QByteArray shapes, frames;
        for (const DrawOp& op : page.ops) {
            std::visit(
                [&](const auto& o) {
                    using T = std::decay_t<decltype(o)>;
                    if constexpr (std::is_same_v<T, TextOp>)
                        frames += text(o);
                    else if constexpr (std::is_same_v<T, LineOp>)
                        shapes += line(o);
                    else if constexpr (std::is_same_v<T, RectOp>)
                        shapes += rect(o);
                    else
                        frames += bitmap(o);
                },
                op);
        }
        // Exact 1-point line spacing and a 1-point font keep the anchor and closing paragraphs
        // from taking visible room; \pagebb starts a new sheet for every page after the first.
        QByteArray out = "\\pard\\plain";
        if (breakBefore) out += "\\pagebb";
        out += "\\sl-20\\slmult0\\fs2 " + shapes + "\\par\n" + frames +
               "\\pard\\plain\\sl-20\\slmult0\\fs2\\par\n";
        return out;
    }

    int fontIndex(const QString& name) {
        const QString family = qzsys::mappedFontFamily(name);
        for (int i = 0; i < fonts_.size(); ++i)
            if (qzsys::mappedFontFamily(fonts_[i]) == family) return i;
        fonts_.append(name.trimmed().isEmpty() ? QStringLiteral("Arial") : name.trimmed());
        return int(fonts_.size()) - 1;
    }

    int colorIndex(const QColor& c) {
        for (int i = 0; i < colors_.size(); ++i)
            if (colors_[i].rgb() == c.rgb()) return i + 1;
        colors_.append(c);
        return int(colors_.size());
    }

    QByteArray shapeStart(double l, double t, double r, double b) {
        // Each shape gets a rising z-order and a distinct shape id, starting at 1025, in drawing
        // order.
        ++shapeCount_;
        // Positions are in twips relative to the page. The shape does not wrap text and sits
        // behind it.
        return "{\\shp{\\*\\shpinst\\shpleft" + num(l * twX_) + "\\shptop" + num(t * twY_) + "\\shpright" +
               num(r * twX_) + "\\shpbottom" + num(b * twY_) +
               "\\shpfhdr0\\shpbxpage\\shpbypage\\shpwr3\\shpwrk0\\shpfblwtxt1\\shpz" +
               QByteArray::number(shapeCount_) + "\\shplid" + QByteArray::number(1024 + shapeCount_) +
               shapeProp("posrelh", "1") + shapeProp("posrelv", "1") + shapeProp("fBehindDocument", "1");
    }

    QByteArray lineWidth(Long pen) const {
        // Pen widths are written in EMUs and measured against the horizontal resolution. At 96
        // units per inch, pen 2 gives 19050, and pen 0 or 1 gives 9525.
        return num((pen > 1 ? pen : 1) * EmuPerInch / job_.setup.unitsPerInchX);
    }

    QByteArray line(const LineOp& op) {
        QByteArray out = shapeStart(std::min(op.x1, op.x2), std::min(op.y1, op.y2), std::max(op.x1, op.x2),
                                    std::max(op.y1, op.y2));
        out += shapeProp("shapeType", "20");
        // The normalised box alone would draw the line from top-left to bottom-right. A line from
        // (0,10) to (10,0) has a negative product, so it is flipped vertically.
        if (double(op.x2 - op.x1) * double(op.y2 - op.y1) < 0) out += shapeProp("fFlipV", "1");
        out += shapeProp("lineColor", bgr(op.color)) + shapeProp("lineWidth", lineWidth(op.pen)) +
               shapeProp("fFilled", "0") + "}}\n";
        return out;
    }

    QByteArray rect(const RectOp& op) {
        const Box b = op.box;
        QByteArray out =
            shapeStart(std::min(b.L, b.R), std::min(b.T, b.B), std::max(b.L, b.R), std::max(b.T, b.B));
        out += shapeProp("shapeType", "1") + shapeProp("lineColor", bgr(op.border)) +
               shapeProp("lineWidth", lineWidth(op.pen)) + shapeProp("fFilled", op.filled ? "1" : "0");
        if (op.filled) out += shapeProp("fillColor", bgr(op.fill));
        out += "}}\n";
        return out;
    }

    // The lines a text occupies, as the painter would draw them.
    // Widths and heights of text in drawing units.
    struct Measure {
        QFontMetricsF fm;
        double toUnitsX, toUnitsY;
        double width(const QString& text) const { return fm.horizontalAdvance(text) * toUnitsX; }
        double lineHeight() const { return fm.height() * toUnitsY; }
    };

    // Normalises line endings to "\n" and joins everything into one line for single-line texts.
    // Word-break texts are wrapped greedily at spaces; unless NoClip is set, lines are then cut to
    // the box.
    QStringList layoutLines(const TextOp& op, const Measure& m) const {
        const double boxW = std::abs(op.box.R - op.box.L);
        QString text = op.text;
        text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace('\r', '\n');
        if (op.align & AlignSingleLine) text.replace('\n', ' ');
        QStringList lines;
        for (const QString& para : text.split('\n')) {
            if (!(op.align & AlignWordBreak)) {
                lines << para;
                continue;
            }
            QString current;
            for (const QString& word : para.split(' ')) {
                const QString candidate = current.isEmpty() ? word : current + ' ' + word;
                // A word wider than the box still becomes a line on its own when nothing precedes
                // it.
                if (!current.isEmpty() && m.width(candidate) > boxW) {
                    lines << current;
                    current = word;
                } else {
                    current = candidate;
                }
            }
            lines << current;
        }
        if (!(op.align & AlignNoClip)) {
            // Clipped to the box: characters past its right edge and lines below it are cut.
            for (QString& l : lines)
                while (!l.isEmpty() && m.width(l) > boxW + 0.01) l.chop(1);
            const double boxH = std::abs(op.box.B - op.box.T);
            // Rounding up keeps a partly visible last line: a 40-unit box with 15-unit lines keeps
            // 3 lines. At least one line is always kept.
            const int fit = std::max(1, int(std::ceil(boxH / m.lineHeight())));
            if (lines.size() > fit) lines = lines.mid(0, fit);
        }
        return lines;
    }

    QByteArray text(const TextOp& op) {
        const QFont font = PagePainter::fontFor(op.style);
        // Metrics come from the 1200-dpi measuring image. At 96 units per inch the factor is 0.08
        // units per device pixel.
        const Measure m{QFontMetricsF(font, &measure_), job_.setup.unitsPerInchX / MeasureDpi,
                        job_.setup.unitsPerInchY / MeasureDpi};
        const QStringList lines = layoutLines(op, m);
        bool visible = false;
        double widest = 0;
        for (const QString& l : lines) {
            widest = std::max(widest, m.width(l));
            visible = visible || !l.trimmed().isEmpty();
        }
        // A text whose lines are all blank produces no frame at all.
        if (!visible) return {};

        const double left = std::min(op.box.L, op.box.R), right = std::max(op.box.L, op.box.R);
        const double top = std::min(op.box.T, op.box.B), bottom = std::max(op.box.T, op.box.B);
        // A little room beyond the measured width, so that a reader's own rounding never wraps.
        // The frame grows away from the side the text is aligned to, and stops at the sheet's edges.
        double width = std::max(right - left, widest) + 4 + widest * 0.03;
        const double sheetW = sheet_.width();
        double x = left;
        const char* q = "\\ql";
        if (op.align & AlignCenter) {
            const double centre = (left + right) / 2;
            // The half-width is capped by the distance to both sheet edges. With a centre at 50
            // and a width of 127.6, half becomes 50, so the frame runs from 0 and is 100 wide.
            const double half = std::max(1.0, std::min({width / 2, centre, sheetW - centre}));
            x = centre - half;
            width = 2 * half;
            q = "\\qc";
        } else if (op.align & AlignRight) {
            if (PagePainter::leftOnSheet(right - widest, widest, sheetW) > right - widest) {
                // Wider than the room left of its box's right edge: it starts at the sheet's edge.
                x = 0;
                width = std::max(1.0, std::min(width, sheetW));
            } else {
                x = std::max(0.0, right - width);
                width = std::max(1.0, right - x);
                q = "\\qr";
            }
        } else {
            // Left-aligned text starts at its box's left edge, or further left when
            // PagePainter::leftOnSheet places it there.
            x = std::min(left, PagePainter::leftOnSheet(left, widest, sheetW));
            width = std::max(1.0, std::min(width, sheetW - x));
        }
        double y = top;
        const double lineH = m.lineHeight();
        // Bottom and vertical-centre alignment apply only to single-line texts; other texts start
        // at the box's top.
        if (op.align & AlignSingleLine) {
            if (op.align & AlignBottom)
                y = bottom - lineH;
            else if (op.align & AlignVCenter)
                y = top + (bottom - top - lineH) / 2;
        }

        // The frame is placed relative to the page. \sl- fixes the line spacing at the measured
        // line height, so lines fall where they were measured. \fs takes half-points, so a
        // 10-point font writes \fs20.
        QByteArray out = "{\\pard\\plain\\pvpg\\phpg\\posx" + num(x * twX_) + "\\posy" + num(y * twY_) +
                         "\\absw" + num(width * twX_) + "\\nowrap\\dxfrtext0\\dfrmtxtx0\\dfrmtxty0\\sl-" +
                         num(lineH * twY_) + "\\slmult0" + q + "\\f" +
                         QByteArray::number(fontIndex(op.style.fontName)) + "\\fs" +
                         num(font.pointSizeF() * 2);
        if (op.style.bold) out += "\\b";
        if (op.style.italic) out += "\\i";
        if (op.style.underline) out += "\\ul";
        if (op.style.strikeOut) out += "\\strike";
        out += "\\cf" + QByteArray::number(colorIndex(op.style.color));
        // An opaque text gets its background colour as character shading.
        if (op.style.opaque) out += "\\chcbpat" + QByteArray::number(colorIndex(op.style.background));
        out += ' ';
        for (int i = 0; i < lines.size(); ++i) {
            // Each laid-out line after the first begins with an explicit line break, so the reader
            // does not reflow the text.
            if (i > 0) out += "\\line ";
            out += escapeText(lines[i]);
        }
        out += "\\par}\n";
        return out;
    }

    QByteArray bitmap(const BitmapOp& op) {
        // A picture that failed to load, or one that cannot be encoded as PNG, writes nothing.
        if (op.image.isNull()) return {};
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!op.image.save(&buffer, "PNG")) return {};
        const double left = std::min(op.box.L, op.box.R), top = std::min(op.box.T, op.box.B);
        const double w = std::abs(op.box.R - op.box.L), h = std::abs(op.box.B - op.box.T);
        // \absh- fixes the frame's height exactly, and the goal sizes in twips stretch the picture
        // to fill the box.
        QByteArray out = "{\\pard\\plain\\pvpg\\phpg\\posx" + num(left * twX_) + "\\posy" + num(top * twY_) +
                         "\\absw" + num(w * twX_) + "\\absh-" + num(h * twY_) +
                         "\\nowrap\\dxfrtext0\\dfrmtxtx0\\dfrmtxty0\\ql{\\pict\\pngblip\\picw" +
                         QByteArray::number(op.image.width()) + "\\pich" +
                         QByteArray::number(op.image.height()) + "\\picwgoal" + num(w * twX_) + "\\pichgoal" +
                         num(h * twY_) + "\n";
        const QByteArray hex = png.toHex();
        // The PNG bytes go out as hex in lines of 128 characters.
        for (qsizetype i = 0; i < hex.size(); i += 128) out += hex.mid(i, 128) + '\n';
        out += "}\\par}\n";
        return out;
    }

    const JobRecord& job_;
    const double twX_, twY_;
    const QSizeF sheet_;
    // Serves only as the paint device whose 1200-dpi resolution the font metrics are taken at.
    QImage measure_;
    QStringList fonts_;
    QList<QColor> colors_;
    int shapeCount_ = 0;
};

}  // namespace

QByteArray rtfDocument(const JobRecord& job) {
    return RtfBuilder(job).build();
}

bool writeRtf(const JobRecord& job, const QString& path) {
    const QByteArray doc = rtfDocument(job);
    // The save file writes to a temporary file; commit replaces the target, and cancelWriting
    // discards the partial output.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    // Access is restricted to the owner before any content is written.
    if (!qzsys::restrictToOwner(file, path) || file.write(doc) != doc.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace qzrpt
