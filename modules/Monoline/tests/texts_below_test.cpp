// The texts below a single-line symbol in its group: the designation text at the edit
// state's text place and the extra texts 4 units beyond one another away from the
// symbol (beside an upright designation, above or below a horizontal one), taken out
// again by the next build; the rule that places them by the symbol's angle; and the
// texts each variant writes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "frame/module_globals.h"
#include "cp1250.h"
#include "record_api.h"
#include "devices/device_enter.h"
#include "device_kinds.h"
#include "plans/device_signs.h"
#include "devices/symbol_choice.h"
#include "temp_drive.h"
#include "title_blocks.h"
#include "base/utility_settings.h"
#include "base/variants.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

struct PlacedText {
  std::string text;
  double x, y;
};

std::vector<PlacedText> PasteTexts() {
  std::vector<PlacedText> texts;
  DrawingDataAdress(0);
  rewind_record();
  for (uint8_t t = next_record(254, 1); t != 0; t = next_record(254, 1)) {
    if (t != REC_TEXT) continue;
    record_data_read(t);
    TextAttrib attrib;
    int32_t count = 0;
    double at[2];
    char text[256] = {};
    GetText(&attrib, &count, at, text);
    texts.push_back({std::string(text, static_cast<size_t>(count)), at[0], at[1]});
  }
  DrawingDataAdress(1);
  return texts;
}

TEST(SingleLineTextsBelow, ExtraTextsStandFourUnitsApartAwayFromTheSymbol) {
  const struct {
    double angle;
    bool upright;
    double dx, dy;  // of the first extra text
  } cases[] = {
      {0, true, 4, 0},     {180, true, -4, 0},  {120, true, 4, 0}, {121, true, -4, 0},
      {299, true, -4, 0},  {300, true, 4, 0},   {-90, true, -4, 0},  // -90 is 270
      {90, false, 0, 4},   {240, false, 0, -4}, {60, false, 0, -4}, {0, false, 0, -4},
  };
  const double from[2] = {10, -5};
  for (const auto& c : cases) {
    double at[2];
    SingleLineExtraTextPlace(c.angle, c.upright, 0, from, at);
    EXPECT_DOUBLE_EQ(at[0], 10 + c.dx) << c.angle << (c.upright ? " upright" : "");
    EXPECT_DOUBLE_EQ(at[1], -5 + c.dy) << c.angle << (c.upright ? " upright" : "");
    SingleLineExtraTextPlace(c.angle, c.upright, 1, from, at);
    EXPECT_DOUBLE_EQ(at[0], 10 + 2 * c.dx) << c.angle;
    EXPECT_DOUBLE_EQ(at[1], -5 + 2 * c.dy) << c.angle;
  }
}

TEST(SingleLineTextsBelow, UprightMeansAStandingText) {
  for (double angle : {90.0, 270.0, -90.0, 45.0}) EXPECT_TRUE(SingleLineTextUpright(angle)) << angle;
  for (double angle : {0.0, 180.0, -180.0, 360.0}) EXPECT_FALSE(SingleLineTextUpright(angle)) << angle;
}

// What the variants write below a symbol: the PELO utility mode its designation, its
// phases and (with a voltage table) its current; the IEC project level its phases
// alone; every other variant nothing.
TEST(SingleLineTextsBelow, EachVariantWritesItsOwnTexts) {
  SingleLineEditState& e = SingleLineEdit();
  e = SingleLineEditState{};
  e.voltage = 3;
  const struct {
    int32_t field, utilityMode, iecOption;
    uint16_t phases;
    bool designation;
    std::vector<std::string> extra;
  } cases[] = {
      {255, 2, 0, 0b011, true, {"R,S"}},  {255, 2, 0, 0b111, true, {}},    {255, 2, 0, 0b100, true, {"T"}},
      {255, 0, 0x400, 0b101, false, {"R,T"}}, {255, 0, 0x400, 0, false, {}}, {255, 1, 0, 0b001, false, {}},
      {3, 0, 0x400, 0b001, false, {}},    {3, 0, 0, 0b001, false, {}},
  };
  for (const auto& c : cases) {
    e.phases = c.phases;
    const SingleLineTextsBelow texts = SingleLineTextsBelowOf({c.field, c.utilityMode, c.iecOption});
    EXPECT_EQ(texts.designation, c.designation ? SingleLineDesignationText() : "") << c.field << " " << c.utilityMode;
    EXPECT_EQ(texts.extra, c.extra) << c.field << " " << c.utilityMode << " " << c.phases;
  }
  e = SingleLineEditState{};
}

// The current below a PELO/SORAN symbol: the nominal value under its kind's first label
// in amperes, whichever of the three places that label takes.
TEST(SingleLineTextsBelow, TheCurrentIsTheNominalValueUnderTheKindsAmpereLabel) {
  const struct {
    int32_t code;
    const char* nominal;
    const char* current;
  } cases[] = {
      {3, "20\t 63 \t100", "63"},          // fuse at 750 kV: "In [A]", second value
      {1, "20\t400/5\t5", "400/5"},        // current transformer: "Ip [A]" before "Isz [A]"
      {8, "20\tAl\t1250", "1250"},         // bus bar: "Iterh. [A]", third value
      {27 + 11, "10\t250", "250"},         // cable end at 400 kV: "In(A)"
      {27 * 9 + 15, "20\t1600\t25", "1600"},  // circuit breaker at 20 kV
      {4, "20\t24\t4400", ""},             // coupling capacitor: no label in amperes
      {11, "10\t\tkültér", ""},            // the value left empty
      {3, "20", ""},                        // fewer values than labels
      {0, "20\t63", ""},                    // no PELO/SORAN code
      {487, "20\t63", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(VoltageCurrentText(c.code, c.nominal), c.current) << c.code;
  EXPECT_EQ(VoltageCurrentText(3, nullptr), "");
}

// In the PELO utility mode the settings' operating plan sign puts the device's operating
// designation in place of its designation, "<< Üres >>" while it has none; its current
// follows the phases.
TEST(SingleLineTextsBelow, ThePeloOperatingPlanSignAndTheCurrentBelowTheSymbol) {
  SingleLineEditState& e = SingleLineEdit();
  e = SingleLineEditState{};
  DeviceEditState& d = DeviceEdit();
  const DeviceEditState keptDevice = d;
  std::strcpy(d.nominal, "20\t63\t100");
  e.voltage = 3;
  e.phases = 0b001;
  int32_t& operating = UtilitySettingsLive().planSignOperating;
  const int32_t keptOperating = operating;
  const struct {
    int32_t operating;
    const char* operatingDesignation;
    std::string designation;
  } cases[] = {
      {1, "", std::string("<< Üres >>"_cp)},
      {1, "Q-101", "Q-101"},
      {0, "Q-101", SingleLineDesignationText()},
      {0, "", SingleLineDesignationText()},
  };
  for (const auto& c : cases) {
    operating = c.operating;
    std::strcpy(e.operatingDesignation, c.operatingDesignation);
    const SingleLineTextsBelow texts = SingleLineTextsBelowOf({255, 2, 0});
    EXPECT_EQ(texts.designation, c.designation) << c.operating << " " << c.operatingDesignation;
    EXPECT_EQ(texts.extra, (std::vector<std::string>{"R", "63A"})) << c.operating;
  }
  // Outside the PELO mode neither the operating designation nor the current is shown.
  operating = 1;
  const SingleLineTextsBelow iec = SingleLineTextsBelowOf({255, 0, 0x400});
  EXPECT_EQ(iec.designation, "");
  EXPECT_EQ(iec.extra, (std::vector<std::string>{"R"}));
  operating = keptOperating;
  d = keptDevice;
  e = SingleLineEditState{};
}

TEST(SingleLineTextsBelow, TheNextBuildReplacesTheTextsOfTheLast) {
  TempDrive drive;
  ASSERT_EQ(TitleBlockBaseStart(), 0);
  ModuleGlobalsRecord().host = TitleBlockHost();
  DrawingDataAdress(0);
  grafik_layers_clear();
  // The symbol's own text stays whatever the builds write.
  TextAttrib own{};
  own.height = 2.5;
  const double ownAt[2] = {0, 0};
  SetText(&own, 2, ownAt, "Q1");
  record_write(REC_TEXT);
  DrawingDataAdress(1);
  SingleLineEditState& e = SingleLineEdit();
  e = SingleLineEditState{};
  e.offsetX = 10;
  e.offsetY = -5;
  e.text.height = 2.5;

  // A horizontal designation has its extra texts above it at 180 degrees.
  const char* const first[] = {"BE", "X1A"};
  SingleLineTextsBelowWrite("-Q1", first, 2, 180);
  std::vector<PlacedText> texts = PasteTexts();
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[1].text, "-Q1");
  EXPECT_DOUBLE_EQ(texts[1].x, 10);
  EXPECT_EQ(texts[2].text, "BE");
  EXPECT_DOUBLE_EQ(texts[2].x, 10);
  EXPECT_DOUBLE_EQ(texts[2].y, -1);
  EXPECT_EQ(texts[3].text, "X1A");
  EXPECT_DOUBLE_EQ(texts[3].x, 10);
  EXPECT_DOUBLE_EQ(texts[3].y, 3);

  // An upright one has them beside it: to the right at 0 degrees.
  e.text.angle = 90;
  const char* const second[] = {"KI"};
  SingleLineTextsBelowWrite("-Q2", second, 1, 0);
  texts = PasteTexts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].text, "Q1");
  EXPECT_EQ(texts[1].text, "-Q2");
  EXPECT_EQ(texts[2].text, "KI");
  EXPECT_DOUBLE_EQ(texts[2].x, 14);
  EXPECT_DOUBLE_EQ(texts[2].y, -5);
  e.text.angle = 0;

  SingleLineTextsBelowWrite(nullptr, nullptr, 0, 0);
  texts = PasteTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "Q1");
  DrawingDataAdress(0);
  grafik_layers_clear();
  DrawingDataAdress(1);
  ModuleGlobalsRecord().host = nullptr;
}

}  // namespace
