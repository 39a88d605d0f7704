// The symbol choice of the single-line device dialogs.
#include "devices/symbol_choose.h"

#include <cstdio>
#include <string>

#include "catpicker.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "paths.h"
#include "record_api.h"
#include "segbase.h"
#include "stores/catalogue_records.h"
#include "stores/record_text.h"
#include "symbols/symbol_place.h"
#include "devices/symbol_choice.h"
#include "utilitymode/utility_mode.h"
#include "base/variants.h"
#include "view.h"
#include "volmarkmain.h"
#include "device_kinds.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kCatalogueUnit = 2;
constexpr int32_t kLibraryMissing = 11;
constexpr int32_t kErrorIcon = 16;

using SetTorzsMainProc = decltype(&SetTorzsMain);
using SetSzimbolNumbersProc = decltype(&SetSzimbolNumbers);

void LibraryMissing(HWND dialog, const char* what) {
  VolmarkBoxQuestion(dialog, ModuleResourceInstance(), kLibraryMissing, what, kErrorIcon, 0);
}

// The chosen symbol becomes the one the dialog edits and the placement works with.
void ChosenSymbolTake(int32_t number, const char* name) {
  SymbolPlaceState& s = SymbolPlace();
  // The name may be the placement's own buffer.
  char chosen[37] = {};
  std::snprintf(chosen, sizeof chosen, "%.36s", name);
  s.kind = kSymbolSingleLine;
  s.number = number;
  std::snprintf(s.name, sizeof s.name, "%s", chosen);
  SingleLineEditState& e = SingleLineEdit();
  e.symbol = number;
  RecordTextSet(e.symbolName, s.name);
}

}  // namespace

int32_t TypedSymbolNumbers(const DeviceTypeSymbolList& list, int32_t* numbers, int32_t* kind) {
  const int count = list.count < 0 ? 0 : list.count > kTypedSymbolsMost ? kTypedSymbolsMost : list.count;
  int qualified = 0;
  for (int i = 0; i < count; ++i) qualified += list.entry[i].value > kQualifiedSymbolBase;
  const bool fromQualified = 2 * qualified > count;
  *kind = fromQualified ? kTypedSymbolsQualified : kTypedSymbolsOwn;
  int32_t n = 0;
  for (int i = 0; i < count; ++i) {
    const int32_t number = list.entry[i].value;
    if (fromQualified && number > kQualifiedSymbolBase) numbers[n++] = number - kQualifiedSymbolBase;
    else if (!fromQualified && number >= 1 && number <= kQualifiedSymbolBase) numbers[n++] = number;
  }
  numbers[n] = 0;
  return n;
}

HMODULE SingleLineCatpickerStart(HWND dialog) {
  char path[MAX_PATH];
  InsertDriveName("\\TarvoWin32\\Volmark\\Catpicker.dll", path, sizeof path);
  HMODULE library = LoadLibraryA(path);
  if (!library) {
    LibraryMissing(dialog, "Catpicker.Dll");
    return nullptr;
  }
  auto start = reinterpret_cast<SetTorzsMainProc>(GetProcAddress(library, "SetTorzsMain"));
  if (!start) LibraryMissing(dialog, "Proc: SetTorzsMain");
  if (!start || start(ModuleHost(), ModuleEll()) == 0) {
    FreeLibrary(library);
    return nullptr;
  }
  return library;
}

int32_t CatalogueSymbolNumbersChoose(HWND dialog, const int32_t* numbers, int32_t kind, int32_t voltageIndex) {
  HMODULE library = SingleLineCatpickerStart(dialog);
  if (!library) return 0;
  int32_t chosen = 0;
  auto choose = reinterpret_cast<SetSzimbolNumbersProc>(GetProcAddress(library, "SetSzimbolNumbers"));
  if (!choose) {
    LibraryMissing(dialog, "Proc: SetSzimbolNumbers");
  } else {
    int32_t allowed[kTypedSymbolsMost + 1] = {};
    for (int i = 0; i < kTypedSymbolsMost && numbers[i] != 0; ++i) allowed[i] = numbers[i];
    int32_t number = SingleLineEdit().symbol;
    char name[37] = {};
    if (choose(dialog, &number, name, allowed, kind, voltageIndex) != 0 && number > 0) {
      if (kind == kTypedSymbolsQualified) number += kQualifiedSymbolBase;
      ChosenSymbolTake(number, name);
      chosen = 1;
    }
    ViewSet();
  }
  FreeLibrary(library);
  return chosen;
}

int32_t TypedSymbolChoose(HWND dialog, int32_t type, int32_t* result) {
  // The device catalogue of the data folder in force: a utility project's own.
  const std::string catalogue = std::string(utilitymode::CatalogueDataFolder()) + "Keszulek" + ".Msf";
  if (type < 1 || DataBaseUnitOpen(kCatalogueUnit, catalogue.c_str(), 0) < 0) return 0;
  SegmentRecordReadUpgrade(kCatalogueUnit, type);
  DataBaseUnitClose(kCatalogueUnit);
  int32_t numbers[kTypedSymbolsMost + 1];
  int32_t kind = kTypedSymbolsOwn;
  if (TypedSymbolNumbers(CatalogueRecords().typeList, numbers, &kind) == 0) return 0;
  const int32_t chosen =
      CatalogueSymbolNumbersChoose(dialog, numbers, kind, VoltageIndexOfDevice(SingleLineEdit().voltage));
  *result = chosen ? 0 : 1;
  return 1;
}

int32_t SingleLineSymbolChoose(HWND dialog, int32_t type) {
  const SingleLineVariantInputs in = SingleLineVariantInputsNow();
  const int32_t mode = in.currentField == kProjectLevelField && in.utilityMode > 0 ? 2 : 0;
  int32_t result = 1;
  if (TypedSymbolChoose(dialog, type, &result)) return result;
  const int32_t voltageIndex = IsQxvSingleLineProject() ? 0 : VoltageIndexOfDevice(SingleLineEdit().voltage);
  SymbolPlaceState& s = SymbolPlace();
  s.kind = kSymbolSingleLine;
  s.number = SingleLineEdit().symbol;
  if (!SingleLineSymbolSelect(dialog, 0, voltageIndex, mode)) return 1;
  ChosenSymbolTake(s.number, s.name);
  return 0;
}
