// TIBBENEF: the fiscal-credit form ("Crédito Fiscal"), a grant of one taxpayer for a year of
// origin (IBBENEF) and below it the grid of its monthly uses (IBBENEF1).
//
// Level 1 edits the grant; entering the grid validates and writes it and locks its boxes for
// good. Level 2 writes each committed use at once, the grant's used amount with it in the same
// transaction. Leaving the grid is refused while the stored uses exceed the credit; otherwise
// the calling return gets its fiscal credit recomputed and the form closes. "DLT" deletes the
// grant with its uses after the question; "DSP" only shows.
//
// A use that fails a check is never written: its message is shown and the user is put back in
// the failing cell with the text typed. Leaving the grid writes the use being typed when it
// passes its checks; when it fails them the form stays, the user in the failing cell, and a use
// refused and left as it was is dropped on the next leaving, so the keyboard always gets out.
//
// In "UPD" the year box stays open: another year with a grant brings that grant on screen, and
// the form then stays with it (it is the one written and whose uses are written).
#pragma once

#include <QString>
#include <QVariant>
#include <optional>

#include "frame/forms/TransactionForm.h"
#include "payments/CreditGrants.h"
#include "runtime/QZDCJET.h"

class QComboBox;
class QLineEdit;
class QPushButton;
namespace qzgrid {
class DataGrid;
class RowBuffer;
}  // namespace qzgrid
class CreditUsesGrid;

class TIBBENEF : public TransactionForm {
    Q_OBJECT
public:
    TIBBENEF();
    ~TIBBENEF() override;

    // The mode ("INS" with year 0, "UPD", "DLT", "DSP"), the taxpayer, the grant's year of
    // origin and the key of the calling return; handed back as received but for the mode,
    // which holds the form's last one.
    static Integer QZObjDsp(QString& frQz_mode, Currency& frAV8Ibcuit, Integer& frAV9Ibbenef,
                            Integer& frAV11Djmano, Integer& frAV12Djmmes, Integer& frAV13Djmsec);

    Currency frAV8Ibcuit;
    Integer frAV9Ibbenef = 0;
    Integer frAV11Djmano = 0;
    Integer frAV12Djmmes = 0;
    Integer frAV13Djmsec = 0;

    void QueryUnload(Integer& Cancel, int UnloadMode) override;
    void KeyDown(Integer& KeyCode, Integer Shift) override;

    // For tests: the level (1 grant, 2 uses) and the uses grid.
    Integer level() const { return LvlNum; }
    qzgrid::DataGrid* usesGrid() const { return ctrS17gs; }

    // The grid's events, as its list hands them on.
    void qzSIMd17gs();
    int modeRow() const { return modeRow_; }
    void SL180();
    void cellUpdate(int column, Integer& cancel);
    void cellUpdated(int column);
    void enterInCell();
    void PR1858(qzgrid::RowBuffer& buffer, const QVariant& where);

protected:
    QString tableName() const override { return QStringLiteral("IBBENEF"); }
    QString indexName() const override { return QStringLiteral("IIBBENEF"); }
    QList<qzdb::Value> keyParameters() const override;
    int keyCheckField() const override { return 2; }  // the year completes the key
    // Stored only while the taxpayer is in the register (another copy may have deleted it).
    bool parentStillThere() override;
    Integer keyCheck(int k) override;
    QString checkField(int k) override;
    void U11() override;
    void U12() override;
    bool staysOpenAfterWrite() const override { return true; }

    QRect designedClientArea() const override { return QRect(45, 360, 7440, 5205); }
    Qt::WindowFlags subWindowFlags() const override { return fixedBorderFlags(); }
    void qz_Init_all() override;
    void prepareControls() override;
    void loadPictures() override;
    void startRoutine() override;
    void onUnload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Regime {
        Integer percent = 0, from = 0, to = 0;
    };
    static std::optional<Regime> readRegime(Integer number);
    monthly_return::HeaderKey callingReturn() const;
    // After a refused write on leaving: true, with Cancel set, while the calling return is there.
    bool staysAfterRefusal(Integer& Cancel) const;
    Integer refuse(QWidget* control, int k, const QString& message);
    void DS1857();
    void BL1857();
    void qzSLPg17gs(std::optional<payments::GrantKey> key);
    void EV18770(bool warn);
    void showAvailable();
    void deleteGrantAtStart();
    void U11182();
    void deleteCurrentUse();
    void calculatorOnCell(const QPoint& where);
    void afterUsesChanged(int row, int column);
    // A use's write or delete told: "Done", or the use changed by another copy.
    void tellUseWrite(payments::WriteResult result);
    Integer rowMonth(int row) const;
    Currency rowAmount(int row) const;
    std::optional<QString> VA181M01(Integer month, bool newRow);
    // `tellLimit`: the monthly limit shown first (a cell left; the row's commit right after
    // does not show it again).
    std::optional<QString> VA181M02(Integer month, const Currency& amount, bool tellLimit);
    // A use's check failed: the user is put back in `column` of `row`, the cell open with `text`,
    // once the running event is over. `cellOnly`: the text refused is not in the row (a cell left),
    // which is not written while it stands; otherwise the row is checked again when committed.
    void refuseUse(int row, int column, const QString& text, bool cellOnly);
    // The refused text is still what the user left in its cell (or was refused just now).
    bool refusalStands() const;
    // Leaving the grid: the use being typed written when it passes its checks; false, the user
    // put back in the failing cell, when it fails them.
    bool settlePendingUse();

    QLineEdit* edtQZA250 = nullptr;
    QLineEdit* edtQZA226 = nullptr;
    QComboBox* dynQZA228 = nullptr;
    QLineEdit* edtQZA230 = nullptr;
    QLineEdit* edtQZA251 = nullptr;
    QLineEdit* edtQZVIbbenefusado = nullptr;
    qzgrid::DataGrid* ctrS17gs = nullptr;
    QPushButton* Btn_enter = nullptr;
    QPushButton* Btn_cancel = nullptr;
    QPushButton* Btn_borrar = nullptr;
    CreditUsesGrid* uses_ = nullptr;
    QZDCJET regimes_;

    Regime regime_;
    Currency limit_;                              // the monthly limit; binds under the limited regime only
    Currency used_;                               // the grant's uses as stored
    bool regimeLocked_ = false;                   // the year's regime chosen by the program
    std::optional<payments::GrantKey> shown_;     // the grant whose uses the grid shows
    std::optional<payments::GrantKey> grant_;     // the grant written on entering the grid
    std::optional<payments::UseValues> rowRead_;  // the current use as read on entering its row
    bool usesChanged_ = false;                    // a use was written or deleted in this opening
    bool enteringGrid_ = false;
    int modeRow_ = -1;  // the grid row whose mode was last set
    bool reloadQueued_ = false;
    // The last use refused and the cell its user is put back in.
    struct Refusal {
        int row = -1;
        int column = -1;
        QString text;
        bool cellOnly = false;
        bool settled = false;  // the user is back in the cell, the refused text open there
    };
    std::optional<Refusal> refusal_;
    bool droppingUse_ = false;  // the refused use goes: nothing of it is written
};
