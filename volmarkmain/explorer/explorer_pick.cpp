// Picking on the explorer's map: a click on another station makes its project current,
// a click on a field's copy area inside the current station makes the field current,
// and a click on a primary device of the current field selects it as an explorer
// element, whose properties open a small device box.
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "host_base_state.h"
#include "services/segbase_sequence.h"
#include "base_state.h"
#include "block_dialogs.h"
#include "cp1250.h"
#include "coordinates.h"
#include "db_elem.h"
#include "drawing_size.h"
#include "explorer_internal.h"
#include "records/records.h"
#include "context/shell_context.h"
#include "paths.h"
#include "highlight.h"
#include "paste_buffer.h"
#include "identify.h"
#include "message_box.h"
#include "record_api.h"
#include "record_render.h"
#include "selection_lists.h"
#include "segbase.h"
#include "volmark_toolbars.h"
#include "work_area.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace volmark {
namespace {

constexpr uint8_t kExplorerElement = 101;
constexpr int32_t kDeviceGraphicType = 640000;
constexpr int32_t kAreaDataSize = 102;
constexpr int32_t kAreaFieldOffset = 30;

int32_t g_device = 0;   // the selected device group's address
ExplorerProjectSwitchHook g_projectSwitched = nullptr;
double g_deviceFrame[4] = {};  // its copy's frame in the paste buffer
bool g_deviceFramed = false;

BaseState& State() { return *HostBaseState(ShellHost()); }

uint8_t FieldState(const ExplorerStationState& state, int32_t field) {
  if (field == 0 || field > 254) field = kCommonPart;
  return state.titles.flag[field - 1];
}

void ToolbarRefresh(bool noField) {
  ClearVolmarkToolbar();
  SetVolmarkROOT_Toolbar(noField ? 1 : 0);
  CreateVolmarkROOT_Toolbar();
  CheckVOLMARKMenu(0, 1, -1);
}

// The stations drawn now are drawn again with the whole map at the next paint, which
// shows them on every output the window has.
void MapRedraw() {
  if (ShellHost() && ShellHost()->MainWindowHandle) InvalidateRect(ShellHost()->MainWindowHandle, nullptr, FALSE);
}

// Makes the station's project current, as the project manager would open it.
bool ProjectSwitch(int32_t index) {
  const ExplorerStation& st = ExplorerStations().stations[index];
  char name[kPathsLastProjectSize];
  char folder[kPathsFolderSize];
  std::memcpy(name, SystemPathsRecord() + kPathsLastProject, sizeof name);
  std::memcpy(folder, SystemPathsRecord() + kPathsProjectsFolder, sizeof folder);
  std::memset(SystemPathsRecord() + kPathsLastProject, 0, kPathsLastProjectSize);
  std::memcpy(SystemPathsRecord() + kPathsLastProject, st.project, strnlen(st.project, kPathsLastProjectSize - 1));
  std::memset(SystemPathsRecord() + kPathsProjectsFolder, 0, kPathsFolderSize);
  std::memcpy(SystemPathsRecord() + kPathsProjectsFolder, st.path, strnlen(st.path, kPathsFolderSize - 1));
  ProjectFileCheck();
  if (!ProjectAvailable()) {
    // A project that is not found leaves the one that was current.
    std::memcpy(SystemPathsRecord() + kPathsLastProject, name, sizeof name);
    std::memcpy(SystemPathsRecord() + kPathsProjectsFolder, folder, sizeof folder);
    ProjectFileCheck();
    MessageBeep(MB_ICONEXCLAMATION);
    return false;
  }
  SystemPathsRecord()[0] = 1;
  std::atomic_ref<uint8_t>(EllRecord().PageFlags[0]).store(0);  // the new project's settings are loaded
  char segbaseFolder[MAX_PATH];
  InsertDriveName("\\TarvoWin32\\", segbaseFolder, sizeof segbaseFolder);
  SegbaseSequence sequence;
  DataBaseSetNoError(1);
  const bool started = DataBaseStart(ShellMainWindow(), ShellHost()->RcLanguageSuffix, segbaseFolder) == 0;
  ProjectDatabaseVersionRead();
  ProjectStateLoad();
  LoadProjectGrafikSymbolTable();
  if (started) DataBaseStop();
  return true;
}

}  // namespace

namespace {

// The copy areas of the current buffer: for each, the outline (the area's first element)
// is read into the work area and `visit` hears the area's field number; a visit that
// returns true ends the walk.
template <class Visit>
void CopyAreasWalk(Visit visit) {
  bool inArea = false;
  int32_t field = 0;
  // The walk goes into the groups: a copy area's outline lies inside its group.
  ApplDllVezMu* host = ShellHost();
  const int32_t skipMode = host->GroupSkipMode;
  host->GroupSkipMode = 0;
  struct Restore {
    ApplDllVezMu* host;
    int32_t mode;
    ~Restore() { host->GroupSkipMode = mode; }
  } restore{host, skipMode};
  rewind_record();
  for (uint8_t type = next_record(254, 1); type != REC_TERMINATOR; type = next_record(254, 1)) {
    if (type == REC_CHARACTERISTIC || type == REC_EMPTY) continue;
    if (type == REC_GROUP_START) {
      record_data_read(REC_GROUP_START);
      char name[51] = {}, code1[51] = {}, code2[51] = {};
      DbElemNamesGet(name, code1, code2);
      uint8_t data[kAreaDataSize] = {};
      inArea = std::strcmp(name, "Copy Area") == 0 && JellOlvAdat_Nev("Copy Area Data", data, kAreaDataSize) > 0 &&
               std::memcmp(data, "V8.40", 5) == 0;
      if (inArea) std::memcpy(&field, data + kAreaFieldOffset, sizeof field);
      continue;
    }
    // Only an area whose first element is its outline counts.
    const bool outline = inArea && type == REC_POLYLINE;
    inArea = false;
    if (!outline) continue;
    record_data_read(REC_POLYLINE);
    if (visit(field)) return;
  }
}

}  // namespace

int32_t ExplorerFieldAreaFind(double x, double y) {
  int32_t found = -1;
  CopyAreasWalk([&](int32_t field) {
    LineAttrib attrib{};
    int32_t count = 0;
    static double points[MAX_WORK_POINTS * 2];
    GetLine(&attrib, &count, points);
    if (!ExplorerPointInArea(points, count, x, y)) return false;
    found = field;
    return true;
  });
  return found;
}

int32_t ExplorerDeviceFind(double x, double y) {
  BaseState& s = State();
  s.PointHistory[0] = x;
  s.PointHistory[1] = y;
  if (IdSearchExistItem() != REC_GROUP_START) return 0;
  const int32_t address = GetIndentJel();
  set_record_adress(address);
  return GetGrafikType() == kDeviceGraphicType ? address : 0;
}

void ExplorerFieldAreaFill() {
  const int32_t current = CurrentFieldNumber();
  const uint32_t kept = State().ColorsInUse[31];
  State().ColorsInUse[31] = Explorer().fieldBrush;
  CopyAreasWalk([&](int32_t field) {
    if (field != current) return false;
    const BrushAttrib brush{0, 31, 0, 0};
    SetBrush(&brush);
    record_wiew(REC_FILLED_POLYLINE);
    return false;
  });
  State().ColorsInUse[31] = kept;
}

int32_t ExplorerPick(uint8_t* kind, int32_t* address) {
  if (kind) *kind = 0;
  if (address) *address = 0;
  ExplorerStationList& list = ExplorerStations();
  const double s = Explorer().mapScale;
  const BaseState& b = State();
  const int32_t index = ExplorerStationAt(list, s, b.PointHistory[0], b.PointHistory[1]);
  if (index < 0) return 1;
  const int32_t field = CurrentFieldNumber();
  const bool noField = field == 0 || field == 255;
  const ExplorerStation& st = list.stations[index];
  ExplorerStationState& state = list.states[index];
  char current[kPathsLastProjectSize + 1] = {};
  std::memcpy(current, SystemPathsRecord() + kPathsLastProject, kPathsLastProjectSize);
  if (std::strcmp(st.project, current) != 0) {
    const int32_t previous = list.current;
    const uint8_t before = previous >= 0 ? FieldState(list.states[previous], field) : 0;
    // The project left keeps its settings, as its own close would save them.
    if (previous >= 0 && ProjectAvailable()) ProjectStateSave();
    if (!ProjectSwitch(index)) return 1;
    list.current = index;
    if (previous >= 0) ExplorerStationDraw(previous);
    ExplorerStationDraw(index);
    ExplorerWindowTitle(index);
    MapRedraw();
    // The new project's settings name its own current field.
    const int32_t now = CurrentFieldNumber();
    const bool noFieldNow = now == 0 || now == 255;
    if (noFieldNow != noField || FieldState(state, now) != before) ToolbarRefresh(noFieldNow);
    if (g_projectSwitched) g_projectSwitched(state.titles);
    return 1;
  }
  double px = 0, py = 0;
  ExplorerMapToPage(st, state, s, b.PointHistory[0], b.PointHistory[1], &px, &py);
  if (!ExplorerStationEnter(index)) return 1;
  const int32_t area = ExplorerFieldAreaFind(px, py);
  int32_t device = 0;
  if (area > 0 && area < 255 && area != field) {
    // Changed, so that the project's save at a switch keeps the field.
    MainSettingsRecord()[0] = 1;
    MainSettingsRecord()[kSettingsCurrentField] = static_cast<uint8_t>(area);
    ExplorerStationLeave();
    ExplorerStationDraw(index);
    ExplorerWindowTitle(index);
    MapRedraw();
    ToolbarRefresh(false);
    return 1;
  }
  if (area == field) {
    // The search runs in page units; the click stays where it was on the map.
    BaseState& point = State();
    const double clickX = point.PointHistory[0], clickY = point.PointHistory[1];
    device = ExplorerDeviceFind(px, py);
    point.PointHistory[0] = clickX;
    point.PointHistory[1] = clickY;
  }
  ExplorerStationLeave();
  if (device) {
    if (kind) *kind = kExplorerElement;
    if (address) *address = device;
    g_device = device;
  }
  return 1;
}

void ExplorerProjectSwitchHookSet(ExplorerProjectSwitchHook hook) { g_projectSwitched = hook; }

void ExplorerDeviceHighlight(int32_t kind, int32_t address) {
  ExplorerStationList& list = ExplorerStations();
  if (kind != kExplorerElement || list.current < 0) return;
  if (!ExplorerStationEnter(list.current)) return;
  if (get_record_type(address) == REC_GROUP_START) {
    const int32_t skipMode = ShellHost()->GroupSkipMode;
    ShellHost()->GroupSkipMode = 0;
    set_record_adress(address);
    for (uint8_t type = next_record(254, 1); type != REC_TERMINATOR && type != REC_GROUP_END;
         type = next_record(254, 1)) {
      record_data_read(type);
      record_wiew(type);
    }
    ShellHost()->GroupSkipMode = skipMode;
    // Its grips: the reference point and the corners that lie apart from it.
    set_record_adress(address);
    record_data_read(REC_GROUP_START);
    double frame[4] = {}, reference[3] = {}, corners[8] = {};
    DbElemFrameGet(frame, reference);
    DbElemCornersGet(corners);
    DrawUserPointMarker(&reference[0], &reference[1], 0);
    for (int32_t k = 0; k < 4; ++k)
      if (std::hypot(corners[2 * k] - reference[0], corners[2 * k + 1] - reference[1]) > 1.1920928955078125e-7)
        DrawUserPointMarker(&corners[2 * k], &corners[2 * k + 1], 1);
  }
  ExplorerStationLeave();
}

namespace {

HBRUSH g_dialogBrush = nullptr;
HBRUSH g_noteBrush = nullptr;
bool g_painting = false;

void DevicePreview(HWND dialog) {
  // A repaint asked for while one runs is left out.
  if (g_painting) return;
  g_painting = true;
  BaseState& s = State();
  int32_t pens[8];
  std::memcpy(pens, s.ScreenPenWidths, sizeof pens);
  for (int i = 0; i < 8; ++i) s.ScreenPenWidths[i] = 1;  // packed: by name, not by reference
  // The device fills the box, 15 units of margin on every side.
  double frame[4];
  for (int i = 0; i < 4; ++i) frame[i] = s.PasteFrame[i];
  if (g_deviceFramed) {
    constexpr double kMargin = 15.0;
    for (int i = 0; i < 4; ++i) s.PasteFrame[i] = g_deviceFrame[i] + (i < 2 ? -kMargin : kMargin);
  }
  // The painter leaves its own view in the base: the drawing's comes back after it.
  int32_t window[4];
  double view[4];
  std::memcpy(window, s.WindowRect, sizeof window);
  std::memcpy(view, s.ViewRect, sizeof view);
  const int32_t ortho = s.OrthoOn;
  ExamplePaint(dialog, 1616, 0);
  SetViewGeometry(window[0], window[1], window[2], window[3], view[0], view[1], view[2], view[3], 0.0, ortho);
  for (int i = 0; i < 4; ++i) s.PasteFrame[i] = frame[i];
  std::memcpy(s.ScreenPenWidths, pens, sizeof pens);
  g_painting = false;
}

INT_PTR CALLBACK ExplorerDeviceAttributeDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      g_dialogBrush = CreateSolidBrush(14478048);
      g_noteBrush = CreateSolidBrush(15857387);
      int32_t placement[4] = {4, 4, 30, 20};
      POINT cursor{};
      GetCursorPos(&cursor);
      RECT r{};
      GetWindowRect(dialog, &r);
      SetWindowPos(dialog, nullptr, cursor.x + placement[2], cursor.y + placement[3], 0, 0, SWP_NOSIZE | SWP_NOZORDER);
      return TRUE;
    }
    case WM_CTLCOLORDLG:
      return reinterpret_cast<INT_PTR>(g_dialogBrush);
    case WM_CTLCOLORSTATIC:
      if (GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) == 10409) {
        SetTextColor(reinterpret_cast<HDC>(wParam), 128);
        SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
        return reinterpret_cast<INT_PTR>(g_noteBrush);
      }
      SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
      return reinterpret_cast<INT_PTR>(g_dialogBrush);
    case WM_DRAWITEM:
      if (wParam == 1616) DevicePreview(dialog);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: EndDialog(dialog, 1); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case 2082: HtmlHelpA(dialog, HelpDialogsFile(), HH_HELP_CONTEXT, 303); return TRUE;
        default: return FALSE;
      }
    case WM_HELP:
      HtmlHelpA(dialog, HelpDialogsFile(), HH_HELP_CONTEXT, 303);
      return TRUE;
    case WM_DESTROY:
      if (g_dialogBrush) DeleteObject(g_dialogBrush);
      if (g_noteBrush) DeleteObject(g_noteBrush);
      g_dialogBrush = g_noteBrush = nullptr;
      return FALSE;
    default:
      return FALSE;
  }
}

// The picked device group of the current station into the paste buffer, which the
// preview draws.
void DeviceToPaste() {
  RecordBufferDesc* page = ExplorerStationPage(ExplorerStations().current);
  if (!page || !g_device) return;
  RecordBufferDesc* current = DrawingDataAdress(1);
  RecordBufferDesc* drawing = DrawingDataAdressExt(nullptr, 0);
  DrawingDataAdressExt(page, 1);
  g_deviceFramed = false;
  if (get_record_type(g_device) == REC_GROUP_START) {
    SetIndentJel(g_device);
    DbEFromDrawToPaste();
    // The copy stands at the group's reference point: its frame, seen from there.
    double reference[3] = {};
    DbElemFrameGet(g_deviceFrame, reference);
    for (int i = 0; i < 4; ++i) g_deviceFrame[i] -= reference[i % 2];
    g_deviceFramed = g_deviceFrame[2] > g_deviceFrame[0] || g_deviceFrame[3] > g_deviceFrame[1];
  }
  DrawingDataAdressExt(drawing, 1);
  DrawingDataAdressExt(current, 0);
}

}  // namespace

void ExplorerDeviceAttributeBox() {
  if (!ShellResources()) return;
  SetDrawLight();
  DeviceToPaste();
  DialogBoxParamA(ShellResources(), "Explorer_Aparat_Atribute_Box", ShellMainWindow(), ExplorerDeviceAttributeDlgProc, 0);
  SetDrawLight();
}

int32_t ExplorerApplicationHook(int32_t operation, intptr_t a, intptr_t b, intptr_t) {
  uint8_t* kind = reinterpret_cast<uint8_t*>(a);
  int32_t* address = reinterpret_cast<int32_t*>(b);
  switch (operation) {
    case 1:
      return ExplorerPick(kind, address);
    case 4:
      if (kind && address && *kind == kExplorerElement) ExplorerDeviceHighlight(*kind, *address);
      return 0;
    case 6:
      if (kind && *kind == kExplorerElement) {
        ExplorerDeviceAttributeBox();
        return -1;
      }
      return 0;
    default:
      return 0;
  }
}

int32_t ExplorerFloatingMenuItems(HMENU menu) {
  const int32_t wanted = kExplorerOn | kExplorerLoaded | kExplorerActive;
  if (!menu || !ExplorerAvailable() || (Explorer().mode & wanted) != wanted || GetDesignationElemNumber() != 1)
    return 0;
  uint8_t kind = 0;
  int32_t address = 0;
  if (!GetNextDesignationElem(&kind, &address)) {
    MessageBeep(MB_ICONEXCLAMATION);
    return 0;
  }
  if (kind != kExplorerElement) return 0;
  static const struct {
    int32_t id;
    const char* text;
    bool grey;
  } kItems[9] = {{15001, "Explorer...", false},
                 {0, nullptr, false},
                 {15002, "Készülék adatatok...", false},
                 {0, nullptr, false},
                 {31001, "Készülékhez csatolt egyébb adatatok...", false},
                 {0, nullptr, false},
                 {31001, "Mutasd a szekunderben az 'R' fázis bekötését", false},
                 {31001, "Mutasd a szekunderben az 'S' fázis bekötését", true},
                 {31001, "Mutasd a szekunderben az 'T' fázis bekötését", false}};
  for (int32_t k = 0; k < 9; ++k) {
    if (!kItems[k].text) {
      InsertMenuA(menu, static_cast<UINT>(k), MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
      continue;
    }
    const std::string text = cp1250::FromUtf8(kItems[k].text);
    InsertMenuA(menu, static_cast<UINT>(k), MF_BYPOSITION | MF_STRING | (kItems[k].grey ? MF_GRAYED : 0),
                static_cast<UINT_PTR>(kItems[k].id), text.c_str());
  }
  return 9;
}

}  // namespace volmark
