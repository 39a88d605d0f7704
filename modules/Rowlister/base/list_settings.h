// The database lists' settings of one list source, "DataList.Sta" in the source's list
// folder: the lists chosen, the lines and form feeds of the text lists, the layout of
// the six drawn lists, the page view and printing values. The file is the record's raw
// image (695 bytes, no header).
#pragma once

#include <cstddef>
#include <cstdint>

constexpr uint8_t kListSettingsUnchanged = 255;
constexpr uint8_t kListSettingsChanged = 2;
constexpr int kTextListKinds = 8;  // device, cable, terminal, other material: element and cost

#pragma pack(push, 1)
// The cell block of the layout symbol list, of the cabinet list (without the fixing
// points and the dimension lines) and of the device list's layout pictures.
struct [[gnu::packed]] ListCellOptions {
  int32_t identifierText;      // 16014
  int32_t fixingMarks;         // 16030
  int32_t fixingCoordinates;   // 16031
  int32_t pictureLayer2;       // 16033
  int32_t dimensionLines;      // 16034
  int32_t placeText;           // 16020
  int32_t sizeTexts;           // 16032: width, height, depth and IP rating
  int32_t scaled;              // 16310: 1 scaled cells, 0 a fixed cell size
};
struct [[gnu::packed]] ListCellSizes {
  double scale;
  double largestWidth, largestHeight;   // scaled mode, real millimetres
  double scaledOffsetX, scaledOffsetY;
  double cellWidth, cellHeight;         // fixed mode, 10-210
  double fixedOffsetX, fixedOffsetY;    // fixed mode, 0-105
  double firstDimension, secondDimension;  // 0-20
};

struct [[gnu::packed]] ListSettingsRecord {
  uint8_t changed;           // 255 read or written, 2 changed by a dialog
  uint8_t shownDrawnList;    // 1-6: frames, circuit, single-line, layout, cabinets, devices
  uint8_t shownTextList;     // 1-5: devices, cables, terminals, other materials, cabinets
  int16_t shownPage;         // 1-2048
  char errorListName[21];
  int32_t frameList, circuitList, singleLineList, layoutList, cabinetList, deviceList;
  int32_t deviceElementList, deviceCostList, cableElementList, cableCostList;
  int32_t terminalElementList, terminalCostList, otherElementList, otherCostList;
  int32_t linesPerPage[kTextListKinds];  // 10-256, 256 no page breaks
  // The frame list.
  uint8_t frameTextSize;
  int32_t frameIdentifierTexts, frameSurfaceText, frameConnectionsText;
  int32_t frameRotated90, frameRotated180, frameRotated270;
  uint8_t frameCellsPerRow;
  // The circuit symbol list.
  uint8_t circuitTextSize;
  int32_t circuitIdentifierTexts, circuitFrameDrawn, circuitFrameNameText;
  uint8_t circuitFrameNameSize;
  int32_t circuitFrameNumberText, circuitPlanMarksText;
  int32_t circuitRotated90, circuitRotated180, circuitRotated270;
  uint8_t circuitCellsPerRow;
  // The single-line symbol list.
  uint8_t singleLineTextSize;
  int32_t singleLineTexts;
  uint8_t singleLineCellsPerRow;
  // The layout symbol list.
  uint8_t layoutTextSize;
  ListCellOptions layoutOptions;
  ListCellSizes layoutSizes;
  uint8_t layoutCellsPerRow;
  // The cabinet list.
  uint8_t cabinetTextSize;
  int32_t cabinetIdentifierText, cabinetPictureLayer2, cabinetPlaceText, cabinetSizeTexts, cabinetScaled;
  ListCellSizes cabinetSizes;
  uint8_t cabinetCellsPerRow;
  // The device list.
  int32_t deviceContents, deviceIdentifierLine, deviceFunctionDiagram;
  int32_t functionFirstText;
  uint8_t functionFirstTextSize;
  int32_t functionFirstNumber, functionSecondText;
  uint8_t functionSecondTextSize;
  int32_t functionSecondNumber, terminalDescriptions;
  uint8_t reserved447;
  int32_t deviceSymbolRows, symbolNames;
  uint8_t symbolNameSize;
  int32_t symbolNumbers, deviceLayoutPictures, pictureTextSizeEnabled;
  uint8_t pictureTextSize;
  ListCellOptions pictureOptions;
  ListCellSizes pictureSizes;
  int32_t terminalPropertyLine, oneDevicePerPage;
  // The page view and printing.
  uint8_t pageSelectionState;  // 0 no pages, 1 none chosen, 2 some, 3 all
  int32_t listPages, chosenPages;
  int32_t printSwitch16103;
  int32_t generationDialogX, generationDialogY, printDialogX, printDialogY;
  int32_t formFeed[kTextListKinds];
  int32_t printSwitch16104;
  // The dBASE lists and the cabinet text lists.
  int32_t deviceDbfList, cableDbfList, terminalDbfList, otherDbfList;
  int32_t cabinetCostList, cabinetCostLines, cabinetCostFormFeed, cabinetDbfList;
};
#pragma pack(pop)
static_assert(sizeof(ListCellOptions) == 32);
static_assert(sizeof(ListCellSizes) == 88);
static_assert(sizeof(ListSettingsRecord) == 695);
static_assert(offsetof(ListSettingsRecord, shownPage) == 3);
static_assert(offsetof(ListSettingsRecord, errorListName) == 5);
static_assert(offsetof(ListSettingsRecord, frameList) == 26);
static_assert(offsetof(ListSettingsRecord, otherCostList) == 78);
static_assert(offsetof(ListSettingsRecord, linesPerPage) == 82);
static_assert(offsetof(ListSettingsRecord, frameTextSize) == 114);
static_assert(offsetof(ListSettingsRecord, frameCellsPerRow) == 139);
static_assert(offsetof(ListSettingsRecord, circuitFrameNameSize) == 153);
static_assert(offsetof(ListSettingsRecord, circuitCellsPerRow) == 174);
static_assert(offsetof(ListSettingsRecord, singleLineCellsPerRow) == 180);
static_assert(offsetof(ListSettingsRecord, layoutOptions) == 182);
static_assert(offsetof(ListSettingsRecord, layoutSizes) == 214);
static_assert(offsetof(ListSettingsRecord, layoutCellsPerRow) == 302);
static_assert(offsetof(ListSettingsRecord, cabinetIdentifierText) == 304);
static_assert(offsetof(ListSettingsRecord, cabinetSizes) == 324);
static_assert(offsetof(ListSettingsRecord, cabinetCellsPerRow) == 412);
static_assert(offsetof(ListSettingsRecord, deviceContents) == 413);
static_assert(offsetof(ListSettingsRecord, functionFirstTextSize) == 429);
static_assert(offsetof(ListSettingsRecord, functionSecondTextSize) == 438);
static_assert(offsetof(ListSettingsRecord, reserved447) == 447);
static_assert(offsetof(ListSettingsRecord, symbolNameSize) == 456);
static_assert(offsetof(ListSettingsRecord, pictureTextSize) == 469);
static_assert(offsetof(ListSettingsRecord, pictureSizes) == 502);
static_assert(offsetof(ListSettingsRecord, terminalPropertyLine) == 590);
static_assert(offsetof(ListSettingsRecord, pageSelectionState) == 598);
static_assert(offsetof(ListSettingsRecord, generationDialogX) == 611);
static_assert(offsetof(ListSettingsRecord, formFeed) == 627);
static_assert(offsetof(ListSettingsRecord, printSwitch16104) == 659);
static_assert(offsetof(ListSettingsRecord, deviceDbfList) == 663);
static_assert(offsetof(ListSettingsRecord, cabinetDbfList) == 691);

// The values without a state file; the error list name is "DataListError" until the
// list unit's opening puts the module's text in its place.
ListSettingsRecord ListSettingsDefaults();
// The module's record, the defaults after the module's start.
ListSettingsRecord& ListSettings();
