// Test support of the IED library tests: a row appended to a table of the device or
// library tables with its id and name, the rest zero.
#pragma once

#include <cstdint>
#include <vector>

#include "stores/record_text.h"

template <class Row>
Row& RowAppend(std::vector<Row>& rows, int32_t id, const char* name) {
  rows.push_back(Row{});
  rows.back().id = id;
  RecordTextSet(rows.back().name, name);
  return rows.back();
}
