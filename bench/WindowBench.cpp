// The window under the offscreen platform: one keystroke into the cylinder
// diameter, from key to every handler done and every changed label repainted,
// a megabyte pasted and refused, and the window's creation up to its first paint.
#include "model/sheet/RecordingNotifier.h"
#include "ui/TNumIO2.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// Counts paints so a run can wait for the first one.
struct PaintWatch : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        paints += e->type() == QEvent::Paint;
        return false;
    }
};

// Shows the window and clicks into one of its fields.
TNumIO2* shownWithFocusIn(TForm1& form, dorvane::Field field, benchmark::State& state) {
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        state.SkipWithError("window not exposed");
    TNumIO2* w = form.field(field);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->boxRect().center());
    return w;
}

void KeystrokeIntoCylinderDiameter(benchmark::State& state) {
    dorvane::RecordingNotifier notes;
    TForm1 form(notes);
    TNumIO2* cyl = shownWithFocusIn(form, dorvane::Field::nioCylDia, state);
    cyl->setCaret(int(cyl->text().size()));
    QCoreApplication::processEvents();
    // Each pair of keys changes the diameter and changes it back: every
    // partner field and most labels change on each key.
    for (auto _ : state) {
        QTest::keyClick(cyl, Qt::Key_1);
        QCoreApplication::processEvents();
        QTest::keyClick(cyl, Qt::Key_Backspace);
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * 2);
    state.counters["per_key_us"] = benchmark::Counter(
        double(state.iterations()) * 2, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(KeystrokeIntoCylinderDiameter)->Unit(benchmark::kMicrosecond);

// A megabyte of letters pasted into the frequency: refused within a frame?
void HostilePasteRefused(benchmark::State& state) {
    dorvane::RecordingNotifier notes;
    TForm1 form(notes);
    TNumIO2* freq = shownWithFocusIn(form, dorvane::Field::nioFreq, state);
    QApplication::clipboard()->setText(QString(1 << 20, 'x'));
    for (auto _ : state) {
        QTest::keyClick(freq, Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }
    if (freq->text() != QLatin1String("7.100"))
        state.SkipWithError("the paste was taken");
}
BENCHMARK(HostilePasteRefused)->Unit(benchmark::kMillisecond);

void WindowCreationToFirstPaint(benchmark::State& state) {
    for (auto _ : state) {
        dorvane::RecordingNotifier notes;
        TForm1 form(notes);
        PaintWatch watch;
        form.findChild<QWidget*>("client")->installEventFilter(&watch);
        form.show();
        while (watch.paints == 0)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}
BENCHMARK(WindowCreationToFirstPaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
