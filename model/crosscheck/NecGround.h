// The ground a NEC-2 model stands over: free space, one of six named grounds
// or the user's own conductivity and permittivity, with the cards that put
// it into a deck (a Sommerfeld-Norton ground, which nec2c computes itself).
#pragma once

#include "model/texts/Message.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace dorvane {

struct NecGround {
    enum class Kind { freeSpace, perfect, real };

    // The antenna's lower end above the ground, m: below 0.1 m the wire's end
    // meets its image within a segment or two; past 100 m nothing changes.
    static constexpr double minHeightM = 0.1;
    static constexpr double maxHeightM = 100;
    static constexpr double defaultHeightM = 1;
    static constexpr std::string_view freeSpaceName = "free";
    // The page's ground until another is chosen.
    static constexpr std::string_view pageDefaultName = "average";

    Kind kind = Kind::freeSpace;
    std::string name{freeSpaceName}; // a named ground's name, or "" for the user's own
    double conductivitySPerM = 0;
    double permittivity = 1;

    // Free space, then the six named grounds (the ITU's and amateur
    // handbooks' usual figures, as NEC-2 users know them).
    static const std::array<NecGround, 7>& named();
    static NecGround freeSpace() { return named()[0]; }
    static NecGround perfect();
    // A name of named(), or "SIGMA:EPSR" (S/m, relative permittivity); the
    // reason in one line when the text is neither.
    static std::variant<NecGround, Message> parse(std::string_view text);
    static std::optional<Message> checkHeight(double m);

    // GE, then GN for a ground: the wire touches the ground when it ends on it.
    std::string cards(bool touching) const;
};

} // namespace dorvane
