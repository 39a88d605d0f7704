// The device catalogue as the device dialogs read it: the lists down the selection path
// (old forms included), the path up from a caller's type, the characteristic header,
// the plan-sign index and the extended names.
#include "catpicker_fixture.h"

#include <fstream>
#include <string>

#include "model/device_catalogue.h"
#include "frame/name_lists.h"
#include "terminalcatalogue/terminal_catalogue.h"

using namespace modulekit;

using namespace catpicker_test;

namespace {

constexpr char kNameTag[] = "NameList_V10.0";
constexpr char kTypeTag[] = "TypeList_V10.0";
constexpr char kNominalTag[] = "NominalList_V10.0";
constexpr int kUnit = 30;

class DeviceCatalogueTest : public CatpickerTest {
 protected:
  void SetUp() override {
    CatpickerTest::SetUp();
    const int16_t levels[5] = {200, 600, 2100, 8200, 1000};
    ASSERT_EQ(DataBaseUnitNewOpen(kUnit, "C:\\Kozponti\\Keszulek.Msf", levels), 0);
  }
  void TearDown() override {
    DataBaseUnitClose(kUnit);
    CatpickerTest::TearDown();
  }
  static void Segments(int level, int element, int count) {
    ASSERT_EQ(DataBaseSetSegmens(kUnit, level, element, count), 0);
  }
  static void Write(int level, int element, int segment, const void* data, int length) {
    ASSERT_EQ(DataBaseSegmensWrite(kUnit, level, element, segment, data, length), 0);
  }
  static void Name(int level, int element, const char* name) {
    ASSERT_EQ(DataBaseNameWrite(kUnit, level, element, name), 0);
  }
  template <typename Entry>
  static void List(int level, int element, const std::vector<Entry>& entries, const char* tag, int tagLength) {
    std::vector<uint8_t> buffer(static_cast<size_t>(tagLength) + entries.size() * sizeof(Entry));
    std::memcpy(buffer.data() + tagLength, entries.data(), entries.size() * sizeof(Entry));
    ASSERT_GE(DataNameListKI_Version(kUnit, level, sizeof(Entry), buffer.data(), element,
                                     static_cast<int>(entries.size()), tag, tagLength),
              0);
  }
  static NameListEntry N(int16_t element, const char* name) {
    NameListEntry e{};
    e.element = element;
    std::strcpy(e.name, name);
    return e;
  }
  static void Parent(int level, int element, int16_t parent) { Write(level, element, 2, &parent, sizeof parent); }

  // Main group 2 > group 7 > device 40 > type 300 > nominal rows 900 and 901.
  void Tree() {
    Segments(0, 1, 3);
    List<NameListEntry>(0, 1, {N(2, "Megszakítók")}, kNameTag, sizeof kNameTag);
    Segments(0, 2, 1);
    Name(0, 2, "Megszakítók");
    List<NameListEntry>(0, 2, {N(7, "Kompakt")}, kNameTag, sizeof kNameTag);
    Segments(1, 7, 2);
    Name(1, 7, "Kompakt");
    Parent(1, 7, 2);
    List<NameListEntry>(1, 7, {N(40, "NZM2")}, kNameTag, sizeof kNameTag);
    Segments(2, 40, 5);
    Name(2, 40, "NZM2");
    Parent(2, 40, 7);
    TypeListEntry type{};
    type.element = 300;
    std::strcpy(type.name, "NZMN2-A100");
    List<TypeListEntry>(2, 40, {type}, kTypeTag, sizeof kTypeTag);
    Segments(3, 300, 2);
    Name(3, 300, "NZMN2-A100");
    Parent(3, 300, 40);
    NominalListEntry first{}, second{};
    first.element = 900;
    std::strcpy(first.text, "100 A\t690 V\t25 kA");
    second.element = 901;
    std::strcpy(second.text, "125 A");
    List<NominalListEntry>(3, 300, {first, second}, kNominalTag, sizeof kNominalTag);
    Segments(4, 901, 4);
    Name(4, 901, "125 A");
  }
};

TEST_F(DeviceCatalogueTest, AnEmptyStateTakesTheFirstEntryOfEachLevel) {
  Tree();
  DeviceSelectionState state{};
  DeviceStateReset(&state);
  EXPECT_STREQ(state.values[0], "Nincs...  ");
  auto view = std::make_unique<DeviceCatalogueView>();
  DeviceListsRead(kUnit, &state, view.get());
  EXPECT_EQ(+state.mainGroup, 2);
  EXPECT_EQ(+state.group, 7);
  EXPECT_EQ(+state.device, 40);
  EXPECT_EQ(+state.type, 300);
  EXPECT_EQ(+state.nominal, 900);
  EXPECT_STREQ(state.mainGroupName, "Megszakítók");
  EXPECT_STREQ(state.values[0], "100 A");
  EXPECT_STREQ(state.values[1], "690 V");
  EXPECT_STREQ(state.values[2], "25 kA");
  EXPECT_EQ(view->nominalCount, 2);
}

TEST_F(DeviceCatalogueTest, TheCallersTypeIsWalkedUpToItsMainGroup) {
  Tree();
  DeviceSelectionState state{};
  DeviceStateReset(&state);
  ASSERT_TRUE(DevicePathFromType(kUnit, 300, 901, &state));
  EXPECT_EQ(+state.device, 40);
  EXPECT_EQ(+state.group, 7);
  EXPECT_EQ(+state.mainGroup, 2);
  EXPECT_STREQ(state.typeName, "NZMN2-A100");
  // A nominal text without tabs gives the first value only.
  EXPECT_STREQ(state.values[0], "125 A");
  EXPECT_STREQ(state.values[1], "");
  // A type whose parent segment is missing abandons the path: the state stays.
  Segments(3, 301, 1);
  Name(3, 301, "NZMN2-A125");
  DeviceSelectionState untouched = state;
  EXPECT_FALSE(DevicePathFromType(kUnit, 301, 0, &state));
  EXPECT_EQ(std::memcmp(&state, &untouched, sizeof state), 0);
}

TEST_F(DeviceCatalogueTest, ListsKeepAtMost128EntriesAndOldFormsAreConverted) {
  std::vector<NameListEntry> many;
  for (int16_t i = 1; i <= 130; ++i) many.push_back(N(i, ("Csoport " + std::to_string(i)).c_str()));
  Segments(0, 1, 1);
  List<NameListEntry>(0, 1, many, kNameTag, sizeof kNameTag);
  // The groups of main group 2 in the old form: 18-byte entries without a version text.
  Segments(0, 2, 1);
  std::vector<uint8_t> old(2 * 18);
  const int16_t elements[2] = {3, 4};
  for (int i = 0; i < 2; ++i) {
    std::memcpy(old.data() + 18 * i, &elements[i], 2);
    std::strcpy(reinterpret_cast<char*>(old.data() + 18 * i + 2), i ? "Régi B" : "Régi A");
  }
  ASSERT_GE(DataNameListKI(kUnit, 0, 18, old.data(), 2, 2), 0);
  DeviceSelectionState state{};
  DeviceStateReset(&state);
  state.mainGroup = 2;
  auto view = std::make_unique<DeviceCatalogueView>();
  DeviceListsRead(kUnit, &state, view.get());
  EXPECT_EQ(view->mainGroupCount, 128);
  ASSERT_EQ(view->groupCount, 2);
  EXPECT_EQ(+view->groups.entries[1].element, 4);
  EXPECT_STREQ(view->groups.entries[1].name, "Régi B");
  EXPECT_EQ(+state.group, 3);
  // Out of range below: nothing is read further and the type says so.
  EXPECT_EQ(view->typeCount, 0);
  EXPECT_EQ(+state.type, -1);
  EXPECT_EQ(cp1250::ToUtf8(state.typeName), "Nincs elnevezve...");
}

TEST_F(DeviceCatalogueTest, CharacteristicHeadersAndPlanSignIndex) {
  Segments(2, 40, 5);
  struct Case {
    std::vector<uint8_t> header;
    int defined;
    const char* first;
  };
  std::vector<uint8_t> current(79, 0), unheaded(79, 0), older(33, 0), other(50, 0);
  std::memcpy(current.data(), "Attribute_V10.0", 16);
  std::memcpy(current.data() + 16, "In", 3);
  std::memcpy(current.data() + 37, "Un", 3);
  std::memcpy(current.data() + 58, "?", 2);
  std::memcpy(unheaded.data() + 16, "In", 3);
  std::memcpy(older.data(), "Icu", 4);
  const Case cases[] = {{current, 2, "In"}, {unheaded, 0, "?"}, {older, 1, "Icu"}, {other, 0, "?"}};
  for (const Case& c : cases) {
    Write(2, 40, 3, c.header.data(), static_cast<int>(c.header.size()));
    auto view = std::make_unique<DeviceCatalogueView>();
    EXPECT_EQ(DefinedAttributesRead(kUnit, 40, view.get()), c.defined) << c.header.size();
    EXPECT_STREQ(view->attributeNames[0], c.first);
  }
  const char names[] = "<Attributs><Attrib0>Zárlati szilárdság</Attrib0><Attrib2>Súly</Attrib2></Attributs>";
  Write(2, 40, 5, names, sizeof names);
  char extended[kExtendedNames][kExtendedNameSize];
  ASSERT_GE(ExtendedNamesRead(kUnit, 40, extended), 0);
  EXPECT_STREQ(extended[0], "Zárlati szilárdság");
  EXPECT_STREQ(extended[1], "");
  EXPECT_STREQ(extended[2], "Súly");
  // The module library's scan: an attribute met before a lower one is passed over, and a
  // text that does not open with the list has none.
  for (const char* text : {"<Attributs><Attrib2>x</Attrib2><Attrib0>y</Attrib0></Attributs>",
                           " <Attributs><Attrib0>y</Attrib0></Attributs>"}) {
    Write(2, 40, 5, text, static_cast<int>(std::strlen(text)));
    ASSERT_GE(ExtendedNamesRead(kUnit, 40, extended), 0);
    EXPECT_STREQ(extended[0], text[0] == '<' ? "y" : "") << text;
    EXPECT_STREQ(extended[2], "") << text;
  }
  EXPECT_EQ(ExtendedNamesRead(kUnit, 0, extended), -1);
  EXPECT_STREQ(extended[0], "");
  char code[4];
  PlanSignCodeRead(kUnit, 40, code);
  EXPECT_STREQ(code, "?");

  // The plan-sign index: counts that do not match give an empty index.
  Segments(0, 1, 3);
  const PlanSignEntry signs[2] = {{40, "QF"}, {41, "KM"}};
  struct IndexCase {
    int16_t count;
    int length;
    int32_t expected;
  };
  for (const IndexCase& c : {IndexCase{2, 12, 2}, IndexCase{3, 12, 0}, IndexCase{2049, 12, 0}}) {
    Write(0, 1, 2, &c.count, sizeof c.count);
    Write(0, 1, 3, signs, c.length);
    std::vector<PlanSignEntry> index;
    EXPECT_EQ(PlanSignIndexRead(kUnit, &index), c.expected) << c.count;
    EXPECT_EQ(static_cast<int32_t>(index.size()), c.expected);
  }
}

// The bytes this process has read from files so far, as the kernel counts them.
uint64_t BytesReadSoFar() {
  std::ifstream io("/proc/self/io");
  std::string key;
  uint64_t value = 0;
  while (io >> key >> value)
    if (key == "rchar:") return value;
  return 0;
}

// The head's reader brings the extended names along: the dialogs' reader takes them
// from it and costs no second read of the type's attribute list.
TEST_F(DeviceCatalogueTest, DefinedAttributesReadTheExtendedNamesOnce) {
  Segments(2, 40, 5);
  std::vector<uint8_t> head(79, 0);
  std::memcpy(head.data(), "Attribute_V10.0", 16);
  std::memcpy(head.data() + 16, "In", 3);
  Write(2, 40, 3, head.data(), static_cast<int>(head.size()));
  std::string names = "<Attributs>";
  for (int i = 0; i < 64; ++i) {
    char item[64];
    std::snprintf(item, sizeof item, "<Attrib%i>Jellemzo %02i ..........</Attrib%i>", i, i, i);
    names += item;
  }
  names += "</Attributs>";
  ASSERT_GT(names.size(), 2000u);
  Write(2, 40, 5, names.c_str(), static_cast<int>(names.size()));

  uint64_t before = BytesReadSoFar();
  ASSERT_GE(terminalcatalogue::TypeAttributesRead(kUnit, 40), 0);
  const uint64_t oneRead = BytesReadSoFar() - before;
  ASSERT_GT(oneRead, 2000u) << "the list comes from the unit's file";
  auto view = std::make_unique<DeviceCatalogueView>();
  before = BytesReadSoFar();
  EXPECT_EQ(DefinedAttributesRead(kUnit, 40, view.get()), 1);
  const uint64_t read = BytesReadSoFar() - before;
  EXPECT_LT(read, oneRead + names.size() / 2) << "the attribute list was read twice";
  EXPECT_STREQ(view->extendedNames[0], "Jellemzo 00 ..........");
  EXPECT_STREQ(view->extendedNames[63], "Jellemzo 63 ..........");

  // A type whose head cannot be read shows none of the names read before.
  EXPECT_LT(DefinedAttributesRead(kUnit, 0, view.get()), 0);
  EXPECT_STREQ(view->extendedNames[0], "");
}

}  // namespace
