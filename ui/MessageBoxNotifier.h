// Shows the handlers' messages and the fault reports as modal boxes centred
// on the screen, captioned with the application title.
#pragma once

#include "model/Notifier.h"

#include <QString>

class MessageBoxNotifier : public dorvane::Notifier {
public:
    explicit MessageBoxNotifier(QString title) : title_(std::move(title)) {}

    // No icon, one "OK" that Enter and Esc also press.
    void showMessage(const std::string& text) override;
    // A stop icon and one OK.
    void showFault(const std::string& text) override;

private:
    QString title_;
};
