// The module's use of a field's page connection work file: finding the record of a
// connection end and writing its partner into it, and the connection list of the
// connection dialogs built from the current field's file with the selected connection.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "stores/page_wire_record.h"
#include "list_control.h"
#include "win32.h"

namespace raster {

// The work file opened for one pass.
struct PageWireFile {
  HANDLE handle = INVALID_HANDLE_VALUE;
  int recordSize = 0;   // of the signature read
  bool current = false; // the signature is the one the module writes
};
// 0 open, 131 it cannot be opened (or holds nothing when only read), 132 its signature is
// none of the known ones (the file is closed again). Opened for writing, a missing or
// empty file is made with the current signature.
int PageWireFileOpen(int field, bool write, PageWireFile& file);
void PageWireFileClose(PageWireFile& file);
// The next record in the file's size, upgraded; false at the end (a short last record
// is not used).
bool PageWireRecordNext(PageWireFile& file, modulekit::PageWireRecord& record);

// "(%i.) %s": the field's number, its prefix and designation ("ME??" for field 0).
std::string PageWireFieldText(int field);

// Finds the end (page, column, row) in the field's work file and, with `write`, stores
// the partner in it (a record is appended for an end the file does not hold). The outputs
// describe the end: its device text, its place text (64 bytes each) and the field of its
// mounting place. 1 done, 0 failed (with `report` the failure's message is shown).
int PageWireRecordUpdate(HWND owner, int field, int report, int write, char* deviceText, char* placeText,
                         int* placeField, int page, int column, int row, int partnerField, int partnerPage,
                         int partnerColumn, int partnerRow, int number, const char* name, int partnerNumber);

// Whether the field's work file takes the records of a pairing: 1, or 0 after the
// message that says why not (the file cannot be opened, is unknown or of an older
// version). A pairing asks first, so that no connector cell changes when its records
// cannot follow.
int PageWireWriteCheck(HWND owner, int field);

// The list options of the connection dialogs (kept while the module runs).
struct ConnectListOptions {
  int showPageConnections = 1;
  int showFieldConnections = 1;
};
ConnectListOptions& CurrentConnectListOptions();
// The project settings' designation options of connection ends.
int AlwaysFieldDesignation();
int ShowConnectionDesignations();
int ShowSecondText();

// The connection selected last in a connection list; page 0: nothing selected.
struct SelectedConnection {
  int page = 0;
  int column = 0;
  int row = 0;
  int partnerField = 0;
  int number = 0;
  char name[65] = "";
  int listPage = 0;   // the page the page list shows as chosen
};
SelectedConnection& CurrentSelectedConnection();

constexpr int kConnectListColumns = 12;
constexpr int kConnectListControl = 1651;
using ConnectListRow = std::vector<std::string>;

// What the listing reads of the module's state, so that it can be built from plain data.
struct ConnectListContext {
  int currentField = 1;
  int currentPage = 1;
  int pageOffset = 0;                 // of the current field
  int (*partnerPageOffset)(int field) = nullptr;
  bool showPageConnections = true;
  bool showFieldConnections = true;
};
// The rows of the records of an open work file and the row to select (-1 none); the
// selected connection takes the position of that row.
std::vector<ConnectListRow> ConnectListRowsBuild(PageWireFile& file, const ConnectListContext& context,
                                                 int* selectedRow, SelectedConnection& selected);
// The list record of the connection list ("SetConnectList") and the rows it shows.
ListControlDesc& ConnectListRecord();
// The connection list's compiled column widths, which the reset command gives back.
const int32_t* ConnectListDefaultWidths();
std::vector<ConnectListRow>& ConnectListRows();

// Refills the connection list of a connection dialog from the current field's work file
// and sets its buttons (list mode 2: connections only).
void AnalysePageConnections(HWND dialog, int listMode);
// Makes a row the selected connection from its key; false when the row or its key is
// not a connection end (the selection is then cleared).
bool ConnectListRowSelect(HWND dialog, int row);
// The page list's choice: the page (row + 1) when the row is below the field's page
// count, else 0 after a beep.
int PageListRowSelect(int row);
// Reads "(page,column,row,field,number)"; false when the text is not such a key.
bool ConnectListRowKeyParse(const char* key, int values[5]);

}  // namespace raster
