// The terminal strip editor "WeidmullerMainBox": the strip of one rail of the place in
// its list, the checks and rebuilds of one rail or of all, the row operations, the
// lengths and click options, the rail switch, and the entry that prepares the working
// copies around the dialog and hands the changed strips back.
#include "terminalcatalogue/strip_editor.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "../model/catalogue_browser.h"
#include "cp1250.h"
#include "drawing_settings_record.h"
#include "frame/list_ctrl.h"
#include "frame/user_settings.h"
#include "paths.h"
#include "plans/error_log.h"
#include "segbase.h"
#include "spin_buttons.h"
#include "stores/designations.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "../drawing/strip_content_list.h"
#include "terminalcatalogue/strip_editor_settings.h"
#include "terminalcatalogue/strip_logs.h"
#include "strip_popups.h"
#include "strip_settings_dialog.h"
#include "../model/terminal_catalogue_state.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace terminalcatalogue {

namespace {

using terminalcatalogue::Globals;

enum : int32_t {
  kCheckRail = 501,
  kCheckAll = 502,
  kRebuildRail = 503,
  kRebuildAll = 504,
  kSetup = 1516,
  kStripSettings = 1616,
  kRailButton = 1633,
  kRailCombo = 1651,
  kStripList = 1652,
  kPlaceLog = 1816,
  kRailLog = 1821,
  kHelpButton = 2082,
  kLengthEdit = 12024,
  kLengthUp = 12025,
  kLengthDown = 12026,
  kBehindBox = 16013,
  kPopupAction = 16019,
  kFirstOperation = 16020,
  kLastOperation = 16023,
  kSpaceEdit = 16042,
  kSpaceUp = 16043,
  kSpaceDown = 16044,
  kAboutButton = 21006,
  kLogoControl = 32101,
};
constexpr int32_t kHelpTopic = 299, kCaptionText = 100, kRebuildQuestion = 501, kRailWordText = 160;
constexpr int32_t kHoverTimer = 2003, kWidthsReset = 1006;
constexpr int32_t kTerminalsKind = 8;  // the module's catalogue kind "Sorkapoc"
constexpr int32_t kListColumns = 17, kListTitles = 20641;
constexpr int32_t kListWidths[kListColumns] = {104, 34, 86, 160, 138, 150, 110, 66, 64, 64, 64, 64, 64, 72, 134, 42, 50};
constexpr double kLengthLeast = 50.0, kLengthMost = 2200.0, kLengthStep = 5.0;
constexpr double kSpaceLeast = 0.0, kSpaceMost = 1800.0, kSpaceStep = 0.5;
constexpr int32_t kQuestionIcon = 32, kYesNo = 4, kYes = IDYES, kStopIcon = 16, kChangesNotKept = 1398,
                  kChangesNotStored = 1397, kRailChoiceNotStored = 1393;
// The error list's switches of the project settings the editor sets for its run: the
// log written, each message shown, a new log instead of an appended one.
constexpr int kLogWrite = 3, kLogEcho = 2, kLogFresh = 5;

struct Tooltip {
  int32_t control;
  int32_t text;
};
constexpr Tooltip kTooltips[] = {{16019, 1601}, {16021, 1602}, {16020, 1603}, {16022, 1607}, {16023, 1615},
                                 {16042, 1615}, {16013, 1604}, {1616, 1608},  {1516, 1609},  {503, 1605},
                                 {501, 1606},   {1821, 1610},  {1633, 1611},  {504, 1612},   {502, 1613},
                                 {1816, 1614}};

struct EditorDialog {
  ListControlDesc list{};
  bool listMade = false;
  int32_t initialWidths[kListColumns] = {};
  HWND listWindow = nullptr;
  ToolTipList tips{};
  HBITMAP audit = nullptr;
  HBITMAP logo = nullptr;
  int32_t bitmapHeight = 16;
  bool settingsOpen = false;  // the strip settings dialog: the timers wait
  // The names the current strip's findings log is headed with.
  char logBase[260] = {};
  char fieldName[18] = {};
  char placeName[18] = {};
  char placeText[34] = {};
  char stripName[18] = {};
};
EditorDialog& D() {
  static EditorDialog dialog;
  return dialog;
}

TerminalStateValues& Options() { return TerminalState().current; }

HINSTANCE Resources() { return Globals().resources; }

int32_t RowCount() {
  const connectionplace::TerminalStripRowList* rows = CurrentStrip().rows;
  return rows ? std::clamp(rows->count, 0, connectionplace::kStripRowListMost) : 0;
}

template <size_t N>
void Copy(char (&to)[N], const char* from, size_t length) {
  std::memset(to, 0, N);
  std::memcpy(to, from, std::min(N - 1, strnlen(from, length)));
}

// The check of the current rail heads its log with the field, place and rail.
void CheckNamesSet(int32_t rail) {
  EditorDialog& d = D();
  StripUnderCheck& strip = CurrentStrip();
  StripLogBaseName(d.logBase, rail, 1);
  const PlaceRecord* place = StripEditorPlaceRecord();
  const int32_t field = StripEditorFieldNumber();
  d.fieldName[0] = d.placeName[0] = d.placeText[0] = d.stripName[0] = 0;
  if (field >= 1 && field <= kFieldSlots) Copy(d.fieldName, ProjectFieldNames().designation[field - 1], 16);
  if (place) {
    Copy(d.placeName, place->name, 16);
    Copy(d.placeText, place->description, 32);
    if (rail >= 0 && rail < kPlaceRails) Copy(d.stripName, place->railName[rail], 16);
  }
  strip.field = field;
  strip.logBaseName = d.logBase;
  strip.fieldName = d.fieldName;
  strip.placeName = d.placeName;
  strip.placeText = d.placeText;
  strip.stripName = d.stripName;
}

std::string UnitText() {
  const ApplDllVezMu* host = Globals().host;
  if (!host || !host->DrawingSettingsRecord) return "mm";
  char unit[4] = {};
  std::memcpy(unit, host->DrawingSettingsRecord->UnitText, 3);
  while (unit[0] && unit[std::strlen(unit) - 1] == ' ') unit[std::strlen(unit) - 1] = 0;
  return unit;
}

void LengthShow(HWND dialog, int32_t control, const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  SetDlgItemTextA(dialog, control, (std::string(text) + " " + UnitText()).c_str());
}
void LengthsShow(HWND dialog) {
  LengthShow(dialog, kLengthEdit, "%5.1f", Options().terminalLong);
  LengthShow(dialog, kSpaceEdit, "%4.1f", Options().spaceLong);
}

// A typed length, held to its range with a beep and shown again; within the range it
// is taken as typed.
struct LengthField {
  int32_t edit;
  double TerminalStateValues::*value;
  double least, most, step;
  const char* format;
};
constexpr LengthField kStripLength{kLengthEdit, &TerminalStateValues::terminalLong, kLengthLeast, kLengthMost,
                                   kLengthStep, "%5.1f"};
constexpr LengthField kSpaceLength{kSpaceEdit, &TerminalStateValues::spaceLong, kSpaceLeast, kSpaceMost,
                                   kSpaceStep, "%4.1f"};

void LengthTake(HWND dialog, const LengthField& f) {
  char text[31] = {};
  GetDlgItemTextA(dialog, f.edit, text, sizeof text);
  const double typed = std::atof(text);
  if (typed >= f.least && typed <= f.most) {
    Options().*f.value = typed;
    return;
  }
  Options().*f.value = typed < f.least ? f.least : f.most;
  MessageBeep(0);
  LengthShow(dialog, f.edit, f.format, Options().*f.value);
}

void LengthStep(HWND dialog, const LengthField& f, int32_t direction) {
  const double next = Options().*f.value + direction * f.step;
  if (next < f.least || next > f.most) {
    Options().*f.value = next < f.least ? f.least : f.most;
    MessageBeep(0);
  } else {
    Options().*f.value = next;
  }
  LengthShow(dialog, f.edit, f.format, Options().*f.value);
}

void BehindShow(HWND dialog) {
  const bool behind = Options().isBehind != 0;
  CheckDlgButton(dialog, kBehindBox, behind ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemTextA(dialog, kBehindBox, behind ? StripListTexts().before : StripListTexts().after);
}

void ListFill(int32_t selected) {
  EditorDialog& d = D();
  if (d.listWindow) ListCtrlRowsReset(d.listWindow, &d.list, RowCount(), selected);
}

// The rail made current with its caption, rail text and list.
void RailShow(HWND dialog, int32_t rail) {
  StripEditorRailSwitch(rail);
  StripEditorCaptionSet(dialog);
  RailTypeTextShow(dialog);
  ListFill(0);
}

// After a check: the log of the rail or the place, as the options say.
void LogOffer(HWND dialog, int32_t rail, int32_t withRail, int32_t findings) {
  const TerminalStateValues& o = Options();
  if (!o.errMapWrite) return;
  if (o.errMapMod == 2 || (o.errMapMod == 1 && findings < 1)) return;
  StripErrorLogOpen(dialog, StripEditorPlaceData().field, rail, withRail);
}

int32_t RailCheck(HWND dialog, int32_t rail, int32_t rebuild) {
  CheckNamesSet(rail);
  RunErrorCounter counter;
  counter = 0;
  TerminalStripCheck(dialog, rail, rebuild);
  StripErrorLogDelete(rail, StripEditor().rows);
  return counter;
}

void CurrentRailCheck(HWND dialog) {
  const int32_t rail = StripEditor().rail;
  const int32_t findings = RailCheck(dialog, rail, 0);
  PlaceErrorLogMerge(dialog);
  RailTypeTextShow(dialog);
  StripEditor().row = -1;
  ListFill(0);
  LogOffer(dialog, rail, 1, findings);
}

void EveryRailCheck(HWND dialog, int32_t rebuild) {
  const int32_t current = StripEditor().rail;
  int32_t findings = 0;
  for (int32_t rail = 0; rail < kStripsOfPlace; ++rail) {
    StripEditorRailSwitch(rail);
    findings += RailCheck(dialog, rail, rebuild);
  }
  RailShow(dialog, current);
  PlaceErrorLogMerge(dialog);
  LogOffer(dialog, -1, 0, findings);
}

void HelpShow(HWND dialog) {
  const StripEditorModule& module = StripEditorModuleFaces();
  if (!module.helpFile || !module.helpFile[0]) {
    MessageBeep(0);
    return;
  }
  HtmlHelpA(dialog, module.helpFile, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(kHelpTopic));
}

void ToolTipsSet(HWND dialog) {
  EditorDialog& d = D();
  d.tips = ToolTipList{};
  SetModulRc(Resources());
  for (const Tooltip& t : kTooltips) SetToolTipWindow(&d.tips, dialog, t.control, t.text, 0);
}

// The part popup of the cell under the cursor of `row`: the cursor in the list's
// coordinates and the row's rectangle.
void CellPopupRequest(HWND dialog, int32_t row) {
  EditorDialog& d = D();
  POINT cursor{};
  GetCursorPos(&cursor);
  ScreenToClient(d.listWindow, &cursor);
  RECT r{};
  r.left = LVIR_BOUNDS;
  SendMessageA(d.listWindow, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
  StripCellPopupRequest(dialog, d.listWindow, &d.list, cursor.x, cursor.y, r.left, r.top, r.right, r.bottom,
                               row, 1);
}

void InitDialog(HWND dialog) {
  EditorDialog& d = D();
  if (!d.listMade) {
    d.list = ListCtrlRecordMake("SetMaufactTermList", kListColumns, kListTitles, kStripList, kListWidths);
    for (int32_t c = 0; c < kListColumns; ++c) d.initialWidths[c] = d.list.storedWidths[c];
    d.listMade = true;
  }
  SetDlgSysMenu(dialog);
  SetNewHwnd(dialog);
  StripEditorCaptionSet(dialog);
  d.audit = LoadBitmapA(Resources(), "Audit");
  for (int32_t button : {kCheckRail, kCheckAll})
    SendDlgItemMessageA(dialog, button, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(d.audit));
  d.listWindow = ListCtrlColumnsCreate(dialog, Resources(), &d.list, kTerminalIni);
  ListFill(0);
  SendDlgItemMessageA(dialog, kLengthEdit, EM_LIMITTEXT, 30, 0);
  StripEditorControlsSet(dialog);
  RailTypeTextShow(dialog);
  HWND combo = GetDlgItem(dialog, kRailCombo);
  RailComboFill(combo, 1);
  SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(StripEditor().rail), 0);
  ToolTipsSet(dialog);
}

void EditorEnd(HWND dialog, int32_t result) {
  CatalogueBrowser().editorResult = result;
  EndDialog(dialog, result);
}

bool Command(HWND dialog, int32_t id, int32_t code) {
  TerminalStateValues& o = Options();
  switch (id) {
    case IDOK: EditorEnd(dialog, 1); return true;
    case IDCANCEL: EditorEnd(dialog, 0); return true;
    case kCheckRail: CurrentRailCheck(dialog); return true;
    case kCheckAll: EveryRailCheck(dialog, 0); return true;
    case kRebuildRail:
      if (StripRebuildAsk(dialog) == 0) {
        StripErrorLogDelete(StripEditor().rail, StripEditor().rows);
        PlaceErrorLogMerge(dialog);
        LogOffer(dialog, StripEditor().rail, 1, RunErrorCounter());
      }
      return true;
    case kRebuildAll:
      if (Globals().box(dialog, Resources(), kRebuildQuestion, "", kQuestionIcon, kYesNo) == kYes) {
        EveryRailCheck(dialog, 1);
      }
      return true;
    case kSetup: TerminalSetupDialog(dialog); return true;
    case kStripSettings:
      D().settingsOpen = true;
      StripSettingsOpen(dialog);
      D().settingsOpen = false;
      return true;
    case kRailButton:
      if (StripRailDialog(dialog) != 0) RailTypeTextShow(dialog);
      return true;
    case kRailCombo: {
      if (code != CBN_SELCHANGE) return false;
      const auto rail = static_cast<int32_t>(SendDlgItemMessageA(dialog, kRailCombo, CB_GETCURSEL, 0, 0));
      if (rail < 0 || rail >= kStripsOfPlace) MessageBeep(0);
      else if (rail != StripEditor().rail) RailShow(dialog, rail);
      return true;
    }
    case kPlaceLog: StripErrorLogOpen(dialog, StripEditorPlaceData().field, -1, 0); return true;
    case kRailLog: StripErrorLogOpen(dialog, StripEditorPlaceData().field, StripEditor().rail, 1); return true;
    case kHelpButton: HelpShow(dialog); return true;
    case kLengthEdit:
    case kSpaceEdit:
      if (code == EN_KILLFOCUS) LengthTake(dialog, id == kLengthEdit ? kStripLength : kSpaceLength);
      return code == EN_KILLFOCUS;
    case kLengthUp:
    case kLengthDown: LengthStep(dialog, kStripLength, id == kLengthUp ? 1 : -1); return true;
    case kSpaceUp:
    case kSpaceDown: LengthStep(dialog, kSpaceLength, id == kSpaceUp ? 1 : -1); return true;
    case kBehindBox:
      o.isBehind = o.isBehind ? 0 : 1;
      BehindShow(dialog);
      return true;
    case kPopupAction: o.aktionMod = 1; return true;
    case kAboutButton:
      if (StripEditorModuleFaces().aboutBox) StripEditorModuleFaces().aboutBox(dialog);
      else MessageBeep(0);
      return true;
    default: break;
  }
  if (id >= kFirstOperation && id <= kLastOperation) {
    o.aktionMod = 0;
    o.operationMod = id - kFirstOperation;
    return true;
  }
  return false;
}

bool Timer(HWND dialog, WPARAM timer) {
  if (D().settingsOpen) return true;
  switch (timer) {
    case kHoverTimer: StripHoverTimerCheck(dialog, D().listWindow, &D().list); return true;
    case INCREMENT_BUTTON_TIMER: IncrementButtonTimer(nullptr, dialog); return true;
    case TOOLTIP_TIMER: CallTimerToolTipWindow(&D().tips, dialog); return true;
    default: return false;
  }
}

void Destroy(HWND dialog) {
  EditorDialog& d = D();
  DestroyToolTipWindow(&d.tips, dialog);
  StripPopupCloseOnLeave(dialog);
  if (d.audit) DeleteObject(d.audit);
  d.audit = nullptr;
  if (d.logo) DeleteObject(d.logo);
  d.logo = nullptr;
  if (d.listWindow) ListCtrlColumnWidthsSave(&d.listWindow, &d.list, kTerminalIni);
  KillTimer(dialog, INCREMENT_BUTTON_TIMER);
}

}  // namespace

StripEditorModule& StripEditorModuleFaces() {
  static StripEditorModule module;
  return module;
}

void StripEditorModuleBind(void (*aboutBox)(HWND owner), char* helpFile, int32_t helpFileSize) {
  StripEditorModule& module = StripEditorModuleFaces();
  module.aboutBox = aboutBox;
  module.helpFile = helpFile;
  module.helpFileSize = helpFileSize;
  StripEditorHelpFileBind(helpFile);
}

void MakerLogoShow(HWND dialog, int32_t control) {
  DominantMakerFind();
  // The catalogue browser opened from the editor starts on this maker.
  CatalogueBrowser().editorMaker = StripTables().currentMaker;
  EditorDialog& d = D();
  char name[16];
  std::snprintf(name, sizeof name, "MakerLogo%i", StripTables().currentMaker);
  HBITMAP logo = LoadBitmapA(Resources(), name);
  if (!logo) logo = LoadBitmapA(Resources(), "MakerLogo0");
  const auto old = reinterpret_cast<HBITMAP>(
      SendDlgItemMessageA(dialog, control, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(logo)));
  if (old && old != logo) DeleteObject(old);
  d.logo = logo;
}

void StripEditorCaptionSet(HWND dialog) {
  char text[400] = {};
  char word[128] = {};
  std::snprintf(word, sizeof word, "%s", static_cast<const char*>("Sorkapocsléc szerkesztő"_cp));
  if (Resources()) LoadStringA(Resources(), kCaptionText, word, sizeof word);
  std::snprintf(text, sizeof text, "%s ", word);
  AppendFieldPrefix(text);
  const PlaceRecord* place = StripEditorPlaceRecord();
  const int32_t field = StripEditorFieldNumber();
  char fieldName[18] = {};
  if (field >= 1 && field <= kFieldSlots) Copy(fieldName, ProjectFieldNames().designation[field - 1], 16);
  std::strncat(text, fieldName[0] ? fieldName : "ME??", sizeof text - std::strlen(text) - 1);
  char placeSign[64] = {};
  PlaceSignText(1, StripEditorPlaceData().place, 0, placeSign);
  std::strncat(text, placeSign, sizeof text - std::strlen(text) - 1);
  if (place && place->description[0]) {
    char comment[34] = {};
    Copy(comment, place->description, 32);
    std::strncat(text, (std::string(" (") + comment + ")").c_str(), sizeof text - std::strlen(text) - 1);
  }
  char railWord[64] = {};
  ElSysString(kRailWordText, railWord, sizeof railWord);
  std::strncat(text, " ", sizeof text - std::strlen(text) - 1);
  std::strncat(text, railWord, sizeof text - std::strlen(text) - 1);
  std::strncat(text, " ", sizeof text - std::strlen(text) - 1);
  AppendDevicePrefix(text);
  const int32_t rail = StripEditor().rail;
  if (place && rail >= 0 && rail < kPlaceRails) {
    char railName[18] = {};
    Copy(railName, place->railName[rail], 16);
    std::strncat(text, railName, sizeof text - std::strlen(text) - 1);
  }
  SetWindowTextA(dialog, text);
  MakerLogoShow(dialog, kLogoControl);
}

void StripEditorControlsSet(HWND dialog) {
  const TerminalStateValues& o = Options();
  LengthsShow(dialog);
  const int32_t chosen =
      o.aktionMod == 1 ? kPopupAction : kFirstOperation + std::clamp(o.operationMod, 0, kLastOperation - kFirstOperation);
  for (int32_t id = kPopupAction; id <= kLastOperation; ++id)
    CheckDlgButton(dialog, id, id == chosen ? BST_CHECKED : BST_UNCHECKED);
  BehindShow(dialog);
}

int32_t StripRebuildAsk(HWND dialog) {
  if (Globals().box(dialog, Resources(), kRebuildQuestion, "", kQuestionIcon, kYesNo) != kYes) return 1;
  const int32_t rail = StripEditor().rail;
  CheckNamesSet(rail);
  RunErrorCounter counter;
  counter = 0;
  TerminalStripCheck(dialog, rail, 1);
  RailTypeTextShow(dialog);
  StripEditor().row = -1;
  ListFill(0);
  return 0;
}

void StripRowSelected(HWND dialog, intptr_t row) {
  StripEditorState& e = StripEditor();
  if (row < 0 || row >= RowCount()) {
    MessageBeep(0);
    return;
  }
  const bool wasCurrent = e.row >= 0;
  e.row = static_cast<int32_t>(row);
  if (wasCurrent && Options().aktionMod == 1) CellPopupRequest(dialog, e.row);
}

void StripRowDoubleClicked(HWND dialog) {
  StripEditorState& e = StripEditor();
  if (e.row < 0 || e.row >= RowCount()) return;
  const TerminalStateValues& o = Options();
  if (o.aktionMod == 1) {
    CellPopupRequest(dialog, e.row);
    return;
  }
  if (StripRowOperation(dialog, e.row, o.operationMod, o.isBehind) != 0) return;
  e.row = std::min(e.row, RowCount() - 1);
  ListFill(std::max(e.row, 0));
}

INT_PTR CALLBACK TerminalMakerSetupDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  EditorDialog& d = D();
  switch (message) {
    case WM_INITDIALOG: InitDialog(dialog); return TRUE;
    case WM_COMMAND: return Command(dialog, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_NOTIFY: {
      const auto* n = reinterpret_cast<const NMHDR*>(lParam);
      if (!n || static_cast<int32_t>(n->idFrom) != kStripList) return FALSE;
      ListControlNotify(dialog, kStripList, n, &d.list, StripRowSelected, nullptr, nullptr, StripRowDoubleClicked,
                        nullptr, 0);
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item) return FALSE;
      const auto id = static_cast<int32_t>(item->CtlID);
      if (id == kLengthUp || id == kSpaceUp || id == kLengthDown || id == kSpaceDown)
        CheckIncrementButton(item, id == kLengthUp || id == kSpaceUp ? 1 : 2, dialog);
      else BuildTerminalStripContent(item, &d.list);
      return TRUE;
    }
    case WM_MEASUREITEM: {
      auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (item) item->itemHeight = static_cast<UINT>(d.bitmapHeight);
      return TRUE;
    }
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFFF) != kWidthsReset) return FALSE;
      ListCtrlColumnWidthsSet(d.listWindow, d.initialWidths, kListColumns);
      return TRUE;
    case WM_SETCURSOR:
      CallToolTipWindow(&d.tips, dialog, wParam, lParam);
      if (Options().isWorkArea) StripHoverCursorTrack(lParam, dialog);
      return FALSE;
    case WM_MOUSEACTIVATE: CloseToolTipWindow(&d.tips, dialog); return FALSE;
    case WM_TIMER: return Timer(dialog, wParam) ? TRUE : FALSE;
    case WM_HELP: HelpShow(dialog); return TRUE;
    case WM_DESTROY: Destroy(dialog); return FALSE;
    default: return FALSE;
  }
}

int32_t TerminalStripEditor(HWND owner, int32_t dialogFlag, int32_t) {
  if (dialogFlag != 1) return 0;
  CatalogueSourceBind(kTerminalsKind, nullptr);
  ProjectSettingsRecord& settings = CurrentProjectSettings();
  const int32_t kept[3] = {settings.moduleSwitches[kLogWrite], settings.moduleSwitches[kLogEcho],
                           settings.moduleSwitches[kLogFresh]};
  settings.moduleSwitches[kLogFresh] = 1;
  StripEditorModule& module = StripEditorModuleFaces();
  std::string keptHelp = module.helpFile ? module.helpFile : "";
  CatalogueBrowserState& browser = CatalogueBrowser();
  // The browser's help follows the module's help file, bound to this buffer.
  if (module.helpFile && module.helpFileSize > 0)
    SetSystemHelpName("TerminalManufacturer", module.helpFile, module.helpFileSize);
  StripEditor().row = -1;
  browser.editorResult = 0;
  StripTables().railMakers = 3;
  // The browser opened from the editor offers the makers' function lists and accessories.
  browser.manufacturerNumber = 3;
  StripOtherMakerNameLoad();
  TerminalTypeMakersBuild();
  TerminalTypeUnitsOpen(owner);
  char dataFolder[MAX_PATH] = {};
  InsertDriveName("\\TarvoWin32\\Data\\", dataFolder, sizeof dataFolder);

  if (TerminalListBuffersAlloc() == 0 && StripEditorBuffersPrepare() == 0) {
    const std::string keptSettingsFile = SettingsFilePath();
    char settingsFile[MAX_PATH] = {};
    InsertDriveName("\\TarvoWin32\\UserSettings\\Terminal.ini", settingsFile, sizeof settingsFile);
    SettingsFileSet(settingsFile);
    TerminalStateLoad();
    CatalogFilterFlagsRead();
    RailChoiceRecordsRead();

    EditorDialog& d = D();
    HBITMAP strip = LoadBitmapA(Resources(), "SorLec");
    BITMAP size{};
    d.bitmapHeight = strip && GetObjectA(strip, sizeof size, &size) ? size.bmHeight : 16;
    StripContent().bitmap = strip;
    const INT_PTR result = DialogBoxParamA(Resources(), "WeidmullerMainBox", owner, TerminalMakerSetupDlgProc, 0);
    StripContent().bitmap = nullptr;
    if (strip) DeleteObject(strip);
    if (result != 1) browser.editorResult = 0;

    CatalogSelectionSave(browser.editorResult == 1 ? 1 : 0, dataFolder);
    int32_t unwritten = 0;
    if (StripEditorFinish(browser.editorResult == 1 ? 1 : 0, &unwritten) > 0)
      Globals().box(owner, Resources(), kChangesNotKept, "", kStopIcon, 0);
    if (unwritten > 0) Globals().box(owner, Resources(), kChangesNotStored, StripAccessoryFile().c_str(), kStopIcon, 0);
    TerminalStateSave();
    CatalogFilterFlagsWrite();
    std::string railFile;
    if (RailChoiceRecordsWrite(&railFile) != 0)
      Globals().box(owner, Resources(), kRailChoiceNotStored, railFile.c_str(), kStopIcon, 0);
    StripEditorPlaceData().rail = StripEditor().rail;
    SettingsFileSet(keptSettingsFile.c_str());
  } else {
    TerminalListBuffersFree();
  }

  settings.moduleSwitches[kLogWrite] = kept[0];
  settings.moduleSwitches[kLogEcho] = kept[1];
  settings.moduleSwitches[kLogFresh] = kept[2];
  if (module.helpFile && module.helpFileSize > 0)
    std::snprintf(module.helpFile, static_cast<size_t>(module.helpFileSize), "%s", keptHelp.c_str());
  StripTables().currentUnit = -1;
  return browser.editorResult;
}

}  // namespace terminalcatalogue
