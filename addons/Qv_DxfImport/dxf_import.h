// The DXF import of the graphic base: the reader of ASCII DXF files, the mapping of
// layers, line types, colours, widths and text styles onto the drawing's, the
// conversion of entities into drawing records and the block files of the BLOCKS
// section. Internal to Qv_DxfImport; its tests drive the import through it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "grafik_record.h"
#include "record_api.h"
#include "win32.h"

struct ApplDllVezMu;

// Longest value text of a group pair; a longer line refuses the file.
constexpr int kDxfValueMax = 895;
constexpr int kPolylineBufferPoints = 254;
constexpr int kMtextMax = 14999;
constexpr int kBlockBufferBytes = 65000;
// What one file may declare before it is taken for hostile: table entries and blocks
// are kept in memory, one record each.
constexpr int kDxfTableEntriesMax = 65535;
// Largest angle (degrees, either sign) a file may give; a larger one refuses the file.
constexpr double kDxfAngleMax = 1e6;

// Every group pair of the object being read, each with its present flag.
struct DxfAccumulator {
  char typeName[80];
  int32_t kind;
  char text[kDxfValueMax + 1];
  bool hasText;
  char name[kDxfValueMax + 1];
  bool hasName;
  char text3[kDxfValueMax + 1];
  bool hasText3;
  char lineType[kDxfValueMax + 1];
  bool hasLineType;
  char style[kDxfValueMax + 1];
  bool hasStyle;
  char layer[kDxfValueMax + 1];
  bool hasLayer;
  double x[9], y[9];
  bool hasX[9], hasY[9];
  double elevation, thickness;
  bool hasElevation, hasThickness;
  double real[9];
  bool hasReal[9];
  double angle[9];
  bool hasAngle[9];
  int32_t visibility;
  bool hasVisibility;
  int32_t color;          // already mapped to a drawing colour
  bool hasColor;
  bool hasTrueColor;      // the colour came from group 420, which group 62 gives way to
  bool layerOff;
  int32_t space;
  bool hasSpace;
  int32_t viewportId;
  bool hasViewportId;
  int32_t integer[9];     // 70..78
  bool hasInteger[9];
  int32_t count90;
  bool hasCount90;
  double extrusion[3];
  bool hasExtrusion[3];
  char faceName[41];
  bool hasFaceName;
  int32_t charSet;
  bool hasCharSet;
};

struct DxfLayerRecord {
  int32_t lineType, color, width;
};

struct DxfImportStyle {
  char name[30];
  double height, widthFactor, oblique;
  bool hasHeight, hasWidthFactor, hasOblique;
  char fontFile[40];
  char faceName[41];
  bool hasFaceName;
  int32_t charSet;
  bool hasCharSet;
  double distortionX, distortionY;
  bool hasDistortionX, hasDistortionY;
  uint8_t fontSlot;
  uint8_t resolved;
  int32_t mapped;
};

struct DxfImportFontEntry {
  char font[40];
  int32_t code, newCode;
  bool hasCode, hasNewCode;
  char newFont[40];
  bool hasNewFont;
  double distortionX, distortionY;
  bool hasDistortionX, hasDistortionY;
};

struct DxfBlockEntry {
  char name[30];
  char file[21];
};

struct DxfLineTypeEntry {
  char name[29];
  int32_t number;
};

// The settings of the dialog and of DxfImport.Ini that one import uses.
struct DxfImportOptions {
  int32_t newDrawing = 1;        // DxfUjRajzFl
  int32_t blockAsElement = 1;    // DxfBlokkDbe
  int32_t readTables = 1;        // TblMostFl
  int32_t setOrigin = 1;         // ROrigoFl
  int32_t skipEmptyLayers = 0;   // UresRetegAtlepFl
  int32_t straightClosing = 0;   // lwpliZaroKihajlasNincsFl
  int32_t fillingMissOut = 0;    // FillingMissOut
  double bulgeStepDegrees = 5.0;
  int32_t faceLines = 1, faceFills = 0;
  int32_t maxBlockPasses = 3;
  double mtextWidth = 1.0;
  // The export's character map ratios for the file's release, undone on every text:
  // export and import keep one height convention.
  double textWidthRatio = 1.0, textHeightRatio = 1.0, textDescender = 0.0;
  double paperFactorSetting = 1.0;  // PapirSzorzo
  double userX = 0, userY = 0, userRateX = 1, userRateY = 1;
  char unitText[4] = "mm";
  char scaleText[9] = "M=1:1   ";
};

struct DxfImportState {
  ApplDllVezMu* host = nullptr;
  HINSTANCE resources = nullptr;
  HWND owner = nullptr;
  DxfImportOptions opt;
  // The log is written beside its place and put there whole when the import ends, so
  // that a kill or a full disk never leaves a cut log where the last whole one stood.
  HANDLE log = INVALID_HANDLE_VALUE;
  char logTemporary[MAX_PATH + 32] = "";
  DWORD logError = 0;  // the first failed write of the log, 0 while every one went
  std::vector<int32_t> messages;   // ids written to the log, in order

  // Reader.
  HANDLE file = INVALID_HANDLE_VALUE;
  int64_t fileSize = 0;
  int64_t blockPosition = 0;
  uint8_t block[1024];
  int32_t blockLength = 0, blockIndex = 0;
  int32_t eofStep = 0;
  bool suppliedEof = false, suppliedEofLogged = false;
  bool inSection = false;
  int32_t pushedBack = -1;
  long lineNumber = 0;
  int32_t code = 0;
  char value[kDxfValueMax + 2];
  bool failed = false;      // a pair could not be read: the file is refused
  bool cancelled = false;
  bool counting = false;    // the counting pass
  bool validating = false;  // the check of the whole file before anything is written
  bool conversionLock = true;
  bool tablesBuilt = false;
  int32_t blocksRead = 0;
  int32_t lastPercent = -1;
  HWND cancelBox = nullptr;

  DxfAccumulator acc{};
  char pendingVariable[kDxfValueMax + 1];
  bool variablePending = false;
  bool nameSeen = false;
  int32_t hatchEdgeType = 0;
  bool hasHatchEdgeType = false;
  bool mtextMode = false;
  std::string mtext;
  double lastX = 0, lastY = 0;
  bool hasLastX = false, hasLastY = false;

  // Vertex lists of LWPOLYLINE and HATCH.
  bool vertexListMode = false, vertexListStarted = false;
  int32_t verticesLeft = 0;
  bool pendingVertexX = false;
  double vertexX = 0;

  // Header values. The release and code page are taken in every pass: they decide how
  // texts are read.
  bool release14 = true;  // $ACADVER after AC1009
  bool utf8 = false;      // $ACADVER AC1021 and later
  int32_t codePage = 0;   // $DWGCODEPAGE ANSI_n, 0 when not declared
  bool hasExtMin = false, hasExtMax = false;
  double extMin[2] = {0, 0}, extMax[2] = {0, 0};
  int32_t pdMode = -1;
  double pdSize = 5.0, textSize = 10.0;
  char defaultStyle[31] = "Standard";
  double minX = 1e8, minY = 1e8, maxX = -1e8, maxY = -1e8;

  // Counts and tables.
  int32_t layerCount = 0, lineTypeCount = 0, styleCount = 0, blockCount = 0;
  std::vector<DxfImportStyle> styles;
  std::vector<DxfBlockEntry> blocks;
  int32_t defaultStyleIndex = -1;
  bool defaultStyleLooked = false;

  // Mapping.
  uint8_t colorMap[256];
  std::vector<DxfLineTypeEntry> lineTypes;
  int32_t lineTypeNoDef = 32767;
  double widthThreshold[7];
  int32_t widthSlot[8];
  std::vector<DxfImportFontEntry> fontMap;
  DxfLayerRecord layers[256];
  int32_t layersInUse = 0;
  int32_t defaultLayer = -1;
  int32_t currentLayer = 0;
  int32_t defLayerColor = 1, defLayerType = 1, defLayerWidth = 1;
  LineAttrib line{};
  double entityX = 0, entityY = 0;
  bool askVertexPosition = false;

  // Units and paper space.
  double paperFactor = 1.0;
  bool paperMapping = false;
  double paperCentre[2] = {0, 0}, modelPoint[2] = {0, 0};
  double paperSpaceFactor = 1.0, paperOffset[2] = {0, 0};

  // Conversion.
  double poly[kPolylineBufferPoints][2];
  int32_t polyCount = 0;
  double firstVertex[2] = {0, 0};
  double pendingBulge = 0;
  bool polyClosed = false, polyPaper = false, insidePolyline = false;
  int32_t splines = 0, mlines = 0, degenerateFaces = 0;

  // Blocks.
  bool inBlockDefinition = false;
  bool blockMode = false;
  bool blockBase = false;
  double base[2] = {0, 0};
  int32_t blockIndex2 = 0;    // index of the block being read in this pass
  int32_t pass = 0;
  bool unresolvedBlock = false, unresolvedPass = false;
  bool blockStarted = false, headerPending = false;
  int64_t blocksPosition = 0;
  int32_t blocksWrittenLastPass = 0;
  RecordBufferDesc blockBuffer{};
  bool blockBufferReady = false;
  RecordBufferDesc* systemDrawing = nullptr;
  RecordBufferDesc* systemPaste = nullptr;
  // The block files' layer table, lent to the base while the import runs when the
  // base keeps none (a block file's load would otherwise beep for it).
  char blockLayerNames[255][32] = {};
  char (*savedBlockLayerNames)[32] = nullptr;
  bool blockLayerNamesLent = false;
  bool drawOnScreen = false;
};

DxfImportState& Dxf();

struct DxfScaleEntry {
  char text[9];
  double factor;
};
// The 23 scales of the scale list, each text 8 characters.
const std::vector<DxfScaleEntry>& DxfScaleList();
// The error box of the module: caption string 10002, text string `id` and `detail`.
void DxfErrorBox(int32_t id, const char* detail);
// Reads the whole open file as group pairs: 0 when every pair is sound, else 1 after
// message 10107 or 10146.
int32_t CheckDxfFile(void);

// Import entry for the dialog and the tests: 0 imported; 1 refused (the log and the
// message say why) or cancelled. Options come from Dxf().opt.
int32_t DxfImportFile(const char* dxfPath, const char* logPath);
// Sets the module up for a host record: colour map, line type map, block buffer.
int32_t DxfImportBegin(ApplDllVezMu* host, HINSTANCE resources);
// Frees the tables (deleting the block files) and the block buffer.
void DxfImportEnd(void);
void FreeDxfTables(void);
// Reads the options of DxfImport.Ini and DxfExport-Import.ini into Dxf().opt.
void ReadDxfImportOptions(void);
void WriteDxfImportFlags(void);
void DxfImportIniPath(char* buffer, int32_t size);
void DxfSharedIniPath(char* buffer, int32_t size);

// The cancel box "CancelBox" shown while a file is read.
INT_PTR CALLBACK DxfCancelBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Log.
void DxfLog(int32_t id, const char* detail);
void DxfLogf(int32_t id, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Reader (dxf_reader.cpp).
int32_t ReadDxfGroup(void);
int32_t StoreDxfGroup(void);
void ReadDxfHeaderVariables(void);
int32_t ReadDxfSections(HWND dialog);
void ClearDxfAccumulator(void);
void DecodeDxfText(char* text, bool percentCodes);
int32_t DxfEntityKind(const char* typeName);
bool DxfSeek(int64_t position);
int64_t DxfPairPosition(void);

// Mapping (dxf_mapping.cpp).
void BuildDxfColourMap(void);
int32_t MapDxfColour(int32_t aci);
// The drawing colour nearest to a true colour of group 420 (0x00RRGGBB).
int32_t MapDxfTrueColour(int32_t rgb);
void ReadDxfLineTypeMap(void);
void BuildDxfWidthClasses(void);
int32_t DxfWidthClass(double thickness);
void ReadDxfFontMap(void);
// Colour markers of records inside a block, resolved when the block is placed: "by
// block" (the insert's colour) and "by layer" on layer 0 (the insert's layer's colour).
constexpr int32_t kDxfByBlock = 255;
constexpr int32_t kDxfByInsertLayer = 254;
// The colour of the object read: its own, else by its layer (after SelectDxfLayer).
int32_t DxfObjectColour(void);
void SetDxfEntityAttributes(int32_t logMode);
void SelectDxfLayer(void);
int32_t FindTextStyle(void);
void FinishDxfLayerEntry(void);
void FinishDxfStyleEntry(void);
void EnsureDxfDefaultLayer(void);
// The import's own layer, made at its first use.
int32_t DxfDefaultLayer(void);
int32_t DxfLineTypeOf(int32_t logMode);

// Conversion (dxf_entities.cpp).
void ConvertDxfEntities(void);
void OfferDxfVertex(double x, double y);
void StartDxfVertexList(void);
void TransformDxfPoint(double* x, double* y, bool paper);

// The drawing's fill kind and pattern of a named DXF hatch pattern at angle 53 and
// scale 41 (each only when present).
void DxfHatchPattern(const char* name, bool hasAngle, double angle, bool hasScale, double scale, int32_t* kind,
                     int32_t* pattern);

// Blocks (dxf_blocks.cpp).
int32_t ReadDxfBlocks(void);
// An INSERT (kind 10) and a DIMENSION (kind 19): the named block file placed.
void InsertDxfBlock(void);
void InsertDimensionBlock(void);
int32_t DxfBlockBufferCreate(void);
void DxfBlockBufferFree(void);
void DxfNormalMode(void);
void DxfBlockMode(void);
