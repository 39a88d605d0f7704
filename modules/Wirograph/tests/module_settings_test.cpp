// The user's template of the project settings record: saved whole, loaded back over the
// record with the current field kept, and refused without a change to the record when
// the file is missing, short or too long to be one record.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "frame/module_root.h"
#include "frame/module_settings.h"
#include "temp_drive.h"

namespace {

class SettingsTemplate : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
    ModuleInstallRootSet("C:\\");
    ProjectSettingsDefaults(*record_);
  }
  std::string File() { return drive_.Linux("TarvoWin32/UserSettings/Project.Sta"); }
  std::string Bytes() {
    std::ifstream in(File(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  TempDrive drive_;
  std::unique_ptr<ProjectSettingsRecord> record_ = std::make_unique<ProjectSettingsRecord>();
};

TEST_F(SettingsTemplate, ASavedTemplateLoadsBackKeepingTheCurrentField) {
  record_->optionFlags = 0x601;
  record_->currentField = 3;
  record_->changed = 255;
  SettingsTemplateSave(*record_);
  EXPECT_EQ(Bytes().size(), sizeof(ProjectSettingsRecord));
  EXPECT_EQ(record_->changed, 255);
  record_->optionFlags = 0;
  record_->currentField = 7;
  ASSERT_EQ(SettingsTemplateLoad(*record_), 0);
  EXPECT_EQ(+record_->optionFlags, 0x601);
  EXPECT_EQ(record_->currentField, 7);
  EXPECT_EQ(record_->changed, 1);
}

TEST_F(SettingsTemplate, ADamagedTemplateIsRefusedAndTheRecordStaysAsItWas) {
  record_->changed = 255;
  SettingsTemplateSave(*record_);
  const std::string whole = Bytes();
  ASSERT_EQ(whole.size(), sizeof(ProjectSettingsRecord));
  struct Case {
    const char* what;
    std::string bytes;
    bool present;
  } const cases[] = {
      {"missing", "", false},
      {"short", whole.substr(0, 100), true},
      {"one byte short", whole.substr(0, whole.size() - 1), true},
      {"too long", whole + "x", true},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(File());
    if (c.present) std::ofstream(File(), std::ios::binary) << c.bytes;
    ProjectSettingsDefaults(*record_);
    record_->optionFlags = 0x12345;
    const auto before = std::make_unique<ProjectSettingsRecord>(*record_);
    EXPECT_EQ(SettingsTemplateLoad(*record_), kTemplateRefused) << c.what;
    EXPECT_EQ(std::memcmp(before.get(), record_.get(), sizeof(ProjectSettingsRecord)), 0) << c.what;
  }
}

}  // namespace
