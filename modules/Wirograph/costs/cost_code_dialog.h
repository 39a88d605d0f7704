// The frame of the cost-code dialogs (devices, cables, terminals): one template layout
// with the same controls, the assignment actions, the kept position, size and column
// widths, the load at the main list's first paint and the confirmation box before the
// codes are recorded. A member supplies its rows, lists, painting and writer.
// The members are the devices "AparatKoltsegKodDlgBox" (13763), the cables
// "KabelKoltsegKodDlgBox" (13764) and the terminals "TerminalKoltsegKodDlgBox" (13765);
// the confirmation box is "QuestionForBarBox". The frame keeps the filters and the
// rows' colours as well.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "costs/cost_code_items.h"
#include "costs/wirograph_cost_codes.h"
#include "list_control.h"
#include "win32.h"

struct CostMember {
  const char* templateName;
  CostDialogPlace CostCodeValues::*place;
  int32_t helpTopic;
  int32_t boxHelpTopic;
  int32_t questionText;
  bool deviceTexts;  // code 0 reads "new device" in the marker column
  ListControlDesc* (*list)(int32_t index);  // 0 the main list 1651, 1 list 10402, 2 list 10201
  void (*prepare)(HWND dialog);             // working values from the module's current ones
  void (*sideListsFill)(HWND dialog);
  int32_t (*load)(HWND dialog);             // 1 loaded, 0 the dialog ends
  void (*fill)(HWND dialog, HWND list);     // the passing rows, item data = row index
  CostItem* (*itemOf)(LPARAM data);         // null for no row
  // The member's cells of a main-list row right of the two code columns.
  void (*rowCells)(HDC dc, LPARAM data, const RECT& row, const int32_t* widths, int32_t columns);
  void (*sideDraw)(const DRAWITEMSTRUCT* item);
  bool (*sideNotify)(HWND dialog, const NMHDR* notification);  // true: refilled
  int32_t* mode;                            // the filter mode of radio buttons 32104-32106
  void (*modeShow)(HWND dialog);
  CostStatistics (*statistics)(const std::vector<CostListedRow>& listed);
  int32_t (*write)(HWND dialog, bool* stopped);
  void (*close)(HWND dialog);               // the working values carried back to the module
  void (*release)();
  // The member's own controls: true when the command was its own.
  bool (*command)(HWND dialog, int32_t id, int32_t code);
  // After every button update: the member's summary (null: none).
  void (*summary)(HWND dialog);
};

// Runs the member's dialog over the host's main window (its toolbar button pressed
// before, every toolbar enabled again after). The dialog's result.
INT_PTR CostCodeDialogRun(const CostMember& member, int32_t command);

// The listed rows of the main list with their selection.
std::vector<CostListedRow> CostListedRows(HWND list, const CostMember& member);

// The two code columns of a row: the stored code's short text (nothing for code 0) and,
// when the item changed, the marker of the new code and its text 20 pixels right of it.
void CostCodeCellsDraw(HDC dc, const CostItem& item, const RECT& first, const RECT& second, bool deviceTexts,
                       bool markersCopied);

// The electrical library's string `id`, with its default.
std::string CostShellText(int32_t id, const char* fallback);
// True once for each Escape key waiting: the loaders and writers stop between items.
bool CostEscapePressed();
// One cell of a row: the text from 2 pixels in, cut to the cell with "...".
void CostCellDraw(HDC dc, const std::string& value, int32_t left, int32_t width, const RECT& row);
// The status text of the cost-code dialog.
void CostStatusSet(const std::string& text);
// Empties a list of the dialog, no row current.
void CostListClear(HWND list, ListControlDesc* record);
