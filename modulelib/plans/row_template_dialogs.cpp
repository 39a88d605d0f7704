// The terminal strip function template dialogs: "TerminalPatternBox" with the places
// and their template relation, and "TerminalStandardBox" with the lettered templates.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "cp1250.h"
#include "frame/module_shell.h"
#include "plans/mounting_places.h"
#include "plans/place_dialogs.h"
#include "plans/report_lists.h"
#include "plans/row_templates.h"
#include "win32_commctrl.h"
#include "win32_user.h"
#include "win32_user_commctrl.h"

namespace {

constexpr int kPlaceList = 10201, kMarkText = 13107, kClear = 1513, kCopy = 1515, kStore = 32101, kApply = 32102;
constexpr int kTemplateList = 1651;
constexpr int kNewTemplateRow = 32000;

// What the pattern dialog started from.
struct PatternRun {
  std::vector<PlaceRecord> backup;
};

bool RecordsDiffer(const PatternRun& run) {
  const PlaceStore& s = Places();
  return static_cast<size_t>(s.count) != run.backup.size() ||
         std::memcmp(run.backup.data(), s.records.data(), sizeof(PlaceRecord) * run.backup.size()) != 0;
}

std::vector<int> SelectedPlaces(HWND dialog) {
  std::vector<int> places;
  HWND list = GetDlgItem(dialog, kPlaceList);
  const std::vector<int> order = PlaceOrderList();
  for (int row = ListView_GetNextItem(list, -1, LVNI_SELECTED); row >= 0; row = ListView_GetNextItem(list, row, LVNI_SELECTED))
    if (row < static_cast<int>(order.size())) places.push_back(order[row]);
  return places;
}

void PlaceRowsFill(HWND dialog) {
  HWND list = GetDlgItem(dialog, kPlaceList);
  ListView_DeleteAllItems(list);
  const std::vector<int> order = PlaceOrderList();
  for (size_t row = 0; row < order.size(); ++row) {
    const PlaceRecord& r = Places().records[order[row]];
    std::vector<std::string> texts;
    for (int c = 0; c < 6; ++c) texts.push_back(PlaceRowText(r, c));
    texts.push_back(PlaceTemplateMarkText(RowTemplates().marks[order[row]]));
    ReportRowSet(list, static_cast<int>(row), static_cast<int>(row), texts, true);
  }
}

void MarksShow(HWND dialog, const PatternRun& run) {
  PlaceTemplateMarksBuild(dialog);
  PlaceRowsFill(dialog);
  const int index = PlaceEditor().currentPlace - 1;
  SetDlgItemTextA(dialog, kMarkText,
                  index >= 0 && index < Places().count ? PlaceTemplateMarkText(RowTemplates().marks[index]).c_str() : " -");
  EnableWindow(GetDlgItem(dialog, IDOK), RecordsDiffer(run));
}

INT_PTR CALLBACK TerminalPatternDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* run = reinterpret_cast<PatternRun*>(GetWindowLongPtrA(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      run = reinterpret_cast<PatternRun*>(lParam);
      static const char* const titles[7] = {"Mező"_cp, "Név"_cp, "Leírás"_cp, "Állapot"_cp, "Kivitel", "Védettség"_cp, "Sablon"};
      static const int widths[7] = {75, 95, 240, 90, 80, 40, 56};
      ReportColumnsMake(GetDlgItem(dialog, kPlaceList), titles, widths, 7);
      MarksShow(dialog, *run);
      return TRUE;
    }
    case WM_COMMAND: {
      const int control = LOWORD(wParam);
      const PlaceRecord* current =
          PlaceEditor().currentPlace >= 1 && PlaceEditor().currentPlace <= Places().count
              ? &Places().records[PlaceEditor().currentPlace - 1] : nullptr;
      switch (control) {
        case kClear:
          for (int index : SelectedPlaces(dialog)) PlaceFunctionsClear(Places().records[index]);
          MarksShow(dialog, *run);
          return TRUE;
        case kCopy: {
          if (!current) return TRUE;
          const PlaceRecord source = *current;
          char texts[kPlaceRails][38] = {};
          for (int k = 0; k < kPlaceRails; ++k) std::memcpy(texts[k], source.railEntry[k], kRowFunctionChars);
          for (int index : SelectedPlaces(dialog))
            if (index != PlaceEditor().currentPlace - 1) PlaceFunctionsTake(Places().records[index], texts);
          MarksShow(dialog, *run);
          return TRUE;
        }
        case kStore:
        case kApply:
          TerminalStandardBoxRun(dialog, control == kStore ? 1 : 0);
          MarksShow(dialog, *run);
          return TRUE;
        case IDOK: EndDialog(dialog, 1); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
      }
      break;
    }
  }
  return FALSE;
}

void TemplateRowsFill(HWND dialog) {
  HWND box = GetDlgItem(dialog, kTemplateList);
  SendMessageA(box, LB_RESETCONTENT, 0, 0);
  const RowTemplateState& s = RowTemplates();
  const RowTemplateSet* set = s.working.get();
  if (!set) return;
  for (int t = 0; t < set->count; ++t) {
    std::string row = std::string("Sablon: ") + static_cast<char>('A' + t) + "  ";
    for (int k = 0; k < kPlaceRails; ++k)
      if (set->templates[t][k][0]) row += std::to_string(k + 1) + ".léc:"_cp.c_str() + std::string(set->templates[t][k]) + "  ";
    const LRESULT at = SendMessageA(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
    SendMessageA(box, LB_SETITEMDATA, static_cast<WPARAM>(at), t);
  }
  if (!s.selectionMode && set->count >= 1 && set->count < kRowTemplates && ActivePlaceFunctionsStorable()) {
    const LRESULT at = SendMessageA(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Új sablon megadása. /Double, Insert/...."_cp.c_str()));
    SendMessageA(box, LB_SETITEMDATA, static_cast<WPARAM>(at), kNewTemplateRow);
  }
  if (s.selectionMode && set->count > 0) SendMessageA(box, LB_SETCURSEL, static_cast<WPARAM>(s.current), 0);
  EnableWindow(GetDlgItem(dialog, IDOK), s.selectionMode ? set->count > 0 : RowTemplatesChanged());
}

INT_PTR CALLBACK TerminalStandardDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      RowTemplateState& s = RowTemplates();
      const int count = s.working ? s.working->count : 0;
      s.current = std::max(0, std::min(s.current, count - 1));
      TemplateRowsFill(dialog);
      return TRUE;
    }
    case WM_COMMAND: {
      const int control = LOWORD(wParam), code = HIWORD(wParam);
      if (control == kTemplateList && code == LBN_SELCHANGE) {
        RowTemplateState& s = RowTemplates();
        const LRESULT at = SendDlgItemMessageA(dialog, kTemplateList, LB_GETCURSEL, 0, 0);
        const LRESULT data = at >= 0 ? SendDlgItemMessageA(dialog, kTemplateList, LB_GETITEMDATA, static_cast<WPARAM>(at), 0) : -1;
        if (data == kNewTemplateRow) {
          RowTemplateAppend();
          TemplateRowsFill(dialog);
        } else if (data >= 0 && s.working && data < s.working->count) {
          s.current = static_cast<int>(data);
        } else {
          MessageBeep(MB_OK);
        }
        EnableWindow(GetDlgItem(dialog, IDOK), s.selectionMode ? s.working && s.working->count > 0 : RowTemplatesChanged());
        return TRUE;
      }
      if (control == kStore) {
        RowTemplatesWrite(0);
        return TRUE;
      }
      if (control == kApply) {
        RowTemplatesRead(0);
        TemplateRowsFill(dialog);
        return TRUE;
      }
      if (control == IDOK || control == IDCANCEL) {
        EndDialog(dialog, control == IDOK ? 1 : 0);
        return TRUE;
      }
      break;
    }
  }
  return FALSE;
}

}  // namespace

int TerminalStandardBoxRun(HWND patternDialog, int store) {
  RowTemplateState& s = RowTemplates();
  if (!s.working || !s.copy) return 0;
  s.selectionMode = store ? 0 : 1;
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), "TerminalStandardBox", patternDialog, TerminalStandardDlgProc, 0);
  if (result == 1 && RowTemplatesChanged()) {
    RowTemplatesWrite(1);
    *s.copy = *s.working;
  } else {
    *s.working = *s.copy;
    if (result != 1) return 0;
  }
  if (s.selectionMode && s.working->count > 0 && s.current >= 0 && s.current < s.working->count)
    for (int index : SelectedPlaces(patternDialog)) PlaceFunctionsTake(Places().records[index], s.working->templates[s.current]);
  return static_cast<int>(result);
}

int TerminalPatternBoxRun(HWND placeDialog) {
  PatternRun run;
  const PlaceStore& s = Places();
  run.backup.assign(s.records.begin(), s.records.begin() + s.count);
  const PlaceEditState kept = PlaceEditor();
  RowTemplatesRead(1);
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), "TerminalPatternBox", placeDialog, TerminalPatternDlgProc,
                      reinterpret_cast<LPARAM>(&run));
  if (result == 1) {
    if (RecordsDiffer(run)) PlaceEditor().changed = 1;
  } else {
    std::copy(run.backup.begin(), run.backup.end(), Places().records.begin());
  }
  const int changed = PlaceEditor().changed;
  PlaceEditor() = kept;
  PlaceEditor().changed = changed;
  PlaceOrderIndexBuild();
  return result == 1 ? 1 : 0;
}
