// The logical elements of a circuit page as the element tool windows and the graphic
// base's selection see them: which element a raster cell holds (field name mark, page
// connector, cable marks, terminal, symbol part, wire run, connection line, potential),
// its packed raster position, the designation reference point set to it, and the text
// of a raster position as grid column and grid row.
#pragma once

#include <cstddef>
#include <cstdint>

// The kinds of the logical elements (the drawing record types stay below 100).
constexpr int32_t kToolFieldName = 101;
constexpr int32_t kToolPageConnector = 102;
constexpr int32_t kToolCableCoreMark = 103;
constexpr int32_t kToolTerminal = 104;
constexpr int32_t kToolSymbolOrigin = 105;
constexpr int32_t kToolBoxPart = 106;
constexpr int32_t kToolSymbolPart = 107;
constexpr int32_t kToolWireRun = 108;
constexpr int32_t kToolPotentialName = 109;
constexpr int32_t kToolConnectionLine = 110;
constexpr int32_t kToolPlaceArea = 111;
constexpr int32_t kToolFieldCableMark = 112;
constexpr int32_t kToolPotential = 113;

inline bool IsLogicalToolKind(int32_t kind) { return kind >= kToolFieldName && kind <= kToolPotential; }

// Position word: column in bits 0-7, row in bits 8-15.
void RasterPositionUnpack(int32_t word, int32_t* column, int32_t* row);
int32_t* RasterPositionPack(int32_t column, int32_t row, int32_t* word);

// The kind (101-113) of the element in the cell, the drawing point (x, y) deciding
// between the wires through it; 0 for nothing. The position word is set to 0 first, on
// success to the element's cell (a symbol part's origin, a wire run's first cell).
int32_t ClassifyRasterElement(int32_t* position, int32_t column, int32_t row, double x, double y);
// The same for the cell under the graphic base's current point; 1 when a kind was found.
int32_t ClassifyCurrentPoint(int32_t* kind, int32_t* position);
// Sets the graphic base's designation reference point to the element of the kind at the
// current point.
void SetElementReferencePoint(int32_t kind);

// The grid column ("--1" ... "16++") and grid row ("--A" ... "J++") of a raster cell;
// both buffers are cleared over `length` bytes first.
void RasterPositionText(int32_t column, int32_t row, size_t length, char* columnText, char* rowText);
