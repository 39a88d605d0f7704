// The analysis cable type chosen in the catalogue picker.
#include "cable_type.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/analysis_state.h"
#include "catpicker.h"
#include "cp1250.h"
#include "frame/module_shell.h"
#include "paths.h"
#include "plans/cable_type_catalogue.h"
#include "plans/error_log.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "qualified_db.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kLibraryMissing = 11;
constexpr int32_t kCableKind = 6;
constexpr int32_t kPickFlags = 34;
constexpr int kCoreCount = 210, kChosenCore = 211, kTypeState = 6903, kCoreNames = 6904;
constexpr int kExtras = 9196, kExtrasSize = 56;
constexpr int kManufacturer = 13961, kTypeName = 13994, kConstructionName = 14019;
constexpr int kCatalogueNumber = 14047, kConstructionNumber = 14051;
constexpr int kCoreSlots = 126, kCoreSlot = 32, kStoredCoreName = 16;

void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

void Missing(HWND owner, const std::string& what) {
  VolmarkBoxQuestion(owner, ModuleResourceInstance(), kLibraryMissing, what.c_str(), MB_ICONSTOP, MB_OK);
}

void StoreText(uint8_t* s, int offset, const char* text, size_t size) {
  std::memset(s + offset, 0, size);
  std::memcpy(s + offset, text, strnlen(text, size - 1));
}

void StoreChoice(HWND dialog, int32_t type, int32_t construction, int32_t cores, const char* typeName,
                 const char* constructionName, const char* coreNames, const uint8_t* extras) {
  uint8_t* s = ModuleSettingsRecord();
  if (!s) return;
  std::memcpy(s + kCatalogueNumber, &type, 4);
  std::memcpy(s + kConstructionNumber, &construction, 4);
  StoreText(s, kTypeName, typeName, 25);
  StoreText(s, kConstructionName, constructionName, 25);
  const int count = std::clamp<int32_t>(cores, 0, kCoreSlots);
  s[kCoreCount] = static_cast<uint8_t>(count);
  ManufacturerReference reference{};
  std::memcpy(&reference, s + kManufacturer, sizeof reference);
  GetSelectedQualifiedDataBase_ManufacturerData(dialog, kCableKind, &reference);
  std::memcpy(s + kManufacturer, &reference, sizeof reference);
  // The chosen core must stay one of the type's cores.
  if (s[kChosenCore] >= count) s[kChosenCore] = static_cast<uint8_t>(2 < count ? 2 : 0);
  std::memset(s + kCoreNames, 0, kCoreSlots * kStoredCoreName);
  for (int i = 0; i < count; ++i) {
    const char* name = coreNames + i * kCoreSlot;
    if (name[0]) std::memcpy(s + kCoreNames + i * kStoredCoreName, name, strnlen(name, kStoredCoreName - 1));
  }
  s[kTypeState] = static_cast<uint8_t>((s[kTypeState] & ~2u) | 1u);
  std::memcpy(s + kExtras, extras, kExtrasSize);
  s[0] = 1;
}

}  // namespace

bool PickCableTypeFromCatalogue(HWND dialog) {
  char path[260] = "";
  InsertDriveName("\\TarvoWin32\\Volmark\\Catpicker.dll", path, sizeof path);
  HMODULE library = LoadLibraryA(path);
  if (!library) {
    Missing(dialog, "Catpicker.Dll");
    return false;
  }
  auto start = reinterpret_cast<decltype(&SetTorzsMain)>(GetProcAddress(library, "SetTorzsMain"));
  auto pick = reinterpret_cast<decltype(&SetKabelTipus)>(GetProcAddress(library, "SetKabelTipus"));
  bool chosen = false;
  if (!start) {
    Missing(dialog, "Proc: SetTorzsMain");
  } else if (start(ModuleHost(), ModuleEll()) != 0) {
    if (!pick) {
      Missing(dialog, "Proc: SetKabelTipus");
    } else {
      const uint8_t* s = ModuleSettingsRecord();
      int32_t type = -1, construction = -1, cores = 0;
      if (s) {
        std::memcpy(&type, s + kCatalogueNumber, 4);
        std::memcpy(&construction, s + kConstructionNumber, 4);
      }
      char typeName[28] = "", constructionName[28] = "";
      static char coreNames[kCoreSlots * kCoreSlot];
      std::memset(coreNames, 0, sizeof coreNames);
      uint8_t extras[kExtrasSize] = {};
      ManufacturerReference reference{};
      if (s) std::memcpy(&reference, s + kManufacturer, sizeof reference);
      if (pick(dialog, &type, &construction, &cores, typeName, constructionName, coreNames, extras, kPickFlags,
               reference.Name) != 0 &&
          construction >= 0) {
        typeName[24] = constructionName[24] = 0;
        StoreChoice(dialog, type, construction, cores, typeName, constructionName, coreNames, extras);
        chosen = true;
      }
    }
  }
  FreeLibrary(library);
  return chosen;
}

namespace {

constexpr uint8_t kCheckBegun = 1, kCheckOpen = 2;
constexpr int kChosenCoreText = 1802;

void CheckMessage(int32_t id) { ErrorListAddMessage(id, -1, -1, -1); }
void CheckLine(const char* text) { HibaNaplo(kErrorPlainText, text); }

}  // namespace

void ReportAndResetCableType(int32_t code) {
  ProjectSettingsRecord& r = CurrentProjectSettings();
  if (code > 0) {
    ErrorListAddMessage(744, -1, -1, -1);
    HibaNaplo(kErrorPlainText, AnalysisText(code, "").c_str());
  }
  const std::string type(r.cableGroup, strnlen(r.cableGroup, 25));
  const std::string construction(r.cableType, strnlen(r.cableType, 25));
  HibaNaplo(kErrorPlainText,
            ("   -" + AnalysisText(500, "Kábeltípus") + ": " + type + " / " + construction).c_str());
  const std::string manufacturer(r.cableManufacturer, strnlen(r.cableManufacturer, sizeof r.cableManufacturer));
  const std::string catalogue = manufacturer.empty()
                                    ? cp1250::FromUtf8("Adatbázis: [<Létesítmény>]")
                                    : AnalysisText(505, "Gyártói katalógus") + ": [" + manufacturer + "]";
  HibaNaplo(kErrorPlainText, ("   -" + catalogue).c_str());
  if (code != -2) {
    CableTypeStoredReset("Nincs tipusa.....");
  }
  ShowMainDialogCableType(Diradar().mainDialog);
}

void CheckAnalysisCableType(int32_t once) {
  ProjectSettingsRecord& r = CurrentProjectSettings();
  if ((r.cableCheckBits & kCheckBegun) && (!(r.cableCheckBits & kCheckOpen) || once != 0)) return;
  r.cableCheckBits |= kCheckBegun | kCheckOpen;
  char folder[kFieldPathSize] = "";
  DataDirectoryGet(0, 0, folder);
  CableTypeCheckWay way;
  way.catalogueFolder = folder;
  way.message = CheckMessage;
  way.line = CheckLine;
  way.reset = ReportAndResetCableType;
  way.whole = true;
  const uint8_t chosen = r.cableSecondCount;
  if (CableTypeCatalogueCheck(way) == kCableTypeCheckEnded && (r.cableLevel1 > 0 || r.cableLevel2 > 0))
    r.cableCheckBits &= static_cast<uint8_t>(~kCheckOpen);
  if (r.cableSecondCount == chosen) return;
  HWND dialog = Diradar().mainDialog;
  ShowMainDialogCableType(dialog);
  // The core the check chose, named with the word of the check's own lines.
  if (!dialog) return;
  char text[32];
  std::snprintf(text, sizeof text, "%3i.%s", r.cableSecondCount, cp1250::FromUtf8("ér.......").c_str());
  SetDlgItemTextA(dialog, kChosenCoreText, text);
}

void ShowMainDialogCore(HWND dialog) {
  const int core = SettingsByte(kChosenCore), count = SettingsByte(kCoreCount);
  char text[32];
  std::snprintf(text, sizeof text, "%3i.%s", core, Diradar().texts.core);
  SetDlgItemTextA(dialog, kChosenCoreText, text);
  Enable(dialog, 1804, core > 0);
  Enable(dialog, 1803, core < count - 1);
}

void ShowMainDialogCableType(HWND dialog) {
  const uint8_t* s = ModuleSettingsRecord();
  if (!dialog || !s) return;
  ManufacturerReference reference{};
  std::memcpy(&reference, s + kManufacturer, sizeof reference);
  char name[64] = "";
  GetManufacturerNameText(reference, 1, name, sizeof name);
  SetDlgItemTextA(dialog, 4102, name);
  int32_t catalogue = 0;
  std::memcpy(&catalogue, s + kCatalogueNumber, 4);
  Enable(dialog, 4103, catalogue > 0 && name[0] && FieldUnit().fieldOpen);
  char text[34] = "";
  std::memcpy(text, s + kTypeName, 25);
  SetDlgItemTextA(dialog, 1211, text);
  std::memset(text, 0, sizeof text);
  std::memcpy(text, s + kConstructionName, 28);
  SetDlgItemTextA(dialog, 1215, text);
  ShowMainDialogCore(dialog);
}
