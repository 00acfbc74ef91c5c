// The data the certificate import's tests share: a taxpayer that started in 2010 with its
// return of June 2013 (sequences 0 and 1), a withholding agent and a perception agent, and
// the files' records built from a good one with some fields changed.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "support/ReturnFixture.h"
#include "support/TableRows.h"

namespace certificate_test {

inline const Currency Cuit = qztest::cuitOf(20123456789LL);
inline const Currency AgentCuit = qztest::cuitOf(30111111118LL);

inline qztest::ReturnKey june(Integer sequence = 0) {
    return {Cuit, 2013, 6, sequence};
}

// Fields changed by their number (1-based) in a record.
using Changes = QList<QPair<int, QString>>;

inline QStringList retention(const Changes& changes = {}) {
    QStringList f{"20123456789", "0", "RB-001", "30111111118", "1", "123", "2013", "20130615", "100.50"};
    for (const auto& [n, text] : changes) f[n - 1] = text;
    return f;
}

// A type 1 perception with its certificate.
inline QStringList perception(const Changes& changes = {}) {
    QStringList f{"20123456789", "0",    "PB-001", "30111111118", "1",     "20130615",
                  "555",         "2013", "0",      "0",           "50.25", "0"};
    for (const auto& [n, text] : changes) f[n - 1] = text;
    return f;
}

// Records numbered 0, 1, 2 ... in their second field, the certificate number from `first` on.
inline QByteArray fileOf(const QList<QStringList>& records) {
    QByteArray bytes;
    for (const QStringList& r : records) bytes += r.join(',').toLatin1() + "\r\n";
    return bytes;
}

inline QList<QStringList> retentions(int count, int first = 1000) {
    QList<QStringList> out;
    for (int i = 0; i < count; ++i)
        out.append(retention({{2, QString::number(i)}, {6, QString::number(first + i)}}));
    return out;
}

inline QList<QStringList> perceptions(int count, int first = 5000) {
    QList<QStringList> out;
    for (int i = 0; i < count; ++i)
        out.append(perception({{2, QString::number(i)}, {7, QString::number(first + i)}}));
    return out;
}

inline void addAgent(qztest::ReturnFixture& data, const char* code, const char* group,
                     const Date& start = Date(), const Date& end = Date()) {
    qztest::addRow(data.db(), "AGENTES",
                   {{"AGAgente", code},
                    {"AGCuit", AgentCuit},
                    {"AGNombre", code},
                    {"AGGrupo", group},
                    {"AGFecIni", start},
                    {"AGFecFin", end}});
}

// The taxpayer, its two returns of June 2013 and the agents: RB-001 withholds, PB-001
// perceives; RB-NEW withholds from 20/06/2013, RB-END until 10/06/2013.
inline void addImportData(qztest::ReturnFixture& data) {
    data.addTaxpayer(Cuit, {{"IbFecInicio", qztest::ymd(2010, 1, 1)}});
    data.addHeader(june(0));
    data.addHeader(june(1));
    addAgent(data, "RB-001", "RB", qztest::ymd(2005, 1, 1));
    addAgent(data, "PB-001", "PB");
    addAgent(data, "RB-NEW", "RB", qztest::ymd(2013, 6, 20));
    addAgent(data, "RB-END", "RB", Date(), qztest::ymd(2013, 6, 10));
}

}  // namespace certificate_test
