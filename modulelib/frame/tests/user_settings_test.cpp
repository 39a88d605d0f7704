// The user settings kit: readers with limits and the missing-value marker, writers of
// changes only (everything into a chosen file), presets, ini exchange, combo histories
// and the edit control validators.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "frame/combo_history.h"
#include "frame/edit_values.h"
#include "frame/module_root.h"
#include "frame/user_settings.h"
#include "temp_drive.h"
#include "win32.h"
#include "win32_automation.h"
#include "win32_ini.h"

using namespace modulekit;

namespace {

class UserSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
    ModuleInstallRootSet("C:\\");
    SettingsFileSet("");
  }
  void TearDown() override {
    if (dialog_) DestroyWindow(dialog_);
  }
  void Ini(const std::string& text) {
    std::ofstream(drive_.Linux("TarvoWin32/UserSettings/User.ini"), std::ios::binary) << text;
  }
  std::string IniText(const std::string& name = "User.ini") {
    std::ifstream in(drive_.Linux("TarvoWin32/UserSettings/" + name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  HWND Dialog() {
    dialog_ = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    CreateWindowExA(0, "Edit", "", WS_CHILD, 0, 0, 100, 20, dialog_, reinterpret_cast<HMENU>(101), nullptr, nullptr);
    CreateWindowExA(0, "ComboBox", "", WS_CHILD | CBS_DROPDOWN, 0, 30, 100, 80, dialog_,
                    reinterpret_cast<HMENU>(102), nullptr, nullptr);
    CreateWindowExA(0, "Button", "", WS_CHILD, 0, 60, 20, 20, dialog_, reinterpret_cast<HMENU>(103), nullptr, nullptr);
    CreateWindowExA(0, "Button", "", WS_CHILD, 30, 60, 20, 20, dialog_, reinterpret_cast<HMENU>(104), nullptr, nullptr);
    return dialog_;
  }
  TempDrive drive_;
  HWND dialog_ = nullptr;
};

TEST_F(UserSettingsTest, ReadersClampAndTakeTheSavedValueForAMissingOne) {
  Ini("[Vonal]\r\nLineStyle=*\r\nLineColor=-1\r\nLineWidht=9\r\n"
      "[Egyeb]\r\nChar=12\r\nSzoveg=Tervezo1\r\nValos=1e9\r\n");
  LineAttrib current{}, saved{5, 5, 5};
  LineAttribSettingsRead("Vonal", &current, &saved);
  EXPECT_EQ(current.lineType, 5);  // "*" keeps the saved value
  EXPECT_EQ(current.color, 0);
  EXPECT_EQ(current.width, 7);
  EXPECT_EQ(saved.width, 7);
  int8_t c = 0, cs = 0;
  SettingCharRead("Egyeb", "Char", &c, &cs, 0, 9);
  EXPECT_EQ(c, 1);  // one character only
  char text[8], textSaved[8] = "régi";
  SettingTextRead("Egyeb", "Szoveg", text, textSaved, 8);
  EXPECT_STREQ(text, "Tervezo");  // cut to the size
  SettingTextRead("Egyeb", "Nincs", text, textSaved, 8);
  EXPECT_STREQ(text, "Tervezo");
  double d = 0, ds = 0;
  SettingDoubleRead("Egyeb", "Valos", &d, &ds, 0.05, 100);
  EXPECT_EQ(d, 100);
  uint32_t rgb = 0, rgbSaved = 0x000102;
  Ini("[Szin]\r\nHatter-R=10\r\nHatter-G=300\r\n");
  ColorSettingRead("Szin", "Hatter", &rgb, &rgbSaved);
  EXPECT_EQ(rgb, 0x00FF0Au);  // blue missing: its saved 0
}

TEST_F(UserSettingsTest, DefaultFileGetsChangesOnlyAChosenFileEverything) {
  Ini("");
  TextAttrib saved{}, current{};
  saved.width = current.width = 2.5;
  TextAttribSettingsWrite("Szoveg", &saved, &current);
  EXPECT_EQ(IniText().find("TextWidht"), std::string::npos);
  current.bold = 1;
  TextAttribSettingsWrite("Szoveg", &saved, &current);
  EXPECT_NE(IniText().find("TextBold=1"), std::string::npos);
  EXPECT_EQ(IniText().find("TextColor"), std::string::npos);
  SettingsFileSet("C:\\TarvoWin32\\UserSettings\\Sajat.ini");
  TextAttribSettingsWrite("Szoveg", &saved, &current);
  EXPECT_NE(IniText("Sajat.ini").find("TextColor=0"), std::string::npos);
  EXPECT_NE(IniText("Sajat.ini").find("TextWidht=2.500000"), std::string::npos);
  char savedText[16] = "a";
  SettingTextWrite("S", "T", savedText, "b");
  EXPECT_STREQ(savedText, "b");
}

TEST_F(UserSettingsTest, FlagAndIniExchange) {
  Ini("[K]\r\nA=+\r\nB=x\r\nN=42\r\nD=7.5\r\nT=szöveg\r\n");
  int32_t bits = 0;
  SettingFlagExchange("K", "A", '-', &bits, 0, 4);
  EXPECT_EQ(bits, 4);
  SettingFlagExchange("K", "B", '-', &bits, 1, 4);  // any other character is left
  EXPECT_NE(IniText().find("B=x"), std::string::npos);
  bits = 0;
  SettingFlagExchange("K", "A", '-', &bits, 1, 4);
  EXPECT_NE(IniText().find("A=-"), std::string::npos);
  const std::string file = "C:\\TarvoWin32\\UserSettings\\User.ini";
  int32_t n = 0;
  IniIntExchange(file.c_str(), "K", "N", 1, &n, 0, 40, 1);
  EXPECT_EQ(n, 40);
  IniIntExchange(file.c_str(), "K", "M", 3, &n, 0, 40, 1);
  EXPECT_EQ(n, 3);
  n = 12;
  IniIntExchange(file.c_str(), "K", "N", 1, &n, 0, 100, 0);
  EXPECT_NE(IniText().find("N=12"), std::string::npos);
  double d = 0;
  IniDoubleExchange(file.c_str(), "K", "D", "%.1f", 0, &d, 0, 10, 1);
  EXPECT_EQ(d, 7.5);
  int32_t flag = 0;
  IniFlagExchange(file.c_str(), "K", "A", 1, &flag, 1);
  EXPECT_EQ(flag, 0);
  char text[4];
  IniTextExchange(file.c_str(), "K", "T", "", text, sizeof text, 1);
  EXPECT_STREQ(text, "sz\xC3");  // at most size - 1 bytes
}

TEST_F(UserSettingsTest, ComboHistoriesEndAtTheFirstMissingKeyAndCloseGaps) {
  std::ofstream(drive_.Linux("TarvoWin32/UserSettings/Modul.ini"), std::ios::binary)
      << "[Hist]\r\nModul0=egy\r\nModul1=ketto\r\nModul3=negy\r\n";
  HWND d = Dialog();
  EXPECT_EQ(ComboHistoryLoad(d, 102, "Hist", "Modul.ini"), 2);
  SetDlgItemTextA(d, 102, "harom");
  int changed = 0;
  ComboHistoryWrite(d, 102, "Hist", "Modul.ini", 256, &changed);
  EXPECT_EQ(changed, 1);
  EXPECT_NE(IniText("Modul.ini").find("Modul2=harom"), std::string::npos);
  SetDlgItemTextA(d, 102, "egy");
  changed = 0;
  ComboHistoryRemoveText(d, 102, "Hist", "Modul.ini", 256, &changed);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(SendDlgItemMessageA(d, 102, CB_GETCOUNT, 0, 0), 3);  // ketto, harom, and negy now joins
  char first[32];
  GetPrivateProfileStringA("Hist", "Modul0", "", first, sizeof first,
                           "C:\\TarvoWin32\\UserSettings\\Modul.ini");
  EXPECT_STREQ(first, "ketto");
}

TEST_F(UserSettingsTest, EditValidatorsClampOnFocusLossWithABeep) {
  HWND d = Dialog();
  int32_t value = 10;
  SetDlgItemTextA(d, 101, "250");
  EXPECT_EQ(EditIntValidate(d, MAKEWPARAM(101, EN_CHANGE), 1, 200, &value, "mm"), 1);
  EXPECT_EQ(value, 200);
  value = 10;
  EXPECT_EQ(EditIntValidate(d, MAKEWPARAM(101, EN_KILLFOCUS), 1, 200, &value, "mm"), 1);
  EXPECT_EQ(value, 200);
  char text[32];
  GetDlgItemTextA(d, 101, text, sizeof text);
  EXPECT_STREQ(text, "200 mm");
  EXPECT_GE(AutomationLogFind(AUTOMATION_BEEP, "", 0), 0);
  EXPECT_EQ(EditIntValidate(d, MAKEWPARAM(101, 0x100), 1, 200, &value, "mm"), 0);
  double dv = 0;
  SetDlgItemTextA(d, 101, "0.01");
  EXPECT_EQ(EditDoubleValidateFixed(d, MAKEWPARAM(101, EN_KILLFOCUS), 101, 0.05, 100, &dv, 16), 1);
  EXPECT_EQ(dv, 0.05);
  SetDlgItemTextA(d, 101, "7");
  EXPECT_EQ(EditIntStep(d, 101, 5, 0, 10, "db"), 10);
  int32_t out = 0;
  SetDlgItemTextA(d, 101, "3");
  EditIntClamp(d, 101, -5, 1, 9, &out);
  EXPECT_EQ(out, 1);
  DlgIntValueClamp(d, 101, 103, 104, 1, 9, &out, "db", 0, 1);
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, 104)));
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, 103)));
}

}  // namespace

// A batch leaves the file alone until it closes and then holds what the same writes made
// one key at a time: kept keys in their place and spelling, new keys after a section's
// last entry (before its blank line), new sections at the end in the order first written.
TEST_F(UserSettingsTest, ABatchWritesWhatTheWritesOneByOneWrite) {
  const std::string starts[] = {
      "",
      "[Vonal]\r\nlinestyle=1\r\n\r\n[Egyeb]\r\nValos=2.000000\r\nMas=x\r\n",
      "[Szoveg]\r\nTextColor=3\r\nTextBold=1\r\n\r\n[Vonal]\r\nLineColor=4",
      "[Vonal]\nLineWidht=2\n[Egyeb]\n",
  };
  const auto writes = [] {
    const LineAttrib oldLine{0, 0, 0}, newLine{2, 7, 1};
    LineAttribSettingsWrite("Vonal", &oldLine, &newLine);
    SettingDoubleWrite("Egyeb", "Valos", 0.0, 2.5);
    TextAttrib oldText{}, newText{};
    newText.color = 9;
    newText.height = 3.5;
    TextAttribSettingsWrite("Szoveg", &oldText, &newText);
    char saved[16] = "";
    SettingTextWrite("egyeb", "Nev", saved, "Tervezo");
    SettingIntWrite("Vonal", "LineStyle", 0, 5);
  };
  for (const std::string& start : starts) {
    SCOPED_TRACE(start);
    Ini(start);
    SettingsFileSet("C:\\TarvoWin32\\UserSettings\\User.ini");
    writes();
    const std::string oneByOne = IniText();
    Ini(start);
    {
      const SettingsWriteBatch batch;
      writes();
      EXPECT_EQ(IniText(), start);
    }
    EXPECT_EQ(IniText(), oneByOne);
    SettingsFileSet("");
  }
}
