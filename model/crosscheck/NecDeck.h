// A NEC-2 deck of the design: the two cylinders coaxial on the z axis, end
// to end with the gap between them, as one wire of the cylinders' radius fed
// at its centre segment, in free space with the extended thin-wire kernel.
// A design a wire cannot model gets a reason instead of a deck.
#pragma once

#include "model/crosscheck/CrosscheckInputs.h"
#include "model/texts/Message.h"

#include <optional>
#include <string>
#include <vector>

namespace dorvane {

class NecDeck {
public:
    // NEC-2's rules for a segment: with the extended kernel at least two
    // radii long, and at most 0.05 wavelength.
    static constexpr double minSegmentRadii = 2;
    static constexpr double maxSegmentWavelengths = 0.05;
    // Fewer than this per cylinder and the current along it is not resolved.
    static constexpr int minSegmentsPerCylinder = 3;
    // Past this the model gains nothing for a short antenna and only costs time.
    static constexpr int maxSegments = 201;
    // The gap is metal in a one-wire model: that holds while it lies within
    // the centre segment and its two neighbours.
    static constexpr int gapSegments = 3;
    // nec2c refuses a card much longer than this; comments are cut to fit.
    static constexpr std::size_t maxCommentLength = 72;

    struct Load {
        double resistanceOhm;
        double inductanceH;
    };
    // FR: count frequencies from firstMHz, stepMHz apart.
    struct Frequencies {
        double firstMHz;
        double stepMHz = 0;
        int count = 1;
    };

    explicit NecDeck(const CrosscheckInputs& inputs);

    // Why the design cannot be modelled; nullopt when it can.
    const std::optional<Message>& reason() const { return reason_; }
    int segments() const { return segments_; }
    int centreSegment() const { return segments_ / 2 + 1; }
    double halfLengthM() const { return halfLengthM_; } // the wire runs from −this to +this
    double radiusM() const { return radiusM_; }
    double segmentLengthM() const { return 2 * halfLengthM_ / segments_; }
    // The highest frequency at which the segments keep within 0.05 wavelength.
    double maxFrequencyMHz() const;

    // The deck at the frequencies, with a series load on the centre segment
    // and the pattern's average gain if asked. Empty when reason() is set or
    // a frequency breaks the segment rules.
    std::string text(const Frequencies& frequencies, const std::optional<Load>& load,
                     bool averageGain) const;
    // What a user opens in a NEC-2 program: the design at its frequency,
    // unloaded, with the average gain.
    std::string designDeck() const;

private:
    void build(const CrosscheckInputs& in);

    std::optional<Message> reason_;
    std::vector<std::string> comments_;
    double frequencyMHz_ = 0;
    double halfLengthM_ = 0, radiusM_ = 0;
    int segments_ = 0;
};

} // namespace dorvane
