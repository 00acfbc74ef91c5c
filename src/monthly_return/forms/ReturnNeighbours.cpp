/*
 * Sends each of four panel openings either to the matching StandIns function, when one is set, or
 * to that panel's own QZObjDsp, passing every reference through so values written by the callee
 * reach the caller. The StandIns live in one function-local static that setStandIns replaces
 * whole. Only the new-sequence dialog keeps a reentrancy flag, which a local guard object clears
 * on every way out.
 */
#include "monthly_return/forms/ReturnNeighbours.h"

#include "deductions/workspace/WNUEVARPB.h"
#include "generation/WFRM04CP.h"
#include "deductions/workspace/WNUESEC.h"
#include "payments/WNUEVOPC.h"

namespace return_neighbours {

namespace {

// A function-local static is built on first use, so setStandIns may run before any panel call
// whatever the static initialisation order.
StandIns& standIns() {
    static StandIns s;
    return s;
}

// True while an openNewSequenceDialog call is running; a nested call sees it and returns without
// opening anything.
bool newSequenceDialogOpen = false;

}  // namespace

void setStandIns(StandIns s) {
    // Move-assigned as a whole, so passing an empty StandIns clears every member and each function
    // falls back to its real panel.
    standIns() = std::move(s);
}

void openNewSequenceDialog(Currency& frAV5Ibcuit, QString& frAV6Ibrazon, Integer& frAV8Djmano,
                           Integer& frAV7Djmmes, Integer& frAV9Djmsec, Integer& frAV16Xstop) {
    if (newSequenceDialogOpen) return;
    newSequenceDialogOpen = true;
    // The destructor of this guard resets the flag on both returns below, and also if the callee
    // throws and the stack unwinds.
    struct Closed {
        ~Closed() { newSequenceDialogOpen = false; }
    } closed;
    if (standIns().newSequenceDialog) {
        standIns().newSequenceDialog(frAV5Ibcuit, frAV6Ibrazon, frAV8Djmano, frAV7Djmmes, frAV9Djmsec,
                                     frAV16Xstop);
        return;
    }
    WNUESEC::QZObjDsp(frAV5Ibcuit, frAV6Ibrazon, frAV8Djmano, frAV7Djmmes, frAV9Djmsec, frAV16Xstop);
}

void openDeductionsPanel(Integer& frAV12Xtipo, Currency& frAV7Ibcuit, QString& frAV9Ibrazon,
                         Integer& frAV25Djmmes, Integer& frAV26Djmano, Integer& frAV27Djmsec,
                         Integer& frAV30Pagina, Date& frAV37Fecven, Integer& frAV38Ibpram) {
    if (standIns().deductionsPanel) {
        standIns().deductionsPanel(frAV12Xtipo, frAV7Ibcuit, frAV9Ibrazon, frAV25Djmmes, frAV26Djmano,
                                   frAV27Djmsec, frAV30Pagina, frAV37Fecven, frAV38Ibpram);
        return;
    }
    WNUEVARPB::QZObjDsp(frAV12Xtipo, frAV7Ibcuit, frAV9Ibrazon, frAV25Djmmes, frAV26Djmano, frAV27Djmsec,
                        frAV30Pagina, frAV37Fecven, frAV38Ibpram);
}

void openPaymentsPanel(Currency& frAV7Ibcuit, QString& frAV8Ibrazon, Integer& frAV5Djmmes2,
                       Integer& frAV6Djmano2, Integer& frAV9Djmsec2, Integer& frAV15Pagina) {
    if (standIns().paymentsPanel) {
        standIns().paymentsPanel(frAV7Ibcuit, frAV8Ibrazon, frAV5Djmmes2, frAV6Djmano2, frAV9Djmsec2,
                                 frAV15Pagina);
        return;
    }
    WNUEVOPC::QZObjDsp(frAV7Ibcuit, frAV8Ibrazon, frAV5Djmmes2, frAV6Djmano2, frAV9Djmsec2, frAV15Pagina);
}

void openGenerationPanel(Currency& frAV11Ibcuit, Integer& frAV7Djmano, Integer& frAV6Djmmes,
                         Integer& frAV8Djmsec) {
    if (standIns().generationPanel) {
        standIns().generationPanel(frAV11Ibcuit, frAV7Djmano, frAV6Djmmes, frAV8Djmsec);
        return;
    }
    WFRM04CP::QZObjDsp(frAV11Ibcuit, frAV7Djmano, frAV6Djmmes, frAV8Djmsec);
}

}  // namespace return_neighbours
