#include "ui/MessageBoxNotifier.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

namespace {

// QMessageBox sizes itself while it is being shown, so it is centred then.
class CentredBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->geometry().center());
            move(frame.topLeft());
        }
    }
};

void showBox(QMessageBox::Icon icon, const QString& title, const std::string& text) {
    CentredBox box(icon, title, QString::fromStdString(text), QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
}

} // namespace

void MessageBoxNotifier::showMessage(const std::string& text) {
    showBox(QMessageBox::NoIcon, title_, text);
}

void MessageBoxNotifier::showFault(const std::string& text) {
    showBox(QMessageBox::Critical, title_, text);
}
