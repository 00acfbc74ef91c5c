/*
 * Lists the forms the program reaches only from other forms, each paired with a call that opens it
 * through its display entry. The lambdas capture by reference, so they read mode, cuit, text, a,
 * b, c, d and due at the moment they run, not when list() builds them. A caller sets those values
 * first; the walk, for example, sets mode to "INS". Some entries first add rows to Qz_db so the
 * form has a record to show. Others queue message box answers for the warnings the form gives on
 * opening.
 */
#include "support/ReachedForms.h"

#include "deductions/records/TIBDESGRA.h"
#include "deductions/records/TIBDJBANCA.h"
#include "deductions/records/TIBDJPERCEP.h"
#include "deductions/records/TIBDJRETEN.h"
#include "deductions/records/TIBSALDO.h"
#include "deductions/records/WPERCEPCIONES.h"
#include "deductions/records/WRETENCIONES.h"
#include "deductions/workspace/WNUESEC.h"
#include "generation/WDJFORM16.h"
#include "generation/WFRM04CP.h"
#include "monthly_return/forms/TIBDJACT.h"
#include "monthly_return/forms/WFRM02.h"
#include "monthly_return/lists/WFRM01P.h"
#include "payments/TIBBENEF.h"
#include "payments/TIBPAGACUE.h"
#include "payments/WNUEVOPC.h"
#include "platform/db/Database.h"
#include "platform/forms/MsgBox.h"
#include "reference/TFECVENCI.h"
#include "reference/TLOCALIDAD.h"
#include "reference/WBANCOS.h"
#include "reference/WBANCOS2.h"
#include "reference/WQZ00Z1.h"
#include "runtime/Globals.h"
#include "support/TableRows.h"
#include "taxpayer/TIBACTIV.h"
#include "taxpayer/TIBCBU.h"
#include "taxpayer/TIBSOCIOS.h"
#include "taxpayer/TIBUNIDAD.h"
#include "taxpayer/WMUESTRADATOS.h"

namespace qztest {

// Builds a new vector on each call. Every lambda keeps a reference to this object, so an open must
// run while the ReachedForms lives.
std::vector<ReachedForms::Form> ReachedForms::list() {
    return {
        {"TLOCALIDAD", [&] { TLOCALIDAD::QZObjDsp(mode, a); }},
        {"TFECVENCI", [&] { TFECVENCI::QZObjDsp(mode, a, b, c, d); }},
        {"WBANCOS", [&] { WBANCOS::QZObjDsp(cuit, text, a); }},
        {"WBANCOS2", [&] { WBANCOS2::QZObjDsp(text); }},
        {"WQZ00Z1", [&] { WQZ00Z1::QZObjDsp(cuit, text); }},
        {"TIBSOCIOS", [&] { TIBSOCIOS::QZObjDsp(mode, cuit, a); }},
        {"TIBPAGACUE", [&] { TIBPAGACUE::QZObjDsp(mode, cuit, a, b, c, d); }},
        {"WRETENCIONES", [&] { WRETENCIONES::QZObjDsp(cuit, a, b, c, d, d, due); }},
        {"WPERCEPCIONES", [&] { WPERCEPCIONES::QZObjDsp(cuit, a, b, c, d, d, due, d); }},
        {"WNUESEC", [&] { WNUESEC::QZObjDsp(cuit, text, a, b, c, d); }},
        {"WNUEVOPC", [&] { WNUEVOPC::QZObjDsp(cuit, text, a, b, c, d); }},
        {"TIBBENEF", [&] { TIBBENEF::QZObjDsp(mode, cuit, a, b, c, d); }},
        {"TIBDJACT",
         [&] {
             // A line of an exempt activity: every box and caption shown.
             const QList<QPair<QString, qzdb::Value>> key = {
                 {"IbCuit", cuit}, {"DJMAno", 2013}, {"DJMMes", 3}, {"DJMSec", 0}};
             qztest::addRow(*Qz_db, "IBDJMAE", key);
             qztest::addRow(*Qz_db, "IBDJACT",
                            key + QList<QPair<QString, qzdb::Value>>{{"IbActivNro", 1}, {"DJANro", 1}});
             Integer year = 2013, month = 3, sequence = 0, activity = 1, line = 1, exemption = 2;
             TIBDJACT::QZObjDsp(cuit, year, month, sequence, activity, line, exemption);
         }},
        {"TIBDJRETEN",
         [&] {
             qztest::addRow(
                 *Qz_db, "IBDJRETEN",
                 {{"IbCuit", cuit}, {"DJMAno", 2013}, {"DJMMes", 3}, {"DJMSec", 0}, {"DJRETNro", 1}});
             Integer year = 2013, month = 3, sequence = 0, line = 1;
             TIBDJRETEN::QZObjDsp(mode, cuit, year, month, sequence, line);
         }},
        {"TIBDJPERCEP",
         [&] {
             // This local due hides the shared one, so this form gets a default-constructed date.
             Date due;
             TIBDJPERCEP::QZObjDsp(mode, cuit, a, b, c, d, due);
         }},
        {"TIBDJBANCA", [&] { TIBDJBANCA::QZObjDsp(mode, cuit, a, b, c, d); }},
        {"WFRM04CP", [&] { WFRM04CP::QZObjDsp(cuit, a, b, c); }},
        {"TIBSALDO",
         [&] {
             // Two zero-valued locals passed as the last two arguments, in place of shared fields.
             Integer avisa = 0, pri = 0;
             TIBSALDO::QZObjDsp(mode, cuit, a, b, c, d, avisa, pri);
         }},
        {"TIBDESGRA", [&] { TIBDESGRA::QZObjDsp(mode, cuit, a, b, c, d); }},
        {"WFRM02",
         [&] {
             // Passed as the display entry's last argument.
             QString nueva = "N";
             // Queued before the call because the box appears inside the display entry, before it
             // returns.
             qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);  // no due date for the period
             WFRM02::QZObjDsp(cuit, text, a, b, c, nueva);
         }},
        {"WFRM01P", [&] { WFRM01P::QZObjDsp(cuit); }},
        {"TIBUNIDAD",
         [&] {
             // Four OK answers queued ahead of the opening, for the no-activity warnings the form
             // gives.
             for (int i = 0; i < 4; ++i) qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);  // no activity
             TIBUNIDAD::QZObjDsp(mode, cuit, a, b);
         }},
        {"TIBACTIV",
         [&] {
             // Four OK answers queued for the no-special-minimum warnings, the same way as for
             // TIBUNIDAD.
             for (int i = 0; i < 4; ++i) qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);  // no special minimum
             TIBACTIV::QZObjDsp(mode, cuit, a, b);
         }},
        {"TIBCBU", [&] { TIBCBU::QZObjDsp(mode, cuit, text); }},
        {"WDJFORM16", [&] { WDJFORM16::QZObjDsp(QStringLiteral("Carpeta"), text); }},
        {"WMUESTRADATOS", [&] { WMUESTRADATOS::QZObjDsp(cuit); }},
    };
}

}  // namespace qztest
