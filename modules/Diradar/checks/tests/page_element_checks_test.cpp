// The element walk of the page checks on a generated drawing: a circuit wire off its
// layer found once and, with the fix, moved to its layer with its graphic type kept, so
// that a second walk finds nothing; the classes whose record kind decides; wires of a
// missing wire type; layer 3 and unnamed layers with and without a target; the check
// layers and the selection words.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../../../../modulelib/plans/tests/error_log_capture.h"
#include "tests/analysis_page_fixture.h"
#include "base_state.h"
#include "checks/check_selection.h"
#include "checks/element_report.h"
#include "checks/page_element_checks.h"
#include "drawing_settings_record.h"
#include "record_api.h"
#include "frame/worker.h"
#include "grafik_record.h"
#include "stores/field_records.h"
#include "stores/page_lists.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kWireLayer = 7;

struct Element {
  int32_t layer;
  int32_t graphicType;
  uint8_t type;
};

class PageElementChecksTest : public analysis_page::AnalysisPageTest {
 protected:
  void SetUp() override {
    AnalysisPageTest::SetUp();
    Name(kWireLayer, "Áramúti vezetékek");
    Name(8, "Tervlapszövegek");
    Name(9, "Raszterpont szövegek");
    std::memset(&FieldRecords().wireTypes, 0, sizeof FieldRecords().wireTypes);
    FieldRecords().wireTypes.entry[0].number = 1;
    Checks() = CheckState{};
    Checks().LW = kWireLayer;
    Checks().LA = 8;
    Checks().LT = 9;
  }
  static void Name(int32_t layer, const char* utf8) {
    LayerTable& layers = TitleBlockHost()->DrawingSettingsRecord->Layers;
    std::memset(layers.Names[layer - 1], 0, LAYER_NAME_SIZE);
    std::strncpy(layers.Names[layer - 1], cp1250::FromUtf8(utf8).c_str(), LAYER_NAME_SIZE - 1);
    layers.States[layer - 1] = 1;
  }
  static void Wire(int32_t layer, int32_t graphicType, uint8_t type = REC_POLYLINE) {
    const LineAttrib attrib{0, 1, 0};
    const double points[4] = {12, 20, 60, 20};
    SetLine(&attrib, 2, points);
    SetWriteLayer(layer);
    const int32_t address = get_record_adress(1001);
    record_write(type);
    SetRecordElemType(graphicType, address);
  }
  // The live records of the drawing with their layers and graphic types.
  static std::vector<Element> Live() {
    std::vector<Element> out;
    DrawingDataAdress(1);
    rewind_record();
    for (uint8_t t = next_record(252, 1); t != 0 && t != 0xFF; t = next_record(252, 1))
      out.push_back({get_record_layer(), GetGrafikType(), t});
    return out;
  }
  static int Count(const std::string& text, const char* word) {
    int n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
    return n;
  }
};

// The planted fault: a circuit wire on layer 3. Found once (769), moved to the wire
// layer with its graphic type, and not found again.
TEST_F(PageElementChecksTest, AWireOffItsLayerIsFoundMovedAndNotFoundAgain) {
  ErrorLogCapture log(drive_);
  DrawingDataAdress(1);
  Wire(kWireLayer, 800000);
  Wire(3, 800000);
  Checks().word = kCheckLayerAssignment | kFixLayerAssignment;
  CheckPageElements(2);
  EXPECT_EQ(Count(log.Text(), "[769]"), 1) << log.Text();
  EXPECT_EQ(Count(log.Text(), " --- "), 1) << log.Text();
  const std::vector<Element> live = Live();
  ASSERT_EQ(live.size(), 2u);
  for (const Element& e : live) {
    EXPECT_EQ(e.layer, kWireLayer);
    EXPECT_EQ(e.graphicType, 800000);
  }
  CheckPageElements(2);
  EXPECT_EQ(Count(log.Text(), "[769]"), 1) << "the second walk finds nothing: " << log.Text();
}

// Without the fix the wire is reported and stays; without a wire layer every wire is
// reported as such (765) and never moved; with the fix but no named home (layer 16 of a
// bus bar) the finding gets 757.
TEST_F(PageElementChecksTest, FindingsWithoutAMove) {
  const struct {
    const char* what;
    uint32_t word;
    int32_t wireLayer, layer, graphicType;
    const char* finding;
    bool noTarget;
  } cases[] = {
      {"no fix chosen", kCheckLayerAssignment, kWireLayer, 3, 800001, "[769]", false},
      {"no wire layer", kCheckLayerAssignment | kFixLayerAssignment, 0, 3, 800001, "[765]", false},
      {"bus bar, layer 16 unnamed", kCheckLayerAssignment | kFixLayerAssignment, kWireLayer, 5, 28000, "[758]", true},
  };
  for (const auto& c : cases) {
    ErrorLogCapture log(drive_);
    DrawingDataAdress(1);
    grafik_layers_clear();
    Checks().word = c.word;
    Checks().LW = c.wireLayer;
    Wire(c.layer, c.graphicType);
    CheckPageElements(1);
    EXPECT_EQ(Count(log.Text(), c.finding), 1) << c.what << log.Text();
    EXPECT_EQ(Count(log.Text(), "[757]"), c.noTarget ? 1 : 0) << c.what << log.Text();
    const std::vector<Element> live = Live();
    ASSERT_EQ(live.size(), 1u) << c.what;
    EXPECT_EQ(live[0].layer, c.layer) << c.what;
  }
}

// A filled polyline of the bus bar class is accepted anywhere; a wire of an empty wire
// type is reported with 754 besides its layer finding.
TEST_F(PageElementChecksTest, RecordKindAndWireTypes) {
  ErrorLogCapture log(drive_);
  DrawingDataAdress(1);
  Checks().word = kCheckLayerAssignment | kCheckWireTypes;
  Wire(2, 28000, REC_FILLED_POLYLINE);
  Wire(kWireLayer, 800005);
  Wire(kWireLayer, 800000);
  CheckPageElements(1);
  EXPECT_EQ(Count(log.Text(), "[758]"), 0) << log.Text();
  EXPECT_EQ(Count(log.Text(), "[754]"), 1) << log.Text();
}

// Layer 3 with target A moves the element; an unnamed layer with its fix but no target
// gives 756 and 757 and keeps it.
TEST_F(PageElementChecksTest, LayerThreeAndUnnamedLayers) {
  ErrorLogCapture log(drive_);
  DrawingDataAdress(1);
  Checks().word = kCheckLayer3 | kFixLayer3 | kCheckUnnamedLayers | kFixUnnamedLayers;
  Checks().targetA = 8;
  Checks().targetB = 0;
  Name(3, "Harmadik");
  Wire(3, 10000);
  Wire(40, 10000);
  CheckPageElements(1);
  EXPECT_EQ(Count(log.Text(), "[755]"), 1) << log.Text();
  EXPECT_EQ(Count(log.Text(), "[756]"), 1) << log.Text();
  EXPECT_EQ(Count(log.Text(), "[757]"), 1) << log.Text();
  std::vector<int32_t> layers;
  for (const Element& e : Live()) layers.push_back(e.layer);
  EXPECT_EQ(layers, (std::vector<int32_t>{40, 8}));
}

TEST_F(PageElementChecksTest, CheckLayersAndSelectionWords) {
  Name(4, "Negyedik");
  EXPECT_EQ(ValidCheckLayer(3), 0);
  EXPECT_EQ(ValidCheckLayer(256), 0);
  EXPECT_EQ(ValidCheckLayer(4), 4);
  EXPECT_EQ(ValidCheckLayer(5), 0) << "an unnamed layer";
  EXPECT_EQ(LayerNumberByName(cp1250::FromUtf8("Áramúti vezetékek").c_str()), kWireLayer);
  EXPECT_EQ(LayerNumberByName(""), 0);
  Checks().word = kCheckLayerAssignment;
  EXPECT_EQ(ElementFixesSelected(), 0);
  EXPECT_NE(PageChecksSelected(), 0);
  Checks().word = kFixLayerAssignment;
  EXPECT_EQ(ElementFixesSelected(), 0) << "a fix without its check";
  EXPECT_EQ(PageChecksSelected(), 0);
  Checks().word = kCheckLayer3 | kFixLayer3;
  EXPECT_EQ(ElementFixesSelected(), 1);
  Checks().word = kCheckSelectionDefault;
  EXPECT_EQ(ElementChecksSelected(), 0u);
  EXPECT_NE(PageChecksSelected(), 0) << "the device symbols walk the pages";
}

// The progress a check run expects: the pages once to start with, once per page check,
// ten for a catalogue check and once more for the save pass. (Its list of checks in the
// log is shown by the shell test of the multi-field check.)
TEST_F(PageElementChecksTest, ThePlanCountsThePages) {
  PageList().currentCount = 4;
  Checks().word = kCheckLayerAssignment | kFixLayerAssignment | kCheckCableDatabase;
  CheckPlanPrepare(1);
  EXPECT_EQ(Worker().total, 4 + 4 + 10 + 4);
  EXPECT_EQ(Worker().count, 0);
  Checks().word = kCheckCableDatabase;
  CheckPlanPrepare(1);
  EXPECT_EQ(Worker().total, 10) << "no page check: the pages are not walked";
}

// The names the element description gives: a text block group by the host's name for
// it, a group whose name begins with a blank as unnamed, any other by its own name; the
// graphic classes by their texts.
TEST_F(PageElementChecksTest, GroupAndClassNames) {
  EXPECT_EQ(cp1250::ToUtf8(ElementGroupName("TextBlokk")), "Szövegblokk");
  EXPECT_EQ(cp1250::ToUtf8(ElementGroupName(" Csoport")), "Név nélküli csoport");
  EXPECT_EQ(cp1250::ToUtf8(ElementGroupName("")), "Név nélküli csoport");
  EXPECT_EQ(ElementGroupName("Sajat"), "Sajat");
  EXPECT_EQ(ElementClassText(0), "");
  EXPECT_EQ(cp1250::ToUtf8(ElementClassText(800127)), "Áramúti vezeték");
  EXPECT_EQ(cp1250::ToUtf8(ElementClassText(28064)), "Gyűjtősín");
  EXPECT_EQ(cp1250::ToUtf8(ElementClassText(12345)), "Lapcsatlakozó felirata");
}

}  // namespace

// A symbol of the page is described by its two numbers, pen, width and line style, then
// by its position, its angle (negated) and its two sizes; a width index outside 0-8 is
// shown as the width of index 0 with index 0. The pen and width are the element's own,
// not the ones set for new elements.
TEST_F(PageElementChecksTest, ASymbolIsDescribedByItsSettingsAndItsPosition) {
  ErrorLogCapture log(drive_);
  const SymbolAttrib symbol{2, 5, 0, 3, 9, 2.5, 1.5};
  const double position[2] = {10, 20}, angle = 30;
  SetSymbol(&symbol, position, &angle);
  // The description follows a finding, as the page checks write it.
  ErrorListAddMessage(769, 1, 0, 0);
  ReportElement(REC_SYMBOL, 4, 0);
  const LineAttrib line{0, 5, 12};
  const double points[4] = {0, 0, 10, 0};
  SetLine(&line, 2, points);
  ReportPenWidthStyle();
  const std::string text = log.Text();
  for (const char* expected : {"-Szimbólum száma 3.", "-Második szám 6.", "-Toll - (4.)", " [mm] (0.)",
                               "-Pozíció X: 10.00 [mm]", "-Pozíció Y: 20.00 [mm]", "-Szög: -30.00 [fok]",
                               "-Szélesség:  2.50 [mm]", "-Magasság:  1.50 [mm]", "-Toll (6.)"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  EXPECT_EQ(text.find("(9.)"), std::string::npos) << text;
  EXPECT_EQ(text.find("(12.)"), std::string::npos) << text;
}

// A picture is described by its reference point, its angle (negated) and its sizes; an
// elliptic arc by its centre, semi-axes, rotation, axis ratio, kind, angles and end points
// on the turned ellipse; an ellipse of no size by nothing.
TEST_F(PageElementChecksTest, APictureAndAnEllipseAreDescribedByTheirGeometry) {
  BaseState* base = TitleBlockHost()->BaseStateRecord;
  ASSERT_NE(base, nullptr);
  const PictureBlock keptPicture = base->Picture;
  const EllipseBlock keptEllipse = base->Ellipse;
  PictureBlock picture{};
  picture.refX = 10;
  picture.refY = 20;
  picture.angle = 30;
  picture.width = 40;
  picture.height = 25;
  base->Picture = picture;
  EllipseBlock ellipse{};
  ellipse.flags = 1;
  ellipse.centerX = 100;
  ellipse.centerY = 50;
  ellipse.semiAxisA = 10;
  ellipse.axisRatio = 0.5;
  ellipse.startAngle = 0;
  ellipse.endAngle = 1.5707963267948966;
  base->Ellipse = ellipse;
  std::string text;
  {
    ErrorLogCapture log(drive_);
    ErrorListAddMessage(769, 1, 0, 0);
    ReportPictureGeometry();
    ReportEllipseGeometry(REC_ELLIPSE);
    text = log.Text();
  }
  for (const char* expected :
       {"-Pozíció X: 10.00 [mm]", "-Pozíció Y: 20.00 [mm]", "-Szög: -30.00 [fok]", "-Szélesség: 40.00 [mm]",
        "-Magasság: 25.00 [mm]", "-Középpont X: 100.00 [mm]", "-'X' Féltengely: 10.00 [mm]",
        "-'Y' Féltengely: 5.00 [mm]", "-Tengelyarány 0.50", "-Ellipszis ellipszisív", "-Kezdőszög: 0.00 [fok]",
        "-Végszög: 90.00 [fok]", "-Ívszög 90.00 [fok]", "-Kezdőpont X: 110.00 [mm]", "-Végpont X: 100.00 [mm]",
        "-Végpont Y: 55.00 [mm]"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  ellipse.semiAxisA = 0;
  base->Ellipse = ellipse;
  {
    ErrorLogCapture log(drive_);
    ErrorListAddMessage(769, 1, 0, 0);
    ReportEllipseGeometry(REC_ELLIPSE);
    EXPECT_EQ(log.Text().find("Középpont"), std::string::npos) << log.Text();
  }
  base->Picture = keptPicture;
  base->Ellipse = keptEllipse;
}

// A text's six option lines: each option shows its own entry of the host's text table
// when on (italic, bold and opaque their own, the others the shared one; the fifth when
// its flag is off) and a hyphen when off.
TEST_F(PageElementChecksTest, EachTextOptionShowsItsOwnEntry) {
  std::vector<char> table(4096, 0);
  const struct {
    int32_t offset;
    const char* text;
  } entries[] = {{3008, "DOLT-BE"}, {3023, "KOVER-BE"}, {2938, "IGEN"}, {3043, "TAKAR"}};
  for (const auto& e : entries) std::memcpy(&table[static_cast<size_t>(e.offset)], e.text, std::strlen(e.text));
  void* kept = TitleBlockHost()->BaseTextTable;
  TitleBlockHost()->BaseTextTable = table.data();
  const struct {
    const char* what;
    TextAttrib attrib;
    std::vector<std::string> lines;
  } cases[] = {
      {"every option on", TextAttrib{0, 1, 1, 1, 0, 0, 1, 0, 0, 1, 2, 3, 0},
       {"-Dőlt + DOLT-BE", "-Félkövér + KOVER-BE", "-Aláhúzott + IGEN", "-Átlátszatlan + TAKAR",
        "-Fejjel lefelé is + IGEN", "-Fordítandó + IGEN"}},
      {"every option off", TextAttrib{0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 2, 3, 0},
       {"-Dőlt -\n", "-Félkövér -\n", "-Aláhúzott -\n", "-Átlátszatlan -\n", "-Fejjel lefelé is -\n",
        "-Fordítandó -\n"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ErrorLogCapture log(drive_);
    const double position[2] = {5, 6};
    SetText(&c.attrib, 3, position, "ABC");
    ErrorListAddMessage(769, 1, 0, 0);
    ReportTextSettings();
    const std::string text = log.Text();
    for (const std::string& line : c.lines) EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  }
  TitleBlockHost()->BaseTextTable = kept;
}

// The width of an element's width index: the drawing's own of 0-7; index 8, which the
// drawing draws with its first width, shows that width with its own index; outside 0-8
// the first width with index 0.
TEST_F(PageElementChecksTest, AWidthIndexShowsTheWidthTheDrawingDrawsItWith) {
  DrawingSettings& settings = *TitleBlockHost()->DrawingSettingsRecord;
  for (int i = 0; i < 8; ++i) settings.LineWidths[i] = 0.25 + 0.5 * i;
  const struct {
    int32_t index;
    const char* line;
  } cases[] = {{3, "-Vastagság 1.75 [mm] (3.)"}, {7, "-Vastagság 3.75 [mm] (7.)"},
               {8, "-Vastagság 0.25 [mm] (8.)"}, {9, "-Vastagság 0.25 [mm] (0.)"},
               {-1, "-Vastagság 0.25 [mm] (0.)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    ErrorLogCapture log(drive_);
    const LineAttrib line{0, 1, c.index};
    const double points[4] = {0, 0, 10, 0};
    SetLine(&line, 2, points);
    ErrorListAddMessage(769, 1, 0, 0);
    ReportPenWidthStyle();
    const std::string text = log.Text();
    EXPECT_NE(text.find(c.line), std::string::npos) << text;
  }
}
