// The plan data dialog and the own title block names dialog.
#include "plans/plan_data_dialog.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "frame/dialog_pos.h"
#include "frame/file_beside.h"
#include "frame/frame_tools.h"
#include "frame/list_ctrl.h"
#include "moduleentry/dialog_tips.h"
#include "moduleentry/list_editors.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "volmarkmain.h"
#include "window_redraw.h"
#include "frame/ell.h"
#include "frame/combo_history.h"
#include "moduleentry/module_entry.h"
#include "plandata/stamp.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/record_text.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int kNumber = 12001, kCode = 12002, kDate = 12003, kName = 12004, kKind = 12005,
              kType = 12006, kList = 12007, kMark = 12010, kEntryDate = 12011,
              kDesigner = 12012, kBoss = 12013, kController = 12014, kContent = 12015,
              kAdd = 12017, kDelete = 12018, kToday = 32101, kSourceUser = 32110,
              kSourceField = 32112, kUseOwn = 32120, kOwnNames = 32121;
constexpr const char* kPlanHistories = "TervNevLista.ini";
constexpr const char* kNameHistories = "PlansName.Ini";
constexpr int kColumns = 6;
constexpr int kDefaultWidths = 1006, kHelpCommand = 2082;
constexpr int kPlanDataHelpTopic = 300, kOwnNamesHelpTopic = 305;
// The revision list's columns: their titles are strings 12121.. of the module.
constexpr int kFirstTitle = 12121;
constexpr int32_t kDefaultColumnWidths[kColumns] = {40, 80, 110, 110, 110, 220};
// Where boss and controller of a new revision come from, kept in the project settings
// behind the contents table's settings.
constexpr size_t kRevisionNameSourceAt = 3933 + 182;
static_assert(offsetof(ProjectSettingsRecord, module3933) == 3933);
static_assert(kRevisionNameSourceAt < offsetof(ProjectSettingsRecord, module3933) + sizeof ProjectSettingsRecord::module3933);

ListControlDesc& RevisionListRecord() {
  static ListControlDesc record =
      ListCtrlRecordMake("SetPlanDataList", kColumns, kFirstTitle, 12007, kDefaultColumnWidths);
  return record;
}

struct DialogRun {
  HWND list = nullptr;
  ToolTipList tips{};
  bool dragging = false;
};
DialogRun g_run;
// Each revision column's control and the width of its text.
constexpr int kEntryControls[kColumns] = {kMark, kEntryDate, kDesigner, kBoss, kController, kContent};

PlanDataDialogState& D() { return PlanDataDialog(); }
int Count() {
  const int n = D().copy.revisionCount;
  return n < 0 ? 0 : n > kPlanRevisionMaximum ? kPlanRevisionMaximum : n;
}
bool EditAllowed() { return FieldUnit().fieldWritable != 0; }

char* EntryText(PlanRevisionEntry& e, int column, size_t* size) {
  char* fields[kColumns] = {e.mark, e.date, e.designer, e.boss, e.controller, e.content};
  const size_t sizes[kColumns] = {sizeof e.mark, sizeof e.date, sizeof e.designer,
                                  sizeof e.boss, sizeof e.controller, sizeof e.content};
  if (size) *size = sizes[column];
  return fields[column];
}

HWND List(HWND dialog) { return GetDlgItem(dialog, kList); }

void Enable(HWND dialog, int control, bool on) { EnableWindow(GetDlgItem(dialog, control), on); }

// Reads a control into a text field; true when the field changed.
bool ReadInto(HWND dialog, int control, char* field, size_t size) {
  char text[128] = {};
  GetDlgItemTextA(dialog, control, text, static_cast<int>(size));
  text[size - 1] = 0;
  if (std::strncmp(field, text, size) == 0) return false;
  std::memset(field, 0, size);
  std::memcpy(field, text, std::strlen(text));
  return true;
}

void HistoryButton(HWND dialog, int button) {
  // Remove (even id) and add (odd id) buttons of the histories, each after its combo box.
  struct History { int remove, combo; const char* section; const char* file; };
  static const History histories[] = {{32102, kName, "TervNev", kPlanHistories},
                                      {32104, kKind, "TervFajta", kPlanHistories},
                                      {32106, kType, "TervTipus", kPlanHistories},
                                      {32108, kContent, "Valtozasok", kPlanHistories}};
  for (const History& h : histories) {
    if (button == h.remove) ComboHistoryRemoveText(dialog, h.combo, h.section, h.file, 30, nullptr);
    if (button == h.remove + 1) ComboHistoryWrite(dialog, h.combo, h.section, h.file, 30, nullptr);
  }
}

void OwnCheckRefresh(HWND dialog) {
  const int32_t flags = D().copy.own.flags;
  Enable(dialog, kUseOwn, (flags & 6) != 0 && EditAllowed());
  CheckDlgButton(dialog, kUseOwn, (flags & 1) ? BST_CHECKED : BST_UNCHECKED);
}

void PlanDataInit(HWND dialog) {
  SetDlgSysMenu(dialog);
  g_run.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &RevisionListRecord(), kUserListIni);
  HWND list = List(dialog);
  struct Limit { int control; int chars; };
  static const Limit limits[] = {{kNumber, 24}, {kCode, 24}, {kDate, 15}, {kMark, 3}, {kEntryDate, 15},
                                 {kDesigner, 30}, {kBoss, 30}, {kController, 30}};
  for (const Limit& l : limits) SendDlgItemMessageA(dialog, l.control, EM_LIMITTEXT, static_cast<WPARAM>(l.chars), 0);
  for (int combo : {kName, kKind, kType, kContent}) SendDlgItemMessageA(dialog, combo, CB_LIMITTEXT, 72, 0);
  SetModulRc(ModuleResourceInstance());
  for (int control : {32102, 32104, 32106, 32108}) SetToolTipWindow(&g_run.tips, dialog, control, 15002, 1);
  for (int control : {32103, 32105, 32107, 32109}) SetToolTipWindow(&g_run.tips, dialog, control, 15001, 1);
  SetToolTipWindow(&g_run.tips, dialog, kOwnNames, 261, 0);
  ComboHistoryLoad(dialog, kName, "TervNev", kPlanHistories);
  ComboHistoryLoad(dialog, kKind, "TervFajta", kPlanHistories);
  ComboHistoryLoad(dialog, kType, "TervTipus", kPlanHistories);
  ComboHistoryLoad(dialog, kContent, "Valtozasok", kPlanHistories);
  const PlanDataRecord& r = D().copy;
  SetDlgItemTextA(dialog, kNumber, r.drawingNumber);
  SetDlgItemTextA(dialog, kCode, r.drawingCode);
  SetDlgItemTextA(dialog, kDate, r.date);
  SetDlgItemTextA(dialog, kName, r.planName);
  SetDlgItemTextA(dialog, kKind, r.planKind);
  SetDlgItemTextA(dialog, kType, r.planType);
  RevisionEntryShow(dialog, -1);
  RevisionListFill(list, D().selected);
  OwnCheckRefresh(dialog);
}

// A typed text goes into the selected entry and its cell at once.
void EntryTyped(HWND dialog, int control) {
  const int row = D().selected;
  if (row < 0 || row >= Count()) return;
  for (int c = 0; c < kColumns; ++c) {
    if (kEntryControls[c] != control) continue;
    size_t size = 0;
    char* field = EntryText(D().copy.revisions[row], c, &size);
    if (ReadInto(dialog, control, field, size)) D().changed = 1;
    ListView_SetItemText(List(dialog), row, c, field);
  }
}

bool PlanDataOk(HWND dialog) {
  PlanDataRecord& r = D().copy;
  struct Text { int control; char* field; size_t size; };
  const Text texts[] = {{kNumber, r.drawingNumber, sizeof r.drawingNumber},
                        {kCode, r.drawingCode, sizeof r.drawingCode},
                        {kDate, r.date, sizeof r.date},
                        {kName, r.planName, sizeof r.planName},
                        {kKind, r.planKind, sizeof r.planKind},
                        {kType, r.planType, sizeof r.planType}};
  for (const Text& t : texts)
    if (ReadInto(dialog, t.control, t.field, t.size)) D().changed = 1;
  RevisionEditsStore(dialog);
  if (std::memcmp(&r.own, &PlanData().record.own, sizeof r.own) != 0) D().changed = 1;
  return true;
}

}  // namespace

PlanDataUser PlanDataUserGet() {
  PlanDataUser user;
  user.revisionNameSource = PlanRevisionNameSource();
  const Ell* ell = ModuleEll();
  if (!ell) return user;
  const EllIdentification& id = ell->Identification;
  auto take = [](char (&to)[31], const char (&from)[26]) {
    std::snprintf(to, sizeof to, "%.*s", static_cast<int>(sizeof from), from);
  };
  take(user.name, id.UserName);
  take(user.boss, id.Boss);
  take(user.firstDesigner, id.FirstDesigner);
  take(user.controller, id.Controller);
  take(user.editor, id.Editor);
  return user;
}

uint8_t& PlanRevisionNameSource() {
  uint8_t& source = reinterpret_cast<uint8_t*>(&CurrentProjectSettings())[kRevisionNameSourceAt];
  // A settings file that never held it: the user's own names.
  if (source > 2) source = 0;
  return source;
}

PlanDataDialogState& PlanDataDialog() {
  static PlanDataDialogState state;
  return state;
}

INT_PTR PlanDataListBox(HWND owner, int redraw, const char* file) {
  D().copy = PlanData().record;
  D().changed = 0;
  D().selected = -1;
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "PecsetDialogBox", owner,
                                         PlanDataListDlgProc, 0);
  if (result == IDOK && D().changed) {
    const PlanDataRecord before = PlanData().record;
    PlanData().record = D().copy;
    if (SavePlanDataList() != 0) {
      // Nothing was stored: the record shows what the file holds, the designer learns
      // which file refused it, and the caller takes no texts from it.
      PlanData().record = before;
      D().changed = 0;
      std::string path = file ? file : "";
      if (!file && PlanData().address.unit == FieldUnit().unit) {
        char field[kFieldPathSize];
        FieldFilePathMake("Mezo", ".Dat", field);
        path = field;
      }
      FileWriteFailureTell(owner, path, ERROR_WRITE_FAULT);
      return 0;
    }
    if (redraw) {
      StampRevisionFieldsBind();
      FastWindowRedraw();
    }
  }
  return result;
}

void RevisionEntryShow(HWND dialog, int index) {
  const bool edit = EditAllowed();
  const int count = Count();
  Enable(dialog, kAdd, count < kPlanRevisionMaximum && edit);
  for (int control : {kMark, kEntryDate, kDesigner, kBoss, kController, kContent, kDelete, 32108, 32109})
    Enable(dialog, control, count > 0 && edit);
  Enable(dialog, IDOK, edit);
  for (int control : {kNumber, kCode, kDate, kName, kKind, kType, 32101, 32102, 32103, 32104,
                      32105, 32106, 32107})
    Enable(dialog, control, edit);
  for (int source = 0; source < 3; ++source)
    CheckDlgButton(dialog, kSourceUser + source,
                   PlanDataUserGet().revisionNameSource == source ? BST_CHECKED : BST_UNCHECKED);
  if (index < 0 || index >= count) index = count - 1;
  D().selected = index;
  for (int c = 0; c < kColumns; ++c) {
    const char* text = "?";
    if (index >= 0) text = EntryText(D().copy.revisions[index], c, nullptr);
    SetDlgItemTextA(dialog, kEntryControls[c], text);
  }
}

void RevisionListFill(HWND list, int selected) {
  ListView_DeleteAllItems(list);
  PlanDataRecord& r = D().copy;
  for (int i = 0; i < Count(); ++i) {
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    item.iItem = i;
    item.pszText = r.revisions[i].mark;
    ListView_InsertItem(list, &item);
    for (int c = 1; c < kColumns; ++c) ListView_SetItemText(list, i, c, EntryText(r.revisions[i], c, nullptr));
  }
  if (selected >= 0 && selected < Count()) {
    ListView_SetItemState(list, selected, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_EnsureVisible(list, selected, FALSE);
  }
}

void RevisionEditsStore(HWND dialog) {
  const int row = D().selected;
  if (row < 0 || row >= Count()) return;
  for (int c = 0; c < kColumns; ++c) {
    size_t size = 0;
    char* field = EntryText(D().copy.revisions[row], c, &size);
    if (ReadInto(dialog, kEntryControls[c], field, size)) D().changed = 1;
  }
}

void RevisionListSelect(HWND dialog, int row) {
  if (row < 0 || row >= Count()) {
    MessageBeep(MB_OK);
    return;
  }
  const int previous = D().selected;
  RevisionEditsStore(dialog);
  if (previous >= 0 && previous < Count())
    for (int c = 0; c < kColumns; ++c)
      ListView_SetItemText(List(dialog), previous, c, EntryText(D().copy.revisions[previous], c, nullptr));
  RevisionEntryShow(dialog, row);
}

void RevisionEntryAdd(HWND dialog) {
  RevisionEditsStore(dialog);
  const PlanDataUser user = PlanDataUserGet();
  const int source = user.revisionNameSource;
  // Boss (4) and controller (1) of the chosen header, or the user's own.
  const char* boss = source == 0 ? user.boss : StampHeaderName(source - 1, 4);
  const char* controller = source == 0 ? user.controller : StampHeaderName(source - 1, 1);
  char today[32];
  PlanDateToday(today, sizeof today);
  if (PlanRevisionAppend(D().copy, today, user.name, boss, controller) != 0) {
    MessageBeep(MB_OK);
    return;
  }
  D().changed = 1;
  RevisionEntryShow(dialog, Count() - 1);
  RevisionListFill(List(dialog), D().selected);
}

void DeletePlanRevisionEntry(HWND dialog, int ask) {
  const int row = D().selected;
  if (row < 0 || row >= Count()) return;
  if (ask && VolmarkBoxQuestion(dialog, ModuleResourceInstance(), 260, D().copy.revisions[row].mark, 32, 4) != IDYES)
    return;
  PlanRevisionRemove(D().copy, row);
  D().changed = 1;
  RevisionEntryShow(dialog, row);
  RevisionListFill(List(dialog), D().selected);
}

namespace {

// A double click on a cell: the entry's edit control of that column takes the text.
void RevisionCellEdit(HWND dialog) {
  if (!EditAllowed()) return;
  HWND list = List(dialog);
  POINT at{};
  GetCursorPos(&at);
  ScreenToClient(list, &at);
  int left = 0;
  for (int c = 0; c < kColumns; ++c) {
    const int width = static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(c), 0));
    if (at.x >= left && at.x < left + width) {
      HWND edit = GetDlgItem(dialog, kEntryControls[c]);
      SetFocus(edit);
      SendMessageA(edit, EM_SETSEL, 0, -1);
      return;
    }
    left += width;
  }
}

}  // namespace

INT_PTR CALLBACK PlanDataListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (DialogToolTipMessage(&g_run.tips, dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG:
      g_run = DialogRun{};
      PlanDataInit(dialog);
      return TRUE;
    case WM_HELP:
      SystemHelpShow(GetDesktopWindow(), "Register", kPlanDataHelpTopic);
      return TRUE;
    case WM_SYSCOMMAND:
      if (LOWORD(wParam) != kDefaultWidths) return FALSE;
      ListCtrlColumnWidthsSet(List(dialog), kDefaultColumnWidths, kColumns);
      return TRUE;
    case WM_DESTROY:
      DestroyToolTipWindow(&g_run.tips, dialog);
      ListCtrlColumnWidthsSave(&g_run.list, &RevisionListRecord(), kUserListIni);
      return TRUE;
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      if (!g_run.dragging) return FALSE;
      int32_t drop = -1;
      if (!ListCtrlDragMessage(dialog, message, wParam, lParam, 1, &drop)) return TRUE;
      g_run.dragging = false;
      // Dropped outside the rows: the entry is taken out, as with the Delete key.
      if (drop < 0) DeletePlanRevisionEntry(dialog, 0);
      return TRUE;
    }
    case WM_NOTIFY: {
      const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header && header->idFrom == kList && header->code == NM_DBLCLK) {
        RevisionCellEdit(dialog);
        return TRUE;
      }
      if (header && header->idFrom == kList && header->code == LVN_BEGINDRAG) {
        if (EditAllowed() && Count() > 0) {
          g_run.dragging = true;
          ListDragBegin(dialog, header->hwndFrom);
        }
        return TRUE;
      }
      if (header && header->idFrom == kList && header->code == LVN_ITEMCHANGED) {
        const NMLISTVIEW* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
        if ((change->uNewState & LVIS_SELECTED) && change->iItem != D().selected)
          RevisionListSelect(dialog, change->iItem);
      }
      if (header && header->idFrom == kList && header->code == LVN_KEYDOWN &&
          reinterpret_cast<const NMLVKEYDOWN*>(lParam)->wVKey == VK_DELETE && EditAllowed())
        DeletePlanRevisionEntry(dialog, 0);
      return TRUE;
    }
    case WM_COMMAND: {
      const int control = LOWORD(wParam);
      const int code = HIWORD(wParam);
      if ((control >= kMark && control <= kController && code == EN_CHANGE) ||
          (control == kContent && (code == CBN_EDITCHANGE || code == CBN_SELCHANGE))) {
        EntryTyped(dialog, control);
        return TRUE;
      }
      if (control >= 32102 && control <= 32109) {
        HistoryButton(dialog, control);
        return TRUE;
      }
      if (control >= kSourceUser && control <= kSourceField) {
        PlanRevisionNameSource() = static_cast<uint8_t>(control - kSourceUser);
        CurrentProjectSettings().changed = 1;
        return TRUE;
      }
      if (control == kHelpCommand) {
        SystemHelpShow(GetDesktopWindow(), "Register", kPlanDataHelpTopic);
        return TRUE;
      }
      switch (control) {
        case kToday: {
          char today[32];
          PlanDateToday(today, sizeof today);
          SetDlgItemTextA(dialog, kDate, today);
          return TRUE;
        }
        case kAdd:
          RevisionEntryAdd(dialog);
          return TRUE;
        case kDelete:
          DeletePlanRevisionEntry(dialog, 1);
          return TRUE;
        case kUseOwn: {
          PlanOwnStampData& own = D().copy.own;
          if (own.flags & 1) {
            PlanOwnStampNamesClear(own);
          } else {
            own.flags |= 1;
          }
          OwnCheckRefresh(dialog);
          return TRUE;
        }
        case kOwnNames:
          if (DialogBoxParamA(ModuleResourceInstance(), "EgyediPecsetDialogBox", dialog,
                              IndividualStampDlgProc, 0) == 1)
            OwnCheckRefresh(dialog);
          return TRUE;
        case IDOK:
          PlanDataOk(dialog);
          EndDialog(dialog, IDOK);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
        default:
          return FALSE;
      }
    }
    default:
      return FALSE;
  }
}

namespace {

constexpr int kOwnDesigner = 2051, kOwnBoss = 2052, kOwnFirst = 2053, kOwnController = 2054,
              kOwnEditor = 2055, kOwnName5 = 32105, kOwnProject = 32120, kOwnField = 32121;

struct OwnField { int control; const char* section; };
constexpr OwnField kOwnFields[8] = {{kOwnBoss, "Boss"},           {kOwnFirst, "FirstDesigner"},
                                    {kOwnController, "Controller"}, {kOwnEditor, "Editor"},
                                    {kOwnName5, "Project_5"},      {kOwnName5 + 1, "Project_6"},
                                    {kOwnName5 + 2, "Project_7"},  {kOwnName5 + 3, "Project_8"}};

char* OwnText(PlanOwnStampData& o, int index) {
  char* texts[8] = {o.boss, o.firstDesigner, o.controller, o.editor,
                    o.names[0], o.names[1], o.names[2], o.names[3]};
  return texts[index];
}

void OwnChecks(HWND dialog) {
  CheckDlgButton(dialog, kOwnProject, (D().own.flags & 2) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kOwnField, (D().own.flags & 4) ? BST_CHECKED : BST_UNCHECKED);
  IndividualStampOkUpdate(dialog, D().own, D().ownAtStart);
}

void OwnInit(HWND dialog) {
  PlanOwnStampData& o = D().own;
  o = D().copy.own;
  if (!o.designer[0]) {
    const PlanDataUser user = PlanDataUserGet();
    RecordTextSet(o.designer, user.name);
    RecordTextSet(o.boss, user.boss);
    RecordTextSet(o.firstDesigner, user.firstDesigner);
    RecordTextSet(o.controller, user.controller);
    RecordTextSet(o.editor, user.editor);
    if (o.designer[0] && o.boss[0] && o.firstDesigner[0] && o.controller[0]) o.flags = 7;
  }
  D().ownAtStart = o;
  const bool writable = ModuleEll() ? ModuleEll()->ProjectWritable != 0 : EditAllowed();
  SetDlgItemTextA(dialog, kOwnDesigner, o.designer);
  for (int i = 0; i < 8; ++i) {
    ComboHistoryLoad(dialog, kOwnFields[i].control, kOwnFields[i].section, kNameHistories);
    SetDlgItemTextA(dialog, kOwnFields[i].control, OwnText(o, i));
    Enable(dialog, kOwnFields[i].control, writable);
    Enable(dialog, 32201 + i, writable);
    Enable(dialog, 32301 + i, writable);
  }
  OwnChecks(dialog);
}

}  // namespace

void IndividualStampOkUpdate(HWND dialog, const PlanOwnStampData& working,
                             const PlanOwnStampData& atStart) {
  Enable(dialog, IDOK, PlanOwnStampOkAllowed(working, atStart));
}

INT_PTR CALLBACK IndividualStampDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  static ToolTipList tips{};
  if (DialogToolTipMessage(&tips, dialog, message, wParam, lParam)) return TRUE;
  if (message == WM_INITDIALOG) {
    OwnInit(dialog);
    SetModulRc(ModuleResourceInstance());
    for (int i = 0; i < 8; ++i) {
      SetToolTipWindow(&tips, dialog, 32201 + i, 15002, 1);
      SetToolTipWindow(&tips, dialog, 32301 + i, 15001, 1);
    }
    return TRUE;
  }
  if (message == WM_HELP || (message == WM_COMMAND && LOWORD(wParam) == kHelpCommand)) {
    SystemHelpShow(GetDesktopWindow(), "Register", kOwnNamesHelpTopic);
    return TRUE;
  }
  if (message == WM_DESTROY) {
    DestroyToolTipWindow(&tips, dialog);
    return TRUE;
  }
  (void)lParam;
  if (message != WM_COMMAND) return FALSE;
  const int control = LOWORD(wParam);
  const int code = HIWORD(wParam);
  for (int i = 0; i < 8; ++i) {
    if (control == kOwnFields[i].control && (code == CBN_EDITCHANGE || code == CBN_SELCHANGE)) {
      char* field = OwnText(D().own, i);
      ReadInto(dialog, control, field, 31);
      IndividualStampOkUpdate(dialog, D().own, D().ownAtStart);
      return TRUE;
    }
    if (control == 32201 + i) {
      ComboHistoryRemoveText(dialog, kOwnFields[i].control, kOwnFields[i].section, kNameHistories, 30, nullptr);
      return TRUE;
    }
    if (control == 32301 + i) {
      ComboHistoryWrite(dialog, kOwnFields[i].control, kOwnFields[i].section, kNameHistories, 30, nullptr);
      return TRUE;
    }
  }
  switch (control) {
    case kOwnProject:
      D().own.flags ^= 2;
      OwnChecks(dialog);
      return TRUE;
    case kOwnField:
      D().own.flags ^= 4;
      OwnChecks(dialog);
      return TRUE;
    case IDOK:
      PlanOwnStampCommit(D().own);
      D().copy.own = D().own;
      EndDialog(dialog, 1);
      return TRUE;
    case IDCANCEL:
      EndDialog(dialog, 0);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace modulelib
