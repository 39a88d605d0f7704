// The device type selection through "KeszulekSelectBox", answered as a user would: the
// caller's type as the first selection, picks down the tree, a device without types,
// the symbol and plan-sign filters, the names-only entry; and the type-change filter
// as a table of cases.
#include "catpicker_fixture.h"

#include <filesystem>
#include <functional>

#include "catpicker.h"
#include "catpicker_binding.h"
#include "device_type_selection.h"
#include "frame/name_lists.h"
#include "record_api.h"
#include "win32_automation.h"

using namespace catpicker_test;

namespace {

constexpr char kCentral[] = "C:\\Kozponti\\";
constexpr char kNameTag[] = "NameList_V10.0";
constexpr char kTypeTag[] = "TypeList_V10.0";
constexpr char kNominalTag[] = "NominalList_V10.0";

// Main groups 2 "Megszakítók" (group 10, device 40 with types 300 and 301) and 3 "Relék"
// (group 11: device 42 without types, device 41). Type 300 carries symbol 15 and three
// connection points, type 301 symbol 16 and none; type 300 has two nominal rows of the
// characteristics "In" and "Un" of device 40.
struct CatalogueWriter {
  int unit = kOwnUnit;

  void Element(int level, int element, const char* name, int segments, int16_t parent) {
    ASSERT_EQ(DataBaseSetSegmens(unit, level, element, segments), 0);
    ASSERT_EQ(DataBaseNameWrite(unit, level, element, cp1250::FromUtf8(name).c_str()), 0);
    if (level > 0) ASSERT_EQ(DataBaseSegmensWrite(unit, level, element, 2, &parent, sizeof parent), 0);
  }
  // A child list as the writer takes it: room for the version text, then the entries.
  template <typename Entry, size_t TagSize>
  void List(int level, int element, const std::vector<Entry>& entries, const char (&tag)[TagSize]) {
    std::vector<uint8_t> block(TagSize + entries.size() * sizeof(Entry));
    if (!entries.empty()) std::memcpy(block.data() + TagSize, entries.data(), entries.size() * sizeof(Entry));
    ASSERT_GE(DataNameListKI_Version(unit, level, sizeof(Entry), block.data(), element,
                                     static_cast<int>(entries.size()), tag, TagSize),
              0);
  }
  void Names(int level, int element, std::vector<std::pair<int16_t, const char*>> entries) {
    std::vector<NameListEntry> list(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
      list[i].element = entries[i].first;
      std::strcpy(list[i].name, cp1250::FromUtf8(entries[i].second).c_str());
    }
    List(level, element, list, kNameTag);
  }
  void Type(int16_t type, const char* name, int16_t symbol, int16_t points) {
    Element(3, type, name, 11, 40);
    std::vector<uint8_t> symbols(10 + 346, 0);
    symbols[0] = 1;
    std::memcpy(symbols.data() + 4, "V9.00", 6);
    std::memcpy(symbols.data() + 10 + 214, &symbol, 2);
    ASSERT_EQ(DataBaseSegmensWrite(unit, 3, type, 4, symbols.data(), static_cast<int>(symbols.size())), 0);
    std::vector<uint8_t> terminals(8 + 123 * static_cast<size_t>(points), 0);
    std::memcpy(terminals.data(), &points, 2);
    std::memcpy(terminals.data() + 2, "V10.0", 6);
    ASSERT_EQ(DataBaseSegmensWrite(unit, 3, type, 3, terminals.data(), static_cast<int>(terminals.size())), 0);
    const int16_t terminal = type == 300 ? 1 : 0;
    ASSERT_EQ(DataBaseSegmensWrite(unit, 3, type, 8, &terminal, 2), 0);
  }
  // The plan-sign index: `count` entries of the sign "Q" for device 41.
  void Signs(int16_t count) {
    std::vector<PlanSignEntry> index(static_cast<size_t>(count));
    for (PlanSignEntry& entry : index) {
      entry.device = 41;
      std::memcpy(entry.sign, "Q\0\0", 4);
    }
    ASSERT_EQ(DataBaseSegmensWrite(unit, 0, 1, 2, &count, 2), 0);
    ASSERT_EQ(DataBaseSegmensWrite(unit, 0, 1, 3, index.data(), static_cast<int>(index.size() * sizeof(PlanSignEntry))),
              0);
  }

  void Write(int16_t signs = 2) {
    const int16_t levels[5] = {4, 16, 50, 400, 1000};
    Catalogues().requestKind = kCatalogueApparatus;
    ASSERT_EQ(MsfDataBaseCreate(unit, kCentral, "Keszulek", levels, "AparatDataBase for TarvoCAD VOLMARK V9.3"), 0);
    ASSERT_EQ(DataBaseSetSegmens(unit, 0, 1, 3), 0);
    Names(0, 1, {{2, "Megszakítók"}, {3, "Relék"}});
    Element(0, 2, "Megszakítók", 1, 0);
    Element(0, 3, "Relék", 1, 0);
    Names(0, 2, {{10, "Kompakt megszakítók"}});
    Names(0, 3, {{11, "Segédrelék"}});
    Element(1, 10, "Kompakt megszakítók", 2, 2);
    Element(1, 11, "Segédrelék", 2, 3);
    Names(1, 10, {{40, "NZM2"}});
    Names(1, 11, {{42, "Üres"}, {41, "Relé"}});
    Element(2, 40, "NZM2", 5, 10);
    Element(2, 41, "Relé", 5, 11);
    Element(2, 42, "Üres", 5, 11);
    std::vector<uint8_t> header(79, 0);  // two characteristics: the values shown are two
    std::memcpy(header.data(), "Attribute_V10.0", 16);
    std::memcpy(header.data() + 16, "In", 3);
    std::memcpy(header.data() + 37, "Un", 3);
    ASSERT_EQ(DataBaseSegmensWrite(unit, 2, 40, 3, header.data(), 79), 0);
    std::vector<TypeListEntry> types(2);
    types[0] = TypeListEntry{300, "NZMN2-A100", 0};
    types[1] = TypeListEntry{301, "NZMN2-A125", 0};
    List(2, 40, types, kTypeTag);
    Type(300, "NZMN2-A100", 15, 3);
    Type(301, "NZMN2-A125", 16, 0);
    std::vector<NominalListEntry> rows(2);
    rows[0] = NominalListEntry{900, "100 A\t690 V", 0};
    rows[1] = NominalListEntry{901, "125 A\t400 V", 0};
    for (const NominalListEntry& row : rows) {
      ASSERT_EQ(DataBaseSetSegmens(unit, 4, row.element, 4), 0);
      ASSERT_EQ(DataBaseNameWrite(unit, 4, row.element, row.text), 0);
    }
    List(3, 300, rows, kNominalTag);
    Signs(signs);
    DataBaseUnitClose(unit);
  }
};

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
  // The base's own buffers for the rest of the run: static, as a host's are.
  static RecordBufferDesc drawing{}, paste{};
  if (!drawing.data) {
    ASSERT_EQ(LockPageMemoryAll(&drawing, "Rajz", 1, 4096, 0), 0);
    ASSERT_EQ(LockPageMemoryAll(&paste, "Vago", 1, 4096, 0), 0);
  }
  DrawingDataAdressExt(&drawing, 1);
  PasteDataAdressExt(&paste, 1);
  DrawingDataAdressExt(&drawing, 1);
  int32_t type = 300, nominal = 900, terminal = 0;
  ASSERT_EQ(Select(nullptr, -1, &type, &nominal, &terminal), 1);
  EXPECT_EQ(DrawingDataAdressExt(nullptr, 1), &drawing);
  EXPECT_EQ(PasteDataAdressExt(nullptr, 1), &paste);
  DrawingDataAdressExt(&drawing, 1);
  DataBaseUnitCloseQuiet(kOwnUnit);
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

TEST_F(DeviceTypeSelectionTest, TheTypeChangeLooksForAReplacementAndGivesTheViewBack) {
  CatalogueWriter().Write();
  TypeChangeCriteria criteria{};
  criteria.countMode = 0;
  criteria.symbolCount = 1;
  criteria.positions = 1;
  criteria.wanted[0] = 16;
  records_.table->Kind[kKindDevices].Select = 0;
  int32_t type = 0, nominal = 0;
  EXPECT_EQ(Bind(records_.host.get(), records_.ell.get()), 1);
  ASSERT_EQ(DeviceTypeReplacementPick(nullptr, kFlagCentral, nullptr, &type, &nominal, criteria), 1);
  EXPECT_EQ(g_answer.types, std::vector<std::string>{"NZMN2-A125"});
  EXPECT_EQ(type, 301);
  EXPECT_EQ(records_.table->Kind[kKindDevices].Select, 0);
  DataBaseUnitCloseQuiet(kOwnUnit);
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
  EXPECT_EQ(cleared.criteria.alternative[0], 0);
  EXPECT_EQ(cleared.criteria.alternative[7], 0);
  const DeviceTypeFilters kept = criteria([](TypeChangeCriteria& c) {
    c.symbolCount = 1; c.alternative[0] = 5; c.alternative[1] = -1;
  });
  EXPECT_EQ(kept.criteria.alternative[0], 5);
}

}  // namespace
