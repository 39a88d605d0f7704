// The collection of the field connect cables of the current field: its page connection
// file is walked, every point that leads into another field is followed into that
// field's file, and where the counterpart lies on a cable core mark that cable and core
// are recorded in a tree by drawing field, cable file and cable number. The recorded
// cables are then read from their cable files, listed for the search dialog and cached
// in the field connect cables file.
#pragma once

#include <cstdint>

#include "stores/page_wire_record.h"
#include "fieldcables/field_connect_file.h"
#include "win32.h"

namespace circuit {

constexpr int kTreeFields = 255;
constexpr int kTreeCableFiles = 255;
constexpr int kTreeCables = 1022;

// The fields of the page connection record read here (its writer owns the rest).
int PageWireKind(const modulekit::PageWireRecord& record);        // 1: the point lies on a core mark
int PageWireCableNumber(const modulekit::PageWireRecord& record);
int PageWireCableField(const modulekit::PageWireRecord& record);
int PageWireCoreNumber(const modulekit::PageWireRecord& record);

struct FieldConnectTreeCable {
  bool present = false;
  CableSearchRecord record{};
};

// Level 1 by drawing field, level 2 by cable file, level 3 by cable number; each level is
// made on first use, zeroed.
struct FieldConnectCableTree {
  struct CableFileLevel {
    FieldConnectTreeCable* cables = nullptr;   // kTreeCables
    int count = 0;
  };
  struct FieldLevel {
    CableFileLevel* files = nullptr;           // kTreeCableFiles
    int count = 0;
  };
  FieldLevel* fields = nullptr;                // kTreeFields
};
FieldConnectCableTree& FieldConnectTree();

// Records one arriving core; 0 done, 1 a key out of range or no memory.
int FieldConnectTreeAdd(int drawingField, int cableFile, int cableNumber, int core, int page, int column, int row);
// The tree's cable, or nullptr.
FieldConnectTreeCable* FieldConnectTreeCableAt(int drawingField, int cableFile, int cableNumber);
void FieldConnectTreeFree();

// The whole refresh of the search dialog's field connect page.
void FieldConnectListRefresh(HWND dialog);
// Steps of the refresh.
void TracePageConnections(HWND window);
void ReadPageConnectionInfo(HWND window, modulekit::PageWireRecord record);
void FieldConnectTreeLoad(HWND window);
void FieldConnectTreeLoadFile(HWND window, int fieldIndex, int cableFileIndex);
void CableSearchRecordBuild(int fieldIndex, int cableFileIndex, int cableIndex);

// Walks the tree in order. Mode 0 counts list rows (cables and one heading per drawing
// field), 1 appends them to `rows`, -1 counts cables, 2 fills `entries`. The count, or 0
// when Escape or the keep-running word stopped it. `firstField` gets the first drawing
// field (1-based).
int FieldConnectTreeWalk(HWND window, int mode, int* firstField, std::vector<CableSearchRecord>* rows = nullptr,
                         std::vector<modulekit::FieldConnectCableEntry>* entries = nullptr);

}  // namespace circuit
