// WRETENCIONES ("Carga de Retenciones"): the panel on which the retention certificates of one
// return are entered one after the other. Each save runs the fifteen checks below, stores the
// certificate under the return's next line number and recomputes the return's totals; the
// agent, branch, certificate number and year stay for the next certificate.
#pragma once

#include "deductions/records/DeductionEntryPanel.h"

class QLineEdit;
class QPushButton;

// The certificate's own values.
struct RetentionCertificate {
    Integer branch = 0;
    Currency number;
    Integer year = 0;
    Date date;
    Currency amount;
};

class WRETENCIONES : public DeductionEntryPanel {
    Q_OBJECT
public:
    // frAV20Aviso comes back 1 only when the user left through the leave button or "Salir";
    // frAV14Djretn comes back as the number the next certificate will take.
    static Integer QZObjDsp(Currency& frAV18Ibcuit, Integer& frAV7Djmano, Integer& frAV8Djmmes,
                            Integer& frAV9Djmsec, Integer& frAV20Aviso, Integer& frAV14Djretn,
                            Date& frAV27Fecven);

    WRETENCIONES();

    // The messages of the save's checks that fail, in the checks' order (the duplicate search
    // only for a certificate year above 2000).
    static QStringList saveFailures(const DeductionEntry& e, const RetentionCertificate& c,
                                    Integer currentYear);

protected:
    QRect designedClientArea() const override { return QRect(45, 360, 6000, 3240); }
    Qt::WindowFlags subWindowFlags() const override { return fixedBorderFlags(); }
    void qz_Init_all() override;
    QStringList failedChecks() override;
    bool store() override;
    void clearAfterStore() override;
    void agentAccepted() override;

private:
    RetentionCertificate certificate_;
    QLineEdit* edtQZVDjretsuc = nullptr;
    QLineEdit* edtQZVDjretncons = nullptr;
};
