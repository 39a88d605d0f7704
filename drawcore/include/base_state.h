// `BaseState`: the base state record of Drawcore32 (host record field BaseStateRecord).
// Its first 12256 bytes are the system state image saved whole to the state file, so
// it is packed at that size. Pointer slots stay 32-bit fields written as 0 and never
// trusted when read; the live pointers are kept beside it in `BaseStateLive` under
// the same names. Ranges named Reserved belong to fields that other units own; they
// fill them in place without moving anything.
#pragma once

#include <cstddef>
#include <cstdint>

#include "grafik_record.h"

#pragma pack(push, 1)

// One level of the user transformation: origin in user units, clockwise angle in
// degrees.
struct UserTransformEntry {
  double x;
  double y;
  double angle;
};

// Up to four nested placements; a deeper level is given in the coordinates of the
// level above it.
struct UserTransform {
  int32_t level;                       // 0..3, the level the element transforms apply
  UserTransformEntry entries[4];
};
static_assert(sizeof(UserTransform) == 100);

struct OrthoFrame {
  int32_t on;
  int32_t viewTurned;                  // with on: the window shows the frame axis-parallel
  double gridStepX;
  double gridStepY;
  double originX;
  double originY;
  double angle;                        // degrees, counterclockwise
};
static_assert(sizeof(OrthoFrame) == 48);

struct BaseState {
  uint8_t Reserved0000[8];             // system state save flag
  // 1 from the system defaults: the drawing is shown even before the main window got
  // its first size.
  int32_t DrawingShown;
  uint8_t Reserved0012[103];           // names, view and drawing mode
  uint8_t PointMod;                    // current point mode, 0..11
  uint8_t PointStatus;                 // 1 point, 2 end, 3 cancelled, 200 right button, 101..106 menu
  uint8_t Reserved0117[4];             // right-button mode
  int32_t PolarDisplay;                // coordinates shown as distance and angle
  int32_t BaseAxesShown;               // the axes of the drawing origin are drawn
  int32_t OrthoAxesShown;              // the axes of the ortho frame are drawn
  uint8_t Reserved0133[12];            // user transformation, grid and origin following flags
  int32_t GridOn;                      // the grid points are drawn
  uint8_t Reserved0149[51];            // display flags

  // The ortho frame: the rotated user system of point input and of the turned view;
  // its origin is also the grid origin in the turned view.
  OrthoFrame Ortho;
  // Capture options of point input: existing point, midpoint, perpendicular,
  // intersection, circle centre, tangent, parallel, main direction, grid.
  int32_t CaptureOptions[9];

  // The view: window pixels, user units per pixel, the visible user rectangle and the
  // paper in user units.
  int32_t WindowRect[4];               // left, top, right, bottom
  double WindowProportion;
  double YXScaleRatio;                 // y scale / x scale
  double XScale;
  double YScale;
  double ViewRect[4];                  // x min, y min, x max, y max
  double DrawingExtent[4];             // x min, y min, x max, y max
  int32_t ScreenPenWidths[8];
  int32_t BackgroundRedraw;
  int32_t ZoomHistoryIndex;
  double ZoomHistory[6][4];            // x min, x max, y min, y max

  UserTransform Transform;

  // Capture settings of point input besides its option flags: the parallel distance in
  // user units and the capture distance in pixels.
  double ParallelDistance;
  int32_t CaptureDistance;

  uint8_t Reserved0740[354];           // point-input run state and cursor positions

  // The point history, newest first: current, previous, the one before, oldest.
  double PointHistory[8];

  // The element work area.
  double SymbolPosition[2];
  double SymbolAngle;
  LineAttrib ElementLineAttrib;
  int32_t PointCount;
  double PointList[MAX_WORK_POINTS][2];
  int32_t InputPointCount;
  double InputPointList[MAX_WORK_POINTS][2];
  ArcBlock Arc;
  LineAttrib LineAttribSetting;
  char TextCharacters[MAX_TEXT_CHARS];
  int32_t CharacterCount;
  double TextPosition[2];
  TextAttrib ElementTextAttrib;
  TextAttrib TextAttribSetting;
  BrushAttrib BrushAttribSetting;
  BrushAttrib ElementBrushAttrib;
  SymbolAttrib PointSymbolAttribSetting;
  uint8_t Reserved9790[324];           // line and text standards (9802 + 52 k)
  SymbolAttrib SymbolAttribSetting;
  SymbolAttrib ElementSymbolAttrib;
  double PasteFrame[4];
  double PasteFactors[2];

  uint8_t Reserved10234[1376];         // dimension style, block header

  // The main window as the last layout saw it: client rectangle, then the window
  // rectangle in screen coordinates; the average character cell of the system fixed
  // font, which the status line panels are measured in.
  int32_t MainClientRect[4];
  int32_t MainWindowRect[4];
  int32_t CharacterCell[2];            // width, height

  // What the output primitives paint with: the raster operation of the draw mode (13
  // copy pen, 16 erase in the background colour, 6 invert) and the colours in use
  // (COLORREF), indexed by an element's colour index; index 32 reaches the highlight
  // colour.
  uint8_t DrawMode;
  uint32_t ColorsInUse[32];
  uint32_t HighlightColor;

  int32_t GrafikType;
  int32_t MaximumAddress;              // 268435455; kept from memory when loaded
  uint8_t Reserved11791[19];
  uint32_t GroupHeaderBuffer;          // pointer slot, written as 0
  uint32_t GroupItemArea;              // pointer slot, written as 0
  int32_t GroupEndLength;
  PictureBlock Picture;
  EllipseBlock Ellipse;

  uint8_t Reserved12004[80];           // draw mode and the colours in use
  uint32_t BackLightColor;             // COLORREF of the layers shown in the background
  uint8_t Reserved12088[12];
  uint32_t BackgroundColor;            // COLORREF of the drawing background
  uint8_t Reserved12104[4];            // preview background colour
  uint32_t StatusBackgroundColor;      // COLORREF of the status line panels
  uint32_t StatusTextColor;
  uint8_t Reserved12116[140];
};

#pragma pack(pop)

static_assert(sizeof(BaseState) == 12256);
static_assert(offsetof(BaseState, DrawingShown) == 8);
static_assert(offsetof(BaseState, PointMod) == 115);
static_assert(offsetof(BaseState, BaseAxesShown) == 125);
static_assert(offsetof(BaseState, OrthoAxesShown) == 129);
static_assert(offsetof(BaseState, GridOn) == 145);
static_assert(offsetof(BaseState, Ortho) == 200);
static_assert(offsetof(BaseState, CaptureOptions) == 248);
static_assert(offsetof(BaseState, PolarDisplay) == 121);
static_assert(offsetof(BaseState, WindowRect) == 284);
static_assert(offsetof(BaseState, WindowProportion) == 300);
static_assert(offsetof(BaseState, YXScaleRatio) == 308);
static_assert(offsetof(BaseState, XScale) == 316);
static_assert(offsetof(BaseState, ViewRect) == 332);
static_assert(offsetof(BaseState, DrawingExtent) == 364);
static_assert(offsetof(BaseState, ScreenPenWidths) == 396);
static_assert(offsetof(BaseState, BackgroundRedraw) == 428);
static_assert(offsetof(BaseState, ZoomHistoryIndex) == 432);
static_assert(offsetof(BaseState, ZoomHistory) == 436);
static_assert(offsetof(BaseState, Transform) == 628);
static_assert(offsetof(BaseState, ParallelDistance) == 728);
static_assert(offsetof(BaseState, CaptureDistance) == 736);
static_assert(offsetof(BaseState, PointHistory) == 1094);
static_assert(offsetof(BaseState, SymbolPosition) == 1158);
static_assert(offsetof(BaseState, PointList) == 1198);
static_assert(offsetof(BaseState, InputPointList) == 5298);
static_assert(offsetof(BaseState, Arc) == 9394);
static_assert(offsetof(BaseState, TextCharacters) == 9470);
static_assert(offsetof(BaseState, ElementTextAttrib) == 9618);
static_assert(offsetof(BaseState, PointSymbolAttribSetting) == 9754);
static_assert(offsetof(BaseState, SymbolAttribSetting) == 10114);
static_assert(offsetof(BaseState, PasteFactors) == 10218);
static_assert(offsetof(BaseState, MainClientRect) == 11610);
static_assert(offsetof(BaseState, MainWindowRect) == 11626);
static_assert(offsetof(BaseState, CharacterCell) == 11642);
static_assert(offsetof(BaseState, DrawMode) == 11650);
static_assert(offsetof(BaseState, ColorsInUse) == 11651);
static_assert(offsetof(BaseState, HighlightColor) == 11779);
static_assert(offsetof(BaseState, MaximumAddress) == 11787);
static_assert(offsetof(BaseState, GroupHeaderBuffer) == 11810);
static_assert(offsetof(BaseState, GroupItemArea) == 11814);
static_assert(offsetof(BaseState, Picture) == 11822);
static_assert(offsetof(BaseState, Ellipse) == 11944);
static_assert(offsetof(BaseState, BackLightColor) == 12084);
static_assert(offsetof(BaseState, BackgroundColor) == 12100);
static_assert(offsetof(BaseState, StatusBackgroundColor) == 12108);
static_assert(offsetof(BaseState, StatusTextColor) == 12112);

// The live pointers of the pointer slots above.
struct BaseStateLive {
  uint8_t* GroupHeaderBuffer;
  uint8_t* GroupItemArea;
};

#define MAXIMUM_RECORD_ADDRESS 268435455
