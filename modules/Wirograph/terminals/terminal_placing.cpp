// Placing logical terminals on the page's raster and removing them.
#include "terminals/terminal_placing.h"

#include <cstring>
#include <utility>

#include "appl_dll_vez_mu.h"
#include "command_sequencer.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "highlight.h"
#include "logical/logical_page.h"
#include "logical/logical_page_draw.h"
#include "message_box.h"
#include "plans/device_edit.h"
#include "settings/terminal_select.h"
#include "output_targets.h"
#include "point_input.h"
#include "record_render.h"
#include "rubber_bands.h"
#include "stores/field_records.h"
#include "moduleentry/module_boxes.h"
#include "terminals/terminal_cell_words.h"
#include "terminals/terminal_cells.h"
#include "terminals/terminal_links.h"
#include "terminals/terminal_modify.h"
#include "toolbar_state.h"
#include "work_area.h"
#include "wirecommands/drawn_wire_commands.h"
#include "raster/wires/raster_point_input.h"
#include "raster/wires/raster_trace.h"
#include "ui/wirograph_command_ids.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kPlaceCommand = IDM_WIROGRAPH_TERMINAL_PLACE;
constexpr int32_t kPromptPlace = 610;
constexpr int32_t kDoneMessage = 114;
constexpr int32_t kTooManyLinks = 23602, kMarkedWires = 115, kDeleteQuestion = 365;

// Offsets of the placing presets in the settings record.
constexpr size_t kChanged = 0, kFieldIndex = 13;
constexpr size_t kCommandPreset = 270, kCommandOptions = 274, kCommandStrip = 278;
constexpr size_t kNormalPreset = 271, kNormalStrip = 279, kNormalOptions = 6226;
constexpr size_t kWirePreset = 272, kWireStrip = 280, kWireOptions = 6230;
constexpr size_t kLastType = 6238, kLastStrip = 6239, kLastOptions = 6240;
constexpr size_t kCommandTable = 14054, kNormalTable = 14309, kWireTable = 14564;

uint8_t* Settings() { return ModuleSettingsRecord(); }

uint8_t Byte(size_t offset) {
  const uint8_t* s = Settings();
  return s ? s[offset] : 0;
}
void ByteSet(size_t offset, uint8_t value) {
  if (uint8_t* s = Settings()) s[offset] = value;
}
int32_t Int(size_t offset) {
  int32_t v = 0;
  if (const uint8_t* s = Settings()) std::memcpy(&v, s + offset, sizeof v);
  return v;
}
void IntSet(size_t offset, int32_t v) {
  if (uint8_t* s = Settings()) std::memcpy(s + offset, &v, sizeof v);
}
void SettingsChanged() { ByteSet(kChanged, 1); }

// A catalogue type code whose type the field still defines.
bool TypeDefined(int32_t code) {
  const int32_t index = code - 2;
  return index >= 0 && index < kTerminalTypes && FieldRecords().terminalTypes.typeNumber[index] >= 1;
}

bool Occupied(int32_t c, int32_t r) { return (CellWord(kFlagPlane, c, r) & kFlagOccupied) != 0; }
bool Frame(int32_t c, int32_t r) { return (CellWord(kFlagPlane, c, r) & kFlagPlaceFrame) != 0; }

int32_t PlaceAddress(int32_t c, int32_t r) {
  int32_t panel = 0;
  const int32_t place = logical::LogicalCellPlaceNumber(c, r, nullptr, &panel);
  return place * 100 + panel;
}

// The planned partner of a two-cell shape; false when the shape cannot be had there.
bool PlannedPartner(int32_t options, int32_t c, int32_t r, int32_t* pc, int32_t* pr, bool beep) {
  const bool right = options & kPlaceOptRight;
  *pc = right ? c + 1 : c;
  *pr = right ? r : r + 1;
  const bool fits = logical::LogicalCellInside(*pc, *pr) && PlaceAddress(*pc, *pr) == PlaceAddress(c, r) &&
                    !Frame(*pc, *pr) && !Occupied(*pc, *pr);
  if (!fits && beep) MessageBeep(0);
  return fits;
}

// The partner of a cell that is a two-cell half other than (c, r)'s planned pair.
bool OtherPairMember(int32_t pc, int32_t pr, int32_t c, int32_t r) {
  int32_t xc = 0, xr = 0;
  return logical::LogicalCellPartner(pc, pr, &xc, &xr) && !(xc == c && xr == r);
}

uint32_t NewContent(int32_t type, int32_t strip, int32_t options, uint32_t kept, bool planSign) {
  uint32_t content = (static_cast<uint32_t>(type) & 0x1Fu) << kContentTypeShift;
  content |= kept;
  if (strip > 0) content |= (static_cast<uint32_t>(strip) & 0x3Fu) << kContentStripShift;
  if (planSign && (options & kPlaceOptPlanSign)) content |= kContentPlanSign;
  if (options & kPlaceOptHorizontal) content |= kContentSignHorizontal;
  content |= SignPositionBits(PlaceOptSignPosition(options));
  return content;
}

void CellWrite(int32_t c, int32_t r, uint32_t content, uint32_t turnBits, int32_t state) {
  uint32_t flags = CellWord(kFlagPlane, c, r) & ~(kFlagTurned | kFlagReversed);
  CellWordSet(kFlagPlane, c, r, flags | kFlagConnectionPoint | turnBits);
  CellWordSet(kContentPlane, c, r, content);
  CellWordSet(kNumberPlane, c, r, 0);
  CellWordSet(kLabelPlane, c, r, 0);
  SetTerminalState(c, r, state);
}

void PlacingArm() {
  ProcessClear();
  raster::StartRasterPointInput(TerminalPlaceRubber, kPromptPlace, ModuleResourceInstance(), 0, 1);
  ProcessItem(EscapeCommandProcessing, nullptr, 0, nullptr, 0);
  ProcessItem(SorkapocsEltarol, nullptr, 0, nullptr, 0);
  PressedToolBar(kPlaceCommand);
  if (ApplDllVezMu* host = ModuleHost()) {
    host->CommandMenuBits |= 0x80;
    host->CommandMenuId = kPlaceCommand;
  }
  CommandProcessing();
}

// The terminal selection box of the settings library on the given choice; its codes
// count the terminal kinds from "nothing" (0), ours from -1.
int32_t TerminalSelectionBoxRun(HWND owner, int32_t* type, int32_t* strip, int32_t* options) {
  settings::TerminalSelectState& s = settings::TerminalSelect();
  s.working = settings::TerminalSelection{*type + 1, *strip, *options};
  if (settings::TerminalSelectSettingsBox(owner, 1) != IDOK) return 0;
  *type = s.working.code - 1;
  *strip = s.working.strip;
  *options = s.working.options;
  return 1;
}

int32_t SelectDialog(int32_t* type, int32_t* strip, int32_t* options) {
  const TerminalSelectDialogHook hook = TerminalSelectDialog();
  return hook ? hook(ModuleMainWindow(), type, strip, options)
              : TerminalSelectionBoxRun(ModuleMainWindow(), type, strip, options);
}

}  // namespace

TerminalPlacingValues& WorkingPlacingValues() {
  static TerminalPlacingValues values;
  return values;
}

TerminalSelectDialogHook& TerminalSelectDialog() {
  static TerminalSelectDialogHook hook = nullptr;
  return hook;
}

int32_t TerminalSelectBeforePlace(int32_t* typeCode, int32_t* strip, int32_t* options, int32_t column, int32_t row) {
  const uint8_t field = Byte(kFieldIndex);
  if (field > 0) {
    ByteSet(kNormalPreset, Byte(kNormalTable + field));
    ByteSet(kWirePreset, Byte(kWireTable + field));
  }
  const bool onWire = (CellWord(kLinkPlane, column, row) & kLinkStyle) != 0;
  bool ask = false;
  if (Byte(kWirePreset) && onWire) {
    const int32_t code = Byte(kWirePreset) - 1;
    if (code >= 2 && !TypeDefined(code)) {
      ByteSet(kWirePreset, 0);
      SettingsChanged();
      ask = true;
    } else {
      *typeCode = code, *strip = Byte(kWireStrip), *options = Int(kWireOptions);
      return 1;
    }
  } else if (Byte(kNormalPreset)) {
    const int32_t code = Byte(kNormalPreset) - 1;
    if (code == 1 || (code >= 2 && !TypeDefined(code))) {
      ByteSet(kNormalPreset, 0);
      SettingsChanged();
      ask = true;
    } else {
      *typeCode = code, *strip = Byte(kNormalStrip), *options = Int(kNormalOptions);
      return 1;
    }
  }
  (void)ask;
  int32_t type = Byte(kLastType) - 1, chosenStrip = Byte(kLastStrip), chosenOptions = Int(kLastOptions);
  if (!SelectDialog(&type, &chosenStrip, &chosenOptions)) return 0;
  if (type + 1 != Byte(kLastType) || chosenStrip != Byte(kLastStrip) || chosenOptions != Int(kLastOptions)) {
    ByteSet(kLastType, static_cast<uint8_t>(type + 1));
    ByteSet(kLastStrip, static_cast<uint8_t>(chosenStrip));
    IntSet(kLastOptions, chosenOptions);
    SettingsChanged();
  }
  *typeCode = type, *strip = chosenStrip, *options = chosenOptions;
  return 1;
}

namespace {
struct RubberState {
  bool shown = false;
  int32_t column = 0, row = 0;
};
RubberState& Rubber() {
  static RubberState state;
  return state;
}

void PreviewAt(int32_t c, int32_t r, int32_t mode) {
  const TerminalPlacingValues& v = WorkingPlacingValues();
  int32_t frame = 0, panel = 0;
  logical::LogicalCellPlaceNumber(c, r, &frame, &panel);
  if (Occupied(c, r) || frame) return;
  bool shape = (v.options & kPlaceOptTwoCell) && v.typeCode >= 2 && TerminalTypeHasStyle(v.typeCode - 2);
  int32_t pc = c, pr = r;
  if (shape) shape = PlannedPartner(v.options, c, r, &pc, &pr, false);
  int32_t xc = 0, xr = 0;
  const bool hasPartner = logical::LogicalCellPartner(c, r, &xc, &xr) != 0;
  if ((hasPartner && !shape) || (hasPartner && shape && !(xc == pc && xr == pr))) return;
  const int32_t flags = v.options & 0x1F;
  logical::LogicalTerminalDrawPreview(mode, c, r, v.typeCode, 0, flags, 1);
  if (!shape || OtherPairMember(pc, pr, c, r)) return;
  // The type's end mark between the two cells, turned as the pair will be.
  double x = 0, y = 0;
  GridCellToPoint(c, r, &x, &y);
  logical::LogicalTerminalEndMarkDraw(mode, v.typeCode, x, y, (v.options & kPlaceOptRight) != 0,
                             (v.options & kPlaceOptReversed) != 0, true);
  logical::LogicalTerminalDrawPreview(mode, pc, pr, v.typeCode, 0, 0, 1);
}
}  // namespace

void TerminalPlaceRubber(int32_t flags) {
  if ((flags & 6) == 0) {
    GumiModHiba("030.013");
    return;
  }
  RubberState& s = Rubber();
  if ((flags & 4) && s.shown) {
    PasteRubberReDraw(flags);
    s.shown = false;
  }
  if (!(flags & 2)) return;
  rubber_no(0);
  TerminalPlacePreview();
}

void TerminalPlacePreview() {
  double point[2] = {};
  GetRubPoint(point);
  raster::SnapToLogicalRaster(&point[0], &point[1]);
  RubberState& s = Rubber();
  PointToGridCell(point[0], point[1], &s.column, &s.row);
  ScreenON();
  SetNewHighLightColor();
  PreviewAt(s.column, s.row, 3);
  SetDrawLight();
  s.shown = true;
}

int32_t LogicalTerminalPlace(int32_t type, int32_t strip, int32_t options, int32_t c, int32_t r) {
  if (!logical::LogicalCellInside(c, r) || Occupied(c, r) || Frame(c, r)) {
    MessageBeep(0);
    return -1;
  }
  if (type == 1 && !(CellWord(kLinkPlane, c, r) & kLinkStyle)) {
    MessageBeep(0);
    type = 0;
  }
  bool shape = (options & kPlaceOptTwoCell) && type >= 2 && TerminalTypeHasStyle(type - 2);
  int32_t pc = c, pr = r;
  if (shape) shape = PlannedPartner(options, c, r, &pc, &pr, true);
  int32_t xc = 0, xr = 0;
  if (logical::LogicalCellPartner(c, r, &xc, &xr) && !(shape && xc == pc && xr == pr)) {
    MessageBeep(0);
    return -1;
  }
  if (shape && OtherPairMember(pc, pr, c, r)) {
    shape = false;
  } else if (shape && logical::IsLogicalCellTerminal(pc, pr) && TerminalHasLinks(pc, pr)) {
    MessageBeep(0);
    shape = false;
  }
  uint32_t kept = 0;
  if (logical::IsLogicalCellTerminal(c, r)) {
    set_draw_maszk(0);
    logical::LogicalCellDrawPair(3, c, r);
    if (shape && logical::IsLogicalCellTerminal(pc, pr)) logical::LogicalCellDrawPair(3, pc, pr);
    set_draw_maszk(1);
    const uint32_t old = CellWord(kContentPlane, c, r);
    if (old & kContentPriority) kept = (old & kContentNumber) | kContentPriority;
  }
  const int32_t state = PlaceOptState(options);
  uint32_t turnBits = 0;
  if (shape) {
    if (options & kPlaceOptRight) turnBits |= kFlagTurned;
    if (options & kPlaceOptReversed) turnBits |= kFlagReversed;
  }
  const uint32_t content = NewContent(type, strip, options, kept, true);
  CellWrite(c, r, shape ? content | kContentPairCell | kContentPairFirst : content, turnBits, state);
  if (shape) {
    CellWrite(pc, pr, NewContent(type, strip, options, kept, false) | kContentPairCell, turnBits, state);
    const uint32_t links = CellWord(kLinkPlane, c, r);
    const bool right = options & kPlaceOptRight;
    if (right && (links & 2u)) {
      set_draw_maszk(0);
      raster::RasterLineToDrawing(3, 0, c, r, 2);
      set_draw_maszk(1);
      CellWordSet(kLinkPlane, c, r, links & ~(2u | kLinkStyle | 0xFF00u));
    } else if (!right && (links & 1u)) {
      set_draw_maszk(0);
      raster::RasterLineToDrawing(3, 0, c, r, 1);
      set_draw_maszk(1);
      CellWordSet(kLinkPlane, c, r, links & ~1u);
    }
  }
  logical::LogicalPageMarkChanged();
  logical::LogicalCellDrawPair(3, c, r);
  DrawnWireRelayAt(c, r);
  if (shape) {
    DrawnWireRelayAt(pc, pr);
    DrawnWireDeleteBetween(c, r, pc, pr);
  }
  return 2;
}

int32_t StartTerminalPlacing() {
  const uint8_t field = Byte(kFieldIndex);
  if (field >= 1) ByteSet(kCommandPreset, Byte(kCommandTable + field));
  const int32_t preset = Byte(kCommandPreset);
  if (preset != 0 && (preset <= 2 || !TypeDefined(preset - 1))) {
    ByteSet(kCommandPreset, 0);
    SettingsChanged();
  }
  PressedToolBar(kPlaceCommand);
  TerminalPlacingValues& v = WorkingPlacingValues();
  if (Byte(kCommandPreset) == 0) {
    int32_t type = Byte(kLastType) - 1, strip = Byte(kLastStrip), options = Int(kLastOptions);
    if (!SelectDialog(&type, &strip, &options)) {
      EnabledToolBarAll();
      return 0;
    }
    v = {type, strip, options};
  } else {
    v = {Byte(kCommandPreset) - 1, Byte(kCommandStrip), Int(kCommandOptions)};
  }
  PlacingArm();
  return 0;
}

bool TerminalPlacingCellAccepted(int32_t c, int32_t r) {
  switch (logical::LogicalCellOccupancy(c, r, 0)) {
    case 1:
      return !Occupied(c, r) && !TerminalHasLinks(c, r);
    case 2:
    case 4:
      return true;
    default:
      return false;
  }
}

extern "C" TARVO_EXPORT int32_t SorkapocsEltarol(void) {
  double history[8] = {};
  const uint8_t status = GetPoint(history);
  ProcessClear();
  MessageLine(kDoneMessage, ModuleResourceInstance());
  if (status == 200) return StartTerminalPlacing();
  if (status != 1) {
    EnabledToolBarAll();
    return 0;
  }
  int32_t c = 0, r = 0;
  PointToGridCell(history[0], history[1], &c, &r);
  const TerminalPlacingValues& v = WorkingPlacingValues();
  if (TerminalPlacingCellAccepted(c, r)) LogicalTerminalPlace(v.typeCode, v.strip, v.options, c, r);
  else MessageBeep(0);
  PlacingArm();
  return 0;
}

namespace {

struct CellCounts {
  int32_t links = 0, marked = 0, last = 0, leaders = 0;
};

// The refusal of the wire situation at a cell: 0 none, else the error.
int32_t WireSituation(const CellCounts& n) {
  if (n.marked > 1) return kMarkedWires;
  if (n.links > 2) return kTooManyLinks;
  if (n.leaders > 0 && n.leaders != n.links) return kMarkedWires;
  return 0;
}

void Highlight(int32_t c, int32_t r, bool partner, int32_t pc, int32_t pr, bool on) {
  if (on) SetHighLight();
  logical::LogicalCellDraw(3, c, r, 0);
  if (partner) logical::LogicalCellDraw(3, pc, pr, 0);
  SetDrawLight();
}

void CellClear(int32_t c, int32_t r, const CellCounts& n) {
  set_draw_maszk(0);
  logical::LogicalCellDraw(3, c, r, 0);
  set_draw_maszk(1);
  CellBits(kFlagPlane, c, r, kFlagConnectionPoint | kFlagTurned | kFlagReversed | kFlagLevel, false);
  CellWordSet(kContentPlane, c, r, 0);
  CellWordSet(kNumberPlane, c, r, 0);
  CellWordSet(kLabelPlane, c, r, 0);
  if (n.links == 1 && n.last != 0 && n.last != 32768) raster::RasterLineToDrawing(3, 0, c, r, n.last);
  logical::LogicalCellRedraw(3, c, r);
}

}  // namespace

void RemoveLogicalTerminal(int32_t column, int32_t row) {
  int32_t c = column, r = row, pc = column, pr = row;
  const bool partner = logical::LogicalCellPartner(column, row, &pc, &pr) != 0;
  if (partner) {
    const bool first = (CellWord(kContentPlane, c, r) & kContentPairFirst) != 0;
    const bool reversed = logical::IsLogicalCellReversed(c, r) != 0;
    if (first == reversed) std::swap(c, pc), std::swap(r, pr);
  }
  CellCounts main, other;
  CountCellConnections(c, r, &main.links, &main.marked, &main.last, &main.leaders);
  if (partner) CountCellConnections(pc, pr, &other.links, &other.marked, &other.last, &other.leaders);
  const bool numbered = TerminalHasLinks(c, r) || (partner && TerminalHasLinks(pc, pr));
  int32_t simple = 1;
  const int32_t checks[2] = {WireSituation(main), partner ? WireSituation(other) : 0};
  for (int i = 0; i < 2; ++i) {
    if (checks[i] == 0) continue;
    if (numbered) {
      simple = 0;
      continue;
    }
    Highlight(c, r, i == 1, pc, pr, true);
    ModuleErrorBox(checks[i]);
    Highlight(c, r, i == 1, pc, pr, false);
    return;
  }
  bool cancelled = false;
  if (numbered) {
    cancelled = TerminalAddDeleteDlg(simple, c, r, partner, pc, pr) != 0;
  } else {
    Highlight(c, r, partner, pc, pr, true);
    cancelled = ConfirmRejected(ModuleMainWindow(), kDeleteQuestion);
  }
  Highlight(c, r, partner, pc, pr, false);
  if (cancelled) return;
  CellClear(c, r, main);
  if (partner) CellClear(pc, pr, other);
  logical::LogicalPageMarkChanged();
  if (main.links == 2 && main.leaders == 2) DrawnWiresMergeAt(c, r);
  if (partner && other.links == 2 && other.leaders == 2) DrawnWiresMergeAt(pc, pr);
}

