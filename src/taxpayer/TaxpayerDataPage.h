// TaxpayerDataPage: the "Datos" page of the taxpayer sheets: one box or list per field of the
// taxpayer's master row, the working copy of that row, and the rules that run when a field is
// left. The taxpayer sheet and the new-taxpayer sheet share it; what the new-taxpayer sheet
// does differently is in Settings.
//
// Invariants:
// - The variables hold what the boxes show once a box has been left (or read by
//   readCurrentField): a box's text is read only while it is the current field.
// - No rule holds the focus, except an unreadable date, which takes it back.
// - The signer's role is kept in two variables: Carcod (a natural person's, 1 to 3) and
//   Carcod2 (an entity's, 4 to 17); a role outside the shown list stays as it was loaded.
// - The locality shown is the stored one; the postal-code lookup runs only when the postal
//   code is left with a code other than the current locality's.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <functional>

#include "frame/forms/BoundBox.h"
#include "runtime/FieldValue.h"
#include "runtime/QZDCJET.h"
#include "taxpayer/TaxpayerRow.h"

class ListSheet;

class TaxpayerDataPage : public QWidget {
    Q_OBJECT
public:
    struct Settings {
        bool cuitEditable = false;  // the new-taxpayer sheet types the CUIT
        QString dateErrorTitle = QStringLiteral("Datos2");
        bool emptyUnreadableDate = false;  // the new-taxpayer sheet empties the date
        QString roleCaption = QStringLiteral("Caracter:");
        QString categoryNote = QStringLiteral("(según la ley provincial)");
    };

    TaxpayerDataPage(ListSheet& sheet, QWidget* parent);
    TaxpayerDataPage(ListSheet& sheet, QWidget* parent, Settings settings);

    // ---- the working copy (IBMAE's fields; the role in Carcod/Carcod2, not in row.CarCod)
    TaxpayerRow row;
    Integer Carcod = 0;
    Integer Carcod2 = 0;
    QString LocPos;
    QString LocDes;
    Integer LocProv = 0;
    Integer inPopup = 0;  // a calculator or calendar runs from a box

    // Selects the "Datos" tab (an unreadable date calls it).
    std::function<void()> showDataTab;

    // A refusal of the taxpayer's sheets: the message (information icon, the program's title).
    static void tell(const char* message);

    void clear();      // every variable empty, no current field
    void fillLists();  // the seven lists of choices
    // After a load: the locality's name and province from the stored code, the lists'
    // locks, and the CUIT prefix rule (name label, role list, succession box).
    void afterLoad();
    void readCurrentField();       // ReadCurrentField
    void display();                // DSV
    bool isNaturalPerson() const;  // CUIT prefix 20, 23, 24 or 27
    // The name label, the role list and the succession box of a natural person or an entity.
    void showPersonType(bool natural);
    // The rule run when a box is left or a list is chosen in (replacing the page's own).
    void setRule(QWidget* control, std::function<void()> rule);
    // The save's checks of the master row, in their order, each failing one shown; true when
    // all passed. The sheets differ in the highest registration digit, in refusing a CUIT or a
    // number below 0 and in checking the closing month.
    struct SaveLimits {
        Integer highestDigit = 7;
        bool refuseBelowZero = false;
        bool closingMonth = false;
    };
    bool masterChecksPass(const SaveLimits& limits);
    // A bold "*" right of each named control.
    void markRequired(const QStringList& controls);

    // Rules that run when a field is left, and the choosers.
    void U25V0I2();  // letter
    void U26V0I2();  // digit
    void U27V0I2();  // registration taken
    void U29V0I2();  // category from the employees
    void U30V0I2();  // start date
    void U31V0I2();  // registration date
    void U32V0I2();  // closing month
    void U33V0I2();  // natural-person role chosen
    void U34V0I2();  // signer's CUIT
    void U35V0I2();  // postal code
    void U36V0I2();  // phone
    void U11V0I2();  // locality chooser
    // The letter test alone (closing): "Letra incorrecta" and an empty letter when it fails.
    void checkLetter();

    QString currentField() const {
        return current_ < 0 ? QString() : fields_[current_].bound.box()->objectName();
    }
    QList<QWidget*> editableControls() const;

    // Controls (object names as the sheets name them).
    QLineEdit* edtQZVIbcuit;
    QLabel* Titu1;
    QPushButton* qzBtn55;
    QComboBox* cmbQZVIbpram;
    QComboBox* cmbQZVIbpers;
    QComboBox* dynQZVPjurcod;
    QComboBox* dynQZVLoccod;
    QComboBox* cmbQZVIbcateg;
    QComboBox* cmbQZVCarcod;
    QComboBox* cmbQZVCarcod2;
    QCheckBox* chkQZVIbsucesion;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Field {
        qzforms::BoundBox bound;     // texts in capitals unless kept as typed
        std::function<void()> rule;  // on leaving
        // The box by address: some boxes belong to the form, which may destroy them while this
        // page still watches them, and a box being destroyed is no longer a QLineEdit.
        const QObject* watched = nullptr;
    };
    struct Choice {
        QPointer<QComboBox> box;
        QZDCJET* source;
        Integer* var;                // null: the category (a text key)
        std::function<void()> rule;  // on a choice by the user
    };

    QLineEdit* addBox(const QString& name, const QRect& twips, const qzfield::ValueSpec& valueSpec,
                      qzfield::VarRef var, std::function<void()> rule = {});
    QComboBox* addChoice(const QString& name, const QRect& twips, QZDCJET& source, Integer* var,
                         std::function<void()> rule = {});
    void label(const QString& text, const QRect& twips);
    int fieldOf(const QObject* box) const;
    void readField(int i);
    void showField(int i);
    void leaveField(int i);
    void leaveDate(int i);
    void lookUpPostalCode();
    void chooseLocality();
    void showLocality();
    // A date later than today: "Fecha Incorrecta!" and the empty date.
    void checkNotFuture(Date& date);

    ListSheet& sheet_;
    Settings settings_;
    QList<Field> fields_;
    QList<Choice> choices_;
    int current_ = -1;
    bool inRule_ = false;
    QString shownLocPos_;  // the postal code of the locality shown

    QZDCJET pram_, pers_, pjur_, loc_, categ_, carcod_, carcod2_;
};
