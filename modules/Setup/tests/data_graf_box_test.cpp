// The database graphics box on a drive of the test's: what a designer types is read back
// from the chosen folder's "Segbase.Ini" byte for byte, the choice from "Segbase.Sta",
// and a utility project sees only its own central database.
#define MODULE_COMMON_RC SETUP_RC
#include "../../../modulelib/settings/tests/settings_fixture.h"

#include <fstream>
#include <iterator>

#include "cp1250.h"
#include "data_graf_box.h"
#include "settings_open.h"
#include "volmarkmain.h"

namespace {

class DataGrafBoxTest : public SettingsBoxTest {
 protected:
  void SetUp() override {
    SettingsBoxTest::SetUp();
    for (const char* folder : {"Data", "Kozponti", "Gyartoi", "Duno", "TarvoWin32/Volmark"})
      std::filesystem::create_directories(drive_ / folder);
    std::memset(paths_, 0, sizeof paths_);
    std::strcpy(paths_ + kPathsCentralFolder, "C:\\Kozponti\\");
    std::strcpy(paths_ + kPathsDataFolder, "C:\\Data\\");
    std::strcpy(paths_ + kPathsManufacturersFolder, "C:\\Gyartoi\\");
    ell_->SystemPaths = reinterpret_cast<uint8_t*>(paths_);
    ell_->ProjectDataVersion = 39;
    DataGraf().selection[1] = kDataGrafSystem;
  }
  std::vector<uint8_t> File(const char* relative) {
    std::ifstream in(drive_ / relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static double Real(const std::vector<uint8_t>& r, int at) {
    double v;
    std::memcpy(&v, r.data() + at, sizeof v);
    return v;
  }
  static std::string Text(const std::vector<uint8_t>& r, int at, int size) {
    return std::string(reinterpret_cast<const char*>(r.data() + at), static_cast<size_t>(size));
  }
  static void RealSet(uint8_t* r, int at, double v) { std::memcpy(r + at, &v, sizeof v); }
  char paths_[881];
};

TEST_F(DataGrafBoxTest, TypedTextsAndNumbersAreReadBackFromTheStateFile) {
  const INT_PTR result = Run("SetDataGrafBox", DataGrafBoxOpen,
                             {Type(15226, "25"), Type(15229, "25"), Type(15208, ""), Type(15216, ""),
                              Type(15224, "<"), Type(418, "Kapocsléc"), Click(IDOK)});
  ASSERT_EQ(result, 1);
  const std::vector<uint8_t> r = File("Data/Segbase.Ini");
  ASSERT_EQ(r.size(), 955u);
  EXPECT_EQ(Real(r, 382), 25.0);   // any value
  EXPECT_EQ(Real(r, 390), 10.0);   // held in -10..10
  // Emptied texts take their letter, and the whole field is cleared behind a new text.
  EXPECT_EQ(Text(r, 150, 17), std::string("T") + std::string(16, '\0'));
  EXPECT_EQ(Text(r, 283, 17), std::string("H") + std::string(16, '\0'));
  EXPECT_EQ(Text(r, 364, 9), std::string("<") + std::string(8, '\0'));
  EXPECT_EQ(Text(r, 465, 10), std::string("Kapocsléc"_cp.c_str()) + '\0');
  // What the box does not edit keeps its default.
  uint8_t defaults[955];
  LoadDataGrafState(defaults);
  EXPECT_EQ(std::memcmp(r.data() + 1, defaults + 1, 149), 0);
  // The choice stayed, so its file is not written.
  EXPECT_FALSE(std::filesystem::exists(drive_ / "TarvoWin32/Volmark/Segbase.Sta"));
}

TEST_F(DataGrafBoxTest, CancelWritesNothing) {
  EXPECT_EQ(Run("SetDataGrafBox", DataGrafBoxOpen, {Type(15226, "3"), Click(IDCANCEL)}), 0);
  EXPECT_FALSE(std::filesystem::exists(drive_ / "Data/Segbase.Ini"));
  EXPECT_FALSE(std::filesystem::exists(drive_ / "TarvoWin32/Volmark/Segbase.Sta"));
}

TEST_F(DataGrafBoxTest, TheQualifiedStandardKeepsItsStateUnderItsOwnName) {
  // The central and the system states exist, so the change asks nothing.
  uint8_t state[955];
  LoadDataGrafState(state);
  state[0] = 1;
  SaveDataState("C:\\Data\\Segbase.Ini", state, sizeof state);
  RealSet(state, 382, 7.5);
  state[0] = 1;
  SaveDataState("C:\\Gyartoi\\Tarvo-Standard-Segbase.Ini", state, sizeof state);
  std::string shown;
  const INT_PTR result = Run("SetDataGrafBox", DataGrafBoxOpen,
                             {Look([](HWND d) { AutomationSelect(d, 1111, 2); }),
                              Look([&](HWND d) { shown = ControlText(d, 15226); }), Type(15229, "-2"),
                              Click(IDOK)});
  ASSERT_EQ(result, 1);
  EXPECT_EQ(shown, "  7.50");
  const std::vector<uint8_t> r = File("Gyartoi/Tarvo-Standard-Segbase.Ini");
  ASSERT_EQ(r.size(), 955u);
  EXPECT_EQ(Real(r, 382), 7.5);
  EXPECT_EQ(Real(r, 390), -2.0);
  const std::vector<uint8_t> selection = File("TarvoWin32/Volmark/Segbase.Sta");
  ASSERT_EQ(selection.size(), 14u);
  EXPECT_EQ(selection[1], kDataGrafQualified);
}

TEST_F(DataGrafBoxTest, AUtilityProjectSeesOnlyItsOwnCentralDatabase) {
  ell_->SingleLineProjectKind = 2;
  std::strcpy(ell_->UtilityCentreFolder, "C:\\Duno\\");
  std::string entry;
  BOOL enabled = TRUE;
  int count = 0;
  Run("SetDataGrafBox", DataGrafBoxOpen,
      {Look([&](HWND d) {
         char text[64] = "";
         SendDlgItemMessageA(d, 1111, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text));
         entry = text;
         enabled = IsWindowEnabled(GetDlgItem(d, 1111));
         count = static_cast<int>(SendDlgItemMessageA(d, 1111, CB_GETCOUNT, 0, 0));
       }),
       Click(IDOK)});
  EXPECT_EQ(entry, "PELO Központi adatbázis"_cp.c_str());
  EXPECT_FALSE(enabled);
  EXPECT_EQ(count, 2);   // and the qualified standard
  EXPECT_EQ(File("Duno/Segbase.Ini").size(), 955u);
}

TEST(DataGrafSpinStep, StepsByFiveHundredthsWithinTen) {
  struct Case {
    double value;
    int direction;
    double expected;
  } cases[] = {{9.96, 1, 9.96}, {9.95, 1, 10.0}, {-9.95, -1, -10.0}, {-9.96, -1, -9.96}, {25.0, 1, 10.0},
               {1.0, -1, 0.95}};
  for (const Case& c : cases)
    EXPECT_NEAR(DataGrafSpinStep(c.value, c.direction), c.expected, 1e-9) << c.value << " " << c.direction;
}

}  // namespace
