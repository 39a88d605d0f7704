// The save check of a confirmed sign and its dialog "PotencialSignSave".
#include "sign_save_check.h"

#include <cstring>
#include <string>

#include "cp1250.h"
#include "appl_dll_vez_mu.h"
#include "frame/frame_utils.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "potnumbering/potential_listing.h"
#include "potnumbering/potential_result_list.h"
#include "potnumbering/potential_signs.h"
#include "stores/field_unit.h"

using namespace modulekit;

namespace potnumbering {

namespace {

constexpr int32_t kStatusMask = kSaveEdited | kSaveSame | kSaveUnchosen | kSaveChosen;
constexpr int32_t kHelpTopic = 235;
constexpr int32_t kChooseSelected = 32101, kUnchooseSelected = 32102, kToggleFocused = 32103, kChooseAll = 32104,
                  kUnchooseAll = 32105;
constexpr int32_t kToggleZone = 20;

std::string Text(const char* buffer, size_t size) { return std::string(buffer, strnlen(buffer, size)); }

std::string FullText(const logical::PotentialDisplayRecord& record) {
  char text[96] = "";
  BuildPotentialDisplayText(record, text, sizeof text);
  return text;
}

// The same prefix as the record's: the own text, or the field whose name it is (a
// field of 0 standing for the current field on the record's side, for the sign's own
// field on the sign's side).
bool SamePrefix(const logical::PotentialDisplayRecord& record, const logical::PotentialDisplayRecord& sign) {
  if (!(record.prefixCode & 3)) return true;
  if (record.prefixCode & 8) return Text(record.prefix, sizeof record.prefix) == Text(sign.prefix, sizeof sign.prefix);
  if (record.prefixField == 0) return sign.prefixField == FieldUnit().currentField;
  if (sign.prefixField == 0) return sign.posField == record.prefixField;
  return sign.prefixField == record.prefixField;
}

bool SameData(const logical::PotentialDisplayRecord& record, const logical::PotentialDisplayRecord& sign) {
  return sign.mainGroup == record.mainGroup && sign.subGroupId == record.subGroupId &&
         sign.alphabeticId == record.alphabeticId && sign.number == record.number &&
         sign.prefixCode == record.prefixCode && SamePrefix(record, sign);
}

struct SaveDialogState {
  PotentialListDialogFrame frame;
  HWND dialog = nullptr;
};
SaveDialogState& SaveDialog() {
  static SaveDialogState state;
  return state;
}

int32_t CountWith(int32_t status) {
  int32_t n = 0;
  for (const logical::Potencial& entry : PotentialSaveList())
    if (entry.STATE & status) ++n;
  return n;
}

void OkUpdate(HWND dialog) { EnableWindow(GetDlgItem(dialog, IDOK), CountWith(kSaveChosen) > 0 ? TRUE : FALSE); }

logical::Potencial* EntryOfRow(HWND list, int32_t row) {
  LVITEMA item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  if (!SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item))) return nullptr;
  std::vector<logical::Potencial>& list_ = PotentialSaveList();
  if (item.lParam < 0 || static_cast<size_t>(item.lParam) >= list_.size()) return nullptr;
  return &list_[static_cast<size_t>(item.lParam)];
}

void RowRedraw(HWND list, int32_t row) { SendMessageA(list, LVM_REDRAWITEMS, static_cast<WPARAM>(row), row); }

// Chooses or unchooses the selected rows (or every row); true when one changed.
bool ChooseRows(HWND dialog, bool chosen, bool every) {
  HWND list = SaveDialog().frame.list;
  bool changed = false;
  const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  for (int row = 0; row < count; ++row) {
    if (!every && !(SendMessageA(list, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_SELECTED) & LVIS_SELECTED))
      continue;
    if (logical::Potencial* entry = EntryOfRow(list, row); entry && SaveEntryChoose(*entry, chosen)) {
      RowRedraw(list, row);
      changed = true;
    }
  }
  OkUpdate(dialog);
  return changed;
}

// Whether a command of the pop-up would change anything.
bool SelectedWith(int32_t status) {
  HWND list = SaveDialog().frame.list;
  const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  for (int row = 0; row < count; ++row)
    if (SendMessageA(list, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_SELECTED) & LVIS_SELECTED)
      if (logical::Potencial* entry = EntryOfRow(list, row); entry && (entry->STATE & status)) return true;
  return false;
}

const char* MenuText(int32_t index) {
  struct Text {
    int32_t id;
    char text[64];
    bool loaded;
  };
  static Text texts[6] = {{284, "", false}, {285, "", false}, {286, "", false},
                          {287, "", false}, {289, "", false}, {208, "", false}};
  static const char* const defaults[6] = {
      "Kijelölés.............."_cp, "Kijelölés megszüntetése................"_cp,
      "Kijelölés megfordítása................."_cp, "Mind kijelölése.................."_cp,
      "Minden kijelölés megszüntetése..................."_cp, "Dupla.........."};
  Text& t = texts[index];
  if (!t.loaded) {
    t.loaded = true;
    BoundedStrCopy(t.text, defaults[index], sizeof t.text);
    HINSTANCE instance = index == 5 ? (ModuleHost() ? ModuleHost()->BaseResourceInstance : nullptr)
                                    : ModuleResourceInstance();
    char loaded[64] = "";
    if (instance && LoadStringA(instance, t.id, loaded, index == 5 ? 9 : sizeof loaded) > 0)
      BoundedStrCopy(t.text, loaded, sizeof t.text);
  }
  return t.text;
}

void PopupMenuShow(HWND dialog) {
  HWND list = SaveDialog().frame.list;
  const int focused = static_cast<int>(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
  logical::Potencial* focus = focused >= 0 ? EntryOfRow(list, focused) : nullptr;
  auto state = [](bool on) { return MF_STRING | (on ? MF_ENABLED : MF_GRAYED); };
  HMENU menu = CreatePopupMenu();
  AppendMenuA(menu, state(SelectedWith(kSaveUnchosen)), kChooseSelected,
              (std::string(MenuText(0)) + "\t /Insert").c_str());
  AppendMenuA(menu, state(SelectedWith(kSaveChosen)), kUnchooseSelected,
              (std::string(MenuText(1)) + "\t /Delete").c_str());
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(menu, state(focus && SaveEntryChangeable(*focus)), kToggleFocused,
              (std::string(MenuText(2)) + "\t " + MenuText(5)).c_str());
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(menu, state(CountWith(kSaveUnchosen) > 0), kChooseAll, MenuText(3));
  AppendMenuA(menu, state(CountWith(kSaveChosen) > 0), kUnchooseAll, MenuText(4));
  POINT at{};
  GetCursorPos(&at);
  TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, dialog, nullptr);
  DestroyMenu(menu);
}

INT_PTR Notify(HWND dialog, const NMHDR* n) {
  if (!n || static_cast<int32_t>(n->idFrom) != kPotentialListControl) return FALSE;
  HWND list = SaveDialog().frame.list;
  switch (n->code) {
    case NM_CLICK: {
      const NMITEMACTIVATE* click = reinterpret_cast<const NMITEMACTIVATE*>(n);
      if (click->iItem >= 0 && click->ptAction.x < kToggleZone) SaveListFocusRedraw(dialog);
      return TRUE;
    }
    case NM_DBLCLK: SaveListFocusRedraw(dialog); return TRUE;
    case NM_RCLICK: PopupMenuShow(dialog); return TRUE;
    case LVN_KEYDOWN: {
      const NMLVKEYDOWN* key = reinterpret_cast<const NMLVKEYDOWN*>(n);
      if (key->wVKey == VK_INSERT) ChooseRows(dialog, true, false);
      else if (key->wVKey == VK_DELETE) ChooseRows(dialog, false, false);
      return TRUE;
    }
  }
  (void)list;
  return FALSE;
}

}  // namespace

std::vector<logical::Potencial>& PotentialSaveList() {
  static std::vector<logical::Potencial> list;
  return list;
}

ListControlDesc& PotentialSaveListRecord() {
  static const int32_t widths[5] = {78, 59, 70, 70, 86};
  static ListControlDesc record = ListCtrlRecordMake("PotencialC1", 5, 1115, kPotentialListControl, widths);
  return record;
}

bool SaveListBuild(const logical::PotentialDisplayRecord& record, const SignEditFlowState& flow) {
  std::vector<logical::Potencial>& list = PotentialSaveList();
  list.clear();
  const std::string text = FullText(record);
  bool differs = false;
  for (const logical::Potencial& sign : flow.equalSigns) {
    logical::Potencial copy = sign;
    int32_t status = kSaveEdited;
    if (sign.ID != record.id) {
      const logical::PotentialDisplayRecord other = PotencialToSignRecord(sign);
      if (FullText(other) != text) status = kSaveChosen;
      else status = SameData(record, other) ? kSaveSame : kSaveUnchosen;
      if (status != kSaveSame) differs = true;
    }
    copy.STATE = (copy.STATE & ~kStatusMask) | status;
    list.push_back(copy);
  }
  return differs;
}

int32_t SavePotentialSigns(HWND window) {
  SignEditFlowState& flow = SignEditFlow();
  const logical::PotentialDisplayRecord& record = EditedPotentialSign();
  flow.takeChoice = false;
  if (record.equalId <= 0 || flow.equalSigns.empty()) return 0;
  if (flow.equalSigns.size() == 1 && flow.equalSigns[0].ID == record.id) return 0;
  if (!SaveListBuild(record, flow)) return 0;
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "PotencialSignSave", window,
                                         PotentialSignSaveDlgProc, 0);
  if (result <= 0) return 1;
  std::vector<logical::Potencial>& list = PotentialSaveList();
  for (size_t i = 0; i < list.size() && i < flow.equalSigns.size(); ++i) {
    int32_t& state = flow.equalSigns[i].STATE;
    state = (list[i].STATE & kSaveChosen) ? (state | kSaveChosen) : (state & ~kSaveChosen);
  }
  list.clear();
  return 0;
}

bool SaveEntryChangeable(const logical::Potencial& entry) { return (entry.STATE & (kSaveUnchosen | kSaveChosen)) != 0; }

bool SaveEntryChoose(logical::Potencial& entry, bool chosen) {
  if (!SaveEntryChangeable(entry)) return false;
  const int32_t before = entry.STATE;
  entry.STATE = chosen ? ((entry.STATE | kSaveChosen) & ~kSaveUnchosen) : ((entry.STATE | kSaveUnchosen) & ~kSaveChosen);
  return entry.STATE != before;
}

void SaveListFocusRedraw(HWND window) {
  HWND list = SaveDialog().frame.list;
  const int focused = static_cast<int>(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
  logical::Potencial* entry = focused >= 0 ? EntryOfRow(list, focused) : nullptr;
  if (entry && SaveEntryChoose(*entry, !(entry->STATE & kSaveChosen))) RowRedraw(list, focused);
  OkUpdate(window);
}

INT_PTR CALLBACK PotentialSignSaveDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  SaveDialogState& state = SaveDialog();
  ListControlDesc& record = PotentialSaveListRecord();
  if (PotentialListDialogMessage(dialog, &record, state.frame, kHelpTopic, message, wParam)) return TRUE;
  if (PotentialListShownFirst(state.frame, message)) {
    // The rows are the save list's entries: the result list the painter reads.
    PotentialResults() = PotentialSaveList();
    FillPotentialList(state.frame.list, &record, EditedPotentialSign(), true);
    OkUpdate(dialog);
  }
  switch (message) {
    case WM_INITDIALOG:
      state.dialog = dialog;
      PotentialListDialogInit(dialog, &record, state.frame);
      OkUpdate(dialog);
      return TRUE;
    case WM_DRAWITEM:
      PotentialResults() = PotentialSaveList();
      PotentialListDrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), state.frame.list, &record, true);
      return TRUE;
    case WM_NOTIFY: return Notify(dialog, reinterpret_cast<const NMHDR*>(lParam));
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          SignEditFlow().takeChoice = true;
          EndDialog(dialog, 1);
          return TRUE;
        case 7: EndDialog(dialog, 1); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case kChooseSelected: ChooseRows(dialog, true, false); return TRUE;
        case kUnchooseSelected: ChooseRows(dialog, false, false); return TRUE;
        case kToggleFocused: SaveListFocusRedraw(dialog); return TRUE;
        case kChooseAll: ChooseRows(dialog, true, true); return TRUE;
        case kUnchooseAll: ChooseRows(dialog, false, true); return TRUE;
      }
      return FALSE;
    case WM_DESTROY:
      PotentialResults().clear();
      state.dialog = nullptr;
      return FALSE;
  }
  return FALSE;
}

}  // namespace potnumbering
