// The company sign dialog's take of its three texts, and the uniform settings' filling
// of the project's empty tables from the drawing and its undoing at Cancel.
#include <cstring>
#include <memory>

#include <gtest/gtest.h>

#include "appl_dll_vez_mu.h"
#include "docoutput/company_sign.h"
#include "companysign/company_sign_dialog.h"
#include "drawing_settings_record.h"
#include "frame/module_globals.h"
#include "stores/project_records.h"
#include "uniform/uniform_settings.h"

using namespace modulekit;

namespace {

// Only a text that differs replaces the current one, cleared first; confirming the
// current texts changes nothing, so nothing is written.
TEST(CompanySignTexts, OnlyAChangedTextIsTaken) {
  docoutput::CompanySignRecord& sign = docoutput::CompanySign();
  std::memset(&sign, 'x', sizeof sign);
  std::strcpy(sign.name, "Minta Kft.");
  std::strcpy(sign.line1, "Budapest");
  std::strcpy(sign.line2, "Fo utca 1.");
  EXPECT_FALSE(CompanySignTextsTake("Minta Kft.", "Budapest", "Fo utca 1."));
  EXPECT_TRUE(CompanySignTextsTake("Minta Kft.", "Szeged", "Fo utca 1."));
  EXPECT_STREQ(sign.line1, "Szeged");
  for (size_t i = std::strlen("Szeged"); i < sizeof sign.line1; ++i) EXPECT_EQ(sign.line1[i], 0) << i;
  EXPECT_TRUE(CompanySignTextsTake("Egy nagyon hosszu cegnev", "Szeged", "Fo utca 1."));
  EXPECT_EQ(std::string(sign.name, 20), "Egy nagyon hosszu ce");
  EXPECT_EQ(sign.name[20], 0);
}

class UniformPartsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(drawing_.get(), 0, sizeof(DrawingSettings));
    for (int i = 0; i < 32; ++i) drawing_->Colors[i] = 0x010101 * i;
    for (int i = 0; i < 8; ++i) drawing_->LineWidths[i] = 0.25 * (i + 1);
    std::strcpy(drawing_->Fonts[0].Name, "Arial");
    host_->DrawingSettingsRecord = drawing_.get();
    ModuleGlobalsRecord().host = host_.get();
  }
  void TearDown() override { ModuleGlobalsRecord().host = nullptr; }
  std::unique_ptr<ApplDllVezMu> host_ = std::make_unique<ApplDllVezMu>();
  std::unique_ptr<DrawingSettings> drawing_ = std::make_unique<DrawingSettings>();
};

// Empty tables show the drawing's; Cancel empties again those whose flag stayed off,
// and keeps a table that the project had or whose flag was switched on.
TEST_F(UniformPartsTest, EmptyTablesShowTheDrawingsUntilCancel) {
  ProjectDrawSettings record{};
  record.value[3] = 0.7;
  EXPECT_EQ(UniformEmptyPartsFill(record), 1 | 2);
  EXPECT_STREQ(reinterpret_cast<const char*>(record.font[0]), "Arial");
  EXPECT_EQ(record.pen[0][2], 0x020202);
  EXPECT_EQ(record.value[3], 0.7) << "a table of the project's own stays";
  ProjectDrawSettings copy = record;
  copy.switches[1] = 1;
  UniformEmptyPartsClear(record, 1 | 2, copy);
  EXPECT_EQ(record.font[0][0], 0);
  EXPECT_EQ(record.pen[0][2], 0x020202) << "the colours were switched on";
  EXPECT_EQ(record.value[3], 0.7);
}

}  // namespace
