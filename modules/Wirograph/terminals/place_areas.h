// The mounting place areas of the loaded page: the place and panel address of each cell
// in its flag word, name windows that give a rectangle to another place with their
// borders kept closed, the place identifiers, and the panel change of a field's places
// with its rewrite of every cell.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "grafik_record.h"
#include "win32.h"

// A cell's address, place x 100 + panel; cell (0, 0) holds the page's own.
int LogicalCellAddress(int column, int row);
int PageOwnAddress();

// Gives the cell place and panel; with border 1 it is a border cell when the address
// differs from the page's. A border below 0 does nothing.
void SetLogicalCellAddress(int pageAddress, int place, int panel, int column, int row, int border);

// Gives runs of one or two cells left between other areas back to the page, drops the
// border of cells inside their area and, with closeEdges, borders every foreign cell on
// the page's edge.
void AreaBordersRecompute(bool closeEdges);

// A device symbol occupies the cell (its origin only, when asked).
bool IsDeviceSymbolCell(int column, int row, bool originOnly);
// At the origin cell of a device's symbol or box part: the part takes the cell's place
// and panel, and so does the device itself (with its entry in its letter's device list)
// once all its placed parts lie in one place; only what changed is written back. The
// device's name, empty when nothing changed.
std::string DeviceSymbolPlaceUpdate(int column, int row);
// The same for every part origin of the rectangle (columns x1-x2, rows y1-y2).
void AreaDeviceSymbolsUpdate(int x1, int y1, int x2, int y2);
// True when a device symbol lies on the rectangle's edge (the window may not cut it).
bool NameWindowBorderCheck(int x1, int y1, int x2, int y2);
// Runs of cells in the rectangle that belong neither to the window's place nor to the page.
int NameWindowForeignRuns(int place, int panel, int x1, int y1, int x2, int y2);
// 1 take the foreign cells over (also when there are none), 2 keep them, -1 cancel.
int NameWindowOverlapQuestion(int place, int panel, int x1, int y1, int x2, int y2);

enum NameWindowMode { kNameWindowTakeOver = 1, kNameWindowKeepForeign = 2 };
// Gives the cells of the rectangle (columns x1-x2, rows y1-y2) to the place and panel.
void MountingPlaceNameWindow(int place, int panel, int x1, int y1, int x2, int y2, int mode);
// Orders the corners and keeps cell (0, 0) out of the window.
void NameWindowCellsOrder(int* x1, int* y1, int* x2, int* y2);

bool IsPlaceIdentifierCell(int column, int row);
// The symbols of the place identifiers in the module's settings record: the one drawn
// with every identifier, and the marker shown at every identifier of the page while the
// identifier commands run. Each is an int32 switch followed by its 36-byte symbol
// attributes; the record's bytes there are this feature's alone.
constexpr size_t kSettingsIdentifierSymbol = 2380;
constexpr size_t kSettingsMarkerSymbol = 2420;
struct PlaceSymbolSetting {
  bool on = false;
  SymbolAttrib attrib{};
};
PlaceSymbolSetting PlaceIdentifierSymbol();
// The line of the area frames in the settings, with which the name window's rubber band
// and the outlines of the areas it would cut are drawn.
constexpr size_t kSettingsAreaFrameLine = 318;
LineAttrib PlaceAreaOutlineLine();
PlaceSymbolSetting PlaceMarkerSymbol();
// The marker symbol at every identifier of the page, when the settings show it: mode 2
// inverts (shows, and a second call hides), 0 erases.
void PlaceIdentifierMarkersDraw(int32_t mode);
void PlaceIdentifierSet(int column, int row);
void PlaceIdentifierClear(int column, int row);
void PlaceIdentifierTurn(int column, int row);
// The identifier step on a cell: 1 the identifier was taken away, 0 one was set, -1 the
// cell cannot take one (a beep).
int PlaceIdentifierToggle(int column, int row);

// Panel change. The automatic letters of panel n (1-62): A-Z, AA-AZ, BA-BJ.
std::string PanelAutoLetters(int panel);

struct PanelChangeRecord {
  uint8_t oldKind;        // 2 or 4 panelled, else 0
  uint8_t newKind;
  uint8_t oldNumber[62];  // slot + 1 for a named panel, 0 for an unnamed one
  uint8_t newNumber[62];
};
// One record per place of the field, unchanged.
std::vector<PanelChangeRecord> PanelChangeRecordsMake();
bool PanelChangePlaceChanged(const PanelChangeRecord& record);
// Names and kinds of the places as the records change them.
void PanelChangePlacesApply(const std::vector<PanelChangeRecord>& records);
// Rewrites the panel numbers of the loaded page's cells; the designation pairs met, in
// the order met ("old --> new").
std::vector<std::string> PanelChangeCellsRewrite(const std::vector<PanelChangeRecord>& records);
// After question 417: the places written, then every page of the field rewritten, each
// page told in the dialog's control 31006. 1 applied, 7 nothing to do or No, 2 Cancel.
int PanelChangeApply(HWND dialog, const std::vector<PanelChangeRecord>& records);
// What Yes to the question does: the places named and written, then the pages.
void PanelChangePagesRewrite(HWND dialog, const std::vector<PanelChangeRecord>& records);
