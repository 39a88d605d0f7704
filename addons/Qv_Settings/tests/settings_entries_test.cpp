// The drawing appearance, old plotter drawing and user profile entries of Qv_Settings,
// loaded by path as the graphic base loads them, on a started base: the host records
// they refuse, with which message, and what they answer for a record they take.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "../../testing/base_on_drive.h"
#include "appl_dll_vez_mu.h"
#include "shell_startup.h"
#include "temp_drive.h"
#include "win32.h"
#include "win32_automation.h"

namespace {

namespace fs = std::filesystem;
using LineColorWidth = int32_t (*)(HWND, ApplDllVezMu*, int32_t*, double*);
using FontType = int32_t (*)(HWND, ApplDllVezMu*, void*, HWND);
using WindowHost = int32_t (*)(HWND, ApplDllVezMu*);
using WindowHostVoid = void (*)(HWND, ApplDllVezMu*);

// Empties the thread's message queue, so one call answers for every message waiting and a second
// call sees only what was posted after the first. Two commands can't be looked for one after the
// other: the first search has already removed both. Only posted messages turn up here; one
// delivered by SendMessage goes straight to its window procedure.
bool Posted(UINT command) {
  MSG msg;
  bool seen = false;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
    seen |= msg.message == WM_COMMAND && LOWORD(msg.wParam) == command;
  return seen;
}

bool BoxSeen(const char* text) { return AutomationLogFind(AUTOMATION_MESSAGE_BOX, text, 0) >= 0; }

// Gives each test its own drive, started base, loaded library and main window, plus three tables
// filled with known patterns that ExpectTablesKept can recompute.
class SettingsEntriesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    fs::create_directories(drive_.Linux("TarvoWin32/Tmp"));
    // The library is loaded below by its path on C:, so both files must be on the temporary drive
    // first.
    for (const char* name : {"Qv_Settings.dll", "Qv_SettingsRc.dll"})
      fs::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/" + name,
                    drive_.Linux(std::string("TarvoWin32/") + name));
    ASSERT_TRUE(StartBaseOnDrive(drive_, host_));
    library_ = LoadLibraryA("C:\\TarvoWin32\\Qv_Settings.dll");
    ASSERT_NE(library_, nullptr);
    main_ = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    host_->MainWindowHandle = main_;
    for (int i = 0; i < 32; ++i) colors_[i] = i;
    // Widths run from 0.25 to 2.0 in quarters, which a double holds exactly, so ExpectTablesKept
    // can compare them with EXPECT_EQ.
    for (int i = 0; i < 8; ++i) widths_[i] = 0.25 * (i + 1);
    std::memset(fonts_, 7, sizeof fonts_);
  }
  void TearDown() override {
    // TearDown also runs when an assertion in SetUp has failed, and the library may then not be
    // loaded.
    if (library_) FreeLibrary(library_);
    DestroyWindow(main_);
    SystemShutdown();
  }
  // Nothing checks Entry against the exported function, so the alias passed must match its real
  // signature and calling convention.
  template <typename Entry>
  Entry Export(const char* name) {
    return reinterpret_cast<Entry>(GetProcAddress(library_, name));
  }
  // The entry named, called with `host` as the graphic base calls it: its answer.
  int32_t Call(const std::string& name, ApplDllVezMu* host) {
    if (name == "SetLineColorWidht") return Export<LineColorWidth>("SetLineColorWidht")(main_, host, colors_, widths_);
    if (name == "SetFontType") return Export<FontType>("SetFontType")(main_, host, fonts_, main_);
    if (name == "SetUserProfile") return Export<WindowHost>("SetUserProfile")(main_, host);
    // The fallback for any other name. This entry returns nothing, so the 0 below is the helper's
    // own and a caller's check of the answer tells nothing about it.
    Export<WindowHostVoid>("OldTarvoKonverzio")(main_, host);
    return 0;
  }
  // Nothing the entry was handed has changed.
  void ExpectTablesKept() {
    // Only SetLineColorWidht and SetFontType are handed these tables; for the other entries the
    // check holds unless something writes to them by another way.
    for (int i = 0; i < 32; ++i) EXPECT_EQ(colors_[i], i);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(widths_[i], 0.25 * (i + 1));
    for (uint8_t byte : fonts_) EXPECT_EQ(byte, 7);
  }
  TempDrive drive_;
  std::unique_ptr<ApplDllVezMu> host_;
  HMODULE library_ = nullptr;
  HWND main_ = nullptr;
  int32_t colors_[32] = {};
  double widths_[8] = {};
  uint8_t fonts_[336] = {};
};

TEST_F(SettingsEntriesTest, EveryEntryIsExported) {
  for (const char* name : {"SetLineColorWidht", "SetLineAttribBox", "SetFontType", "ChooseFontHookProc",
                           "OldTarvoKonverzio", "FileOpenHook", "SetUserProfile"})
    EXPECT_NE(GetProcAddress(library_, name), nullptr) << name;
}

// The version text is checked before the length word: a record wrong in both is refused
// for its version.
TEST_F(SettingsEntriesTest, TheSetUpEntriesRefuseAForeignRecordWithTheStopBoxThatSaysWhy) {
  struct Case {
    const char* version;
    int32_t length;
    const char* message;
  };
  const Case cases[] = {{"V9.10", APPL_DLL_VEZ_MU_LENGTH, "System Data version error! ('ApplDllVezMu' structura)"},
                        {APPL_DLL_VEZ_MU_VERSION, 10008, "System Data long error! ('ApplDllVezMu' structura)"},
                        {"V9.10", 10008, "System Data version error!"}};
  for (const char* entry : {"SetLineColorWidht", "SetFontType", "OldTarvoKonverzio"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(entry) + " " + c.version + " " + std::to_string(c.length));
      // Clears the log, so a box from the case before can't satisfy the searches below.
      AutomationReset();
      // Each case spoils a fresh copy, so host_ stays valid for the next case and for TearDown.
      ApplDllVezMu foreign = *host_;
      std::strcpy(foreign.VersionText, c.version);
      foreign.RecordLength = c.length;
      EXPECT_EQ(Call(entry, &foreign), 0);
      EXPECT_TRUE(BoxSeen(c.message));
      EXPECT_TRUE(BoxSeen("TarvoCAD VOLMARK V10.0 system ERROR:"));
      // True for the first case only, where just the version is wrong and a length message would
      // be false.
      if (c.length == APPL_DLL_VEZ_MU_LENGTH) {
        EXPECT_FALSE(BoxSeen("System Data long error!"));
      }
      EXPECT_FALSE(BoxSeen("ebben a v"));
      EXPECT_FALSE(Posted(104));
      ExpectTablesKept();
    }
  }
}

TEST_F(SettingsEntriesTest, TheUserProfileRefusesAForeignRecordWithQuestion142AndTellsTheMainWindow) {
  for (int wrong = 0; wrong < 2; ++wrong) {
    SCOPED_TRACE(wrong);
    AutomationReset();
    ApplDllVezMu foreign = *host_;
    // Round 0 spoils only the version and round 1 only the length, so each check has to refuse by
    // itself.
    if (wrong == 0)
      std::strcpy(foreign.VersionText, "V9.10");
    else
      foreign.RecordLength = 10008;
    EXPECT_EQ(Call("SetUserProfile", &foreign), 0);
    EXPECT_TRUE(BoxSeen("SetUserProfile"));
    EXPECT_FALSE(BoxSeen("ebben a v"));
    EXPECT_TRUE(Posted(104));
  }
}

// A record they take opens the entry's box; cancelled, it changes nothing.
TEST_F(SettingsEntriesTest, ARecordTakenOpensTheBoxWhichCancelledChangesNothing) {
  const std::pair<const char*, const char*> entries[] = {{"SetLineColorWidht", "SetLineAttribBox"},
                                                         {"SetFontType", "SetFontTypeDlgBox"},
                                                         {"OldTarvoKonverzio", "GetOpenFileNameA"},
                                                         {"SetUserProfile", "UserProfileBox"}};
  for (const auto& [entry, box] : entries) {
    SCOPED_TRACE(entry);
    AutomationReset();
    // A cancelled box answers 0 just as a refusal does, so the log must tell them apart: the
    // entry's box is there and no "System Data" message is.
    EXPECT_EQ(Call(entry, host_.get()), 0);
    EXPECT_GE(AutomationLogFind(0, box, 0), 0);
    EXPECT_FALSE(BoxSeen("System Data"));
    EXPECT_FALSE(Posted(104));
    ExpectTablesKept();
  }
}

// The font chooser's hook leaves only the face and the script to choose.
TEST_F(SettingsEntriesTest, TheFontChoosersHookDisablesTheEffectsStyleAndSize) {
  using Hook = UINT_PTR (*)(HWND, UINT, WPARAM, LPARAM);
  // The hook is called directly with a plain window in place of the chooser, whose children carry
  // the control ids it looks up.
  const Hook hook = Export<Hook>("ChooseFontHookProc");
  HWND chooser = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
  const int off[] = {1040, 1041, 1139, 1137, 1138, 1089, 1090, 1091, 1072};
  for (int id : off)
    CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, chooser,
                    reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
  HWND face = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, chooser, reinterpret_cast<HMENU>(1136), nullptr,
                              nullptr);
  // Another message must return 0 and change nothing. This also shows that the controls start
  // enabled, so their disabling below is the work of WM_INITDIALOG.
  EXPECT_EQ(hook(chooser, WM_COMMAND, 0, 0), 0u);
  for (int id : off) EXPECT_TRUE(IsWindowEnabled(GetDlgItem(chooser, id))) << id;
  EXPECT_EQ(hook(chooser, WM_INITDIALOG, 0, 0), 1u);
  for (int id : off) EXPECT_FALSE(IsWindowEnabled(GetDlgItem(chooser, id))) << id;
  EXPECT_TRUE(IsWindowEnabled(face));
  // Destroys the child controls along with their parent.
  DestroyWindow(chooser);
}

}  // namespace
