// The list of all cable constructions: the rows a catalogue gives, the filters, and a
// pick through "ListasKabelKivalasztas_Box" whose rows a worker loads, answered as a user
// would; a caller's core count opens the list for one call and narrows its rows.
#include "list_dialog_fixture.h"
#include "cable_catalogue_writer.h"

#include "cables/catpicker_cable_list.h"
#include "dialogs/catpicker_binding.h"
#include "optical_data.h"
#include "win32_automation.h"

using namespace modulekit;

using namespace catpicker_test;

namespace {

constexpr char kCentralFolder[] = "C:\\Kozponti\\";

struct Seen {
  std::vector<std::string> rows;
  int pick = -1;
  bool opticalBox = false;       // open the optical data box after the pick
  std::string coresShown;        // 32105
  bool coresBoxShown = false;    // 32109 visible
  bool okAfterPick = false;
  std::vector<std::string> cores;  // the core list after the pick
  std::string coreNumber, coreName, code, fibre;
  std::vector<std::string> opticalFields;
  std::vector<int> fieldLefts, columnLefts;  // the fields under the columns, the columns
};
Seen g_seen;

// The left edges of the fields 32101-32105 in the dialog and of the list's columns there.
void FieldsMeasure(HWND dialog) {
  HWND list = GetDlgItem(dialog, 1651);
  RECT rect{};
  GetWindowRect(list, &rect);
  POINT origin{rect.left, rect.top};
  ScreenToClient(dialog, &origin);
  int left = origin.x;
  for (int c = 0; c < 5; ++c) {
    g_seen.columnLefts.push_back(left);
    left += static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, c, 0));
    GetWindowRect(GetDlgItem(dialog, 32101 + c), &rect);
    POINT at{rect.left, rect.top};
    ScreenToClient(dialog, &at);
    g_seen.fieldLefts.push_back(at.x);
  }
}

std::string Text(HWND dialog, int id) {
  char text[96] = {};
  AutomationGetText(dialog, id, text, sizeof text);
  return text;  // the automation answers in UTF-8
}

class CableListTest : public ListDialogTest {
 protected:
  void SetUp() override {
    g_seen = Seen{};
    ListSetUp("ListasKabelKivalasztas_Box", [](HWND dialog, const char*, void*) {
      ListLoadWait(CableListLoading);
      g_seen.rows = ListRowsRead(dialog, 5);
      g_seen.coresShown = Text(dialog, 32105);
      g_seen.coresBoxShown = IsWindowVisible(GetDlgItem(dialog, 32109)) != FALSE;
      FieldsMeasure(dialog);
      if (g_seen.pick >= 0) {
        EXPECT_TRUE(AutomationSelect(dialog, 1651, g_seen.pick));
        g_seen.okAfterPick = IsWindowEnabled(GetDlgItem(dialog, IDOK)) != FALSE;
        HWND cores = GetDlgItem(dialog, 1681);
        const int count = static_cast<int>(SendMessageA(cores, LVM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
          char number[16] = {}, name[40] = {};
          ListView_GetItemText(cores, i, 0, number, sizeof number);
          ListView_GetItemText(cores, i, 1, name, sizeof name);
          g_seen.cores.push_back(std::string(number) + "|" + name);
        }
        g_seen.coreNumber = Text(dialog, 32121);
        g_seen.coreName = Text(dialog, 32122);
        g_seen.code = Text(dialog, 1221);
        g_seen.fibre = Text(dialog, 2105);
        if (g_seen.opticalBox) AutomationClick(dialog, 2101);
      }
      AutomationClick(dialog, g_seen.pick >= 0 ? IDOK : IDCANCEL);
      return AUTOMATION_DIALOG_DONE;
    });
    AutomationAnswerDialog("OpticalNetworksCableBox", [](HWND box, const char*, void*) {
      for (int id : {32101, 32102, 32103, 32111, 32121}) g_seen.opticalFields.push_back(Text(box, id));
      AutomationClick(box, IDOK);
      return AUTOMATION_DIALOG_DONE;
    }, nullptr);
    CableCatalogueWriter().Write(kCentralFolder);
  }
  void TearDown() override {
    AutomationAnswerDialog("OpticalNetworksCableBox", nullptr, nullptr);
    ListDialogTest::TearDown();
  }
  // The exported entry's arguments: `cores` the caller's count; the kind's list mode is
  // the user's preference.
  int32_t Pick(int32_t listMode, int32_t cores, int32_t flags, CableResult* result) {
    EXPECT_EQ(Bind(records_.host.get(), records_.ell.get()), 1);
    records_.table->Kind[kKindCables].Select = listMode;
    return CableSelect(nullptr, 0, cores, kFlagCentral | flags, nullptr, result);
  }
  // An optical record on the type "NYY-J": one fibre, 2000 m at 0.4 dB/km.
  static void OpticalWrite() {
    ASSERT_GE(MsfDataBaseOpen(kOwnUnit, kCentralFolder, kCableCatalogueType, kCableBase, kCableIdentification, 1), 0);
    CableOpticalRecord optical{};
    optical.FiberCode = 1 | (1 << 16);
    optical.WaveCode = 1;
    const double distance = 2000.0, attenuation = 0.4;
    std::memcpy(optical.CableData, &distance, sizeof distance);
    std::memcpy(optical.CableData + 8, &attenuation, sizeof attenuation);
    ASSERT_EQ(SaveCableOpticalData(kOwnUnit, 1, optical), 1);
    DataBaseUnitClose(kOwnUnit);
  }
};

TEST_F(CableListTest, CatalogueGivesOneRowPerConstructionAndPerTypeWithoutOne) {
  ASSERT_GE(MsfDataBaseOpen(kOwnUnit, kCentralFolder, kCableCatalogueType, kCableBase, kCableIdentification, 0), 0);
  std::vector<CableRow> rows;
  CableRowsBuild(kOwnUnit, &rows);
  DataBaseUnitClose(kOwnUnit);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].construction, 5);
  EXPECT_EQ(rows[0].cores, 3);
  EXPECT_EQ(rows[1].cores, 4);
  EXPECT_EQ(rows[2].type, 2);
  EXPECT_EQ(rows[2].construction, -1) << "a type without constructions is one row";

  CableRow optical = rows[1];
  optical.optical = 1;
  rows.push_back(optical);
  struct Case {
    const char* what;
    CableListFilters filters;
    bool caseExact;
    std::vector<int> passing;  // indexes of rows
  };
  auto filters = [](auto set) {
    CableListFilters f;
    set(f);
    return f;
  };
  const Case cases[] = {
      {"no filter", {}, false, {0, 1, 2, 3}},
      {"exactly 4 cores", filters([](CableListFilters& f) { f.cores = 4; }), false, {1, 3}},
      {"at least 3 cores", filters([](CableListFilters& f) { f.cores = 3, f.coresAtLeast = true; }), false, {0, 1, 3}},
      {"type text, case folded", filters([](CableListFilters& f) { f.typeOn = true, std::strcpy(f.type, "nyy"); }),
       false, {0, 1, 3}},
      {"type text, case kept", filters([](CableListFilters& f) { f.typeOn = true, std::strcpy(f.type, "nyy"); }), true,
       {}},
      {"construction text", filters([](CableListFilters& f) { f.constructionOn = true, std::strcpy(f.construction, "4x"); }),
       false, {1, 3}},
      {"construction filter without text",
       filters([](CableListFilters& f) { f.constructionOn = true; }), false, {0, 1, 2, 3}},
      {"optical only", filters([](CableListFilters& f) { f.opticalOn = true; }), false, {3}},
  };
  for (const Case& c : cases) {
    std::vector<int> passing;
    for (size_t i = 0; i < rows.size(); ++i)
      if (CableRowPasses(rows[i], c.filters, c.caseExact)) passing.push_back(static_cast<int>(i));
    EXPECT_EQ(passing, c.passing) << c.what;
  }
}

TEST_F(CableListTest, APickedRowGivesItsCoresAndIsTakenWithTheState) {
  g_seen.pick = 1;
  CableResult result;
  ASSERT_EQ(Pick(1, 0, 0, &result), 1);
  EXPECT_EQ(g_seen.rows, (std::vector<std::string>{"<Központi>|NYY-J||3x2,5|3", "<Központi>|NYY-J||4x10|4",
                                                   "<Központi>|Tartalek|||"}));
  EXPECT_FALSE(g_seen.coresBoxShown) << "no core count was asked for";
  // The fields stand under their columns, from the first row's left edge on.
  ASSERT_EQ(g_seen.fieldLefts.size(), 5u);
  for (size_t c = 1; c < 5; ++c)
    EXPECT_EQ(g_seen.fieldLefts[c] - g_seen.fieldLefts[0], g_seen.columnLefts[c] - g_seen.columnLefts[0]) << c;
  EXPECT_NEAR(g_seen.fieldLefts[0], g_seen.columnLefts[0], 4) << "inside the list's frame";
  EXPECT_EQ(g_seen.cores, (std::vector<std::string>{"1.|L1", "2.|L2", "3.|L3", "4.|N"}));
  EXPECT_EQ(g_seen.coreNumber, "1.");
  EXPECT_EQ(g_seen.coreName, "L1");
  EXPECT_EQ(g_seen.code, "NYY-410");
  EXPECT_EQ(result.type, 1);
  EXPECT_EQ(result.construction, 6);
  EXPECT_EQ(result.cores, 4);
  EXPECT_STREQ(result.constructionName, "4x10");
  EXPECT_STREQ(result.coreNames[3], "N");
  EXPECT_EQ(records_.table->Kind[kKindCables].Select, 1);

  // The taken construction is the state of the central catalogue the next list starts
  // from.
  CableSelectionState state{};
  ASSERT_GT(LoadDataState("C:\\Kozponti\\Kabelek.Sta", &state, sizeof state), 0);
  EXPECT_EQ(state.construction, 6);
}

TEST_F(CableListTest, ATypeWithoutConstructionsCannotBeTaken) {
  g_seen.pick = 2;
  CableResult result;
  EXPECT_EQ(Pick(1, 0, 0, &result), 0);
  EXPECT_FALSE(g_seen.okAfterPick);
  EXPECT_TRUE(g_seen.cores.empty());
  EXPECT_EQ(result.construction, -1);
}

TEST_F(CableListTest, ACallersCoreCountOpensTheListOnceAndKeepsOnlyItsConstructions) {
  struct Case {
    int32_t flags;
    const char* shown;
    size_t rows;
  };
  for (const Case& c : {Case{0, "4", 1}, Case{kFlagCoresAtLeast, "4->", 1}, Case{0, "3", 1}}) {
    g_seen = Seen{};
    g_seen.pick = 0;
    // Each call starts without a remembered construction, so that its pick is a change.
    DeleteFileA("C:\\Kozponti\\Kabelek.Sta");
    CableResult result;
    const int32_t cores = c.shown[0] - '0';
    ASSERT_EQ(Pick(0, cores, c.flags, &result), 1) << c.shown;
    EXPECT_EQ(g_seen.rows.size(), c.rows) << c.shown;
    EXPECT_TRUE(g_seen.coresBoxShown);
    EXPECT_EQ(g_seen.coresShown, c.shown);
    EXPECT_EQ(result.cores, cores);
    EXPECT_EQ(records_.table->Kind[kKindCables].Select, 0) << "the tree stays the user's choice";
  }
}

TEST_F(CableListTest, AnOpticalTypeShowsItsFibreAndItsOpticalData) {
  // The optical tables of the shell as the optical database loads them, here empty.
  auto tables = std::make_unique<OpticalTables>();
  Ell* shell = GetEllRecord();
  uint8_t* const kept = shell->OpticalTables;
  shell->OpticalTables = reinterpret_cast<uint8_t*>(tables.get());
  OpticalWrite();
  g_seen.pick = 0;
  g_seen.opticalBox = true;
  CableResult result;
  ASSERT_EQ(Pick(1, 0, 0, &result), 1);
  EXPECT_EQ(g_seen.rows[0], "<Központi>|NYY-J|'Optikai'|3x2,5|3");
  EXPECT_NE(g_seen.fibre, "-");
  ASSERT_EQ(g_seen.opticalFields.size(), 5u);
  EXPECT_EQ(g_seen.opticalFields[3], "2000.0 [m]");
  EXPECT_EQ(g_seen.opticalFields[4], "0.4 [dB/km]");
  EXPECT_EQ(result.optical.FiberCode, 1 | (1 << 16));
  shell->OpticalTables = kept;
}

}  // namespace
