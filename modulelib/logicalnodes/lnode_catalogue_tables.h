// The static tables of the logical-node catalogue: the logical-node classes with their
// data objects (IEC 61850-7-4) and the common data classes with their data attributes
// (IEC 61850-7-3), and the names of their groups and attribute types. Read only.
#pragma once

#include <cstdint>

namespace logicalnodes {

// Bit 0 of an entry's flags: the entry is mandatory, chosen by default.
constexpr uint32_t kCatalogueMandatory = 1;

struct DataObjectEntry {
  uint32_t flags;
  int32_t group;            // 0-5
  const char* name;         // at most 12 characters
  const char* cdc;          // at most 6 characters
  const char* description;  // English, at most 127 characters
};

struct LNodeClassEntry {
  const char* name;  // 4 characters
  int32_t count;
  const DataObjectEntry* objects;
};

struct DataAttributeEntry {
  uint32_t flags;
  int32_t group;     // 0-4
  const char* name;  // at most 12 characters
  int32_t type;      // index of the type names
};

struct CommonDataClassEntry {
  const char* name;  // at most 6 characters
  int32_t count;
  const DataAttributeEntry* attributes;
};

// The whole tables, in catalogue order.
const LNodeClassEntry* LNodeClassTable(int32_t* count);
const CommonDataClassEntry* CommonDataClassTable(int32_t* count);
// The row of exactly that name; null when the table has none.
const LNodeClassEntry* LNodeClassEntryFind(const char* name);
const CommonDataClassEntry* CommonDataClassFind(const char* name);
// The names of a data-object group (0-5), an attribute group (0-4) and an attribute
// type (0-30); "?????" for any other index.
const char* DataObjectGroupName(int32_t group);
const char* AttributeGroupName(int32_t group);
const char* DataTypeName(int32_t type);

}  // namespace logicalnodes
