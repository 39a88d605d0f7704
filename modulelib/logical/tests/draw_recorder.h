// Test support: the output operations replaced by a recorder of what each operation
// found in the element work area.
#pragma once

#include <string>
#include <vector>

#include "logical/logical_output.h"
#include "work_area.h"

struct DrawnItem {
  std::string op;
  std::vector<double> points;
  std::string text;
  double angle = 0;
  int32_t alignment = 0;
};

inline std::vector<DrawnItem>& Drawn() {
  static std::vector<DrawnItem> items;
  return items;
}

inline void RecordLine(const char* op) {
  DrawnItem item;
  item.op = op;
  LineAttrib attrib;
  int32_t count = 0;
  double points[512];
  GetLine(&attrib, &count, points);
  item.points.assign(points, points + 2 * count);
  Drawn().push_back(item);
}

// A circle's square: left, bottom, right, top.
inline void RecordArc(const char* op) {
  double arc[8];
  GetArc(nullptr, arc);
  Drawn().push_back({op, {arc[0], arc[1], arc[2], arc[3]}, "", 0, 0});
}

inline void DrawRecorderInstall() {
  Drawn().clear();
  logical::LogicalOutputOps& ops = logical::LogicalOutput();
  ops.line = [](int32_t) { RecordLine("line"); };
  ops.fillLine = [](int32_t) { RecordLine("fill"); };
  ops.text = [](int32_t) {
    DrawnItem item;
    item.op = "text";
    TextAttrib attrib;
    int32_t count = 0;
    double position[2];
    char text[256] = {};
    GetText(&attrib, &count, position, text);
    item.text.assign(text, static_cast<size_t>(count));
    item.points = {position[0], position[1]};
    item.angle = attrib.angle;
    item.alignment = attrib.alignment;
    Drawn().push_back(item);
  };
  ops.arc = [](int32_t) { RecordArc("arc"); };
  ops.fillArc = [](int32_t) { RecordArc("fillarc"); };
  ops.paste = nullptr;
  ops.symbol = nullptr;
}

inline int CountOf(const char* op) {
  int n = 0;
  for (const auto& item : Drawn()) n += item.op == op;
  return n;
}
