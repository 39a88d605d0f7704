// The catalogue picker's shared machinery: binding to the caller's records, the choice
// and opening of the catalogue source, the caller's preset, the manufacturer slots, the
// all-sources mode, the source combo and the question before an obsolete item.
#include "catpicker_fixture.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "stores/catalogues.h"
#include "dialogs/catpicker_binding.h"
#include "dialogs/picker_dialogs.h"
#include "dialogs/selection_run.h"
#include "dialogs/list_sources.h"

using namespace modulekit;

using namespace catpicker;

using namespace catpicker_test;

namespace {

using CatalogueSourceTest = CatpickerTest;

TEST_F(CatalogueSourceTest, TheFirstAllowedSourceOpensOnUnit12WithItsStateFile) {
  Catalogue("C:\\Kozponti\\");
  Catalogue("C:\\Munkahely\\");
  struct Case {
    int32_t flags;
    int32_t code, state;
    const char* stateFile;
  };
  const Case cases[] = {
      {kFlagProject | kFlagWorkplace | kFlagCentral, kCodeCentral, kStateCentral, "C:\\Kozponti\\Anyagok.Sta"},
      {kFlagProject | kFlagWorkplace, kCodeWorkplace, kStateWorkplace, "C:\\Munkahely\\Anyagok.Sta"},
      // Fixed by the caller, the remembered central source is not allowed: the first
      // allowed of central, workplace and project.
      {kFlagSourceFixed | kFlagProject | kFlagWorkplace, kCodeWorkplace, kStateWorkplace, "C:\\Munkahely\\Anyagok.Sta"},
  };
  records_.table->Kind[kKindMaterials].LiftType = kStateCentral;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    ASSERT_EQ(Open(c.flags), 0);
    EXPECT_EQ(Selection().run.code, c.code);
    EXPECT_EQ(Selection().run.state, c.state);
    EXPECT_EQ(Selection().run.unit, kOwnUnit);
    EXPECT_STREQ(Selection().run.stateFile, c.stateFile);
    EXPECT_EQ(DataBaseCheck(kOwnUnit, 0, 1), 0);
    OwnSourceClose();
  }
  EXPECT_TRUE(g_boxes.empty());
}

TEST_F(CatalogueSourceTest, RefusalsNameWhatIsMissing) {
  // No manufacturer database of the kind and no own source allowed.
  g_select = 0;
  EXPECT_EQ(Open(kFlagManufacturer), 1);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_NE(g_boxes[0].find("'****-' gyártói adatbázis sem\naz 'C:\\Gyartoi\\' könyvtárban!"), std::string::npos)
      << g_boxes[0];
  // No project open: the project's folder is built from the empty name and fails to open.
  EXPECT_TRUE(ProjectSourceFolder(nullptr, 0));
  EXPECT_EQ(Open(kFlagProject), 1);
  EXPECT_STREQ(Selection().run.folder, "C:\\Projektek\\.All\\");
  // A manufacturer database exists, but the caller fixed the source and allows none.
  g_boxes.clear();
  g_select = 2;
  records_.Manufacturer(kKindMaterials, 0, "ABB-Anyagok", 21);
  EXPECT_EQ(Open(kFlagSourceFixed), 1);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0].rfind("Nincs egyetlen forrás adatbázis sem", 0), 0u);
}

TEST_F(CatalogueSourceTest, AnActiveManufacturerSourceIsTheOpenDatabaseOfTheShell) {
  records_.Manufacturer(kKindMaterials, 0, "GYARTO-Anyag", 0);
  records_.Manufacturer(kKindMaterials, 3, "ABB-Anyagok", 21);
  records_.Slot(kKindMaterials, 0).InUse = 0;
  records_.table->Kind[kKindMaterials].Qualified = 1;
  records_.host->EditAllowed = 7;
  ASSERT_EQ(Open(kFlagCentral | kFlagManufacturer), 0);
  EXPECT_EQ(Selection().run.state, kStateManufacturer);
  EXPECT_EQ(Selection().run.code, kCodeManufacturer);
  EXPECT_EQ(Selection().run.unit, 21);
  EXPECT_EQ(Selection().run.format, kManufacturerFormat);
  EXPECT_STREQ(Selection().run.stateFile, "C:\\Gyartoi\\ABB-Anyagok-Anyagok.Sta");
  // The editing words follow the write access the reopening granted.
  EXPECT_EQ(records_.host->EditAllowed, 1);
  EXPECT_EQ(+records_.ell->ReservedWord, 1);
}

TEST_F(CatalogueSourceTest, TheCallersManufacturerNameIsCutToTheBareName) {
  QualifiedKindState& state = records_.table->Kind[kKindMaterials];
  struct Case {
    const char* given;
    int32_t active;
    const char* name;
  };
  const Case cases[] = {{"ABB-Anyagok -[V3]", 1, "ABB-Anyagok"}, {"<Létesítmény>", 0, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    std::memset(state.Name, 0, sizeof state.Name);
    std::string given = cp1250::FromUtf8(c.given);
    KindStatePreset(kFlagManufacturer, given.data(), kKindMaterials, 5);
    EXPECT_EQ(+state.Qualified, c.active);
    EXPECT_STREQ(Selection().run.callerName, c.name);
    if (c.active) {
      EXPECT_STREQ(state.Name, c.name);
    }
    EXPECT_TRUE(Selection().run.startFromMarked);
  }
  // Without an item, or with the source fixed, the kind state stays as it was.
  state.Qualified = 0;
  std::string name = "ABB-Anyagok";
  KindStatePreset(kFlagSourceFixed, name.data(), kKindMaterials, 5);
  KindStatePreset(0, name.data(), kKindMaterials, 0);
  EXPECT_EQ(+state.Qualified, 0);
  EXPECT_FALSE(Selection().run.startFromMarked);
}

TEST_F(CatalogueSourceTest, AFullMakerNameIsCutInsideItsFieldOnly) {
  // A caller's record: a maker name that fills its field without a closing zero, and
  // the version text the record keeps right after it.
  struct CallerRecord {
    char manufacturer[QUALIFIED_NAME_SIZE];
    char version[12];
  } record;
  std::memset(record.manufacturer, 'A', sizeof record.manufacturer);
  std::memcpy(record.version, " -[V2] <x>", 11);
  KindStatePreset(kFlagManufacturer, record.manufacturer, kKindMaterials, 5);
  EXPECT_STREQ(record.version, " -[V2] <x>");
  EXPECT_EQ(std::string(Selection().run.callerName), std::string(QUALIFIED_NAME_SIZE - 1, 'A'));
}

TEST_F(CatalogueSourceTest, TheExcludedSlotGivesWayToTheNextOneInUse) {
  QualifiedKindState& state = records_.table->Kind[kKindDevices];
  records_.Manufacturer(kKindDevices, 2, "ELSO", 30);
  records_.Manufacturer(kKindDevices, 5, "MASODIK", 31);
  state.LiftData = 2;
  state.NotedSlot = 2;
  EXPECT_EQ(ManufacturerSlotRestore(kKindDevices, kFlagManufacturer), kCodeManufacturer);
  EXPECT_EQ(+state.SelectedSlot, 2);
  EXPECT_EQ(ManufacturerSlotRestore(kKindDevices, kFlagManufacturer | kFlagAllButExcluded), kCodeManufacturer);
  EXPECT_EQ(+state.SelectedSlot, 5);
  EXPECT_STREQ(state.Name, "MASODIK");
  records_.Slot(kKindDevices, 5).InUse = 0;
  EXPECT_EQ(ManufacturerSlotRestore(kKindDevices, kFlagManufacturer | kFlagAllButExcluded), kCodeNone);
}

TEST_F(CatalogueSourceTest, TheChosenRowsOwnSourceEndsOnUnit12) {
  Catalogue("C:\\Kozponti\\");
  Catalogue("C:\\Munkahely\\");
  ASSERT_EQ(Open(kFlagWorkplace | kFlagCentral), 0);
  records_.table->Kind[kKindMaterials].SelectFromAll = 1;
  AllSourcesBegin(kKindMaterials);
  EXPECT_EQ(Selection().run.code, kCodeAll);
  EXPECT_EQ(Selection().run.allUnits[kStateCentral], kOwnUnit);
  // The list opened the workplace catalogue on a free unit; the user took one of its rows.
  ASSERT_EQ(MsfDataBaseOpen(40, "C:\\Munkahely\\", kMaterialType, "Anyagok", kMaterials, 0), 0);
  Selection().run.allUnits[kStateWorkplace] = 40;
  Selection().run.state = kStateWorkplace;
  ASSERT_EQ(AllSourcesEnd(kKindMaterials, kMaterialType, "Anyagok", kMaterials, "", 1), 0);
  EXPECT_EQ(Selection().run.code, kCodeWorkplace);
  EXPECT_EQ(Selection().run.unit, kOwnUnit);
  EXPECT_STREQ(Selection().run.stateFile, "C:\\Munkahely\\Anyagok.Sta");
  EXPECT_EQ(DataBaseCheck(kOwnUnit, 0, 1), 0);
  EXPECT_LT(DataBaseCheck(40, 0, 1), 0);  // the list's own unit is closed
}

TEST_F(CatalogueSourceTest, AnObsoleteItemIsTakenOnlyAfterTheQuestion) {
  EXPECT_EQ(ObsoleteItemQuestion(nullptr, kKindMaterials, 0, 0), 1);
  EXPECT_TRUE(g_boxes.empty());
  g_answer = 7;
  EXPECT_EQ(ObsoleteItemQuestion(nullptr, kKindMaterials, 4, 1), 7);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0],
            "A kiválasztott elem már nem ajánlott újbóli betervezésre!\n- Az elem már elavult!\n"
            "- Az elem újbóli betervezésre nem ajánlott!\nEnnek ellenére mégis kiválasztja?");
  records_.table->Kind[kKindMaterials].LifeWay = 1;
  EXPECT_EQ(ObsoleteItemQuestion(nullptr, kKindMaterials, 2, 0), 1);
  EXPECT_EQ(g_boxes.size(), 1u);
}

TEST_F(CatalogueSourceTest, TheComboListsTheAllowedSourcesAndIsDisabledWithOne) {
  HWND dialog = CreateWindowExA(0, "#32770", "", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
  HWND combo = CreateWindowExA(0, "ComboBox", "", WS_CHILD | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, 0, 0, 200, 100,
                               dialog, reinterpret_cast<HMENU>(kIdSourceCombo), nullptr, nullptr);
  records_.Manufacturer(kKindMaterials, 0, "ELSO", 30);
  records_.Manufacturer(kKindMaterials, 4, "MASODIK", 31);
  records_.Manufacturer(kKindMaterials, 7, "ALFA", 32);
  records_.table->Kind[kKindMaterials].NotedSlot = 0;
  Selection().run.flags = kFlagWorkplace | kFlagCentral | kFlagManufacturer | kFlagAllButExcluded;
  Selection().run.code = kCodeCentral;
  SourceComboFill(dialog, kKindMaterials);
  // The excluded slot is left out; the databases follow their names; an item's data is
  // the first manufacturer position plus its slot.
  ASSERT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 4);
  EXPECT_EQ(SendMessageA(combo, CB_GETITEMDATA, 2, 0), 2 + 7);
  EXPECT_EQ(SendMessageA(combo, CB_GETITEMDATA, 3, 0), 2 + 4);
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 1);
  EXPECT_TRUE(IsWindowEnabled(combo));
  EXPECT_EQ(SourceComboIndex(kKindMaterials, "MASODIK"), 3);
  EXPECT_EQ(SourceTextColour(dialog), static_cast<COLORREF>(0xE1E1D0));
  Selection().run.flags = kFlagCentral;
  SourceComboFill(dialog, kKindMaterials);
  EXPECT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 1);
  EXPECT_FALSE(IsWindowEnabled(combo));
  EXPECT_EQ(SourceTextColour(dialog), static_cast<COLORREF>(0xD0D0D0));
  DestroyWindow(dialog);
}

// A manufacturer item is drawn from its slot: the item value less the first manufacturer
// position, a slot above 47 drawn as slot 47.
TEST_F(CatalogueSourceTest, AManufacturerItemIsDrawnFromItsSlot) {
  records_.Manufacturer(kKindMaterials, 44, "ALFA", 30);
  records_.Manufacturer(kKindMaterials, 46, "OMEGA WWWWWW", 31);
  records_.Manufacturer(kKindMaterials, 47, "ZETA", 32);
  Selection().run.flags = kFlagProject | kFlagWorkplace | kFlagCentral | kFlagManufacturer;
  Selection().run.comboKind = kKindMaterials;
  for (uint8_t& position : Selection().run.comboPosition) position = kNotInCombo;
  Selection().run.comboPosition[kItemProject] = 0;
  Selection().run.comboPosition[kItemWorkplace] = 1;
  Selection().run.comboPosition[kItemCentral] = 2;
  Selection().run.comboPosition[kItemFirstManufacturer] = 3;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 200, 16);
  HGDIOBJ old = SelectObject(dc, bitmap);
  auto draw = [dc](int32_t data) {
    DRAWITEMSTRUCT item{ODT_COMBOBOX, static_cast<UINT>(kIdSourceCombo), 0, ODA_DRAWENTIRE, 0, nullptr, dc,
                        {0, 0, 200, 16}, static_cast<ULONG_PTR>(data)};
    SourceComboItemDraw(&item);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 200; ++x) pixels.push_back(GetPixel(dc, x, y) & 0xFFFFFF);
    return pixels;
  };
  const std::vector<COLORREF> slot44 = draw(3 + 44), slot46 = draw(3 + 46), slot47 = draw(3 + 47);
  EXPECT_FALSE(slot46 == slot44) << "the item of slot 46 names its own database";
  EXPECT_FALSE(slot47 == slot46);
  EXPECT_TRUE(draw(3 + 52) == slot47) << "beyond the last slot the last one is drawn";
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
}

namespace run {
std::vector<std::string> calls;
int32_t editDuringDialog = -1;
}  // namespace run

TEST_F(CatalogueSourceTest, TheRunOpensTheOtherVariantAfterASwitchAndRestoresTheEditingWords) {
  run::calls.clear();
  Shell().opticalLoad = [](HWND) { return int32_t{1}; };
  Shell().kindStateRead = [](HWND, int32_t kind) {
    run::calls.push_back("state:" + std::to_string(kind));
    return int32_t{0};
  };
  SelectionFamily family{};
  family.kindCode = 9;
  family.kind = kKindMaterials;
  family.workBlocks[0] = 4015;
  family.callerTake = [](void* const* blocks) {
    run::calls.push_back(blocks[0] && !blocks[1] ? "caller" : "caller without its block");
  };
  // The tree dialog: the user switches to the list, which ends it with 0.
  family.treeDialog = [](HWND) -> INT_PTR {
    run::calls.push_back("tree");
    run::editDuringDialog = Selection().host->EditAllowed;
    KindState(kKindMaterials)->Select = 1;
    return 0;
  };
  family.listDialog = [](HWND) -> INT_PTR {
    run::calls.push_back("list");
    return 1;
  };
  family.resultCopy = [](void* const*) { run::calls.push_back("result"); };
  family.flagsSave = [](HWND) { run::calls.push_back("flags"); };
  records_.host->EditAllowed = 3;
  records_.ell->ReservedWord = 5;
  std::string name = "ABB-Anyagok -[V2]";
  EXPECT_EQ(SelectionRun(nullptr, family, kFlagCentral | kFlagManufacturer, name.data(), 4), 1);
  EXPECT_EQ(run::calls, (std::vector<std::string>{"state:8", "caller", "tree", "list", "result", "flags"}));
  EXPECT_EQ(run::editDuringDialog, 0);
  EXPECT_EQ(SelectionKindCode(), 9);
  EXPECT_EQ(records_.host->EditAllowed, 3);
  EXPECT_EQ(+records_.ell->ReservedWord, 5);
  EXPECT_STREQ(Selection().run.callerName, "ABB-Anyagok");

  // A cancel in the list ends the run with 0 and copies nothing; no optical data: no dialog.
  run::calls.clear();
  family.listDialog = [](HWND) -> INT_PTR { return 0; };
  EXPECT_EQ(SelectionRun(nullptr, family, kFlagCentral, nullptr, 0), 0);
  EXPECT_EQ(run::calls, (std::vector<std::string>{"state:8", "caller", "flags"}));
  run::calls.clear();
  Shell().opticalLoad = [](HWND) { return int32_t{0}; };
  EXPECT_EQ(SelectionRun(nullptr, family, kFlagCentral, nullptr, 0), 0);
  EXPECT_TRUE(run::calls.empty());
}

// Binding: each fault of the two records is one box and a refusal; a missing resource
// library names its full path; a bound library has its texts from the resources.
class BindingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    Selection() = SelectionState{};
    PickerTexts() = Texts{};
    PickerResources() = PickerRc{};
  }
  void TearDown() override {
    ResourcesRelease();
    SetSubMainAdress(nullptr);
    PlatformSetDriveRoot(nullptr);
    AutomationReset();
  }
};

// A chosen row's state is kept under its manufacturer's name only for a caller of the
// manufacturer catalogues; the sources' own state files always carry the name.
TEST_F(CatalogueSourceTest, AChosenManufacturerRowIsKeptUnderItsNameOnlyForACallerOfManufacturers) {
  ListSource source;
  source.state = kStateManufacturer;
  std::strcpy(source.label, "WAGO");
  std::strcpy(source.folder, "C:\\Gyartoi\\");
  const int32_t kept = Selection().run.callerFlags;
  Selection().run.callerFlags = kFlagCentral;
  EXPECT_EQ(ListSourceResultFile(source, "Sorkapoc"), "C:\\Gyartoi\\Sorkapoc.Sta");
  EXPECT_EQ(ListSourceStateFile(source, "Sorkapoc"), "C:\\Gyartoi\\WAGO-Sorkapoc.Sta");
  Selection().run.callerFlags = kFlagManufacturer;
  EXPECT_EQ(ListSourceResultFile(source, "Sorkapoc"), "C:\\Gyartoi\\WAGO-Sorkapoc.Sta");
  source.state = 2;
  EXPECT_EQ(ListSourceResultFile(source, "Sorkapoc"), "C:\\Gyartoi\\Sorkapoc.Sta");
  Selection().run.callerFlags = kept;
}


TEST_F(BindingTest, FaultsOfTheRecordsAreRefusedWithTheirBox) {
  struct Case {
    void (*spoil)(Records&);
    const char* text;
  };
  const Case cases[] = {
      {[](Records& r) { std::strcpy(r.host->VersionText, "V9.10"); }, "System Data version error! ('ApplDllVezMu' structura)"},
      {[](Records& r) { r.host->RecordLength = 10008; }, "System Data long error! ('ApplDllVezMu' structura)"},
      {[](Records& r) { std::strcpy(r.ell->VersionText, "V9.90"); }, "System Data version error! ('Ell' structura)"},
      {[](Records& r) { r.ell->RecordLength = 287374; }, "System Data long error! ('Ell' structura)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    AutomationReset();
    Records records;
    c.spoil(records);
    EXPECT_EQ(Bind(records.host.get(), records.ell.get()), 0);
    EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, c.text, 0), 0);
    EXPECT_EQ(PickerResources().instance, nullptr);
  }
}

TEST_F(BindingTest, TheResourceLibraryGivesTheTextsAndItsAbsenceIsNamed) {
  Records records;
  ASSERT_EQ(SetSubMainAdress(records.host.get()), 0);
  ASSERT_TRUE(PlatformSetDriveRoot(TARVO_BUILD_ROOT));
  ASSERT_EQ(Bind(records.host.get(), records.ell.get()), 1);
  EXPECT_NE(PickerResources().instance, nullptr);
  EXPECT_EQ(cp1250::ToUtf8(PickerTexts().workplace), "Munkahelyi adatbázis");
  EXPECT_EQ(cp1250::ToUtf8(PickerTexts().project), "Létesítmény adatbázis");
  ResourcesRelease();

  TempDrive empty;
  ASSERT_TRUE(PlatformSetDriveRoot(empty.folder().c_str()));
  Selection() = SelectionState{};
  PickerTexts() = Texts{};
  PickerResources() = PickerRc{};
  EXPECT_EQ(Bind(records.host.get(), records.ell.get()), 0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "C:\\TarvoWin32\\Volmark\\CatpickerRc.dll", 0), 0);
  // The default texts stay.
  EXPECT_STREQ(PickerTexts().workplace, "WorkSpace...");
}

}  // namespace
