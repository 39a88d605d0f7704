// Test support: the function wires and page connects a cover page stores, read from the
// page's drawing file, and the clicks of a script in the drawing's units.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "drawing_records.h"

constexpr int32_t kFunctionWireOfSlot0 = 16000, kPageConnectType = 641020;

struct TextPlace {
  double x = 0, y = 0;
  bool found = false;
};

// The point of the first text of the page that names the device.
inline TextPlace TextNaming(const std::filesystem::path& page, const std::string& device) {
  for (const SavedRecord& r : SavedRecords(page)) {
    if (r.type != REC_TEXT || !r.live || r.payload.size() <= sizeof(TextPayloadHead)) continue;
    TextPayloadHead head;
    std::memcpy(&head, r.payload.data(), sizeof head);
    const std::string text(r.payload.begin() + sizeof head, r.payload.end());
    if (text.find(" " + device + " ") == std::string::npos) continue;
    return {head.x, head.y, true};
  }
  return {};
}

inline std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

inline std::string Click(double x, double y) {
  return "mouse click left " + Number(x) + " " + Number(y) + " drawing\nwait idle\n";
}

// The wire of the sample's =J01 cover page that runs left of the contents' lines of Q1
// and F1: out from Q1's line, down, in to F1's; the point given twice ends it. The
// clicks of its drawing and its two ends (beside Q1, beside F1).
struct ContentsWire {
  bool found = false;
  std::string clicks;
  double q1x = 0, q1y = 0, f1x = 0, f1y = 0;
};

inline ContentsWire Q1ToF1Wire(const std::filesystem::path& root) {
  const std::filesystem::path sample = root / "TarvoWin32/Data/Mintaprojekt.All/MEZO__1/AramElso_1.Grf";
  const TextPlace q1 = TextNaming(sample, "Q1"), f1 = TextNaming(sample, "F1");
  ContentsWire w;
  if (!q1.found || !f1.found) return w;
  const double out = q1.x - 15, in = q1.x - 3;
  w.found = true;
  w.q1x = w.f1x = in;
  w.q1y = q1.y + 1;
  w.f1y = f1.y + 1;
  w.clicks = Click(in, w.q1y) + Click(out, w.q1y) + Click(out, w.f1y) + Click(in, w.f1y) + Click(in, w.f1y);
  return w;
}

// The field's function wire list given the kind "Kioldás" (14627), and the kind chosen
// for the wires the drawing command (14628) draws.
inline constexpr const char* kTripKindListed =
    "answer dialog IEC_61850_Wire_List_New_Box set 32101 \"Kioldás\" click 1\n"
    "answer dialog IEC_61850_Wire_List_Box click 1614 click 1\n"
    "command 14627\nwait idle\n"
    "answer dialog IEC_61850_Wire_Select_Box select 1651 0 click 1\n";

// The "PageConnect" item of a page connect group, with the group's place.
struct Connect {
  uint8_t kind = 0;
  int32_t own = 0, target = 0;
  int16_t targetPage = 0;
  double targetX = 0, targetY = 0, x = 0, y = 0;
};

inline std::vector<Connect> Connects(const std::filesystem::path& page) {
  std::vector<Connect> connects;
  for (const SavedRecord& r : SavedRecords(page)) {
    if (!r.live || r.type != REC_GROUP_START || r.graphicType != kPageConnectType) continue;
    Connect c;
    std::memcpy(&c.x, r.payload.data() + 40, 8);
    std::memcpy(&c.y, r.payload.data() + 48, 8);
    const std::string bytes(r.payload.begin(), r.payload.end());
    const size_t item = bytes.find("Planwise-V8.50");
    if (item == std::string::npos || item + 61 > bytes.size()) continue;
    c.kind = static_cast<uint8_t>(bytes[item + 15]);
    std::memcpy(&c.own, bytes.data() + item + 16, 4);
    std::memcpy(&c.targetPage, bytes.data() + item + 22, 2);
    std::memcpy(&c.targetX, bytes.data() + item + 24, 8);
    std::memcpy(&c.targetY, bytes.data() + item + 32, 8);
    std::memcpy(&c.target, bytes.data() + item + 40, 4);
    connects.push_back(c);
  }
  return connects;
}

// The connects of a page, one a line, for a failure's message.
inline std::string ConnectsText(const std::vector<Connect>& connects) {
  std::string found;
  for (const Connect& c : connects)
    found += std::to_string(c.kind) + " " + std::to_string(c.own) + "->" + std::to_string(c.target) + " page " +
             std::to_string(c.targetPage) + " at " + Number(c.x) + "," + Number(c.y) + " to " + Number(c.targetX) +
             "," + Number(c.targetY) + "\n";
  return found;
}

// The points of the live function wires of slot 0 on the page.
inline std::vector<std::vector<std::pair<double, double>>> FunctionWires(const std::filesystem::path& page) {
  std::vector<std::vector<std::pair<double, double>>> wires;
  for (const SavedRecord& r : SavedRecords(page))
    if (r.live && r.type == REC_POLYLINE && r.graphicType == kFunctionWireOfSlot0) wires.push_back(r.Points());
  return wires;
}
