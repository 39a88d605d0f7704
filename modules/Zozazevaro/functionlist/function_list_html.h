// The function list as an HTML page: the head with its styles and comments, the title
// and project blocks, per field its header and the device and terminal tables in one
// row per terminal or in merged cells, and the footer; with the table builders the
// cable lists use in the same form. Everything goes through the module's tag writer
// that the list job opened; every text written is escaped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cp1250.h"
#include "function_list_settings.h"
#include "docoutput/html_markup.h"
#include "docoutput/html_page_info.h"

// One listed terminal: the card (device rows only), the terminal text and its function.
struct FunctionListRow {
  std::string card, terminal, function;
};
// A device or a strip of a place with its listed rows.
struct FunctionListItem {
  std::string place, placeDescription, name;
  std::vector<FunctionListRow> rows;
};

// The width of the page's tables of the settings (at least 600).
int FunctionListTableWidth(const FunctionListSettings& settings);

// The builders; each false when the tag writer failed, which also clears the
// keep-running word of the job.
bool HtmlCellWrite(const char* valign, const char* align, int width, int rowSpan, int colSpan, uint32_t color,
                   bool bold, int size, const std::string& text);
bool HtmlTableOpen(uint32_t color);
bool HtmlTableClose();
bool HtmlSeparatorWrite();
bool HtmlTableEnd();

bool WriteFunctionListHtml(const docoutput::HtmlPageInfo& info);
bool HtmlFieldHeaderWrite(const std::string& heading);
bool HtmlDeviceHeaderWrite();
bool HtmlTerminalHeaderWrite();
bool HtmlPlaceCellsWrite(const FunctionListItem& item, int rowSpan, bool device);
// Merged layout: the first item of a place continues the place's row.
bool HtmlDeviceRowsMergedWrite(const FunctionListItem& item, bool firstOfPlace);
bool HtmlStripRowsMergedWrite(const FunctionListItem& item, bool firstOfPlace);
// One row per terminal: the first item of the field opens the table.
bool HtmlDeviceRowsWrite(const FunctionListItem& item, bool firstOfField);
bool HtmlStripRowsWrite(const FunctionListItem& item, bool firstOfField);
bool HtmlFooterWrite(const docoutput::HtmlPageInfo& info);
