// The findings of the cover-page connector checks on small lists of connectors: two
// connectors of a field pointing at one, a cross-field connector into its own field,
// the angle a connector takes from its target, and each finding between the connectors
// of two fields.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../../../modulelib/plans/tests/error_log_capture.h"
#include "analysis_page_fixture.h"
#include "base/analysis_state.h"
#include "connections/iec_links.h"
#include "cp1250.h"
#include "frame/module_globals.h"
#include "module_resources.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "runs/total_generation.h"

using namespace modulekit;

namespace {

constexpr uint8_t kSame = 1, kOther = 2;

struct ConnectorSpec {
  int16_t field;
  int32_t own;
  uint8_t kind;
  int16_t partnerField;
  int32_t partner;
  int16_t partnerPage = 1;
  double partnerX = 0, partnerY = 0;
  double x = 0, y = 0;
  const char* label = "";
  const char* function = "";
  int32_t value = 0;
};

CoverPageConnectorRecord Make(const ConnectorSpec& s, int32_t key) {
  auto c = std::make_unique<CoverPageConnectorRecord>();
  std::memset(c.get(), 0, sizeof *c);
  c->flags = kConnectorTargetFound | kConnectorTargetAngle;
  c->field = s.field;
  c->page = 1;
  c->x = s.x;
  c->y = s.y;
  c->key = key;
  c->block[15] = s.kind;
  IecSet<int32_t>(*c, 51 + 16, s.own);
  IecSet<int16_t>(*c, 51 + 20, s.partnerField);
  IecSet<int16_t>(*c, 51 + 22, s.partnerPage);
  IecSet<double>(*c, 51 + 24, s.partnerX);
  IecSet<double>(*c, 51 + 32, s.partnerY);
  IecSet<int32_t>(*c, 51 + 40, s.partner);
  std::strncpy(reinterpret_cast<char*>(c->text) + 128, s.label, 127);
  std::strncpy(c->functionName, cp1250::FromUtf8(s.function).c_str(), sizeof c->functionName - 1);
  c->targetValue[1] = s.value;
  return *c;
}

int Count(const std::string& text, const std::string& word) {
  int n = 0;
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
  return n;
}

class IecConnectorChecks : public analysis_page::AnalysisPageTest {
 protected:
  void SetUp() override {
    AnalysisPageTest::SetUp();
    std::memset(AnalysisFieldMarks(), 0, 255);
    AnalysisFieldMarks()[0] = 1;
    std::memset(ProjectFieldTitles().flag, 0, sizeof ProjectFieldTitles().flag);
    ProjectFieldTitles().flag[0] = ProjectFieldTitles().flag[1] = 2;
    settings_.assign(15423, 0);
    ModuleGlobalsRecord().settings = settings_.data();
  }
  void TearDown() override {
    IecLinks().connectors.clear();
    ModuleGlobalsRecord().settings = nullptr;
    std::memset(AnalysisFieldMarks(), 0, 255);
    std::memset(ProjectFieldTitles().flag, 0, sizeof ProjectFieldTitles().flag);
    AnalysisPageTest::TearDown();
  }
  static void Load(const std::vector<ConnectorSpec>& specs) {
    std::vector<CoverPageConnectorRecord>& all = IecLinks().connectors;
    all.clear();
    int32_t key = 10;
    for (const ConnectorSpec& s : specs) all.push_back(Make(s, key += 10));
  }
  std::vector<uint8_t> settings_;
};

// Two connectors of the field pointing at the same one: one 706 for it, with the first
// one's location line (458) and the second one's (459).
TEST_F(IecConnectorChecks, TwoConnectorsPointingAtOneAreReportedOnceWithBothPlaces) {
  const DiradarResources resources;
  ErrorLogCapture log(drive_);
  Load({{1, 1, kSame, 0, 2}, {1, 2, kSame, 0, 1, 1, 0, 0, 50, 60}, {1, 3, kSame, 0, 1, 1, 0, 0, 70, 80}});
  CheckPageConnectors(1, 0);
  const std::string text = log.Text();
  EXPECT_EQ(Count(text, "[706]"), 1) << text;
  EXPECT_EQ(Count(text, "Célja......: "), 1) << text;
  EXPECT_EQ(Count(text, "Hozzá kapcsolódik......: "), 1) << text;
  EXPECT_NE(text.find("[2 -> 1]"), std::string::npos) << text;
  EXPECT_NE(text.find("[3 -> 1]"), std::string::npos) << text;
}

// A connector into another field whose partner field is its own is reported with 780 and
// turned off: a second check and the cross-field check pass it by.
TEST_F(IecConnectorChecks, ACrossFieldConnectorIntoItsOwnFieldIsTurnedOff) {
  ErrorLogCapture log(drive_);
  Load({{1, 1, kOther, 1, 2}});
  CheckPageConnectors(1, 0);
  const CoverPageConnectorRecord& k = IecLinks().connectors[0];
  EXPECT_EQ(k.block[15], 4);
  EXPECT_NE(k.flags & kConnectorRedraw, 0);
  EXPECT_EQ(Count(log.Text(), "[780]"), 1) << log.Text();
  CheckPageConnectors(1, 0);
  CheckCrossFieldConnectors(1);
  const std::string text = log.Text();
  EXPECT_EQ(Count(text, "[780]"), 1) << text;
  for (const char* other : {"[713]", "[682]", "[710]", "[711]", "[712]"})
    EXPECT_EQ(Count(text, other), 0) << other << "\n" << text;
}

// A connector takes its target's angle when they differ by more than 0.001.
TEST_F(IecConnectorChecks, AConnectorTakesItsTargetsAngleBeyondAThousandth) {
  const struct {
    double target;
    bool redraw;
  } cases[] = {{90.0005, false}, {89.9995, false}, {90.002, true}, {89.998, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    Load({{1, 1, kSame, 0, 2}, {1, 2, kSame, 0, 1}});
    for (CoverPageConnectorRecord& k : IecLinks().connectors) {
      k.angle = 90.0;
      k.targetAngle = c.target;
    }
    CheckPageConnectors(1, 0);
    const CoverPageConnectorRecord& k = IecLinks().connectors[0];
    EXPECT_EQ((k.flags & kConnectorRedraw) != 0, c.redraw);
    EXPECT_DOUBLE_EQ(k.angle, c.redraw ? c.target : 90.0);
  }
}

// Connector k of field 1 (number 1, pointing at number 5 of field 2) against the
// connectors of field 2: each case gives exactly its findings, their location lines
// labelled once.
TEST_F(IecConnectorChecks, EachCrossFieldFindingHasItsCase) {
  const ConnectorSpec k{1, 1, kOther, 2, 5, 1, 30, 40, 0, 0, "K1", "Kioldás", 7};
  const struct {
    const char* what;
    bool partnerTakesPart;
    uint8_t settingsBits;
    std::vector<ConnectorSpec> others;
    std::vector<int> findings;
    bool followed;
  } cases[] = {
      {"two of field 2 point at k", false, 0,
       {{2, 5, kOther, 1, 1, 1}, {2, 6, kOther, 1, 1, 1}}, {707}, false},
      {"field 2 outside the run, reported", false, 4, {{2, 5, kOther, 1, 1, 1, 0, 0, 30, 40}}, {712}, false},
      {"field 2 outside the run, not reported", false, 0, {{2, 5, kOther, 1, 1, 1, 0, 0, 30, 40}}, {}, false},
      {"no partner of that number", true, 0, {{2, 6, kOther, 1, 1, 1}}, {711}, false},
      {"the partner is a same-field connector", true, 0, {{2, 5, kSame, 0, 6, 1, 0, 0, 30, 40}}, {719}, false},
      {"the partner points elsewhere", true, 0, {{2, 5, kOther, 1, 9, 1, 0, 0, 30, 40}}, {709}, false},
      {"a joined pair", true, 0, {{2, 5, kOther, 1, 1, 1, 0, 0, 30, 40, "K1", "Kioldás", 7}}, {}, false},
      {"the partner stands elsewhere", true, 0, {{2, 5, kOther, 1, 1, 1, 0, 0, 35, 45, "K1", "Kioldás", 7}}, {716},
       true},
      {"the labels differ", true, 0, {{2, 5, kOther, 1, 1, 1, 0, 0, 30, 40, "K2", "Kioldás", 7}}, {725}, false},
      {"the function names differ", true, 0, {{2, 5, kOther, 1, 1, 1, 0, 0, 30, 40, "K1", "Tiltás", 7}}, {786},
       false},
      {"a target value differs", true, 0, {{2, 5, kOther, 1, 1, 1, 0, 0, 30, 40, "K1", "Kioldás", 8}}, {787}, false},
  };
  const int all[] = {707, 709, 711, 712, 716, 719, 725, 786, 787};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ErrorLogCapture log(drive_);
    AnalysisFieldMarks()[1] = c.partnerTakesPart ? 1 : 0;
    settings_[6486] = c.settingsBits;
    std::vector<ConnectorSpec> specs{k};
    specs.insert(specs.end(), c.others.begin(), c.others.end());
    Load(specs);
    CheckCrossFieldConnectors(1);
    const std::string text = log.Text();
    for (const int id : all) {
      const bool expected = std::find(c.findings.begin(), c.findings.end(), id) != c.findings.end();
      EXPECT_EQ(Count(text, "[" + std::to_string(id) + "]"), expected ? 1 : 0) << id << "\n" << text;
    }
    // A location line carries the log's location label once.
    for (const std::string& line : log.Lines()) EXPECT_LE(Count(line, "Helye:"), 1) << line;
    const CoverPageConnectorRecord& mine = IecLinks().connectors[0];
    EXPECT_DOUBLE_EQ(IecGet<double>(mine, 51 + 24), c.followed ? 35 : 30);
    EXPECT_EQ((mine.flags & kConnectorRedraw) != 0, c.followed);
    if (c.findings == std::vector<int>{787}) {
      EXPECT_NE(text.find(":7 <---> 8]"), std::string::npos) << text;
    }
  }
}

// The connector writer keeps a target's point to three decimals, a connector's own point
// as it was placed: a pair whose targets are each other's points so kept is joined, in a
// field and between fields; a target a thousandth or more away follows its partner.
TEST_F(IecConnectorChecks, ATargetKeptToThreeDecimalsIsItsPartnersPoint) {
  const double x = 21.999012048, y = 83.760915663, px = 21.999012048, py = 77.108831325;
  const struct {
    const char* what;
    double targetY;
    bool follows;
  } cases[] = {{"kept to three decimals", 77.109, false}, {"as placed", py, false}, {"a thousandth away", 77.110, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    {
      ErrorLogCapture log(drive_);
      Load({{1, 1, kSame, 0, 2, 1, 21.999, c.targetY, x, y}, {1, 2, kSame, 0, 1, 1, 21.999, 83.761, px, py}});
      CheckPageConnectors(1, 0);
      EXPECT_EQ(Count(log.Text(), "[714]"), c.follows ? 1 : 0) << log.Text();
      EXPECT_EQ((IecLinks().connectors[0].flags & kConnectorRedraw) != 0, c.follows);
      EXPECT_EQ(IecLinks().connectors[1].flags & kConnectorRedraw, 0);
    }
    ErrorLogCapture log(drive_);
    AnalysisFieldMarks()[1] = 1;
    Load({{1, 1, kOther, 2, 5, 1, 21.999, c.targetY, x, y}, {2, 5, kOther, 1, 1, 1, 21.999, 83.761, px, py}});
    CheckCrossFieldConnectors(1);
    EXPECT_EQ(Count(log.Text(), "[716]"), c.follows ? 1 : 0) << log.Text();
    EXPECT_EQ((IecLinks().connectors[0].flags & kConnectorRedraw) != 0, c.follows);
  }
}

// The multi-field checks' heading and the line of each field checked are plain lines of
// the log: the error list finds no place to show under them, as under a detail line of a
// finding, so the log file gives them no place tail.
TEST_F(IecConnectorChecks, TheMultiFieldChecksHeadingAndFieldLinesAreNoDetailLines) {
  const DiradarResources resources;
  ApplDllVezMu* host = ModuleHost();
  ASSERT_NE(host, nullptr);
  const int32_t options = host->SystemOptionBits;
  host->SystemOptionBits |= 0x400;
  {
    ErrorLogCapture log(drive_);
    IecLinks().connectors.clear();
    EXPECT_EQ(RunIecLinkChecksAllFields(), 0);
  }
  host->SystemOptionBits = options;
  std::ifstream in(drive_.Linux("io_test.log"), std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::string text = cp1250::ToUtf8(bytes);
  const size_t heading = text.find("Mezők közötti kapcsolatok elemzése:");
  ASSERT_NE(heading, std::string::npos) << text;
  const size_t field = text.find("Mező:..... (  1:", heading);
  ASSERT_NE(field, std::string::npos) << text;
  EXPECT_EQ(text.find('\x10', heading), std::string::npos) << text;
}

}  // namespace
