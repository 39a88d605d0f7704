// The toolbar operations VolmarkMain offers the modules under the toolbar library's own
// names: each is looked up in the toolbar library itself, since a call by name here
// would reach this library's own export.
#include "volmarkmain.h"

namespace {

template <class F>
F ToolBarsEntry(const char* name) {
  HMODULE library = GetModuleHandleA("VolmarkToolBars.dll");
  return library ? reinterpret_cast<F>(GetProcAddress(library, name)) : nullptr;
}

}  // namespace

TARVO_EXPORT int32_t AddVOLMARKToolBar(HINSTANCE instance, const int32_t* commands, const int32_t* bitmaps,
                                       int32_t count) {
  auto entry = ToolBarsEntry<decltype(&AddVOLMARKToolBar)>("AddVOLMARKToolBar");
  return entry && entry != &AddVOLMARKToolBar ? entry(instance, commands, bitmaps, count) : 0;
}

TARVO_EXPORT void CheckVOLMARKToolBar(int32_t commandId, int32_t state) {
  auto entry = ToolBarsEntry<decltype(&CheckVOLMARKToolBar)>("CheckVOLMARKToolBar");
  if (entry && entry != &CheckVOLMARKToolBar) entry(commandId, state);
}
