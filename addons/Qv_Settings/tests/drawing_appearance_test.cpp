// The colours and widths box, its colour templates and the font slot box of Qv_Settings,
// loaded by path as the graphic base loads it, on a started base: what each hands back
// to the caller's tables, what the project's fixing bits keep, and the template files
// byte for byte.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "../../testing/base_on_drive.h"
#include "appl_dll_vez_mu.h"
#include "drawing_settings_record.h"
#include "shell_startup.h"
#include "temp_drive.h"
#include "win32.h"
#include "win32_automation.h"

namespace {

namespace fs = std::filesystem;
using LineColorWidth = int32_t (*)(HWND, ApplDllVezMu*, int32_t*, double*);
using FontType = int32_t (*)(HWND, ApplDllVezMu*, void*, HWND);
using Answer = std::function<void(HWND)>;

// The context is the Answer registered by Colours or Fonts, which runs here against the open
// dialog.
int RunAnswer(HWND dialog, const char*, void* context) {
  (*static_cast<Answer*>(context))(dialog);
  return AUTOMATION_DIALOG_DONE;
}

std::string Text(HWND dialog, int id) {
  char text[300] = "";
  AutomationGetText(dialog, id, text, sizeof text);
  return text;
}
bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
// IsWindowVisible also needs the parents to be visible, so this is meaningful only while the
// dialog itself is showing.
bool Shown(HWND dialog, int id) { return IsWindowVisible(GetDlgItem(dialog, id)) != FALSE; }

bool Posted(HWND window, UINT command) {
  MSG msg;
  bool seen = false;
  // Takes every waiting message of the window off the queue, not just the wanted one. A later call
  // therefore sees only what was posted after this one.
  while (PeekMessageA(&msg, window, 0, 0, PM_REMOVE))
    seen |= msg.message == WM_COMMAND && LOWORD(msg.wParam) == command;
  return seen;
}

// Each test starts a base on a temporary drive of its own and calls the exported entries with the
// colour and width tables held here. The tables carry over between calls within a test, so a later
// box opens on what an earlier one handed back.
class DrawingAppearanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    fs::create_directories(drive_.Linux("TarvoWin32/Tmp"));
    fs::create_directories(drive_.Linux("Sablon"));
    // The add-on and its resource library are copied before the base starts and before
    // LoadLibraryA looks for them on the drive.
    for (const char* name : {"Qv_Settings.dll", "Qv_SettingsRc.dll"})
      fs::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/" + name, drive_.Linux(std::string("TarvoWin32/") + name));
    // Created before the base, which is given this window at its start. The tests later look for
    // posted commands in its queue.
    main_ = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(StartBaseOnDrive(drive_, host_, main_));
    library_ = LoadLibraryA("C:\\TarvoWin32\\Qv_Settings.dll");
    ASSERT_NE(library_, nullptr);
    colours_ = reinterpret_cast<LineColorWidth>(GetProcAddress(library_, "SetLineColorWidht"));
    fonts_ = reinterpret_cast<FontType>(GetProcAddress(library_, "SetFontType"));
    // Each slot gets a colour of its own, so a mixed-up index shows: slot 9 is RGB(9, 18, 27).
    // Slot 0 comes out black, which matters to the template test.
    for (int i = 0; i < 32; ++i) colors_[i] = RGB(i, 2 * i, 3 * i);
    // Runs from 0.25 in slot 0 to 2.00 in slot 7.
    for (int i = 0; i < 8; ++i) widths_[i] = 0.25 * (i + 1);
  }
  void TearDown() override {
    // Undoes SetUp in reverse: the library, then the base, then the window.
    FreeLibrary(library_);
    SystemShutdown();
    DestroyWindow(main_);
  }
  int32_t Colours(Answer answer) {
    // The answer is registered before the entry is called, since the call returns only after the
    // dialog has closed. The parameter it points at lives that long.
    AutomationAnswerDialog("SetLineAttribBox", RunAnswer, &answer);
    return colours_(main_, host_.get(), colors_, widths_);
  }
  int32_t Fonts(Answer answer, uint8_t* table) {
    AutomationAnswerDialog("SetFontTypeDlgBox", RunAnswer, &answer);
    return fonts_(main_, host_.get(), table, main_);
  }
  std::string Bytes(const std::string& relative) {
    // Binary mode keeps line ends and zero bytes as written. A file that cannot be opened gives an
    // empty string.
    std::ifstream in(drive_.Linux(relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  TempDrive drive_;
  std::unique_ptr<ApplDllVezMu> host_;
  HWND main_ = nullptr;
  HMODULE library_ = nullptr;
  LineColorWidth colours_ = nullptr;
  FontType fonts_ = nullptr;
  int32_t colors_[32] = {};
  double widths_[8] = {};
};

TEST_F(DrawingAppearanceTest, WidthsAreTypedOrSteppedWithinTheirRangeAndColoursChosen) {
  AutomationAnswerChooseColor(RGB(200, 20, 30));
  EXPECT_EQ(Colours([](HWND d) {
              EXPECT_EQ(Text(d, 2028), " 0.25mm");
              AutomationSetText(d, 2028, "0,35");   // a comma is a decimal point
              // Refused, so slot 1 comes back with its 0.50. The text typed into 2030 is refused
              // as well and slot 2 keeps 0.75.
              AutomationSetText(d, 2029, "2.00");   // the limits are not typed
              AutomationSetText(d, 2030, "abc");
              for (int i = 0; i < 12; ++i) AutomationClick(d, 2227);  // 2.00 up: stays 2.00
              // One step down is 0.05, taking slot 4 from 1.25 to 1.20.
              AutomationClick(d, 2120 + 4);                           // 1.25 down
              // 2401 is colour 8, so 2403 is colour 10. The colour chooser's prepared answer goes
              // there, and slot 9 is checked below to be untouched.
              AutomationClick(d, 2403);                               // colour 10
              AutomationClick(d, IDOK);
            }),
            1);
  EXPECT_DOUBLE_EQ(widths_[0], 0.35);
  EXPECT_DOUBLE_EQ(widths_[1], 0.50);
  EXPECT_DOUBLE_EQ(widths_[2], 0.75);
  EXPECT_DOUBLE_EQ(widths_[4], 1.20);
  EXPECT_DOUBLE_EQ(widths_[7], 2.00);
  EXPECT_EQ(colors_[10], static_cast<int32_t>(RGB(200, 20, 30)));
  EXPECT_EQ(colors_[9], static_cast<int32_t>(RGB(9, 18, 27)));
  // The decrement stops at 0.05, from 0.07 too.
  widths_[0] = 0.07;
  // A full step from 0.07 would give 0.02, so the first click stops at 0.05 and the second changes
  // nothing.
  EXPECT_EQ(Colours([](HWND d) {
              AutomationClick(d, 2120);
              AutomationClick(d, 2120);
              AutomationClick(d, IDOK);
            }),
            1);
  EXPECT_DOUBLE_EQ(widths_[0], 0.05);
}

TEST_F(DrawingAppearanceTest, AProjectThatFixesColoursOrWidthsKeepsThem) {
  AutomationAnswerChooseColor(RGB(1, 1, 1));
  // Only the colours are fixed: the typed width still comes back and the box returns 1. The chosen
  // RGB(1, 1, 1) differs from the black of slot 0, so a colour handed back by mistake would be
  // noticed.
  host_->SystemOptionBits |= 256;
  EXPECT_EQ(Colours([](HWND d) {
              AutomationSetText(d, 2028, "1.5");
              AutomationClick(d, 2001);
              AutomationClick(d, IDOK);
            }),
            1);
  EXPECT_DOUBLE_EQ(widths_[0], 1.5);
  EXPECT_EQ(colors_[0], 0);
  // With 256 and 512 both set there is nothing left to confirm, so OK is disabled and the result
  // is 0.
  host_->SystemOptionBits |= 512;
  bool okEnabled = true;
  EXPECT_EQ(Colours([&](HWND d) { okEnabled = Enabled(d, IDOK); }), 0);
  EXPECT_FALSE(okEnabled);
}

// A template saved, loaded into other tables and saved again gives the same bytes.
TEST_F(DrawingAppearanceTest, AColourTemplateIsSavedAndLoadedBackByteForByte) {
  colors_[3] = 0;  // no key for a black colour
  // The picked name ends in ".txt", yet the template is read back from "Proba.Colors": saving
  // replaces the extension.
  AutomationAnswerFileDialog("GetOpenFileNameA", "C:\\Sablon\\Proba.txt");
  // Saving a template needs no OK. The file is written although the box itself returns 0.
  EXPECT_EQ(Colours([](HWND d) { AutomationClick(d, 2230); }), 0);
  const std::string first = Bytes("Sablon/Proba.Colors");
  // The signature takes 47 characters and a zero byte at index 47, so more than 48 bytes means
  // that settings follow it.
  ASSERT_GT(first.size(), 48u);
  EXPECT_EQ(first.substr(0, 47), "TarvoCAD Windows V9.04 Drawing colors template:");
  EXPECT_EQ(first[47], '\0');
  EXPECT_NE(first.find("Width1=0.25"), std::string::npos);
  // Keys count from 1, so slot 1, RGB(1, 2, 3), writes Green2=2. Slots 0 and 3 are black, which is
  // why Red1 and Red4 must be absent.
  EXPECT_NE(first.find("Green2=2"), std::string::npos);
  EXPECT_EQ(first.find("Red1="), std::string::npos);
  EXPECT_EQ(first.find("Red4="), std::string::npos);
  const int32_t saved[32] = {};
  int32_t kept[32];
  std::memcpy(kept, colors_, sizeof kept);
  // Colours and widths are overwritten, so the values compared after OK have to come from the
  // loaded file.
  std::memcpy(colors_, saved, sizeof colors_);
  for (double& w : widths_) w = 1.0;
  // The next file dialog starts on the template used last.
  AutomationAnswerFileDialog("GetOpenFileNameA", "C:\\Sablon\\Proba.Colors");
  // The answers are queued in the order of the clicks below: the first serves the load, the second
  // the save.
  AutomationAnswerFileDialog("GetOpenFileNameA", "C:\\Sablon\\Masodik.Colors");
  EXPECT_EQ(Colours([](HWND d) {
              AutomationClick(d, 2231);
              // 2035 shows width slot 7. Its 2.00 instead of 1.00 proves that the load reaches the
              // controls before OK.
              EXPECT_EQ(Text(d, 2035), " 2.00mm");
              AutomationClick(d, 2230);
              AutomationClick(d, IDOK);
            }),
            1);
  EXPECT_EQ(std::memcmp(colors_, kept, sizeof kept), 0);
  for (int i = 0; i < 8; ++i) EXPECT_DOUBLE_EQ(widths_[i], 0.25 * (i + 1));
  EXPECT_EQ(Bytes("Sablon/Masodik.Colors"), first);
  // The file dialog's button says what it does.
  EXPECT_GE(AutomationLogFind(AUTOMATION_COMMON_DIALOG, "[Betöltés....]", 0), 0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_COMMON_DIALOG, "[Mentés....]", 0), 0);
  // A file without the signature is refused with its name, the tables as they were.
  std::ofstream(drive_.Linux("Sablon/Rossz.Colors")) << "[Width]\r\nWidth1=1.00\r\n";
  AutomationAnswerFileDialog("GetOpenFileNameA", "C:\\Sablon\\Rossz.Colors");
  // The refused file is named in a message box, and the box then ends without handing anything
  // back.
  EXPECT_EQ(Colours([](HWND d) { AutomationClick(d, 2231); }), 0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Rossz.Colors", 0), 0);
}

TEST_F(DrawingAppearanceTest, FontSlotsAreDefinedAndDeletedFromTheEnd) {
  // Zeroed, so the slots after the three named below are empty.
  uint8_t table[336] = {};
  auto* slots = reinterpret_cast<FontSlot*>(table);
  std::strcpy(slots[0].Name, "Arial");
  std::strcpy(slots[1].Name, "Times New Roman");
  std::strcpy(slots[2].Name, "Courier New");
  // OK without a change hands nothing back.
  EXPECT_EQ(Fonts([](HWND) {}, table), 0);
  // An unchanged table is not announced to the main window either; the command is expected only
  // after a change.
  EXPECT_FALSE(Posted(main_, 29007));
  EXPECT_EQ(Fonts(
                [](HWND d) {
                  // 2003 shows slot 2, the last one filled. Only that slot offers deletion (2122,
                  // not 2121), and only the first empty slot offers a definition (2223, not 2224),
                  // so the filled slots stay without gaps.
                  EXPECT_EQ(Text(d, 2003), "Courier New");
                  EXPECT_TRUE(Shown(d, 2122));
                  EXPECT_FALSE(Shown(d, 2121));
                  EXPECT_TRUE(Shown(d, 2223));
                  EXPECT_FALSE(Shown(d, 2224));
                  AutomationClick(d, 2122);
                  EXPECT_EQ(Text(d, 2003), "<Nincs megadva>....");
                  // With slot 2 emptied, slot 1 is the last one filled and gets the delete button.
                  EXPECT_TRUE(Shown(d, 2121));
                  AutomationClick(d, IDOK);
                },
                table),
            1);
  EXPECT_EQ(slots[2].Name[0], 0);
  EXPECT_TRUE(Posted(main_, 29007));
  // A face chosen for the first empty slot, with its character set in both bytes.
  LOGFONTA chosen{};
  std::strcpy(chosen.lfFaceName, "Liberation Sans");
  // A value other than the zero already in the slot, so both character set bytes must really be
  // written.
  chosen.lfCharSet = 238;
  AutomationAnswerChooseFont(&chosen, 0);
  EXPECT_EQ(Fonts(
                [](HWND d) {
                  // The deletion above made slot 2 the first empty one, so its define button is
                  // the one to click.
                  AutomationClick(d, 2222);
                  EXPECT_EQ(Text(d, 2003), "Liberation Sans");
                  AutomationClick(d, IDOK);
                },
                table),
            1);
  EXPECT_STREQ(slots[2].Name, "Liberation Sans");
  EXPECT_EQ(slots[2].CharSetWanted, 238);
  EXPECT_EQ(slots[2].CharSetFound, 238);
  // A project that fixes the fonts shows them read-only.
  host_->SystemOptionBits |= 128;
  EXPECT_EQ(Fonts(
                [](HWND d) {
                  EXPECT_FALSE(Enabled(d, IDOK));
                  EXPECT_FALSE(Enabled(d, 2220));
                  EXPECT_FALSE(Enabled(d, 2122));
                },
                table),
            0);
}

}  // namespace
