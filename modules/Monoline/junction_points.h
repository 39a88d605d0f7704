// Junction points of the single-line diagram (command 13614): a point symbol placed at
// each entered point with the user's symbol attributes, which the settings record keeps
// as the connecting-line junction set; the command goes on for the next point until the
// point input is aborted.
#pragma once

#include <cstddef>
#include <cstdint>

// Where the settings record keeps the two junction symbol sets (36 bytes each): the
// point on a connecting line and the point on a bus bar.
constexpr size_t kConnectingJunctionSet = 6558;
constexpr size_t kBusBarJunctionSet = 6594;
constexpr int32_t kJunctionCommand = 13614;

void JunctionPointCommand();
int32_t JunctionPointStep();

// The attributes a junction is placed with: a symbol size (1-36) and kind (0-5) out of
// range are brought back to 1 and 0.
struct SymbolAttrib;
SymbolAttrib JunctionSymbolClamped(const SymbolAttrib& attrib);
