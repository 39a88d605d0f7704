// The rows of the cable search dialog: the search state kept while the module is loaded,
// the place cables of the current field's cable files (page 0) beside the field connect
// cables (page 1), which rows the narrowing shows, the order and texts of a row's ends,
// and the texts of a row's columns and cores.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fieldcables/field_connect_file.h"
#include "stores/cable_file.h"
#include "win32.h"

namespace circuit {

constexpr int kUnsetPosition = -16384;

struct CableSearchState {
  bool initialised = false;
  int x = kUnsetPosition, y = kUnsetPosition, width = kUnsetPosition, height = kUnsetPosition;
  int savedX = kUnsetPosition, savedY = kUnsetPosition, savedWidth = kUnsetPosition, savedHeight = kUnsetPosition;
  int relation = 0;            // 0 by field, 1 touching place B, 2 between places A and B
  bool inside = true;          // relation 0: both ends in the current field
  bool leaving = true;         // relation 0: an end outside it
  int fieldFilter = 0;         // 0 all, 1 current field, 2 chosen field
  int chosenField = 0;         // page 0's chosen field (page 1 uses the list's search field)
  int placeA = 0, placeB = 0;  // 1-based mounting places
  int page = 0;
  int lastCable = 0;           // the cable shown last and its field (1-based), to reselect it
  int lastCableField = 0;
  int lastCore = 0;            // 1-based
};
CableSearchState& CableSearchCurrent();

#pragma pack(push, 1)
// One row of page 0.
struct [[gnu::packed]] PlaceCableRecord {
  uint8_t Kind;                // 1 cable, 2 group heading, 0 the not-loaded row
  uint8_t CableField;          // field number of the cable file - 1
  int16_t CableNumber;
  uint8_t EndsSwapped;
  int32_t EndAPlace, EndARail, EndBPlace, EndBRail;
  uint8_t ListMark, Sign, SignFixed;
  modulekit::CableRecord record;
};
#pragma pack(pop)

std::vector<PlaceCableRecord>& PlaceCables();
bool& PlaceCablesLoaded();
void CableSearchListsFree();

// Builds page 0's rows from the cable files of every field that owns a mounting place of
// the current field; Escape leaves the rows read so far and a not-loaded row.
void PlaceCableListBuild(HWND window);

// Whether a row of the page is shown under the state.
int PlaceCableFilter(const PlaceCableRecord& row);
int FieldConnectCableFilter(const CableSearchRecord& row);
// Which end (0 A, 1 B) of a page 1 row goes into end column 0 or 1.
int EndOrderForColumn(const CableSearchRecord& row, int column);
// The text of an end of a page 1 row seen from field `field` (-1: always with its field).
void FieldConnectEndText(const CableSearchRecord& row, int field, int end, char* text, size_t size);
// Page 0's end texts in the order the state shows them (place B first with relation 1
// or 2).
void PlaceCableEndTexts(const PlaceCableRecord& row, std::string& first, std::string& second);
// Marks with 2 (at the field's number, 255 elsewhere) each field that has a cable row in
// the list of the page shown.
void FieldPresenceMark(uint8_t* table255);

// The columns of a cable row of "KabelSearch" (16) on the page shown.
std::vector<std::string> CableSearchRowCells(const void* row);
// The rows of the core list of a cable: number, optional core name, mark and spare
// text, page reference.
std::vector<std::vector<std::string>> CableSearchCoreRows(const void* row, bool withNames);
// The first row of the page shown with cable and field, or -1.
int CableSearchRowFind(int cable, int field);
// The number of rows of the page shown, and a row's kind and pointer.
int CableSearchRowCount();
const void* CableSearchRow(int index);
int CableSearchRowKind(int index);
// A row's shown cable number ("%i." of the field's first number plus the number - 1).
int CableShownNumberOf(int field, int number);

}  // namespace circuit
