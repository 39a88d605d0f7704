// The source combo of every selection dialog (1111), the manufacturer button (4103),
// changing the source from the combo and the first-selection radios.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "stores/catalogues.h"
#include "dialogs/picker_dialogs.h"
#include "cp1250.h"
#include "frame/list_ctrl.h"
#include "segbase.h"

using namespace modulekit;

namespace catpicker {
namespace {

bool ManufacturerOffered(int32_t kind, int32_t slot, int32_t flags) {
  const QualifiedDatabaseEntry* entry = ManufacturerSlot(kind, slot);
  if (!entry || !entry->InUse) return false;
  const QualifiedKindState* state = KindState(kind);
  if (flags & kFlagAllButExcluded) return !state || slot != state->NotedSlot;
  if (flags & kFlagSelectedManufacturerOnly) return state && slot == state->SelectedSlot;
  return true;
}

// The manufacturer slots the combo lists, in the order of their database names.
std::vector<int32_t> OfferedSlots(int32_t kind, int32_t flags) {
  std::vector<int32_t> slots;
  for (int32_t slot = 0; slot < QUALIFIED_SLOTS; ++slot)
    if (ManufacturerOffered(kind, slot, flags)) slots.push_back(slot);
  std::stable_sort(slots.begin(), slots.end(), [kind](int32_t a, int32_t b) {
    return std::strncmp(ManufacturerSlot(kind, a)->Name, ManufacturerSlot(kind, b)->Name, QUALIFIED_NAME_SIZE) < 0;
  });
  return slots;
}

// The position a source item would have: its item kind, or the first manufacturer item
// plus the slot.
int32_t CurrentItemData() {
  const Run& r = Selection().run;
  switch (r.code) {
    case kCodeAll: return r.comboPosition[kItemAll];
    case kCodeProject: return r.comboPosition[kItemProject];
    case kCodeWorkplace: return r.comboPosition[kItemWorkplace];
    case kCodeCentral: return r.comboPosition[kItemCentral];
    case kCodeStandardSymbols: return r.comboPosition[kItemSymbols];
    case kCodeManufacturer:
      if (r.comboPosition[kItemFirstManufacturer] == kNotInCombo) return -1;
      return r.comboPosition[kItemFirstManufacturer] + (r.slot < 0 ? 0 : r.slot);
  }
  return -1;
}

// The item kind of a combo position's data.
int ItemOf(int32_t data) {
  const Run& r = Selection().run;
  for (int item = kItemAll; item < kItemFirstManufacturer; ++item)
    if (r.comboPosition[item] != kNotInCombo && r.comboPosition[item] == data) return item;
  if (r.comboPosition[kItemFirstManufacturer] != kNotInCombo && data >= r.comboPosition[kItemFirstManufacturer])
    return kItemFirstManufacturer;
  return -1;
}

void StaticTextsRepaint(HWND dialog) {
  for (int id : {kIdSourceText, kIdSourceLabel})
    if (HWND text = GetDlgItem(dialog, id)) InvalidateRect(text, nullptr, TRUE);
}

}  // namespace

void SourceComboFill(HWND dialog, int32_t kind) {
  HWND combo = GetDlgItem(dialog, kIdSourceCombo);
  if (!combo) return;
  Run& r = Selection().run;
  r.comboKind = kind;
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  for (uint8_t& position : r.comboPosition) position = kNotInCombo;
  int32_t position = 0;
  auto add = [&](int item, int32_t data) {
    const LRESULT at = SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(""));
    SendMessageA(combo, CB_SETITEMDATA, static_cast<WPARAM>(at), data);
    if (item >= 0 && r.comboPosition[item] == kNotInCombo) r.comboPosition[item] = static_cast<uint8_t>(data);
    ++position;
  };
  if (r.flags & kFlagAllSources) add(kItemAll, position);
  if (r.flags & kFlagProject) add(kItemProject, position);
  if (r.flags & kFlagWorkplace) add(kItemWorkplace, position);
  if (r.flags & kFlagCentral) add(kItemCentral, position);
  if ((r.flags & kFlagQualifiedSymbols) && !(r.flags & kFlagAllButExcluded)) add(kItemSymbols, position);
  if (r.flags & kFlagManufacturer) {
    const int32_t first = position;
    for (int32_t slot : OfferedSlots(kind, r.flags)) {
      r.comboPosition[kItemFirstManufacturer] = static_cast<uint8_t>(first);
      add(-1, first + slot);
    }
  }
  const int32_t current = CurrentItemData();
  const LRESULT count = SendMessageA(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i)
    if (SendMessageA(combo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == current) {
      SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
      r.currentPosition = current;
    }
  EnableWindow(combo, count > 1);
  StaticTextsRepaint(dialog);
}

int32_t SourceComboIndex(int32_t kind, const char* name) {
  const Run& r = Selection().run;
  int32_t own = 0;
  for (int item = kItemAll; item < kItemFirstManufacturer; ++item)
    if (r.comboPosition[item] != kNotInCombo) ++own;
  if (!name || !name[0]) return 0;
  int32_t index = own;
  for (int32_t slot : OfferedSlots(kind, r.flags)) {
    if (std::strncmp(ManufacturerSlot(kind, slot)->Name, name, QUALIFIED_NAME_SIZE) == 0) return index;
    ++index;
  }
  return 0;
}

COLORREF SourceTextColour(HWND dialog) {
  HWND combo = GetDlgItem(dialog, kIdSourceCombo);
  return combo && IsWindowEnabled(combo) ? RGB(0xD0, 0xE1, 0xE1) : RGB(0xD0, 0xD0, 0xD0);
}

void SourceComboItemDraw(const DRAWITEMSTRUCT* item) {
  if (!item || item->itemID == static_cast<UINT>(-1)) return;
  HDC dc = item->hDC;
  RECT rect = item->rcItem;
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  COLORREF back = GetSysColor(COLOR_WINDOW), fore = RGB(0, 0, 0);
  if (selected) {
    back = RGB(0x00, 0x00, 0x7F);
    fore = RGB(0xFF, 0xFF, 0xFF);
  } else if (item->itemState & (ODS_FOCUS | ODS_DISABLED)) {
    back = RGB(0xC0, 0xC0, 0xC0);
  }
  RowPaint(dc, rect, back, fore);

  const SelectionState& g = Selection();
  const int32_t data = static_cast<int32_t>(item->itemData);
  const int kindOfItem = ItemOf(data);
  const Ell* ell = g.ell;
  const bool utility = ell && (ell->SingleLineProjectKind == 1 || ell->SingleLineProjectKind == 2) &&
                       ell->UtilityCentreFolder[0];
  const std::string utilityText =
      cp1250::FromUtf8(ell && ell->SingleLineProjectKind == 1 ? "DUNO Központi adatbázis" : "PELO Központi adatbázis");
  char text[160] = {};
  RECT textRect = rect;
  textRect.left += 2;
  textRect.top += 2;
  switch (kindOfItem) {
    case kItemAll: std::snprintf(text, sizeof text, "%s", cp1250::FromUtf8("Valamennyi adatbázis").c_str()); break;
    case kItemProject: std::snprintf(text, sizeof text, "%s", utility ? utilityText.c_str() : PickerTexts().project); break;
    case kItemWorkplace: std::snprintf(text, sizeof text, "%s", PickerTexts().workplace); break;
    case kItemCentral: std::snprintf(text, sizeof text, "%s", utility ? utilityText.c_str() : PickerTexts().central); break;
    case kItemSymbols: std::snprintf(text, sizeof text, "%s", PickerTexts().qualifiedSymbols); break;
    case kItemFirstManufacturer: {
      int32_t slot = data - g.run.comboPosition[kItemFirstManufacturer];
      if (slot > QUALIFIED_SLOTS - 1) slot = QUALIFIED_SLOTS - 1;
      if (slot < 0) slot = 0;
      const int32_t kind = g.run.comboKind;
      const QualifiedDatabaseEntry* entry = ManufacturerSlot(kind, slot);
      if (!entry) break;
      textRect.top += 1;
      char name[QUALIFIED_NAME_SIZE + 1] = {};
      std::memcpy(name, entry->Name, QUALIFIED_NAME_SIZE);
      RECT nameRect = textRect;
      nameRect.right = nameRect.left + 88;
      TextDrawFitted(dc, name, static_cast<int32_t>(std::strlen(name)), sizeof name, &nameRect, DT_LEFT | DT_SINGLELINE);
      if (entry->LogoWidth > 0 && entry->LogoHeight > 0)
        Shell().logoDraw(dc, textRect.left + 90, rect.top + 1, 0, 0, 0, kind - kFirstManufacturerKind, slot);
      std::snprintf(text, sizeof text, "| %.*s", static_cast<int>(strnlen(entry->FirstText, sizeof entry->FirstText)),
                    entry->FirstText);
      textRect.left += 90 + 108;
      break;
    }
    default: return;
  }
  TextDrawFitted(dc, text, static_cast<int32_t>(std::strlen(text)), sizeof text, &textRect, DT_LEFT | DT_SINGLELINE);
}

void SourceSelectionErrorShow(HWND owner) {
  Shell().question(owner, nullptr, 0,
                   cp1250::FromUtf8("Rendszer hiba: [1001]\nMinősített gyártói adatbázis kiválasztási hiba!").c_str(), 16,
                   0);
}

int32_t ManufacturerSourceSelect(HWND owner, int32_t kind, int32_t slot, const char* baseName) {
  QualifiedKindState* state = KindState(kind);
  const QualifiedDatabaseEntry* entry = ManufacturerSlot(kind, slot);
  if (!state || !entry || !entry->InUse) {
    SourceSelectionErrorShow(owner);
    return 1;
  }
  int32_t write = 0;
  const int32_t unit = Shell().manufacturerReopen(owner, kind, slot, &write);
  if (unit < 17) return 1;
  Run& r = Selection().run;
  state->SelectedSlot = slot;
  std::memcpy(state->Name, entry->Name, QUALIFIED_NAME_SIZE);
  state->Qualified = 1;
  r.unit = unit;
  r.slot = slot;
  std::memcpy(r.manufacturerName, entry->Name, QUALIFIED_NAME_SIZE);
  ManufacturerStateFileSet(entry->Name, baseName);
  if (Selection().ell) Selection().ell->ReservedWord = write;
  if (Selection().host) Selection().host->EditAllowed = write;
  return 0;
}

void ManufacturerButtonEnable(HWND dialog) {
  EnableWindow(GetDlgItem(dialog, kIdManufacturerSheet), Selection().run.state == kStateManufacturer);
}

void ManufacturerPropertyShow(HWND dialog, int32_t kind) {
  const Run& r = Selection().run;
  if (r.state != kStateManufacturer) {
    MessageBeep(0);
    return;
  }
  ManufacturerReference reference{};
  std::memcpy(reference.Name, r.manufacturerName, QUALIFIED_NAME_SIZE);
  if (const QualifiedDatabaseEntry* entry = ManufacturerSlot(kind, r.slot)) reference.VersionNumber = entry->VersionNumber;
  Shell().propertyShow(dialog, reference, kind, kIdManufacturerSheet);
}

bool SourceChange(HWND dialog, const FamilySource& family) {
  HWND combo = GetDlgItem(dialog, kIdSourceCombo);
  const LRESULT at = SendMessageA(combo, CB_GETCURSEL, 0, 0);
  if (at == CB_ERR) return true;
  const int32_t data = static_cast<int32_t>(SendMessageA(combo, CB_GETITEMDATA, static_cast<WPARAM>(at), 0));
  Run& r = Selection().run;
  if (data == r.currentPosition) return true;
  OwnSourceClose();
  const int item = ItemOf(data);
  int32_t code = kCodeNone;
  if (item == kItemProject || item == kItemWorkplace || item == kItemCentral) {
    // The project item opens the project's own folder, also in the utility variant.
    code = item == kItemProject ? kCodeProject : item == kItemWorkplace ? kCodeWorkplace : kCodeCentral;
    OwnSourceFolder(code, r.folder, sizeof r.folder, true);
    r.state = item == kItemProject ? kStateProject : item == kItemWorkplace ? kStateWorkplace : kStateCentral;
  } else if (item == kItemFirstManufacturer && (r.flags & kFlagManufacturer)) {
    if (QualifiedKindState* state = KindState(family.kind)) state->Qualified = 1;
    r.code = kCodeManufacturer;
    r.state = kStateManufacturer;
    r.format = kManufacturerFormat;
    const int32_t slot = data - r.comboPosition[kItemFirstManufacturer];
    if (slot >= 0 && ManufacturerSourceSelect(dialog, family.kind, slot, family.baseName) != 0) {
      EndDialog(dialog, 0);
      return false;
    }
  } else {
    SourceSelectionErrorShow(dialog);
    EndDialog(dialog, 0);
    return false;
  }
  if (code != kCodeNone) {
    r.code = code;
    r.unit = kOwnUnit;
    OwnStateFileSet(family.baseName);
    if (QualifiedKindState* state = KindState(family.kind)) state->Qualified = 0;
    if (MsfDataBaseOpen(kOwnUnit, r.folder, family.catalogueType, family.baseName, family.identification, 0) < 0) {
      r.state = kStateNone;
      EndDialog(dialog, 0);
      return false;
    }
    r.format = Catalogues().formatMark;
  }
  if (family.stateClear) family.stateClear();
  if (family.stateLoad) family.stateLoad(r.stateFile);
  if (family.listsFill) family.listsFill(dialog);
  r.currentPosition = data;
  ManufacturerButtonEnable(dialog);
  return true;
}

void PresetLastSelected(HWND dialog, const FamilySource& family) {
  Run& r = Selection().run;
  if (r.flags & kFlagSourceFixed) return;
  OwnSourceClose();
  QualifiedKindState* state = KindState(family.kind);
  if (state) {
    state->Qualified = r.previousActive;
    if ((r.flags & kFlagManufacturer) && r.previousActive) std::memcpy(state->Name, r.previousName, QUALIFIED_NAME_SIZE);
  }
  const int32_t index = state && state->Qualified ? SourceComboIndex(family.kind, state->Name) : 0;
  SendDlgItemMessageA(dialog, kIdSourceCombo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  if (CatalogueSourceOpen(dialog, r.flags, family.kind, family.catalogueType, family.baseName, family.identification) != 0)
    return;
  r.currentPosition = static_cast<int32_t>(
      SendDlgItemMessageA(dialog, kIdSourceCombo, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
  if (family.stateClear) family.stateClear();
  if (family.stateLoad) family.stateLoad(r.stateFile);
  if (family.listsFill) family.listsFill(dialog);
  CheckRadioButton(dialog, kIdPresetLast, kIdPresetMarked, kIdPresetLast);
  r.startFromMarked = false;
}

void PresetMarkedItem(HWND dialog, const FamilySource& family) {
  Run& r = Selection().run;
  if ((r.flags & kFlagSourceFixed) || r.presetItem < 1) return;
  QualifiedKindState* state = KindState(family.kind);
  const bool active = state && state->Qualified == 1;
  if (r.callerName[0] || active) {
    const bool alreadyCallers = (r.flags & kFlagManufacturer) && active &&
                                std::strncmp(state->Name, r.callerName, QUALIFIED_NAME_SIZE) == 0;
    if (!alreadyCallers) {
      OwnSourceClose();
      if (state) {
        state->Qualified = r.callerName[0] ? 1 : 0;
        if (r.callerName[0]) std::memcpy(state->Name, r.callerName, QUALIFIED_NAME_SIZE);
      }
      const int32_t index = r.callerName[0] ? SourceComboIndex(family.kind, r.callerName) : 0;
      SendDlgItemMessageA(dialog, kIdSourceCombo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
      if (CatalogueSourceOpen(dialog, r.flags, family.kind, family.catalogueType, family.baseName,
                              family.identification) != 0)
        return;
      r.currentPosition = static_cast<int32_t>(
          SendDlgItemMessageA(dialog, kIdSourceCombo, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
      if (family.stateLoad) family.stateLoad(r.stateFile);
    }
  }
  if (family.presetTake) family.presetTake();
  if (family.listsFill) family.listsFill(dialog);
  CheckRadioButton(dialog, kIdPresetLast, kIdPresetMarked, kIdPresetMarked);
  r.startFromMarked = true;
}

}  // namespace catpicker
