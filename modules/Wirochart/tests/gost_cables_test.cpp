// The GOST cable journal drawn onto a loaded chart page of field 1 of the sample project:
// its header on either half page or the page template's frame, the rows of cable
// records written from the record's layout with their wrapped core markings, the core
// labels and the field-connection heading.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../../modulelib/plans/tests/page_job_fixture.h"
#include "chart_page_records.h"
#include "appl_dll_vez_mu.h"
#include "chart_generation.h"
#include "cp1250.h"
#include "drawing_settings_record.h"
#include "gost_cables.h"
#include "gost_layout.h"
#include "part_chart.h"
#include "plans/page_progress.h"
#include "record_api.h"
#include "settings/chart_table_box.h"
#include "stores/apparatus.h"
#include "stores/cable_file.h"
#include "stores/project_records.h"
#include "stores/project_settings.h"
#include "text_measure.h"
#include "title_blocks.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using namespace page_jobs;

using chart_tests::PagePolylines;

struct JournalText {
  std::string text;  // UTF-8
  double x, y;
  int32_t color, alignment;
};

// The texts of the loaded page in UTF-8, the header's code page 1251 captions too.
std::vector<JournalText> PageTexts(bool cyrillic = false) {
  std::vector<JournalText> out;
  for (const chart_tests::PageText& t : chart_tests::PageTexts()) {
    std::string text;
    if (!cyrillic) {
      text = cp1250::ToUtf8(t.text);
    } else {
      for (const unsigned char c : t.text) {
        if (c < 0xC0) {
          text += static_cast<char>(c);
          continue;
        }
        const unsigned code = 0x410 + (c - 0xC0);
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
      }
    }
    out.push_back({text, t.x, t.y, t.attrib.color, t.attrib.alignment});
  }
  return out;
}

const JournalText* Find(const std::vector<JournalText>& texts, const std::string& text) {
  const auto it = std::find_if(texts.begin(), texts.end(), [&](const JournalText& t) { return t.text == text; });
  return it == texts.end() ? nullptr : &*it;
}

bool HasHorizontal(double x1, double x2, double y) {
  for (const std::vector<double>& p : PagePolylines(REC_POLYLINE))
    if (p.size() == 4 && std::fabs(p[1] - y) < 1e-6 && std::fabs(p[3] - y) < 1e-6 &&
        std::fabs(std::min(p[0], p[2]) - x1) < 1e-6 && std::fabs(std::max(p[0], p[2]) - x2) < 1e-6)
      return true;
  return false;
}

class GostCableJournal : public PageJobTest {
 protected:
  void SetUp() override {
    PageJobTest::SetUp();
    chart_tests::NewProjectSettings(*ell_);
    PageLoadWithProgress(1);
    DrawingDataAdress(1);
    GostSizesSet(2);
    GostLayout& l = GostLayoutState();
    l.halfIndex = 0;
    l.row = 0;
    std::memset(&Cables().record, 0, sizeof Cables().record);
  }
  void Setting(int offset, int32_t value) { std::memcpy(ell_->MainSettings + offset, &value, sizeof value); }
  TextAttrib& Attributes(int offset) { return *reinterpret_cast<TextAttrib*>(ell_->MainSettings + offset); }

  // A cable record as the cable file keeps it: its name at 131, the label texts at 822
  // and 847 and `cores` cores, those of `connected` in use.
  static void CableRecordMake(const char* name, int cores, const std::vector<int>& connected) {
    CableRecord& r = Cables().record;
    std::memset(&r, 0, sizeof r);
    uint8_t* bytes = reinterpret_cast<uint8_t*>(&r);
    std::memcpy(bytes + 131, name, std::strlen(name));
    std::memcpy(bytes + 822, "NYM-J", 5);
    std::memcpy(bytes + 847, "5x1,5", 5);
    bytes[76] = static_cast<uint8_t>(cores);
    for (int c : connected) bytes[1003 + 100 * (c - 1)] = 1;
  }
  static double Left() {
    const DrawingSettings& page = *TitleBlockHost()->DrawingSettingsRecord;
    return page.OriginX + 5 + TitleBlockHost()->StampArea->FollowX;
  }
  static double HeaderBottom() {
    const DrawingSettings& page = *TitleBlockHost()->DrawingSettingsRecord;
    return page.PaperHeight + page.OriginY - 5 - GostLayoutState().headerHeight;
  }
};

// The header stands at the left edge on the left half and at the page's right edge on
// the right half, its column borders 20, 26, 48, 18 and 18 apart; a page whose template
// carries the header frame with its five column lines gets none drawn, and the
// template's columns are taken.
TEST_F(GostCableJournal, TheHeaderStandsOnEitherHalfUnlessThePageTemplateCarriesIt) {
  const DrawingSettings& page = *TitleBlockHost()->DrawingSettingsRecord;
  for (const int half : {0, 1}) {
    PageLoadWithProgress(1);
    DrawingDataAdress(1);
    GostSizesSet(2);
    GostLayoutState().halfIndex = half;
    DrawCableTableHeader();
    const double left = half ? page.PaperWidth + page.OriginX - 5 - 185 : Left();
    const std::vector<JournalText> texts = PageTexts(true);
    const JournalText* brand = Find(texts, "Марка");
    ASSERT_NE(brand, nullptr) << half;
    EXPECT_DOUBLE_EQ(brand->x, left + 10) << half;
    ASSERT_NE(Find(texts, "Маркировка жилы"), nullptr) << half;
    EXPECT_DOUBLE_EQ(Find(texts, "Маркировка жилы")->x, (left + 130 + left + 185) / 2) << half;
    EXPECT_DOUBLE_EQ(Find(texts, "жил")->y, HeaderBottom() + 7.5 - 5) << half;
    std::vector<double> borders;
    for (const std::vector<double>& p : PagePolylines(REC_POLYLINE))
      if (p.size() == 4 && p[0] == p[2] && std::fabs(std::fabs(p[1] - p[3]) - 15) < 1e-6) borders.push_back(p[0] - left);
    std::sort(borders.begin(), borders.end());
    const std::vector<double> expected = half ? std::vector<double>{0, 20, 46, 94, 112, 130}
                                              : std::vector<double>{20, 46, 94, 112, 130, 185};
    EXPECT_EQ(borders, expected) << half;
    EXPECT_TRUE(HasHorizontal(left, left + 185, HeaderBottom())) << half;
  }
  // The template's header frame: 3 points at the usable area's left edge, 10 high, and
  // its five column lines.
  PageLoadWithProgress(1);
  DrawingDataAdress(1);
  const double left = Left(), top = page.PaperHeight + page.OriginY - 5;
  const LineAttrib line{0, 1, 0};
  auto polyline = [&](std::vector<double> points) {
    SetLine(&line, static_cast<int32_t>(points.size() / 2), points.data());
    record_write(2);
  };
  polyline({left, top, left + 190, top, left + 190, top - 10});
  for (const double x : {22.0, 50.0, 100.0, 120.0, 140.0}) polyline({left + x, top, left + x, top - 10});
  const size_t before = PageTexts().size();
  GostSizesSet(2);
  DrawCableTableHeader();
  const GostLayout& l = GostLayoutState();
  EXPECT_EQ(l.templateFound, 1);
  EXPECT_DOUBLE_EQ(l.headerHeight, 10);
  EXPECT_DOUBLE_EQ(l.column1, 22);
  EXPECT_DOUBLE_EQ(l.cableColumns[0], 28);
  EXPECT_DOUBLE_EQ(l.cableColumns[1], 50);
  EXPECT_DOUBLE_EQ(l.cableColumns[2], 20);
  EXPECT_DOUBLE_EQ(l.cableColumns[3], 20);
  EXPECT_EQ(PageTexts().size(), before);
}

// A cable's row: its name, first label, both ends on two lines, second label and the
// number of connected cores in their columns; the core markings one after the other, a
// core without a label as its number in braces in colour 2, a comma only before a
// connected core. The row takes 4 rows, closed by its bottom line.
TEST_F(GostCableJournal, ACableRowWritesItsCellsAndItsCoreMarkings) {
  for (const int cell : {3064, 3220, 3116}) Attributes(cell).alignment = 0;
  Attributes(3168).alignment = 4;
  CableRecordMake("W101", 5, {1, 2, 3, 5});
  CoreLabelsCollect();
  std::strcpy(CoreLabels()[0].text, "L1");
  CoreLabels()[0].missing = 0;
  std::strcpy(CoreLabels()[1].text, "L2");
  CoreLabels()[1].missing = 0;
  DrawTableRows(1, "+H01-X1", "+E01-X2");
  const double left = Left(), line1 = HeaderBottom() - 2;
  const std::vector<JournalText> texts = PageTexts();
  struct Cell {
    const char* text;
    double x, y;
  };
  // Left aligned cells 1 right of their border; the core count centred.
  for (const Cell c : {Cell{"W101", left + 1, line1}, Cell{"NYM-J", left + 21, line1},
                       Cell{"+H01-X1", left + 47, line1}, Cell{"+E01-X2", left + 47, line1 - 4},
                       Cell{"5x1,5", left + 95, line1}}) {
    const JournalText* t = Find(texts, c.text);
    ASSERT_NE(t, nullptr) << c.text;
    EXPECT_DOUBLE_EQ(t->x, c.x) << c.text;
    EXPECT_DOUBLE_EQ(t->y, c.y) << c.text;
  }
  const JournalText* used = Find(texts, "4");
  ASSERT_NE(used, nullptr);
  EXPECT_EQ(used->alignment, 4);
  EXPECT_DOUBLE_EQ(used->x, left + 121);
  // The markings: "L1," "L2," "{3}" "{5}", the missing ones in colour 2.
  const char* markings[] = {"L1,", "L2,", "{3}", "{5}"};
  double x = left + 131;
  const TextAttrib cores = Attributes(3324);
  for (const char* m : markings) {
    const JournalText* t = Find(texts, m);
    ASSERT_NE(t, nullptr) << m;
    EXPECT_NEAR(t->x, x, 1e-9) << m;
    EXPECT_EQ(t->color, m[0] == '{' ? 2 : cores.color) << m;
    TextAttrib a = cores;
    x += TxtBefHosszUserKiszamol(&a, m, static_cast<int32_t>(std::strlen(m))) + 1;
  }
  EXPECT_EQ(Find(texts, "{3},"), nullptr);
  EXPECT_EQ(GostLayoutState().row, 4);
  EXPECT_TRUE(HasHorizontal(left, left + 185, HeaderBottom() - 8));
}

// Cells take the horizontal part of their attributes' alignment: centred, at the right
// border less 1, else at the left border plus 1.
TEST_F(GostCableJournal, ACellKeepsOnlyTheHorizontalPartOfItsAlignment) {
  CableRecordMake("W7", 0, {});
  const double left = Left();
  const struct {
    int32_t configured, written;
    double x;
  } cases[] = {{7, 4, left + 10}, {1, 4, left + 10}, {8, 5, left + 19}, {2, 5, left + 19}, {6, 3, left + 1}, {0, 3, left + 1}};
  for (const auto& c : cases) {
    PageLoadWithProgress(1);
    DrawingDataAdress(1);
    GostLayoutState().row = 0;
    Attributes(3064).alignment = c.configured;
    DrawTableRows(1, "", "");
    const std::vector<JournalText> texts = PageTexts();
    const JournalText* t = Find(texts, "W7");
    ASSERT_NE(t, nullptr) << c.configured;
    EXPECT_EQ(t->alignment, c.written) << c.configured;
    EXPECT_DOUBLE_EQ(t->x, c.x) << c.configured;
  }
}

// Markings that pass the table's edge go on in further lines 4 apart, each wrap adding 2
// rows; the line count measures the markings in the last column's room. A cable without
// cores takes one line pair of 4 rows and counts 2.
TEST_F(GostCableJournal, CoreMarkingsWrapOntoFurtherLinesAndTheRowGrowsWithThem) {
  CableRecordMake("W9", 0, {});
  EXPECT_EQ(GostCoreLineCount(), 2);
  DrawTableRows(1, "", "");
  EXPECT_EQ(GostLayoutState().row, 4);

  std::vector<int> all;
  for (int c = 1; c <= 40; ++c) all.push_back(c);
  CableRecordMake("W10", 40, all);
  CoreLabelsCollect();
  GostLayoutState().row = 4;
  const double top = HeaderBottom() - 8, right = Left() + 185;
  const size_t before = PageTexts().size();
  DrawTableRows(2, "", "");
  std::vector<JournalText> markings;
  const std::vector<JournalText> texts = PageTexts();
  for (size_t i = before; i < texts.size(); ++i)
    if (texts[i].text[0] == '{') markings.push_back(texts[i]);
  ASSERT_EQ(markings.size(), 40u);
  std::vector<double> lines;
  const TextAttrib cores = Attributes(3324);
  for (const JournalText& m : markings) {
    TextAttrib a = cores;
    EXPECT_LE(m.x + TxtBefHosszUserKiszamol(&a, m.text.c_str(), static_cast<int32_t>(m.text.size())), right + 1e-9)
        << m.text;
    if (std::find(lines.begin(), lines.end(), m.y) == lines.end()) lines.push_back(m.y);
  }
  ASSERT_GE(lines.size(), 2u);
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_DOUBLE_EQ(lines[i], top - 2 - 4.0 * static_cast<double>(i)) << i;
  const int wraps = static_cast<int>(lines.size()) - 1;
  EXPECT_EQ(GostLayoutState().row, 4 + 2 * wraps + 2);
  EXPECT_TRUE(HasHorizontal(Left(), right, HeaderBottom() - 2.0 * GostLayoutState().row));
  // The count measures in the room left of half the usable width: more lines than one.
  EXPECT_GE(GostCoreLineCount(), 4);
  EXPECT_EQ(GostCoreLineCount() % 2, 0);
  // Cleared labels leave no connected core: one line again.
  CoreLabelsClear();
  EXPECT_EQ(GostCoreLineCount(), 2);
  EXPECT_EQ(CoreLabels()[0].missing, 0);
}

// Every connected core asks for its potential name; none is found in this build, so the
// connected cores are marked missing and the others stay clear.
TEST_F(GostCableJournal, CoreLabelsMarkTheConnectedCoresWithoutAName) {
  CableRecordMake("W11", 4, {1, 3});
  CoreLabelsCollect();
  EXPECT_EQ(CoreLabels()[0].missing, 1);
  EXPECT_EQ(CoreLabels()[1].missing, 0);
  EXPECT_EQ(CoreLabels()[2].missing, 1);
  EXPECT_EQ(CoreLabels()[3].missing, 0);
}

// The field-connection heading: a band 8 high over the table from 15 below the page's
// usable top (whatever a template's header height) and 2 a row lower, the heading at
// its left edge and the field prefix with the field's name right after it; 4 rows.
TEST_F(GostCableJournal, TheFieldConnectionHeadingBandsTheTableAndNamesTheField) {
  std::memset(ProjectFieldNames().designation[1], 0, 17);
  std::memcpy(ProjectFieldNames().designation[1], "E02", 3);
  GostLayout& l = GostLayoutState();
  l.row = 6;
  l.headerHeight = 10;
  const std::string heading = cp1250::FromUtf8("Mező kapcsolattal érkező kábelek:");
  GostFieldCableHeading(heading, 1);
  const DrawingSettings& page = *TitleBlockHost()->DrawingSettingsRecord;
  const double left = Left(), top = page.PaperHeight + page.OriginY - 5 - 15 - 12;
  const std::vector<std::vector<double>> fills = PagePolylines(REC_FILLED_POLYLINE);
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0], (std::vector<double>{left, top, left + 185, top, left + 185, top - 8, left, top - 8, left, top}));
  EXPECT_TRUE(HasHorizontal(left, left + 185, top));
  EXPECT_TRUE(HasHorizontal(left, left + 185, top - 8));
  const std::vector<JournalText> texts = PageTexts();
  const JournalText* text = Find(texts, "Mező kapcsolattal érkező kábelek:");
  ASSERT_NE(text, nullptr);
  EXPECT_DOUBLE_EQ(text->x, left + 1);
  EXPECT_DOUBLE_EQ(text->y, top - 4);
  const JournalText* field = Find(texts, "=E02");
  ASSERT_NE(field, nullptr);
  TextAttrib measured = Attributes(4941);
  EXPECT_DOUBLE_EQ(field->x, left + 2 + TxtBefHosszUserKiszamol(&measured, heading.c_str(),
                                                                 static_cast<int32_t>(heading.size())));
  EXPECT_EQ(l.row, 10);
}

// A changed cable's row has its state's band behind it when the new-cable marking shows
// that state's band, none otherwise.
TEST_F(GostCableJournal, AChangedCablesRowHasItsStatesBand) {
  const struct {
    int32_t marking, flags;
    uint8_t state;
    bool band;
  } cases[] = {{1, 0x8, 1, true}, {1, 0x2, 1, false}, {0, 0x8, 1, false}, {1, 0x2000, 4, true}};
  for (const auto& c : cases) {
    PageLoadWithProgress(1);
    DrawingDataAdress(1);
    GostLayoutState().row = 0;
    Setting(5346, c.marking);
    Setting(5350, c.flags);
    CableRecordMake("W12", 0, {});
    Cables().record.zero78 = c.state;
    DrawTableRows(1, "", "");
    const std::vector<std::vector<double>> fills = PagePolylines(REC_FILLED_POLYLINE);
    ASSERT_EQ(fills.size(), c.band ? 1u : 0u) << c.flags;
    if (c.band) {
      EXPECT_DOUBLE_EQ(fills[0][5], HeaderBottom() - 8) << c.flags;
    }
  }
}

// With the wrap option a function text is measured as the two lines it is written in:
// the wider of the two halves split at the blank between them, not the whole text.
TEST_F(GostCableJournal, AWrappedFunctionTextIsMeasuredByItsWiderLine) {
  ApparatusSymbolRecord& s = chart_tests::OneSymbolDevice();
  std::strcpy(s.terminalLabel[0], "Motorvedo kioldas");
  TextAttrib attrib = Attributes(15183);
  auto width = [&](const char* t) {
    const double w = TxtBefHosszUserKiszamol(&attrib, t, static_cast<int32_t>(std::strlen(t)));
    return static_cast<int>(std::trunc(w + 0.5)) + 1;
  };
  const struct {
    int32_t options;
    int expected;
  } cases[] = {{1, width("Motorvedo kioldas")}, {1 | 4, std::max(width("Motorvedo"), width("kioldas"))}, {0, 0}};
  for (const auto& c : cases) {
    Setting(15235, c.options);
    int measured = 0;
    DeviceFunctionTextWidth(1, 1, 0, measured);
    EXPECT_EQ(measured, c.expected) << c.options;
  }
}

}  // namespace
