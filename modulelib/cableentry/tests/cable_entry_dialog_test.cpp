// The cable entry dialog run as the layout module runs it (CableEntryCommand on the
// sample's first field, its templates from the module's resource library, a designer's
// clicks given by the automation): what OK stores and tells, and the pages' buttons.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "cableentry/cable_entry_dialog.h"
#include "cableentry/cable_entry_list.h"
#include "cp1250.h"
#include "frame/user_settings.h"
#include "cableentry/gland_auto_select.h"
#include "gland_database_writer.h"
#include "frame/frame_tools.h"
#include "frame/module_shell.h"
#include "cableentry/gland_table.h"
#include "frame/module_globals.h"
#include "qualified_db.h"
#include "layout_resources.h"
#include "platform_file_faults.h"
#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "sample_place_fixture.h"
#include "segbase.h"
#include "settings/gland_box.h"
#include "settings/settings_box.h"
#include "stores/field_database.h"
#include "stores/catalogues.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "volmarkmain.h"
#include "win32_automation.h"
#include "win32_memory_faults.h"

using namespace modulekit;
using namespace modulelib;

namespace {

namespace fs = std::filesystem;

using Handler = std::function<void(HWND)>;
int RunHandler(HWND dialog, const char*, void* context) {
  // The dialog reads the place's data once it is shown.
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
  (*static_cast<Handler*>(context))(dialog);
  return AUTOMATION_DIALOG_DONE;
}

constexpr int kTab = 1651, kGlandsOn = 32104;

class CableEntryDialog : public SamplePlaceTest {
 protected:
  void SetUp() override {
    SamplePlaceTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(LayoutResourcesLoad(resources_));
    AutomationReset();
    Places().records[0].order = 1;
    Places().records[1].order = 2;
    fs::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
    SettingsFileSet(nullptr);
    // The field's placed-apparatus file, as the layout module keeps one beside its data.
    const int16_t levels[5] = {2, 8, 0, 8, 0};
    const int unit = GetFirstFreeUnit();
    ASSERT_EQ(DataBaseUnitNewOpen(unit, "C:\\Data\\Mintaprojekt.All\\MEZO__1\\PlaceAparat.Inf", levels), 0);
    ASSERT_EQ(DataBaseNameWrite(unit, 0, 1, "PlaceAparats for TarvoCAD VOLMARK V8.4"), 0);
    DataBaseUnitClose(unit);
  }
  void TearDown() override {
    PlatformFileFaultSet(nullptr, 0, 0);
    AutomationReset();
    SettingsFileSet(nullptr);
    ModuleResourceInstance() = nullptr;
    FreeLibrary(resources_);
    SamplePlaceTest::TearDown();
  }
  void Run(Handler handler) {
    Handler run = std::move(handler);
    AutomationAnswerDialog("Tomszelence_Box", RunHandler, &run);
    cableentry::CableEntryCommand(nullptr);
    AutomationAnswerDialog("Tomszelence_Box", nullptr, nullptr);
  }
  // From now on the field's database takes no write: it is opened anew under the fault.
  static void FieldDatabaseFull() {
    const int unit = FieldUnit().unit;
    DataBaseUnitClose(unit);
    PlatformFileFaultSet("MEZO__1/Mezo.Dat", ERROR_DISK_FULL, 512);
    ASSERT_GE(DataBaseUnitOpen(unit, "C:\\Data\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat", 1), 0);
  }
  static void FieldDatabaseMended() {
    const int unit = FieldUnit().unit;
    DataBaseUnitClose(unit);
    PlatformFileFaultSet(nullptr, 0, 0);
    ASSERT_GE(DataBaseUnitOpen(unit, "C:\\Data\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat", 1), 0);
  }
  std::string Boxes() {
    std::string texts;
    for (int at = AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0); at >= 0;
         at = AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, at + 1)) {
      AutomationEvent e{};
      AutomationLogGet(at, &e);
      texts += std::string(e.text ? e.text : "") + "\n---\n";
    }
    return texts;
  }
  std::string UserSettings() {
    std::ifstream in(drive_.Linux("TarvoWin32/UserSettings/User.ini"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  HMODULE resources_ = nullptr;
};

// The place's gland rule the field's database would not take: OK tells the designer
// which list of which place stayed as it was, and the stored rule is the old one.
TEST_F(CableEntryDialog, ARuleTheFieldWillNotTakeIsToldByItsPlace) {
  cableentry::GlandSelectionBlock before{};
  cableentry::GlandSelectionBlockRead(1, before);
  Run([](HWND dialog) {
    AutomationClick(dialog, kGlandsOn);
    FieldDatabaseFull();
    AutomationClick(dialog, IDOK);
  });
  FieldDatabaseMended();
  const std::string boxes = Boxes();
  EXPECT_NE(boxes.find("szerelési hely tömszelence kiválasztási szabálya nem írható a mező adatbázisába"),
            std::string::npos)
      << boxes;
  EXPECT_NE(boxes.find("P1"), std::string::npos) << boxes;
  EXPECT_NE(boxes.find("Mezo.Dat"), std::string::npos) << boxes;
  cableentry::CableEntries().blockPlace = 0;
  cableentry::GlandSelectionBlock after{};
  cableentry::GlandSelectionBlockRead(1, after);
  EXPECT_EQ(after.glandsOn, before.glandsOn) << "the stored rule stays";
}


// What the dialog's settings and the page's rule buttons hold is written when it ends:
// the IP threshold of the selection page into the user's settings, a general rule loaded
// from the user's settings into the project's file where it differs from what the
// project's file held, and the plate template into the installation's database state.
TEST_F(CableEntryDialog, TheThresholdTheLoadedRuleAndThePlateTemplateAreStored) {
  const std::string project = settings::SettingsProjectIniPath();
  ASSERT_EQ(project, "C:\\Data\\Mintaprojekt.All\\UserSettings.ini");
  {
    std::ofstream user(drive_.Linux("TarvoWin32/UserSettings/User.ini"), std::ios::binary);
    user << "[PlaceCables]\r\nSelect.IPCompare=0\r\n";
    std::ofstream own(Linux("Mintaprojekt.All/UserSettings.ini"), std::ios::binary);
    own << "[PlaceCables]\r\nSelect.IPCompare=1\r\n";
  }
  fs::create_directories(drive_.Linux("TarvoWin32/Data"));
  Run([](HWND dialog) {
    ASSERT_EQ(cableentry::CableEntries().generalBlock.record.ipCompare, 1) << "the project's file rules";
    AutomationSelect(dialog, kTab, 1);
    // The page is a child of the tab control.
    HWND tab = GetDlgItem(dialog, kTab);
    HWND page = GetWindow(tab, GW_CHILD);
    while (page && !GetDlgItem(page, 4007)) page = GetWindow(page, GW_HWNDNEXT);
    ASSERT_NE(page, nullptr);
    AutomationClick(page, 4007);  // the general rule from the user's settings
    // The threshold as the shell's IP box gives it back to the page.
    settings::Gland().ip = 5 | (4 << 8);
    cableentry::GlandTable().plate.gap = 7.5;  // a drawing parameter of the shell's cut-out dialog
    AutomationClick(dialog, IDOK);
  });
  const std::string user = UserSettings();
  EXPECT_NE(user.find("Ip.Solid=5"), std::string::npos) << user;
  EXPECT_NE(user.find("Ip.Liquid=4"), std::string::npos) << user;
  std::ifstream in(Linux("Mintaprojekt.All/UserSettings.ini"), std::ios::binary);
  const std::string own((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(own.find("Select.IPCompare=0"), std::string::npos) << own;
  std::vector<uint8_t> state(955);
  LoadDataBaseState("C:\\TarvoWin32\\Data\\", state.data());
  double gap = 0;
  std::memcpy(&gap, state.data() + 497 + offsetof(PlateCutoutAttrib, gap), sizeof gap);
  EXPECT_DOUBLE_EQ(gap, 7.5) << "the template in the installation's data folder";
  EXPECT_FALSE(fs::exists(Linux("Mintaprojekt.All/Segbase.Ini"))) << "no second copy in the project";
  EXPECT_EQ(Boxes().find("nem írható"), std::string::npos) << Boxes();
}

// The header names a place of another field with its field, and one of the open field
// by the place alone.
TEST_F(CableEntryDialog, TheHeaderNamesAPlaceOfAnotherFieldWithItsField) {
  PlaceRecord& place = Places().records[static_cast<size_t>(Places().currentPlace - 1)];
  const uint8_t fieldWas = place.field;
  std::vector<std::string> headers, wanted;
  for (uint8_t field : {uint8_t{1}, uint8_t{2}}) {
    place.field = field;
    char sign[64] = "";
    if (field == 1)
      PlaceSignText(1, Places().currentPlace, 0, sign);
    else
      PlaceFullSignText(1, Places().currentPlace, 0, sign);
    wanted.push_back(sign);
    Run([&headers](HWND dialog) {
      char text[96] = "";
      GetDlgItemTextA(dialog, 32102, text, sizeof text);
      headers.push_back(text);
      AutomationClick(dialog, IDCANCEL);
    });
  }
  place.field = fieldWas;
  ASSERT_NE(wanted[0], wanted[1]);
  EXPECT_EQ(headers, wanted);
}

// Each tab tells what its page holds in its tooltip, from the module's text 931 on;
// another tooltip of the dialog asking for its tool 2 gets no tab's text.
TEST_F(CableEntryDialog, EachTabHasItsOwnTooltip) {
  std::string tips[5], other = "unasked";
  Run([&](HWND dialog) {
    HWND tab = GetDlgItem(dialog, kTab);
    HWND tooltip = reinterpret_cast<HWND>(SendMessageA(tab, TCM_GETTOOLTIPS, 0, 0));
    ASSERT_NE(tooltip, nullptr);
    for (int i = 0; i < 5; ++i) {
      NMTTDISPINFOA tip{};
      tip.hdr.hwndFrom = tooltip;
      tip.hdr.idFrom = static_cast<UINT_PTR>(i);
      tip.hdr.code = TTN_NEEDTEXTA;
      SendMessageA(dialog, WM_NOTIFY, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&tip));
      tips[i] = tip.lpszText ? tip.lpszText : "";
    }
    HWND stranger = CreateWindowExA(0, TOOLTIPS_CLASSA, "", WS_POPUP, 0, 0, 0, 0, dialog, nullptr, nullptr, nullptr);
    NMTTDISPINFOA tip{};
    tip.hdr.hwndFrom = stranger;
    tip.hdr.idFrom = 2;
    tip.hdr.code = TTN_NEEDTEXTA;
    SendMessageA(dialog, WM_NOTIFY, 2, reinterpret_cast<LPARAM>(&tip));
    other = tip.lpszText ? tip.lpszText : "";
    DestroyWindow(stranger);
    AutomationClick(dialog, IDCANCEL);
  });
  for (int i = 0; i < 5; ++i) {
    char wanted[256] = "";
    LoadStringA(resources_, static_cast<UINT>(931 + i), wanted, sizeof wanted);
    ASSERT_NE(wanted[0], '\0');
    EXPECT_EQ(tips[i], wanted) << "tab " << i;
  }
  EXPECT_EQ(tips[2], "A tömszelence összesítő táblázat beállításai"_cp.c_str());
  EXPECT_EQ(other, "") << "a tooltip that is not the tabs'";
}

// The dialog follows its sizing: never smaller than at its first opening, its buttons
// kept along the bottom right; the system menu's entry gives back that first rectangle
// and the cable list's default column widths, and forgets the stored size.
TEST_F(CableEntryDialog, TheDialogIsArrangedForItsSizeAndItsSystemMenuGivesTheFirstOneBack) {
  RECT first{}, small{}, wide{}, back{}, okWide{}, okFirst{}, listFirst{}, listWide{}, buttonFirst{}, buttonWide{};
  bool entry = false;
  int32_t column = 0;
  Run([&](HWND dialog) {
    AutomationSelect(dialog, kTab, 0);
    const auto cables = [dialog] {
      HWND page = GetWindow(GetDlgItem(dialog, kTab), GW_CHILD);
      while (page && !GetDlgItem(page, 1828)) page = GetWindow(page, GW_HWNDNEXT);
      return page;
    };
    ASSERT_NE(cables(), nullptr);
    GetWindowRect(dialog, &first);
    GetWindowRect(GetDlgItem(dialog, IDOK), &okFirst);
    GetWindowRect(GetDlgItem(cables(), 1828), &listFirst);
    GetWindowRect(GetDlgItem(cables(), 32104), &buttonFirst);
    const int width = first.right - first.left, height = first.bottom - first.top;
    MoveWindow(dialog, first.left, first.top, width / 2, height / 2, TRUE);
    GetWindowRect(dialog, &small);
    MoveWindow(dialog, first.left, first.top, width + 200, height + 100, TRUE);
    GetWindowRect(dialog, &wide);
    GetWindowRect(GetDlgItem(dialog, IDOK), &okWide);
    GetWindowRect(GetDlgItem(cables(), 1828), &listWide);
    GetWindowRect(GetDlgItem(cables(), 32104), &buttonWide);
    HMENU menu = GetSystemMenu(dialog, FALSE);
    entry = GetMenuState(menu, 397, MF_BYCOMMAND) != 0xFFFFFFFFu;
    HWND list = GetDlgItem(cables(), 1828);
    ListView_SetColumnWidth(list, 0, 90);
    SendMessageA(dialog, WM_SYSCOMMAND, 397, 0);
    GetWindowRect(dialog, &back);
    column = ListView_GetColumnWidth(list, 0);
    AutomationClick(dialog, IDCANCEL);
  });
  EXPECT_EQ(small.right - small.left, first.right - first.left) << "no narrower than at the first opening";
  EXPECT_EQ(small.bottom - small.top, first.bottom - first.top);
  EXPECT_EQ(wide.right - wide.left, first.right - first.left + 200);
  EXPECT_EQ(okWide.left - okFirst.left, 200) << "OK follows the right edge";
  EXPECT_EQ(okWide.top - okFirst.top, 100) << "and the bottom";
  EXPECT_EQ((listWide.right - listWide.left) - (listFirst.right - listFirst.left), 200) << "the cable list takes the room";
  EXPECT_EQ((listWide.bottom - listWide.top) - (listFirst.bottom - listFirst.top), 100);
  EXPECT_EQ(buttonWide.top - buttonFirst.top, 100) << "its buttons stay under it";
  EXPECT_GT(buttonWide.right, buttonFirst.right + 150) << "the last of the four reaches the right";
  EXPECT_TRUE(entry) << "the system menu's entry 397";
  EXPECT_EQ(back.left, first.left);
  EXPECT_EQ(back.right - back.left, first.right - first.left);
  EXPECT_EQ(back.bottom - back.top, first.bottom - first.top);
  EXPECT_EQ(column, 35) << "the cable list's default width";
  const std::string user = UserSettings();
  // The size is forgotten: never stored, or stored as not set.
  const size_t size = user.find("Dlg.Size.X=");
  EXPECT_TRUE(size == std::string::npos || user.compare(size, 17, "Dlg.Size.X=-16384") == 0) << user;
}

// The materials page widened and heightened: its list and the list's group take what
// the page gains, and the column of the details and buttons at their right follows the
// right edge, keeping its place from the top.
TEST_F(CableEntryDialog, TheMaterialsPagesColumnFollowsTheRightEdge) {
  constexpr int kList = 1828, kGroup = 1651;
  const int column[] = {1515, 10215, 1690, 4108, 3002, 3013};
  RECT listFirst{}, listWide{}, groupFirst{}, groupWide{};
  std::vector<RECT> first(std::size(column)), wide(std::size(column));
  Run([&](HWND dialog) {
    AutomationSelect(dialog, kTab, 4);
    HWND page = GetWindow(GetDlgItem(dialog, kTab), GW_CHILD);
    while (page && !GetDlgItem(page, 10215)) page = GetWindow(page, GW_HWNDNEXT);
    ASSERT_NE(page, nullptr);
    RECT r{};
    GetWindowRect(dialog, &r);
    GetWindowRect(GetDlgItem(page, kList), &listFirst);
    GetWindowRect(GetDlgItem(page, kGroup), &groupFirst);
    for (size_t i = 0; i < std::size(column); ++i) GetWindowRect(GetDlgItem(page, column[i]), &first[i]);
    MoveWindow(dialog, r.left, r.top, r.right - r.left + 200, r.bottom - r.top + 100, TRUE);
    GetWindowRect(GetDlgItem(page, kList), &listWide);
    GetWindowRect(GetDlgItem(page, kGroup), &groupWide);
    for (size_t i = 0; i < std::size(column); ++i) GetWindowRect(GetDlgItem(page, column[i]), &wide[i]);
    AutomationClick(dialog, IDCANCEL);
  });
  EXPECT_EQ((listWide.right - listWide.left) - (listFirst.right - listFirst.left), 200);
  EXPECT_EQ((listWide.bottom - listWide.top) - (listFirst.bottom - listFirst.top), 100);
  EXPECT_EQ((groupWide.right - groupWide.left) - (groupFirst.right - groupFirst.left), 200);
  for (size_t i = 0; i < std::size(column); ++i) {
    EXPECT_GE(first[i].left, groupFirst.right) << column[i] << " lies right of the list's group";
    EXPECT_EQ(wide[i].left - first[i].left, 200) << column[i];
    EXPECT_EQ(wide[i].top, first[i].top) << column[i];
  }
}

// A plate template the installation's data folder will not take stays marked changed and
// is stored at the next OK. The designer is told by the shell's state file message (its
// host test), not by a box of the dialog's own.
TEST_F(CableEntryDialog, APlateTemplateTheDataFolderWillNotTakeIsStoredLater) {
  const fs::path data = drive_.Linux("TarvoWin32/Data");
  fs::remove_all(data);
  std::ofstream(data.string(), std::ios::binary) << "";  // a file where the folder should be
  Run([](HWND dialog) {
    cableentry::GlandTable().plate.gap = 8.25;
    AutomationClick(dialog, IDOK);
  });
  EXPECT_EQ(Boxes().find("Segbase.Ini"), std::string::npos) << Boxes();
  fs::remove(data);
  fs::create_directories(data);
  AutomationReset();
  Run([](HWND dialog) { AutomationClick(dialog, IDOK); });
  std::vector<uint8_t> state(955);
  LoadDataBaseState("C:\\TarvoWin32\\Data\\", state.data());
  double gap = 0;
  std::memcpy(&gap, state.data() + 497 + offsetof(PlateCutoutAttrib, gap), sizeof gap);
  EXPECT_DOUBLE_EQ(gap, 8.25) << "stored at the next OK";
}

// A plan that stands while the place's plan is switched off is taken off at OK, with
// the highlight's redraw hook cleared first, and the cabinet's plan view stored with the
// place no longer says where it stood.
TEST_F(CableEntryDialog, APlanTakenOffLeavesNoPlacementInTheCabinetsView) {
  constexpr size_t kPlanViewAt = 2042, kViewPageAt = 1 + 64;
  HBITMAP strip = nullptr;
  // The designer went to the plan before: the highlight's redraw hook is on.
  auto host = std::make_unique<ApplDllVezMu>();
  std::memset(host.get(), 0, sizeof(ApplDllVezMu));
  host->CommandRedrawHook = [](int32_t) {};
  ModuleGlobalsRecord().host = host.get();
  struct HostGone {
    ~HostGone() { ModuleGlobalsRecord().host = nullptr; }
  } gone;
  Run([&strip](HWND dialog) {
    // What the dialog found on the pages: the plan on page 3, drawn from the cabinet's
    // first view.
    cableentry::GlandTableState& t = cableentry::GlandTable();
    t.planPlaced = true;
    t.planPage = 3;
    PlaceAparats().layout[kPlanViewAt] = 1;
    cableentry::CabinetViewPlacementSet(3, 100, 200, 0);
    ASSERT_EQ(cableentry::CableEntries().placeBlock.cutoutPlan, 0) << "the place's plan is off";
    strip = ModuleImageStrip().bitmap;
    AutomationClick(dialog, IDOK);
  });
  EXPECT_EQ(host->CommandRedrawHook, nullptr) << "nothing of the command draws over the groups going";
  EXPECT_NE(strip, nullptr) << "the dialog holds the table parts' state pictures";
  EXPECT_EQ(ModuleImageStrip().bitmap, nullptr) << "and lets them go";
  ASSERT_EQ(OpenPlaceAparatsFile(0), -1);
  std::memset(PlaceAparats().layout, 0, sizeof PlaceAparats().layout);
  ReadFieldPlaceAparats(1, 0, 1);
  DataBaseUnitCloseQuiet(kPlaceAparatsUnit);
  EXPECT_EQ(PlaceAparats().layout[kPlanViewAt], 1) << "the layout was stored";
  int32_t page = -1;
  std::memcpy(&page, PlaceAparats().layout + kViewPageAt, sizeof page);
  EXPECT_EQ(page, 0) << "the plan's page is gone from the view";
}

// The cable list page with a designer's pick from the catalogue picker: the material
// database selected in the shell holds the material the picker answers with.
class GlandPick : public SamplePlaceTest {
 protected:
  void SetUp() override {
    SamplePlaceTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(LayoutResourcesLoad(resources_));
    AutomationReset();
    fs::create_directories(drive_.Linux("TarvoWin32/Volmark"));
    fs::create_directories(drive_.Linux("Gyartoi"));
    fs::copy_file(GLAND_CATPICKER_PATH, drive_.Linux("TarvoWin32/Volmark/Catpicker.dll"));
    keptTable_ = GetEllRecord()->QualifiedTable;
    std::memset(table_.get(), 0, sizeof *table_);
    GetEllRecord()->QualifiedTable = reinterpret_cast<uint8_t*>(table_.get());
    ell_->QualifiedTable = reinterpret_cast<uint8_t*>(table_.get());
    // The module keeps the loaded place's list for its whole life, so a dialog run before
    // leaves its entries there: these cases start from an empty list.
    cableentry::CableEntryListFree();
    ASSERT_EQ(cableentry::CableEntryListAlloc(), 0);
    cableentry::CableEntries().placeBlock = cableentry::GlandSelectionBlock{};
    cableentry::CableEntries().placeBlock.glandsOn = 1;
    cableentry::CableEntries().generalBlock = cableentry::GlandSelectionBlock{};
    cableentry::MaterialDataBasesFree();
  }
  void TearDown() override {
    if (page_) DestroyWindow(page_);
    if (owner_) DestroyWindow(owner_);
    cableentry::MaterialDataBasesFree();
    cableentry::CableEntryListFree();
    DataBaseUnitCloseQuiet(kMakerUnit);
    GetEllRecord()->QualifiedTable = keptTable_;
    AutomationReset();
    ModuleResourceInstance() = nullptr;
    FreeLibrary(resources_);
    SamplePlaceTest::TearDown();
  }
  // The manufacturer database "Alfa" selected for materials, its material of `kind`.
  void Maker(int32_t kind) {
    ASSERT_NO_FATAL_FAILURE(GlandDatabaseWrite("C:\\Gyartoi\\", "Alfa-Anyagok", 8.0, 15.0, "A-M20", kind));
    ASSERT_EQ(DataBaseUnitOpen(kMakerUnit, "C:\\Gyartoi\\Alfa-Anyagok.Msf", 0), 0);
    QualifiedDatabaseEntry& e = table_->Manufacturer[8 - QUALIFIED_SYMBOL_KINDS][0];
    std::strcpy(e.Name, "Alfa");
    e.VersionNumber = 2;
    e.InUse = 1;
    e.Unit = kMakerUnit;
    table_->Kind[8].Qualified = 1;
    table_->Kind[8].Select = 1;
    table_->Kind[8].SelectedSlot = 0;
  }
  static void Cables(std::initializer_list<double> diameters) {
    cableentry::CableEntryList& list = *cableentry::CableEntries().list;
    for (double d : diameters) {
      cableentry::CableEntry& e = list.entries[list.count++];
      e = cableentry::CableEntry{};
      e.outerDiameter = d;
      e.flags = cableentry::kCableEntryNoGland | cableentry::kCableEntryChoiceDue;
    }
  }
  HWND Open() {
    owner_ = CreateWindowExA(0, "STATIC", "", WS_OVERLAPPEDWINDOW, 0, 0, 900, 500, nullptr, nullptr, nullptr, nullptr);
    page_ = CreateDialogParamA(resources_, "Tomszelence_I_Box", owner_, cableentry::PlaceCableListDlgProc, 0);
    return page_;
  }
  void Select(std::initializer_list<int> rows) {
    HWND list = GetDlgItem(page_, 1828);
    ListView_SetItemState(list, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    for (int row : rows) ListView_SetItemState(list, row, LVIS_SELECTED, LVIS_SELECTED);
    ListView_SetItemState(list, *rows.begin(), LVIS_FOCUSED, LVIS_FOCUSED);
  }

  static constexpr int kMakerUnit = 20;
  std::unique_ptr<QualifiedDatabaseTable> table_ = std::make_unique<QualifiedDatabaseTable>();
  uint8_t* keptTable_ = nullptr;
  HMODULE resources_ = nullptr;
  HWND owner_ = nullptr, page_ = nullptr;
};

// The gland the designer picked is assigned from the picked material itself, also when
// the automatic choice's table knows no gland of that element, or knows one of another
// database under the same element number.
TEST_F(GlandPick, ThePickedMaterialIsTheOneAssigned) {
  ASSERT_NO_FATAL_FAILURE(Maker(3));
  cableentry::MaterialDataBaseTable& t = cableentry::MaterialDataBases();
  t.entries.emplace_back();
  t.entries.back().name = "Masik";
  cableentry::GlandCatalogueRecord other{};
  other.group = 2;
  other.material = 3;
  other.clampMaximum = 40;
  std::strcpy(other.materialName, "Masik gyarto tomszelence");
  t.entries.back().glands.push_back(other);
  t.loaded = true;
  Cables({10.0, 10.0, 12.0});
  ASSERT_NE(Open(), nullptr);
  Select({0, 1, 2});
  AutomationClick(page_, 32101);
  const cableentry::CableEntryList& list = *cableentry::CableEntries().list;
  for (int i = 0; i < 2; ++i) {
    const cableentry::CableEntry& e = list.entries[i];
    SCOPED_TRACE(i);
    EXPECT_STREQ(e.glandDatabase.Name, "Alfa");
    EXPECT_STREQ(e.glandName, "M20 tomszelence");
    EXPECT_EQ(std::string(e.glandMaterialNumber, strnlen(e.glandMaterialNumber, sizeof e.glandMaterialNumber)), "A-M20");
    EXPECT_STREQ(e.glandGroupName, "Tomszelencek");
    EXPECT_EQ(e.glandItem, 3);
    EXPECT_EQ(e.glandGroup, 2);
    EXPECT_DOUBLE_EQ(e.clampMaximum, 15.0);
    EXPECT_DOUBLE_EQ(e.cutoutDiameter, 20.5);
    EXPECT_EQ(e.flags & (cableentry::kCableEntryUserChoice | cableentry::kCableEntryFaulty | cableentry::kCableEntryNoGland),
              cableentry::kCableEntryUserChoice);
  }
  EXPECT_EQ(list.entries[2].glandItem, 0) << "another diameter keeps its own";
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0), -1) << "the pick fits: no question";
}

// A picked material of another kind is assigned as the designer chose it, marked faulty.
TEST_F(GlandPick, AMaterialOfAnotherKindIsAssignedMarkedFaulty) {
  ASSERT_NO_FATAL_FAILURE(Maker(1));
  Cables({10.0});
  ASSERT_NE(Open(), nullptr);
  Select({0});
  AutomationClick(page_, 32101);
  const cableentry::CableEntry& e = cableentry::CableEntries().list->entries[0];
  EXPECT_EQ(e.glandItem, 3);
  EXPECT_STREQ(e.glandName, "M20 tomszelence");
  EXPECT_EQ(e.flags & (cableentry::kCableEntryUserChoice | cableentry::kCableEntryFaulty), cableentry::kCableEntryUserChoice | cableentry::kCableEntryFaulty);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0), -1) << "no question";
}

// The choice for the selection reaches the selected rows of the focused row's diameter
// that want a gland: not the focused row when it is not selected, nor a row that needs
// no gland.
TEST_F(GlandPick, TheChoiceGoesToTheSelectedRowsThatWantAGland) {
  ASSERT_NO_FATAL_FAILURE(Maker(3));
  Cables({10.0, 10.0, 10.0});
  cableentry::CableEntries().list->entries[2].flags |= cableentry::kCableEntryGlandNotNeeded;
  ASSERT_NE(Open(), nullptr);
  Select({1, 2});
  HWND list = GetDlgItem(page_, 1828);
  ListView_SetItemState(list, 1, 0, LVIS_FOCUSED);
  ListView_SetItemState(list, 0, LVIS_FOCUSED, LVIS_FOCUSED);
  AutomationClick(page_, 32101);
  const cableentry::CableEntryList& entries = *cableentry::CableEntries().list;
  EXPECT_EQ(entries.entries[0].glandItem, 0) << "focused, not selected";
  EXPECT_EQ(entries.entries[1].glandItem, 3);
  EXPECT_EQ(entries.entries[2].glandItem, 0) << "needs no gland";
}

// The selection page's database logos are drawn on their owner-drawn buttons: the
// chosen database's for the rule that takes one, a blank face for the other.
TEST_F(GlandPick, TheRulesDatabaseLogosAreDrawnOnTheirButtons) {
  ASSERT_NO_FATAL_FAILURE(Maker(3));
  cableentry::GlandSelectionRecord& general = cableentry::CableEntries().generalBlock.record;
  general.dataBaseSet = 1;
  general.subGroupId = 1;
  std::strcpy(general.database.Name, "Alfa");
  owner_ = CreateWindowExA(0, "STATIC", "", WS_OVERLAPPEDWINDOW, 0, 0, 900, 500, nullptr, nullptr, nullptr, nullptr);
  page_ = CreateDialogParamA(resources_, "Tomszelence_II_Box", owner_, cableentry::GlandSelectionDlgProc, 0);
  ASSERT_NE(page_, nullptr);
  for (const int logo : {4104, 4109}) {
    SCOPED_TRACE(logo);
    HWND button = GetDlgItem(page_, logo);
    ASSERT_NE(button, nullptr);
    HDC dc = GetDC(button);
    RECT r{};
    GetClientRect(button, &r);
    HBRUSH black = CreateSolidBrush(0);
    FillRect(dc, &r, black);
    DeleteObject(black);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(logo);
    item.hwndItem = button;
    item.hDC = dc;
    item.rcItem = r;
    SendMessageA(page_, WM_DRAWITEM, static_cast<WPARAM>(logo), reinterpret_cast<LPARAM>(&item));
    // The button's sunken edge, grey along its top.
    EXPECT_EQ(GetPixel(dc, r.right / 2, 0), RGB(160, 160, 160));
    ReleaseDC(button, dc);
  }
}

// A double-click picks for the row it is on, not for the other rows selected with it;
// the list opens on the entry that had the focus.
TEST_F(GlandPick, ADoubleClickPicksForItsOwnRow) {
  ASSERT_NO_FATAL_FAILURE(Maker(3));
  Cables({10.0, 10.0, 10.0});
  ASSERT_NE(Open(), nullptr);
  Select({1, 2});
  DestroyWindow(page_);
  DestroyWindow(owner_);
  ASSERT_NE(Open(), nullptr);
  HWND list = GetDlgItem(page_, 1828);
  EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_FOCUSED), 1) << "the entry focused when the page was left";
  Select({1, 2});
  NMHDR click{list, 1828, static_cast<UINT>(NM_DBLCLK)};
  SendMessageA(page_, WM_NOTIFY, 1828, reinterpret_cast<LPARAM>(&click));
  const cableentry::CableEntryList& entries = *cableentry::CableEntries().list;
  EXPECT_EQ(entries.entries[1].glandItem, 3);
  EXPECT_EQ(entries.entries[2].glandItem, 0) << "the other selected row keeps its own";
  EXPECT_EQ(entries.entries[0].glandItem, 0);
}

}  // namespace

// The main group and group name texts of both rules are enabled as their restriction
// boxes: the main group's with a database and a group chosen, the group's also with a
// main group and its restriction on.
TEST_F(GlandPick, TheGroupTextsAreEnabledWithTheirRestrictions) {
  struct Case {
    int32_t database, group, mainGroup, mainRestricted;
    bool mainText, groupText;
  } const cases[] = {{1, 5, 2, 1, true, true},  {1, 0, 2, 1, false, false}, {0, 5, 2, 1, false, false},
                     {1, 5, 0, 1, true, false}, {1, 5, 2, 0, true, false}};
  owner_ = CreateWindowExA(0, "STATIC", "", WS_OVERLAPPEDWINDOW, 0, 0, 900, 500, nullptr, nullptr, nullptr, nullptr);
  for (const bool own : {false, true}) {
    for (const Case& c : cases) {
      cableentry::GlandSelectionBlock& b = own ? cableentry::CableEntries().placeBlock : cableentry::CableEntries().generalBlock;
      cableentry::CableEntries().placeBlock.ownRecord = own ? 1 : 0;
      b.record.dataBaseSet = c.database;
      b.record.subGroupId = c.group;
      b.record.groupId = c.mainGroup;
      b.record.subGroupSet = c.mainRestricted;
      b.record.groupSet = 1;
      page_ = CreateDialogParamA(resources_, "Tomszelence_II_Box", owner_, cableentry::GlandSelectionDlgProc, 0);
      ASSERT_NE(page_, nullptr);
      const int mainText = own ? 32117 : 32107, groupText = own ? 32118 : 32108;
      SCOPED_TRACE(testing::Message() << (own ? "own" : "general") << " rule, database " << c.database << ", group "
                                      << c.group << ", main group " << c.mainGroup << " restricted "
                                      << c.mainRestricted);
      EXPECT_EQ(IsWindowEnabled(GetDlgItem(page_, mainText)) != 0, c.mainText);
      EXPECT_EQ(IsWindowEnabled(GetDlgItem(page_, groupText)) != 0, c.groupText);
      DestroyWindow(page_);
      page_ = nullptr;
    }
  }
}

// The table's build scale of an earlier placement is forgotten when the dialog opens:
// none is known until the table is built again.
TEST_F(CableEntryDialog, TheTablesBuildScaleIsForgottenAtTheStart) {
  cableentry::GlandTable().tableScale = 2;
  double seen = 0;
  Run([&seen](HWND dialog) {
    seen = cableentry::GlandTable().tableScale;
    AutomationClick(dialog, IDCANCEL);
  });
  EXPECT_EQ(seen, -1);
}

// A rebuild of the place's list that could not be made (its work list not had) leaves
// the stored list unchanged: no automatic choice is run for the entry waiting in it.
TEST_F(CableEntryDialog, AListThatDidNotChangeIsNotRefreshed) {
  cableentry::CableEntryState& s = cableentry::CableEntries();
  ASSERT_EQ(cableentry::CableEntryListAlloc(), 0);
  const int32_t place = Places().currentPlace;
  s.list->count = 1;
  s.list->entries[0] = cableentry::CableEntry{};
  s.list->entries[0].flags = cableentry::kCableEntryNoGland | cableentry::kCableEntryChoiceDue;
  ASSERT_EQ(cableentry::CableEntryListWrite(place), 0);
  s.loadedPlace = 0;
  s.applied = cableentry::GlandSelectionRecord{};
  s.applied.materialId = 77;  // no rule the place has
  HWND owner = CreateWindowExA(0, "STATIC", "", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
  MemoryAllocationFailAfter(0);
  cableentry::CableEntryRefresh(owner);
  MemoryAllocationFailAfter(-1);
  DestroyWindow(owner);
  EXPECT_EQ(s.loadedPlace, place);
  EXPECT_EQ(s.changed, 0);
  EXPECT_EQ(s.applied.materialId, 77) << "no automatic choice ran";
  EXPECT_EQ(s.list->entries[0].flags & cableentry::kCableEntryChoiceDue, cableentry::kCableEntryChoiceDue);
}
