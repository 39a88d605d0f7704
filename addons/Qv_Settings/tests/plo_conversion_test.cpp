// The old plotter drawings: the generated drawing of every record kind converted into
// the records the conversion writes, the rules of its pen codes and blocks on small
// files made here, and command 11002's entry from the file choice to the new drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../../testing/base_on_drive.h"
#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "plo_conversion.h"
#include "plo_file_builder.h"
#include "record_api.h"
#include "shell_startup.h"
#include "temp_drive.h"
#include "work_area.h"
#include "win32_automation.h"

namespace {

namespace fs = std::filesystem;

struct Element {
  int type;
  LineAttrib line{};
  std::vector<double> values;  // points, the arc's eight values, or the text's position
  std::string text;
  TextAttrib textAttrib{};
  BrushAttrib brush{};
};

// The records of the current drawing, read through the record API.
std::vector<Element> Elements() {
  std::vector<Element> out;
  rewind_record();
  for (uint8_t type = next_record(251, 1); type != REC_TERMINATOR; type = next_record(251, 1)) {
    if (type == REC_EMPTY) continue;
    record_data_read(type);
    Element e;
    e.type = type;
    if (type == 2 || type == 6) {
      int32_t count = 0;
      double points[2 * 256];
      GetLine(&e.line, &count, points);
      e.values.assign(points, points + 2 * count);
      if (type == 6) GetBrush(&e.brush);
    } else if (type == 3) {
      double arc[8];
      GetArc(&e.line, arc);
      e.values.assign(arc, arc + 8);
    } else if (type == 5) {
      int32_t count = 0;
      double position[2];
      char characters[129] = {};
      GetText(&e.textAttrib, &count, position, characters);
      e.values.assign(position, position + 2);
      e.text.assign(characters, static_cast<size_t>(count));
    }
    out.push_back(e);
  }
  return out;
}

void ExpectNear(const std::vector<double>& got, const std::vector<double>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-4) << i;
}

using Plo = PloFileBuilder;
using Data = PloFields;

std::vector<uint8_t> Header(float a, float b, float c, float d) { return Data{}.F(a).F(b).F(c).F(d).F(0).F(0).b; }

class PloConversionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    fs::create_directories(drive_.Linux("TarvoWin32/Tmp"));
    fs::create_directories(drive_.Linux("Tarvo/Plott"));
    ASSERT_TRUE(StartBaseOnDrive(drive_, host_));
  }
  void TearDown() override { SystemShutdown(); }
  int32_t Convert(const Plo& plo) {
    plo.Write(drive_.Linux("Tarvo/Plott/t.PLO"));
    return PloFileConvert("C:\\Tarvo\\Plott\\t.PLO");
  }
  TempDrive drive_;
  std::unique_ptr<ApplDllVezMu> host_;
};

TEST_F(PloConversionTest, TheGeneratedDrawingBecomesItsPolylinesArcTextAndPolygon) {
  fs::copy_file(PLO_FIXTURE, drive_.Linux("Tarvo/Plott/Sample.PLO"));
  EXPECT_EQ(PloFileConvert("C:\\Tarvo\\Plott\\Sample.PLO"), 5);
  const std::vector<Element> e = Elements();
  ASSERT_EQ(e.size(), 5u);
  // Before a coordinate system record the window's corner is the origin.
  EXPECT_EQ(e[0].type, 2);
  EXPECT_EQ(e[0].line.lineType, 0);
  EXPECT_EQ(e[0].line.color, 1);
  EXPECT_EQ(e[0].line.width, 1);
  std::vector<double> points;
  for (int i = 0; i < 20; ++i) points.insert(points.end(), {i * 5.0 - 10, (i % 2) * 10.0 - 5});
  ExpectNear(e[0].values, points);
  EXPECT_EQ(e[1].type, 3);
  EXPECT_EQ(e[1].line.lineType, 1);
  EXPECT_EQ(e[1].line.color, 0);
  ExpectNear(e[1].values, {35, 50, 45, 40, 45, 45, 40, 50});
  EXPECT_EQ(e[2].type, 5);
  EXPECT_EQ(e[2].text, cp1250::FromUtf8("Régi rajz szövege 20"));
  ExpectNear(e[2].values, {0, 75});
  EXPECT_NEAR(e[2].textAttrib.width, 2.0, 1e-9);
  EXPECT_NEAR(e[2].textAttrib.height, 6.0, 1e-9);
  EXPECT_EQ(e[2].textAttrib.fontSlot, 0);
  EXPECT_EQ(e[3].type, 6);
  EXPECT_EQ(e[3].brush.kind, 1);
  EXPECT_EQ(e[3].brush.color, 2);
  ExpectNear(e[3].values, {50, 5, 70, 5, 70, 25, 50, 25});
  // The coordinate system maps the plotter window 0..100 x 0..50 onto 200 x 100.
  EXPECT_EQ(e[4].type, 2);
  ExpectNear(e[4].values, {20, 20, 40, 40});
}

TEST_F(PloConversionTest, PenCodesGiveLineTypeColourAndWidth) {
  struct Case {
    int pen, lineType, index;
  };
  const Case cases[] = {{25, 0, 1}, {31, 1, 0}, {14, 4, 0}, {22, 2, 1}, {7, 0, 0}, {-3, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pen);
    all_grafik_layers_clear();
    Plo plo;
    plo.Record(Header(0, 0, 100, 100)).Record(Data{}.I16(1).b);
    plo.Record(Data{}.I16(c.pen).I16(2).F(0).F(1).F(0).F(1).b).Raw({130});
    ASSERT_EQ(Convert(plo), 1);
    const std::vector<Element> e = Elements();
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].line.lineType, c.lineType);
    EXPECT_EQ(e[0].line.color, c.index);
    EXPECT_EQ(e[0].line.width, c.index);
  }
}

// What a damaged or unusual file gives: the elements before the damage, nothing more.
TEST_F(PloConversionTest, ShortAndOddFilesKeepWhatWasReadBeforeTheDamage) {
  const std::vector<uint8_t> line = Data{}.I16(10).I16(2).F(0).F(5).F(0).F(5).b;
  struct Case {
    const char* name;
    Plo plo;
    int32_t written;
  };
  Plo endAtOnce;
  endAtOnce.Raw({130});
  Plo headerOnly;
  headerOnly.Record(Header(0, 0, 1, 1)).Raw({130});
  Plo cutInLine;
  cutInLine.Record(Header(0, 0, 1, 1)).Record(Data{}.I16(1).b).Record(line).Record(Data{}.I16(1).b);
  cutInLine.Raw({20, 10, 0, 2, 0});
  Plo zeroWindow;  // a coordinate system without width leaves the transform as it was
  zeroWindow.Record(Header(0, 0, 1, 1)).Record(Data{}.I16(6).b).Record(Data{}.F(3).F(0).F(3).F(1).F(0).F(0).F(0).b);
  zeroWindow.Record(Data{}.I16(1).b).Record(line).Raw({130});
  Plo notANumber;
  notANumber.Record(Header(0, 0, 1, 1)).Record(Data{}.I16(1).b);
  notANumber.Record(Data{}.I16(10).I16(2).F(0).F(NAN).F(0).F(5).b).Record(Data{}.I16(1).b).Record(line).Raw({130});
  Plo hugeCount;  // a count beyond what the record holds stops at the record's end
  hugeCount.Record(Header(0, 0, 1, 1)).Record(Data{}.I16(1).b).Record(Data{}.I16(10).I16(30000).F(1).b).Raw({130});
  const Case cases[] = {{"end at once", endAtOnce, -1},  {"header only", headerOnly, 0},
                        {"cut in a line", cutInLine, 1}, {"window without width", zeroWindow, 1},
                        {"not a number", notANumber, 0}, {"count beyond the record", hugeCount, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    all_grafik_layers_clear();
    EXPECT_EQ(Convert(c.plo), c.written);
    EXPECT_EQ(static_cast<int32_t>(Elements().size()), c.written < 0 ? 0 : c.written);
  }
  all_grafik_layers_clear();
  EXPECT_EQ(Convert(zeroWindow), 1);
  ExpectNear(Elements()[0].values, {0, 0, 5, 5});
  EXPECT_EQ(PloFileConvert("C:\\Tarvo\\Plott\\none.PLO"), -1);
}

TEST_F(PloConversionTest, ATextSplitOverAContinuedBlockIsReadWhole) {
  // With its fields the record is longer than one block.
  std::string text(110, 'x');
  text.replace(100, 3, "end");
  Data record;
  record.I16(2).I16(0).F(0).F(1).I16(static_cast<int>(text.size())).F(1).F(2);
  record.b.insert(record.b.end(), text.begin(), text.end());
  Plo plo;
  plo.Record(Header(0, 0, 10, 10)).Record(Data{}.I16(3).b).Record(record.b).Raw({130});
  ASSERT_EQ(Convert(plo), 1);
  const std::vector<Element> e = Elements();
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].text, text);
}

}  // namespace
