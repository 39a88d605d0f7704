// The materials working data that the list editor and the general materials dialog open
// and close: the list record with the editor's state, the item table of the hand-made
// lists, the module texts the lists show, the field list's page picture and the drag
// cursors; and the opening of a generated list with its associated program.
#pragma once

#include <atomic>
#include <cstdint>

#include "materialsedit/devices_list_item.h"
#include "win32.h"

namespace materialsedit {

constexpr int kListItemSlots = 513;
constexpr int kListItemMost = 512;

// The texts the lists and their dialogs show, defaults replaced from the string tables.
struct MaterialsTexts {
  char fieldState[3][16];          // module texts 25-27: field states 0, 1, 2
  char noType[11];
  char unnamed[19];
  char withoutType[13];
  char statusShort[kItemStatusCount][19];   // status 0 shows a blank
  char emptyList[29];
  char noTypeShort[13];
  char statusLong[kItemStatusCount][26];
  char shown[14];
  char panelKind[10];
  char smallPanel[15];
  char planned[13];
  char rows[6];
  char field[8];
  char pieceUnit[9];
  char listTitle[38];
};

struct MaterialsWorkData {
  HGLOBAL itemBlock = nullptr;
  DevicesListItem* items = nullptr;  // kListItemSlots
  int32_t itemCount = 0;
  int32_t itemsModified = 0;
  char listName[21] = "";
  MaterialsTexts texts{};
  HBITMAP pagePicture = nullptr;
  SIZE pagePictureSize{};
  HCURSOR dragCursors[3] = {};
  // The extension of the list the last generation wrote, remembered for the next opening.
  int32_t generatedKind = -1;
  int32_t generatedFormat = -1;
};
MaterialsWorkData& MaterialsWork();

// Set while a materials job runs (the generation worker or a job dialog of the module):
// the module's window procedure then refuses every command.
std::atomic<int32_t>& MaterialsBusy();

// Loads the texts of the lists into `texts` (defaults, then the string tables).
void MaterialsTextsLoad(MaterialsTexts& texts);
// 0 ready; 1 when the item table could not be had (nothing else is done then).
int MaterialsWorkDataOpen();
void MaterialsWorkDataClose();
// The list file of the last generation opened with its program: with `recompute` the
// format is taken from the list record, else the last one is used. A format out of range
// beeps and shows "-???- !!!" in control 32113; a missing file shows electrical text 304
// and disables button 1625.
void OpenGeneratedMaterialsList(HWND dialog, int32_t recompute);
// The list file the generation writes, shown in control 32113 as "...\<facility>.All\"
// with the list name and extension ("-???- !!!" for a format out of range); button 1625
// enabled only while that file exists. `recompute` as above.
void ShowListOutputPath(HWND dialog, int32_t recompute);

}  // namespace materialsedit
