// The channel through which calculations and handlers show a message and wait
// for it to be dismissed; the window supplies modal boxes, tests a recorder.
#pragma once

#include <string>

namespace dorvane {

class Notifier {
public:
    virtual ~Notifier() = default;
    // A validation message; returns once the user has dismissed it.
    virtual void showMessage(const std::string& text) = 0;
    // A floating-point fault that ended a handler, as the error box words it.
    virtual void showFault(const std::string& text) = 0;
};

} // namespace dorvane
