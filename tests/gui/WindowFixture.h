// A main window built for each test, with a notifier that records its
// messages and fault reports instead of showing boxes.
#pragma once

#include "GuiFixture.h"
#include "model/sheet/RecordingNotifier.h"
#include "ui/TNumIO2.h"
#include "ui/Unit1.h"

#include <memory>

class WindowTestCase : public GuiTestCase {
    Q_OBJECT

protected slots:
    void init() {
        notes = std::make_unique<dorvane::RecordingNotifier>();
        form = std::make_unique<TForm1>(*notes);
    }
    void cleanup() {
        form.reset();
        notes.reset();
        GuiTestCase::cleanup();
    }

protected:
    void show() {
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    // A click in the number box (or at its right end), which gives the field the focus.
    void clickInto(TNumIO2* f, bool atEnd = false) {
        const QRect box = f->boxRect();
        const QPoint at = atEnd ? QPoint(box.right() - 1, box.center().y()) : box.center();
        QTest::mouseClick(f, Qt::LeftButton, {}, at);
        QVERIFY(f->hasFocus());
    }

    std::unique_ptr<dorvane::RecordingNotifier> notes;
    std::unique_ptr<TForm1> form;
};
