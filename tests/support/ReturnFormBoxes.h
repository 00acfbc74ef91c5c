// What the tests of the two return forms share: a box by name, its trimmed text, typing over
// what it shows, the totals row as one text, and a header amount as stored.
#pragma once

#include <QLineEdit>
#include <QString>
#include <functional>
#include <gtest/gtest.h>

#include "platform/forms/MsgBox.h"
#include "runtime/Globals.h"
#include "support/FormDriver.h"
#include "support/RefusedWrite.h"
#include "support/ReturnFixture.h"

namespace qztest::returnform {

inline QLineEdit* box(const QString& form, const char* name) {
    return FormDriver::control<QLineEdit>(form, QString::fromLatin1(name));
}
inline QString text(const QString& form, const char* name) {
    return box(form, name)->text().trimmed();
}
// Types over what a box shows, leaving the focus in it.
inline void retype(const QString& form, const char* name, const QString& typed) {
    FormDriver::focus(form, QString::fromLatin1(name));
    box(form, name)->selectAll();
    FormDriver::type(form, QString::fromLatin1(name), typed);
}
// "exempt|taxable|tax" as the totals row shows them.
inline QString totals(const QString& form) {
    return text(form, "edtQZVTbexenta") + "|" + text(form, "edtQZVTbimponible") + "|" +
           text(form, "edtQZVTideter");
}
inline Currency headerAmount(const ReturnFixture& data, const ReturnKey& k, const char* field) {
    return data.headerField(k, QString::fromLatin1(field)).toCurrency();
}

// A date as the payment-date box shows it.
inline QString typedDate(const Date& d) {
    return d.toQDate().toString("dd/MM/yyyy");
}
// The payment date typed and left (blank: the box cleared).
inline void payOn(const QString& form, const QString& typed) {
    retype(form, "edtQZVDjmfecpago", typed);
    if (typed.isEmpty()) box(form, "edtQZVDjmfecpago")->clear();
    FormDriver::key(form, QStringLiteral("edtQZVDjmfecpago"), Qt::Key_Tab);
}
// A date that cannot exist typed and left: "Fecha inválida" under `title`, no icon, and the
// box keeps its text and the focus.
inline void expectDateRefused(const QString& form, const QString& typed, const QString& title) {
    qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
    payOn(form, typed);
    const QList<qzui::ShownMessage> shown = qzui::MsgBoxSeam::takeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].prompt, QString::fromUtf8("Fecha inválida"));
    EXPECT_EQ(shown[0].title, title);
    EXPECT_EQ(shown[0].style, qzui::vbOKOnly);
    EXPECT_EQ(text(form, "edtQZVDjmfecpago"), typed);
    EXPECT_TRUE(box(form, "edtQZVDjmfecpago")->hasFocus());
}
// The retentions, the previous balance with its mark and the saldo stored by hand, the amount
// to deposit cleared: what the save's checks then find.
inline void storeBalance(ReturnFixture& data, const ReturnKey& k, const char* reten, const char* sAnt,
                         int compe, const char* total) {
    data.setHeaderField(k, "DJMReten", money(reten));
    data.setHeaderField(k, "DJMSAnt", money(sAnt));
    data.setHeaderField(k, "DJMSAntCompe", compe);
    data.setHeaderField(k, "DJMTotal", money(total));
    data.setHeaderField(k, "DJMDepTotal", Currency());
}
// "Grabar" clicked with the n-th header update refused, n = 1, 2, ... until it saves: each
// refusal shown once, the returns as before the click, no transaction left open, the form open
// and `keptAsTyped` checking what the user typed is still there. Gives how many were refused.
inline int refuseEachSaveWrite(const QString& form, const ReturnFixture& data,
                               const std::function<void(int n)>& keptAsTyped) {
    int refusals = 0;
    for (int n = 1; FormDriver::form(form) && n < 20; ++n) {
        const QStringList before = data.returnRows();
        RefusedWrite refuse("IBDJMAE", "UPDATE", n);
        qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
        FormDriver::click(form, "Btn_refresh1");
        if (!FormDriver::form(form)) break;
        ++refusals;
        const QStringList shown = FormDriver::takeMessages();
        EXPECT_EQ(shown.size(), 1) << n << shown.join('/').toStdString();
        if (!shown.isEmpty()) {
            EXPECT_TRUE(shown[0].startsWith("Error No.")) << shown[0].toStdString();
        }
        EXPECT_EQ(data.returnRows(), before) << n;
        EXPECT_EQ(Qz_db->transactionLevel(), 0) << n;
        keptAsTyped(n);
    }
    qzui::MsgBoxSeam::clear();
    return refusals;
}

// The save's refusals the two forms share.
inline const QString BalanceDifference =
    QStringLiteral("Por favor chequee. Diferencia en determinacion del Saldo");
inline const QString CreditInFavour = QStringLiteral(
    "Ud. esta utilizando CF en una DDJJ que tiene Saldo a Favor del Contribuyente. No se graba DDJJ");

}  // namespace qztest::returnform
