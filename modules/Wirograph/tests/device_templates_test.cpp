// The box connection-point and device function templates: the line file read and
// written byte for byte, bad files refused with the system's message, the comparison
// with the device and the library commands through their file dialogs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cp1250.h"
#include "devices/device_edit_state.h"
#include "devices/device_parts.h"
#include "frame/list_ctrl.h"
#include "frame/module_root.h"
#include "parts_dialog_fixture.h"
#include "templates/box_templates.h"
#include "templates/csv_fields.h"
#include "templates/function_templates.h"
#include "templates/template_compare.h"
#include "templates/template_dialogs.h"
#include "templates/wirograph_template_files.h"
#include "templates/template_libraries.h"
#include "templates/template_lists.h"
#include "templates/template_pages.h"
#include "win32_automation.h"
#include "write_faults.h"

using namespace modulekit;
using namespace modulelib;

namespace {

std::string Cp(const char* text) { return text; }

int g_answer = 0;
// Every message box is answered with the button.
void AnswerBoxes(int button) {
  g_answer = button;
  AutomationSetMessageBoxPolicy([](const char*, const char*, UINT, void* c) { return *static_cast<int*>(c); },
                                &g_answer);
}

class DeviceTemplates : public PartsDialogTest {
 protected:
  void SetUp() override {
    PartsDialogTest::SetUp();
    std::filesystem::create_directories(drive_.Linux("t"));
    circuit::DeviceEditState& e = circuit::DeviceEdit();
    ApparatusStore& d = e.device;
    std::memset(&d.record, 0, sizeof d.record);
    std::memset(&d.symbols, 0, sizeof d.symbols);
    std::memset(&d.terminals, 0, sizeof d.terminals);
    std::memset(&Apparatus().record, 0, sizeof Apparatus().record);
    std::memset(&DeviceWorking(), 0, sizeof DeviceWorking());
    BoxTemplateClear();
    FunctionTemplateClear();
    TemplateMapsFree();
    EmptyFunctionRead() = 0;
    EmptyFunctionWrite() = 0;
  }
  void TearDown() override {
    TemplateMapsFree();
    PartsDialogTest::TearDown();
  }
  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(drive_.Linux("t/" + name), std::ios::binary) << bytes;
  }
  std::string Read(const std::string& name) {
    std::ifstream in(drive_.Linux("t/" + name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static std::string Path(const std::string& name) { return "C:\\t\\" + name; }
  // Box terminals of the working copies: name, explanation, box part.
  static void BoxTerminal(int i, const char* name, const char* text, int16_t box) {
    TerminalPointRecord& t = DeviceWorking().terminals[i];
    std::snprintf(t.number, sizeof t.number, "%s", name);
    std::snprintf(t.label, sizeof t.label, "%s", text);
    t.placement = box;
  }
  static TemplateTerminalEntry Entry(const char* name, const char* text) {
    TemplateTerminalEntry e{};
    std::snprintf(e.name, sizeof e.name, "%s", name);
    std::snprintf(e.text, sizeof e.text, "%s", text);
    return e;
  }
  static std::string Texts(HWND dialog, int id) {
    char text[300] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
  }
};

// What a template line file gives, read as a template reads it: first and second field
// of every line up to the end of the file.
std::vector<std::pair<std::string, std::string>> Lines(const std::string& path) {
  std::vector<std::pair<std::string, std::string>> lines;
  if (CsvFileOpen(path.c_str(), 0) != 0) return lines;
  for (int guard = 0; guard < 100; ++guard) {
    char a[9] = {}, b[73] = {};
    const int32_t end = CsvFieldRead(a, sizeof a);
    if (end && !a[0]) break;
    const int32_t last = CsvSecondFieldRead(b, sizeof b);
    lines.emplace_back(a, b);
    if (last) break;
  }
  CsvFileClose();
  return lines;
}

TEST_F(DeviceTemplates, LineFieldsAreReadAsWrittenWhateverTheLineLooksLike) {
  struct Case {
    const char* bytes;
    std::vector<std::pair<std::string, std::string>> lines;
  } cases[] = {
      {"A1;Betap\r\nA2;\r\n", {{"A1", "Betap"}, {"A2", ""}}},
      // A quoted text keeps its separators and its doubled quotes.
      {"X;\"a;b \"\"c\"\"\"\r\n", {{"X", "a;b \"c\""}}},
      // A missing column is an empty text; further columns are not the template's.
      {"X\r\nY;t;extra;more\r\nZ;u\r\n", {{"X", ""}, {"Y", "t"}, {"Z", "u"}}},
      // Lines ended by LF alone, leading spaces of a text kept.
      {"X; lead\nY;t\n", {{"X", " lead"}, {"Y", "t"}}},
      // An over-long name is cut to its field, never read as the next field.
      {"ABCDEFGHIJKL;t\r\nB;"
       "0123456789012345678901234567890123456789012345678901234567890123456789012345;"
       "u\r\n",
       {{"ABCDEFGH", "t"}, {"B", "012345678901234567890123456789012345678901234567890123456789012345678901"}}},
      // The last line without its line end is still read.
      {"X;t\r\nY;u", {{"X", "t"}, {"Y", "u"}}},
      // An unclosed quote runs to the end of the file.
      {"X;\"open\r\nY;u\r\n", {{"X", "open\r\nY;u\r\n"}}},
  };
  for (const Case& c : cases) {
    Write("case.Csv", c.bytes);
    EXPECT_EQ(Lines(Path("case.Csv")), c.lines) << c.bytes;
  }
  EXPECT_EQ(CsvFileOpen(Path("missing.Csv").c_str(), 0), 1);
  char field[9] = "x";
  EXPECT_EQ(CsvFieldRead(field, sizeof field), 0);  // no file open
  EXPECT_STREQ(field, "");
}

TEST_F(DeviceTemplates, ALineLongerThanTheLineBufferIsRefused) {
  ASSERT_EQ(CsvFileOpen(Path("long.Csv").c_str(), 1), 0);
  CsvLineClear();
  const std::string part(2000, 'a');
  EXPECT_EQ(CsvFieldAppend(part.c_str()), 0);
  EXPECT_EQ(CsvFieldAppend(part.c_str()), 0);
  EXPECT_EQ(CsvFieldAppend(std::string(100, 'b').c_str()), 1);
  EXPECT_EQ(CsvLineWrite(), 0);
  EXPECT_EQ(CsvFileFinish(nullptr, true), 0);
  EXPECT_EQ(Read("long.Csv"), part + ";" + part + "\r\n");
}

TEST_F(DeviceTemplates, ATemplateThatCannotBeWrittenKeepsTheOldFileAndIsTold) {
  TemplateList& list = BoxConnectsTemplate();
  list.entries = {Entry("1", "Betáp"_cp), Entry("PE", "")};
  std::snprintf(list.description, sizeof list.description, "%s", "Első sor"_cp.c_str());
  ExpectWriteFaultsKeepTheOldFile(drive_.Linux("t/Box.Csv"), "Box.Csv", 30, [&] {
    EXPECT_EQ(TemplateFileWrite(list, BoxTemplateKind(), Path("Box.Csv").c_str(), nullptr), 1);
  });
}

TEST_F(DeviceTemplates, ABoxTemplateIsWrittenAndReadBackByteForByte) {
  TemplateList& list = BoxConnectsTemplate();
  list.entries = {Entry("1", "Betáp; fázis"_cp), Entry("PE", ""), Entry("A\"2", "\"idézet\""_cp)};
  std::snprintf(list.description, sizeof list.description, "%s", "Első sor\r\n\r\nHarmadik\nNegyedik"_cp.c_str());
  ASSERT_EQ(TemplateFileWrite(list, BoxTemplateKind(), Path("Box.Csv").c_str(), nullptr), 0);
  const std::string expected = Cp("Kapocspont;Magyarázat\r\n"_cp) + Cp("Tartalom;Első sor\r\n"_cp) +
                               "Tartalom;\r\nTartalom;Harmadik\r\nTartalom;Negyedik\r\n" +
                               Cp("1;\"Betáp; fázis\"\r\n"_cp) + "PE;\r\n" + "\"A\"\"2\";" +
                               Cp("\"\"\"idézet\"\"\"\r\n"_cp);
  const std::string written = Read("Box.Csv");
  EXPECT_EQ(written, expected);
  ASSERT_EQ(TemplateFileRead(list, BoxTemplateKind(), Path("Box.Csv").c_str(), nullptr, 0), 0);
  ASSERT_EQ(list.entries.size(), 3u);
  EXPECT_STREQ(list.entries[0].text, "Betáp; fázis"_cp);
  EXPECT_STREQ(list.entries[2].name, "A\"2");
  EXPECT_STREQ(list.entries[2].text, "\"idézet\""_cp);
  EXPECT_STREQ(list.description, "Első sor\r\n\r\nHarmadik\r\nNegyedik"_cp);
  ASSERT_EQ(TemplateFileWrite(list, BoxTemplateKind(), Path("Again.Csv").c_str(), nullptr), 0);
  EXPECT_EQ(Read("Again.Csv"), written);
}

TEST_F(DeviceTemplates, OnlyTheFirstTenDescriptionLinesAreTaken) {
  std::string bytes = Cp("Kapocspont;Funkcióleírás\r\n"_cp);
  for (int i = 1; i <= 12; ++i) bytes += "Tartalom;sor" + std::to_string(i) + "\r\n";
  bytes += "K1;Tekercs\r\n";
  Write("Functions.Csv", bytes);
  TemplateList& list = FunctionsTemplate();
  ASSERT_EQ(TemplateFileRead(list, FunctionTemplateKind(), Path("Functions.Csv").c_str(), nullptr, 0), 0);
  std::string ten = "sor1";
  for (int i = 2; i <= 10; ++i) ten += "\r\nsor" + std::to_string(i);
  EXPECT_EQ(std::string(list.description), ten);
  ASSERT_EQ(list.entries.size(), 1u);
  EXPECT_STREQ(list.entries[0].name, "K1");
}

TEST_F(DeviceTemplates, AFileOfAnotherKindOrCodePageIsRefusedWithTheSystemsMessage) {
  AnswerBoxes(IDCANCEL);
  struct Case {
    std::string bytes;
    const TemplateFileKind* kind;
    const char* reason;
    const char* box;
  } cases[] = {
      {Cp("Kapocspont;Funkcióleírás\r\nA;b\r\n"_cp), &BoxTemplateKind(), "nem doboz kapocspontokat",
       "nem doboz kapocspont sablon"},
      {Cp("Kapocspont;Magyarázat\r\nA;b\r\n"_cp), &FunctionTemplateKind(), "nem funkcióleírásokat"_cp.c_str(),
       "nem készülék funkcióleírás"},
      // The same header in UTF-8 or with a byte order mark is another file.
      {"Kapocspont;Magyar\xC3\xA1zat\r\nA;b\r\n", &BoxTemplateKind(), "nem doboz kapocspontokat",
       "nem doboz kapocspont sablon"},
      {"\xEF\xBB\xBF" + Cp("Kapocspont;Magyarázat\r\n"_cp), &BoxTemplateKind(), "nem doboz kapocspontokat",
       "nem doboz kapocspont sablon"},
      {"Kapocspont\r\n", &BoxTemplateKind(), "nem doboz kapocspontokat", "nem doboz kapocspont sablon"},
      {"", &BoxTemplateKind(), "nem doboz kapocspontokat", "nem doboz kapocspont sablon"},
  };
  for (const Case& c : cases) {
    Write("bad.Csv", c.bytes);
    TemplateList list;
    list.entries = {Entry("old", "old")};
    AutomationReset();
    AnswerBoxes(IDCANCEL);
    EXPECT_EQ(TemplateFileRead(list, *c.kind, Path("bad.Csv").c_str(), owner_, 1), IDCANCEL) << c.bytes;
    EXPECT_TRUE(list.entries.empty());
    EXPECT_TRUE(list.errorShown);
    EXPECT_NE(std::string(list.description).find(c.reason), std::string::npos) << list.description;
    EXPECT_EQ(Boxes(c.box), 1) << c.bytes;
    // Without messages the refusal is 1 and no box is shown.
    AutomationReset();
    EXPECT_EQ(TemplateFileRead(list, *c.kind, Path("bad.Csv").c_str(), owner_, 0), 1);
    EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "", 0), -1);
  }
  TemplateList list;
  EXPECT_EQ(TemplateFileRead(list, BoxTemplateKind(), Path("none.Csv").c_str(), owner_, 0), 1);
  EXPECT_STREQ(list.description, "\r\n\r\n\r\n\r\nAz -C:\\t\\none.Csv\r\n - sablon állomány nem nyitható meg!!!"_cp);
}

TEST_F(DeviceTemplates, LibreOfficeOpensAWrittenTemplateAsTheSameTable) {
  TemplateList list;
  list.entries = {Entry("X1", "Fő kapcsoló; bontó"_cp), Entry("13", "\"NO\" érintkező"_cp), Entry("A2", "")};
  std::snprintf(list.description, sizeof list.description, "%s", "Mágneskapcsoló"_cp.c_str());
  ASSERT_EQ(TemplateFileWrite(list, FunctionTemplateKind(), Path("lo.Csv").c_str(), nullptr), 0);
  const std::string folder = drive_.Linux("t");
  // Read as ";" separated, double-quoted, Windows-1250 text; written back as UTF-8 with
  // tabs between the cells.
  const std::string command = "cd " + folder + " && HOME=" + folder +
                              " soffice --headless -env:UserInstallation=file://" + folder +
                              "/profile --infilter='Text - txt - csv (StarCalc):59,34,33' "
                              "--convert-to 'txt:Text - txt - csv (StarCalc):9,,76' --outdir " +
                              folder + "/out lo.Csv > soffice.log 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(folder + "/out/lo.txt", std::ios::binary);
  std::vector<std::string> rows;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    rows.push_back(line);
  }
  const std::vector<std::string> expected = {"Kapocspont\tFunkcióleírás", "Tartalom\tMágneskapcsoló",
                                             "X1\tFő kapcsoló; bontó", "13\t\"NO\" érintkező", "A2\t"};
  EXPECT_EQ(rows, expected);
}

TEST_F(DeviceTemplates, TheBoxComparisonMarksWhatDiffersAndCountsTheSurplus) {
  // A device without type whose last terminal on a box is number 5: six are compared.
  for (int i = 0; i < 6; ++i) BoxTerminal(i, std::to_string(i + 1).c_str(), "", static_cast<int16_t>(i == 5));
  TemplateList& list = BoxConnectsTemplate();
  list.entries.clear();
  for (int i = 0; i < 8; ++i) list.entries.push_back(Entry(std::to_string(i + 1).c_str(), ""));
  HWND dialog = CreateDialogParamA(resources_, "BoxDeviceConnectsFromLibraryBox", owner_, nullptr, 0);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(CompareBoxConnectsTemplate(dialog, 0, 1), 0);
  EXPECT_STREQ(Texts(dialog, 32108).c_str(), "A sablonban több kapocspont van:"_cp);
  EXPECT_STREQ(Texts(dialog, 32109).c_str(), " 2 darabbal");
  EXPECT_STREQ(Texts(dialog, 32107).c_str(), "8db");
  EXPECT_EQ(TemplateCompareWarning(), 0);
  list.entries[1] = Entry("X", "");
  list.entries[4] = Entry("5", "Tápláló"_cp);
  list.entries[7] = Entry("Z", "Z");  // beyond the device's terminals: never marked
  CompareBoxConnectsTemplate(dialog, 0, 1);
  EXPECT_EQ(list.entries[1].flag, kEntryNameDiffers);
  EXPECT_EQ(list.entries[4].flag, kEntryTextDiffers);
  EXPECT_EQ(list.entries[7].flag, 0);
  EXPECT_STREQ(Texts(dialog, 32109).c_str(), "Kapocspont: 1 db, Magyarázat: 1 db"_cp);
  EXPECT_EQ(TemplateCompareWarning(), 1);
  // An empty template read without fault is put to the user.
  list.entries.clear();
  AnswerBoxes(IDCANCEL);
  EXPECT_EQ(CompareBoxConnectsTemplate(dialog, 0, 1), IDCANCEL);
  EXPECT_EQ(Boxes("doboz kapocspont sablon üres"), 1);
  EXPECT_STREQ(Texts(dialog, 32108).c_str(), "");
  DestroyWindow(dialog);
}

TEST_F(DeviceTemplates, TheFunctionComparisonMatchesTheFirstEntryOfEachLabel) {
  ApparatusStore& d = circuit::DeviceEdit().device;
  d.record.symbolCount = 1;
  d.record.terminalCount = 2;
  ApparatusSymbolRecord& part = DeviceWorking().symbols[0];
  part.terminalTextCount = 3;
  std::snprintf(part.terminalText[0].text, 9, "A1");
  std::snprintf(part.terminalText[1].text, 9, "A2");
  std::snprintf(part.terminalText[2].text, 9, "13");
  std::snprintf(part.terminalLabel[0], 73, "Tekercs");
  std::snprintf(part.terminalLabel[2], 73, "Régi"_cp);
  std::snprintf(d.terminals.point[0].number, 9, "13");
  std::snprintf(d.terminals.point[0].secondLabel, 73, "Doboz");
  std::snprintf(d.terminals.point[1].number, 9, "PE");
  ASSERT_TRUE(TemplateMapsAllocate());
  TemplateList& list = FunctionsTemplate();
  list.entries = {Entry("A1", "Tekercs"), Entry("A1", "Második"_cp), Entry("A2", "Táp"_cp), Entry("13", "")};
  HWND dialog = CreateDialogParamA(resources_, "DeviceFunctionsFromLibraryBox", owner_, nullptr, 0);
  EXPECT_EQ(CompareFunctionsTemplate(dialog, 0, 1), 0);
  EXPECT_EQ(list.entries[0].flag, kEntrySymbolMatch | kEntryFunctionEqual);
  EXPECT_EQ(list.entries[1].flag, 0);                  // only the first of two equal names is ever matched
  EXPECT_EQ(list.entries[2].flag, kEntrySymbolMatch);  // the device text is empty: no text bits
  // Symbol terminal 13 and box terminal 13 match one entry: the box match is the last.
  EXPECT_EQ(list.entries[3].flag, kEntryBoxMatch | kEntryFunctionDiffers | kEntryTextEmpty);
  EXPECT_EQ(TemplateMaps().symbol[2], 4);
  EXPECT_EQ(TemplateMaps().box[0], 4);
  EXPECT_EQ(TemplateMaps().box[1], 0);
  EXPECT_STREQ(Texts(dialog, 32106).c_str(), "Sablon kapocspont funkcióleírások száma: 4 db"_cp);
  EXPECT_STREQ(Texts(dialog, 32107).c_str(), "Ebből azonosítható: szimból kapocspont: 3 db, doboz kapocspont: 1 db"_cp);
  // One symbol match alone is not enough: the question is asked.
  list.entries = {Entry("A2", "x")};
  TemplateMapsClear();
  AnswerBoxes(IDOK);
  EXPECT_EQ(CompareFunctionsTemplate(dialog, 0, 1), IDOK);
  EXPECT_EQ(Boxes("csak egy kapocspont"), 1);
  EXPECT_STREQ(Texts(dialog, 32107).c_str(), "Ebből azonosítható: szimból kapocspont: 1 db, doboz kapocspont: 0 db"_cp);
  DestroyWindow(dialog);
}

class TemplateLibraries : public DeviceTemplates {
 protected:
  void SetUp() override {
    DeviceTemplates::SetUp();
    BoxConnectsLibrary().read = false;
    DeviceFunctionsLibrary().read = false;
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Template"));
  }
};

TEST_F(TemplateLibraries, ABoxTemplateLoadedThroughTheLibraryRenamesTheFirstTerminals) {
  ModuleInstallRootSet("C:\\");
  for (int i = 0; i < 3; ++i) BoxTerminal(i, std::to_string(i + 1).c_str(), "", 1);
  // A name of more than 8 characters is stored with 8.
  const std::string file = Cp("Kapocspont;Magyarázat\r\nTartalom;Motorvédő\r\n"_cp) + Cp("L1;Fázis\r\n"_cp) +
                           "2;\r\nHosszuNev12;Harmadik\r\nT4;Negyedik\r\n";
  std::filesystem::create_directories(drive_.Linux("TarvoWin32/Template/DeviceConnects"));
  std::ofstream(drive_.Linux("TarvoWin32/Template/DeviceConnects/Motor.Csv"), std::ios::binary) << file;
  AutomationAnswerFileDialog("GetOpenFileNameA", "C:\\TarvoWin32\\Template\\DeviceConnects\\Motor.Csv");
  EXPECT_EQ(ReadDeviceConnectsLibrary(owner_), 1);
  const TerminalPointRecord* work = DeviceWorking().terminals;
  EXPECT_STREQ(work[0].number, "L1");
  EXPECT_STREQ(work[0].label, "Fázis"_cp);
  EXPECT_STREQ(work[1].number, "2");
  EXPECT_STREQ(work[2].number, "HosszuNe");
  EXPECT_STREQ(work[2].label, "Harmadik");
  EXPECT_STREQ(work[3].number, "");  // beyond the device's terminals
  EXPECT_TRUE(BoxConnectsTemplate().entries.empty());
  // The chosen file is kept for the next command in the user state file.
  EXPECT_STREQ(BoxConnectsLibrary().file, "Motor.Csv");
  char kept[260] = {};
  GetPrivateProfileStringA("DeviceConnectsLibrary", "File", "", kept, sizeof kept, TemplateLibraryIniFile());
  EXPECT_STREQ(kept, "Motor.Csv");
}

TEST_F(TemplateLibraries, TheFirstUseOpensTheInstallationsFolderAndCancelKeepsThePath) {
  ModuleInstallRootSet("C:\\");
  EXPECT_FALSE(std::filesystem::exists(drive_.Linux("TarvoWin32/Template/DeviceFunctions")));
  EXPECT_EQ(ReadDeviceFunctionsLibrary(owner_), 0);  // no answer: cancelled
  EXPECT_TRUE(std::filesystem::is_directory(drive_.Linux("TarvoWin32/Template/DeviceFunctions")));
  EXPECT_STREQ(DeviceFunctionsLibrary().path, "C:\\TarvoWin32\\Template\\DeviceFunctions\\");
  EXPECT_STREQ(DeviceFunctionsLibrary().file, "Functions.Csv");
  EXPECT_EQ(TemplateMaps().symbol, nullptr);
}

TEST_F(TemplateLibraries, FunctionTextsAreSavedAndAnEmptyTemplateTextClearsOnlyWhenAsked) {
  ModuleInstallRootSet("C:\\");
  ApparatusStore& d = circuit::DeviceEdit().device;
  d.record.symbolCount = 1;
  d.record.terminalCount = 1;
  ApparatusSymbolRecord& part = DeviceWorking().symbols[0];
  part.terminalTextCount = 2;
  std::snprintf(part.terminalText[0].text, 9, "A1");
  std::snprintf(part.terminalText[1].text, 9, "A2");
  std::snprintf(part.terminalLabel[0], 73, "Tekercs");
  std::snprintf(d.terminals.point[0].number, 9, "X");
  std::snprintf(d.terminals.point[0].secondLabel, 73, "Doboz");
  // Saved without the empty terminal A2.
  AutomationAnswerFileDialog("GetSaveFileNameA", "C:\\TarvoWin32\\Template\\DeviceFunctions\\Rele.Csv");
  WriteDeviceFunctionsLibrary(owner_);
  std::ifstream in(drive_.Linux("TarvoWin32/Template/DeviceFunctions/Rele.Csv"), std::ios::binary);
  const std::string saved{std::istreambuf_iterator<char>(in), {}};
  EXPECT_EQ(saved, Cp("Kapocspont;Funkcióleírás\r\nA1;Tekercs\r\nX;Doboz\r\n"_cp));
  // A template with an empty text for A1 and a new text for X.
  std::ofstream(drive_.Linux("TarvoWin32/Template/DeviceFunctions/Ures.Csv"), std::ios::binary)
      << Cp("Kapocspont;Funkcióleírás\r\nA1;\r\nA2;Nyitó\r\nX;Új doboz\r\n"_cp);
  AutomationAnswerFileDialog("GetOpenFileNameA", "C:\\TarvoWin32\\Template\\DeviceFunctions\\Ures.Csv");
  EXPECT_EQ(ReadDeviceFunctionsLibrary(owner_), 3);
  EXPECT_STREQ(part.terminalLabel[0], "Tekercs");
  EXPECT_STREQ(part.terminalLabel[1], "Nyitó"_cp);
  EXPECT_STREQ(d.terminals.point[0].secondLabel, "Új doboz"_cp);
  EmptyFunctionRead() = 1;
  AutomationAnswerFileDialog("GetOpenFileNameA", "C:\\TarvoWin32\\Template\\DeviceFunctions\\Ures.Csv");
  EXPECT_EQ(ReadDeviceFunctionsLibrary(owner_), 1);
  EXPECT_STREQ(part.terminalLabel[0], "");
}

TEST_F(DeviceTemplates, TheLoadDialogShowsTheTemplateRowsAndTheDeviceBesideThem) {
  for (int i = 0; i < 3; ++i) BoxTerminal(i, std::to_string(i + 1).c_str(), "", 1);
  TemplateLoadMode() = 1;
  BoxConnectsTemplate().entries = {Entry("1", "Egy"), Entry("X", "Kett\xF5"), Entry("3", ""), Entry("4", "")};
  CompareBoxConnectsTemplate(nullptr, 0, 0);
  HWND hook = CreateDialogParamA(resources_, "BoxDeviceConnectsFromLibraryBox", owner_,
                                 reinterpret_cast<DLGPROC>(LoadBoxConnectTemplateCsv), 0);
  ASSERT_NE(hook, nullptr);
  HWND tabs = GetDlgItem(hook, 1651);
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(TabCtrl_GetItemCount(tabs), 2);
  // The first tab: one row per template entry.
  HWND page = GetWindow(hook, GW_CHILD);
  HWND list = nullptr;
  for (; page; page = GetWindow(page, GW_HWNDNEXT))
    if ((list = GetDlgItem(page, 1828)) != nullptr) break;
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(ListView_GetItemCount(list), 4);
  UpdateWindow(list);
  // The second: the device's three terminals beside the template.
  NMHDR change{tabs, 1651, static_cast<UINT>(TCN_SELCHANGE)};
  TabCtrl_SetCurSel(tabs, 1);
  SendMessageA(hook, WM_NOTIFY, 1651, reinterpret_cast<LPARAM>(&change));
  list = nullptr;
  for (page = GetWindow(hook, GW_CHILD); page; page = GetWindow(page, GW_HWNDNEXT))
    if ((list = GetDlgItem(page, 1828)) != nullptr) break;
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(ListView_GetItemCount(list), 3);
  UpdateWindow(list);
  DestroyWindow(hook);
  BoxTemplateClear();
}

TEST_F(DeviceTemplates, TheDevicesRowsAreEverySlotOfATypedDeviceElseUpToTheLastInUse) {
  HWND list = CreateWindowExA(0, "SysListView32", "", WS_CHILD | LVS_REPORT, 0, 0, 200, 100, owner_,
                              reinterpret_cast<HMENU>(static_cast<intptr_t>(1828)), nullptr, nullptr);
  ASSERT_NE(list, nullptr);
  const int32_t widths[2] = {50, 50};
  ListControlDesc record = ListCtrlRecordMake("TemplateRows", 2, 0, 1828, widths);
  for (int c = 0; c < 2; ++c) {
    LVCOLUMNA column{};
    column.mask = LVCF_WIDTH;
    column.cx = 50;
    SendMessageA(list, LVM_INSERTCOLUMNA, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column));
  }
  ApparatusStore& d = circuit::DeviceEdit().device;
  d.record.terminalCount = 9;
  d.record.symbolCount = 7;
  d.terminals.point[4].placement = 1;
  d.symbols.symbol[2].symbolNumber = 5;
  FillBoxTerminalRows(list, &record);
  EXPECT_EQ(record.rowCount, 5);
  FillSymbolPartRows(list, &record);
  EXPECT_EQ(record.rowCount, 3);
  d.record.typeNumber = 4;
  FillBoxTerminalRows(list, &record);
  EXPECT_EQ(record.rowCount, 9);
  FillSymbolPartRows(list, &record);
  EXPECT_EQ(record.rowCount, 7);
  BoxConnectsTemplate().entries = {Entry("1", ""), Entry("2", "")};
  FillBoxConnectsTemplateRows(list, &record);
  EXPECT_EQ(ListView_GetItemCount(list), 2);
  DestroyWindow(list);
  BoxTemplateClear();
}

// The first list of a page of the hook dialog.
HWND PageList(HWND hook) {
  for (HWND page = GetWindow(hook, GW_CHILD); page; page = GetWindow(page, GW_HWNDNEXT))
    if (HWND list = GetDlgItem(page, 1828)) return list;
  return nullptr;
}

TEST_F(DeviceTemplates, TheFunctionDialogsPagesShowTheTemplateThePartsAndTheBoxTerminals) {
  ApparatusStore& d = circuit::DeviceEdit().device;
  d.record.symbolCount = 2;
  d.record.terminalCount = 3;
  d.record.typeNumber = 1;
  for (int p = 0; p < 2; ++p) {
    DeviceWorking().symbols[p].terminalTextCount = 2;
    d.symbols.symbol[p].symbolNumber = 0;
  }
  TemplateLoadMode() = 1;
  ASSERT_TRUE(TemplateMapsAllocate());
  FunctionsTemplate().entries = {Entry("A1", "Tekercs"), Entry("Z", "")};
  HWND hook = CreateDialogParamA(resources_, "DeviceFunctionsFromLibraryBox", owner_,
                                 reinterpret_cast<DLGPROC>(LoadDeviceFunctionsCsv), 0);
  ASSERT_NE(hook, nullptr);
  HWND tabs = GetDlgItem(hook, 1651);
  EXPECT_EQ(TabCtrl_GetItemCount(tabs), 3);
  const int rows[3] = {2, 2, 3};
  for (int tab = 0; tab < 3; ++tab) {
    TabCtrl_SetCurSel(tabs, tab);
    NMHDR change{tabs, 1651, static_cast<UINT>(TCN_SELCHANGE)};
    SendMessageA(hook, WM_NOTIFY, 1651, reinterpret_cast<LPARAM>(&change));
    HWND list = PageList(hook);
    ASSERT_NE(list, nullptr) << tab;
    EXPECT_EQ(ListView_GetItemCount(list), rows[tab]) << tab;
    UpdateWindow(list);
  }
  DestroyWindow(hook);
  TemplateMapsFree();
  FunctionTemplateClear();
}

}  // namespace
