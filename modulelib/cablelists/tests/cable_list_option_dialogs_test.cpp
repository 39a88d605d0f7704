// The CSV, HTML and Excel option dialogs on their real templates of the cable laying
// module's resources: what OK keeps and Cancel drops, the width edits and their range,
// the pages' column rules and the tab each dialog reopens on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "cablelists/cable_list.h"
#include "cablelists/cable_list_dialogs.h"
#include "../dialogs/cable_list_option_dialogs.h"
#include "cablelists/cable_list_settings.h"
#include "cp1250.h"
#include "frame/module_shell.h"
#include "docoutput/list_choosers.h"
#include "step_button_hold.h"
#include "temp_drive.h"
#include "win32_automation.h"

using namespace modulekit;

namespace {

namespace fs = std::filesystem;

using Actions = std::function<void(HWND)>;

int Act(HWND dialog, const char*, void* actions) {
  (*static_cast<Actions*>(actions))(dialog);
  return AUTOMATION_DIALOG_DONE;
}

class CableListOptionDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    fs::create_directories(drive_.Linux("TarvoWin32/Volmark"));
    fs::copy_file(CABLERUN_RC, drive_.Linux("TarvoWin32/Volmark/CablerunRc.dll"));
    fs::copy_file(CABLEROLL_RC, drive_.Linux("TarvoWin32/Volmark/CablerollRc.dll"));
    fs::copy_file(CABLE_LISTS_RC, drive_.Linux("TarvoWin32/Volmark/CableListsRc.dll"));
    resources_ = LoadLibraryA("C:\\TarvoWin32\\Volmark\\CablerunRc.dll");
    ASSERT_NE(resources_, nullptr);
    ModuleResourceInstance() = resources_;
    cablelists::CableListSet() = cablelists::CableListSetDefaults();
    cablelists::HtmlListRememberedTab() = cablelists::XlsListRememberedTab() = 0;
  }
  void TearDown() override {
    AutomationAnswerDialog(nullptr, nullptr, nullptr);
    cablelists::CableListSet() = cablelists::CableListSetDefaults();
    ModuleResourceInstance() = nullptr;
    FreeLibrary(resources_);
    AutomationReset();
  }
  // Runs a dialog of the module's resources with the given actions on it.
  INT_PTR Run(const char* name, DLGPROC procedure, Actions actions) {
    actions_[name] = std::move(actions);
    AutomationAnswerDialog(name, Act, &actions_[name]);
    const INT_PTR result = DialogBoxParamA(resources_, name, nullptr, procedure, 0);
    AutomationAnswerDialog(name, nullptr, nullptr);
    return result;
  }
  static INT_PTR RunHtml(CableListOptionDialogsTest* t, Actions a) {
    return t->Run("SetCableListHTMLBox", cablelists::HtmlListDlgProc, std::move(a));
  }
  static INT_PTR RunXls(CableListOptionDialogsTest* t, Actions a) {
    return t->Run("SetCableListXLSBox", cablelists::XlsListDlgProc, std::move(a));
  }
  static std::string Text(HWND dialog, int id) {
    char text[64] = "";
    AutomationGetText(dialog, id, text, sizeof text);
    return text;
  }
  static bool Enabled(HWND dialog, int id) { return IsWindowEnabled(AutomationControl(dialog, id)) != FALSE; }
  static bool Checked(HWND dialog, int id) {
    return SendMessageA(AutomationControl(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
  }
  // The user leaves an edit: the focus moves on to the next control.
  static void Leave(HWND dialog, int edit) {
    SetFocus(AutomationControl(dialog, edit));
    SetFocus(AutomationControl(dialog, IDOK));
  }
  static int Beeps() {
    int n = 0;
    for (int at = AutomationLogFind(AUTOMATION_BEEP, "", 0); at >= 0; at = AutomationLogFind(AUTOMATION_BEEP, "", at + 1))
      ++n;
    return n;
  }

  TempDrive drive_;
  HMODULE resources_ = nullptr;
  std::map<std::string, Actions> actions_;
};

TEST_F(CableListOptionDialogsTest, TheCsvDialogKeepsItsColumnsAndDelimitersOnlyOnOk) {
  for (const int end : {IDOK, IDCANCEL}) {
    cablelists::CableListSet() = cablelists::CableListSetDefaults();
    bool fixedColumns = true;
    const INT_PTR result = Run("SetCableListCVSBox", cablelists::CsvListDlgProc, [&](HWND d) {
      for (int id : {32103, 32104, 32105}) fixedColumns = fixedColumns && Checked(d, id) && !Enabled(d, id);
      AutomationClick(d, 32101);
      AutomationClick(d, 32115);
      AutomationClick(d, 32111);
      actions_["SetCSVDelemiterBox"] = [](HWND delimiters) {
        AutomationClick(delimiters, 32102);
        AutomationClick(delimiters, 32106);
        AutomationClick(delimiters, IDOK);
      };
      AutomationAnswerDialog("SetCSVDelemiterBox", Act, &actions_["SetCSVDelemiterBox"]);
      AutomationClick(d, 32120);
      AutomationClick(d, end);
    });
    EXPECT_TRUE(fixedColumns);
    EXPECT_GE(AutomationLogFind(AUTOMATION_DIALOG, "SetCSVDelemiterBox", 0), 0);
    const cablelists::CableListSettings& s = cablelists::CableListSet();
    const cablelists::CableListSettings& d = cablelists::CableListSetDefaults();
    if (end == IDOK) {
      EXPECT_EQ(result, 1);
      EXPECT_EQ(s.csvSwitch[cablelists::kSwitchList], 0);
      EXPECT_EQ(s.csvSwitch[cablelists::kSwitchFieldAndPalce], 1);
      EXPECT_EQ(s.csvSwitch[cablelists::kSwitchCableComment], 0);
      EXPECT_EQ(s.csvSwitch[cablelists::kSwitchCableType], 1);
      EXPECT_EQ(s.csvDelemiter, ',');
      EXPECT_EQ(s.csvTextDelemiter, 27);
    } else {
      EXPECT_EQ(result, 0);
      EXPECT_EQ(std::memcmp(&s, &d, sizeof s), 0) << "Cancel drops the columns and the delimiters";
    }
    AutomationAnswerDialog("SetCSVDelemiterBox", nullptr, nullptr);
  }
}

// A width typed stays as typed while the edit has the focus; leaving it brings it into
// the range, with a beep below it and at or above its upper bound.
TEST_F(CableListOptionDialogsTest, AWidthIsKeptAsTypedUntilTheEditIsLeftThenBroughtIntoItsRange) {
  struct Case {
    bool html;
    const char* typed;
    const char* left;
    int beeps;
  } cases[] = {{true, "5", "20", 1},   {true, "500", "500", 1}, {true, "501", "500", 1}, {true, "250", "250", 0},
               {false, "5", "10", 1},  {false, "200", "200", 1}, {false, "37", "37", 0}};
  for (const Case& c : cases) {
    cablelists::CableListSet() = cablelists::CableListSetDefaults();
    // The cable list columns: the HTML dialog's tab 1, the Excel dialog's tab 0.
    cablelists::HtmlListRememberedTab() = 1;
    cablelists::XlsListRememberedTab() = 0;
    AutomationLogClear();
    std::string whileTyped, afterLeaving;
    int beepsWhileTyped = -1;
    auto actions = [&](HWND d) {
      AutomationSetText(d, 32402, c.typed);
      whileTyped = Text(d, 32402);
      beepsWhileTyped = Beeps();
      Leave(d, 32402);
      afterLeaving = Text(d, 32402);
      AutomationClick(d, IDOK);
    };
    EXPECT_EQ(c.html ? RunHtml(this, actions) : RunXls(this, actions), 1);
    EXPECT_EQ(whileTyped, c.typed) << c.typed;
    EXPECT_EQ(beepsWhileTyped, 0) << c.typed;
    EXPECT_EQ(afterLeaving, c.left) << c.typed;
    EXPECT_EQ(Beeps(), c.beeps) << c.typed;
    const int32_t kept = c.html ? cablelists::CableListSet().htmlWidth[cablelists::kWidthCableNumber] : cablelists::CableListSet().xlsWidth[cablelists::kWidthCableNumber];
    EXPECT_EQ(kept, std::atoi(c.left)) << c.typed;
  }
}

// Enter in a width edit ends the dialog with the number brought into its range, as a
// click on OK does.
TEST_F(CableListOptionDialogsTest, EnterInAWidthEditKeepsTheNumberInItsRange) {
  cablelists::HtmlListRememberedTab() = 1;
  EXPECT_EQ(RunHtml(this, [](HWND d) {
              SetFocus(AutomationControl(d, 32402));
              AutomationSetText(d, 32402, "700");
              SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);  // what Enter in the edit sends
            }),
            1);
  EXPECT_EQ(cablelists::CableListSet().htmlWidth[cablelists::kWidthCableNumber], 500);
  EXPECT_EQ(Beeps(), 1);
}

// Changes on several pages, the grid and a colour: Cancel drops them all, OK keeps them in
// the dialog's own part of the record.
TEST_F(CableListOptionDialogsTest, CancelDropsTheChangesOfEveryPageAndOkKeepsThem) {
  auto html = [](HWND d) {
    AutomationClick(d, 29561);
    AutomationClick(d, 32101);
    AutomationClick(d, 29562);
    AutomationClick(d, 32106);   // the place comment column of the mounting place table
    AutomationSelect(d, 1651, 1);
    AutomationClick(d, 32107);   // the cable list's ABC column
    AutomationClick(d, 32202);   // its number column one step wider
    AutomationSelect(d, 1651, 4);
    AutomationClick(d, 32201);   // the first optical column one step wider
  };
  auto xls = [](HWND d) {
    AutomationClick(d, 29561);
    AutomationClick(d, 32108);
    AutomationSelect(d, 1651, 2);
    AutomationClick(d, 32303);   // the third cable ends column one step narrower
  };
  for (const int end : {IDCANCEL, IDOK}) {
    cablelists::CableListSet() = cablelists::CableListSetDefaults();
    cablelists::HtmlListRememberedTab() = cablelists::XlsListRememberedTab() = 0;
    AutomationAnswerChooseColor(0x123456);
    EXPECT_EQ(RunHtml(this, [&](HWND d) { html(d); AutomationClick(d, end); }), end == IDOK ? 1 : 0);
    EXPECT_EQ(RunXls(this, [&](HWND d) { xls(d); AutomationClick(d, end); }), end == IDOK ? 1 : 0);
    const cablelists::CableListSettings& s = cablelists::CableListSet();
    const cablelists::CableListSettings& d = cablelists::CableListSetDefaults();
    if (end == IDCANCEL) {
      EXPECT_EQ(std::memcmp(&s, &d, sizeof s), 0) << "Cancel keeps nothing of any page";
      continue;
    }
    EXPECT_EQ(s.htmlGrid, 0);
    EXPECT_EQ(s.htmlTableHeader, 0);
    EXPECT_EQ(s.htmlHeaderColor, 0x123456u);
    EXPECT_EQ(s.placeSwitch[cablelists::kPlacePalceComment], 0);
    EXPECT_EQ(s.htmlSwitch[cablelists::kSwitchCableABC], 0);
    EXPECT_EQ(s.htmlWidth[cablelists::kWidthCableNumber], d.htmlWidth[cablelists::kWidthCableNumber] + d.StepDelta);
    EXPECT_EQ(s.htmlSummary.optical[0], d.htmlSummary.optical[0] + d.StepDelta);
    EXPECT_EQ(s.xlsGrid, 0);
    EXPECT_EQ(s.xlsSwitch[cablelists::kSwitchCableType], 0);
    EXPECT_EQ(s.xlsSummary.ends[2], d.xlsSummary.ends[2] - d.StepDelta);
    // Nothing else moved: the CSV part and the list switches outside the two dialogs.
    EXPECT_EQ(std::memcmp(&s.csvDelemiter, &d.csvDelemiter, sizeof s - offsetof(cablelists::CableListSettings, csvDelemiter)), 0);
    EXPECT_EQ(std::memcmp(&s, &d, offsetof(cablelists::CableListSettings, htmlFontName)), 0);
  }
}

TEST_F(CableListOptionDialogsTest, EachDialogReopensOnTheTabItWasClosedOn) {
  struct Case {
    bool html;
    int tab, end;
  } cases[] = {{true, 3, IDOK}, {false, 2, IDCANCEL}, {true, 0, IDCANCEL}};
  for (const Case& c : cases) {
    auto choose = [&](HWND d) {
      AutomationSelect(d, 1651, c.tab);
      AutomationClick(d, c.end);
    };
    c.html ? RunHtml(this, choose) : RunXls(this, choose);
    int shown = -1;
    bool pageShown = false;
    auto look = [&](HWND d) {
      shown = static_cast<int>(SendMessageA(GetDlgItem(d, 1651), TCM_GETCURSEL, 0, 0));
      // The summaries' pages have three always written columns, the others more.
      pageShown = AutomationControl(d, 32401) != nullptr || AutomationControl(d, 32402) != nullptr;
    };
    c.html ? RunHtml(this, look) : RunXls(this, look);
    EXPECT_EQ(shown, c.tab) << c.html << c.tab;
    EXPECT_TRUE(pageShown) << c.html << c.tab;
  }
}

// The tabs take their titles from the cable lists' own texts in both cable modules, which
// stay out of the module's own table.
TEST_F(CableListOptionDialogsTest, TheTabTitlesAreTheCableListsOwnAndStayOutOfTheModulesTable) {
  for (const char* module : {"C:\\TarvoWin32\\Volmark\\CablerunRc.dll", "C:\\TarvoWin32\\Volmark\\CablerollRc.dll"}) {
    HMODULE own = LoadLibraryA(module);
    ASSERT_NE(own, nullptr) << module;
    ModuleResourceInstance() = own;
    std::vector<std::string> titles;
    const std::string fourth = "Kábelvégek"_cp.c_str();
    RunHtml(this, [&](HWND d) {
      HWND tabs = GetDlgItem(d, 1651);
      const int n = static_cast<int>(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0));
      for (int i = 0; i < n; ++i) {
        char text[64] = "";
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        SendMessageA(tabs, TCM_GETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        titles.emplace_back(text);
      }
      AutomationClick(d, IDCANCEL);
    });
    EXPECT_EQ(titles, (std::vector<std::string>{std::string("Szerelési helyek"_cp.c_str()), std::string("Kábellista"_cp.c_str()), std::string("Kábelmennyiség"_cp.c_str()), fourth,
                                                std::string("Optikai csatlakozók"_cp.c_str())}))
        << module;
    // The module's own table holds no text of those numbers: the cable lists' do not
    // enter it.
    char text[128] = "";
    EXPECT_EQ(LoadStringA(own, 842, text, sizeof text), 0) << module;
    EXPECT_EQ(LoadStringA(own, 782, text, sizeof text), 0) << module;
    LoadStringA(cablelists::CableListResources(), 782, text, sizeof text);
    EXPECT_EQ(std::string(text), std::string("Kétszer listázott kábel: a kábelvégek eltérnek."_cp.c_str())) << module;
    ModuleResourceInstance() = resources_;
    FreeLibrary(own);
  }
}

// Every step button of the option dialogs is drawn by its dialog and, held, steps its
// edit on each tick of its repeat until it is let go.
TEST_F(CableListOptionDialogsTest, HeldStepButtonsRepeatUntilLetGo) {
  struct Case {
    const char* name;
    DLGPROC procedure;
    int32_t tab;
    int button, edit;
  } cases[] = {{"SetCableListRecomendedBox", cablelists::CableListRecomendedDlgProc, 0, 32201, 32101},
               {"SetCableListHTMLBox", cablelists::HtmlListDlgProc, 1, 32302, 32402},
               {"SetCableListXLSBox", cablelists::XlsListDlgProc, 0, 32202, 32402}};
  for (const Case& c : cases) {
    cablelists::CableListSet() = cablelists::CableListSetDefaults();
    cablelists::HtmlListRememberedTab() = cablelists::XlsListRememberedTab() = c.tab;
    StepButtonHold held;
    Run(c.name, c.procedure, [&](HWND d) {
      held = HoldStepButton(d, c.button, c.edit);
      AutomationClick(d, IDCANCEL);
    });
    EXPECT_TRUE(held.ownerDrawn) << c.name;
    EXPECT_TRUE(held.repeating) << c.name;
    EXPECT_TRUE(held.stopped) << c.name;
    const int step = c.button / 100 == 322 ? 1 : -1;
    const int32_t delta = c.procedure == cablelists::CableListRecomendedDlgProc ? 1 : cablelists::CableListSetDefaults().StepDelta;
    EXPECT_EQ(std::atoi(held.after.c_str()), std::atoi(held.before.c_str()) + step * delta) << c.name;
  }
}

// The font chooser opens at its button's corner with the list's size chosen, its Apply
// button shown, and strikeout, underline, colour, style and effects, which the lists do
// not keep, disabled.
TEST_F(CableListOptionDialogsTest, TheFontChooserOpensOnItsButtonWithTheListsSizeAndOnlyWhatTheListKeeps) {
  // 4 and 7 are the beginnings of listed sizes (48, 72): only the whole text is chosen.
  for (const int listSize : {14, 4, 7}) {
  const std::string sizeText = std::to_string(listSize);
  cablelists::CableListSet().htmlFontSize = listSize;
  struct {
    bool open = false, unkeptOff = true, keptOn = true, apply = false;
    std::string size;
    RECT frame{};
  } seen;
  actions_["#1543"] = [&](HWND chooser) {
    seen.open = true;
    for (int id : {1040, 1041, 1139, 1091, 1137, 1089, 1072})
      seen.unkeptOff = seen.unkeptOff && !IsWindowEnabled(GetDlgItem(chooser, id));
    for (int id : {1136, 1138, IDOK, IDCANCEL}) seen.keptOn = seen.keptOn && IsWindowEnabled(GetDlgItem(chooser, id));
    seen.apply = IsWindowVisible(GetDlgItem(chooser, 1026)) != FALSE;
    seen.size = Text(chooser, 1138);
    GetWindowRect(chooser, &seen.frame);
  };
  AutomationAnswerDialog("#1543", Act, &actions_["#1543"]);
  RECT button{};
  EXPECT_EQ(RunHtml(this, [&](HWND dialog) {
              GetWindowRect(AutomationControl(dialog, 1616), &button);
              AutomationClick(dialog, 1616);  // nothing answers the chooser: it is cancelled
              AutomationClick(dialog, IDOK);
            }),
            1);
  AutomationAnswerDialog("#1543", nullptr, nullptr);
  ASSERT_TRUE(seen.open) << "the chooser runs on the module's template";
  EXPECT_TRUE(seen.unkeptOff);
  EXPECT_TRUE(seen.keptOn);
  EXPECT_TRUE(seen.apply);
  EXPECT_EQ(seen.size, sizeText);
  EXPECT_EQ(std::string(docoutput::ListChooserText()), sizeText);
  const LONG width = seen.frame.right - seen.frame.left, height = seen.frame.bottom - seen.frame.top;
  EXPECT_EQ(seen.frame.left, std::min<LONG>(button.left, GetSystemMetrics(SM_CXMAXIMIZED) - width));
  EXPECT_EQ(seen.frame.top, std::min<LONG>(button.top, GetSystemMetrics(SM_CYMAXIMIZED) - height));
  EXPECT_LE(seen.frame.right, GetSystemMetrics(SM_CXMAXIMIZED));
  EXPECT_EQ(cablelists::CableListSet().htmlFontSize, listSize) << "a cancelled chooser changes nothing";
  }
}

// The font buttons open the system font chooser and the Excel colour buttons the palette
// chooser of the module's own library; what they answer is shown and kept on OK, a
// cancelled chooser changes nothing.
TEST_F(CableListOptionDialogsTest, TheFontAndColourButtonsKeepWhatTheChoosersAnswer) {
  for (const char* module : {"C:\\TarvoWin32\\Volmark\\CablerunRc.dll", "C:\\TarvoWin32\\Volmark\\CablerollRc.dll"}) {
    HMODULE own = LoadLibraryA(module);
    ASSERT_NE(own, nullptr) << module;
    ModuleResourceInstance() = own;
    cablelists::CableListSet() = cablelists::CableListSetDefaults();
    const cablelists::CableListSettings d = cablelists::CableListSetDefaults();
    int palette = 0;  // which palette cell the next chooser clicks (1000: no colour)
    actions_["GetExcelColorBox"] = [&](HWND box) {
      AutomationClick(box, palette);
      AutomationClick(box, IDOK);
    };
    AutomationAnswerDialog("GetExcelColorBox", Act, &actions_["GetExcelColorBox"]);
    // The font chooser answers the face at a pixel height; the face and size shown after.
    auto chooseFont = [](HWND dialog, const char* face, int height, std::string* shown) {
      LOGFONTA font{};
      std::strcpy(font.lfFaceName, face);
      font.lfHeight = height;
      AutomationAnswerChooseFont(&font, 0);
      AutomationClick(dialog, 1616);
      shown[0] = Text(dialog, 29559);
      shown[1] = Text(dialog, 29560);
    };
    std::string htmlShown[2], xlsShown[2];
    EXPECT_EQ(RunHtml(this, [&](HWND dialog) {
                chooseFont(dialog, "Tahoma", -16, htmlShown);  // 12 points
                AutomationClick(dialog, IDOK);
              }),
              1);
    EXPECT_EQ(RunXls(this, [&](HWND dialog) {
                chooseFont(dialog, "Verdana", -19, xlsShown);  // 14 points
                palette = 1020;
                AutomationClick(dialog, 29562);
                palette = 1000;
                AutomationClick(dialog, 29564);
                AutomationAnswerChooseFont(nullptr, 0);  // the chooser is cancelled
                AutomationClick(dialog, 1616);
                AutomationClick(dialog, IDOK);
              }),
              1);
    AutomationAnswerDialog("GetExcelColorBox", nullptr, nullptr);
    const cablelists::CableListSettings& s = cablelists::CableListSet();
    EXPECT_STREQ(s.htmlFontName, "Tahoma") << module;
    EXPECT_EQ(s.htmlFontSize, 12) << module;
    EXPECT_EQ(htmlShown[0], "Tahoma");
    EXPECT_EQ(htmlShown[1], "12");
    EXPECT_STREQ(s.xlsFontName, "Verdana") << module;
    EXPECT_EQ(s.xlsFontSize, 14) << module;
    EXPECT_EQ(xlsShown[0], "Verdana");
    EXPECT_EQ(xlsShown[1], "14");
    EXPECT_EQ(s.xlsHeaderColor, 19) << module;
    // "No colour" is kept inside the key's range, so a read of the file keeps it.
    EXPECT_EQ(s.xlsDataColor, cablelists::kXlsNoColour) << module;
    cablelists::WriteCableListSettingsTo("C:\\CableListColours.ini");
    cablelists::CableListSet().xlsDataColor = 3;
    cablelists::ReadCableListSettingsFrom("C:\\CableListColours.ini");
    EXPECT_EQ(cablelists::CableListSet().xlsDataColor, cablelists::kXlsNoColour) << module;
    EXPECT_EQ(s.htmlHeaderColor, d.htmlHeaderColor);
    EXPECT_LT(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "", 0), 0) << "no stand-in message";
    ModuleResourceInstance() = resources_;
    FreeLibrary(own);
  }
}

// The mounting place table names its cables by number or designation; the designation's
// width can be set at opening whatever its switch. The optical page's description width
// follows its switch.
TEST_F(CableListOptionDialogsTest, ThePagesColumnRulesHold) {
  cablelists::CableListSet().placeSwitch[cablelists::kPlaceCableIndent] = 0;
  cablelists::CableListSet().htmlSummary.steckerDescription = 0;
  struct Seen {
    bool indentEditAtOpening, numberEditAfterOff, indentOn, numberBackOn, numberEditBack, indentOff;
    bool opticalEditOff, opticalEditOn;
  } seen{};
  RunHtml(this, [&](HWND d) {
    seen.indentEditAtOpening = Enabled(d, 32403);
    // The number off while the designation is off: the designation comes on.
    AutomationClick(d, 32102);
    seen.numberEditAfterOff = Enabled(d, 32402);
    seen.indentOn = Checked(d, 32103) && Enabled(d, 32403);
    // The designation off again while the number is off: the number comes back.
    AutomationClick(d, 32103);
    seen.indentOff = !Checked(d, 32103) && !Enabled(d, 32403);
    seen.numberBackOn = Checked(d, 32102);
    seen.numberEditBack = Enabled(d, 32402);
    AutomationSelect(d, 1651, 4);
    seen.opticalEditOff = Enabled(d, 32403);
    AutomationClick(d, 32103);
    seen.opticalEditOn = Enabled(d, 32403);
    AutomationClick(d, IDOK);
  });
  EXPECT_TRUE(seen.indentEditAtOpening);
  EXPECT_FALSE(seen.numberEditAfterOff);
  EXPECT_TRUE(seen.indentOn);
  EXPECT_TRUE(seen.indentOff);
  EXPECT_TRUE(seen.numberBackOn);
  EXPECT_TRUE(seen.numberEditBack);
  EXPECT_FALSE(seen.opticalEditOff);
  EXPECT_TRUE(seen.opticalEditOn);
  EXPECT_EQ(cablelists::CableListSet().placeSwitch[cablelists::kPlaceCableNumber], 1);
  EXPECT_EQ(cablelists::CableListSet().placeSwitch[cablelists::kPlaceCableIndent], 0);
  EXPECT_EQ(cablelists::CableListSet().htmlSummary.steckerDescription, 1);
}

}  // namespace
