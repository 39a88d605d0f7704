// IEC 61850 objects put into tree views: the refill of one physical device's branch in
// the maintenance box's device tree after its IED was replaced, the preview tree of the
// IED library file dialogs, and that preview's selection handler, which shows and fills
// the list of the selected object.
#pragma once

#include <cstdint>

#include "frame/list_ctrl.h"
#include "win32.h"

// Controls of the library preview: the tree, the three object lists and their captions.
constexpr int32_t kLibraryTreeId = 8001;
constexpr int32_t kLibraryDataListId = 1651, kLibraryDataSetListId = 1652, kLibraryGcbListId = 1681;
constexpr int32_t kLibraryDataCaptionId = 32101, kLibraryDataSetCaptionId = 32102, kLibraryGcbCaptionId = 32103;
// The module string shown in the preview tree of a library without logical devices.
constexpr int32_t kLibraryEmptyText = 2027;
// The first of the six column titles of the object lists.
constexpr int32_t kLibraryColumnTitles = 32110;

// The list records of the preview's object lists, kept by the file dialog hooks for the
// dialog's lifetime ("lNODEDataLibList", "DataSetLibList", "GooseGcbLibList").
struct LibraryPreviewLists {
  ListControlDesc data;
  ListControlDesc dataSets;
  ListControlDesc controlBlocks;
};
LibraryPreviewLists& LibraryPreview();

// Inserts below the item of physical device row `deviceIndex` (0-based) the items of its
// logical devices that are not deleted and everything below them, as the device tree
// shows them, and selects the item of the last current object met (the device's own
// when none).
void DeviceSubtreeFill(HWND tree, int32_t deviceIndex);
// Fills the emptied tree with the library tables: the IED name, the logical devices,
// their nodes ("LLN0" first, "LPHD" never) and below each node its control blocks (with
// the name of their data set), data sets and data. A library without logical devices
// shows the module's string 2027 in red in a disabled tree.
void LibraryTreeFill(HWND tree);
// The preview's selection handler: the item's key chooses which list is shown and what
// fills it.
void LibraryListsSelect(HWND dialog, int32_t key);
