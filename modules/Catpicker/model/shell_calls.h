// What the picker asks of the electrical shell: the defaults are VolmarkMain's exports;
// a test puts its own in their place.
#pragma once

#include <cstdint>

#include "qualified_db.h"
#include "win32.h"

namespace catpicker {

struct ShellProcs {
  int32_t (*question)(HWND owner, HINSTANCE instance, int32_t id, const char* text, int32_t icon, int32_t type);
  int32_t (*manufacturerSelect)(HWND owner, int32_t kind, int32_t* unit, char* name, int32_t nameLength, int32_t* slot);
  int32_t (*manufacturerReopen)(HWND owner, int32_t kind, int32_t slot, int32_t* write);
  void (*logoDraw)(HDC dc, int32_t x, int32_t y, int32_t, int32_t, int32_t, int32_t kindIndex, int32_t slot);
  void (*propertyShow)(HWND owner, ManufacturerReference reference, int32_t kind, int32_t anchorId);
  int32_t (*opticalLoad)(HWND owner);
  int32_t (*kindStateRead)(HWND owner, int32_t kind);
  void (*elString)(int32_t id, char* buffer, int32_t size);
  int32_t (*flagRead)(HWND owner, int32_t kind, const char* key);
  void (*flagSave)(HWND owner, int32_t kind, const char* key, int32_t* current, int32_t value);
  int32_t (*manufacturerOpen)(HWND owner, int32_t kind, const char* name, int32_t report);
  int32_t (*manufacturerSlotOf)(HWND owner, int32_t kind, const char* name);
};
ShellProcs& Shell();
void ShellReset();

}  // namespace catpicker
