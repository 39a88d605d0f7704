// What the layer dialogs share inside the drawing database: the working copy of the
// layer table that they show and edit, its short state texts, the descriptors of the
// three layer lists and the list set-up, notification and help the dialogs use alike.
#pragma once

#include <cstdint>

#include "drawing_settings.h"
#include "list_control.h"
#include "win32.h"

namespace drawdb {

constexpr uint8_t kLayerEmptyRow = 0xFF;

// One row of the working copy; row r stands for layer r + 1.
struct LayerDlgRow {
  uint8_t state;                       // 0, 1, 2, or kLayerEmptyRow
  char name[LAYER_NAME_SIZE];
};

struct LayerWorkingCopy {
  LayerDlgRow rows[LAYER_COUNT];
  int32_t count = 0;
  int32_t current = 0;
  int32_t active = 0;
};
LayerWorkingCopy& LayerWorking();

// The short texts of LatszikBufBeallit: a row state's text ("???" for an unknown
// state), the active layer's and the empty row's.
const char* LayerStateText(uint8_t state);
const char* LayerActiveText();
const char* LayerEmptyRowText();

// The working copy back into the layer table on OK of the settings dialog: states and
// names by row (cleared for the empty row and the rows beyond the count) and the
// active layer; the coordinate systems stay with their layer numbers.
void LayerDlgWriteBack();

// The list descriptor of a list control (the list-control utilities' record).
using LayerListDesc = ListControlDesc;

// A layer list of control 32015 with its three columns, widths kept under the section.
LayerListDesc LayerListDescMake(const char* section);

// A dialog's layer list with its pictures.
struct LayerListWindow {
  HWND list = nullptr;
  HBITMAP pictures = nullptr;
  LayerListDesc desc{};
};
LayerListWindow LayerListWindowMake(const char* section);
// The pictures loaded, the columns created and the working copy's rows filled.
void LayerListWindowOpen(HWND dialog, LayerListWindow& window);
// WM_DRAWITEM of the dialog: true when the item was a row of the list.
bool LayerListWindowDraw(WPARAM id, LPARAM item, LayerListWindow& window);
// WM_DESTROY of the dialog: the column widths saved and the pictures freed.
void LayerListWindowClose(LayerListWindow& window);
// The rows filled again from the working copy, keeping its current row.
void LayerListRefill(HWND list, LayerListDesc& desc);
// WM_NOTIFY of a layer list: a row that became the current one goes to onSelect.
typedef void (*LayerRowCallback)(HWND dialog, int32_t row);
void LayerListNotify(HWND dialog, const NMHDR* notice, LayerListDesc& desc,
                     LayerRowCallback onSelect);
// The same with the Delete and Insert keys, the double and the right click.
typedef void (*LayerDialogCallback)(HWND dialog);
struct LayerListCallbacks {
  LayerRowCallback select;
  LayerDialogCallback remove;
  LayerDialogCallback insert;
  LayerDialogCallback doubleClick;
  LayerDialogCallback rightClick;
  int32_t dragAllowed;
};
void LayerListNotifyAll(HWND dialog, const NMHDR* notice, LayerListDesc& desc,
                        const LayerListCallbacks& callbacks);
// The row selected and focused in the list and made current.
void LayerListSelectRow(HWND list, LayerListDesc& desc, int32_t row);

// The view set again after layers were cleared or deleted, and the drawing window
// redrawn.
void LayerViewRefresh();

}  // namespace drawdb
