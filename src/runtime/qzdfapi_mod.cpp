/*
 * Wraps one delimited-file reader and one writer, each a function-local static shared by every
 * entry point, so there is no handle and at most one file of each kind is open. Opening checks
 * that separator and delimiter are single code-page bytes. A caller then steps through records
 * with QZDFRNext and takes fields in order with the field readers. The integer readers read a
 * double and round it into the target type; the others pass the library's status straight through.
 */
#include "runtime/qzdfapi_mod.h"

#include <cmath>
#include <limits>

#include "platform/delimited/DelimitedReader.h"
#include "platform/delimited/DelimitedWriter.h"
#include "platform/types/VbText.h"

namespace {

using qzdelim::Status;

// The library keeps one file of each kind, as its handle-less calls imply.
qzdelim::DelimitedReader& reader() {
    // Made on first use and kept until the program ends, so the open file and its current record
    // persist between calls.
    static qzdelim::DelimitedReader r;
    return r;
}

qzdelim::DelimitedWriter& writer() {
    static qzdelim::DelimitedWriter w;
    return w;
}

// A separator or delimiter given as text: exactly one Windows-1252 byte, or none (-> '\0').
bool singleByte(const QString& text, bool allowEmpty, char& out) {
    // Cleared first, so a refused text leaves '\0'.
    out = '\0';
    if (text.isEmpty()) return allowEmpty;
    if (text.size() != 1) return false;
    const QByteArray bytes = qzvb::ToAnsi(text);
    // A real "?" still passes; any other text that converts to "?" is refused.
    if (bytes == "?" && text != QLatin1String("?")) return false;  // not in the code page
    out = bytes.at(0);
    return true;
}

template <typename Int>
Long readInteger(Int& value) {
    value = 0;
    double number = 0;
    const Status s = reader().getNumber(number);
    if (s != qzdelim::Ok) return s;
    // 2.5 becomes 2 and 3.5 becomes 4. The range test runs on the rounded value, so a number that
    // rounds just past a limit is refused.
    const double rounded = std::nearbyint(number);  // default rounding mode: half to even
    if (rounded < double(std::numeric_limits<Int>::min()) ||
        rounded > double(std::numeric_limits<Int>::max()))
        return qzdelim::OutOfRange;
    value = static_cast<Int>(rounded);
    return qzdelim::Ok;
}

}  // namespace

Integer QZDFROpen(const QString& filePath, Long maxRecordLength, const QString& separator,
                  const QString& textDelimiter) {
    // The previous file is closed before the arguments are checked, so even a refused call leaves
    // no file open.
    reader().close();
    char sep = '\0';
    char delim = '\0';
    if (!singleByte(separator, false, sep) || !singleByte(textDelimiter, true, delim))
        return qzdelim::BadArgument;
    return static_cast<Integer>(reader().open(filePath, maxRecordLength, sep, delim));
}

Integer QZDFRNext() {
    return static_cast<Integer>(reader().next());
}

Long QZDFRGetNumber(Double& value) {
    return reader().getNumber(value);
}

Long QZDFRGetText(QString& buffer, Long n) {
    return reader().getText(buffer, n);
}

Integer QZDFRClose() {
    return static_cast<Integer>(reader().close());
}

Integer QZDFWOpen(const QString& filePath, const QString& separator, const QString& textDelimiter) {
    // The previous write side is discarded before the arguments are checked.
    writer().discard();
    char sep = '\0';
    char delim = '\0';
    if (!singleByte(separator, false, sep) || !singleByte(textDelimiter, true, delim))
        return qzdelim::BadArgument;
    return static_cast<Integer>(writer().open(filePath, sep, delim));
}

Integer QZDFWEndRecord() {
    return static_cast<Integer>(writer().endRecord());
}

Integer QZDFWClose() {
    return static_cast<Integer>(writer().close());
}

namespace qzdfapi_mod {

Long ReadNumberField(Integer& value) {
    return readInteger(value);
}

Long ReadNumberField(Long& value) {
    return readInteger(value);
}

Long ReadNumberField(Currency& value) {
    return reader().getCurrency(value);
}

Long ReadNumberField(Double& value) {
    return reader().getNumber(value);
}

Long ReadTextField(QString& text, Long n) {
    return reader().getText(text, n);
}

Long ReadWholeNumberField(qint64& value) {
    return reader().getWholeNumber(value);
}

bool NextFieldIsBlank() {
    return reader().nextFieldIsBlank();
}

Long RecordFieldCount() {
    return static_cast<Long>(reader().fieldCount());
}

qint64 RecordLine() {
    return reader().recordLine();
}

qint64 OpenFaultLine() {
    return reader().faultLine();
}

int OpenFaultField() {
    return reader().faultField();
}

Long ReadDateField(Date& value) {
    return reader().getDate(value);
}

Long WriteDateField(const Date& value) {
    return writer().putDate(value);
}

}  // namespace qzdfapi_mod
