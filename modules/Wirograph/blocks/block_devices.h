// The devices a block brings along (read with the block's logical part): their records
// as read and as worked on, the cells of the block where their symbols and terminals
// stand, and their storing as new devices of the field when the block is placed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "logical/logical_page_draw.h"
#include "stores/apparatus.h"
#include "win32.h"

namespace circuit {

constexpr int32_t kBlockDevices = 128;
constexpr int32_t kBlockSymbolPositions = 256;

#pragma pack(push, 1)
// Where a device's symbol or terminal stands in the unturned block.
struct [[gnu::packed]] BlockSymbolPosition {
  int32_t column;
  int32_t row;
  int32_t device;  // the block device id
  int32_t index;   // of the symbol or terminal within the device, 1-based
  int32_t kept[11];
  int32_t kind;  // 0 a device symbol, 1 a device terminal
};
static_assert(sizeof(BlockSymbolPosition) == 64);
static_assert(offsetof(BlockSymbolPosition, kind) == 60);

struct [[gnu::packed]] BlockDeviceEntry {
  uint8_t written;
  int32_t deviceId;
  int32_t newElement;  // the device's apparatus element in the field, 0 none yet
  int16_t recordPlace;  // the mounting place of its record when it was taken into the table
  modulekit::ApparatusRecord stored;
  modulekit::ApparatusRecord record;
  modulekit::ApparatusSymbolBlock storedSymbols;
  modulekit::ApparatusSymbolBlock symbols;
  modulekit::ApparatusTerminalBlock terminals;
};
static_assert(sizeof(BlockDeviceEntry) == 1441907);
static_assert(offsetof(BlockDeviceEntry, stored) == 11);
static_assert(offsetof(BlockDeviceEntry, record) == 14620);
#pragma pack(pop)

struct BlockDeviceTables {
  int32_t busy = 0;  // the designation numbering walks the device table
  int32_t positionCount = 0;
  BlockSymbolPosition* positions = nullptr;
  HGLOBAL positionMemory = nullptr;
  int32_t deviceCount = 0;
  BlockDeviceEntry* devices = nullptr;
  HGLOBAL deviceMemory = nullptr;
};
// Null while the block has no device tables.
BlockDeviceTables* BlockDevices();
// Whether the block's device table holds devices.
bool BlockHasDevices();

// The device tables and the block's symbol list, zeroed; 0, or 1 after everything
// taken so far was given back.
int32_t AllocBlockDeviceTables();
void FreeBlockDeviceTables();

// The position entry of a block cell and kind; null when none.
const BlockSymbolPosition* BlockSymbolPositionFind(int32_t column, int32_t row, int32_t kind);
// The first device entry with that block id that has become a device of the field.
BlockDeviceEntry* StoredBlockDeviceFind(int32_t deviceId);

// The block cell under a placed cell at (dc, dr) from the placed rectangle's top-left,
// with the block turned by `state` quarter turns (E_c, E_r the block's last column and
// row index).
void UnturnedBlockCell(int32_t state, int32_t dc, int32_t dr, int32_t lastColumn, int32_t lastRow, int32_t* column,
                       int32_t* row);
// A terminal's connection record turned with its symbol (x, y the terminal's offsets).
void TurnConnectionRecord(int32_t state, int16_t x, int16_t y, int16_t* first, int16_t* second);

// The rotation field of every cell's flags word of the rectangle cleared.
void ClearRotationBits(int32_t firstColumn, int32_t lastRow, int32_t lastColumn, int32_t firstRow);
// 1 with the symbol part's extent when both cells hold the same part at its origin's
// element and part code (row1 then the last row, row2 the first); 0 otherwise.
int32_t SymbolPartRowsSwapped(int32_t* column1, int32_t* row1, int32_t* column2, int32_t* row2);
// The plain symbols placed in the rectangle take the symbol numbers the redirection
// chose for them.
void RenumberPlacedSymbols(int32_t left, int32_t bottom, int32_t right, int32_t top);
// The block's devices made new devices of the field where the rectangle placed them
// (the devices option on): their symbols and terminals take the cells, the place and
// the turn of the placement, and each placed copy of the block makes its own devices.
void StoreBlockDevices(int32_t left, int32_t bottom, int32_t right, int32_t top);
// After a block with devices was read: every device symbol standing on the block
// planes gives its symbol number and turn to the symbol record its cell is tied to,
// then the device pass runs.
void PrepareBlockDevices();
// With the devices option on: the block device whose symbol (terminal flag 0) or
// terminal stands at the block cell made the current device, its working record with
// its terminals or its symbols (the symbol turned by `turn`); 1 found, with the symbol's
// slot (1-based) in `slot`, else 0.
int32_t LoadBlockDeviceForCell(int32_t column, int32_t row, int32_t terminal, int32_t* slot, int32_t turn);
// 1 after message 447 when a device symbol of the block planes has no frame in the
// symbol database (a block file is then not written), else 0.
int32_t CheckBlockSymbolFrames(HWND owner);
// A pasted device symbol whose origin stands at the cell: the origin mark moves to the
// upper-left cell of its extent (marked in `marks`, 80 x 50 bytes), its cells lose their
// turn bits, and its device's position record and terminal positions follow the paste.
void MoveBlockSymbolOrigin(int32_t column, int32_t row, uint8_t* marks);

// The cell drawer of the block's preview (handed to the page's cell drawing while the
// block placement drawing is switched on; 0 and nothing done otherwise): with the
// devices option off a block of the logical clipboard or a file shows its symbols as the
// redirection maps them; with it on, a cell where a device symbol or box of the block
// stands is drawn from the device's own records (1), any other cell goes on normally.
int32_t BlockCellDrawHook(const logical::LogicalCellDrawRecord* cell);
// The block placement drawing switched on or off (the preview build switches it on for
// the block's cells).
void BlockCellDrawingSet(bool on);

// The point the block's preview is built at, where BlockArcWrite places an arc.
struct BlockInsertionPoint {
  double x = 0;
  double y = 0;
};
BlockInsertionPoint& BlockPreviewInsertion();
// The preview build's callback for an arc of the block's drawing: the arc of the work
// area placed at the insertion point and written into the drawing buffer; the paste
// buffer is current again afterwards.
void BlockArcWrite();
// The block's mounting places, bus wires and terminal types merged into the field:
// flag 0 for a preview on working copies, 1 creating the entries the paste needs.
void BlockMerge(int32_t flag);

}  // namespace circuit
