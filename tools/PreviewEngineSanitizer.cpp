// The address sanitizer's defaults for the programs that run the preview's engine, in the sanitizer
// build only. The engine's library frees some of its objects with a sized delete of another size,
// which the sanitizer would stop the program for at its first preview: that one check is off.
// ASAN_OPTIONS still sets any option for a run.
extern "C" const char* __asan_default_options();

extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }
