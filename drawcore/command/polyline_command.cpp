// The polyline command: points collect in the input point list, each new segment is
// drawn as it comes, and the polyline is written as one record when the user finishes
// it, closes it, repeats a point or fills the list. The end of an input asks how to go
// on: the point-input floating menu answers with its entries, else "BoxLineEnd".
#include <cmath>

#include "../base/base_messages.h"
#include "../base/context.h"
#include "command_sequencer.h"
#include "db_elem.h"
#include "drawing_commands.h"
#include "drawing_commands_internal.h"
#include "line_draw.h"
#include "message_box.h"
#include "point_input.h"
#include "point_mouse.h"
#include "record_api.h"
#include "record_render.h"
#include "rubber_bands.h"
#include "shape_builders.h"
#include "toolbar_state.h"
#include "undo.h"
#include "rounding_dialog.h"
#include "../base/base.h"
#include "command.h"

using drawbase::Host;
using drawbase::State;

namespace drawcmd {
namespace {

constexpr int32_t kContinuedPolylineId = 642;
// The list is written as it reaches this many points; the polyline goes on in a new
// record that starts at the last point written.
constexpr int32_t kPolylineFullCount = 255;
constexpr double kSamePoint = 0.0001;
constexpr int32_t kCommandEndedMessage = 114;
constexpr uint32_t kPolylineMenuBits = 0x80000001u;
constexpr int32_t kFirstPointTakenBit = 0x100;
constexpr int32_t kRelativeToCurrentBit = 0x10;
constexpr int32_t kStartAtMouseBit = 0x2;

// Answers of the floating menu and of "BoxLineEnd".
constexpr int32_t kMenuRemoveLast = 101;
constexpr int32_t kMenuClose = 102;
constexpr int32_t kMenuCloseFinish = 103;
constexpr int32_t kMenuCloseFinishNew = 104;
constexpr int32_t kMenuFinishNew = 105;
constexpr int32_t kMenuDiscardNew = 106;
constexpr int32_t kBoxCloseGoOn = 1102;
constexpr int32_t kBoxCloseFinishNew = 1104;
constexpr int32_t kBoxFinishNew = 1105;
constexpr int32_t kBoxDiscardNew = 1107;

enum class Next { GoOn, NewPolyline, End, Cancel };

int32_t Count() {
  const int32_t n = State().InputPointCount;
  return n < 0 ? 0 : (n > MAX_WORK_POINTS ? MAX_WORK_POINTS : n);
}

void ListPoint(int32_t index, double* x, double* y) {
  const BaseState& s = State();
  *x = s.InputPointList[index][0];
  *y = s.InputPointList[index][1];
}

void Append(double x, double y) {
  BaseState& s = State();
  const int32_t n = Count();
  if (n >= MAX_WORK_POINTS) return;
  s.InputPointList[n][0] = x;
  s.InputPointList[n][1] = y;
  s.InputPointCount = n + 1;
}

void WorkLineFromList() {
  ResetWorkLine();
  LineFromPufferToLine();
}

// The unfinished polyline drawn (mask 1) or erased (mask 0) with the current line.
void ListDraw(int32_t mask) {
  if (Count() < 2) return;
  WorkLineFromList();
  set_draw_maszk(mask);
  DrawWorkElement(LineDrawScreen);
  set_draw_maszk(1);
}

void DrawLastSegment() {
  const int32_t n = Count();
  if (n < 2) return;
  double x1, y1, x2, y2;
  ListPoint(n - 2, &x1, &y1);
  ListPoint(n - 1, &x2, &y2);
  ResetWorkLine();
  TwoPointWorkLine(&x1, &y1, &x2, &y2);
  set_draw_maszk(1);
  DrawWorkElement(LineDrawScreen);
}

// Writes the polyline when it has a segment, and empties the list.
void WritePolyline() {
  if (Count() >= 2) {
    WorkLineFromList();
    SetWriteLayer(ActiveLayerGet());
    CommandTypeChange();
    record_write(REC_POLYLINE);
    set_draw_maszk(1);
    DrawWorkElement(LineDrawScreen);
  }
  ClearInputPointList();
}

void Close() {
  if (Count() < 2) return;
  double x, y;
  ListPoint(0, &x, &y);
  Append(x, y);
  DrawLastSegment();
}

// The input goes on from the list's last point.
void CurrentPointToLast() {
  const int32_t n = Count();
  if (n == 0) return;
  BaseState& s = State();
  double x, y;
  ListPoint(n - 1, &x, &y);
  s.PointHistory[0] = x;
  s.PointHistory[1] = y;
}

Next RemoveLast() {
  const int32_t n = Count();
  if (n < 2) {
    MessageBeep(MB_OK);
    return Next::GoOn;
  }
  ListDraw(0);
  State().InputPointCount = n - 1;
  ListDraw(1);
  CurrentPointToLast();
  return Next::GoOn;
}

Next PointEntered() {
  const BaseState& s = State();
  const double x = s.PointHistory[0], y = s.PointHistory[1];
  const int32_t before = Count();
  if (before > 0) {
    double px, py;
    ListPoint(before - 1, &px, &py);
    // The same point again finishes the polyline without it.
    if (std::fabs(x - px) <= kSamePoint && std::fabs(y - py) <= kSamePoint) {
      WritePolyline();
      return Next::NewPolyline;
    }
  }
  Append(x, y);
  if (Count() >= kPolylineFullCount) {
    // A full record is written and the polyline goes on in the next one from the same
    // point, so that no segment is lost between the two.
    WritePolyline();
    Append(x, y);
    return Next::GoOn;
  }
  DrawLastSegment();
  return Next::GoOn;
}

Next MenuAnswer(int32_t answer) {
  switch (answer) {
    case POINT_RESULT_CANCEL:
      return Next::Cancel;
    case kMenuRemoveLast:
      return RemoveLast();
    case kMenuClose:
      Close();
      return Next::GoOn;
    case kMenuCloseFinish:
      Close();
      WritePolyline();
      return Next::End;
    case kMenuCloseFinishNew:
      Close();
      WritePolyline();
      return Next::NewPolyline;
    case kMenuFinishNew:
      WritePolyline();
      return Next::NewPolyline;
    case kMenuDiscardNew:
      ListDraw(0);
      ClearInputPointList();
      return Next::NewPolyline;
    default:
      return Next::GoOn;
  }
}

Next BoxAnswer(int32_t answer) {
  switch (answer) {
    case kBoxCloseGoOn:
      return MenuAnswer(kMenuClose);
    case kBoxCloseFinishNew:
      return MenuAnswer(kMenuCloseFinishNew);
    case kBoxFinishNew:
      return MenuAnswer(kMenuFinishNew);
    case kBoxDiscardNew:
      return MenuAnswer(kMenuDiscardNew);
    case IDOK:
      return Next::GoOn;
    default:
      return Next::Cancel;
  }
}

INT_PTR CALLBACK PolylineEndBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      const auto count = static_cast<int32_t>(lParam);
      EnableWindow(GetDlgItem(dialog, kBoxCloseGoOn), count > 2);
      EnableWindow(GetDlgItem(dialog, kBoxCloseFinishNew), count > 2);
      EnableWindow(GetDlgItem(dialog, kBoxFinishNew), count > 1);
      // The point and attribute buttons belong to the continuation of a polyline.
      for (int id : {1005, 1006, 2100}) ShowWindow(GetDlgItem(dialog, id), SW_HIDE);
      return TRUE;
    }
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      switch (id) {
        case IDOK:
        case kBoxCloseGoOn:
        case kBoxCloseFinishNew:
        case kBoxFinishNew:
        case kBoxDiscardNew:
          EndDialog(dialog, id);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
        default:
          return FALSE;
      }
    }
    default:
      return FALSE;
  }
}

void CommandEnds() {
  ApplDllVezMu* host = Host();
  MessageLine(kCommandEndedMessage, host->BaseResourceInstance);
  ProcessClear();
  host->PastePlaceState = 0;
}

}  // namespace

int32_t PolylineEndBox(int32_t count) {
  ApplDllVezMu* host = Host();
  const INT_PTR answer = DialogBoxParamA(host->BaseResourceInstance, "BoxLineEnd", host->MainWindowHandle,
                                         PolylineEndBoxProc, static_cast<LPARAM>(count));
  return answer < 0 ? 0 : static_cast<int32_t>(answer);
}

}  // namespace drawcmd

using namespace drawcmd;

TARVO_EXPORT void PolylineCommand(void) {
  const int32_t n = Count();
  if (BuiltinToolbarId == kContinuedPolylineId && n < 2) {
    if (n == 0) TangentLineCommand();
    if (n == 1) TangentLineSteps();
    return;
  }
  ProcessClear();
  PressedToolBar(BuiltinToolbarId);
  ApplDllVezMu* host = Host();
  if (n == 0) {
    ProcessItem(Point, rubber_no, 3, nullptr, 0);
  } else {
    ProcessItem(Point, rubber_single_line, 4, nullptr, 0);
    host->CommandMenuBits |= kFirstPointTakenBit;
    host->InteractionBits |= kRelativeToCurrentBit;
  }
  ProcessItem(PolylineStep, nullptr, 0, nullptr, 0);
  host->CommandMenuBits = static_cast<int32_t>(static_cast<uint32_t>(host->CommandMenuBits) | kPolylineMenuBits);
}

TARVO_EXPORT int32_t PolylineStep(void) {
  const uint8_t status = State().PointStatus;
  Next next;
  if (status == POINT_RESULT_POINT) {
    next = PointEntered();
  } else if (status == POINT_RESULT_END) {
    WritePolyline();
    next = Next::End;
  } else if (FloatingOption()) {
    next = MenuAnswer(status);
  } else if (Count() >= 2) {
    next = BoxAnswer(PolylineEndBox(Count()));
  } else {
    next = Next::Cancel;
  }

  switch (next) {
    case Next::GoOn:
      CurrentPointToLast();
      PolylineCommand();
      break;
    case Next::NewPolyline:
      PolylineCommand();
      Host()->InteractionBits |= kStartAtMouseBit;
      break;
    case Next::Cancel:
      ListDraw(0);
      ClearInputPointList();
      CommandEnds();
      break;
    case Next::End:
      CommandEnds();
      break;
  }
  return CommandProcessing();
}
