#include "model/crosscheck/NecGround.h"

#include "model/numbers/StrictNumber.h"
#include "model/numbers/TextRules.h"
#include "model/texts/Marks.h"

#include <cmath>
#include <cstdio>

namespace dorvane {
namespace {

// What a user's own ground may be: conductivity 0 (a perfect insulator) up to
// ten times sea water, permittivity from vacuum to well past fresh water.
constexpr double maxConductivity = 100;
constexpr double maxPermittivity = 1000;

NecGround real(const char* name, double sigma, double epsr) {
    return {NecGround::Kind::real, name, sigma, epsr};
}

} // namespace

const std::array<NecGround, 7>& NecGround::named() {
    static const std::array<NecGround, 7> grounds{{
        {Kind::freeSpace, std::string(freeSpaceName), 0, 1},
        real("city", 0.001, 3),
        real("poor", 0.002, 10),
        real("average", 0.005, 13),
        real("good", 0.0303, 20),
        real("fresh", 0.001, 80),
        real("sea", 5, 81),
    }};
    return grounds;
}

NecGround NecGround::perfect() {
    return {Kind::perfect, "perfect", 0, 1};
}

std::variant<NecGround, Message> NecGround::parse(std::string_view text) {
    for (const NecGround& g : named())
        if (text == g.name)
            return g;
    const auto colon = text.find(':');
    if (colon != std::string_view::npos) {
        const auto sigma = readStrictNumber(std::string(text.substr(0, colon)));
        const auto epsr = readStrictNumber(std::string(text.substr(colon + 1)));
        if (sigma && epsr && *sigma >= 0 && *sigma <= maxConductivity && *epsr >= 1 &&
            *epsr <= maxPermittivity)
            return NecGround{Kind::real, "", *sigma, *epsr};
    }
    // TRANSLATORS: a refused ground for the NEC-2 model. Keep free, city, poor, average, good,
    // fresh, sea and SIGMA:EPSR as they are: they are typed as written. %1$s to %2$s: conductivity
    // in siemens per metre; %3$s to %4$s: relative permittivity. Lower case, no full stop.
    return Message(N_("the ground must be free, city, poor, average, good, fresh or sea, or "
                      "SIGMA:EPSR with a conductivity of %1$s to %2$s S/m and a permittivity of "
                      "%3$s to %4$s"))
        .number(labelText(0, 0))
        .number(labelText(maxConductivity, 0))
        .number(labelText(1, 0))
        .number(labelText(maxPermittivity, 0));
}

std::optional<Message> NecGround::checkHeight(double m) {
    if (m >= minHeightM && m <= maxHeightM)
        return std::nullopt;
    // TRANSLATORS: a refused height of the antenna's lower end above the ground; %1$s and %2$s are
    // metres. Lower case, no full stop.
    return Message(N_("the height must be %1$s to %2$s m"))
        .number(labelText(minHeightM, 1))
        .number(labelText(maxHeightM, 0));
}

std::string NecGround::cards(bool touching) const {
    switch (kind) {
    case Kind::freeSpace:
        return "GE 0\n";
    case Kind::perfect:
        return std::string(touching ? "GE 1\n" : "GE -1\n") + "GN 1\n";
    case Kind::real:
        break;
    }
    char gn[96];
    // GN 2: the Sommerfeld-Norton ground; nec2c interpolates its own table.
    std::snprintf(gn, sizeof gn, "GN 2 0 0 0 %.9g %.9g\n", permittivity, conductivitySPerM);
    return std::string(touching ? "GE 1\n" : "GE -1\n") + gn;
}

} // namespace dorvane
