// The function list: its settings in the two ini files and the path they name, the rows
// of devices and strips, the HTML page opened by xmllint, and the list made through its
// dialog on the sample project, kept whole when it cannot be written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "cp1250.h"
#include "pointfiles/point_records.h"
#include "external_tools.h"
#include "frame/file_beside.h"
#include "frame/worker.h"
#include "frame/xml_file.h"
#include "functionlist/function_list_html.h"
#include "functionlist/function_list_job.h"
#include "functionlist/function_list_layout_dialog.h"
#include "functionlist/function_list_settings.h"
#include "../../../modulelib/docoutput/tests/selection_fixture.h"
#include "stores/apparatus.h"
#include "stores/project_state.h"
#include "win32_automation.h"
#include "write_faults.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class FunctionListTest : public SelectionTest {
 protected:
  void SetUp() override {
    SelectionTest::SetUp();
    FunctionListSettingsReset();
    TerminalTexts() = TerminalTextSettings{};
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
  }
  void TearDown() override {
    AutomationAnswerDialog("Function_List_Export_Box", nullptr, nullptr);
    AutomationAnswerDialog("FunctionListMade", nullptr, nullptr);
    FunctionListSettingsReset();
    SelectionTest::TearDown();
  }
  std::string Local(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return Linux(path.substr(path.find("Data/") + 5));
  }
  std::string UserIni() { return FileBytes(drive_.Linux("TarvoWin32/UserSettings/User.ini")); }
  std::string ProjectIni() { return FileBytes(Linux("Mintaprojekt.All/UserSettings.ini")); }
  void WriteUserIni(const std::string& text) {
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
    std::ofstream(drive_.Linux("TarvoWin32/UserSettings/User.ini"), std::ios::binary) << text;
  }
  std::string Path() {
    char path[260];
    FunctionListPathBuild(path, sizeof path);
    return path;
  }
};

TEST_F(FunctionListTest, AFreshInstallationHasTheDefaultsAndOutOfRangeValuesAreClamped) {
  WriteUserIni("[FunctionList]\r\nHTMDeviceSize-1=5\r\nXLSDeviceSize-6=900\r\nXLSHeaderColor=-1\r\n"
               "Format=7\r\nHTMFieldColor-R=1\r\nHTMFieldColor-G=2\r\nHTMFieldColor-B=3\r\n");
  FunctionListSettingsLoad();
  const FunctionListSettings& s = FunctionListOpt();
  EXPECT_EQ(+s.HtmlTable.device[0].width, 20);
  EXPECT_EQ(+s.XlsTable.column[5].width, 200);
  EXPECT_EQ(+s.XlsTable.XLSHeaderColor, 0);
  EXPECT_EQ(+s.Format, 2);
  EXPECT_EQ(docoutput::HtmlColorText(s.HtmlTable.HTMFieldColor), "#010203");
  // The rest as a fresh installation has it.
  EXPECT_EQ(+s.Content, 0);
  EXPECT_EQ(+s.Device, 1);
  EXPECT_EQ(+s.Terminal, 1);
  EXPECT_EQ(+s.IsPlaceName, 1);
  EXPECT_EQ(+s.IsSubDevice, 1);
  EXPECT_EQ(s.Delemiter, ';');
  EXPECT_EQ(s.TextDelemiter, '"');
  EXPECT_STREQ(s.ErrorName, "List-Error");
  EXPECT_EQ(docoutput::HtmlColorText(FunctionListDefaults().HtmlTable.HTMHeaderColor), "#fffca2");
  EXPECT_STREQ(s.HtmlTable.terminal[2].name, "Léc"_cp.c_str());
}

TEST_F(FunctionListTest, SavingWritesOnlyWhatChangedToTheUserFileAndEveryKeyToTheProject) {
  FunctionListSettingsLoad();
  FunctionListSettingsSave();
  EXPECT_EQ(UserIni(), "");
  EXPECT_EQ(ProjectIni(), "");
  FunctionListOpt().Format = 0;
  FunctionListOpt().FieldSelected[2] = 1;
  FunctionListSettingsSave();
  const std::string user = UserIni();
  EXPECT_NE(user.find("Format=0"), std::string::npos) << user;
  EXPECT_EQ(user.find("Device="), std::string::npos) << user;
  EXPECT_EQ(user.find("Field-"), std::string::npos) << user;
  const std::string project = ProjectIni();
  for (const char* key : {"Format=0", "Device=1", "HTMDeviceSize-6=500", "XLSDeviceName-1=", "Field-3=1"})
    EXPECT_NE(project.find(key), std::string::npos) << key;
  EXPECT_EQ(project.find("Field-4="), std::string::npos);
  // A second save without change writes nothing more.
  const std::string before = ProjectIni();
  FunctionListSettingsSave();
  EXPECT_EQ(ProjectIni(), before);
}

TEST_F(FunctionListTest, ThePathFollowsTheFolderChoiceTheNameAndTheForm) {
  struct Case {
    int mode;
    const char* folder;
    const char* name;
    int format;
    const char* path;
  } cases[] = {
      {0, "", "", 2, "C:\\Data\\Mintaprojekt.All\\Mintaprojekt.Html"},
      {2, "", "", 1, "C:\\TarvoWin32\\Tmp\\Mintaprojekt.Xls"},
      {2, "D:\\Listak\\", "Funkciok", 0, "D:\\Listak\\Funkciok.Csv"},
      {1, "", "F", 2, "C:\\Data\\Mintaprojekt.All\\"},
  };
  for (const Case& c : cases) {
    FunctionListSettings& s = FunctionListOpt();
    s.PathMode = c.mode;
    std::strcpy(s.PathName, c.folder);
    std::strcpy(s.Name, c.name);
    s.Format = c.format;
    if (c.mode == 1) {
      // The current field's own folder.
      EXPECT_EQ(Path().rfind(c.path, 0), 0u) << Path();
      EXPECT_NE(Path().find("\\F.Html"), std::string::npos) << Path();
      EXPECT_NE(Path(), std::string(c.path) + "F.Html");
    } else {
      EXPECT_EQ(Path(), c.path);
    }
  }
}

TEST(FunctionListRows, DevicesListCardAndSingleTerminalsThatCarryAFunction) {
  auto saved = std::make_unique<ApparatusStore>(Apparatus());
  ApparatusStore& a = Apparatus();
  std::memset(&a.record, 0, sizeof a.record);
  std::memset(&a.symbols, 0, sizeof a.symbols);
  std::memset(&a.terminals, 0, sizeof a.terminals);
  a.record.symbolCount = 2;
  a.record.terminalCount = 2;
  a.symbols.symbol[0].symbolNumber = 5;
  a.symbols.symbol[0].terminalTextCount = 3;
  std::strcpy(a.symbols.symbol[0].terminalText[0].text, "13");
  std::strcpy(a.symbols.symbol[0].terminalLabel[0], "Be <A> & B");
  std::strcpy(a.symbols.symbol[0].terminalText[1].text, "14");   // no function: not listed
  a.symbols.symbol[1].symbolNumber = 0;                          // a card not in use
  a.symbols.symbol[1].terminalTextCount = 1;
  std::strcpy(a.symbols.symbol[1].terminalLabel[0], "elveszett");
  std::strcpy(a.terminals.point[1].number, "PE");
  std::strcpy(a.terminals.point[1].secondLabel, "Védőföld"_cp.c_str());
  TerminalTexts().prefix = ':';
  const std::vector<FunctionListRow> rows = DeviceFunctionRows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].terminal, ":13");
  EXPECT_EQ(rows[0].function, "Be <A> & B");
  EXPECT_EQ(rows[1].terminal, ":PE");
  EXPECT_EQ(rows[1].function, "Védőföld"_cp.c_str());
  TerminalTexts() = TerminalTextSettings{};
  Apparatus() = *saved;
}

TEST(FunctionListRows, StripTerminalsAreNumberedOrLabelledWithTheirLevels) {
  std::vector<ConnectionPointEntry> entries(2);
  std::memset(entries.data(), 0, entries.size() * sizeof(ConnectionPointEntry));
  auto* first = reinterpret_cast<uint8_t*>(&entries[0]);
  first[0] = 1;                               // present, numbered
  std::strcpy(reinterpret_cast<char*>(first + 63), "Táp"_cp.c_str());
  auto* second = reinterpret_cast<uint8_t*>(&entries[1]);
  second[0] = 1;
  second[4] = 0x11;                           // own labels, level suffixes allowed
  second[9] = 3;
  std::strcpy(reinterpret_cast<char*>(second + 58), "X");
  std::strcpy(reinterpret_cast<char*>(second + 58 + 2 * 287), "X");
  std::strcpy(reinterpret_cast<char*>(second + 63 + 2 * 287), "Harmadik szint");
  TerminalTexts().levelSuffix = true;
  TerminalTexts().separator = '.';
  TerminalTexts().base = 'a';
  const std::vector<FunctionListRow> rows = StripFunctionRows(entries.data(), 2, 10);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].terminal, "11");
  EXPECT_EQ(rows[1].terminal, "X.c");
  EXPECT_EQ(rows[1].function, "Harmadik szint");
  char label[16];
  TerminalLabelBuild(entries[1], 1, 5, 10, label, sizeof label);
  EXPECT_STREQ(label, ".?");
  TerminalTexts() = TerminalTextSettings{};
}

// A page of two places in the chosen layout, read back by xmllint.
class FunctionListHtmlTest : public SelectionTest {
 protected:
  void TearDown() override {
    FunctionListSettingsReset();
    SelectionTest::TearDown();
  }
  std::string Page(bool merged, bool placeName) {
    FunctionListSettingsReset();
    FunctionListOpt().HtmlTable.HTMDeviceSum = merged ? 1 : 0;
    FunctionListOpt().IsPlaceName = placeName ? 1 : 0;
    docoutput::HtmlPageInfo info;
    info.projectName = "P&1";
    info.title = "Alállomás <új>"_cp.c_str();
    info.companyName = "Cég & Társa"_cp.c_str();
    FunctionListItem device{"H01+SZ1", "Szekrény \"A\""_cp.c_str(), "-K1", {{"X", ":1", "Be <A> & B"}, {"", ":2", "Ki"}}};
    FunctionListItem strip{"H01+SZ1", "", "-X1", {{"", "11", "Táp"_cp.c_str()}}};
    const std::string path = Linux("lista.Html");
    EXPECT_EQ(xml::Open("C:\\Data\\lista.Html"), 0);
    xml::XmlRawAttributesSet();
    WorkerKeepRunningSet(1);
    bool ok = WriteFunctionListHtml(info) && HtmlFieldHeaderWrite("=H01  -  :Betáp"_cp.c_str()) &&
              HtmlDeviceHeaderWrite();
    if (merged) {
      ok = ok && HtmlPlaceCellsWrite(device, 2, true) && HtmlDeviceRowsMergedWrite(device, true) && HtmlTableEnd() &&
           HtmlTerminalHeaderWrite() && HtmlPlaceCellsWrite(strip, 1, false) && HtmlStripRowsMergedWrite(strip, true) &&
           HtmlTableEnd();
    } else {
      ok = ok && HtmlDeviceRowsWrite(device, true) && HtmlTableEnd() && HtmlTerminalHeaderWrite() &&
           HtmlStripRowsWrite(strip, true) && HtmlTableEnd();
    }
    ok = ok && HtmlFooterWrite(info);
    EXPECT_TRUE(ok);
    xml::Close();
    EXPECT_EQ(RunCommand("xmllint --html --noout --encode utf-8 '" + path + "' 2>&1"), "");
    return FileBytes(path);
  }
};

TEST_F(FunctionListHtmlTest, BothLayoutsAreValidPagesWithEveryTextEscaped) {
  for (bool merged : {true, false}) {
    const std::string page = Page(merged, true);
    EXPECT_NE(page.find("Be &lt;A&gt; &amp; B"), std::string::npos);
    EXPECT_NE(page.find("Szekrény &quot;A&quot;"_cp.c_str()), std::string::npos);
    EXPECT_NE(page.find("Cég &amp; Társa"_cp.c_str()), std::string::npos);
    EXPECT_EQ(page.find("<A>"), std::string::npos);
    EXPECT_NE(page.find("charset=windows-1250"), std::string::npos);
    EXPECT_NE(page.find("bgcolor=\"#fffee1\""), std::string::npos);
    EXPECT_EQ(page.find("rowspan=\"2\"") != std::string::npos, merged);
    // The device header spans six columns whatever is shown.
    EXPECT_NE(page.find("colspan=\"6\""), std::string::npos);
    // The widths of the columns in use: 160+240+100+60+100+500.
    EXPECT_NE(page.find("width=\"1160\""), std::string::npos);
  }
}

TEST_F(FunctionListHtmlTest, WithoutThePlaceDescriptionItsColumnAndWidthGo) {
  const std::string page = Page(false, false);
  EXPECT_EQ(page.find("Helyelnevez"), std::string::npos);
  EXPECT_EQ(page.find("Szekrény"_cp.c_str()), std::string::npos);
  EXPECT_NE(page.find("width=\"920\""), std::string::npos);
}

TEST(FunctionListHtml, TheTableIsAtLeast600WideAndColoursAreHtmlColours) {
  FunctionListSettings s = FunctionListDefaults();
  for (auto& c : s.HtmlTable.device) c.width = 20;
  for (auto& c : s.HtmlTable.terminal) c.width = 20;
  EXPECT_EQ(FunctionListTableWidth(s), 600);
  EXPECT_EQ(docoutput::HtmlColorText(0x00ff8000u), "#0080ff");
}

// The list made through its dialog on the sample: the page at the shown path.
int g_format = 2;
char g_shown[400] = "";

TEST_F(FunctionListTest, TheDialogMakesTheListAtTheShownPath) {
  for (int format : {2, 0}) {
    g_format = format;
    AutomationAnswerDialog(
        "FunctionListMade",
        [](HWND, const char*, void*) { return AUTOMATION_DIALOG_WAIT; },
        nullptr);
    AutomationAnswerDialog(
        "Function_List_Export_Box",
        [](HWND dialog, const char*, void*) {
          AutomationClick(dialog, 23003);
          AutomationClick(dialog, 32121 + g_format);
          AutomationGetText(dialog, 32105, g_shown, sizeof g_shown);
          AutomationClick(dialog, 1623);
          AutomationClick(dialog, IDOK);
          return AUTOMATION_DIALOG_DONE;
        },
        nullptr);
    WorkerKeepRunningSet(1);
    ShowFunctionListExportDialog(nullptr);
    EXPECT_EQ(+FunctionListOpt().Format, format);
    const std::string path = Path();
    EXPECT_EQ(path, g_shown);
    const std::string bytes = FileBytes(Local(path));
    ASSERT_FALSE(bytes.empty()) << path;
    if (format == 2) {
      EXPECT_EQ(RunCommand("xmllint --html --noout --encode utf-8 '" + Local(path) + "' 2>&1"), "");
      EXPECT_NE(bytes.find("</html>"), std::string::npos) << bytes.substr(bytes.size() > 1500 ? bytes.size() - 1500 : 0);
    } else {
      EXPECT_EQ(bytes.rfind("Szerel", 0), 0u) << bytes.substr(0, 80);
      EXPECT_NE(bytes.find(";"), std::string::npos);
    }
  }
}

// Each form of the list, when it cannot be written, keeps the old list whole and names
// the file in a box.
TEST_F(FunctionListTest, AListThatCannotBeWrittenKeepsTheOldFileAndIsTold) {
  AutomationAnswerDialog("FunctionListMade", [](HWND, const char*, void*) { return AUTOMATION_DIALOG_WAIT; }, nullptr);
  for (int format : {0, 1, 2}) {
    FunctionListOpt().Format = static_cast<decltype(FunctionListOpt().Format)>(format);
    const std::string path = Local(Path());
    const std::string name = std::filesystem::path(path).filename().string();
    ExpectWriteFaultsKeepTheOldFile(path, name.c_str(), 300, [] {
      WorkerKeepRunningSet(1);
      ShowFunctionListMadeDialog(nullptr);
    });
  }
}

// A run takes the dialog's own switches: its log switches stand for the settings
// record's while it runs (no log without "write the log"), the progress dialog shows its
// message switches and gives back what the user changed there, and the terminals are
// written with the designation settings' prefix and level suffix.
struct ProgressSeen {
  bool messages = true, errors = false;
};
ProgressSeen g_progress;

TEST_F(FunctionListTest, ARunTakesTheDialogsSwitchesAndGivesBackWhatTheProgressDialogChanged) {
  FunctionListSettings& s = FunctionListOpt();
  s.Content = 2;
  s.Format = 0;
  s.ErrorWrite = 0;
  s.ErrorMessage = 0;
  s.Error = 1;
  uint8_t* settings = reinterpret_cast<uint8_t*>(&CurrentProjectSettings());
  const int32_t on = 1;
  std::memcpy(settings + 66, &on, sizeof on);
  settings[10] = ':';
  settings[9318] = 1;
  settings[9319] = '.';
  settings[9320] = 'a';
  const std::string log = Linux("Mintaprojekt.All/List-Error.txt");
  std::filesystem::remove(log);
  AutomationAnswerDialog(
      "FunctionListMade",
      [](HWND dialog, const char*, void*) {
        g_progress.messages = IsDlgButtonChecked(dialog, 1811) == BST_CHECKED;
        g_progress.errors = IsDlgButtonChecked(dialog, 1812) == BST_CHECKED;
        AutomationClick(dialog, 1811);
        return AUTOMATION_DIALOG_WAIT;
      },
      nullptr);
  WorkerKeepRunningSet(1);
  ShowFunctionListMadeDialog(nullptr);
  EXPECT_FALSE(g_progress.messages);
  EXPECT_TRUE(g_progress.errors);
  EXPECT_EQ(+s.ErrorMessage, 1);
  EXPECT_EQ(+s.Error, 1);
  EXPECT_FALSE(std::filesystem::exists(log));
  int32_t word = 0;
  std::memcpy(&word, settings + 66, sizeof word);
  EXPECT_EQ(word, 1);
  EXPECT_EQ(TerminalTexts().prefix, ':');
  EXPECT_TRUE(TerminalTexts().levelSuffix);
  EXPECT_EQ(TerminalTexts().separator, '.');
  EXPECT_EQ(TerminalTexts().base, 'a');
}

// The HTML table layout on the sample: what the designer types, leaves and resets.
struct LayoutSeen {
  std::string width, name, title;
  bool beeped = false, okAtStart = true, placeColumnsOff = false, defaultOff = false;
  std::string widthAfterDefault;
};
LayoutSeen g_layout;

void Leave(HWND dialog, int id) {
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}
std::string Shown(HWND dialog, int id) {
  char text[200] = "";
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

TEST_F(FunctionListTest, TheHtmlLayoutClampsWidthsRestoresNamesAndResets) {
  FunctionListSettingsLoad();
  AutomationAnswerDialog(
      "SetTextListTableHTMBox",
      [](HWND dialog, const char*, void*) {
        LayoutSeen& seen = g_layout;
        seen.okAtStart = IsWindowEnabled(GetDlgItem(dialog, IDOK)) != FALSE;
        AutomationLogClear();
        SetDlgItemTextA(dialog, 32401, "700");
        Leave(dialog, 32401);
        seen.width = Shown(dialog, 32401);
        seen.beeped = AutomationLogFind(AUTOMATION_BEEP, nullptr, 0) >= 0;
        SetDlgItemTextA(dialog, 32423, "");
        Leave(dialog, 32423);
        seen.name = Shown(dialog, 32423);
        AutomationClick(dialog, 32102);
        seen.placeColumnsOff = IsDlgButtonChecked(dialog, 32112) == BST_UNCHECKED &&
                               !IsWindowEnabled(GetDlgItem(dialog, 32322)) && !IsWindowEnabled(GetDlgItem(dialog, 32412));
        AutomationClick(dialog, 1614);
        seen.defaultOff = !IsWindowEnabled(GetDlgItem(dialog, 1614));
        seen.widthAfterDefault = Shown(dialog, 32401);
        // A title typed and then set back to the default title is not stored.
        SetDlgItemTextA(dialog, 1656, "Saját cím"_cp.c_str());
        char title[128] = "";
        FunctionListTitleBuild(title, sizeof title);
        SetDlgItemTextA(dialog, 1656, title);
        SetDlgItemTextA(dialog, 32405, "120");
        AutomationClick(dialog, IDOK);
        return AUTOMATION_DIALOG_DONE;
      },
      nullptr);
  EXPECT_EQ(ShowHtmlTableDialog(nullptr), 1);
  EXPECT_FALSE(g_layout.okAtStart);
  EXPECT_EQ(g_layout.width, "600");
  EXPECT_TRUE(g_layout.beeped);
  EXPECT_EQ(g_layout.name, "Léc"_cp.c_str());
  EXPECT_TRUE(g_layout.placeColumnsOff);
  EXPECT_TRUE(g_layout.defaultOff);
  EXPECT_EQ(g_layout.widthAfterDefault, "160");
  const FunctionListSettings& s = FunctionListOpt();
  EXPECT_EQ(+s.HtmlTable.device[4].width, 120);
  EXPECT_EQ(+s.IsPlaceName, 1);
  EXPECT_STREQ(s.HtmlTable.HTMHeadLineName, "");
  AutomationAnswerDialog("SetTextListTableHTMBox", nullptr, nullptr);
}

TEST_F(FunctionListTest, CsvLinesLeaveOutTheOptionalColumnsAndUseTheChosenDelimiter) {
  struct Case {
    int placeName, subDevice;
    char delimiter;
    const char* head;
    const char* row;
  } cases[] = {
      {1, 1, ';', "Szereléshely;Helyelnevezés;Tervjel;Kártya;Kapocspont;Funkcióleírás",
       "H01+SZ1;Szekrény;-K1;X;:1;Be"},
      {0, 0, ',', "Szereléshely,Tervjel,Kapocspont,Funkcióleírás", "H01+SZ1,-K1,:1,Be"},
  };
  for (const Case& c : cases) {
    FunctionListOpt().IsPlaceName = c.placeName;
    FunctionListOpt().IsSubDevice = c.subDevice;
    FunctionListOpt().Delemiter = c.delimiter;
    FileBeside file("C:\\Data\\lista.Csv");
    ASSERT_TRUE(file.Open());
    FunctionListItem item{"H01+SZ1", "Szekrény"_cp.c_str(), "-K1", {{"X", ":1", "Be"}}};
    EXPECT_TRUE(FunctionListCsvHead(file, "lista.Csv"));
    EXPECT_TRUE(FunctionListCsvItem(file, "lista.Csv", item, true));
    ASSERT_TRUE(file.Commit());
    const std::string text = cp1250::ToUtf8(FileBytes(Linux("lista.Csv")));
    EXPECT_EQ(text.rfind(c.head, 0), 0u) << text;
    EXPECT_NE(text.find(c.row), std::string::npos) << text;
  }
}

// The export dialog and its two table layout dialogs open their own topics of the
// module's help file, by the help button as by F1.
TEST_F(FunctionListTest, EachDialogsHelpOpensItsOwnTopic) {
  const struct {
    const char* name;
    void (*open)();
    int topic;
  } dialogs[] = {
      {"Function_List_Export_Box", [] { ShowFunctionListExportDialog(nullptr); }, 215},
      {"SetTextListTableHTMBox", [] { ShowHtmlTableDialog(nullptr); }, 217},
      {"SetTextListTableXLSBox", [] { ShowXlsTableDialog(nullptr); }, 216},
  };
  for (const auto& d : dialogs) {
    const std::string help = HelpOpenedBy(d.name, d.open);
    EXPECT_EQ(HelpTopicOf(help), std::to_string(d.topic)) << d.name << ": " << help;
  }
}

}  // namespace
