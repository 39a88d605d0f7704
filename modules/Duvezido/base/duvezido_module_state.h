// The cabinet layout module's state that its features share: the started module, the
// open placement windows, the memory blocks, the help file and the default texts of the
// layout lists, loaded from the shell's and the module's string tables.
#pragma once

#include <cstdint>

#include "win32.h"

// The layout pages' slot of the field state record's kept page words.
constexpr int kLayoutPageWord = 2;
constexpr int kLayoutModuleGrid = 4;

// The module's memory blocks, in the order they are taken at the start.
enum LayoutBlock { kFieldTitleBlock, kConnectionPointBlock, kDeviceRecordBlock, kConnectionWireBlock, kLayoutBlocks };

// Status 0 new, 1 existing, 2 used, 3 to be dismantled, 4 to be replaced.
constexpr int kDeviceStatusCount = 5;

struct LayoutModuleState {
  int32_t started = 0;
  int32_t projectOpen = 0;
  int32_t writableDatabase = 0;  // the host's writable-database word after the start
  char helpFile[260] = "";
  char menuTitle[256] = "";
  char installFolder[260] = "";
  // The device placement window (placement kind 1 for 13702, 2 for 13703) and the
  // terminal strip placement window; while either is open the placing commands are
  // refused. The open window command is the negated command id of the open one.
  HWND layoutListWindow = nullptr;
  int32_t layoutListOpen = 0;
  int32_t placementKind = 0;
  int32_t openWindowCommand = 0;
  HWND stripWindow = nullptr;
  HGLOBAL blocks[kLayoutBlocks] = {};
  void* blockData[kLayoutBlocks] = {};

  // Default texts, replaced at the start by the shell's and the module's string tables.
  char noneText[11] = "";
  char unnamedText[19] = "";
  char noTypeText[13] = "";
  char noneMarkText[12] = "";
  char pageText[7] = "";
  char shownText[14] = "";
  char panelKindText[10] = "";
  char smallPanelText[15] = "";
  char plannedText[13] = "";
  char stripWordText[6] = "";
  char fieldText[8] = "";
  char piecesText[9] = "";
  char statusShort[kDeviceStatusCount][19] = {};
  char statusLong[kDeviceStatusCount][26] = {};
  // The layout list window's texts.
  char panelText[9] = "";
  char stripText[18] = "";
  char startText[11] = "";
  char endText[11] = "";
  char placeText[12] = "";
  char modifyText[10] = "";
  char placedText[13] = "";
  char notPlacedText[21] = "";
  char notGivenText[18] = "";
  char cableableText[16] = "";
};
LayoutModuleState& LayoutModule();

// Either placement window is open: the placing commands are refused.
bool LayoutWindowOpen();
void LayoutHelpShow();
void LayoutDefaultTextsLoad();
void LayoutListTextsLoad();
