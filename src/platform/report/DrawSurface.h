// A drawing surface with the state of the original's printer object and picture boxes: a
// current font, text and fill colours, fill style, pen width, text background mode and print
// position, all coordinates in twips (1/1440 inch) from the top-left corner. It draws either on
// a bitmap that the caller owns (a screen target) or on a printer, whose document is started by
// the first drawing and sent by endDoc().
#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>

class QPainter;
class QPaintDevice;
class QPrinter;

namespace qzrpt {

class DrawSurface {
public:
    explicit DrawSurface(QImage* canvas);  // a screen target; the image outlives it
    explicit DrawSurface(std::unique_ptr<QPrinter> printer);
    ~DrawSurface();
    DrawSurface(const DrawSurface&) = delete;
    DrawSurface& operator=(const DrawSurface&) = delete;

    bool isPrinter() const { return printer_ != nullptr; }
    QPrinter* printer() const { return printer_.get(); }
    QPaintDevice* device() const;

    // The fonts this surface can use (installed families).
    QStringList fonts() const;
    // Sets name and size together; false, and nothing changed, when no such font is installed
    // (names the program uses are mapped to their Liberation families first).
    bool setFont(const QString& name, double size);
    QString fontName() const { return fontName_; }
    double fontSize() const { return fontSize_; }

    bool fontBold = false, fontItalic = false, fontUnderline = false, fontStrikethru = false;
    QColor foreColor = Qt::black;  // text and lines
    QColor backColor = Qt::white;  // behind text when fontTransparent is false
    bool fontTransparent = true;
    QColor fillColor = Qt::black;  // inside boxes when fillStyle is 0
    int fillStyle = 1;             // 0 solid, 1 transparent
    int drawWidth = 1;             // pen width in pixels
    double currentX = 0, currentY = 0;
    QImage pictureHolder;  // the hidden picture box "QZ_BMPSRC"

    double textWidth(const QString& text) const;   // twips
    double textHeight(const QString& text) const;  // twips (one line at least)

    // Prints the text at the print position, then moves to the start of the next line.
    void print(const QString& text);
    void line(double x1, double y1, double x2, double y2, const QColor& color);
    // A box; filledWithColor fills it with the border colour, else it is filled with fillColor
    // when fillStyle is 0.
    void box(double x1, double y1, double x2, double y2, const QColor& color, bool filledWithColor);
    void paintPicture(const QImage& image, double x, double y, double width, double height);

    // Printer only: the next sheet, and the end of the document (sent to the printer).
    bool newPage();
    bool endDoc();

private:
    QFont font() const;
    // A painter on the device; for the printer it stays open until endDoc().
    QPainter* painter();
    void done();
    double toPxX(double twips) const;
    double toPxY(double twips) const;

    QImage* canvas_ = nullptr;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
    bool printerFailed_ = false;
    QString fontName_ = QStringLiteral("Arial");
    double fontSize_ = 10;
};

}  // namespace qzrpt
