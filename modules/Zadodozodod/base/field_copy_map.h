// What a copied field's data need to fit the target project: the translation of the
// source project's field numbers into the target's by field name, the rewrite of the
// field references in the grid cells of a copied circuit page, and the renumbering of
// the cable files that are named after other fields.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace modulekit {
struct FieldNameTable;
struct PlaceRecord;
}  // namespace modulekit

constexpr int kGridRows = 50;
constexpr int kGridColumns = 80;
constexpr int kGridCells = kGridRows * kGridColumns;
constexpr int kGridPlanes = 5;
constexpr int kCircuitPageMarks = 512;

// Index = source field number - 1. The name map gives the target field of equal name
// (the last one wins, -1 none); the place map names only the fields that a mounting
// place refers to (0 none, -1 no equal name, else the first target field of equal name).
struct FieldCopyMap {
  int16_t name[255];
  int16_t place[255];
  bool missingFields = false;   // a referred field is neither in the target nor definable
  bool tagsDiffer = false;      // and its per-field number differs in the two projects
};

// Builds both maps from the two name tables and rewrites the field number of every
// place in use; `targetDefined` tells (index field - 1) whether the target field is
// defined.
void FieldCopyMapBuild(FieldCopyMap& map, const modulekit::FieldNameTable& source, const modulekit::FieldNameTable& target,
                       const uint8_t* targetDefined, int sourceField, int targetField, modulekit::PlaceRecord* places,
                       int placeCount);

// The field number a cell's words carry: bits 25-31 of the fourth word and bit 31 of
// the second as the eighth bit.
int GridCellReferenceField(uint32_t second, uint32_t fourth);
void GridCellReferenceFieldSet(uint32_t& second, uint32_t& fourth, int field);

// The five planes of one circuit page, one word per cell, row by row.
struct GridPage {
  uint32_t plane[kGridPlanes][kGridCells];
};

// The potential copy of one cell: the new id, or 0 when no copy was made.
using GridPotentialCopy = std::function<int32_t(int column, int row, int32_t id)>;

// Rewrites the page's field references for the copy and reports in `pageMarked` whether
// the page holds a free symbol the catalogue merge renumbers; true when a cell changed.
bool GridPageRenumber(GridPage& page, const FieldCopyMap& map, int sourceField, int targetField,
                      const GridPotentialCopy& potentials, bool& pageMarked);

// The cable file of field n in a field folder ("Kabelok.n").
std::string CableFileName(const std::string& folder, int field);
// Deletes the folder's empty cable files (exactly the size of an empty one).
void DeleteBlankFieldCableFiles(const std::string& folder);
// Renames the cable file of every field n the name map sends to another field m into the
// file of m, in two passes through temporary names so that a chain of renames loses none.
void CableFilesRenumber(const std::string& folder, const FieldCopyMap& map);
