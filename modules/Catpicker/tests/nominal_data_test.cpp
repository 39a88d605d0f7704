// The nominal data of a typed device through "KeszulekAdatBox", answered as a user
// would: a row is chosen and confirmed; a type without rows cannot be confirmed.
#include "catpicker_fixture.h"

#include <filesystem>

#include "dialogs/catpicker_binding.h"
#include "frame/name_lists.h"
#include "dialogs/nominal_data.h"
#include "win32_automation.h"

using namespace modulekit;

using namespace catpicker_test;

namespace {

constexpr char kNominalTag[] = "NominalList_V10.0";

struct Seen {
  int row = -1;
  std::string values[3];
  bool okEnabled = false;
};
Seen g_seen;

class NominalDataTest : public CatpickerTest {
 protected:
  void SetUp() override {
    CatpickerTest::SetUp();
    ResourcesInstall();
    g_seen = Seen{};
    AutomationAnswerDialog("KeszulekAdatBox", [](HWND dialog, const char*, void*) {
      if (g_seen.row >= 0) {
        EXPECT_TRUE(AutomationSelect(dialog, 1656, g_seen.row));
      }
      for (int i = 0; i < 3; ++i) {
        char text[32] = {};
        AutomationGetText(dialog, 1653 + i, text, sizeof text);
        g_seen.values[i] = text;
      }
      g_seen.okEnabled = IsWindowEnabled(GetDlgItem(dialog, IDOK));
      AutomationClick(dialog, IDOK);
      return AUTOMATION_DIALOG_DONE;
    }, nullptr);
    Catalogue();
  }
  void TearDown() override {
    AutomationAnswerDialog("KeszulekAdatBox", nullptr, nullptr);
    ResourcesRelease();
    SetSubMainAdress(nullptr);
    CatpickerTest::TearDown();
  }

  // Device 40 with two characteristics; type 300 with two rows, type 301 with none.
  static void Catalogue() {
    const int16_t levels[5] = {4, 4, 50, 400, 1000};
    Catalogues().requestKind = kCatalogueApparatus;
    ASSERT_EQ(MsfDataBaseCreate(kOwnUnit, "C:\\Kozponti\\", "Keszulek", levels,
                                "AparatDataBase for TarvoCAD VOLMARK V9.3"),
              0);
    ASSERT_EQ(DataBaseSetSegmens(kOwnUnit, 2, 40, 3), 0);
    ASSERT_EQ(DataBaseNameWrite(kOwnUnit, 2, 40, "NZM2"), 0);
    std::vector<uint8_t> header(79, 0);
    std::memcpy(header.data(), "Attribute_V10.0", 16);
    std::memcpy(header.data() + 16, "In", 3);
    std::memcpy(header.data() + 37, "Un", 3);
    ASSERT_EQ(DataBaseSegmensWrite(kOwnUnit, 2, 40, 3, header.data(), 79), 0);
    for (int type : {300, 301}) {
      ASSERT_EQ(DataBaseSetSegmens(kOwnUnit, 3, type, 2), 0);
      ASSERT_EQ(DataBaseNameWrite(kOwnUnit, 3, type, type == 300 ? "NZMN2-A100" : "NZMN2-A125"), 0);
      const int16_t device = 40;
      ASSERT_EQ(DataBaseSegmensWrite(kOwnUnit, 3, type, 2, &device, 2), 0);
    }
    struct Row {
      int16_t element;
      const char* text;
      const char* material;
    };
    const Row rows[2] = {{900, "100 A\t690 V", "NZM-100"}, {901, "125 A\t400 V", "NZM-125"}};
    std::vector<uint8_t> list(18 + 2 * sizeof(NominalListEntry));
    for (int i = 0; i < 2; ++i) {
      NominalListEntry entry{};
      entry.element = rows[i].element;
      std::strcpy(entry.text, rows[i].text);
      std::memcpy(list.data() + 18 + i * sizeof entry, &entry, sizeof entry);
      ASSERT_EQ(DataBaseSetSegmens(kOwnUnit, 4, rows[i].element, 1), 0);
      ASSERT_EQ(DataBaseNameWrite(kOwnUnit, 4, rows[i].element, rows[i].text), 0);
      ASSERT_EQ(DataBaseSegmensWrite(kOwnUnit, 4, rows[i].element, 1, rows[i].material,
                                     static_cast<int>(std::strlen(rows[i].material))),
                0);
    }
    ASSERT_GE(DataNameListKI_Version(kOwnUnit, 3, sizeof(NominalListEntry), list.data(), 300, 2, kNominalTag,
                                     sizeof kNominalTag),
              0);
    DataBaseUnitClose(kOwnUnit);
  }
  int32_t Select(int32_t type, int32_t nominal, NominalResult* result) {
    EXPECT_EQ(Bind(records_.host.get(), records_.ell.get()), 1);
    return NominalDataSelect(nullptr, "C:\\Kozponti\\", "", type, nominal, result);
  }
};

TEST_F(NominalDataTest, AChosenRowGivesItsValuesAndNameAndTheCatalogueIsClosed) {
  g_seen.row = 1;
  NominalResult result;
  ASSERT_EQ(Select(300, 900, &result), 1);
  EXPECT_EQ(result.nominal, 901);
  EXPECT_STREQ(result.values[0], "125 A");
  EXPECT_STREQ(result.values[1], "400 V");
  EXPECT_STREQ(result.name, "125 A\t400 V");
  // Two characteristics are defined: the third value is not shown.
  EXPECT_EQ(g_seen.values[0], "125 A");
  EXPECT_EQ(g_seen.values[1], "400 V");
  EXPECT_EQ(g_seen.values[2], "");
  EXPECT_LT(DataBaseCheck(kOwnUnit, 0, 1), 0);
  // The editing words were given back.
  EXPECT_EQ(records_.host->EditAllowed, 0);
}

TEST_F(NominalDataTest, ATypeWithoutRowsCannotBeConfirmed) {
  NominalResult result;
  result.nominal = 77;
  EXPECT_EQ(Select(301, 0, &result), 0);
  EXPECT_FALSE(g_seen.okEnabled);
  EXPECT_EQ(g_seen.values[0], "Nincs...  ");
  EXPECT_EQ(result.nominal, 77);  // the outputs stay
  EXPECT_EQ(Select(0, 0, &result), 0);  // no type: nothing opens
}

}  // namespace
