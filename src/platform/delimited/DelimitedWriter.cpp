/*
 * Builds the records of a delimited text file in memory and writes them through a QSaveFile.
 * open() checks the separator and delimiter and opens the save file, putText() and putDate()
 * append fields to the pending record, endRecord() adds CR LF and writes the record, and close()
 * ends a started record and commits. Each path that drops the file goes through discard(), which
 * cancels the save file's writing.
 */
#include "platform/delimited/DelimitedWriter.h"

#include <QSaveFile>

#include "platform/delimited/DelimitedFields.h"
#include "platform/types/VbText.h"

namespace qzdelim {

DelimitedWriter::DelimitedWriter() = default;
DelimitedWriter::~DelimitedWriter() {
    discard();
}

Status DelimitedWriter::open(const QString& path, char separator, char textDelimiter) {
    // Any file still open is cancelled first, so a second open() never commits the earlier one.
    discard();
    if (separator == '\0' || separator == '\r' || separator == '\n' || separator == textDelimiter ||
        textDelimiter == '\r' || textDelimiter == '\n')
        return BadArgument;
    auto file = std::make_unique<QSaveFile>(path);
    if (path.isEmpty() || !file->open(QIODevice::WriteOnly)) return CannotOpen;
    file_ = std::move(file);
    separator_ = separator;
    delimiter_ = textDelimiter;
    record_.clear();
    recordStarted_ = false;
    return Ok;
}

Status DelimitedWriter::putText(const QString& text) {
    if (!file_) return WriteFailed;
    QByteArray bytes = qzvb::ToAnsi(text);
    bytes.replace('\r', ' ').replace('\n', ' ');  // a record is one line
    // With ',' and '"', the text say "hi", ok becomes "say ""hi"", ok"; a field starting with a
    // blank or a tab is quoted too.
    const bool needsQuotes = bytes.contains(separator_) ||
                             (delimiter_ != '\0' && bytes.contains(delimiter_)) || bytes.startsWith(' ') ||
                             bytes.startsWith('\t');
    // Refused before anything is appended, so the record stays as it was.
    if (needsQuotes && delimiter_ == '\0') return BadArgument;
    if (recordStarted_) record_.append(separator_);
    recordStarted_ = true;
    if (needsQuotes) {
        const QByteArray one(1, delimiter_);
        record_.append(delimiter_).append(bytes.replace(one, one + one)).append(delimiter_);
    } else {
        record_.append(bytes);
    }
    return Ok;
}

Status DelimitedWriter::putDate(const Date& value) {
    return putText(QString::fromLatin1(formatDate(value)));
}

Status DelimitedWriter::endRecord() {
    if (!file_) return WriteFailed;
    record_.append("\r\n");
    const bool written = file_->write(record_) == record_.size();
    // Cleared whether or not the write succeeded, so a failed record is dropped and the next one
    // starts empty.
    record_.clear();
    recordStarted_ = false;
    return written ? Ok : WriteFailed;
}

Status DelimitedWriter::close() {
    if (!file_) return NoRecord;
    // A record with no field yet is not ended, so close() adds no empty line.
    Status s = recordStarted_ ? endRecord() : Ok;
    if (s == Ok && !file_->commit()) s = WriteFailed;
    discard();
    return s;
}

void DelimitedWriter::discard() {
    if (file_) file_->cancelWriting();
    file_.reset();
    record_.clear();
    recordStarted_ = false;
}

}  // namespace qzdelim
