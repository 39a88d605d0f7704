// The terminals and accessories of V9.10 projects, matched to the terminal makers'
// qualified databases: the tables in memory and their matching and lookups.
#pragma once

#include <cstdint>
#include <vector>

#include "qualified_db.h"

namespace volmark {

constexpr int32_t kTerminalNameSize = 21;
constexpr char kTerminalUnknown[] = "<Ismeretlen>";

struct TerminalCodeRecord {
  int32_t number = 0;
  int32_t newNumber = 0;
  char name[kTerminalNameSize] = {};
  uint8_t maker = 0;
  int32_t version = 0;
};
struct TerminalTypeRecord {
  int32_t number = 0;
  int32_t newNumber = 0;
  char name[kTerminalNameSize] = {};
  uint8_t maker = 0;
  int32_t version = 0;
  std::vector<TerminalCodeRecord> codes;
};
struct TerminalGroupRecord {
  int32_t number = 0;
  int32_t newNumber = 0;  // accessory tables only
  char name[kTerminalNameSize] = {};
  std::vector<TerminalTypeRecord> types;
};
using TerminalTable = std::vector<TerminalGroupRecord>;

// The maker's qualified database name by its code byte (0 counts as 1, above 3 as 3).
const char* TerminalMakerName(uint8_t code);
// A code of maker 1 shorter than 10 characters is kept with "0000" after it.
void TerminalCodeNameExtend(char name[kTerminalNameSize], uint8_t maker);

// The project table's types (and, for accessories, groups) and codes take the numbers
// of the maker table's entries of the same maker and name, with the maker's version.
void TerminalTablesMatch(TerminalTable& project, const TerminalTable& maker, bool accessories);

// The lookups by the old type and code number and names: the numbers become the new
// ones and the reference names the maker; 1 found. Not found: both numbers 0, both
// texts "<Ismeretlen>", 0.
int32_t TerminalLookup(const TerminalTable& table, int32_t* type, int32_t* code, char* typeName, char* codeText,
                       ManufacturerReference* out);
int32_t AccessoryLookup(const TerminalTable& table, int32_t* type, int32_t* code, char* typeName, char* codeText,
                        ManufacturerReference* out);
// The accessory by its group, type and code number and maker byte.
int32_t AccessoryByNumbers(const TerminalTable& table, int16_t* group, int16_t* type, int16_t* code, uint8_t maker,
                           ManufacturerReference* out);

// Steps through the table's codes of one maker; both inputs -1 start again.
struct TerminalCursor {
  size_t group = 0, type = 0, code = 0;
};
int32_t TerminalTableNext(const TerminalTable& table, TerminalCursor& at, uint8_t maker, int32_t* type,
                          int32_t* code, int32_t* newType, int32_t* newCode);

}  // namespace volmark
