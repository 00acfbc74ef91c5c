#include "payments/Registration.h"

#include "frame/Registry.h"
#include "payments/WCARGAPAGOACTACREDFIS.h"
#include "payments/tables.h"

namespace qzregistry {

void registerPayments() {
    addTables(qztables::paymentTables());
    // The menu form's "Pago a Cuenta/Crédito Fiscal" opens it by name.
    addForm("WCARGAPAGOACTACREDFIS", [] { WCARGAPAGOACTACREDFIS::QZObjDsp(); });
}

}  // namespace qzregistry
