// VolmarkMain's exported face: the sub-system entry points that the graphic base calls,
// the module start, and the shared services of the shell that the electrical modules
// call (message box, string tables, system log, state files). The electrical record
// is in ell.h.
#pragma once

#include <cstdint>

#include "appl_dll_vez_mu.h"
#include "dialog_tooltips.h"
#include "frame/ell.h"
#include "menu_entry.h"
#include "tarvo_export.h"
#include "win32.h"

// The module entry every electrical module exports as "EllApplMain": 0 the module runs,
// non-zero it refused to start.
typedef int32_t (*EllApplMainProc)(ApplDllVezMu* host, modulekit::Ell* ell);
// A module's main graphic callback (`SetMainGrafikFunkction`).
typedef void* MainGrafikFunkction;

// Sub-system entry points (the graphic base's binding).
TARVO_EXPORT int32_t SubSystemMain(ApplDllVezMu* host);
TARVO_EXPORT void SubSystemStartLoad(void);
TARVO_EXPORT void SubSystemDestroy(void);
// 0: go on closing; 1: the user refused.
TARVO_EXPORT int32_t SubSystemSave(int32_t ask);
TARVO_EXPORT void SubSystemClose(void);
TARVO_EXPORT int32_t SubSystemFukction(int32_t commandId);
// 0: the graphic base runs the command; 1: handled or refused here.
TARVO_EXPORT int32_t SubsSystemOk(WPARAM commandId, LPARAM lParam);
// 0: the electrical help was opened.
TARVO_EXPORT int32_t SubsSystemHelp(void);
TARVO_EXPORT MainGrafikFunkction SetMainGrafikFunkction(MainGrafikFunkction callback);

// The single-line kind of the project on unit 0 (0 ordinary, 1 DUNO, 2 QXV), with the
// utility's centre folder in `Ell`; and the project's graphic symbol table loaded.
TARVO_EXPORT int32_t GetSingleLineProjectIndent(void);
// The colours of the voltage letters that a PELO project's fields use, put into the
// current page's colour slots 8-19.
TARVO_EXPORT void PeloVoltageLetterColoursApply(void);
// A field's bus-wire record on the Segbase unit of its field data file, in the small
// form (13,240 bytes) or, in a single-line utility data mode, the utility form (48,685
// bytes): read with "V8.00" and older records converted and the defaults after a read
// error (the length read or the Segbase error), or written, after which the unit is
// closed and opened again and the project marked changed (the write's result).
namespace modulekit {
struct BusWireUtilityData;
}  // namespace modulekit
TARVO_EXPORT int32_t UtilityBusWireDataRead(int32_t unit, modulekit::BusWireUtilityData* record, int32_t utilityForm);
TARVO_EXPORT int32_t UtilityBusWireDataWrite(int32_t unit, const modulekit::BusWireUtilityData* record, int32_t utilityForm);
TARVO_EXPORT int32_t LoadProjectGrafikSymbolTable(void);

// Greys or enables the module entries of the root menu and the main toolbar.
TARVO_EXPORT void ModuleMenuEnable(void);
// The running module has ended its run: its entry in the menus is no longer ticked,
// while its library stays loaded until the next module start.
TARVO_EXPORT void ModuleRunEnded(void);
// The electrical record, for the modules that were not handed it.
TARVO_EXPORT modulekit::Ell* GetEllRecord(void);

// The electrical message box: string id of the instance as a format with the argument
// (id 0 or below: the argument itself). icon 16 stop, 32 question, 64 information;
// type 0 OK, 1 OK Cancel, 4 Yes No, 3 Yes No Cancel. 0 without an owner window.
TARVO_EXPORT int32_t VolmarkBoxQuestion(HWND owner, HINSTANCE instance, int32_t id,
                                        const char* text, int32_t icon, int32_t type);
TARVO_EXPORT void ElSysString(int32_t id, char* buffer, int32_t size);
TARVO_EXPORT void PlanString(int32_t id, char* buffer, int32_t size);
// Appends "<id>: <date> [<module>]: text" (and the second text on its own line) to
// "System.Map" in the electrical configuration folder.
TARVO_EXPORT void SystemLogMap(const char* text, const char* second);
// flags 4 date, 8 with minutes, 16 with seconds and milliseconds; the number of characters.
TARVO_EXPORT int32_t DateString(char* buffer, SYSTEMTIME time, int32_t flags);
TARVO_EXPORT void WriteDrawigSizeText(char* buffer, int32_t length);

// State files: the raw image of a record whose first byte is its changed flag (255
// unchanged). Load: 1 read (the flag set to 255), 0 no file. Save writes only a changed
// record, beside the file first and then in its place: 0 stored or nothing to store, 1
// when the file could not be written (the record stays marked changed).
TARVO_EXPORT int32_t LoadDataState(const char* path, void* record, int32_t length);
TARVO_EXPORT int32_t SaveDataState(const char* path, void* record, int32_t length);
// A state file that could not be written, told to the designer with its name once a
// file and session (every failed save of a state record reaches it).
TARVO_EXPORT void StateFileWriteFailed(const char* path);

// The database state record (955 bytes, "Segbase.Ini" after a path prefix): its
// defaults, and its load with the upgrades of older layouts.
TARVO_EXPORT void LoadDataGrafState(void* record);
TARVO_EXPORT void LoadDataBaseState(const char* prefix, void* record);

// The application state file: "SystemState=V8.40" and the base's drawing state block.
// Load: 1 loaded, 0 not; save: 0 written or nothing to write, 1 failed.
TARVO_EXPORT int32_t LoadApplicationState(const char* path, int32_t second);
TARVO_EXPORT int32_t SaveApplicationState(const char* path, int32_t second);

// Text comparison: folded by the 35 Hungarian letters unless exact. Identical: 1 when
// equal; in text: 0 when the text contains the pattern.
TARVO_EXPORT int32_t IsTextIndentical(const char* a, const char* b, int32_t exact);
TARVO_EXPORT int32_t IsTextInText(const char* text, const char* pattern, int32_t exact);
// Whether the difference display applies to the query (4: is it switched on).
TARVO_EXPORT int32_t IsDiffrent(int32_t query);

// The log viewer. A module asks for a log file with `OpenLogFile` (shown set to 1 when
// the viewer will show it; always 1); the graphic base hands its command 2050 back to
// `LogViewerMessage` (1 when taken). The modules call back: the selected finding's
// position (1 when it has one), the marking of a request letter for their plan and page
// (1 when the module should bring the point into view), the drawing of the marks of a
// page, their clearing, the tooltip of the marks under the cursor (1 shown) and the page
// test of the page tool.
TARVO_EXPORT int32_t OpenLogFile(const char* path, int32_t* shown);
TARVO_EXPORT int32_t LogViewerMessage(WPARAM commandId, LPARAM lParam);
TARVO_EXPORT int32_t LogViewerGetPosition(int32_t* kind, int32_t* field, int32_t* sheet, int32_t* page,
                                          double* x, double* y);
TARVO_EXPORT int32_t ViewerAddSerchElem(int32_t letter, int32_t kind, int32_t field, int32_t sheet,
                                        int32_t page);
TARVO_EXPORT void LogViewerDrawLogElem(HDC dc, int32_t field, int32_t sheet, int32_t page);
TARVO_EXPORT void LogViewerClearDrawLogElem(void);
TARVO_EXPORT int32_t LogViewerErrorToolTip(int32_t sheet, int32_t page);
TARVO_EXPORT int32_t LogViewerPageHasElem(int32_t page);

// Degrees of protection (IEC 60529) packed in 32 bits: byte 0 the first digit + 1, byte 1
// the second digit + 1 (0: not given, shown "X"), byte 2 the additional letter, byte 3
// the supplementary letter ("K" only with IP x6 and x9). The text ("IP54A") into a buffer
// of at least 7 bytes, returning the supplementary letter written (0 none).
TARVO_EXPORT int32_t IPTextSet(int32_t rating, char* buffer, int32_t size);
// By the digits only: 0 the same; positive: the first covers the second; negative: not.
TARVO_EXPORT int32_t IPCompare(int32_t first, int32_t second);
// The choice dialog under the caller's control: 1 OK (the rating stored), 0 Cancel.
TARVO_EXPORT int32_t IPSet(HWND parent, int32_t controlId, int32_t* rating);
TARVO_EXPORT void FillBytesChecked(void* block, int32_t value, int32_t length);

// The module resource registry and the dialog tooltips' state and appearance; mode is
// the three int32 back colour, text colour and delay in milliseconds.
TARVO_EXPORT HINSTANCE SetModulRc(HINSTANCE instance);
TARVO_EXPORT HINSTANCE GetModulRc(void);
TARVO_EXPORT int32_t SetToolTipState(int32_t state);
TARVO_EXPORT int32_t GetToolTipState(void);
TARVO_EXPORT int32_t SetToolTipMod(const int32_t* mode);
TARVO_EXPORT int32_t GetToolTipMod(int32_t* mode);
TARVO_EXPORT void SetToolTipText(const char* text);

// The tooltips of one dialog's controls, kept by the dialog (static, zero-filled). Text
// sources: 1 the electrical string table, 2 the host's resources, 3 and 4 the shared
// tooltip text, any other the module resources of `SetModulRc`.
#define TOOLTIP_LIST_MAX 48
#define TOOLTIP_TIMER DLG_TOOLTIP_TIMER
#pragma pack(push, 1)
struct [[gnu::packed]] ToolTipList {
  uint8_t Count;
  uint8_t Current;  // 1-based index of the control whose tip is armed or shown; 0 none
  HWND TipWindow;
  HWND Controls[TOOLTIP_LIST_MAX];
  int32_t TextIds[TOOLTIP_LIST_MAX];
  uint8_t TextSources[TOOLTIP_LIST_MAX];
};
#pragma pack(pop)
// The dialog procedure's calls: WM_INITDIALOG one SetToolTipWindow per control (dialog
// null: the slot's window is not set), WM_SETCURSOR CallToolTipWindow, WM_TIMER TOOLTIP_TIMER
// CallTimerToolTipWindow, WM_MOUSEACTIVATE CloseToolTipWindow, WM_DESTROY
// DestroyToolTipWindow. All do nothing while the tooltips are off.
TARVO_EXPORT void SetToolTipWindow(ToolTipList* list, HWND dialog, int32_t controlId, int32_t textId,
                                   int32_t textSource);
TARVO_EXPORT void SetToolTipWindowTextId(ToolTipList* list, HWND control, int32_t textId);
TARVO_EXPORT void SetToolTipWindowTextKind(ToolTipList* list, HWND control, int32_t textId, uint8_t textSource);
TARVO_EXPORT void CallToolTipWindow(ToolTipList* list, HWND dialog, WPARAM wParam, LPARAM lParam);
TARVO_EXPORT void CallTimerToolTipWindow(ToolTipList* list, HWND dialog);
TARVO_EXPORT void CloseToolTipWindow(ToolTipList* list, HWND dialog);
TARVO_EXPORT void DestroyToolTipWindow(ToolTipList* list, HWND dialog);
// Shows the current control's tip beside the cursor, owned by the dialog.
TARVO_EXPORT void ShowToolTipWindow(ToolTipList* list, HWND dialog);
// Puts the entry 1006 ("restore the lists' default column widths") with a separator at
// the top of a list dialog's system menu; it arrives as WM_SYSCOMMAND 1006.
TARVO_EXPORT void SetDlgSysMenu(HWND dialog);
// The page tool: the pages of the current plan kind (count -1: no plan kind, -3: redraw
// only), the current page and the number of the first page less one; and the project
// pages button disabled while the flag is set (non-zero: it was disabled before).
TARVO_EXPORT void ApplPageToolSet(int32_t count, int32_t current, int32_t offset);
TARVO_EXPORT int32_t SetProjectPagesProhibid(int32_t flag);
// The project tree pages. Every module command goes first to HideProjectTreePages: 1
// means the tree's loader runs and the command comes back when it has stopped.
// ClearProjectTreePagesState forgets the pages of field 1-255, any other value those of
// every field. SetPlansWiewCommand notes a module's "finished" report (21002) and
// returns whether one came. OpenMezoDataOnlyForRead opens another field's data file on
// the unit for reading (0 open, 1 not).
TARVO_EXPORT int32_t HideProjectTreePages(int32_t command);
TARVO_EXPORT void CloseProjectTreePages(void);
TARVO_EXPORT void ClearProjectTreePagesState(int32_t field);
TARVO_EXPORT int32_t SetPlansWiewCommand(int32_t command);
TARVO_EXPORT int32_t OpenMezoDataOnlyForRead(int32_t field, int32_t unit);
// Resets the drawing's sort-layer table (count and second word 0, changed) and writes an
// empty record into the current record buffer.
TARVO_EXPORT void Sort_grafik_layers_clear(void);

// Sortable report lists (the column record is the module library's ListControlDesc).
// Only the first column sorts: direction 0 none, 1 ascending, 2 descending, kept as
// "Sorting" in the list's section.
struct ListControlDesc;
struct ListSortState {
  int32_t loaded;
  int32_t direction;
  int32_t savedDirection;
};
// Every column marked sortable sorts: "SortColumn" and "Sorting" ("+", "-", "?").
#pragma pack(push, 1)
struct [[gnu::packed]] ListColumnSortState {
  int32_t loaded;
  uint8_t sortable[18];
  uint8_t sortColumn;
  uint8_t savedSortColumn;
  uint8_t direction;
  uint8_t savedDirection;
};
#pragma pack(pop)
// The settings file is named relative to the installation root
// ("TarvoWin32\UserSettings\UserList.ini").
TARVO_EXPORT HWND ListViewSetColumnWidhtIcon(HWND dialog, HINSTANCE titles, ListControlDesc* record,
                                            ListSortState* state, const char* file);
TARVO_EXPORT HWND ListViewSetColumnWidhtIconColumn(HWND dialog, HINSTANCE titles, ListControlDesc* record,
                                                  ListColumnSortState* state, const char* file);
TARVO_EXPORT int32_t LoadListControlSortSet(const char* section, ListSortState* state, const char* file);
TARVO_EXPORT void LoadListControlSortSetColumn(ListControlDesc* record, ListColumnSortState* state, const char* file);
TARVO_EXPORT int32_t SaveListControlSortSet(const char* section, ListSortState* state, const char* file);
TARVO_EXPORT void SaveListControlSortSetColumn(const char* section, ListColumnSortState* state, const char* file);
// The list whose cell texts the shared comparison reads.
TARVO_EXPORT HWND SetCompareListItemsHwnd(HWND list);
// LVN_COLUMNCLICK: the new direction (0 ignored: not the first column).
TARVO_EXPORT int32_t OnColumnClick(const NMLISTVIEW* notification, ListSortState* state);
TARVO_EXPORT void OnColumnClickColumn(const NMLISTVIEW* notification, ListControlDesc* record,
                                      ListColumnSortState* state, int32_t toggle);
// After the rows are in: the stored order applied (nothing with skip set).
TARVO_EXPORT int32_t SetOnColumnClick(HWND list, int32_t skip, ListSortState* state);
TARVO_EXPORT void SetOnColumnClickColumn(HWND list, ListControlDesc* record, ListColumnSortState* state);
TARVO_EXPORT void LoadListContrlImageList(void);
TARVO_EXPORT void ListDrawSetColumnIcon(HWND list, int32_t skip, int32_t image);
TARVO_EXPORT void DrawListItemByItemId(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* record, int32_t active);

// Menu bars and toolbars of the modules: 1001 the module bar, any other the shell bar.
TARVO_EXPORT void CheckVOLMARKMenu(int32_t barKind, int32_t flag, int32_t toolState);
TARVO_EXPORT void ChangeVOLMARKToolBar(int32_t module, int32_t toolbarId);
TARVO_EXPORT void CloseAllBarsGroupModul(void);
TARVO_EXPORT void DisabledAllNonFunkcionTool(void);
TARVO_EXPORT void DisabledVOLMARKToolBar(int32_t button, int32_t state);
// One drawing grid per module (slots 0-11): into the drawing, or taken from it; the
// point mode, -1 for a slot outside 0-11.
TARVO_EXPORT int32_t GetVOLMARModulGrid(int32_t slot);
TARVO_EXPORT int32_t SetVOLMARModulGrid(int32_t slot);
TARVO_EXPORT void LastCommand(int32_t commandId);
TARVO_EXPORT int32_t SetBaseCheckMouseSkip(int32_t value);
// The colour dialog: 0 chosen (*colour set), 1 cancelled.
TARVO_EXPORT int32_t SetColor(HWND owner, int32_t* colour, int32_t unused);

// Owner-draw menu tables: table 0-23 of a module's menu built once and re-attached later;
// entries of the current table inserted into other menus (1 inserted, 0 no such id).
TARVO_EXPORT void MadeVOLMARKOwnerDrawMenu(HMENU menu, int32_t number);
TARVO_EXPORT void CloseVOLMARKOwnerDrawMenu(void);
TARVO_EXPORT int32_t AddVOLMARKMenu(HMENU menu, int32_t id, int32_t enabled);
TARVO_EXPORT int32_t AddVOLMARKMenuChanged(HMENU menu, int32_t id, int32_t newId, int32_t enabled);
TARVO_EXPORT int32_t GetVOLMARKMenuItembyId(int32_t id, MenuEntry* out);
TARVO_EXPORT int32_t MadeSecondOwnerDrawMenu(HMENU bar);

// Forwarded unchanged to the electrical toolbar library.
TARVO_EXPORT int32_t AddVOLMARKToolBar(HINSTANCE instance, const int32_t* commands,
                                       const int32_t* bitmaps, int32_t count);
TARVO_EXPORT void CheckVOLMARKToolBar(int32_t commandId, int32_t state);

// Menu states of the modules. Page bars: non-zero allows page 1001, 13004 (down) and
// 13005 (up). Root menu: the page entries by the page open flag, the current page, the
// field's page count and the page limit. The extension bar flag greys some floating
// entries; the value is returned.
TARVO_EXPORT void SetMainVOLMARKPageBars(int32_t newPage, int32_t pageDown, int32_t pageUp);
TARVO_EXPORT int32_t SetModulEXTENDBarEnabled(int32_t value);
TARVO_EXPORT int32_t IsPageChange(void);
TARVO_EXPORT void CheckRootModulMenu(HMENU menu, int32_t pageOpen, int32_t page, int32_t pageCount,
                                     int32_t pageLimit);
// The root toolbar for the state (0 enabled, 1 greyed): the root icons, the module's page
// and undo buttons and all electrical buttons; 1002 and 1004 are greyed.
TARVO_EXPORT void CheckModulRootBars(int32_t state);
// The states of a standard pull-down being opened at its position of the menu bar: 1
// when it is not one (the module handles it), 0 when its states were set.
TARVO_EXPORT int32_t CheckMenuItems(HMENU bar, HMENU own, HMENU opened, int32_t position);
// The marked-plan entries 31724-31736 of a menu by the page and the selected marker kind.
TARVO_EXPORT void CheckMarkeredModulMenu(HMENU menu);
// The right-click menu of a running module; 0.
TARVO_EXPORT int32_t VolmarkModulFloatMemu(HMENU popup);

// The module about box: the title string of the module's resources with the version;
// the dialog's result.
TARVO_EXPORT INT_PTR BoxAbout(HWND owner, HINSTANCE instance, int32_t titleId, const char* version);
// The Routewise request check of a module before it runs a request: 0 when it may run
// now, 1 when refused (the refusal is shown).
TARVO_EXPORT int32_t ROUTEWISE_Funkcion_Check(void);
// Queues a request for the module about to start (WM_COMMAND 2049 to the main window);
// the posting's result, 0 for an empty text. A text of 260 characters or more is cut.
TARVO_EXPORT int32_t SendRoutewiseMessage(const char* text);
// The library's version text, copied as strncpy does (no terminating zero when it fills
// the length).
TARVO_EXPORT void GetVersionTxt(char* buffer, int32_t length);
