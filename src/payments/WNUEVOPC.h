// WNUEVOPC: the panel "Carga Pago a Cuenta y Crédito Fiscal" of one monthly return. Its tab
// "Pago a Cuenta" lists the return's payments on account (IBPAGACUE, by the return key, paged)
// and its tab "Crédito Fiscal" every fiscal-credit grant of the taxpayer (IBBENEF, by the
// CUIT, each joined with its regime in IBCREDFIS), both read at the start whatever tab shows.
//
// The panel writes nothing: every change goes through the payment form (TIBPAGACUE) or the
// grant form (TIBBENEF), which also bring the return's totals up to date with the key handed
// to them. Afterwards a payment command reads both lists again (payments first), a grant
// command only the grants, the detail command neither. The six parameters come back as they
// were handed in.
#pragma once

#include <QList>
#include <QString>
#include <memory>

#include "frame/forms/ListSheet.h"
#include "platform/types/VbTypes.h"
#include "runtime/QZDCJET.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
namespace qzdb {
class Recordset;
}

class WNUEVOPC : public ListSheet {
    Q_OBJECT
public:
    // (CUIT, name, month, year, sequence, page shown first: 1 payments, 2 fiscal credit).
    static Integer QZObjDsp(Currency& frAV7Ibcuit, QString& frAV8Ibrazon, Integer& frAV5Djmmes2,
                            Integer& frAV6Djmano2, Integer& frAV9Djmsec2, Integer& frAV15Pagina);

    WNUEVOPC();
    ~WNUEVOPC() override;

    // The panel's parameters.
    Currency frAV7Ibcuit;
    QString frAV8Ibrazon;
    Integer frAV5Djmmes2 = 0;
    Integer frAV6Djmano2 = 0;
    Integer frAV9Djmsec2 = 0;
    Integer frAV15Pagina = 0;
    // The return the lists and the forms work on (copies made at the start).
    Integer workYear = 0;
    Integer workMonth = 0;
    Integer workSequence = 0;
    Integer IbPagaCueNro = 0;  // the line handed to the payment form
    Integer currentPage = 0;   // 0 while "Pago a Cuenta" shows, 1 while "Crédito Fiscal" does

    void U11V4Q3();  // Agregar Pago a cuenta
    void U12V4Q3();  // Modificar Pago a Cuenta
    void U13V4Q3();  // Eliminar Pago a Cuenta
    void U14V4Q3();  // Nuevo Crédito Fiscal
    void U15V4Q3();  // Modificar Crédito Fiscal
    void U16V4Q3();  // Eliminar Crédito Fiscal
    void U17V4Q3();  // Visualizar Detalle
    void U19V4Q2();  // Agregar: the rows read, the header shown

    // Finishes a pending read of the grants; closes when asked to.
    void Qz_Enter_exec(Integer& ValCurrCell) override;

    ListTab* paymentsList() const;
    ListTab* grantsList() const;

protected:
    QRect designedClientArea() const override { return QRect(45, 420, 9795, 5880); }
    Qt::WindowFlags subWindowFlags() const override { return fixedBorderFlags(); }
    void qz_Init_all() override;
    void prepareControls() override;
    void loadPictures() override;
    void startRoutine() override;
    void onUnload() override;
    void redisplay() override { DSV4Q2(); }

private:
    class PaymentsTab;
    class GrantsTab;

    void U18V4Q3();  // the start event
    void DSV4Q2();   // the header
    void tabClicked(int index);
    // Opens the payment form on the working return and reads both lists again.
    void openPayment(const QString& mode, Integer line);
    // Opens the grant form on the year of origin; the grants are read again unless showing.
    void openGrant(const QString& mode, Integer year);

    PaymentsTab* payments_;
    GrantsTab* grants_;
    QZDCJET paymentTypes_;
    QZDCJET offices_;
    std::unique_ptr<qzdb::Recordset> regimes_;  // IBCREDFIS, for the grants' regimes
    int tabChanges_ = 0;

    QLabel* bmp3;
    QLineEdit* edtQZVIbcuit;
    QLineEdit* edtQZVIbrazon;
    QLineEdit* edtQZVDjmmes2;
    QLineEdit* edtQZVDjmano2;
    QLineEdit* edtQZVDjmsec2;
    QTabBar* Paginas;
    QList<QFrame*> qzfrPaginas;
    QPushButton* Btn_agregar1;
    QPushButton* Btn_modificar1;
    QPushButton* Btn_borrar1;
    QPushButton* Btn_nuevo2;
    QPushButton* Btn_modificar2;
    QPushButton* Btn_borrar2;
    QPushButton* Btn_detalle;
    QPushButton* Btn_refresh;
    QPushButton* Btn_cancel;
};
