// The "Actividades" tab of the taxpayer sheet: every activity of the sheet's taxpayer, loaded at
// once with its nomenclature description and mark, the description of the selected one, a red
// notice naming the codes whose rates run by year since 2009, and the add, modify and delete
// buttons. Cells typed into change only the list's scratch rows, never the data file.
//
// Invariants:
// - The selected activity (number and code) is the current scratch row's, 0 when the list is
//   empty; the buttons act on it, never on a cell's text.
// - The notice is rebuilt from the sheet's initial notice on every load: one line per listed
//   code marked "A", and the box shown only while there is one.
// - A delete removes the unit lines and the activity together or not at all.
#pragma once

#include <memory>

#include "frame/forms/ListSheet.h"
#include "runtime/QZDCJET.h"

class QAbstractButton;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;
class WDATOS2;

namespace qzgrid {
class DataGrid;
}

class ActivitiesTab : public ListTab {
    Q_OBJECT
public:
    // Activity numbers the list and the submission file hold: two digits.
    static constexpr Integer MaxActivities = 99;

    ActivitiesTab(WDATOS2& sheet, QWidget* frame);
    ~ActivitiesTab() override;

    // The sheet's start sets the tooltips; the grid's code lists are bound here.
    void setToolTips();
    // The buttons and the pictures the sheet loads into them.
    QList<QPair<QAbstractButton*, QString>> pictures() const;
    void bindCodeLists();

    Integer selectedNumber() const { return selectedNro_; }
    Long selectedCode() const { return selectedCode_; }
    QString noticeText() const { return notice_; }

    void U12V0I2();  // Agregar
    void U13V0I2();  // Modificar
    void U14V0I2();  // Eliminar

protected:
    bool positionSource(qzdb::Recordset& source) override;
    bool rowInRange(const qzdb::Recordset& source) override;
    void loadRowVariables(const qzdb::Recordset& source) override;
    bool rowPasses() override {
        U43V0I3();
        return true;
    }
    void rowChanged() override { U23V0I2(); }
    void afterRead() override;
    void onGridFocus() override;
    void onConfirm() override;

private:
    void U43V0I3();  // per-row rule: "Desde 2009" and the notice
    void U23V0I2();  // row change: selected activity, description
    void paintLoadedRow();
    void reloadAll();
    void openActivityForm(const QString& mode, Integer number);
    // Unit lines and the activity row in one transaction; false (after the message) keeps both.
    bool deleteActivity(Currency cuit, Integer number, Long code);
    Currency cuit() const;

    WDATOS2& sheet_;
    qzgrid::DataGrid* ctrS79gs = nullptr;
    QPlainTextEdit* edtQZVActdes5 = nullptr;
    QTextEdit* edtQZVTextoley = nullptr;
    QPushButton* Btn_agregar1 = nullptr;
    QPushButton* Btn_modificar1 = nullptr;
    QPushButton* Btn_borrar1 = nullptr;
    QZDCJET types_;
    QZDCJET exemptions_;

    Integer selectedNro_ = 0;
    Long selectedCode_ = 0;
    QString notice_;
    // The nomenclature, sought twice per row while a load runs (description, then the mark).
    std::unique_ptr<qzdb::Recordset> descriptions_;
    std::unique_ptr<qzdb::Recordset> marks_;
};
