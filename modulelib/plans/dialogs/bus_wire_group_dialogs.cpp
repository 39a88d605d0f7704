// The bus-wire group dialogs: "BusWireGroupsBox" with the new-group dialog
// "NewBusWireGroupBox" and the assignment list "AssignBusWireToGroupDlg", their messages
// mapped onto the bus-wire model.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cp1250.h"
#include "frame/combo_history.h"
#include "frame/frame_tools.h"
#include "frame/module_shell.h"
#include "bus_wire_list_views.h"
#include "plans/bus_wire_templates.h"
#include "plans/bus_wire_editing.h"
#include "plans/report_lists.h"
#include "attribute_dialogs.h"
#include "frame/ell.h"
#include "work_area.h"
#include "moduleentry/dialog_tips.h"
#include "moduleentry/list_editors.h"
#include "moduleentry/module_entry.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "volmarkmain.h"
#include "stores/record_text.h"
#include "win32_commctrl.h"
#include "win32_user.h"
#include "win32_user_commctrl.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int kBusWireList = 10034, kGroupList = 1651;
constexpr int kNewGroup = 1303, kChangeGroup = 1304, kSortGroups = 1305, kDeleteGroup = 1306, kSortWires = 32122;
constexpr int kGroupName = 32110, kGroupOwnLine = 32111, kGroupText = 32112;
constexpr int kAssign = 32121, kRemove = 32123, kLoadTemplate = 32124, kSaveTemplate = 32125, kInsertGroup = 32126,
              kAssignInsert = 32127;
constexpr int kHistoryAdd = 2073, kHistoryRemove = 2074;
constexpr int kNameCombo = 1656, kDraftOwnLine = 32112, kDraftText = 32111;
constexpr const char kHistoryFile[] = "TerminalsName.Ini";
constexpr int kLineButton = 32113, kModifyWire = 1616;
constexpr int kGroupsHelpTopic = 257, kNewGroupHelpTopic = 258, kGroupSortHelpTopic = 259, kAssignHelpTopic = 261;

BusWireRecord& Record() { return FieldRecords().busWires; }
std::string Stored(const char* field, size_t width) { return std::string(field, strnlen(field, width)); }

int CurrentGroup() {
  const int s = FieldRecords().currentBusWireGroup;
  return s >= 1 && s <= kBusWireGroups && Record().groupOrder[s - 1] != 0 ? s : 0;
}

// The record as the group dialog found it, for its OK button and its Cancel.
std::unique_ptr<BusWireRecord>& GroupsCopy() {
  static std::unique_ptr<BusWireRecord> copy;
  return copy;
}

bool& Filling() {
  static bool filling = false;
  return filling;
}

struct GroupDraftRun {
  BusWireGroupDraft draft;
  BusWireGroupDraft initial;
  bool changing = false;
  LineAttrib baseLine{};   // the graphic base's current line, given back at the end
};

void DraftShow(HWND dialog, const GroupDraftRun& run) {
  CheckDlgButton(dialog, kDraftOwnLine, (run.draft.options & 1) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kDraftText, (run.draft.options & 2) ? BST_CHECKED : BST_UNCHECKED);
  const bool differs = std::strncmp(run.draft.name, run.initial.name, 32) != 0 ||
                       run.draft.options != run.initial.options ||
                       std::memcmp(&run.draft.line, &run.initial.line, sizeof run.draft.line) != 0;
  EnableWindow(GetDlgItem(dialog, IDOK), differs);
}

INT_PTR CALLBACK NewBusWireGroupDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  static ToolTipList tips{};
  if (DialogToolTipMessage(&tips, dialog, message, wParam, lParam)) return TRUE;
  auto* run = reinterpret_cast<GroupDraftRun*>(GetWindowLongPtrA(dialog, DWLP_USER));
  switch (message) {
    case WM_HELP:
      LogicalHelpShow(GetDesktopWindow(), kNewGroupHelpTopic);
      return TRUE;
    case WM_DESTROY:
      DestroyToolTipWindow(&tips, dialog);
      if (run) PutLineAttrib(&run->baseLine);
      return TRUE;
    case WM_DRAWITEM:
      // The work line while the group has a line of its own, else the default line.
      if (!run || static_cast<int>(wParam) != kLineButton) return FALSE;
      BusWireGroupLineSample(dialog, kLineButton, 1, run->draft.line, 1, run->draft.options);
      return TRUE;
    case WM_INITDIALOG:
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      GetLineAttrib(&reinterpret_cast<GroupDraftRun*>(lParam)->baseLine);
      SetModulRc(ModuleResourceInstance());
      SetToolTipWindow(&tips, dialog, kHistoryAdd, 15001, 1);
      SetToolTipWindow(&tips, dialog, kHistoryRemove, 15002, 1);
      run = reinterpret_cast<GroupDraftRun*>(lParam);
      ComboHistoryLoad(dialog, kNameCombo, "BusWireGroup", kHistoryFile);
      SendDlgItemMessageA(dialog, kNameCombo, CB_LIMITTEXT, kBusWireGroupNameChars, 0);
      SetDlgItemTextA(dialog, kNameCombo, run->draft.name);
      DraftShow(dialog, *run);
      return TRUE;
    case WM_COMMAND: {
      const int control = LOWORD(wParam), code = HIWORD(wParam);
      switch (control) {
        case kNameCombo:
          if (code == CBN_EDITCHANGE || code == CBN_SELCHANGE) {
            RecordTextSet(run->draft.name, DialogComboText(dialog, kNameCombo, code, 32).c_str());
            DraftShow(dialog, *run);
          }
          return TRUE;
        case kDraftText:
          run->draft.options = BusWireGroupTextToggle(run->draft.options);
          DraftShow(dialog, *run);
          return TRUE;
        case kDraftOwnLine:
          run->draft.options = BusWireGroupOwnLineToggle(run->draft.options, !(run->draft.options & 1));
          DraftShow(dialog, *run);
          InvalidateRect(GetDlgItem(dialog, kLineButton), nullptr, FALSE);
          return TRUE;
        case kLineButton: {
          LineAttrib line = run->draft.line;
          PutLineAttrib(&line);
          if (SetLineAttrib(dialog) != 1) return TRUE;
          GetLineAttrib(&run->draft.line);
          // A group that had no line of its own now has one, without the text option.
          if (!(run->draft.options & 1)) run->draft.options = 1;
          DraftShow(dialog, *run);
          InvalidateRect(GetDlgItem(dialog, kLineButton), nullptr, FALSE);
          return TRUE;
        }
        case kHistoryAdd:
        case kHistoryRemove: {
          int changed = 0;
          if (control == kHistoryAdd)
            ComboHistoryWrite(dialog, kNameCombo, "BusWireGroup", kHistoryFile, 33, &changed);
          else
            ComboHistoryRemoveText(dialog, kNameCombo, "BusWireGroup", kHistoryFile, 33, &changed);
          return TRUE;
        }
        case IDOK:
          if (BusWireGroupNameCheck(dialog, run->draft.name, run->changing)) return TRUE;
          EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
      }
      break;
    }
  }
  return FALSE;
}

void Refresh(HWND dialog) {
  Filling() = true;
  FillBusWireGroupListView(GetDlgItem(dialog, kGroupList), FieldRecords().currentBusWireGroup);
  BusWireFieldsShow(dialog, 0);
  FillBusWireListView(GetDlgItem(dialog, kBusWireList), BusWireView().currentBusWire);
  BusWireGroupsInfoShow(dialog);
  BusWireGroupsOkEnable(dialog);
  Filling() = false;
}

void GroupRename(HWND dialog, int code) {
  const int group = CurrentGroup();
  if (Filling()) return;
  if (group == 0) return void(MessageBeep(MB_OK));
  const std::string name = DialogComboText(dialog, kGroupName, code, 32);
  if (Stored(Record().groupName[group - 1], 32) == name) return;
  RecordTextSet(Record().groupName[group - 1], name.c_str());
  BusWireGroupsOkEnable(dialog);
}

void OptionSwitch(HWND dialog, int control) {
  const int group = CurrentGroup();
  if (group == 0) return void(MessageBeep(MB_OK));
  uint8_t& options = Record().groupOptions[group - 1];
  options = control == kGroupOwnLine ? BusWireGroupOwnLineToggle(options, !(options & 1))
                                     : BusWireGroupTextToggle(options);
  Refresh(dialog);
}

INT_PTR CALLBACK BusWireToGroupDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (BusWireListsMessage(dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG: {
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      BusWireListsStart(dialog, {"BusWireToGroup", nullptr, kAssignHelpTopic});
      // The list shows the bus wires without group; the view keeps them while it is open.
      FieldRecordStore& s = FieldRecords();
      const int selection = s.currentBusWireGroup;
      s.currentBusWireGroup = kBusWireSelectUngrouped;
      BusWireGroupOrderRebuild();
      FillBusWireListView(GetDlgItem(dialog, kBusWireList), -1);
      s.currentBusWireGroup = selection;
      return TRUE;
    }
    case WM_NOTIFY: {
      const NMHDR* n = reinterpret_cast<const NMHDR*>(lParam);
      if (n && n->idFrom == static_cast<UINT_PTR>(kBusWireList) && n->code == NM_DBLCLK)
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        std::vector<int> slots;
        for (int row : BusWireListSelectedRows(GetDlgItem(dialog, kBusWireList))) slots.push_back(BusWireViewEntry(row));
        const bool insert = GetWindowLongPtrA(dialog, DWLP_USER) != -2;
        if (BusWireAssignSelected(slots.data(), static_cast<int>(slots.size()), insert)) EndDialog(dialog, 1);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      break;
  }
  return FALSE;
}

void GroupSortRefill(HWND dialog, const BusWireRecord* copy) {
  BusWireGroupOrderRebuild();
  Filling() = true;
  FillBusWireGroupListView(GetDlgItem(dialog, kGroupList), FieldRecords().currentBusWireGroup);
  Filling() = false;
  EnableWindow(GetDlgItem(dialog, IDOK), copy && std::memcmp(copy, &Record(), sizeof *copy) != 0);
}

INT_PTR CALLBACK GroupSortDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  static bool dragging = false;
  if (BusWireListsMessage(dialog, message, wParam, lParam)) return TRUE;
  const auto* copy = reinterpret_cast<const BusWireRecord*>(GetWindowLongPtrA(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      BusWireListsStart(dialog, {nullptr, "BusGroupSort", kGroupSortHelpTopic, 1});
      Filling() = true;
      FillBusWireGroupListView(GetDlgItem(dialog, kGroupList), FieldRecords().currentBusWireGroup);
      Filling() = false;
      EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
      return TRUE;
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      if (!dragging) return FALSE;
      int32_t drop = -1;
      if (!ListCtrlDragMessage(dialog, message, wParam, lParam, 0, &drop)) return TRUE;
      dragging = false;
      // A drop outside the rows changes nothing.
      if (drop < 0) return TRUE;
      if (drop < 1 || drop > BusWireGroupCount()) MessageBeep(MB_OK);
      else BusWireGroupMove(drop);
      GroupSortRefill(dialog, copy);
      return TRUE;
    }
    case WM_NOTIFY: {
      const NMHDR* n = reinterpret_cast<const NMHDR*>(lParam);
      if (!n || Filling()) return TRUE;
      if (n->idFrom == static_cast<UINT_PTR>(kGroupList) && n->code == NM_DBLCLK) {
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        return TRUE;
      }
      if (n->idFrom == static_cast<UINT_PTR>(kGroupList) && n->code == LVN_BEGINDRAG) {
        if (BusWireGroupCount() == 0 || CurrentGroup() == 0) return TRUE;
        dragging = true;
        ListDragBegin(dialog, n->hwndFrom);
        return TRUE;
      }
      const int row = ReportSelectedRow(lParam, kGroupList);
      if (row < 0) return TRUE;
      const LPARAM value = ReportRowData(GetDlgItem(dialog, kGroupList), row);
      if (value >= 1 && value <= kBusWireGroups)
        BusWireGroupMove(static_cast<int>(value));
      else
        MessageBeep(MB_OK);
      GroupSortRefill(dialog, copy);
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, LOWORD(wParam) == IDOK ? 1 : 0);
        return TRUE;
      }
      break;
  }
  return FALSE;
}

std::string GroupNameText(size_t limit) {
  const int group = CurrentGroup();
  if (group == 0) return std::string();
  return Stored(Record().groupName[group - 1], std::min<size_t>(32, limit));
}

bool SomeWireWithoutGroup() {
  for (int w = 0; w < kBusWires; ++w)
    if (BusWireExists(w) && Record().group[w] == 0) return true;
  return false;
}

std::string Cp(const char* utf8) { return cp1250::FromUtf8(utf8); }

void GroupPopupMenu(HWND dialog) {
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  const int groups = BusWireGroupCount();
  const bool selected = CurrentGroup() != 0;
  const std::string name = GroupNameText(32);
  BusWirePopupAppend(menu, kNewGroup, Cp("Új körvezetékcsoport létrehozása"), nullptr, groups >= kBusWireGroups);
  BusWirePopupAppend(menu, kInsertGroup, Cp("Új körvezetékcsoport beszúrása"), " /Insert",
                     groups >= kBusWireGroups || !selected);
  if (selected) {
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    BusWirePopupAppend(menu, kChangeGroup, Cp("A kijelölt '") + name + Cp("' körvezetékcsoport módosítása"),
                       BusWireDoubleClickHint(), groups == 0);
    BusWirePopupAppend(menu, kSortGroups, Cp("A kijelölt '") + name + Cp("' körvezetékcsoport rendezése"), nullptr,
                       groups < 2);
    BusWirePopupAppend(menu, kDeleteGroup, Cp("A kijelölt '") + name + Cp("' körvezetékcsoport törlése"),
                       " /Delete", groups == 0);
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    const bool none = !SomeWireWithoutGroup();
    BusWirePopupAppend(menu, kAssign,
                       Cp("Új körvezeték hozzárendelése a '") + name + Cp("' körvezetékcsoporthoz"), nullptr, none);
    BusWirePopupAppend(menu, kAssignInsert, Cp("Új körvezeték beszúrása a '") + name + Cp("' körvezetékcsoporthoz"),
                       nullptr, none);
  }
  BusWirePopupTrack(menu, dialog);
}

void GroupWirePopupMenu(HWND dialog) {
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  const bool selected = CurrentGroup() != 0;
  const std::string name = GroupNameText(17);
  const bool greyed = !selected || !SomeWireWithoutGroup();
  BusWirePopupAppend(menu, kAssign, Cp("Új körvezeték hozzárendelése a '") + name + Cp("' körvezetékcsoporthoz"),
                     nullptr, greyed);
  BusWirePopupAppend(menu, kAssignInsert, Cp("Új körvezeték beszúrása a '") + name + Cp("' körvezetékcsoporthoz"),
                     " /Insert", greyed);
  if (selected && BusWireViewLength() > 0) {
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    BusWirePopupAppend(menu, kSortWires,
                       Cp("A kijelölt körvezeték rendezése a '") + name + Cp("' körvezetékcsoportban"), nullptr,
                       BusWireViewLength() < 2);
    BusWirePopupAppend(menu, kRemove,
                       Cp("A kijelölt körvezeték(-ek) törlése a '") + name + Cp("' körvezetékcsoportból"),
                       " /Delete", false);
  }
  BusWirePopupTrack(menu, dialog);
}

// A double click in the selected group row: the column under the cursor says what.
void GroupRowDoubleClick(HWND dialog) {
  if (BusWireGroupCount() == 0 || CurrentGroup() == 0) return void(MessageBeep(MB_OK));
  HWND list = GetDlgItem(dialog, kGroupList);
  POINT at{};
  GetCursorPos(&at);
  ScreenToClient(list, &at);
  switch (BusWireListColumnAt(list, at.x)) {
    case 1: SetFocus(GetDlgItem(dialog, kGroupName)); break;
    case 2: PostMessageA(dialog, WM_COMMAND, kGroupOwnLine, 0); break;
    case 3: PostMessageA(dialog, WM_COMMAND, kGroupText, 0); break;
    case 4: PostMessageA(dialog, WM_COMMAND, kLineButton, 0); break;
    default: break;
  }
}

void SelectedWiresRemove(HWND dialog) {
  std::vector<int> slots;
  for (int row : BusWireListSelectedRows(GetDlgItem(dialog, kBusWireList))) slots.push_back(BusWireViewEntry(row));
  BusWireRemoveFromGroup(slots.data(), static_cast<int>(slots.size()));
}

// The bus wires dropped on a row of the group's list move there as one block.
void GroupWiresDrop(HWND dialog, int drop) {
  if (CurrentGroup() == 0 || drop >= BusWireViewLength()) return void(MessageBeep(MB_OK));
  const std::vector<int> rows = BusWireListSelectedRows(GetDlgItem(dialog, kBusWireList));
  if (rows.empty() || (rows.size() == 1 && rows[0] == drop)) return;
  BusWireBlockMove(rows.data(), static_cast<int>(rows.size()), drop);
  BusWireViewRenumber();
}

// The group's line: the graphic base's line dialog edits it; the group then has its own.
void GroupLineEdit(HWND dialog) {
  const int group = CurrentGroup();
  if (group == 0) return void(MessageBeep(MB_OK));
  LineAttrib line = Record().groupLine[group - 1];
  PutLineAttrib(&line);
  if (SetLineAttrib(dialog) != 1) return;
  GetLineAttrib(&line);
  Record().groupLine[group - 1] = line;
  Record().groupOptions[group - 1] |= 1;
}

enum class Drag { None, Groups, Wires };

INT_PTR CALLBACK BusWireGroupsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  static ToolTipList tips{};
  static Drag dragging = Drag::None;
  if (DialogToolTipMessage(&tips, dialog, message, wParam, lParam)) return TRUE;
  if (BusWireListsMessage(dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG:
      ComboHistoryLoad(dialog, kGroupName, "BusWireGroup", kHistoryFile);
      SendDlgItemMessageA(dialog, kGroupName, CB_LIMITTEXT, kBusWireGroupNameChars, 0);
      BusWireListsStart(dialog, {"BusWireHandle", "BusGroupHandle", kGroupsHelpTopic});
      ListDragCursorsLoad();
      Refresh(dialog);
      SetModulRc(ModuleResourceInstance());
      SetToolTipWindow(&tips, dialog, kModifyWire, 4609, 0);
      SetToolTipWindow(&tips, dialog, kHistoryRemove, 15002, 1);
      SetToolTipWindow(&tips, dialog, kHistoryAdd, 15001, 1);
      return TRUE;
    case WM_DESTROY:
      DestroyToolTipWindow(&tips, dialog);
      return TRUE;
    case WM_DRAWITEM: {
      if (static_cast<int>(wParam) != kLineButton) return FALSE;
      const int group = CurrentGroup();
      const uint8_t options = group ? Record().groupOptions[group - 1] : 0;
      BusWireGroupLineSample(dialog, kLineButton, options & 1, BusWireGroupLineGet(group), group, options);
      return TRUE;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      if (dragging == Drag::None) return FALSE;
      int32_t drop = -1;
      if (!ListCtrlDragMessage(dialog, message, wParam, lParam, 1, &drop)) return TRUE;
      const Drag what = dragging;
      dragging = Drag::None;
      if (what == Drag::Groups) {
        if (drop < 0) BusWireGroupDelete(dialog);
        else BusWireGroupMove(drop);
      } else {
        if (drop < 0) SelectedWiresRemove(dialog);
        else GroupWiresDrop(dialog, drop);
      }
      Refresh(dialog);
      return TRUE;
    }
    case WM_NOTIFY: {
      const NMHDR* n = reinterpret_cast<const NMHDR*>(lParam);
      if (!n || Filling()) return TRUE;
      const bool groups = n->idFrom == static_cast<UINT_PTR>(kGroupList);
      const bool wires = n->idFrom == static_cast<UINT_PTR>(kBusWireList);
      if (n->code == LVN_KEYDOWN && (groups || wires)) {
        const WORD key = reinterpret_cast<const NMLVKEYDOWN*>(n)->wVKey;
        if (key == VK_DELETE) groups ? BusWireGroupDelete(dialog) : SelectedWiresRemove(dialog);
        if (key == VK_INSERT) {
          if (groups) SendMessageA(dialog, WM_COMMAND, kInsertGroup, 0);
          else BusWireAssignToGroupDlg(dialog, 0);
        }
        if (key == VK_DELETE || key == VK_INSERT) Refresh(dialog);
        return TRUE;
      }
      if (n->code == NM_RCLICK && (groups || wires)) {
        groups ? GroupPopupMenu(dialog) : GroupWirePopupMenu(dialog);
        return TRUE;
      }
      if (n->code == NM_DBLCLK && groups) {
        GroupRowDoubleClick(dialog);
        return TRUE;
      }
      if (n->code == LVN_BEGINDRAG && (groups || wires)) {
        const bool allowed = groups ? BusWireGroupCount() > 0 && CurrentGroup() != 0
                                    : CurrentGroup() != 0 && BusWireViewLength() > 0;
        if (!allowed) return TRUE;
        dragging = groups ? Drag::Groups : Drag::Wires;
        ListDragBegin(dialog, n->hwndFrom);
        return TRUE;
      }
      BusWireViewsChoose(dialog, lParam, Refresh);
      return TRUE;
    }
    case WM_COMMAND: {
      const int control = LOWORD(wParam), code = HIWORD(wParam);
      switch (control) {
        case IDOK: EndDialog(dialog, 1); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case kNewGroup: BusWireGroupEdit(dialog, control, 0); break;
        case kChangeGroup: BusWireGroupEdit(dialog, control, -1); break;
        case kDeleteGroup: BusWireGroupDeleteAsk(dialog, true); break;
        case kSortGroups: BusWireGroupSortDlg(dialog, control); break;
        case kSortWires: BusWireGroupWiresSortDlg(dialog); break;
        case kInsertGroup: {
          BusWireGroupDraft draft;
          draft.line = BusWireGroupLineGet(0);
          GroupDraftRun run{draft, draft, false};
          if (CurrentGroup() == 0) {
            MessageBeep(MB_OK);
          } else if (DialogBoxParamA(ModuleResourceInstance(), "NewBusWireGroupBox", dialog, NewBusWireGroupDlg,
                                     reinterpret_cast<LPARAM>(&run)) == 1) {
            BusWireGroupInsert(dialog, run.draft);
          }
          break;
        }
        case kGroupName:
          if (code == CBN_EDITCHANGE || code == CBN_SELCHANGE) GroupRename(dialog, code);
          return TRUE;
        case kGroupOwnLine:
        case kGroupText: OptionSwitch(dialog, control); return TRUE;
        case kLineButton: GroupLineEdit(dialog); break;
        case kAssign: BusWireAssignToGroupDlg(dialog, -2); break;
        case kAssignInsert: BusWireAssignToGroupDlg(dialog, 0); break;
        case kRemove: SelectedWiresRemove(dialog); break;
        case kSaveTemplate: SaveBusWireGroupTemplate(dialog); return TRUE;
        case kLoadTemplate: LoadBusWireGroupTemplate(dialog); break;
        case kHistoryAdd:
        case kHistoryRemove: {
          int changed = 0;
          if (control == kHistoryAdd)
            ComboHistoryWrite(dialog, kGroupName, "BusWireGroup", kHistoryFile, 33, &changed);
          else
            ComboHistoryRemoveText(dialog, kGroupName, "BusWireGroup", kHistoryFile, 33, &changed);
          return TRUE;
        }
        default: return FALSE;
      }
      Refresh(dialog);
      return TRUE;
    }
  }
  return FALSE;
}

}  // namespace

int BusWireGroupEdit(HWND dialog, int, int mode) {
  const int group = CurrentGroup();
  if (mode == -1 && group == 0) {
    MessageBeep(MB_OK);
    return 0;
  }
  GroupDraftRun run;
  run.changing = mode == -1;
  if (run.changing) {
    RecordTextSet(run.draft.name, Stored(Record().groupName[group - 1], 32).c_str());
    run.draft.options = Record().groupOptions[group - 1];
    run.draft.line = Record().groupLine[group - 1];
  } else {
    run.draft.line = BusWireGroupLineGet(0);
  }
  run.initial = run.draft;
  if (DialogBoxParamA(ModuleResourceInstance(), "NewBusWireGroupBox", dialog, NewBusWireGroupDlg,
                      reinterpret_cast<LPARAM>(&run)) != 1)
    return 0;
  if (run.changing) return BusWireGroupChange(run.draft) ? 1 : 0;
  return BusWireGroupCreate(dialog, run.draft) >= 0 ? 1 : 0;
}

int BusWireAssignToGroupDlg(HWND dialog, int mode) {
  const int group = CurrentGroup();
  if (group == 0) {
    MessageBeep(MB_OK);
    return 0;
  }
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "AssignBusWireToGroupDlg", dialog,
                                         BusWireToGroupDlg, mode);
  if (result == 1) BusWireView().currentBusWire = BusWireView().remembered[group];
  BusWireGroupOrderRebuild();
  return static_cast<int>(result);
}

void BusWireGroupsInfoShow(HWND dialog) {
  const int groups = BusWireGroupCount();
  const bool selected = CurrentGroup() != 0;
  EnableWindow(GetDlgItem(dialog, kChangeGroup), groups > 0 && selected);
  EnableWindow(GetDlgItem(dialog, kDeleteGroup), groups > 0 && selected);
  EnableWindow(GetDlgItem(dialog, kSortGroups), groups >= 2 && selected);
  EnableWindow(GetDlgItem(dialog, kSortWires), selected && BusWireViewLength() >= 2);
  EnableWindow(GetDlgItem(dialog, kSaveTemplate), groups > 0);
  EnableWindow(GetDlgItem(dialog, kNewGroup), groups < kBusWireGroups);
  for (int control : {kHistoryAdd, kHistoryRemove, kGroupName, kGroupOwnLine, kGroupText})
    EnableWindow(GetDlgItem(dialog, control), groups > 0 && selected);
  const bool ownLine = selected && (Record().groupOptions[CurrentGroup() - 1] & 1);
  EnableWindow(GetDlgItem(dialog, kLineButton), groups > 0 && ownLine);
  InvalidateRect(GetDlgItem(dialog, kLineButton), nullptr, FALSE);
  ShowBusWireGroupInfo(dialog);
  bool ungrouped = false;
  for (int w = 0; w < kBusWires; ++w) ungrouped |= BusWireExists(w) && Record().group[w] == 0;
  EnableWindow(GetDlgItem(dialog, kRemove), selected && BusWireViewLength() > 0);
  EnableWindow(GetDlgItem(dialog, kAssign), selected && ungrouped);
  EnableWindow(GetDlgItem(dialog, kAssignInsert), selected && ungrouped);
}

void BusWireGroupsOkEnable(HWND dialog) {
  const BusWireRecord* copy = GroupsCopy().get();
  EnableWindow(GetDlgItem(dialog, IDOK), copy && std::memcmp(copy, &Record(), sizeof *copy) != 0);
}

int BusWireGroupSortDlg(HWND dialog, int) {
  const BusWireRecord copy = Record();
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "SortBusWireGroupDlg", dialog, GroupSortDlg,
                                         reinterpret_cast<LPARAM>(&copy));
  if (result != 1) Record() = copy;
  BusWireGroupOrderRebuild();
  return static_cast<int>(result);
}

int BusWireGroupWiresSortDlg(HWND dialog) {
  if (CurrentGroup() == 0) {
    MessageBeep(MB_OK);
    return 0;
  }
  BusWireView().moved = 0;
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), "AssignBusWireToGroupDlg", dialog, BusWireOrderDlgProc,
                      reinterpret_cast<LPARAM>("Körvezetékcsoport körvezetékeinek rendezése:"_cp.c_str()));
  if (result == 1 && BusWireView().moved) BusWireViewRenumber();
  BusWireGroupOrderRebuild();
  return static_cast<int>(result);
}

int BusWireGroupsDlg(HWND listDialog) {
  GroupsCopy() = std::make_unique<BusWireRecord>(Record());
  const BusWireViewState view = BusWireView();
  const int selection = FieldRecords().currentBusWireGroup;
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), "BusWireGroupsBox", listDialog, BusWireGroupsDlgProc, 0);
  if (result != 1) {
    Record() = *GroupsCopy();
    BusWireView() = view;
    FieldRecords().currentBusWireGroup = selection;
  }
  GroupsCopy().reset();
  BusWireGroupOrderRebuild();
  return static_cast<int>(result);
}

}  // namespace modulelib
