// The wire type editor and chooser on field 1 of the sample: one type chosen without the
// dialog, a typed name cut to 32 characters and written at OK, the edits dropped at
// Cancel, the sort by name and the template buttons, the chooser keeping the type at
// Cancel.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "fitting_fixture.h"
#include "frame/ell.h"
#include "frame/module_shell.h"
#include "raster/wires/wire_type_list.h"
#include "platform_paths.h"
#include "segbase.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "win32_automation.h"

using namespace modulekit;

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
    AutomationAnswerDialog("DirectionSortABCBox", nullptr, nullptr);
    AutomationAnswerDialog("SetAramWireBox", nullptr, nullptr);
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
  fittingplans::WireTypeListEdit(nullptr);
  EXPECT_EQ(std::string(list.entry[0].name), before) << "Cancel reads the stored list again";
  ok = true;
  fittingplans::WireTypeListEdit(nullptr);
  EXPECT_EQ(std::strlen(list.entry[0].name), 32u);
  WireTypesRead();
  EXPECT_EQ(std::strlen(list.entry[0].name), 32u) << "written at OK";
}

// A list the field database refuses is told with the database file's name at OK, and
// the basic type's line is not handed to the drawing settings as if it were stored.
TEST_F(WireTypeDialogsTest, ARefusedWriteAtOkIsToldAndTheLineIsNotHandedOn) {
  WireTypeList& list = FieldRecords().wireTypes;
  ASSERT_GE(list.count, 1);
  FieldRecords().currentWireType = 0;
  int basic = -1;
  for (int i = 0; i < list.count; ++i)
    if (list.entry[i].flag) basic = i;
  ASSERT_GE(basic, 0);
  list.entry[basic].lineAttribute[0] = static_cast<uint8_t>(FieldRecords().wireLineAttribute[0] + 1);
  uint8_t kept[12];
  std::memcpy(kept, FieldRecords().wireLineAttribute, sizeof kept);
  // The field database no longer holds the element of the types: the store is refused.
  ASSERT_EQ(ReduceDataHiearc(FieldUnit().unit, 0, 2), 0);
  AutomationLogClear();
  bool ok = true;
  AutomationAnswerDialog("AramWireListBox", TypeLongName, &ok);
  fittingplans::WireTypeListEdit(nullptr);
  const int told = AutomationLogFind(0, "Mezo.Dat", 0);
  EXPECT_GE(told, 0) << "the refused write names the field database";
  EXPECT_EQ(std::memcmp(FieldRecords().wireLineAttribute, kept, sizeof kept), 0);
  EXPECT_NE(FieldRecords().wireTypesChanged, 0) << "the next store tries the list again";
  FieldRecords().wireTypesChanged = 0;
}

TEST_F(WireTypeDialogsTest, OneWireTypeIsChosenWithoutTheDialog) {
  FieldRecords().wireTypes.count = 1;
  FieldRecords().currentWireType = 5;
  EXPECT_EQ(fittingplans::WireTypeChoose(nullptr), 1);
  EXPECT_EQ(FieldRecords().currentWireType, 0);
  WireTypesRead();
}

// Two types of the field, "Zöld" listed before "Alap".
void TwoTypes() {
  WireTypeList& list = FieldRecords().wireTypes;
  list.count = 2;
  Put(list.entry[0].name, sizeof list.entry[0].name, "Zöld");
  Put(list.entry[1].name, sizeof list.entry[1].name, "Alap");
  list.entry[0].number = 1;
  list.entry[1].number = 2;
  FieldRecords().currentWireType = 0;
}

struct SortSeen {
  bool sortEnabled = false;
};

int AscendingChosen(HWND dialog, const char*, void*) {
  AutomationClick(dialog, 32101);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

int SortAndKeep(HWND dialog, const char*, void* seen) {
  static_cast<SortSeen*>(seen)->sortEnabled = IsWindowEnabled(GetDlgItem(dialog, 10215)) != FALSE;
  AutomationClick(dialog, 10215);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

// The sort button asks the direction and orders the types by name; OK writes the order.
TEST_F(WireTypeDialogsTest, TheSortButtonOrdersTheTypesByNameAndOkWritesIt) {
  TwoTypes();
  ModuleEll()->ProjectWritable = 1;
  SortSeen seen;
  AutomationAnswerDialog("DirectionSortABCBox", AscendingChosen, nullptr);
  AutomationAnswerDialog("AramWireListBox", SortAndKeep, &seen);
  fittingplans::WireTypeListEdit(nullptr);
  EXPECT_TRUE(seen.sortEnabled) << "two types in a writable project";
  WireTypesRead();
  int32_t order[raster::kWireTypeEditorSlots];
  ASSERT_EQ(raster::WireTypeDisplayOrder(order, raster::kWireTypeEditorSlots), 2);
  EXPECT_EQ(cp1250::ToUtf8(FieldRecords().wireTypes.entry[order[0]].name), "Alap");
  EXPECT_EQ(cp1250::ToUtf8(FieldRecords().wireTypes.entry[order[1]].name), "Zöld");
  ModuleEll()->ProjectWritable = 0;
}

int SaveTemplate(HWND dialog, const char*, void*) {
  AutomationAnswerFileDialog("GetOpenFileNameA", "C:\\Vezetekek.Wls");
  AutomationClick(dialog, 32107);
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

// The save button writes the field's types into the template file the designer names,
// starting with the template signature.
TEST_F(WireTypeDialogsTest, TheTemplateButtonSavesTheTypesIntoTheChosenFile) {
  TwoTypes();
  AutomationAnswerDialog("AramWireListBox", SaveTemplate, nullptr);
  fittingplans::WireTypeListEdit(nullptr);
  std::ifstream in(drive_.Linux("Vezetekek.Wls"), std::ios::binary);
  ASSERT_TRUE(in) << "the template is written";
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  ASSERT_GE(bytes.size(), sizeof raster::kWireTemplateSignature);
  EXPECT_EQ(bytes.substr(0, sizeof raster::kWireTemplateSignature - 1), std::string(raster::kWireTemplateSignature));
  EXPECT_NE(bytes.find("Alap"), std::string::npos);
}

int PickSecond(HWND dialog, const char*, void* button) {
  HWND list = GetDlgItem(dialog, 10701);
  LVITEMA item{};
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  item.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageA(list, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&item));
  AutomationClick(dialog, *static_cast<int*>(button));
  return AUTOMATION_DIALOG_DONE;
}

// The row chosen in the chooser is the current type at OK; at Cancel it stays as it was.
TEST_F(WireTypeDialogsTest, TheChooserTakesTheRowAtOkAndKeepsTheTypeAtCancel) {
  TwoTypes();
  int button = IDCANCEL;
  AutomationAnswerDialog("SetAramWireBox", PickSecond, &button);
  EXPECT_EQ(fittingplans::WireTypeChoose(nullptr), 0);
  EXPECT_EQ(FieldRecords().currentWireType, 0);
  button = IDOK;
  EXPECT_EQ(fittingplans::WireTypeChoose(nullptr), 1);
  EXPECT_EQ(FieldRecords().currentWireType, 1);
  WireTypesRead();
}

}  // namespace
