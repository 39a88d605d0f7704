// The function wires of the IEC 61850 edition on the sample's =J01 cover page, through the
// cover page module's menu commands: the field's list gets the kind "Kioldás" (14627); a
// wire of that kind is drawn (14628) from Q1's line of the contents to F1's; a page
// connect is made at the wire's end beside F1 (14639) and its partner placed on the same
// page at the end beside Q1. The stored page holds the wire of slot 0 and the two
// connects, each pointing at the other; the field's data file holds the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cover_page_connects.h"
#include "cp1250.h"
#include "drawing_records.h"
#include "function_wire_list_stored.h"
#include "cover_page_goose_input.h"
#include "installation.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

const fs::path kCoverPage = "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1/AramElso_1.Grf";

TEST(CoverPageFunctionWire, AWireFromQ1ToF1GetsPageConnectsThatPointAtEachOther) {
  Installation install("VolmarkMain");
  install.MainIniSet("SpecSystem", "PLANWISE");
  const ContentsWire wire = Q1ToF1Wire(install.root());
  ASSERT_TRUE(wire.found);
  std::string steps =
      std::string(kCoverPageOneShown) + kTripKindListed +
      "command 14628\nwait idle\n";
  steps += wire.clicks;
  steps += "key escape\nwait idle\n"
           "answer dialog MadeOperatePageConncet_Box click 32102 click 1819\n"
           "command 14639\nwait idle\n";
  steps += Click(wire.f1x, wire.f1y);  // the end beside F1: the dialog, then the partner's pick
  steps += Click(wire.q1x, wire.q1y);  // the partner at the end beside Q1
  // The navigation from the end beside F1 to its partner beside Q1.
  steps += "key escape\nwait idle\ncommand 14640\nwait idle\n" + Click(wire.f1x, wire.f1y);
  steps += "key escape\nwait idle\n"
           "save png main build/out/cover_page_function_wire.png\n"
           "command 1003\nwait idle\n"
           "command 101\nwait idle\n";
  const ProgramOutcome run = install.Run(SampleProjectStepsScript(install, "cover_page_function_wire.script", steps));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("LoadLibrary ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("[dialog] IEC_61850_Wire_List_Box"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("[dialog] MadeOperatePageConncet_Box"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("Ez a funkció"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("[beep]"), std::string::npos) << "the partner agrees: nothing to repair\n" << run.log;

  const fs::path page = install.root() / kCoverPage;
  const auto wires = FunctionWires(page);
  ASSERT_EQ(wires.size(), 1u) << run.log;
  const std::vector<std::pair<double, double>>& points = wires.front();
  ASSERT_EQ(points.size(), 4u) << "the point given twice ends the wire";
  const std::vector<Connect> connects = Connects(page);
  ASSERT_EQ(connects.size(), 2u) << ConnectsText(connects) << run.log;
  const Connect& a = connects[0];
  const Connect& b = connects[1];
  EXPECT_EQ(a.kind, 1);
  EXPECT_EQ(b.kind, 1);
  EXPECT_GT(a.own, 0);
  EXPECT_NE(a.own, b.own);
  EXPECT_EQ(a.target, b.own);
  EXPECT_EQ(b.target, a.own);
  EXPECT_EQ(a.targetPage, 1);
  EXPECT_EQ(b.targetPage, 1);
  EXPECT_NEAR(a.targetX, b.x, 1e-3);
  EXPECT_NEAR(a.targetY, b.y, 1e-3);
  EXPECT_NEAR(b.targetX, a.x, 1e-3);
  EXPECT_NEAR(b.targetY, a.y, 1e-3);
  // The connects stand at the wire's two ends.
  for (const Connect& c : connects) {
    const bool atFirst = std::hypot(c.x - points.front().first, c.y - points.front().second) < 1e-6;
    const bool atLast = std::hypot(c.x - points.back().first, c.y - points.back().second) < 1e-6;
    EXPECT_TRUE(atFirst || atLast) << c.x << " " << c.y;
  }
  // The field's list is stored in its data file: one kind in slot 0 at position 1.
  const std::vector<uint8_t> list = FunctionWireListStored(install);
  ASSERT_EQ(list.size(), 13u + 141) << run.log;
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(list.data())), "ANSI V8.50");
  EXPECT_EQ(list[13], 1);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(list.data() + 14)), std::string("Kioldás"_cp));
}

}  // namespace

namespace {

// The Boolean editor's delete command (14654) on the sample's =J01 cover page: an AND
// gate placed from the gate palette is picked and deleted, after the question before a
// deletion; the stored page keeps no Boolean element.
TEST(CoverPageFunctionWire, AGatePlacedFromThePaletteIsDeletedByTheDeleteCommand) {
  Installation install("VolmarkMain");
  install.MainIniSet("SpecSystem", "PLANWISE");
  const std::string steps =
      std::string(kCoverPageOneShown) +
      "command 14652\nwait idle\n"
      "window \"Logikai kapuk\" click 12011\nwait idle\n" +
      Click(150.0, 200.0) + "mouse move 150.0 192.0 drawing\nwait idle\n" + Click(150.0, 192.0) +
      "key escape\nwait idle\n"
      "answer box \"Törli\" yes\n"
      "command 14654\nwait idle\n" +
      Click(150.0, 200.0) + "key escape\nwait idle\n"
      "command 1003\nwait idle\n"
      "command 101\nwait idle\n";
  const ProgramOutcome run = install.Run(SampleProjectStepsScript(install, "cover_page_gate_delete.script", steps));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("LoadLibrary ERROR"), std::string::npos) << run.log;
  int gates = 0;
  for (const SavedRecord& r : SavedRecords(install.root() / kCoverPage))
    if (r.live && r.type == REC_GROUP_START && r.graphicType == 900000) ++gates;
  EXPECT_EQ(gates, 0) << run.log;
  EXPECT_EQ(run.log.find("Ez a funkció"), std::string::npos) << run.log;
}

}  // namespace
