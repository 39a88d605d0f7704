// What the layer dialogs share: the descriptors of the three layer lists and the list
// set-up, notification and help the dialogs use alike, over the database's working
// copy of the layer table.
#pragma once

#include <cstdint>

#include "../database/layer_working_copy.h"
#include "list_control.h"
#include "win32.h"

namespace drawcmd {

using drawdb::LayerDlgRow;
using drawdb::LayerWorking;
using drawdb::LayerWorkingCopy;
using drawdb::kLayerEmptyRow;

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

// For the commands that open "BoxSetLayer" themselves: the layer the choice starts on,
// the help topic and whether the end button (7) shows; after the dialog the layer
// chosen (the starting one after the end button).
void LayerChoiceSetUp(int32_t startLayer, int32_t helpTopic, bool endButton);
int32_t LayerChoiceChosen();
INT_PTR CALLBACK BoxSetLayerProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace drawcmd
