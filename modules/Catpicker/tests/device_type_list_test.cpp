// The list of all device types: the rows a catalogue gives, the row tests, and a pick
// through "ListasKeszulekSelectBox" answered as a user would.
#include "list_dialog_fixture.h"
#include "device_catalogue_writer.h"

#include <filesystem>

#include "dialogs/catpicker_binding.h"
#include "devicetypes/device_type_list.h"
#include "dialogs/list_sources.h"
#include "record_api.h"
#include "win32_automation.h"

using namespace modulekit;

using namespace catpicker_test;

namespace {

struct Seen {
  std::vector<std::string> rows;
  bool okBeforePick = true;
  std::string nominalTitle, typeFilterShown;  // after the build, before a pick
  int pick = -1;
  std::string sourceShown, value1;
};
Seen g_seen;

class DeviceTypeListTest : public ListDialogTest {
 protected:
  void SetUp() override {
    g_seen = Seen{};
    ListSetUp("ListasKeszulekSelectBox", [](HWND dialog, const char*, void*) {
      MSG message;
      while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
      g_seen.rows = ListRowsRead(dialog, 5);
      g_seen.okBeforePick = IsWindowEnabled(GetDlgItem(dialog, IDOK));
      char title[32] = {};
      LVCOLUMNA column{};
      column.mask = LVCF_TEXT;
      column.pszText = title;
      column.cchTextMax = sizeof title;
      SendDlgItemMessageA(dialog, 1652, LVM_GETCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
      g_seen.nominalTitle = title;
      AutomationGetText(dialog, 32124, title, sizeof title);
      g_seen.typeFilterShown = title;
      if (g_seen.pick >= 0) {
        EXPECT_TRUE(AutomationSelect(dialog, 1651, g_seen.pick));
        char text[64] = {};
        AutomationGetText(dialog, 32120, text, sizeof text);
        g_seen.sourceShown = text;
        AutomationGetText(dialog, 1653, text, sizeof text);
        g_seen.value1 = text;
      }
      AutomationClick(dialog, g_seen.pick >= 0 ? IDOK : IDCANCEL);
      return AUTOMATION_DIALOG_DONE;
    });
  }
  int32_t Select(int32_t* type, int32_t* nominal) {
    EXPECT_EQ(Bind(records_.host.get(), records_.ell.get()), 1);
    records_.table->Kind[kKindDevices].Select = 1;
    int32_t terminal = 0;
    return DeviceTypePick(nullptr, nullptr, -1, type, nominal, &terminal, kFlagCentral, nullptr);
  }
};

TEST_F(DeviceTypeListTest, CatalogueGivesOneRowPerTypeAndPerChildlessLevel) {
  CatalogueWriter().Write();
  ASSERT_GE(MsfDataBaseOpen(kOwnUnit, kCentral, kDeviceCatalogueType, kDeviceBase, kDeviceIdentification, 0), 0);
  DeviceTypeFilters filters;
  filters.symbol = 15;
  DeviceSelectionState remembered{};
  DeviceStateReset(&remembered);
  remembered.type = 300;
  remembered.nominal = 901;
  std::vector<DeviceTypeRow> rows;
  DeviceTypeRowsBuild(kOwnUnit, filters, remembered, &rows);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].type, 300);
  EXPECT_EQ(rows[0].nominal, 901) << "the source's remembered row of its remembered type";
  EXPECT_EQ(+rows[0].symbolCount, 1);
  EXPECT_EQ(+rows[0].symbols[0], 15);
  EXPECT_EQ(rows[1].type, 301);
  EXPECT_EQ(rows[1].nominal, -1);
  EXPECT_EQ(rows[2].device, 42);
  EXPECT_EQ(rows[2].type, -1) << "a device without types is listed once";
  EXPECT_EQ(cp1250::ToUtf8(rows[3].deviceName), "Relé");
  records_.ell->KeepRunning = 0;
  DeviceTypeRowsBuild(kOwnUnit, filters, remembered, &rows);
  EXPECT_TRUE(rows.empty()) << "a cleared keep-running word stops the walk";
}

TEST_F(DeviceTypeListTest, RowTestsApplyTheTextSymbolAndPointFilters) {
  DeviceTypeRow row{};
  row.device = 40;
  row.type = 300;
  std::strcpy(row.deviceName, "NZM2");
  std::strcpy(row.typeName, "NZMN2-A100");
  row.symbolCount = 1;
  row.symbols[0] = 15;
  row.pointCount = 3;
  struct Case {
    const char* device;
    const char* type;
    bool exact;
    int32_t symbol;
    bool passes;
  };
  for (const Case& c : {Case{"nzm", "", false, -1, true}, Case{"nzm", "", true, -1, false},
                        Case{"", "A125", false, -1, false}, Case{"", "", false, 15, true},
                        Case{"", "", false, 16, false}, Case{"", "", false, 0, true}}) {
    TypeListFilters texts;
    std::strcpy(texts.device, c.device);
    std::strcpy(texts.type, c.type);
    texts.deviceOn = texts.typeOn = true;
    DeviceTypeFilters filters;
    filters.symbol = c.symbol;
    filters.symbolFilter = c.symbol >= 0;
    EXPECT_EQ(DeviceTypeRowPasses(row, texts, filters, false, c.exact), c.passes)
        << c.device << "/" << c.type << "/" << c.symbol;
  }
  DeviceTypeFilters points;
  points.symbol = 0;
  points.symbolFilter = true;
  row.pointCount = 0;
  EXPECT_FALSE(DeviceTypeRowPasses(row, TypeListFilters{}, points, false, false)) << "symbol 0 wants connection points";
  int32_t slot = 0, index = 0;
  EXPECT_TRUE(SourceRowItemSplit(SourceRowItem(50, 32767), &slot, &index));
  EXPECT_EQ(slot, 50);
  EXPECT_EQ(index, 32767);
}

TEST_F(DeviceTypeListTest, PickedRowIsReturnedAndItsCatalogueStaysOpen) {
  CatalogueWriter().Write();
  g_seen.pick = 1;
  int32_t type = 0, nominal = 0;
  ASSERT_EQ(Select(&type, &nominal), 1);
  ASSERT_EQ(g_seen.rows.size(), 4u);
  EXPECT_EQ(g_seen.rows[0], "<Központi>|Megszakítók|Kompakt megszakítók|NZM2|NZMN2-A100");
  EXPECT_EQ(g_seen.rows[2], "<Központi>|Relék|Segédrelék|Üres|") << "the row stops after the device";
  EXPECT_FALSE(g_seen.okBeforePick) << "nothing picked yet";
  EXPECT_EQ(g_seen.nominalTitle, "-------------");
  EXPECT_EQ(g_seen.typeFilterShown, "Nincs elnevezve...");
  EXPECT_GE(AutomationLogFind(AUTOMATION_ANIMATION, "1001", 0), 0) << "the busy animation plays while the list is built";
  EXPECT_EQ(g_seen.sourceShown, "<Központi>");
  EXPECT_EQ(type, 301);
  EXPECT_EQ(nominal, -1) << "type 301 has no nominal rows";
  EXPECT_GE(DataBaseCheck(kOwnUnit, 3, 301), 0) << "the chosen catalogue stays open on unit 12 for the caller";
  DeviceSelectionState state{};
  ASSERT_EQ(LoadDataState("C:\\Kozponti\\Keszulek.Sta", &state, sizeof state), 1);
  EXPECT_EQ(+state.type, 301);
}

TEST_F(DeviceTypeListTest, CancelClosesTheCatalogueAndReturnsNothing) {
  CatalogueWriter().Write();
  int32_t type = 300, nominal = 900;
  EXPECT_EQ(Select(&type, &nominal), 0);
  EXPECT_EQ(type, -1);
  EXPECT_LT(DataBaseCheck(kOwnUnit, 3, 300), 0);
  EXPECT_FALSE(std::filesystem::exists(drive_.Linux("Kozponti/Keszulek.Sta")));
}

// The type change looks for its replacement in the list of all types, whatever the
// user's own view, and gives that view back afterwards.
TEST_F(DeviceTypeListTest, TypeChangeLooksForAReplacementAndGivesTheViewBack) {
  CatalogueWriter().Write();
  TypeChangeCriteria criteria{};
  criteria.countMode = 0;
  criteria.symbolCount = 1;
  criteria.positions = 1;
  criteria.wanted[0] = 16;
  records_.table->Kind[kKindDevices].Select = 0;
  g_seen.pick = 0;
  int32_t type = 0, nominal = 0;
  EXPECT_EQ(Bind(records_.host.get(), records_.ell.get()), 1);
  ASSERT_EQ(DeviceTypeReplacementPick(nullptr, kFlagCentral, nullptr, &type, &nominal, criteria), 1);
  EXPECT_EQ(g_seen.rows, std::vector<std::string>{"<Központi>|Megszakítók|Kompakt megszakítók|NZM2|NZMN2-A125"});
  EXPECT_EQ(type, 301);
  EXPECT_EQ(+records_.table->Kind[kKindDevices].Select, 0);
}

// "Az utóljára kiválasztott elem" in the all-sources mode: after a row of the maker's
// catalogue was picked, the central catalogue the last selection came from is the one
// source again, in the combo and in the rows; the rebuild empties the nominal list.
TEST_F(DeviceTypeListTest, TheLastSelectionRadioListsTheRememberedSourceOnly) {
  constexpr int32_t kMakerUnit = 21;
  CatalogueWriter().Write();
  DataBaseUnitClose(kOwnUnit);
  std::filesystem::create_directories(drive_.Linux("Gyartoi"));
  std::filesystem::copy(drive_.Linux("Kozponti"), drive_.Linux("Gyartoi"));
  ASSERT_GE(MsfDataBaseOpen(kMakerUnit, "C:\\Gyartoi\\", kDeviceCatalogueType, kDeviceBase, kDeviceIdentification, 0),
            0);
  records_.Manufacturer(kKindDevices, 0, "ABB", kMakerUnit);
  Shell().manufacturerReopen = [](HWND, int32_t, int32_t, int32_t*) { return kMakerUnit; };
  QualifiedKindState& state = records_.table->Kind[kKindDevices];
  state.SelectFromAll = 1;
  static std::vector<std::string> all, afterLast;
  static LRESULT combo = -1;
  static std::string nominalPicked, nominalRebuilt;
  AutomationAnswerDialog("ListasKeszulekSelectBox", [](HWND dialog, const char*, void*) {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    all = ListRowsRead(dialog, 1);
    EXPECT_TRUE(AutomationSelect(dialog, 1651, 4));  // the first row of "ABB"
    char nominal[32] = {};
    ListView_GetItemText(GetDlgItem(dialog, 1652), 0, 0, nominal, sizeof nominal);
    nominalPicked = nominal;
    AutomationClick(dialog, 32331);
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    afterLast = ListRowsRead(dialog, 1);
    std::memset(nominal, 0, sizeof nominal);
    ListView_GetItemText(GetDlgItem(dialog, 1652), 0, 0, nominal, sizeof nominal);
    nominalRebuilt = nominal;
    HWND box = GetDlgItem(dialog, 1111);
    combo = SendMessageA(box, CB_GETITEMDATA, static_cast<WPARAM>(SendMessageA(box, CB_GETCURSEL, 0, 0)), 0);
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  EXPECT_EQ(Bind(records_.host.get(), records_.ell.get()), 1);
  state.Select = 1;
  int32_t type = 0, nominal = 0, terminal = 0;
  EXPECT_EQ(DeviceTypePick(nullptr, nullptr, -1, &type, &nominal, &terminal, kFlagCentral | kFlagManufacturer, nullptr),
            0);
  DataBaseUnitCloseQuiet(kMakerUnit);
  ASSERT_EQ(all.size(), 8u);
  EXPECT_EQ(all[4], "ABB");
  EXPECT_EQ(afterLast, std::vector<std::string>(4, "<Központi>"));
  EXPECT_EQ(combo, 1) << "the central item after the all-sources item";
  EXPECT_EQ(nominalPicked, "100 A");
  EXPECT_NE(nominalRebuilt, "100 A") << "the rebuild empties the nominal list";
}

}  // namespace
