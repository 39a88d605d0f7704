// The detail blocks of a cover-page connector finding: where the connector stands with its
// field, its number and its two texts; the pair line with the text of its number, the two
// fields and its partner's place and numbers; empty texts leave out their marks.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "../../../modulelib/plans/tests/error_log_capture.h"
#include "connections/iec_links.h"
#include "stores/project_records.h"

using namespace modulekit;
using namespace modulelib;

namespace {

CoverPageConnectorRecord Connector(const char* first, const char* label) {
  CoverPageConnectorRecord k{};
  k.field = 1;
  k.page = 2;
  k.x = 40;
  k.y = 60;
  IecSet<int32_t>(k, 51 + 16, 5);        // own number
  IecSet<int16_t>(k, 51 + 20, 2);        // partner field
  IecSet<int16_t>(k, 51 + 22, 3);        // partner page
  IecSet<double>(k, 51 + 24, 100.0);     // partner point
  IecSet<double>(k, 51 + 32, 120.0);
  IecSet<int32_t>(k, 51 + 40, 7);        // partner number
  std::snprintf(reinterpret_cast<char*>(k.text), 128, "%s", first);
  std::snprintf(reinterpret_cast<char*>(k.text) + 128, 128, "%s", label);
  return k;
}

TEST(PageConnectorLines, TheConnectorAndItsPairAreDescribed) {
  TempDrive drive;
  std::snprintf(ProjectFieldNames().designation[0], 17, "J01");
  std::snprintf(ProjectFieldNames().designation[1], 17, "T01");
  const struct {
    const char* first;
    const char* label;
    const char* idLine;
  } cases[] = {{"S1", "KI", "[iD=5] =S1 :KI"}, {"", "KI", "[iD=5] :KI"}, {"", "", "[iD=5]"}};
  for (const auto& c : cases) {
    ErrorLogCapture log(drive);
    ErrorListAddMessage(782, 2, 0, 0);
    const CoverPageConnectorRecord k = Connector(c.first, c.label);
    LogConnectorLine(k);
    LogConnectorPairLine(461, k);
    const std::string text = log.Text();
    EXPECT_NE(text.find(" (  1:=J01) "), std::string::npos) << text;
    EXPECT_NE(text.find(std::string(c.idLine) + "\n"), std::string::npos) << c.idLine << "\n" << text;
    EXPECT_NE(text.find("(  1:=J01) --->   2:=T01 "), std::string::npos) << text;
    EXPECT_NE(text.find(" [5 -> 7]"), std::string::npos) << text;
  }
}

}  // namespace
