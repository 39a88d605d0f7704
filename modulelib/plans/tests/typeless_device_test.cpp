// Nominal data by their fields: values of fields the type does not define go, and the
// dialog of a device without type keeps its fields in step and stores what changed.
#include <cstring>
#include <string>

#include "frame/combo_history.h"
#include "module_dialog_fixture.h"
#include "plans/device_nominal.h"
#include "plans/device_signs.h"
#include "stores/apparatus.h"
#include "stores/catalogue_records.h"
#include "stores/record_text.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class TypelessDeviceTest : public ModuleDialogTest {
 protected:
  void SetUp() override {
    ModuleDialogTest::SetUp();
    DeviceEdit() = DeviceEditState{};
    std::memset(&Apparatus().record, 0, sizeof Apparatus().record);
  }
  static void Fields(const char* a, const char* b, const char* c) {
    RecordTextSet(CatalogueRecords().attributes[0], a);
    RecordTextSet(CatalogueRecords().attributes[1], b);
    RecordTextSet(CatalogueRecords().attributes[2], c);
  }
};

TEST_F(TypelessDeviceTest, ValuesOfUndefinedFieldsAreCleared) {
  struct Case {
    const char* fields[3];
    const char* text;
    int result;
    const char* after;
  } cases[] = {
      {{"In", "Un", "P"}, "16A\t230V\t1kW", 2, "16A\t230V\t1kW"},
      {{"In", "Un", "?"}, "16A\t230V\t1kW", 2, "16A\t230V\t"},
      {{"In", "?", "?"}, "16A\t230V\t1kW", 1, "16A\t\t"},
      {{"?", "Un", "P"}, "16A\t230V\t1kW", 0, "\t\t"},
      {{"In", "?", "?"}, "16A", 1, "16A"},
  };
  for (const Case& c : cases) {
    Fields(c.fields[0], c.fields[1], c.fields[2]);
    char text[63] = {};
    std::strcpy(text, c.text);
    EXPECT_EQ(NormalizeNominalDataText(text), c.result) << c.text;
    EXPECT_EQ(std::string(text), c.after) << c.fields[0] << c.fields[1] << c.fields[2];
  }
}

int EmptyTheFirstField(HWND dialog, const char*, void* okEnabled) {
  *static_cast<BOOL*>(okEnabled) = IsWindowEnabled(GetDlgItem(dialog, IDOK));
  AutomationSetText(dialog, 1628, "");
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

int ChangeTheSecondValue(HWND dialog, const char*, void*) {
  AutomationSetText(dialog, 1666, "400V");
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(TypelessDeviceTest, TheTypelessDialogKeepsItsFieldsInStepAndStoresTheChange) {
  ApparatusRecord& r = Apparatus().record;
  RecordTextSet(r.typeText, "Kapcsoló");
  RecordTextSet(r.nominalFieldName[0], "In");
  RecordTextSet(r.nominalFieldName[1], "Un");
  RecordTextSet(r.nominalFieldName[2], "?");
  std::strcpy(r.nominal, "16A\t230V\t");
  AutomationAnswerDialog("WithoutTypeDeviceSetBox", ChangeTheSecondValue, nullptr);
  EXPECT_EQ(EditTypelessDeviceBox(owner_), 1);
  EXPECT_EQ(std::string(r.nominal), "16A\t400V\t");
  EXPECT_EQ(DeviceEdit().marksToRefresh, 1);
  BOOL okEnabled = TRUE;
  AutomationAnswerDialog("WithoutTypeDeviceSetBox", EmptyTheFirstField, &okEnabled);
  EXPECT_EQ(EditTypelessDeviceBox(owner_), 1);
  EXPECT_FALSE(okEnabled) << "OK waits for a change";
  EXPECT_STREQ(r.nominalFieldName[0], "?");
  EXPECT_STREQ(r.nominalFieldName[1], "?");
  EXPECT_EQ(std::string(r.nominal), "\t\t") << "no field, no value";
}

int NameToHistoryAndCancel(HWND dialog, const char*, void* seen) {
  auto* buttons = static_cast<BOOL*>(seen);
  buttons[0] = IsWindowEnabled(GetDlgItem(dialog, 32302));  // field 2 is defined
  buttons[1] = IsWindowEnabled(GetDlgItem(dialog, 32303));  // field 3 is not
  AutomationSetText(dialog, 1629, "Névleges feszültség");
  AutomationClick(dialog, 32302);
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

int HistoryShown(HWND dialog, const char*, void* count) {
  *static_cast<LRESULT*>(count) = SendDlgItemMessageA(dialog, 1629, CB_GETCOUNT, 0, 0);
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

// A field name's history button keeps the typed name for the next device, also when
// the dialog is cancelled; the buttons of an undefined field stay off.
TEST_F(TypelessDeviceTest, AFieldNameGoesIntoItsHistoryWithItsButton) {
  // The history lives in the installation's user settings: the test leaves none behind.
  const std::string history = UserSettingsPath("DeviceAttributes.Ini");
  struct Removed {
    std::string path;
    ~Removed() { DeleteFileA(path.c_str()); }
  } removed{history};
  ApparatusRecord& r = Apparatus().record;
  RecordTextSet(r.nominalFieldName[0], "In");
  RecordTextSet(r.nominalFieldName[1], "Un");
  RecordTextSet(r.nominalFieldName[2], "?");
  BOOL buttons[2] = {FALSE, TRUE};
  AutomationAnswerDialog("WithoutTypeDeviceSetBox", NameToHistoryAndCancel, buttons);
  EXPECT_EQ(EditTypelessDeviceBox(owner_), 0);
  EXPECT_TRUE(buttons[0]);
  EXPECT_FALSE(buttons[1]);
  EXPECT_STREQ(r.nominalFieldName[1], "Un") << "cancelled: the device is unchanged";
  LRESULT count = 0;
  AutomationAnswerDialog("WithoutTypeDeviceSetBox", HistoryShown, &count);
  EditTypelessDeviceBox(owner_);
  EXPECT_GE(count, 1) << "the history of the second field name holds the name";
}

}  // namespace

