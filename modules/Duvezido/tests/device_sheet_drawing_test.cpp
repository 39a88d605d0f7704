// The device data sheet drawn: a divided sheet numbers its parts even when the list fits
// one, its nominal columns are as wide on every part as the whole list needs, and its
// title, headings and device states are the shell's plan texts.
#include "../../../modulelib/plans/tests/field_pages_fixture.h"

#include <cstdio>
#include <string>

#include "base_state.h"
#include "cableentry/layout_scale.h"
#include "tables/device_sheet.h"
#include "paste_texts.h"
#include "platform_paths.h"
#include "volmarkmain.h"

namespace {

class DeviceSheetDrawing : public FieldPagesTest {
 protected:
  void SetUp() override {
    FieldPagesSetUp(nullptr);
    DeviceSheetRelease();
    DeviceSheet().current = DeviceStampDefaults();
  }
  void TearDown() override {
    DeviceSheetRelease();
    FieldPagesTest::TearDown();
  }
  static void Entry(const char* mark, const char* nominal) {
    DeviceStampEntry e{};
    std::snprintf(e.planMark, sizeof e.planMark, "%s", mark);
    std::snprintf(e.nominal, sizeof e.nominal, "%s", nominal);
    DeviceSheet().list.entries.push_back(e);
    DeviceSheet().list.header.count = static_cast<int32_t>(DeviceSheet().list.entries.size());
  }
  // The drawn table's width, from the frame it leaves for placing.
  static double Width() {
    const BaseState* b = modulekit::ModuleBaseState();
    return b ? b->PasteFrame[2] - b->PasteFrame[0] : 0;
  }
};

TEST_F(DeviceSheetDrawing, ADividedSheetOfOnePartIsNumberedAndKeepsItsTitle) {
  Entry("-Q1", "630 A");
  DeviceSheetState& s = DeviceSheet();
  s.current.divided = 1;
  s.parts = {DeviceSheetPart{0, 0, 0, 0, 200}};
  s.selectedPart = 0;
  BuildDeviceDataSheet(0, 0, 200, 1);
  const std::vector<PasteText> texts = PasteTexts();
  EXPECT_NE(PasteTextFind(texts, "1/1"), nullptr);
  EXPECT_NE(PasteTextFind(texts, "-Q1"), nullptr);
  // Not divided: no part number.
  s.current.divided = 0;
  BuildDeviceDataSheet(0, 0, 200, 1);
  EXPECT_EQ(PasteTextFind(PasteTexts(), "1/1"), nullptr);
}

TEST_F(DeviceSheetDrawing, TheNominalColumnsOfEveryPartAreAsWideAsTheWholeListNeeds) {
  Entry("-Q1", "1 A");
  Entry("-Q2", "2 A");
  Entry("-K1", "230 V 50 Hz tekercsfeszültség\t11 kW");
  BuildDeviceDataSheet(0, 2, 200, 1);
  const double whole = Width();
  BuildDeviceDataSheet(0, 1, 200, 1);
  EXPECT_NEAR(Width(), whole, 1e-9) << "the first two entries alone";
  BuildDeviceDataSheet(2, 2, 200, 1);
  EXPECT_NEAR(Width(), whole, 1e-9);
}

// The plan texts the sheet draws, as the shell's plan-text library ships them.
TEST(DeviceSheetPlanTexts, TheTitleHeadingsAndStatesAreInThePlanTextLibrary) {
  char windows[4096];
  ASSERT_GT(PlatformWindowsPath(TARVO_BUILD_ROOT "/TarvoWin32/Volmark/VolmarkPlanRc.dll", windows, sizeof windows), 0u);
  HMODULE plan = LoadLibraryA(windows);
  ASSERT_NE(plan, nullptr);
  const std::pair<int, const char*> texts[] = {
      {46, "Tervjel"},       {139, "Készülékek"}, {141, "Típus"},   {142, "Névleges adatok"},
      {223, "Megnevezés"},   {249, "Állapot"},    {257, "Új készülék"}, {258, "Meglévő"},
      {259, "Felhasznált"}, {260, "Bontandó"},   {293, "Cserélendő"},
  };
  for (const auto& [id, want] : texts) {
    char text[256] = "";
    LoadStringA(plan, static_cast<UINT>(id), text, sizeof text);
    EXPECT_EQ(std::string(text), cp1250::FromUtf8(want)) << id;
  }
  FreeLibrary(plan);
}

}  // namespace
