// Radiation resistance and efficiency from the bandwidth measured on the built
// antenna, using the reactance and RF resistance the design pass left.
#pragma once

namespace dorvane {

class DesignSheet;

// Throws FloatingPointFault at the faulting step, like the design pass.
void nioMeasBWChange(DesignSheet& sheet);

} // namespace dorvane
