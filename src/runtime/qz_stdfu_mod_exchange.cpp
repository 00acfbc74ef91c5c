// qz_stdfu_mod: temporary texts and the value-exchange file (one value per line).
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/types/VbText.h"
#include "runtime/DecimalText.h"
#include "runtime/qz_stdfu_mod.h"
#include "runtime/qz_stdfu_mod_tempdb.h"
#include "runtime/qzdtfun_mod.h"
#include "runtime/qz_strf_mod.h"

namespace qz_stdfu_mod {

namespace {

// Writes one line per value in the forms parseValue reads back. For example, Null gives #NULL#, 42
// gives 42, and the text say "hi" gives "say ""hi""".
QString valueLine(const qzdb::Value& v) {
    switch (v.kind()) {
        case qzdb::Value::Kind::Null:
            return QStringLiteral("#NULL#");
        case qzdb::Value::Kind::Integer:
            return QString::number(v.toInt64());
        case qzdb::Value::Kind::Double:
            return qzdec::DecimalText::fromDouble(v.toDouble()).toPlainText();
        case qzdb::Value::Kind::Currency:
            return v.toCurrency().toString();
        case qzdb::Value::Kind::Date: {
            const Date d = v.toDate();
            // A value whose time of day is zero is written as a date only, for example
            // #2001-02-03#.
            const bool withTime = d.timeOfDay() != 0;
            return u'#' +
                   qzdtfun_mod::FormatDateOrEmpty(
                       d, withTime ? QStringLiteral("yyyy-mm-dd hh:nn:ss") : QStringLiteral("yyyy-mm-dd")) +
                   u'#';
        }
        case qzdb::Value::Kind::Text: {
            QString t = v.toText();
            t.replace(QStringLiteral("\""), QStringLiteral("\"\""));
            return u'"' + t + u'"';
        }
    }
    // Reached only for a kind not listed in the switch; it gives an empty line.
    return QString();
}

// A value written by valueLine (or typed in a token); what is none of its forms is text.
qzdb::Value parseValue(const QString& raw) {
    const QString t = qz_strf_mod::Trim(raw);
    // At least two characters are needed, so a lone quote is not taken as both the opening and the
    // closing mark.
    if (t.size() >= 2 && t.startsWith(u'"') && t.endsWith(u'"')) {
        QString inner = t.mid(1, t.size() - 2);
        return qzdb::Value(inner.replace(QStringLiteral("\"\""), QStringLiteral("\"")));
    }
    if (t.size() >= 2 && t.startsWith(u'#') && t.endsWith(u'#')) {
        const QString inner = t.mid(1, t.size() - 2).trimmed();
        const QString upper = inner.toUpper();
        if (upper == u"NULL") return qzdb::Value::null();
        if (upper == u"TRUE") return qzdb::Value::fromBool(true);
        if (upper == u"FALSE") return qzdb::Value::fromBool(false);
        // Text longer than the ten characters of yyyy-mm-dd is read as date and time; shorter text
        // is read as a date only.
        const Date d =
            inner.size() > 10 ? qzdtfun_mod::DateTimeFromIsoText(inner) : qzdtfun_mod::DateFromIsoText(inner);
        // Text starting with 0100-01-01 is kept as a date even when the parse gives an empty date.
        if (!d.isEmpty() || inner.startsWith(QStringLiteral("0100-01-01"))) return qzdb::Value(d);
        // Unrecognised text between # marks stays text, marks included.
        return qzdb::Value(t);
    }
    qzdec::DecimalText number;
    if (!t.isEmpty() && qzdec::DecimalText::parse(t, u'.', QChar(), number)) {
        // For example, "42" becomes Integer 42, while "4.5", "1e3" and a whole number too large
        // for a long long become Double.
        const bool whole = !t.contains(u'.') && !t.contains(u'e', Qt::CaseInsensitive);
        bool ok = false;
        const qlonglong asInteger = t.toLongLong(&ok);
        if (whole && ok) return qzdb::Value(static_cast<int64_t>(asInteger));
        return qzdb::Value(number.toDouble());
    }
    // The fallback keeps the untrimmed line, so blanks around plain text survive.
    return qzdb::Value(raw);
}

QList<qzdb::Value> readValuesFromFile(const QString& path, bool& ok) {
    QList<qzdb::Value> values;
    QFile f(path);
    ok = f.open(QIODevice::ReadOnly);
    if (!ok) return values;
    // The bytes are decoded as ANSI, matching the encoding WriteTempText and ExchangeValues write.
    // The empty piece after a final newline is dropped, so a file of N lines gives N values.
    QStringList lines = qzvb::FromAnsi(f.readAll()).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (QString line : lines) {
        // Chopping the carriage return lets CRLF files, as ExchangeValues writes them, parse like
        // LF files.
        if (line.endsWith(u'\r')) line.chop(1);
        values << parseValue(line);
    }
    return values;
}

// Reads blank-separated tokens. A token starting with a quote is kept as text unparsed, so "12"
// stays text rather than becoming a number.
QList<qzdb::Value> readValuesFromText(const QString& text) {
    QList<qzdb::Value> values;
    QString rest = qz_strf_mod::Trim(text);
    while (!rest.isEmpty()) {
        const bool quoted = rest.startsWith(u'"');
        if (!quoted && !rest.contains(u' ')) {  // the last token has no blank after it
            values << parseValue(rest);
            break;
        }
        const QString token = NextToken(rest);
        values << (quoted ? qzdb::Value(token) : parseValue(token));
        rest = qz_strf_mod::Trim(rest);
    }
    return values;
}

}  // namespace

// Empty text creates no file and returns an empty name. A short write removes the file so no
// partial file is left behind.
QString WriteTempText(const QString& text, const QString& folder) {
    if (text.isEmpty()) return QString();
    const QString name = qz_strf_mod::Trim(folder).isEmpty() ? TempFileName() : TempFileName(folder);
    if (name.isEmpty()) return QString();
    QFile f(name);
    // NewOnly: a file that appeared under the drawn name meanwhile is never overwritten.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return QString();
    const QByteArray bytes = qzvb::ToAnsi(text);
    if (f.write(bytes) != bytes.size()) {
        f.close();
        f.remove();
        return QString();
    }
    return name;
}

// Mode 0 writes the values, one line each. Any other mode reads them back into the same elements,
// in the same order.
bool ExchangeValues(QString& path, Integer mode, Integer deleteFlag, Integer overwriteFlag,
                    QList<ExchangeElement>& values) {
    if (mode == 0) {
        // Without the overwrite flag, writing happens only to a file that already exists. With it,
        // an empty path draws a temporary name and returns it to the caller through `path`.
        if (overwriteFlag != QzTrue) {
            if (path.isEmpty() || !QFileInfo(path).isFile()) return true;  // nothing to do
        } else if (path.isEmpty()) {
            path = TempFileName();
            if (path.isEmpty()) return false;
        }
        QString content;
        auto line = [&content](const qzdb::Value& v) { content += valueLine(v) + QStringLiteral("\r\n"); };
        for (const ExchangeElement& e : values) {
            if (const auto* v = std::get_if<qzdb::Value>(&e)) {
                line(*v);
            } else if (const auto* list = std::get_if<QList<qzdb::Value>>(&e)) {
                for (const qzdb::Value& v : *list) line(v);
            } else if (const auto* table = std::get_if<QList<QList<qzdb::Value>>>(&e)) {
                // Tables are written column by column, skipping rows that are too short. For
                // example, the rows {a, b} and {c} give a, c, b.
                qsizetype columns = 0;
                for (const auto& row : *table) columns = std::max(columns, row.size());
                for (qsizetype j = 0; j < columns; ++j)
                    for (const auto& row : *table)
                        if (j < row.size()) line(row[j]);
            }
        }
        // QSaveFile replaces the target only when commit succeeds, so a failed write leaves the
        // old file intact.
        QSaveFile f(path);
        if (!f.open(QIODevice::WriteOnly)) return false;
        f.write(qzvb::ToAnsi(content));
        return f.commit();
    }

    bool ok = true;
    // A path naming an existing file is read as a file; otherwise the path string itself is parsed
    // as blank-separated values.
    const bool fromFile = !path.isEmpty() && QFileInfo(path).isFile();
    const QList<qzdb::Value> read = fromFile ? readValuesFromFile(path, ok) : readValuesFromText(path);
    if (!ok) return false;
    qsizetype next = 0;
    // When fewer values are read than there are targets, the remaining targets keep their old
    // values; extra values are ignored.
    auto take = [&](qzdb::Value& target) {
        if (next < read.size()) target = read[next++];
    };
    for (ExchangeElement& e : values) {
        if (auto* v = std::get_if<qzdb::Value>(&e)) {
            take(*v);
        } else if (auto* list = std::get_if<QList<qzdb::Value>>(&e)) {
            for (qzdb::Value& v : *list) take(v);
        } else if (auto* table = std::get_if<QList<QList<qzdb::Value>>>(&e)) {
            qsizetype columns = 0;
            for (const auto& row : *table) columns = std::max(columns, row.size());
            for (qsizetype j = 0; j < columns; ++j)
                for (auto& row : *table)
                    if (j < row.size()) take(row[j]);
        }
    }
    // Only a file that was actually read is deleted, and only when deleteFlag is nonzero.
    if (fromFile && deleteFlag != 0) QFile::remove(path);
    return true;
}

}  // namespace qz_stdfu_mod
