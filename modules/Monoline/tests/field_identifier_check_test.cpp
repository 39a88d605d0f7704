// The field identifiers of a single-line page checked by the layers of the utility data
// mode: the designation letters each mode permits, the texts that name no field, lack
// the "=" or are too long, boundary polylines of another graphic type, the traced areas
// left for the caller, and the same collection without report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checks/field_identifier_check.h"
#include "frame/worker.h"
#include "iec/voltage_levels.h"
#include "monoline_field_test.h"
#include "frame/monoline_frame.h"
#include "single_line_page_drawing.h"
#include "utilitymode/utility_mode.h"
#include "base/variants.h"
#include "belix/belix_export.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kBoundary = 5, kIdentifier = 6, kOther = 9;

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class FieldIdentifierCheckTest : public MonolineFieldTest {
 protected:
  void SetUp() override {
    MonolineFieldTest::SetUp();
    DrawingDataAdress(1);
    all_grafik_layers_clear();
    WorkerKeepRunningSet(1);
    BelixSettings().Graphics = 0;
    SingleLineCaptionsLoad();
    CurrentFieldState().pageNumber = 1;
    ProjectField(0, "E01", "Vonali mező");
    ProjectField(1, "T02", "Transzformátor mező");
    ProjectField(2, "A03");
  }
  void TearDown() override {
    DrawingDataAdress(1);
    all_grafik_layers_clear();
    utilitymode::UtilityMode().mode = 0;
    ProjectState().projectOpen = 0;
    for (int i = 0; i < 3; ++i) ProjectFieldTitles().flag[i] = 0;
    host_->SystemOptionBits &= ~kIecOptionBit;
    IecBayTableWorking().bay[0].levelNumber = 0;
    MonolineFieldTest::TearDown();
  }
  // Three fields side by side, each named on the identifier layer.
  static void ThreeFields() {
    for (int i = 0; i < 3; ++i) PageRectangle(40.0 * i, 0, 40.0 * i + 40, 30, kBoundary);
    PageText("=E01", 5, 20, kIdentifier);
    PageText("=T02", 45, 20, kIdentifier);
    PageText("=A03", 85, 20, kIdentifier);
  }
};

// Each mode's layers name the same page; the letters each mode lets pass differ.
TEST_F(FieldIdentifierCheckTest, EachModePermitsItsOwnDesignationLetters) {
  const struct {
    int32_t mode;
    const char* boundary;
    const char* identifier;
    bool iecOption;
    std::vector<std::string> refused;   // the fields reported
    const char* forms;
  } cases[] = {
      {1, "120kV-os mező határ", "120kV-os tervjel", false, {"T02", "A03"}, "(=Dxx, =Exx, =Hxx"},
      {1, "6-3-0,4kV-os mező határ", "6-3-0,4kV-os tervjel", false, {"T02", "A03"}, "(=Dxx, =Exx, =Hxx"},
      {2, "Mező határvonalak", "Mező azonosítók", false, {"A03"}, "(=Bxx, =Cxx"},
      {0, "Mező határvonalak...", "Mező azonosítók...", false, {"E01", "T02", "A03"}, "(=Bxx, =Cxx"},
      {0, "Mező határvonalak...", "Mező azonosítók...", true, {"T02", "A03"}, "(=Bxx, =Cxx"},
  };
  for (const auto& c : cases) {
    all_grafik_layers_clear();
    PageLayerName(kBoundary, c.boundary);
    PageLayerName(kIdentifier, c.identifier);
    SingleLineModuleState& m = SingleLineModule();
    std::snprintf(m.iecLayerNames[0], 32, "%s", cp1250::FromUtf8("Mező határvonalak...").c_str());
    std::snprintf(m.iecLayerNames[1], 32, "%s", cp1250::FromUtf8("Mező azonosítók...").c_str());
    utilitymode::UtilityMode().mode = c.mode;
    if (c.iecOption) host_->SystemOptionBits |= kIecOptionBit;
    IecBayTableWorking().bay[0].levelNumber = c.iecOption ? 3 : 0;
    ThreeFields();
    const std::string log = CheckLogOf(Linux("Proba.All"), [] { FieldIdentifierCheck(0); });
    EXPECT_EQ(Count(log, c.forms), c.refused.size()) << c.mode << " " << c.boundary << "\n" << log;
    for (const std::string& field : c.refused)
      EXPECT_NE(log.find("Mező:..=" + field + ","), std::string::npos) << log;
    if (c.mode != 0) {
      EXPECT_EQ(log.find("Mező:..=E01,"), std::string::npos) << "E passes in modes 1 and 2\n" << log;
    }
    // The three areas stay traced for the caller.
    EXPECT_EQ(FindVectorItemAtPoint(60, 10), 1) << c.mode;
    host_->SystemOptionBits &= ~kIecOptionBit;
  }
}

TEST_F(FieldIdentifierCheckTest, IdentifierTextsThatNameNoFieldAreReportedWithTheirLayerAndPlace) {
  utilitymode::UtilityMode().mode = 2;
  PageLayerName(kBoundary, "Mező határvonalak");
  PageLayerName(kIdentifier, "Mező azonosítók");
  PageLayerName(kOther, "Szövegek");
  PageRectangle(0, 0, 40, 30, kBoundary);
  PageText("=E01", 5, 20, kIdentifier);
  PageText("E01", 5, 10, kIdentifier);                 // no "="
  ProjectField(3, "ABCDEFGHIJKLMNOP");                  // a field name of 16 characters
  PageText("=ABCDEFGHIJKLMNOP", 5, 5, kBoundary);       // 17 characters: too long, not that field
  PageText("=ABCDEFGHIJKLMNO", 5, 15, kIdentifier);     // 16: looked up, no such field
  PageText("=T02", 25, 5, kOther);                      // not an identifier layer
  const std::string log = CheckLogOf(Linux("Proba.All"), [] { FieldIdentifierCheck(0); });
  EXPECT_NE(log.find("A szöveg a mezőhatár- vagy mezőazonosító rétegen van"), std::string::npos) << log;
  EXPECT_NE(log.find("A mezőazonosító szöveg 16 karakternél hosszabb."), std::string::npos) << log;
  EXPECT_NE(log.find("A mezőazonosító szöveg egyik mező nevével sem egyezik."), std::string::npos) << log;
  EXPECT_NE(log.find("'Mező azonosítók'"), std::string::npos) << "the layer's name\n" << log;
  EXPECT_NE(log.find("'=ABCDEFGHIJKLMNOP'"), std::string::npos) << log;
  PageFieldRewind();
  int32_t field = -1, marks = 0;
  while (PageFieldNext(&field, nullptr, nullptr, nullptr, nullptr, nullptr)) {
    ++marks;
    EXPECT_EQ(field, 0) << "only =E01 names a field";
  }
  EXPECT_EQ(marks, 1);
  ProjectFieldTitles().flag[3] = 0;
  EXPECT_NE(log.find("1.lap.. [X=  5.00, Y= 10.00] "), std::string::npos) << "where the text stands\n" << log;
  EXPECT_NE(log.find(";3;0;0;1;5.0000;10.0000"), std::string::npos) << "kind 3 in the current field\n" << log;
  EXPECT_EQ(log.find("T02"), std::string::npos) << log;
  EXPECT_EQ(Count(log, "(=Bxx"), 0u) << "E01 passes\n" << log;
}

TEST_F(FieldIdentifierCheckTest, AreasWithoutTheirOwnClosedBoundaryAreReportedAndTheCommonPartIsNeverNamed) {
  utilitymode::UtilityMode().mode = 2;
  PageLayerName(kBoundary, "Mező határvonalak");
  PageLayerName(kIdentifier, "Mező azonosítók");
  ProjectField(254, "KOZOS");
  PageRectangle(0, 0, 40, 30, kBoundary);
  PageText("=E01", 5, 20, kIdentifier);
  PageText("=T02", 25, 20, kIdentifier);                            // the same area
  PagePolyline({140, 0, 100, 0, 100, 30}, kBoundary);               // two sides only
  PageText("=A03", 110, 10, kIdentifier);
  PagePolyline({200, 0, 240, 0, 240, 30, 200, 30, 200, 0}, kBoundary, 14001);  // a bus bar's type
  PageText("=KOZOS", 220, 10, kIdentifier);
  const std::string log = CheckLogOf(Linux("Proba.All"), [] { FieldIdentifierCheck(0); });
  EXPECT_NE(log.find("Két mezőazonosító ugyanabban a mezőhatárban van."), std::string::npos) << log;
  EXPECT_NE(log.find("A mező határvonala nyitott."), std::string::npos) << log;
  EXPECT_NE(log.find("A mezőazonosító szöveg egyik mező nevével sem egyezik."), std::string::npos)
      << "the common part is no field of the page\n" << log;
  EXPECT_EQ(FindVectorItemAtPoint(220, 10), -1) << "a polyline of another graphic type bounds nothing";
  ProjectFieldTitles().flag[254] = 0;
}

TEST_F(FieldIdentifierCheckTest, WithoutReportTheSameMarksAndSegmentsAreCollectedAndNothingIsWritten) {
  utilitymode::UtilityMode().mode = 1;
  PageLayerName(kBoundary, "30-20-10kV-os mező határ");
  PageLayerName(kIdentifier, "30-20-10kV-os tervjel");
  ThreeFields();
  PageText("E01", 5, 10, kIdentifier);
  const std::string quiet = CheckLogOf(Linux("Proba.All"), [] {
    PageFieldListClear();
    OutlineSegmentsClear();
    FieldBoundariesCollect(0, 0);
  });
  const int segments = OutlineSegmentCount();
  PageFieldRewind();
  int marks = 0;
  while (PageFieldNext(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr)) ++marks;
  EXPECT_EQ(marks, 3);
  EXPECT_EQ(segments, 10) << "three frames side by side share two sides";
  EXPECT_EQ(quiet.find("rétegen van"), std::string::npos) << quiet;
  PageFieldListClear();
  OutlineSegmentsClear();
  const std::string reported = CheckLogOf(Linux("Proba.All"), [] { FieldBoundariesCollect(1, 1); });
  EXPECT_EQ(OutlineSegmentCount(), segments);
  EXPECT_NE(reported.find("rétegen van"), std::string::npos) << reported;
  // A drawing without the mode's layer names collects nothing.
  LayerTable& layers = host_->DrawingSettingsRecord->Layers;
  layers.Names[kBoundary - 1][0] = layers.Names[kIdentifier - 1][0] = 0;
  PageFieldListClear();
  OutlineSegmentsClear();
  FieldBoundariesCollect(1, 0);
  EXPECT_EQ(OutlineSegmentCount(), 0);
}

}  // namespace
