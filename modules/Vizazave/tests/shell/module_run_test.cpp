// The fitting plan module from a fresh installation with the sample project open: started
// by the electrical shell from its menu command, its commands of later work telling the
// user so, its end; and its two entries of total generation loaded by path and called as
// the plan analysis calls them: the record checks, the prepare, one field's generation
// with its findings counted in the run, and the release.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "frame/ell.h"
#include "segbase.h"
#include "volmark_fixture.h"
#include "shell_log_lines.h"

using namespace modulekit;

namespace {

namespace fs = std::filesystem;

constexpr int32_t kStartCommand = 32109;

// The place record of a field as the analysis hands it over (4722 bytes): element,
// field, defined word, order number, kind, name; byte 2296 marks it for generation.
std::vector<uint8_t> PlaceRecordBytes(int32_t element, uint8_t field, int32_t order, const char* name, uint8_t mark) {
  std::vector<uint8_t> r(4722, 0);
  std::memcpy(r.data(), &element, 4);
  r[4] = field;
  const int32_t defined = 1;
  std::memcpy(r.data() + 5, &defined, 4);
  std::memcpy(r.data() + 9, &order, 4);
  std::memcpy(r.data() + 14, name, std::strlen(name));
  r[2296] = mark;
  return r;
}

using GenMain = int32_t (*)(int32_t, ApplDllVezMu*, Ell*, HWND, HWND, HWND, const char* const*);
using FieldGeneration = int32_t (*)(const void*, int32_t, const uint8_t*, const void*, const uint8_t*);

// A deletion of every strip's moves or kept states in the strip settings dialog.
struct StripDeletion {
  int stateBox, button;  // the state shown for the chosen strips, the deleting button
  const char* question;  // a piece of the question asked first
  bool clearsApplied;    // the deletion also clears the place's applied states (1110)
};

class FittingModuleTest : public VolmarkTest {
 protected:
  void SetUp() override {
    VolmarkTest::SetUp();
    const std::string built = TARVO_BUILD_ROOT "/TarvoWin32/";
    for (const char* name : {"Volmark/Vizazave.Dll", "Volmark/VizazaveRc.dll"})
      fs::copy_file(built + name, drive_.Linux(std::string("TarvoWin32/") + name), fs::copy_options::skip_existing);
    fs::copy(built + "Volmark/config", drive_.Linux("TarvoWin32/Volmark/config"),
             fs::copy_options::recursive | fs::copy_options::skip_existing);
    // The installation's catalogues: the circuit and logical symbol databases the
    // module's start opens.
    fs::create_directories(drive_.Linux("TarvoWin32/Data"));
    for (const auto& entry : fs::directory_iterator(built + "Data"))
      if (entry.is_regular_file())
        fs::copy_file(entry.path(), drive_.Linux("TarvoWin32/Data/" + entry.path().filename().string()),
                      fs::copy_options::skip_existing);
  }
  LRESULT Command(int id) { return host_->ApplWndProcChain(window_, WM_COMMAND, static_cast<WPARAM>(id), 0); }
  // The deletion chosen for every strip, first while the connection-wire file cannot be
  // written, then once it can.
  void DeletedOnlyWhenTheFileTakesIt(const StripDeletion& deletion);
  void ModuleStarted() {
    Start();
    SampleProjectOpened();
    SubSystemFukctionCall(kStartCommand);
    DeliverPostedCommands();
    ASSERT_NE(host_->ApplWndProcChain, nullptr) << "the module's start failed";
  }
  int LogEnd() {
    int logged = 0;
    for (AutomationEvent e{}; AutomationLogGet(logged, &e);) ++logged;
    return logged;
  }
  int32_t SettingsWord(int offset) {
    int32_t value = 0;
    std::memcpy(&value, ell()->MainSettings + offset, sizeof value);
    return value;
  }
  // The settings hub answered with its strip settings button, then OK.
  static void HubOpensStripSettings() {
    AutomationAnswerDialog("VizazaveBeallitBox", [](HWND d, const char*, void*) {
      AutomationClick(d, 1511);
      AutomationClick(d, IDOK);
      return AUTOMATION_DIALOG_DONE;
    }, nullptr);
  }
  static int UserIni(const char* section, const char* key) {
    return static_cast<int>(GetPrivateProfileIntA(section, key, -1, "C:\\TarvoWin32\\UserSettings\\User.ini"));
  }
};

// The generation dialog's switches: a step of the "all" generation in the project
// settings, the end sound and the chaining list in the user settings, written after OK.
int SwitchesToggled(HWND dialog, const char*, void*) {
  AutomationClick(dialog, 1108);   // the devices in the "all" generation
  AutomationClick(dialog, 32120);  // the end sound
  AutomationClick(dialog, 8101);   // the chaining list in the "all" generation
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(FittingModuleTest, TheGenerationDialogKeepsItsSwitchesWhereTheyLive) {
  ModuleStarted();
  const int32_t devicesBefore = SettingsWord(234);
  ell()->MainSettings[0] = 255;
  AutomationAnswerDialog("VizazaveGeneralBox", SwitchesToggled, nullptr);
  const int logged = LogEnd();
  EXPECT_EQ(Command(13401), 0);
  AutomationAnswerDialog("VizazaveGeneralBox", nullptr, nullptr);
  EXPECT_NE(AutomationLogFind(AUTOMATION_DIALOG, "VizazaveGeneralBox", logged), -1);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_DIALOG, "VolmarkBox", logged), -1) << "no refusal";
  EXPECT_EQ(SettingsWord(234), devicesBefore ? 0 : 1);
  EXPECT_EQ(ell()->MainSettings[0], 1) << "the settings record is marked changed for its owner";
  EXPECT_EQ(UserIni("Sounds", "Fitting"), 0);
  EXPECT_EQ(UserIni("LancolasList", "LancListGen"), 0);
  // Cancel keeps the project settings' words as the dialog left them, and writes no
  // unchanged user setting.
  AutomationAnswerDialog("VizazaveGeneralBox", [](HWND d, const char*, void*) {
    AutomationClick(d, 32120);
    AutomationClick(d, 32120);
    AutomationClick(d, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  EXPECT_EQ(Command(13401), 0);
  AutomationAnswerDialog("VizazaveGeneralBox", nullptr, nullptr);
  EXPECT_EQ(UserIni("Sounds", "Fitting"), 0);
  EXPECT_EQ(Command(101), 0);
  DeliverPostedCommands();
}

// The generation dialog's controls follow the switches: the GOST option holds the cable
// end texts on and the cross-reference row off, the device function box beeps while its
// switch is off, and the log's name, new-log box and open button go with the log switch.
struct ControlsSeen {
  BOOL cableEndsEnabled = TRUE, crossRowEnabled = TRUE, logNameEnabled = TRUE, newLogEnabled = TRUE,
       logButtonEnabled = TRUE;
  UINT cableEndsChecked = BST_UNCHECKED;
  bool beeped = false;
};

int ControlsLooked(HWND dialog, const char*, void* data) {
  auto* seen = static_cast<ControlsSeen*>(data);
  seen->cableEndsEnabled = IsWindowEnabled(GetDlgItem(dialog, 1109));
  seen->cableEndsChecked = IsDlgButtonChecked(dialog, 1109);
  seen->crossRowEnabled = IsWindowEnabled(GetDlgItem(dialog, 1110));
  if (IsDlgButtonChecked(dialog, 1813) == BST_CHECKED) AutomationClick(dialog, 1813);
  seen->logNameEnabled = IsWindowEnabled(GetDlgItem(dialog, 1815));
  seen->newLogEnabled = IsWindowEnabled(GetDlgItem(dialog, 1814));
  seen->logButtonEnabled = IsWindowEnabled(GetDlgItem(dialog, 1816));
  const int before = AutomationLogCount();
  if (IsDlgButtonChecked(dialog, 32105) == BST_CHECKED) AutomationClick(dialog, 32105);
  EnableWindow(GetDlgItem(dialog, 32106), TRUE);
  AutomationClick(dialog, 32106);
  seen->beeped = AutomationLogFind(AUTOMATION_BEEP, nullptr, before) != -1 &&
                 AutomationLogFind(AUTOMATION_DIALOG, "DeviceFunctionFittingSet", before) == -1;
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(FittingModuleTest, TheGenerationDialogsControlsFollowTheirSwitches) {
  ModuleStarted();
  host_->SystemOptionBits |= 0x10000;
  ControlsSeen seen;
  AutomationAnswerDialog("VizazaveGeneralBox", ControlsLooked, &seen);
  EXPECT_EQ(Command(13401), 0);
  AutomationAnswerDialog("VizazaveGeneralBox", nullptr, nullptr);
  host_->SystemOptionBits &= ~0x10000;
  EXPECT_FALSE(seen.cableEndsEnabled);
  EXPECT_EQ(seen.cableEndsChecked, static_cast<UINT>(BST_CHECKED));
  EXPECT_FALSE(seen.crossRowEnabled);
  EXPECT_FALSE(seen.logNameEnabled);
  EXPECT_FALSE(seen.newLogEnabled);
  EXPECT_FALSE(seen.logButtonEnabled);
  EXPECT_TRUE(seen.beeped);
  EXPECT_EQ(Command(101), 0);
  DeliverPostedCommands();
}

// A generation button runs the library's generation of the current place under its
// progress dialog, which the run's worker ends with its end texts (the dialog then stays
// open until the designer closes it) or with its end command when it stopped.
struct RunEnd {
  bool ended = false;
  std::string caption;
};

int ProgressWatched(HWND progress, const char*, void* data) {
  auto* end = static_cast<RunEnd*>(data);
  char before[64] = "", now[64] = "";
  AutomationGetText(progress, IDCANCEL, before, sizeof before);
  for (int i = 0; i < 60000 && !end->ended; ++i) {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      if (m.hwnd == progress && m.message == WM_COMMAND && LOWORD(m.wParam) == 21002) end->ended = true;
      DispatchMessageA(&m);
    }
    AutomationGetText(progress, IDCANCEL, now, sizeof now);
    if (std::strcmp(now, before) != 0) end->ended = true;
    Sleep(1);
  }
  end->caption = now;
  AutomationClick(progress, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

int DevicesGenerated(HWND dialog, const char*, void* data) {
  AutomationAnswerDialog("Generalas", ProgressWatched, data);
  AutomationClick(dialog, 1008);
  AutomationAnswerDialog("Generalas", nullptr, nullptr);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(FittingModuleTest, AGenerationButtonRunsThePlacesGenerationToItsEnd) {
  ModuleStarted();
  RunEnd end;
  AutomationAnswerDialog("VizazaveGeneralBox", DevicesGenerated, &end);
  const int logged = LogEnd();
  EXPECT_EQ(Command(13401), 0);
  AutomationAnswerDialog("VizazaveGeneralBox", nullptr, nullptr);
  const int progress = AutomationLogFind(AUTOMATION_DIALOG, "Generalas", logged);
  ASSERT_NE(progress, -1);
  EXPECT_LT(progress, AutomationLogFind(AUTOMATION_DIALOG, "VizazaveGeneralBox", logged))
      << "the progress dialog runs over the generation dialog";
  EXPECT_TRUE(end.ended) << "the run's worker ended: " << end.caption;
  EXPECT_EQ(AutomationLogFind(AUTOMATION_DIALOG, "VolmarkBox", logged), -1) << "no refusal";
  EXPECT_EQ(Command(101), 0);
  DeliverPostedCommands();
}

// With the hide switch on (1817) the generation dialog stays hidden while the run's
// progress dialog is open, and comes back after it.
struct HideSeen {
  HWND generation = nullptr;
  BOOL visibleDuring = TRUE;
  BOOL visibleAfter = FALSE;
};

int HiddenRunWatched(HWND progress, const char* name, void* data) {
  auto* seen = static_cast<HideSeen*>(data);
  seen->visibleDuring = IsWindowVisible(seen->generation);
  RunEnd end;
  return ProgressWatched(progress, name, &end);
}

int HiddenGeneration(HWND dialog, const char*, void* data) {
  auto* seen = static_cast<HideSeen*>(data);
  seen->generation = dialog;
  if (IsDlgButtonChecked(dialog, 1817) != BST_CHECKED) AutomationClick(dialog, 1817);
  AutomationAnswerDialog("Generalas", HiddenRunWatched, data);
  AutomationClick(dialog, 1008);
  AutomationAnswerDialog("Generalas", nullptr, nullptr);
  seen->visibleAfter = IsWindowVisible(dialog);
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(FittingModuleTest, TheHideSwitchHidesTheGenerationDialogWhileItsRunGoes) {
  ModuleStarted();
  HideSeen seen;
  AutomationAnswerDialog("VizazaveGeneralBox", HiddenGeneration, &seen);
  EXPECT_EQ(Command(13401), 0);
  AutomationAnswerDialog("VizazaveGeneralBox", nullptr, nullptr);
  EXPECT_FALSE(seen.visibleDuring);
  EXPECT_TRUE(seen.visibleAfter);
  EXPECT_EQ(Command(101), 0);
  DeliverPostedCommands();
}

// The place command opens the field's place list; the place chosen stays current.
TEST_F(FittingModuleTest, ThePlaceCommandOpensThePlaceList) {
  ModuleStarted();
  AutomationAnswerDialog("SzerhelyKivBox", [](HWND d, const char*, void*) {
    AutomationClick(d, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  const int logged = LogEnd();
  EXPECT_EQ(Command(13403), 0);
  AutomationAnswerDialog("SzerhelyKivBox", nullptr, nullptr);
  EXPECT_NE(AutomationLogFind(AUTOMATION_DIALOG, "SzerhelyKivBox", logged), -1);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_DIALOG, "VolmarkBox", logged), -1) << "no refusal";
  EXPECT_EQ(Command(101), 0);
  DeliverPostedCommands();
}

// The terminal stamp of the place's rails opens its settings dialog with the preview; its
// help button opens the stamp's own page of the module's help.
TEST_F(FittingModuleTest, TheTerminalStampCommandOpensItsDialog) {
  ModuleStarted();
  AutomationAnswerDialog("SorkapocsBelyegBox", [](HWND d, const char*, void*) {
    AutomationClick(d, 2082);
    AutomationClick(d, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  const int logged = LogEnd();
  ShellLogClear();
  EXPECT_EQ(Command(13405), 0);
  AutomationAnswerDialog("SorkapocsBelyegBox", nullptr, nullptr);
  EXPECT_NE(AutomationLogFind(AUTOMATION_DIALOG, "SorkapocsBelyegBox", logged), -1);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_DIALOG, "VolmarkBox", logged), -1) << "no refusal";
  const std::string help = LastShellLogLine("help ");
  EXPECT_NE(help.find("\\Fitting.chm 15 201"), std::string::npos) << help;
  EXPECT_EQ(Command(101), 0);
  DeliverPostedCommands();
}

// The settings hub opens each settings dialog from its button.
TEST_F(FittingModuleTest, TheSettingsHubOpensTheSettingsDialogs) {
  ModuleStarted();
  struct Opened {
    int button;
    const char* box;
  };
  static const Opened kOpened[] = {{1000, "SetSzerGrafBox"}, {8002, "AtkotesGeneralasBeallitBox"},
                                   {10550, "AramWireListBox"}};
  for (const Opened& o : kOpened) {
    AutomationAnswerDialog("VizazaveBeallitBox", [](HWND d, const char*, void* button) {
      AutomationClick(d, *static_cast<const int*>(button));
      AutomationClick(d, IDOK);
      return AUTOMATION_DIALOG_DONE;
    }, const_cast<int*>(&o.button));
    const int logged = LogEnd();
    EXPECT_EQ(Command(13402), 0);
    EXPECT_NE(AutomationLogFind(AUTOMATION_DIALOG, o.box, logged), -1) << o.box;
  }
  AutomationAnswerDialog("VizazaveBeallitBox", nullptr, nullptr);
  EXPECT_EQ(Command(101), 0);
  DeliverPostedCommands();
}

// The page a tab of a settings sheet shows, found by a control only that page carries.
HWND SheetPage(HWND sheet, int tabControl, int index, int control) {
  HWND tab = GetDlgItem(sheet, tabControl);
  SendMessageA(tab, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
  NMHDR n{tab, static_cast<UINT_PTR>(tabControl), static_cast<UINT>(TCN_SELCHANGE)};
  SendMessageA(sheet, WM_NOTIFY, static_cast<WPARAM>(tabControl), reinterpret_cast<LPARAM>(&n));
  for (HWND parent : {sheet, tab})
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
      if (child != tab && GetDlgItem(child, control)) return child;
  return nullptr;
}

// The hub's wire list button: the edits of several pages written to the user's ini on
// OK; Cancel undoes the edits of every page, also those no longer shown.
TEST_F(FittingModuleTest, TheWireListSettingsAreWrittenOnOkAndUndoneOnCancel) {
  ModuleStarted();
  static const int kWireList = 1005;
  auto hub = [](HWND d, const char*, void* button) {
    AutomationClick(d, *static_cast<const int*>(button));
    AutomationClick(d, IDOK);
    return AUTOMATION_DIALOG_DONE;
  };
  AutomationAnswerDialog("VizazaveBeallitBox", hub, const_cast<int*>(&kWireList));
  AutomationAnswerDialog("GeneralasBeallitBox", [](HWND sheet, const char*, void*) {
    AutomationClick(SheetPage(sheet, 10401, 0, 32106), 32106);  // more than one column
    AutomationClick(SheetPage(sheet, 10401, 1, 32101), 32101);  // no connections of a device to itself
    HWND draft = SheetPage(sheet, 10401, 3, 32112);
    AutomationSetText(draft, 32112, "50");                       // above the number column's width
    SendMessageA(draft, WM_COMMAND, MAKEWPARAM(32112, EN_KILLFOCUS), 0);
    AutomationClick(sheet, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  const int logged = LogEnd();
  EXPECT_EQ(Command(13402), 0);
  EXPECT_NE(AutomationLogFind(AUTOMATION_DIALOG, "GeneralasBeallitBox", logged), -1);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_DIALOG, "VolmarkBox", logged), -1) << "no stand-in message";
  EXPECT_EQ(UserIni("PotencialList", "Coulomn"), 2);
  EXPECT_EQ(UserIni("PotencialList", "SajatKeszulek"), 1);
  char offset[32] = "";
  GetPrivateProfileStringA("PotencialList", "NumberSizeX", "", offset, sizeof offset,
                           "C:\\TarvoWin32\\UserSettings\\User.ini");
  EXPECT_DOUBLE_EQ(std::atof(offset), 10.0) << "the offset cut back to the column's width";

  AutomationAnswerDialog("GeneralasBeallitBox", [](HWND sheet, const char*, void*) {
    AutomationClick(SheetPage(sheet, 10401, 1, 32102), 32102);
    AutomationClick(SheetPage(sheet, 10401, 0, 32105), 32105);
    AutomationClick(SheetPage(sheet, 10401, 4, 32101), 32101);  // the defaults, on every page
    AutomationClick(sheet, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  EXPECT_EQ(Command(13402), 0);
  AutomationAnswerDialog("GeneralasBeallitBox", nullptr, nullptr);
  AutomationAnswerDialog("VizazaveBeallitBox", nullptr, nullptr);
  EXPECT_EQ(UserIni("PotencialList", "Coulomn"), 2);
  EXPECT_EQ(UserIni("PotencialList", "SajatKeszulek"), 1);
  EXPECT_NE(UserIni("PotencialList", "SajatSorkapocs"), 1);
  EXPECT_EQ(Command(101), 0);
  DeliverPostedCommands();
}

// The rotation of portrait wire list pages is offered after a change of the page's
// orientation only while the project may be written.
TEST_F(FittingModuleTest, TheRotationOfPortraitPagesIsOfferedOnlyInAWritableProject) {
  ModuleStarted();
  // The project turns read-only, or back, while the hub is up.
  static Ell* shared = nullptr;
  static int32_t writable = 0;
  shared = ell();
  AutomationAnswerDialog("VizazaveBeallitBox", [](HWND d, const char*, void*) {
    shared->FieldDataWritable = writable;
    AutomationClick(d, 1005);
    AutomationClick(d, IDOK);
    shared->FieldDataWritable = 1;
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  static std::vector<int> enabled;
  enabled.clear();
  AutomationAnswerDialog("GeneralasBeallitBox", [](HWND sheet, const char*, void*) {
    HWND page = SheetPage(sheet, 10401, 0, 32101);
    AutomationClick(page, 32102);
    AutomationClick(page, 32101);
    enabled.push_back(IsWindowEnabled(GetDlgItem(page, 32103)) ? 1 : 0);
    enabled.push_back(IsWindowEnabled(GetDlgItem(page, 32104)) ? 1 : 0);
    AutomationClick(sheet, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  for (int32_t w : {0, 1}) {
    writable = w;
    EXPECT_EQ(Command(13402), 0);
  }
  AutomationAnswerDialog("GeneralasBeallitBox", nullptr, nullptr);
  AutomationAnswerDialog("VizazaveBeallitBox", nullptr, nullptr);
  EXPECT_EQ(enabled, (std::vector<int>{0, 0, 1, 1}));
  EXPECT_EQ(Command(101), 0);
  DeliverPostedCommands();
}

// The hub's strip button: a reserve count set for all strips is written with the place's
// settings on OK and shown for every strip when the dialog opens again; Cancel keeps it.
TEST_F(FittingModuleTest, TheStripSettingsOfAllStripsAreWrittenOnOk) {
  ModuleStarted();
  HubOpensStripSettings();
  static int before = 0;
  AutomationAnswerDialog("VizazaveBeallitSorkapBox", [](HWND d, const char*, void*) {
    AutomationSelect(d, 10207, 0);  // every strip
    char text[16] = "";
    GetDlgItemTextA(d, 510, text, sizeof text);
    before = std::atoi(text);
    for (int i = 0; i < 3; ++i) AutomationClick(d, 511);
    AutomationClick(d, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  int logged = LogEnd();
  EXPECT_EQ(Command(13402), 0);
  ASSERT_NE(AutomationLogFind(AUTOMATION_DIALOG, "VizazaveBeallitSorkapBox", logged), -1);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_DIALOG, "VolmarkBox", logged), -1) << "no stand-in message";
  static std::vector<int> shown;
  shown.clear();
  AutomationAnswerDialog("VizazaveBeallitSorkapBox", [](HWND d, const char*, void*) {
    for (int strip : {1, 40, 62}) {
      AutomationSelect(d, 10207, strip);
      char text[16] = "";
      GetDlgItemTextA(d, 510, text, sizeof text);
      shown.push_back(std::atoi(text));
    }
    for (int i = 0; i < 2; ++i) AutomationClick(d, 512);
    // A row of no terminals is shown its range and becomes one.
    AutomationSetText(d, 503, "0");
    SendMessageA(d, WM_COMMAND, MAKEWPARAM(503, EN_KILLFOCUS), 0);
    char text[16] = "";
    GetDlgItemTextA(d, 503, text, sizeof text);
    shown.push_back(std::atoi(text));
    AutomationClick(d, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  logged = LogEnd();
  EXPECT_EQ(Command(13402), 0);
  EXPECT_EQ(shown, (std::vector<int>{before + 3, before + 3, before + 3, 1}));
  EXPECT_NE(AutomationLogFind(AUTOMATION_DIALOG, "VolmarkBox", logged), -1) << "the range message";
  shown.clear();
  AutomationAnswerDialog("VizazaveBeallitSorkapBox", [](HWND d, const char*, void*) {
    char text[16] = "";
    GetDlgItemTextA(d, 510, text, sizeof text);
    shown.push_back(std::atoi(text));
    AutomationClick(d, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  EXPECT_EQ(Command(13402), 0);
  AutomationAnswerDialog("VizazaveBeallitSorkapBox", nullptr, nullptr);
  AutomationAnswerDialog("VizazaveBeallitBox", nullptr, nullptr);
  EXPECT_EQ(shown, (std::vector<int>{before + 3})) << "Cancel wrote nothing";
  EXPECT_EQ(Command(101), 0);
  DeliverPostedCommands();
}

// A stored state on every strip of field 1's places that has connection points, in a
// new connection-wire file as the module keeps it: `level` 1 the strips' moves (a table
// of one terminal), 3 their kept connection states (a state of one terminal). The number
// of strips given one.
int StripStatesPlanted(int level) {
  const std::string folder = "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__1\\";
  constexpr int kData = 120, kPoints = 121, kWires = 122;
  std::vector<int32_t> elements;
  if (DataBaseUnitOpen(kData, (folder + "Mezo.Dat").c_str(), 0) < 0) return 0;
  int32_t header[16] = {};
  int read = 0;
  DataBaseSegmensRead(kData, 0, 2, 1, header, sizeof header, &read);
  std::vector<uint8_t> places(4722 * static_cast<size_t>(std::max(header[0], 0)));
  if (!places.empty()) DataBaseSegmensRead(kData, 0, 2, 2, places.data(), static_cast<int>(places.size()), &read);
  DataBaseUnitClose(kData);
  for (size_t at = 0; at + 4722 <= places.size(); at += 4722) {
    int32_t element = 0;
    std::memcpy(&element, places.data() + at, sizeof element);
    if (element >= 1 && element <= 255) elements.push_back(element);
  }
  if (DataBaseUnitOpen(kPoints, (folder + "Conection.Inf").c_str(), 0) < 0) return 0;
  const std::string wires = folder + "ConectPoint.Inf";
  const int16_t sizes[5] = {1, 255, 255, 255, 0};
  if (DataBaseUnitNewOpen(kWires, wires.c_str(), sizes) != 0 ||
      DataBaseNameWrite(kWires, 0, 1, "Conection wire for TarvoCAD VOLMARK V8.4") != 0) {
    DataBaseUnitClose(kPoints);
    return 0;
  }
  std::vector<uint8_t> state;
  if (level == 1) {
    // One terminal whose levels keep their text zones in order.
    state.assign(8 + 36, 0);
    for (int l = 0; l < 4; ++l)
      for (uint8_t zone = 0; zone < 4; ++zone) state[8 + 9 * l + 5 + zone] = zone;
    std::memcpy(state.data() + 2, "V9.00", 6);
  } else {
    state.assign(8 + 432, 0);
    std::memcpy(state.data() + 2, "V10.1", 6);
  }
  state[0] = 1;
  int planted = 0;
  for (int32_t element : elements) {
    int segments = 0;
    int lengths[256] = {};
    if (DataBaseGetSegmens(kPoints, 1, element, &segments, lengths, 256) != 0 || segments < 1) continue;
    const int rails = std::min(segments, 62);
    if (DataBaseSetSegmens(kWires, level, element, rails) != 0) continue;
    for (int rail = 1; rail <= rails; ++rail)
      if (lengths[rail - 1] > 8 &&
          DataBaseSegmensWrite(kWires, level, element, rail, state.data(), static_cast<int>(state.size())) == 0)
        ++planted;
  }
  DataBaseUnitClose(kWires);
  DataBaseUnitClose(kPoints);
  return planted;
}
int MovesPlanted() { return StripStatesPlanted(1); }

// Every VolmarkBox answered with its first button (OK, or Yes to a question), its text
// kept in the list handed back, emptied here.
std::vector<std::string>& VolmarkBoxTextsKept() {
  static std::vector<std::string> texts;
  texts.clear();
  AutomationAnswerDialog("VolmarkBox", [](HWND dialog, const char*, void*) {
    char buffer[1024] = {};
    AutomationGetText(dialog, 1656, buffer, sizeof buffer);
    texts.push_back(buffer);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  return texts;
}

// A deletion of every strip's moves or kept states after a Yes: while the connection-wire
// file cannot be written the designer is told which file it is and the strips still show
// what they hold (and the place's states stay applied); once it can, they are gone.
void FittingModuleTest::DeletedOnlyWhenTheFileTakesIt(const StripDeletion& deletion) {
  struct Seen {
    bool before = false, after = false, enabledBefore = false, applied = true;
  };
  static Seen seen;
  static bool readOnly;
  static StripDeletion c;
  c = deletion;
  readOnly = true;
  AutomationAnswerDialog("VizazaveBeallitSorkapBox", [](HWND d, const char*, void*) {
    AutomationSelect(d, 10207, 0);  // every strip
    UpdateWindow(d);
    seen.before = IsDlgButtonChecked(d, c.stateBox) == BST_CHECKED;
    seen.enabledBefore = IsWindowEnabled(GetDlgItem(d, c.button)) != FALSE;
    if (readOnly) SetDataBaseOnlyReadAble(10);
    AutomationClick(d, c.button);
    seen.after = IsDlgButtonChecked(d, c.stateBox) == BST_CHECKED;
    seen.applied = IsDlgButtonChecked(d, 1110) == BST_CHECKED;
    AutomationClick(d, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  seen = Seen{};
  const std::vector<std::string>& texts = VolmarkBoxTextsKept();
  EXPECT_EQ(Command(13402), 0);
  EXPECT_TRUE(seen.before && seen.enabledBefore) << "what was planted is shown";
  EXPECT_TRUE(seen.after) << "nothing was deleted";
  if (c.clearsApplied) {
    EXPECT_TRUE(seen.applied) << "nor cleared";
  }
  bool told = false;
  for (const std::string& text : texts)
    told = told || (text.find("ConectPoint.Inf") != std::string::npos && text.find("nem írható") != std::string::npos);
  EXPECT_TRUE(told) << "the file that could not be written is named";
  ASSERT_FALSE(texts.empty());
  EXPECT_NE(texts.front().find(c.question), std::string::npos) << "the question came first";

  readOnly = false;
  seen = Seen{};
  VolmarkBoxTextsKept();
  EXPECT_EQ(Command(13402), 0);
  EXPECT_TRUE(seen.before);
  EXPECT_FALSE(seen.after) << "they are deleted";
  if (c.clearsApplied) {
    EXPECT_FALSE(seen.applied) << "and the place's states are cleared";
  }
  seen = Seen{};
  EXPECT_EQ(Command(13402), 0);
  EXPECT_FALSE(seen.before) << "and stay deleted";
  AutomationAnswerDialog("VolmarkBox", nullptr, nullptr);
  AutomationAnswerDialog("VizazaveBeallitSorkapBox", nullptr, nullptr);
  AutomationAnswerDialog("VizazaveBeallitBox", nullptr, nullptr);
  EXPECT_EQ(Command(101), 0);
  DeliverPostedCommands();
}

TEST_F(FittingModuleTest, TheMovesOfEveryStripAreDeletedOnlyWhenTheFileTakesIt) {
  ModuleStarted();
  ASSERT_GT(MovesPlanted(), 0);
  HubOpensStripSettings();
  DeletedOnlyWhenTheFileTakesIt({32201, 32101, "sorkapocslécek bekötés áthelyezések", false});
}

TEST_F(FittingModuleTest, TheKeptStatesOfEveryStripAreDeletedOnlyWhenTheFileTakesIt) {
  ModuleStarted();
  ASSERT_GT(StripStatesPlanted(3), 0);
  HubOpensStripSettings();
  DeletedOnlyWhenTheFileTakesIt({32202, 32102, "megőrzött bekötési állapotát", true});
}

// The place's moves-kept switch changed in the dialog and kept by OK: when the
// connection-wire file cannot take it, the designer is told which file it is.
TEST_F(FittingModuleTest, AMovesKeptSwitchTheFileCannotTakeIsTold) {
  ModuleStarted();
  ASSERT_GT(MovesPlanted(), 0);
  HubOpensStripSettings();
  AutomationAnswerDialog("VizazaveBeallitSorkapBox", [](HWND d, const char*, void*) {
    SetDataBaseOnlyReadAble(10);
    AutomationClick(d, 1308);
    AutomationClick(d, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  const std::vector<std::string>& texts = VolmarkBoxTextsKept();
  EXPECT_EQ(Command(13402), 0);
  bool told = false;
  for (const std::string& text : texts)
    told = told || (text.find("ConectPoint.Inf") != std::string::npos && text.find("nem írható") != std::string::npos);
  EXPECT_TRUE(told);
  AutomationAnswerDialog("VolmarkBox", nullptr, nullptr);
  AutomationAnswerDialog("VizazaveBeallitSorkapBox", nullptr, nullptr);
  AutomationAnswerDialog("VizazaveBeallitBox", nullptr, nullptr);
  EXPECT_EQ(Command(101), 0);
  DeliverPostedCommands();
}

// A connection-wire file of another program: the settings of the strips stay shut and
// the designer learns which file it is.
TEST_F(FittingModuleTest, AForeignConnectionWireFileIsToldAndTheStripSettingsStayShut) {
  ModuleStarted();
  const std::string wires = "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__1\\ConectPoint.Inf";
  const int16_t sizes[5] = {1, 255, 255, 0, 0};
  std::filesystem::remove(drive_.Linux("TarvoWin32/Projects/Mintaprojekt.All/MEZO__1/ConectPoint.Inf"));
  ASSERT_EQ(DataBaseUnitNewOpen(122, wires.c_str(), sizes), 0);
  ASSERT_EQ(DataBaseNameWrite(122, 0, 1, "Foreign file of another program"), 0);
  DataBaseUnitClose(122);
  HubOpensStripSettings();
  const std::vector<std::string>& texts = VolmarkBoxTextsKept();
  const int logged = LogEnd();
  EXPECT_EQ(Command(13402), 0);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_DIALOG, "VizazaveBeallitSorkapBox", logged), -1);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find("ConectPoint.Inf"), std::string::npos) << texts[0];
  EXPECT_NE(texts[0].find("nem nyitható meg"), std::string::npos) << texts[0];
  AutomationAnswerDialog("VolmarkBox", nullptr, nullptr);
  AutomationAnswerDialog("VizazaveBeallitBox", nullptr, nullptr);
  EXPECT_EQ(Command(101), 0);
  DeliverPostedCommands();
}

TEST_F(FittingModuleTest, TheShellStartsTheModuleAndItsCommandsAnswer) {
  Start();
  SampleProjectOpened();
  SubSystemFukctionCall(kStartCommand);
  ASSERT_EQ(host_->ApplFunctionId, kStartCommand);
  ASSERT_NE(host_->ApplWndProcChain, nullptr);
  DeliverPostedCommands();
  ASSERT_NE(host_->ApplWndProcChain, nullptr) << "the module's start failed";
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "LoadLibrary ERROR", 0), -1);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "ERROR", 0), -1);
  int logged = 0;
  // The junction points of the current place open in their dialog.
  for (AutomationEvent e{}; AutomationLogGet(logged, &e);) ++logged;
  EXPECT_EQ(Command(13404), 0);
  EXPECT_NE(AutomationLogFind(AUTOMATION_DIALOG, "AtkotespontBox", logged), -1);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_DIALOG, "VolmarkBox", logged), -1) << "no refusal";
  EXPECT_EQ(Command(101), 0);
  DeliverPostedCommands();
}

// The entries as the analysis reaches them: loaded by path, asked for by name.
TEST_F(FittingModuleTest, TotalGenerationEntriesAreCalledAsTheAnalysisCallsThem) {
  Start();
  SampleProjectOpened();
  HMODULE module = LoadLibraryA("C:\\TarvoWin32\\Volmark\\Vizazave.Dll");
  ASSERT_NE(module, nullptr);
  auto genMain = reinterpret_cast<GenMain>(GetProcAddress(module, "VizazaveGenMain"));
  auto perField = reinterpret_cast<FieldGeneration>(GetProcAddress(module, "TotalisGeneralasVegrehajtas"));
  ASSERT_NE(genMain, nullptr);
  ASSERT_NE(perField, nullptr);

  // The records are checked before anything is kept: the host's length first.
  auto host = std::make_unique<ApplDllVezMu>(*host_);
  host->RecordLength = 10008;
  EXPECT_EQ(genMain(1, host.get(), nullptr, nullptr, nullptr, nullptr, nullptr), 1);
  EXPECT_NE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "System Data long error! ('ApplDllVezMu' structura)", 0), -1);
  auto shortEll = std::make_unique<Ell>(*ell());
  shortEll->RecordLength = 1;
  EXPECT_EQ(genMain(1, host_.get(), shortEll.get(), nullptr, nullptr, nullptr, nullptr), 1);
  EXPECT_NE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "System Data long error! ('Ell' structura)", 0), -1);
  // A release after a refused prepare gives back what there is.
  EXPECT_EQ(genMain(0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 0);

  // The caller's title block field table: its texts are the caller's, read at most.
  const std::vector<const char*> stampFields(106, nullptr);
  ASSERT_EQ(genMain(1, host_.get(), ell(), nullptr, nullptr, nullptr, stampFields.data()), 0);
  // No place marked for generation and the check on: nothing generated, no finding.
  const std::vector<uint8_t> unmarked = PlaceRecordBytes(40, 1, 1, "P1", 0);
  // The driver hands the whole field name table: its 6-byte version, then the 255
  // fields' 17-byte designations.
  std::vector<uint8_t> table(6 + 255 * 17, 0);
  std::memcpy(table.data() + 6, "H01", 3);
  const uint8_t* fieldNames = table.data();
  ell()->KeepRunning = 1;
  const int32_t errorsBefore = ell()->RunErrorCount;
  perField(unmarked.data(), 1, fieldNames, nullptr, nullptr);
  EXPECT_EQ(ell()->RunErrorCount, errorsBefore);
  // A marked place without the analysis's work files: its findings go to the run's count.
  const std::vector<uint8_t> marked = PlaceRecordBytes(40, 1, 1, "P1", 1);
  const int32_t devicesStep = 1;
  std::memcpy(ell()->MainSettings + 234, &devicesStep, sizeof devicesStep);
  perField(marked.data(), 1, fieldNames, nullptr, nullptr);
  EXPECT_GT(ell()->RunErrorCount, errorsBefore);
  EXPECT_EQ(genMain(0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  FreeLibrary(module);
}

}  // namespace
