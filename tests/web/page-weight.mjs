// How heavy the one-file page may be, in bytes as it lies on disk: what a
// reader downloads or copies to a stick. The model, the NEC-2 engine, the
// chart library and the catalogs of every language all travel in it, packed.
export const pageWeightLimit = 400_000;
