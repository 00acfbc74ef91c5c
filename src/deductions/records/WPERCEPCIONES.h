// WPERCEPCIONES ("Carga de Percepciones"): the panel on which the perception documents of one
// return are entered one after the other. The document's type decides which number boxes are
// open; agents "P-106" and "P-045" only issue service documents. Each save runs the checks
// below, stores the document under the return's next line number and recomputes the return's
// totals; the agent, the type and the document numbers stay for the next document.
#pragma once

#include "deductions/records/DeductionEntryPanel.h"
#include "runtime/QZDCJET.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// The document's own values; the type 0 until one is chosen (1 "Con Constancia",
// 2 "De Proveedor", 3 "De Servicio").
struct PerceptionDocument {
    Integer type = 0;
    Date date;
    Currency certificate;
    Integer certificateYear = 0;
    Integer invoice1 = 0;
    Long invoice2 = 0;
    Currency service;
    Currency amount;
};

class WPERCEPCIONES : public DeductionEntryPanel {
    Q_OBJECT
public:
    // frAV26Aviso comes back 1 only when the user left through the leave button or "Salir";
    // frAV15Djpern as the number the next document will take; frAV31Ibpram is not used.
    static Integer QZObjDsp(Currency& frAV18Ibcuit, Integer& frAV5Djmano, Integer& frAV6Djmmes,
                            Integer& frAV7Djmsec, Integer& frAV26Aviso, Integer& frAV15Djpern,
                            Date& frAV30Fecven, Integer& frAV31Ibpram);

    WPERCEPCIONES();

    // The messages of the save's checks that fail, in the checks' order. Whatever they give,
    // the numbers that do not belong to the type are set to 0 before the duplicate search.
    static QStringList saveFailures(const DeductionEntry& e, PerceptionDocument& d, Integer currentYear);

protected:
    QRect designedClientArea() const override { return QRect(45, 360, 6240, 4530); }
    Qt::WindowFlags subWindowFlags() const override { return fixedBorderFlags(); }
    void qz_Init_all() override;
    void prepareControls() override;
    void onUnload() override;
    QStringList failedChecks() override;
    bool store() override;
    void clearAfterStore() override;
    void agentAccepted() override;

private:
    void typeChosen();
    // Opens and locks the number boxes for a type, and zeroes the values it does not use.
    void applyType(Integer type);

    PerceptionDocument document_;
    QZDCJET types_;
    QComboBox* cmbQZVDjpertipo = nullptr;
    QLineEdit* edtQZVDjperfecha = nullptr;
    QLineEdit* edtQZVDjperncons = nullptr;
    QLineEdit* edtQZVDjperacons = nullptr;
    QLineEdit* edtQZVDjperfact1 = nullptr;
    QLineEdit* edtQZVDjperfact2 = nullptr;
    QLineEdit* edtQZVDjpernserv = nullptr;
};
