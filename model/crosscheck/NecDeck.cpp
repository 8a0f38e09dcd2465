#include "model/crosscheck/NecDeck.h"

#include "model/texts/Marks.h"
#include "model/texts/PageTexts.h"

#include "model/crosscheck/PhysicalConstants.h"
#include "model/editing/LinkWriter.h"
#include "model/numbers/TextRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>

namespace dorvane {
namespace {

using physics::speedOfLight;

// Nine significant digits: more than nec2c prints, so nothing is lost.
std::string number(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", v);
    return buffer;
}

std::string card(const char* name, std::initializer_list<std::string> fields) {
    std::string line = name;
    for (const auto& f : fields)
        line += " " + f;
    return line + "\n";
}

// A comment card holds one short line of plain ASCII.
std::string commentCard(const std::string& text) {
    std::string line = "CM ";
    for (char c : text.substr(0, NecDeck::maxCommentLength)) {
        const auto u = static_cast<unsigned char>(c);
        line += u < 0x20 || u >= 0x7f ? '?' : c;
    }
    return line + "\n";
}

bool finite(std::initializer_list<double> values) {
    // std::all_of rather than the ranges one, which the page's C++ library lacks
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// The fields in words and units for the comment cards; the inch fields
// repeat the millimetre ones and are left out.
struct FieldWords {
    const char* words; // nullptr: not written
    const char* unit;
};
constexpr FieldWords fieldWords[fieldCount] = {
    {"length/diameter", ""},
    {"cylinder diameter", "mm"},
    {nullptr, ""},
    {"frequency", "MHz"},
    {"tuning coil diameter", "mm"},
    {nullptr, ""},
    {"wire diameter", "mm"},
    {nullptr, ""},
    {"winding pitch", "mm"},
    {nullptr, ""},
    {"phasing coil diameter", "mm"},
    {nullptr, ""},
    {"source coil reactance at 50 ohm", "ohm"},
    {"source coil diameter", "mm"},
    {nullptr, ""},
    {"measured 2:1 SWR bandwidth", "kHz"},
};

// The page's link entry for the gap, beside the sixteen fields.
constexpr const char* gapLinkName = "gap";

// The page's link, over as many cards as it takes: a NEC-2 program keeps
// them, and the lines joined reopen the design.
void linkCards(const CrosscheckInputs& in, std::vector<std::string>& cards) {
    LinkWriter link;
    for (const auto& e : fieldEntries)
        link.add(e.name, in.fieldTexts[static_cast<std::size_t>(e.field)]);
    link.add(gapLinkName, labelText(in.gapMm, 2));
    const std::string text = "#" + link.fragment();
    cards.push_back(commentCard("the page's link to this design, its lines joined:"));
    for (std::size_t at = 0; at < text.size(); at += NecDeck::maxCommentLength)
        cards.push_back(commentCard(text.substr(at, NecDeck::maxCommentLength)));
}

std::string groundWords(const NecGround& g, double heightM) {
    switch (g.kind) {
    case NecGround::Kind::freeSpace:
        return "in free space";
    case NecGround::Kind::perfect:
        return "over perfect ground, lower end " + labelText(heightM, 2) + " m above it";
    case NecGround::Kind::real:
        break;
    }
    return "over " + (g.name.empty() ? std::string("your") : g.name) + " ground (" +
           number(g.conductivitySPerM) + " S/m, er " + number(g.permittivity) + "), lower end " +
           labelText(heightM, 2) + " m up";
}

} // namespace

NecDeck::NecDeck(const CrosscheckInputs& in, const NecGround& ground, double heightM)
    : ground_(ground), frequencyMHz_(in.frequencyMHz) {
    build(in, heightM);
}

NecDeck NecDeck::verticalWire(double lengthM, double radiusM, double lowerEndM, int segments,
                              int feedSegment, const NecGround& ground, std::string comment) {
    NecDeck deck;
    deck.ground_ = ground;
    deck.wires_.push_back({segments, 0, 0, lowerEndM, 0, 0, lowerEndM + lengthM, radiusM});
    deck.feedSegment_ = feedSegment;
    deck.comments_.push_back(commentCard(comment));
    if (!(segments >= 1 && feedSegment >= 1 && feedSegment <= segments) ||
        !finite({lengthM, radiusM, lowerEndM}) || !(lengthM > 0 && radiusM > 0))
        // TRANSLATORS: why a reference wire (the half-wave dipole beside the design) gets no NEC-2
        // deck. A reason in a figure's place, lower case.
        deck.reason_ = Message(N_("the reference wire cannot be modelled"));
    return deck;
}

void NecDeck::build(const CrosscheckInputs& in, double heightM) {
    const auto refuse = [&](Message why) {
        reason_ = std::move(why);
        wires_.clear();
    };
    if (in.sheetFault)
        return refuse(
            // TRANSLATORS: why no NEC-2 input file (deck) can be written, after "No deck:"; lower
            // case, no full stop. %s is the sheet's calculation fault (e.g. "Floating point
            // overflow").
            Message(N_("the sheet faulted: %s")).message(reportedClause(*in.sheetFault)));
    if (auto why = CrosscheckInputs::checkGap(in.gapMm))
        return refuse(*why);
    if (ground_.kind != NecGround::Kind::freeSpace)
        if (auto why = NecGround::checkHeight(heightM))
            return refuse(*why);
    if (!(in.cylinderLengthMm > 0) || !std::isfinite(in.cylinderLengthMm))
        // TRANSLATORS: why no NEC-2 input file (deck) can be written, after "No deck:"; lower case,
        // no full stop.
        return refuse(Message(N_("the cylinder length is not above 0")));
    if (!(in.cylinderDiameterMm > 0) || !std::isfinite(in.cylinderDiameterMm))
        // TRANSLATORS: why no NEC-2 input file (deck) can be written, after "No deck:"; lower case,
        // no full stop. The NEC-2 model is a wire as thick as the cylinders.
        return refuse(Message(N_("the cylinder diameter is not above 0: a wire needs a radius")));
    if (!(in.frequencyMHz > 0) || !std::isfinite(in.frequencyMHz))
        // TRANSLATORS: why no NEC-2 input file (deck) can be written, after "No deck:"; lower case,
        // no full stop.
        return refuse(Message(N_("the frequency is not above 0")));

    const double Lc = in.cylinderLengthMm / 1000, g = in.gapMm / 1000;
    const double radius = in.cylinderDiameterMm / 2000;
    // Each cylinder's share of segments at least two radii long; the wire has
    // one fewer than both, so the count is odd and a segment straddles the gap.
    const double perCylinder = std::floor(Lc / (minSegmentRadii * radius));
    if (!(perCylinder >= minSegmentsPerCylinder))
        // TRANSLATORS: why no NEC-2 input file (deck) can be written, after "No deck:"; lower case,
        // no full stop. %s is the least number of segments per cylinder; each segment must be at
        // least two radii long.
        return refuse(Message(N_("the cylinders are too short for their diameter: each would get "
                                 "fewer than %s segments of at least two radii"))
                          .number(std::to_string(minSegmentsPerCylinder)));
    const int count = std::min(2 * perCylinder - 1, double{maxSegments});
    const double length = 2 * Lc + g;
    const double segment = length / count;
    if (!finite({length, segment, radius}))
        // TRANSLATORS: why no NEC-2 input file (deck) can be written, after "No deck:"; lower case,
        // no full stop. Their size overflows the numbers of the model.
        return refuse(Message(N_("the cylinders are too large for a number")));
    // Centred on the origin in free space; standing from the height over a ground.
    const double bottom = ground_.kind == NecGround::Kind::freeSpace ? -length / 2 : heightM;

    if (g <= gapSegments * segment) {
        wires_.push_back({count, 0, 0, bottom, 0, 0, bottom + length, radius});
        feedTag_ = 1;
        feedSegment_ = count / 2 + 1;
        comments_.push_back(
            commentCard("Dorvane design: two cylinders on one form, one wire fed at its centre"));
    } else {
        const double leadRadius = in.wireDiameterMm / 2000;
        if (!(leadRadius > 0) || !std::isfinite(leadRadius))
            // TRANSLATORS: why the design gets no NEC-2 deck: the tuning coil's wire diameter (mm)
            // is 0 or less, and a gap wider than a few segments is modelled as the coil's leads, a
            // thin wire. A reason after "No deck:", lower case.
            return refuse(Message(N_("the wire diameter is not above 0: the coil's leads across "
                                     "the gap need a radius")));
        if (!(leadRadius < radius))
            // TRANSLATORS: why the design gets no NEC-2 deck: the tuning coil's wire is as thick as
            // the cylinders, so its leads across a wide gap cannot be a thin wire between them. A
            // reason after "No deck:", lower case.
            return refuse(Message(N_("the wire is not thinner than the cylinders: the coil's "
                                     "leads across the gap cannot be modelled")));
        addCages(bottom, Lc, g, radius, leadRadius,
                 static_cast<int>(std::min(perCylinder, double{maxCageSegments})));
        comments_.push_back(
            commentCard("Dorvane design: two cylinders on one form, each a cage of " +
                        std::to_string(cageWires) + " wires"));
        comments_.push_back(commentCard("with spoked ends; across the gap the coil's leads, a " +
                                        labelText(in.wireDiameterMm, 1) + " mm wire"));
        comments_.push_back(
            commentCard("(tag " + std::to_string(feedTag_) + ") fed at its middle segment"));
    }
    if (in.frequencyMHz > maxFrequencyMHz())
        // TRANSLATORS: why no NEC-2 input file (deck) can be written, after "No deck:"; lower case,
        // no full stop. %1$s a frequency in MHz, %2$s the number of segments, %3$s a fraction of a
        // wavelength (a number).
        return refuse(Message(N_("the wire is too long for NEC-2's segments at %1$s MHz: each of "
                                 "%2$s would be over %3$s wavelength"))
                          .number(labelText(in.frequencyMHz, 3))
                          .number(std::to_string(segments()))
                          .number(labelText(maxSegmentWavelengths, 2)));

    comments_.push_back(commentCard("cylinder length " + labelText(in.cylinderLengthMm, 1) +
                                    " mm each, gap " + labelText(in.gapMm, 2) + " mm"));
    for (const auto& e : fieldEntries) {
        const FieldWords& w = fieldWords[static_cast<std::size_t>(e.field)];
        if (!w.words)
            continue;
        const std::string& text = in.fieldTexts[static_cast<std::size_t>(e.field)];
        comments_.push_back(commentCard(std::string(w.words) + " " + text +
                                        (*w.unit ? std::string(" ") + w.unit : std::string())));
    }
    comments_.push_back(commentCard(groundWords(ground_, heightM)));
    linkCards(in, comments_);
}

void NecDeck::addCages(double bottom, double Lc, double g, double radius, double leadRadius,
                       int cageSegments) {
    const double wireRadius = radius / cageWires;
    const auto cage = [&](double z1, double z2) {
        for (int k = 0; k < cageWires; ++k) {
            const double phi = 2 * physics::pi * k / cageWires;
            const double x = radius * std::cos(phi), y = radius * std::sin(phi);
            wires_.push_back({cageSegments, x, y, z1, x, y, z2, wireRadius});
        }
        // the ends: a spoke of one segment from the axis to each wire
        for (double z : {z1, z2})
            for (int k = 0; k < cageWires; ++k) {
                const double phi = 2 * physics::pi * k / cageWires;
                wires_.push_back(
                    {1, 0, 0, z, radius * std::cos(phi), radius * std::sin(phi), z, wireRadius});
            }
    };
    cage(bottom, bottom + Lc);
    // The leads' segments as long as the spokes they meet, as NEC-2 asks at a
    // junction; an odd count puts a segment at their middle.
    const int leads =
        std::clamp(static_cast<int>(std::lround((g / radius - 1) / 2)) * 2 + 1, 1, maxLeadSegments);
    wires_.push_back({leads, 0, 0, bottom + Lc, 0, 0, bottom + Lc + g, leadRadius});
    feedTag_ = static_cast<int>(wires_.size());
    feedSegment_ = leads / 2 + 1;
    cage(bottom + Lc + g, bottom + 2 * Lc + g);
}

double NecDeck::Wire::length() const {
    return std::hypot(x2M - x1M, y2M - y1M, z2M - z1M);
}

int NecDeck::segments() const {
    int n = 0;
    for (const Wire& w : wires_)
        n += w.segments;
    return n;
}

double NecDeck::maxFrequencyMHz() const {
    double longest = 0;
    for (const Wire& w : wires_)
        longest = std::max(longest, w.length() / w.segments);
    return maxSegmentWavelengths * speedOfLight / longest / 1e6;
}

std::string NecDeck::text(const Frequencies& fr, const std::optional<Load>& load,
                          Pattern pattern) const {
    if (reason_ || fr.count < 1)
        return "";
    const double last = fr.firstMHz + fr.stepMHz * (fr.count - 1);
    const double maxMHz = maxFrequencyMHz();
    if (!finite({fr.firstMHz, fr.stepMHz, last}) || !(fr.firstMHz > 0) || !(last > 0) ||
        fr.firstMHz > maxMHz || last > maxMHz)
        return "";
    if (load && !finite({load->resistanceOhm, load->inductanceH}))
        return "";
    const std::string tag = std::to_string(feedTag_), seg = std::to_string(feedSegment_);
    std::string deck;
    for (const auto& c : comments_)
        deck += c;
    deck += "CE\n";
    int t = 0;
    for (const Wire& w : wires_)
        deck += card("GW", {std::to_string(++t), std::to_string(w.segments), number(w.x1M),
                            number(w.y1M), number(w.z1M), number(w.x2M), number(w.y2M),
                            number(w.z2M), number(w.radiusM)});
    const bool touching =
        ground_.kind != NecGround::Kind::freeSpace && !wires_.empty() && wires_.front().z1M == 0;
    deck += ground_.cards(touching);
    if (load)
        deck += card("LD", {"0", tag, seg, seg, number(load->resistanceOhm),
                            number(load->inductanceH), "0"});
    // The extended kernel for the fat single wire; the cages' wires are thin.
    if (!leadsAcrossGap())
        deck += card("EK", {});
    deck += card("EX", {"0", tag, seg, "0", "1", "0"});
    deck += card(
        "FR", {"0", std::to_string(fr.count), "0", "0", number(fr.firstMHz), number(fr.stepMHz)});
    switch (pattern) {
    case Pattern::none:
        deck += card("XQ", {});
        break;
    case Pattern::averageGain:
        // XNDA = 0001: averaged over the sphere
        deck += card("RP", {"0", "19", "37", "0001", "0", "0", "10", "10"});
        break;
    case Pattern::elevation:
        // theta from the zenith down to the horizon; XNDA = 1000, vertical and
        // horizontal parts
        deck += card("RP", {"0", std::to_string(elevationPoints), "1", "1000", "0", "0", "1", "0"});
        break;
    }
    deck += card("EN", {});
    return deck;
}

std::string NecDeck::resonantCoilNote(double frequencyMHz) {
    return "the coil that resonates this model at " + labelText(frequencyMHz, 3) + " MHz";
}

std::string NecDeck::designDeck(const std::optional<Load>& coil,
                                const std::string& coilNote) const {
    if (reason_)
        return "";
    NecDeck noted = *this;
    if (coil) {
        noted.comments_.push_back(commentCard(
            "tuning coil: LD on the feed segment, " + labelText(coil->inductanceH * 1e6, 2) +
            " uH with " + labelText(coil->resistanceOhm, 2) + " ohm in series"));
        if (!coilNote.empty())
            noted.comments_.push_back(commentCard(coilNote));
    } else {
        noted.comments_.push_back(commentCard("no tuning coil: the bare cylinders"));
        if (!coilNote.empty())
            noted.comments_.push_back(commentCard(coilNote));
    }
    return noted.text({frequencyMHz_}, coil,
                      ground_.kind == NecGround::Kind::freeSpace ? Pattern::averageGain
                                                                 : Pattern::elevation);
}

} // namespace dorvane
