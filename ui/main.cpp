// Dorvane's entry point.
//
// How data flows: a key typed into a field (TNumIO2) changes its text; the
// window copies that text into the design sheet and runs the field's handler
// (FieldCoupling), which writes partner fields and runs the design pass
// (CalcClick) or the efficiency evaluation. Every value the model writes
// reaches its widget through the sheet's listener: a field's new text, a
// label's new double (TNumLab), each redrawn only when it changed. Messages
// and fault reports go through the Notifier, here modal message boxes.
#include "ui/ApplicationTitle.h"
#include "ui/MessageBoxNotifier.h"
#include "ui/Unit1.h"

#include <QApplication>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Qt aborts when it cannot reach a display; say it plainly instead. Only the
// connection itself tells: a display may be reached through an abstract
// socket, a socket elsewhere or the network.
bool displayReachable() {
    if (std::getenv("QT_QPA_PLATFORM") || std::getenv("WAYLAND_DISPLAY"))
        return true;
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        return false;
    xcb_connection_t* connection = xcb_connect(display, nullptr);
    const bool reachable = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return reachable;
}

} // namespace

int main(int argc, char** argv) {
    if (!displayReachable()) {
        std::fprintf(stderr,
                     "Dorvane: no display to open its window on; "
                     "start it from a desktop session, or run: xvfb-run %s\n",
                     argv[0]);
        return 1;
    }
    QApplication app(argc, argv);
    const QString title = applicationTitle(QString::fromLocal8Bit(argv[0]));
    QApplication::setApplicationName(title);
    MessageBoxNotifier boxes(title);
    TForm1 form(boxes);
    form.show();
    return app.exec();
}
