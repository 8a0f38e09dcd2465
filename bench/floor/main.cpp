// The smallest Qt Widgets window of Dorvane's size: one label. Start-up time
// and memory are measured against it.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("floor"));
    window.setWindowTitle(QStringLiteral("floor"));
    window.resize(887, 499);
    window.move(490, 92);
    window.show();
    return app.exec();
}
