// Plate cut-out plans: the rows and shelves of the cut-outs, the dimension chain
// values, the whole plan with its dimensions and numbers, and the plate dialog.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../../host/tests/golden_png.h"
#include "drawing_settings_record.h"
#include "win32_gdi_capture.h"
#include "plate_cutout.h"
#include "volmark_fixture.h"
#include "work_area.h"

namespace {

struct Record {
  uint8_t type;
  std::vector<double> points;  // polylines: the points; arcs: centre x, y, radius
  std::string text;
  LineAttrib line{};
};

class PlateCutoutTest : public VolmarkTest {
 protected:
  void SetUp() override {
    VolmarkTest::SetUp();
    Start();
    host_->DrawingSettingsRecord->DrawingScale = 1.0;
    // The plan is written to the active layer, shown as in a drawing.
    host_->DrawingSettingsRecord->ActiveLayer = 1;
    host_->DrawingSettingsRecord->Layers.States[0] = 1;
  }

  // The records of the paste buffer in their order.
  std::vector<Record> PasteRecords() {
    std::vector<Record> out;
    DrawingDataAdress(0);
    rewind_record();
    static double points[2 * 1024];
    for (uint8_t t = next_record(252, 1); t != REC_TERMINATOR; t = next_record(252, 1)) {
      if (t == REC_EMPTY) continue;
      const int32_t at = get_record_adress(1002);
      record_data_read(t);
      Record r{t, {}, {}};
      if (t == REC_ARC) {
        double arc[8];
        GetArc(&r.line, arc);
        r.points = {(arc[0] + arc[2]) / 2, (arc[1] + arc[3]) / 2, std::fabs(arc[2] - arc[0]) / 2};
      } else if (t == REC_POLYLINE || t == REC_FILLED_POLYLINE) {
        int32_t count = 0;
        GetLine(&r.line, &count, points);
        r.points.assign(points, points + 2 * count);
      } else if (t == REC_TEXT) {
        TextAttrib attrib{};
        int32_t count = 0;
        double position[2];
        char characters[256] = {};
        GetText(&attrib, &count, position, characters);
        r.text.assign(characters, static_cast<size_t>(count));
        r.points = {position[0], position[1]};
      }
      out.push_back(r);
      set_record_adress(at);
    }
    DrawingDataAdress(1);
    return out;
  }
  static std::vector<Record> OfType(const std::vector<Record>& all, uint8_t type) {
    std::vector<Record> out;
    std::copy_if(all.begin(), all.end(), std::back_inserter(out), [&](const Record& r) { return r.type == type; });
    return out;
  }
  static bool HasText(const std::vector<Record>& all, const std::string& text) {
    return std::any_of(all.begin(), all.end(), [&](const Record& r) { return r.type == REC_TEXT && r.text == text; });
  }

  PlateCutoutAttrib Plate(double w, double h, double margin, double gap) {
    PlateCutoutAttrib p{};
    Defaults(&p);
    p.width = w, p.height = h, p.top = p.bottom = p.left = p.right = margin, p.gap = gap;
    p.verticalAlign = 0, p.placement = 0, p.options = 0, p.centreCross = 0;
    return p;
  }
  // The defaults as the dialog's Defaults button gives them.
  void Defaults(PlateCutoutAttrib* p) {
    AutomationAnswerDialog("Lemez_KivagasTerv_Box", [](HWND dialog, const char*, void*) {
      AutomationClick(dialog, 1120);
      AutomationClick(dialog, IDOK);
      return AUTOMATION_DIALOG_DONE;
    }, nullptr);
    std::memset(p, 0, sizeof *p);
    Export<int32_t (*)(HWND, PlateCutoutAttrib*, const PlateCutoutList*)>("SetPlateCutOutWiew")(window_, p, nullptr);
  }
  static PlateCutoutList List(std::vector<std::pair<double, double>> holes) {
    PlateCutoutList list{};
    std::memcpy(list.part.version, "V10.0", 6);
    list.part.count = static_cast<uint16_t>(holes.size());
    for (size_t k = 0; k < holes.size(); ++k)
      list.entries[k] = PlateCutoutData{static_cast<int32_t>(k), static_cast<int32_t>(101 + k), holes[k].first,
                                        holes[k].second};
    return list;
  }
  void Draw(const PlateCutoutAttrib& p, const PlateCutoutList* list, int32_t beep = 0, double factor = 1.0) {
    Export<void (*)(const PlateCutoutAttrib*, const PlateCutoutList*, int32_t, double)>("LemezKivagasGraphfic")(
        &p, list, beep, factor);
  }
};

TEST_F(PlateCutoutTest, DefaultRecordMatchesItsLayout) {
  PlateCutoutAttrib p{};
  Defaults(&p);
  EXPECT_STREQ(p.version, "V10.0");
  EXPECT_EQ(+p.width, 600);
  EXPECT_EQ(+p.height, 400);
  EXPECT_EQ(+p.left, 80);
  EXPECT_EQ(+p.gap, 6);
  EXPECT_EQ(+p.placement, 0x0a56);
  EXPECT_EQ(+p.options, 0x1a66);
  EXPECT_EQ(+p.fill, 5);
  EXPECT_EQ(+p.dimension.rowSpacing, 5.0);
  EXPECT_EQ(+p.dimension.arrow.number, 2);
  EXPECT_EQ(+p.labelText.height, 4.0);
  const auto* bytes = reinterpret_cast<const uint8_t*>(&p);
  EXPECT_EQ(bytes[162 + 150], 1);  // the extension lines follow the per-point direction
}

// The cut-out centres in the layout's frame: the group starts at the top of the usable
// area, y0 = H - top - gap = 285 lower than the frame.
TEST_F(PlateCutoutTest, CutoutsFillRowsAndShelves) {
  const PlateCutoutAttrib p = Plate(200, 300, 10, 5);
  struct Case {
    std::vector<std::pair<double, double>> holes;
    std::vector<std::pair<double, double>> centres;  // of the cut-outs checked, in order
  };
  std::vector<std::pair<double, double>> large9(1, {40, 60});
  for (int k = 0; k < 9; ++k) large9.push_back({10, 20});
  std::vector<std::pair<double, double>> large8(large9.begin(), large9.end() - 1);
  const Case cases[] = {
      {{{40, 60}, {40, 60}, {40, 60}}, {{45, -30}, {110, -30}, {45, -95}}},
      {large8, {{45, -30}, {90, -10}, {115, -10}, {140, -10}, {165, -10}, {90, -35}, {115, -35}, {140, -35}, {165, -35}}},
      {large9, {{45, -30}, {90, -10}, {115, -10}, {140, -10}, {165, -10}, {90, -35}, {115, -35}, {140, -35}, {165, -35},
                {25, -60}}},
  };
  for (const Case& c : cases) {
    const PlateCutoutList list = List(c.holes);
    Draw(p, &list);
    const auto arcs = OfType(PasteRecords(), REC_ARC);
    ASSERT_EQ(arcs.size(), 2 * c.holes.size());
    for (size_t k = 0; k < c.centres.size(); ++k) {
      EXPECT_NEAR(arcs[2 * k].points[0], c.centres[k].first, 1e-9) << k;
      EXPECT_NEAR(arcs[2 * k].points[1], c.centres[k].second + 285, 1e-9) << k;
      EXPECT_NEAR(arcs[2 * k].points[2], c.holes[k].second / 2, 1e-9);
      EXPECT_NEAR(arcs[2 * k + 1].points[2], c.holes[k].first / 2, 1e-9);
    }
  }
}

TEST_F(PlateCutoutTest, OverflowIsCrossedAndEmptyListDrawsOutlinesOnly) {
  PlateCutoutAttrib p = Plate(200, 300, 10, 5);
  const PlateCutoutList wide = List({{150, 190}});
  Draw(p, &wide, 1);
  auto all = PasteRecords();
  auto arcs = OfType(all, REC_ARC);
  ASSERT_EQ(arcs.size(), 2u);
  // The first row stays empty: the cut-out is drawn one row lower, crossed.
  EXPECT_NEAR(arcs[0].points[1], 285 - (190 + 5) - 95, 1e-9);
  EXPECT_EQ(OfType(all, REC_POLYLINE).size(), 2u + 2u);

  const PlateCutoutList empty = List({});
  p.placement = 0x0a56;
  Draw(p, &empty);
  all = PasteRecords();
  EXPECT_TRUE(OfType(all, REC_ARC).empty());
  EXPECT_TRUE(HasText(all, "200"));
  EXPECT_TRUE(HasText(all, "300"));
  EXPECT_TRUE(HasText(all, "10"));
  // No plate: the paste buffer is only emptied, and the drawing buffer is current again.
  Export<void (*)(const PlateCutoutAttrib*, const PlateCutoutList*, int32_t, double)>("LemezKivagasGraphfic")(
      nullptr, &empty, 0, 1.0);
  EXPECT_TRUE(PasteRecords().empty());
  EXPECT_EQ(DrawingDataAdressExt(nullptr, 0), DrawingDataAdress(1));
}

TEST_F(PlateCutoutTest, ChainValuesAreRoundedCutAndScaled) {
  PlateCutoutAttrib p{};
  Defaults(&p);
  struct Case {
    int32_t decimals;
    double step;
    double factor;
    const char* text;
  };
  const Case cases[] = {{0, 12.9, 1.0, "12"}, {1, 12.46, 1.0, "12.5"}, {0, 10, 2.0, "20"}, {2, 3.14159, 1.0, "3.14"}};
  auto chain = Export<void (*)(DimensionChainArgs)>("LineMeretHaloGeneralTransz");
  for (const Case& c : cases) {
    DrawingDataAdress(0);
    grafik_layers_clear();
    DimensionStyle style = p.dimension;
    style.decimals = c.decimals;
    const double steps[3] = {0.0, c.step, 0.0};
    const double pairs[6] = {10, 5, 10, 5, 10, 5};
    chain(DimensionChainArgs{style, 3, steps, pairs, 0.0, 0.0, 0.0, c.factor});
    DrawingDataAdress(1);
    const auto texts = OfType(PasteRecords(), REC_TEXT);
    // The zero segment at the end gets no text.
    ASSERT_EQ(texts.size(), 1u) << c.text;
    EXPECT_EQ(texts[0].text, c.text);
  }
}

TEST_F(PlateCutoutTest, ChainWithoutFollowFlagDrawsTicksAndItsLine) {
  PlateCutoutAttrib p{};
  Defaults(&p);
  DimensionStyle style = p.dimension;
  style.keepMeasuredPoints = 0;
  DrawingDataAdress(0);
  grafik_layers_clear();
  const double steps[2] = {5.0, 20.0};
  const double pairs[4] = {10, 40, -10, 40};
  Export<void (*)(DimensionChainArgs)>("LineMeretHaloGeneralTransz")(
      DimensionChainArgs{style, 2, steps, pairs, 100.0, 50.0, 0.0, 1.0});
  DrawingDataAdress(1);
  const auto lines = OfType(PasteRecords(), REC_POLYLINE);
  ASSERT_EQ(lines.size(), 3u);
  const double o = style.extensionOffset;
  EXPECT_NEAR(lines[0].points[0], 105, 1e-9);
  EXPECT_NEAR(lines[0].points[1], 50 - o, 1e-9);
  EXPECT_NEAR(lines[0].points[3], 50 + o, 1e-9);
  // The dimension line runs past both ends by the overshoot.
  EXPECT_NEAR(lines[2].points[0], 100 - style.overrun, 1e-9);
  EXPECT_NEAR(lines[2].points[2], 125 + style.overrun, 1e-9);
  EXPECT_NEAR(lines[2].points[1], 50, 1e-9);
}

// The default plate with framed numbers and chains on the top and right sides.
TEST_F(PlateCutoutTest, DefaultPlanCarriesDimensionsChainsAndNumbers) {
  PlateCutoutAttrib p{};
  Defaults(&p);
  const PlateCutoutList list = List({{42, 66}, {42, 66}, {32, 56}, {16, 28}});
  Draw(p, &list, 0, 1.0);
  const auto all = PasteRecords();
  for (const char* value : {"600", "400", "50", "60", "70", "80", "101", "102", "103", "104", "42", "32", "16"})
    EXPECT_TRUE(HasText(all, value)) << value;
  EXPECT_EQ(OfType(all, REC_ARC).size(), 8u);
  EXPECT_GE(OfType(all, REC_FILLED_POLYLINE).size(), 4u);  // the label frames
  // The usable area is the rectangle (80, 60)-(530, 350).
  const auto lines = OfType(all, REC_POLYLINE);
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const Record& r) {
    return r.points.size() >= 8 && std::find(r.points.begin(), r.points.end(), 530.0) != r.points.end() &&
           std::find(r.points.begin(), r.points.end(), 350.0) != r.points.end();
  }));
  // The group is centred: y0 = 205 + 66 / 2, the first centre 33 below it.
  EXPECT_NEAR(OfType(all, REC_ARC)[0].points[1], 205.0, 1e-9);
  EXPECT_LT(+state().PasteFrame[0], 0.0);
  EXPECT_GT(+state().PasteFrame[3], 400.0);
  // Outwards from the top edge (scale 1): the size chain at H + 10, the numbers centred
  // two rows further at 420, the position chain one label depth beyond them at 424.
  auto text = std::find_if(all.begin(), all.end(), [](const Record& r) { return r.text == "101"; });
  ASSERT_NE(text, all.end());
  EXPECT_NEAR(text->points[1], 420.0, 1e-9);
  for (double row : {410.0, 424.0})
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const Record& r) {
      return r.points.size() == 4 && std::fabs(r.points[1] - row) < 1e-9 && std::fabs(r.points[3] - row) < 1e-9 &&
             r.points[2] - r.points[0] > 100;
    })) << row;
  // Sequence numbers instead of identifiers.
  p.options |= kPlateNumbersSequence;
  Draw(p, &list, 0, 1.0);
  const auto numbered = PasteRecords();
  EXPECT_FALSE(HasText(numbered, "101"));
  EXPECT_TRUE(HasText(numbered, "1"));
}

// Rows filled from the right and from the bottom start in the lower right corner.
TEST_F(PlateCutoutTest, FillFromRightAndBottomMirrorsTheGroup) {
  PlateCutoutAttrib p = Plate(200, 300, 10, 5);
  p.fill = 2 | 8;
  p.verticalAlign = 2;
  const PlateCutoutList list = List({{40, 60}, {40, 60}});
  Draw(p, &list);
  const auto arcs = OfType(PasteRecords(), REC_ARC);
  ASSERT_EQ(arcs.size(), 4u);
  EXPECT_NEAR(arcs[0].points[0], 155.0, 1e-9);
  EXPECT_NEAR(arcs[0].points[1], 45.0, 1e-9);
  EXPECT_NEAR(arcs[2].points[0], 90.0, 1e-9);
}

TEST_F(PlateCutoutTest, PasteTransformMirrorsInYAndKeepsOrder) {
  const PlateCutoutAttrib p = Plate(200, 300, 10, 5);
  const PlateCutoutList list = List({{40, 60}, {20, 30}});
  Draw(p, &list);
  const auto before = OfType(PasteRecords(), REC_ARC);
  DrawingDataAdress(0);
  Export<void (*)(double, double, double, int32_t)>("PasteBlockkTranszformacio")(0, 0, 0, 2);
  DrawingDataAdress(1);
  const auto after = OfType(PasteRecords(), REC_ARC);
  ASSERT_EQ(after.size(), before.size());
  for (size_t k = 0; k < after.size(); ++k) {
    EXPECT_NEAR(after[k].points[0], before[k].points[0], 1e-9);
    EXPECT_NEAR(after[k].points[1], -before[k].points[1], 1e-9);
  }
}

// The dialog: OK without a change leaves the record; a typed margin is stored; a text
// with a minus sign is not; locked sizes show as texts and survive the defaults.
TEST_F(PlateCutoutTest, DialogEditsTheWorkingCopyOnly) {
  auto dialog = Export<int32_t (*)(HWND, PlateCutoutAttrib*, const PlateCutoutList*)>("SetPlateCutOutWiew");
  PlateCutoutAttrib p{};
  Defaults(&p);
  const PlateCutoutAttrib original = p;
  AutomationAnswerDialog("Lemez_KivagasTerv_Box", [](HWND d, const char*, void*) {
    AutomationClick(d, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  EXPECT_EQ(dialog(window_, &p, nullptr), 0);
  EXPECT_EQ(std::memcmp(&p, &original, sizeof p), 0);

  AutomationAnswerDialog("Lemez_KivagasTerv_Box", [](HWND d, const char*, void*) {
    AutomationSetText(d, 32101, "-20");
    AutomationSetText(d, 32102, "75");
    AutomationClick(d, 32425);  // no centre crosses
    AutomationClick(d, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  EXPECT_EQ(dialog(window_, &p, nullptr), 1);
  EXPECT_EQ(+p.top, 50);
  EXPECT_EQ(+p.bottom, 75);
  EXPECT_EQ(+p.centreCross, 0);
  EXPECT_EQ(+host_->DrawingSettingsRecord->DrawingScale, 1.0);

  // A cancelled dialog changes nothing; its last preview shows the 31 sample cut-outs of
  // a plate below 240000 square millimetres.
  p.width = 300, p.height = 200, p.bottom = 60;
  AutomationAnswerDialog("Lemez_KivagasTerv_Box", [](HWND d, const char*, void*) {
    AutomationClick(d, 32425);
    AutomationClick(d, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  EXPECT_EQ(dialog(window_, &p, nullptr), 0);
  EXPECT_EQ(OfType(PasteRecords(), REC_ARC).size(), 2u * 31u);

  struct Seen {
    bool editVisible = true;
    char text[64] = {};
  } seen;
  p.locks = 1, p.width = 700;
  AutomationAnswerDialog("Lemez_KivagasTerv_Box", [](HWND d, const char*, void* context) {
    auto* s = static_cast<Seen*>(context);
    s->editVisible = IsWindowVisible(GetDlgItem(d, 32105)) != 0;
    GetDlgItemTextA(d, 32405, s->text, sizeof s->text);
    AutomationClick(d, 1120);
    AutomationClick(d, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, &seen);
  const PlateCutoutAttrib locked = p;
  dialog(window_, &p, nullptr);
  EXPECT_FALSE(seen.editVisible);
  EXPECT_STREQ(seen.text, "700.00mm");
  EXPECT_EQ(+p.width, 700);
  EXPECT_EQ(+p.locks, 1);
  EXPECT_EQ(+p.bottom, 60);  // the defaults
  EXPECT_NE(std::memcmp(&p, &locked, sizeof p), 0);

  // A top margin typed above its bound stays until the field loses focus, then it
  // becomes the bound 400 - 60 - 2 * 6 - 1 = 327.
  Defaults(&p);
  AutomationAnswerDialog("Lemez_KivagasTerv_Box", [](HWND d, const char*, void*) {
    AutomationSetText(d, 32101, "400");
    SendMessageA(d, WM_COMMAND, MAKEWPARAM(32101, EN_KILLFOCUS), reinterpret_cast<LPARAM>(GetDlgItem(d, 32101)));
    AutomationClick(d, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  EXPECT_EQ(dialog(window_, &p, nullptr), 1);
  EXPECT_EQ(+p.top, 327);
}

}  // namespace

namespace {

// The plan as text, a line per record, to be compared with its reviewed dump.
std::string RecordDump(const std::vector<Record>& records) {
  std::string out;
  char line[160];
  for (const Record& r : records) {
    std::snprintf(line, sizeof line, "%u pen %d colour %d width %d", r.type, r.line.lineType, r.line.color,
                  r.line.width);
    out += line;
    for (double v : r.points) {
      std::snprintf(line, sizeof line, " %.4f", std::fabs(v) < 5e-5 ? 0.0 : v);
      out += line;
    }
    if (!r.text.empty()) out += " \"" + r.text + "\"";
    out += "\n";
  }
  return out;
}

void ExpectGoldenText(const std::string& candidate, const std::string& name) {
  const std::string golden = std::string(TARVO_TEST_FIXTURES) + "/" + name;
  std::ifstream in(golden, std::ios::binary);
  const std::string stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (stored != candidate) {
    std::ofstream("/tmp/" + name, std::ios::binary) << candidate;
    ADD_FAILURE() << "the records differ from " << golden << "; the new dump is in /tmp/" << name;
  }
}

}  // namespace

// The dialog opened for the default plate record without a list (as the module settings
// open it) shows the plan of its sample cut-outs: the preview's picture and the plan's
// records are the reviewed ones.
TEST_F(PlateCutoutTest, TheSamplePlanOfTheDefaultPlateIsTheReviewedPictureAndRecords) {
  PlateCutoutAttrib p{};
  Defaults(&p);
  static std::string picture;
  picture = (std::filesystem::temp_directory_path() / ("plate_sample_" + std::to_string(getpid()) + ".png")).string();
  AutomationAnswerDialog("Lemez_KivagasTerv_Box", [](HWND dialog, const char*, void*) {
    HWND preview = GetDlgItem(dialog, 1673);
    InvalidateRect(preview, nullptr, TRUE);
    UpdateWindow(preview);
    GdiSaveWindowPng(preview, picture.c_str());
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  Export<int32_t (*)(HWND, PlateCutoutAttrib*, const PlateCutoutList*)>("SetPlateCutOutWiew")(window_, &p, nullptr);
  ExpectGoldenPng(picture, "plate_cutout_sample.png");
  std::filesystem::remove(picture);
  const std::vector<Record> records = PasteRecords();
  ASSERT_GT(records.size(), 20u);
  ExpectGoldenText(RecordDump(records), "plate_cutout_sample_records.txt");
}
