// The place lists of the sample project's first field made from its devices, terminals
// and strip accessories: the three generation modes against lists stored before, a
// device's parts and other items, the terminals counted by type and status with the
// rails' extra terminals, the device table's limit, and the stored lists and units that
// are cut short or foreign.
#include "../place_list_generation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../../../segbase/tests/segbase_fixture.h"
#include "cp1250.h"
#include "failing_allocation.h"
#include "materialsedit/devices_list_edit.h"
#include "materialsedit/devices_lists.h"
#include "frame/ell.h"
#include "cableentry/field_material_list.h"
#include "frame/module_shell.h"
#include "../material_collections.h"
#include "materialsedit/materials_list_file.h"
#include "materialsedit/materials_list_unit.h"
#include "materials_sample_test.h"
#include "materialsedit/materials_work_data.h"
#include "connectionplace/connection_place.h"
#include "plans/error_log.h"
#include "pointfiles/point_files.h"
#include "pointfiles/field_settings.h"
#include "pointfiles/point_records.h"
#include "sample_project_open.h"
#include "stores/apparatus.h"
#include "stores/field_database.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/places.h"
#include "stores/project_state.h"
#include "terminalcatalogue/terminal_catalogue.h"
#include "terminalcatalogue/terminal_strip_rows.h"
#include "win32_automation.h"

using namespace modulekit;
using namespace modulelib;

namespace {

namespace fs = std::filesystem;

constexpr int kListUnit = materialsedit::kMaterialsListUnit;
// The sample's field 1 keeps its devices Q1, Q2 and F1 (elements 1-3) on its place 1,
// whose element 1 holds the strip X1 of ten terminals on rail 1 and the strip X2 of seven
// on rail 4.
constexpr int32_t kSampleElement = 1;
// The devices of the sample's field =J01 in their list order: the field's five and the six
// that its circuit pages place.
std::vector<std::string> SampleDevices() {
  return {"F1", "F15", "H1", "H2", "Q1", "Q2", "Q8", "S1", "S2", "T11", "T15"};
}
// The same with the entries given by hand after them.
std::vector<std::string> SampleDevicesAnd(std::initializer_list<std::string> hand) {
  std::vector<std::string> devices = SampleDevices();
  devices.insert(devices.end(), hand);
  return devices;
}
constexpr int kStripRail = 4;

std::string Text(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }
template <size_t N>
std::string Text(const char (&text)[N]) {
  return Text(text, N);
}

// What an entry is told by in the checks.
struct Entry {
  int16_t origin;
  std::string mark, type;
  uint8_t status;
  double quantity;
  bool operator==(const Entry&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Entry& e) {
  return out << "{" << e.origin << " '" << e.mark << "' '" << e.type << "' " << int(e.status) << " " << e.quantity
             << "}";
}

class PlaceListGenerationTest : public MaterialsSampleTest {
 protected:
  void SetUp() override {
    MaterialsSampleTest::SetUp();
    ell_->KeepRunning = 1;
    ASSERT_EQ(materialsedit::MaterialsWorkDataOpen(), 0);
    ASSERT_EQ(cableentry::FieldMaterialListAlloc(), 0);
    TerminalTypesRead();
    // The sample's place, a second listed place and one that takes no part in the lists.
    PlacesSet({{1, 1, kSampleElement}, {2, 1, 9}, {3, 0, 11}});
    ASSERT_EQ(WriteErrorLogHeader(nullptr, -1, "Proba", "Próba"_cp), 0);
    // As the job takes them before the fields' lists are made.
    ASSERT_TRUE(materialsedit::PlaceListWorkBlocksLock());
  }
  void TearDown() override {
    t_failAt = 0;
    materialsedit::PlaceListWorkBlocksFree();
    ErrorLogClose();
    materialsedit::MaterialsWorkDataClose();
    cableentry::FieldMaterialListFree();
    materialsedit::PlaceListGenerationMode() = 0;
    MaterialsSampleTest::TearDown();
  }

  // The places as given, every listed one selected in a stored list state.
  static void PlacesSet(const std::vector<TestPlace>& places) {
    MaterialsSampleTest::PlacesSet(places);
    materialsedit::MaterialsList().list.fieldSelected[0] = 1;
    materialsedit::ListStateReset();
    materialsedit::ListStateSave();
  }
  static void ListStore(int32_t index, int kind, const std::vector<materialsedit::DevicesListItem>& items) {
    if (items.empty()) return;
    materialsedit::MaterialsListUnit().currentPlaceIndex = index;
    std::copy(items.begin(), items.end(), materialsedit::MaterialsWork().items);
    materialsedit::MaterialsWork().itemCount = static_cast<int32_t>(items.size());
    materialsedit::MaterialsWork().itemsModified = 1;
    materialsedit::PlaceDevicesListSave(kind);
  }
  // The list of `kind` stored in the element, as the unit holds it.
  static std::vector<materialsedit::DevicesListItem> Stored(int32_t element, int kind) {
    char path[kFieldPathSize];
    FieldFilePathMake("Materials", ".Lis", path);
    std::vector<materialsedit::DevicesListItem> items;
    if (DataBaseUnitOpen(kListUnit, path, 0) != 0) return items;
    materialsedit::DevicesListHeader header{};
    int read = 0;
    const int segment = kind == 0 ? 1 : 3;
    if (DataBaseSegmensRead(kListUnit, 1, element, segment, &header, sizeof header, &read) == 0 && read > 0) {
      items.resize(static_cast<size_t>(std::max(header.count, 0)));
      DataBaseSegmensRead(kListUnit, 1, element, segment + 1, items.data(),
                          static_cast<int>(items.size() * sizeof(materialsedit::DevicesListItem)), &read);
      items.resize(static_cast<size_t>(read) / sizeof(materialsedit::DevicesListItem));
    }
    DataBaseUnitClose(kListUnit);
    return items;
  }
  static std::vector<Entry> Entries(const std::vector<materialsedit::DevicesListItem>& items) {
    std::vector<Entry> out;
    for (const materialsedit::DevicesListItem& i : items)
      out.push_back({i.origin, Text(i.kindMark), Text(i.type), i.status, i.quantity});
    return out;
  }
  static std::vector<std::string> Marks(const std::vector<materialsedit::DevicesListItem>& items) {
    std::vector<std::string> out;
    for (const materialsedit::DevicesListItem& i : items) out.push_back(Text(i.kindMark));
    return out;
  }
  static materialsedit::DevicesListItem Item(int16_t origin, const char* mark, uint8_t status, double quantity) {
    materialsedit::DevicesListItem item{};
    item.origin = origin;
    std::snprintf(item.kindMark, sizeof item.kindMark, "%s", mark);
    std::snprintf(item.type, sizeof item.type, "%s", "Kézi tétel"_cp.c_str());
    std::snprintf(item.unit, sizeof item.unit, "%s", "m");
    item.status = status;
    item.quantity = quantity;
    item.number1 = 21;
    item.number2 = 22;
    return item;
  }
  static int Generate(int32_t mode) {
    materialsedit::PlaceListGenerationMode() = mode;
    return materialsedit::FieldPlaceListsGenerate();
  }
  // Device `number` of the field changed by `change` and written back.
  template <class Change>
  static void DeviceChange(int number, Change change) {
    ASSERT_GE(ApparatusRecordRead(FieldUnit().unit, number, 1, 1), 0);
    change(Apparatus().record);
    ASSERT_EQ(ApparatusRecordWrite(FieldUnit().unit, number, 1, 0, 0), 0);
  }
  static std::string Designation(int number) {
    EXPECT_GE(ApparatusRecordRead(FieldUnit().unit, number, 0, 0), 0);
    return Text(Apparatus().record.designation);
  }
  // A segment of a unit of the field's folder written as given.
  static void SegmentPut(const char* base, int level, int element, int segment, const std::vector<uint8_t>& bytes) {
    char path[kFieldPathSize];
    FieldFilePathMake(base, ".Inf", path);
    ASSERT_EQ(DataBaseUnitOpen(100, path, 1), 0) << path;
    ASSERT_EQ(DataBaseSetSegmens(100, level, element, std::max(segment, 6)), 0);
    ASSERT_EQ(DataBaseSegmensWrite(100, level, element, segment, bytes.data(), static_cast<int>(bytes.size())), 0);
    ASSERT_EQ(DataBaseUnitClose(100), 0);
  }
  // The field's sign lists made anew: the devices given as (device, place) pairs, 256 to
  // a sign code (a full number list).
  static void SignListsWrite(const std::vector<std::pair<int32_t, int32_t>>& devices) {
    const int unit = FieldUnit().unit;
    LetterListStore& lists = LetterLists();
    lists.codeCount = static_cast<int32_t>((devices.size() + 255) / 256);
    for (int g = 0; g < lists.codeCount; ++g) {
      lists.codes[g] = SignCodeEntry{};
      lists.codes[g].group = static_cast<int16_t>(g + 1);
      lists.codes[g].code[0] = static_cast<char>('A' + g);
      ASSERT_EQ(DataBaseSetSegmens(unit, 2, g + 1, 2), 0);
    }
    ASSERT_EQ(SignCodesWrite(unit), 0);
    for (int g = 0; g < lists.codeCount; ++g) {
      lists.numberCount = 0;
      for (size_t d = static_cast<size_t>(g) * 256; d < devices.size() && lists.numberCount < 256; ++d) {
        SignNumberEntry& e = lists.numbers[lists.numberCount++];
        e = SignNumberEntry{};
        e.apparatus = devices[d].first;
        e.place = devices[d].second;
        std::snprintf(e.designation, sizeof e.designation, "Q%zu", d % 1000);
      }
      ASSERT_EQ(SignNumbersWrite(unit, g + 1), 0);
    }
  }
  std::string LogText() {
    ErrorLogClose();
    std::ifstream in(drive_.Linux("Data/Mintaprojekt.All/Proba.txt"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
};

// Place 1 holds the sample's devices of =J01, place 2 none, place 3 takes no part in the
// lists and place 4 is not selected; each had a devices list before. Mode 0 makes every
// list taking part anew, mode 1 keeps the hand-entered entries (origin 0) after the
// generated ones, mode 2 leaves a list that has entries as it is.
TEST_F(PlaceListGenerationTest, TheModeSaysWhatBecomesOfTheListsStoredBefore) {
  PlacesSet({{1, 1, kSampleElement}, {2, 1, 9}, {3, 0, 11}, {4, 1, 13}});
  materialsedit::MaterialsListUnit().state.selected[3] = 0;
  materialsedit::ListStateSave();
  const materialsedit::DevicesListItem hand = Item(0, "KÉZI"_cp.c_str(), 3, 2.5), old = Item(1, "RÉGI"_cp.c_str(), 0, 1);
  const std::vector<std::string> devices = SampleDevices();
  const struct {
    int32_t mode;
    std::vector<std::string> first, second;
  } cases[] = {
      {0, devices, {}},
      {1, SampleDevicesAnd({"KÉZI"_cp.c_str()}), {"KÉZI2"_cp.c_str()}},
      {2, {"KÉZI"_cp.c_str(), "RÉGI"_cp.c_str()}, {"KÉZI2"_cp.c_str()}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    ListStore(0, 0, {hand, old});
    ListStore(1, 0, {Item(0, "KÉZI2"_cp.c_str(), 2, 1)});
    ListStore(2, 0, {Item(0, "KI"_cp.c_str(), 0, 1)});
    ListStore(3, 0, {Item(0, "NEM"_cp.c_str(), 0, 1)});
    // As the editor leaves them: the state counts the lists stored.
    materialsedit::ListStateSave();
    ASSERT_EQ(Generate(c.mode), 0);
    const std::vector<materialsedit::DevicesListItem> first = Stored(kSampleElement, 0);
    EXPECT_EQ(Marks(first), c.first);
    EXPECT_EQ(Marks(Stored(9, 0)), c.second);
    EXPECT_EQ(Marks(Stored(11, 0)), std::vector<std::string>{"KI"}) << "a place taking no part keeps its list";
    EXPECT_EQ(Marks(Stored(13, 0)), std::vector<std::string>{"NEM"}) << "a place not selected keeps its list";
    EXPECT_EQ(materialsedit::MaterialsListUnit().state.deviceCount[0], static_cast<int32_t>(c.first.size()));
    if (c.mode == 1) {
      // Kept whole, its status and quantity too.
      EXPECT_EQ(std::memcmp(&first.back(), &hand, sizeof hand), 0);
    }
    if (c.mode != 2) {
      for (size_t i = 0; i < devices.size(); ++i) {
        EXPECT_EQ(first[i].origin, 1);
        EXPECT_EQ(Text(first[i].unit), "db......");
        EXPECT_EQ(first[i].quantity, 1.0);
        EXPECT_EQ(first[i].status, 0) << "the device's own status: to be built";
        EXPECT_GT(first[i].number1, 0);
        EXPECT_GT(first[i].number2, 0);
      }
    }
    // The empty terminal list is made in every mode: the ten terminals of X1 and the
    // seven of X2, each rail with the five reserve terminals of the settings record.
    const std::vector<materialsedit::DevicesListItem> terminals = Stored(kSampleElement, 1);
    ASSERT_EQ(terminals.size(), 1u);
    EXPECT_EQ(terminals[0].quantity, 10.0 + 5 + 7 + 5);
  }
  EXPECT_EQ(materialsedit::MaterialsListUnit().currentPlaceIndex, materialsedit::MaterialsListUnit().state.currentPlace - 1);
}

// Q2's parts have status bytes of their own: the first has no part designation, the
// second no nominal element, the third no type (the parts end there, the fourth is
// left out); of its other items the second has no quantity (they end there). F1 says
// it has no part entries.
TEST_F(PlaceListGenerationTest, ADeviceGivesAnEntryPerPartAndPerOtherItem) {
  CurrentProjectSettings().designationChars[3] = ':';
  const std::string longText = "Tömszelence M20 x 1,5 műanyag IP68 szürke"_cp.c_str();
  ASSERT_EQ(longText.size(), 41u);
  DeviceChange(2, [&](ApparatusRecord& r) {
    r.optionByte = 2;
    r.groupType[0] = 5;
    r.groupSecond[0] = 6;
    std::snprintf(r.groupTypeText[0], sizeof r.groupTypeText[0], "%s", "Segédérintkező"_cp.c_str());
    std::snprintf(r.groupNominal[0], sizeof r.groupNominal[0], "%s", "1 NO\t230 V\tAC");
    r.groupFlag[0] = 4;
    r.groupType[1] = 7;
    r.groupSecond[1] = 0;
    std::snprintf(r.groupName[1], sizeof r.groupName[1], "%s", "1");
    std::snprintf(r.groupTypeText[1], sizeof r.groupTypeText[1], "%s", "Kioldo");
    r.groupFlag[1] = 2;
    r.groupType[3] = 9;
    r.extraValue[0] = 3;
    std::snprintf(r.extraShort[0], sizeof r.extraShort[0], "%s", "Tömszelence"_cp.c_str());
    std::memcpy(r.extraLong[0], longText.data(), sizeof r.extraLong[0]);
    r.extraNumber[0] = 77;
    r.extraValue[2] = 5;
  });
  DeviceChange(3, [](ApparatusRecord& r) {
    r.optionByte = 1;
    r.groupType[0] = 5;
    r.groupSecond[0] = 6;
  });
  ASSERT_EQ(Generate(0), 0);
  const std::vector<materialsedit::DevicesListItem> list = Stored(kSampleElement, 0);
  const std::vector<Entry> expected = {
      {1, "F1", "REF615", 0, 1.0},
      {1, "F15", "S203 B6", 0, 1.0},
      {1, "H1", "CL-502 DC", 0, 1.0},
      {1, "H2", "CL-502 DC", 0, 1.0},
      {1, "Q1", "VD4 24.06.16", 0, 1.0},
      {1, "Q2", "NAL 24-06", 0, 1.0},
      {1, "Q2-*", "Segédérintkező"_cp.c_str(), 4, 1.0},
      {1, "Q2:1", "Kioldo", 2, 1.0},
      {1, "!Egyéb.."_cp.c_str(), "Tömszelence"_cp.c_str(), 0, 3.0},
      {1, "Q8", "EK 24", 0, 1.0},
      {1, "S1", "M22-D", 0, 1.0},
      {1, "S2", "M22-D", 0, 1.0},
      {1, "T11", "TPU 40.13", 0, 1.0},
      {1, "T15", "TJC 4", 0, 1.0},
  };
  EXPECT_EQ(Entries(list), expected);
  ASSERT_EQ(list.size(), expected.size());
  const materialsedit::DevicesListItem& part = list[6];
  EXPECT_EQ(Text(part.data1), "1 NO");
  EXPECT_EQ(Text(part.data2), "230 V");
  EXPECT_EQ(Text(part.data3), "AC");
  EXPECT_EQ(part.number1, 5);
  EXPECT_EQ(part.number2, 6);
  const materialsedit::DevicesListItem& other = list[8];
  EXPECT_EQ(other.number1, 0);
  EXPECT_EQ(other.number2, 77);
  EXPECT_EQ(Text(other.data1), "");
  // The item's text runs on from the second text into the third, cut to 40 characters.
  EXPECT_EQ(std::string(other.data2, 40), longText.substr(0, 40));
  EXPECT_EQ(other.data3[19], 0);
  const std::string log = LogText();
  EXPECT_EQ(Count(log, "HIBA  :[ 763]"), 1u) << log;
  EXPECT_EQ(Count(log, "HIBA  :[ 766]"), 0u) << "the field's terminal type is a catalogue entry: " << log;
  EXPECT_NE(log.find("Szerelésihely:...... =J01+P1-Q2:1: Típus...    : Kioldo"_cp.c_str()), std::string::npos) << log;
}

// The strip X2 on rail 4 of place 1 with terminals of two types and statuses 0, 1, 3
// and 4 (rail 6), a free entry, a terminal of a type number out of range and one of
// status 9; the rail's extra terminals under the last used point's status; the empty
// rail 5 adds nothing, not even its extra terminals; rail 6's extras of type number 31
// do not count. The strip list's end plates and end bracket, its count beyond the rows
// stored, give the accessory entries.
TEST_F(PlaceListGenerationTest, TerminalsAreCountedByTypeAndStatusWithTheStripsAccessories) {
  TerminalTypesRecord& types = FieldRecords().terminalTypes;
  types.catalogueId1[0] = 12;
  types.catalogueId2[0] = 34;
  std::snprintf(types.name[1], sizeof types.name[1], "%s", "Sorkapocs B");
  auto points = [](const std::vector<std::pair<uint8_t, uint8_t>>& typeAndStatus, const std::vector<size_t>& free) {
    std::vector<uint8_t> bytes(8 + typeAndStatus.size() * sizeof(ConnectionPointEntry));
    const int16_t count = static_cast<int16_t>(typeAndStatus.size());
    std::memcpy(bytes.data(), &count, 2);
    std::memcpy(bytes.data() + 2, "V10.0", 6);
    for (size_t i = 0; i < typeAndStatus.size(); ++i) {
      uint8_t* e = bytes.data() + 8 + i * sizeof(ConnectionPointEntry);
      e[0] = std::find(free.begin(), free.end(), i) != free.end() ? 255 : 1;
      e[1] = typeAndStatus[i].first;
      e[7] = typeAndStatus[i].second;
    }
    return bytes;
  };
  // The sample's strip X1 on rail 1 is emptied: only the strips written here count.
  SegmentPut("Conection", 1, kSampleElement, 1, points({}, {}));
  SegmentPut("Conection", 1, kSampleElement, 4, points({{2, 0}, {2, 1}, {2, 3}, {2, 3}, {3, 9}, {2, 1}, {40, 2}}, {5}));
  SegmentPut("Conection", 1, kSampleElement, 6, points({{2, 4}}, {}));
  LoadFieldSettingsRecord(1);
  FieldSettingsRecord& settings = CurrentFieldSettings();
  const struct {
    int rail;
    uint8_t type;
    int16_t extra;
  } extras[] = {{4, 3, 4}, {5, 2, 9}, {6, 31, 5}};
  for (const auto& e : extras) {
    settings.pageValue8[e.rail - 1] = e.type;
    settings.pageValue16[2][e.rail - 1] = e.extra;
  }
  settings.changed = 1;
  ASSERT_EQ(WriteFieldSettingsRecord(1), 0);
  auto row = [](char kind, int16_t type, int16_t item, const char* text, uint8_t status) {
    connectionplace::TerminalStripRow r{};
    r.kind = kind;
    r.type = type;
    r.item = item;
    r.status = status;
    std::snprintf(r.typeText, sizeof r.typeText, "%s", text);
    std::snprintf(r.articleText, sizeof r.articleText, "%s", "1050000000");
    std::snprintf(r.maker.Name, sizeof r.maker.Name, "%s", "Weidmuller");
    return r;
  };
  const connectionplace::TerminalStripRow rows[] = {row(connectionplace::kRowTerminal, 1, 2, "WDU 4", 0), row(connectionplace::kRowEndPlate, 101, 5, "AP DKU", 0),
                                   row(connectionplace::kRowEndBracket, 102, 6, "EW 35", 1), row(connectionplace::kRowEndPlate, 101, 5, "AP DKU", 0)};
  std::vector<uint8_t> strip(connectionplace::kStripRowListHead + sizeof rows);
  std::memcpy(strip.data(), connectionplace::kStripRowListVersion, sizeof connectionplace::kStripRowListVersion);
  const int32_t claimed = 50;
  std::memcpy(strip.data() + 6, &claimed, 4);
  std::memcpy(strip.data() + connectionplace::kStripRowListHead, rows, sizeof rows);
  SegmentPut("ConectPlace", 1, kSampleElement, 4, strip);

  ASSERT_EQ(Generate(0), 0);
  const std::vector<materialsedit::DevicesListItem> list = Stored(kSampleElement, 1);
  const std::string typed = "WDU 4", mark = ":Sorkapocs.."_cp.c_str();
  const std::vector<Entry> expected = {
      {1, mark, typed, 0, 1.0},          {1, mark, typed, 1, 1.0},          {1, mark, typed, 3, 2.0},
      {1, mark, typed, 4, 1.0},          {1, mark, "Nincs tipusa", 0, 1.0}, {1, mark, "Nincs tipusa", 2, 4.0},
      {2, mark, "AP DKU", 0, 2.0},       {2, mark, "EW 35", 1, 1.0},
  };
  EXPECT_EQ(Entries(list), expected);
  ASSERT_EQ(list.size(), expected.size());
  EXPECT_EQ(Text(list[0].data2), "1020100000");
  EXPECT_EQ(list[0].number1, 12);
  EXPECT_EQ(list[0].number2, 34);
  EXPECT_EQ(Text(list[4].data2), "Nincs...  ");
  EXPECT_EQ(list[4].number1, -1);
  EXPECT_EQ(list[6].number1, 101);
  EXPECT_EQ(list[6].number2, 5);
  EXPECT_EQ(Text(list[6].maker.Name), "Weidmuller");
  EXPECT_EQ(materialsedit::MaterialsListUnit().state.terminalCount[0], 8);
  const std::string log = LogText();
  EXPECT_EQ(Count(log, "HIBA  :[ 766]"), 2u) << log;
  // The strip editor's level was given to the connection place unit.
  char path[kFieldPathSize];
  FieldFilePathMake("ConectPlace", ".Inf", path);
  ASSERT_EQ(DataBaseUnitOpen(100, path, 0), 0);
  int elements = 0;
  EXPECT_EQ(GetHiearcElems(100, 2, &elements), 0);
  EXPECT_GE(elements, 255);
  char marker[42] = {};
  int read = 0;
  EXPECT_EQ(DataBaseSegmensRead(100, 0, 1, 2, marker, sizeof marker, &read), 0);
  EXPECT_EQ(std::string(marker), "Weidmüller 1.00"_cp.c_str());
  DataBaseUnitClose(100);
}

// Strips of older projects are read converted: a "V8.00" list (136-byte rows) with an
// end plate and a separator on rail 2 that name no catalogue element, which are never
// counted, and a current list on rail 3 whose rows were stored without kind bytes, its
// separator told only by its function byte 'h'. The place's summary line counts it.
TEST_F(PlaceListGenerationTest, OlderStripListsGiveTheirAccessoryEntries) {
  std::vector<uint8_t> v800(10 + 3 * 136);
  std::memcpy(v800.data(), "V8.00", 6);
  const int32_t rows = 3;
  std::memcpy(v800.data() + 6, &rows, 4);
  const char kinds[] = {'d', 'k', 'h'};
  for (int r = 0; r < 3; ++r) {
    uint8_t* row = v800.data() + 10 + r * 136;
    row[93] = static_cast<uint8_t>(kinds[r]);
    row[48 + 7] = r == 1 ? 1 : 0;  // the status
    std::memcpy(row + 14, r == 1 ? "AP DKU" : "TS 1", r == 1 ? 6 : 4);
  }
  SegmentPut("ConectPlace", 1, kSampleElement, 2, v800);
  connectionplace::TerminalStripRow unkinded[2] = {};
  unkinded[0].function = 0;
  unkinded[1].function = static_cast<uint8_t>(connectionplace::kRowSeparator);
  std::snprintf(unkinded[1].typeText, sizeof unkinded[1].typeText, "%s", "TS 2");
  unkinded[1].type = 7;
  unkinded[1].item = 8;
  std::vector<uint8_t> current(connectionplace::kStripRowListHead + sizeof unkinded);
  std::memcpy(current.data(), connectionplace::kStripRowListVersion, sizeof connectionplace::kStripRowListVersion);
  const int32_t two = 2;
  std::memcpy(current.data() + 6, &two, 4);
  std::memcpy(current.data() + connectionplace::kStripRowListHead, unkinded, sizeof unkinded);
  SegmentPut("ConectPlace", 1, kSampleElement, 3, current);

  ASSERT_EQ(Generate(0), 0);
  std::vector<Entry> accessories;
  for (const Entry& e : Entries(Stored(kSampleElement, 1)))
    if (e.origin == 2) accessories.push_back(e);
  ASSERT_EQ(accessories.size(), 1u) << ::testing::PrintToString(accessories);
  EXPECT_EQ(accessories[0].status, 0);
  EXPECT_EQ(accessories[0].type, "TS 2");
  EXPECT_EQ(accessories[0].quantity, 1.0);
  const std::string log = LogText();
  EXPECT_NE(log.find("   -Sorkapocs tartozék: +"_cp), std::string::npos) << log;
  EXPECT_NE(log.find(", +1. db......"), std::string::npos) << log;
}

// The accessories the designer set on a strip: a WAGO marker on its first terminal
// (status 1) and the strip's own end bracket of 2.5 pieces under the status most of its
// terminals have (1 of three); the same marker with slot mask 0 and one with accessory
// number 0 are not counted. The makers come in the table's order.
TEST_F(PlaceListGenerationTest, TheStripsAccessoryRecordGivesItsMarkersAndItsEndBracket) {
  connectionplace::TerminalStripRow rows[3] = {};
  const uint8_t statuses[3] = {1, 0, 1};
  for (int r = 0; r < 3; ++r) {
    rows[r].kind = connectionplace::kRowTerminal;
    rows[r].status = statuses[r];
    rows[r].key = static_cast<int16_t>(r + 1);
  }
  std::vector<uint8_t> strip(connectionplace::kStripRowListHead + sizeof rows);
  std::memcpy(strip.data(), connectionplace::kStripRowListVersion, sizeof connectionplace::kStripRowListVersion);
  const int32_t three = 3;
  std::memcpy(strip.data() + 6, &three, 4);
  std::memcpy(strip.data() + connectionplace::kStripRowListHead, rows, sizeof rows);
  SegmentPut("ConectPlace", 1, kSampleElement, 4, strip);
  auto record = std::make_unique<terminalcatalogue::StripAccessoryRecord>();
  std::memset(static_cast<void*>(record.get()), 0, sizeof *record);
  terminalcatalogue::StripAccessoryHead& head = record->head;
  head.railState = 1;
  head.length = 2.5;
  head.railItem.type = 201;
  head.railItem.item = 9;
  std::snprintf(head.railItem.typeName, sizeof head.railItem.typeName, "%s", "EW 35");
  std::snprintf(head.railMaker, sizeof head.railMaker, "%s", "Weidmuller");
  auto part = [](terminalcatalogue::AccessoryPart& p, uint8_t mask, int16_t item) {
    p.bits = 1;
    p.runBits = mask;
    p.refs[0].type = 301;
    p.refs[0].item = item;
    std::snprintf(p.refs[0].typeName, sizeof p.refs[0].typeName, "%s", "WMB 4");
    std::snprintf(p.maker, sizeof p.maker, "%s", "WAGO");
  };
  part(record->rows[0][0], 1, 11);
  part(record->rows[1][0], 0, 11);
  part(record->rows[2][0], 1, 0);
  const int16_t keys[3] = {1, 2, 3};
  const bool terminal[3] = {true, true, true};
  // The strip editor's level of the unit is made by the first generation.
  ASSERT_EQ(Generate(0), 0);
  SegmentPut("ConectPlace", 2, kSampleElement, 4, terminalcatalogue::StripAccessoryPack(record.get(), terminalcatalogue::StripRowKeys{keys, terminal, 3}));

  ASSERT_EQ(Generate(0), 0);
  std::vector<Entry> accessories;
  for (const Entry& e : Entries(Stored(kSampleElement, 1)))
    if (e.origin == 2) accessories.push_back(e);
  const std::string mark = ":Sorkapocs.."_cp.c_str();
  const std::vector<Entry> expected = {{2, mark, "EW 35", 1, 2.5}, {2, mark, "WMB 4", 1, 1.0}};
  EXPECT_EQ(accessories, expected);
}

// Seventeen sign codes of full number lists (256 devices each, Q1 every time), spread 480
// to a place over ten places: only the first 4,096 are collected, so the ninth place gets
// 256 and the tenth, whose 32 devices come last, none.
TEST_F(PlaceListGenerationTest, TheDeviceTableTakesAtMost4096Devices) {
  std::vector<TestPlace> places;
  for (int32_t p = 0; p < 10; ++p) places.push_back({p + 1, 1, 21 + p});
  PlacesSet(places);
  std::vector<std::pair<int32_t, int32_t>> devices;
  for (int32_t entry = 0; entry < 17 * 256; ++entry) devices.push_back({1, std::min(entry / 480, 9) + 1});
  SignListsWrite(devices);
  ASSERT_EQ(Generate(0), 0);
  std::vector<int32_t> counts;
  for (int32_t p = 0; p < 10; ++p) counts.push_back(static_cast<int32_t>(Stored(21 + p, 0).size()));
  EXPECT_EQ(counts, (std::vector<int32_t>{480, 480, 480, 480, 480, 480, 480, 480, 256, 0}));
}

// Place 1 has 300 times Q2, each with an other item: its list fills up at 512 entries,
// the rest and the kept hand-entered entry are reported; place 2's list is made all the
// same.
TEST_F(PlaceListGenerationTest, AFullListLeavesTheRestOutAndTheNextPlaceIsMade) {
  DeviceChange(2, [](ApparatusRecord& r) {
    r.extraValue[0] = 1;
    std::snprintf(r.extraShort[0], sizeof r.extraShort[0], "%s", "Csavar");
  });
  std::vector<std::pair<int32_t, int32_t>> devices(300, {2, 1});
  devices.push_back({1, 2});
  SignListsWrite(devices);
  ListStore(0, 0, {Item(0, "KÉZI"_cp.c_str(), 0, 1)});
  materialsedit::ListStateSave();
  ASSERT_EQ(Generate(1), 0);
  EXPECT_EQ(Stored(kSampleElement, 0).size(), 512u);
  EXPECT_EQ(Marks(Stored(9, 0)), std::vector<std::string>{"Q1"});
  const std::string log = LogText();
  EXPECT_EQ(Count(log, "A lista megtelt (512 tétel)"_cp.c_str()), 300u - 256u + 1u) << log;
}

// Memory that runs out in the generation (here its first allocation, the path of the
// field's list unit) shows the memory message and stops the job, with the units it
// opened closed and the lists as they were saved before; the next run makes them whole.
// Without the job's work blocks no list is made.
TEST_F(PlaceListGenerationTest, MemoryThatRunsOutStopsTheJobWithTheMemoryMessage) {
  const std::vector<std::string> devices = SampleDevicesAnd({"KÉZI"_cp.c_str()});
  ListStore(0, 0, {Item(0, "KÉZI"_cp.c_str(), 0, 1)});
  materialsedit::ListStateSave();
  const int before = AutomationLogCount();
  t_failAt = 1;
  EXPECT_EQ(Generate(1), 1);
  EXPECT_EQ(t_failAt, 0) << "the allocation failed";
  EXPECT_NE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Memory Allocation Error:1", before), -1);
  EXPECT_EQ(ell_->KeepRunning, 0) << "the job stops";
  EXPECT_EQ(Marks(Stored(kSampleElement, 0)), std::vector<std::string>{"KÉZI"_cp.c_str()});
  // Each unit the generation opens is free for the next opening.
  for (const auto& [unit, base] : {std::pair<int, const char*>{kConnectionPointsUnit, "Conection"},
                                   {connectionplace::kConnectionPlaceUnit, "ConectPlace"}, {kListUnit, "Materials"}}) {
    char path[kFieldPathSize];
    FieldFilePathMake(base, base == std::string("Materials") ? ".Lis" : ".Inf", path);
    EXPECT_EQ(DataBaseUnitOpen(unit, path, 0), 0) << base;
    DataBaseUnitClose(unit);
  }
  ell_->KeepRunning = 1;
  ASSERT_EQ(Generate(1), 0);
  EXPECT_EQ(Marks(Stored(kSampleElement, 0)), devices);

  materialsedit::PlaceListWorkBlocksFree();
  ListStore(0, 0, {Item(0, "KÉZI"_cp.c_str(), 0, 1)});
  materialsedit::ListStateSave();
  EXPECT_EQ(Generate(0), 0);
  EXPECT_EQ(Marks(Stored(kSampleElement, 0)), std::vector<std::string>{"KÉZI"_cp.c_str()});
}

// Memory that runs out anywhere in a generation, in its own code, in the database's or in
// the platform's file calls, never leaves a unit or a file half open: the next run in the
// same process makes the lists whole.
TEST_F(PlaceListGenerationTest, MemoryThatRunsOutAnywhereLeavesTheNextRunWhole) {
  const std::vector<std::string> devices = SampleDevicesAnd({"KÉZI"_cp.c_str()});
  long k = 1;
  for (;; ++k) {
    ListStore(0, 0, {Item(0, "KÉZI"_cp.c_str(), 0, 1)});
    materialsedit::ListStateSave();
    t_failAt = k;
    Generate(1);
    const bool reached = t_failAt == 0;
    t_failAt = 0;
    if (!reached) break;
    ell_->KeepRunning = 1;
    ASSERT_EQ(Generate(1), 0) << "after allocation " << k << " failed";
    ASSERT_EQ(Marks(Stored(kSampleElement, 0)), devices) << "after allocation " << k << " failed";
  }
  EXPECT_GT(k, 46) << "the failures reached the file calls";
}

// The progress dialog's Cancel clears the keep-running word: the generation stops with 1
// and the lists stay as they were saved before.
TEST_F(PlaceListGenerationTest, AClearedKeepRunningWordStopsTheGeneration) {
  ListStore(0, 0, {Item(0, "KÉZI"_cp.c_str(), 0, 1)});
  materialsedit::ListStateSave();
  ell_->KeepRunning = 0;
  EXPECT_EQ(Generate(0), 1);
  EXPECT_EQ(Marks(Stored(kSampleElement, 0)), std::vector<std::string>{"KÉZI"_cp.c_str()});
}

// A stored list cut short is no list: mode 1 keeps nothing of it and mode 2 makes it
// anew. A device the sign list names but that cannot be read is reported and left out.
// A connection place unit of another program gives no terminal list, and is left as it
// was; the devices lists are made all the same.
TEST_F(PlaceListGenerationTest, ShortListsUnreadableDevicesAndForeignUnitsAreRefused) {
  const int unit = FieldUnit().unit;
  ASSERT_EQ(SignCodesRead(unit), 0);
  const int16_t group = LetterLists().codes[0].group;
  ASSERT_GE(SignNumbersRead(unit, group), 0);
  LetterListStore& lists = LetterLists();
  SignNumberEntry& lost = lists.numbers[lists.numberCount++];
  lost = SignNumberEntry{};
  lost.apparatus = 900;
  lost.place = 1;
  std::snprintf(lost.designation, sizeof lost.designation, "%s", "F9");
  ASSERT_EQ(SignNumbersWrite(unit, group), 0);

  char path[kFieldPathSize];
  FieldFilePathMake("ConectPlace", ".Inf", path);
  ASSERT_EQ(DataBaseUnitOpen(100, path, 1), 0);
  ASSERT_EQ(DataBaseNameWrite(100, 0, 1, "Valami egészen más állomány"_cp), 0);
  ASSERT_EQ(DataBaseUnitClose(100), 0);

  for (int32_t mode : {1, 2}) {
    SCOPED_TRACE(mode);
    ListStore(0, 0, {Item(0, "KÉZI"_cp.c_str(), 3, 2.5), Item(0, "KÉZI2"_cp.c_str(), 3, 2.5)});
    // The header tells five entries; two are stored.
    FieldFilePathMake("Materials", ".Lis", path);
    ASSERT_EQ(DataBaseUnitOpen(kListUnit, path, 1), 0);
    materialsedit::DevicesListHeader header{};
    int read = 0;
    ASSERT_EQ(DataBaseSegmensRead(kListUnit, 1, kSampleElement, 1, &header, sizeof header, &read), 0);
    header.count = 5;
    ASSERT_EQ(DataBaseSegmensWrite(kListUnit, 1, kSampleElement, 1, &header, sizeof header), 0);
    ASSERT_EQ(DataBaseUnitClose(kListUnit), 0);
    ASSERT_EQ(WriteErrorLogHeader(nullptr, -1, "Proba", "Próba"_cp), 0);

    ASSERT_EQ(Generate(mode), 0);
    EXPECT_EQ(Marks(Stored(kSampleElement, 0)), SampleDevices());
    EXPECT_TRUE(Stored(kSampleElement, 1).empty());
    const std::string log = LogText();
    EXPECT_EQ(Count(log, "HIBA  :[ 639]"), 1u) << log;
  }
  FieldFilePathMake("ConectPlace", ".Inf", path);
  ASSERT_EQ(DataBaseUnitOpen(100, path, 0), 0);
  char name[43] = {};
  DataBaseNameRead(100, 0, 1, name, 42);
  DataBaseUnitClose(100);
  EXPECT_EQ(std::string(name), "Valami egészen más állomány"_cp.c_str());
}

}  // namespace
