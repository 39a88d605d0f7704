// The module globals, one set per module.
#include "frame/module_globals.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "cp1250.h"
#include "frame/ell.h"
#include "host_base_state.h"

namespace modulekit {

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

int32_t SystemPathsWord(int32_t offset) {
  const Ell* ell = ModuleEll();
  int32_t value = 0;
  if (!ell || !ell->SystemPaths || offset < 0 || offset + 4 > ELL_SYSTEM_PATHS_SIZE) return 0;
  std::memcpy(&value, ell->SystemPaths + offset, sizeof value);
  return value;
}

void SystemPathsWordSet(int32_t offset, int32_t value) {
  Ell* ell = ModuleEll();
  if (!ell || !ell->SystemPaths || offset < 0 || offset + 4 > ELL_SYSTEM_PATHS_SIZE) return;
  std::memcpy(ell->SystemPaths + offset, &value, sizeof value);
  ell->SystemPaths[0] = 1;
}
std::string ElectricalBlockText(int32_t offset, const char* utf8) {
  const Ell* ell = ModuleEll();
  if (ell && ell->TextBlock && offset >= 0 && offset < ELL_TEXT_BLOCK_SIZE) {
    const char* text = reinterpret_cast<const char*>(ell->TextBlock + offset);
    const size_t length = strnlen(text, static_cast<size_t>(ELL_TEXT_BLOCK_SIZE - offset));
    if (length) return std::string(text, length);
  }
  return cp1250::FromUtf8(utf8 ? utf8 : "");
}

HINSTANCE& ModuleResourceInstance() { return ModuleGlobalsRecord().resource; }
HMENU& ModuleMenu() { return ModuleGlobalsRecord().menu; }
HMENU& ModuleHostMenuBar() { return ModuleGlobalsRecord().hostMenuBar; }

BaseState* ModuleBaseState() { return HostBaseState(ModuleHost()); }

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

namespace {

void StringCopy(HINSTANCE resources, int32_t id, char* out, int32_t size, const char* fallback) {
  if (!out || size <= 0) return;
  out[0] = 0;
  if (resources && LoadStringA(resources, static_cast<UINT>(id), out, size) > 0) return;
  std::snprintf(out, static_cast<size_t>(size), "%s", fallback ? fallback : "");
}

}  // namespace

void ModuleStringCopy(int32_t id, char* out, int32_t size, const char* fallback) {
  StringCopy(ModuleResourceInstance(), id, out, size, fallback);
}

void HostStringCopy(int32_t id, char* out, int32_t size, const char* fallback) {
  const ApplDllVezMu* host = ModuleHost();
  StringCopy(host ? host->BaseResourceInstance : nullptr, id, out, size, fallback);
}

}  // namespace modulekit
