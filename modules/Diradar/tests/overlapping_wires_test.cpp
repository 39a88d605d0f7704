// The page check for wires drawn over each other, on small drawings of wire lines: which
// pairs are told, and the header lines that name the wires' types under the shell's
// wire word.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../../../modulelib/plans/tests/error_log_capture.h"
#include "analysis_page_fixture.h"
#include "checks/overlapping_wires.h"
#include "cp1250.h"
#include "frame/ell.h"
#include "frame/module_globals.h"
#include "record_api.h"
#include "stores/field_records.h"
#include "work_area.h"

using namespace modulekit;

namespace {

constexpr int32_t kWireTextAt = 1408;   // the shell's wire word in the electrical text block

void Wire(int32_t type, std::vector<double> points) {
  DrawingDataAdress(1);
  const LineAttrib line{0, 1, 1};
  SetLine(&line, static_cast<int32_t>(points.size() / 2), points.data());
  SetWriteGrafikType(800000 + type);
  record_write(REC_POLYLINE);
  SetWriteGrafikType(0);
}

// The log's lines as UTF-8, the point lines without the location's "Helye: " and without
// the message's own location line.
std::vector<std::string> Told(const ErrorLogCapture& log) {
  const std::string place = "Helye: ";
  std::vector<std::string> told;
  for (std::string line : log.Lines()) {
    if (line.rfind(place, 0) == 0) {
      if (line.find("X=") == std::string::npos) continue;
      line.erase(0, place.size());
    }
    told.push_back(cp1250::ToUtf8(line));
  }
  return told;
}

class OverlappingWires : public analysis_page::AnalysisPageTest {
 protected:
  void SetUp() override {
    AnalysisPageTest::SetUp();
    WireTypeList& types = FieldRecords().wireTypes;
    std::memset(&types, 0, sizeof types);
    types.entry[1].number = 1;
    std::strcpy(types.entry[1].name, "H07V-K");
    types.entry[2].number = 2;
    std::strcpy(types.entry[2].name, "NYM");
  }
  void TearDown() override {
    ModuleGlobalsRecord().ell->TextBlock = nullptr;
    DrawingDataAdress(1);
    all_grafik_layers_clear();
    AnalysisPageTest::TearDown();
  }
};

// Which pairs of wires are told: two two-point wires with the same ends in either
// direction, once with the first wire's points; a point on an inner point of a longer
// wire; not a shared end, nor a corner on another wire's end.
TEST_F(OverlappingWires, OnlyWiresLyingOverEachOtherAreTold) {
  const struct {
    std::vector<double> w, v;
    std::vector<std::string> lines;
  } cases[] = {
      {{10, 20, 50, 20}, {50, 20.2, 10, 20}, {"[788]", " -Vezeték: H07V-K", "           1: X=     10.00 - Y=     20.00",
                                              "           2: X=     50.00 - Y=     20.00"}},
      {{10, 20, 50, 20}, {50, 20, 90, 20}, {}},
      {{10, 20, 30, 20, 30, 60}, {30, 20, 70, 20, 70, 50}, {}},
      {{10, 20, 30, 20, 30, 60}, {50, 10, 30, 20, 70, 50}, {"[788]", " -Vezeték: H07V-K", "           2: X=     30.00 - Y=     20.00"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(&c - cases));
    DrawingDataAdress(1);
    all_grafik_layers_clear();
    Wire(1, c.w);
    Wire(1, c.v);
    ErrorLogCapture log(drive_);
    CheckOverlappingWires(1);
    EXPECT_EQ(Told(log), c.lines) << log.Text();
  }
}

// The header names the wire by the shell's wire word; a second wire of another type is
// named on a line of blanks under the first one's name, "???" for a type not in use.
TEST_F(OverlappingWires, TheHeaderTakesTheShellsWireWordAndBothTypes) {
  std::vector<uint8_t> block(ELL_TEXT_BLOCK_SIZE, 0);
  const std::string word = cp1250::FromUtf8("Áramúti vezeték");
  std::memcpy(block.data() + kWireTextAt, word.data(), word.size());
  ModuleGlobalsRecord().ell->TextBlock = block.data();
  Wire(1, {10, 20, 50, 20});
  Wire(7, {10, 20, 50, 20});
  ErrorLogCapture log(drive_);
  CheckOverlappingWires(1);
  const std::vector<std::string> lines = Told(log);
  ASSERT_GE(lines.size(), 3u) << log.Text();
  const std::string lead = " -" + cp1250::ToUtf8(word) + ": ";
  EXPECT_EQ(lines[1], lead + "H07V-K");
  EXPECT_EQ(lines[2], std::string((" -" + word + ": ").size(), ' ') + "???") << "blanks as long as the first line's lead";
}

}  // namespace
