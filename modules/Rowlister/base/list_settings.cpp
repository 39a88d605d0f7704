// The database lists' settings record and its values without a state file.
#include "base/list_settings.h"

#include <cstring>
#include <initializer_list>

#include "packed_field.h"

namespace {

constexpr uint8_t kTextSize = 5;

ListCellOptions AllOptions() { return {1, 1, 1, 1, 1, 1, 1, 1}; }

// The layout symbols and the device list's pictures at M=1:5, the cabinets at M=1:10.
constexpr ListCellSizes kLayoutSizes = {0.2, 600, 600, 100, 100, 40, 40, 10, 10, 5, 5};
constexpr ListCellSizes kCabinetSizes = {0.1, 1400, 2400, 300, 0, 80, 80, 10, 10, 5, 5};

ListSettingsRecord Defaults() {
  ListSettingsRecord r;
  std::memset(&r, 0, sizeof r);
  r.changed = kListSettingsUnchanged;
  r.shownDrawnList = 1;
  r.shownTextList = 1;
  r.shownPage = 1;
  std::memcpy(r.errorListName, "DataListError", sizeof "DataListError");
  for (int32_t* choice : {&r.frameList, &r.circuitList, &r.singleLineList, &r.layoutList, &r.cabinetList,
                          &r.deviceList, &r.deviceElementList, &r.deviceCostList, &r.cableElementList,
                          &r.cableCostList, &r.terminalElementList, &r.terminalCostList, &r.otherElementList,
                          &r.otherCostList, &r.deviceDbfList, &r.cableDbfList, &r.terminalDbfList, &r.otherDbfList,
                          &r.cabinetCostList, &r.cabinetDbfList})
    PackedStore(choice, 1);
  for (int k = 0; k < kTextListKinds; ++k) {
    r.linesPerPage[k] = 80;
    r.formFeed[k] = 1;
  }
  r.frameTextSize = kTextSize;
  r.frameIdentifierTexts = r.frameSurfaceText = r.frameConnectionsText = 1;
  r.frameRotated90 = r.frameRotated180 = r.frameRotated270 = 1;
  r.frameCellsPerRow = 1;
  r.circuitTextSize = r.circuitFrameNameSize = kTextSize;
  r.circuitIdentifierTexts = r.circuitFrameDrawn = r.circuitFrameNameText = 1;
  r.circuitFrameNumberText = r.circuitPlanMarksText = 1;
  r.circuitRotated90 = r.circuitRotated180 = r.circuitRotated270 = 1;
  r.circuitCellsPerRow = 1;
  r.singleLineTextSize = kTextSize;
  r.singleLineTexts = 1;
  r.singleLineCellsPerRow = 4;
  r.layoutTextSize = kTextSize;
  r.layoutOptions = AllOptions();
  r.layoutSizes = kLayoutSizes;
  r.layoutCellsPerRow = 2;
  r.cabinetTextSize = kTextSize;
  r.cabinetIdentifierText = r.cabinetPictureLayer2 = r.cabinetPlaceText = r.cabinetSizeTexts = r.cabinetScaled = 1;
  r.cabinetSizes = kCabinetSizes;
  r.cabinetCellsPerRow = 1;
  r.deviceContents = r.deviceIdentifierLine = r.deviceFunctionDiagram = 1;
  r.functionFirstText = r.functionFirstNumber = r.functionSecondText = r.functionSecondNumber = 1;
  r.functionFirstTextSize = r.functionSecondTextSize = kTextSize;
  r.terminalDescriptions = 1;
  r.reserved447 = 20;
  r.deviceSymbolRows = r.symbolNames = r.symbolNumbers = 1;
  r.symbolNameSize = kTextSize;
  r.deviceLayoutPictures = r.pictureTextSizeEnabled = 1;
  r.pictureTextSize = kTextSize;
  r.pictureOptions = AllOptions();
  r.pictureSizes = kLayoutSizes;
  r.terminalPropertyLine = r.oneDevicePerPage = 1;
  r.printSwitch16103 = 1;
  r.generationDialogX = r.generationDialogY = r.printDialogX = r.printDialogY = 50;
  r.cabinetCostLines = 80;
  r.cabinetCostFormFeed = 1;
  return r;
}

}  // namespace

ListSettingsRecord ListSettingsDefaults() { return Defaults(); }

ListSettingsRecord& ListSettings() {
  static ListSettingsRecord record = Defaults();
  return record;
}
