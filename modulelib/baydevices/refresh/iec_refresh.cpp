// The refresh of the communication plan page: its dialog and pages, its run under the
// page worker protocol, and the worker's collection, removal and drawing of the boxes.
#include "baydevices/iec_refresh.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "logicalnodes/apparatus_function_table.h"
#include "logicalnodes/apparatus_functions.h"
#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "baydevices/station_bus_run.h"
#include "stationbus/check_log.h"
#include "command_sequencer.h"
#include "cp1250.h"
#include "db_elem_group.h"
#include "baydevices/communication_devices.h"
#include "baydevices/refresh_devices.h"
#include "baydevices/tiny_apparat.h"
#include "baydevices/dialog_placement.h"
#include "frame/ell.h"
#include "frame/list_routines.h"
#include "frame/module_shell.h"
#include "frame/sql_access.h"
#include "output_targets.h"
#include "frame/worker.h"
#include "grafik_record.h"
#include "iec/device_functions.h"
#include "iec/iec61850_entities.h"
#include "iec/page_fields.h"
#include "moduleentry/dialog_tips.h"
#include "moduleentry/progress_dialogs.h"
#include "paste_buffer.h"
#include "plandata/technical_plan_database.h"
#include "plans/error_log.h"
#include "record_api.h"
#include "record_render.h"
#include "plans/log_job_options.h"
#include "baydevices/communication_plan_page.h"
#include "baydevices/iec_settings.h"
#include "plan_layout.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/designations.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "stores/store_messages.h"
#include "symbols/symbol_place.h"
#include "undo.h"
#include "user_transform.h"
#include "volmarkmain.h"
#include "window_redraw.h"

using namespace modulekit;
using namespace modulelib;

namespace baydevices {

namespace {

constexpr int kTabControl = 1651, kTabs = 3, kFirstTabText = 920, kFirstTabTip = 925;
constexpr int kHelpButton = 2082, kAboutCommand = 21006;
constexpr int32_t kFirstHelpTopic = 203;
constexpr int kSummaryBox = 11801, kSummaryOptions = 11803, kSummaryTip = 15006, kSummaryOptionsTip = 15007;
constexpr int kLogOpen = 1816;
constexpr char kErrorListKey[] = "IEC-Refresh";
constexpr int32_t kTitle = 25017, kDone = 25018, kStopped = 25007;
constexpr int kProgressInfo = 1818, kProgressStatus = 1824;
constexpr int kOtherFieldUnit = 127;
constexpr uint8_t kCommunicationDevice = 0x20;
constexpr size_t kTypeLabelOffset = 1109;
constexpr int kCommunicationLayerName = 8;
constexpr char kPositionKind[] = "KOM";
constexpr int32_t kNoPositionField = 255;
// The project database's connection slot, where the position rows are written.
constexpr int kProjectSlot = 0;

const char* const kPageTemplates[kTabs] = {"IEC_61850_Refresh_Dlg_Box_A", "IEC_61850_SetUp_Dlg_Box_A",
                                          "IEC_61850_SSD_Dlg_Box_E"};

// Where the designer looked when the refresh began: the field, the page and the corners
// of the visible window, put back after the run.
struct RefreshView {
  int32_t field = 0;
  int32_t page = 0;
  double window[4] = {};
};

struct RefreshState {
  std::atomic<int32_t> busy{0};
  int32_t tab = 0;
  HWND box = nullptr;
  HWND page = nullptr;
  RefreshView view;
};
RefreshState& Refresh() {
  static RefreshState state;
  return state;
}

ToolTipList g_pageTips;

void HelpShow(int32_t topic) {
  HtmlHelpA(GetDesktopWindow(), StationBusRun().helpFile, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(topic));
}

INT_PTR CALLBACK SetUpPageProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG ? TRUE : FALSE; }

// The device's full designation as the status line shows it: field of its place,
// place and rail, "-", name.
std::string DeviceStatusLine(const ApparatusRecord& r) {
  char place[64] = {};
  PlaceFullSignText(1, r.place, r.rail, place);
  std::string line = place;
  line += "-";
  line += std::string(r.designation, strnlen(r.designation, sizeof r.designation));
  line += "    ";
  line += ElectricalBlockText(kTypeLabelOffset);
  line += " ";
  line += std::string(r.typeText, strnlen(r.typeText, sizeof r.typeText));
  return line;
}

// Whether one of the device's functions names a logical-node class: its device-function
// table loaded from the project database, as the device's dialogs load it. The module's
// table and device record are given back afterwards.
bool HasLogicalNodeFunction(const ApparatusRecord& record, int32_t field, int32_t apparatus) {
  logicalnodes::PlanwiseFunctionState& s = logicalnodes::PlanwiseFunctions();
  const auto keptRecord = std::make_unique<ApparatusRecord>(s.record);
  const auto keptTable = std::make_unique<logicalnodes::DeviceFunctionTable>(s.device);
  s.record = record;
  s.device = logicalnodes::DeviceFunctionTable{};
  logicalnodes::DeviceFunctionCount(s.record) = 0;
  bool named = false;
  if (logicalnodes::LoadApparatusFunctionTable(field, apparatus) == 1)
    for (const logicalnodes::FunctionTypeEntry& entry : s.device.entries)
      if (entry.IEClNode[0] != 0) named = true;
  s.record = *keptRecord;
  s.device = *keptTable;
  return named;
}

int32_t ErrorCountOfRun() {
  const Ell* ell = ModuleEll();
  return ell ? ell->RunErrorCount : 0;
}

void ErrorsIntoLog(int, const char* message) { ErrorLogAppendText(message ? message : ""); }

}  // namespace

void IecRefreshCommand() {
  DialogBoxParamA(ModuleResourceInstance(), "IEC_61850_Refresh_Box", ModuleMainWindow(), IecRefreshBoxProc, 0);
}

INT_PTR CALLBACK IecRefreshBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  RefreshState& r = Refresh();
  switch (message) {
    case WM_INITDIALOG: {
      r.box = dialog;
      DialogPlaceAtKept(dialog, IecSettingsCurrent().mainX, IecSettingsCurrent().mainY);
      HWND tabs = TabItemsInsert(dialog, ModuleResourceInstance(), kTabControl, kTabs, kFirstTabText);
      if (r.tab < 0 || r.tab >= kTabs) r.tab = 0;
      if (tabs) {
        TabCtrl_SetCurSel(tabs, r.tab);
        r.page = IecRefreshPageCreate(tabs, r.tab);
      }
      return TRUE;
    }
    case WM_NOTIFY:
      return TabNotifyHandle(&r.page, ModuleResourceInstance(), kTabControl, reinterpret_cast<const NMHDR*>(lParam),
                             &r.tab, IecRefreshPageCreate, kFirstTabTip) != 0;
    case WM_MOVE: DialogPositionKeep(dialog, &IecSettingsCurrent().mainX, &IecSettingsCurrent().mainY); return FALSE;
    case WM_HELP: HelpShow(kFirstHelpTopic + r.tab); return TRUE;
    case WM_DESTROY:
      if (r.page) DestroyWindow(r.page);
      r.page = nullptr;
      r.box = nullptr;
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: EndDialog(dialog, 1); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case kHelpButton: HelpShow(kFirstHelpTopic + r.tab); return TRUE;
        case kAboutCommand: ShowIecAboutBox(dialog); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

HWND IecRefreshPageCreate(HWND tabControl, int32_t selection) {
  const DLGPROC procs[kTabs] = {IecRefreshDlgProc, SetUpPageProc, IecSettingsRestorePageProc};
  if (selection < 0 || selection >= kTabs) return nullptr;
  HWND page = CreateDialogParamA(ModuleResourceInstance(), kPageTemplates[selection], GetParent(tabControl),
                                 procs[selection], 0);
  if (page) TabPageOverTabs(tabControl, page);
  return page;
}

INT_PTR CALLBACK IecRefreshDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  IecSettings& s = IecSettingsCurrent();
  if (DialogToolTipMessage(&g_pageTips, page, message, wParam, lParam)) return FALSE;
  if (message == WM_INITDIALOG) {
    LoadErrorListOptions(page, kErrorListKey);
    LogJobPageShow(page, s, true);
    SetModulRc(ModuleResourceInstance());
    SetToolTipWindow(&g_pageTips, page, kSummaryBox, kSummaryTip, 0);
    SetToolTipWindow(&g_pageTips, page, kSummaryOptions, kSummaryOptionsTip, 0);
    return TRUE;
  }
  if (message == WM_DESTROY) {
    SaveErrorListOptions();
    DestroyToolTipWindow(&g_pageTips, page);
    return FALSE;
  }
  if (message != WM_COMMAND) return FALSE;
  if (LOWORD(wParam) == IDOK) {
    if (CheckCommunicationPlanPage(page) == 0) RunIecRefresh(page);
    LogJobPageState(page, s, true);
    return TRUE;
  }
  // The log shown by the viewer tells the page to close.
  if (LOWORD(wParam) == kLogOpen) {
    OpenLogInEditor(page, 1, FieldUnit().currentField, s.errorFile);
    return TRUE;
  }
  return LogJobPageCommand(page, s, wParam, true) ? TRUE : FALSE;
}

INT_PTR CALLBACK IecSettingsRestorePageProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
  return SettingsRestorePageMessage(page, message, wParam, IecSettingsCurrent(), IecSettingsAsRead());
}

void RunIecRefresh(HWND page) {
  if (Refresh().busy) {
    MessageBeep(MB_OK);
    return;
  }
  // A field another instance holds gets nothing written: not its pages, its log or the
  // project database's model.
  if (!FieldWritableOrTell(page ? page : ModuleMainWindow(), ModuleString(kTitle).c_str())) return;
  IecSettings& s = IecSettingsCurrent();
  POINT position{s.genX, s.genY};
  LogJobRun(page, s, position, "SSD_ImportBox", IecRefreshWorker);
  s.genX = position.x;
  s.genY = position.y;
}

void CollectCommunicationDevicesOfField(int32_t fieldIndex) {
  const int field = fieldIndex + 1;
  const FieldTitleTable& titles = ProjectFieldTitles();
  char info[200];
  std::snprintf(info, sizeof info, "=%s - %.36s %.36s", FieldDesignation(field), titles.title[fieldIndex],
                titles.title2[fieldIndex]);
  ProgressInfoText(info);
  ErrorLog().kind = field;
  if (FieldDataUnitOpenAs(field, kOtherFieldUnit, 0) != 0) return;
  FieldUnitState& unit = FieldUnit();
  const int keptUnit = unit.unit;
  PlaceStore keptPlaces = Places();
  unit.unit = kOtherFieldUnit;
  if (PlacesRead(0, 0) != -1 && SignCodesRead(kOtherFieldUnit) == 0) {
    LetterListStore& lists = LetterLists();
    std::vector<int16_t> groups;
    for (int c = 0; c < lists.codeCount && c < kSignEntries; ++c) groups.push_back(lists.codes[c].group);
    for (int16_t group : groups) {
      if (!WorkerKeepRunning()) break;
      if (SignNumbersRead(kOtherFieldUnit, group) != 0) continue;
      std::vector<int32_t> devices;
      for (int n = 0; n < lists.numberCount && n < kSignEntries; ++n)
        if (lists.numbers[n].apparatus > 0) devices.push_back(lists.numbers[n].apparatus);
      for (int32_t device : devices) {
        if (!WorkerKeepRunning()) break;
        if (ApparatusRecordRead(kOtherFieldUnit, device, 0, 0) < 0) continue;
        const ApparatusRecord& r = Apparatus().record;
        ProgressStatusText(DeviceStatusLine(r).c_str());
        if ((r.placementBits & kCommunicationDevice) == 0 || r.deviceFunctionsMark == 0) continue;
        if (!HasLogicalNodeFunction(r, field, device)) continue;
        CommunicationDeviceEntry entry{};
        entry.field = static_cast<uint8_t>(field);
        entry.apparatus = static_cast<int16_t>(device);
        entry.record = r;
        const PlaceStore& places = Places();
        if (places.count > 0 && !places.records.empty()) {
          int index = r.place > 0 ? r.place - 1 : 0;
          if (index >= places.count) index = places.count - 1;
          if (index >= static_cast<int>(places.records.size())) index = static_cast<int>(places.records.size()) - 1;
          entry.place = places.records[static_cast<size_t>(index)];
        }
        RefreshDeviceAppend(entry);
      }
    }
  }
  Places() = keptPlaces;
  unit.unit = keptUnit;
  DataBaseUnitClose(kOtherFieldUnit);
}

void RemoveDrawnCommunicationDevices(bool draw) {
  std::vector<CommunicationBox> drawn;
  for (const CommunicationBox& box : CommunicationBoxesOfPage()) {
    if (!WorkerKeepRunning()) break;
    if (box.kind == CommunicationGroup::kGenerated) drawn.push_back(box);
  }
  for (const CommunicationBox& d : drawn) {
    if (!WorkerKeepRunning()) return;
    RefreshDeviceRewind();
    CommunicationDeviceEntry entry;
    while (RefreshDeviceNext(&entry))
      if (entry.field == d.data.field && entry.apparatus == d.data.apparatus) {
        RefreshDeviceSetPosition(1, d.x, d.y);
        break;
      }
    set_draw_maszk(draw ? 1 : 0);
    DbElemDeleteAt(d.address);
    set_draw_maszk(1);
  }
}

namespace {

bool g_drawOnScreen = false;

// The position row of a drawn box, written once the page is drawn.
struct BoxPosition {
  int32_t field, apparatus, positionField, page;
  double x, y;
};
std::vector<BoxPosition> g_boxPositions;

void BoxPositionWrite(const BoxPosition& p) {
  logicalnodes::WriteElementPosition(kPositionKind, p.field, p.apparatus, kTechnicalPlanKind, p.positionField,
                                     kNoPositionField, p.page, 0.0, p.x, p.y);
}

// The rows of the page's boxes in one transaction: one commit for the page rather than
// one per box. A row that cannot be written is left out as it would be alone; when the
// commit itself fails, the rows are written one by one, so that each box drawn keeps its
// row whatever stopped the others.
void BoxPositionsWrite() {
  const bool own = SqlBegin(kProjectSlot) == 0;
  for (const BoxPosition& p : g_boxPositions) BoxPositionWrite(p);
  if (own && SqlCommit(kProjectSlot) != 0) {
    SqlRollback(kProjectSlot);
    for (const BoxPosition& p : g_boxPositions) BoxPositionWrite(p);
  }
  g_boxPositions.clear();
}

void PlaceCommunicationDeviceGraphic(const CommunicationDeviceEntry& entry) {
  BuildTinyApparatusGraphic(entry);
  g_boxPositions.push_back(
      {entry.field, entry.apparatus, FieldUnit().currentField, CurrentFieldState().pageNumber, entry.x, entry.y});
  // "Graphics" says whether the box is drawn on the screen as it is written.
  CommunicationBoxPastePlace(entry.x, entry.y, g_drawOnScreen);
}

}  // namespace

void DrawCommunicationPlanPage(bool draw) {
  CommandTypeChange();
  const char* layerName = stationbus::EvaluationTextsOfModule().layerNames[kCommunicationLayerName];
  int32_t layer = LayerIndexByName(layerName);
  if (layer < 0) layer = LayerCreateByName(layerName);
  const int32_t keptLayer = GetWriteLayer();
  if (layer >= 0) SetWriteLayer(layer + 1);
  // The boxes go in at their own size (CommunicationBoxPastePlace).
  g_drawOnScreen = draw;
  g_boxPositions.clear();
  CommunicationPlanLayout(CurrentFieldState().pageNumber, PlaceCommunicationDeviceGraphic);
  BoxPositionsWrite();
  SetWriteLayer(keptLayer);
}

void RefreshViewKeep() {
  RefreshView& view = Refresh().view;
  view.field = FieldUnit().currentField;
  view.page = CurrentFieldState().pageNumber;
  if (const BaseState* base = ModuleBaseState())
    std::memcpy(view.window, base->ViewRect, sizeof view.window);
}

void RefreshViewRestore() {
  const RefreshView& view = Refresh().view;
  FieldUnit().currentField = view.field;
  CurrentFieldState().pageNumber = static_cast<int16_t>(view.page);
  if (BaseState* base = ModuleBaseState())
    std::memcpy(base->ViewRect, view.window, sizeof view.window);
}

DWORD WINAPI IecRefreshWorker(LPVOID) {
  RefreshState& r = Refresh();
  WorkerState& worker = Worker();
  r.busy = 1;
  worker.count = 0;
  const IecSettings& s = IecSettingsCurrent();
  const std::string title = ModuleString(kTitle) + ".";
  if (WriteErrorLogHeader(worker.progressDialog, FieldUnit().currentField, s.errorFile, title.c_str()) == 0) {
    ErrorLogWriteStartTime();
    const DataBaseErrorMapping reporting = DataBaseSetErrorMapping(ErrorsIntoLog);
    ProgressInfoText(title.c_str());
    if (worker.progressDialog) SetWindowTextA(worker.progressDialog, title.c_str());
    ErrorLogHeaderLine(title.c_str());
    const FieldTitleTable& titles = ProjectFieldTitles();
    int32_t selected = 0;
    for (int f = 0; f < 254; ++f)
      if (titles.flag[f] == 2) ++selected;
    worker.total = selected + 2;
    const FieldStateRecord view = CurrentFieldState();
    RefreshViewKeep();
    RefreshDeviceListClear();
    for (int f = 0; f < 254 && WorkerKeepRunning(); ++f) {
      if (titles.flag[f] != 2) continue;
      CollectCommunicationDevicesOfField(f);
      PageProgressAdvance(1);
    }
    ErrorLog().kind = FieldUnit().currentField;
    bool recorded = true;
    bool complete = false;
    if (WorkerKeepRunning()) {
      const bool draw = s.graphics != 0;
      RemoveDrawnCommunicationDevices(draw);
      PageProgressAdvance(1);
      if (WorkerKeepRunning()) {
        DrawCommunicationPlanPage(draw);
        PageProgressAdvance(1);
      }
      RefreshViewRestore();
      CurrentFieldState().changed = 1;
      CommunicationPlanLocation location;
      CommunicationPlanPageRead(&location);
      const CommunicationPlanLocation here{view.subNumber, view.pageNumber};
      if (location.plan != here.plan || location.page != here.page)
        recorded = CommunicationPlanPageWrite(here) == 0;
      complete = recorded && WorkerKeepRunning();
      FastWindowRedraw();
    }
    if (!WorkerKeepRunning()) {
      RefreshViewRestore();
      ErrorLogAppendText(ModuleString(kStopped).c_str());
    }
    const int32_t errors = ErrorCountOfRun();
    ErrorLogClose();
    DataBaseSetErrorMapping(reporting);
    // The last texts come once the log is whole: a close on seeing them ends a finished
    // run, not one that is still writing.
    if (complete && WorkerKeepRunning() && worker.progressDialog) {
      SetDlgItemTextA(worker.progressDialog, kProgressInfo, ModuleString(kDone).c_str());
      RunEndTextsShow(worker.progressDialog, kProgressStatus, errors);
    }
  }
  RefreshDeviceListClear();
  r.busy = 0;
  if (WorkerKeepRunning())
    worker.busy = 0;
  else
    WorkerFinish(kWorkerEndedCommand);
  return 0;
}

}  // namespace baydevices
