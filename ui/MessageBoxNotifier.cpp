#include "ui/MessageBoxNotifier.h"

#include <QGuiApplication>
#include <QScreen>

// QMessageBox sizes itself while it is being shown, so it is centred then.
class MessageBoxNotifier::CentredBox : public QMessageBox {
public:
    CentredBox(QMessageBox::Icon icon, const QString& title)
        : QMessageBox(icon, title, QString(), QMessageBox::Ok) {
        setDefaultButton(QMessageBox::Ok);
        setEscapeButton(QMessageBox::Ok);
    }

    // Qt connects a window to the application's focus tracking each time it
    // is activated and does not always undo it when a dialog closes; a window
    // kept across showings would gather one connection a box. Giving it up
    // once closed leaves the box as a new one would find it, icons kept.
    void releaseWindow() { destroy(); }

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

MessageBoxNotifier::MessageBoxNotifier(QString title) : title_(std::move(title)) {}

MessageBoxNotifier::~MessageBoxNotifier() = default;

void MessageBoxNotifier::showMessage(const std::string& text) {
    show(messageBox_, QMessageBox::NoIcon, text);
}

void MessageBoxNotifier::showFault(const std::string& text) {
    show(faultBox_, QMessageBox::Critical, text);
}

void MessageBoxNotifier::show(std::unique_ptr<CentredBox>& box, QMessageBox::Icon icon,
                              const std::string& text) {
    // A box asked for while the same kind is still open (from inside its own
    // loop) gets one of its own, so the open one keeps its text.
    if (box && box->isVisible()) {
        CentredBox nested(icon, title_);
        nested.setText(QString::fromStdString(text));
        nested.exec();
        return;
    }
    if (!box)
        box = std::make_unique<CentredBox>(icon, title_);
    box->setText(QString::fromStdString(text));
    box->exec();
    box->releaseWindow();
}
