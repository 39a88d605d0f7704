// Binding the picker: the caller's records are checked as every electrical library
// checks them, CatpickerRc is loaded and the texts of the dialogs are taken from the
// electrical string table and from CatpickerRc, each keeping its default when missing.
#include "dialogs/catpicker_binding.h"

#include <cstdio>
#include <cstring>

#include "dialogs/picker_dialogs.h"
#include "frame/module_globals.h"
#include "frame/module_log.h"
#include "message_box.h"
#include "paths.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace catpicker {
namespace {

constexpr char kErrorTitle[] = "TarvoCAD VOLMARK V9.00 system ERROR:";
constexpr int32_t kHostLength = 10009;
constexpr char kHostVersion[] = "V9.11";

int32_t Refuse(const char* text) {
  BaseMessageBox(GetFocus(), text, kErrorTitle, 16);
  return 0;
}

// A resource text into a fixed buffer; the buffer keeps its text when there is none.
void TextFrom(HINSTANCE instance, UINT id, char* buffer, int size) {
  char text[256] = {};
  if (instance && LoadStringA(instance, id, text, sizeof text) > 0) std::snprintf(buffer, static_cast<size_t>(size), "%s", text);
}

void ElectricalText(int32_t id, char* buffer, int size) {
  char text[256] = {};
  ElSysString(id, text, sizeof text);
  if (text[0]) std::snprintf(buffer, static_cast<size_t>(size), "%s", text);
}

}  // namespace

PickerRc& PickerResources() {
  static PickerRc resources;
  return resources;
}

int32_t Bind(ApplDllVezMu* host, Ell* ell) {
  SelectionState& g = Selection();
  PickerRc& rc = PickerResources();
  g.host = host;
  if (!host || std::strncmp(host->VersionText, kHostVersion, sizeof kHostVersion) != 0)
    return Refuse("System Data version error! ('ApplDllVezMu' structura)");
  if (host->RecordLength != kHostLength) return Refuse("System Data long error! ('ApplDllVezMu' structura)");
  g.ell = ell;
  if (!ell || std::strncmp(ell->VersionText, ELL_VERSION, sizeof ELL_VERSION) != 0)
    return Refuse("System Data version error! ('Ell' structura)");
  if (ell->RecordLength != ELL_LENGTH) return Refuse("System Data long error! ('Ell' structura)");
  // The module library compiled in reads the same two records and reports to the
  // shell's system log.
  ModuleGlobalsRecord().host = host;
  ModuleGlobalsRecord().ell = ell;
  ModuleSystemLogSet(SystemLogMap);

  char path[260] = {};
  SetSystemRcName("\\TarvoWin32\\Volmark\\Catpicker", path, sizeof path);
  HINSTANCE resources = LoadLibraryA(path);
  if (reinterpret_cast<uintptr_t>(resources) < 32) {
    BaseMessageBox(host->MainWindowHandle, path, "LoadLibrary ERROR", 16);
    return 0;
  }
  rc.instance = resources;
  rc.released = false;
  ModuleGlobalsRecord().resource = resources;

  Texts& t = PickerTexts();
  ElectricalText(121, t.none, sizeof t.none);
  ElectricalText(122, t.unnamed, sizeof t.unnamed);
  TextFrom(resources, 163, t.newNominal, sizeof t.newNominal);
  TextFrom(resources, 164, t.extended, sizeof t.extended);
  TextFrom(resources, 142, t.project, sizeof t.project);
  TextFrom(resources, 109, t.workplace, sizeof t.workplace);
  TextFrom(resources, 110, t.central, sizeof t.central);
  TextFrom(resources, 301, t.qualifiedSymbols, sizeof t.qualifiedSymbols);
  TextFrom(resources, 302, t.qualifiedManufacturer, sizeof t.qualifiedManufacturer);
  TextFrom(resources, 303, t.manufacturer, sizeof t.manufacturer);
  SetSystemHelpName("Database", rc.help, sizeof rc.help);
  rc.previousModuleRc = GetModulRc();
  return 1;
}

void ResourcesRelease() {
  PickerRc& rc = PickerResources();
  if (rc.previousModuleRc) SetModulRc(rc.previousModuleRc);
  if (rc.instance && !rc.released) FreeLibrary(rc.instance);
  rc.instance = nullptr;
  rc.released = true;
  ModuleGlobalsRecord().resource = nullptr;
}

}  // namespace catpicker
