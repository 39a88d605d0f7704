// The other devices of a mounting place (layout kind 2): added from the device
// catalogue or given another type, and their designations edited.
#include <cstdio>
#include <cstring>
#include <string>

#include "base/duvezido_module_state.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "layout/layout_device_placing.h"
#include "layout/layout_list_window.h"
#include "base/layout_table.h"
#include "frame/frame_utils.h"
#include "plans/device_type.h"
#include "qualified_db.h"
#include "segbase.h"
#include "stores/catalogue_records.h"
#include "stores/catalogues.h"
#include "stores/place_symbol_record.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kSignEditControl = 1511;
constexpr int32_t kDeviceTypeKind = 34;
constexpr int32_t kCatalogueKind = 5;
constexpr int32_t kOwnUnitsUpTo = 11;
constexpr int16_t kTypePicture = 5000, kNominalPicture = 10000;

char g_signText[18] = "";

INT_PTR CALLBACK SignDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      FitDialogFrameToAnchor(dialog, LayoutModule().layoutListWindow);
      SendDlgItemMessageA(dialog, kSignEditControl, EM_LIMITTEXT, 16, 0);
      SetDlgItemTextA(dialog, kSignEditControl, g_signText);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        GetDlgItemTextA(dialog, kSignEditControl, g_signText, 17);
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    default: return FALSE;
  }
}

void EntryTextSet(char* field, size_t size, const char* text) {
  std::memset(field, 0, size);
  std::memcpy(field, text, strnlen(text, size - 1));
}

void SymbolSizesClear(PlaceAparatEntry& entry) {
  EntrySizesClear(entry);
  reinterpret_cast<uint8_t*>(&entry)[layout_entry::kOwnCatalogue] = 0;
  std::memset(entry.text267, 0, sizeof entry.text267);
}

// The symbol's place record and name for an entry of the device catalogue: the type's or
// the nominal data's picture from the catalogue's unit; any other symbol (5001..7048 the
// manufacturer's own) from the layout symbol database the placement draws it from.
void SymbolDataTake(PlaceAparatEntry& entry, int32_t unit) {
  PlaceSymbolRecord record{};
  char name[64] = "";
  int read = -1;
  const int16_t n = entry.symbolNumber;
  reinterpret_cast<uint8_t*>(&entry)[layout_entry::kOwnCatalogue] = 1;
  if (n == kTypePicture) {
    read = PlaceSymbolRecordRead(unit, 3, entry.typeElement, 9, &record);
    DataBaseNameRead(unit, 3, entry.typeElement, name, 36);
  } else if (n == kNominalPicture) {
    read = PlaceSymbolRecordRead(unit, 4, entry.secondElement, 7, &record);
    DataBaseNameRead(unit, 4, entry.secondElement, name, 36);
  } else if (DeviceSymbolRecordRead(entry, &record, name, 37)) {
    read = 0;
  }
  uint8_t* bytes = reinterpret_cast<uint8_t*>(&entry);
  EntryTextSet(entry.text267, sizeof entry.text267, name);
  if (read < 0) return;
  const double size1 = record.sizeX, size2 = record.sizeY;
  std::memcpy(bytes + layout_entry::kSize1, &size1, sizeof size1);
  std::memcpy(bytes + layout_entry::kSize2, &size2, sizeof size2);
  entry.value192 = record.sizeZ;
  entry.value191 = 1;
  std::memcpy(bytes + layout_entry::kRating, &record.ipRating, sizeof record.ipRating);
}

// The manufacturer's catalogue opened for the pick is closed through its slot of the
// qualified database table, so that the table does not name a closed unit.
void ManufacturerUnitClose(HWND window, int32_t unit) {
  const Ell* ell = ModuleEll();
  if (unit < 17 || unit > 127 || !ell || !ell->QualifiedTable) return;
  const auto* table = reinterpret_cast<const QualifiedDatabaseTable*>(ell->QualifiedTable);
  for (int32_t slot = 0; slot < QUALIFIED_SLOTS; ++slot)
    if (table->Manufacturer[kCatalogueKind - QUALIFIED_SYMBOL_KINDS][slot].Unit == unit)
      return CloseQualifiedDataBase_Manufacturer(window, kCatalogueKind, slot);
}

}  // namespace

void EditOtherDeviceSign(HWND window, int) {
  LayoutListState& s = LayoutList();
  if (s.kind != 2 || LayoutDeviceCount() < 1) return;
  if (s.editingSign) {
    MessageBeep(0);
    return;
  }
  PlaceAparatEntry& entry = LayoutDeviceEntry(s.selectedRow);
  std::snprintf(g_signText, sizeof g_signText, "%.*s", 16, entry.designation);
  s.editingSign = true;
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "TervjelMegadBox", window, SignDlgProc, 0);
  s.editingSign = false;
  if (result != IDOK || g_signText[0] == 0 || std::strncmp(g_signText, entry.designation, 17) == 0) return;
  EntryTextSet(entry.designation, sizeof entry.designation, g_signText);
  s.tableChanged = true;
  RefreshDeviceRow();
}

void OtherDeviceFromCatalogue(int add) {
  LayoutListState& s = LayoutList();
  PlaceAparatTable& table = PlaceAparats();
  HWND window = LayoutModule().layoutListWindow;
  if (s.kind != 2 || table.count > kLayoutDevicesMost - 1) return;
  if (!add && LayoutDeviceCount() < 1) return;
  int32_t type = 0, construct = 0, option = 0;
  uint8_t manufacturer[33] = {};
  EnableWindow(GetDlgItem(window, IDCANCEL), FALSE);
  EnableWindow(GetDlgItem(window, IDOK), FALSE);
  const int chosen =
      SelectDeviceTypeFromCatalogue(window, "", -1, &type, &construct, &option, kDeviceTypeKind, manufacturer);
  EnableWindow(GetDlgItem(window, IDCANCEL), TRUE);
  EnableWindow(GetDlgItem(window, IDOK), TRUE);
  if (!chosen || type <= 0) return;
  ManufacturerReference reference{};
  std::memcpy(&reference, manufacturer, sizeof reference);
  const int32_t unit = GetSelectedQualifiedDataBase_ManufacturerUnit(window, kCatalogueKind, &reference);
  if (unit <= kOwnUnitsUpTo) return;
  char typeName[37] = "", nominal[63] = "";
  DataBaseNameRead(unit, 3, type, typeName, sizeof typeName);
  if (construct > 0) DataBaseNameRead(unit, 4, construct, nominal, sizeof nominal);
  int16_t symbol = -1;
  ElementSymbolNumberRead(unit, type, construct, &symbol);

  int row = s.selectedRow;
  if (add) {
    const int16_t number = OtherDeviceNumberNext();
    row = LayoutDeviceCount();
    ++table.count;
    PlaceAparatEntry& entry = LayoutDeviceEntry(row);
    entry = PlaceAparatEntry{};
    entry.deviceNumber = number;
    entry.railPosition = -1;
    char sign[17];
    std::snprintf(sign, sizeof sign, "%i", number);
    EntryTextSet(entry.designation, sizeof entry.designation, sign);
  }
  PlaceAparatEntry& entry = LayoutDeviceEntry(row);
  EntryTextSet(entry.typeText, sizeof entry.typeText, typeName);
  EntryTextSet(entry.nominalText, sizeof entry.nominalText, nominal);
  entry.symbolNumber = symbol;
  std::memcpy(entry.manufacturer, &reference, sizeof entry.manufacturer);
  entry.typeElement = static_cast<int16_t>(type);
  entry.secondElement = static_cast<int16_t>(construct);
  // The old type's sizes go with it; only a readable symbol gives new ones.
  SymbolSizesClear(entry);
  if (symbol > 0) SymbolDataTake(entry, unit);
  ManufacturerUnitClose(window, unit);
  s.tableChanged = true;
  if (!add) {
    RefreshDeviceRow();
    return;
  }
  ShowDeviceState(window, row, 1);
  LayoutDeviceRowAdded(row);
}
