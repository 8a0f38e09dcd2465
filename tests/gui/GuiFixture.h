// What every widget and window test shares: the offscreen platform unless
// another is asked for, the C locale, and a check after each test that no
// top-level window was left behind.
#pragma once

#include <QApplication>
#include <QLocale>
#include <QObject>
#include <QTest>
#include <QWidget>

#include <clocale>
#include <cstdlib>

class GuiTestCase : public QObject {
    Q_OBJECT

protected slots:
    void cleanup() {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList leaked;
        for (QWidget* w : QApplication::topLevelWidgets())
            leaked << QStringLiteral("%1 (%2)").arg(w->objectName(), w->metaObject()->className());
        if (!leaked.isEmpty())
            QFAIL(qPrintable("top-level windows left behind: " + leaked.join(", ")));
    }
};

#define DORVANE_GUI_TEST_MAIN(TestClass)                                                           \
    int main(int argc, char** argv) {                                                              \
        if (!std::getenv("QT_QPA_PLATFORM"))                                                       \
            setenv("QT_QPA_PLATFORM", "offscreen", 1);                                             \
        std::setlocale(LC_ALL, "C");                                                               \
        QApplication app(argc, argv);                                                              \
        QLocale::setDefault(QLocale::c());                                                         \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
