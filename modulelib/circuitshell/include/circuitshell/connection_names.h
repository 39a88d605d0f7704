// The connection labels of the current device record: labels that their terminal
// group's name cut short, and connection names that occur twice. Each check either
// answers at once (a non-zero mode) or reports every problem as one text line.
#pragma once

#include <cstdint>
#include <string>

namespace circuitshell {

// Gets one problem line; its first argument is always 0.
typedef void (*ConnectionNameReport)(int32_t kind, const char* line);

// 1 when the group name cuts at least one connection label of a symbol or a box
// terminal. Symbols not yet placed first take their connection count from the symbol
// database.
int32_t CheckPrefixedNameLengths(int32_t mode, ConnectionNameReport report);

// 1 when a connection name (joined with its group's name) occurs twice among the
// device's symbol connections and box terminals; every equal pair is reported from
// both sides.
int32_t CheckDuplicateConnectionNames(int32_t mode, ConnectionNameReport report);
// The same among the symbol connections alone: a box terminal that a symbol point shows
// under its own name is the same terminal, not a second one.
int32_t CheckDuplicateSymbolPointNames(int32_t mode, ConnectionNameReport report);

// The names a connection of symbol part `symbol` and a box terminal of the current
// device record are known by, their terminal group's name joined in.
std::string SymbolConnectionName(int32_t symbol, int32_t connection);
std::string BoxTerminalName(int32_t terminal);

}  // namespace circuitshell
