// The page cable mark searches and their dialogs, and the Escape poll of long loops.
#include "cablesearch/cable_mark_search.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "cables/core_marks.h"
#include "cp1250.h"
#include "raster/base/module_run.h"
#include "frame/module_shell.h"
#include "logical/logical_page.h"
#include "plandata/field_groups.h"
#include "plans/field_group_dialogs.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "stores/project_records.h"
#include "toolbar_state.h"
#include "volmarkmain.h"
#include "window_redraw.h"
#include "raster/wires/marks.h"
#include "ui/wirograph_command_ids.h"

using namespace modulekit;
using namespace modulelib;

namespace circuit {

namespace {

constexpr int kEscapeText = 1670;
constexpr int kSignList = 22021;
constexpr int kClearMarks = 26018;
constexpr int kHelpButton = 2082;
constexpr int kFieldText = 10202;
constexpr int kFieldChoose = 1616;
constexpr int kSignCheck = 26104;
constexpr int kSignPreview = 26115;
constexpr int kMarkKind = 7;
constexpr int kQuestionBase = 800;   // 801-806 by kind

// The check box, preview button and command of kinds 1-5, and the command of kind 6.
struct KindControls {
  int check, preview, command;
};
constexpr KindControls kKindControls[5] = {
    {26101, 26112, 26004}, {26103, 26114, 26006}, {26102, 26113, 26005}, {26105, 26116, 26008}, {26106, 26117, 26009}};
constexpr int kSignCommand = IDM_WIROGRAPH_CORES_BY_SIGN;

CableMarkSearchState g_state;
ToolTipList g_tips;

const char* PresentText() { return "Van......"_cp; }
const char* AbsentText() { return "Nincs......."_cp; }

void HelpShow(int topic) {
  HtmlHelpA(GetDesktopWindow(), raster::CircuitRun().helpFile, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(topic));
}

// The cable field of a mark: the current field when the cell names none.
int MarkField(int column, int row) {
  const int field = logical::LogicalCellReferenceField(column, row);
  return field > 0 ? field : FieldUnit().currentField;
}

bool KindHit(int kind, int sign, int field, int chosen, int column, int row) {
  const CoreMarkCell mark = CoreMarkCellRead(column, row);
  const int markField = MarkField(column, row);
  switch (kind) {
    case 1: return mark.cableByHand;
    case 2: return mark.coreByHand;
    case 3: return mark.signByHand;
    case 4: return markField == field;
    case 5: return chosen == -1 ? markField != field : markField == chosen;
    case 6: return mark.sign == sign + 1;
    default: return false;
  }
}

bool Present(int kind) {
  const CableMarkPresence& p = g_state.presence;
  if (kind >= 1 && kind <= 5) return p.kind[kind - 1];
  if (kind == 6) return g_state.sign >= 0 && g_state.sign < kMarkSearchSigns && p.sign[g_state.sign];
  return false;
}

int Question(HWND owner, int kind, int type) {
  return VolmarkBoxQuestion(owner, ModuleResourceInstance(), kQuestionBase + kind, "", MB_ICONHAND, type);
}

void SignCheckShow(HWND dialog) {
  const bool present = Present(6);
  CheckDlgButton(dialog, kSignCheck, present ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemTextA(dialog, kSignCheck, present ? PresentText() : AbsentText());
  EnableWindow(GetDlgItem(dialog, kSignPreview), present);
}

void DataSearchOpen(HWND dialog) {
  const HWND list = GetDlgItem(dialog, kSignList);
  const int stops[] = {12};
  SendMessageA(list, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(stops));
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  int firstPresent = -1;
  for (int s = 0; s < kMarkSearchSigns; ++s) {
    char text[32] = "";
    NumberToLetterCode(s, 1, text, sizeof text);
    if (g_state.presence.sign[s]) {
      std::strcat(text, "\t-> ");
      std::strcat(text, PresentText());
      if (firstPresent < 0) firstPresent = s;
    }
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  }
  for (int k = 1; k <= 5; ++k) {
    const KindControls& c = kKindControls[k - 1];
    const bool present = g_state.presence.kind[k - 1];
    CheckDlgButton(dialog, c.check, present ? BST_CHECKED : BST_UNCHECKED);
    if (present) SetDlgItemTextA(dialog, c.check, PresentText());
    EnableWindow(GetDlgItem(dialog, c.preview), present);
  }
  if (firstPresent >= 0) {
    SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(firstPresent), 0);
    g_state.sign = firstPresent;
  }
  SignCheckShow(dialog);
  SetToolTipWindow(&g_tips, dialog, kClearMarks, 4801, 0);
  const int tipIds[][2] = {{26112, 4806}, {26113, 4807}, {26114, 4808}, {26116, 4809}, {26117, 4810}, {26115, 4811}};
  for (const auto& tip : tipIds) SetToolTipWindow(&g_tips, dialog, tip[0], tip[1], 0);
}

// A kind's command: closes with OK when the page has it; else the question, whose "yes"
// closes without a search.
void KindCommand(HWND dialog, int kind) {
  if (Present(kind)) {
    g_state.kind = kind;
    EndDialog(dialog, IDOK);
    return;
  }
  if (Question(dialog, kind, MB_YESNO) == IDYES) {
    g_state.kind = -1;
    EndDialog(dialog, IDCANCEL);
  }
}

// The tooltip and help messages both search dialogs answer alike; true when handled.
bool CommonMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, int helpTopic, INT_PTR* result) {
  *result = FALSE;
  switch (message) {
    case WM_SETCURSOR: CallToolTipWindow(&g_tips, dialog, wParam, lParam); return true;
    case WM_TIMER:
      if (wParam != TOOLTIP_TIMER) return true;
      CallTimerToolTipWindow(&g_tips, dialog);
      *result = TRUE;
      return true;
    case WM_MOUSEACTIVATE: CloseToolTipWindow(&g_tips, dialog); return true;
    case WM_HELP:
      HelpShow(helpTopic);
      *result = TRUE;
      return true;
    case WM_DESTROY: DestroyToolTipWindow(&g_tips, dialog); return true;
    default: return false;
  }
}

INT_PTR CALLBACK DataSearchDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  const int helpTopic = static_cast<int>(GetWindowLongPtrA(dialog, GWLP_USERDATA));
  INT_PTR result = FALSE;
  if (CommonMessage(dialog, message, wParam, lParam, helpTopic, &result)) return result;
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongPtrA(dialog, GWLP_USERDATA, lParam);
      DataSearchOpen(dialog);
      return TRUE;
    case WM_COMMAND: break;
    default: return FALSE;
  }
  const int id = LOWORD(wParam), code = HIWORD(wParam);
  if (id == kSignList) {
    const int chosen = static_cast<int>(SendDlgItemMessageA(dialog, kSignList, LB_GETCURSEL, 0, 0));
    if (code == LBN_SELCHANGE) {
      if (chosen < 0 || chosen >= kMarkSearchSigns) {
        MessageBeep(0);
        return TRUE;
      }
      if (g_state.presence.sign[chosen]) g_state.sign = chosen;
      SignCheckShow(dialog);
    } else if (code == LBN_DBLCLK && chosen >= 0 && chosen < kMarkSearchSigns) {
      if (g_state.presence.sign[chosen]) {
        g_state.sign = chosen;
        g_state.kind = 6;
        EndDialog(dialog, IDOK);
      } else {
        Question(dialog, 6, MB_OK);
      }
    }
    return TRUE;
  }
  for (int k = 1; k <= 5; ++k) {
    const KindControls& c = kKindControls[k - 1];
    if (id == c.command) {
      KindCommand(dialog, k);
      return TRUE;
    }
    if (id == c.preview) {
      if (Present(k)) CableMarkSearch(k, g_state.sign, g_state.field, g_state.chosenField);
      return TRUE;
    }
  }
  switch (id) {
    case kSignCommand: KindCommand(dialog, 6); return TRUE;
    case kSignPreview:
      if (Present(6)) CableMarkSearch(6, g_state.sign, g_state.field, g_state.chosenField);
      return TRUE;
    case kClearMarks: raster::ClearMarksAndRedraw(1); return TRUE;
    case kHelpButton: HelpShow(helpTopic); return TRUE;
    case IDOK:
    case IDCANCEL:
      g_state.kind = -1;
      EndDialog(dialog, IDCANCEL);
      return TRUE;
    default: return FALSE;
  }
}

void FieldSearchTexts(HWND dialog) {
  char text[64] = "";
  if (g_state.chosenField >= 1 && g_state.chosenField <= kFieldSlots) {
    AppendFieldPrefix(text);
    const size_t used = std::strlen(text);
    std::snprintf(text + used, sizeof text - used, "%.17s", ProjectFieldNames().designation[g_state.chosenField - 1]);
  } else {
    std::strcpy(text, " - -");
  }
  SetDlgItemTextA(dialog, kFieldText, text);
  const bool present = g_state.presence.kind[4];
  CheckDlgButton(dialog, 26106, present ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemTextA(dialog, 26106, present ? PresentText() : AbsentText());
  EnableWindow(GetDlgItem(dialog, 26116), present);
  CheckDlgButton(dialog, 26105, g_state.chosenField < 0 ? BST_CHECKED : BST_UNCHECKED);
  EnableWindow(GetDlgItem(dialog, 26105), g_state.chosenField >= 0);
}

void FieldSearchPresence() {
  g_state.presence = CableMarkPresenceScan(FieldUnit().currentField, g_state.chosenField);
}

void FieldSearchChoose(HWND dialog) {
  const int current = FieldUnit().currentField;
  const int start = g_state.lastChosenField > 0 ? g_state.lastChosenField : current;
  const int field = FieldSelectDlg(dialog, 2, 0, start);
  if (field < 1) return;
  g_state.chosenField = field == current ? -1 : field;
  if (g_state.chosenField > 0) g_state.lastChosenField = g_state.chosenField;
  FieldSearchPresence();
  FieldSearchTexts(dialog);
}

INT_PTR CALLBACK FieldSearchDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  INT_PTR result = FALSE;
  if (CommonMessage(dialog, message, wParam, lParam, 127, &result)) return result;
  switch (message) {
    case WM_INITDIALOG:
      FieldSearchPresence();
      FieldSearchTexts(dialog);
      SetToolTipWindow(&g_tips, dialog, kClearMarks, 4801, 0);
      SetToolTipWindow(&g_tips, dialog, kFieldChoose, 4803, 0);
      SetToolTipWindow(&g_tips, dialog, 26116, 4812, 0);
      SetToolTipWindow(&g_tips, dialog, 26009, 4812, 0);
      return TRUE;
    case WM_COMMAND: break;
    default: return FALSE;
  }
  switch (LOWORD(wParam)) {
    case kFieldChoose: FieldSearchChoose(dialog); return TRUE;
    case 26105:
      if (g_state.chosenField >= 0) {
        g_state.chosenField = -1;
      } else if (g_state.lastChosenField > 0) {
        g_state.chosenField = g_state.lastChosenField;
      } else {
        FieldSearchChoose(dialog);
        return TRUE;
      }
      FieldSearchPresence();
      FieldSearchTexts(dialog);
      return TRUE;
    case 26116:
      if (g_state.presence.kind[4]) CableMarkSearch(5, -1, FieldUnit().currentField, g_state.chosenField);
      return TRUE;
    case 26009:
      if (g_state.presence.kind[4]) {
        g_state.kind = 5;
        EndDialog(dialog, IDOK);
      } else if (Question(dialog, 5, MB_YESNO) == IDYES) {
        EndDialog(dialog, IDCANCEL);
      }
      return TRUE;
    case kClearMarks: raster::ClearMarksAndRedraw(1); return TRUE;
    case kHelpButton: HelpShow(127); return TRUE;
    case IDOK:
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
    default: return FALSE;
  }
}

}  // namespace

CableMarkSearchState& CableMarkSearchCurrent() { return g_state; }

CableMarkPresence CableMarkPresenceScan(int field, int chosen) {
  CableMarkPresence p;
  const int current = FieldUnit().currentField;
  for (int row = 0; row < logical::kLogicalRows; ++row) {
    for (int column = 0; column < logical::kLogicalColumns; ++column) {
      if (!CellIsCoreMark(column, row)) continue;
      const CoreMarkCell mark = CoreMarkCellRead(column, row);
      const int markField = MarkField(column, row);
      if (mark.cableByHand) p.kind[0] = true;
      if (mark.coreByHand) p.kind[1] = true;
      if (mark.signByHand) p.kind[2] = true;
      if (markField == field) p.kind[3] = true;
      if (chosen == -1 ? markField != current : markField == chosen) p.kind[4] = true;
      if (mark.sign >= 1 && mark.sign <= kMarkSearchSigns) p.sign[mark.sign - 1] = true;
    }
  }
  return p;
}

int CableMarkSearch(int kind, int sign, int field, int chosenField) {
  int found = 0;
  for (int row = 0; row < logical::kLogicalRows; ++row) {
    for (int column = 0; column < logical::kLogicalColumns; ++column) {
      if (!CellIsCoreMark(column, row) || !KindHit(kind, sign, field, chosenField, column, row)) continue;
      raster::DrawMarkLine(column, row + 1, column + 1, row - 1, 0, 1.25, 2.5, -1.25, 1, 0, 1);
      raster::AddMarkAtRaster(kMarkKind, column, row);
      ++found;
    }
  }
  WindowRedraw();
  return found;
}

INT_PTR CableMarkSearchDialogRun(HWND owner, int command) {
  if (command == IDM_WIROGRAPH_OTHER_FIELD_CABLES) {
    const int kept = g_state.chosenField;
    g_state.chosenField = -1;
    const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "KabelMezoKeresesBox", owner, FieldSearchDlgProc, 0);
    const int chosen = g_state.chosenField;
    if (result != IDOK) g_state.chosenField = kept;
    else g_state.chosenField = chosen;
    return result;
  }
  const bool breaks = command == IDM_WIROGRAPH_CORES_BY_SIGN;
  return DialogBoxParamA(ModuleResourceInstance(), breaks ? "KabelToresKeresesBox" : "KabelAdatKeresesBox", owner,
                         DataSearchDlgProc, breaks ? 126 : 125);
}

void CableMarkSearchReset() {
  g_state.kind = -1;
  g_state.sign = -1;
  g_state.field = FieldUnit().currentField;
  g_state.chosenField = -1;
  g_state.presence = CableMarkPresenceScan(g_state.field, -1);
}

void CableMarkSearchCommand(int command) {
  raster::ClearMarksAndRedraw(0);
  CableMarkSearchReset();
  g_state.kind = -1;
  g_state.sign = -1;
  g_state.field = FieldUnit().currentField;
  g_state.chosenField = -1;
  g_state.presence = CableMarkPresenceScan(g_state.field, -1);
  PressedToolBar(command);
  const HWND main = ModuleMainWindow();
  // The direct commands: their kind, or the message that the page has none.
  struct Direct {
    int command, kind;
  } const direct[] = {{26004, 1}, {26005, 3}, {26006, 2}, {26008, 4}};
  for (const Direct& d : direct) {
    if (command != d.command) continue;
    if (g_state.presence.kind[d.kind - 1])
      CableMarkSearch(d.kind, -1, g_state.field, -1);
    else
      Question(main, d.kind, MB_OK);
    EnabledToolBarAll();
    return;
  }
  if (command == IDM_WIROGRAPH_CABLE_DATA_SEARCH || command == IDM_WIROGRAPH_CORES_BY_SIGN ||
      command == IDM_WIROGRAPH_OTHER_FIELD_CABLES) {
    if (CableMarkSearchDialogRun(main, command) == IDOK && g_state.kind > 0) {
      const int field = g_state.kind == 5 ? FieldUnit().currentField : g_state.field;
      CableMarkSearch(g_state.kind, g_state.sign, field, g_state.chosenField);
    }
  }
  EnabledToolBarAll();
}

}  // namespace circuit
