// The substation and field elements of the BELIX document from the page's field marks:
// the substation box around every traced area (the zero box without one) with the
// project's short name as its plan sign, each field in use with the geometry and plan
// sign of each of its areas, the common part never written, a bad alignment written as
// BK with its report, and a user's stop between fields.
#include "pages/substation_elements.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../../modulelib/plans/tests/error_log_capture.h"
#include "frame/ell.h"
#include "frame/module_globals.h"
#include "frame/worker.h"
#include "frame/xml_file.h"
#include "iec/page_fields.h"
#include "plan_sign_xml.h"
#include "stores/project_data.h"
#include "plandata/plan_data.h"
#include "stores/project_records.h"
#include "temp_drive.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class SubstationElementsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(ell_.get(), 0, sizeof(Ell));
    ell_->SystemPaths = paths_.data();
    ModuleGlobalsRecord().ell = ell_.get();
    WorkerKeepRunningSet(1);
    // The project header's plant lines name the substation and its voltage level.
    PlanOwnStampData& own = PlanData().record.own;
    std::snprintf(own.names[2], sizeof own.names[2], "%s", "Kelenföld"_cp.c_str());
    std::snprintf(own.names[3], sizeof own.names[3], "%s", "120/20kV");
    PageFieldListClear();
    ASSERT_EQ(xml::Open("C:\\belix.xml"), 0);
    ASSERT_EQ(xml::Begin("Export", ""), 0);
  }
  void TearDown() override {
    PageFieldListClear();
    for (int f : {1, 3, 254}) {
      ProjectFieldTitles().flag[f] = 0;
      ProjectFieldNames().designation[f][0] = 0;
    }
    ModuleGlobalsRecord().ell = nullptr;
    WorkerKeepRunningSet(1);
  }
  // The document read back, a line each without indentation.
  std::string Written() {
    xml::End("Export", 1);
    xml::Close();
    std::ifstream in(drive_.Linux("belix.xml"), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    std::string out;
    for (size_t start = 0; start < bytes.size();) {
      size_t at = bytes.find("\r\n", start);
      if (at == std::string::npos) at = bytes.size();
      std::string line = bytes.substr(start, at - start);
      line.erase(0, line.find_first_not_of('\t'));
      if (!line.empty()) out += line + "\n";
      start = at + 2;
    }
    return out;
  }
  static void Area(int32_t field, GeoPoint at, std::vector<GeoPoint> outline, uint8_t alignment = 4) {
    PageFieldAdd(field, at, alignment, 0);
    PageEvaluation().fields.back().contour = std::move(outline);
  }
  static void FieldInUse(int f, const char* shortName, const char* name, const char* type) {
    ProjectFieldTitles().flag[f] = 2;
    std::strcpy(ProjectFieldNames().designation[f], shortName);
    std::strcpy(ProjectFieldTitles().title[f], name);
    std::strcpy(ProjectFieldTitles().title2[f], type);
  }

  TempDrive drive_;
  ErrorLogCapture log_{drive_};
  std::unique_ptr<Ell> ell_ = std::make_unique<Ell>();
  std::vector<uint8_t> paths_ = std::vector<uint8_t>(881);
};

TEST_F(SubstationElementsTest, APageWithoutTracedAreasGivesTheZeroBox) {
  std::strcpy(reinterpret_cast<char*>(paths_.data() + 848), "Ab");
  Area(1, {5, 5}, {{0, 0}, {1, 0}, {0, 0}});   // fewer than 4 points: not counted
  FittingRectangle box{1, 1, 1, 1};
  EXPECT_EQ(SubstationElementWrite(&box), 0);
  EXPECT_EQ(box.xmax, 0);
  const std::string written = Written();
  EXPECT_NE(written.find("<Alallomas>\n<Tervjel>\n<Color>0</Color>\n<Szoveg>Ab</Szoveg>\n<X>0.000</X>\n<Y>0.000</Y>\n"
                         "<Forgatas>0.000</Forgatas>\n<Beszuras>KF</Beszuras>\n</Tervjel>\n"),
            std::string::npos)
      << written;
  EXPECT_NE(written.find("<Nev>Kelenföld</Nev>\n<Feszszint>120/20kV</Feszszint>\n<Color>0</Color>\n"
                         "<Geometry>0.000,0.000 , 0.000,0.000 , 0.000,0.000 , 0.000,0.000 , 0.000,0.000</Geometry>\n"
                         "</Alallomas>\n"_cp),
            std::string::npos)
      << written;
}

TEST_F(SubstationElementsTest, TheBoxSpansEveryAreaAndTheProjectNameIsCutToFourCharacters) {
  std::strcpy(reinterpret_cast<char*>(paths_.data() + 848), "Mintaprojekt");
  Area(1, {15, 15}, {{10, 10}, {10, 40}, {30, 40}, {30, 10}, {10, 10}});
  Area(3, {55, 15}, {{50, -5}, {50, 20}, {90, 20}, {90, -5}, {50, -5}});
  FittingRectangle box;
  EXPECT_EQ(SubstationElementWrite(&box), 0);
  EXPECT_EQ(box.xmin, 10);
  EXPECT_EQ(box.ymin, -5);
  EXPECT_EQ(box.xmax, 90);
  EXPECT_EQ(box.ymax, 40);
  const std::string written = Written();
  EXPECT_NE(written.find("<Szoveg>Mint</Szoveg>\n<X>50.000</X>\n<Y>40.000</Y>"), std::string::npos) << written;
  EXPECT_NE(written.find("<Geometry>10.000,-5.000 , 10.000,40.000 , 90.000,40.000 , 90.000,-5.000 , 10.000,-5.000"
                         "</Geometry>"),
            std::string::npos)
      << written;
  EXPECT_EQ(written.find("<Tervjel>\n<Color>0</Color>\n<Szoveg></Szoveg>"), std::string::npos);
}

TEST_F(SubstationElementsTest, FieldsWriteEachTracedAreaAndNeverTheCommonPart) {
  FieldInUse(1, "J02", "Vonal 2", "Kábel"_cp);
  FieldInUse(3, "M04", "Trafó"_cp, "T1");
  FieldInUse(254, "K99", "Közös"_cp, "-");
  ProjectFieldTitles().flag[2] = 0;
  const std::vector<GeoPoint> a = {{0, 0}, {0, 10}, {20, 10}, {20, 0}, {0, 0}};
  const std::vector<GeoPoint> b = {{30, 0}, {30, 10}, {50, 10}, {50, 0}, {30, 0}};
  Area(1, {5, 5}, a, 4);
  Area(3, {60, 5}, b, 9);       // a bad alignment code
  Area(1, {35, 5}, b, 7);       // the second area of field 2
  Area(2, {1, 1}, a);           // a field not in use
  Area(254, {1, 1}, a);         // the common part
  Area(3, {70, 5}, {{0, 0}, {1, 1}, {0, 0}});   // too few points
  EXPECT_EQ(FieldElementsWrite(), 0);
  const std::string written = Written();
  const std::string field2 = std::string(
      "<Mezok>\n<Mezo>\n<ID>2</ID>\n<Nev>Vonal 2</Nev>\n<Tipus>Kábel</Tipus>\n"
      "<Color>0</Color>\n<Geometry>0.000,0.000 , 0.000,10.000 , 20.000,10.000 , 20.000,0.000 , 0.000,0.000</Geometry>\n"
      "<Tervjel>\n<Color>J</Color>\n<Szoveg>=J02</Szoveg>\n<X>5.000</X>\n<Y>5.000</Y>\n<Forgatas>0.000</Forgatas>\n"
      "<Beszuras>KK</Beszuras>\n</Tervjel>\n"
      "<Color>0</Color>\n<Geometry2>30.000,0.000 , 30.000,10.000 , 50.000,10.000 , 50.000,0.000 , 30.000,0.000"
      "</Geometry2>\n<Tervjel2>\n<Color>J</Color>\n<Szoveg>=J02</Szoveg>\n<X>35.000</X>\n<Y>5.000</Y>\n"
      "<Forgatas>0.000</Forgatas>\n<Beszuras>KF</Beszuras>\n</Tervjel2>\n</Mezo>\n"_cp.c_str());
  EXPECT_NE(written.find(field2), std::string::npos) << written;
  EXPECT_NE(written.find("<ID>4</ID>"), std::string::npos) << written;
  EXPECT_NE(written.find("<Szoveg>=M04</Szoveg>\n<X>60.000</X>\n<Y>5.000</Y>\n<Forgatas>0.000</Forgatas>\n"
                         "<Beszuras>BK</Beszuras>"),
            std::string::npos)
      << written;
  EXPECT_EQ(written.find("<Geometry2>", written.find("<ID>4</ID>")), std::string::npos) << "one area of field 4";
  EXPECT_EQ(written.find("<ID>3</ID>"), std::string::npos);
  EXPECT_EQ(written.find("<ID>255</ID>"), std::string::npos);
  EXPECT_NE(written.find("</Mezo>\n</Mezok>\n</Export>"), std::string::npos) << written;
  ASSERT_FALSE(log_.Lines().empty());
  EXPECT_EQ(log_.Lines()[0], "[2014]");
}

TEST_F(SubstationElementsTest, AStopBetweenFieldsWritesNoFurtherField) {
  FieldInUse(1, "J02", "Vonal 2", "Kábel"_cp);
  Area(1, {5, 5}, {{0, 0}, {0, 10}, {20, 10}, {20, 0}, {0, 0}});
  WorkerKeepRunningSet(0);
  EXPECT_EQ(FieldElementsWrite(), 1);
  EXPECT_EQ(SubstationElementWrite(nullptr), 1);
  WorkerKeepRunningSet(1);
  EXPECT_EQ(Written().find("<Mezo"), std::string::npos);
}

}  // namespace
