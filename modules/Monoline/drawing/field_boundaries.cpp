// Field boundaries and field names.
#include "drawing/field_boundaries.h"

#include <cstdio>
#include <cstring>

#include "base_state.h"
#include "drawing/bus_bars.h"
#include "command_sequencer.h"
#include "frame/module_shell.h"
#include "grafik_record.h"
#include "elements/iec_layers.h"
#include "line_draw.h"
#include "message_box.h"
#include "plandata/field_groups.h"
#include "plans/field_group_dialogs.h"
#include "point_input.h"
#include "record_api.h"
#include "record_render.h"
#include "rubber_bands.h"
#include "shape_builders.h"
#include "stores/project_records.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "text_draw.h"
#include "toolbar_state.h"
#include "undo.h"
#include "volmarkmain.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kFirstCornerPrompt = 591, kSecondCornerPrompt = 592, kNamePrompt = 593, kDoneMessage = 114;

// Set when the command is started with first non-zero and kept through its repeats, so the keys
// can be released after the start.
FieldBoundaryKeys g_keys = FieldBoundaryKeys::kNone;
int32_t g_command = kFieldBoundaryCommand;
int32_t g_field = 0;   // the field last chosen, 1-255
// The user's attributes as the command found them, given back after each element.
LineAttrib g_savedLine{};
TextAttrib g_savedText{};

// The offsets 6494 and 6506 are not multiples of 4, so an attribute struct there may be unaligned;
// callers copy with memcpy instead of casting the pointer to the struct's type.
uint8_t* SetAt(size_t offset) { return reinterpret_cast<uint8_t*>(&CurrentProjectSettings()) + offset; }

// The settings record's set takes what the work area holds when it differs.
void SetRemember(size_t offset, const void* now, size_t size) {
  // An equal set returns early, so merely drawing with unchanged attributes does not mark the
  // project settings as changed.
  if (std::memcmp(SetAt(offset), now, size) == 0) return;
  std::memcpy(SetAt(offset), now, size);
  CurrentProjectSettings().changed = 1;
}

void AttributesRestore() {
  if (BaseState* state = ModuleBaseState()) {
    state->LineAttribSetting = g_savedLine;
    state->TextAttribSetting = g_savedText;
  }
}

// Both steps end here when the point input brought no point. The attributes go back first, so the
// user's own line and text settings outlive the command.
void CommandEnd() {
  AttributesRestore();
  ProcessClear();
  MessageLine(kDoneMessage, ModuleResourceInstance());
  EnabledToolBarAll();
}

// The field name's attributes until the user changes them: 5 high in the page's text
// colour, as a label of the page, not the base's current free-text attribute.
TextAttrib DefaultNameText() {
  TextAttrib attrib{};
  attrib.color = 7;
  attrib.height = 5.0;
  attrib.width = 4.0;
  return attrib;
}

// The field's name as a text in the work area, with the field name attributes, for the
// rubber text.
void NameTextPrepare() {
  BaseState* state = ModuleBaseState();
  if (!state) return;
  TextAttrib attrib{};
  std::memcpy(&attrib, SetAt(kFieldNameSet), sizeof attrib);
  // A height of zero or less means the settings record holds no usable name attributes, so the
  // defaults stand in until SetRemember stores a set.
  if (attrib.height <= 0) attrib = DefaultNameText();
  state->TextAttribSetting = attrib;
  char name[24] = "=";
  if (g_field >= 1 && g_field <= 255) {
    // A designation kept with its sign is not given a second one.
    const char* designation = ProjectFieldNames().designation[g_field - 1];
    // At most 17 characters are taken; with the sign and the terminator that is 19 of the 24
    // bytes. Designation "E01" gives "=E01", "=E01" stays as it is, and an empty designation or
    // field 0 gives "=" alone.
    const int length = static_cast<int>(strnlen(designation, 17));
    std::snprintf(name, sizeof name, "%s%.*s", designation[0] == '=' ? "" : "=", length, designation);
  }
  const double at[2] = {state->PointHistory[0], state->PointHistory[1]};
  SetText(&attrib, static_cast<int32_t>(std::strlen(name)), at, name);
}

void NameStepsAppend() {
  ProcessItem(Point, rubber_text, kNamePrompt, ModuleResourceInstance(), 0);
  ProcessItem(FieldNameTextStep, nullptr, 0, nullptr, 0);
}

// The work area's element written on its kind's layer as a new undo step.
void ElementWrite(uint8_t type, SingleLineElementKind kind) {
  // The write layer is shared state, so the previous one is put back after the record is written.
  // g_field counts from 1 and the layer lookup takes an index from 0: field 3 passes 2.
  const int32_t kept = GetWriteLayer();
  SetWriteLayer(SingleLineElementWriteLayer(kind, g_field >= 1 ? static_cast<uint32_t>(g_field - 1) : 0));
  set_draw_maszk(1);
  CommandTypeChange();
  record_write(type);
  SetWriteLayer(kept);
}

bool PointTaken() {
  const BaseState* state = ModuleBaseState();
  return state && state->PointStatus == POINT_RESULT_POINT;
}

// A finished boundary polyline: the field's name follows, unless only boundaries are
// drawn.
int BoundaryPolylineFinished() {
  // Returning 0 lets the polyline command go on with its next polyline. Otherwise the pending
  // steps are replaced by the name steps and 1 tells the caller that the command was taken over.
  if (g_keys == FieldBoundaryKeys::kRectanglesOnly) return 0;
  ProcessClear();
  NameTextPrepare();
  NameStepsAppend();
  CommandProcessing();
  return 1;
}

}  // namespace

FieldBoundaryKeys FieldBoundaryKeysOf(bool space, bool shift, bool control) {
  // Space is tested first and wins over the others: Space with Shift gives kRectanglesOnly.
  if (space) return FieldBoundaryKeys::kRectanglesOnly;
  if (shift || control) return FieldBoundaryKeys::kNameOnly;
  return FieldBoundaryKeys::kNone;
}

// Runs once per element: the toolbar calls it with first non-zero, the steps call it again with 0.
// Keys and saved attributes are taken only on the first run; taking them on a repeat could save
// the command's attributes as the user's.
void FieldBoundaryCommand(int32_t command, int32_t first) {
  BaseState* state = ModuleBaseState();
  if (!state) return;
  if (first) {
    g_keys = FieldBoundaryKeysOf((GetKeyState(VK_SPACE) & 0x8000) != 0, (GetKeyState(VK_SHIFT) & 0x8000) != 0,
                                 (GetKeyState(VK_CONTROL) & 0x8000) != 0);
    g_savedLine = state->LineAttribSetting;
    g_savedText = state->TextAttribSetting;
  }
  g_command = command;
  ProcessClear();
  PressedToolBar(command);
  if (command != kFieldBoundaryCommand && command != kFieldBoundaryPolylineCommand) {
    MessageBeep(MB_ICONEXCLAMATION);
    EnabledToolBarAll();
    return;
  }
  // A repeat in rectangles-only mode keeps g_field and skips the dialog; every other run asks for
  // the field again.
  if (first || g_keys != FieldBoundaryKeys::kRectanglesOnly) {
    const int field = FieldSelectDlg(ModuleMainWindow(), 0, 0, g_field);
    // A result below 1 leaves the command. g_field keeps its last value, which the next dialog
    // call receives.
    if (field < 1) {
      AttributesRestore();
      EnabledToolBarAll();
      return;
    }
    g_field = field;
  }
  if (g_keys == FieldBoundaryKeys::kNameOnly) {
    NameTextPrepare();
    NameStepsAppend();
    CommandProcessing();
    return;
  }
  if (command == kFieldBoundaryPolylineCommand) {
    static const SingleLinePolylineRules kRules{kFieldBoundaryPolylineCommand, kFieldBoundarySet, true,
                                                BoundaryPolylineFinished,
                                                static_cast<int32_t>(SingleLineElementKind::kFieldBoundary)};
    SingleLinePolylineStart(kRules);
    return;
  }
  // Loaded before the corners are asked for, so that FieldBoundaryRectangleStep can compare what
  // the user has by then with the stored set.
  std::memcpy(&state->LineAttribSetting, SetAt(kFieldBoundarySet), sizeof(LineAttrib));
  ProcessItem(Point, rubber_no, kFirstCornerPrompt, ModuleResourceInstance(), 0);
  ProcessItem(EscapeCommandProcessing, nullptr, 0, nullptr, 0);
  ProcessItem(Point, rubber_rect, kSecondCornerPrompt, ModuleResourceInstance(), 0);
  ProcessItem(FieldBoundaryRectangleStep, nullptr, 0, nullptr, 0);
  // Queued in rectangles-only mode too, but never reached there: the rectangle step restarts the
  // command, and its ProcessClear drops them.
  NameStepsAppend();
  ProcessParam(1);
  CommandProcessing();
}

int32_t FieldBoundaryRectangleStep() {
  BaseState* state = ModuleBaseState();
  if (!state || !PointTaken()) {
    CommandEnd();
    return 0;
  }
  // The attributes may have been changed during the point input, so they are remembered before
  // g_savedLine overwrites them below.
  SetRemember(kFieldBoundarySet, &state->LineAttribSetting, sizeof(LineAttrib));
  // PointHistory holds the newest point first. With corners (10, 20) and then (50, 40) it reads
  // 50, 40, 10, 20, so the first corner comes from indices 2 and 3.
  const double x1 = state->PointHistory[2], y1 = state->PointHistory[3];
  const double x2 = state->PointHistory[0], y2 = state->PointHistory[1];
  ResetWorkLine();
  RectangleLineFromTwoPoint(&x1, &y1, &x2, &y2);
  ElementWrite(REC_POLYLINE, SingleLineElementKind::kFieldBoundary);
  LineDraw(3);
  state->LineAttribSetting = g_savedLine;
  if (g_keys == FieldBoundaryKeys::kRectanglesOnly) {
    FieldBoundaryCommand(g_command, 0);
    return 0;
  }
  // Must follow ElementWrite: the name text goes into the same work area the rectangle was written
  // from. The name steps already queued then take over.
  NameTextPrepare();
  return CommandProcessing();
}

int32_t FieldNameTextStep() {
  BaseState* state = ModuleBaseState();
  if (!state || !PointTaken()) {
    CommandEnd();
    return 0;
  }
  SetRemember(kFieldNameSet, &state->TextAttribSetting, sizeof(TextAttrib));
  const double at[2] = {state->PointHistory[0], state->PointHistory[1]};
  const TextAttrib attrib = state->TextAttribSetting;
  char text[MAX_TEXT_CHARS + 1] = {};
  // A count outside 1 to MAX_TEXT_CHARS becomes 0, which keeps the copy inside the buffer and its
  // last byte zero. The characters come from the work state as they stand now, not from the
  // designation again.
  const int32_t count = state->CharacterCount > 0 && state->CharacterCount <= MAX_TEXT_CHARS ? state->CharacterCount : 0;
  std::memcpy(text, state->TextCharacters, static_cast<size_t>(count));
  SetText(&attrib, count, at, text);
  ElementWrite(REC_TEXT, SingleLineElementKind::kFieldName);
  TextDraw(3);
  // Comes after SetRemember and the write, which need the name's attributes, and before the
  // restart, which with first 0 does not save the user's attributes anew.
  state->TextAttribSetting = g_savedText;
  MessageLine(kDoneMessage, ModuleResourceInstance());
  FieldBoundaryCommand(g_command, 0);
  return 0;
}
