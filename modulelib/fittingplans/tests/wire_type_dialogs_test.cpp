// The wire type editor and chooser on field 1 of the sample: one type chosen without the
// dialog, a typed name cut to 32 characters and written at OK, the edits dropped at
// Cancel.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "fitting_fixture.h"
#include "frame/module_shell.h"
#include "platform_paths.h"
#include "stores/field_records.h"
#include "win32_automation.h"

namespace {

using namespace fitting_test;

class WireTypeDialogsTest : public FittingFieldTest {
 protected:
  void SetUp() override {
    FittingFieldTest::SetUp();
    resources_ = FittingResourcesLoad();
    ASSERT_NE(resources_, nullptr);
    WireTypesRead();
  }
  void TearDown() override {
    AutomationAnswerDialog("AramWireListBox", nullptr, nullptr);
    FittingResourcesFree(resources_);
    FittingFieldTest::TearDown();
  }
  HMODULE resources_ = nullptr;
};

int TypeLongName(HWND dialog, const char*, void* ok) {
  AutomationSetText(dialog, 32101, "Egy nagyon hosszú vezetéktípus neve harminckét fölött");
  AutomationClick(dialog, *static_cast<bool*>(ok) ? IDOK : IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(WireTypeDialogsTest, ATypedNameIsCutAndWrittenAtOkAndDroppedAtCancel) {
  WireTypeList& list = FieldRecords().wireTypes;
  ASSERT_GE(list.count, 1);
  FieldRecords().currentWireType = 0;
  const std::string before(list.entry[0].name);
  bool ok = false;
  AutomationAnswerDialog("AramWireListBox", TypeLongName, &ok);
  WireTypeListEdit(nullptr);
  EXPECT_EQ(std::string(list.entry[0].name), before) << "Cancel reads the stored list again";
  ok = true;
  WireTypeListEdit(nullptr);
  EXPECT_EQ(std::strlen(list.entry[0].name), 32u);
  WireTypesRead();
  EXPECT_EQ(std::strlen(list.entry[0].name), 32u) << "written at OK";
}

TEST_F(WireTypeDialogsTest, OneWireTypeIsChosenWithoutTheDialog) {
  FieldRecords().wireTypes.count = 1;
  FieldRecords().currentWireType = 5;
  EXPECT_EQ(WireTypeChoose(nullptr), 1);
  EXPECT_EQ(FieldRecords().currentWireType, 0);
  WireTypesRead();
}

}  // namespace
