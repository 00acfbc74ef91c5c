// GenerationPanel: what the two "Generación de DDJJ" panels share (WFRM04 from the main menu,
// WFRM04CP on one return of the return lists): the taxpayer combo and CUIT box, the period
// boxes, the fourteen amount boxes of the return header, the print / submission file / RTF
// buttons and the checks that run before each of them.
//
// Invariants:
// - An action acts only on a return that exists: after the partner and activity checks (both
//   always run, either refuses) the return of the action's taxpayer and period is read again,
//   its amounts shown, and the action runs with them; a missing one shows "Periodo
//   Inexistente" and nothing else happens. So the submission file's control line always
//   carries the balance of the very return written.
// - The amount boxes show the header last found; a look-up that finds nothing changes nothing.
// - The panels never write to the data file.
#pragma once

#include <QList>
#include <QString>

#include "frame/forms/WorkPanel.h"
#include "monthly_return/records/ReturnHeader.h"
#include "runtime/QZDCJET.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class GenerationPanel : public WorkPanel {
    Q_OBJECT
public:
    // The RTF file's full name without extension: "IB", the CUIT in 11 digits, the year in 4,
    // then month and sequence without leading blanks; from sequence 10 on the month takes two
    // digits, so that month 1 sequence 10 never takes the name of month 11 sequence 0.
    static QString rtfDocumentName(const QString& folder, const Currency& cuit, Integer year, Integer month,
                                   Integer sequence);

    // Where a panel puts its parts (twips), and the object names of its amount boxes in the
    // order of their captions (Base Imponible, Base Exenta, Fecha de Pago, Impuesto Determinado ...).
    struct Layout {
        QSize client;  // the designed client area
        QRect combo, cuitBox, periodFrame;
        QString sequenceCaption;
        int sequenceBoxLeft;  // inside the period frame
        int amountLabelLeft, leftBoxLeft, leftTop, leftBottom;
        int rightLabelLeft, rightBoxLeft, rightTop, rightBottom;
        QRect logo;
        QString logoName;            // the logo picture's control
        QRect detailCaption;         // "Detalle de la Declaración Jurada"
        QList<QRect> bluePanels;     // light-blue panels behind the blocks
        QRect buttonBar;             // the grey bar behind the buttons
        QStringList amountBoxNames;  // 14 names
        QList<QRect> buttons;        // print, file, RTF, cancel
        QStringList toolTips;        // print, file, RTF, cancel
    };

protected:
    GenerationPanel(const QString& name, const Layout& layout);

    enum class Action { Print, File, Rtf };

    // ---- shown values
    Currency shownCuit;
    Integer Djmano = 0, Djmmes = 0, Djmsec = 0;
    monthly_return::HeaderRow amounts;

    // Writes the CUIT, the period and the amounts into their boxes (and selects the taxpayer).
    void showValues();
    // The header of that return into the amount boxes' values; false (nothing changed) when
    // there is none.
    bool lookUp(const Currency& cuit, Integer year, Integer month, Integer sequence);
    // The checks on `cuit`, the return read again and shown, then the action on it; a refused
    // check or a missing return stops it.
    void runAction(Action action, const Currency& cuit, Integer year, Integer month, Integer sequence);
    // The outer width of the panel's window, in pixels.
    void setOuterWidth(int pixels);

    // ---- WorkPanel / QzForm hooks
    void qz_Init_all() override;
    void prepareControls() override;
    void loadPictures() override;
    void onUnload() override;
    Qt::WindowFlags subWindowFlags() const override { return fixedBorderFlags(); }

    QComboBox* dynQZVIbcuit = nullptr;
    QLineEdit* edtQZVIbcuit2 = nullptr;
    QLineEdit* edtQZVDjmmes = nullptr;
    QLineEdit* edtQZVDjmano = nullptr;
    QLineEdit* edtQZVDjmsec = nullptr;
    QPushButton* Btn_enter = nullptr;
    QPushButton* Btn_refresh = nullptr;
    QPushButton* Btn_enter1 = nullptr;
    QPushButton* Btn_cancel = nullptr;
    QZDCJET taxpayers;

private:
    bool checksPass(Currency cuit);
    void print(Currency cuit, Integer year, Integer month, Integer sequence);
    void generateFile(Currency cuit, Integer year, Integer month, Integer sequence);
    void writeRtf(const Currency& cuit, Integer year, Integer month, Integer sequence);

    QLabel* background_ = nullptr;
    QLabel* logo_ = nullptr;
    QList<QLineEdit*> amountBoxes_;
};
