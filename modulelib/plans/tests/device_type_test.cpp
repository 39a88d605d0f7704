// Removing a device's catalogue type: Cancel keeps it; Yes keeps rows and nominal data;
// No gives the rows their default texts but a placed symbol keeps its placement; either
// way the device has 248 symbol rows and 510 connection records and no type.
#include "plans/device_type.h"

#include <cstring>
#include <string>

#include "cp1250.h"
#include "module_dialog_fixture.h"
#include "plans/device_signs.h"
#include "stores/apparatus.h"
#include "stores/record_text.h"

namespace {

class DeviceTypeTest : public ModuleDialogTest {
 protected:
  void SetUp() override {
    ModuleDialogTest::SetUp();
    DeviceEdit() = DeviceEditState{};
    ApparatusStore& s = Apparatus();
    std::memset(&s.record, 0, sizeof s.record);
    std::memset(&s.symbols, 0, sizeof s.symbols);
    std::memset(&s.terminals, 0, sizeof s.terminals);
    s.record.typeNumber = 5;
    s.record.symbolCount = 2;
    s.record.terminalCount = 2;
    RecordTextSet(s.record.typeText, "Relé"_cp);
    std::strcpy(s.record.nominal, "16A\t230V\t");
    RecordTextSet(s.record.nominalFieldName[0], "In");
    s.record.groupType[0] = 9;
    s.symbols.symbol[0].placed = 1;
    s.symbols.symbol[0].page = 3;
    RecordTextSet(s.symbols.symbol[0].terminalText[0].text, "A1");
    RecordTextSet(s.symbols.symbol[1].terminalText[0].text, "B1");
    RecordTextSet(s.terminals.point[0].number, "T1");
  }
};

TEST_F(DeviceTypeTest, RemovingTheTypeAsksAndKeepsWhatTheAnswerSays) {
  ApparatusStore& s = Apparatus();
  AutomationAnswerMessageBox("Megmaradjanak", IDCANCEL);
  EXPECT_EQ(RemoveDeviceType(owner_), 1);
  EXPECT_EQ(s.record.typeNumber, 5);

  AutomationAnswerMessageBox("Megmaradjanak", IDNO);
  EXPECT_EQ(RemoveDeviceType(owner_), 0);
  EXPECT_EQ(s.record.typeNumber, -1);
  EXPECT_EQ(s.record.symbolCount, kApparatusSymbols);
  EXPECT_EQ(s.record.terminalCount, kApparatusTerminals);
  EXPECT_STREQ(s.record.typeText, "Típus nélkül"_cp);
  EXPECT_EQ(s.record.nominal[0], 0) << "No drops the nominal data";
  EXPECT_EQ(s.record.groupType[0], 0) << "the appended types go";
  EXPECT_EQ(s.symbols.symbol[0].placed, 1) << "the placed symbol keeps its placement";
  EXPECT_EQ(s.symbols.symbol[0].page, 3);
  EXPECT_STREQ(s.symbols.symbol[0].terminalText[0].text, "10") << "with the default texts";
  EXPECT_STREQ(s.symbols.symbol[1].terminalText[0].text, "20");
  EXPECT_STREQ(s.terminals.point[0].number, "1");
  EXPECT_EQ(DeviceEdit().typeNumber, -1);
}

TEST_F(DeviceTypeTest, YesKeepsTheRowsAndTheNominalData) {
  ApparatusStore& s = Apparatus();
  AutomationAnswerMessageBox("Megmaradjanak", IDYES);
  EXPECT_EQ(RemoveDeviceType(owner_), 0);
  EXPECT_EQ(std::string(s.record.nominal), "16A\t230V\t");
  EXPECT_STREQ(s.record.nominalFieldName[0], "In");
  EXPECT_STREQ(s.symbols.symbol[1].terminalText[0].text, "B1");
  EXPECT_STREQ(s.terminals.point[0].number, "T1");
  EXPECT_STREQ(s.symbols.symbol[2].terminalText[0].text, "30") << "rows behind the old count take the defaults";
}

TEST_F(DeviceTypeTest, TheTypeButtonOffersTheChangeOrTheAppend) {
  HWND dialog = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 10, 10, owner_, nullptr, nullptr, nullptr);
  HWND button = CreateWindowExA(0, "Button", "", WS_CHILD, 0, 0, 10, 10, dialog, reinterpret_cast<HMENU>(1690),
                                nullptr, nullptr);
  char caption[32] = {};
  DeviceEdit().device = -1000;
  EXPECT_EQ(UpdateTypeButtonCaption(dialog), 1);
  DeviceEdit().device = 4;
  EXPECT_EQ(UpdateTypeButtonCaption(dialog), 0) << "a symbol is placed";
  GetWindowTextA(button, caption, sizeof caption);
  EXPECT_STREQ(caption, "Hozzáfűz....."_cp);
  Apparatus().symbols.symbol[0].placed = 0;
  EXPECT_EQ(UpdateTypeButtonCaption(dialog), 1);
  Apparatus().record.typeNumber = -1;
  EXPECT_EQ(UpdateTypeButtonCaption(dialog), 1);
  GetWindowTextA(button, caption, sizeof caption);
  EXPECT_STREQ(caption, "-");
  EXPECT_FALSE(IsWindowEnabled(button));
  DestroyWindow(dialog);
}

}  // namespace
