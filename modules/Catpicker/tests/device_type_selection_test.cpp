// The device type selection through "KeszulekSelectBox", answered as a user would: the
// caller's type as the first selection, picks down the tree, a device without types,
// the symbol and plan-sign filters, the names-only entry; and the type-change filter
// as a table of cases.
#include "catpicker_fixture.h"
#include "device_catalogue_writer.h"

#include <filesystem>
#include <functional>

#include "catpicker.h"
#include "dialogs/catpicker_binding.h"
#include "devicetypes/device_type_selection.h"
#include "frame/name_lists.h"
#include "base_state.h"
#include "shell_startup.h"
#include "record_api.h"
#include "dialogs/symbol_preview.h"
#include "win32_automation.h"

using namespace modulekit;

using namespace catpicker_test;

namespace {

// What the dialog is asked to do and what it showed.
struct Answer {
  std::vector<std::pair<int, int>> picks;  // control, row (-1: click the control)
  bool cancel = false;
  std::vector<std::string> types, devices;
  std::string typeName, value1, presetRadio;
};
Answer g_answer;

std::vector<std::string> Rows(HWND dialog, int id) {
  std::vector<std::string> rows;
  const LRESULT count = SendDlgItemMessageA(dialog, id, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    char text[64] = {};
    SendDlgItemMessageA(dialog, id, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    rows.push_back(cp1250::ToUtf8(text));
  }
  return rows;
}

class DeviceTypeSelectionTest : public CatpickerTest {
 protected:
  void SetUp() override {
    CatpickerTest::SetUp();
    ResourcesInstall();
    Shell().opticalLoad = [](HWND) { return int32_t{1}; };
    Shell().kindStateRead = [](HWND, int32_t) { return int32_t{0}; };
    Shell().flagRead = [](HWND, int32_t, const char*) { return int32_t{1}; };
    Shell().flagSave = [](HWND, int32_t, const char*, int32_t*, int32_t) {};
    g_answer = Answer{};
    AutomationAnswerDialog("KeszulekSelectBox", [](HWND dialog, const char*, void*) {
      for (auto [id, row] : g_answer.picks) {
        if (row < 0)
          AutomationClick(dialog, id);
        else
          EXPECT_TRUE(AutomationSelect(dialog, id, row)) << id << ":" << row;
      }
      g_answer.types = Rows(dialog, 1633);
      g_answer.devices = Rows(dialog, 1622);
      char text[64] = {};
      AutomationGetText(dialog, 1632, text, sizeof text);
      g_answer.typeName = cp1250::ToUtf8(text);
      AutomationGetText(dialog, 1653, text, sizeof text);
      g_answer.value1 = text;
      g_answer.presetRadio = IsDlgButtonChecked(dialog, 32332) == BST_CHECKED ? "caller" : "last";
      AutomationClick(dialog, g_answer.cancel ? IDCANCEL : IDOK);
      return AUTOMATION_DIALOG_DONE;
    }, nullptr);
  }
  void TearDown() override {
    AutomationAnswerDialog("KeszulekSelectBox", nullptr, nullptr);
    ResourcesRelease();
    SetSubMainAdress(nullptr);
    CatpickerTest::TearDown();
  }
  int32_t Select(const char* sign, int32_t symbol, int32_t* type, int32_t* nominal, int32_t* terminal) {
    EXPECT_EQ(Bind(records_.host.get(), records_.ell.get()), 1);
    return DeviceTypePick(nullptr, sign, symbol, type, nominal, terminal, kFlagCentral, nullptr);
  }
  static bool CatalogueOpen() { return DataBaseCheck(kOwnUnit, 0, 1) >= 0; }
};

TEST_F(DeviceTypeSelectionTest, TheCallersTypeIsTheFirstSelectionAndStaysOpenForTheCaller) {
  CatalogueWriter().Write();
  RecordBufferDesc* drawing = DrawingDataAdressExt(nullptr, 1);
  RecordBufferDesc* paste = PasteDataAdressExt(nullptr, 1);
  int32_t type = 300, nominal = 901, terminal = 7;
  ASSERT_EQ(Select(nullptr, -1, &type, &nominal, &terminal), 1);
  // The previews' own drawing memory is gone: the base's buffers are back.
  EXPECT_EQ(DrawingDataAdressExt(nullptr, 1), drawing);
  EXPECT_EQ(PasteDataAdressExt(nullptr, 1), paste);
  EXPECT_EQ(g_answer.presetRadio, "caller");
  EXPECT_EQ(g_answer.typeName, "NZMN2-A100");
  EXPECT_EQ(g_answer.value1, "125 A");
  EXPECT_EQ(type, 300);
  EXPECT_EQ(nominal, 901);
  EXPECT_EQ(terminal, 1);
  EXPECT_TRUE(CatalogueOpen());  // the caller reads the names and closes it
  DataBaseUnitCloseQuiet(kOwnUnit);
}

TEST_F(DeviceTypeSelectionTest, ThePreviewMemoryStandsInForTheBasesBuffersAndGivesThemBack) {
  CatalogueWriter().Write();
  BaseBuffersInstall();
  RecordBufferDesc* drawing = DrawingDataAdressExt(nullptr, 1);
  RecordBufferDesc* paste = PasteDataAdressExt(nullptr, 1);
  int32_t type = 300, nominal = 900, terminal = 0;
  ASSERT_EQ(Select(nullptr, -1, &type, &nominal, &terminal), 1);
  EXPECT_EQ(DrawingDataAdressExt(nullptr, 1), drawing);
  EXPECT_EQ(PasteDataAdressExt(nullptr, 1), paste);
  DrawingDataAdressExt(drawing, 1);
  DataBaseUnitCloseQuiet(kOwnUnit);
}

// The previews start the base state afresh while the dialog is open, with the user's
// window and colours and the size of their own memory; the source's Segbase state is
// loaded; afterwards the base state is the user's again.
struct PreviewSeen {
  double window[4] = {};
  uint32_t highlight = 0;
  int32_t maximum = 0;
  std::string module;
};
PreviewSeen g_preview;

TEST_F(DeviceTypeSelectionTest, PreviewsStartTheBaseAfreshWithTheUsersWindowAndColours) {
  CatalogueWriter().Write();
  BaseBuffersInstall();
  RecordBufferDesc* drawing = DrawingDataAdressExt(nullptr, 1);
  // The base's state as its start-up publishes it to the host.
  BaseState* base = static_cast<BaseState*>(SystemInicialization());
  records_.host->BaseStateRecord = base;
  const double window[4] = {1, 2, 300, 400};
  std::memcpy(base->ViewRect, window, sizeof window);
  base->HighlightColor = 0x123456;
  std::strcpy(base->ModuleName, "Terv");
  // The central folder's Segbase state, its byte 10 marked.
  std::vector<uint8_t> state(955, 0);
  state[10] = 'X';
  std::FILE* file = std::fopen(drive_.Linux("Kozponti/Segbase.Ini").c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fwrite(state.data(), 1, state.size(), file);
  std::fclose(file);
  AutomationAnswerDialog("KeszulekSelectBox", [](HWND dialog, const char*, void*) {
    const BaseState* b = Selection().host->BaseStateRecord;
    std::memcpy(g_preview.window, b->ViewRect, sizeof g_preview.window);
    g_preview.highlight = b->HighlightColor;
    g_preview.maximum = b->MaximumAddress;
    g_preview.module = b->ModuleName;
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  int32_t type = 0, nominal = 0, terminal = 0;
  EXPECT_EQ(Select(nullptr, -1, &type, &nominal, &terminal), 0);
  EXPECT_EQ(g_preview.module, "RAJZ") << "the base state was started afresh";
  EXPECT_EQ(std::vector<double>(g_preview.window, g_preview.window + 4), std::vector<double>(window, window + 4));
  EXPECT_EQ(g_preview.highlight, 0x123456u);
  EXPECT_EQ(g_preview.maximum, 128000);
  EXPECT_EQ(DatabaseState()[10], 'X');
  EXPECT_STREQ(base->ModuleName, "Terv") << "the user's base state is back";
  EXPECT_EQ(DrawingDataAdressExt(nullptr, 1), drawing);
  records_.host->BaseStateRecord = nullptr;
}

TEST_F(DeviceTypeSelectionTest, PicksDownTheTreeStartFromTheFirstEntryOfEachLowerLevel) {
  CatalogueWriter().Write();
  // From the state file (none yet): the first main group down to type 300; then the
  // second type, which has no nominal rows.
  g_answer.picks = {{1633, 1}};
  int32_t type = 0, nominal = 0, terminal = 0;
  ASSERT_EQ(Select(nullptr, -1, &type, &nominal, &terminal), 1);
  EXPECT_EQ(g_answer.presetRadio, "last");
  EXPECT_EQ(g_answer.types, (std::vector<std::string>{"NZMN2-A100", "NZMN2-A125"}));
  EXPECT_EQ(g_answer.value1, "Nincs...  ");
  EXPECT_EQ(type, 301);
  EXPECT_EQ(nominal, -1);
  EXPECT_EQ(terminal, 0);
  DataBaseUnitCloseQuiet(kOwnUnit);
  // The pick was kept in the source's state file: the next selection starts there.
  type = nominal = 0;
  g_answer = Answer{};
  ASSERT_EQ(Select(nullptr, -1, &type, &nominal, &terminal), 1);
  EXPECT_EQ(type, 301);
  DataBaseUnitCloseQuiet(kOwnUnit);
}

TEST_F(DeviceTypeSelectionTest, ADeviceWithoutTypesCannotBeTakenAndLeavesNothingOpen) {
  CatalogueWriter().Write();
  g_answer.picks = {{1602, 1}};  // "Relék": its group's first device "Üres" has no types
  int32_t type = 300, nominal = 900, terminal = 0;
  EXPECT_EQ(Select(nullptr, -1, &type, &nominal, &terminal), 0);
  EXPECT_EQ(g_answer.devices, (std::vector<std::string>{"Üres", "Relé"}));
  EXPECT_EQ(g_answer.types, std::vector<std::string>{""});  // the row that says so
  EXPECT_EQ(type, -1);
  EXPECT_EQ(nominal, -1);
  EXPECT_FALSE(CatalogueOpen());
}

TEST_F(DeviceTypeSelectionTest, TheSymbolFilterKeepsTheTypesOfTheCallersSymbol) {
  CatalogueWriter().Write();
  struct Case {
    int32_t symbol;
    std::vector<std::string> types;
  };
  // Symbol 0 keeps the types that have connection points.
  for (const Case& c : {Case{16, {"NZMN2-A125"}}, Case{0, {"NZMN2-A100"}}, Case{99, {""}}}) {
    g_answer = Answer{};
    int32_t type = 0, nominal = 0, terminal = 0;
    Select(nullptr, c.symbol, &type, &nominal, &terminal);
    EXPECT_EQ(g_answer.types, c.types) << c.symbol;
    DataBaseUnitCloseQuiet(kOwnUnit);
  }
  // Switched off in the dialog, every type is back.
  g_answer = Answer{};
  g_answer.picks = {{1681, -1}};
  int32_t type = 0, nominal = 0, terminal = 0;
  Select(nullptr, 16, &type, &nominal, &terminal);
  EXPECT_EQ(g_answer.types.size(), 2u);
  DataBaseUnitCloseQuiet(kOwnUnit);
}

TEST_F(DeviceTypeSelectionTest, TheSignFilterListsTheDevicesOfTheSignAndStopsAt128) {
  CatalogueWriter().Write(130);
  int32_t type = 0, nominal = 0, terminal = 0;
  g_answer.cancel = true;
  EXPECT_EQ(Select("Q", -1, &type, &nominal, &terminal), 0);
  EXPECT_EQ(g_answer.devices.size(), 128u);
  EXPECT_EQ(g_answer.devices[0], "Relé");
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0], "Az adatbázisban túl sok ' Q ' tervjelű készülék van!");
  EXPECT_FALSE(CatalogueOpen());
}

TEST_F(DeviceTypeSelectionTest, NamesOnlyGivesTextsClosesTheCatalogueAndZeroesOnCancel) {
  CatalogueWriter().Write();
  int32_t type = 300, nominal = 900;
  char name[37], values[3][21];
  EXPECT_EQ(Bind(records_.host.get(), records_.ell.get()), 1);
  ASSERT_EQ(DeviceTypeNamesPick(nullptr, &type, name, &nominal, values[0], values[1], values[2], kFlagCentral, nullptr), 1);
  EXPECT_STREQ(name, "NZMN2-A100");
  EXPECT_STREQ(values[0], "100 A");
  EXPECT_STREQ(values[1], "690 V");
  EXPECT_EQ(nominal, 900);
  EXPECT_FALSE(CatalogueOpen());
  g_answer = Answer{};
  g_answer.cancel = true;
  EXPECT_EQ(Bind(records_.host.get(), records_.ell.get()), 1);
  EXPECT_EQ(DeviceTypeNamesPick(nullptr, &type, name, &nominal, values[0], values[1], values[2], kFlagCentral, nullptr), 0);
  EXPECT_STREQ(name, "");
  EXPECT_STREQ(values[0], "");
  EXPECT_EQ(type, -1);
  EXPECT_FALSE(CatalogueOpen());
}

TEST(TypeChangeFilter, CountsPositionsAndSetsDecideWhetherATypeStays) {
  auto criteria = [](std::function<void(TypeChangeCriteria&)> set) {
    DeviceTypeFilters filters;
    TypeChangeCriteria c{};
    set(c);
    TypeChangeCriteriaTake(c, &filters);
    return filters;
  };
  const int16_t pair[2] = {15, 16}, swapped[2] = {16, 15};
  struct Case {
    const char* what;
    DeviceTypeFilters filters;
    TypeMakeup type;
    bool fits;
  };
  const Case cases[] = {
      {"no symbol count: the symbols are not compared",
       criteria([](TypeChangeCriteria& c) { c.positions = 2; c.wanted[0] = 99; }), {pair, 2, 0}, true},
      {"equal count required", criteria([](TypeChangeCriteria& c) { c.symbolCount = 1; }), {pair, 2, 0}, false},
      {"at least the count", criteria([](TypeChangeCriteria& c) { c.symbolCount = 1; c.countMode = 1; }), {pair, 2, 0},
       true},
      {"position by position",
       criteria([](TypeChangeCriteria& c) {
         c.symbolCount = 2; c.positions = 2; c.wanted[0] = 15; c.wanted[1] = 16;
       }),
       {swapped, 2, 0}, false},
      {"the alternative matches",
       criteria([](TypeChangeCriteria& c) {
         c.symbolCount = 2; c.positions = 2; c.wanted[0] = 15; c.alternative[0] = 16; c.wanted[1] = 16;
         c.alternative[1] = 15;
       }),
       {swapped, 2, 0}, true},
      {"a set matches in any order",
       criteria([](TypeChangeCriteria& c) {
         c.setMatch = 1; c.symbolCount = 2; c.positions = 2; c.wanted[0] = 15; c.wanted[1] = 16;
         c.marked[0] = c.marked[1] = 1;
       }),
       {swapped, 2, 0}, true},
      {"a used symbol is not matched twice",
       criteria([](TypeChangeCriteria& c) {
         c.setMatch = 1; c.symbolCount = 2; c.positions = 2; c.wanted[0] = 15; c.wanted[1] = 15;
         c.marked[0] = c.marked[1] = 1;
       }),
       {swapped, 2, 0}, false},
      {"connection points below the minimum",
       criteria([](TypeChangeCriteria& c) { c.pointCount = 2; c.countMode = 1; c.minimumPoints = 4; }), {pair, 2, 3},
       false},
      {"connection points reach it",
       criteria([](TypeChangeCriteria& c) { c.pointCount = 2; c.countMode = 1; c.minimumPoints = 3; }), {pair, 2, 3},
       true},
  };
  for (const Case& c : cases) EXPECT_EQ(TypeFitsFilter(c.filters, c.type), c.fits) << c.what;

  // A negative alternative among the required symbols clears the whole table.
  const DeviceTypeFilters cleared = criteria([](TypeChangeCriteria& c) {
    c.symbolCount = 2; c.alternative[0] = 5; c.alternative[1] = -1; c.alternative[7] = 9;
  });
  EXPECT_EQ(+cleared.criteria.alternative[0], 0);
  EXPECT_EQ(+cleared.criteria.alternative[7], 0);
  const DeviceTypeFilters kept = criteria([](TypeChangeCriteria& c) {
    c.symbolCount = 1; c.alternative[0] = 5; c.alternative[1] = -1;
  });
  EXPECT_EQ(+kept.criteria.alternative[0], 5);
}

}  // namespace
