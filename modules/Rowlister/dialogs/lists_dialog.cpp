// The database lists dialog.
#include "dialogs/lists_dialog.h"

#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "lists/catalogue_walks.h"
#include "cp1250.h"
#include "docoutput/dbase_text_convert.h"
#include "frame/ell.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "frame/worker.h"
#include "dialogs/list_line_settings.h"
#include "base/list_settings.h"
#include "dialogs/list_source_choice.h"
#include "pages/list_unit.h"
#include "jobs/list_worker.h"
#include "moduleentry/dialog_tips.h"
#include "moduleentry/progress_dialogs.h"
#include "plans/error_log.h"
#include "base/rowlister_module_state.h"
#include "datasources/data_sources.h"
#include "datasources/manufacturer_choice.h"
#include "dialogs/picture_list_settings.h"
#include "dialogs/symbol_list_settings.h"
#include "stores/project_data.h"
#include "stores/project_draw_settings.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kBusyMessage = 2;
constexpr int32_t kStopIcon = 16;
constexpr int32_t kHelpContext = 100;
constexpr int kErrorNameLength = 20;

constexpr ListControlRow kRows[] = {
    {2, 16301, 16302, 16303, 26, 4511, 0, false},   {3, 16304, 16305, 16306, 30, 4512, 0, false},
    {4, 16307, 16308, 16309, 34, 4513, 0, false},   {5, 16310, 16311, 16312, 38, 4514, 1, false},
    {6, 16313, 16314, 16315, 42, 4515, 2, false},   {20, 32201, 32301, 32401, 679, 503, 2, false},
    {21, 32202, 0, 32402, 691, 504, 2, true},       {7, 1723, 16317, 1722, 46, 4516, 3, false},
    {8, 16331, 16332, 16333, 50, 4517, 3, false},   {12, 16334, 16335, 16336, 54, 4518, 3, false},
    {16, 16501, 0, 16502, 663, 4525, 3, true},      {9, 16341, 16342, 16343, 58, 4519, 4, false},
    {13, 16344, 16345, 16346, 62, 4520, 4, false},  {17, 16511, 0, 16512, 667, 4526, 4, true},
    {10, 16351, 16352, 16353, 66, 4521, 5, false},  {14, 16354, 16355, 16356, 70, 4522, 5, false},
    {18, 16521, 0, 16522, 671, 4527, 5, true},      {11, 16361, 16362, 16363, 74, 4523, 6, false},
    {15, 16364, 16365, 16366, 78, 4524, 6, false},  {19, 16531, 0, 16532, 675, 4528, 6, true},
};
// The four dBASE lists that step 2 of the update treats alone.
constexpr int32_t kDbfKinds[] = {16, 17, 18, 19};

struct SettingsWordControl {
  int32_t id;
  int offset;
};
constexpr SettingsWordControl kSettingsWords[] = {{1810, 54}, {1811, 58}, {1703, 70}, {1812, 62}, {1705, 66}, {1706, 74}};
constexpr int kWriteLogWord = 66;

ToolTipList g_tips;
HWND g_dialog = nullptr;

int32_t Word(size_t offset) {
  int32_t v;
  std::memcpy(&v, reinterpret_cast<const uint8_t*>(&ListSettings()) + offset, 4);
  return v;
}

void WordSet(size_t offset, int32_t v) { std::memcpy(reinterpret_cast<uint8_t*>(&ListSettings()) + offset, &v, 4); }

void Check(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }
void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

int SourceKind() { return RowlisterModule().source.sourceKind; }

bool Available(const ListControlRow& r, bool needsUnit) {
  if (needsUnit && !ListUnit().writable) return false;
  return SourceKind() != kSourceQualified || ManufacturerUnits()[r.qualifiedEntry] > 0;
}

void RowShow(HWND dialog, const ListControlRow& r, bool available) {
  const bool ticked = available && Word(r.choice) != 0;
  Enable(dialog, r.check, available);
  Check(dialog, r.check, ticked);
  if (r.settings) Enable(dialog, r.settings, ticked);
  Enable(dialog, r.make, ticked);
}

const ListControlRow* RowOf(int32_t id, bool byCheck) {
  for (const ListControlRow& r : kRows)
    if ((byCheck && r.check == id) || (!byCheck && r.make == id) || (!byCheck && r.settings == id && r.settings))
      return &r;
  return nullptr;
}

bool IsDbfKind(int32_t kind) {
  for (int32_t k : kDbfKinds)
    if (k == kind) return true;
  return false;
}

void SourceShow(HWND dialog) { ListSourceShow(dialog); }

void ListUnitReopen(HWND dialog) {
  ListStateSave();
  ListUnitClose();
  ListUnitOpen();
  UpdateListControls(dialog);
}

void SourceChange(HWND dialog) {
  ListSourceChange(dialog, UpdateListControls);
  datasources::DataSourceEditFlagSet(SourceKind(), dialog);
  ListSourceSymbolTableSelect();
  SourceShow(dialog);
}

void SoundSwitchRead() {
  ListRunState& run = ListRun();
  if (run.soundRead) return;
  run.sound = 1;
  SettingIntRead("Sounds", "DataList", &run.sound, &run.soundSaved, 0, 1);
  run.soundRead = true;
}

void DialogInit(HWND dialog) {
  datasources::DataSourceEditFlagSet(SourceKind(), dialog);
  g_dialog = dialog;
  ListRun().owner = dialog;
  ListSourceComboFill(dialog, true);
  SendDlgItemMessageA(dialog, 1707, EM_LIMITTEXT, kErrorNameLength, 0);
  LoadErrorListOptions(dialog, "DataListSumm");
  EnableErrorListOptions(dialog);
  UpdateListControls(dialog);
  Check(dialog, 32120, ListRun().sound != 0);
  SetModulRc(ModuleResourceInstance());
  g_tips = ToolTipList{};
  SetToolTipWindow(&g_tips, dialog, 11801, 15006, 1);
  SetToolTipWindow(&g_tips, dialog, 11803, 15007, 1);
  for (const ListControlRow& r : kRows) SetToolTipWindow(&g_tips, dialog, r.make, r.tooltip, 0);
  SetToolTipWindow(&g_tips, dialog, 4103, 1673, 1);
  SetToolTipWindow(&g_tips, dialog, 4105, 1674, 1);
  SetToolTipWindow(&g_tips, dialog, 1516, 12001, 0);
  SourceShow(dialog);
  docoutput::DbaseTextConvertSettingsRead();
  docoutput::ShowDbaseTextConvertState(dialog, 1617, 1515);
}

void DialogClose(HWND dialog, INT_PTR result) {
  SaveErrorListOptions();
  docoutput::DbaseTextConvertSettingsWrite();
  EndDialog(dialog, result);
}

void SettingsWordToggle(HWND dialog, int id, int offset) {
  const int32_t on = ProgressSettingsWord(offset) ? 0 : 1;
  ProgressSettingsWordSet(offset, on);
  Check(dialog, id, on != 0);
  if (id == 1705) {
    for (int item : {1707, 1706, 11801, 11802, 1821}) Enable(dialog, item, on != 0);
    if (on) EnableErrorListOptions(dialog);
  }
}

void ErrorNameCopy(HWND dialog) {
  char text[kErrorNameLength + 1] = "";
  GetDlgItemTextA(dialog, 1707, text, sizeof text);
  ListSettingsRecord& s = ListSettings();
  if (std::strncmp(s.errorListName, text, sizeof s.errorListName) == 0) return;
  std::memset(s.errorListName, 0, sizeof s.errorListName);
  std::memcpy(s.errorListName, text, std::strlen(text));
  s.changed = kListSettingsChanged;
}

void ErrorLogOpen(HWND dialog) {
  const std::string path = ListFolder(ListUnit().dataFolder) + "\\" + ListSettings().errorListName + ".txt";
  OpenLogInEditor(dialog, 0, kLogKindFullPathBare, path.c_str());
}

// The text lists' page fields (lines, form feed) in the list settings.
struct TextListFields {
  int32_t kind;
  size_t lines, formFeed;
};
constexpr TextListFields kTextListFields[] = {{8, 82, 627},  {12, 86, 631},  {9, 90, 635},  {13, 94, 639}, {10, 98, 643},
                                              {14, 102, 647}, {11, 106, 651}, {15, 110, 655}, {20, 683, 687}};

void ListSettingsEdit(HWND dialog, const ListControlRow& r) {
  for (const TextListFields& f : kTextListFields)
    if (f.kind == r.kind) {
      EditListLines(dialog, r.settings, f.lines, f.formFeed);
      return;
    }
  switch (r.kind) {
    case kListFrames: EditFrameListSettings(dialog); return;
    case kListCircuitSymbols: EditSymbolListSettings(dialog); return;
    case kListSingleLine: EditSingleLineListSettings(dialog); return;
    case kListLayoutSymbols: EditLayoutListSettings(dialog); return;
    case kListCabinets: EditCabinetListSettings(dialog); return;
    case kListDevices: EditDeviceListSettings(dialog); return;
    default: return;
  }
}

void RowToggle(HWND dialog, const ListControlRow& r) {
  const int32_t on = Word(r.choice) ? 0 : 1;
  WordSet(r.choice, on);
  ListSettings().changed = kListSettingsChanged;
  Check(dialog, r.check, on != 0);
  if (r.settings) Enable(dialog, r.settings, on != 0);
  Enable(dialog, r.make, on != 0);
}

INT_PTR Command(HWND dialog, int id, int notification) {
  if (RowlisterBusy() != 0 || Worker().busy) {
    VolmarkBoxQuestion(dialog, ModuleResourceInstance(), kBusyMessage, nullptr, kStopIcon, 0);
    return TRUE;
  }
  if (const ListControlRow* r = RowOf(id, true)) {
    RowToggle(dialog, *r);
    return TRUE;
  }
  if (const ListControlRow* r = RowOf(id, false)) {
    if (r->make == id) ListRunCommand(r->kind);
    else ListSettingsEdit(dialog, *r);
    return TRUE;
  }
  for (const SettingsWordControl& w : kSettingsWords)
    if (w.id == id) {
      SettingsWordToggle(dialog, id, w.offset);
      return TRUE;
    }
  switch (id) {
    case IDOK: DialogClose(dialog, 1); return TRUE;
    case IDCANCEL: DialogClose(dialog, 0); return TRUE;
    case 1111:
      if (notification == CBN_SELCHANGE) SourceChange(dialog);
      return TRUE;
    case 1707: ErrorNameCopy(dialog); return TRUE;
    case 1821: ErrorLogOpen(dialog); return TRUE;
    case 11801: ToggleErrorSummary(dialog); return TRUE;
    case 11803: OpenErrorSumBox(dialog); return TRUE;
    case 32120: {
      ListRunState& run = ListRun();
      run.sound = run.sound ? 0 : 1;
      Check(dialog, 32120, run.sound != 0);
      return TRUE;
    }
    case 1516: {
      int32_t changed = 0;
      docoutput::ShowDbaseTextConvertDialog(dialog, &changed, 1516);
      docoutput::ShowDbaseTextConvertState(dialog, 1617, 1515);
      return TRUE;
    }
    case 4103: datasources::ManufacturerPropertyShow(dialog); return TRUE;
    case 4105:
      if (datasources::ManufacturerTypeDialog(dialog)) {
        ListUnitReopen(dialog);
        SourceShow(dialog);
      }
      return TRUE;
    case 1623: ListRunCommand(kListRunAll); return TRUE;
    case 2082: RowlisterHelpContext(kHelpContext); return TRUE;
    case 21006: ModuleAboutBox(dialog); return TRUE;
    default: return FALSE;
  }
}

}  // namespace

const ListControlRow* ListControlRows(int* count) {
  *count = static_cast<int>(sizeof kRows / sizeof kRows[0]);
  return kRows;
}

void UpdateListControls(HWND dialog) {
  for (const SettingsWordControl& w : kSettingsWords) Check(dialog, w.id, ProgressSettingsWord(w.offset) != 0);
  SetDlgItemTextA(dialog, 1707, std::string(ListSettings().errorListName, strnlen(ListSettings().errorListName, 21)).c_str());
  const bool log = ProgressSettingsWord(kWriteLogWord) != 0;
  for (int item : {1707, 1706, 11801, 11802, 1821}) Enable(dialog, item, log);
  for (const ListControlRow& r : kRows)
    if (IsDbfKind(r.kind)) RowShow(dialog, r, Available(r, false));
  for (const ListControlRow& r : kRows)
    if (!IsDbfKind(r.kind)) RowShow(dialog, r, Available(r, true));
  const bool writable = ListUnit().writable != 0;
  for (int item = 1701; item <= 1707; ++item) Enable(dialog, item, writable);
  Enable(dialog, 1623, writable);
}

INT_PTR CALLBACK RowlisterDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_INITDIALOG && DialogToolTipMessage(&g_tips, dialog, message, wParam, lParam)) return FALSE;
  switch (message) {
    case WM_INITDIALOG: DialogInit(dialog); return TRUE;
    case WM_HELP: RowlisterHelpContext(kHelpContext); return TRUE;
    case WM_DRAWITEM:
      if (wParam == 4104) {
        datasources::ManufacturerLogoButtonDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), datasources::Manufacturer().row, 4104);
        return TRUE;
      }
      return FALSE;
    case WM_COMMAND: return Command(dialog, LOWORD(wParam), HIWORD(wParam));
    case WM_DESTROY:
      g_dialog = nullptr;
      ListRun().owner = nullptr;
      return FALSE;
    default: return FALSE;
  }
}

INT_PTR OpenDatabaseListsDialog(HWND owner) {
  ListPageAreaCompute();
  SoundSwitchRead();
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "RowlisterGeneral", owner, RowlisterDlgProc, 0);
  ListRunState& run = ListRun();
  SettingIntWrite("Sounds", "DataList", run.soundSaved, run.sound);
  run.soundSaved = run.sound;
  return result;
}
