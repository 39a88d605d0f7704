// The element tool window's upper list on a cabinet layout page: what the selected
// element is (a placed symbol, the cabinet, a device in the cabinet, a terminal row, a
// text) with the layout table's data about it and its layer. Each row's item data is its
// row code, which tells the window what a double click on the row offers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cableentry/layout_group.h"
#include "list_control.h"
#include "plans/element_info_window.h"
#include "win32.h"

// Row codes.
enum : int32_t {
  kInfoRowPlain = 0, kInfoRowDatabase = 1, kInfoRowLast = 2, kInfoRowSize = 3, kInfoRowColour = 6,
  kInfoRowDesignation = 4098, kInfoRowNoData = 4099, kInfoRowSymbol = 8192, kInfoRowMaker = 8193,
  kInfoRowKind = 8194, kInfoRowDetailsOff = 16386, kInfoRowDetailsOn = 49154,
};

struct LayoutInfoRow {
  int32_t code = 0;
  std::string caption, value;
};

// The rows of an element of the record kind and graphic type the tool window opened
// for, with a layout group's data (null: none); a cabinet's and a device's rows read the
// place's layout table.
std::vector<LayoutInfoRow> LayoutElementInfoRowsOf(const modulelib::ElemToolElement& element, int32_t recordKind,
                                                   int32_t graphicType, const cableentry::LayoutGroupData* group);
// The same for the element of the work area the window opened for.
std::vector<LayoutInfoRow> LayoutElementInfoRows();
// The list emptied and filled with those rows; a text's attribute rows follow.
void LayoutElementInfoListFill(HWND list, ListControlDesc* record);
