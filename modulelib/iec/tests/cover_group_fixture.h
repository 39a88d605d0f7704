// Test support for the cover page's groups: a group of a graphic type written into the
// current drawing with its named data blocks and an optional polyline, its lengths set
// as a saved page holds them.
#pragma once

#include <cstring>
#include <utility>
#include <vector>

#include "db_elem.h"
#include "db_elem_group.h"
#include "grafik_record.h"
#include "record_api.h"
#include "work_area.h"

inline void PutInt(std::vector<uint8_t>& block, size_t offset, int32_t v) { std::memcpy(&block[offset], &v, 4); }
inline void PutText(std::vector<uint8_t>& block, const char* text) { std::memcpy(&block[0], text, std::strlen(text)); }

// A group of the graphic type with its named blocks and the given polyline, inserted at
// the point (120, 80) unless told otherwise.
inline void Group(const char* name, int32_t graphicType, std::vector<std::pair<const char*, std::vector<uint8_t>>> blocks,
           std::vector<double> line = {}, double x = 120, double y = 80) {
  DbElemHeaderReset();
  DbElemNamesSet(name, "", "");
  const double frame[4] = {0, 0, 50, 20};
  const double reference[3] = {x, y, 0};
  DbElemFrameSet(frame, reference);
  for (auto& [blockName, data] : blocks)
    JellDataAppend(blockName, data.data(), static_cast<int32_t>(data.size()));
  SetWriteGrafikType(graphicType);
  const int32_t start = get_record_adress(1001);
  record_write(REC_GROUP_START);
  SetWriteGrafikType(0);
  if (!line.empty()) {
    LineAttrib a{};
    SetLine(&a, static_cast<int32_t>(line.size() / 2), line.data());
    record_write(REC_POLYLINE);
  }
  const int32_t end = get_record_adress(1001);
  record_write(REC_GROUP_END);
  // The lengths a group stores lead from its start to its end and back, as a page that
  // is saved and loaded again needs them.
  const int32_t length = end + GROUP_END_RECORD_SIZE - start;
  uint8_t* startBody = set_record_adress(start);
  GrafikRecord head{};
  std::memcpy(&head, startBody - sizeof head, sizeof head);
  std::memcpy(startBody + head.stampSize, &length, sizeof length);
  std::memcpy(set_record_adress(end), &length, sizeof length);
}

