// The terminal editor's frame: the strip geometry and the labels of the page, the column
// pick, the validity of each kind, the start, the restart with its table reload, the pick
// rubber band and the pick step with its dispatch, the write-back of the wire table, the
// snap settings and the redraw hooks.
#include "terminal_editor.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "command_sequencer.h"
#include "coordinates.h"
#include "db_elem_group.h"
#include "dialog_place.h"
#include "fittingplans/fitting_plans.h"
#include "frame/module_shell.h"
#include "highlight.h"
#include "line_draw.h"
#include "message_box.h"
#include "moduleentry/module_boxes.h"
#include "output_targets.h"
#include "paste_buffer.h"
#include "point_input.h"
#include "point_mouse.h"
#include "pointfiles/field_settings.h"
#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "record_api.h"
#include "record_render.h"
#include "rubber_bands.h"
#include "segbase.h"
#include "stores/field_database.h"
#include "stores/project_state.h"
#include "symbol_draw.h"
#include "toolbar_state.h"
#include "user_transform.h"
#include "vizazave_command_ids.h"
#include "volmarkmain.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kFirstCommand = IDM_VIZAZAVE_SEPARATOR, kLastCommand = IDM_VIZAZAVE_NEIGHBOUR_WIRE;
constexpr int32_t kKindOfCommand[] = {kEditSeparator,       kEditTerminalText, kEditTextZone,
                                      kEditGroupBridgeTrack, kEditCodeBridgeTrack, kEditPlugBridgeTrack,
                                      kEditJumperPlug,      kEditGroupBridgeKind, kEditNeighbourWire};
constexpr int32_t kGostOption = 0x10000;
constexpr int32_t kFrameSet = 0x1;
constexpr int32_t kLabelFlag = 1 << 24;
constexpr int32_t kLiveRecords = 252;
constexpr int32_t kTextRecord = REC_TEXT;
constexpr int32_t kCommandEnded = 114;
// 701 of the module's texts is the page preview's tool tip.
constexpr int32_t kPickPrompt = 7701;
constexpr int32_t kNoLabels = 401, kNoConnectionText = 402, kNoGroupBridge = 405, kNoCodeBridge = 408,
                  kNoBridgeOrRun = 409, kFixedTerminal = 460, kCollision = 461;
constexpr int kTextAttributeAt = 4012;
constexpr int32_t kWireTableNotWritten = 497;
constexpr int kEmptySlot = 255;
constexpr double kTrackOffset[5] = {0, 30, 65, 5, 60};

int32_t Place() { return fittingplans::FittingGeneration().currentPlace; }

int16_t Int16At(const uint8_t* p) {
  int16_t v = 0;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// The frame around the picked column (and the neighbour for the pair kinds), and for the
// text zone move the picked zone, drawn inverting on the screen.
void PickFrameDraw(int32_t column, int32_t zone) {
  const TerminalEditorState& s = TerminalEditor();
  if (column < 0 || column >= s.labelCount) return;
  const double x = s.labelX[column];
  const double y0 = s.a * 5.0 + s.B + 17.5;
  EditorFrameInverted(x - 2.5, y0 - 12.5 - 5.0 * s.a, x + 2.5 + (PairKind(s.kind) ? 5.0 : 0.0),
                      y0 + 5.0 * s.a + 62.5);
  if (zone < 0) return;
  const bool core = s.presence[zone] >= 2;
  const double half = core ? 2.5 : s.a * 0.25 * 5;
  EditorFrameInverted(core ? s.L : x - 2.5, s.zoneY[zone] - half, x + 2.5, s.zoneY[zone] + half);
}

// For the text zone move: the zones of the column's terminal level and the one nearest y
// that holds a text; -1 for another kind or a terminal without texts.
int32_t PickZone(int32_t column, double y) {
  TerminalEditorState& s = TerminalEditor();
  if (s.kind != kEditTextZone || column < 0 || column >= s.labelCount) return -1;
  s.entry = LabelEntry(s.labelCode[column]);
  s.level = LabelLevel(s.labelCode[column]);
  s.terminalX = s.labelX[column];
  if (!TerminalEditorValid()) return -1;
  ComputeTextZones();
  return NearestTextZone(y);
}

HCURSOR EditorCursor(bool ok) {
  TerminalEditorState& s = TerminalEditor();
  if (!s.okCursor) s.okCursor = LoadCursorA(ModuleResourceInstance(), "OkCursor");
  if (!s.badCursor) s.badCursor = LoadCursorA(ModuleResourceInstance(), "BadCursor");
  return ok ? s.okCursor : s.badCursor;
}

void FixedTerminal() {
  const TerminalEditorState& s = TerminalEditor();
  PressedToolBar(s.toolbarId);
  TerminalPickRubber(4);
  ModuleErrorBox(kFixedTerminal);
  RajzFrissitVirtKeprol();
  EnabledToolBarAll();
  TerminalEditorRestart();
}

bool PointOfEntryValid(int32_t kind, int32_t e) {
  const int32_t count = PointEntryCount();
  if (e < 0 || e >= count) return false;
  const uint8_t* p = PointEntryBytes(e);
  switch (kind) {
    case kEditTextZone: {
      const int32_t level = TerminalEditor().level;
      const uint8_t* slots = p + 14 + 287 * level + 143;
      for (int r = 0; r < 4; ++r)
        if (slots[36 * r] != kEmptySlot) return true;
      return false;
    }
    case kEditGroupBridgeTrack:
    case kEditGroupBridgeKind: {
      if (e + 1 >= count) return false;
      const uint8_t* q = PointEntryBytes(e + 1);
      const bool sameStand = Int16At(p + 23) == Int16At(q + 23);
      return sameStand && ((BridgeGroupSet(p, 0) && p[16] == q[16]) || (BridgeGroupSet(p, 1) && p[17] == q[17]));
    }
    case kEditCodeBridgeTrack: return p[21] != 0 || p[22] != 0;
    case kEditPlugBridgeTrack: return ConnectionPointEffectiveKind(e) > 0;
    case kEditJumperPlug:
    case kEditNeighbourWire: return p[20] != 0;
    case kEditTerminalText:
    case kEditSeparator: return true;
  }
  return false;
}

}  // namespace

TerminalEditorState& TerminalEditor() {
  static TerminalEditorState state;
  return state;
}

int32_t TerminalEditorKindOf(int32_t command) {
  if (command < kFirstCommand || command > kLastCommand) return 0;
  return kKindOfCommand[command - kFirstCommand];
}

bool PairKind(int32_t kind) {
  return kind == kEditGroupBridgeTrack || kind == kEditJumperPlug || kind == kEditGroupBridgeKind ||
         kind == kEditNeighbourWire;
}

bool TerminalLabelCodeRead(int32_t t, int32_t* code) {
  if (t >= 40000 && t <= 142021) {
    const int32_t strip = t <= 80000 ? (t - 40000) / 1000 : (t - 80000) / 1000 - 1;
    const int32_t entry = t <= 80000 ? (t - 40000) % 1000 : (t - 80000) % 1000 + 1000;
    *code = kLabelFlag | ((strip & 0x7F) << 16) | ((entry & 0xFFF) << 3);
    return true;
  }
  if ((t & kLabelFlag) == 0) return false;
  *code = t;
  return true;
}

void TerminalEditorGeometry() {
  TerminalEditorState& s = TerminalEditor();
  const ApplDllVezMu* host = ModuleHost();
  s.a = host && (host->SystemOptionBits & kGostOption) ? 14 : 16;
  const StampAreaRecord* frame = host ? host->StampArea : nullptr;
  const BaseState* base = ModuleBaseState();
  if (frame && base && (frame->Flags & kFrameSet)) {
    double limits[4];
    std::memcpy(limits, base->DrawingExtent, sizeof limits);
    s.L = limits[0] + 10 + frame->FollowX;
    s.B = limits[3] - 10 - (2 * s.a + 17) * 5.0;
    s.N = static_cast<int32_t>(std::trunc((limits[2] - limits[0] - 20 - frame->FollowX) / 5)) - 19;
    return;
  }
  s.L = 0;
  s.B = 5;
  s.N = 60;
}

int32_t TerminalLabelsScan() {
  TerminalEditorState& s = TerminalEditor();
  const int32_t cleared = std::clamp<int32_t>(s.N, 0, kEditorLabelsMost);
  std::fill(s.labelX, s.labelX + cleared, -1.0);
  std::fill(s.labelCode, s.labelCode + cleared, -1);
  fittingplans::ClearStripRows();
  s.labelCount = 0;
  const double yLow = s.a * 5.0 + s.B + 15, yHigh = s.a * 5.0 + s.B + 20;
  const double xLow = s.L + 90, xHigh = s.L + 90 + (s.N + 1) * 5.0;
  DrawingDataAdress(1);
  rewind_record();
  for (uint8_t t = next_record(kLiveRecords, 1); t != 0; t = next_record(kLiveRecords, 1)) {
    if (t != kTextRecord || get_record_layer() != 3) continue;
    record_data_read(t);
    const int32_t graphicType = GetGrafikType();
    if (graphicType <= 0 || s.labelCount >= kEditorLabelsMost) continue;
    TextAttrib attrib{};
    int32_t count = 0;
    double at[2] = {};
    char text[MAX_TEXT_CHARS + 1] = {};
    GetText(&attrib, &count, at, text);
    if (at[0] < xLow || at[0] > xHigh || at[1] < yLow || at[1] > yHigh) continue;
    int32_t code = 0;
    if (!TerminalLabelCodeRead(graphicType, &code)) continue;
    s.labelX[s.labelCount] = at[0];
    s.labelCode[s.labelCount] = code;
    ++s.labelCount;
  }
  return s.labelCount;
}

int32_t TerminalColumnPick(double x, bool pair, bool firstMatch, int32_t kept) {
  const TerminalEditorState& s = TerminalEditor();
  const int32_t n = s.labelCount;
  if (n <= 0) return 0;
  const int32_t usable = pair && n >= 2 ? n - 1 : n;
  if (x < s.labelX[0]) return 0;
  if (x > s.labelX[usable - 1]) return usable - 1;
  int32_t found = -1;
  for (int32_t k = 0; k < usable; ++k) {
    if (x < s.labelX[k] - 2.5 || x > s.labelX[k] + 2.6) continue;
    found = k;
    if (firstMatch) break;
  }
  return found >= 0 ? found : kept;
}

double EntryLabelX(int32_t entry, bool left) {
  const TerminalEditorState& s = TerminalEditor();
  for (int32_t k = 0; k < s.labelCount; ++k)
    if (LabelEntry(s.labelCode[k]) == entry) return s.labelX[k];
  if (s.labelCount <= 0) return 0;
  return left ? s.labelX[0] : s.labelX[s.labelCount - 1];
}

uint8_t* PointEntryBytes(int32_t entry) { return reinterpret_cast<uint8_t*>(&ConnectionPoints().entries[entry]); }
uint8_t* WireEntryBytes(int32_t entry) { return reinterpret_cast<uint8_t*>(&ConnectionWires().entries[entry]); }
int32_t PointEntryCount() {
  return std::clamp<int32_t>(ConnectionPoints().count, 0, std::min(kConnectionPointsBuffer, kConnectionWiresMaximum));
}

int32_t TerminalEditorValid() {
  const TerminalEditorState& s = TerminalEditor();
  if (s.column < 0 || s.column >= s.labelCount) return 0;
  return PointOfEntryValid(s.kind, LabelEntry(s.labelCode[s.column])) ? 1 : 0;
}

void TerminalEditorStart(int32_t kind) {
  TerminalEditorState& s = TerminalEditor();
  TerminalEditorGeometry();
  s.kind = kind;
  s.toolbarId = 0;
  for (int32_t id = kFirstCommand; id <= kLastCommand; ++id)
    if (TerminalEditorKindOf(id) == kind) s.toolbarId = id;
  PressedToolBar(s.toolbarId);
  s.rubberShown = false;
  if (TerminalLabelsScan() == 0) {
    ModuleErrorBox(kNoLabels);
    EnabledToolBarAll();
    return;
  }
  s.column = 0;
  s.level = LabelLevel(s.labelCode[0]);
  s.strip = LabelStrip(s.labelCode[0]);
  CurrentFieldState().placeMark = static_cast<uint8_t>(s.strip);
  TerminalEditorRestart();
}

int32_t TerminalEditorRestart() {
  TerminalEditorState& s = TerminalEditor();
  s.oldValue = -1;
  if (const int32_t failed = LoadTerminalEditorTables()) return failed;
  double point[8] = {};
  GetPoint(point);
  s.column = TerminalColumnPick(point[0], PairKind(s.kind), false, s.column);
  if (const int32_t zone = PickZone(s.column, point[1]); zone >= 0) s.zone = zone;
  s.rubberShown = false;
  s.rubberColumn = -1;
  s.rubberCandidate = -1;
  ProcessClear();
  EditorSnapSave();
  ProcessItem(Point, TerminalPickRubber, kPickPrompt, ModuleResourceInstance(), 0);
  ProcessItem(TerminalEditorPickStep, nullptr, 0, nullptr, 0);
  PressedToolBar(s.toolbarId);
  ApplDllVezMu* host = ModuleHost();
  if (s.kind == kEditTerminalText && ModuleBaseState()) {
    host->CommandMenuBits |= 0x2;
    s.savedText = ModuleBaseState()->TextAttribSetting;
    std::memcpy(&ModuleBaseState()->TextAttribSetting,
                reinterpret_cast<const uint8_t*>(&CurrentProjectSettings()) + kTextAttributeAt, sizeof(TextAttrib));
  }
  if (host) {
    host->InteractionBits |= 0x2;
    host->CommandMenuBits |= 0x100;
  }
  return CommandProcessing();
}

void TerminalPickRubber(int32_t flags) {
  TerminalEditorState& s = TerminalEditor();
  if ((flags & 6) == 0) {
    GumiModHiba("030.035");
    return;
  }
  if ((flags & 4) && s.rubberShown) {
    PickFrameDraw(s.rubberColumn, s.rubberCandidate);
    s.rubberShown = false;
  }
  if (!(flags & 2)) return;
  double rubber[2] = {};
  GetRubPoint(rubber);
  const int32_t column = TerminalColumnPick(rubber[0], PairKind(s.kind), true, s.column);
  const int32_t zone = PickZone(column, rubber[1]);
  if (column == s.rubberColumn && zone == s.rubberCandidate && s.rubberShown) {
    rubber_no(0);
    return;
  }
  if (s.rubberShown) PickFrameDraw(s.rubberColumn, s.rubberCandidate);
  s.column = column;
  if (zone >= 0) s.zone = zone;
  PickFrameDraw(column, zone);
  s.rubberColumn = column;
  s.rubberCandidate = zone;
  s.rubberShown = true;
  if (HCURSOR cursor = EditorCursor(TerminalEditorValid() != 0)) SetPointInputCursor(cursor);
}

int32_t TerminalEditorPickStep() {
  TerminalEditorState& s = TerminalEditor();
  double point[8] = {};
  const uint8_t status = GetPoint(point);
  ProcessClear();
  if (const ApplDllVezMu* host = ModuleHost()) MessageLine(kCommandEnded, host->BaseResourceInstance);
  if (status != 1) {
    if (s.kind == kEditTerminalText)
      if (BaseState* base = ModuleBaseState()) base->TextAttribSetting = s.savedText;
    return 0;
  }
  s.column = TerminalColumnPick(point[0], PairKind(s.kind), false, s.column);
  if (s.column < 0 || s.column >= s.labelCount) return TerminalEditorRestart();
  const int32_t code = s.labelCode[s.column];
  s.entry = LabelEntry(code);
  s.level = LabelLevel(code);
  s.strip = LabelStrip(code);
  CurrentFieldState().placeMark = static_cast<uint8_t>(s.strip);
  const bool valid = PointOfEntryValid(s.kind, s.entry);
  const bool fixed = s.entry < PointEntryCount() && PointEntryBytes(s.entry)[57] != 0;
  switch (s.kind) {
    case kEditTextZone:
      if (!valid) return EditorFailure(kNoConnectionText), 0;
      if (fixed) return FixedTerminal(), 0;
      s.terminalX = s.labelX[s.column];
      ComputeTextZones();
      s.pickY = point[1];
      return StartTextZoneMove();
    case kEditGroupBridgeTrack:
      if (!valid) return EditorFailure(kNoGroupBridge), 0;
      if (fixed) return FixedTerminal(), 0;
      SetTrackTargets();
      return StartGroupBridgeTrack(point[1]);
    case kEditCodeBridgeTrack:
      if (!valid) return EditorFailure(kNoCodeBridge), 0;
      if (fixed) return FixedTerminal(), 0;
      SetTrackTargets();
      return StartCodeBridgeTrack(point[1]);
    case kEditPlugBridgeTrack:
      if (!valid) return EditorFailure(kNoBridgeOrRun), 0;
      SetTrackTargets();
      return StartPlugBridgeTrack();
    case kEditJumperPlug:
    case kEditNeighbourWire:
      if (!valid) return EditorFailure(kNoBridgeOrRun), 0;
      return StartJumperConnection(point[1]);
    case kEditGroupBridgeKind:
      if (!valid) return EditorFailure(kNoGroupBridge), 0;
      // The group's symbol is looked for at the picked terminal.
      s.terminalX = s.labelX[s.column];
      return ToggleGroupBridgeKind(point[1]);
    case kEditTerminalText:
      s.terminalX = s.labelX[s.column];
      TerminalTextCommand(s.level);
      return 0;
    case kEditSeparator:
      s.terminalX = s.labelX[s.column];
      TerminalSeparatorCommand(0);
      return 0;
  }
  return TerminalEditorRestart();
}

void EditorFailure(int32_t message) {
  const TerminalEditorState& s = TerminalEditor();
  PressedToolBar(s.toolbarId);
  TerminalPickRubber(4);
  const int32_t answer = VolmarkBoxQuestion(ModuleMainWindow(), ModuleResourceInstance(), message, "", 16, 1);
  RajzFrissitVirtKeprol();
  EnabledToolBarAll();
  if (answer == 1) TerminalEditorRestart();
}

int32_t EditorCollisionQuestion(const int32_t* items, int count) {
  std::string list = "-";
  for (int i = 0; i < count; ++i) {
    char text[128] = {};
    LoadStringA(ModuleResourceInstance(), static_cast<UINT>(items[i]), text, sizeof text);
    list += text;
    list += "-";
  }
  return VolmarkBoxQuestion(ModuleMainWindow(), ModuleResourceInstance(), kCollision, list.c_str(), 16, 3);
}

int32_t LoadTerminalEditorTables() {
  const TerminalEditorState& s = TerminalEditor();
  const int32_t place = Place();
  if (OpenConnectionPointsFile(kConnectionPointsUnit, 0, 0) != -1) return 1;
  if (OpenConnectionWireFile(kConnectionWiresUnit) != -1) {
    DataBaseUnitClose(kConnectionPointsUnit);
    return 1;
  }
  ReadFieldConnectionPoints(kConnectionPointsUnit, place, s.strip);
  fittingplans::SyncKeptTerminalConnections(kConnectionWiresUnit, place, s.strip, 0, 0);
  LoadFieldSettingsRecord(place);
  ReadFieldConnectionWires(kConnectionWiresUnit, place, s.strip, 1);
  MergeWireFlagsIntoPoints();
  fittingplans::AddNeighbourBridgeConnections();
  // The wires of the junction chaining are in the points as every strip reader of the
  // generation has them, so that the editor's slots are the ones the page shows.
  const int32_t junctionClosed = fittingplans::ApplyPlaceJunctionWires(place, s.strip);
  DataBaseUnitClose(kConnectionPointsUnit);
  DataBaseUnitClose(kConnectionWiresUnit);
  if (junctionClosed) return 1;
  TerminalEditor().dirty = 0;
  return 0;
}

int32_t SaveConnectionWireTable() {
  const TerminalEditorState& s = TerminalEditor();
  if (!s.dirty) return 0;
  if (OpenConnectionWireFile(kConnectionWiresUnit) != -1) return 1;
  SetConnectionWiresValid(Place(), 1);
  const bool written = WriteFieldConnectionWires(Place(), s.strip);
  DataBaseUnitClose(kConnectionWiresUnit);
  if (written) return 0;
  // The segment write leaves the stored table as it was: the designer learns that the
  // change shown on the page is not in the file.
  char path[600] = {};
  FieldFilePathMake(ConnectionWireFile.name, ".Inf", path);
  VolmarkBoxQuestion(ModuleMainWindow(), ModuleResourceInstance(), kWireTableNotWritten, path, 16, 0);
  return 1;
}

POINT EditorScreenPoint(double x, double y) {
  int32_t px = 0, py = 0;
  PointFromUserToSreen(&x, &y, &px, &py);
  POINT p{px, py};
  if (const ApplDllVezMu* host = ModuleHost()) {
    p.x += host->WorkAreaScreenRect.left;
    p.y += host->WorkAreaScreenRect.top;
  }
  return p;
}

void EditorDialogPlace(HWND dialog, POINT at) {
  RECT r{};
  GetWindowRect(dialog, &r);
  const int width = r.right - r.left, height = r.bottom - r.top;
  int32_t x = at.x, y = at.y;
  // Moved left or up to stay inside the main window's client area, never beyond its
  // origin.
  if (HWND main = ModuleMainWindow()) {
    RECT client{};
    GetClientRect(main, &client);
    POINT origin{client.left, client.top}, corner{client.right, client.bottom};
    ClientToScreen(main, &origin);
    ClientToScreen(main, &corner);
    if (x + width > corner.x) x = corner.x - width;
    if (y + height > corner.y) y = corner.y - height;
    if (x < origin.x) x = origin.x;
    if (y < origin.y) y = origin.y;
  }
  MoveDialogBoxToPoint(&x, &y, width, height);
  MoveWindow(dialog, x, y, width, height, FALSE);
}

void EditorSnapSave() {
  TerminalEditorState& s = TerminalEditor();
  BaseState* base = ModuleBaseState();
  if (!base) return;
  if (!s.snapSaved) {
    s.savedSnap[0] = base->OrthoOn;
    s.savedSnap[1] = base->OrthoViewTurned;
    s.savedSnap[2] = base->PointMod;
    s.snapSaved = 1;
  }
  base->OrthoOn = 0;
  base->OrthoViewTurned = 0;
  base->PointMod = 0;
  if (ApplDllVezMu* host = ModuleHost()) host->CommandClearedHook = EditorSnapRestore;
}

void EditorSnapRestore() {
  TerminalEditorState& s = TerminalEditor();
  if (ApplDllVezMu* host = ModuleHost())
    if (host->CommandClearedHook == EditorSnapRestore) host->CommandClearedHook = nullptr;
  BaseState* base = ModuleBaseState();
  if (!base || !s.snapSaved) return;
  base->OrthoOn = s.savedSnap[0];
  base->OrthoViewTurned = s.savedSnap[1];
  base->PointMod = static_cast<uint8_t>(s.savedSnap[2]);
  s.snapSaved = 0;
}

double TrackTargetY(int32_t track) {
  const TerminalEditorState& s = TerminalEditor();
  return (s.a + 1) * 5.0 + s.B + 5 + kTrackOffset[std::clamp(track, 0, 4)];
}

void SetTrackTargets() {
  TerminalEditorState& s = TerminalEditor();
  for (int32_t k = 0; k < 5; ++k) {
    s.target[k] = TrackTargetY(k);
    s.present[k] = 1;
  }
  if (s.column >= 0 && s.column < s.labelCount) s.terminalX = s.labelX[s.column];
}

void HighlightPasteBuffer(int32_t flag) {
  const ApplDllVezMu* host = ModuleHost();
  if (flag) SetHighLight();
  const double zero = 0;
  SetTranszform(0, &zero, &zero, &zero);
  ScreenON();
  DrawingDataAdress(0);
  PastePlaceDraw(1, 3, 0);
  ScreenOFF();
  if (host && host->VirtualDisplayOn) {
    VirtON();
    DrawingDataAdress(0);
    PastePlaceDraw(1, 3, 0);
  }
  if (flag) SetDrawLight();
  DrawingDataAdress(1);
}

void HighlightWorkSymbol(int32_t flag) {
  const TerminalEditorState& s = TerminalEditor();
  const double at[2] = {s.symbolX, s.symbolY};
  SetSymbol(&s.symbol, at, &s.symbolAngle);
  if (flag) SetHighLight();
  SymDraw(3);
  if (flag) SetDrawLight();
}
