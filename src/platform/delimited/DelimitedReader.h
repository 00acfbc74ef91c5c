// DelimitedReader: reads the agency's delimited text files (reference tables, agents'
// certificates) record by record and field by field, in place of the vendor's reader library.
//
// Accepted format:
//   - Windows-1252 text, one record per line. Lines end in LF, CR LF or a lone CR; the last
//     line may lack its end. Blank lines (empty, or only blanks and tabs) are skipped. One
//     Ctrl-Z as the file's last byte (an old DOS end mark) is ignored.
//   - A record holds at most the length given at open, in bytes, its line end not counted.
//   - Fields are split at the separator. A field whose first non-blank character is the text
//     delimiter is quoted: it runs to the matching closing delimiter, may hold the separator,
//     and a doubled delimiter inside it stands for one; only blanks may follow the closing
//     delimiter. Any other field is taken as it stands, blanks included, up to the next
//     separator, and a delimiter inside it is an ordinary character.
//   - Number, currency and date fields follow DelimitedFields.h; a text read keeps at most
//     the number of characters asked for.
//   - A read past a record's last field gives NoSuchField and an empty value (0, "" or the
//     empty date); fields beyond those read are ignored.
//
// The whole file is checked when it is opened, so a malformed file is refused before any
// record is handed out and an import never writes half of a bad file. Refused: a binary file
// (a NUL byte, or control bytes on a line that is not Windows-1252 text or does not split into
// fields), bytes Windows-1252 leaves undefined, UTF-8 text (a byte-order mark, or any
// well-formed UTF-8 sequence of non-ASCII bytes, also in a file of otherwise Windows-1252
// lines: it would be stored garbled), an over-long record, a quoted field left open or
// followed by other text, and a field holding a control character (a tab among them; the
// blanks around a quoted field are not part of it); the fault's line, and field, are kept.
// Reading streams the file; memory is bounded by the record length, not the file's size.
//
// Invariant: no record is current after open() until next() returns Ok; once next() returns
// anything else no record is current and field reads give NoRecord. One reader holds at most
// one file; open() on an open reader closes the first file.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

#include "platform/delimited/DelimitedStatus.h"
#include "platform/types/VbTypes.h"

namespace qzdelim {

class LineSource;

class DelimitedReader {
public:
    DelimitedReader();
    ~DelimitedReader();
    DelimitedReader(const DelimitedReader&) = delete;
    DelimitedReader& operator=(const DelimitedReader&) = delete;

    // textDelimiter '\0' means fields are never quoted.
    Status open(const QString& path, int maxRecordLength, char separator, char textDelimiter);
    Status next();
    Status getNumber(double& value);
    // A whole number (DelimitedFields.h): a fraction is NotWholeNumber, not rounded away.
    Status getWholeNumber(qint64& value);
    Status getCurrency(Currency& value);
    Status getText(QString& value, int maxChars);
    Status getDate(Date& value);
    Status close();

    bool isOpen() const { return source_ != nullptr; }
    // 1-based line of the fault that made the last open() refuse its file; 0 when none.
    qint64 faultLine() const { return faultLine_; }
    // 1-based field of that line holding a control character (ControlCharacter); else 0.
    int faultField() const { return faultField_; }
    // The current record's fields in all, and its 1-based line in the file; 0 without one.
    qsizetype fieldCount() const { return hasRecord_ ? fields_.size() : 0; }
    qint64 recordLine() const { return hasRecord_ ? recordLine_ : 0; }
    // Whether the current record's line ended in a line end; only a file's last line may
    // not, e.g. when the file was cut short.
    bool recordEnded() const { return !hasRecord_ || recordEnded_; }
    // Whether the field the next read takes is missing, empty or all blanks.
    bool nextFieldIsBlank() const;

private:
    Status takeField(const QByteArray*& field);

    std::unique_ptr<LineSource> source_;
    int maxRecordLength_ = 0;
    char separator_ = ',';
    char delimiter_ = '"';
    bool hasRecord_ = false;
    QList<QByteArray> fields_;
    qsizetype cursor_ = 0;
    qint64 faultLine_ = 0;
    int faultField_ = 0;
    qint64 recordLine_ = 0;
    bool recordEnded_ = true;
};

}  // namespace qzdelim
