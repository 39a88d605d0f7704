// The drawing output engine: the drawing held by the graphic base printed on a printer
// device context (device, metrics and page walk; lines, special line patterns and
// fills; point symbols; texts; pictures) and written as a DXF file of release R12 or
// R14. A static library: every deliverable that prints or exports links its own copy.
#pragma once

#include <cstdint>

#include "grafik_record.h"
#include "output_state.h"
#include "win32.h"

struct ApplDllVezMu;

// The host record the engine reads: the deliverable's entry hands it over before the
// first print or export.
void SetOutputHostRecord(ApplDllVezMu* host);
ApplDllVezMu* OutputHostRecord(void);

// Output device and page render.
int32_t OpenPrintDevice(void);
HDC CreatePrinterDC(int32_t ask);
void RunPrinterSetup(void);
void ReadPrinterSettings(void);
void WritePrinterSettings(void);
BOOL CALLBACK AbortProc(HDC dc, int error);
// The progress bar of the progress window (`OutputState::progressWindow`) that the page
// walk moves; a window without one only gets its messages run.
#define OUTPUT_PROGRESS_BAR 2002
int32_t PrintErrorBox(HWND owner, int32_t textId, const char* argument, uint32_t flags);
// Base message 8, naming the printer the print dialog record names (else the default
// one): no printer to print on. The status line says it too.
void PrinterUnreachableBox(void);
// Base text 9 for a job whose document did not start, followed by what the printer said
// of it (the file that could not be made, the printer it was for, and why); the status
// line says its first line, or nothing, never an earlier print's place.
void PrintStartRefusedBox(HWND owner);
void SetupDeviceMetrics(void);
void UserToDevicePoint(const double* x, const double* y, double* dx, double* dy);
int32_t UserToDevicePixel(const double* x, const double* y, int32_t* dx, int32_t* dy);
void DeviceToUserPoint(int32_t dx, int32_t dy, double* x, double* y);
void RenderPageLayers(void);
void RenderCurrentRecord(int32_t type);
void RenderPageOnWhitePaper(void);
void FormatTwoNumbersIntoTemplate(char* out, const char* templ, double first, double second);
// The drawing colour of a colour index on the output device (black with black print).
COLORREF OutputColor(int32_t index);

// Lines, special line patterns and fills.
void DrawPolylineToDevice(void);
void DrawArcToDevice(void);
void DrawEllipseToDevice(void);
void FillHatchedPolygon(void);
// The fill of a copy that takes the work area's polygon as it stands: its points (at most
// 256) mapped to the device and filled at once, none dropped as near the next. A copy
// puts it into `OutputState::filledPolygon` to have every fill of the engine go through it.
constexpr int kFilledPolygonPoints = 256;
void FilledPolygonDraw(void);
void FillArcToDevice(void);
void FillEllipseToDevice(void);
void DrawSpecialPatternSegment(int type, HDC dc, const double* x0, const double* y0, const double* x1,
                               const double* y1);
void RestartSpecialPattern(void);
void RestartDashPattern(void);
// The fallback pattern "Unknown line!" that replaces a missing special line pattern.
const LinePatternRecord* UnknownLinePattern(void);

// Built-in point symbols.
void SymbolRecordToDevice(void);
void DrawPointSymbolToDevice(uint32_t kind, int number, int32_t lineType, int32_t color, int32_t width,
                             double sizeX, double sizeY);
void SymbolRecordToDxf(void);
void WritePointSymbolToDxf(int32_t kind, int32_t number, int32_t lineType, int32_t color, int32_t width,
                           const double* sizeX, const double* sizeY);

// Texts.
void DrawTextElementToDevice(void);
void DrawTextItem(double angle, int32_t x, int32_t y, double width, double height, const char* text,
                  int32_t length, uint8_t fontSlot);
void RotatePoint(double* x, double* y, const double* originX, const double* originY, const double* angle);
void TextAlignOffset(HDC dc, int32_t* x, int32_t* y, int32_t* cornerX, int32_t* cornerY, const double* offsetX,
                     const double* offsetY, const double* angle, int32_t alignment, const char* text,
                     int32_t length);

// Pictures.
void DrawPictureToDevice(void);

// DXF export run and framing. The run is true when the whole file stands in its place.
bool DxfExportRun(void);
// A job of many files: between the two, the character map's font table and the header
// and end templates are read by its first file only. The calls nest.
void DxfJobReadsBegin(void);
void DxfJobReadsEnd(void);
void DxfWriterInit(const char* folder, const char* outputPath, double nyujt);
void SetDxfTransform(double offsetX, double offsetY, double scale);
void SetDxfExtents(const double* extMin, const double* extMax, const double* limMin, const double* limMax);
void SetDxfLayer(uint8_t layer);
int32_t WriteDxfHeader(void);
void WriteDxfEntities(void);
void CountDxfEntities(void);
void DxfRecordDispatch(int32_t type);
void FixDxfHandSeed(void);
// True when the file was written whole and put in place of the old one.
bool FinishDxfFile(void);
int32_t WriteDxfLine(void);
// Hands the writer's pending bytes to the output file.
void FlushDxfOutput(void);
void TrimDxfNumber(void);
int32_t ChooseDxfFile(HWND owner);
INT_PTR CALLBACK DxfProgressDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void ShowAboutBox(HWND owner, HINSTANCE instance, int32_t textId, const char* extra);
INT_PTR CALLBACK AboutDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Formats into the line buffer and writes it out.
int32_t DxfPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// One real value line: the group code line, then the value in the writer's number format.
void DxfWriteNumber(const char* group, double value);
// The name of the layer table entry of a drawing layer.
const char* DxfLayerName(int32_t layer);
// The module's text of an id (1002, 1003, 1005, 1007, 1008, 1009) in `out`.
void DxfModuleText(int32_t id, char* out, int32_t size);

// Layers, colours, text styles and the character map.
int32_t AddDxfLayer(int32_t layer, const char* name, uint8_t flags, int32_t color);
// One element of drawing colour `color` on drawing layer `layer` (counting walk).
void CountDxfLayerColour(int32_t layer, int32_t color);
// Every layer entry takes the DXF colour of the drawing colour most of its elements
// have (7 without elements), negative for a hidden layer; after MapDxfColours.
void SetDxfLayerColours(void);
void WriteDxfLayerTable(void);
void WriteDxfStyleTable(void);
void MapDxfColours(void);
void ReadDxfFontMap(const char* path);
void ReadDxfRatios(void);
// The text ratios of the character map file `path` for a release: width and height
// ratio (1.0 each when not both given and positive, result 0) and the descender ratio
// (0 for R14). The import divides by what the export multiplies with.
int32_t ReadDxfTextRatios(const char* path, int32_t release14, double* width, double* height, double* descender);
int32_t FindFontFile(const char* face, char* file);
int32_t FindRegistryFont(const char* face, char* valueName, char* file);
// 0 opens the key and takes value 0, 1 takes the next value, 2 closes the key; 1 when a
// value was taken.
int32_t EnumRegistryValue(int32_t step, char* name, DWORD nameSize, char* data, DWORD dataSize);
// The ACI colour (0x00BBGGRR) of a DXF colour index 0..255.
COLORREF DxfAciColor(int32_t index);

// Polylines, arcs, circles and solids.
void WriteDxfPolyline(int32_t layer, const LineAttrib* attrib, const double* widths, int32_t count,
                      const double* points);
void WriteDxfArc(int32_t layer, const LineAttrib* attrib, const double* widths, const double* arc8);
void WriteDxfSolid(int32_t layer, BrushAttrib* attrib, int32_t count, const double* points);
void WriteDxfPoint(int32_t layer, double x, double y);
void PolylineToDxf(void);
void ArcToDxf(void);
void FilledPolylineToDxf(void);
void FilledArcToDxf(void);

// Hatch.
void WriteDxfHatch(int32_t layer, BrushAttrib* attrib, int32_t count, const double* points);

// Texts.
void TextElementToDxf(void);
void WriteDxfText(int32_t layer, const TextAttrib* attrib, double x, double y, int32_t length, const char* text);
// The character map of DXF texts: a byte of a Cyrillic (204) or Greek (161) font as
// its Unicode code point, and a code point of a "\U+" escape or (with fromUtf8) of a
// UTF-8 pair as the byte the drawing keeps.
int32_t DxfByteToCodePoint(uint8_t byte, int32_t charSet);
uint8_t DxfCodePointToByte(int32_t codePoint, int32_t fromUtf8);
void ConvertDxfText(char* out, int32_t size, const char* text, int32_t length, int32_t charSet);

// The DXF export front end: dialog "DxfNevBeall" and its settings in
// "\TarvoWin32\DxfExport-Import.ini", section "DxfExport".
struct DxfExportSettings {
  char folder[261];
  char file[261];
  int32_t versionId;       // 2000 R12, 2001 R14
  int32_t lineWidths;
  int32_t hideInvisible;
  int32_t hideBackground;
};
extern DxfExportSettings DxfExportSetting;
// The dialog over the main window, showing the folder and file remembered in the
// settings; the settings are saved after a completed export only.
void RunDxfExportDialog(void);
// The graphic base's check of the host record at an add-on's entry: 1 for a record of
// this system's length word and version; else 0 after question 142 with the entry's
// name and WM_COMMAND 104 to the main window.
int32_t AcceptAddonHostRecord(ApplDllVezMu* host, const char* entry);
INT_PTR CALLBACK DxfExportDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void ReadDxfExportSettings(void);
// The settings stored; a write that fails is told with the settings file's name.
void WriteDxfExportSettings(void);
// The designer told that a file of the DXF export could not be written (which, why, and
// that the old one stayed).
void DxfWriteFailureShow(const char* path, DWORD error);

// The largest rates that put the sheet on the paper: with the lock one rate for both
// axes, the sheet centred on the paper; without it each axis fills the paper.
void PrintFitRates(double sheetW, double sheetH, double paperW, double paperH, int32_t keepRatio,
                   double* rateX, double* rateY, int32_t* offsetX, int32_t* offsetY);
// Whether the sheet printed at these rates and offsets lies on the paper (within 1 mm).
bool PrintSheetFits(double sheetW, double sheetH, double paperW, double paperH, double rateX,
                    double rateY, double offsetX, double offsetY);
// Before the printer set-up: the printer's settings offer the paper and orientation of
// the current drawing's sheet (a standard form where it is one, else its own size).
void PrinterPaperOfferSheet(void);
// Before a print of the current sheet alone: until the designer has confirmed a printer
// set-up, the print takes the paper and orientation that the set-up offers for the sheet.
void PrinterPaperFollowSheet(void);
// A format string of the module's resource library with one argument, stop icon.
int32_t ModuleStringMessageBox(HINSTANCE module, int32_t id, const char* argument);
