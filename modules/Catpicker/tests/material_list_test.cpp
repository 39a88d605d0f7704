// The list of all materials: the rows a catalogue gives, the filters, and a pick through
// "ListasAnyagKivalasztas_Box" whose rows a worker loads, answered as a user would.
#include "list_dialog_fixture.h"
#include "material_catalogue_writer.h"

#include <cstdlib>
#include <filesystem>

#include "dialogs/catpicker_binding.h"
#include "frame/worker.h"
#include "materials/material_list.h"
#include "segbase_sequence_lock.h"
#include "win32_automation.h"

using namespace modulekit;

using namespace catpicker_test;

namespace {

struct Seen {
  std::vector<std::string> rows;
  int pick = -1;
  std::string code;
  bool sequenceHeld = false;  // the test holds the shell's Segbase sequence lock
  bool loadingWhileHeld = false;
  size_t rowsWhileHeld = 0;
  size_t workersKept = 0;  // once the rows are in
};
Seen g_seen;

class MaterialListTest : public ListDialogTest {
 protected:
  void SetUp() override {
    g_seen = Seen{};
    ListSetUp("ListasAnyagKivalasztas_Box", [](HWND dialog, const char*, void*) {
      // The rows come from the worker: wait for it, answering what it sends meanwhile.
      MSG message;
      if (g_seen.sequenceHeld) {
        for (int i = 0; i < 200; ++i) {
          while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
          Sleep(1);
        }
        g_seen.loadingWhileHeld = MaterialListLoading();
        g_seen.rowsWhileHeld = ListRowsRead(dialog, 6).size();
        g_seen.sequenceHeld = false;
        SegbaseSequenceLeave();
      }
      ListLoadWait(MaterialListLoading);
      g_seen.workersKept = Worker().started.size();
      g_seen.rows = ListRowsRead(dialog, 6);
      if (g_seen.pick >= 0) {
        EXPECT_TRUE(AutomationSelect(dialog, 1651, g_seen.pick));
        char text[32] = {};
        AutomationGetText(dialog, 1221, text, sizeof text);
        g_seen.code = text;
      }
      AutomationClick(dialog, g_seen.pick >= 0 ? IDOK : IDCANCEL);
      return AUTOMATION_DIALOG_DONE;
    });
  }
  int32_t Select(int32_t property, MaterialResult* result) {
    EXPECT_EQ(Bind(records_.host.get(), records_.ell.get()), 1);
    records_.table->Kind[kKindMaterials].Select = 1;
    return MaterialSelect(nullptr, 0, kFlagCentral, nullptr, property, result);
  }
};

TEST_F(MaterialListTest, CatalogueGivesOneRowPerMaterialAndPerChildlessGroup) {
  CatalogueWriter().Write(true);
  ASSERT_GE(MsfDataBaseOpen(kOwnUnit, kCentral, kMaterialCatalogueType, kMaterialBase, kMaterialIdentification, 0), 0);
  std::vector<MaterialRow> rows;
  MaterialRowsBuild(kOwnUnit, &rows);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].group, 1);
  EXPECT_EQ(rows[0].subgroup, -1) << "a group without subgroups is one row";
  EXPECT_EQ(rows[1].material, 11);
  EXPECT_STREQ(rows[1].code, "TSZ-M20");
  EXPECT_EQ(rows[1].property, 3);
  EXPECT_EQ(rows[2].materialLife, 4);
  EXPECT_EQ(rows[3].property, 1);

  struct Case {
    int32_t property;
    const char* material;
    bool exact;
    std::vector<bool> passes;
  };
  for (const Case& c : {Case{1, "", false, {false, true, true, true}}, Case{4, "", false, {false, true, true, false}},
                        Case{0, "m25", false, {false, false, true, false}},
                        Case{0, "m25", true, {false, false, false, false}}}) {
    MaterialListFilters filters;
    filters.property = c.property;
    filters.materialOn = true;
    std::strcpy(filters.material, cp1250::FromUtf8(c.material).c_str());
    for (size_t i = 0; i < rows.size(); ++i)
      EXPECT_EQ(MaterialRowPasses(rows[i], filters, c.exact), c.passes[i]) << c.property << c.material << i;
  }
  MaterialListFilters empty;
  empty.subgroupOn = empty.materialOn = empty.codeOn = true;
  EXPECT_TRUE(MaterialRowPasses(rows[0], empty, false)) << "a filter switched on without text filters nothing";
}

TEST_F(MaterialListTest, PickedRowIsTakenWithItsCodeAndStateFile) {
  CatalogueWriter().Write(true);
  g_seen.pick = 3;
  MaterialResult result;
  ASSERT_EQ(Select(0, &result), 1);
  ASSERT_EQ(g_seen.rows.size(), 4u);
  EXPECT_EQ(g_seen.rows[0], "<Központi>|Kötőelemek||||");
  EXPECT_EQ(g_seen.rows[1], "<Központi>|Kábelbevezetők|Tömszelencék|M20 tömszelence|TSZ-M20|<1679>");
  EXPECT_EQ(g_seen.code, "KVE-4");
  EXPECT_EQ(result.material, 13);
  EXPECT_EQ(result.subgroup, 5);
  EXPECT_STREQ(result.code, "KVE-4");
  EXPECT_GE(DataBaseCheck(kOwnUnit, 3, 13), 0) << "the catalogue stays open for the caller";
  MaterialSelectionState state{};
  ASSERT_EQ(LoadDataState("C:\\Kozponti\\Anyagok.Sta", &state, sizeof state), 1);
  EXPECT_EQ(+state.material, 13);
  // While the worker gathered the rows the picker's busy clip played without end over
  // control 1842; it stopped once the rows were in.
  const int open = AutomationLogFind(AUTOMATION_ANIMATION, "open", 0);
  ASSERT_GE(open, 0);
  AutomationEvent e{};
  AutomationLogGet(open, &e);
  EXPECT_STREQ(e.name, "#1001");
  const int play = AutomationLogFind(AUTOMATION_ANIMATION, "play", open);
  ASSERT_GT(play, open);
  AutomationLogGet(play, &e);
  EXPECT_EQ(e.flags, static_cast<UINT>(-1));
  EXPECT_GT(AutomationLogFind(AUTOMATION_ANIMATION, "stop", play), play);
}

// The worker posts its end before it has returned, and the picker's caller may free the
// picker once the run is over: the worker is kept while the list runs and waited for
// before the run returns.
TEST_F(MaterialListTest, TheListsWorkerIsWaitedForBeforeTheRunReturns) {
  CatalogueWriter().Write(true);
  MaterialResult result;
  EXPECT_EQ(Select(0, &result), 0);  // "Eldob"
  ASSERT_EQ(g_seen.rows.size(), 4u);
  EXPECT_GE(g_seen.workersKept, 1u);
  EXPECT_TRUE(Worker().started.empty());
}

// The worker reads the catalogue as one Segbase sequence under the shell's lock: while
// another thread holds a sequence, it waits and lists nothing; then it lists the rows.
TEST_F(MaterialListTest, TheWorkerWaitsForASegbaseSequenceOfAnotherThread) {
  CatalogueWriter().Write(true);
  SegbaseSequenceEnter();
  g_seen.sequenceHeld = true;
  MaterialResult result;
  EXPECT_EQ(Select(0, &result), 0);
  if (g_seen.sequenceHeld) SegbaseSequenceLeave();  // the list never came up
  EXPECT_TRUE(g_seen.loadingWhileHeld);
  EXPECT_EQ(g_seen.rowsWhileHeld, 0u);
  EXPECT_EQ(g_seen.rows.size(), 4u);
}

TEST(BusyClip, ShippedClipIsWhatItsGeneratorWrites) {
  const std::string dir = std::string(CATPICKER_RESOURCES);
  const std::string command = "/usr/bin/python3 " + dir + "/make_busy_animation.py --check " + dir +
                              "/animations/Kereses.avi > /dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0);
}

TEST_F(MaterialListTest, RequiredPropertyPresetsTheFilterAndCancelTakesNothing) {
  CatalogueWriter().Write(true);
  MaterialResult result;
  EXPECT_EQ(Select(1, &result), 0);
  EXPECT_EQ(g_seen.rows, (std::vector<std::string>{"<Központi>|Kábelbevezetők|Tömszelencék|Kábelvégelzáró|KVE-4|<1677>"}));
  EXPECT_EQ(result.material, -1);
  EXPECT_LT(DataBaseCheck(kOwnUnit, 3, 13), 0) << "a cancelled list closes what it opened";
}

// The tree dialog's list radio opens the list, and the switch is kept for the kind.
TEST_F(MaterialListTest, TheTreesListRadioOpensTheList) {
  CatalogueWriter().Write(true);
  AutomationAnswerDialog("EgyebAnyagBox", [](HWND dialog, const char*, void*) {
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, 32232)));
    AutomationClick(dialog, 32232);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  g_seen.pick = 2;
  EXPECT_EQ(Bind(records_.host.get(), records_.ell.get()), 1);
  records_.table->Kind[kKindMaterials].Select = 0;
  MaterialResult result;
  ASSERT_EQ(MaterialSelect(nullptr, 0, kFlagCentral, nullptr, 0, &result), 1);
  AutomationAnswerDialog("EgyebAnyagBox", nullptr, nullptr);
  EXPECT_EQ(result.material, 12);
  EXPECT_EQ(+records_.table->Kind[kKindMaterials].Select, 1);
}

}  // namespace
