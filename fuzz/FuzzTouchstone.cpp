// The sweep reader never crashes; the same bytes in pieces read as they do
// whole; what it takes is a sweep of rising frequencies and finite (or open)
// impedances, and what it refuses names a line of the file; the figures of
// a sweep it takes are each a finite number or a reason.
#include "model/measured/CoilRetune.h"
#include "model/measured/SweepFigures.h"
#include "model/measured/TouchstoneReader.h"
#include "model/sheet/DesignSheet.h"
#include "model/sheet/RecordingNotifier.h"
#include "model/sheet/StartUp.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

using namespace dorvane;

// Small enough that the limit is reached within a fuzzing run.
constexpr std::size_t fuzzMostPoints = 64;

TouchstoneReader::Result readInPieces(std::string_view text, std::size_t piece) {
    TouchstoneReader reader(fuzzMostPoints);
    for (std::size_t at = 0; at < text.size(); at += piece)
        if (!reader.feed(text.substr(at, piece)))
            break;
    return reader.finish();
}

void check(bool ok) {
    if (!ok)
        std::abort();
}

const DesignSheet& designed() {
    static const DesignSheet sheet = [] {
        DesignSheet s;
        RecordingNotifier notes;
        runStartUp(s, notes);
        return s;
    }();
    return sheet;
}

void checkFigure(const MeasuredFigure& f) {
    check(f.reason ? !f.reason->english().empty() : std::isfinite(f.value));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TouchstoneReader whole(fuzzMostPoints);
    whole.feed(text);
    const auto result = whole.finish();
    const std::size_t piece = size == 0 ? 1 : 1 + data[0] % 17;
    const auto pieces = readInPieces(text, piece);
    check(result.index() == pieces.index());
    if (const auto* refusal = std::get_if<TouchstoneRefusal>(&result)) {
        const auto& other = std::get<TouchstoneRefusal>(pieces);
        check(refusal->line == other.line && refusal->what == other.what);
        const long lines = static_cast<long>(std::count(text.begin(), text.end(), '\n')) + 1;
        check(refusal->line >= 0 && refusal->line <= lines);
        check(!refusal->what.empty());
        for (unsigned char c : refusal->what)
            check(c >= 0x20 && c != 0x7f);
        return 0;
    }
    const MeasuredSweep& sweep = std::get<MeasuredSweep>(result);
    check(sweep.impedanceOhm == std::get<MeasuredSweep>(pieces).impedanceOhm);
    check(sweep.size() >= 1 && sweep.size() <= fuzzMostPoints);
    for (std::size_t i = 0; i < sweep.size(); ++i) {
        check(std::isfinite(sweep.frequencyHz[i]) && sweep.frequencyHz[i] >= 0);
        check(i == 0 || sweep.frequencyHz[i] >= sweep.frequencyHz[i - 1]);
        const auto z = sweep.impedanceOhm[i];
        check((std::isfinite(z.real()) && std::isfinite(z.imag())) ||
              (std::isinf(z.real()) && z.imag() == 0));
    }
    const SweepFigures figures(sweep);
    for (const MeasuredFigure* f : figures.figures().all())
        checkFigure(*f);
    const CoilRetune retune(figures.figures().resonanceMHz, designed());
    checkFigure(retune.coilUH());
    checkFigure(retune.turns());
    check(!retune.advice().english().empty());
    return 0;
}
