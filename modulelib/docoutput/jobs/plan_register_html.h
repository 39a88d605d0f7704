// The plan register as an HTML page: its column settings in "PlansLists", the page head
// with the project's tables, the rows the collection registry's lister asks for (volume,
// field and plan type headings and one row per listed entry, in the configured columns)
// and the footer. Everything goes through the module's tag writer in HTML mode; a failed
// write stops the listing.
#pragma once

#include <cstdint>
#include <string>

namespace docoutput {

constexpr int kRegisterColumns = 15;

struct PlanRegisterHtmlSettings {
  int32_t columnIs[kRegisterColumns];
  std::string columnName[kRegisterColumns];
  int32_t columnSort[kRegisterColumns];     // the 0-based column shown at each position
  double columnSize[kRegisterColumns];      // a cell is int(size * 4) pixels wide
  int32_t MindenMezoUjLap = 0;
  int32_t NexVolumeNewPage = 0;
};
PlanRegisterHtmlSettings PlanRegisterHtmlDefaults();
PlanRegisterHtmlSettings& PlanRegisterHtmlOpt();

// Reads the settings from the current settings file: the first call starts from the
// built-in defaults; a later call with reload 0 first takes the default texts from the
// string tables and reads the keys over the values in force; a later non-zero call does
// nothing.
void BuildPlanRegister(int reload);
// The tables' width: the shown columns' widths, at least 500.
int RegisterHtmlWidthCompute();
// The start of a run: the stripes and the pending column titles reset, the width taken.
void RegisterHtmlRunStart();
// The head with the project's tables; false when the writer failed.
bool WritePlanRegisterHtml();
// The collection registry collected afresh when its pages changed, counted and listed
// into the page.
void RegisterHtmlBody();
// kind 2050 a volume, -1 a field, 1024 a plan type heading.
void RegisterHtmlHeadingRow(const char* text, int kind);
// The row of the registry's current entry.
void RegisterHtmlDataRow();
// A cell text of the current entry by its 0-based column; one blank for none.
void RegisterHtmlCellText(int column, std::string* out);
void RegisterHtmlColumnHeader();
void RegisterHtmlSeparator(bool doubled);
bool RegisterHtmlFooter();

}  // namespace docoutput
