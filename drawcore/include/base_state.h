// `BaseState`: the base state record of Drawcore32 (host record field BaseStateRecord).
// Its first 12256 bytes are the system state image saved whole to the state file and
// read by every module at fixed offsets, so it is packed and each field sits where
// the modules expect it (asserted below); the point input's run-time state follows the
// image. Pointer slots stay 32-bit fields written as 0 and never trusted when read;
// the live pointers are kept beside it in `BaseStateLive` under the same names.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "grafik_record.h"
#include "user_state.h"

#pragma pack(push, 1)

// One level of the user transformation: origin in user units, clockwise angle in
// degrees.
struct [[gnu::packed]] UserTransformEntry {
  double x;
  double y;
  double angle;
};

// Up to four nested placements; a deeper level is given in the coordinates of the
// level above it.
struct [[gnu::packed]] UserTransform {
  int32_t level;                       // 0..3, the level the element transforms apply
  UserTransformEntry entries[4];
};
static_assert(sizeof(UserTransform) == 100);

// The ortho frame taken as one value.
struct [[gnu::packed]] OrthoFrame {
  int32_t on;
  int32_t viewTurned;                  // with on: the window shows the frame axis-parallel
  double gridStepX;
  double gridStepY;
  double originX;
  double originY;
  double angle;                        // degrees, counterclockwise
};
static_assert(sizeof(OrthoFrame) == 48);

// The general print values: copies, page offset on the paper (millimetres), page scale
// and the black-print flag, and the two background-layer print options. The printing
// deliverables take them as their working copies when a print starts and write them
// back when the print dialog ends; the print add-on lives for one command only, so the
// values live here.
struct [[gnu::packed]] PrintViewValues {
  int32_t copies;
  int32_t paperX, paperY;
  double rateX, rateY;
  int32_t blackText;
  int32_t viewBackLayer;     // the view's background-layer option
  int32_t printBackLayer;    // the host's background-layer print option
};
// From the start one copy, no offset, scale 1 and colours.
inline constexpr PrintViewValues kPrintViewDefaults{1, 0, 0, 1.0, 1.0, 0, 0, 0};

struct [[gnu::packed]] BaseState {
  // The system state: whether it is saved at exit, and whether the drawing was shown
  // before the main window got its first size (when 0 at start-up the drawing starts
  // unchanged).
  int32_t StateSaveFlag;
  uint8_t Reserved0004[4];
  int32_t DrawingShown;
  char PageName[21];                   // plan page of the drawing, empty for none
  char ModuleName[21];                 // "RAJZ"
  char BlockFileName[29];              // "TarvoWin.Blk"

  // The ortho frame: the rotated user system of point input and of the turned view;
  // its origin is also the grid origin in the turned view. Its parts lie apart, so
  // code takes it as one value through OrthoOf / SetOrtho below.
  int32_t OrthoOn;
  int32_t OrthoAxesShown;              // the axes of the ortho frame are drawn
  int32_t OrthoViewTurned;             // with OrthoOn: the window shows the frame axis-parallel
  int32_t GridOn;                      // the grid points are drawn
  int32_t CaptureDistance;             // capture distance of point input in pixels
  int32_t OrthoFollowsLastPoint;       // the frame's origin moves to each new input point
  // The construction flag word: 2 outline, 4 fill of the closed shapes the arc, ellipse
  // and polygon commands build.
  int32_t ConstructionFlags;
  int32_t ZoomHistoryIndex;
  uint8_t PointMod;                    // current point mode, 0..11
  uint8_t PointStatus;                 // 1 point, 2 end, 3 cancelled, 200 right button, 101..106 menu
  uint8_t Reserved0117[3];
  // What the output primitives paint with: the raster operation (13 copy pen, 16 erase
  // in the background colour, 6 invert).
  uint8_t DrawMode;
  int32_t PolarDisplay;                // coordinates shown as distance and angle
  int32_t BaseAxesShown;               // the axes of the drawing origin are drawn
  uint8_t Reserved0129;
  double GridStepX;
  double GridStepY;
  double OrthoOriginX;
  double OrthoOriginY;
  double OrthoAngle;                   // degrees, counterclockwise

  // The view: window pixels, the paper in user units, user units per pixel and the
  // visible user rectangle.
  int32_t WindowRect[4];               // left, top, right, bottom
  double DrawingExtent[4];             // x min, y min, x max, y max
  double WindowProportion;             // pixel width / pixel height
  double YXScaleRatio;                 // y scale / x scale
  double XScale;
  double YScale;
  double ViewRect[4];                  // x min, y min, x max, y max
  // The main window as the last layout saw it: client rectangle, then the window
  // rectangle in screen coordinates; the average character cell of the system fixed
  // font, which the status line panels are measured in. Run-time: a state file
  // never brings them back.
  int32_t MainClientRect[4];
  int32_t MainWindowRect[4];
  int32_t CharacterCell[2];            // width, height

  UserTransform Transform;
  double ParallelDistance;             // parallel capture distance in user units

  // Insertion point and angle of the work-area symbol.
  double SymbolPosition[2];
  double SymbolAngle;

  // The point history, newest first: current, previous, the one before, oldest.
  double PointHistory[8];

  // The measurement store: eight distance and eight angle values with their labels,
  // the last measured values and the slots they went to.
  double DistanceValues[8];
  double AngleValues[8];
  char DistanceNames[8][32];
  char AngleNames[8][32];
  double CurrentDistance;
  double CurrentAngle;
  int32_t CurrentDistanceSlot;
  int32_t CurrentAngleSlot;

  // The element work area.
  LineAttrib ElementLineAttrib;
  int32_t PointCount;
  double PointList[MAX_WORK_POINTS][2];
  int32_t InputPointCount;
  double InputPointList[MAX_WORK_POINTS][2];
  ArcBlock Arc;
  LineAttrib LineAttribSetting;
  int32_t LineStandard;                // 1..6, negative when changed after it was taken
  LineAttrib LineStandards[6];
  char TextCharacters[MAX_TEXT_CHARS];
  int32_t CharacterCount;
  double TextPosition[2];
  TextAttrib ElementTextAttrib;
  TextAttrib TextAttribSetting;
  int32_t TextStandard;
  TextAttrib TextStandards[6];
  BrushAttrib BrushAttribSetting;
  BrushAttrib ElementBrushAttrib;
  SymbolAttrib PointSymbolAttribSetting;
  SymbolAttrib SymbolAttribSetting;
  SymbolAttrib ElementSymbolAttrib;
  DimensionStyle DimensionStyleSetting;
  int32_t DimensionStandard;
  DimensionStyle DimensionStandards[6];

  // The block header of the paste buffer: thirteen '#', the block text, its frame
  // (the paste frame), the unit and its factor, a further text; the paste factors
  // follow it (x, y; negative mirrors).
  char BlockMarks[13];
  char BlockText[50];
  double PasteFrame[4];                // x min, y min, x max, y max
  char BlockUnit[3];
  double BlockUnitFactor;
  char BlockNote[50];
  double PasteFactors[2];

  int32_t PolygonSides;
  // The construction commands' division count (2 to 64); a state file that never held
  // one gives 0 here, and the commands then start from 2.
  int32_t DivisionCount;
  uint8_t Reserved11502[9];
  // Values of the construction dialogs, kept between runs (100, 100, 0, 0, 360 and
  // 22.5 from the system defaults).
  double ConstructionValues[6];
  double ZoomHistory[6][4];            // x min, x max, y min, y max
  int32_t ScreenPenWidths[8];

  int32_t GrafikType;
  int32_t MaximumAddress;              // 268435455; kept from memory when loaded
  char AccentTableName[15];           // the accent conversion's table, "CWI_1250.klp" when empty
  uint8_t Reserved11806[4];
  uint32_t GroupHeaderBuffer;          // pointer slot, written as 0
  uint32_t GroupItemArea;              // pointer slot, written as 0
  int32_t GroupEndLength;
  PictureBlock Picture;
  int32_t LayerDialogPosition[2];      // in the main window's client area

  // The colours in use (COLORREF), indexed by an element's colour index; index 32
  // reaches the highlight colour right after them.
  uint32_t ColorsInUse[32];
  uint32_t HighlightColor;
  uint32_t BackLightColor;             // COLORREF of the layers shown in the background
  // 1 while the output is the screen view, 0 while an off-screen output is prepared:
  // only the screen view draws background layers in the back-light colour.
  int32_t BackgroundRedraw;
  uint32_t MarkColor;                  // 0x808000 from the defaults
  uint8_t Reserved12096[4];
  uint32_t BackgroundColor;            // COLORREF of the drawing background
  uint32_t PreviewBackgroundColor;
  uint32_t StatusBackgroundColor;      // COLORREF of the status line panels
  uint32_t StatusTextColor;
  int32_t TextEntryPosition[2];        // the text entry dialog, in the main window's client area
  int32_t DialogPosition[2];           // one more remembered dialog position

  EllipseBlock Ellipse;
  // Capture options of point input: existing point, midpoint, perpendicular,
  // intersection, circle centre, tangent, parallel, main direction, grid.
  int32_t CaptureOptions[9];
  int32_t FullContentDrag;             // block placement drags the whole content
  uint8_t Reserved12232[24];

  // Run-time only, after the saved image: the point input's own state.
  int32_t RightButtonMode;
  int32_t PointInputRunning;
  double CursorUser[2];                // last cursor position in user units
  int32_t CursorPixel[2];              // and in pixels of the window
  int32_t CursorKind;                  // 11 cross with corner brackets
  int32_t RelativPointInput;
  PrintViewValues PrintView;
  uint8_t RuntimeReserved[24];
};

#pragma pack(pop)

static_assert(SYSTEM_STATE_IMAGE_SIZE == 12256);
static_assert(offsetof(BaseState, RightButtonMode) == SYSTEM_STATE_IMAGE_SIZE);
static_assert(sizeof(PrintViewValues) == 40);
static_assert(offsetof(BaseState, DrawingShown) == 8);
static_assert(offsetof(BaseState, PageName) == 12);
static_assert(offsetof(BaseState, ModuleName) == 33);
static_assert(offsetof(BaseState, BlockFileName) == 54);
static_assert(offsetof(BaseState, OrthoOn) == 83);
static_assert(offsetof(BaseState, OrthoViewTurned) == 91);
static_assert(offsetof(BaseState, OrthoFollowsLastPoint) == 103);
static_assert(offsetof(BaseState, ConstructionFlags) == 107);
static_assert(offsetof(BaseState, PointMod) == 115);
static_assert(offsetof(BaseState, DrawMode) == 120);
static_assert(offsetof(BaseState, GridStepX) == 130);
static_assert(offsetof(BaseState, OrthoAngle) == 162);
static_assert(offsetof(BaseState, WindowRect) == 170);
static_assert(offsetof(BaseState, DrawingExtent) == 186);
static_assert(offsetof(BaseState, WindowProportion) == 218);
static_assert(offsetof(BaseState, XScale) == 234);
static_assert(offsetof(BaseState, YScale) == 242);
static_assert(offsetof(BaseState, ViewRect) == 250);
static_assert(offsetof(BaseState, MainClientRect) == 282);
static_assert(offsetof(BaseState, Transform) == 322);
static_assert(offsetof(BaseState, SymbolPosition) == 430);
static_assert(offsetof(BaseState, SymbolAngle) == 446);
static_assert(offsetof(BaseState, PointHistory) == 454);
static_assert(offsetof(BaseState, DistanceValues) == 518);
static_assert(offsetof(BaseState, AngleValues) == 582);
static_assert(offsetof(BaseState, DistanceNames) == 646);
static_assert(offsetof(BaseState, AngleNames) == 902);
static_assert(offsetof(BaseState, CurrentDistance) == 1158);
static_assert(offsetof(BaseState, DivisionCount) == 11498);
static_assert(offsetof(BaseState, ElementLineAttrib) == 1182);
static_assert(offsetof(BaseState, PointCount) == 1194);
static_assert(offsetof(BaseState, PointList) == 1198);
static_assert(offsetof(BaseState, InputPointCount) == 5294);
static_assert(offsetof(BaseState, InputPointList) == 5298);
static_assert(offsetof(BaseState, Arc) == 9394);
static_assert(offsetof(BaseState, LineAttribSetting) == 9458);
static_assert(offsetof(BaseState, LineStandard) == 9470);
static_assert(offsetof(BaseState, TextCharacters) == 9546);
static_assert(offsetof(BaseState, CharacterCount) == 9674);
static_assert(offsetof(BaseState, TextPosition) == 9678);
static_assert(offsetof(BaseState, ElementTextAttrib) == 9694);
static_assert(offsetof(BaseState, TextAttribSetting) == 9746);
static_assert(offsetof(BaseState, TextStandards) == 9802);
static_assert(offsetof(BaseState, BrushAttribSetting) == 10114);
static_assert(offsetof(BaseState, ElementBrushAttrib) == 10130);
static_assert(offsetof(BaseState, SymbolAttribSetting) == 10182);
static_assert(offsetof(BaseState, ElementSymbolAttrib) == 10218);
static_assert(offsetof(BaseState, DimensionStyleSetting) == 10254);
static_assert(offsetof(BaseState, DimensionStandards) == 10410);
static_assert(offsetof(BaseState, BlockMarks) == 11322);
static_assert(offsetof(BaseState, PasteFrame) == 11385);
static_assert(offsetof(BaseState, PasteFactors) == 11478);
static_assert(offsetof(BaseState, ConstructionValues) == 11511);
static_assert(offsetof(BaseState, GrafikType) == 11783);
static_assert(offsetof(BaseState, MaximumAddress) == 11787);
static_assert(offsetof(BaseState, AccentTableName) == 11791);
static_assert(offsetof(BaseState, GroupHeaderBuffer) == 11810);
static_assert(offsetof(BaseState, GroupItemArea) == 11814);
static_assert(offsetof(BaseState, GroupEndLength) == 11818);
static_assert(offsetof(BaseState, Picture) == 11822);
static_assert(offsetof(BaseState, LayerDialogPosition) == 11944);
static_assert(offsetof(BaseState, ColorsInUse) == 11952);
static_assert(offsetof(BaseState, HighlightColor) == 12080);
static_assert(offsetof(BaseState, BackLightColor) == 12084);
static_assert(offsetof(BaseState, BackgroundRedraw) == 12088);
static_assert(offsetof(BaseState, BackgroundColor) == 12100);
static_assert(offsetof(BaseState, PreviewBackgroundColor) == 12104);
static_assert(offsetof(BaseState, StatusBackgroundColor) == 12108);
static_assert(offsetof(BaseState, StatusTextColor) == 12112);
static_assert(offsetof(BaseState, TextEntryPosition) == 12116);
static_assert(offsetof(BaseState, DialogPosition) == 12124);

inline OrthoFrame OrthoOf(const BaseState& s) {
  return OrthoFrame{s.OrthoOn,   s.OrthoViewTurned, s.GridStepX, s.GridStepY,
                    s.OrthoOriginX, s.OrthoOriginY, s.OrthoAngle};
}
inline void SetOrtho(BaseState& s, const OrthoFrame& o) {
  s.OrthoOn = o.on;
  s.OrthoViewTurned = o.viewTurned;
  s.GridStepX = o.gridStepX;
  s.GridStepY = o.gridStepY;
  s.OrthoOriginX = o.originX;
  s.OrthoOriginY = o.originY;
  s.OrthoAngle = o.angle;
}

// The fields keep the byte offsets of the saved image, so an array field may be
// misaligned: code copies the window rectangle out whole instead of keeping a pointer
// into the record.
inline std::array<int32_t, 4> WindowRectOf(const BaseState& s) {
  std::array<int32_t, 4> r;
  std::memcpy(r.data(), s.WindowRect, sizeof r);
  return r;
}

// The live pointers of the pointer slots above.
struct BaseStateLive {
  uint8_t* GroupHeaderBuffer;
  uint8_t* GroupItemArea;
};

#define MAXIMUM_RECORD_ADDRESS 268435455
