// The cover page's line command: its start with the remembered line attribute, the step
// after each point input and the rubber line from the last point; the field frames and
// field lines with the designation text of their field.
#include "singleline/cover_lines.h"

#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "command_sequencer.h"
#include "frame/module_shell.h"
#include "line_draw.h"
#include "message_box.h"
#include "output_targets.h"
#include "point_input.h"
#include "record_api.h"
#include "record_render.h"
#include "text_draw.h"
#include "rubber_bands.h"
#include "plans/field_group_dialogs.h"
#include "stores/designations.h"
#include "stores/project_records.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "toolbar_state.h"
#include "undo.h"
#include "work_area.h"
#include "singleline/single_line_command_ids.h"

using namespace modulekit;
using namespace modulelib;

namespace singleline {

namespace {

constexpr int32_t kFirstPointPrompt = 581, kNextPointPrompt = 582;
// Codes 101, 105 and 106 take back the last point, end the line and start another, or drop the
// line and start another. PolylineStep treats a code not listed here as an end without writing.
constexpr uint8_t kPointGiven = 1, kLineEnd = 2, kTakeBack = 101, kEndAndGoOn = 105, kDropAndGoOn = 106;
// The sequencer's option bits of a polyline input (the last one once points are given),
// and the second command word's bit of a line that goes on after its end.
constexpr uint32_t kPolylineOptionBits = 0x80000000u | 0x02000000u | 0x1u;
constexpr int32_t kPointsGivenBit = 0x100;
constexpr int32_t kGoesOnBit = 0x2;

LineAttrib g_saved{};   // the host's line while the command runs

// Exact comparison: a point that is merely close is a new point of the line.
bool SamePoint(const double* a, const double* b) { return a[0] == b[0] && a[1] == b[1]; }

// The line the designer chose while drawing is the line of the next ones.
void AttribRemember(LineAttrib& stored) {
  // Serves the cover line and the field line, each with its own stored attribute. Call it before
  // AttribRestore, which replaces the attribute compared here.
  const BaseState* s = ModuleBaseState();
  if (!s) return;
  if (std::memcmp(&stored, &s->LineAttribSetting, sizeof stored) == 0) return;
  stored = s->LineAttribSetting;
  CurrentProjectSettings().changed = 1;
}

void AttribRemember() { AttribRemember(CurrentProjectSettings().coverLine); }

void AttribRestore() {
  if (BaseState* s = ModuleBaseState()) s->LineAttribSetting = g_saved;
}

// The points given, drawn (mask 1) or erased (mask 0) in the line being drawn.
void PointsDraw(int32_t mask) {
  const std::vector<double>& p = CoverLinePoints();
  const BaseState* s = ModuleBaseState();
  // Four values are two points; with a single point no segment has been drawn yet, so there is
  // nothing to draw or erase.
  if (p.size() < 4 || !s) return;
  SetLine(&s->LineAttribSetting, static_cast<int32_t>(p.size() / 2), p.data());
  set_draw_maszk(mask);
  LineDraw(3);
  // Leaves mask 1 behind even after erasing, so that the next drawing does not erase as well.
  set_draw_maszk(1);
}

// The points given written as one polyline, drawn, and the list emptied.
void PolylineWrite() {
  std::vector<double>& p = CoverLinePoints();
  const BaseState* s = ModuleBaseState();
  // A single point makes no polyline: nothing is written, but the list is still emptied and the
  // next input starts a new line.
  if (p.size() >= 4 && s) {
    CommandTypeChange();
    SetLine(&s->LineAttribSetting, static_cast<int32_t>(p.size() / 2), p.data());
    SetWriteLayer(GetWriteLayer());
    record_write(REC_POLYLINE);
    set_draw_maszk(1);
    LineDraw(3);
  }
  p.clear();
}

int32_t GoOn(bool secondWordBit) {
  // CoverLineCommand saves the host's line again. Without the restore it would save the cover
  // line, and the host's own attribute would be lost after the first point.
  AttribRestore();
  if (secondWordBit)
    if (ApplDllVezMu* host = ModuleHost()) host->InteractionBits |= kGoesOnBit;
  CoverLineCommand();
  return 1;
}

// Shared by the cover line, the field line and the field frame. It does not touch the point list,
// so the line steps empty it before they call this.
int32_t End() {
  AttribRestore();
  ProcessClear();
  EnabledToolBarAll();
  return 0;
}

}  // namespace

// Flat x, y pairs shared by the cover line and the field line. The list is also their state
// between steps: both commands read a filled list as a line in progress, so it has to be empty
// when a line is finished or dropped.
std::vector<double>& CoverLinePoints() {
  static std::vector<double> points;
  return points;
}

// Runs at the start and again after each point, since every step queues a fresh input. The point
// list decides which: empty asks for a first point without a band, filled asks for the next one
// with the rubber line.
void CoverLineCommand() {
  BaseState* s = ModuleBaseState();
  if (s) {
    g_saved = s->LineAttribSetting;
    s->LineAttribSetting = CurrentProjectSettings().coverLine;
  }
  ProcessClear();
  PressedToolBar(kCoverLineCommand);
  const bool given = !CoverLinePoints().empty();
  if (given) ProcessItem(Point, CoverLineRubber, kNextPointPrompt, ModuleResourceInstance(), 0);
  else ProcessItem(Point, nullptr, kFirstPointPrompt, ModuleResourceInstance(), 0);
  ProcessItem(PolylineStep, nullptr, 0, nullptr, 0);
  if (ApplDllVezMu* host = ModuleHost()) {
    host->CommandMenuBits |= static_cast<int32_t>(kPolylineOptionBits);
    if (given) host->CommandMenuBits |= kPointsGivenBit;
  }
  CommandProcessing();
}

// Handles one input and then either queues the command anew through GoOn or closes it through End.
// Returns 1 while it goes on and 0 at the end.
int32_t PolylineStep() {
  double point[8] = {};
  const uint8_t status = GetPoint(point);
  std::vector<double>& p = CoverLinePoints();
  switch (status) {
    case kPointGiven: {
      AttribRemember();
      // A point given again ends the line (a double click).
      if (p.size() >= 2 && SamePoint(&p[p.size() - 2], point)) {
        // The repeated point is not added: A, B, B gives the polyline A, B. After A, A there is
        // one point only, so nothing is written and a new line begins.
        PolylineWrite();
        return GoOn(false);
      }
      p.push_back(point[0]);
      p.push_back(point[1]);
      if (p.size() / 2 >= kCoverLineMostPoints) {
        // A full list is written at once and emptied, so the next input asks for a first point
        // instead of continuing from the last one.
        PolylineWrite();
      } else if (p.size() >= 4) {
        // The new segment alone.
        if (const BaseState* s = ModuleBaseState()) {
          // Earlier segments are already on the screen. With three points the list has six values,
          // and index 2 is where the second point starts.
          SetLine(&s->LineAttribSetting, 2, &p[p.size() - 4]);
          set_draw_maszk(1);
          LineDraw(3);
        }
      }
      return GoOn(false);
    }
    case kLineEnd:
    case kEndAndGoOn:
      AttribRemember();
      PolylineWrite();
      if (status == kLineEnd) return End();
      return GoOn(true);
    case kTakeBack:
      // The whole line is erased while the list is still complete, and drawn again once shortened.
      // From (0, 0), (10, 0), (10, 5) the last point goes, and the input continues from (10, 0).
      // Taking back the only point empties the list, and GoOn asks for a first point.
      PointsDraw(0);
      if (p.size() >= 2) p.resize(p.size() - 2);
      PointsDraw(1);
      if (p.size() >= 2) SetPointInputFirstCurPos(&p[p.size() - 2]);
      return GoOn(false);
    default:
      // The erase needs both the points and the line they were drawn with, so it comes before the
      // list is emptied and before the host's attribute is restored.
      PointsDraw(0);
      p.clear();
      if (status == kDropAndGoOn) {
        AttribRemember();
        return GoOn(true);
      }
      return End();
  }
}

void CoverLineRubber(int32_t flags) {
  if (!(flags & 6)) {
    GumiModHiba("030.024");
    return;
  }
  rubber_single_line(flags);
}

// ---- The field frames and field lines with their designation texts.

namespace {

constexpr int32_t kFieldFrameCommand = IDM_SINGLELINE_FIELD_FRAME, kFieldLineCommand = IDM_SINGLELINE_FIELD_LINE;
constexpr int32_t kFieldFirstPointPrompt = 594, kFieldNextPointPrompt = 595;
constexpr int32_t kFrameFirstCornerPrompt = 591, kFrameSecondCornerPrompt = 592, kDesignationPrompt = 593;
constexpr int32_t kCommandEnded = 114;
constexpr uint8_t kSnapPoint = 102, kSnapEnd = 103, kSnapEndAndGoOn = 104;
constexpr int32_t kTextAttribMenuBit = 0x2;
constexpr int32_t kRectangleMenuBits = 0x1 | 0x100;

TextAttrib g_savedText{};
// Kept from the preparation until FieldTextPlaceStep, which writes exactly the text that followed
// the cursor.
std::string g_designation;

ProjectSettingsRecord& Settings() { return CurrentProjectSettings(); }

// The designation text "=" and the field's name, as the text that follows the cursor,
// in the remembered designation attribute (the host's own kept).
void DesignationTextPrepare() {
  const FieldFrameState& f = FieldFrame();
  char prefix[4] = {};
  AppendFieldPrefix(prefix);
  // An empty prefix falls back to "=". With that prefix and a field named A1 the text is "=A1".
  g_designation = prefix[0] ? prefix : "=";
  if (f.field >= 1 && f.field <= kFieldSlots) {
    // Fields are numbered from 1 and the names from 0, so field 3 reads entry 2. The length is
    // limited to the slot's size, because a name filling its slot need not have a closing zero. A
    // field out of range leaves the prefix alone.
    const char* name = ProjectFieldNames().designation[f.field - 1];
    g_designation += std::string(name, strnlen(name, sizeof ProjectFieldNames().designation[0]));
  }
  BaseState* s = ModuleBaseState();
  if (!s) return;
  // Saved before the stored attribute replaces it; TextRestore gives it back when the text is
  // placed or refused.
  g_savedText = s->TextAttribSetting;
  // A height of zero or less means no usable designation attribute is stored, and the host's own
  // is used.
  if (Settings().fieldDesignationText.height > 0) s->TextAttribSetting = Settings().fieldDesignationText;
  double at[2] = {s->PointHistory[0], s->PointHistory[1]};
  SetText(&s->TextAttribSetting, static_cast<int32_t>(g_designation.size()), at, g_designation.c_str());
}

// Queues the text placing on its own, for the label-only mode and after a field line. The frame
// command has these two items in its queue already and only calls DesignationTextPrepare.
void DesignationTextStart() {
  const FieldFrameState& f = FieldFrame();
  DesignationTextPrepare();
  ProcessClear();
  PressedToolBar(f.command);
  ProcessItem(Point, rubber_text, kDesignationPrompt, ModuleResourceInstance(), 0);
  ProcessItem(FieldTextPlaceStep, nullptr, 0, nullptr, 0);
  if (ApplDllVezMu* host = ModuleHost()) host->CommandMenuBits |= kTextAttribMenuBit;
  CommandProcessing();
}

void TextRestore() {
  if (BaseState* s = ModuleBaseState()) s->TextAttribSetting = g_savedText;
}

int32_t FieldLineGoOn() {
  // FieldLineCommand saves the host's line anew, so the field line must be taken out of the
  // setting first.
  AttribRestore();
  FieldLineCommand();
  return 1;
}

// After a field line: the next line of the same field in the space-key mode, else its
// designation text.
int32_t FieldLineEnded(bool designation) {
  AttribRestore();
  if (designation && FieldFrame().mode != 1) DesignationTextStart();
  else FieldLineCommand();
  return 1;
}

// A key held as the command starts: SPACE frames only, SHIFT or CTRL the label only.
int32_t KeysMode() {
  // GetKeyState is negative while the key is down. SPACE is tested first, so it wins when SHIFT or
  // CTRL is held too; with no key the mode is 0, drawing followed by the text.
  if (GetKeyState(VK_SPACE) < 0) return 1;
  if (GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0) return 2;
  return 0;
}

// Escape at the first corner ends the command as the sequencer's escape step does, and
// gives the host its own line back.
int32_t FrameFirstCornerStep() {
  const BaseState* s = ModuleBaseState();
  if (s && s->PointStatus == kPointGiven) return CommandProcessing();
  return End();
}

}  // namespace

// Command, mode and field outlive the single steps, so a restart from a step goes on with the same
// command and offers the same field.
FieldFrameState& FieldFrame() {
  static FieldFrameState state;
  return state;
}

// `first` is nonzero for a fresh start and 0 when the steps repeat the command. The keys are read
// only at a fresh start; a repeat keeps the mode even if the key has been released.
void FieldFrameCommand(int32_t command, int32_t first) {
  FieldFrameState& f = FieldFrame();
  if (command != kFieldFrameCommand && command != kFieldLineCommand) {
    MessageBeep(MB_ICONWARNING);
    return;
  }
  if (first) f.mode = KeysMode();
  f.command = command;
  ProcessClear();
  PressedToolBar(command);
  // In mode 1 the field is asked for once and the repeats go straight to drawing. The other modes
  // ask each time, with the last field preselected.
  if (first || f.mode != 1) {
    const int chosen = FieldSelectDlg(ModuleMainWindow(), 0, 0, f.field);
    // A cancelled choice leaves f.field as it was, for the next start.
    if (chosen < 1) {
      EnabledToolBarAll();
      return;
    }
    f.field = chosen;
  }
  if (f.mode == 2) {
    DesignationTextStart();
    return;
  }
  if (command == kFieldLineCommand) {
    // Leaves before the exchange below, because FieldLineCommand saves and sets the line attribute
    // itself.
    FieldLineCommand();
    return;
  }
  BaseState* s = ModuleBaseState();
  if (s) {
    g_saved = s->LineAttribSetting;
    s->LineAttribSetting = Settings().fieldLine;
  }
  // The whole sequence is queued at once: first corner, second corner, designation text, each
  // input followed by its step. FrameRectangleStep therefore moves on with CommandProcessing and
  // must not clear the queue when the text is to follow.
  ProcessItem(Point, nullptr, kFrameFirstCornerPrompt, ModuleResourceInstance(), 0);
  ProcessItem(FrameFirstCornerStep, nullptr, 0, nullptr, 0);
  ProcessItem(Point, rubber_rectangle, kFrameSecondCornerPrompt, ModuleResourceInstance(), 0);
  ProcessItem(FrameRectangleStep, nullptr, 0, nullptr, 0);
  ProcessItem(Point, rubber_text, kDesignationPrompt, ModuleResourceInstance(), 0);
  ProcessItem(FieldTextPlaceStep, nullptr, 0, nullptr, 0);
  ProcessParam(1);
  if (ApplDllVezMu* host = ModuleHost()) host->CommandMenuBits |= kRectangleMenuBits;
  CommandProcessing();
}

int32_t FrameRectangleStep() {
  BaseState* s = ModuleBaseState();
  double point[8] = {};
  if (GetPoint(point) != 1 || !s) return End();
  AttribRemember(Settings().fieldLine);
  // GetPoint gives the newest point first: values 0 and 1 are the second corner, 2 and 3 the
  // first.
  const double x1 = point[2], y1 = point[3], x2 = point[0], y2 = point[1];
  // Five points, the last equal to the first, close the frame. Corners (0, 0) and (40, 20) run
  // through (40, 0), (40, 20) and (0, 20) back to (0, 0).
  const double outline[10] = {x1, y1, x2, y1, x2, y2, x1, y2, x1, y1};
  CommandTypeChange();
  SetLine(&s->LineAttribSetting, 5, outline);
  SetWriteLayer(GetWriteLayer());
  record_write(REC_POLYLINE);
  set_draw_maszk(1);
  LineDraw(3);
  // Restored before the mode is looked at, because the repeat in mode 1 saves the host's line
  // again and the text that follows does not use it.
  AttribRestore();
  if (FieldFrame().mode == 1) {
    FieldFrameCommand(FieldFrame().command, 0);
    return 1;
  }
  DesignationTextPrepare();
  if (ApplDllVezMu* host = ModuleHost()) {
    // The input still queued is a text, no longer a rectangle: bit 0x1 goes off and the text
    // attribute bit comes on, while 0x100 stays as the command set it.
    host->CommandMenuBits &= ~0x1;
    host->CommandMenuBits |= kTextAttribMenuBit;
  }
  return CommandProcessing();
}

int32_t FieldTextPlaceStep() {
  BaseState* s = ModuleBaseState();
  const int32_t layer = GetWriteLayer();
  double point[8] = {};
  const uint8_t entered = GetPoint(point);
  ProcessClear();
  const ApplDllVezMu* host = ModuleHost();
  if (entered != 1 || !s) {
    TextRestore();
    EnabledToolBarAll();
    if (host) MessageLine(kCommandEnded, host->BaseResourceInstance);
    return 0;
  }
  TextAttrib& stored = Settings().fieldDesignationText;
  // Copied before TextRestore, since the record is written with the attribute the designer last
  // chose, which also becomes the stored one if it differs.
  TextAttrib current = s->TextAttribSetting;
  if (IsDiffrentTextAttrib(&current, &stored)) {
    stored = current;
    Settings().changed = 1;
  }
  if (!g_designation.empty()) {
    CommandTypeChange();
    SetText(&current, static_cast<int32_t>(g_designation.size()), point, g_designation.c_str());
    SetWriteLayer(layer);
    record_write(REC_TEXT);
    set_draw_maszk(1);
    TextDraw(3);
  }
  TextRestore();
  if (host) MessageLine(kCommandEnded, host->BaseResourceInstance);
  // Repeats with `first` 0, so the mode stays and the field dialog opens again for the next frame,
  // line or label.
  FieldFrameCommand(FieldFrame().command, 0);
  return 1;
}

// The field line's counterpart of CoverLineCommand, restarted after each point and using the same
// point list. It asks for no field, as FieldFrameCommand has chosen it by then.
void FieldLineCommand() {
  BaseState* s = ModuleBaseState();
  if (s) {
    g_saved = s->LineAttribSetting;
    s->LineAttribSetting = Settings().fieldLine;
  }
  ProcessClear();
  PressedToolBar(kFieldLineCommand);
  const bool given = !CoverLinePoints().empty();
  if (given) ProcessItem(Point, CoverLineRubber, kFieldNextPointPrompt, ModuleResourceInstance(), 0);
  else ProcessItem(Point, nullptr, kFieldFirstPointPrompt, ModuleResourceInstance(), 0);
  ProcessItem(FieldLineStep, nullptr, 0, nullptr, 0);
  if (ApplDllVezMu* host = ModuleHost()) {
    // The same options as the cover line except 0x02000000, which is masked out for field lines.
    host->CommandMenuBits |= static_cast<int32_t>(kPolylineOptionBits & ~0x02000000u);
    if (given) host->CommandMenuBits |= kPointsGivenBit;
  }
  CommandProcessing();
}

int32_t FieldLineStep() {
  double point[8] = {};
  uint8_t status = GetPoint(point);
  std::vector<double>& p = CoverLinePoints();
  LineAttrib& stored = Settings().fieldLine;
  // Codes 102 to 104 bring a point just as code 1 does, so it joins the list before the code's
  // ending part is handled below.
  if (status == kPointGiven || (status >= kSnapPoint && status <= kSnapEndAndGoOn)) {
    AttribRemember(stored);
    p.push_back(point[0]);
    p.push_back(point[1]);
    const size_t n = p.size() / 2;
    if (n >= static_cast<size_t>(kCoverLineMostPoints)) {
      // Empties the list. If the same input also ends the line, the later PolylineWrite finds no
      // points and writes nothing twice.
      PolylineWrite();
    } else if (n >= 2 && SamePoint(&p[p.size() - 4], &p[p.size() - 2])) {
      // A repeated point (a double click) ends the line and its field's designation
      // follows.
      p.resize(p.size() - 2);
      // A, B, B is cut back to A, B and written. A, A leaves one point and no line, yet the
      // designation text still follows unless the mode is 1.
      if (p.size() >= 4) PolylineWrite();
      p.clear();
      return FieldLineEnded(true);
    } else if (n >= 2 && ModuleBaseState()) {
      SetLine(&ModuleBaseState()->LineAttribSetting, 2, &p[p.size() - 4]);
      set_draw_maszk(1);
      LineDraw(3);
    }
    // Once their point is stored, the ending codes become the plain ones: 104 turns into 105 and
    // 103 into 2. Codes 1 and 102 only add a point and ask for the next.
    if (status == kSnapEndAndGoOn) status = kEndAndGoOn;
    else if (status == kSnapEnd) status = kLineEnd;
    else return FieldLineGoOn();
  }
  switch (status) {
    case kLineEnd:
    case kEndAndGoOn:
      AttribRemember(stored);
      PolylineWrite();
      // Only a plain end brings the designation text. Code 105 starts another line of the same
      // field without one.
      return FieldLineEnded(status == kLineEnd);
    case kTakeBack:
      PointsDraw(0);
      if (p.size() >= 2) p.resize(p.size() - 2);
      PointsDraw(1);
      if (p.size() >= 2) SetPointInputFirstCurPos(&p[p.size() - 2]);
      return FieldLineGoOn();
    case kDropAndGoOn:
      AttribRemember(stored);
      p.clear();
      return FieldLineGoOn();
    default:
      // Emptied even though the command ends, because leftover points would make the next cover
      // line or field line start as a continuation.
      p.clear();
      return End();
  }
}

}  // namespace singleline
