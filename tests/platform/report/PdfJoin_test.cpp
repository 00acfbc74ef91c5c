// PDF documents joined into one: a long job written in parts comes out as one file of all its
// pages in their order, each page as it was drawn; a part that is not a PDF document of Qt's
// writer joins nothing.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "../../support/ReportJobs.h"
#include "platform/report/JobOutput.h"
#include "platform/report/PdfJoin.h"

using namespace qzrpt;

namespace {

// A document of Qt's writer with a page for each text, in the given font.
QByteArray document(const QStringList& pages, const QString& family, const QString& title) {
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(title);
    QPainter painter(&writer);
    painter.setFont(QFont(family, 12));
    for (int i = 0; i < pages.size(); ++i) {
        if (i > 0) writer.newPage();
        painter.drawText(QPointF(300, 600), pages[i]);
    }
    painter.end();
    return pdf;
}

struct Read {
    QString info, text;
    bool missing = false;
};

Read readBack(const QString& path) {
    Read r;
    r.info = qztest::runTool("pdfinfo", {path}, &r.missing);
    if (!r.missing) r.text = qztest::runTool("pdftotext", {"-layout", path, "-"}, &r.missing);
    return r;
}

QString write(const QTemporaryDir& dir, const QString& name, const QByteArray& pdf) {
    QFile f(dir.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(pdf);
    return f.fileName();
}

// The pages' texts as pdftotext reads them, one per page.
QStringList pageTexts(const QString& text) {
    QStringList pages = text.split(QChar('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    for (QString& p : pages) p = p.trimmed();
    return pages;
}

}  // namespace

TEST(PdfJoin, PartsBecomeOneDocumentOfAllTheirPagesInOrder) {
    QTemporaryDir dir;
    const QByteArray joined =
        joinPdfDocuments({document({"Hoja uno", "Hoja dos"}, "Liberation Sans", "Percepciones"),
                          document({"Hoja tres: año"}, "Liberation Mono", "otra"),
                          document({"Hoja cuatro", "Hoja cinco"}, "Liberation Sans", "otra")});
    ASSERT_FALSE(joined.isEmpty());
    const Read r = readBack(write(dir, "joined.pdf", joined));
    if (r.missing) GTEST_SKIP() << "pdfinfo or pdftotext is not installed (poppler-utils)";
    EXPECT_TRUE(r.info.contains(QRegularExpression("Pages:\\s+5\\b"))) << r.info.toStdString();
    EXPECT_TRUE(r.info.contains(QRegularExpression("Title:\\s+Percepciones\\b"))) << "the first part's title";
    EXPECT_EQ(pageTexts(r.text),
              (QStringList{"Hoja uno", "Hoja dos", "Hoja tres: año", "Hoja cuatro", "Hoja cinco"}))
        << "each part keeps its own fonts: " << r.text.toStdString();
}

TEST(PdfJoin, APartThatIsNotADocumentOfTheWriterJoinsNothing) {
    const QByteArray good = document({"Hoja"}, "Liberation Sans", "t");
    for (const QByteArray& bad :
         {QByteArray(), QByteArray("%PDF-1.4\nno objects\n"), good.left(good.size() / 2)})
        EXPECT_TRUE(joinPdfDocuments({good, bad}).isEmpty()) << bad.left(40).toStdString();
}

// The colour at the centre of a box of the page (in drawing units of 1/96 inch), as poppler
// paints the page; invalid when pdftoppm is not installed.
QColor colourOnPage(const QString& pdf, int page, const Box& box) {
    QTemporaryDir dir;
    bool missing = false;
    const QString n = QString::number(page);
    qztest::runTool("pdftoppm", {"-r", "48", "-f", n, "-l", n, "-png", "-singlefile", pdf, dir.filePath("p")},
                    &missing);
    const QImage image(dir.filePath("p.png"));
    if (missing || image.isNull()) return {};
    return image.pixelColor((box.L + box.R) / 4, (box.T + box.B) / 4);
}

// A job long enough to be written in parts reads back as the same pages as one written whole,
// pictures included.
TEST(PdfJoin, ALongJobReadsBackPageByPage) {
    QTemporaryDir dir;
    JobRecord job;
    job.destination = Destination::File;
    job.documentName = dir.filePath("Largo");
    job.setup.paper = QPageSize(QPageSize::Legal);
    const int pages = 150;
    QStringList expected;
    for (int i = 1; i <= pages; ++i) {
        Page page;
        for (const char* font : {"Courier New", "MS Sans Serif"}) {
            TextOp op;
            op.text = QString("Hoja %1 en %2").arg(i).arg(QString::fromLatin1(font));
            op.box = {50, 50 + 30 * Long(page.ops.size()), 700, 70 + 30 * Long(page.ops.size())};
            op.style.fontName = QString::fromLatin1(font);
            op.style.size = 10;
            page.ops.emplace_back(op);
        }
        page.ops.emplace_back(LineOp{50, 200, 700, 200, 1, Qt::black});
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(i % 2 ? Qt::red : Qt::blue);
        page.ops.emplace_back(BitmapOp{"", picture, {100, 300, 300, 500}});
        job.pages.push_back(page);
        expected << QString("Hoja %1 en Courier New\n\nHoja %1 en MS Sans Serif").arg(i);
    }
    const QString path = dir.filePath("Largo.pdf");
    ASSERT_TRUE(writePdf(job, path));
    const Read r = readBack(path);
    if (r.missing) GTEST_SKIP() << "pdfinfo or pdftotext is not installed (poppler-utils)";
    EXPECT_TRUE(r.info.contains(QRegularExpression("Pages:\\s+150\\b"))) << r.info.toStdString();
    EXPECT_TRUE(r.info.contains("612 x 1008 pts")) << "legal sheets: " << r.info.toStdString();
    const QStringList texts = pageTexts(r.text);
    ASSERT_EQ(texts.size(), pages);
    for (int i = 0; i < pages; ++i) EXPECT_EQ(texts[i], expected[i]) << "page " << i + 1;
    for (int page : {1, 76, 149, 150}) {
        const QColor c = colourOnPage(path, page, {100, 300, 300, 500});
        if (!c.isValid()) continue;
        const bool red = page % 2 == 1;
        EXPECT_GT(red ? c.red() : c.blue(), 200) << "page " << page << ": its own picture";
        EXPECT_LT(red ? c.blue() : c.red(), 60) << "page " << page;
    }
}
