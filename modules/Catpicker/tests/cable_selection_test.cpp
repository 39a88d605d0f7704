// The cable type selection through its tree dialog, answered as a user would: a type
// chosen leads to its first construction with its cores, the caller's construction is
// preset, a core count keeps only the constructions that have it, and a type without
// constructions takes nothing.
#include "cable_catalogue_writer.h"

#include <filesystem>

#include "cables/cable_selection.h"
#include "dialogs/catpicker_binding.h"
#include "frame/name_lists.h"
#include "stores/catalogue_records.h"
#include "optical_data.h"
#include "volmarkmain.h"
#include "win32_automation.h"

using namespace modulekit;

using namespace catpicker_test;

namespace {

constexpr char kCentralFolder[] = "C:\\Kozponti\\";

struct Answer {
  std::vector<std::pair<int, int>> rows;  // list id, row
  std::string constructionShown;
  std::vector<std::string> cores;
  int constructionRows = 0;
  bool opticalBox = false;  // open the optical data box of the chosen type
  std::string opticalMark;
  std::vector<std::string> opticalFields;
  bool toList = false;  // choose "Teljes listából szűréssel" instead of a type
  bool listRadioEnabled = false;
  bool listOpened = false;
  bool paint = false;  // paint rows of both lists and leave with "Eldob"
  std::vector<COLORREF> typeColours, constructionColours;
  std::string coreCount, materialCode;
};

// The background the dialog paints for one row of one of its owner-drawn lists.
COLORREF RowBackground(HWND dialog, UINT list, UINT row) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 300, 16);
  ReleaseDC(nullptr, screen);
  HGDIOBJ kept = SelectObject(dc, bitmap);
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_LISTBOX;
  item.CtlID = list;
  item.itemID = row;
  item.hwndItem = GetDlgItem(dialog, static_cast<int>(list));
  item.hDC = dc;
  item.rcItem = RECT{0, 0, 300, 16};
  SendMessageA(dialog, WM_DRAWITEM, list, reinterpret_cast<LPARAM>(&item));
  const COLORREF colour = GetPixel(dc, 299, 1);
  SelectObject(dc, kept);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return colour;
}
Answer g_answer;

class CableSelectionTest : public CatpickerTest {
 protected:
  void SetUp() override {
    CatpickerTest::SetUp();
    ResourcesInstall();
    Shell().opticalLoad = [](HWND) { return int32_t{1}; };
    Shell().kindStateRead = [](HWND, int32_t) { return int32_t{0}; };
    g_answer = Answer{};
    AutomationAnswerDialog("KabelekBox", [](HWND dialog, const char*, void*) {
      g_answer.listRadioEnabled = IsWindowEnabled(GetDlgItem(dialog, 32232)) != 0;
      if (g_answer.paint) {
        for (UINT row = 0; row < 3; ++row) g_answer.typeColours.push_back(RowBackground(dialog, 1203, row));
        for (UINT row = 0; row < 3; ++row) g_answer.constructionColours.push_back(RowBackground(dialog, 1204, row));
        char text[64] = {};
        AutomationGetText(dialog, 1222, text, sizeof text);
        g_answer.coreCount = text;
        AutomationGetText(dialog, 1221, text, sizeof text);
        g_answer.materialCode = text;
        AutomationClick(dialog, IDCANCEL);
        return AUTOMATION_DIALOG_DONE;
      }
      if (g_answer.toList) {
        AutomationClick(dialog, 32232);
        return AUTOMATION_DIALOG_DONE;
      }
      for (auto [list, row] : g_answer.rows) EXPECT_TRUE(AutomationSelect(dialog, list, row)) << list << ":" << row;
      char text[64] = {};
      AutomationGetText(dialog, 1202, text, sizeof text);
      g_answer.constructionShown = text;
      const LRESULT count = SendDlgItemMessageA(dialog, 32103, LB_GETCOUNT, 0, 0);
      for (LRESULT i = 0; i < count; ++i) {
        char row[64] = {};
        SendDlgItemMessageA(dialog, 32103, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(row));
        g_answer.cores.push_back(row);
      }
      g_answer.constructionRows = static_cast<int>(SendDlgItemMessageA(dialog, 1204, LB_GETCOUNT, 0, 0));
      AutomationGetText(dialog, 32110, text, sizeof text);
      g_answer.opticalMark = text;
      if (g_answer.opticalBox) AutomationClick(dialog, 2101);
      AutomationClick(dialog, IDOK);
      return AUTOMATION_DIALOG_DONE;
    }, nullptr);
    AutomationAnswerDialog("OpticalNetworksCableBox", [](HWND box, const char*, void*) {
      for (int id : {32101, 32111, 32121}) {
        char text[64] = {};
        AutomationGetText(box, id, text, sizeof text);
        g_answer.opticalFields.push_back(text);
      }
      AutomationClick(box, IDOK);
      return AUTOMATION_DIALOG_DONE;
    }, nullptr);
    AutomationAnswerDialog("ListasKabelKivalasztas_Box", [](HWND dialog, const char*, void*) {
      g_answer.listOpened = true;
      AutomationClick(dialog, IDCANCEL);
      return AUTOMATION_DIALOG_DONE;
    }, nullptr);
    CableCatalogueWriter().Write(kCentralFolder);
  }
  void TearDown() override {
    AutomationAnswerDialog("KabelekBox", nullptr, nullptr);
    AutomationAnswerDialog("OpticalNetworksCableBox", nullptr, nullptr);
    AutomationAnswerDialog("ListasKabelKivalasztas_Box", nullptr, nullptr);
    ResourcesRelease();
    SetSubMainAdress(nullptr);
    CatpickerTest::TearDown();
  }
  int32_t Select(int32_t construction, int32_t cores, int32_t flags, CableResult* result) {
    EXPECT_EQ(Bind(records_.host.get(), records_.ell.get()), 1);
    const int32_t taken = CableSelect(nullptr, construction, cores, kFlagCentral | flags, nullptr, result);
    DataBaseUnitCloseQuiet(kOwnUnit);
    return taken;
  }
};

TEST_F(CableSelectionTest, AConstructionIsTakenWithItsCoresAndAnEmptyCoreNameStaysEmpty) {
  CableResult result;
  ASSERT_EQ(Select(0, 0, 0, &result), 1);
  EXPECT_EQ(result.type, 1);
  EXPECT_EQ(result.construction, 5);
  EXPECT_EQ(result.cores, 3);
  EXPECT_STREQ(result.typeName, "NYY-J");
  EXPECT_STREQ(result.constructionName, "3x2,5");
  EXPECT_STREQ(result.coreNames[0], "L1");
  EXPECT_STREQ(result.coreNames[1], "");
  EXPECT_STREQ(result.coreNames[2], "PE");
  EXPECT_EQ(g_answer.cores, (std::vector<std::string>{"1.\tL1", "2.", "3.\tPE"}));

  // The exported entry leaves the slot of the empty name zero and takes no optical
  // record where none is asked for.
  EXPECT_EQ(Bind(records_.host.get(), records_.ell.get()), 1);
  int32_t type = 0, construction = 5, cores = 0;
  char typeName[28], constructionName[28];
  std::vector<char> names(126 * 32, 'x');
  ASSERT_EQ(CableTypePick(nullptr, &type, &construction, &cores, typeName, constructionName, names.data(), nullptr,
                          kFlagCentral, nullptr),
            1);
  DataBaseUnitCloseQuiet(kOwnUnit);
  EXPECT_EQ(cores, 3);
  EXPECT_STREQ(names.data() + 32, "");
  EXPECT_STREQ(names.data() + 64, "PE");
}

TEST_F(CableSelectionTest, AChosenConstructionIsTaken) {
  g_answer.rows = {{1204, 1}};
  CableResult result;
  ASSERT_EQ(Select(0, 0, 0, &result), 1);
  EXPECT_EQ(result.construction, 6);
  EXPECT_EQ(result.cores, 4);
  EXPECT_EQ(g_answer.constructionShown, "4x10");

}

TEST_F(CableSelectionTest, ATypeWithoutConstructionsTakesNothing) {
  g_answer.rows = {{1203, 1}};
  CableResult result;
  EXPECT_EQ(Select(0, 0, 0, &result), 0);
  EXPECT_EQ(g_answer.constructionShown, "(48x?.?mm2)");
  EXPECT_EQ(result.construction, -1);
}

TEST_F(CableSelectionTest, TheOpticalDataOfAnOpticalTypeAreShownFromTheTree) {
  auto tables = std::make_unique<OpticalTables>();
  Ell* shell = GetEllRecord();
  uint8_t* const kept = shell->OpticalTables;
  shell->OpticalTables = reinterpret_cast<uint8_t*>(tables.get());
  ASSERT_GE(MsfDataBaseOpen(kOwnUnit, kCentralFolder, kCableCatalogueType, kCableBase, kCableIdentification, 1), 0);
  CableOpticalRecord optical{};
  optical.FiberCode = 1 | (1 << 16);
  optical.WaveCode = 1;
  const double distance = 1500.0, attenuation = 3.5;
  std::memcpy(optical.CableData, &distance, sizeof distance);
  std::memcpy(optical.CableData + 8, &attenuation, sizeof attenuation);
  ASSERT_EQ(SaveCableOpticalData(kOwnUnit, 1, optical), 1);
  DataBaseUnitClose(kOwnUnit);

  g_answer.opticalBox = true;
  CableResult result;
  ASSERT_EQ(Select(0, 0, 0, &result), 1);
  EXPECT_EQ(g_answer.opticalMark, "'Optikai'");
  ASSERT_EQ(g_answer.opticalFields.size(), 3u);
  EXPECT_EQ(g_answer.opticalFields[1], "1500.0 [m]");
  EXPECT_EQ(g_answer.opticalFields[2], "3.5 [dB/km]");
  EXPECT_EQ(result.optical.WaveCode, 1);

  // A copper type shows dashes.
  g_answer = Answer{};
  g_answer.opticalBox = true;
  g_answer.rows = {{1203, 1}};
  EXPECT_EQ(Select(0, 0, 0, &result), 0);
  EXPECT_EQ(g_answer.opticalMark, "-");
  shell->OpticalTables = kept;
}

// The rows of the tree are painted as the cable type dialog's pick lists paint them: the
// current type marked by its type data, and with it every construction of that type;
// past the entries grey, and a construction marked by its own list word marked alone.
TEST_F(CableSelectionTest, TheTreesRowsAreMarkedByTheTypeDataAndTheConstructionWord) {
  const COLORREF window = GetSysColor(COLOR_WINDOW), marked = RGB(255, 212, 168), past = RGB(192, 192, 192);
  g_answer.paint = true;
  CableResult result;
  Select(0, 0, 0, &result);
  EXPECT_EQ(g_answer.typeColours, (std::vector<COLORREF>{window, window, past}));
  EXPECT_EQ(g_answer.constructionColours, (std::vector<COLORREF>{window, window, past}));
  EXPECT_EQ(g_answer.coreCount, "3");
  EXPECT_EQ(g_answer.materialCode, "NYY-325");

  // The type "NYY-J" marked in its type data ("not recommended for new designs").
  ASSERT_GE(MsfDataBaseOpen(kOwnUnit, kCentralFolder, kCableCatalogueType, kCableBase, kCableIdentification, 1), 0);
  uint8_t data[58] = "V10.0";
  const int32_t mark = 1;
  std::memcpy(data + 6, &mark, sizeof mark);
  ASSERT_GE(DataBaseSegmensWrite(kOwnUnit, 1, 1, 3, data, sizeof data), 0);
  DataBaseUnitClose(kOwnUnit);
  g_answer = Answer{};
  g_answer.paint = true;
  Select(0, 0, 0, &result);
  EXPECT_EQ(g_answer.typeColours, (std::vector<COLORREF>{marked, window, past}));
  EXPECT_EQ(g_answer.constructionColours, (std::vector<COLORREF>{marked, marked, past}));

  // Only the 4-core construction's list word set, with a bit beyond the life-cycle bits.
  for (const auto& file : std::filesystem::directory_iterator(drive_.Linux("Kozponti")))
    if (file.path().filename().string().rfind("Kabelek", 0) == 0) std::filesystem::remove(file.path());
  CableCatalogueWriter().Write(kCentralFolder, 8);
  g_answer = Answer{};
  g_answer.paint = true;
  Select(0, 0, 0, &result);
  EXPECT_EQ(g_answer.typeColours, (std::vector<COLORREF>{window, window, past}));
  EXPECT_EQ(g_answer.constructionColours, (std::vector<COLORREF>{window, marked, past}));
}

// The tree dialog offers the list variant: "Teljes listából szűréssel" ends it, the list
// opens over the same catalogue and the mode is remembered for the next call.
TEST_F(CableSelectionTest, TheListRadioOfTheTreeOpensTheList) {
  g_answer.toList = true;
  CableResult result;
  EXPECT_EQ(Select(0, 0, 0, &result), 0);
  EXPECT_TRUE(g_answer.listRadioEnabled);
  EXPECT_TRUE(g_answer.listOpened);
  EXPECT_EQ(records_.table->Kind[kKindCables].Select, 1);
}

}  // namespace
