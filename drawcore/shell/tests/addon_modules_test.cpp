// The add-on modules and the application modules: the list file and its menu, the
// start and free of application modules, the use counters of the counted add-ons,
// a module that ends itself, printing and settings.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "addon_modules.h"
#include "cp1250.h"
#include "drawing_settings.h"
#include "shell_fixture.h"
#include "toolbar_state.h"
#include "win32_automation.h"

namespace {

class AddonModulesTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    unsetenv("FAKE_ADDON_CALLS");
    unsetenv("FAKE_ADDON_RESULT");
    // A main menu with the application-module popup at position 7.
    HMENU menu = CreateMenu();
    for (int i = 0; i < 8; ++i) {
      HMENU popup = CreatePopupMenu();
      AppendMenuA(popup, MF_STRING, 9000 + i, "-");
      AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), "x");
    }
    SetMenu(window_, menu);
    settings_ = std::make_unique<DrawingSettings>();
    host_->DrawingSettingsRecord = settings_.get();
  }
  void TearDown() override {
    FreeAppl();
    // Whatever a case left in use is ended, so that the next case starts at 0.
    while (DimensLibFree() > 0) {}
    while (PictureLibFree() > 0) {}
    while (SetupLibFree() > 0) {}
    PumpMessages();
    host_->DrawingSettingsRecord = nullptr;
    ShellTest::TearDown();
  }
  void Install(const std::string& name, const char* from = FAKE_ADDON_PATH) {
    std::filesystem::copy_file(from, drive_.Linux("TarvoWin32/" + name),
                               std::filesystem::copy_options::overwrite_existing);
  }
  std::string Calls() {
    const char* calls = std::getenv("FAKE_ADDON_CALLS");
    std::string text = calls ? calls : "";
    unsetenv("FAKE_ADDON_CALLS");
    return text;
  }
  bool BoxShown(const char* text) { return AutomationLogFind(AUTOMATION_MESSAGE_BOX, text, 0) >= 0; }
  HMENU Popup() { return GetSubMenu(GetMenu(window_), 7); }
  bool Checked(int32_t id) { return GetMenuState(GetMenu(window_), id, MF_BYCOMMAND) & MF_CHECKED; }
  void PumpMessages() {
    // The libraries a module asked to be freed go on the next timer round.
    Sleep(20);
    MSG msg{};
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }
  std::unique_ptr<DrawingSettings> settings_;
};

TEST_F(AddonModulesTest, ListEntriesEndAtTheFirstLineThatIsNotOne) {
  struct Case {
    const char* data;
    int32_t count;
    const char* lastText;
  };
  const Case cases[] = {
      // The final comma is required; the line without it ends the list.
      {"Egy,a\\b.dll,c,\nKettő,d.dll,e\nHárom,f.dll,g,\n", 1, "Egy"},
      {"Egy,a.dll,c,\nKettő,d.dll,e,\n", 2, "Kettő"},
      // A line that begins with "#" and an empty line end the list.
      {"Egy,a.dll,c,\n#Kettő,d.dll,e,\nHárom,f.dll,g,\n", 1, "Egy"},
      {"Egy,a.dll,c,\r\n\r\nKettő,d.dll,e,\r\n", 1, "Egy"},
      {"Egy,a.dll,\n", 0, nullptr},
      // Leading blanks and blanks after commas are skipped; asterisks are dropped;
      // the menu text keeps its inner spaces.
      {"  \tDXF *be*olvasás,   a.dll,  c,\r\n", 1, "DXF beolvasás"},
      // The menu text is cut to 28 characters.
      {"123456789012345678901234567890,a.dll,c,\n", 1, "1234567890123456789012345678"},
  };
  for (const Case& c : cases) {
    // The list file's last two bytes are its final line end.
    WriteFile("TarvoWin32/Lista.dat", cp1250::FromUtf8(std::string(c.data) + "\r\n"));
    ApplMenuIni("\\TarvoWin32\\Lista.dat");
    ASSERT_EQ(host_->ApplMenuCount, c.count) << c.data;
    ASSERT_EQ(GetMenuItemCount(Popup()), c.count) << c.data;
    if (!c.count) continue;
    char text[64] = {};
    GetMenuStringA(Popup(), c.count - 1, text, sizeof text, MF_BYPOSITION);
    EXPECT_EQ(cp1250::ToUtf8(text), c.lastText) << c.data;
  }
  std::string many;
  for (int i = 0; i < 40; ++i) many += "M,m.dll,x,\n";
  WriteFile("TarvoWin32/Lista.dat", many);
  ApplMenuIni("\\TarvoWin32\\Lista.dat");
  EXPECT_EQ(host_->ApplMenuCount, 30);
  // The library path is cut to 38 characters: the cut path is the one looked for, named
  // by its place on this computer.
  WriteFile("TarvoWin32/Lista.dat", "Hosszu,12345678901234567890123456789012345678901,c,\r\n\r\n");
  ApplMenuIni("\\TarvoWin32\\Lista.dat");
  ApplModulStart(29100);
  EXPECT_TRUE(BoxShown("/12345678901234567890123456789012345678\" programkönyvtár"));
}

TEST_F(AddonModulesTest, TheInstalledListOffersTheDxfModules) {
  std::filesystem::copy_file(TARVO_BUILD_ROOT "/TarvoWin32/TarvoSubSys.dat",
                             drive_.Linux("TarvoWin32/TarvoSubSys.dat"));
  ApplMenuIni("\\TarvoWin32\\TarvoSubSys.dat");
  ASSERT_EQ(host_->ApplMenuCount, 2);
  ASSERT_EQ(GetMenuItemCount(Popup()), 2);
  char text[64] = {};
  GetMenuStringA(Popup(), 0, text, sizeof text, MF_BYPOSITION);
  EXPECT_STREQ(text, "DXF &beolvasás..."_cp);
  // Neither module is installed yet: the choice names the library looked for, where the
  // designer's file manager finds its place.
  ApplModulStart(29101);
  EXPECT_TRUE(BoxShown("/TarvoWin32/Qv_DxfExport.dll\" programkönyvtár nem található"));
  EXPECT_EQ(host_->ApplModuleIndex, -1);
}

TEST_F(AddonModulesTest, MenuIniBuildsThePopupOrGreysItWithoutAList) {
  ApplMenuIni("\\TarvoWin32\\Nincs.dat");
  EXPECT_EQ(host_->ApplMenuCount, 0);
  EXPECT_EQ(host_->ApplModuleIndex, -1);
  EXPECT_EQ(host_->ApplFunctionId, -1);
  EXPECT_TRUE(GetMenuState(GetMenu(window_), 7, MF_BYPOSITION) & MF_GRAYED);

  WriteFile("TarvoWin32/Lista.dat", cp1250::FromUtf8("Első,TarvoWin32\\A.dll,x,\r\n,,,\r\nMásik,TarvoWin32\\B.dll,y,\r\n"));
  ApplMenuIni("\\TarvoWin32\\Lista.dat");
  EXPECT_EQ(host_->ApplMenuCount, 3);
  ASSERT_EQ(GetMenuItemCount(Popup()), 3);
  EXPECT_EQ(GetMenuItemID(Popup(), 0), 29100u);
  EXPECT_EQ(GetMenuState(Popup(), 1, MF_BYPOSITION) & MF_SEPARATOR, static_cast<UINT>(MF_SEPARATOR));
  EXPECT_EQ(GetMenuItemID(Popup(), 2), 29102u);
  EXPECT_FALSE(GetMenuState(GetMenu(window_), 7, MF_BYPOSITION) & MF_GRAYED);
}

TEST_F(AddonModulesTest, ApplicationModulesStartOnceAndReplaceEachOther) {
  Install("A.dll");
  Install("B.dll");
  WriteFile("TarvoWin32/Lista.dat",
            cp1250::FromUtf8("Első,TarvoWin32\\A.dll,x,\r\nMásik,\\TarvoWin32\\B.dll,y,\r\nÜres,,z,\r\n"));
  ApplMenuIni("\\TarvoWin32\\Lista.dat");
  ApplModulStart(29100);
  EXPECT_EQ(host_->ApplModuleIndex, 0);
  EXPECT_TRUE(Checked(29100));
  // The item of the loaded module does nothing.
  ApplModulStart(29100);
  EXPECT_EQ(Calls(), "ApplMain#1 ");
  // Another module frees the first.
  ApplModulStart(29101);
  EXPECT_EQ(host_->ApplModuleIndex, 1);
  EXPECT_FALSE(Checked(29100));
  EXPECT_TRUE(Checked(29101));
  EXPECT_EQ(GetModuleHandleA("A.dll"), nullptr);
  // An entry without a library only frees the loaded one.
  host_->UnchainedFlag = 1;
  ApplModulStart(29102);
  EXPECT_EQ(host_->ApplModuleIndex, -1);
  EXPECT_EQ(host_->UnchainedFlag, 0);
  EXPECT_EQ(GetModuleHandleA("B.dll"), nullptr);
  // A refusing module is unloaded and not checked.
  setenv("FAKE_ADDON_RESULT", "1", 1);
  ApplModulStart(29100);
  EXPECT_EQ(host_->ApplModuleIndex, -1);
  EXPECT_FALSE(Checked(29100));
  EXPECT_EQ(GetModuleHandleA("A.dll"), nullptr);
  EXPECT_EQ(AutomationLogCount(), 0);
}

TEST_F(AddonModulesTest, ApplicationModuleFailuresNameTheLibraryOrEntry) {
  Install("NoMain.dll", FAKE_SUBSYSTEM_PATH);
  Install("A.dll");
  WriteFile("TarvoWin32/Lista.dat",
            cp1250::FromUtf8("Hiányzó,TarvoWin32\\Nincs.dll,x,\r\nBelépés nélkül,TarvoWin32\\NoMain.dll,x,\r\n"
            "Kívül,TarvoWin32\\..\\A.dll,x,\r\nMeghajtó,C:\\TarvoWin32\\A.dll,x,\r\n"));
  ApplMenuIni("\\TarvoWin32\\Lista.dat");
  ApplModulStart(29100);
  EXPECT_TRUE(BoxShown("/TarvoWin32/Nincs.dll\" programkönyvtár nem található"));
  ApplModulStart(29101);
  EXPECT_TRUE(BoxShown("modul: ApplMain"));
  EXPECT_EQ(GetModuleHandleA("NoMain.dll"), nullptr);
  // A library outside the installation tree is refused before it is loaded.
  std::filesystem::copy_file(FAKE_ADDON_PATH, drive_.Linux("A.dll"));
  AutomationLogClear();
  ApplModulStart(29102);
  ApplModulStart(29103);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "programkönyvtár nem található", 0), 0);
  EXPECT_GT(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "programkönyvtár nem található", 1), 0);
  EXPECT_EQ(Calls(), "");
  EXPECT_EQ(host_->ApplModuleIndex, -1);
}

TEST_F(AddonModulesTest, FreeApplHandsARunningSubSystemFunctionBack) {
  Install("A.dll");
  WriteFile("TarvoWin32/Lista.dat", cp1250::FromUtf8("Első,TarvoWin32\\A.dll,x,\r\n"));
  ApplMenuIni("\\TarvoWin32\\Lista.dat");
  ApplModulStart(29100);
  host_->ApplFunctionId = 32001;
  host_->UnchainedFlag = 1;
  FreeAppl();
  EXPECT_EQ(host_->ApplModuleIndex, 0);
  EXPECT_EQ(host_->UnchainedFlag, 1);
  host_->ApplFunctionId = -1;
  FreeAppl();
  EXPECT_EQ(host_->ApplModuleIndex, -1);
  EXPECT_FALSE(Checked(29100));
}

TEST_F(AddonModulesTest, DimensioningUsesCountAndTheLastEndFreesTheLibrary) {
  Install("Qv_Dimens.dll");
  DimensModulCommand(19005);
  DimensModulCommand(19001);
  EXPECT_EQ(host_->LastCommandId, 19001);
  host_->PointCancelHook = [] {};
  // 4 uses: the end takes the counter to 3 and keeps the library.
  DimensModulCommand(19100);
  EXPECT_EQ(host_->PointCancelHook, nullptr);
  PumpMessages();
  EXPECT_NE(GetModuleHandleA("Qv_Dimens.dll"), nullptr);
  EXPECT_EQ(DimensLibFree(), 2);
  // The end of the use that counts 2 frees the library.
  DimensModulCommand(19100);
  PumpMessages();
  EXPECT_EQ(GetModuleHandleA("Qv_Dimens.dll"), nullptr);
  EXPECT_EQ(DimensLibFree(), 0);
  // An end with nothing in use leaves the counter at 0; the next use loads afresh.
  DimensModulCommand(19100);
  EXPECT_EQ(DimensLibFree(), 0);
  DimensModulCommand(19003);
  EXPECT_EQ(Calls(), "Dimension#1 Dimension#2 Dimension#1 ");
}

TEST_F(AddonModulesTest, AModuleThatFreesItselfIsUnloadedAfterItReturns) {
  Install("Qv_Dimens.dll");
  DimensModulCommand(19099);  // the module calls DimensLibFree before it returns
  EXPECT_NE(GetModuleHandleA("Qv_Dimens.dll"), nullptr);
  PumpMessages();
  EXPECT_EQ(GetModuleHandleA("Qv_Dimens.dll"), nullptr);
  // The base's end command after it frees nothing twice: 1 left, taken to 0.
  DimensModulCommand(19100);
  EXPECT_EQ(DimensLibFree(), 0);
  DimensModulCommand(19001);
  EXPECT_EQ(Calls(), "Dimension#1 Dimension#1 ");
}

TEST_F(AddonModulesTest, PictureUseEndsWithItsEndCommand) {
  EXPECT_EQ(PictureModulCommand(610), 0);
  EXPECT_TRUE(BoxShown("modul: Qv_Picture.dll"));
  Install("Qv_Picture.dll");
  setenv("FAKE_ADDON_RESULT", "7", 1);
  host_->PointCancelHook = [] {};
  EXPECT_EQ(PictureModulCommand(610), 7);
  EXPECT_EQ(PictureLibFree(), 1);
  EXPECT_EQ(host_->PointCancelHook, nullptr);
  PictureModulCommand(611);
  EXPECT_EQ(PictureLibFree(), 0);
}

TEST_F(AddonModulesTest, PrintingLoadsForOneCommand) {
  PrintModulCommand(1010);
  EXPECT_TRUE(BoxShown("/TarvoWin32/Qv_Print.dll"));
  Install("Qv_Print.dll");
  PrintModulCommand(1010);
  EXPECT_EQ(host_->LastCommandId, 1010);
  PrintModulCommand(1011);
  EXPECT_EQ(host_->LastCommandId, 1011);
  PumpMessages();
  EXPECT_EQ(GetModuleHandleA("Qv_Print.dll"), nullptr);
  EXPECT_EQ(Calls(), "PrintDraw#1 SetTarvoPrinter#1 ");
}

TEST_F(AddonModulesTest, SettingsTakeTheFontTableBackOnlyWhenChanged) {
  EXPECT_EQ(SettingsModulCommand(11003), 0);
  EXPECT_TRUE(BoxShown("modul: Qv_Settings.dll"));
  Install("Qv_Settings.dll");
  std::memcpy(settings_->Fonts[0].Name, "Arial", 6);
  EXPECT_EQ(SettingsModulCommand(11003), 0);
  EXPECT_STREQ(settings_->Fonts[0].Name, "Arial");
  EXPECT_EQ(settings_->Modified, 0);
  setenv("FAKE_ADDON_RESULT", "1", 1);
  EXPECT_EQ(SettingsModulCommand(11003), 1);
  EXPECT_STREQ(settings_->Fonts[0].Name, "Courier New");
  EXPECT_EQ(settings_->Modified, 1);
  // The colour table is handed over in place.
  EXPECT_EQ(SettingsModulCommand(11001), 1);
  int32_t first = settings_->Colors[0];
  EXPECT_EQ(first, 0x0000FF);
  EXPECT_EQ(SetupLibFree(), 0);
  // The accent conversion keeps its use until the module frees the library.
  SettingsModulCommand(390);
  EXPECT_EQ(SetupLibFree(), 1);
  SettingsModulCommand(29050);
  EXPECT_EQ(SetupLibFree(), 0);
  // Ids without an entry load and end a use only.
  SettingsModulCommand(11007);
  EXPECT_EQ(SetupLibFree(), 0);
  PumpMessages();
  EXPECT_EQ(GetModuleHandleA("Qv_Settings.dll"), nullptr);
  EXPECT_EQ(Calls(), "SetFontType#1 SetFontType#2 SetLineColorWidht#3 EkezetKonv#4 ");
}

TEST_F(AddonModulesTest, TheSymbolWindowIsKeptAsTheModuleReturnsIt) {
  SymbolModulStart();
  EXPECT_TRUE(BoxShown("modul: Qv_Symbol.dll"));
  Install("Qv_Symbol.dll");
  SymbolModulStart();
  // The base's buttons now reach the symbol window.
  PressedToolBar(303);
  EXPECT_EQ(Calls(), "Szimbol#1 Command2:303#2 ");
  EXPECT_EQ(SetBaseSymbolTableWorks(0, window_), window_);
  PressedToolBar(303);
  EXPECT_EQ(Calls(), "");
  DestroyWindow(FindWindowA("FakeSymbolWindow", nullptr));
  FreeLibrary(GetModuleHandleA("Qv_Symbol.dll"));
}

}  // namespace
