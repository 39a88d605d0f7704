// The connection table's dialog "IEC_61850_Wire_Table" and the command that places or
// rebuilds the table after it, for the kind the module set.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "block_dialogs.h"
#include "command_sequencer.h"
#include "frame/dialog_pos.h"
#include "moduleentry/dialog_tips.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "output_targets.h"
#include "paste_buffer.h"
#include "plans/page_memory.h"
#include "plans/plan_pages.h"
#include "point_input.h"
#include "record_api.h"
#include "record_render.h"
#include "rubber_bands.h"
#include "dialog_place.h"
#include "drawing_settings_record.h"
#include "stores/page_lists.h"
#include "stores/project_services.h"
#include "stores/project_state.h"
#include "logicalnodes/table_kit.h"
#include "connectiontables/connection_table.h"
#include "text_draw.h"
#include "toolbar_state.h"
#include "undo.h"
#include "user_transform.h"
#include "volmarkmain.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace connectiontables {

namespace {

constexpr char kDialogName[] = "IEC_61850_Wire_Table";
constexpr int32_t kHeaderBox = 10409, kHistoryAdd = 2071, kHistoryRemove = 2072;
constexpr int32_t kDefaults = 4001, kPlaceNew = 4002, kRebuild = 4003, kOwnOn = 4004, kOwnOff = 4005;
constexpr int32_t kToGeneral = 4006, kFromGeneral = 4007;
constexpr int32_t kFrameLine = 12019, kRowLine = 12020, kHeaderAttrib = 12021, kRowAttrib = 12022;
constexpr int32_t kAutoOn = 12014, kAutoOff = 12015;
constexpr int32_t kStatusIcon = 10501, kStatusText = 10502, kGoToPage = 10504, kPreview = 1673;
constexpr int32_t kPlaceButton = 6, kHelpButton = 2082;
constexpr int32_t kOriginalSize = 397;
constexpr int32_t kOriginalSizeText = 1536, kSameText = 1537, kNoTableText = 1538, kSameRowsDifferText = 1539,
                  kDifferText = 1540, kBothDifferText = 1541, kOtherPageText = 1544, kThisPageText = 1545,
                  kGoToTip = 1546, kPlaceText = 1547, kRebuildText = 1548, kPlaceQuestion = 1551,
                  kFromGeneralTip = 1552, kToGeneralTip = 1553;
// The page and position of a table met on a page that is not on the screen.
constexpr int32_t kPageLabelText = 1542, kNotRebuiltText = 1543;
constexpr int32_t kPointPrompt = 27;
logicalnodes::TableHeaderBox HeaderBox() {
  const ConnectionTableKind& k = ConnectionTableKindOf();
  return {kHeaderBox, kHistoryAdd, kHistoryRemove, k.historySection, k.historyFile, kConnectionTableHeaderChars};
}
const char* Section() { return ConnectionTableKindOf().section; }
ConnectionTableRows RowsOf(const uint8_t* marks) {
  const ConnectionTableKind& k = ConnectionTableKindOf();
  return k.rowsOf ? k.rowsOf(marks) : ConnectionTableRows{};
}
int32_t PlacementCheck(int32_t page) {
  const ConnectionTableKind& k = ConnectionTableKindOf();
  return k.placementCheck ? k.placementCheck(k.graphicType, page) : 0;
}
static_assert(sizeof(ConnectionTableSettings::header) == kConnectionTableHeaderChars);
constexpr UINT kFirstDraw = WM_APP + 1;
constexpr int32_t kQuestionIcon = 32, kYesNo = 1, kOneButton = 0, kStopIcon = 16, kYes = IDYES;

constexpr logicalnodes::TableValueControl kValues[] = {{kHeaderHeight, 12024, 12025, 12026},
                                    {kRowHeight, 12027, 12028, 12029},
                                    {kLineColumn, 12016, 12017, 12018},
                                    {kNameColumn, 12041, 12042, 12043}};

struct DialogData : logicalnodes::TableDialogCommon {
  // The client size of the template and each control's place in it, for the layout.
  SIZE client{};
  struct Placed {
    int32_t id;
    RECT rect;
  } placed[10]{};
  bool searched = false;
};

DialogData& Data() {
  static DialogData data;
  return data;
}

ConnectionTableRun& Run() { return ConnectionTableLastRun(); }
ConnectionTableSettings& Current() { return Run().edit.current; }

std::string Text(int32_t id) {
  char text[256] = {};
  LoadStringA(ModuleResourceInstance(), static_cast<UINT>(id), text, sizeof text);
  return text;
}

void Enable(HWND dialog, int32_t id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

void ValueShow(HWND dialog, const logicalnodes::TableValueControl& v) {
  const std::string text = logicalnodes::TableValueText(ConnectionTableValueGet(Current(), v.value), false);
  Data().showing = true;
  SetDlgItemTextA(dialog, v.edit, text.c_str());
  Data().showing = false;
}

bool RowsMatch() {
  const ConnectionTableRun& run = Run();
  return run.search.table.rows == run.rows;
}

void StatusShow(HWND dialog) {
  const ConnectionTableRun& run = Run();
  int32_t id = kNoTableText;
  if (run.edit.tableExists) {
    const bool same = std::memcmp(&run.edit.read, &run.edit.current, sizeof run.edit.read) == 0;
    id = RowsMatch() ? (same ? kSameText : kDifferText) : (same ? kSameRowsDifferText : kBothDifferText);
  }
  SetDlgItemTextA(dialog, kStatusText, Text(id).c_str());
  const bool fine = id == kSameText;
  SendDlgItemMessageA(dialog, kStatusIcon, STM_SETICON,
                      reinterpret_cast<WPARAM>(LoadIconA(nullptr, fine ? IDI_INFORMATION : IDI_EXCLAMATION)), 0);
}

void ControlsEnable(HWND dialog) {
  const ConnectionTableSettings& c = Current();
  const bool own = c.ownSettings == 1;
  Enable(dialog, kToGeneral, own);
  Enable(dialog, kFromGeneral, own);
  for (const logicalnodes::TableValueControl& v : kValues) {
    const bool on = v.value != kNameColumn || !c.autoNameColumn;
    Enable(dialog, v.edit, on);
    Enable(dialog, v.up, on && ConnectionTableStepAllowed(c, v.value, 1));
    Enable(dialog, v.down, on && ConnectionTableStepAllowed(c, v.value, -1));
  }
}

void ShowAll(HWND dialog) {
  const ConnectionTableSettings& c = Current();
  for (const logicalnodes::TableValueControl& v : kValues) ValueShow(dialog, v);
  CheckRadioButton(dialog, kAutoOn, kAutoOff, c.autoNameColumn ? kAutoOn : kAutoOff);
  CheckRadioButton(dialog, kOwnOn, kOwnOff, c.ownSettings == 1 ? kOwnOn : kOwnOff);
  logicalnodes::TableHeaderBoxShow(dialog, HeaderBox(), c.header, Data().showing);
  ControlsEnable(dialog);
  StatusShow(dialog);
  InvalidateRect(GetDlgItem(dialog, kPreview), nullptr, TRUE);
}

void Changed(HWND dialog) {
  ControlsEnable(dialog);
  StatusShow(dialog);
  InvalidateRect(GetDlgItem(dialog, kPreview), nullptr, TRUE);
}

void PlaceButtonShow(HWND dialog) {
  const bool rebuild = Run().placeStyle == 0 && Run().edit.tableExists;
  CheckRadioButton(dialog, kPlaceNew, kRebuild, rebuild ? kRebuild : kPlaceNew);
  SetDlgItemTextA(dialog, kPlaceButton, Text(rebuild ? kRebuildText : kPlaceText).c_str());
}

void GoToButtonShow(HWND dialog) {
  const ConnectionTableFound& table = Run().search.table;
  if (table.page == 0) {
    Enable(dialog, kGoToPage, false);
    return;
  }
  const bool here = table.page == CurrentFieldState().pageNumber;
  char text[128];
  std::snprintf(text, sizeof text, Text(kOtherPageText).c_str(), table.page);
  SetDlgItemTextA(dialog, kGoToPage, here ? Text(kThisPageText).c_str() : text);
  Enable(dialog, kGoToPage, !here);
}

// The field's pages loaded into memory, their progress in the log over the preview: it
// stays shown, with what went wrong, when they could not all be held, and then nothing
// is collected from them.
bool PagesLoaded(HWND dialog) {
  HWND log = GetDlgItem(dialog, kPageMemoryLogItem);
  if (log) ShowWindow(log, SW_SHOW);
  if (PageMemoryInit(dialog, 0, nullptr, nullptr) != 0) {
    PageMemoryFree();
    MessageBeep(MB_ICONEXCLAMATION);
    return false;
  }
  if (log) ShowWindow(log, SW_HIDE);
  return true;
}

// The pages held in memory searched when the dialog first shows.
void FirstDraw(HWND dialog) {
  DialogData& d = Data();
  if (d.searched) return;
  d.searched = true;
  ConnectionTableRun& run = Run();
  if (!PagesLoaded(dialog)) {
    GoToButtonShow(dialog);
    PlaceButtonShow(dialog);
    return;
  }
  ConnectionTableSearchLoaded(run.search);
  run.rows = RowsOf(run.search.marks);
  const ConnectionTableFound& table = run.search.table;
  if (table.page != 0) {
    ConnectionTableEditTableFound(run.edit, table.hasSettings ? table.settings : run.edit.current);
    Enable(dialog, kRebuild, true);
    Enable(dialog, kOwnOn, true);
    if (table.page == CurrentFieldState().pageNumber) ConnectionTableHighlight(true);
  }
  GoToButtonShow(dialog);
  PlaceButtonShow(dialog);
  ShowAll(dialog);
}

const logicalnodes::TableValueActions kValueActions =
    logicalnodes::TableValueActionsOf<ConnectionTableSettings, Current, ConnectionTableValueGet, ConnectionTableValueSet,
                        ConnectionTableValueCorrect, ConnectionTableValueStep>(ValueShow, Changed);

void GoToTable(HWND dialog) {
  const ConnectionTableFound& table = Run().search.table;
  const int32_t current = CurrentFieldState().pageNumber;
  if (table.page == 0 || table.page == current) {
    MessageBeep(MB_OK);
    return;
  }
  SavePageDrawing(current);
  CurrentPageSet(table.page);
  if (ProjectServices().viewSet) ProjectServices().viewSet();
  // The pages held were loaded around the page left: they are loaded again around this
  // one, so that every page is held once.
  ConnectionTableRun& run = Run();
  PageMemoryFree();
  if (!PagesLoaded(dialog)) {
    run.search = ConnectionTableSearch{};
    run.rows = RowsOf(run.search.marks);
    GoToButtonShow(dialog);
    StatusShow(dialog);
    return;
  }
  ConnectionTableSearchLoaded(run.search);
  run.rows = RowsOf(run.search.marks);
  ConnectionTableHighlight(true);
  GoToButtonShow(dialog);
  StatusShow(dialog);
}

void Help() {
  const ConnectionTableKind& k = ConnectionTableKindOf();
  const std::string file = k.helpFile ? k.helpFile() : std::string();
  HtmlHelpA(GetDesktopWindow(), file.c_str(), HH_HELP_CONTEXT, static_cast<DWORD_PTR>(k.helpTopic));
}

void End(HWND dialog, INT_PTR result) {
  // What the steps after the dialog work on is known only after the search.
  FirstDraw(dialog);
  ConnectionTableRun& run = Run();
  if (result == IDCANCEL) {
    ConnectionTableEditCancel(run.edit);
  } else {
    ConnectionTableEditEnd(run.edit);
    ConnectionTableGeneral& general = ConnectionTableSettingsRead();
    general.settings = run.edit.general;
    general.placeStyle = run.placeStyle;
    ConnectionTableSettingsWrite();
  }
  logicalnodes::TableDialogPlaceTrack(dialog, Data().place);
  logicalnodes::TableDialogPlaceWrite(Section(), Data().place);
  EndDialog(dialog, result == kPlaceButton ? 1 : 0);
}

// The controls that follow the dialog's size: the bottom row stays at the bottom (the
// buttons on the right at the right), the preview takes what the size adds.
constexpr int32_t kBottomRight[] = {kGoToPage, kPlaceButton, IDOK, IDCANCEL};

void LayoutKeep(HWND dialog) {
  DialogData& d = Data();
  RECT client{};
  GetClientRect(dialog, &client);
  d.client = SIZE{client.right, client.bottom};
  int32_t n = 0;
  for (int32_t id : {kStatusIcon, kStatusText, kHelpButton, kGoToPage, kPlaceButton, IDOK, IDCANCEL, kPreview}) {
    RECT r{};
    if (HWND item = GetDlgItem(dialog, id)) {
      GetWindowRect(item, &r);
      MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    }
    d.placed[n++] = {id, r};
  }
}

void Layout(HWND dialog, int32_t width, int32_t height) {
  const DialogData& d = Data();
  if (d.client.cx == 0) return;
  const int32_t dx = width - d.client.cx, dy = height - d.client.cy;
  for (const DialogData::Placed& p : d.placed) {
    HWND item = GetDlgItem(dialog, p.id);
    if (!item || p.id == 0) continue;
    RECT r = p.rect;
    if (p.id == kPreview) {
      r.right += dx;
      r.bottom += dy;
    } else {
      const bool right = std::find(std::begin(kBottomRight), std::end(kBottomRight), p.id) != std::end(kBottomRight);
      r.left += right ? dx : 0;
      r.right += right ? dx : 0;
      r.top += dy;
      r.bottom += dy;
    }
    MoveWindow(item, r.left, r.top, r.right - r.left, r.bottom - r.top, FALSE);
  }
  InvalidateRect(dialog, nullptr, TRUE);
}

void Open(HWND dialog) {
  DialogData& d = Data();
  LayoutKeep(dialog);
  d.searched = false;
  ConnectionTableRun& run = Run();
  run = ConnectionTableRun{};
  const ConnectionTableGeneral& general = ConnectionTableSettingsRead();
  ConnectionTableEditOpen(run.edit, general.settings);
  run.placeStyle = general.placeStyle;
  logicalnodes::TableHeaderBoxOpen(dialog, HeaderBox());
  Enable(dialog, kRebuild, false);
  Enable(dialog, kOwnOn, false);
  Enable(dialog, kGoToPage, false);
  logicalnodes::TableGeneralButtonsIcons(dialog, kToGeneral, kFromGeneral);
  if (HMENU menu = GetSystemMenu(dialog, FALSE)) AppendMenuA(menu, MF_STRING, kOriginalSize, Text(kOriginalSizeText).c_str());
  GetWindowRect(dialog, &d.place.first);
  DialogPosRead(Section(), &d.place.written, &d.place.pos);
  DialogSizeRead(Section(), &d.place.written, &d.place.pos);
  if (d.place.pos.x != DIALOG_POS_UNSET && d.place.pos.y != DIALOG_POS_UNSET) {
    const int32_t width = d.place.pos.width != DIALOG_POS_UNSET ? d.place.pos.width : d.place.first.right - d.place.first.left;
    const int32_t height = d.place.pos.height != DIALOG_POS_UNSET ? d.place.pos.height : d.place.first.bottom - d.place.first.top;
    MoveWindow(dialog, d.place.pos.x, d.place.pos.y, width, height, FALSE);
  }
  d.tipsOn = true;
  SetToolTipWindow(&d.tips, dialog, kGoToPage, kGoToTip, 0);
  SetToolTipWindow(&d.tips, dialog, kToGeneral, kToGeneralTip, 0);
  SetToolTipWindow(&d.tips, dialog, kFromGeneral, kFromGeneralTip, 0);
  PlaceButtonShow(dialog);
  ShowAll(dialog);
  PostMessageA(dialog, kFirstDraw, 0, 0);
}

}  // namespace

void ConnectionTablePlaceAt(double x, double y, bool screen, double angle) {
  // The table is built at the drawing's scale: it goes in at its own size whatever paste
  // factors an earlier paste left, and those are given back afterwards.
  BaseState* state = ModuleBaseState();
  double keptFactors[2] = {1.0, 1.0};
  if (state) {
    std::memcpy(keptFactors, state->PasteFactors, sizeof keptFactors);
    const double one[2] = {1.0, 1.0};
    std::memcpy(state->PasteFactors, one, sizeof one);
  }
  set_draw_maszk(screen ? 1 : 0);
  if (screen) ScreenON();
  SetTranszform(0, &x, &y, &angle);
  DrawingDataAdress(0);
  // Mode 20 keeps the records' graphic types, the group's among them.
  PastePlaceDraw(1, 20, 1);
  if (screen) ScreenOFF();
  set_draw_maszk(1);
  DrawingDataAdress(1);
  if (state) std::memcpy(state->PasteFactors, keptFactors, sizeof keptFactors);
}

ConnectionTableRun& ConnectionTableLastRun() {
  static ConnectionTableRun run;
  return run;
}

INT_PTR CALLBACK ConnectionTableDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (Data().tipsOn && DialogToolTipMessage(&Data().tips, dialog, message, wParam, lParam)) return TRUE;
  if (logicalnodes::TableValueMessage(dialog, message, wParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG: Open(dialog); return TRUE;
    case kFirstDraw: FirstDraw(dialog); return TRUE;
    case WM_SIZE:
      Layout(dialog, LOWORD(lParam), HIWORD(lParam));
      return TRUE;
    case WM_GETMINMAXINFO: return SetSizeableDlgMaxSize(dialog, reinterpret_cast<MINMAXINFO*>(lParam)) ? TRUE : FALSE;
    case WM_SYSCOMMAND:
      if (wParam != static_cast<WPARAM>(kOriginalSize)) return FALSE;
      {
        DialogData& d = Data();
        logicalnodes::TableDialogOriginalSize(dialog, d.place);
        logicalnodes::TableDialogPlaceWrite(Section(), d.place);
      }
      return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item) return TRUE;
      if (item->CtlID == kPreview) {
        ConnectionTableBuild(Current(), Run().rows);
        BlokkExamplePaint(dialog, kPreview, 1);
        return TRUE;
      }
      logicalnodes::TableValueDrawItem(dialog, item, kValues, std::size(kValues));
      return TRUE;
    }
    case WM_HELP: Help(); return TRUE;
    case WM_DESTROY:
      Data().tipsOn = false;
      return TRUE;
    case WM_COMMAND: break;
    default: return FALSE;
  }
  const int32_t id = LOWORD(wParam), code = HIWORD(wParam);
  if (TableValueCommand(dialog, id, code, kValues, std::size(kValues), kValueActions, Data().showing)) return TRUE;
  if (logicalnodes::TableHeaderBoxCommand(dialog, id, code, HeaderBox(), Current().header, Data().showing, Changed)) return TRUE;
  ConnectionTableRun& run = Run();
  switch (id) {
    case kPlaceNew:
    case kRebuild:
      run.placeStyle = id == kPlaceNew ? 1 : 0;
      PlaceButtonShow(dialog);
      return TRUE;
    case kOwnOn:
    case kOwnOff:
      if (id == kOwnOn && !run.edit.tableExists) return TRUE;
      ConnectionTableEditOwn(run.edit, id == kOwnOn);
      ShowAll(dialog);
      return TRUE;
    case kToGeneral:
      if (Current().ownSettings != 1) return TRUE;
      run.edit.general = Current();
      run.edit.general.ownSettings = 0;
      return TRUE;
    case kFromGeneral: {
      if (Current().ownSettings != 1) return TRUE;
      Current() = run.edit.general;
      Current().ownSettings = 1;
      ShowAll(dialog);
      return TRUE;
    }
    case kDefaults: {
      const int32_t own = Current().ownSettings;
      Current() = run.edit.defaults;
      Current().ownSettings = own;
      ShowAll(dialog);
      return TRUE;
    }
    case kAutoOn:
    case kAutoOff:
      Current().autoNameColumn = id == kAutoOn ? 1 : 0;
      Changed(dialog);
      return TRUE;
    case kFrameLine:
    case kRowLine:
      if (logicalnodes::TableLineAttribEdit(dialog, id == kFrameLine ? Current().frameLine : Current().rowLine)) Changed(dialog);
      return TRUE;
    case kHeaderAttrib:
    case kRowAttrib:
      if (logicalnodes::TableTextAttribEdit(dialog, id == kHeaderAttrib ? Current().headerText : Current().rowText)) Changed(dialog);
      return TRUE;
    case kGoToPage: GoToTable(dialog); return TRUE;
    case kHelpButton: Help(); return TRUE;
    case kPlaceButton: End(dialog, kPlaceButton); return TRUE;
    case IDOK: End(dialog, IDOK); return TRUE;
    case IDCANCEL: End(dialog, IDCANCEL); return TRUE;
  }
  return FALSE;
}

namespace {

double DrawingScale() {
  const ApplDllVezMu* host = ModuleHost();
  return host && host->DrawingSettingsRecord ? host->DrawingSettingsRecord->DrawingScale : 0.0;
}

// The host's option bit that keeps the font check from running.
constexpr int32_t kNoFontCheckBit = 0x80;

// The scale the paste buffer's table was built for; -1 while this start built none.
double g_builtScale = -1.0;

void TableBuild() {
  ConnectionTableBuild(Run().edit.current, Run().rows);
  g_builtScale = DrawingScale();
}

// The table follows the cursor in the highlight colour at paste scale 1; built again when
// the drawing's scale changed since it was built. A call that neither draws (2) nor
// refreshes (4) is the sequencer's fault and is reported.
void TableRubber(int32_t flags) {
  if ((flags & 6) == 0) {
    GumiModHiba("C01.001");
    return;
  }
  if ((flags & 2) && g_builtScale > 0 && DrawingScale() != g_builtScale) TableBuild();
  rubber_paste_draw(flags);
}

void PlaceRestart() {
  ProcessClear();
  PressedToolBar(ConnectionTableKindOf().command);
  ProcessItem(Point, TableRubber, kPointPrompt, nullptr, 0);
  ProcessItem(ConnectionTablePlaceStep, nullptr, 0, nullptr, 0);
  CommandProcessing();
}

// The problem of the placement test shown with `tail` (the text itself when empty).
int32_t Problem(int32_t id, const std::string& tail, int32_t icon, int32_t buttons) {
  const std::string text = Text(id) + tail;
  return VolmarkBoxQuestion(ModuleMainWindow(), ModuleResourceInstance(), 0, text.c_str(), icon, buttons);
}

// The rebuilt table on the page of the walk, when it is the table's page.
int32_t g_rebuildPage = 0;
int32_t g_rebuildProblem = 0;

void RebuildOnPage(int32_t pageIndex, int32_t) {
  const int32_t page = pageIndex + 1;
  const ConnectionTableFound& table = Run().search.table;
  if (page != table.page) return;
  // The walk made that page's drawing settings current: the table is built again at its
  // scale, not at the scale of the page the dialog was opened on.
  ConnectionTableBuild(Run().edit.current, Run().rows);
  const int32_t layer = GetWriteLayer();
  SetWriteLayer(table.layer);
  ConnectionTablePlaceAt(table.position[0], table.position[1], false, table.angle);
  SetWriteLayer(layer);
  g_rebuildProblem = PlacementCheck(page);
  SavePageDrawing(page);
  g_rebuildPage = page;
}

}  // namespace

int32_t ConnectionTablePlaceStep() {
  double point[8] = {};
  const uint8_t entered = GetPoint(point);
  ProcessClear();
  if (!entered) {
    EnabledToolBarAll();
    return 0;
  }
  CommandTypeChange();
  ConnectionTableRemoveFromLoaded();
  PageMemoryFree();
  // Placed again after the placement test: the table placed before is on this page,
  // and no page is held any more.
  ConnectionTableRemoveFromPage();
  ConnectionTablePlaceAt(point[0], point[1], true);
  CurrentFieldState().changed = 1;
  const int32_t problem = PlacementCheck(CurrentFieldState().pageNumber);
  std::string question(1, '\n');
  question += Text(kPlaceQuestion);
  if (problem != 0 && Problem(problem, question, kQuestionIcon, kYesNo) == kYes) {
    ConnectionTableHighlight(true);
    PlaceRestart();
    return 1;
  }
  EnabledToolBarAll();
  return 1;
}

void ConnectionTableRebuild() {
  ConnectionTableRun& run = Run();
  const ConnectionTableFound table = run.search.table;
  const int32_t current = CurrentFieldState().pageNumber;
  ConnectionTableBuild(run.edit.current, run.rows);
  ConnectionTableRemoveFromLoaded();
  if (table.page == current) {
    const int32_t layer = GetWriteLayer();
    SetWriteLayer(table.layer);
    ConnectionTablePlaceAt(table.position[0], table.position[1], true, table.angle);
    SetWriteLayer(layer);
    CurrentFieldState().changed = 1;
    if (const int32_t problem = PlacementCheck(current))
      Problem(problem, "", kStopIcon, kOneButton);
  } else {
    g_rebuildPage = 0;
    g_rebuildProblem = 0;
    ForEachPageInMemory(RebuildOnPage);
    if (g_rebuildProblem != 0) {
      char where[160];
      std::snprintf(where, sizeof where, "\n%s %i. X=%.1f Y=%.1f", Text(kPageLabelText).c_str(), table.page,
                    table.position[0], table.position[1]);
      Problem(g_rebuildProblem, where, kStopIcon, kOneButton);
    } else if (g_rebuildPage == 0) {
      Problem(kNotRebuiltText, "", kStopIcon, kOneButton);
    }
    // The other page's fonts were made current for the rebuild: checked again while the
    // pages are held and the host has not switched the check off.
    const ApplDllVezMu* host = ModuleHost();
    if (PageMemory().loaded > 0 && host && (host->SystemOptionBits & kNoFontCheckBit) == 0)
      ProjectServices().fontsCheck(1);
  }
  PageMemoryFree();
  if (ProjectServices().viewSet) ProjectServices().viewSet();
  EnabledToolBarAll();
}

void ConnectionTableCommand() {
  PressedToolBar(ConnectionTableKindOf().command);
  // The table in the paste buffer belongs to an earlier start: no band of this start is
  // to build it again for a scale until this start has built its own.
  g_builtScale = -1.0;
  PageMemoryFree();
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), kDialogName, ModuleMainWindow(), ConnectionTableDlgProc, 0);
  ConnectionTableRun& run = Run();
  if (result != 1) {
    EnabledToolBarAll();
    PageMemoryFree();
    if (run.search.table.page == CurrentFieldState().pageNumber) ConnectionTableHighlight(false);
    return;
  }
  if (run.placeStyle == 0 && run.search.table.page != 0) {
    ConnectionTableRebuild();
    return;
  }
  TableBuild();
  PlaceRestart();
}

}  // namespace connectiontables
