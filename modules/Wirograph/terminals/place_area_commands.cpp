// The mounting place area commands on the circuit page.
#include "terminals/place_area_commands.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "command_sequencer.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "logical/logical_page.h"
#include "message_box.h"
#include "plans/mounting_places.h"
#include "plans/place_dialogs.h"
#include "line_draw.h"
#include "point_input.h"
#include "point_input_state.h"
#include "raster/wires/raster_point_input.h"
#include "record_render.h"
#include "rubber_bands.h"
#include "moduleentry/module_boxes.h"
#include "stores/places.h"
#include "stores/project_state.h"
#include "terminals/place_areas.h"
#include "toolbar_state.h"
#include "window_redraw.h"
#include "raster/wires/raster_symbols.h"
#include "wirograph.h"
#include "work_area.h"
#include "ui/wirograph_command_ids.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kPageCommand = IDM_WIROGRAPH_PAGE_MOUNTING_PLACE;
constexpr int kWindowCommand = IDM_WIROGRAPH_NAME_WINDOW;
constexpr int kIdentifierCommand = IDM_WIROGRAPH_PLACE_IDENTIFIER;
constexpr int kTurnCommand = IDM_WIROGRAPH_PLACE_NAME_ROTATE;
constexpr int kPromptFirstCorner = 573;
constexpr int kPromptSecondCorner = 574;
constexpr int kPromptIdentifier = 578;
constexpr int kPromptTurn = 349;
constexpr int kDoneMessage = 114;
constexpr int kStatusPoint = 1;
constexpr int kStatusEscape = 200;

enum IdentifierStart { kFromCommand = 1, kFromWindow = 2, kFromPage = 3 };
int identifierStart = kFromCommand;

// The field's places, read when the module's start has not read them.
bool PlaceChosen() {
  if (Places().count == 0) PlacesRead(CurrentFieldState().placeNumber, CurrentFieldState().placeMark);
  return SelectMountingPlaceBox(ModuleMainWindow()) != 0;
}

int PlaceAddressChosen() { return Places().currentPlace * 100 + Places().selectionMark; }


// The name window's rubber band: the rectangle of the two corners on the raster, drawn
// inverting so that the next draw takes it away.
struct AreaRubberBand {
  bool shown = false;
  double points[10] = {};
};
AreaRubberBand& AreaRubber() {
  static AreaRubberBand band;
  return band;
}

void AreaRubberDraw() {
  const LineAttrib line = PlaceAreaOutlineLine();
  set_draw_maszk(2);
  SetLine(&line, 5, AreaRubber().points);
  LineDraw(1);
  set_draw_maszk(1);
}

// The position markers at the page's identifiers while the identifier commands run,
// drawn inverting: shown once, hidden once.
bool markersShown = false;
void MarkersShow(bool show) {
  if (show == markersShown) return;
  PlaceIdentifierMarkersDraw(2);
  markersShown = show;
}

// The window drawn again from the drawing loses the inverted markers: shown ones are
// inverted back on.
void Redraw() {
  const bool shown = markersShown;
  WindowRedraw();
  markersShown = false;
  MarkersShow(shown);
}

void IdentifierStepStart() {
  ProcessClear();
  raster::StartRasterPointInput(nullptr, kPromptIdentifier, ModuleResourceInstance(), 1, 0);
  ProcessItem(SzerhelyAzonositoHely, nullptr, 0, nullptr, 0);
  PressedToolBar(kIdentifierCommand);
  CommandProcessing();
}

// The point of the step just finished, as a cell; false without a point.
bool StepCell(int* column, int* row, int* status) {
  double history[8] = {};
  *status = GetPoint(history);
  ProcessClear();
  MessageLine(kDoneMessage, ModuleResourceInstance());
  if (*status != kStatusPoint) return false;
  PointToGridCell(history[0], history[1], column, row);
  return true;
}

}  // namespace

void SetPageMountingPlace() {
  PressedToolBar(kPageCommand);
  if (!PlaceChosen()) {
    EnabledToolBarAll();
    return;
  }
  const int page = PageOwnAddress();
  const int chosen = PlaceAddressChosen();
  for (int row = 0; row < logical::kLogicalRows; ++row)
    for (int column = 0; column < logical::kLogicalColumns; ++column)
      if (LogicalCellAddress(column, row) == page) {
        SetLogicalCellAddress(chosen, chosen / 100, chosen % 100, column, row, 0);
        if (IsDeviceSymbolCell(column, row, true)) DeviceSymbolPlaceUpdate(column, row);
      }
  AreaBordersRecompute(true);
  AutoNameSubPlace();
  Redraw();
  identifierStart = kFromPage;
  MarkersShow(true);
  IdentifierStepStart();
}

void NameWindowCommandStart() {
  PressedToolBar(kWindowCommand);
  if (!PlaceChosen()) {
    EnabledToolBarAll();
    return;
  }
  ProcessClear();
  AreaRubber().shown = false;
  raster::StartRasterPointInput(nullptr, kPromptFirstCorner, ModuleResourceInstance(), 1, 0);
  raster::StartRasterPointInput(SzerHelyRubber, kPromptSecondCorner, ModuleResourceInstance(), 1, 0);
  ProcessItem(SzerhelyNevAblak, nullptr, 0, nullptr, 0);
  PressedToolBar(kWindowCommand);
  CommandProcessing();
}

void PlaceIdentifierCommandStart() {
  identifierStart = kFromCommand;
  MarkersShow(true);
  IdentifierStepStart();
}

namespace {
void TurnStepStart() {
  ProcessClear();
  raster::StartRasterPointInput(nullptr, kPromptTurn, ModuleResourceInstance(), 1, 0);
  ProcessItem(SzerhelyNevForgat, nullptr, 0, nullptr, 0);
  PressedToolBar(kTurnCommand);
  CommandProcessing();
}
}  // namespace

void PlaceNameRotateCommandStart() {
  MarkersShow(true);
  TurnStepStart();
}

extern "C" TARVO_EXPORT void SzerHelyRubber(int32_t flags) {
  if (!(flags & 4) && !(flags & 2)) {
    GumiModHiba("030.015");
    return;
  }
  AreaRubberBand& band = AreaRubber();
  if ((flags & 4) && band.shown) {
    AreaRubberDraw();
    band.shown = false;
  }
  if (!(flags & 2)) return;
  rubber_no(0);
  const PointInputState* input = PointInputStateRecord();
  double a[2] = {input ? input->StartPoint[0] : 0, input ? input->StartPoint[1] : 0};
  double b[2] = {};
  GetRubPoint(b);
  raster::SnapToLogicalRaster(&a[0], &a[1]);
  raster::SnapToLogicalRaster(&b[0], &b[1]);
  const double points[10] = {a[0], a[1], b[0], a[1], b[0], b[1], a[0], b[1], a[0], a[1]};
  std::copy(std::begin(points), std::end(points), band.points);
  AreaRubberDraw();
  band.shown = true;
}

extern "C" TARVO_EXPORT int32_t SzerhelyNevAblak(void) {
  double history[8] = {};
  const int status = GetPoint(history);
  ProcessClear();
  MessageLine(kDoneMessage, ModuleResourceInstance());
  if (status != kStatusPoint) {
    // Escape goes back to the choice of the place; cancelling that ends the command.
    if (status == kStatusEscape) NameWindowCommandStart();
    else EnabledToolBarAll();
    return 0;
  }
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  PointToGridCell(history[2], history[3], &x1, &y1);
  PointToGridCell(history[0], history[1], &x2, &y2);
  NameWindowCellsOrder(&x1, &y1, &x2, &y2);
  if (NameWindowBorderCheck(x1, y1, x2, y2)) {
    ModuleErrorBox(129);
    NameWindowCommandStart();
    return 0;
  }
  const int place = Places().currentPlace, panel = Places().selectionMark;
  const int mode = NameWindowOverlapQuestion(place, panel, x1, y1, x2, y2);
  if (mode < 0) {
    NameWindowCommandStart();
    return 0;
  }
  MountingPlaceNameWindow(place, panel, x1, y1, x2, y2, mode);
  AreaDeviceSymbolsUpdate(x1, y1, x2, y2);
  AutoNameSubPlace();
  Redraw();
  identifierStart = kFromWindow;
  MarkersShow(true);
  IdentifierStepStart();
  return 0;
}

extern "C" TARVO_EXPORT int32_t SzerhelyAzonositoHely(void) {
  int column = 0, row = 0, status = 0;
  if (!StepCell(&column, &row, &status)) {
    MarkersShow(false);
    if (status == kStatusEscape && identifierStart == kFromWindow) {
      NameWindowCommandStart();
      return 0;
    }
    EnabledToolBarAll();
    return 0;
  }
  // The markers go while the identifiers change and come back at the new ones.
  const bool shown = markersShown;
  MarkersShow(false);
  if (PlaceIdentifierToggle(column, row) >= 0) Redraw();
  if (identifierStart == kFromCommand) {
    MarkersShow(shown);
    IdentifierStepStart();
  } else if (identifierStart == kFromWindow) {
    NameWindowCommandStart();
  } else {
    EnabledToolBarAll();
  }
  return 0;
}

extern "C" TARVO_EXPORT int32_t SzerhelyNevForgat(void) {
  int column = 0, row = 0, status = 0;
  if (!StepCell(&column, &row, &status)) {
    MarkersShow(false);
    EnabledToolBarAll();
    return 0;
  }
  if (IsPlaceIdentifierCell(column, row)) {
    PlaceIdentifierTurn(column, row);
    Redraw();
  } else {
    MessageBeep(0);
  }
  TurnStepStart();
  return 0;
}
