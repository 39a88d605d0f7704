// The Planwise element on the cover page: its drawing built from the element dialog's
// state and the working list of functions, the database-element group with its two
// named blocks, its placing, the live preview of the dialogs, and the redraw of the
// device's other elements whose function sets changed. The build and the group are
// callable without a window.
#pragma once

#include <cstdint>

#include "functions/function_types.h"

constexpr int32_t kPlanwiseDeviceElementType = 641000;
constexpr int32_t kPlanwiseFreeElementType = 641010;
constexpr const char kPlanwiseGroupName[] = "PlanwiseElem";
constexpr int32_t kNewDeviceNumber = -1000;

// The element dialog's state that the drawing reads.
struct PlanwiseElementDialog {
  char designation[31] = "";
  uint8_t twoRows = 0;
  int32_t layoutFlags = 0;      // bit 0: mirrored
  uint8_t twoRowsBefore = 0;
  int32_t layoutFlagsBefore = 0;
  int32_t deviceMode = 0;       // 0 free element, 1 device element
  int32_t modifyMode = 0;       // 0 new, 1 modify, 2 preset from a library template
  int32_t device = 0;           // apparatus number; -1000 a new device; <= 0 none
  int32_t slot = 0;             // 1..12, 0 for a free element
  int32_t newPlace = 0;         // the new device's place and rail
  int32_t newRail = 0;
  char newName[17] = "";
  char templateDesignation[69] = "";
  double x = 0, y = 0, angle = 0;
  double width = 0, height = 0;  // written by the build
  // Kept by the element dialogs and the commands that run them.
  uint8_t skip = 0;             // Skip was pressed: the command goes on, nothing stored
  uint8_t freeModify = 0;       // the new-element dialog edits a drawn free element
  int32_t currentRow = 0;       // the working list's row current when a box opens
  uint8_t recordChanged = 0;    // the device record and its two sub-records changed
  uint8_t symbolsChanged = 0;
  uint8_t terminalsChanged = 0;
  uint8_t status = 0;           // the device's status index 0..4
  int32_t place = 0, rail = 0;  // the device's mounting place and rail
  char typeText[37] = "";       // the device's catalogue type, as the dialog started
  char name[17] = "";           // the device's name, as the dialog started
  double angleBefore = 0;
  char designationBefore[31] = "";
};
PlanwiseElementDialog& PlanwiseDialog();

// Writes the element's records into the paste buffer (emptied first) and returns its
// width and height; the paste buffer stays the current buffer.
void PlanwiseElementGraphicsBuild(double size[2], int32_t layoutFlags, uint8_t twoRows);
// Builds the graphics and turns them into one group of the paste buffer with the two
// named blocks, the group name, the device number and slot, the graphic type and frame;
// the drawing buffer is current again afterwards.
void PlanwiseElementWrite(int32_t layoutFlags, uint8_t twoRows);
// Places the built group at (x, y, angle) on `layer` and draws it: flag 1 on the screen
// and into the off-screen image, 0 on the screen only.
void PlanwiseElementPlace(int32_t onScreen, int32_t layer, double x, double y, double angle);
// The paste-redraw hook of the element dialogs: the element at the placement point,
// its bounding box filled in the highlight colour.
void PlanwiseElementPreview(int32_t flags);
// Marks the other slots of the device that must be drawn again; 1 when any is marked.
int ChangedDeviceElementsFind(bool designationChanged, int32_t oldCount, int32_t marks[12],
                              const logicalnodes::DeviceFunctionTable& oldTable);
// Draws the marked elements of the device again on their pages. True when a slot's page
// or position was corrected: the device record then counts as changed.
bool DeviceElementsRefresh(const int32_t marks[12]);

// The device number and slot of the group whose start record lies at `address` of the
// current buffer (the second code field of its header).
struct PlanwiseGroupNumbers {
  int32_t device = 0;
  int32_t slot = 0;
};
PlanwiseGroupNumbers PlanwiseGroupNumbersAt(int32_t address);
void PlanwiseGroupNumbersSet(int32_t address, PlanwiseGroupNumbers numbers);
