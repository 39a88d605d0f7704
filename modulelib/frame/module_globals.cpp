// The module globals, one set per module.
#include "frame/module_globals.h"

#include <algorithm>
#include <cstdio>

ModuleGlobals& ModuleGlobalsRecord() {
  static ModuleGlobals globals;
  return globals;
}

HINSTANCE ModuleInstance() { return ModuleGlobalsRecord().instance; }
ApplDllVezMu* ModuleHost() { return ModuleGlobalsRecord().host; }
Ell* ModuleEll() { return ModuleGlobalsRecord().ell; }
uint8_t* ModuleSettingsRecord() { return ModuleGlobalsRecord().settings; }
uint8_t* ModulePageFieldRecord() { return ModuleGlobalsRecord().pageField; }
int32_t& ModuleDataSetUp() { return ModuleGlobalsRecord().dataSetUp; }
HINSTANCE& ModuleResourceInstance() { return ModuleGlobalsRecord().resource; }
HMENU& ModuleMenu() { return ModuleGlobalsRecord().menu; }
HMENU& ModuleHostMenuBar() { return ModuleGlobalsRecord().hostMenuBar; }

HWND ModuleMainWindow() {
  const ApplDllVezMu* host = ModuleHost();
  return host ? host->MainWindowHandle : nullptr;
}

std::string ModuleString(int32_t id, const char* fallback, int32_t bufferSize) {
  char text[kModuleStringBuffer] = "";
  const int32_t size = std::clamp(bufferSize, 1, kModuleStringBuffer);
  HINSTANCE resources = ModuleResourceInstance();
  if (resources && LoadStringA(resources, static_cast<UINT>(id), text, size) > 0) return text;
  return fallback ? fallback : "";
}

void ModuleStringCopy(int32_t id, char* out, int32_t size, const char* fallback) {
  if (!out || size <= 0) return;
  out[0] = 0;
  HINSTANCE resources = ModuleResourceInstance();
  if (resources && LoadStringA(resources, static_cast<UINT>(id), out, size) > 0) return;
  std::snprintf(out, static_cast<size_t>(size), "%s", fallback ? fallback : "");
}
