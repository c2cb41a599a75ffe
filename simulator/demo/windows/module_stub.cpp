// A stand-in module of the demo game: nothing but its size. The area is uninitialised, so the
// file stays small; the demo copies the simulated module's bytes over it once loaded.
extern "C" {
char tw_module_area[TW_MODULE_AREA];
}
