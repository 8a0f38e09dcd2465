#include "model/crosscheck/NecDeck.h"

#include "model/texts/Marks.h"
#include "model/texts/PageTexts.h"

#include "model/crosscheck/PhysicalConstants.h"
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

} // namespace

NecDeck::NecDeck(const CrosscheckInputs& in) : frequencyMHz_(in.frequencyMHz) {
    build(in);
}

void NecDeck::build(const CrosscheckInputs& in) {
    const auto refuse = [&](Message why) { reason_ = std::move(why); };
    if (in.sheetFault)
        return refuse(Message(N_("the sheet faulted: %s")).message(reportedClause(*in.sheetFault)));
    if (auto why = CrosscheckInputs::checkGap(in.gapMm))
        return refuse(*why);
    if (!(in.cylinderLengthMm > 0) || !std::isfinite(in.cylinderLengthMm))
        return refuse(Message(N_("the cylinder length is not above 0")));
    if (!(in.cylinderDiameterMm > 0) || !std::isfinite(in.cylinderDiameterMm))
        return refuse(Message(N_("the cylinder diameter is not above 0: a wire needs a radius")));
    if (!(in.frequencyMHz > 0) || !std::isfinite(in.frequencyMHz))
        return refuse(Message(N_("the frequency is not above 0")));

    const double Lc = in.cylinderLengthMm / 1000, g = in.gapMm / 1000;
    const double radius = in.cylinderDiameterMm / 2000;
    // Each cylinder's share of segments at least two radii long; the wire has
    // one fewer than both, so the count is odd and a segment straddles the gap.
    const double perCylinder = std::floor(Lc / (minSegmentRadii * radius));
    if (!(perCylinder >= minSegmentsPerCylinder))
        return refuse(Message(N_("the cylinders are too short for their diameter: each would get "
                                 "fewer than %s segments of at least two radii"))
                          .number(std::to_string(minSegmentsPerCylinder)));
    const int count =
        perCylinder > maxSegments ? maxSegments : 2 * static_cast<int>(perCylinder) - 1;
    const double halfLength = Lc + g / 2;
    const double segment = 2 * halfLength / count;
    if (!finite({halfLength, segment, radius}))
        return refuse(Message(N_("the cylinders are too large for a number")));
    halfLengthM_ = halfLength;
    radiusM_ = radius;
    segments_ = count;
    if (in.frequencyMHz > maxFrequencyMHz())
        return refuse(Message(N_("the wire is too long for NEC-2's segments at %1$s MHz: each of "
                                 "%2$s would be over %3$s wavelength"))
                          .number(labelText(in.frequencyMHz, 3))
                          .number(std::to_string(count))
                          .number(labelText(maxSegmentWavelengths, 2)));
    if (g > gapSegments * segment)
        return refuse(Message(N_("the gap is wider than the centre segment and its neighbours "
                                 "(%s mm): one wire fills the gap with metal"))
                          .number(labelText(gapSegments * segment * 1000, 1)));

    comments_.push_back(
        commentCard("Dorvane design: two cylinders on one form, one wire fed at its centre"));
    comments_.push_back(commentCard("nlblCylLen " + labelText(in.cylinderLengthMm, 1) +
                                    " mm each, gap " + labelText(in.gapMm, 2) + " mm"));
    for (const auto& text : in.fieldTexts)
        comments_.push_back(commentCard(text));
}

double NecDeck::maxFrequencyMHz() const {
    return maxSegmentWavelengths * speedOfLight / segmentLengthM() / 1e6;
}

std::string NecDeck::text(const Frequencies& fr, const std::optional<Load>& load,
                          bool averageGain) const {
    if (reason_ || fr.count < 1)
        return "";
    const double last = fr.firstMHz + fr.stepMHz * (fr.count - 1);
    const double maxMHz = maxFrequencyMHz();
    if (!finite({fr.firstMHz, fr.stepMHz, last}) || !(fr.firstMHz > 0) || !(last > 0) ||
        fr.firstMHz > maxMHz || last > maxMHz)
        return "";
    if (load && !finite({load->resistanceOhm, load->inductanceH}))
        return "";
    const std::string centre = std::to_string(centreSegment());
    std::string deck;
    for (const auto& c : comments_)
        deck += c;
    deck += "CE\n";
    deck += card("GW", {"1", std::to_string(segments_), "0", "0", number(-halfLengthM_), "0", "0",
                        number(halfLengthM_), number(radiusM_)});
    deck += card("GE", {"0"});
    if (load)
        deck += card("LD", {"0", "1", centre, centre, number(load->resistanceOhm),
                            number(load->inductanceH), "0"});
    deck += card("EK", {});
    deck += card("EX", {"0", "1", centre, "0", "1", "0"});
    deck += card(
        "FR", {"0", std::to_string(fr.count), "0", "0", number(fr.firstMHz), number(fr.stepMHz)});
    // The whole sphere in 10 degree steps, averaged (XNDA = 0001).
    deck +=
        averageGain ? card("RP", {"0", "19", "37", "0001", "0", "0", "10", "10"}) : card("XQ", {});
    deck += card("EN", {});
    return deck;
}

std::string NecDeck::designDeck() const {
    return text({frequencyMHz_}, std::nullopt, true);
}

} // namespace dorvane
