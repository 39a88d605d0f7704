// The panels of the terminal type dialog ("SorkapocsBox"): the group, type and code list
// boxes filled from the loaded terminal lists, the chosen type's data beside them, the
// owner-drawn type and code rows with the no longer recommended ones marked, and the
// reset of the terminal selection.
#include <algorithm>
#include <cstdio>
#include <cstddef>
#include <cstring>
#include <vector>

#include "numeric_fields.h"
#include "optical_data.h"
#include "segbase.h"
#include "terminalcatalogue/terminal_catalogue.h"
#include "../model/terminal_catalogue_state.h"

using namespace modulekit;

namespace terminalcatalogue {

namespace {

enum : int {
  kGroupName = 1401,
  kGroupList = 1402,
  kTypeName = 1407,
  kTypeList = 1408,
  kSizeX = 1414,
  kSizeY = 1415,
  kSizeZ = 1416,
  kCurrent = 1417,
  kVoltage = 1418,
  kCrossSection = 1419,
  kItemName = 1420,
  kItemList = 1421,
  kCostButton = 1220,
  kMaterialNumber = 1221,
  kJackType = 2102,
  kJackNature = 2103,
  kLevels = 2104,
};

constexpr char kNoName[] = "Nincs elnevezve...";
constexpr char kNoItem[] = "Nincs...  ";

struct Panels {
  TypeDialogSource source;
  TypeDialogPanelState state;
};

Panels& P() {
  static Panels panels;
  return panels;
}

int32_t Count(const int32_t* count) { return count ? *count : 0; }

bool Writable() {
  const ApplDllVezMu* host = terminalcatalogue::Globals().host;
  return host && host->EditAllowed != 0;
}

void ItemText(HWND dialog, int id, const char* text, size_t size) {
  char shown[kCatalogNameSize + 1] = {};
  std::memcpy(shown, text, std::min(size, sizeof shown - 1));
  SetDlgItemTextA(dialog, id, shown);
}

void Enable(HWND dialog, int id, bool on) {
  if (HWND control = GetDlgItem(dialog, id)) EnableWindow(control, on ? TRUE : FALSE);
}

// A segment of an entry's element into a zeroed record; a failed read leaves zeros.
void EntryRecordRead(int32_t level, int32_t element, int32_t segment, void* record, int32_t size) {
  std::memset(record, 0, static_cast<size_t>(size));
  int read = 0;
  DataBaseSegmensRead(P().source.unit, level, element, segment, record, size, &read);
}

// A list box of entries with each entry's no longer recommended byte, read from its
// record (a segment of its element).
struct EntryList {
  int id;
  int32_t level, segment, recordSize, flagAt;
};

// Fills the list box (flags cleared first), selects the entry of `chosen`; that entry's
// byte, 0 when it is not listed.
int32_t ListFill(HWND dialog, const EntryList& e, const TerminalListEntry* entries, int32_t count, int32_t chosen,
                 uint8_t* flags, size_t flagCount) {
  HWND list = GetDlgItem(dialog, e.id);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  std::memset(flags, 0, flagCount);
  int32_t chosenFlag = 0;
  std::vector<uint8_t> record(static_cast<size_t>(e.recordSize));
  for (int32_t i = 0; i < count; ++i) {
    EntryRecordRead(e.level, entries[i].element, e.segment, record.data(), e.recordSize);
    flags[i] = record[static_cast<size_t>(e.flagAt)];
    char name[kCatalogNameSize + 1] = {};
    std::memcpy(name, entries[i].name, kCatalogNameSize);
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    if (entries[i].element == chosen) {
      SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
      chosenFlag = flags[i];
    }
  }
  return chosenFlag;
}

// The draw-item data when it paints a row of list box `id`, else null.
const DRAWITEMSTRUCT* OwnRow(const DRAWITEMSTRUCT* item, UINT id) {
  if (!item || item->CtlID != id || item->CtlType != ODT_LISTBOX) return nullptr;
  return item;
}

}  // namespace

void TypeDialogSourceSet(const TypeDialogSource& source) { P().source = source; }

TypeDialogPanelState& TypeDialogPanels() { return P().state; }

void TypeDialogGroupsFill(HWND dialog, int32_t fillOnly) {
  (void)fillOnly;  // the group list has nothing to enable
  const TypeDialogSource& s = P().source;
  HWND list = GetDlgItem(dialog, kGroupList);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  const int32_t count = Count(s.groupCount);
  int32_t chosen = -1;
  for (int32_t i = 0; i < count; ++i) {
    char name[kCatalogNameSize + 1] = {};
    std::memcpy(name, s.groups[i].name, kCatalogNameSize);
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    if (chosen < 0 && s.selection && std::strncmp(name, s.selection->kindName, kCatalogNameSize) == 0) chosen = i;
  }
  SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
  if (s.selection) ItemText(dialog, kGroupName, s.selection->kindName, kCatalogNameSize);
}

void TypeDialogTypesFill(HWND dialog, int32_t fillOnly) {
  const TypeDialogSource& s = P().source;
  TypeDialogPanelState& st = P().state;
  st.itemDiscontinued = 0;
  const int32_t count = std::min(Count(s.typeCount), kTypeDialogMostTypes);
  const EntryList list{kTypeList, 2, 3, kTypeDataSize, offsetof(TypeDataRecord, lifeCycle)};
  st.typeDiscontinued = ListFill(dialog, list, s.types, count, s.selection ? s.selection->type : -1, st.typeFlags,
                                sizeof st.typeFlags);
  if (s.selection) ItemText(dialog, kTypeName, s.selection->typeName, kCatalogNameSize);
  if (fillOnly > 0) return;
  const bool on = count > 0 && Writable();
  for (int id : {kSizeX, kSizeY, kSizeZ, kCurrent, kVoltage, kCrossSection, kLevels}) Enable(dialog, id, on);
}

void TypeDialogTypeDataShow(HWND dialog) {
  const TypeDataRecord& d = CurrentTypeData();
  ItemText(dialog, kCurrent, d.nominalCurrent, sizeof d.nominalCurrent);
  ItemText(dialog, kVoltage, d.nominalVoltage, sizeof d.nominalVoltage);
  ItemText(dialog, kCrossSection, d.crossSection, sizeof d.crossSection);
  const int ids[3] = {kSizeX, kSizeY, kSizeZ};
  for (int i = 0; i < 3; ++i) {
    char text[64] = {};
    FormatNumberSafe(text, "%.2f", static_cast<double>(d.size[i]));
    SetDlgItemTextA(dialog, ids[i], text);
  }
  int32_t jack[3];
  std::memcpy(jack, d.jack, sizeof jack);
  char type[256] = {}, nature[256] = {};
  GetOpticalJackTypeText(jack[0], jack[1], jack[2], type, sizeof type, nature, sizeof nature);
  SetDlgItemTextA(dialog, kJackType, type);
  SetDlgItemTextA(dialog, kJackNature, nature);
  const int32_t levels = d.levels[0];
  SendDlgItemMessageA(dialog, kLevels, CB_SETCURSEL, static_cast<WPARAM>(levels > 1 ? levels - 1 : 0), 0);
}

void TypeDialogItemsFill(HWND dialog, int32_t fillOnly) {
  const TypeDialogSource& s = P().source;
  TypeDialogPanelState& st = P().state;
  const int32_t count = std::min(Count(s.codeCount), kTypeDialogMostCodes);
  const EntryList list{kItemList, 3, 4, kTerminalDataSize, kTerminalDataLifeCycleAt};
  st.itemDiscontinued = ListFill(dialog, list, s.codes, count, s.selection ? s.selection->code : -1, st.codeFlags,
                                sizeof st.codeFlags);
  if (s.selection) ItemText(dialog, kItemName, s.selection->codeName, kCatalogNameSize);
  Enable(dialog, kCostButton, count > 0);
  if (fillOnly <= 0) Enable(dialog, kMaterialNumber, count > 0 && Writable());
}

void TypeDialogTypeDraw(const DRAWITEMSTRUCT* item) {
  if (!OwnRow(item, kTypeList)) return;
  const TypeDialogSource& s = P().source;
  const int32_t count = std::min(Count(s.typeCount), kTypeDialogMostTypes);
  const int32_t row = static_cast<int32_t>(item->itemID);
  if (row < 0 || row >= count) {
    TerminalTypeItemDraw(item, "", false, true);
    return;
  }
  char name[kCatalogNameSize + 1] = {};
  std::memcpy(name, s.types[row].name, kCatalogNameSize);
  TerminalTypeItemDraw(item, name, P().state.typeFlags[row] != 0, false);
}

void TypeDialogItemDraw(const DRAWITEMSTRUCT* item) {
  if (!OwnRow(item, kItemList)) return;
  const TypeDialogSource& s = P().source;
  const int32_t count = std::min(Count(s.codeCount), kTypeDialogMostCodes);
  const int32_t row = static_cast<int32_t>(item->itemID);
  if (row < 0 || row >= count) {
    TerminalCodeItemDraw(item, "", false, true);
    return;
  }
  char code[kCatalogNameSize + 1] = {};
  std::memcpy(code, s.codes[row].name, kCatalogNameSize);
  const bool flagged = CurrentTypeData().lifeCycle != 0 || P().state.codeFlags[row] != 0;
  TerminalCodeItemDraw(item, code, flagged, false);
}

void TerminalSelectionReset() {
  std::memset(P().state.itemText, 0, sizeof P().state.itemText);
  P().state.itemText[0] = '?';
  CatalogSelectionRecord* r = P().source.selection;
  if (!r) return;
  std::memset(r, 0, sizeof *r);
  r->changed = 255;
  r->kind = r->type = r->code = -1;
  std::memcpy(r->kindName, kNoName, sizeof kNoName);
  std::memcpy(r->typeName, kNoName, sizeof kNoName);
  std::memcpy(r->codeName, kNoItem, sizeof kNoItem);
}

}  // namespace terminalcatalogue
