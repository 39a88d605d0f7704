// The cable type change over the cable list editor's table: the cables of the current
// cable's type listed with the field headings, their check against the new type, and
// the new type written into the marked cables only.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "cables/cable_edit_table.h"
#include "cables/cable_data.h"
#include "cp1250.h"
#include "typechange/cable_type_change.h"
#include "segbase.h"
#include "stores/catalogue_records.h"
#include "stores/catalogues.h"
#include "stores/field_database.h"
#include "typechange/type_change_model.h"
#include "typechange/type_change_tables.h"
#include "volmarkmain.h"
#include "win32_automation.h"
#include "wirograph_resources.h"

using namespace modulekit;

namespace {

using namespace circuit;

class CableTypeChange : public ::testing::Test {
 protected:
  void SetUp() override {
    TypeChangeReset();
    CableEdits() = CableEditTable{};
    CableEdits().loaded = true;
    Heading();
    Cable(5, 9, "", 4, 2, "W1");    // 0..1 in the list: used 2 + 1 spare
    Cable(5, 9, "Gyarto", 4, 1, "W2");  // another manufacturer: not listed
    Cable(6, 9, "", 4, 1, "W3");    // another type
    Heading();
    Cable(5, 9, "", 4, 4, "W4");    // used 4 + 1 spare
    CableSideFromRecord(CableEdits().entries[1].current, CableChangeFrom());
    TypeChangeStateOf().partNumber = 2;
  }
  void TearDown() override {
    CableEdits() = CableEditTable{};
    TypeChangeReset();
  }
  void Heading() {
    CableEditEntry& e = CableEdits().entries.emplace_back();
    e.entryState = kEntryHeader;
    e.current.typeLevel1 = 5;  // whatever a heading row holds, it is never changed
    e.current.typeLevel2 = 9;
  }
  void Cable(int16_t type, int16_t construction, const char* manufacturer, int cores, int used, const char* name) {
    CableEditEntry& e = CableEdits().entries.emplace_back();
    e.entryState = kEntryCable;
    e.cableIndex = static_cast<int16_t>(CableEdits().entries.size() - 1);
    CableRecord& r = e.current;
    r.typeLevel1 = type;
    r.typeLevel2 = construction;
    ManufacturerReference m{};
    std::strcpy(m.Name, manufacturer);
    CableManufacturerSet(r, m);
    std::strcpy(r.groupName, "NYM-J");
    std::strcpy(r.typeName, "4x1,5");
    std::snprintf(r.fieldText, sizeof r.fieldText, "%s", name);
    r.coreCount = static_cast<uint8_t>(cores);
    r.spareCores = 1;
    for (int i = 0; i < cores; ++i) {
      std::snprintf(r.core[i].designation, sizeof r.core[i].designation, "%i", i + 1);
      if (i < used) r.core[i].inUse = 1;  // the core number of the record, low byte
    }
  }
  void Target(int cores, bool optical = false) {
    CableTypeChangeSide& to = CableChangeTo();
    to.typeId = 7;
    to.constructionId = 11;
    std::strcpy(to.typeText, "ÖLFLEX"_cp.c_str());
    std::strcpy(to.constructionText, "3G1,5");
    std::strcpy(to.manufacturer.Name, "Lapp");
    to.coreCount = cores;
    to.opticalFlags = optical ? 1 : 0;
    for (int i = 0; i < cores; ++i) std::snprintf(to.coreNames[i], 32, "zöld-%i"_cp.c_str(), i + 1);
  }
};

TEST_F(CableTypeChange, CablesOfTheTypeAreListedWithTheFieldHeadings) {
  CollectCablesOfType();
  const auto& list = CableChangeList();
  ASSERT_EQ(list.size(), 4u);
  const int16_t rows[] = {0, 1, 4, 5};
  const int16_t used[] = {0, 3, 0, 5};
  for (size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(list[i].cableIndex, rows[i]);
    EXPECT_EQ(list[i].usedCores, used[i]);
    EXPECT_EQ(list[i].mark, 1);
    EXPECT_EQ(list[i].state, 0);
  }
  EXPECT_EQ(CableMaxUsedCores(), 5);
  CableChangeList()[3].mark = 0;
  EXPECT_EQ(CableMaxUsedCores(), 3);
}

TEST_F(CableTypeChange, TheCheckFollowsTheCoreCountsAndTheOpticalKind) {
  CollectCablesOfType();
  struct Case {
    int partNumber, cores;
    bool optical;
    int checkState;
    bool w1, w4;
  } const cases[] = {
      {2, 0, false, 2, false, false},  // no target type yet: see below
      {2, 3, false, 3, true, false},   // fewer cores than the From type, W1's fit
      {2, 5, false, 1, true, true},
      {1, 3, false, 2, false, false},  // at least as many as the From type
      {0, 5, false, 2, false, false},  // exactly as many
      {0, 4, false, 3, true, false},
      {2, 8, true, 2, false, false},   // optical against electric
  };
  for (const Case& c : cases) {
    TypeChangeStateOf().partNumber = c.partNumber;
    std::memset(&CableChangeTo(), 0, sizeof(CableTypeChangeSide));
    if (c.cores) Target(c.cores, c.optical);
    std::string message;
    EXPECT_EQ(CableTypeChangeEvaluate(&message), c.checkState) << c.partNumber << " " << c.cores;
    EXPECT_EQ((CableChangeList()[1].state & 1) != 0, c.w1) << c.cores;
    EXPECT_EQ((CableChangeList()[3].state & 1) != 0, c.w4) << c.cores;
    EXPECT_EQ(CableChangeList()[0].state, 0);
    EXPECT_EQ(CableChangeList()[2].state, 0);
    const std::string refused("A kábel típus csere a beállított feltételek szerint nem lehetséges!"_cp.c_str());
    if (c.checkState == 1 || !c.cores) {
      EXPECT_EQ(message, "");
    } else if (c.checkState == 3) {
      EXPECT_NE(message.find("\n-6. W4"), std::string::npos) << message;
    } else {
      EXPECT_EQ(message, refused);
    }
  }
}

TEST_F(CableTypeChange, ALongRefusalListEndsWithAnEllipsis) {
  for (int i = 0; i < 40; ++i) Cable(5, 9, "", 6, 6, "Hosszu-kabeljel");
  CollectCablesOfType();
  Target(3);
  std::string message;
  EXPECT_EQ(CableTypeChangeEvaluate(&message), 3);
  EXPECT_LE(message.size(), 520u);
  EXPECT_EQ(message.substr(message.size() - 5), "\n-...");
}

TEST_F(CableTypeChange, OnlyMarkedChangeableCablesTakeTheNewType) {
  CollectCablesOfType();
  Target(3);
  CableTypeChangeEvaluate(nullptr);
  CableTypeChangeApply();
  const auto& e = CableEdits().entries;
  const CableRecord& w1 = e[1].current;
  EXPECT_EQ(w1.typeLevel1, 7);
  EXPECT_EQ(w1.typeLevel2, 11);
  EXPECT_EQ(std::string(w1.groupName), std::string("ÖLFLEX"_cp.c_str()));
  EXPECT_STREQ(w1.typeName, "3G1,5");
  EXPECT_STREQ(CableManufacturer(w1).Name, "Lapp");
  EXPECT_EQ(w1.coreCount, 3);
  EXPECT_EQ(std::string(w1.core[2].designation), std::string("zöld-3"_cp.c_str()));
  // The surplus core keeps its number but loses its name.
  EXPECT_STREQ(w1.core[3].designation, "");
  EXPECT_EQ(w1.core[1].inUse, 1);
  // Refused, other type, headings: unchanged.
  EXPECT_EQ(e[5].current.typeLevel1, 5);
  EXPECT_STREQ(e[5].current.core[3].designation, "4");
  EXPECT_EQ(e[2].current.typeLevel1, 5);
  EXPECT_EQ(e[0].current.typeLevel1, 5);
  EXPECT_EQ(e[4].current.typeLevel1, 5);

  // An unmarked cable keeps its type even when it could take the new one.
  Cable(5, 9, "", 2, 1, "W5");
  CableSideFromRecord(CableEdits().entries.back().current, CableChangeFrom());
  CollectCablesOfType();
  CableChangeList().back().mark = 0;
  CableTypeChangeEvaluate(nullptr);
  CableTypeChangeApply();
  EXPECT_EQ(CableEdits().entries.back().current.typeLevel1, 5);
}

// The dialog from the cable list editor's button: the To type preset from the project's
// change table, a cable unmarked through the list's Delete key, OK.
class CableTypeChangeDialog : public CableTypeChange {
 protected:
  void SetUp() override {
    CableTypeChange::SetUp();
    AutomationReset();
    resources_ = std::make_unique<WirographResources>(drive_);
    ASSERT_TRUE(resources_->loaded());
    std::filesystem::create_directories(drive_.Linux("Proj/P.All"));
    std::strcpy(FieldProject().projectFolder, "C:\\Proj\\");
    std::strcpy(FieldProject().projectName, "P");
  }
  void TearDown() override {
    resources_.reset();
    FieldProject() = FieldProjectState{};
    AutomationReset();
    CableTypeChange::TearDown();
  }
  std::string Table() {
    std::ifstream in(drive_.Linux("Proj/P.All/CableTypeChange.Csv"), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  TempDrive drive_;
  std::unique_ptr<WirographResources> resources_;
};

constexpr char kHeader[] =
    "FromManufacturer;FromType;FromConstruct;FromTypeId;FromConstructId;FromCore;"
    "ToManufacturer;ToType;ToConstruct;ToTypeId;ToConstructId;ToCore\r\n";

TEST_F(CableTypeChangeDialog, WithoutAStoredTargetOkStaysDisabled) {
  const int32_t result = [&] {
    AutomationAnswerDialog("AllCableTypeModificBox", [](HWND dialog, const char*, void*) {
      EXPECT_EQ(SendDlgItemMessageA(dialog, 1651, LVM_GETITEMCOUNT, 0, 0), 4);
      char text[40] = "";
      GetDlgItemTextA(dialog, 32111, text, sizeof text);
      EXPECT_STREQ(text, "Nincs tipusa");
      EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
      EXPECT_EQ(TypeChangeStateOf().checkState, 2);
      AutomationClick(dialog, IDCANCEL);
      return AUTOMATION_DIALOG_DONE;
    }, nullptr);
    return AllCableTypeChange(resources_->owner(), 1);
  }();
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(CableEdits().entries[1].current.typeLevel1, 5);
  EXPECT_EQ(Table(), "");
  // No cable there: nothing is opened.
  EXPECT_EQ(AllCableTypeChange(resources_->owner(), 0), 2);
  EXPECT_EQ(AllCableTypeChange(resources_->owner(), 99), 2);
}

TEST_F(CableTypeChangeDialog, TheStoredTargetGoesIntoTheMarkedCablesAndIsKept) {
  std::ofstream(drive_.Linux("Proj/P.All/CableTypeChange.Csv"), std::ios::binary)
      << kHeader << ";NYM-J;4x1,5;5;9;4;;NYY-J;5x1,5;6;10;5\r\n";
  AutomationAnswerDialog("AllCableTypeModificBox", [](HWND dialog, const char*, void*) {
    char text[40] = "";
    GetDlgItemTextA(dialog, 32111, text, sizeof text);
    EXPECT_STREQ(text, "NYY-J");
    EXPECT_EQ(TypeChangeStateOf().checkState, 1);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
    // W4, the last row, unmarked with the Delete key.
    HWND list = GetDlgItem(dialog, 1651);
    LVITEMA item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(list, LVM_SETITEMSTATE, 3, reinterpret_cast<LPARAM>(&item));
    NMLVKEYDOWN key{};
    key.hdr.hwndFrom = list;
    key.hdr.idFrom = 1651;
    key.hdr.code = LVN_KEYDOWN;
    key.wVKey = VK_DELETE;
    SendMessageA(dialog, WM_NOTIFY, 1651, reinterpret_cast<LPARAM>(&key));
    EXPECT_EQ(CableChangeList()[3].mark, 0);
    char cores[16] = "";
    GetDlgItemTextA(dialog, 32203, cores, sizeof cores);
    EXPECT_STREQ(cores, "3");
    // The new type's cores, one row each.
    AutomationAnswerDialog("CableCoreBox", [](HWND box, const char*, void*) {
      EXPECT_EQ(SendDlgItemMessageA(box, 22026, LVM_GETITEMCOUNT, 0, 0), 5);
      AutomationClick(box, IDOK);
      return AUTOMATION_DIALOG_DONE;
    }, nullptr);
    AutomationClick(dialog, 32104);
    EXPECT_GE(AutomationLogFind(AUTOMATION_DIALOG, "CableCoreBox", 0), 0);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  EXPECT_EQ(AllCableTypeChange(resources_->owner(), 1), IDOK);
  const auto& e = CableEdits().entries;
  EXPECT_EQ(e[1].current.typeLevel1, 6);
  EXPECT_EQ(e[1].current.typeLevel2, 10);
  EXPECT_STREQ(e[1].current.groupName, "NYY-J");
  EXPECT_EQ(e[1].current.coreCount, 5);
  EXPECT_EQ(e[5].current.typeLevel1, 5) << "unmarked";
  EXPECT_TRUE(CableChangeList().empty());
  EXPECT_EQ(Table(), std::string(kHeader) + ";NYM-J;4x1,5;5;9;4;;NYY-J;5x1,5;6;10;5\r\n");
}

// A cable row of the change list shows the cable as the cable list does: its number in
// the field's numbering, the R mark and the letter code.
TEST_F(CableTypeChange, ACableRowShowsTheCablesNumberAndMarks) {
  CollectCablesOfType();
  CableEditEntry& e = CableEdits().entries[1];
  e.listMark = 1;
  e.sign = 3;
  e.signFixed = 1;
  std::string cells[18];
  CableChangeRowTexts(CableChangeList()[1], cells);
  EXPECT_EQ(cells[1], std::to_string(CableEntryNumber(e)) + ".");
  EXPECT_EQ(cells[2], "R");
  EXPECT_EQ(cells[3], "W1");
  EXPECT_EQ(cells[6], CableSignLetter(3, 1));
  EXPECT_EQ(cells[14], "") << "not optical";
  EXPECT_EQ(cells[17], "3");
  // Without the mark the column stays empty.
  e.listMark = 0;
  CableChangeRowTexts(CableChangeList()[1], cells);
  EXPECT_EQ(cells[2], "");
}

// A target of a manufacturer's catalogue offers that catalogue's data sheet, with its
// tip; the From type of the general catalogue does not.
TEST_F(CableTypeChangeDialog, OnlyAManufacturersTypeOffersItsDataSheet) {
  std::ofstream(drive_.Linux("Proj/P.All/CableTypeChange.Csv"), std::ios::binary)
      << kHeader << ";NYM-J;4x1,5;5;9;4;Lapp;NYY-J;5x1,5;6;10;5\r\n";
  AutomationAnswerDialog("AllCableTypeModificBox", [](HWND dialog, const char*, void*) {
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 4103)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 4104)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, 4108)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, 4109)));
    // The data sheet button has its tip under the mouse.
    const int32_t tipsWere = GetToolTipState();
    SetToolTipState(1);
    SendMessageA(dialog, WM_SETCURSOR, reinterpret_cast<WPARAM>(GetDlgItem(dialog, 4108)),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_GT(AutomationTimerInterval(dialog, TOOLTIP_TIMER), 0u);
    SetToolTipState(tipsWere);
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  EXPECT_EQ(AllCableTypeChange(resources_->owner(), 1), IDCANCEL);
}

// The stored target completed from the project's cable catalogue: the cables take the
// catalogue construction's core names, not the empty ones of the table.
class CableTargetFromCatalogue : public CableTypeChangeDialog {
 protected:
  void SetUp() override {
    CableTypeChangeDialog::SetUp();
    namespace fs = std::filesystem;
    fs::create_directories(drive_.Linux("TarvoWin32/Data"));
    fs::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/SegbaseRc.dll",
                  drive_.Linux("TarvoWin32/SegbaseRc.dll"));
    ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
    // Group 6 "NYY-J" with construction 10 "5x1,5" of five named cores.
    const int16_t levels[5] = {8, 128, 8192, 0, 0};
    Catalogues().requestKind = kCatalogueCables;
    ASSERT_EQ(MsfDataBaseCreate(8, "C:\\TarvoWin32\\Data\\", "Kabelek", levels,
                                "KabelDataBase for TarvoCAD VOLMARK V9.3"),
              0);
    ASSERT_EQ(DataBaseSetSegmens(8, 1, 6, 3), 0);
    ASSERT_EQ(DataBaseNameWrite(8, 1, 6, "NYY-J"), 0);
    ASSERT_EQ(DataBaseSetSegmens(8, 2, 10, 2), 0);
    ASSERT_EQ(DataBaseNameWrite(8, 2, 10, "5x1,5"), 0);
    CableTypeRecord record{};
    std::memcpy(record.version, "V10.0", 6);
    record.coreCount = 5;
    for (int i = 0; i < 5; ++i) std::snprintf(record.core[i][0], 16, "%s", kNames[i]);
    ASSERT_GE(DataBaseSegmensWrite(8, 2, 10, 1, &record, sizeof record), 0);
    DataBaseUnitClose(8);
  }
  void TearDown() override {
    DataBaseStop();
    CableTypeChangeDialog::TearDown();
  }
  static constexpr const char* kNames[5] = {"fekete", "barna", "szurke", "kek", "zold-sarga"};
};

TEST_F(CableTargetFromCatalogue, TheCablesTakeTheCatalogueCoreNames) {
  std::ofstream(drive_.Linux("Proj/P.All/CableTypeChange.Csv"), std::ios::binary)
      << kHeader << ";NYM-J;4x1,5;5;9;4;;NYY-J;5x1,5;6;10;5\r\n";
  AutomationAnswerDialog("AllCableTypeModificBox", [](HWND dialog, const char*, void*) {
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  ASSERT_EQ(AllCableTypeChange(resources_->owner(), 1), IDOK);
  const CableRecord& changed = CableEdits().entries[1].current;
  EXPECT_EQ(changed.typeLevel2, 10);
  ASSERT_EQ(changed.coreCount, 5);
  for (int i = 0; i < 5; ++i) EXPECT_STREQ(changed.core[i].designation, kNames[i]) << i;
}

}  // namespace
