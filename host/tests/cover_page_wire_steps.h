// Test support: a function wire of the IEC 61850 edition drawn on the sample's =J01 cover
// page through the cover page module's menu commands, from Q1's line of the contents to
// F1's, with a page connect at each end pointing at the other, and the page connects read
// back from a stored page.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "drawing_records.h"

namespace cover_page_wire {

namespace fs = std::filesystem;

constexpr int32_t kWireOfSlot0 = 16000, kPageConnectType = 641020;

struct Place {
  double x = 0, y = 0;
  bool found = false;
};

// The point of the first text of the page that names the device.
inline Place TextNaming(const fs::path& page, const std::string& device) {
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

inline std::string Click(double x, double y) { return "mouse click left " + Number(x) + " " + Number(y) + " drawing\nwait idle\n"; }

// The "PageConnect" item of the group that starts at record `start`.
struct Connect {
  uint8_t kind = 0;
  int32_t own = 0, target = 0;
  int16_t targetPage = 0;
  double targetX = 0, targetY = 0, x = 0, y = 0;
};

inline std::vector<Connect> Connects(const fs::path& page) {
  std::vector<Connect> connects;
  const std::vector<SavedRecord> records = SavedRecords(page);
  for (size_t i = 0; i < records.size(); ++i) {
    const SavedRecord& r = records[i];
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

// The point beside Q1's line where the wire starts, the one beside F1's where it ends,
// and the turning column left of both.
struct WireEnds {
  double in = 0, out = 0, q1y = 0, f1y = 0;
};

inline WireEnds WireEndsOn(const fs::path& samplePage) {
  const Place q1 = TextNaming(samplePage, "Q1"), f1 = TextNaming(samplePage, "F1");
  if (!q1.found || !f1.found) return {};
  return {q1.x - 3, q1.x - 15, q1.y + 1, f1.y + 1};
}

// Page 1 of the cover pages shown, the field's wire list given the kind "Kioldás", the
// wire of that kind drawn from Q1's line to F1's, a page connect made at its end beside
// F1 and its partner at the end beside Q1.
inline std::string FunctionWireWithConnectsSteps(const WireEnds& e) {
  std::string steps =
      "answer box \"Menti\" no\n"
      "command 8802\nwait idle\n"
      "window \"A létesítmény valamennyi tervlapja\" select 8001 2 select 1651 0 click 7\nwait idle\n"
      "answer dialog IEC_61850_Wire_List_New_Box set 32101 \"Kioldás\" click 1\n"
      "answer dialog IEC_61850_Wire_List_Box click 1614 click 1\n"
      "command 14627\nwait idle\n"
      "answer dialog IEC_61850_Wire_Select_Box select 1651 0 click 1\n"
      "command 14628\nwait idle\n";
  steps += Click(e.in, e.q1y) + Click(e.out, e.q1y) + Click(e.out, e.f1y) + Click(e.in, e.f1y) + Click(e.in, e.f1y);
  steps += "key escape\nwait idle\n"
           "answer dialog MadeOperatePageConncet_Box click 32102 click 1819\n"
           "command 14639\nwait idle\n";
  steps += Click(e.in, e.f1y);  // the end beside F1: the dialog, then the partner's pick
  steps += Click(e.in, e.q1y);  // the partner at the end beside Q1
  return steps;
}

}  // namespace cover_page_wire
