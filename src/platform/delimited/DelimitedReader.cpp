#include "platform/delimited/DelimitedReader.h"

#include <QByteArrayView>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include "platform/delimited/DelimitedFields.h"
#include "platform/types/VbText.h"

namespace qzdelim {

// Splits a file into lines, streaming it through a fixed buffer. A line longer than the
// limit stops the read, so a file without line ends never fills memory.
class LineSource {
public:
    bool open(const QString& path) {
        file_.setFileName(path);
        if (!file_.open(QIODevice::ReadOnly)) return false;
        remaining_ = file_.size();
        if (remaining_ > 0) {
            char last = 0;
            if (!file_.seek(remaining_ - 1) || file_.read(&last, 1) != 1 || !file_.seek(0)) return false;
            if (last == '\x1A') --remaining_;
        }
        return true;
    }

    // Ok with the next line (its end removed), EndOfFile, RecordTooLong or ReadFailed.
    Status next(QByteArray& line, int maxLength) {
        line.clear();
        bool started = false;
        for (;;) {
            if (pos_ == buf_.size()) {
                const Status filled = fill();
                if (filled == ReadFailed) return ReadFailed;
                if (filled == EndOfFile) {
                    if (!started) return EndOfFile;
                    ++lineNumber_;
                    lineEnded_ = false;
                    return Ok;  // the last line, without a line end
                }
            }
            if (skipLineFeed_) {
                skipLineFeed_ = false;
                if (buf_[pos_] == '\n') {
                    ++pos_;
                    continue;
                }
            }
            started = true;
            const qsizetype start = pos_;
            while (pos_ < buf_.size() && buf_[pos_] != '\n' && buf_[pos_] != '\r') ++pos_;
            line.append(QByteArrayView(buf_).sliced(start, pos_ - start));
            if (line.size() > maxLength) {
                ++lineNumber_;
                return RecordTooLong;
            }
            if (pos_ < buf_.size()) {
                skipLineFeed_ = buf_[pos_] == '\r';
                ++pos_;
                ++lineNumber_;
                lineEnded_ = true;
                return Ok;
            }
        }
    }

    qint64 lineNumber() const { return lineNumber_; }
    // Whether the line last returned ended in a line end (the last line of a file may not).
    bool lineEnded() const { return lineEnded_; }

private:
    Status fill() {
        buf_.clear();
        pos_ = 0;
        if (remaining_ <= 0) return EndOfFile;
        const qint64 want = std::min<qint64>(remaining_, kChunk);
        buf_.resize(want);
        const qint64 got = file_.read(buf_.data(), want);
        if (got <= 0) {  // an error, or the file shrank since it was opened
            buf_.clear();
            return ReadFailed;
        }
        buf_.resize(got);
        remaining_ -= got;
        return Ok;
    }

    static constexpr qint64 kChunk = 64 * 1024;
    QFile file_;
    qint64 remaining_ = 0;
    QByteArray buf_;
    qsizetype pos_ = 0;
    bool skipLineFeed_ = false;
    qint64 lineNumber_ = 0;
    bool lineEnded_ = true;
};

namespace {

bool isBlankChar(char c) {
    return c == ' ' || c == '\t';
}

bool isBlankLine(QByteArrayView line) {
    for (const char c : line)
        if (!isBlankChar(c)) return false;
    return true;
}

// A control byte other than the tab, which is a blank between fields. In Windows-1252 the
// control characters are exactly the bytes below 0x20 and 0x7F.
bool isControlByte(unsigned char b) {
    return (b < 0x20 && b != '\t') || b == 0x7F;
}

// The five bytes Windows-1252 leaves undefined.
bool isUndefinedInWindows1252(unsigned char b) {
    return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}

bool isContinuationByte(unsigned char b) {
    return b >= 0x80 && b <= 0xBF;
}

// Whether a well-formed UTF-8 sequence of two to four bytes starts at `at`. In Windows-1252
// such a sequence is an accented capital followed by one to three symbols ("Ã‘", "Ã©"): text
// written as UTF-8, which would be stored garbled.
bool utf8SequenceAt(QByteArrayView line, qsizetype at) {
    const auto byte = [&](qsizetype i) { return i < line.size() ? static_cast<unsigned char>(line[i]) : 0u; };
    const unsigned char lead = byte(at);
    int length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range, narrower after some leads
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return false;
    }
    if (byte(at + 1) < low || byte(at + 1) > high) return false;
    for (int i = 2; i < length; ++i)
        if (!isContinuationByte(byte(at + i))) return false;
    return true;
}

// Checks that a line is Windows-1252 text and nothing else: a line holding UTF-8 text is
// refused, also beside Windows-1252 text, so a file is read in one code page or not at all.
Status checkBytes(QByteArrayView line) {
    if (line.contains('\0')) return NotText;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const auto b = static_cast<unsigned char>(line[i]);
        if (isUndefinedInWindows1252(b) || utf8SequenceAt(line, i)) return NotWindows1252;
    }
    return Ok;
}

Status splitRecord(QByteArrayView line, char separator, char delimiter, QList<QByteArray>& fields) {
    fields.clear();
    const qsizetype n = line.size();
    qsizetype i = 0;
    for (;;) {
        qsizetype j = i;
        while (j < n && line[j] != separator && isBlankChar(line[j])) ++j;
        qsizetype end = 0;
        if (delimiter != '\0' && j < n && line[j] == delimiter) {
            QByteArray value;
            qsizetype k = j + 1;
            for (;;) {
                const qsizetype runStart = k;
                while (k < n && line[k] != delimiter) ++k;
                value.append(line.sliced(runStart, k - runStart));
                if (k >= n) return BadQuoting;  // never closed
                if (k + 1 < n && line[k + 1] == delimiter) {
                    value.append(delimiter);
                    k += 2;
                    continue;
                }
                ++k;
                break;
            }
            while (k < n && line[k] != separator && isBlankChar(line[k])) ++k;
            if (k < n && line[k] != separator) return BadQuoting;  // text after the closing quote
            fields.append(value);
            end = k;
        } else {
            end = i;
            while (end < n && line[end] != separator) ++end;
            fields.append(line.sliced(i, end - i).toByteArray());
        }
        if (end >= n) return Ok;
        i = end + 1;
    }
}

// Checks one line that is not blank and splits it into `fields`. Control bytes on a line that
// is no text for another reason mark a binary file; on a text line they are refused in the
// field that holds them (*field, 1-based), by the check every file exchanged uses.
Status checkRecord(QByteArrayView line, char separator, char delimiter, QList<QByteArray>& fields,
                   int* field) {
    *field = 0;
    const bool control = std::any_of(line.begin(), line.end(),
                                     [](char c) { return isControlByte(static_cast<unsigned char>(c)); });
    Status s = checkBytes(line);
    if (s == Ok) s = splitRecord(line, separator, delimiter, fields);
    if (s != Ok) return control ? NotText : s;
    if (!control && !line.contains('\t')) return Ok;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (qzvb::hasControlCharacter(qzvb::FromAnsi(fields[i]))) {
            *field = int(i) + 1;
            return ControlCharacter;
        }
    }
    return Ok;
}

}  // namespace

DelimitedReader::DelimitedReader() = default;
DelimitedReader::~DelimitedReader() = default;

Status DelimitedReader::open(const QString& path, int maxRecordLength, char separator, char textDelimiter) {
    close();
    faultLine_ = 0;
    faultField_ = 0;
    if (maxRecordLength < 1 || separator == '\0' || separator == '\r' || separator == '\n' ||
        separator == textDelimiter || textDelimiter == '\r' || textDelimiter == '\n')
        return BadArgument;

    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile()) return CannotOpen;  // also refuses folders and devices

    // First pass: refuse the file now rather than after some records were imported.
    LineSource scan;
    if (!scan.open(path)) return CannotOpen;
    QByteArray line;
    QList<QByteArray> fields;
    for (;;) {
        const Status read = scan.next(line, maxRecordLength);
        if (read == EndOfFile) break;
        Status fault = read;
        if (fault == Ok && !isBlankLine(line))
            fault = checkRecord(line, separator, textDelimiter, fields, &faultField_);
        if (fault != Ok) {
            faultLine_ = scan.lineNumber();
            return fault;
        }
    }

    auto source = std::make_unique<LineSource>();
    if (!source->open(path)) return CannotOpen;
    source_ = std::move(source);
    maxRecordLength_ = maxRecordLength;
    separator_ = separator;
    delimiter_ = textDelimiter;
    return Ok;
}

Status DelimitedReader::next() {
    hasRecord_ = false;
    fields_.clear();
    cursor_ = 0;
    if (!source_) return NoRecord;
    QByteArray line;
    for (;;) {
        const Status read = source_->next(line, maxRecordLength_);
        if (read == EndOfFile) return EndOfFile;
        // The first pass accepted the file, so any fault now means it changed under us.
        if (read != Ok) return ReadFailed;
        if (isBlankLine(line)) continue;
        int field = 0;
        if (checkRecord(line, separator_, delimiter_, fields_, &field) != Ok) {
            fields_.clear();
            return ReadFailed;
        }
        hasRecord_ = true;
        recordLine_ = source_->lineNumber();
        recordEnded_ = source_->lineEnded();
        return Ok;
    }
}

Status DelimitedReader::takeField(const QByteArray*& field) {
    field = nullptr;
    if (!hasRecord_) return NoRecord;
    if (cursor_ >= fields_.size()) return NoSuchField;
    field = &fields_[cursor_++];
    return Ok;
}

Status DelimitedReader::getNumber(double& value) {
    value = 0;
    const QByteArray* field = nullptr;
    const Status s = takeField(field);
    return s == Ok ? parseNumber(*field, value) : s;
}

Status DelimitedReader::getWholeNumber(qint64& value) {
    value = 0;
    const QByteArray* field = nullptr;
    const Status s = takeField(field);
    return s == Ok ? parseWholeNumber(*field, value) : s;
}

bool DelimitedReader::nextFieldIsBlank() const {
    return !hasRecord_ || cursor_ >= fields_.size() || isBlankField(fields_[cursor_]);
}

Status DelimitedReader::getCurrency(Currency& value) {
    value = Currency();
    const QByteArray* field = nullptr;
    const Status s = takeField(field);
    return s == Ok ? parseCurrency(*field, value) : s;
}

Status DelimitedReader::getText(QString& value, int maxChars) {
    value.clear();
    const QByteArray* field = nullptr;
    const Status s = takeField(field);
    if (s != Ok) return s;
    // One byte is one character in this code page, so cutting bytes cuts characters.
    value = qzvb::FromAnsi(field->first(std::clamp<qsizetype>(maxChars, 0, field->size())));
    return Ok;
}

Status DelimitedReader::getDate(Date& value) {
    value = Date();
    const QByteArray* field = nullptr;
    const Status s = takeField(field);
    return s == Ok ? parseDate(*field, value) : s;
}

Status DelimitedReader::close() {
    hasRecord_ = false;
    fields_.clear();
    cursor_ = 0;
    if (!source_) return NoRecord;
    source_.reset();
    return Ok;
}

}  // namespace qzdelim
