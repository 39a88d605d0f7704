// The module globals behind the accessors of module_entry.h, kept apart from the entry
// so that readers of the globals do not pull in the shell's services.
#pragma once

#include "frame/module_shell.h"

namespace modulekit {

struct ModuleGlobals {
  HINSTANCE instance = nullptr;
  ApplDllVezMu* host = nullptr;
  Ell* ell = nullptr;
  uint8_t* settings = nullptr;
  uint8_t* pageField = nullptr;
  HostWndProc previousProc = nullptr;
  int32_t dataSetUp = 0;
  HINSTANCE resource = nullptr;
  HMENU menu = nullptr;
  HMENU hostMenuBar = nullptr;
  ModuleFrameProcs frame;
};

ModuleGlobals& ModuleGlobalsRecord();

}  // namespace modulekit
