// The explorer's map view: the map drawing in a record buffer of its own, each
// station's title block and single-line page in two further buffers, the main window
// taken over while the view is active, and the stations drawn reduced at their places
// by the post-redraw hook.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host_base_state.h"
#include "services/segbase_sequence.h"
#include "base_state.h"
#include "cp1250.h"
#include "drawing_settings_record.h"
#include "drawing_file.h"
#include "explorer_internal.h"
#include "records/records.h"
#include "context/shell_context.h"
#include "message_box.h"
#include "paths.h"
#include "plan_page_file.h"
#include "plandata/stamp.h"
#include "record_api.h"
#include "record_render.h"
#include "segbase.h"
#include "services/stamp_page.h"
#include "stores/field_unit.h"
#include "view.h"
#include "volmark_toolbars.h"
#include "work_area.h"
#include "volmarkmain.h"
#include "volmarkmain_command_ids.h"

using namespace modulekit;

namespace volmark {
namespace {

constexpr int32_t kBufferBytes = 1024000;
constexpr double kEpsilon = 1.1920928955078125e-7;
constexpr char kPageSignature[] = "TarvoCAD VOLMARK Grafikai Tervlap: V 8.00.----";
constexpr int32_t kOptionExplorer = 0x4000;
constexpr int32_t kSecondOptionExplorer = 0x400;
constexpr int32_t kSecondOptionSelection = 0x2;

// One slot's memories: the title block, the page, its page record and view record.
struct StationMemory {
  RecordBufferDesc stamp{};
  RecordBufferDesc page{};
  HGLOBAL recordHandle = nullptr;
  DrawingSettings* record = nullptr;
  DrawingDataPage view{};
};

struct MapState {
  RecordBufferDesc buffer{};
  HGLOBAL recordHandle = nullptr;
  DrawingSettings* record = nullptr;
  RecordBufferDesc* previousBuffer = nullptr;
  std::unique_ptr<DrawingSettings> previousRecord;
  double view[4] = {};
  StationMemory stations[kExplorerSlots];
  // While a station is entered: what it replaced.
  RecordBufferDesc* enteredBuffer = nullptr;
  double enteredView[4] = {};
  double enteredScale[2] = {};
  int32_t enteredPens[8] = {};
  bool entered = false;
  // The second option word's selection bit as it was before the view was first taken.
  bool selectionBitKept = false;
  int32_t selectionBit = 0;
};
MapState g;

ExplorerSettings g_settings;
ExplorerSettings g_saved;
ExplorerStationList g_list;

BaseState& State() { return *HostBaseState(ShellHost()); }
DrawingSettings& Settings() { return *ShellHost()->DrawingSettingsRecord; }

void PageRecordTake(const DrawingSettings* record) {
  if (record && ShellHost() && ShellHost()->DrawingSettingsRecord) std::memcpy(&Settings(), record, sizeof(DrawingSettings));
}
void PageRecordStore(DrawingSettings* record) {
  if (record && ShellHost() && ShellHost()->DrawingSettingsRecord) std::memcpy(record, &Settings(), sizeof(DrawingSettings));
}

void ExtentDefault(ExplorerStationState& state) {
  state.extent[0] = 0;
  state.extent[1] = 0;
  state.extent[2] = 420;
  state.extent[3] = 297;
}

// A segment of the project element, as long as it is stored; empty when it is not.
void ReadSegment(int32_t unit, int32_t segment, std::vector<uint8_t>& out) {
  out.clear();
  int32_t count = 0;
  int32_t lengths[16] = {};
  if (DataBaseGetSegmens(unit, 1, 1, &count, lengths, 16) != 0 || segment > count || segment > 16) return;
  const int32_t length = lengths[segment - 1];
  if (length <= 0 || length > (1 << 20)) return;
  out.resize(static_cast<size_t>(length));
  int32_t got = 0;
  if (DataBaseSegmensRead(unit, 1, 1, segment, out.data(), length, &got) != 0 || got < 0) {
    out.clear();
    return;
  }
  out.resize(static_cast<size_t>(std::min(got, length)));
}

// The current project's name and folder, and the current field, swapped for a station's.
struct ProjectSwap {
  char name[kPathsLastProjectSize];
  char folder[kPathsFolderSize];
  uint8_t field;
  void Keep() {
    std::memcpy(name, SystemPathsRecord() + kPathsLastProject, sizeof name);
    std::memcpy(folder, SystemPathsRecord() + kPathsProjectsFolder, sizeof folder);
    field = MainSettingsRecord()[kSettingsCurrentField];
  }
  void Give() const {
    std::memcpy(SystemPathsRecord() + kPathsLastProject, name, sizeof name);
    std::memcpy(SystemPathsRecord() + kPathsProjectsFolder, folder, sizeof folder);
    MainSettingsRecord()[kSettingsCurrentField] = field;
  }
};

void StationProjectTake(const ExplorerStation& st) {
  std::memset(SystemPathsRecord() + kPathsLastProject, 0, kPathsLastProjectSize);
  std::memcpy(SystemPathsRecord() + kPathsLastProject, st.project, strnlen(st.project, kPathsLastProjectSize - 1));
  std::memset(SystemPathsRecord() + kPathsProjectsFolder, 0, kPathsFolderSize);
  std::memcpy(SystemPathsRecord() + kPathsProjectsFolder, st.path, strnlen(st.path, kPathsFolderSize - 1));
}

bool Started() { return HostBaseState(ShellHost()) && ShellHost()->DrawingSettingsRecord; }

}  // namespace

ExplorerSettings& Explorer() { return g_settings; }
ExplorerSettings& ExplorerSaved() { return g_saved; }
ExplorerStationList& ExplorerStations() { return g_list; }

bool ExplorerAvailable() {
  const ApplDllVezMu* host = ShellHost();
  return host && !host->RcLanguageSuffix[0] && !host->SecondLanguageCode[0];
}

void ExplorerMapViewCorner(double* left, double* top) {
  double view[4];
  std::memcpy(view, (g_settings.mode & kExplorerActive) && Started() ? State().ViewRect : g.view, sizeof view);
  *left = view[0];
  *top = view[3];
}

void ExplorerStationFree(int32_t i) {
  if (i < 0 || i >= kExplorerSlots) return;
  StationMemory& m = g.stations[i];
  if (m.stamp.memoryHandle) UnLockPageMemoryAll(&m.stamp);
  if (m.page.memoryHandle) UnLockPageMemoryAll(&m.page);
  if (m.recordHandle) {
    void* pointer = m.record;
    UnLockDrawMemory(&m.recordHandle, &pointer);
  }
  m = StationMemory{};
}

RecordBufferDesc* ExplorerStationPage(int32_t i) {
  return i >= 0 && i < kExplorerSlots && g.stations[i].page.memoryHandle ? &g.stations[i].page : nullptr;
}

void ExplorerMemoriesMove(int32_t from, int32_t to) {
  if (from < 0 || to < 0 || from >= kExplorerSlots || to >= kExplorerSlots || from == to) return;
  auto moveOne = [](StationMemory& a, StationMemory& b) {
    // A buffer's cursor lives in its descriptor: re-point it after the copy.
    std::swap(a, b);
    for (StationMemory* m : {&a, &b}) {
      if (m->stamp.position) m->stamp.position = &m->stamp.cursor;
      if (m->page.position) m->page.position = &m->page.cursor;
    }
  };
  const int32_t step = to > from ? 1 : -1;
  for (int32_t i = from; i != to; i += step) moveOne(g.stations[i], g.stations[i + step]);
}

namespace {

int32_t StationLoad(int32_t i) {
  if (i < 0 || i >= kExplorerStations) return 0;
  ExplorerStation& st = g_list.stations[i];
  ExplorerStationState& state = g_list.states[i];
  if (state.state == kStationNew) return 0;
  state.state = kStationMissing;
  StationMemory& m = g.stations[i];
  ExplorerStationFree(i);
  void* block = nullptr;
  if (LockPageMemoryAll(&m.stamp, "Explore", i + 1, kBufferBytes, 0) != 0) return 1;
  if (LockDrawMemory(&m.recordHandle, &block) != 0) return 1;
  m.record = static_cast<DrawingSettings*>(block);
  if (LockPageMemoryAll(&m.page, "Explore", i + 1, kBufferBytes, 0) != 0) return 1;
  PageRecordStore(m.record);

  StationProjectTake(st);
  MainSettingsRecord()[kSettingsCurrentField] = 255;
  ExtentDefault(state);
  char path[MAX_PATH];
  std::snprintf(path, sizeof path, "%s%s.All\\%s.Let", st.path, st.project, st.project);
  // A station whose project is not there is shown as such on the map and in the list;
  // a project file that is there but cannot be opened says why.
  if (GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES) return 0;
  const int32_t unit = GetFirstFreeUnit();
  if (unit < 0 || DataBaseUnitOpen(unit, path, 0) != 0) return 0;
  // Each table as its version stores it; a damaged one leaves the defaults.
  static ProjectHeaderRecord header;
  static FieldNameTable names;
  static FieldTitleTable titles;
  std::vector<uint8_t> image;
  ReadSegment(unit, 1, image);
  ProjectHeaderUpgrade(header, image.data(), image.size());
  ReadSegment(unit, 3, image);
  FieldNamesUpgrade(names, image.data(), image.size());
  ReadSegment(unit, 4, image);
  FieldTitlesUpgrade(titles, image.data(), image.size(), header);
  state.header = header;
  state.names = names;
  state.titles = titles;
  EllRecord().SingleLineProjectKind = SingleLineKindOf(unit);
  DataBaseUnitClose(unit);

  if (titles.flag[kCommonPart - 1] != 2) {
    state.state = kStationLoaded | kStationNoCommonField;
    return 0;
  }
  // The single-line pages of an ordinary project lie in its folder; those of the
  // utility-specific kinds in the utility's centre folder.
  char folder[MAX_PATH];
  const Ell& ell = EllRecord();
  if (ell.SingleLineProjectKind < 1) std::snprintf(folder, sizeof folder, "%s%s.All\\", st.path, st.project);
  else if (ell.UtilityCentreFolder[0]) std::snprintf(folder, sizeof folder, "%.*s", static_cast<int>(sizeof ell.UtilityCentreFolder), ell.UtilityCentreFolder);
  else std::snprintf(folder, sizeof folder, "%.*s", kPathsFolderSize, reinterpret_cast<const char*>(SystemPathsRecord() + kPathsCentralFolder));
  char pagePath[MAX_PATH + 16];
  std::snprintf(pagePath, sizeof pagePath, "%sMonoline_1.Grf", folder);
  if (GetFileAttributesA(pagePath) == INVALID_FILE_ATTRIBUTES) {
    state.state = kStationLoaded | kStationNoSingleLinePage;
    return 0;
  }

  RecordBufferDesc* previous = DrawingDataAdressExt(&m.stamp, 0);
  PageRecordTake(m.record);
  StampBufferSet(&m.stamp);
  StampLoadForPage(6, 1, 0);
  StampBufferSet(nullptr);

  DrawingDataAdressExt(&m.page, 0);
  DrawingDataPage* view = static_cast<DrawingDataPage*>(ShellHost()->DrawingDataPage);
  DrawingDataPage kept{};
  if (view) {
    kept = *view;
    SetOriginalDrawingVOLMARKDataPage(view);
  }
  const int32_t loaded = LoadVolmarkTervlap(0, kPageSignature, folder, "Monoline_1.Grf", 1, 0);
  if (view) {
    m.view = *view;
    *view = kept;
  }
  PageRecordStore(m.record);
  DrawingDataAdressExt(previous, 0);
  const DrawingSettings& page = *m.record;
  const double scale = page.DrawingScale;
  if (!loaded || !(std::fabs(scale) > kEpsilon)) {
    state.state = kStationLoaded | kStationNoSingleLinePage;
    return 0;
  }
  state.extent[0] = page.OriginX;
  state.extent[1] = page.OriginY;
  state.extent[2] = page.PaperWidth / scale + page.OriginX;
  state.extent[3] = page.PaperHeight / scale + page.OriginY;
  state.state = kStationLoaded;
  return 0;
}

}  // namespace

// The station's project is made current only for the load: the current project, the
// page record and the segment manager's state are as they were afterwards.
int32_t ExplorerStationLoad(int32_t i) {
  if (!Started()) return 0;
  ProjectSwap swap;
  swap.Keep();
  auto record = std::make_unique<DrawingSettings>();
  PageRecordStore(record.get());
  char folder[MAX_PATH] = {};
  InsertDriveName("\\TarvoWin32\\", folder, sizeof folder);
  int32_t result = 0;
  {
    // The project tree's loader may be reading on its thread: the manager is started,
    // read and stopped here as one sequence.
    SegbaseSequence sequence;
    DataBaseSetNoError(1);
    const bool started = DataBaseStart(ShellMainWindow(), ShellHost()->RcLanguageSuffix, folder) == 0;
    result = StationLoad(i);
    if (started) DataBaseStop();
  }
  PageRecordTake(record.get());
  swap.Give();
  return result;
}

void ExplorerOpen() {
  ExplorerSettingsLoadWait();
  if (!ExplorerAvailable() || !Started() || !(g_settings.mode & kExplorerOn)) return;
  // The start thread asks for the map: the buffers and the view are the window thread's,
  // so it is opened there, and the start thread waits for it.
  HWND main = ShellHost()->MainWindowHandle;
  if (main && GetWindowThreadProcessId(main, nullptr) != GetCurrentThreadId()) {
    SendMessageA(main, WM_COMMAND, kExplorerOpenCommand, 0);
    return;
  }
  if (g_settings.mode & kExplorerLoaded) {
    ExplorerViewOn(1);
    return;
  }
  g.buffer = RecordBufferDesc{};
  for (StationMemory& m : g.stations) m = StationMemory{};
  void* block = nullptr;
  if (LockPageMemoryAll(&g.buffer, "HungaryMap", 0, kBufferBytes, 0) != 0) return;
  if (LockDrawMemory(&g.recordHandle, &block) != 0) {
    UnLockPageMemoryAll(&g.buffer);
    return;
  }
  g.record = static_cast<DrawingSettings*>(block);
  g.previousRecord = std::make_unique<DrawingSettings>();
  PageRecordStore(g.previousRecord.get());

  g.previousBuffer = DrawingDataAdressExt(&g.buffer, 0);
  all_grafik_layers_clear();
  ApplDllVezMu* host = ShellHost();
  // The map is loaded under its own name; the drawing keeps the name it had.
  char folder[260], file[260], path[260];
  std::memcpy(folder, host->DrawingFolder, sizeof folder);
  std::memcpy(file, host->DrawingFileName, sizeof file);
  std::memcpy(path, host->DrawingPath, sizeof path);
  std::snprintf(host->DrawingPath, sizeof host->DrawingPath, "%s", g_settings.mapFile);
  const char* slash = std::strrchr(g_settings.mapFile, '\\');
  std::snprintf(host->DrawingFileName, sizeof host->DrawingFileName, "%s", slash ? slash + 1 : g_settings.mapFile);
  std::snprintf(host->DrawingFolder, sizeof host->DrawingFolder, "%.*s",
                static_cast<int>(slash ? slash - g_settings.mapFile + 1 : 0), g_settings.mapFile);
  LoadDrawingData();
  std::memcpy(host->DrawingFolder, folder, sizeof folder);
  std::memcpy(host->DrawingFileName, file, sizeof file);
  std::memcpy(host->DrawingPath, path, sizeof path);
  std::snprintf(State().PageName, sizeof State().PageName, "- Explorer ");
  // The map is only looked at: it never asks to be saved.
  if (g.buffer.position) g.buffer.position->changed = 0;
  PageRecordStore(g.record);

  ProjectSwap swap;
  swap.Keep();
  for (int32_t i = 0; i < g_list.count; ++i)
    if (ExplorerStationLoad(i) == 1) break;
  swap.Give();
  DrawingDataAdressExt(&g.buffer, 0);
  PageRecordTake(g.record);
  // The whole map sheet in view.
  const DrawingSettings& map = Settings();
  const double scale = map.DrawingScale > kEpsilon ? map.DrawingScale : 1.0;
  double sheet[4] = {map.OriginX, map.OriginY, map.OriginX + map.PaperWidth / scale,
                     map.OriginY + map.PaperHeight / scale};
  // Widened on the side the window's proportion leaves free, so that all of it shows.
  int32_t window[4];
  std::memcpy(window, State().WindowRect, sizeof window);
  const double pixelsX = window[2] - window[0], pixelsY = window[3] - window[1];
  if (pixelsX > 0 && pixelsY > 0) {
    const double unit = std::max((sheet[2] - sheet[0]) / pixelsX, (sheet[3] - sheet[1]) / pixelsY);
    const double cx = (sheet[0] + sheet[2]) / 2, cy = (sheet[1] + sheet[3]) / 2;
    sheet[0] = cx - unit * pixelsX / 2;
    sheet[2] = cx + unit * pixelsX / 2;
    sheet[1] = cy - unit * pixelsY / 2;
    sheet[3] = cy + unit * pixelsY / 2;
  }
  std::memcpy(State().ViewRect, sheet, sizeof sheet);
  ViewSet();
  std::memcpy(g.view, State().ViewRect, sizeof g.view);
  PageRecordTake(g.previousRecord.get());
  DrawingDataAdressExt(g.previousBuffer, 0);
  g_settings.mode |= kExplorerLoaded;
  ExplorerViewOn(1);
}

void ExplorerViewOn(int32_t flag) {
  const int32_t wanted = kExplorerOn | kExplorerLoaded;
  if (!flag || (g_settings.mode & wanted) != wanted || (g_settings.mode & kExplorerActive) || !Started()) return;
  ApplDllVezMu* host = ShellHost();
  // The drawing made current first: what the view gives back is the drawing buffer.
  DrawingDataAdress(1);
  g.previousBuffer = DrawingDataAdressExt(&g.buffer, 1);
  PageRecordStore(g.previousRecord.get());
  PageRecordTake(g.record);
  std::memcpy(State().ViewRect, g.view, sizeof g.view);
  ViewSet();
  SetSrollButtom();
  host->PostRedrawHook = ExplorerRedrawHook;
  for (int32_t id = 29001; id <= 29008; ++id) DisabledVOLMARKToolBar(id, 0);
  for (int32_t id : {29249, 29250, 29251, 29252, 29254, 29255, 29256, 29257}) DisabledVOLMARKToolBar(id, 0);
  g_settings.mode |= kExplorerActive;
  SetMessageText("Explorer: Alállomás, mező, primer készülék kijelölése:"_cp);
  MessageLine(32000, nullptr);
  // The selection display is on while the explorer picks; what it was comes back at the close.
  if (!g.selectionBitKept) {
    g.selectionBitKept = true;
    g.selectionBit = host->MouseModeBits & kSecondOptionSelection;
  }
  host->MouseModeBits = (host->MouseModeBits | kSecondOptionExplorer) & ~kSecondOptionSelection;
  host->SystemOptionBits |= kOptionExplorer;
  host->ApplicationHook = ExplorerApplicationHook;
  if (host->MainWindowHandle) {
    PostMessageA(host->MainWindowHandle, WM_SIZE, SIZE_RESTORED, 0);
    PostMessageA(host->MainWindowHandle, WM_PAINT, 0, 0);
    InvalidateRect(host->MainWindowHandle, nullptr, TRUE);
  }
}

void ExplorerViewOff(int32_t command) {
  const int32_t wanted = kExplorerOn | kExplorerLoaded | kExplorerActive;
  if ((g_settings.mode & wanted) != wanted || !Started()) return;
  if (command < IDM_VOLMARK_PROJECT_MANAGER || command > IDM_VOLMARK_STATION_BUS ||
      command == IDM_VOLMARK_MODULE_PLACEHOLDER)
    return;
  ApplDllVezMu* host = ShellHost();
  host->PostRedrawHook = nullptr;
  std::memcpy(g.view, State().ViewRect, sizeof g.view);
  PageRecordStore(g.record);
  DrawingDataAdressExt(g.previousBuffer ? g.previousBuffer : &g.buffer, 1);
  PageRecordTake(g.previousRecord.get());
  g_settings.mode &= ~kExplorerActive;
  host->MouseModeBits &= ~kSecondOptionExplorer;
  host->SystemOptionBits &= ~kOptionExplorer;
}

void ExplorerClose() {
  const int32_t wanted = kExplorerOn | kExplorerLoaded;
  if ((g_settings.mode & wanted) != wanted || !Started()) return;
  ApplDllVezMu* host = ShellHost();
  if (host->ApplicationHook == ExplorerApplicationHook) host->ApplicationHook = nullptr;
  if (g.selectionBitKept) host->MouseModeBits |= g.selectionBit;
  g.selectionBitKept = false;
  ExplorerViewOff(32100);
  UnLockPageMemoryAll(&g.buffer);
  g.buffer = RecordBufferDesc{};
  if (g.recordHandle) {
    void* pointer = g.record;
    UnLockDrawMemory(&g.recordHandle, &pointer);
  }
  g.record = nullptr;
  for (int32_t i = 0; i < kExplorerSlots; ++i) ExplorerStationFree(i);
  g_settings.mode &= ~kExplorerLoaded;
}

void ExplorerRedrawHook() {
  ExplorerStationsDraw();
  ExplorerWindowTitle(g_list.current);
}

void ExplorerStationsDraw() {
  if (!Started()) return;
  g_list.current = -1;
  char current[kPathsLastProjectSize + 1] = {};
  std::memcpy(current, SystemPathsRecord() + kPathsLastProject, kPathsLastProjectSize);
  for (int32_t i = 0; i < g_list.count; ++i)
    if (std::strcmp(g_list.stations[i].project, current) == 0) g_list.current = i;
  for (int32_t i = 0; i < g_list.count; ++i) ExplorerStationDraw(i);
  DrawingDataAdressExt(&g.buffer, 0);
  if (g.record) PageRecordTake(g.record);
}

bool ExplorerStationEnter(int32_t i) {
  if (i < 0 || i >= g_list.count || g.entered || !g.stations[i].page.memoryHandle || !Started()) return false;
  const ExplorerStation& st = g_list.stations[i];
  const ExplorerStationState& state = g_list.states[i];
  const double s = g_settings.mapScale;
  BaseState* base = HostBaseState(ShellHost());
  if (!base) return false;
  BaseState& b = *base;
  std::memcpy(g.enteredView, b.ViewRect, sizeof g.enteredView);
  g.enteredScale[0] = b.XScale;
  g.enteredScale[1] = b.YScale;
  std::memcpy(g.enteredPens, b.ScreenPenWidths, sizeof g.enteredPens);
  // The page drawn at origin (x - x0 s, y - y1 s) and scale s is the map view seen
  // through the inverse placement: the view window and its units divided by s.
  const double ox = st.x - state.extent[0] * s, oy = st.y - state.extent[3] * s;
  const double v[4] = {(g.enteredView[0] - ox) / s, (g.enteredView[1] - oy) / s, (g.enteredView[2] - ox) / s,
                       (g.enteredView[3] - oy) / s};
  std::memcpy(b.ViewRect, v, sizeof v);
  b.XScale = g.enteredScale[0] / s;
  b.YScale = g.enteredScale[1] / s;
  for (int i = 0; i < 8; ++i) b.ScreenPenWidths[i] = 1;  // packed: by name, not by reference
  g.enteredBuffer = DrawingDataAdressExt(&g.stations[i].page, 0);
  PageRecordTake(g.stations[i].record);
  g.entered = true;
  return true;
}

void ExplorerStationLeave() {
  BaseState* base = HostBaseState(ShellHost());
  if (!g.entered || !base) return;
  BaseState& b = *base;
  std::memcpy(b.ViewRect, g.enteredView, sizeof g.enteredView);
  b.XScale = g.enteredScale[0];
  b.YScale = g.enteredScale[1];
  std::memcpy(b.ScreenPenWidths, g.enteredPens, sizeof g.enteredPens);
  DrawingDataAdressExt(g.enteredBuffer ? g.enteredBuffer : &g.buffer, 0);
  if (g.record) PageRecordTake(g.record);
  g.entered = false;
}

namespace {

// The stamp's records are drawn as they come.
void StampRecordDraw(int32_t type) { record_wiew(type); }

void FrameDraw(const double f[4], const BrushAttrib* brush, bool outline) {
  const double points[10] = {f[0], f[1], f[2], f[1], f[2], f[3], f[0], f[3], f[0], f[1]};
  if (brush) {
    const LineAttrib line{0, 31, 0};
    SetLine(&line, 5, points);
    SetBrush(brush);
    record_wiew(REC_FILLED_POLYLINE);
  }
  if (outline) {
    State().ColorsInUse[0] = 0x0000FF;
    const LineAttrib red{0, 0, 5};
    SetLine(&red, 5, points);
    record_wiew(REC_POLYLINE);
  }
}

}  // namespace

void ExplorerStationDraw(int32_t i) {
  if (i < 0 || i >= g_list.count || !Started()) return;
  const ExplorerStation& st = g_list.stations[i];
  const ExplorerStationState& state = g_list.states[i];
  const double s = g_settings.mapScale;
  double f[4];
  ExplorerStationFrame(st, state, s, f);
  double view[4];
  std::memcpy(view, State().ViewRect, sizeof view);
  if (f[2] < view[0] || f[0] > view[2] || f[3] < view[1] || f[1] > view[3]) return;

  const bool current = i == g_list.current;
  BrushAttrib brush{3, 0, 0, 0};
  const uint32_t keptSlot = State().ColorsInUse[31];
  if (current && (g_settings.draw & kExplorerFillCurrent)) {
    brush = BrushAttrib{0, 31, 0, 0};
    State().ColorsInUse[31] = g_settings.activeBrush;
  } else if (!current && (g_settings.draw & kExplorerFillOthers)) {
    brush = BrushAttrib{0, 31, 0, 0};
    State().ColorsInUse[31] = g_settings.inactiveBrush;
  }
  FrameDraw(f, &brush, false);
  State().ColorsInUse[31] = keptSlot;

  TextAttrib text{};
  text.color = 1;
  text.alignment = 3;
  text.paperSize = 1;
  text.width = 1;
  text.height = 3;
  const double position[2] = {st.x, st.y + 1.5};
  SetText(&text, static_cast<int32_t>(strnlen(st.name, sizeof st.name - 1)), position, st.name);
  record_wiew(REC_TEXT);

  if (state.state != kStationLoaded) {
    const uint32_t kept = State().ColorsInUse[0];
    FrameDraw(f, nullptr, true);
    State().ColorsInUse[0] = kept;
    return;
  }
  if (!ExplorerStationEnter(i)) return;
  if (g_settings.draw & kExplorerDrawStamp) {
    // The field texts of the station's title block: its project's header.
    StampSources& sources = StampSourcesGet();
    const StampSources kept = sources;
    sources.project = &state.header;
    sources.field = nullptr;
    sources.page = nullptr;
    sources.planKind = 6;
    StampFieldsPrepare();
    // The station's one single-line page, its common part and its sheet.
    std::snprintf(StampSlotBuffer(12), 16, "%i", 1);
    std::snprintf(StampSlotBuffer(13), 16, "%i", 1);
    std::snprintf(StampSlotBuffer(4), 40, "%.16s", state.names.designation[kCommonPart - 1]);
    WriteDrawigSizeText(StampSlotBuffer(71), 40);
    // The station's page is the project's common single-line page: its own sheet,
    // from its view record, is what the title block is fitted to.
    void*& sheet = ShellHost()->DrawingDataPage;
    void* const keptSheet = sheet;
    sheet = &g.stations[i].view;
    const int32_t keptField = FieldUnit().currentField;
    FieldUnit().currentField = kCommonPart;
    StampBufferSet(&g.stations[i].stamp);
    StampFieldsDrawPage(0, nullptr, nullptr, StampRecordDraw);
    StampBufferSet(nullptr);
    FieldUnit().currentField = keptField;
    sheet = keptSheet;
    sources = kept;
    DrawingDataAdressExt(&g.stations[i].page, 0);
  }
  // The field's area is filled under the page, so that the field's devices stay seen.
  if (current && (g_settings.draw & kExplorerFillField)) ExplorerFieldAreaFill();
  aktual_layer_redraw(1);
  ExplorerStationLeave();
}

void ExplorerWindowTitle(int32_t i) {
  if (i < 0 || i >= g_list.count || !ShellHost() || !ShellHost()->MainWindowHandle) return;
  static char facility[16], field[9];
  static bool loaded = false;
  if (!loaded) {
    loaded = true;
    if (!ShellResources() || LoadStringA(ShellResources(), 105, facility, sizeof facility) <= 0)
      std::memcpy(facility, "Létesítmény:..."_cp.c_str(), sizeof facility - 1);
    if (!ShellResources() || LoadStringA(ShellResources(), 106, field, sizeof field) <= 0)
      std::memcpy(field, "Mező:..."_cp.c_str(), sizeof field - 1);
  }
  const ExplorerStationState& state = g_list.states[i];
  int32_t f = CurrentFieldNumber();
  if (f == 0) f = 1;
  if (f < 1 || f > kFieldSlots) f = kCommonPart;
  char title[512];
  std::snprintf(title, sizeof title, "TarvoCAD VOLMARK V10.1 - %s%.*s %.*s, %s(%i.) =%.*s, %.*s %.*s, - - - ", facility,
                36, state.header.designation, 40, state.header.title, field, static_cast<int>(f), 16,
                state.names.designation[f - 1], 36, state.titles.title[f - 1], 36, state.titles.title2[f - 1]);
  SetWindowTextA(ShellHost()->MainWindowHandle, title);
}

}  // namespace volmark
