// The bridge track commands of the terminal editor: a plug-in bridge or a code bridge run
// lifted and moved to another track, the group bridge between two terminals moved to
// another track or switched to its other symbol; each asks before it lands on a track
// another bridge of the same terminals uses, writes the track into the strip's
// connection-wire table and moves what is drawn by the difference of the two tracks.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "command_sequencer.h"
#include "frame/module_shell.h"
#include "line_draw.h"
#include "message_box.h"
#include "output_targets.h"
#include "paste_buffer.h"
#include "point_input.h"
#include "pointfiles/point_records.h"
#include "record_api.h"
#include "record_render.h"
#include "rubber_bands.h"
#include "stores/project_state.h"
#include "symbol_draw.h"
#include "terminal_editor.h"
#include "toolbar_state.h"
#include "undo.h"
#include "user_transform.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kPlugBridgeType = 72001, kCodeRowType[2] = {72002, 72012}, kGroupType[2] = {72003, 72013};
// 704 of the module's texts is the page preview's tool tip.
constexpr int32_t kGroupPrompt = 703, kTrackPrompt = 7704;
constexpr int32_t kCommandEnded = 114;
constexpr int32_t kPlugItem = 525, kGroupItem = 526, kCodeItem = 527;
constexpr int32_t kCancel = 2, kNo = 7;
constexpr int32_t kLiveRecords = 252;
// The group bridge symbols of the project settings: kind 1, kind 0.
constexpr int kGroupSymbolKind1At = 2308, kGroupSymbolKind0At = 2344;
constexpr double kTrackOffset[5] = {0, 30, 65, 5, 60};

TerminalEditorState& S() { return TerminalEditor(); }
int32_t TrackAt(double y) { return TrackCandidate(y, S().oldValue); }

double BandLow() { return S().a * 5.0 + S().B + 5; }
double BandHigh() { return BandLow() + 75; }
double Offset(int32_t track) { return kTrackOffset[std::clamp(track, 0, 4)]; }

int16_t Int16At(const uint8_t* p) {
  int16_t v = 0;
  std::memcpy(&v, p, sizeof v);
  return v;
}

int32_t Nibble(uint8_t byte, int32_t high) { return high ? byte >> 4 : byte & 0x0F; }
void NibbleSet(uint8_t& byte, int32_t high, int32_t value) {
  byte = high ? static_cast<uint8_t>((byte & 0x0F) | (value << 4)) : static_cast<uint8_t>((byte & 0xF0) | (value & 0x0F));
}


void RedrawHookSet(HostIntHook hook) {
  if (ApplDllVezMu* host = ModuleHost()) host->CommandRedrawHook = hook;
}


// The addresses of the run's elements of the graphic type, in record order.
std::vector<int32_t> RunElements(int32_t graphicType) {
  const TerminalEditorState& s = S();
  return EditorRecordsInRange(graphicType, s.runLeft, s.runRight, BandLow(), BandHigh());
}

// The run's elements copied into the emptied paste buffer, on layer 3 with their type.
void RunLift(int32_t graphicType) {
  EditorLiftToPaste(RunElements(graphicType), graphicType);
}

// The run's elements erased from both targets and deleted, as one undo step.
void RunRemove(int32_t graphicType) { EditorRecordsRemove(RunElements(graphicType), 3); }


void RunFrameDraw(double left, double right) {
  const TerminalEditorState& s = S();
  const double y0 = s.a * 5.0 + s.B + 17.5;
  EditorFrameInverted(left, y0 - 12.5 - 5.0 * s.a, right, y0 + 5.0 * s.a + 62.5);
}

void PasteInverted(double dy) {
  const double zero = 0;
  SetTranszform(0, &zero, &dy, &zero);
  ScreenON();
  DrawingDataAdress(0);
  PastePlaceDraw(2, 3, 0);
  ScreenOFF();
  SetTranszform(0, &zero, &zero, &zero);
  DrawingDataAdress(1);
  set_draw_maszk(1);
}

void TrackBandDraw(int32_t candidate) {
  const TerminalEditorState& s = S();
  EditorArrowInverted(s.runLeft, s.target[candidate]);
  RunFrameDraw(s.runLeft, s.runRight);
  PasteInverted(Offset(candidate) - Offset(s.oldValue));
}

void GroupSymbolInverted(double y) {
  const TerminalEditorState& s = S();
  const double at[2] = {s.terminalX + 2.5, y}, angle = 0, zero = 0;
  SetTranszform(0, &zero, &zero, &zero);
  set_draw_maszk(2);
  SetSymbol(&s.symbol, at, &angle);
  SymDraw(1);
  set_draw_maszk(1);
}

void GroupBandDraw(int32_t candidate) {
  const TerminalEditorState& s = S();
  EditorArrowInverted(s.terminalX - 2.5, s.target[candidate]);
  GroupSymbolInverted(s.target[candidate]);
  RunFrameDraw(s.terminalX - 2.5, s.terminalX + 7.5);
}

void InstallTrackSteps(RubberBandProc rubber, CommandStepProc apply, int32_t prompt, HostIntHook hook) {
  TerminalEditorState& s = S();
  s.rubberShown = false;
  s.rubberCandidate = -1;
  RedrawHookSet(hook);
  EditorSnapSave();
  ProcessItem(Point, rubber, prompt, ModuleResourceInstance(), 0);
  ProcessItem(apply, nullptr, 0, nullptr, 0);
  PressedToolBar(s.toolbarId);
  CommandProcessing();
}

void RunBounds(int32_t first, int32_t last) {
  TerminalEditorState& s = S();
  s.first = first;
  s.last = last;
  s.runLeft = EntryLabelX(first, true) - 2.5;
  s.runRight = EntryLabelX(last, false) + 2.5;
}

bool ApplyPoint() { return EditorApplyPoint(TrackAt); }

// The question's answer applied to the lifted drawing: false when the change is dropped
// (the editor restarts after No, the command ends after Cancel).
bool CollisionAnswered(const std::vector<int32_t>& items, void (*redraw)(), void (*band)(int32_t)) {
  if (items.empty()) return true;
  // The question stands over the page: the band of the chosen track goes first.
  TerminalEditorState& s = S();
  if (s.rubberShown) {
    band(s.rubberCandidate);
    s.rubberShown = false;
  }
  const int32_t answer = EditorCollisionQuestion(items.data(), static_cast<int>(items.size()));
  if (answer != kCancel && answer != kNo) return true;
  redraw();
  if (answer == kNo) TerminalEditorRestart();
  else EnabledToolBarAll();
  return false;
}

void PasteNormal() { HighlightPasteBuffer(0); }
void SymbolNormal() { HighlightWorkSymbol(0); }

bool CodeRowAt(int32_t entry, int32_t row, int32_t track) {
  const uint8_t* p = PointEntryBytes(entry);
  const uint8_t* w = WireEntryBytes(entry);
  return p[21 + row] != 0 && Nibble(w[2], row) == track;
}
bool GroupAt(int32_t entry, int32_t group, int32_t track) {
  const uint8_t* p = PointEntryBytes(entry);
  const uint8_t* w = WireEntryBytes(entry);
  return BridgeGroupSet(p, group) && Nibble(w[0], group) == track;
}
bool PlugAt(int32_t entry, int32_t track) {
  return ConnectionPointEffectiveKind(entry) >= 1 && ConnectionWireEndKind(entry) == track;
}

// Which group bridges join e and e + 1, and the symbol of each found at the terminal.
struct GroupFound {
  bool exists[2] = {};
  bool found[2] = {};
  double x[2] = {}, y[2] = {}, angle[2] = {};
  int32_t address[2] = {};
};

GroupFound GroupBridgesFind() {
  const TerminalEditorState& s = S();
  GroupFound g;
  const int32_t e = s.entry;
  if (e + 1 < PointEntryCount()) {
    const uint8_t* p = PointEntryBytes(e);
    const uint8_t* q = PointEntryBytes(e + 1);
    g.exists[0] = BridgeGroupSet(p, 0) && p[16] == q[16] && Int16At(p + 145) == Int16At(q + 145);
    g.exists[1] = BridgeGroupSet(p, 1) && p[17] == q[17] && Int16At(p + 147) == Int16At(q + 147);
  }
  DrawingDataAdress(1);
  rewind_record();
  for (uint8_t t = next_record(kLiveRecords, 1); t != 0; t = next_record(kLiveRecords, 1)) {
    if (t != REC_SYMBOL || get_record_layer() != 3) continue;
    const int32_t address = get_record_adress(1002);
    record_data_read(t);
    const int32_t type = GetGrafikType();
    for (int k = 0; k < 2; ++k) {
      if (!g.exists[k] || g.found[k] || type != kGroupType[k]) continue;
      SymbolAttrib attrib{};
      double at[2] = {}, angle = 0;
      GetSymbol(&attrib, at, &angle);
      if (at[0] < s.terminalX - 2.5 || at[0] > s.terminalX + 2.5 || at[1] < BandLow() || at[1] > BandHigh()) continue;
      g.found[k] = true;
      g.x[k] = at[0], g.y[k] = at[1], g.angle[k] = angle;
      g.address[k] = address;
    }
    set_record_adress(address);
    if ((!g.exists[0] || g.found[0]) && (!g.exists[1] || g.found[1])) break;
  }
  return g;
}

int32_t GroupChosen(const GroupFound& g, double y) {
  if (g.found[0] && g.found[1]) return std::fabs(g.y[0] - y) < std::fabs(g.y[1] - y) ? 0 : 1;
  if (g.found[0]) return 0;
  if (g.found[1]) return 1;
  return g.exists[0] ? 0 : 1;
}

SymbolAttrib GroupSymbolOfKind(int32_t kind) {
  SymbolAttrib symbol{};
  const auto* settings = reinterpret_cast<const uint8_t*>(&CurrentProjectSettings());
  std::memcpy(&symbol, settings + (kind == 1 ? kGroupSymbolKind1At : kGroupSymbolKind0At), sizeof symbol);
  return symbol;
}

int32_t GroupKind(int32_t entry, int32_t group) {
  const int32_t kind = Nibble(WireEntryBytes(entry)[3], group);
  return kind > 1 ? 0 : kind;
}

int32_t GroupTrack(int32_t entry, int32_t group) {
  const int32_t track = Nibble(WireEntryBytes(entry)[0], group);
  return track > 5 ? 0 : track;
}

// The chosen group's symbol remembered: where it stands, or, when the page has none, at
// the border of the two terminals on the group's track.
void GroupSymbolTake(const GroupFound& g, int32_t group) {
  TerminalEditorState& s = S();
  s.choice = group;
  s.symbolAddress = g.found[group] ? g.address[group] : 0;
  s.symbolX = g.found[group] ? g.x[group] : s.terminalX + 2.5;
  s.symbolY = g.found[group] ? g.y[group] : TrackTargetY(GroupTrack(s.entry, group));
  s.symbolAngle = g.found[group] ? g.angle[group] : 0;
}

void SymbolRemove(int32_t address) {
  if (address <= 0) return;
  CommandTypeChange();
  set_draw_maszk(0);
  DrawRecordOnTargets(3, address);
  set_draw_maszk(1);
  set_record_sign(0, address);
  set_command_arrow();
}

void SymbolWrite(const SymbolAttrib& symbol, int32_t graphicType, double x, double y, double angle) {
  DrawingDataAdress(1);
  const double zero = 0;
  SetTranszform(0, &zero, &zero, &zero);
  SetWriteLayer(3);
  SetWriteGrafikType(graphicType);
  const double at[2] = {x, y};
  SetSymbol(&symbol, at, &angle);
  record_write(REC_SYMBOL);
  SymDraw(3);
  SetWriteGrafikType(0);
}

void LineInverted(int32_t count, const double* points) {
  const LineAttrib line{0, 0, 1};
  set_draw_maszk(2);
  SetLine(&line, count, points);
  LineDraw(1);
  set_draw_maszk(1);
}

}  // namespace

void EditorRecordsRemove(const std::vector<int32_t>& addresses, int32_t targets) {
  CommandTypeChange();
  for (const int32_t address : addresses) {
    set_draw_maszk(0);
    DrawRecordOnTargets(targets, address);
    set_draw_maszk(1);
    set_record_sign(0, address);
    set_command_arrow();
  }
}

std::vector<int32_t> EditorRecordsInRange(int32_t graphicType, double left, double right, double low, double high,
                                          bool filledPolylines) {
  std::vector<int32_t> found;
  DrawingDataAdress(1);
  rewind_record();
  for (uint8_t t = next_record(kLiveRecords, 1); t != 0; t = next_record(kLiveRecords, 1)) {
    if (get_record_layer() != 3) continue;
    const int32_t address = get_record_adress(1002);
    record_data_read(t);
    if (GetGrafikType() == graphicType && EditorRecordInRange(t, left, right, low, high, filledPolylines))
      found.push_back(address);
    set_record_adress(address);
  }
  return found;
}

bool EditorApplyPoint(int32_t (*candidateAt)(double y)) {
  if (ApplDllVezMu* host = ModuleHost()) host->CommandRedrawHook = nullptr;
  double point[8] = {};
  const uint8_t status = GetPoint(point);
  ProcessClear();
  if (const ApplDllVezMu* host = ModuleHost()) MessageLine(kCommandEnded, host->BaseResourceInstance);
  if (status != 1) return false;
  S().newValue = candidateAt(point[1]);
  return true;
}

void EditorLiftToPaste(const std::vector<int32_t>& addresses, int32_t graphicType) {
  DrawingDataAdress(0);
  all_grafik_layers_clear();
  for (const int32_t address : addresses) {
    DrawingDataAdress(1);
    const uint8_t type = get_record_type(address);
    set_record_adress(address);
    record_data_read(type);
    DrawingDataAdress(0);
    SetWriteLayer(3);
    SetWriteGrafikType(graphicType);
    record_write(type);
  }
  SetWriteGrafikType(0);
  DrawingDataAdress(1);
}

// A bridge is lines and dots: a filled outline of the same graphic type is a jumper
// plug, which a track change leaves where it is and a redraw of the run takes along.
bool EditorRecordInRange(uint8_t type, double left, double right, double low, double high, bool filledPolylines) {
  if (type == REC_POLYLINE || (filledPolylines && type == REC_FILLED_POLYLINE)) {
    LineAttrib line{};
    int32_t count = 0;
    std::vector<double> points(2 * MAX_WORK_POINTS + 2);
    GetLine(&line, &count, points.data());
    return count > 0 && points[0] >= left && points[0] <= right && points[1] >= low && points[1] <= high;
  }
  if (type == REC_ARC || type == REC_FILLED_ARC) {
    LineAttrib line{};
    double arc[8] = {};
    GetArc(&line, arc);
    const double x1 = std::min(arc[0], arc[2]), x2 = std::max(arc[0], arc[2]);
    const double y1 = std::min(arc[1], arc[3]), y2 = std::max(arc[1], arc[3]);
    return x1 >= left && x2 <= right && y1 >= low && y2 <= high;
  }
  return false;
}

void EditorArrowInverted(double x, double h) {
  const double arrow[16] = {x, h, x - 5, h + 5, x - 5, h + 1.5, x - 15, h + 5,
                            x - 15, h - 5, x - 5, h - 1.5, x - 5, h - 5, x, h};
  LineInverted(8, arrow);
}

void EditorFrameInverted(double x1, double y1, double x2, double y2) {
  const double frame[10] = {x1, y1, x2, y1, x2, y2, x1, y2, x1, y1};
  LineInverted(5, frame);
}

int32_t TrackProposal(int32_t old) {
  switch (old) {
    case 0: return 1;
    case 1: return 2;
    case 2: return 0;
    case 3: return 4;
  }
  return old < 0 ? 1 : 3;
}

int32_t TrackCandidate(double y, int32_t old) {
  const TerminalEditorState& s = S();
  int32_t best = -1;
  double distance = 32000;
  for (int32_t k = 0; k < 5; ++k) {
    if (k == old) continue;
    const double d = std::fabs(s.target[k] - y);
    if (d < distance) best = k, distance = d;
  }
  return best < 0 ? TrackProposal(old) : best;
}

void EditorPastePlace(double dy) {
  const ApplDllVezMu* host = ModuleHost();
  const double zero = 0;
  SetTranszform(0, &zero, &dy, &zero);
  set_draw_maszk(1);
  ScreenON();
  DrawingDataAdress(0);
  PastePlaceDraw(1, 3, 1);
  ScreenOFF();
  if (host && host->VirtualDisplayOn) {
    VirtON();
    DrawingDataAdress(0);
    PastePlaceDraw(1, 3, 0);
  }
  SetTranszform(0, &zero, &zero, &zero);
  DrawingDataAdress(1);
}

void EditorRubberBand(int32_t flags, const char* code, int32_t (*candidateAt)(double y), void (*draw)(int32_t)) {
  TerminalEditorState& s = S();
  if ((flags & 6) == 0) {
    GumiModHiba(code);
    return;
  }
  if ((flags & 4) && s.rubberShown) {
    draw(s.rubberCandidate);
    s.rubberShown = false;
  }
  if (!(flags & 2)) return;
  double rubber[2] = {};
  GetRubPoint(rubber);
  const int32_t candidate = candidateAt(rubber[1]);
  if (candidate == s.rubberCandidate && s.rubberShown) {
    rubber_no(0);
    return;
  }
  if (s.rubberShown) draw(s.rubberCandidate);
  s.newValue = candidate;
  draw(candidate);
  s.rubberCandidate = candidate;
  s.rubberShown = true;
}

void TrackRubber(int32_t flags) { EditorRubberBand(flags, "030.032", TrackAt, TrackBandDraw); }
void GroupBridgeTrackRubber(int32_t flags) { EditorRubberBand(flags, "030.031", TrackAt, GroupBandDraw); }

int32_t StartPlugBridgeTrack() {
  TerminalEditorState& s = S();
  const int32_t count = PointEntryCount();
  int32_t first = 0;
  for (int32_t k = s.entry; k >= 0; --k)
    if (ConnectionPointEffectiveKind(k) == 1) {
      first = k;
      break;
    }
  int32_t last = count - 1;
  for (int32_t k = first; k < count; ++k)
    if (ConnectionPointEffectiveKind(k) == 3) {
      last = k;
      break;
    }
  s.entry = first;
  RunBounds(first, last);
  s.oldValue = ConnectionWireEndKind(first);
  s.newValue = TrackProposal(s.oldValue);
  RunLift(kPlugBridgeType);
  HighlightPasteBuffer(1);
  InstallTrackSteps(TrackRubber, ApplyPlugBridgeTrack, kTrackPrompt, HighlightPasteBuffer);
  return 0;
}

int32_t StartCodeBridgeTrack(double y) {
  TerminalEditorState& s = S();
  const int32_t e = s.entry, count = PointEntryCount();
  const uint8_t* p = PointEntryBytes(e);
  const uint8_t* w = WireEntryBytes(e);
  const bool firstRow = p[21] != 0, secondRow = p[22] != 0;
  const int32_t t1 = (w[2] & 0x0F) > 4 ? 0 : (w[2] & 0x0F);
  const int32_t t2 = w[2] >= 0x50 ? 0 : (w[2] >> 4);
  const double h1 = TrackTargetY(t1), h2 = TrackTargetY(t2);
  const int32_t row = firstRow && (!secondRow || std::fabs(h2 - y) > std::fabs(h1 - y)) ? 0 : 1;
  const int32_t at = 21 + row;
  const uint8_t start = row == 0 ? 1 : 10, startAlt = row == 0 ? 10 : 1;
  int32_t first = 0;
  for (int32_t k = e; k >= 0; --k) {
    const uint8_t mark = PointEntryBytes(k)[at];
    if (mark == start || mark == startAlt) {
      first = k;
      break;
    }
  }
  int32_t last = count - 1;
  for (int32_t k = first; k < count; ++k) {
    const uint8_t mark = PointEntryBytes(k)[at];
    if (mark == 2 || mark == 20) {
      last = k;
      break;
    }
  }
  s.choice = row;
  RunBounds(first, last);
  s.oldValue = row == 0 ? t1 : t2;
  s.newValue = TrackProposal(s.oldValue);
  RunLift(kCodeRowType[row]);
  HighlightPasteBuffer(1);
  InstallTrackSteps(TrackRubber, ApplyCodeBridgeTrack, kTrackPrompt, HighlightPasteBuffer);
  return 0;
}

int32_t ApplyPlugBridgeTrack() {
  TerminalEditorState& s = S();
  if (!ApplyPoint()) {
    HighlightPasteBuffer(0);
    return 0;
  }
  PressedToolBar(s.toolbarId);
  const int32_t track = s.newValue;
  if (track == ConnectionWireEndKind(s.first)) return TerminalEditorRestart();
  for (int32_t k = s.first; k <= s.last; ++k) NibbleSet(WireEntryBytes(k)[1], 0, track);
  bool code = false, group = false;
  for (int32_t k = s.first; k <= s.last; ++k) {
    code = code || CodeRowAt(k, 0, track) || CodeRowAt(k, 1, track);
    group = group || GroupAt(k, 0, track) || GroupAt(k, 1, track);
  }
  std::vector<int32_t> items;
  if (code) items.push_back(kCodeItem);
  if (group) items.push_back(kGroupItem);
  if (!CollisionAnswered(items, PasteNormal, TrackBandDraw)) return 0;
  s.dirty = 1;
  SaveConnectionWireTable();
  RunRemove(kPlugBridgeType);
  EditorPastePlace(Offset(track) - Offset(s.oldValue));
  return TerminalEditorRestart();
}

int32_t ApplyCodeBridgeTrack() {
  TerminalEditorState& s = S();
  if (!ApplyPoint()) {
    HighlightPasteBuffer(0);
    return 0;
  }
  PressedToolBar(s.toolbarId);
  const int32_t row = s.choice, track = s.newValue;
  // The old track as the start read it: a stored track above 4 counts as 0.
  if (track == s.oldValue) {
    HighlightPasteBuffer(0);
    return TerminalEditorRestart();
  }
  for (int32_t k = s.first; k <= s.last; ++k) NibbleSet(WireEntryBytes(k)[2], row, track);
  bool code = false, plug = false, group = false;
  for (int32_t k = s.first; k <= s.last; ++k) {
    code = code || CodeRowAt(k, 1 - row, track);
    plug = plug || PlugAt(k, track);
    group = group || GroupAt(k, 0, track) || GroupAt(k, 1, track);
  }
  std::vector<int32_t> items;
  if (code) items.push_back(kCodeItem);
  if (plug) items.push_back(kPlugItem);
  if (group) items.push_back(kGroupItem);
  if (!CollisionAnswered(items, PasteNormal, TrackBandDraw)) return 0;
  s.dirty = 1;
  SaveConnectionWireTable();
  RunRemove(kCodeRowType[row]);
  EditorPastePlace(Offset(track) - Offset(s.oldValue));
  return TerminalEditorRestart();
}

int32_t StartGroupBridgeTrack(double y) {
  TerminalEditorState& s = S();
  const GroupFound g = GroupBridgesFind();
  const int32_t group = GroupChosen(g, y);
  GroupSymbolTake(g, group);
  s.symbol = GroupSymbolOfKind(GroupKind(s.entry, group));
  s.oldValue = GroupTrack(s.entry, group);
  s.newValue = TrackProposal(s.oldValue);
  HighlightWorkSymbol(1);
  InstallTrackSteps(GroupBridgeTrackRubber, ApplyGroupBridgeTrack, kGroupPrompt, HighlightWorkSymbol);
  return 0;
}

int32_t ApplyGroupBridgeTrack() {
  TerminalEditorState& s = S();
  if (!ApplyPoint()) {
    HighlightWorkSymbol(0);
    return 0;
  }
  PressedToolBar(s.toolbarId);
  const int32_t group = s.choice, track = s.newValue, e = s.entry;
  if (track == Nibble(WireEntryBytes(e)[0], group)) {
    HighlightWorkSymbol(0);
    return TerminalEditorRestart();
  }
  NibbleSet(WireEntryBytes(e)[0], group, track);
  NibbleSet(WireEntryBytes(e + 1)[0], group, track);
  bool code = false, plug = false, other = false;
  for (const int32_t k : {e, e + 1}) {
    code = code || CodeRowAt(k, 0, track) || CodeRowAt(k, 1, track);
    plug = plug || PlugAt(k, track);
    other = other || GroupAt(k, 1 - group, track);
  }
  std::vector<int32_t> items;
  if (code) items.push_back(kCodeItem);
  if (plug) items.push_back(kPlugItem);
  if (other) items.push_back(kGroupItem);
  if (!CollisionAnswered(items, SymbolNormal, GroupBandDraw)) return 0;
  s.dirty = 1;
  SaveConnectionWireTable();
  SymbolRemove(s.symbolAddress);
  SymbolWrite(s.symbol, kGroupType[group], s.symbolX, TrackTargetY(track), s.symbolAngle);
  return TerminalEditorRestart();
}

int32_t ToggleGroupBridgeKind(double y) {
  TerminalEditorState& s = S();
  const GroupFound g = GroupBridgesFind();
  const int32_t group = GroupChosen(g, y);
  GroupSymbolTake(g, group);
  const int32_t kind = GroupKind(s.entry, group) == 1 ? 0 : 1;
  NibbleSet(WireEntryBytes(s.entry)[3], group, kind);
  s.symbol = GroupSymbolOfKind(kind);
  SymbolRemove(s.symbolAddress);
  SymbolWrite(s.symbol, kGroupType[group], s.symbolX, s.symbolY, s.symbolAngle);
  s.dirty = 1;
  SaveConnectionWireTable();
  return TerminalEditorRestart();
}
