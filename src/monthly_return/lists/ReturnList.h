// ReturnList: what the two return lists share (WFRM01, every taxpayer through a combo, and
// WFRM01P, the one taxpayer the roll hands over): the grid of a taxpayer's returns in key
// order, the four counters, the year box, the reload with its held place and the six actions
// (new return, rectification, modification, deletion, generation, presented mark) with their
// questions and messages. A list supplies its display entry, its layout and captions, its
// combo, its menu entries and which actions need a taxpayer.
//
// Invariants:
// - The list never writes IBDJMAE itself; the actions do, through the procedures and forms.
// - The counters cover every return of the taxpayer (one pass over its key range at each
//   reload), while the grid pages; the year counted is the one in force at that reload.
// - An action works on the key stored in the current scratch row (never on cell texts), and
//   with no current row the actions on a row answer "Seleccione una DDJJ" and touch nothing.
// - Every action ends with a reload except the generation, which rewrites the current row.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "frame/forms/WorkPanel.h"
#include "monthly_return/records/ReturnHeader.h"
#include "platform/types/Date.h"
#include "runtime/ProcTable.h"
#include "runtime/QZDCJET.h"

class ReturnList : public WorkPanel {
    Q_OBJECT
public:
    // Where each control stands (twips) and the names and captions that differ.
    struct Layout {
        // The top edge of the taxpayer row (heading, combo, C.U.I.T. label and box), which both
        // lists place alike.
        int top = 0;
        QString gridName;
        QRect grid;
        QStringList buttonNames;  // new, rectification, modification, deletion, generation, refresh, cancel
        QList<QRect> buttons;
        QString presentedButtonPicture;
        // The row under the grid, left to right (BottomPlace).
        QList<QRect> bottomRow;
        QString presentedName, notPresentedName;
        QStringList captions;  // of columns 1, 5, 6, 7, 8, 9
    };
    enum BottomPlace {
        TotalLabel,
        TotalBox,
        YearLabel,
        YearBox,
        InYearBox,
        PresentedButton,
        PresentedLabel,
        PresentedBox,
        NotPresentedLabel,
        NotPresentedBox
    };

    // The actions, in button order.
    enum Action { NewReturn, Rectification, Modification, Deletion, Generation, PresentedMark };

    // The modify-and-rectify form (CUIT, name, year, month, sequence, "S" new rectification /
    // "N" modification). Tests set a stand-in; an empty function restores the form.
    using ModifyFormOpener = std::function<void(Currency&, QString&, Integer&, Integer&, Integer&, QString&)>;
    static void setModifyFormStandIn(ModifyFormOpener opener);

    // For tests.
    Currency shownCuit() const { return Ibcuit2; }
    QString taxpayerName() const { return Ibrazon; }

    // Grid columns.
    enum Column {
        CMarc1,
        CRegistro,
        CAno,
        CMes,
        CSec,
        CExenta,
        CBImp,
        CIDet,
        CMenos,
        CTotal,
        CInteres,
        CDepTotal,
        CReten,
        CPercep,
        CBanca,
        CPagACta,
        CCuit,
        CPOoP
    };

protected:
    ReturnList(const QString& name, const QString& caption, const Layout& layout);

    // Whether an action refuses without a taxpayer (shown CUIT 0).
    virtual bool needsTaxpayer(Action action) const = 0;
    // Runs an action as its button or menu command does.
    void runAction(Action action);
    // The menu commands of the six actions (ids "Nuevo", "Rectificativa", "Modificar",
    // "Eliminar", "Genera", "Presentadas") with the list's captions; `more` come before the last.
    struct Command {
        QString caption, id;
        std::function<void()> run;
    };
    void addActionCommands(const QStringList& captions, const QList<Command>& more = {});
    // The chosen taxpayer changed: shown CUIT, name, then a reload from the first row.
    void takeTaxpayer(const Currency& cuit);
    // Reads the year box when it holds something new.
    void readYear();

    QRect designedClientArea() const override { return QRect(45, 360, 12285, 5685); }
    Qt::WindowFlags subWindowFlags() const override { return fixedBorderFlags(); }
    void qz_Init_all() override;
    void prepareControls() override;
    void loadPictures() override;
    void startEvent() override;
    void DSV() override;
    void beforeLoad() override;
    void loadRowVariables(const qzdb::Recordset& source) override;
    void onUnload() override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    Currency Ibcuit;   // the taxpayer whose returns are listed
    Currency Ibcuit2;  // the shown CUIT, which the actions test and hand on
    QString Ibrazon;
    Integer Ano = 0;
    Date today;

    QComboBox* dynQZVIbcuit;
    QZDCJET taxpayers_;
    qzgrid::DataGrid* grid_;

private:
    void newReturn();
    void newRectification();
    void modifyReturn();
    void deleteReturn();
    void generate();
    void toggleMark();
    // False after "Debe seleccionar un Contribuyente" when the action needs a taxpayer and has none.
    bool hasTaxpayer(Action action);
    // The current row's return, when the action may work on it: a taxpayer where one is
    // needed, a current row ("Seleccione una DDJJ" otherwise), and with a refusal given, the
    // last sequence of its period (the refusal shown otherwise).
    bool rowToActOn(Action action, monthly_return::HeaderKey& key, const QString& laterRefusal = QString());
    // False when the write was refused (shown).
    [[nodiscard]] bool setMark(monthly_return::HeaderKey key, const QString& mark);
    // The return forms and the generation panel: the list cannot close while they are open.
    void inCall(const std::function<void()>& call);
    void rowLoadedIntoGrid();
    void showYear();
    void countReturns();

    QLabel* background_;
    QLineEdit* edtQZVIbcuit2;
    QLineEdit* edtQZVCantidad;
    QLineEdit* edtQZVAno;
    QLineEdit* edtQZVCantidada;
    QLineEdit* edtQZVPpresentadas;
    QLineEdit* edtQZVNpresentadas;
    QList<QPushButton*> buttons_;
    QPushButton* Btn_presentadas;
    QString presentedPicture_;
    QString yearShown_;

    Integer Cantidad = 0, Cantidada = 0, Ppresentadas = 0, Npresentadas = 0;

    qzproc::ProcTable counted_;
    Currency cCuit_;
    Integer cYear_ = 0;
    QString cMark_;
};
