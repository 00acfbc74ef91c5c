#include "runtime/QZ_RPRIN_MOD.h"

namespace QZ_RPRIN_MOD {

// Holds no Qt object until a job is opened, so it can live for the whole run.
QZRView Qz_RView;

Long SetLanguage(QString& sLang) {
    return Qz_RView.SetLang(sLang);
}

Long SetLanguage(const QString& sLang) {
    QString copy = sLang;
    return Qz_RView.SetLang(copy);
}

Long SetDocName(const QString& DName) {
    return Qz_RView.QZSetDocName(DName);
}

Long SetDocFormat(Long DFormat) {
    return Qz_RView.QZSetDocFormat(DFormat);
}

Long PrinterSetup() {
    return Qz_RView.QzSetFrm1();
}

}  // namespace QZ_RPRIN_MOD
