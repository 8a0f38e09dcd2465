// The tuning coil's winding: the turns that give an inductance on a form of
// a given diameter at a given pitch. The design pass and the retune from a
// measured resonance both wind through it.
#pragma once

namespace dorvane {

// Wheeler's single-layer formula L = a²N² / (9a + 10ℓ), with ℓ = N·pitch,
// solved for the turns N; L in µH, lengths in mm (taken as inches inside).
// Throws FloatingPointFault at a faulting step.
double tuningCoilTurns(double coilUH, double formDiaMm, double pitchMm);

} // namespace dorvane
