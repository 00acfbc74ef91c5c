// qz_stdfu_mod: the readers of dates typed by the user and the few date helpers of the module.
// Bad input never raises: a blank text gives the empty date with flag 0, anything malformed
// or impossible the empty date with flag -1.
#include <QDate>
#include <QStringList>
#include <algorithm>

#include "platform/types/VbText.h"
#include "runtime/qz_stdfu_mod.h"
#include "runtime/qzdtfun_mod.h"
#include "runtime/qz_strf_mod.h"

namespace qz_stdfu_mod {

namespace {

bool isDateSeparator(QChar c) {
    return c == u'/' || c == u'-' || c == u'.' || c == u':';
}

// The number written at [from, from + length) of t. A place cut short by the end of the text
// counts with the digits it has (two digits typed where the picture has four), but it must hold
// at least one, and only digits; anything else is malformed.
bool readField(const QString& t, qsizetype from, qsizetype length, int& value) {
    if (from < 0 || from >= t.size()) return false;
    const qsizetype end = std::min(from + length, t.size());
    value = 0;
    for (qsizetype i = from; i < end; ++i) {
        const QChar c = t[i];
        if (c < u'0' || c > u'9') return false;
        value = value * 10 + (c.unicode() - '0');
    }
    return true;
}

// A part of the time: one the text stops short of (a date typed without its time, minutes
// without seconds) counts 0; one that is there must be read like a date's.
bool readTimePart(const QString& t, qsizetype from, int& value) {
    if (from >= t.size()) {
        value = 0;
        return true;
    }
    return readField(t, from, 2, value);
}

// Each field of one character gets a leading "0", each empty field but the last becomes "0",
// and the separators go: "5/3/13" -> "050313".
QString padFields(const QString& t) {
    QStringList fields;
    QString current;
    for (QChar c : t) {
        if (isDateSeparator(c)) {
            fields << current;
            current.clear();
        } else {
            current += c;
        }
    }
    fields << current;
    QString out;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const QString& f = fields[i];
        if (f.size() == 1)
            out += u'0' + f;
        else if (f.isEmpty() && i + 1 < fields.size())
            out += u'0';
        else
            out += f;
    }
    return out;
}

// The time picture that a text alone matches: "hh:nn:ss", "hh:nn", "hh" or "".
QString timePicture(const QString& text) {
    const QString t = qz_strf_mod::Trim(text);
    if (qzvb::Like(t, QStringLiteral("#*:#*:#*"))) return QStringLiteral("hh:nn:ss");
    if (qzvb::Like(t, QStringLiteral("#*:#*"))) return QStringLiteral("hh:nn");
    if (qzvb::Like(t, QStringLiteral("##")) || qzvb::Like(t, QStringLiteral("##[AaPp]*")) ||
        qzvb::Like(t, QStringLiteral("## [AaPp]*")))
        return QStringLiteral("hh");
    return QString();
}

const char16_t* const MonthNames[4][12] = {
    {u"Gennaio", u"Febbraio", u"Marzo", u"Aprile", u"Maggio", u"Giugno", u"Luglio", u"Agosto", u"Settembre",
     u"Ottobre", u"Novembre", u"Dicembre"},
    {u"Enero", u"Febrero", u"Marzo", u"Abril", u"Mayo", u"Junio", u"Julio", u"Agosto", u"Setiembre",
     u"Octubre", u"Noviembre", u"Diciembre"},
    {u"Janeiro", u"Fevereiro", u"Março", u"Abril", u"Maio", u"Junho", u"Julho", u"Agosto", u"Setembro",
     u"Outubro", u"Novembro", u"Dezembro"},
    {u"January", u"February", u"March", u"April", u"May", u"June", u"July", u"August", u"September",
     u"October", u"November", u"December"},
};
const char16_t* const DayNames[4][7] = {
    {u"Domenica", u"Lunedí", u"Martedí", u"Mercoledí", u"Giovedí", u"Venerdí", u"Sabato"},
    {u"Domingo", u"Lunes", u"Martes", u"Miércoles", u"Jueves", u"Viernes", u"Sábado"},
    {u"Domingo", u"Segunda feira", u"Terça feira", u"Quarta feira", u"Quinta feira", u"Sexta feira",
     u"Sabado"},
    {u"Sunday", u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday"},
};
const char16_t* const ChineseMonths[12] = {u"一月", u"二月", u"三月", u"四月", u"五月",   u"六月",
                                           u"七月", u"八月", u"九月", u"十月", u"十一月", u"十二月"};
const char16_t* const ChineseDays[7] = {u"星期日", u"星期一", u"星期二", u"星期三",
                                        u"星期四", u"星期五", u"星期六"};

}  // namespace

Date DateFromPicture(const QString& text, const QString& picture, Date referenceDate, Integer& errorFlag) {
    errorFlag = QzFalse;
    const QString trimmed = qz_strf_mod::Trim(text);
    if (std::all_of(trimmed.begin(), trimmed.end(), [](QChar c) { return c == u' ' || isDateSeparator(c); }))
        return Date::empty();

    QString t = trimmed.toUpper();
    t.remove(u' ');
    t = padFields(t);
    QString p = qz_strf_mod::Trim(picture).toUpper();
    p.removeIf([](QChar c) { return c == u' ' || isDateSeparator(c); });

    const bool fourDigitYear = p.contains(QStringLiteral("YYYY"));
    if (t.size() == p.size() + 2 && p.contains(QStringLiteral("YY")) && !fourDigitYear) {
        errorFlag = QzTrue;  // a four-digit year typed into a two-digit picture
        return Date::empty();
    }

    Date date = Date::empty();
    const qsizetype atDay = p.indexOf(QStringLiteral("DD"));
    const qsizetype atMonth = p.indexOf(QStringLiteral("MM"));
    const qsizetype atYear =
        fourDigitYear ? p.indexOf(QStringLiteral("YYYY")) : p.indexOf(QStringLiteral("YY"));
    if (atDay >= 0 && atMonth >= 0 && atYear >= 0) {
        int day = 0, month = 0, year = 0;
        if (!readField(t, atDay, 2, day) || !readField(t, atMonth, 2, month) ||
            !readField(t, atYear, fourDigitYear ? 4 : 2, year)) {
            errorFlag = QzTrue;
            return Date::empty();
        }
        const bool twoDigitYear = year <= 99;
        if (twoDigitYear) year += year < 40 ? 2000 : 1900;
        if (day > 31 || month > 12 || !QDate::isValid(year, month, day) || year < 100) {
            errorFlag = QzTrue;
            return Date::empty();
        }
        // A box that holds 04/03/1925 and is read back as 04/03/25 keeps 1925.
        if (twoDigitYear && !referenceDate.isEmpty()) {
            const Date::Parts r = referenceDate.parts();
            if (r.day == day && r.month == month && r.year % 100 == year % 100) year = r.year;
        }
        date = Date::fromYmd(year, month, day);
    }

    double time = 0;
    const qsizetype atHour = p.indexOf(QStringLiteral("HH"));
    if (atHour >= 0) {
        int hour = 0, minute = 0, second = 0;
        const qsizetype atMinute = p.indexOf(QStringLiteral("NN"));
        const qsizetype atSecond = p.indexOf(QStringLiteral("SS"));
        bool ok = readTimePart(t, atHour, hour);
        if (ok && atMinute >= 0) ok = readTimePart(t, atMinute, minute);
        if (ok && atSecond >= 0) ok = readTimePart(t, atSecond, second);
        if (ok && hour < 24 && minute < 60 && second < 60) {
            if (hour < 12 && t.contains(u'P')) hour += 12;
            if (hour == 12 && t.contains(u'A')) hour = 0;
            time = (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
        } else {
            errorFlag = QzTrue;
        }
    }
    if (errorFlag != 0) return Date::empty();
    return Date::fromDayAndTime(date.serial(), time);
}

Date ParseDateTime(const QString& text, QString& picture, Integer& errorFlag) {
    QString t = text;
    QString p = picture;
    bool adjust = true;
    if (t.size() > 10) {
        t = qz_strf_mod::Trim(t);
        const qsizetype blank = t.indexOf(u' ');
        // Without a time after the date, the picture covers only the date (with its blank).
        if (blank >= 0 && timePicture(qz_strf_mod::Trim(t.mid(blank + 1))).isEmpty()) p = p.left(blank + 1);
    } else {
        const QString tp = timePicture(t);
        if (!tp.isEmpty()) {
            p = tp;
            adjust = false;
        }
    }
    if (adjust) {
        const QChar separator = t.contains(u'/')   ? QChar(u'/')
                                : t.contains(u'-') ? QChar(u'-')
                                : t.contains(u'.') ? QChar(u'.')
                                                   : QChar();
        p = p.toUpper();
        const qsizetype atDay = p.indexOf(QStringLiteral("DD"));
        const qsizetype atMonth = p.indexOf(QStringLiteral("MM"));
        const qsizetype atYear = p.indexOf(QStringLiteral("YY"));
        const bool twoDigitCode = !p.contains(QStringLiteral("YYYY"));
        // Each step needs its code in the picture; without it the text goes on as it is.
        if (!separator.isNull()) {
            if (atDay >= 0 && t.mid(atDay + 1, 1) == separator) t.insert(atDay, u'0');
            if (atMonth >= 0 && t.mid(atMonth + 1, 1) == separator) t.insert(atMonth, u'0');
            if (atYear >= 0 && twoDigitCode && qzvb::Val(t.mid(atYear, 5)) >= 100)
                p.insert(atYear, QStringLiteral("YY"));
        } else if (atYear >= 0) {
            const qsizetype from = atYear == 6 ? 4 : atYear;
            if (twoDigitCode && qzvb::Val(t.mid(from, 4)) >= 100) p.insert(atYear, QStringLiteral("YY"));
        }
    }
    picture = p;
    return DateFromPicture(t, p, Date::empty(), errorFlag);
}

bool IsValidDate(const QString& text, QString& picture) {
    Integer flag = 0;
    ParseDateTime(text, picture, flag);
    return flag == 0;
}

bool IsValidDateTime(const QString& text, QString& picture) {
    return IsValidDate(text, picture);
}

Integer YearsBetween(Date first, Date second) {
    int years = second.year() - first.year();
    if (qzdtfun_mod::AddToDate(QStringLiteral("yyyy"), years, first) > second) --years;
    return static_cast<Integer>(years);
}

QString NowText() {
    return qzdtfun_mod::FormatDate(Date::now(), QStringLiteral("yyyy-MM-dd hh\\:nn\\:ss"));
}

QString MonthDayName(Integer kind, Date date, QString& languageCode) {
    languageCode = languageCode.toUpper();
    if (date.isEmpty()) return QString();
    const Date::Parts parts = date.parts();
    if (parts.month == 0) return QString();
    const bool chinese = languageCode == u"CHS" || languageCode == u"CHT";
    const int lang = languageCode == u"ITA" ? 0 : languageCode == u"SPA" ? 1 : languageCode == u"POR" ? 2 : 3;
    if (kind == 1) {
        const int wd = date.weekday() - 1;  // Sunday first
        return QString::fromUtf16(chinese ? ChineseDays[wd] : DayNames[lang][wd]);
    }
    return QString::fromUtf16(chinese ? ChineseMonths[parts.month - 1] : MonthNames[lang][parts.month - 1]);
}

}  // namespace qz_stdfu_mod
