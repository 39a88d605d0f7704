// The page connection reader on page connection files of field 2 written here from
// their layout (a 53-byte signature, then 240-byte records): the partner found and its
// other end written, a partner that points elsewhere, no partner, and the files and
// field numbers refused, each with its error-list message.
#include <fstream>

#include <gtest/gtest.h>

#include "../../plans/tests/error_log_capture.h"
#include "../page_wire_reading.h"
#include "fitting_fixture.h"

namespace {

using namespace fitting_test;

constexpr char kV841[] = "TarvoCAD_VOLMARK Windows'NT/XP V8.41 Lap conectings:";

// One record of the current layout.
struct Wire {
  uint16_t page;
  uint8_t column, row;
  uint8_t otherField;
  int16_t otherPage;
  uint8_t otherColumn, otherRow;
  int16_t kind;
  int16_t placeField;
  const char* place;
  const char* device;
  const char* terminal;
};

std::vector<uint8_t> Record(const Wire& w) {
  std::vector<uint8_t> r(240, 0);
  Le16(r, 3, static_cast<int16_t>(w.page));
  r[5] = w.column;
  r[6] = w.row;
  r[9] = w.otherField;
  Le16(r, 10, w.otherPage);
  r[12] = w.otherColumn;
  r[13] = w.otherRow;
  Le16(r, 14, w.kind);
  Le16(r, 28, w.placeField);
  Text(r, 37, 9, w.place);
  Text(r, 55, 17, w.device);
  Text(r, 72, 17, w.terminal);
  return r;
}

class PageWireReadingTest : public FittingFieldTest {
 protected:
  void FileWrite(const char* signature, const std::vector<Wire>& wires) {
    std::ofstream out(Linux("Mintaprojekt.All/MEZO__2/PageWire.Inf"), std::ios::binary);
    std::vector<uint8_t> head(53, 0);
    std::memcpy(head.data(), signature, std::min<size_t>(std::strlen(signature), 53));
    out.write(reinterpret_cast<const char*>(head.data()), 53);
    for (const Wire& w : wires) {
      const std::vector<uint8_t> r = Record(w);
      out.write(reinterpret_cast<const char*>(r.data()), static_cast<std::streamsize>(r.size()));
    }
  }
  // The point 3/C4 of field 1 continues at 7/D2 of field 2.
  void Read(int32_t draw = 1) {
    PageLoadWithProgress(1);
    ReadFittingPageWire(draw, 1, -1, -1, 0, 0, 2, 7, 4, 2, 100, 50, 20, 3, 3, 4, 40);
  }
  std::vector<std::string> PageTexts() {
    std::vector<std::string> out;
    for (const page_jobs::TextSeen& t : Texts()) out.push_back(cp1250::ToUtf8(t.text));
    return out;
  }
  static bool Has(const std::vector<std::string>& all, const char* text) {
    return std::find(all.begin(), all.end(), text) != all.end();
  }
};

TEST_F(PageWireReadingTest, ThePartnerGivesTheOtherEndsTexts) {
  ErrorLogCapture log(drive_);
  FileWrite(kV841, {{1, 0, 0, 3, 1, 1, 1, 3, 1, "X", "-Z", ":1"},
                    {7, 4, 2, 1, 3, 3, 4, 3, 2, "P2", "X5", "12"}});
  Read();
  const FittingPageWireResult& r = FittingPageWireLast();
  EXPECT_EQ(r.resolved, 1);
  EXPECT_EQ(r.placeholder, 0);
  const std::vector<std::string> texts = PageTexts();
  EXPECT_TRUE(Has(texts, "+P2")) << "another place";
  EXPECT_TRUE(Has(texts, "=2")) << "a place of another field";
  EXPECT_TRUE(Has(texts, "-X5"));
  EXPECT_TRUE(Has(texts, ":12"));
  EXPECT_TRUE(log.Lines().empty()) << log.Text();
}

// The partner's own link leads to a third field: 425, and its texts are still written.
// The points are named with their fields' numbers and names.
TEST_F(PageWireReadingTest, APartnerPointingElsewhereIsReportedAndStillUsed) {
  ErrorLogCapture log(drive_);
  // The field name table from its start: field f's designation at 6 + 17 (f - 1).
  std::vector<uint8_t> names(6 + 17 * 255, 0);
  const char* fieldNames[3] = {"M1", "M2", "Tizenhat_betűs12"};
  for (int field = 1; field <= 3; ++field) Text(names, 6 + 17 * static_cast<size_t>(field - 1), 17, fieldNames[field - 1]);
  FittingGeneration().fieldNames = names.data();
  FileWrite(kV841, {{7, 4, 2, 3, 9, 1, 1, 3, 2, "P2", "X5", "12"}});
  Read();
  FittingGeneration().fieldNames = nullptr;
  EXPECT_EQ(FittingPageWireLast().resolved, 1);
  const std::string text = log.Text();
  EXPECT_NE(text.find("[425]"), std::string::npos) << text;
  for (const char* point : {"  1:=M1: ", "  2:=M2: ", "  3:=Tizenhat_betűs12: "})
    EXPECT_NE(text.find(point), std::string::npos) << point << "\n" << text;
  EXPECT_TRUE(Has(PageTexts(), "-X5"));
}

// What is refused: each gives its message and, when drawing, the placeholder texts.
TEST_F(PageWireReadingTest, RefusedFilesAndPointsGiveTheirMessages) {
  struct Case {
    const char* what;
    const char* signature;   // null: no file
    std::vector<Wire> wires;
    int32_t otherField;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"no file", nullptr, {}, 2, "[421]"},
      {"an unknown signature", "TarvoCAD_VOLMARK Windows'NT/XP V9.99 Lap conectings:", {}, 2, "[422]"},
      {"no partner at the point", kV841, {{7, 4, 3, 1, 3, 3, 4, 3, 2, "P2", "X5", "12"}}, 2, "[423]"},
      {"a partner of no field", kV841, {{7, 4, 2, 0, 3, 3, 4, 3, 2, "P2", "X5", "12"}}, 2, "[423]"},
      {"a field out of range", kV841, {}, 256, "[424]"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(Linux("Mintaprojekt.All/MEZO__2/PageWire.Inf"));
    if (c.signature) FileWrite(c.signature, c.wires);
    ErrorLogCapture log(drive_);
    PageLoadWithProgress(1);
    ReadFittingPageWire(1, 1, -1, -1, 0, 0, c.otherField, 7, 4, 2, 100, 50, 20, 3, 3, 4, 40);
    EXPECT_EQ(FittingPageWireLast().resolved, 0) << c.what;
    EXPECT_EQ(FittingPageWireLast().placeholder, 1) << c.what;
    EXPECT_NE(log.Text().find(c.message), std::string::npos) << c.what << "\n" << log.Text();
  }
}

// A record cut short ends the reading: the partner behind it is not reached.
TEST_F(PageWireReadingTest, AShortLastRecordEndsTheReading) {
  ErrorLogCapture log(drive_);
  FileWrite(kV841, {{7, 4, 2, 1, 3, 3, 4, 3, 2, "P2", "X5", "12"}});
  const auto path = Linux("Mintaprojekt.All/MEZO__2/PageWire.Inf");
  std::filesystem::resize_file(path, 53 + 200);
  Read(0);
  EXPECT_EQ(FittingPageWireLast().resolved, 0);
  EXPECT_NE(log.Text().find("[423]"), std::string::npos) << log.Text();
}

TEST_F(PageWireReadingTest, AnUnknownLayoutIsRefusedAtOnce) {
  ErrorLogCapture log(drive_);
  ReadFittingPageWire(1, 3, -1, -1, 0, 0, 2, 7, 4, 2, 100, 50, 20, 3, 3, 4, 40);
  EXPECT_NE(log.Text().find("[427]"), std::string::npos) << log.Text();
}

}  // namespace
