// How heavy the one-file page may be, in bytes as it lies on disk: what a
// reader downloads or copies to a stick. The model, the NEC-2 engine, the
// chart library and the catalogs of every language all travel in it, packed.
// The goal is 400 kB; the page weighs about 596 kB with the saved designs,
// the analyser and the ground, so the limit holds it where it is until the
// WebAssembly modules (two thirds of it) are made smaller.
export const pageWeightLimit = 600_000;
