// A NEC-2 deck of the design: the two cylinders coaxial on a vertical axis,
// end to end with the gap between them, fed in the gap, in free space or
// standing over a ground. A gap within a few segments is one wire of the
// cylinders' radius fed at its centre, with the extended thin-wire kernel; a
// wider one is the coil's leads, a thin wire fed at its middle, between the
// cylinders modelled as cages of thin wires with spoked ends, so that no
// junction joins a fat wire to a thin one (which NEC-2 solves badly). A
// design a wire cannot model gets a reason instead of a deck.
#pragma once

#include "model/crosscheck/CrosscheckInputs.h"
#include "model/crosscheck/NecGround.h"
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
    // A gap within the centre segment and its two neighbours stays metal of
    // the cylinders' radius; a wider one is modelled as the coil's leads.
    static constexpr int gapSegments = 3;
    // nec2c refuses a card much longer than this; comments are cut to fit.
    static constexpr std::size_t maxCommentLength = 72;
    // The elevation pattern: 0 to 90 degrees in 1 degree steps.
    static constexpr int elevationPoints = 91;

    // A cage of this many wires of 1/N the tube's radius has the tube's
    // equivalent radius, a·(N·r/a)^(1/N) = a.
    static constexpr int cageWires = 8;
    // Segments per cage wire at most: past this the cages cost time, not accuracy.
    static constexpr int maxCageSegments = 25;
    // Segments on the leads at most; past this they grow longer than the
    // spokes they meet.
    static constexpr int maxLeadSegments = 101;

    struct Wire {
        int segments;
        double x1M, y1M, z1M, x2M, y2M, z2M, radiusM;
        double length() const;
    };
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
    enum class Pattern {
        none,        // the feed impedance only
        averageGain, // the whole sphere in 10 degree steps, averaged
        elevation,   // 0 to 90 degrees above the horizon in one vertical plane
    };

    explicit NecDeck(const CrosscheckInputs& inputs,
                     const NecGround& ground = NecGround::freeSpace(),
                     double heightM = NecGround::defaultHeightM);
    // One straight vertical wire from lowerEndM up, fed at a segment: the
    // references the design is set beside.
    static NecDeck verticalWire(double lengthM, double radiusM, double lowerEndM, int segments,
                                int feedSegment, const NecGround& ground, std::string comment);

    // Why the design cannot be modelled; nullopt when it can.
    const std::optional<Message>& reason() const { return reason_; }
    // All wires' segments together.
    int segments() const;
    const std::vector<Wire>& wires() const { return wires_; }
    // The source and the tuning coil sit on this segment of this wire (1-based).
    int feedTag() const { return feedTag_; }
    int feedSegment() const { return feedSegment_; }
    // True when the gap is modelled as the coil's leads between cages.
    bool leadsAcrossGap() const { return wires_.size() > 1; }
    const NecGround& ground() const { return ground_; }
    // The highest frequency at which the segments keep within 0.05 wavelength.
    double maxFrequencyMHz() const;

    // The deck at the frequencies, with a series load on the feed segment
    // and a pattern if asked. Empty when reason() is set or a frequency
    // breaks the segment rules.
    std::string text(const Frequencies& frequencies, const std::optional<Load>& load,
                     Pattern pattern) const;
    // What a user opens in a NEC-2 program: the design at its frequency with
    // the tuning coil (why that coil, in a comment), the average gain in free
    // space and the elevation pattern over a ground.
    std::string designDeck(const std::optional<Load>& coil = std::nullopt,
                           const std::string& coilNote = "") const;
    // The comment for a coil that resonates the model at f.
    static std::string resonantCoilNote(double frequencyMHz);

private:
    NecDeck() = default;
    void build(const CrosscheckInputs& in, double heightM);
    void addCages(double bottom, double Lc, double g, double radius, double leadRadius,
                  int cageSegments);

    std::optional<Message> reason_;
    std::vector<std::string> comments_;
    NecGround ground_;
    double frequencyMHz_ = 0;
    std::vector<Wire> wires_;
    int feedTag_ = 1, feedSegment_ = 1;
};

} // namespace dorvane
