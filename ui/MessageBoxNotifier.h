// Shows the handlers' messages and the fault reports as modal boxes centred
// on the screen, captioned with the application title.
#pragma once

#include "model/sheet/Notifier.h"

#include <QMessageBox>
#include <QString>

#include <memory>

class MessageBoxNotifier : public dorvane::Notifier {
public:
    explicit MessageBoxNotifier(QString title);
    ~MessageBoxNotifier() override;

    // No icon, one "OK" that Enter and Esc also press.
    void showMessage(const std::string& text) override;
    // A stop icon and one OK.
    void showFault(const std::string& text) override;

private:
    class CentredBox;
    void show(std::unique_ptr<CentredBox>& box, QMessageBox::Icon icon, const std::string& text);

    QString title_;
    // Each kind of box is built once: a box built anew makes new icons, and
    // every new icon leaves its drawn pixmaps in Qt's pixmap cache (about
    // 2 kB a box) under keys that are never asked for again.
    std::unique_ptr<CentredBox> messageBox_, faultBox_;
};
