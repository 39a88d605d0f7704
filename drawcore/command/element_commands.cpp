// The element commands: one pick step per command id, the operation chosen by the id
// and carried out on the identified element. Copy, move and rotate hand the element
// over to the paste placement command through the paste buffer; everything else is
// done here, each change in an undo step of its own.
#include "element_commands.h"

#include <cstring>

#include "../base/base_messages.h"
#include "../base/context.h"
#include "block_commands.h"
#include "command_sequencer.h"
#include "db_elem.h"
#include "drawing_commands.h"
#include "identify.h"
#include "placement_commands.h"
#include "line_draw.h"
#include "mirror.h"
#include "paste_buffer.h"
#include "point_input.h"
#include "record_api.h"
#include "record_render.h"
#include "rubber_bands.h"
#include "selection_lists.h"
#include "shape_draw.h"
#include "symbol_draw.h"
#include "text_draw.h"
#include "toolbar_state.h"
#include "undo.h"
#include "user_transform.h"
#include "work_area.h"
#include "output_targets.h"
#include "../base/base.h"
#include "command.h"
#include "../database/database.h"
#include "../render/render.h"

// The copy marking of the paste buffer lives in another unit.
extern "C" {
}

using drawbase::Host;
using drawbase::State;

namespace drawcmd {
namespace {

enum class Operation { None, SetAttrib, TakeAttrib, Delete, Copy, Move, Rotate, Mirror, Resize };

// What a command searches for at the pick.
enum class Kind {
  // SymbolOnly leaves out point symbols, which Symbol accepts. The group and any kinds, and the
  // text attribute kind as a fallback, can also yield a whole group.
  Polyline, Arc, Text, Symbol, SymbolOnly, Fill, Picture, LineAttrib, TextAttrib, PointSymbol,
  Group, Any
};

struct CommandEntry {
  int32_t id;
  Operation operation;
  Kind kind;
};

// A new id needs more than a row here when its operation tests ids itself, as SetAttrib,
// TakeAttrib and Delete do. An id may appear once, since the search stops at the first match.
constexpr CommandEntry kCommands[] = {
    {329, Operation::SetAttrib, Kind::LineAttrib},   {330, Operation::SetAttrib, Kind::TextAttrib},
    {332, Operation::SetAttrib, Kind::Fill},         {333, Operation::SetAttrib, Kind::SymbolOnly},
    {361, Operation::TakeAttrib, Kind::LineAttrib},  {363, Operation::TakeAttrib, Kind::TextAttrib},
    {364, Operation::TakeAttrib, Kind::SymbolOnly},  {395, Operation::TakeAttrib, Kind::PointSymbol},
    {365, Operation::TakeAttrib, Kind::Fill},        {366, Operation::TakeAttrib, Kind::Any},
    {400, Operation::TakeAttrib, Kind::Any},
    {334, Operation::Delete, Kind::Polyline},        {335, Operation::Delete, Kind::Arc},
    {336, Operation::Delete, Kind::Text},            {337, Operation::Delete, Kind::SymbolOnly},
    {601, Operation::Delete, Kind::PointSymbol},     {338, Operation::Delete, Kind::Fill},
    {612, Operation::Delete, Kind::Picture},         {643, Operation::Delete, Kind::Group},
    {367, Operation::Delete, Kind::Any},
    {341, Operation::Copy, Kind::Polyline},          {342, Operation::Copy, Kind::Arc},
    {343, Operation::Copy, Kind::Text},              {344, Operation::Copy, Kind::Symbol},
    {345, Operation::Copy, Kind::Fill},              {613, Operation::Copy, Kind::Picture},
    {644, Operation::Copy, Kind::Group},             {368, Operation::Copy, Kind::Any},
    {346, Operation::Move, Kind::Polyline},          {347, Operation::Move, Kind::Arc},
    {348, Operation::Move, Kind::Text},              {349, Operation::Move, Kind::Symbol},
    {350, Operation::Move, Kind::Fill},              {614, Operation::Move, Kind::Picture},
    {645, Operation::Move, Kind::Group},             {369, Operation::Move, Kind::Any},
    {351, Operation::Rotate, Kind::Polyline},        {352, Operation::Rotate, Kind::Arc},
    {353, Operation::Rotate, Kind::Text},            {354, Operation::Rotate, Kind::SymbolOnly},
    {355, Operation::Rotate, Kind::Fill},            {646, Operation::Rotate, Kind::Group},
    {647, Operation::Rotate, Kind::Any},
    {356, Operation::Mirror, Kind::Polyline},        {357, Operation::Mirror, Kind::Arc},
    {358, Operation::Mirror, Kind::Text},            {359, Operation::Mirror, Kind::Symbol},
    {360, Operation::Mirror, Kind::Fill},            {648, Operation::Mirror, Kind::Group},
    {649, Operation::Mirror, Kind::Any},
    {615, Operation::Resize, Kind::Picture},
};

constexpr int32_t kPickPrompt = 28;
constexpr int32_t kPickFlag = 11;
constexpr int32_t kResizePrompt = 118;
constexpr int32_t kResizeId = 615;
// Travels in the same byte as the record types, so a found value of 248 means a group and has to
// be tested before it is treated as a single record.
constexpr int32_t kGroupAnswer = 248;
constexpr int32_t kGroupDeleteKind = 251;
constexpr int32_t kTextBlockType = 512;
constexpr int32_t kDimensionBlockType = 516;
constexpr int32_t kCopyPlacement = 2;
constexpr int32_t kMovePlacement = 3;
constexpr int32_t kMirrorMode = 7;
constexpr int32_t kAnyDeleteId = 367;
constexpr int32_t kSymbolSetId = 333;
constexpr int32_t kSymbolDeleteId = 337;
constexpr int32_t kDimensionTakeId = 400;

// Null for an unknown id; the command step then clears the process and ends.
const CommandEntry* SpecOf(int32_t id) {
  for (const CommandEntry& c : kCommands)
    if (c.id == id) return &c;
  return nullptr;
}

bool IsMirrorId(int32_t id) {
  const CommandEntry* c = SpecOf(id);
  return c && c->operation == Operation::Mirror;
}

// The point-input floating menu offers the attribute dialog of the running command.
int32_t MenuBitsOf(int32_t id) {
  // The zero for other commands matters as well: the value is assigned at each start and so
  // removes the bits the previous command left.
  switch (id) {
    case 329: return 1;
    case 330: return 2;
    case 332: return 4;
    case 333: return 16;
    default: return 0;
  }
}

// The order of the list is the priority. Searching stops at the first hit, which leaves that
// element as the current one.
uint8_t SearchFirst(std::initializer_list<int32_t> types) {
  for (int32_t t : types)
    if (SearchExistItem(t)) return static_cast<uint8_t>(t);
  return 0;
}

// The record type found for the kind at the picked point, 0 when nothing fits; a found
// element is current and read into the work area.
uint8_t Identify(Kind kind) {
  switch (kind) {
    case Kind::Polyline: return SearchFirst({REC_POLYLINE});
    case Kind::Arc: return SearchFirst({REC_ARC, REC_ELLIPSE});
    case Kind::Text: return SearchFirst({REC_TEXT});
    case Kind::Symbol: return SearchFirst({REC_SYMBOL, REC_POINT_SYMBOL});
    case Kind::SymbolOnly: return SearchFirst({REC_SYMBOL});
    case Kind::PointSymbol: return SearchFirst({REC_POINT_SYMBOL});
    case Kind::Fill: return SearchFirst({REC_FILLED_POLYLINE, REC_FILLED_ARC, REC_FILLED_ELLIPSE});
    case Kind::Picture: return SearchFirst({REC_PICTURE});
    case Kind::LineAttrib: return SearchFirst({REC_POLYLINE, REC_ARC, REC_ELLIPSE});
    // A single text is preferred. Failing that, the general search may return a text block as a
    // group, but also some other type, so the callers check the result again.
    case Kind::TextAttrib: {
      const uint8_t t = SearchFirst({REC_TEXT});
      return t ? t : IdSearchExistItem();
    }
    case Kind::Group:
    case Kind::Any: return IdSearchExistItem();
  }
  return 0;
}

// Sets shift and angle of level 0 to zero, so that no transformation left by an earlier command
// affects the elements handled next.
void ResetLevel0() {
  const double zero = 0.0;
  SetTranszform(0, &zero, &zero, &zero);
}

// The graphic type of the identified group's start record.
int32_t GroupGrafikType() {
  // GetGrafikType works on the current record, so the address has to be moved to the identified
  // one first.
  set_record_adress(GetIndentJel());
  return GetGrafikType();
}

// The work-area element drawn by its record type on the window and the virtual display.
void DrawWorkByType(uint8_t type) {
  set_draw_maszk(1);
  switch (type) {
    case REC_POLYLINE: LineDraw(3); break;
    case REC_ARC: ArcDraw(3); break;
    case REC_ELLIPSE: EllipseDraw(3); break;
    case REC_FILLED_POLYLINE: FillLineDraw(3); break;
    case REC_FILLED_ARC: FillArcDraw(3); break;
    case REC_FILLED_ELLIPSE: FillEllipseDraw(3); break;
    case REC_TEXT: TextDraw(3); break;
    case REC_SYMBOL:
    case REC_POINT_SYMBOL: SymDraw(3); break;
    case REC_PICTURE: BitmapDraw(3); break;
    default: break;
  }
}

// The identified record at address comes back when its replacement found no room: a
// full drawing loses nothing.
void UndeleteIdentified(int32_t address) {
  // The work area still holds the changed element at this point. The old record is therefore made
  // valid and read again before it is drawn.
  set_record_sign(1, address);
  set_draw_maszk(1);
  ReadRecordAdress(address);
  DrawWorkByType(get_record_type(address));
}

// Replaces the identified record by the work-area element in a new undo step.
// The delete erases the record from the screen by reading it again, so the new
// attribute goes in only afterwards.
void RewriteIdentified(uint8_t type, void (*apply)(BaseState&)) {
  // Kept from before the delete, because UndeleteIdentified needs the address if the write fails.
  const int32_t old = GetIndentJel();
  // Opened before the delete, so the removal and the new record fall into one undo step and are
  // taken back together.
  CommandTypeChange();
  DeleteNextRecord();
  apply(State());
  if (record_write(type) <= 0) {
    UndeleteIdentified(old);
    return;
  }
  DrawWorkByType(type);
}

// The type found selects which attribute block is replaced, and the id must belong to that type. A
// false result changes nothing and makes the command step beep.
bool SetAttrib(int32_t id, uint8_t found) {
  void (*apply)(BaseState&) = nullptr;
  switch (found) {
    case REC_POLYLINE: case REC_ARC: case REC_ELLIPSE:
      if (id != 329) return false;
      apply = [](BaseState& s) { s.ElementLineAttrib = s.LineAttribSetting; };
      break;
    case REC_TEXT:
      if (id != 330) return false;
      apply = [](BaseState& s) { s.ElementTextAttrib = s.TextAttribSetting; };
      break;
    case REC_FILLED_POLYLINE: case REC_FILLED_ARC: case REC_FILLED_ELLIPSE:
      if (id != 332) return false;
      apply = [](BaseState& s) { s.ElementBrushAttrib = s.BrushAttribSetting; };
      break;
    case REC_SYMBOL:
      if (id != kSymbolSetId) return false;
      // A symbol is drawn through the level 0 transformation, which must be neutral before the old
      // one is erased and the new one drawn.
      ResetLevel0();
      apply = [](BaseState& s) { s.ElementSymbolAttrib = s.SymbolAttribSetting; };
      break;
    case kGroupAnswer:
      // A text block keeps its own attribute set, which the text-block reader owns;
      // until it can be read nothing changes.
      return id == 330 && GroupGrafikType() == kTextBlockType;
    default:
      return false;
  }
  RewriteIdentified(found, apply);
  return true;
}

// The opposite direction to SetAttrib: the element's attributes become the current settings. The
// drawing is not changed, so no undo step is opened.
bool TakeAttrib(int32_t id, uint8_t found) {
  BaseState& s = State();
  if (found == kGroupAnswer) {
    const int32_t g = GroupGrafikType();
    // Text-block and dimension-block attribute sets come from their readers; until a
    // block can be read nothing changes and nothing beeps.
    if (id == kDimensionTakeId) return g == kDimensionBlockType;
    // A text block is accepted by 363 and 366, a dimension block by 366 alone. True here merely
    // prevents the beep.
    if (id == 363 || id == 366) return g == kTextBlockType || (id == 366 && g == kDimensionBlockType);
    return false;
  }
  // Single elements are refused; this command accepts a dimension block and nothing else.
  if (id == kDimensionTakeId) return false;
  // The general command lets the found type decide which setting is replaced. Point symbols share
  // the element attribute with symbols but have a setting of their own.
  if (id == 366) {
    switch (found) {
      case REC_POLYLINE: case REC_ARC: case REC_ELLIPSE: s.LineAttribSetting = s.ElementLineAttrib; return true;
      case REC_TEXT: s.TextAttribSetting = s.ElementTextAttrib; return true;
      case REC_SYMBOL: s.SymbolAttribSetting = s.ElementSymbolAttrib; return true;
      case REC_POINT_SYMBOL: s.PointSymbolAttribSetting = s.ElementSymbolAttrib; return true;
      case REC_FILLED_POLYLINE: case REC_FILLED_ARC: case REC_FILLED_ELLIPSE:
        s.BrushAttribSetting = s.ElementBrushAttrib;
        return true;
      default: break;
    }
    // For a type without attributes of its own here, such as a picture, the pick is searched again
    // for an ellipse and then a filled ellipse; a hit loads that element's attributes into the
    // work area.
    if (SearchExistItem(REC_ELLIPSE)) {
      s.LineAttribSetting = s.ElementLineAttrib;
      return true;
    }
    if (SearchExistItem(REC_FILLED_ELLIPSE)) {
      s.BrushAttribSetting = s.ElementBrushAttrib;
      return true;
    }
    return false;
  }
  // Most of these ids search for types that share one attribute block, so no further test is
  // needed. 363 is the exception, because its search can fall back to the general one.
  switch (id) {
    case 361: s.LineAttribSetting = s.ElementLineAttrib; return true;
    case 363:
      if (found != REC_TEXT) return false;
      s.TextAttribSetting = s.ElementTextAttrib;
      return true;
    case 364: s.SymbolAttribSetting = s.ElementSymbolAttrib; return true;
    case 395: s.PointSymbolAttribSetting = s.ElementSymbolAttrib; return true;
    case 365: s.BrushAttribSetting = s.ElementBrushAttrib; return true;
    default: return false;
  }
}

bool Delete(int32_t id, uint8_t found, const CommandEntry& entry) {
  if (id == kAnyDeleteId || id == kSymbolDeleteId) ResetLevel0();
  if (found == kGroupAnswer) {
    // A group is removed as a whole, and only by the group command or the general one.
    if (entry.kind != Kind::Group && entry.kind != Kind::Any) return false;
    CommandTypeChange();
    DbEDelFromDraw(kGroupDeleteKind);
    return true;
  }
  // The group command found a single element: it is refused, not deleted.
  if (entry.kind == Kind::Group) return false;
  const bool asksHook = id == 334 || id == 336 || id == 338 || id == kAnyDeleteId;
  // Asked before the undo step is opened. An answer of 1 means the hook has dealt with the
  // element, so nothing is deleted here and there is no beep.
  if (asksHook && CallElementCommandHook(GetIndentJel()) == 1) return true;
  CommandTypeChange();
  DeleteNextRecord();
  return true;
}

// The group answer is not in this list; callers that accept groups test for it separately.
bool IsSingleElement(uint8_t t) {
  switch (t) {
    case REC_POINT_SYMBOL: case REC_POLYLINE: case REC_ARC: case REC_SYMBOL: case REC_TEXT:
    case REC_FILLED_POLYLINE: case REC_FILLED_ARC: case REC_PICTURE: case REC_ELLIPSE:
    case REC_FILLED_ELLIPSE:
      return true;
    default:
      return false;
  }
}

// The reference point of the work-area element for copy, move and rotate.
bool ReferencePoint(uint8_t t, double* x, double* y) {
  const BaseState& s = State();
  switch (t) {
    case REC_POLYLINE: case REC_FILLED_POLYLINE:
      // Without a first point there is nothing to refer to. The copy or move is then refused
      // before the paste buffer is touched.
      if (s.PointCount < 1) return false;
      *x = s.PointList[0][0];
      *y = s.PointList[0][1];
      return true;
    case REC_ARC: case REC_FILLED_ARC: {
      // The middle between the two stored corner points: x values of 10 and 30 give 20.
      const ArcBlock a = s.Arc;
      *x = (a.x1 + a.x2) / 2;
      *y = (a.y1 + a.y2) / 2;
      return true;
    }
    case REC_ELLIPSE: case REC_FILLED_ELLIPSE: {
      const EllipseBlock e = s.Ellipse;
      *x = e.centerX;
      *y = e.centerY;
      return true;
    }
    case REC_TEXT: *x = s.TextPosition[0]; *y = s.TextPosition[1]; return true;
    case REC_SYMBOL: case REC_POINT_SYMBOL:
      *x = s.SymbolPosition[0];
      *y = s.SymbolPosition[1];
      return true;
    case REC_PICTURE: {
      const PictureBlock p = s.Picture;
      *x = p.refX;
      *y = p.refY;
      return true;
    }
    case kGroupAnswer: {
      double frame[4] = {}, reference[3] = {};
      // Only the position is needed here; MirrorGroup also uses the third reference value.
      DbElemFrameGet(frame, reference);
      *x = reference[0];
      *y = reference[1];
      return true;
    }
    default:
      return false;
  }
}

// The identified element written alone into the emptied paste buffer, relative to its
// reference point, which becomes the current point.
bool ElementToPaste(uint8_t t) {
  double rx = 0, ry = 0;
  if (!ReferencePoint(t, &rx, &ry)) return false;
  BaseState& s = State();
  s.PointHistory[0] = rx;
  s.PointHistory[1] = ry;
  // A group consists of many records and has its own transfer routine, so the work-area steps
  // below do not apply to it.
  if (t == kGroupAnswer) {
    DbEFromDrawToPaste();
    return true;
  }
  BaseState& w = State();
  switch (t) {
    // Symbols and pictures are placed by one point, so zeroing it is enough. The other types have
    // coordinates throughout and must be shifted as a whole.
    case REC_SYMBOL: case REC_POINT_SYMBOL:
      w.SymbolPosition[0] = w.SymbolPosition[1] = 0.0;
      break;
    case REC_PICTURE: {
      PictureBlock p = w.Picture;
      p.refX = p.refY = 0.0;
      w.Picture = p;
      break;
    }
    default: {
      // With a reference of (100, 50) the point (130, 50) is stored as (30, 0), so the placement
      // command can add the new position directly.
      const double ox = -rx, oy = -ry, angle = 0.0;
      SetTranszform(0, &ox, &oy, &angle);
      drawdb::TransformWorkAreaByType(t);
      break;
    }
  }
  // Record calls go to the paste buffer from here until the matching call with 1. Without that
  // second call, later writes would miss the drawing.
  DrawingDataAdress(0);
  grafik_layers_clear();
  record_write(t);
  DrawingDataAdress(1);
  return true;
}

bool CopyOrMove(int32_t id, uint8_t found, const CommandEntry& entry) {
  // The group command insists on a group; the others take a group or a single element.
  if (entry.kind == Kind::Group ? found != kGroupAnswer
                               : !(IsSingleElement(found) || found == kGroupAnswer))
    return false;
  // The source is marked after the placement has started, so its address is noted before the paste
  // buffer is filled.
  const int32_t address = GetIndentJel();
  if (!ElementToPaste(found)) return false;
  BuiltinToolbarId = id;
  if (entry.operation == Operation::Copy) {
    PastePlaceStart(kCopyPlacement);
    ModificationMark(address, 0, 1, 1);
  } else {
    PastePlaceStart(kMovePlacement);
    // Set for a move but not for a copy. The command step resets it to 0 at each pick, so an
    // earlier move leaves nothing behind.
    ReturnCommandId = id;
    ModificationMark(address, 2, 1, 1);
  }
  return true;
}

// Kind 1 is a single element and 2 a group; 0 refuses the pick. Pictures are refused here although
// they can be copied and moved.
bool Rotate(int32_t id, uint8_t found, const CommandEntry& entry) {
  int32_t kind = 0;
  if (found == kGroupAnswer) kind = 2;
  else if (entry.kind != Kind::Group && IsSingleElement(found) && found != REC_PICTURE) kind = 1;
  if (!kind || (entry.kind == Kind::Group && kind != 2)) return false;
  BuiltinToolbarId = id;
  RotateCommandStart(kind);
  ModificationMark(GetIndentJel(), 2, 1, 1);
  return true;
}

// The group goes through the paste buffer and is placed again mirrored, while the source remains
// in the drawing. The frame is read first because its reference point and third value are needed
// to turn the copy.
void MirrorGroup() {
  double frame[4] = {}, reference[3] = {};
  DbElemFrameGet(frame, reference);
  DbEFromDrawToPaste();
  PasteRotate(reference[0], reference[1], reference[2]);
  // The mark is set on the copy, so the paste buffer is selected just for this call.
  DrawingDataAdress(0);
  PasteCopyMark();
  DrawingDataAdress(1);
  ResetLevel0();
  // Opened once the copy is ready and before it is placed, which makes the mirrored group one undo
  // step.
  CommandTypeChange();
  ScreenON();
  PastePlaceDraw(1, kMirrorMode, 1);
  ScreenOFF();
  // The second pass repeats the placement for the virtual display with 0 as its last argument
  // where the first has 1, so the two calls cannot be exchanged.
  if (Host()->VirtualDisplayOn) {
    VirtON();
    PastePlaceDraw(1, kMirrorMode, 0);
    ScreenOFF();
  }
  DrawingDataAdress(1);
}

// Single elements are mirrored in the work area and then written as a new record. Types without a
// case, such as pictures, return false and nothing is written.
bool Mirror(uint8_t found, const CommandEntry& entry) {
  if (found == kGroupAnswer) {
    if (entry.kind != Kind::Group && entry.kind != Kind::Any) return false;
    MirrorGroup();
    return true;
  }
  if (entry.kind == Kind::Group) return false;
  BaseState& s = State();
  CommandTypeChange();
  switch (found) {
    case REC_POLYLINE: case REC_FILLED_POLYLINE: MirrorPolyline(); break;
    case REC_ARC: case REC_FILLED_ARC: MirrorArc(); break;
    case REC_ELLIPSE: case REC_FILLED_ELLIPSE: MirrorEllipse(); break;
    case REC_TEXT: MirrorText(); break;
    case REC_SYMBOL: case REC_POINT_SYMBOL: {
      // The mirroring works through pointers, so position and angle are changed in local copies
      // and stored back together.
      double x = s.SymbolPosition[0], y = s.SymbolPosition[1], angle = s.SymbolAngle;
      MirrorPointAngle(&x, &y, &angle);
      s.SymbolPosition[0] = x;
      s.SymbolPosition[1] = y;
      s.SymbolAngle = angle;
      ResetLevel0();
      break;
    }
    default:
      return false;
  }
  // The source stays: the mirror image is a new record.
  record_write(found);
  DrawWorkByType(found);
  return true;
}

int32_t PictureResizeStep();

// Replaces the pick command by a queue of its own: a point with the picture frame as rubber band,
// the escape handling, and the step that writes the new frame.
void PictureResizeCommand() {
  ProcessClear();
  PressedToolBar(kResizeId);
  ProcessParam(kResizeId);
  ProcessItem(Point, rubber_picture, kResizePrompt, nullptr, 0);
  ProcessItem(EscapeCommandProcessing, nullptr, 0, nullptr, 0);
  ProcessItem(PictureResizeStep, nullptr, 0, nullptr, 0);
}

int32_t PictureResizeStep() {
  // No point was given, so the command ends with the picture unchanged.
  if (State().PointStatus != 1) {
    ProcessClear();
    return CommandProcessing();
  }
  // The rubber band left the new frame in the work area; the delete must not lose it.
  const PictureBlock frame = State().Picture;
  // Address and frame are both secured before the delete, which overwrites the work area and is
  // followed by a write that may fail.
  const int32_t old = GetIndentJel();
  CommandTypeChange();
  DeleteNextRecord();
  State().Picture = frame;
  // The resized picture is written to the active layer.
  SetWriteLayer(ActiveLayerGet());
  set_draw_maszk(1);
  if (record_write(REC_PICTURE) <= 0) UndeleteIdentified(old);
  else BitmapDraw(3);
  // Starts picking again, so several pictures can be resized in a row.
  CreateModAttribCommand(kResizeId);
  return CommandProcessing();
}

// Prepares the point history for the rubber band: the reference point goes into the second pair
// and the opposite corner into the first. A reference of (10, 20) with a size of 30 by 40 gives
// (40, 60).
bool Resize(uint8_t found) {
  if (found != REC_PICTURE) return false;
  BaseState& s = State();
  const PictureBlock p = s.Picture;
  s.PointHistory[2] = p.refX;
  s.PointHistory[3] = p.refY;
  s.PointHistory[0] = p.refX + p.width;
  s.PointHistory[1] = p.refY + p.height;
  PictureResizeCommand();
  return true;
}

// Rearming clears the process queue. It must be left out when copy, move, rotate or resize has
// just queued its own steps there.
int32_t Finish(bool rearm, int32_t id) {
  if (rearm) CreateModAttribCommand(id);
  HourGlassOff();
  return CommandProcessing();
}

// Runs after each pick: identifies the element, lets a module answer first, then carries out the
// operation from the table. Each way out has to switch the hourglass off again.
int32_t ModAttribCommandStep() {
  HourGlassOn();
  ReturnCommandId = 0;
  if (State().PointStatus != 1) {
    ProcessClear();
    HourGlassOff();
    return CommandProcessing();
  }
  // The id was stored by CreateModAttribCommand when the pick was queued.
  const int32_t id = Process().Parameter;
  const CommandEntry* entry = SpecOf(id);
  if (!entry) {
    ProcessClear();
    HourGlassOff();
    return CommandProcessing();
  }
  const uint8_t found = Identify(entry->kind);
  // Called even when nothing was found, with a type of 0. An answer of 1 means handled and the
  // same command is offered again; 0 or less continues with the built-in operation.
  if (HostAttribCommandHook hook = Host()->AttribCommandHook) {
    const int32_t answer = hook(id, found);
    if (answer == 1) {
      HourGlassOff();
      CreateModAttribCommand(id);
      return CommandProcessing();
    }
    if (answer > 1) {
      // The module has taken the command over.
      HourGlassOff();
      // The process is left as the module set it up; clearing or rearming here would destroy the
      // command it started.
      return 0;
    }
  }
  bool done = false;
  bool rearm = true;
  if (found) {
    switch (entry->operation) {
      case Operation::SetAttrib: done = SetAttrib(id, found); break;
      case Operation::TakeAttrib: done = TakeAttrib(id, found); break;
      case Operation::Delete: done = Delete(id, found, *entry); break;
      case Operation::Mirror: done = Mirror(found, *entry); break;
      case Operation::Copy:
      case Operation::Move:
        done = CopyOrMove(id, found, *entry);
        // On success the placement command owns the queue. A refused pick keeps this command
        // running so the user can try again.
        rearm = !done;
        break;
      case Operation::Rotate:
        done = Rotate(id, found, *entry);
        rearm = !done;
        break;
      case Operation::Resize:
        done = Resize(found);
        rearm = !done;
        break;
      case Operation::None: break;
    }
  }
  // Covers both an empty pick and an element the operation refused.
  if (!done) MessageBeep(MB_OK);
  return Finish(rearm, id);
}

}  // namespace
}  // namespace drawcmd

using namespace drawcmd;

// Called at the start and again by the step itself, which is how one command serves pick after
// pick until it is ended.
TARVO_EXPORT void CreateModAttribCommand(int32_t commandId) {
  ProcessClear();
  PressedToolBar(commandId);
  ProcessParam(commandId);
  // A mirror command shows a reference line while the point is being chosen; the others have no
  // rubber band.
  ProcessItem(Point, IsMirrorId(commandId) ? rubber_ref_line : nullptr, kPickPrompt, nullptr,
              kPickFlag);
  ProcessItem(EscapeCommandProcessing, nullptr, 0, nullptr, 0);
  ProcessItem(ModAttribCommandStep, nullptr, 0, nullptr, 0);
  Host()->CommandMenuBits = MenuBitsOf(commandId);
}

TARVO_EXPORT int32_t CallElementCommandHook(int32_t address) {
  HostIntIntHook hook = Host()->ElementCommandHook;
  // Without a hook the answer is 0, so Delete goes on by itself.
  return hook ? hook(address) : 0;
}
