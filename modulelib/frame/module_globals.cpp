// The module globals, one set per module.
#include "frame/module_globals.h"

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
