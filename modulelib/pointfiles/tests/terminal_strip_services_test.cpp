// The shared services over the terminal work files: the orientation check of the
// two-cell terminals of a group on a generated table, and the terminal text record of
// the older layout brought into the current one.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../../plans/tests/error_log_capture.h"
#include "pointfiles/point_records.h"
#include "pointfiles/terminal_strip_services.h"

using namespace modulelib;

namespace {

class TerminalStripServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log_ = std::make_unique<ErrorLogCapture>(drive_);
    ConnectionPoints().count = 0;
  }
  void TearDown() override { log_.reset(); }
  // A terminal linked by link 1 number `link` (0 none), two-cell and reversed as asked.
  static void Add(int link, bool twoCell, bool reversed) {
    ConnectionPointTable& t = ConnectionPoints();
    ConnectionPointEntry& e = t.entries[t.count++];
    std::memset(&e, 0, sizeof e);
    e.inUse = 2;
    ConnectionPointLevel& l = e.sub[0];
    l.sideA = static_cast<int8_t>(link > 0 ? link : -1);
    l.sideB = -1;
    l.chainA = 1;
    l.marker = static_cast<uint8_t>((twoCell ? 1 : 0) | (reversed ? 8 : 0));
    l.values9[0] = 1;
  }
  int Lines(const std::string& text, const char* word) {
    int n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
    return n;
  }
  TempDrive drive_;
  std::unique_ptr<ErrorLogCapture> log_;
};

// Three linked two-cell terminals, one reversed: the message and a line each; a group of
// a reversed and a single-cell terminal, and a group at the table's end, say nothing.
TEST_F(TerminalStripServicesTest, GroupsOfMixedOrientationAreTold) {
  Add(4, true, false);
  Add(4, true, true);
  Add(4, true, false);
  Add(0, false, false);
  Add(6, true, true);
  Add(6, false, false);
  Add(0, false, false);
  Add(8, true, false);
  Add(8, true, true);
  TerminalGroupOrientationCheck(1, 1, 0, 735, 0);
  const std::string text = log_->Text();
  EXPECT_EQ(Lines(text, "[735]"), 1) << text;
  EXPECT_EQ(Lines(text, "Alap"), 2) << text;
  EXPECT_EQ(Lines(text, "Ford"), 1) << text;
}

// A V8.30 record of two entries reads as V8.41 with the same texts in their new places.
TEST_F(TerminalStripServicesTest, AnOldTextRecordIsConverted) {
  ConnectionTextTable& record = PlaceTerminalTexts();
  std::memset(&record, 0, sizeof record);
  record.count = 2;
  std::memcpy(record.version, "V8.30", 6);
  uint8_t* old = reinterpret_cast<uint8_t*>(&record) + 8;
  for (int e = 0; e < 2; ++e)
    for (int p = 0; p < 4; ++p) {
      uint8_t* part = old + e * 264 + p * 66;
      std::snprintf(reinterpret_cast<char*>(part), 18, "A%i%i", e, p);
      std::snprintf(reinterpret_cast<char*>(part + 18), 18, "B%i%i", e, p);
      std::snprintf(reinterpret_cast<char*>(part + 37), 18, "C%i%i", e, p);
      std::snprintf(reinterpret_cast<char*>(part + 55), 10, "D%i%i", e, p);
      part[65] = static_cast<uint8_t>(10 * e + p);
    }
  PlaceTerminalTextsConvert(record);
  EXPECT_EQ(std::string(record.version), "V8.41");
  EXPECT_EQ(record.count, 2);
  for (int e = 0; e < 2; ++e)
    for (int p = 0; p < 4; ++p) {
      const ConnectionTextZone& part = record.entries[e][p];
      const std::string tail = std::to_string(e) + std::to_string(p);
      EXPECT_EQ(std::string(part.field), "A" + tail);
      EXPECT_EQ(std::string(part.place), "B" + tail);
      EXPECT_EQ(std::string(part.text1), "C" + tail);
      EXPECT_EQ(std::string(part.text2), "D" + tail);
      EXPECT_EQ(part.wireType, 10 * e + p);
    }
}

}  // namespace
