// The cables of a device block on the fitting plan: the block's cable table collected
// from the cable cores of its terminals and symbol points, sorted, its cable headers in
// the block's cable area and the core marks at the terminal columns.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "fittingplans/block_cable_cell.h"
#include "fittingplans/fitting_plans.h"

namespace modulelib {
struct AparatPointEntry;
}  // namespace modulelib

namespace fittingplans {

struct BlockCableTable {
  BlockCableCell cell[kBlockCableSides][kBlockCablePlaces];
};

// Every cell free (its three numbers -1).
void BlockCableTableClear(BlockCableTable& table);
// The cable places used per side: 7, or 6 under the GOST option.
int32_t BlockCablePlaces();

// The cables of the current device's terminal records [first, last) (symbol records'
// points for the symbol variant) into the table: 1 with `last` lowered to the record
// that did not fit when the table is full, else 0.
int32_t CollectTerminalCables(int32_t apparatus, int32_t first, int32_t& last, BlockCableTable& table);
int32_t CollectSymbolCables(int32_t apparatus, int32_t first, int32_t& last, BlockCableTable& table);
// The used cells in order of their display numbers (then data fields); the side reached.
int32_t SortCableTable(BlockCableTable& table);

// The cable headers of the block at (band, column); `tops` gets the sides' top edges.
void DrawCableHeaders(BlockCableTable& table, int32_t apparatus, int32_t band, int32_t column, double tops[2]);
void FillCableCell(BlockCableTable& table, int32_t apparatus, int32_t side, int32_t place);
// A cell's texts from its cable's record (the data field's database opened for it, the
// current field's again afterwards): designation, type text, kind and the other end's
// designation (or the designation when the settings ask for no cable end texts).
void FillCableCellTexts(BlockCableCell& cell);
// The record of cable `number` (from 1) of cable file `cableField` as the data of field
// `dataField` hold it (that field's data base opened for the read when it is not the
// current one): `use` sees it with `read` true when the record could be read. The
// current field, its place and rail and the cable store are put back afterwards.
void CableRecordOfField(int32_t dataField, int32_t cableField, int32_t number, const std::function<void(bool read)>& use);
void DrawCableHeader(const BlockCableCell& cell, int32_t separator, double width, double y, double x);
// The core marks of the range's terminals (symbol points) whose first column is
// `column`; the range is cut (`last` lowered) where a cable has no cell left.
void DrawTerminalCoreMarks(int32_t first, int32_t& last, BlockCableTable& table, int32_t column, const double tops[2]);
void DrawSymbolCoreMarks(int32_t first, int32_t& last, BlockCableTable& table, int32_t column, const double tops[2]);
void DrawCoreMark(int32_t core, double x, double y, double bandBase);
// The connection of side `from` of a point entry moved to its other side (kind, values,
// texts; the wire type stays), `from` left empty: a cable core takes that side's row.
void AparatPointSideMove(modulelib::AparatPointEntry& e, int from);

// The designation of the cable end of cable `cable` (index from 0 in the loaded cable
// file, its record loaded) that is not at (place, rail), as the cable rows show it; `core`
// from 1, or -1 for the cable as a whole. Empty when neither end is at (place, rail).
std::string CableEndsText(int32_t core, int32_t cable, int32_t place, int32_t rail);
// A cable kind as the cable blocks show it (plan strings 21, 23, 22, 219, 294; "???").
std::string CableKindText(int32_t kind);

}  // namespace fittingplans
