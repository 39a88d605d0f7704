// The page connection work file of a field ("PageWire.Inf": the 53-byte text of the
// version, then one 240-byte record a connection, no count) with the in-memory table of
// the current field and of each field of a multi-field run, and its kind-3 lines into the
// per-page work files (equipment/page_work_lines.h applies them).
#pragma once

#include <cstddef>
#include <cstdint>

#include "stores/page_wire_record.h"

constexpr int32_t kPageConnectionCapacity = 4096;

#pragma pack(push, 1)
struct [[gnu::packed]] PageConnectionTable {
  int32_t count;
  modulekit::PageWireRecord records[kPageConnectionCapacity];
};
#pragma pack(pop)
static_assert(sizeof(PageConnectionTable) == 983044);
static_assert(offsetof(PageConnectionTable, records) == 4);

// The current field's table, and field f's table of a multi-field run (1-254).
PageConnectionTable& CurrentPageConnectionTable();
PageConnectionTable& FieldPageConnectionTable(int32_t field);
// Whether ReadFieldPageWireFiles loaded field f.
bool FieldPageWireLoaded(int32_t field);
// The tables of the multi-field run made for the marked fields in use (false when the
// memory is not there), and given back with their loaded marks.
bool FieldPageWireTablesMake();
void FieldPageWireTablesRelease();

// The current table into the current field's file, made anew; every changed flag is
// written as 0. 0 written, 1 the file could not be made (nothing is written).
int32_t WritePageWireFile();
// Every marked field in use: its file into its table (only the current version; errors
// 701, 702 and 705 with the field's line).
void ReadFieldPageWireFiles();

// A kind-3 line for every changed record of the current table, page by page.
void AppendPageConnectionWorkLines();
