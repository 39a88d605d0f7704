// The dialogs that start the cable list jobs: "KabelListaFeldolgoz" (the document's format,
// lists and options, then the processing) and "KabelListaGeneral" (the fields the list is
// collected from, then the collection); the format controls of the first and its optical
// options dialog.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cablelists/cable_list.h"
#include "cablelists/cable_list_dialogs.h"
#include "cable_list_jobs.h"
#include "cable_list_option_dialogs.h"
#include "cablelists/cable_list_settings.h"
#include "cp1250.h"
#include "docoutput/dbase_text_convert.h"
#include "frame/ell.h"
#include "frame/dialog_pos.h"
#include "frame/edit_values.h"
#include "frame/frame_tools.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "frame/step_buttons.h"
#include "moduleentry/dialog_tips.h"
#include "message_box.h"
#include "plandata/field_groups.h"
#include "plans/error_log.h"
#include "plans/field_group_dialogs.h"
#include "stores/field_database.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "volmarkmain.h"
#include "win32_file.h"

using namespace modulekit;
using namespace modulelib;

namespace cablelists {

namespace {

constexpr char kHelpName[] = "CablePlan";
constexpr int32_t kProcessHelpTopic = 102, kGenerateHelpTopic = 101;
constexpr int kPageRowEdit = 1851, kPageRowDown = 1852, kPageRowUp = 1853, kFormFeed = 1854;
constexpr int kConvertText = 1617, kConvertCheck = 1515, kConvertButton = 32102;
constexpr int kOutputLocation = 32101, kOpenDocument = 1625;
constexpr int kFormatRadio = 32201, kOpticalButton = 32110;
constexpr int kFieldList = 1651;
constexpr int kRestoreWidths = 1006;
constexpr int32_t kPageRowMin = 10, kPageRowMax = 256;

bool ProjectOpen() { return ProjectState().projectOpen != 0; }

// Every command of both dialogs waits while a job runs.
bool RefusedWhileBusy() {
  if (!CableListJobBusy()) return false;
  BoxQuestion(2, "", MB_ICONSTOP);
  return true;
}

void Check(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }
void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

void Toggle(HWND dialog, int id, int32_t& value) {
  value = value ? 0 : 1;
  Check(dialog, id, value != 0);
}

// A switch of the settings record turned over: packed, so by value.
int32_t Flipped(HWND dialog, int id, int32_t value) {
  Check(dialog, id, value == 0);
  return value ? 0 : 1;
}

// The log options behind 1811-1814 are words of the project settings record.
void LogOptionToggle(HWND dialog, int id) {
  ProjectSettingsRecord& settings = CurrentProjectSettings();
  const int slot = id == 1811 ? 1 : id == 1812 ? 2 : id == 1813 ? 3 : 5;
  settings.moduleSwitches[slot] = settings.moduleSwitches[slot] ? 0 : 1;
  settings.changed = 1;
  Check(dialog, id, settings.moduleSwitches[slot] != 0);
  if (id == 1813) {
    const bool log = settings.moduleSwitches[3] && ProjectOpen();
    for (int item : {1815, 1814, 1816}) Enable(dialog, item, log);
    EnableErrorListOptions(dialog);
  }
}

bool LogCommand(HWND dialog, int id) {
  switch (id) {
    case 1811:
    case 1812:
    case 1813:
    case 1814: LogOptionToggle(dialog, id); return true;
    case 1816:
      LogNameRead(dialog);
      OpenLogInEditor(dialog, 0, -1, CableListState().logName);
      return true;
    case 11801: ToggleErrorSummary(dialog); return true;
    case 11803: OpenErrorSumBox(dialog); return true;
    default: return false;
  }
}

// ---- the processing dialog ----

ToolTipList g_processTips;

void PageRowShow(HWND dialog) {
  char text[16];
  std::snprintf(text, sizeof text, "%i", CableListSet().PageRow);
  SetDlgItemTextA(dialog, kPageRowEdit, text);
  SetDlgItemTextA(dialog, 32306, "sor.."_cp.c_str());
  // The steps stop at the limits; with the edit off both are off.
  if (IsWindowEnabled(GetDlgItem(dialog, kPageRowEdit)))
    SpinButtonsEnable(dialog, kPageRowUp, kPageRowDown, kPageRowMin, kPageRowMax, CableListSet().PageRow);
  else
    for (int id : {kPageRowUp, kPageRowDown}) EnableWindow(GetDlgItem(dialog, id), FALSE);
}

void PageRowRead(HWND dialog) {
  char text[16] = "";
  GetDlgItemTextA(dialog, kPageRowEdit, text, 9);
  int32_t value = std::atoi(text);
  if (value < kPageRowMin) value = kPageRowMin;
  if (value > kPageRowMax) value = kPageRowMax;
  CableListSet().PageRow = value;
}

void PageRowStep(HWND dialog, int32_t by) {
  int32_t row = CableListSet().PageRow + by;
  if (row < kPageRowMin) row = kPageRowMin;
  if (row > kPageRowMax) row = kPageRowMax;
  CableListSet().PageRow = row;
  PageRowShow(dialog);
}

void ProcessStore(HWND dialog) {
  SaveErrorListOptions();
  LogNameRead(dialog);
  docoutput::DbaseTextConvertSettingsWrite();
}

void ProcessInit(HWND dialog) {
  SendDlgItemMessageA(dialog, kPageRowEdit, EM_LIMITTEXT, 8, 0);
  SendDlgItemMessageA(dialog, kLogNameEdit, EM_LIMITTEXT, 20, 0);
  LogOptionsShow(dialog);
  Enable(dialog, IDOK, ProjectOpen());
  Check(dialog, kFormFeed, CableListSet().CR != 0);
  docoutput::DbaseTextConvertSettingsRead();
  docoutput::ShowDbaseTextConvertState(dialog, kConvertText, kConvertCheck);
  CableListFormatControlsUpdate(dialog);
  SetModulRc(ModuleResourceInstance());
  g_processTips = ToolTipList{};
  SetToolTipWindow(&g_processTips, dialog, 11801, 15006, 1);
  SetToolTipWindow(&g_processTips, dialog, 11803, 15007, 1);
}

void DocumentOpenInViewer(HWND dialog) {
  const std::string path = CableListOutputPath();
  if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) return;
  ShellExecuteA(dialog, "open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

// An option dialog opens at the right of its button.
void OptionDialogRun(HWND dialog, int button, const char* name, DLGPROC procedure) {
  DialogAnchorControl() = GetDlgItem(dialog, button);
  DialogBoxParamA(ModuleResourceInstance(), name, dialog, procedure, 0);
}

void ProcessCommand(HWND dialog, int id, int code) {
  CableListSettings& s = CableListSet();
  if (id == kPageRowEdit) {
    if (code == EN_KILLFOCUS) {
      PageRowRead(dialog);
      PageRowShow(dialog);
    }
    return;
  }
  if (RefusedWhileBusy()) return;
  if (LogCommand(dialog, id)) return;
  switch (id) {
    case IDOK:
      PageRowRead(dialog);
      ProcessStore(dialog);
      if (CableListProcessRun(dialog) != 1) EndDialog(dialog, 1);
      return;
    case 7:
      ProcessStore(dialog);
      EndDialog(dialog, 1);
      return;
    case IDCANCEL: EndDialog(dialog, 0); return;
    case 1616: ShowCableListRecommendedDialog(dialog); return;
    case kOpenDocument: DocumentOpenInViewer(dialog); return;
    case kPageRowDown: PageRowStep(dialog, -1); return;
    case kPageRowUp: PageRowStep(dialog, 1); return;
    case kFormFeed: s.CR = Flipped(dialog, id, s.CR); return;
    case 1901: s.PlaceCables = Flipped(dialog, id, s.PlaceCables); return;
    case 1903:
      s.ListCables = Flipped(dialog, id, s.ListCables);
      CableListFormatControlsUpdate(dialog);
      return;
    case 1905: s.SummaCables = Flipped(dialog, id, s.SummaCables); return;
    case 1907: s.CableEnds = Flipped(dialog, id, s.CableEnds); return;
    case 2082: SystemHelpShow(dialog, kHelpName, kProcessHelpTopic); return;
    case kConvertButton: {
      int32_t changed = 0;
      docoutput::ShowDbaseTextConvertDialog(dialog, &changed, kConvertButton);
      docoutput::ShowDbaseTextConvertState(dialog, kConvertText, kConvertCheck);
      return;
    }
    case 32103: OptionDialogRun(dialog, id, "SetCableListCVSBox", CsvListDlgProc); return;
    case 32104: OptionDialogRun(dialog, id, "SetCableListXLSBox", XlsListDlgProc); return;
    case 32105: OptionDialogRun(dialog, id, "SetCableListHTMLBox", HtmlListDlgProc); return;
    case kOpticalButton: OptionDialogRun(dialog, id, "SetOpticalCablesBox", OpticalCablesDlgProc); return;
    default:
      if (id >= kFormatRadio && id <= kFormatRadio + 4) {
        s.ListFormat = id - kFormatRadio;
        CableListFormatControlsUpdate(dialog);
      }
      return;
  }
}

// ---- the generation dialog ----

ToolTipList g_generateTips;
HWND g_fieldList = nullptr;
int32_t g_defaultWidths[LIST_CONTROL_MAX_COLUMNS] = {};
bool g_defaultsTaken = false;
int32_t g_keepRows = 0, g_followConnections = 0;

ListControlDesc& FieldListRecord() {
  static ListControlDesc record = [] {
    const int32_t widths[5] = {50, 90, 160, 160, 90};
    return ListCtrlRecordMake("SetKabelField", 5, 21101, kFieldList, widths);
  }();
  return record;
}

void FieldsRefill(int, int) { FieldGroupChangedRefill(GetParent(g_fieldList), &FieldListRecord()); }

// The group choice into the list header, the two options into the state record.
void GenerateStore() {
  CableListHeader& header = CableList().header;
  header.fieldGroup = static_cast<int8_t>(CurrentFieldGroup());
  CableListStateRecord& state = CableListState();
  if (state.keepEditorRows != g_keepRows || state.followPageConnections != g_followConnections) {
    state.keepEditorRows = g_keepRows;
    state.followPageConnections = g_followConnections;
    state.state = 2;
  }
}

void GenerateInit(HWND dialog) {
  ListControlDesc& record = FieldListRecord();
  if (!g_defaultsTaken) {
    std::memcpy(g_defaultWidths, record.storedWidths, sizeof g_defaultWidths);
    g_defaultsTaken = true;
  }
  SetDlgSysMenu(dialog);
  // The group and the field marks come prepared by the opener, with the marks of fields
  // no longer there cleared and a group marked whole marked whole again.
  FieldGroupDlgShow(dialog, FieldsRefill);
  g_fieldList = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &record, kUserListIni);
  FieldListFill(g_fieldList, &record, 0, FieldInSelectedGroup(CurrentProjectSettings().currentField));
  SendDlgItemMessageA(dialog, kLogNameEdit, EM_LIMITTEXT, 20, 0);
  LogOptionsShow(dialog);
  for (int id : {IDOK, 2061, 2064, 2065, 1614}) Enable(dialog, id, ProjectOpen());
  const CableListStateRecord& state = CableListState();
  g_keepRows = state.keepEditorRows;
  g_followConnections = state.followPageConnections;
  Check(dialog, 1614, g_keepRows != 0);
  Check(dialog, 1222, g_followConnections != 0);
  SetModulRc(ModuleResourceInstance());
  g_generateTips = ToolTipList{};
  SetToolTipWindow(&g_generateTips, dialog, 11801, 15006, 1);
  SetToolTipWindow(&g_generateTips, dialog, 11803, 15007, 1);
}

void GenerateClose() {
  FieldGroupDlgClose();
  if (g_fieldList) ListCtrlColumnWidthsSave(&g_fieldList, &FieldListRecord(), kUserListIni);
  g_fieldList = nullptr;
}

// A click on a field's row turns its mark over.
BOOL FieldListClick(const NMHDR* n) {
  return FieldListRowClick(n, kFieldList);
}

void GenerateCommand(HWND dialog, int id) {
  if (RefusedWhileBusy()) return;
  if (LogCommand(dialog, id)) return;
  switch (id) {
    case IDOK:
      SaveErrorListOptions();
      LogNameRead(dialog);
      FieldMarksCheckAll();
      GenerateStore();
      if (CableListGenerateRun(dialog) != 1) EndDialog(dialog, 1);
      return;
    case IDCANCEL:
      SaveErrorListOptions();
      GenerateStore();
      EndDialog(dialog, 0);
      return;
    case 1222: Toggle(dialog, id, g_followConnections); return;
    case 1614: Toggle(dialog, id, g_keepRows); return;
    case 2061:
    case 2064:
    case 2065:
      FieldMarksSet(0, id);
      InvalidateRect(g_fieldList, nullptr, FALSE);
      return;
    case 2082: SystemHelpShow(dialog, kHelpName, kGenerateHelpTopic); return;
    default: return;
  }
}

// ---- the optical options ----

struct OpticalCopy {
  int32_t only = 0, separately = 0, patch = 0;
} g_optical;

}  // namespace

void CableListFormatControlsUpdate(HWND dialog) {
  const CableListSettings& s = CableListSet();
  const int32_t format = s.ListFormat >= 0 && s.ListFormat <= 4 ? s.ListFormat : 0;
  CheckRadioButton(dialog, kFormatRadio, kFormatRadio + 4, kFormatRadio + format);
  const bool open = CurrentProjectDatabase();
  const bool t = open && format == 0, d = open && format == 1, v = open && format == 2, x = open && format == 3,
             h = open && format == 4;
  for (int id : {32301, kPageRowEdit, kFormFeed, kPageRowUp, kPageRowDown}) Enable(dialog, id, t);
  PageRowShow(dialog);
  for (int id : {32302, kConvertCheck, kConvertText, kConvertButton}) Enable(dialog, id, d);
  Enable(dialog, 32303, v);
  Enable(dialog, 32103, v);
  Enable(dialog, 32304, x);
  Enable(dialog, 32104, x);
  Enable(dialog, 32305, h);
  Enable(dialog, 32105, h);
  const std::string path = CableListOutputPath();
  CableListDocumentPathShow(dialog);
  Enable(dialog, kOpenDocument, GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES);
  Check(dialog, 1901, s.PlaceCables && (t || h));
  Enable(dialog, 1901, t || h);
  Check(dialog, 1903, s.ListCables != 0);
  Check(dialog, 1905, s.SummaCables && (t || x || h));
  Check(dialog, 1907, s.CableEnds && (t || x || h));
  Enable(dialog, 1905, t || x || h);
  Enable(dialog, 1907, t || x || h);
  Enable(dialog, kOpticalButton, s.ListCables && (t || x || h));
}

INT_PTR CALLBACK KabelListaFeldolgozDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_INITDIALOG && DialogToolTipMessage(&g_processTips, dialog, message, wParam, lParam)) return FALSE;
  switch (message) {
    case WM_INITDIALOG: ProcessInit(dialog); return TRUE;
    case WM_HELP: SystemHelpShow(dialog, kHelpName, kProcessHelpTopic); return TRUE;
    case WM_COMMAND: ProcessCommand(dialog, LOWORD(wParam), HIWORD(wParam)); return TRUE;
    default:
      return StepButtonsMessage(dialog, message, wParam, lParam,
                                {kPageRowUp, kPageRowUp, kPageRowDown, kPageRowDown})
                 ? TRUE
                 : FALSE;
  }
}

INT_PTR CALLBACK KabelListaGeneralDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_INITDIALOG && DialogToolTipMessage(&g_generateTips, dialog, message, wParam, lParam)) return FALSE;
  switch (message) {
    case WM_INITDIALOG: GenerateInit(dialog); return TRUE;
    case WM_HELP: SystemHelpShow(dialog, kHelpName, kGenerateHelpTopic); return TRUE;
    case WM_COMMAND: GenerateCommand(dialog, LOWORD(wParam)); return TRUE;
    case WM_NOTIFY: return FieldListClick(reinterpret_cast<const NMHDR*>(lParam));
    case WM_MEASUREITEM: {
      auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      TEXTMETRICA metrics{};
      HDC dc = GetDC(dialog);
      HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(dialog, WM_GETFONT, 0, 0)));
      GetTextMetricsA(dc, &metrics);
      SelectObject(dc, old);
      ReleaseDC(dialog, dc);
      if (item) item->itemHeight = static_cast<UINT>(metrics.tmHeight + 2);
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item->CtlID != static_cast<UINT>(kFieldList)) return FALSE;
      FieldListItemDraw(item, &FieldListRecord(), 1, 0, nullptr);
      return TRUE;
    }
    case WM_MOVE:
      if (HWND group = FieldGroupWindow()) FieldGroupDlgPlace(dialog, kFieldList, group);
      return FALSE;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == kRestoreWidths || wParam == kRestoreWidths) {
        if (g_fieldList) ListCtrlColumnWidthsSet(g_fieldList, g_defaultWidths, FieldListRecord().columnCount);
        if (HWND group = FieldGroupWindow()) SendMessageA(group, WM_SYSCOMMAND, kRestoreWidths, 0);
        return TRUE;
      }
      return FALSE;
    case WM_DESTROY: GenerateClose(); return FALSE;
    default: return FALSE;
  }
}

INT_PTR CALLBACK OpticalCablesDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  CableListSettings& s = CableListSet();
  switch (message) {
    case WM_INITDIALOG:
      DialogPlaceRightOfAnchor(dialog);
      g_optical = {s.OnlyOpticalCables, s.OpticalSeparetly, s.OpticalPatchSeparetly};
      Check(dialog, 32101, g_optical.only != 0);
      Check(dialog, 32102, g_optical.separately != 0);
      Check(dialog, 32103, g_optical.patch != 0);
      return TRUE;
    case WM_HELP: SystemHelpShow(dialog, kHelpName, 204); return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case 32101: Toggle(dialog, 32101, g_optical.only); return TRUE;
        case 32102: Toggle(dialog, 32102, g_optical.separately); return TRUE;
        case 32103: Toggle(dialog, 32103, g_optical.patch); return TRUE;
        case 2082: SystemHelpShow(dialog, kHelpName, 204); return TRUE;
        case IDOK:
          s.OnlyOpticalCables = g_optical.only;
          s.OpticalSeparetly = g_optical.separately;
          s.OpticalPatchSeparetly = g_optical.patch;
          EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        default: return TRUE;
      }
    default: return FALSE;
  }
}

}  // namespace cablelists
