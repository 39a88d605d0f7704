// The state of the drawing output engine: the output device with its metrics and the
// print view working copies (`OutputState`), and the DXF writer (`DxfWriterState`).
// Each deliverable that compiles the engine in holds its own copy of both.
#pragma once

#include <cstdint>

#include "win32.h"

struct LinePatternRecord;

struct OutputState {
  HDC dc;                         // the printer device context every drawer writes to
  int16_t horzRes, vertRes;       // device pixels
  int32_t horzSize, vertSize;     // device millimetres
  double mmPerPixelX, mmPerPixelY;
  double clip[4];                 // x0, y0, x1, y1 in device pixels
  int32_t widths[8];              // device pixels of each line-width index
  double dashScale;
  // Working copies of the base's print view values, edited by the print dialogs.
  int32_t copies;
  int32_t paperX, paperY;         // page offset on the paper, millimetres
  double rateX, rateY;            // page scale
  int32_t blackText;              // 1: every line, fill and text in black
  int32_t abortFlag;
  HWND progressWindow;
  char printerName[80];
  COLORREF black;
  // The special line pattern walk.
  int32_t patternRestart;
  int32_t patternSegment;
  double patternPhase;            // millimetres into the current segment
  int32_t patternType;
  double patternEnd[2];           // device pixels where the last segment ended
  int32_t patternDecoration;
  COLORREF elementColor;
  // The copy's own fill of the work area's polygon, in place of the engine's; null: the
  // engine's own.
  void (*filledPolygon)(void);
};

extern OutputState OutputStateRecord;

#define DXF_LINE_BUFFER 5120
#define DXF_MAX_LAYERS 256
#define DXF_MAX_FONTS 64

struct DxfLayerEntry {
  char name[33];
  uint8_t flags;
  int32_t color;
};

struct DxfFontMapEntry {
  char face[40];
  uint8_t hasCharSet;
  int32_t charSet;
  uint8_t hasDistortionX;
  double distortionX;
  uint8_t hasDistortionY;
  double distortionY;
  int32_t newCharSet;
  int32_t hasNewCharSet;
  uint8_t hasNewFont;
  char newFont[40];
  uint8_t utf;
};

struct DxfTextStyle {
  uint8_t hasDistortionX;
  double distortionX;
  uint8_t hasDistortionY;
  double distortionY;
  int32_t convertCharSet;
  int32_t newCharSet;
  int32_t hasNewCharSet;
  uint8_t convert;
};

typedef void (*DxfContentCallback)(void);

struct DxfWriterState {
  int32_t release14;              // 1 R14, 0 R12
  int32_t widths;                 // 1: polyline widths and arc thickness are written
  int32_t skipHidden;
  int32_t skipBackground;
  double scale, offsetX, offsetY;
  double nyujt;                   // 1 / drawing scale
  double extents[4][2];           // EXTMIN, EXTMAX, LIMMIN, LIMMAX
  double widthTable[8];
  char templateFolder[261];
  char outputPath[261];
  HANDLE file;
  int32_t fileOpen;
  char line[DXF_LINE_BUFFER];
  int32_t handleP, handleH;
  int32_t seedPosition;           // -1 when the template had no handle seed line
  int32_t seedLength;
  int32_t countMode;
  int32_t counted;
  uint8_t layer;
  // Layers, colours and text styles.
  DxfLayerEntry layers[DXF_MAX_LAYERS];
  int32_t layerMap[DXF_MAX_LAYERS];
  int32_t layerCount;
  // Records per drawing colour on each drawing layer, counted by the counting walk: a
  // DXF layer takes the colour most of its elements have.
  int32_t layerColourCount[DXF_MAX_LAYERS][32];
  int32_t colorMap[32];
  double widthRatio, heightRatio, descenderRatio;
  DxfFontMapEntry fonts[DXF_MAX_FONTS];
  int32_t fontCount;
  DxfTextStyle styles[8];
  char fontMapPath[261];
  DxfContentCallback content;
  HWND progressWindow;
  int32_t spinner;
  char fileName[129];
  char folder[261];
  HINSTANCE texts;                // resource library of the module's texts 1002..1009
};

extern DxfWriterState DxfWriter;
