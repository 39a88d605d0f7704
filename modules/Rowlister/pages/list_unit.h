// The list unit of a data source and the folders it lies in: the data folder of each
// source kind, its "List" folder with the list unit "DataList.Dat" (Segbase unit 14) and
// the list settings "DataList.Sta", the unit's opening, creation and identification
// check, the module's graphic state for list pages, and the list title.
#pragma once

#include <cstdint>
#include <string>

#include "win32.h"

constexpr int kListUnit = 14;
constexpr int32_t kListPageKind = 14;
constexpr char kListUnitIdentification[] = "DataBaseLists for TarvoCAD VOLMARK V6.0";

struct ListUnitState {
  int32_t unitPresent = 0;     // the unit was found or created
  int32_t pageDataUnit = -1;   // 14 once the identification matched
  int32_t writable = 0;        // the source's write switch
  std::string dataFolder;      // with its closing "\"
  uint8_t databaseState[955] = {};  // the data folder's database state
  // The page-state record's values before the module's start.
  int16_t savedGroup = 0, savedPage = 0;
  uint8_t savedKind = 0;
  char title[64] = "";
};
ListUnitState& ListUnit();

// The data folder of source `kind` from the system paths record: the workplace's, the
// central one (a utility's own in its mode), the project's ".All" folder, or the
// qualified folder with the manufacturer's name (or "Symbols") folder; always closed
// with "\"; "" without the paths record.
std::string ListDataFolder(int kind, const char* manufacturer);
std::string ListFolder(const std::string& dataFolder);

// The materials list editor that the module compiles in has state routines of the same
// names: these are the list source's own.
namespace rowlister {
// The module text 221 as the error list name, then the source's "DataList.Sta" over the
// record (a missing file keeps it); the page-state record takes its list group and page
// with page kind 14; the record is marked unchanged.
void ListStateLoad();
// The current page into the record, then "DataList.Sta" written when changed.
void ListStateSave();
}  // namespace rowlister
using rowlister::ListStateLoad;
using rowlister::ListStateSave;
// 0 when the list pages can be shown, 1 when the unit cannot be created or is not a list
// unit (message 93 with text 194).
int ListUnitOpen();
// Shows the pages of the list group and page of the page-state record: the title block,
// the window title, the group's counts, plan data and titles, the page from the list
// folder, the view.
void ListPagesShow();
void ListUnitClose();
int ListGraphicSetUp();
void ListGraphicRestore();
// The host's view callback while the module runs: the title block of the page.
void ListViewCallback(HDC dc);
// "<source>: <group>" into ListUnit().title.
void ListTitleText();
// The source kind of the lists (0 workplace, 1 central, 2 project, 3 qualified).
int ListSourceKind();
constexpr int kListSourceQualified = 3;
