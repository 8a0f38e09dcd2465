// The design over a ground: the coil that resonates it there, the feed
// impedance and elevation pattern with that coil and the sheet's coil
// resistance, and beside them a lossless half-wave vertical dipole of the
// same radius at the same height over the same ground. The coil sits in
// series on the feed segment, so one run of the bare design gives its
// figures; the reference is a second. Like SecondOpinion it asks for decks
// one at a time, so the page's engine may answer later.
#pragma once

#include "model/crosscheck/CrosscheckFigure.h"
#include "model/crosscheck/CrosscheckInputs.h"
#include "model/crosscheck/NecDeck.h"
#include "model/crosscheck/NecGround.h"
#include "model/crosscheck/NecRun.h"

#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace dorvane {

struct NecOutput;

class GroundOpinion {
public:
    // The half-wave reference: an odd count so a segment sits at its
    // centre, each under 0.05 wavelength.
    static constexpr int referenceSegments = 21;
    // The elevation a low-angle signal is read at, degrees.
    static constexpr int lowAngleDeg = 15;
    // One S-unit on a receiver's meter.
    static constexpr double sUnitDb = 6;

    struct Figures {
        CrosscheckFigure segments{"segments", 0};
        CrosscheckFigure coilForResonance{"coil_for_resonance_uH", 1};
        CrosscheckFigure impedanceRe{"impedance_re_ohm", 2};
        CrosscheckFigure impedanceIm{"impedance_im_ohm", 1};
        CrosscheckFigure maxGain{"max_gain_dBi", 2};
        CrosscheckFigure maxGainElevation{"max_gain_elevation_deg", 0};
        CrosscheckFigure lowAngleGain{"gain_15deg_dBi", 2};
        CrosscheckFigure referenceMaxGain{"reference_max_gain_dBi", 2};
        CrosscheckFigure belowReference{"below_reference_dB", 1};

        std::array<const CrosscheckFigure*, 9> all() const {
            return {&segments,     &coilForResonance, &impedanceRe,
                    &impedanceIm,  &maxGain,          &maxGainElevation,
                    &lowAngleGain, &referenceMaxGain, &belowReference};
        }
    };

    GroundOpinion(const CrosscheckInputs& inputs, const NecGround& ground, double heightM);
    // The coil that resonates a model whose feed reactance at f is X, in H:
    // −X / (2π f); the reason when X is not capacitive.
    static std::variant<double, Message> coilForResonanceH(double reactanceOhm,
                                                           double frequencyMHz);

    const NecGround& ground() const { return ground_; }
    double heightM() const { return heightM_; }
    const NecDeck& deck() const { return deck_; }
    const NecDeck& referenceDeck() const { return reference_; }
    // The deck the engine should run next; empty once the figures are complete.
    const std::string& pendingDeck() const { return pending_; }
    bool done() const { return pending_.empty(); }
    void take(const NecRun& run);
    void runWith(const NecRunner& runner);

    // Why every figure is withheld; nullopt when they stand.
    const std::optional<Message>& reason() const { return reason_; }
    const Figures& figures() const { return figures_; }
    int runs() const { return runs_; }
    // Gain in dBi at 0, 1, ... 90 degrees elevation; empty until run.
    const std::vector<double>& pattern() const { return pattern_; }
    const std::vector<double>& referencePattern() const { return referencePattern_; }

private:
    enum class Stage { unloaded, reference, finished };

    void withhold(Message why);
    void takeUnloaded(const NecOutput& out);
    void takeReference(const NecOutput& out);
    void askReference();
    void finish();

    CrosscheckInputs inputs_;
    NecGround ground_;
    double heightM_;
    NecDeck deck_;
    NecDeck reference_;
    Stage stage_ = Stage::unloaded;
    std::string pending_;
    std::optional<Message> reason_;
    Figures figures_;
    int runs_ = 0;
    std::vector<double> pattern_, referencePattern_;
};

} // namespace dorvane
