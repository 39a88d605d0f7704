// The sign name rule: automatic numbers skip what other equipotentials with the same
// prefix bear, chosen numbers and texts are taken as they are.
#include "../potential_names.h"

#include <cstring>

#include "appl_dll_vez_mu.h"
#include "frame/module_globals.h"
#include "potential_fixture.h"

using namespace modulekit;

namespace {

using namespace potnumbering;

class PotentialNamesTest : public PotentialDbTest {
 protected:
  void SetUp() override {
    PotentialDbTest::SetUp();
    PotentialNaming() = {};
    PotentialNaming().subGroup.IFIRST = 100;
    PotentialNaming().subGroup.IDELTA = 2;
    PotentialNaming().alphabetic.SetName("L");
  }
  static void Used(const char* name, int32_t equal, int32_t prefixCode = 0, const char* prefix = "",
                   int32_t prefixField = 0) {
    logical::Potencial p;
    p.SetName(name);
    p.POT_EQUAL_ID = equal;
    p.PREFIX_CODE = prefixCode;
    p.SetPrefix(prefix);
    p.PREFIX_FIELD = prefixField;
    p.POS_FIELD = 3;
    PotentialNaming().signs.push_back(p);
  }
  static std::string Name(logical::PotentialDisplayRecord r) {
    BuildPotentialNames(r);
    return r.name;
  }
};

TEST_F(PotentialNamesTest, AutomaticAcNumberSkipsOtherEquipotentials) {
  logical::PotentialDisplayRecord r{};
  r.mainGroup = kMainAc;
  r.equalId = 7;
  EXPECT_EQ(Name(r), "L100");
  Used("L100", 7);  // the record's own equipotential blocks nothing
  EXPECT_EQ(Name(r), "L100");
  Used("L100", 8, 1 | 8, "X");  // another prefix competes elsewhere
  EXPECT_EQ(Name(r), "L100");
  Used("L100", 8);
  EXPECT_EQ(Name(r), "L101");
  Used("L101", 9);
  Used("L102", 9);
  EXPECT_EQ(Name(r), "L100");  // all taken: the range's first
  r.acNumberIndex = 3;
  EXPECT_EQ(Name(r), "L102");
}

TEST_F(PotentialNamesTest, PrefixesMatchBySideFieldOrOwnText) {
  logical::Potencial sign;
  sign.POS_FIELD = 3;
  logical::PotentialDisplayRecord r{};
  struct Case { int32_t mine, myField; const char* myText; int32_t theirs, theirField; const char* theirText; bool match; }
  cases[] = {
      {0, 0, "", 0, 0, "", true},
      {1, 0, "", 0, 0, "", false},
      {1, 0, "", 1, 0, "", true},       // both the current field (3)
      {1, 3, "", 1, 0, "", true},
      {1, 4, "", 1, 0, "", false},
      {2, 4, "", 2, 4, "", true},
      {1, 0, "", 2, 0, "", false},      // other sides
      {1 | 8, 0, "A", 1 | 8, 0, "A", true},
      {1 | 8, 0, "A", 1 | 8, 0, "B", false},
      {1 | 8, 0, "A", 1, 0, "A", false},
      {1, 0, "", 1 | 8, 0, "", false},
  };
  for (const Case& c : cases) {
    r.prefixCode = static_cast<int16_t>(c.mine);
    r.prefixField = static_cast<int16_t>(c.myField);
    std::strcpy(r.prefix, c.myText);
    sign.PREFIX_CODE = c.theirs;
    sign.PREFIX_FIELD = c.theirField;
    sign.SetPrefix(c.theirText);
    EXPECT_EQ(PrefixMatches(sign, r), c.match) << c.mine << " " << c.myField << " " << c.theirs;
  }
}

TEST_F(PotentialNamesTest, DcBusWireUniqueAndUnknownGroups) {
  logical::PotentialDisplayRecord r{};
  r.mainGroup = kMainDc;
  EXPECT_EQ(Name(r), "100");
  Used("100", 5);
  EXPECT_EQ(Name(r), "101");
  r.dcNumberIndex = 2;
  EXPECT_EQ(Name(r), "101");
  PotentialNaming().subGroup.IDELTA = 0;
  for (int16_t n : {0, 1}) {
    r.dcNumberIndex = n;
    EXPECT_EQ(Name(r), "100");  // a single number, taken or not
  }

  ApplDllVezMu host{};
  ModuleGlobalsRecord().host = &host;
  r.mainGroup = kMainBusWire;
  r.busNumber = 12;
  std::strcpy(r.busName, "PE");
  EXPECT_EQ(Name(r), "PE");
  host.SystemOptionBits = 0x10000;
  EXPECT_EQ(Name(r), "12");
  ModuleGlobalsRecord().host = nullptr;

  r.mainGroup = kMainUnique;
  std::strcpy(r.uniqueName, "N'1");
  EXPECT_EQ(Name(r), "N'1");
  r.mainGroup = 5;
  EXPECT_EQ(Name(r), "-Group Error-");
}

TEST_F(PotentialNamesTest, TheComparisonListComesFromTheSubGroup) {
  for (auto [name, alpha] : {std::pair{"L2", 30}, std::pair{"L1", 30}, std::pair{"N1", 31}}) {
    logical::Potencial p;
    p.SetName(name);
    p.SUB_GROUP_ID = 20;
    p.ALPHABETIC_ID = alpha;
    p.Insert();
  }
  SubGroupPotentialsLoad(nullptr, 20, 0);
  ASSERT_EQ(PotentialNaming().signs.size(), 3u);
  EXPECT_EQ(PotentialNaming().signs[0].NAME, "L1");
  SubGroupPotentialsLoad(nullptr, 20, 31);
  ASSERT_EQ(PotentialNaming().signs.size(), 1u);
  EXPECT_EQ(PotentialNaming().signs[0].NAME, "N1");
  Raw("DROP TABLE POT_POTENTIAL");
  SubGroupPotentialsLoad(nullptr, 20, 0);
  EXPECT_TRUE(PotentialNaming().signs.empty());
}

// The number lists of the AC and DC pages: one entry per number of the range after the
// automatic one, each marked by how the signs that bear it were numbered.
TEST_F(PotentialNamesTest, NumberListsMarkTheNumbersSignsBear) {
  HWND page = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
  HWND combo = CreateWindowExA(0, "ComboBox", "", WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 100, 200, page,
                               reinterpret_cast<HMENU>(kNumberCombo), nullptr, nullptr);
  CreateWindowExA(0, "Static", "", WS_CHILD, 0, 0, 50, 20, page, reinterpret_cast<HMENU>(kNumberPreview), nullptr,
                  nullptr);
  Used("L100", 7);
  PotentialNaming().signs.back().NUMBER = 1;
  Used("L101", 8);  // numbered automatically
  Used("L102", 9, 1 | 8, "X");  // another prefix: not this record's number
  logical::PotentialDisplayRecord r{};
  r.mainGroup = kMainAc;
  r.equalId = 7;
  r.acNumberIndex = 2;
  AcNumberComboFill(page, r);
  ASSERT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 4);
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 2);
  const std::vector<std::pair<bool, bool>> ac = {{false, false}, {true, false}, {false, true}, {false, false}};
  EXPECT_EQ(PotentialNaming().markers, ac);
  char preview[16] = "";
  GetDlgItemTextA(page, kNumberPreview, preview, sizeof preview);
  EXPECT_STREQ(preview, "L101");
  EXPECT_EQ(NumberComboItemText(kMainAc, 0), "*");
  EXPECT_EQ(NumberComboItemText(kMainAc, 2), "2");  // AC shows the index
  EXPECT_EQ(NumberComboItemText(kMainDc, 2), "101");  // DC the number itself
  EXPECT_EQ(NumberComboItemText(kMainUnique, 2), "???");

  // A one-number DC range: no automatic entry, its number chosen for index 0 and 1 alike.
  PotentialNaming().subGroup.IFIRST = 24;
  PotentialNaming().subGroup.IDELTA = 0;
  PotentialNaming().signs.clear();
  Used("24", 5);
  r.mainGroup = kMainDc;
  for (int16_t index : {0, 1}) {
    r.dcNumberIndex = index;
    DcNumberComboFill(page, r);
    ASSERT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 1);
    EXPECT_EQ(SendMessageA(combo, CB_GETITEMDATA, 0, 0), 1);
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 0);
    ASSERT_EQ(PotentialNaming().markers.size(), 2u);  // the pair of number 24 is its own
    EXPECT_TRUE(PotentialNaming().markers[1].second);
  }
  DestroyWindow(page);
}

}  // namespace
