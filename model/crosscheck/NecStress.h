// The rough figures at the transmitter's power from NEC-2's feed impedance
// instead of the sheet's: the model resonated by its own coil, which carries
// the sheet's RF resistance, as the antenna is tuned on the air.
#pragma once

#include "model/builder/StressFigures.h"

#include <optional>

namespace dorvane {

class SecondOpinion;

// I = √(P / (R + Rl)), coil and cylinder voltage I·|X|, coil loss I²·Rl with
// R − jX NEC-2's feed impedance; nullopt until the runs are done or when
// NEC-2 gave no capacitive impedance.
std::optional<StressFigures> necStressAt(const SecondOpinion& nec, double coilResistanceOhm,
                                         double powerW);

} // namespace dorvane
