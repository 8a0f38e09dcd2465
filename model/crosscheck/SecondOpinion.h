// The NEC-2 figures of the design: the feed impedance at f, the coil that
// resonates the cylinders there, the frequency the sheet's coil resonates
// them at, and the efficiency and 2:1 bandwidth with the resonating coil.
// The coil is a series load on the feed segment, so the loaded impedance is
// the bare one plus R + jωL: one run at f and either side of it gives all
// but the sheet coil's resonance, which a second run sweeps for. It asks
// for decks one at a time, so an engine may answer later (the page runs it
// in a worker); runWith() drives a runner that answers at once.
#pragma once

#include "model/crosscheck/CrosscheckFigure.h"
#include "model/crosscheck/CrosscheckInputs.h"
#include "model/crosscheck/NecDeck.h"
#include "model/crosscheck/NecRun.h"

#include <array>
#include <optional>
#include <string>

namespace dorvane {

struct NecOutput;

class SecondOpinion {
public:
    // The lossless model radiates all it takes: an average gain away from 1
    // means the engine did not solve this wire well.
    static constexpr double minAverageGain = 0.95;
    static constexpr double maxAverageGain = 1.05;
    // The sheet coil's resonance is searched until a step moves it less than this.
    static constexpr double resonanceTolerance = 1e-3;
    static constexpr int maxResonanceRuns = 30;
    // The sweep for the sheet coil's resonance: this many frequencies this
    // far apart (relative) around the guess; a short antenna's capacitance
    // puts the resonance within it, and the steps are fine enough that a
    // straight line between the two either side finds it well within the
    // tolerance. Outside the sweep, single runs search on.
    static constexpr int resonanceSweepPoints = 41;
    static constexpr double resonanceSweepStep = 2e-3;
    // The reactance's slope from runs this far either side of f, relative.
    static constexpr double slopeStep = 1e-3;

    struct Figures {
        CrosscheckFigure segments{"segments", 0};
        CrosscheckFigure impedanceRe{"impedance_re_ohm", 2};
        CrosscheckFigure impedanceIm{"impedance_im_ohm", 0};
        CrosscheckFigure radiationResistance{"radiation_resistance_ohm", 2};
        CrosscheckFigure coilForResonance{"coil_for_resonance_uH", 1};
        CrosscheckFigure resonanceWithSheetCoil{"resonance_with_sheet_coil_MHz", 3};
        CrosscheckFigure efficiency{"efficiency_percent", 1};
        CrosscheckFigure bandwidth{"bandwidth_2to1_kHz", 1};
        CrosscheckFigure averageGain{"average_gain", 3};

        std::array<const CrosscheckFigure*, 9> all() const {
            return {&segments,         &impedanceRe,
                    &impedanceIm,      &radiationResistance,
                    &coilForResonance, &resonanceWithSheetCoil,
                    &efficiency,       &bandwidth,
                    &averageGain};
        }
    };

    explicit SecondOpinion(const CrosscheckInputs& inputs);

    const NecDeck& deck() const { return deck_; }
    // The deck the engine should run next; empty once the figures are complete.
    const std::string& pendingDeck() const { return pending_; }
    bool done() const { return pending_.empty(); }
    // The engine's answer to pendingDeck().
    void take(const NecRun& run);
    // Runs every deck through the runner until done.
    void runWith(const NecRunner& runner);

    // Why the NEC figures are withheld as a whole; nullopt when they stand
    // (single figures may still carry reasons of their own).
    const std::optional<Message>& reason() const { return reason_; }
    const Figures& figures() const { return figures_; }
    // Engine runs so far.
    int runs() const { return runs_; }

private:
    enum class Stage { feed, resonanceSweep, resonance, finished };

    void withhold(Message why);
    void finish();
    void formLoaded(const NecOutput& out);
    void askResonance();
    void takeFeed(const NecOutput& out);
    void takeResonanceSweep(const NecOutput& out);
    void takeResonance(const NecOutput& out);
    void step(double f, double g);
    void askAt(double MHz);
    double offResonance(double MHz, double reactanceOhm) const;

    CrosscheckInputs inputs_;
    NecDeck deck_;
    Stage stage_ = Stage::feed;
    std::string pending_;
    std::optional<Message> reason_;
    Figures figures_;
    int runs_ = 0;

    double feedReactance_ = 0;
    bool slopeAsked_ = false; // the first run holds f and a step either side
    // The resonance search: the last two points of g(f) = X(f) + 2πf·L and
    // whether they bracket the root.
    double coilH_ = 0;
    double maxMHz_ = 0;
    double askedMHz_ = 0;
    double sweepFirstMHz_ = 0, sweepStepMHz_ = 0;
    int sweepCount_ = 0;
    double f0_ = 0, g0_ = 0, f1_ = 0, g1_ = 0;
    bool bracketed_ = false;
    int side_ = 0; // Illinois: which end was kept last
    int searchRuns_ = 0;
};

} // namespace dorvane
