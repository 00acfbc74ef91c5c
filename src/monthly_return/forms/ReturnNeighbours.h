// The return's calls into the panels of its neighbours: the "Nueva Secuencia" dialog and the
// deductions panel of the deductions workspace, the payments panel, and the generation panel.
// One function each, with the parameters of the panel's display entry in the panel's order
// (month before year where the panel takes them so), all by reference: what the panel hands
// back when it closes comes back in them.
//
// Every neighbour is the real one; the stand-ins below are for tests.
#pragma once

#include <QString>
#include <functional>

#include "platform/types/VbTypes.h"

namespace return_neighbours {

// WNUESEC: (CUIT, name, year, month, source sequence, stop flag). A call made while the
// dialog is open (a creation started from it) returns at once.
void openNewSequenceDialog(Currency& frAV5Ibcuit, QString& frAV6Ibrazon, Integer& frAV8Djmano,
                           Integer& frAV7Djmmes, Integer& frAV9Djmsec, Integer& frAV16Xstop);
// WNUEVARPB: (type, CUIT, name, month, year, sequence, page, due date, control system).
void openDeductionsPanel(Integer& frAV12Xtipo, Currency& frAV7Ibcuit, QString& frAV9Ibrazon,
                         Integer& frAV25Djmmes, Integer& frAV26Djmano, Integer& frAV27Djmsec,
                         Integer& frAV30Pagina, Date& frAV37Fecven, Integer& frAV38Ibpram);
// WNUEVOPC: (CUIT, name, month, year, sequence, page).
void openPaymentsPanel(Currency& frAV7Ibcuit, QString& frAV8Ibrazon, Integer& frAV5Djmmes2,
                       Integer& frAV6Djmano2, Integer& frAV9Djmsec2, Integer& frAV15Pagina);
// WFRM04CP: (CUIT, year, month, sequence).
void openGenerationPanel(Currency& frAV11Ibcuit, Integer& frAV7Djmano, Integer& frAV6Djmmes,
                         Integer& frAV8Djmsec);

// Test seam: stand-in panels. While set, each given member is called in place of its panel
// with the very parameters; an empty member keeps the default answer. setStandIns({}) ends it.
struct StandIns {
    std::function<void(Currency&, QString&, Integer&, Integer&, Integer&, Integer&)> newSequenceDialog;
    std::function<void(Integer&, Currency&, QString&, Integer&, Integer&, Integer&, Integer&, Date&,
                       Integer&)>
        deductionsPanel;
    std::function<void(Currency&, QString&, Integer&, Integer&, Integer&, Integer&)> paymentsPanel;
    std::function<void(Currency&, Integer&, Integer&, Integer&)> generationPanel;
};
void setStandIns(StandIns standIns);

}  // namespace return_neighbours
