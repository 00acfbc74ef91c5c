// DelimitedWriter: the write side of the delimited-file library, in the format the reader
// accepts (DelimitedReader.h): Windows-1252, CR LF line ends, a field quoted when it holds the
// separator or the delimiter or begins with a blank. The file appears only when close()
// succeeds, so a full disk never leaves half a file under the final name.
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

#include "platform/delimited/DelimitedStatus.h"
#include "platform/types/VbTypes.h"

class QSaveFile;

namespace qzdelim {

class DelimitedWriter {
public:
    DelimitedWriter();
    ~DelimitedWriter();
    DelimitedWriter(const DelimitedWriter&) = delete;
    DelimitedWriter& operator=(const DelimitedWriter&) = delete;

    // textDelimiter '\0' means no quoting; a field that would need it is then refused.
    Status open(const QString& path, char separator, char textDelimiter);
    Status putText(const QString& text);
    Status putDate(const Date& value);  // yyyymmdd, empty for the empty date
    Status endRecord();
    Status close();  // ends a started record, then commits the file
    void discard();  // drops the file being written

    bool isOpen() const { return file_ != nullptr; }

private:
    std::unique_ptr<QSaveFile> file_;
    char separator_ = ',';
    char delimiter_ = '"';
    QByteArray record_;
    bool recordStarted_ = false;
};

}  // namespace qzdelim
