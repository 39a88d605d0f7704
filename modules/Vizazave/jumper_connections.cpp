// The jumper connections of the terminal editor: a jumper plug or a neighbour connection
// (a wire of a wire type) set between a terminal and its right neighbour in the text zone
// the designer points at, or removed when one is set; and the wire shape the neighbour
// connection's rubber band shows.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "command_sequencer.h"
#include "fittingplans/fitting_plans.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "line_draw.h"
#include "message_box.h"
#include "moduleentry/module_boxes.h"
#include "moduleentry/progress_dialogs.h"
#include "point_input.h"
#include "point_mouse.h"
#include "pointfiles/point_records.h"
#include "record_api.h"
#include "record_render.h"
#include "stores/designations.h"
#include "stores/field_records.h"
#include "stores/places.h"
#include "terminal_editor.h"
#include "toolbar_state.h"
#include "undo.h"
#include "volmarkmain.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

// 705 of the module's texts is the page preview's tool tip.
constexpr int32_t kPlugPrompt = 7705, kWirePrompt = 719;
constexpr int32_t kLastOfRun = 411, kNoFreeZone = 462;
constexpr int32_t kPlugBridgeType = 72001;
constexpr int32_t kLiveRecords = 252;
constexpr int kEmptySlot = 255;
constexpr double kTrackOffset[5] = {0, 30, 65, 5, 60};

TerminalEditorState& S() { return TerminalEditor(); }

void FreedomTake() {
  TerminalEditorState& s = S();
  for (int32_t r = 0; r < 4; ++r) {
    s.zoneEmptyOwn[r] = ZoneSlotKind(s.entry, s.level, r) == kEmptySlot;
    s.zoneEmptyNext[r] = ZoneSlotKind(s.entry + 1, s.level, r) == kEmptySlot;
  }
}

bool ZoneFree(int32_t r) { return S().zoneEmptyOwn[r] || S().zoneEmptyNext[r]; }

// The zone a terminal uses of the chosen one, by what its own zones hold.
int32_t ZoneUsed(int32_t c, const bool* empty) {
  switch (c) {
    case 0: return empty[0] ? 0 : (empty[1] ? 1 : 0);
    case 1: return empty[1] ? 1 : 0;
    case 2: return empty[2] ? 2 : 3;
    case 3: return empty[3] ? 3 : 2;
  }
  return c;
}

// The run of the jumper connection: back to the run's first (byte 20 is 1), on to its
// last (byte 20 is 3).
void JumperRunFind() {
  TerminalEditorState& s = S();
  const int32_t count = PointEntryCount();
  int32_t first = s.entry;
  if (s.entry > 0) {
    first = 0;
    for (int32_t k = s.entry; k >= 0; --k)
      if (PointEntryBytes(k)[20] == 1) {
        first = k;
        break;
      }
  }
  int32_t last = count - 1;
  for (int32_t k = s.entry; k < count; ++k)
    if (PointEntryBytes(k)[20] == 3) {
      last = k;
      break;
    }
  s.first = first;
  s.last = last;
  s.runLeft = EntryLabelX(first, true) - 2.5;
  s.runRight = EntryLabelX(last, false) + 2.5;
}

std::string EntryDesignation(int32_t entry, int32_t offset) {
  const uint8_t* p = PointEntryBytes(entry);
  if (static_cast<int8_t>(p[4]) > 0)
    return std::string(reinterpret_cast<const char*>(p + 58), strnlen(reinterpret_cast<const char*>(p + 58), 9));
  char number[16];
  std::snprintf(number, sizeof number, "%i.", entry + 1 + offset);
  return number;
}

// "-X1:12 <-> -X1:13": the two terminals of a neighbour connection that found no zone.
std::string PairText() {
  const TerminalEditorState& s = S();
  const int32_t place = fittingplans::FittingGeneration().currentPlace;
  const PlaceStore& places = Places();
  const PlaceRecord* p = place >= 1 && place <= static_cast<int32_t>(places.records.size()) ? &places.records[place - 1] : nullptr;
  const int32_t rail = std::clamp(s.strip - 1, 0, kPlaceRails - 1);
  const std::string strip = p ? std::string(p->stripName[rail], strnlen(p->stripName[rail], 17)) : std::string();
  const int32_t offset = p ? p->railValue[rail] : 0;
  auto one = [&](int32_t entry) {
    char head[64] = {};
    AppendDevicePrefix(head);
    std::string text = head;
    text += strip;
    char prefix[16] = {};
    AppendTerminalStripPrefix(prefix);
    return text + prefix + EntryDesignation(entry, offset);
  };
  return one(s.entry) + " <-> " + one(s.entry + 1);
}


void BracketInverted(double x, double h, double d) {
  const LineAttrib line{0, 0, 1};
  const double bracket[8] = {x, h, x, h + d, x + 5, h + d, x + 5, h};
  set_draw_maszk(2);
  SetLine(&line, 4, bracket);
  LineDraw(1);
  set_draw_maszk(1);
}

void PairFrameDraw() {
  const TerminalEditorState& s = S();
  const double y0 = s.a * 5.0 + s.B + 17.5;
  EditorFrameInverted(s.terminalX - 2.5, y0 - 12.5 - 5.0 * s.a, s.terminalX + 7.5, y0 + 5.0 * s.a + 62.5);
}

// The jumper plug's candidate: beyond all zones above (-1) or below (4), else the
// nearest zone, a later zone only when strictly nearer.
int32_t PlugCandidate(double y) {
  const TerminalEditorState& s = S();
  if (y > s.zoneY[1] + 10) return -1;
  if (y < s.zoneY[2] - 10) return 4;
  int32_t best = 0;
  double distance = 32000;
  for (int32_t r = 0; r < 4; ++r) {
    const double d = std::fabs(s.zoneY[r] - y);
    if (d < distance) best = r, distance = d;
  }
  return best;
}

void PlugBandDraw(int32_t c) {
  const TerminalEditorState& s = S();
  double h = 0, d = 0;
  if (c == -1) h = (2 * s.a + 16) * 5.0 + s.B, d = 2.5;
  else if (c == 4) h = s.B + 5, d = -2.5;
  else h = s.zoneY[c], d = c <= 1 ? 2.5 : -2.5;
  BracketInverted(s.terminalX, h, d);
  EditorArrowInverted(s.terminalX - 2.5, h);
  PairFrameDraw();
}

int32_t WireCandidate(double y) {
  const TerminalEditorState& s = S();
  int32_t best = -1;
  double distance = 32000;
  for (int32_t r = 0; r < 4; ++r) {
    if (!ZoneFree(r)) continue;
    const double d = std::fabs(s.zoneY[r] - y);
    if (d < distance) best = r, distance = d;
  }
  return best < 0 ? S().choice : best;
}

void WireBandDraw(int32_t c) {
  const TerminalEditorState& s = S();
  S().choice = c;
  EditorArrowInverted(s.terminalX, s.zoneY[c]);
  set_draw_maszk(2);
  DrawNeighbourWireShape();
  set_draw_maszk(1);
  PairFrameDraw();
}

// The step's point and the command's candidate there: false when the input ended (the
// lifted lines are drawn back as they were).
bool StepPoint(int32_t (*candidateAt)(double)) {
  if (EditorApplyPoint(candidateAt)) return true;
  HighlightPasteBuffer(0);
  return false;
}

void StepsInstall(RubberBandProc rubber, CommandStepProc apply, int32_t prompt) {
  TerminalEditorState& s = S();
  LiftJumperRun();
  HighlightPasteBuffer(1);
  if (ApplDllVezMu* host = ModuleHost()) host->CommandRedrawHook = HighlightPasteBuffer;
  EditorSnapSave();
  s.rubberShown = false;
  s.rubberCandidate = -2;
  ProcessItem(Point, rubber, prompt, ModuleResourceInstance(), 0);
  ProcessItem(apply, nullptr, 0, nullptr, 0);
  if (ApplDllVezMu* host = ModuleHost()) host->CommandMenuBits |= 0x100;
  CommandProcessing();
}

void JumperFlagsClear(uint8_t* w) {
  w[1] = static_cast<uint8_t>(w[1] & ~0x70);
  w[4] = 0;
}

}  // namespace

void LiftJumperRun() {
  const TerminalEditorState& s = S();
  const int32_t count = PointEntryCount();
  int32_t start = -1, end = -1;
  if (s.entry >= 1)
    for (int32_t k = s.entry; k >= 0; --k)
      if (ConnectionPointEffectiveKind(k) == 1) {
        start = k;
        break;
      }
  for (int32_t k = s.entry; k < count; ++k)
    if (ConnectionPointEffectiveKind(k) == 3) {
      end = k;
      break;
    }
  const double left = (start >= 0 ? EntryLabelX(start, true) : EntryLabelX(-1, true)) - 2.5;
  const double right = (end >= 0 ? EntryLabelX(end, false) : EntryLabelX(-1, false)) + 2.5;
  const double low = s.a * 5.0 + s.B + 5, high = s.a * 5.0 + s.B + 80;
  EditorLiftToPaste(EditorRecordsInRange(kPlugBridgeType, left, right, low, high), kPlugBridgeType);
}

void JumperPlugRubber(int32_t flags) { EditorRubberBand(flags, "030.033", PlugCandidate, PlugBandDraw); }
void NeighbourWireRubber(int32_t flags) { EditorRubberBand(flags, "030.034", WireCandidate, WireBandDraw); }

int32_t StartJumperConnection(double y) {
  TerminalEditorState& s = S();
  PressedToolBar(s.toolbarId);
  JumperRunFind();
  if (s.entry == s.last) {
    ModuleErrorBox(kLastOfRun);
    return TerminalEditorRestart();
  }
  const int32_t track = ConnectionWireEndKind(s.entry);
  s.oldValue = track;
  const bool above = y > s.a * 5.0 + s.B + 10 + kTrackOffset[std::clamp(track, 0, 4)];
  uint8_t* w = WireEntryBytes(s.entry);
  if (w[1] & 0x10) {
    if ((w[1] & 0x30) == 0x30) EraseNeighbourConnectionTexts(s.entry);
    JumperFlagsClear(w);
    s.dirty = 1;
    SaveConnectionWireTable();
    RedrawPlugBridgeRun();
    // A removed jumper takes the separator line beside it along.
    s.terminalX = EntryLabelX(s.entry, true);
    if (FindSeparatorLine(1) == 0) return TerminalEditorRestart();
    TerminalSeparatorCommand(1);
    return 0;
  }
  s.terminalX = EntryLabelX(s.entry, true);
  // The plug and the wire go into the zones as the strip lays them out: a cable core's
  // mark elsewhere in its band does not move them.
  TextZoneHeightsSet();
  if (s.kind == kEditJumperPlug) {
    s.newValue = above ? -1 : 4;
    StepsInstall(JumperPlugRubber, ApplyJumperPlug, kPlugPrompt);
    return 0;
  }
  FreedomTake();
  const int32_t orderAbove[4] = {0, 1, 3, 2}, orderBelow[4] = {3, 2, 0, 1};
  s.choice = -1;
  for (const int32_t r : above ? orderAbove : orderBelow)
    if (ZoneFree(r)) {
      s.choice = r;
      break;
    }
  const bool* own = s.zoneEmptyOwn;
  const bool* next = s.zoneEmptyNext;
  const bool fits = own[1] || own[3] || (own[0] && next[0]) || (own[2] && next[2]);
  if (!fits || s.choice < 0) {
    TerminalPickRubber(4);
    const int32_t answer = VolmarkBoxQuestion(ModuleMainWindow(), ModuleResourceInstance(), kNoFreeZone,
                                              PairText().c_str(), 16, 1);
    RajzFrissitVirtKeprol();
    if (answer == 1) return TerminalEditorRestart();
    EnabledToolBarAll();
    return 0;
  }
  s.newValue = s.choice;
  StepsInstall(NeighbourWireRubber, ApplyNeighbourWire, kWirePrompt);
  return 0;
}

int32_t ApplyJumperPlug() {
  TerminalEditorState& s = S();
  if (!StepPoint(PlugCandidate)) return 0;
  const int32_t c = s.newValue;
  uint8_t* w = WireEntryBytes(s.entry);
  JumperFlagsClear(w);
  w[1] |= 0x10;
  if (c <= 1) w[1] |= 0x40;
  if (c == 0 || c == 3) w[4] |= 0x20;
  if (c == 1 || c == 2) w[4] |= 0x40;
  s.dirty = 1;
  SaveConnectionWireTable();
  RedrawPlugBridgeRun();
  return TerminalEditorRestart();
}

int32_t ApplyNeighbourWire() {
  TerminalEditorState& s = S();
  if (!StepPoint(WireCandidate)) return 0;
  const int32_t c = s.newValue;
  const int32_t chosen = fittingplans::WireTypeChoose(ModuleMainWindow());
  if (chosen < 0) {
    EnabledToolBarAll();
    return 0;
  }
  if (chosen == 0) return TerminalEditorRestart();
  const int32_t wireType = std::clamp(FieldRecords().currentWireType, 0, 31);
  uint8_t* w = WireEntryBytes(s.entry);
  JumperFlagsClear(w);
  w[1] |= 0x30;
  if (c <= 1) w[1] |= 0x40;
  w[4] = static_cast<uint8_t>(wireType & 0x1F);
  const int32_t own = ZoneUsed(c, s.zoneEmptyOwn), next = ZoneUsed(c, s.zoneEmptyNext);
  if (own == 1 || own == 2) w[4] |= 0x20;
  if (next == 1 || next == 2) w[4] |= 0x40;
  s.dirty = 1;
  SaveConnectionWireTable();
  RedrawPlugBridgeRun();
  return TerminalEditorRestart();
}

void RedrawPlugBridgeRun() {
  const TerminalEditorState& s = S();
  if (s.labelCount <= 0) return;
  // The jumper plugs among the run's elements are filled shapes: they go with the lines.
  EditorRecordsRemove(
      EditorRecordsInRange(kPlugBridgeType, s.runLeft, s.runRight, s.B, s.B + (2 * s.a + 17) * 5.0, true), 3);
  // The page shows the entries from its first label to its last: a run that began on an
  // earlier page is drawn from the page's first terminal on.
  const int32_t pageFirst = LabelEntry(s.labelCode[0]), pageLast = LabelEntry(s.labelCode[s.labelCount - 1]);
  const int32_t first = std::max(s.first, pageFirst);
  const int32_t end = std::min(s.last, pageLast) + 1;
  fittingplans::PlugBridgeRedrawWindow(s.strip, first, end, s.runLeft, first > s.first ? 1 : 0);
  MergeWireFlagsIntoPoints();
  fittingplans::AddNeighbourBridgeConnections();
  WorkerKeepRunningSet(1);
  // The bridges are drawn on the screen at once; the designer's choice for the
  // generation's pages is kept.
  const int32_t shown = ProgressOption(kOptionShowPages);
  ProgressOptionSet(kOptionShowPages, 1);
  fittingplans::DrawPlugBridges(1);
  ProgressOptionSet(kOptionShowPages, shown);
}

void EraseNeighbourConnectionTexts(int32_t entry) {
  const TerminalEditorState& s = S();
  const int32_t count = PointEntryCount();
  for (const int32_t e : {entry, entry + 1}) {
    if (e >= count || (e == entry + 1 && entry == count - 1)) break;
    std::vector<int32_t> types;
    for (int32_t r = 0; r < 4; ++r) {
      const int32_t kind = ZoneSlotKind(e, 0, r);
      if (kind == 10 || kind == 11) types.push_back(1000 * (r + 1));
    }
    if (types.empty()) continue;
    // A terminal whose label is not on this page carries none of its texts here.
    bool labelled = false;
    for (int32_t k = 0; k < s.labelCount && !labelled; ++k) labelled = LabelEntry(s.labelCode[k]) == e;
    if (!labelled) continue;
    const double x = EntryLabelX(e, true);
    const double low = s.B, high = (2 * s.a + 17) * 5.0 + s.B;
    std::vector<int32_t> found;
    DrawingDataAdress(1);
    rewind_record();
    for (uint8_t t = next_record(kLiveRecords, 1); t != 0; t = next_record(kLiveRecords, 1)) {
      if (get_record_layer() != 3 || (t != REC_TEXT && t != REC_SYMBOL)) continue;
      const int32_t address = get_record_adress(1002);
      record_data_read(t);
      const int32_t type = GetGrafikType();
      double at[2] = {};
      if (t == REC_TEXT) {
        TextAttrib attrib{};
        int32_t n = 0;
        char text[MAX_TEXT_CHARS + 1] = {};
        GetText(&attrib, &n, at, text);
      } else {
        SymbolAttrib attrib{};
        double angle = 0;
        GetSymbol(&attrib, at, &angle);
      }
      if (std::find(types.begin(), types.end(), type) != types.end() && std::fabs(at[0] - x) <= 2.5 &&
          at[1] >= low && at[1] <= high)
        found.push_back(address);
      set_record_adress(address);
    }
    EditorRecordsRemove(found, 1);
  }
}

void DrawNeighbourWireShape() {
  const TerminalEditorState& s = S();
  const int32_t r = std::clamp(s.choice, 0, 3);
  int32_t b = r, a = r;
  if (r == 0) {
    if (!s.zoneEmptyOwn[0]) b = 1;
    if (!s.zoneEmptyNext[0]) a = 1;
  }
  // The three moves apply one after the other to the same zone: a lower zone taken
  // on both sides comes back to where it started.
  auto settle = [](int32_t z, const bool* empty) {
    if (z == 1 && !empty[1]) z = 0;
    if (z == 2 && !empty[2]) z = 3;
    if (z == 3 && !empty[3]) z = 2;
    return z;
  };
  b = settle(b, s.zoneEmptyOwn);
  a = settle(a, s.zoneEmptyNext);
  const double c = s.zoneY[b], g = s.zoneY[a];
  const bool up = b <= 1;
  double d = g;
  if ((up && c > g) || (!up && c < g) || c == g) d = c;
  const double e = s.terminalX, k = up ? 1.0 : -1.0;
  // One step below the nearest double of 11.4, as the stored shape has it.
  const double inner = 11.399999999999999;
  const double shape[30] = {e,       c + 1.2 * k,   e - 1.8, c + 6.2 * k,   e - 0.8, c + 6.2 * k,
                            e - 0.8, d + 13 * k,    e + 5.8, d + 13 * k,    e + 5.8, g + 6.2 * k,
                            e + 6.8, g + 6.2 * k,   e + 5,   g + 1.2 * k,   e + 3.2, g + 6.2 * k,
                            e + 4.2, g + 6.2 * k,   e + 4.2, d + inner * k, e + 0.8, d + inner * k,
                            e + 0.8, c + 6.2 * k,   e + 1.8, c + 6.2 * k,   e,       c + 1.2 * k};
  const LineAttrib line{0, 0, 3};
  SetLine(&line, 15, shape);
  LineDraw(1);
}

int32_t FindSeparatorLine(int32_t right) {
  const TerminalEditorState& s = S();
  const double x0 = s.terminalX - 2.5 + (right ? 5 : 0), y0 = s.a * 5.0 + s.B + 5;
  DrawingDataAdress(1);
  rewind_record();
  for (uint8_t t = next_record(kLiveRecords, 1); t != 0; t = next_record(kLiveRecords, 1)) {
    if (t != REC_POLYLINE && t != REC_FILLED_POLYLINE) continue;
    const int32_t address = get_record_adress(1002);
    record_data_read(t);
    if (GetGrafikType() == 82002) continue;
    LineAttrib line{};
    int32_t count = 0;
    std::vector<double> p(2 * MAX_WORK_POINTS + 2);
    GetLine(&line, &count, p.data());
    set_record_adress(address);
    auto near = [](double v, double at, double within) { return std::fabs(v - at) <= within; };
    if (count == 2 && near(p[0], x0, 0.5) && near(p[1], y0, 0.5) && near(p[2], x0, 0.5) && near(p[3], y0 + 75, 0.5))
      return address;
    if ((count == 4 || count == 5) && near(p[0], x0, 2.6) && near(p[2], x0, 2.6) && near(p[4], x0, 2.6) &&
        near(p[6], x0, 2.6) && near(p[1], y0, 0.5) && near(p[3], y0 + 75, 0.5) && near(p[5], y0 + 75, 0.5) &&
        near(p[7], y0, 0.5))
      return address;
  }
  return 0;
}
