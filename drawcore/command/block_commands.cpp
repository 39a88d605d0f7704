// The block commands of the drawing window: the window is spanned with two points, its
// elements are collected into the paste buffer relative to a reference point and listed
// in the modification list, and the follow-up command saves, places, turns or deletes
// them. The paste placement command at their end also places the element copies and
// the clipboard paste.
#include "block_commands.h"
#include "placement_commands.h"

#include <cstring>
#include <vector>

#include "../base/base_messages.h"
#include "../base/context.h"
#include "../database/database.h"
#include "block_file.h"
#include "block_place.h"
#include "command_sequencer.h"
#include "element_commands.h"
#include "coordinates.h"
#include "db_elem.h"
#include "drawing_commands.h"
#include "drawing_settings.h"
#include "identify.h"
#include "../database/line_geometry.h"
#include "output_targets.h"
#include "paste_buffer.h"
#include "point_input.h"
#include "record_api.h"
#include "record_render.h"
#include "rubber_bands.h"
#include "selection_lists.h"
#include "toolbar_state.h"
#include "undo.h"
#include "user_state.h"
#include "user_transform.h"
#include "window_commands.h"
#include "../base/base.h"
#include "command.h"
#include "designation_internal.h"
#include "../render/render.h"

// Two corner points open each window command, and the steps queued behind them collect the paste
// buffer and start whatever comes next. Control moves through the process queue: a step either
// goes on with CommandProcessing or ends the run with ProcessClear, and the command type travels
// along as the process parameter. Points are not passed between steps but read back from the point
// history, so the number of points taken since the window decides which entries are its corners.
// BlockWindowCommand leads to CreateGrafikBlokk, which starts the saving, placing or rotating
// command; placements end in PastePlaceCommand, which starts the command again.
BlokkFrame BlokkRubberFrame = {};
// RotateCommandStart notes here the parameter of the process it replaces, and PastePlaceCommand
// reads it after a move or a rotation to choose which command to start again.
int32_t ReturnCommandId = 0;

using drawbase::Host;
using drawbase::State;

namespace drawcmd {
namespace {

constexpr int32_t kPromptFirstCorner = 37;
constexpr int32_t kPromptSecondCorner = 38;
constexpr int32_t kPromptReference = 27;
constexpr int32_t kPromptPlace = 28;
constexpr int32_t kPromptAngle = 48;
constexpr int32_t kPromptCentre = 49;
constexpr int32_t kBlockLoadButton = 323;
constexpr int32_t kCopyButton = 324;
constexpr int32_t kRepeatedPasteButton = 368;
constexpr int32_t kHeaderSize = 156;
// A step the user may answer relative to the current point.
constexpr int32_t kRelativeToCurrentBit = 0x10;
// The step hook of the host runs from the first step on.
constexpr int32_t kFirstPointTakenBit = 0x100;
// The clipboard paste placed with its stored angle; 101 comes from the paste of a
// module.
constexpr int32_t kUserAnglePaste = 10;
constexpr int32_t kModulePaste = 101;
constexpr int32_t kPlaceOnce = 1;

struct Pt {
  double x;
  double y;
};

// Index 0 is the point taken last and higher indexes go back in time; x and y lie side by side, so
// index 2 reads entries 4 and 5.
Pt History(int index) {
  const BaseState& s = State();
  return Pt{s.PointHistory[2 * index], s.PointHistory[2 * index + 1]};
}

// The value ends up in BuiltinToolbarId, which PastePlaceCommand later compares with the copy
// button 324. A type outside the list gives 0.
int32_t ToolbarOf(int32_t type) {
  switch (type) {
    case BLOCK_SAVE: return 322;
    case BLOCK_COPY: return 324;
    case BLOCK_MOVE: return 325;
    case BLOCK_DELETE: return 326;
    case BLOCK_ROTATE: return 327;
    case BLOCK_STRETCH: return 512;
    case BLOCK_MIRROR: return 328;
    default: return 0;
  }
}

void PressBuiltin() { PressedToolBar(BuiltinToolbarId); }

// Into the ortho frame and back: frame coordinates are R(-angle)(p - origin).
Pt IntoOrtho(Pt p, const OrthoFrame& o) {
  // The origin is taken off before the turn, so the turn itself needs no shift; OutOfOrtho turns
  // back first and then adds the origin. With angle 0 and origin (10, 5) the point (12, 9) becomes
  // (2, 4) and returns as (12, 9).
  double x = p.x - o.originX, y = p.y - o.originY;
  const double zero = 0.0, angle = o.angle;
  UserPointTransz(&x, &y, &zero, &zero, &angle);
  return Pt{x, y};
}

Pt OutOfOrtho(Pt p, const OrthoFrame& o) {
  double x = p.x, y = p.y;
  const double ox = o.originX, oy = o.originY, angle = -o.angle;
  UserPointTransz(&x, &y, &ox, &oy, &angle);
  return Pt{x, y};
}

// Sorts each axis by itself, so whichever diagonal was drawn, a becomes the lower left and b the
// upper right corner: (8, 2) and (3, 6) become (3, 2) and (8, 6).
void Order(Pt& a, Pt& b) {
  if (a.x > b.x) {
    const double t = a.x;
    a.x = b.x;
    b.x = t;
  }
  if (a.y > b.y) {
    const double t = a.y;
    a.y = b.y;
    b.y = t;
  }
}

void HeaderFrameSet(double x1, double y1, double x2, double y2) {
  BaseState& s = State();
  s.PasteFrame[0] = x1;
  s.PasteFrame[1] = y1;
  s.PasteFrame[2] = x2;
  s.PasteFrame[3] = y2;
}

// The block header cleared, with the unit of the drawing.
void HeaderReset() {
  BaseState& s = State();
  // The clear starts at BlockMarks and runs on over the fields behind it, the frame and the text
  // included, so it has to come before HeaderFrameSet.
  std::memset(s.BlockMarks, 0, kHeaderSize);
  const DrawingSettings* d = Host()->DrawingSettingsRecord;
  // Without a settings record the unit and its factor stay zero.
  if (!d) return;
  std::memcpy(s.BlockUnit, d->UnitText, sizeof s.BlockUnit);
  s.BlockUnitFactor = d->UnitFactor;
}

// Starts a follow-up command without letting its ProcessClear draw the marked
// elements unhighlighted; the list stays marked while the follow-up runs.
template <typename Start>
void FollowUp(Start start) {
  ModificationRedraw(1);
  Host()->CommandRedrawHook = nullptr;
  start();
  Host()->CommandRedrawHook = ModificationRedraw;
}

// The delete calls that follow take no address, so the identified element, the indent address and
// the record cursor must agree on the element meant.
void MakeCurrent(int32_t address) {
  drawdb::SetIdentified(address, 0);
  SetIndentJel(address);
  set_record_adress(address);
}

// The source elements of a move, rotation or stretch go once they were placed anew.
void ModifiedElementsDelete() {
  const int32_t count = GetModificationNumber();
  // The addresses are gathered before the first delete, so that the walk through the modification
  // list is over when records start to go.
  std::vector<int32_t> addresses;
  for (int32_t i = 0; i < count; ++i) {
    int32_t address = 0;
    int8_t flags = 0;
    if (!GetNextModification(&address, &flags)) break;
    addresses.push_back(address);
  }
  DrawingDataAdress(1);
  for (int32_t address : addresses) {
    if (address <= 0) continue;
    const uint8_t type = get_record_type(address);
    MakeCurrent(address);
    // A group start goes with DbEDelFromDraw, any other record is deleted singly.
    if (type == REC_GROUP_START) DbEDelFromDraw(251);
    else DeleteNextRecord();
  }
  // The hook goes before the list is reset, because the marked elements it would redraw have just
  // been deleted.
  Host()->CommandRedrawHook = nullptr;
  ModificationListaReset();
}

// The paste buffer placed into the drawing at the level-0 transformation, on the
// screen and into the virtual display.
using PlaceProc = int32_t (*)(int32_t mask, int32_t mode, int32_t write);
// False when the drawing refused a record.
bool PlacePaste(double x, double y, double angle, int32_t mode, PlaceProc place = PastePlaceDraw) {
  ScreenON();
  // Level 0 carries the whole placement; the place procedure gets no coordinates of its own.
  SetTranszform(0, &x, &y, &angle);
  DrawingDataAdress(0);
  // This pass writes the records into the drawing. The virtual display pass below is told not to
  // write, otherwise each element would be stored twice.
  const int32_t refused = place(1, mode, 1);
  ScreenOFF();
  if (Host()->VirtualDisplayOn) {
    // The placement may have taken the view angle off the level.
    SetTranszform(0, &x, &y, &angle);
    VirtON();
    DrawingDataAdress(0);
    place(1, mode, 0);
  }
  // Callers go on with drawing records, so the address is left on the drawing and not on the paste
  // buffer.
  DrawingDataAdress(1);
  return refused == 0;
}

}  // namespace

// Opens PlacePaste to other units, which may bring their own place procedure; false again means
// that a record was refused.
bool PlacePasteAt(double x, double y, double angle, int32_t mode,
                  int32_t (*place)(int32_t mask, int32_t mode, int32_t write)) {
  return PlacePaste(x, y, angle, mode, place);
}

}  // namespace drawcmd

using namespace drawcmd;

// Queues the two corners and the steps after them and returns at once; the work happens when the
// steps run. The point mode set here is undone by RestorePointModeStep, after both corners are in.
TARVO_EXPORT void BlockWindowCommand(int32_t type) {
  ProcessClear();
  BuiltinToolbarId = ToolbarOf(type);
  PressBuiltin();
  SetWindowPointMod();
  ProcessParam(type);
  // For mirroring the two points are shown as an axis, not as a rectangle.
  const bool mirror = type == BLOCK_MIRROR;
  ProcessItem(Point, mirror ? MirrorAxisRubberFirst : nullptr, kPromptFirstCorner, nullptr, 0);
  ProcessItem(WindowCommandEscape, nullptr, 0, nullptr, 0);
  ProcessItem(Point, mirror ? MirrorAxisRubberSecond : rubber_rect, kPromptSecondCorner, nullptr, 0);
  ProcessItem(WindowCommandEscape, nullptr, 0, nullptr, 0);
  ProcessItem(RestorePointModeStep, nullptr, 0, nullptr, 0);
  ProcessItem(CreateGrafikBlokk, nullptr, 0, nullptr, 0);
}

TARVO_EXPORT int32_t RestorePointModeStep(void) {
  SetOldWindowPointMod();
  return CommandProcessing();
}

TARVO_EXPORT int32_t CreateGrafikBlokk(void) {
  ApplDllVezMu* host = Host();
  BaseState& s = State();
  HourGlassOn();
  const int32_t parameter = Process().Parameter;
  // The continue parameter leaves the point mode alone; the other parameters restore it here.
  if (parameter != BLOCK_MODULE_CONTINUE) SetOldWindowPointMod();
  // The collection runs at factor 1 in both directions. The saved factors are put back at the end,
  // on the failing path as well, so an earlier block scale survives this command.
  const double factors[2] = {s.PasteFactors[0], s.PasteFactors[1]};
  s.PasteFactors[0] = 1.0;
  s.PasteFactors[1] = 1.0;
  HeaderReset();
  // Both module parameters collect exactly as a save does and differ only in what happens
  // afterwards.
  const bool module = parameter == BLOCK_MODULE_COLLECT || parameter == BLOCK_MODULE_CONTINUE;
  const int32_t type = module ? BLOCK_SAVE : parameter;

  // Without an accepted point nothing is collected and the process ends.
  if (s.PointStatus != 1) {
    ProcessClear();
  } else {
    if (type == BLOCK_DELETE) {
      set_draw_maszk(0);
      CommandTypeChange();
    }
    // Only the two window corners exist so far, so the second one also serves as reference point;
    // saving and rotating collect again once the real reference is known.
    MadeGrafikBlokkParam(type, 1);
    if (parameter == BLOCK_MODULE_COLLECT) {
      ProcessClear();
    } else if (parameter == BLOCK_MODULE_CONTINUE) {
      ModificationRedraw(1);
    } else {
      switch (type) {
        case BLOCK_SAVE: FollowUp([] { BlockSaveCommand(); }); break;
        case BLOCK_COPY:
        case BLOCK_MOVE:
        case BLOCK_STRETCH: FollowUp([type] { PastePlaceStart(type); }); break;
        case BLOCK_ROTATE: FollowUp([] { RotateCommandStart(0); }); break;
        // Deleting starts over immediately, so the user can span the next window without choosing
        // the command again.
        case BLOCK_DELETE: BlockWindowCommand(BLOCK_DELETE); break;
        // Mirroring needs no further point: the collected copy is placed here, once with writing
        // and once for the virtual display, and the command starts anew.
        case BLOCK_MIRROR:
          CommandTypeChange();
          DrawingDataAdress(0);
          PasteCopyMark();
          set_draw_maszk(1);
          ScreenON();
          DrawingDataAdress(0);
          PastePlaceDraw(1, BLOCK_MIRROR, 1);
          ScreenOFF();
          if (host->VirtualDisplayOn) {
            VirtON();
            DrawingDataAdress(0);
            PastePlaceDraw(1, BLOCK_MIRROR, 0);
          }
          DrawingDataAdress(1);
          BlockWindowCommand(BLOCK_MIRROR);
          break;
        default: ProcessClear(); break;
      }
      // Set after the follow-up has started. PastePlaceCommand takes state 1 back to 0 when it
      // finishes, while the 2 of a copy outlasts it.
      if (type == BLOCK_MOVE || type == BLOCK_ROTATE || type == BLOCK_STRETCH) host->PastePlaceState = 1;
      else if (type == BLOCK_COPY) host->PastePlaceState = 2;
    }
  }
  HourGlassOff();
  s.PasteFactors[0] = factors[0];
  s.PasteFactors[1] = factors[1];
  return CommandProcessing();
}

// With useLastTwo the corners are the last two points and the second is also the reference.
// Otherwise three points count, the reference being the last: corners (0, 0) and (10, 5) with
// reference (4, 2) give the header frame -4, -2, 6, 3.
TARVO_EXPORT void MadeGrafikBlokkParam(int32_t type, int32_t useLastTwo) {
  BaseState& s = State();
  Pt c1 = useLastTwo ? History(1) : History(2);
  Pt c2 = useLastTwo ? History(0) : History(1);
  Pt ref = History(0);
  const OrthoFrame o = OrthoOf(s);

  if (o.on) {
    // The corners are sorted along the turned axes and then taken back. Sorted as user points they
    // could yield the other diagonal, hence a different rectangle.
    Pt t1 = IntoOrtho(c1, o), t2 = IntoOrtho(c2, o);
    const Pt tr = IntoOrtho(ref, o);
    Order(t1, t2);
    // The rubber band turns the frame into the ortho frame itself: it keeps the frame
    // in frame coordinates, while the collection and the stretch take user points.
    BlokkRubberFrame = BlokkFrame{t1.x, t1.y, t2.x, t2.y, tr.x, tr.y};
    if (type != BLOCK_STRETCH) HeaderFrameSet(t1.x - tr.x, t1.y - tr.y, t2.x - tr.x, t2.y - tr.y);
    c1 = OutOfOrtho(t1, o);
    c2 = OutOfOrtho(t2, o);
  } else {
    Order(c1, c2);
    BlokkRubberFrame = BlokkFrame{c1.x, c1.y, c2.x, c2.y, ref.x, ref.y};
  }
  // A stretch keeps its header frame in user coordinates even with ortho on, in line with the
  // points it hands to the collection.
  if (!o.on || type == BLOCK_STRETCH) HeaderFrameSet(c1.x - ref.x, c1.y - ref.y, c2.x - ref.x, c2.y - ref.y);

  // Address 0 selects the paste buffer, whose layers are emptied, and address 1 the drawing, from
  // which MadePaste then collects.
  DrawingDataAdress(0);
  grafik_layers_clear();
  DrawingDataAdress(1);
  MadePaste(&c1.x, &c1.y, &c2.x, &c2.y, &ref.x, &ref.y, type, 3);
  DrawingDataAdress(1);
  // Kept in user coordinates, unlike the rubber frame, which may be in the ortho frame.
  BlokkNyujtStruct = BlokkFrame{c1.x, c1.y, c2.x, c2.y, ref.x, ref.y};
}

TARVO_EXPORT void BlockSaveCommand(void) {
  ProcessClear();
  PressBuiltin();
  SetWindowPointMod();
  ProcessItem(Point, nullptr, kPromptReference, nullptr, 0);
  ProcessItem(RestorePointModeStep, nullptr, 0, nullptr, 0);
  ProcessItem(EscapeCommandProcessing_Blokk, nullptr, 0, nullptr, 0);
  ProcessItem(BlockSaveStep, nullptr, 0, nullptr, 0);
}

TARVO_EXPORT int32_t BlockSaveStep(void) {
  // The reference point has moved the window corners one place back in the history, so the block
  // is collected again with three points before it is written to the file.
  MadeGrafikBlokkParam(Process().Parameter, 0);
  SaveBlokkFile();
  return ProcessClear();
}

TARVO_EXPORT void PastePlaceStart(int32_t type) {
  ProcessClear();
  PressBuiltin();
  ProcessParam(type);
  ProcessItem(Point, rubber_paste, kPromptPlace, nullptr, 0);
  // A move and a stretch still have marked source elements, so they get the escape step that the
  // other block commands with sources use.
  const bool sourceGoes = type == BLOCK_MOVE || type == BLOCK_STRETCH;
  ProcessItem(sourceGoes ? EscapeCommandProcessing_Blokk : EscapeCommandProcessing, nullptr, 0, nullptr, 0);
  ProcessItem(PastePlaceCommand, nullptr, 0, nullptr, 0);
  ApplDllVezMu* host = Host();
  if (type != BLOCK_COPY) host->CommandMenuBits |= kFirstPointTakenBit;
  host->InteractionBits |= kRelativeToCurrentBit;
}

TARVO_EXPORT void RotateCommandStart(int32_t kind) {
  // Must be read before ProcessClear and ProcessParam replace the process. Coming from the window
  // command it is BLOCK_ROTATE, which later starts the window command again.
  ReturnCommandId = Process().Parameter;
  ProcessClear();
  PressBuiltin();
  ProcessParam(BLOCK_ROTATE);
  CommandStepProc centre = kind == 1 ? ElementRotateCentreStep
                           : kind == 2 ? GroupRotateCentreStep
                                       : BlockRotateCentreStep;
  // The centre is asked for first and the angle point second, so PastePlaceCommand finds the
  // centre at history index 1.
  ProcessItem(Point, nullptr, kPromptCentre, nullptr, 0);
  ProcessItem(EscapeCommandProcessing_Blokk, nullptr, 0, nullptr, 0);
  ProcessItem(centre, nullptr, 0, nullptr, 0);
  ProcessItem(Point, rubber_paste, kPromptAngle, nullptr, 0);
  ProcessItem(EscapeCommandProcessing_Blokk, nullptr, 0, nullptr, 0);
  ProcessItem(PastePlaceCommand, nullptr, 0, nullptr, 0);
  Host()->CommandMenuBits |= kFirstPointTakenBit;
}

// Collects the window again with the centre as reference, so that the buffer turns about its own
// origin.
TARVO_EXPORT int32_t BlockRotateCentreStep(void) {
  MadeGrafikBlokkParam(Process().Parameter, 0);
  return CommandProcessing();
}

// Fills the buffer with one element instead of a window. An address that is not positive or a type
// outside the list leaves the emptied buffer empty.
TARVO_EXPORT int32_t ElementRotateCentreStep(void) {
  const int32_t address = GetIndentJel();
  DrawingDataAdress(0);
  grafik_layers_clear();
  DrawingDataAdress(1);
  const uint8_t t = address > 0 ? get_record_type(address) : 0;
  const bool movable = t == REC_POINT_SYMBOL || t == REC_SYMBOL || t == REC_POLYLINE ||
                       t == REC_FILLED_POLYLINE || t == REC_ARC || t == REC_FILLED_ARC ||
                       t == REC_TEXT || t == REC_ELLIPSE || t == REC_FILLED_ELLIPSE;
  if (movable) {
    set_record_adress(address);
    record_data_read(t);
    const Pt centre = History(0);
    // The shift puts the centre on the buffer origin: with centre (30, 20) the point (35, 20) is
    // stored as (5, 0).
    const double x = -centre.x, y = -centre.y, angle = 0.0;
    SetTranszform(0, &x, &y, &angle);
    drawdb::TransformWorkAreaByType(t);
    // The record was read from the drawing and shifted in the work area; switching the address
    // makes the write go to the buffer.
    DrawingDataAdress(0);
    record_write(t);
    DrawingDataAdress(1);
  }
  return CommandProcessing();
}

TARVO_EXPORT int32_t GroupRotateCentreStep(void) {
  const int32_t address = GetIndentJel();
  if (address > 0 && get_record_type(address) == REC_GROUP_START) {
    set_record_adress(address);
    record_data_read(REC_GROUP_START);
    double frame[4] = {}, reference[3] = {};
    DbElemFrameGet(frame, reference);
    const Pt centre = History(0);
    // The way from the centre to the reference point of the group: reference (12, 7) and centre
    // (10, 10) shift the buffer by (2, -3).
    const double dx = reference[0] - centre.x, dy = reference[1] - centre.y;
    DbEFromDrawToPaste();
    PasteRotate(dx, dy, 0.0);
  }
  return CommandProcessing();
}

TARVO_EXPORT int32_t PastePlaceCommand(void) {
  ApplDllVezMu* host = Host();
  const BaseState& s = State();
  HourGlassOn();
  if (s.PointStatus != 1) {
    ProcessClear();
  } else {
    int32_t type = Process().Parameter;
    if (type == kModulePaste) type = kUserAnglePaste;
    CommandTypeChange();
    const bool sourceGoes = type == BLOCK_MOVE || type == BLOCK_ROTATE || type == BLOCK_STRETCH;
    DrawingDataAdress(1);
    // Taken before anything is placed; when the drawing refuses a record, RecordsFromDelete
    // removes what was written from here on.
    const int32_t placedFrom = get_record_adress(1001);

    Pt origin = History(0);
    double angle = 0.0;
    int32_t mode = type;
    if (type == BLOCK_ROTATE) {
      const Pt centre = History(1);
      double direction = 0.0;
      // The direction is worked out from both points before the centre replaces the last point as
      // the place of insertion.
      drawgeo::ket_pont_iranyszoge(&origin.x, &origin.y, &centre.x, &centre.y, &direction);
      angle = -direction;
      origin = centre;
    } else if (type == kUserAnglePaste) {
      angle = drawbase::UserValues().BlokkRotation;
      mode = 1;
    }
    DrawingDataAdress(0);
    set_draw_maszk(1);
    // Needed when the sources stay in the drawing beside their copies.
    if (!sourceGoes) PasteCopyMark();
    // The new elements are written before the sources go, so that a drawing without
    // room for all of them keeps its sources and drops the part that was written.
    const bool placed = PlacePaste(origin.x, origin.y, angle, mode);
    if (sourceGoes) {
      if (placed) ModifiedElementsDelete();
      else RecordsFromDelete(placedFrom);
      WindowRedraw();
    }

    switch (type) {
      case BLOCK_COPY: {
        // The frame stays the rubber band of every further copy.
        const int32_t placing = host->PastePlaceState;
        host->CommandRedrawHook = nullptr;
        PastePlaceStart(BLOCK_COPY);
        host->CommandRedrawHook = ModificationRedraw;
        host->PastePlaceState = placing;
        break;
      }
      case kUserAnglePaste: {
        PastePlaceStart(kPlaceOnce);
        const double zero = 0.0, stored = drawbase::UserValues().BlokkRotation;
        SetTranszform(0, &zero, &zero, &stored);
        // PastePlaceStart has set parameter 1; this puts the type back, so the next click again
        // uses the stored angle.
        ProcessParam(kUserAnglePaste);
        break;
      }
      case BLOCK_MOVE:
        if (ReturnCommandId != 0) CreateModAttribCommand(ReturnCommandId);
        else BlockWindowCommand(BLOCK_MOVE);
        break;
      case BLOCK_ROTATE:
        if (ReturnCommandId != BLOCK_ROTATE) CreateModAttribCommand(ReturnCommandId);
        else BlockWindowCommand(BLOCK_ROTATE);
        break;
      case BLOCK_DELETE:
      case BLOCK_STRETCH: BlockWindowCommand(type); break;
      default: ProcessClear(); break;
    }
  }
  if (BuiltinToolbarId != kCopyButton && BuiltinToolbarId != kRepeatedPasteButton &&
      host->PastePlaceState == 1)
    host->PastePlaceState = 0;
  HourGlassOff();
  return CommandProcessing();
}

// The frame passed in is already relative to the reference point, hence the zero reference.
TARVO_EXPORT void SetBlokkRubberSize(double x1, double y1, double x2, double y2) {
  BlokkRubberFrame = BlokkFrame{x1, y1, x2, y2, 0.0, 0.0};
}

TARVO_EXPORT void SetBlokkNyujtStruct(const double* six) {
  if (!six) return;
  BlokkNyujtStruct = BlokkFrame{six[0], six[1], six[2], six[3], six[4], six[5]};
}
