// The plan designation lists: codes and numbers sorted in natural text order, a code
// renamed through its devices' records (refused without the symbol database), the
// current code and number moved by hand, the lists rebuilt from the device records, and
// the list dialog over them.
#include "plans/plan_sign_lists.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "../../../segbase/tests/segbase_fixture.h"
#include "module_dialog_fixture.h"
#include "plans/device_signs.h"
#include "stores/apparatus.h"
#include "stores/catalogues.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/record_text.h"
#include "win32_automation.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class PlanSignListsTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    dialogs_.Load();
    FieldUnit() = FieldUnitState{};
    DeviceEdit() = DeviceEditState{};
    PlanSignList() = PlanSignListState{};
    LetterLists().codeCount = 0;
    LetterLists().numberCount = 0;
    std::filesystem::create_directories(Linux("Minta.All/MEZO__1"));
    int16_t sizes[5] = {12, 255, 256, 4090, 0};
    ASSERT_EQ(DataBaseUnitNewOpen(1, Path("Minta.All\\MEZO__1\\Mezo.Dat").c_str(), sizes), 0);
    FieldUnit().unit = 1;
  }
  void TearDown() override {
    dialogs_.Free();
    SegbaseTest::TearDown();
  }
  static void Device(int number, const char* code, const char* name) {
    std::memset(&Apparatus().record, 0, sizeof Apparatus().record);
    RecordTextSet(Apparatus().record.letterCode, code);
    RecordTextSet(Apparatus().record.designation, name);
    Apparatus().record.place = 1;
    ASSERT_EQ(ApparatusRecordWrite(1, number, 1, 0, 0), 0);
  }
  static std::vector<std::string> Codes() {
    std::vector<std::string> codes;
    for (int i = 0; i < LetterLists().codeCount; ++i) codes.emplace_back(LetterLists().codes[i].code);
    return codes;
  }
  static std::vector<std::string> Numbers() {
    std::vector<std::string> numbers;
    for (int i = 0; i < LetterLists().numberCount; ++i) numbers.emplace_back(LetterLists().numbers[i].designation);
    return numbers;
  }
  ModuleDialogResources dialogs_;
};

TEST_F(PlanSignListsTest, CodesAndNumbersSortInNaturalOrder) {
  LetterListStore& s = LetterLists();
  const char* codes[] = {"K10", "K2", "F"};
  s.codeCount = 3;
  for (int i = 0; i < 3; ++i) {
    s.codes[i] = SignCodeEntry{};
    s.codes[i].group = static_cast<int16_t>(i + 1);
    RecordTextSet(s.codes[i].code, codes[i]);
  }
  EXPECT_TRUE(SignCodesSort(nullptr, 0));
  EXPECT_EQ(Codes(), (std::vector<std::string>{"F", "K2", "K10"}));
  EXPECT_EQ(s.codes[2].group, 1) << "each code keeps its group";
  EXPECT_FALSE(SignCodesSort(nullptr, 0)) << "already in order";
  const char* numbers[] = {"Q10", "Q2", "Q1"};
  s.numberCount = 3;
  for (int i = 0; i < 3; ++i) {
    s.numbers[i] = SignNumberEntry{};
    RecordTextSet(s.numbers[i].designation, numbers[i]);
  }
  EXPECT_TRUE(SignNumbersSort(nullptr, 0));
  EXPECT_EQ(Numbers(), (std::vector<std::string>{"Q1", "Q2", "Q10"}));
  EXPECT_EQ(PlanSignList().numbersChanged, 1);
}

struct CodeOrderAnswer {
  int row;
  int button;
  std::vector<std::string> shown;
};

int CodeOrderSteps(HWND dialog, const char*, void* context) {
  auto* answer = static_cast<CodeOrderAnswer*>(context);
  AutomationSelect(dialog, 10402, answer->row);
  HWND list = GetDlgItem(dialog, 10402);
  const int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char text[16] = {};
    SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    answer->shown.emplace_back(text);
  }
  AutomationClick(dialog, answer->button);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(PlanSignListsTest, TheCurrentCodeMovesToTheChosenRowAndCancelPutsTheOrderBack) {
  LetterListStore& s = LetterLists();
  const char* codes[] = {"A", "B", "C", "D"};
  s.codeCount = 4;
  for (int i = 0; i < 4; ++i) {
    s.codes[i] = SignCodeEntry{};
    s.codes[i].group = static_cast<int16_t>(i + 1);
    RecordTextSet(s.codes[i].code, codes[i]);
  }
  const struct {
    int from, row, button;
    std::vector<std::string> order;
    int changed;
  } cases[] = {
      {2, 0, IDOK, {"C", "A", "B", "D"}, 1},
      {0, 3, IDOK, {"B", "C", "D", "A"}, 1},
      {2, 0, IDCANCEL, {"A", "B", "C", "D"}, 0},
      {1, 1, IDOK, {"A", "B", "C", "D"}, 0},  // the current row: nothing moves
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from * 10 + c.row);
    for (int i = 0; i < 4; ++i) RecordTextSet(s.codes[i].code, codes[i]), s.codes[i].group = static_cast<int16_t>(i + 1);
    DeviceEdit().codeIndex = c.from;
    RecordTextSet(DeviceEdit().signCode, codes[c.from]);
    PlanSignList().codesChanged = 0;
    CodeOrderAnswer answer{c.row, c.button, {}};
    AutomationAnswerDialog("TervListaRendezBox", CodeOrderSteps, &answer);
    SignCodeOrderBox(nullptr);
    EXPECT_EQ(Codes(), c.order);
    EXPECT_EQ(PlanSignList().codesChanged, c.changed);
    if (c.button == IDOK) {
      EXPECT_EQ(answer.shown, c.order) << "the dialog's list follows each move";
    }
    EXPECT_EQ(s.codes[c.row].group, c.changed ? c.from + 1 : c.row + 1) << "a code keeps its group";
  }
  AutomationAnswerDialog("TervListaRendezBox", nullptr, nullptr);

  s.codeCount = 1;
  AutomationLogClear();
  SignCodeOrderBox(nullptr);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_BEEP, "", 0), 0) << "one code: only a beep";
  EXPECT_EQ(AutomationLogFind(0, "TervListaRendezBox", 0), -1);
}

struct NumberOrderAnswer {
  int row;
  int button;
  int rows = 0;
};

int NumberOrderSteps(HWND dialog, const char*, void* context) {
  auto* answer = static_cast<NumberOrderAnswer*>(context);
  answer->rows = static_cast<int>(SendDlgItemMessageA(dialog, 10408, LVM_GETITEMCOUNT, 0, 0));
  AutomationSelect(dialog, 10408, answer->row);
  AutomationClick(dialog, answer->button);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(PlanSignListsTest, TheCurrentNumberMovesToTheChosenRowAndCancelPutsTheOrderBack) {
  LetterListStore& s = LetterLists();
  const char* names[] = {"Q1", "Q2", "Q3", "Q4"};
  const struct {
    int from, row, button;
    std::vector<std::string> order;
    int changed, current;
  } cases[] = {
      {3, 0, IDOK, {"Q4", "Q1", "Q2", "Q3"}, 1, 0},
      {0, 2, IDOK, {"Q2", "Q3", "Q1", "Q4"}, 1, 2},
      {3, 0, IDCANCEL, {"Q1", "Q2", "Q3", "Q4"}, 0, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from * 10 + c.row);
    s.numberCount = 4;
    for (int i = 0; i < 4; ++i) {
      s.numbers[i] = SignNumberEntry{};
      s.numbers[i].apparatus = i + 1;
      RecordTextSet(s.numbers[i].designation, names[i]);
    }
    DeviceEdit().entryIndex = c.from;
    PlanSignList().numbersChanged = 0;
    NumberOrderAnswer answer{c.row, c.button};
    AutomationAnswerDialog("SorszamListaRendezBox", NumberOrderSteps, &answer);
    SignNumberOrderBox(nullptr);
    EXPECT_EQ(answer.rows, 4);
    EXPECT_EQ(Numbers(), c.order);
    EXPECT_EQ(PlanSignList().numbersChanged, c.changed);
    EXPECT_EQ(DeviceEdit().entryIndex, c.current) << "the moved device stays the current one";
  }
  AutomationAnswerDialog("SorszamListaRendezBox", nullptr, nullptr);

  s.numberCount = 1;
  AutomationLogClear();
  SignNumberOrderBox(nullptr);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_BEEP, "", 0), 0) << "one number: only a beep";
}

TEST_F(PlanSignListsTest, RenamingACodeRenamesItsDevicesOnlyWithTheSymbolDatabase) {
  Device(3, "K", "K12");
  Device(4, "K", "X5");
  LetterListStore& s = LetterLists();
  s.codeCount = 1;
  s.codes[0] = SignCodeEntry{};
  s.codes[0].group = 1;
  RecordTextSet(s.codes[0].code, "K");
  s.numberCount = 2;
  for (int i = 0; i < 2; ++i) {
    s.numbers[i] = SignNumberEntry{};
    s.numbers[i].apparatus = 3 + i;
    RecordTextSet(s.numbers[i].designation, i == 0 ? "K12" : "X5");
  }
  RecordTextSet(DeviceEdit().signCode, "K");
  DeviceEdit().codeIndex = 0;
  EXPECT_FALSE(SignCodeRename(dialogs_.owner, "KA")) << "no symbol database";
  EXPECT_STREQ(s.numbers[0].designation, "K12");
  char folder[260];
  std::snprintf(folder, sizeof folder, "C:\\TarvoWin32\\Data\\");
  std::filesystem::create_directories(Linux("../TarvoWin32/Data"));
  const int16_t levels[5] = {2, 10, 0, 0, 0};
  ASSERT_GE(MsfDataBaseCreate(12, folder, "Rezevovo", levels, "LogikalSymbolData for TarvoCAD VOLMARK V8.4"), 0);
  DataBaseUnitClose(12);
  EXPECT_TRUE(SignCodeRename(dialogs_.owner, "KA"));
  EXPECT_STREQ(s.numbers[0].designation, "KA12");
  EXPECT_STREQ(s.numbers[1].designation, "KAX5");
  EXPECT_STREQ(s.codes[0].code, "KA");
  ASSERT_EQ(ApparatusRecordRead(1, 4, 0, 0), 0);
  EXPECT_STREQ(Apparatus().record.designation, "KAX5");
  EXPECT_STREQ(Apparatus().record.letterCode, "KA");
}

// The station bus's form: no symbol database, the designations renamed by the letters
// they share with the old ones.
TEST_F(PlanSignListsTest, RenamingWithoutSymbolsTakesOnlyTheSharedLetters) {
  const struct {
    const char* old;
    const char* designation;
    const char* renamed;
  } cases[] = {{"K", "K12", "Q12"}, {"KA", "KA3", "Q3"}, {"K", "X5", "QX5"}};
  LetterListStore& s = LetterLists();
  for (const auto& c : cases) {
    Device(3, c.old, c.designation);
    s.codeCount = 1;
    s.codes[0] = SignCodeEntry{};
    s.codes[0].group = 1;
    RecordTextSet(s.codes[0].code, c.old);
    s.numberCount = 1;
    s.numbers[0] = SignNumberEntry{};
    s.numbers[0].apparatus = 3;
    RecordTextSet(s.numbers[0].designation, c.designation);
    RecordTextSet(DeviceEdit().signCode, c.old);
    DeviceEdit().codeIndex = 0;
    SignCodeRenameDevices("Q", false);
    EXPECT_STREQ(s.numbers[0].designation, c.renamed) << c.designation;
    EXPECT_STREQ(s.codes[0].code, "Q");
    ASSERT_EQ(ApparatusRecordRead(1, 3, 0, 0), 0);
    EXPECT_STREQ(Apparatus().record.designation, c.renamed);
    EXPECT_STREQ(Apparatus().record.letterCode, "Q");
  }
}

TEST_F(PlanSignListsTest, TheListsAreRebuiltFromTheDeviceRecords) {
  Device(1, "K", "K10");
  Device(2, "F", "F1");
  Device(5, "K", "K2");
  SignListsRebuild(nullptr);
  ASSERT_EQ(Codes(), (std::vector<std::string>{"F", "K"}));
  SignNumbersRead(1, LetterLists().codes[1].group);
  EXPECT_EQ(Numbers(), (std::vector<std::string>{"K2", "K10"}));
  EXPECT_EQ(LetterLists().numbers[0].apparatus, 5);
  EXPECT_EQ(PlanSignList().cancelDisabled, 1);
  SignCodesRead(1);
  EXPECT_EQ(Codes(), (std::vector<std::string>{"F", "K"})) << "written";
}

// The list dialog over the field's lists: the columns of "PlanSignList" with the current
// code's devices; its numbers sorted, a switch to another code asks first (Cancel stays
// on the code), and OK writes the sorted numbers.
struct ListDialogSeen {
  int rows = 0, lastColumnWidth = 0, codeAfterCancel = -1;
};

int ListDialogSteps(HWND dialog, const char*, void* context) {
  auto* seen = static_cast<ListDialogSeen*>(context);
  HWND list = GetDlgItem(dialog, 10408);
  seen->rows = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  seen->lastColumnWidth = static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, 11, 0));
  AutomationClick(dialog, 23003);
  AutomationSelect(dialog, 10402, 0);
  seen->codeAfterCancel = static_cast<int>(SendDlgItemMessageA(dialog, 10402, LB_GETCURSEL, 0, 0));
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(PlanSignListsTest, TheListDialogAsksBeforeLeavingSortedNumbersAndWritesThemAtOk) {
  Device(1, "K", "K2");
  Device(2, "K", "K1");
  Device(3, "F", "F1");
  SignListsRebuild(nullptr);
  ASSERT_EQ(Codes(), (std::vector<std::string>{"F", "K"}));
  const int group = LetterLists().codes[1].group;
  SignNumbersRead(1, group);
  std::swap(LetterLists().numbers[0], LetterLists().numbers[1]);
  ASSERT_EQ(Numbers(), (std::vector<std::string>{"K2", "K1"}));
  SignNumbersWrite(1, group);
  RecordTextSet(DeviceEdit().signCode, "K");

  ListDialogSeen seen;
  AutomationAnswerDialog("TervListaModBox", ListDialogSteps, &seen);
  AutomationAnswerMessageBox("sorrendje megváltozott", IDCANCEL);
  EXPECT_EQ(PlanSignListModifyBox(), 1);
  AutomationAnswerDialog("TervListaModBox", nullptr, nullptr);
  EXPECT_EQ(seen.rows, 2);
  EXPECT_GT(seen.lastColumnWidth, 0) << "the list has its 12 columns";
  EXPECT_GE(AutomationLogFind(0, "sorrendje megváltozott", 0), 0) << "asked before the switch";
  EXPECT_EQ(seen.codeAfterCancel, 1) << "Cancel stays on K";
  EXPECT_STREQ(DeviceEdit().signCode, "K");
  SignNumbersRead(1, group);
  EXPECT_EQ(Numbers(), (std::vector<std::string>{"K1", "K2"})) << "written at OK";
}

}  // namespace
