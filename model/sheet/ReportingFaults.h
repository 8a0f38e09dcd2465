// How the program runs an event handler: a fault ends the handler and is
// reported through the notifier; the program goes on.
#pragma once

#include "model/numbers/FloatingPointFault.h"
#include "model/sheet/Notifier.h"

namespace dorvane {

// Returns whether a fault ended the handler.
template <class Handler> bool reportingFaults(Notifier& notifier, Handler&& handler) {
    try {
        handler();
    } catch (const FloatingPointFault& fault) {
        notifier.showFault(fault.boxText());
        return true;
    }
    return false;
}

} // namespace dorvane
