// The write side: what it writes reads back unchanged, and a failed write leaves no file.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/delimited/DelimitedReader.h"
#include "platform/delimited/DelimitedWriter.h"

using namespace qzdelim;

// The texts hold the separator, quotes, a leading blank, letters outside ASCII and an empty text;
// along with a date and an empty date, all must come back unchanged through the reader.
TEST(DelimitedWriter, WritesWhatTheReaderReadsBack) {
    QTemporaryDir dir;
    const QString path = dir.filePath("out.txt");
    const QStringList texts = {"plain", "a,b", "say \"hi\"", " leading", QString::fromUtf8("Ñandú €"), ""};
    DelimitedWriter w;
    ASSERT_EQ(Ok, w.open(path, ',', '"'));
    for (const auto& t : texts) ASSERT_EQ(Ok, w.putText(t));
    ASSERT_EQ(Ok, w.putDate(Date::fromSerial(45351)));
    ASSERT_EQ(Ok, w.putDate(Date()));
    ASSERT_EQ(Ok, w.endRecord());
    ASSERT_EQ(Ok, w.putText("second"));
    ASSERT_EQ(Ok, w.close());  // ends the started record

    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    // Records end in CR LF, and close() wrote the line end of the record that endRecord() never
    // ended.
    EXPECT_TRUE(raw.readAll().endsWith("second\r\n"));

    DelimitedReader r;
    // A limit of 200 leaves room for the whole first record.
    ASSERT_EQ(Ok, r.open(path, 200, ',', '"'));
    ASSERT_EQ(Ok, r.next());
    QString text;
    for (const auto& t : texts) {
        ASSERT_EQ(Ok, r.getText(text, 100));
        EXPECT_EQ(t, text);
    }
    Date d;
    EXPECT_EQ(Ok, r.getDate(d));
    EXPECT_EQ(45351, d.serial());
    EXPECT_EQ(Ok, r.getDate(d));
    EXPECT_TRUE(d.isEmpty());
    ASSERT_EQ(Ok, r.next());
    EXPECT_EQ(Ok, r.getText(text, 100));
    EXPECT_EQ("second", text);
}

// A failed open leaves a writer that refuses to write and to close; discard() removes the file it
// had started.
TEST(DelimitedWriter, FailuresLeaveNoFile) {
    QTemporaryDir dir;
    DelimitedWriter w;
    EXPECT_EQ(CannotOpen, w.open(dir.filePath("no/such/folder/out.txt"), ',', '"'));
    EXPECT_EQ(WriteFailed, w.putText("x"));
    EXPECT_EQ(NoRecord, w.close());

    const QString path = dir.filePath("dropped.txt");
    ASSERT_EQ(Ok, w.open(path, ',', '"'));
    ASSERT_EQ(Ok, w.putText("x"));
    w.discard();
    EXPECT_FALSE(QFile::exists(path));

    ASSERT_EQ(Ok, w.open(path, ',', '\0'));
    // With no delimiter, a text holding the separator cannot be written, and putText refuses it.
    EXPECT_EQ(BadArgument, w.putText("a,b"));  // cannot be written without quoting
}
