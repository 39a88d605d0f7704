// The plan-nature record's defaults, byte for byte where the record keeps them, with
// the layer texts of the graphic base and of the shell.
#include "moduleentry/plan_nature_defaults.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "frame/ell.h"
#include "frame/module_globals.h"
#include "../../stores/tests/record_bytes.h"
#include "temp_drive.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class PlanNatureDefaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host_ = std::make_unique<ApplDllVezMu>();
    ell_ = std::make_unique<Ell>();
    for (const char* library : {"Drawcore32Rc.dll", "Volmark/VolmarkMainRc.dll"}) {
      const std::string target = drive_.Linux(std::string("TarvoWin32/") + library);
      std::filesystem::create_directories(std::filesystem::path(target).parent_path());
      std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/" + library, target);
    }
    host_->BaseResourceInstance = LoadLibraryA("C:\\TarvoWin32\\Drawcore32Rc.dll");
    ell_->ResourceInstance = LoadLibraryA("C:\\TarvoWin32\\Volmark\\VolmarkMainRc.dll");
    ASSERT_NE(+host_->BaseResourceInstance, nullptr);
    ASSERT_NE(+ell_->ResourceInstance, nullptr);
    ModuleGlobalsRecord().host = host_.get();
    ModuleGlobalsRecord().ell = ell_.get();
  }
  void TearDown() override {
    ModuleGlobalsRecord().host = nullptr;
    ModuleGlobalsRecord().ell = nullptr;
    FreeLibrary(host_->BaseResourceInstance);
    FreeLibrary(ell_->ResourceInstance);
  }
  TempDrive drive_;
  std::unique_ptr<ApplDllVezMu> host_;
  std::unique_ptr<Ell> ell_;
};

TEST_F(PlanNatureDefaultsTest, TheRecordsDefaultsStandAtTheirOffsets) {
  auto record = std::make_unique<PlanNatureRecord>();
  std::memset(record.get(), 0x5A, sizeof *record);
  PlanNatureDefaultsSet(*record);
  const auto b = Image(*record);
  const struct {
    size_t offset;
    int width;
    int value;
  } words[] = {{39, 4, 18}, {43, 4, 5},   {47, 4, 2},   {51, 4, 16},  {55, 4, 11},  {79, 4, 0},
               {83, 4, 18}, {87, 4, 5},   {112, 1, 0},  {114, 2, 256}, {116, 1, 1}, {117, 2, 1},
               {152, 1, 1}, {187, 1, 1},  {256, 4, 0},  {260, 4, 24}, {264, 4, 5},  {268, 4, 2},
               {272, 4, 24}, {276, 4, 11}, {300, 4, 0}, {304, 4, 24}, {308, 4, 5},  {333, 1, 0},
               {335, 2, 256}, {337, 1, 1}, {338, 2, 1}, {373, 1, 1},  {408, 1, 0}};
  for (const auto& w : words) EXPECT_EQ(LeAt(b, w.offset, w.width), w.value) << w.offset;
  for (size_t at : {63u, 71u, 284u, 292u}) EXPECT_EQ(DoubleAt(b, at), 2.5) << at;
  for (size_t at : {104u, 325u}) EXPECT_EQ(DoubleAt(b, at), 30.0) << at;
  for (size_t at : {99u, 100u, 101u, 102u, 320u, 321u, 322u, 323u}) EXPECT_EQ(b[at], 1) << at;
  for (size_t at : {119u, 189u, 340u, 410u}) EXPECT_EQ(TextAt(b, at), "Rajzréteg"_cp.view()) << at;
  for (size_t at : {154u, 375u}) EXPECT_EQ(TextAt(b, at), "Szerelési réteg"_cp.view()) << at;
  EXPECT_EQ(b[0], 0);
  for (size_t at = 443; at < b.size(); ++at) ASSERT_EQ(b[at], 0) << "the realization block stays cleared: " << at;
}

TEST_F(PlanNatureDefaultsTest, TheRealizationSwitchesOn) {
  PlanNatureRealization block;
  std::memset(&block, 0x5A, sizeof block);
  RealizationDefaultsSet(block);
  const auto b = Image(block);
  for (size_t at = 0; at < b.size(); ++at) {
    const bool on = (at >= 1 && at <= 3) || (at >= 9 && at <= 13) || (at >= 17 && at <= 25) || at == 183;
    EXPECT_EQ(b[at], on ? 1 : 0) << at;
  }
}

// The shell's words that the analyses' reports and the merge captions take by their ids:
// the strip, cable, terminal and bus-wire words.
TEST_F(PlanNatureDefaultsTest, TheShellsWordsAreTheOnesTheReportsTake) {
  const struct {
    UINT id;
    const char* word;
  } words[] = {{312, "Sorkapocsléc"}, {347, "Kábel"}, {349, "Sorkapocs"}, {350, "Gyűjtősín"}};
  for (const auto& w : words) {
    char text[64] = "";
    LoadStringA(ell_->ResourceInstance, w.id, text, sizeof text);
    EXPECT_EQ(cp1250::ToUtf8(text), w.word) << w.id;
  }
}

}  // namespace
