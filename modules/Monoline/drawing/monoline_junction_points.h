// Junction points of the single-line diagram (command 13614): a point symbol placed at
// each entered point with the user's symbol attributes, which the settings record keeps
// as the connecting-line junction set; the command goes on for the next point until the
// point input is aborted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>
#include "singleline/single_line_command_ids.h"

// Where the settings record keeps the two junction symbol sets (36 bytes each): the
// point on a connecting line and the point on a bus bar.
constexpr size_t kConnectingJunctionSet = 6558;
constexpr size_t kBusBarJunctionSet = 6594;
constexpr int32_t kJunctionCommand = IDM_SINGLELINE_JUNCTION_POINT;

void JunctionPointCommand();
int32_t JunctionPointStep();

// The connection model of the current page at the IEC project level: its bus bar
// segments (polylines of graphic type 14001-14255) and its connecting lines (the other
// polylines on the IEC connecting-line layer), each as its points.
struct SingleLineConnectionModel {
  std::vector<std::vector<std::pair<double, double>>> busBars;
  std::vector<std::vector<std::pair<double, double>>> lines;
};
SingleLineConnectionModel SingleLineConnectionModelBuild();
// Where a junction point lies: 1 on a bus bar, 0 on a connecting line, -1 on neither
// (within 0.01 of a segment).
int32_t JunctionKindAt(const SingleLineConnectionModel& model, double x, double y);

// The attributes a junction is placed with: a symbol size (1-36) and kind (0-5) out of
// range are brought back to 1 and 0.
struct SymbolAttrib;
SymbolAttrib JunctionSymbolClamped(const SymbolAttrib& attrib);

// The attributes the command starts from: the work area's as the user left them; in a
// state never given symbol attributes (no size) the kept connecting-line set, and while
// that holds none either the single-line junction dot (a filled circle of size 1 in the
// page's text colour), never a black point on the black page.
SymbolAttrib JunctionSymbolStart(const SymbolAttrib& work, const SymbolAttrib& kept);
