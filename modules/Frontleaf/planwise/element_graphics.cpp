// The Planwise element's drawing, group, placing and preview, and the redraw of the
// device's other elements.
#include "planwise/element_graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "db_elem_group.h"
#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "grafik_record.h"
#include "highlight.h"
#include "paste_buffer.h"
#include "record_api.h"
#include "record_render.h"
#include "shape_draw.h"
#include "work_area.h"
#include "stores/designations.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"
#include "text_measure.h"
#include "user_transform.h"
#include "volmarkmain.h"
#include "window_redraw.h"

using namespace modulekit;

namespace {

constexpr double kHeaderStep = 5.0;
// A cell box spans 2.5 to 12.5 from its row's base, so a step of 13.5 leaves 1 unit beyond the
// box; with two rows the boxes stand 3.5 apart.
constexpr double kRowHeight = 13.5;
constexpr int32_t kDefaultDesignationText = 122;

LineAttrib Line(int32_t width) { return LineAttrib{0, 0, width}; }

TextAttrib Text(int32_t alignment, int32_t colour) {
  TextAttrib a{};
  a.color = colour;
  a.alignment = alignment;
  a.width = 1.75;
  a.height = 4.0;
  return a;
}

// Rounded down and then raised by one, so the result is a whole number above the measured width:
// 12.3 gives 13. Empty text gives 0 without measuring, which lets absent header lines drop out of
// the width.
double Measured(const std::string& text) {
  if (text.empty()) return 0;
  TextAttrib a = Text(3, 0);
  return std::floor(TxtBefHosszUserKiszamol(&a, text.c_str(), static_cast<int32_t>(text.size()))) + 1;
}

// Stops at the array's end when a field is filled to its last byte and has no terminator.
std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

void Segment(int32_t width, double x1, double y1, double x2, double y2) {
  const LineAttrib a = Line(width);
  WorkPolylineAddPoint(&a, x1, y1);
  WorkPolylineAddPoint(nullptr, x2, y2);
  WorkPolylineWrite(0, 0);
}

void Box(int32_t width, double x1, double y1, double x2, double y2) {
  const LineAttrib a = Line(width);
  WorkPolylineRectangle(&a, x1, y1, x2 - x1, y2 - y1);
  WorkPolylineWrite(0, 0);
}

// Empty text writes no record at all, so callers may pass missing fields.
void Label(int32_t alignment, int32_t colour, double x, double y, const std::string& text) {
  if (text.empty()) return;
  const TextAttrib a = Text(alignment, colour);
  TextRecordWrite(&a, x, y, 0, 0, text.c_str());
}

// The header lines in their order: the designation, the type (when the device has one)
// and the full designation of a device element.
struct HeaderLines {
  std::string designation, type, full;
};

// A free element gets only the designation; its empty type and full text are what the build later
// tests to leave lines out. For a device element the full text has three sources: the template's
// designation in modify mode 2, the place, prefix and name typed in the dialog for a new device or
// modify mode 1, and otherwise the designation built from the stored device.
HeaderLines HeaderOf(const PlanwiseElementDialog& d) {
  HeaderLines h;
  h.designation = Bounded(d.designation, sizeof d.designation);
  if (h.designation.empty()) {
    char text[32] = "";
    ElSysString(kDefaultDesignationText, text, sizeof text);
    h.designation = std::string(text) + "???";
  }
  if (!d.deviceMode) return h;
  ApparatusRecord& record = logicalnodes::PlanwiseFunctions().record;
  char full[96] = "";
  if (d.modifyMode == 2) {
    std::snprintf(full, sizeof full, "%s", Bounded(d.templateDesignation, sizeof d.templateDesignation).c_str());
  } else if (d.device == kNewDeviceNumber || d.modifyMode == 1) {
    char place[64] = "";
    PlaceFullSignText(1, d.newPlace, d.newRail, place);
    char prefix[4] = "";
    AppendDevicePrefix(prefix);
    std::snprintf(full, sizeof full, "%s%s%s", place, prefix, Bounded(d.newName, sizeof d.newName).c_str());
  } else {
    logicalnodes::BuildDeviceFullDesignation(full, 69);
  }
  h.full = full;
  if (record.typeNumber > 0) h.type = Bounded(record.typeText, sizeof record.typeText);
  return h;
}

// Hidden functions are left out only for a device element; a free element shows the whole list.
// The pointers lead into the shared working list, so they hold only until that list is changed.
std::vector<const logicalnodes::FunctionTypeEntry*> Cells(const PlanwiseElementDialog& d) {
  const logicalnodes::FunctionWorkingList& list = logicalnodes::PlanwiseFunctions().list;
  std::vector<const logicalnodes::FunctionTypeEntry*> cells;
  for (int32_t i = 0; i < list.count && i < logicalnodes::kFunctionListLimit; ++i)
    if (!d.deviceMode || !list.entries[i].hidden) cells.push_back(&list.entries[i]);
  return cells;
}

// The wider of the two texts plus 2, but not under 10. Texts measuring 6 and 13 give 15; a lone
// code of 6 gives 10.
double CellWidth(const logicalnodes::FunctionTypeEntry& e) {
  const double code = Measured(Bounded(e.ANSICode, sizeof e.ANSICode));
  const double text = Measured(Bounded(e.ANSIText, sizeof e.ANSIText));
  return std::max(10.0, std::max(code, text) + 2);
}

// One cell of width c at x on the row with base e; `down` is +1 when the row grows
// upwards from its base (normal), -1 when it hangs below it (mirrored).
void CellDraw(const logicalnodes::FunctionTypeEntry& f, double x, double c, double e, double down) {
  // With down at -1 the second edge lies below the first, hence the min and max for the box: base
  // 42 gives edges 39.5 and 29.5.
  const double y1 = e + 2.5 * down, y2 = e + 12.5 * down;
  Box(2, x, std::min(y1, y2), x + c, std::max(y1, y2));
  const std::string code = Bounded(f.ANSICode, sizeof f.ANSICode);
  const std::string text = Bounded(f.ANSIText, sizeof f.ANSIText);
  const double middle = x + c / 2;
  // Without a text the code stands alone in the middle of the box. Otherwise a line halves the
  // box, with the code in the half next to the base and the text in the far half.
  if (text.empty()) {
    Label(4, 0, middle, e + 7.5 * down, code);
    return;
  }
  Segment(0, x + 1, e + 7.5 * down, x + c - 1, e + 7.5 * down);
  Label(4, 0, middle, e + 10 * down, text);
  Label(4, 0, middle, e + 5 * down, code);
}

// The walk's address of a group start names its header, the group's payload.
uint8_t* GroupRecord(int32_t address) { return address < 0 ? nullptr : set_record_adress(address); }

}  // namespace

// The one dialog state that the build, the write, the preview and the slot comparison share; it is
// created on the first call and lives until the program ends.
PlanwiseElementDialog& PlanwiseDialog() {
  static PlanwiseElementDialog dialog;
  return dialog;
}

// Clears drawing data 0 and draws the element there from its origin, returning width and height in
// `size`. Data 0 stays selected on return, so each caller has to switch back to 1 itself.
void PlanwiseElementGraphicsBuild(double size[2], int32_t layoutFlags, uint8_t twoRows) {
  const PlanwiseElementDialog& d = PlanwiseDialog();
  DrawingDataAdress(0);
  grafik_layers_clear();
  const HeaderLines header = HeaderOf(d);
  double w = Measured(header.designation);
  if (d.deviceMode) w = std::max({w, Measured(header.type), Measured(header.full)});
  // One row of 13.5 plus 5 for each header line: one line for a free element, two for a device
  // element and three when it has a type.
  double h = d.deviceMode ? (header.type.empty() ? 23.5 : 28.5) : 18.5;

  const std::vector<const logicalnodes::FunctionTypeEntry*> cells = Cells(d);
  std::vector<double> widths;
  // Starts with the left margin of 1, and each cell adds its width and a gap of 1: cells of 10 and
  // 15 give 28.
  double rowWidth = 1;
  for (const logicalnodes::FunctionTypeEntry* f : cells) {
    widths.push_back(CellWidth(*f));
    rowWidth += widths.back() + 1;
  }
  // Room for the placeholder box drawn from 1 to 11, with a margin on both sides.
  if (cells.empty()) rowWidth = 12;
  // Two rows are used only when one row would be at least as wide as the header needs; otherwise
  // wrapping could not make the element narrower.
  const bool wrap = twoRows && rowWidth >= w + 2;
  double wrapLimit = 0;
  if (wrap) {
    h += kRowHeight;
    wrapLimit = rowWidth / 2;
  }
  const bool mirrored = layoutFlags & 1;

  // The header texts from the edge away from the row.
  std::vector<std::string> lines = {header.designation};
  if (!header.type.empty()) lines.push_back(header.type);
  if (d.deviceMode) lines.push_back(header.full);
  for (size_t i = 0; i < lines.size(); ++i) {
    const double y = mirrored ? 2.5 + kHeaderStep * i : h - 2.5 - kHeaderStep * i;
    Label(3, i == 0 ? 2 : 0, 1, y, lines[i]);
  }

  const double down = mirrored ? -1 : 1;
  double base = mirrored ? h : 0;
  // The first row lies next to the header in both layouts, and the second takes the outer edge.
  // Unmirrored, the bases are 13.5 and then 0; mirrored, they are h - 13.5 and then h.
  if (wrap) base = mirrored ? h - kRowHeight : kRowHeight;
  double x = 1, firstRowWidth = rowWidth;
  bool wrapped = false;
  for (size_t i = 0; i < cells.size(); ++i) {
    const double c = widths[i];
    CellDraw(*cells[i], x, c, base, down);
    // Tested before x moves on, so the cell that reaches half the run still belongs to the first
    // row. Four cells of 10 give a run of 45 and a limit of 22.5: the first ends at 12, the second
    // at 23, and the third opens the second row.
    const bool reaches = x + 1 + c >= wrapLimit;
    x += c + 1;
    // The last cell never causes a break, as nothing would follow it, and `wrapped` limits the
    // element to one break.
    if (wrap && !wrapped && reaches && i + 1 < cells.size()) {
      wrapped = true;
      firstRowWidth = x;
      x = 1;
      base = mirrored ? h : 0;
    }
  }
  if (cells.empty()) {
    const double y1 = mirrored ? h - 12.5 : 2.5;
    Box(2, 1, y1, 11, y1 + 10);
    Label(4, 0, 6, y1 + 5, "???");
  }
  // After a break the first row's width counts, since it holds at least half of the run. The
  // header asks for its widest line plus 2.
  const double width = std::max(w + 2, wrap ? firstRowWidth : rowWidth);

  // Lines between the header texts, the last one drawn with the frame's width to part the header
  // from the cells. For a height of 28.5 they fall at 23.5, 18.5 and 13.5, the last exactly at the
  // top of the cell row.
  if (d.deviceMode) {
    double y = mirrored ? 5 : h - 5;
    Segment(0, 0, y, width, y);
    if (!header.type.empty()) {
      y += mirrored ? kHeaderStep : -kHeaderStep;
      Segment(0, 0, y, width, y);
    }
    y += mirrored ? kHeaderStep : -kHeaderStep;
    Segment(4, 0, y, width, y);
  }
  Box(4, 0, 0, width, h);
  size[0] = width;
  size[1] = h;
}

// Builds the drawing, attaches the two data blocks and turns it all into one group in drawing data
// 0, ready for placing. The shared `device` table serves as the output buffer here, so the
// device's own function table held in it is lost; whoever needs that table must use it before this
// call or load it again.
void PlanwiseElementWrite(int32_t layoutFlags, uint8_t twoRows) {
  PlanwiseElementDialog& d = PlanwiseDialog();
  logicalnodes::PlanwiseFunctionState& s = logicalnodes::PlanwiseFunctions();
  // Device mode alone is not enough: without a device number of at least 1 the group gets the free
  // element's type.
  const int32_t graphicType = d.deviceMode && d.device >= 1 ? kPlanwiseDeviceElementType : kPlanwiseFreeElementType;
  double size[2] = {0, 0};
  PlanwiseElementGraphicsBuild(size, layoutFlags, twoRows);
  d.width = size[0];
  d.height = size[1];
  DbElemHeaderReset();

  // Everything behind the tag is cleared, so no bytes of an earlier element reach the stored
  // block. This relies on the tag being the first member.
  std::memset(reinterpret_cast<uint8_t*>(&s.data) + sizeof s.data.tag, 0, sizeof s.data - sizeof s.data.tag);
  std::memset(s.device.entries, 0, sizeof s.device.entries);
  std::memcpy(s.data.tag, logicalnodes::kPlanwiseTag, sizeof logicalnodes::kPlanwiseTag);
  std::memcpy(s.device.tag, logicalnodes::kPlanwiseTag, sizeof logicalnodes::kPlanwiseTag);
  std::memcpy(s.data.designation, d.designation, sizeof s.data.designation);
  s.data.designation[sizeof s.data.designation - 1] = 0;
  // Visible functions are packed without gaps: of five entries with two hidden, three land at 0 to
  // 2. Only the four texts are copied, so the other fields of the stored entries remain zero.
  int32_t count = 0;
  for (int32_t i = 0; i < s.list.count && i < logicalnodes::kFunctionListLimit; ++i) {
    const logicalnodes::FunctionTypeEntry& from = s.list.entries[i];
    if (from.hidden) continue;
    logicalnodes::FunctionTypeEntry& to = s.device.entries[count++];
    std::memcpy(to.ANSICode, from.ANSICode, sizeof to.ANSICode);
    std::memcpy(to.ANSIText, from.ANSIText, sizeof to.ANSIText);
    std::memcpy(to.Text, from.Text, sizeof to.Text);
    std::memcpy(to.IEClNode, from.IEClNode, sizeof to.IEClNode);
  }
  s.data.typeCount = count;
  s.data.slot = d.slot;
  s.data.twoRows = twoRows;
  s.data.layoutFlags = layoutFlags;

  JellDataAppend(logicalnodes::kPlanwiseDataName, reinterpret_cast<const uint8_t*>(&s.data), sizeof s.data);
  // Only the tag and the used entries are stored, so the block's length varies with the count,
  // which the first block carries as `typeCount`.
  JellDataAppend(logicalnodes::kPlanwiseTypesName, reinterpret_cast<const uint8_t*>(&s.device),
                 static_cast<int32_t>(sizeof s.device.tag + sizeof(logicalnodes::FunctionTypeEntry) * count));
  const double frame[4] = {0, 0, size[0], size[1]};
  const double reference[3] = {0, 0, 0};
  DbElemFrameSet(frame, reference);
  DbElemNamesSet(kPlanwiseGroupName, "", "");
  RecordsToDbElem(graphicType);
  // The group start is the buffer's first live record: its header takes the numbers.
  rewind_record();
  while (uint8_t type = next_record(254, 1)) {
    if (type != REC_GROUP_START) continue;
    PlanwiseGroupNumbersSet(get_record_adress(1002), {d.device, d.slot});
    break;
  }
  DrawingDataAdress(1);
}

// Puts the group waiting in drawing data 0 on the page at the given point and angle. Layer,
// graphic type and paste factors are global settings, so they are kept first and put back at the
// end; an early return in between would leave them changed for later drawing.
void PlanwiseElementPlace(int32_t onScreen, int32_t layer, double x, double y, double angle) {
  const int32_t keptLayer = ActiveLayerGet();
  const int32_t keptType = SetWriteGrafikType(0);
  // The element is placed at its own size: the paste factors are 1 meanwhile.
  BaseState* state = ModuleBaseState();
  double keptScales[2] = {1.0, 1.0};
  if (state) {
    std::memcpy(keptScales, state->PasteFactors, sizeof keptScales);
    const double one[2] = {1.0, 1.0};
    std::memcpy(state->PasteFactors, one, sizeof one);
  }
  DrawingDataAdress(0);
  set_draw_maszk(1);
  SetTranszform(0, &x, &y, &angle);
  SetWriteLayer(layer);
  // Mode 20 keeps the group's graphic type on the page; the write draws it as it goes,
  // the second pass draws it once more into the window's off-screen image.
  PastePlaceDraw(1, 20, 1);
  if (onScreen) {
    DrawingDataAdress(0);
    PastePlaceDraw(1, 20, 0);
  }
  DrawingDataAdress(1);
  const double zero = 0;
  SetTranszform(0, &zero, &zero, &zero);
  SetWriteLayer(keptLayer);
  SetWriteGrafikType(keptType);
  if (state) std::memcpy(state->PasteFactors, keptScales, sizeof keptScales);
}

// Redraws the rubber image from the current dialog state and installs itself as the redraw hook at
// the end, so one direct call keeps the preview going. The hook is empty while it draws, so a
// redraw raised meanwhile does not enter it again.
void PlanwiseElementPreview(int32_t) {
  ApplDllVezMu* host = ModuleHost();
  if (host) host->CommandRedrawHook = nullptr;
  PlanwiseElementDialog& d = PlanwiseDialog();
  double size[2] = {0, 0};
  PlanwiseElementGraphicsBuild(size, d.layoutFlags, d.twoRows);
  d.width = size[0];
  d.height = size[1];
  DrawingDataAdress(1);
  // The bounding box at the placement point, filled in the highlight colour (colour 31).
  const double radians = d.angle * 3.14159265358979323846 / 180.0;
  const double c = std::cos(radians), sn = std::sin(radians);
  // The box is turned about its origin corner, which stays on the placement point; the fifth point
  // repeats the first to close the outline. At 90 degrees a box 30 wide and 18.5 high has its far
  // corner at x - 18.5, y + 30.
  const double corners[5][2] = {{0, 0}, {size[0], 0}, {size[0], size[1]}, {0, size[1]}, {0, 0}};
  double points[10];
  for (int i = 0; i < 5; ++i) {
    points[2 * i] = d.x + corners[i][0] * c - corners[i][1] * sn;
    points[2 * i + 1] = d.y + corners[i][0] * sn + corners[i][1] * c;
  }
  SetHighLight();
  const LineAttrib line{0, 31, 0};
  const BrushAttrib brush{0, 31, 0, 0};
  SetLine(&line, 5, points);
  SetBrush(&brush);
  FillLineDraw(2);
  // The element itself as the paste rubber image at the point.
  SetTranszform(0, &d.x, &d.y, &d.angle);
  PasteRedraw(1, 1, 252);
  SetDrawLight();
  const double zero = 0;
  SetTranszform(0, &zero, &zero, &zero);
  if (host) host->CommandRedrawHook = PlanwiseElementPreview;
}

// Marks the other slots whose drawn element no longer matches the device, slot n at marks[n - 1],
// and returns 1 if there is one. The new state is read from the shared `device` table, so it must
// run while that holds the device's functions, not after PlanwiseElementWrite has refilled it.
int ChangedDeviceElementsFind(bool designationChanged, int32_t oldCount, int32_t marks[12],
                              const logicalnodes::DeviceFunctionTable& oldTable) {
  logicalnodes::PlanwiseFunctionState& s = logicalnodes::PlanwiseFunctions();
  const int32_t own = PlanwiseDialog().slot;
  int any = 0;
  for (int32_t slot = 1; slot <= 12; ++slot) {
    marks[slot - 1] = 0;
    if (slot == own) continue;
    const logicalnodes::DeviceElementSlot* place = logicalnodes::DeviceSlot(s.record, slot);
    // The designation stands in the header of each device element, so a change of it concerns
    // every other slot placed on a page, whatever its functions.
    if (designationChanged) {
      marks[slot - 1] = place && place->page > 0 ? 1 : 0;
      any |= marks[slot - 1];
      continue;
    }
    auto shownOn = [slot](const logicalnodes::DeviceFunctionTable& table, int32_t count) {
      std::vector<const logicalnodes::FunctionTypeEntry*> shown;
      for (int32_t i = 0; i < count && i < logicalnodes::kFunctionListLimit; ++i)
        for (int k = 0; k < 12; ++k)
          if (table.entries[i].slots[k] == slot) {
            shown.push_back(&table.entries[i]);
            break;
          }
      return shown;
    };
    const auto before = shownOn(oldTable, oldCount);
    const auto after = shownOn(s.device, logicalnodes::DeviceFunctionCount(s.record));
    // The lists are compared in table order, so the same types in another order count as a change.
    // The size test comes first and keeps the index valid in both lists.
    bool differ = before.size() != after.size();
    for (size_t i = 0; !differ && i < before.size(); ++i) differ = !SameFunctionType(*before[i], *after[i]);
    marks[slot - 1] = differ ? 1 : 0;
    any |= marks[slot - 1];
  }
  return any;
}

// Device and slot lie one after the other as two 4-byte numbers from `code2` on, the layout
// PlanwiseGroupNumbersSet writes. A negative address gives the default numbers.
PlanwiseGroupNumbers PlanwiseGroupNumbersAt(int32_t address) {
  PlanwiseGroupNumbers n;
  const uint8_t* head = GroupRecord(address);
  if (!head) return n;
  std::memcpy(&n.device, head + offsetof(DbElemHeader, code2), 4);
  std::memcpy(&n.slot, head + offsetof(DbElemHeader, code2) + 4, 4);
  return n;
}

// Changes the group header in place; a negative address leaves everything as it is.
void PlanwiseGroupNumbersSet(int32_t address, PlanwiseGroupNumbers numbers) {
  uint8_t* head = GroupRecord(address);
  if (!head) return;
  std::memcpy(head + offsetof(DbElemHeader, code2), &numbers.device, 4);
  std::memcpy(head + offsetof(DbElemHeader, code2) + 4, &numbers.slot, 4);
}
