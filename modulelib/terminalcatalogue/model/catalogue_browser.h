// The terminal catalogue browser "WeidmullerDataBox" of the cabinet layout module: the
// maker whose catalogue it shows, the two selections and the function page slots its
// callers prepare and read back, the strip filter and filter switches its pages share,
// their state files and Terminal.ini keys, and the dialog with its tab pages.
#pragma once

#include <cstdint>
#include <string>

#include "frame/name_lists.h"
#include "terminalcatalogue/terminal_catalogue.h"
#include "win32.h"

namespace terminalcatalogue {

constexpr int32_t kCatalogMakerNames = 7;
constexpr int32_t kCatalogFunctionPages = 10;  // tabs 2 to 11
constexpr int32_t kCatalogMostGroups = 256, kCatalogMostTypes = 256, kCatalogMostItems = 73;
constexpr int32_t kCatalogRowMapSize = 22980;  // three lists of 3,830 rows

#pragma pack(push, 1)
// The chosen entries of one function page (slot p - 2 of page p): of a set page the
// group, type and item of its three references, of an item page one each; the index of
// the chosen list entry last (-1 none).
struct [[gnu::packed]] FunctionSlot {
  int16_t groups[3];
  int16_t types[3];
  int16_t items[3];
  int16_t entry;
};
static_assert(sizeof(FunctionSlot) == 20);
struct [[gnu::packed]] FunctionListName {
  char title[16];
  int16_t element;
};
static_assert(sizeof(FunctionListName) == 18);
// The titles of a catalogue's function lists (level-0 elements 3 to 12).
struct [[gnu::packed]] FunctionListNames {
  int32_t count;
  FunctionListName entries[kCatalogFunctionPages];
};
#pragma pack(pop)

// What a strip part has to fit: set by the strip callers before the browser opens.
struct CatalogStripFilter {
  int32_t terminalType = 0;
  uint8_t railKind = 0;
  uint8_t needed = 0;
  char colour[24] = {};
  char material[24] = {};
};
// The filter switches of the function pages, each with the copy last stored.
struct CatalogFilterFlags {
  int32_t onlyThisTerminal = 1;
  int32_t allTypes = 1, colorIs = 1, materialIs = 1;
  int32_t allTypesStored = 1, colorIsStored = 1, materialIsStored = 1;
};

// The lists of one catalogue tree as read for its selection.
struct CatalogTreeLists {
  const modulekit::TerminalListEntry* groups = nullptr;
  const modulekit::TerminalListEntry* types = nullptr;
  const modulekit::TerminalListEntry* items = nullptr;
  int32_t groupCount = 0, typeCount = 0, itemCount = 0;
};

struct CatalogueBrowserState {
  // The maker: its qualified database name (empty: the project's own data), its index in
  // the maker name table (-1 none, 0 other maker, 1-7) and the catalogue's terminal
  // manufacturer number; the strip editor's current maker number (0 other maker).
  char makerDatabase[24] = {};
  int32_t makerIndex = -1;
  int32_t manufacturerNumber = 0;
  int32_t editorMaker = 0;
  char editorMakerDatabase[24] = {};  // the database of the strip editor's current maker
  int32_t editorResult = 1;  // the strip editor's result; command 1108 sets it to 0
  char makerDisplayNames[8][21] = {};
  CatalogSelectionRecord terminal{}, accessory{};
  FunctionSlot slots[kCatalogFunctionPages] = {};
  int32_t currentPage = 0, requestedPage = 0;
  int32_t mode = 0;  // below 0 browse only; 0 the strip callers; 1 the accessory page may be chosen
  int32_t stripMode = 0, okAllowed = 0;
  CatalogStripFilter strip;
  CatalogFilterFlags flags;
  int16_t functionKind = 0;
  int32_t slotIndex = 0;
  FunctionListNames names{};
  TypeDataRecord typeData{};
  uint8_t terminalData[kTerminalDataSize] = {};
  uint8_t nominalData[kNominalDataSize] = {};
  int32_t typeDiscontinued = 0, itemDiscontinued = 0;
  char projectSourceText[36] = {};
  // What the function pages show for every group or type while AllTypes is on; the strip
  // editor replaces it from string 1401 at its start.
  char everyText[22] = " <Mindegyik>.........";
};
CatalogueBrowserState& CatalogueBrowser();
// Sets the maker index from the maker database name (1-based position in the maker name
// table, compared exactly; -1 when none).
void TerminalMakerIndexFind();
// The maker's display name: of its index 0-7, else the maker database name.
std::string CatalogMakerDisplayName();
// The function list titles (`FunctionListNames`), cleared and, with a catalogue unit
// open, a terminal manufacturer number and a maker index of at least 1, read from
// level-0 elements 3 to 12 up to the first whose name cannot be read or is empty.
void FunctionListNamesRead();

// The selections and their lists (the catalogue unit is the catalogue source's): the
// terminal tree under level-0 element 1, the accessory tree under element 2.
void TerminalSelectionLoad(int32_t group, int32_t type, int32_t item);
void AccessorySelectionLoad(int32_t group, int32_t type, int32_t item);
void AccessorySelectionReset();
const CatalogTreeLists& TerminalTreeLists();
const CatalogTreeLists& AccessoryTreeLists();
// Strip mode on with what the part has to fit: the terminal selection's type, the rail
// kind (0: the type's own), the colour and material of the current item when asked for.
void CatalogStripFilterSet(int32_t railKind, int32_t takeItemTexts, int32_t needed);
// The "State" keys of the module settings file (Terminal.ini): AllTypes, ColorIs,
// MaterialIs.
void CatalogFilterFlagsRead();
void CatalogFilterFlagsWrite();
// Frees the list buffers; with `save` writes both selections as prefix + "Sorkapoc.Sta"
// and prefix + "Terminal.Sta".
void CatalogSelectionSave(int32_t save, const char* prefix);
// The help topic of the current page: 100 + page, plus 20 for each maker after the first
// when the catalogue has a terminal manufacturer number.
int32_t CatalogHelpTopic();
// The maker's web catalogue page of an item code; empty for a maker without one.
std::string CatalogWebAddress(int32_t makerIndex, const char* itemCode);

// The browser: 1 after OK, 0 after Cancel, command 1108 or a maker database that cannot
// be made available (nothing shown). Start page 0 terminals, 1 accessories, 2-11
// function pages, below 0 the page shown last.
int32_t TerminalCatalogOpen(HWND owner, int32_t mode, int32_t startPage);
INT_PTR CALLBACK TerminalCatalogDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
HWND CatalogPageCreate(HWND tabs, int32_t page);
// The accessory page "WeidTartozekBox" (the terminal page is `TerminalPageDlgProc`).
INT_PTR CALLBACK AccessoryPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// The function pages ("WeidFunkcio1Box" sets, "WeidFunkcio2Box" items of kinds 2-4, over
// the function list loaded for the page) and the page of a list that cannot be read.
INT_PTR CALLBACK FunctionSetPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK FunctionItemPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK FunctionErrorPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
void FunctionTabsInsert(HWND tabs);
// A double click on a row of a page: OK posted to the browser (outside strip mode, or
// when OK is allowed), a beep in strip mode, nothing in a browse-only mode.
void CatalogRowActivate();

}  // namespace terminalcatalogue
