// The settings of a device without type: what OK takes over from the working copies and
// the edit buffers, and the dialog as a user leaves it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "devices/device_edit_state.h"
#include "devices/device_parts.h"
#include "parts/typeless_settings.h"
#include "parts_dialog_fixture.h"

using namespace modulekit;
using namespace modulelib;

namespace {

// A device of two placed symbol parts (pages 3 and 5) and two terminals on box part 0
// (page 3), its working copies equal to it.
void DeviceMake() {
  circuit::DeviceEditState& d = circuit::DeviceEdit();
  d.FieldsReset();
  ApparatusStore& a = d.device;
  std::memset(&a.record, 0, sizeof a.record);
  std::memset(&a.symbols, 0, sizeof a.symbols);
  std::memset(&a.terminals, 0, sizeof a.terminals);
  a.record.symbolCount = 3;
  a.record.terminalCount = 2;
  std::strcpy(a.record.typeText, "Sajat");
  std::strcpy(a.record.nominalFieldName[0], "In");
  std::strcpy(a.record.nominalFieldName[1], "?");
  std::strcpy(a.record.nominal, "16A");
  for (int i = 0; i < 2; ++i) {
    a.symbols.symbol[i].symbolNumber = 7;
    a.symbols.symbol[i].placed = 1;
    a.symbols.symbol[i].page = static_cast<int16_t>(i == 0 ? 3 : 5);
    a.symbols.symbol[i].terminalTextCount = 2;
    a.terminals.point[i].placement = 1;
  }
  a.symbols.symbol[2].symbolNumber = 7;  // not placed
  a.terminals.placement[0].state = 1;
  a.terminals.placement[0].page = 3;
  std::memcpy(DeviceWorking().symbols, a.symbols.symbol, sizeof DeviceWorking().symbols);
  std::memcpy(DeviceWorking().terminals, a.terminals.point, sizeof DeviceWorking().terminals);
}

TEST(TypelessSettingsTake, ChangedPartsAreTakenAndThePlacedOnesMarkedByTheirPage) {
  DeviceMake();
  DeviceWorkingCopies& w = DeviceWorking();
  std::strcpy(w.terminals[1].label, "Tapfeszultseg");
  std::strcpy(w.symbols[1].terminalText[1].text, "A2");
  std::strcpy(w.symbols[2].freeText, "Tartalek");
  w.symbols[0].terminalText[5].text[0] = 'X';  // beyond its connections: not taken
  TypelessPartsTake(3);
  const circuit::DeviceEditState& d = circuit::DeviceEdit();
  EXPECT_STREQ(d.device.terminals.point[1].label, "Tapfeszultseg");
  EXPECT_EQ(+d.boxMarks[0], circuit::kPartChangedOnPage);
  EXPECT_TRUE(d.terminalsChanged);
  EXPECT_STREQ(d.device.symbols.symbol[1].terminalText[1].text, "A2");
  EXPECT_EQ(+d.symbolMarks[1], circuit::kPartChanged);  // on page 5
  EXPECT_EQ(+d.symbolMarks[0], 0);
  EXPECT_STREQ(d.device.symbols.symbol[2].freeText, "Tartalek");
  EXPECT_EQ(+d.symbolMarks[2], 0);  // not placed: taken, not marked
  EXPECT_TRUE(d.symbolsChanged);
}

TEST(TypelessSettingsTake, ValuesWithoutADefinedNameAndQuestionMarksAreCleared) {
  struct Case {
    const char* names[3];
    const char* values[3];
    const char* nominal;
  } cases[] = {
      {{"In", "?", "?"}, {"25A", "400V", ""}, "25A"},    // value 2 without its name
      {{"In", "Un", "?"}, {"?", "400V", ""}, "\t400V"},  // "?" is empty
      {{"?", "Un", "?"}, {"25A", "", ""}, ""},           // no first name: nothing
      {{"In", "Un", "f"}, {"25A", "400V", "50Hz"}, "25A\t400V\t50Hz"},
  };
  for (const Case& c : cases) {
    DeviceMake();
    TypelessEdits e;
    std::strcpy(e.typeName, "Sajat");
    std::strcpy(e.openedValues[0], "16A");
    for (int i = 0; i < 3; ++i) {
      std::strcpy(e.names[i], c.names[i]);
      std::strcpy(e.values[i], c.values[i]);
    }
    TypelessFieldsTake(e);
    const ApparatusRecord& r = circuit::DeviceEdit().device.record;
    EXPECT_STREQ(r.nominal, c.nominal) << c.nominal;
    EXPECT_STREQ(r.nominalFieldName[1], c.names[1]);
    EXPECT_TRUE(circuit::DeviceEdit().recordChanged);
  }
  // Nothing changed: nothing is written.
  DeviceMake();
  TypelessEdits same;
  std::strcpy(same.typeName, "Sajat");
  std::strcpy(same.names[0], "In");
  std::strcpy(same.names[1], "?");
  std::strcpy(same.values[0], "16A");
  std::strcpy(same.openedValues[0], "16A");
  EXPECT_EQ(TypelessSettingsChanged(same), 0);
  TypelessFieldsTake(same);
  EXPECT_FALSE(circuit::DeviceEdit().recordChanged);
}

class TypelessDialog : public PartsDialogTest {
 protected:
  void SetUp() override {
    PartsDialogTest::SetUp();
    DeviceMake();
  }
};

struct Visit {
  std::string type;
  bool okAtStart = true, okAfterTyping = false;
  int end = IDOK;
};

int Edit(HWND dialog, const char*, void* context) {
  auto* v = static_cast<Visit*>(context);
  char text[64] = "";
  GetDlgItemTextA(dialog, 1633, text, sizeof text);
  v->type = text;
  v->okAtStart = IsWindowEnabled(GetDlgItem(dialog, IDOK)) != 0;
  SetDlgItemTextA(dialog, 1633, "Rele");
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(1633, CBN_EDITCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(dialog, 1633)));
  SetDlgItemTextA(dialog, 1666, "400V");
  v->okAfterTyping = IsWindowEnabled(GetDlgItem(dialog, IDOK)) != 0;
  AutomationClick(dialog, v->end);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(TypelessDialog, OkTakesTheTypedTypeNameAndCancelNothing) {
  Visit cancelled;
  cancelled.end = IDCANCEL;
  AutomationAnswerDialog("WithoutTypeDeviceSetBox", Edit, &cancelled);
  DeviceWithoutTypeSettings(owner_);
  EXPECT_EQ(cancelled.type, "Sajat");
  EXPECT_FALSE(cancelled.okAtStart);
  EXPECT_TRUE(cancelled.okAfterTyping);
  EXPECT_STREQ(circuit::DeviceEdit().device.record.typeText, "Sajat");
  EXPECT_FALSE(circuit::DeviceEdit().recordChanged);

  Visit confirmed;
  AutomationAnswerDialog("WithoutTypeDeviceSetBox", Edit, &confirmed);
  DeviceWithoutTypeSettings(owner_);
  EXPECT_STREQ(circuit::DeviceEdit().device.record.typeText, "Rele");
  // Value 2 was typed while name 2 is "?": its field is shut, nothing of it is kept.
  EXPECT_STREQ(circuit::DeviceEdit().device.record.nominal, "16A");
  EXPECT_TRUE(circuit::DeviceEdit().recordChanged);
}

}  // namespace
