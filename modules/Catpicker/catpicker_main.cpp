// The picker's exported binding and what its unloading gives back.
#include "catpicker.h"
#include "catpicker_binding.h"

namespace {

// Runs when the caller frees the library: the module resources it had are registered
// again and CatpickerRc is freed if a selection did not free it.
struct Unload {
  ~Unload() { catpicker::ResourcesRelease(); }
} g_unload;

}  // namespace

extern "C" TARVO_EXPORT int32_t SetTorzsMain(ApplDllVezMu* host, Ell* ell) { return catpicker::Bind(host, ell); }
