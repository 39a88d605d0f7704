// The settings module's start and end around the shared frame, on a host record of the
// test's: the previews draw at scale 1, and the end gives the drawing its view and its
// own scale back; the main dialog's template follows the deviation function.
#include "setup_frame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "drawing_settings_record.h"
#include "frame/module_globals.h"

using namespace modulekit;

namespace {

class SetupFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host_ = std::make_unique<ApplDllVezMu>();
    std::memset(host_.get(), 0, sizeof(ApplDllVezMu));
    state_ = std::make_unique<BaseState>();
    std::memset(state_.get(), 0, sizeof(BaseState));
    settings_ = std::make_unique<DrawingSettings>();
    std::memset(settings_.get(), 0, sizeof(DrawingSettings));
    host_->BaseStateRecord = state_.get();
    host_->DrawingSettingsRecord = settings_.get();
    ModuleGlobalsRecord().host = host_.get();
  }
  void TearDown() override { ModuleGlobalsRecord().host = nullptr; }
  std::unique_ptr<ApplDllVezMu> host_;
  std::unique_ptr<BaseState> state_;
  std::unique_ptr<DrawingSettings> settings_;
};

TEST_F(SetupFrameTest, TheEndGivesTheDrawingItsViewAndItsScaleBack) {
  settings_->DrawingScale = 2.5;
  const double view[4] = {-10.0, -20.0, 300.0, 200.0};
  std::memcpy(state_->ViewRect, view, sizeof view);
  host_->WorkAreaRect = RECT{4, 30, 804, 630};
  EXPECT_EQ(SetupModuleStart(), 0);
  EXPECT_EQ(+settings_->DrawingScale, 1.0);
  // A preview moved the view meanwhile.
  const double moved[4] = {0.0, 0.0, 180.0, 10.0};
  std::memcpy(state_->ViewRect, moved, sizeof moved);
  SetupModuleEnd();
  EXPECT_EQ(+settings_->DrawingScale, 2.5);
  EXPECT_EQ(std::memcmp(state_->ViewRect, view, sizeof view), 0);
  const int32_t window[4] = {4, 30, 804, 630};
  EXPECT_EQ(std::memcmp(state_->WindowRect, window, sizeof window), 0);
}

TEST_F(SetupFrameTest, TheMainDialogHasTheDeviationButtonOnlyWithTheDeviationFunction) {
  char name[32] = "";
  SetupDialogTemplateName(name);
  EXPECT_STREQ(name, "ApplDialogBox");
  host_->ModuleOptionBits = 0x21;
  SetupDialogTemplateName(name);
  EXPECT_STREQ(name, "ApplDialogBoxExt");
}

}  // namespace
