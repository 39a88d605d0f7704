// The error log: its exact lines as the log viewer reads them back, the summary options,
// the log kinds and their paths, a disabled log, and the editor started without a shell.
#include "plans/error_log.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "log/log_file.h"
#include "appl_dll_vez_mu.h"
#include "frame/module_globals.h"
#include "message_box.h"
#include "title_blocks.h"
#include "win32_user.h"
#include "cp1250.h"
#include "moduleentry/module_entry.h"
#include "frame/frame_utils.h"
#include "frame/module_root.h"
#include "frame/user_settings.h"
#include "stores/field_database.h"
#include "segbase.h"
#include "stores/catalogues.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_data.h"
#include "stores/project_state.h"
#include "stores/record_text.h"
#include "temp_drive.h"
#include "platform_paths.h"
#include "win32_automation.h"

using namespace modulekit;
using namespace modulelib;

namespace {

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", start)) {
    lines.push_back(bytes.substr(start, at - start));
    start = at + 2;
  }
  lines.push_back(bytes.substr(start));
  return lines;
}

// The module's string table: message texts, message 71 and the summary heading.
void ModuleText(HINSTANCE, int32_t id, char* buffer, int32_t size) {
  if (id == 71) std::snprintf(buffer, static_cast<size_t>(size), "%s", "Nem nyitható meg: %s"_cp.view().data());
  else if (id == 11010) std::snprintf(buffer, static_cast<size_t>(size), "%s", " Hibák összesítése "_cp.view().data());
  else if (id == 40) std::snprintf(buffer, static_cast<size_t>(size), "%s", "%s (%s): nincs véglap."_cp.view().data());
  else if (id == 41) std::snprintf(buffer, static_cast<size_t>(size), "%s", "100%% kész."_cp.view().data());
  else std::snprintf(buffer, static_cast<size_t>(size), "Üzenet %i"_cp, id);
}

std::vector<std::string>& Boxes() {
  static std::vector<std::string> boxes;
  return boxes;
}
void BoxCollect(HWND, const char* text) { Boxes().push_back(text); }

class ErrorLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    std::filesystem::create_directories(drive_.Linux("Data/Minta.All/MEZO__3"));
    FieldProject() = FieldProjectState{};
    std::strcpy(FieldProject().projectFolder, "C:\\Data\\");
    std::strcpy(FieldProject().projectName, "Minta");
    FieldProject().versionCode = 39;
    FieldUnit() = FieldUnitState{};
    FieldUnit().currentField = 3;
    PageList() = PageListState{};
    ErrorLog() = ErrorLogState{};
    ErrorLogContextReset();
    settings_ = std::make_unique<ProjectSettingsRecord>();
    std::memset(settings_.get(), 0, sizeof *settings_);
    settings_->moduleSwitches[3] = 1;   // write logs
    settings_->moduleSwitches[5] = 1;   // a fresh log per run
    std::memset(&project_, 0, sizeof project_);
    RecordTextSet(project_.designation, "Áramszolgáltató Zrt."_cp);
    RecordTextSet(project_.title, "Mintaprojekt"_cp);
    RecordTextSet(project_.text84, "20/0,4 kV alállomás"_cp);
    std::memset(&field_, 0, sizeof field_);
    RecordTextSet(field_.designation, "J03");
    RecordTextSet(field_.title, "Transzformátor mező"_cp);
    ErrorLogContext& c = ErrorLogContextGet();
    c.settings = settings_.get();
    c.project = &project_;
    c.field = &field_;
    c.moduleString = ModuleText;
    c.messageBox = BoxCollect;
    Boxes().clear();
    // Single lines only, unless a case asks for the summary.
    for (auto& o : ErrorLog().options) o = {1, 1};
    ErrorLog().options[kErrorSumm].value = 0;
  }

  std::string Log(const std::string& relative) { return Read(drive_.Linux(relative)); }

  TempDrive drive_;
  std::unique_ptr<ProjectSettingsRecord> settings_;
  ProjectHeaderRecord project_{};
  FieldHeaderRecord field_{};
};

// With the echo flag of the settings record, each error beeps and stands in the main
// window's message line, where the user sees it while the job runs.
TEST_F(ErrorLogTest, TheEchoShowsEachErrorInTheMessageLine) {
  ASSERT_EQ(TitleBlockBaseStart(), 0);
  ModuleGlobalsRecord().host = TitleBlockHost();
  const HWND main = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
  TitleBlockHost()->MainWindowHandle = main;
  TitleBlockHost()->StatusLineMode = 2;
  SetMessageText("");
  MessageLine(32000, nullptr);
  settings_->moduleSwitches[2] = 1;  // echo
  ASSERT_EQ(WriteErrorLogHeader(nullptr, -1, "Refresh", "Frissítés"_cp), 0);
  HibaNaplo(57, "Hiányzó kapocs"_cp);
  EXPECT_NE(std::string(MessageLineShown()).find("Hiányzó kapocs"_cp.c_str()), std::string::npos)
      << MessageLineShown();
  ErrorLogClose();
  TitleBlockHost()->MainWindowHandle = nullptr;
  ModuleGlobalsRecord().host = nullptr;
  DestroyWindow(main);
}

// The database manager reports through the list with its own negative codes (the
// mapping the runs install): such a line is written, but only a message code and an
// error without a code are errors of the run; plain and continuation lines are not.
TEST_F(ErrorLogTest, OnlyMessageCodesAndErrorsWithoutACodeAreCounted) {
  const struct {
    int32_t code;
    int32_t counted;
  } cases[] = {{-10, 0}, {-1, 0}, {kErrorWithoutCode, 1}, {kErrorContinuation, 0}, {kErrorPlainText, 0}, {57, 1}};
  for (const auto& c : cases) {
    ASSERT_EQ(WriteErrorLogHeader(nullptr, -1, "Refresh", "Frissítés"_cp), 0);
    HibaNaplo(c.code, "Az adatbázisfájl nem nyitható meg: C:\\Data\\Kabelek.Msf"_cp);
    EXPECT_EQ(ErrorLogClose(), c.counted) << c.code;
    if (c.code == -10) {
      EXPECT_NE(Log("Data/Minta.All/Refresh.txt").find("\r\nHIBA  :[ -10]: Az adatbázisfájl"_cp), std::string::npos);
    }
  }

  // A catalogue that does not open, reported by the database manager itself: its line
  // stands in the log, and the run found no error of its own.
  ASSERT_EQ(TitleBlockBaseStart(), 0);
  ASSERT_EQ(WriteErrorLogHeader(nullptr, -1, "Refresh", "Frissítés"_cp), 0);
  const DataBaseErrorMapping before = DataBaseSetErrorMapping(HibaNaplo);
  EXPECT_NE(MsfDataBaseOpen(8, "C:\\Data\\", kCatalogueCables, "Kabelek", "KabelDataBase for TarvoCAD VOLMARK V9.3", 0), 0);
  DataBaseSetErrorMapping(before);
  EXPECT_EQ(ErrorLogClose(), 0);
  EXPECT_NE(Log("Data/Minta.All/Refresh.txt").find("\r\nHIBA  :[  -"), std::string::npos)
      << Log("Data/Minta.All/Refresh.txt");
}

TEST_F(ErrorLogTest, LinesHaveTheExactFormatTheViewerReads) {
  // The field's first plan kind holds three pages in front of the circuit pages' numbers.
  PageList().counts[0] = 3;
  PageList().kindIndex = 1;
  PageList().firstPage = 3;
  ASSERT_EQ(WriteErrorLogHeader(nullptr, -1, "Refresh", "Frissítés"_cp), 0);
  ErrorLogHeaderLine("Extra fejléc"_cp);
  ErrorLogWriteStartTime();
  HibaNaplo(57, "Hiányzó kapocs"_cp);
  HibaNaplo(kErrorContinuation, "folytatás"_cp);
  HibaNaplo(kErrorPlainText, "Megjegyzés"_cp);
  HibaNaplo(kErrorWithoutCode, "Kód nélkül"_cp);
  ErrorListAddMessage(12, 4, 2, 7);
  ErrorListAddPointMessage(13, 5, 101.25, 33.5);
  EXPECT_EQ(ErrorLogClose(), 4);
  const std::string bytes = Log("Data/Minta.All/Refresh.txt");
  const std::vector<std::string> l = Lines(bytes);
  ASSERT_GE(l.size(), 22u);
  EXPECT_EQ(l[0], "TarvoCAD VOLMARK V10.0 - hibanapló - 1994-2026."_cp.view());
  EXPECT_EQ(l[1], "Frissítés"_cp.view());
  EXPECT_EQ(l[2], std::string(15, ' ') + "Megrendelő: Áramszolgáltató Zrt."_cp.view().data());
  EXPECT_EQ(l[3], std::string(11, ' ') + "Projekt: Minta");
  EXPECT_EQ(l[4], std::string(24, ' ') + "Mintaprojekt");
  EXPECT_EQ(l[5], std::string(24, ' ') + "20/0,4 kV alállomás"_cp.view().data());
  EXPECT_EQ(l[6], "Extra fejléc"_cp.view());   // no field lines for kind -1
  EXPECT_EQ(l[7], "");
  EXPECT_EQ(l[8].rfind("    Kezdés: "_cp.view().data(), 0), 0u);
  EXPECT_EQ(l[9], "");
  EXPECT_EQ(l[10], std::string("HIBA  :[  57]: Hiányzó kapocs"_cp) + " \x10" "1;+;57");
  EXPECT_EQ(l[11], std::string(15, ' ') + "folytatás"_cp.view().data() + " \x10" "1;-;57");
  EXPECT_EQ(l[12], std::string(15, ' ') + "Megjegyzés"_cp.view().data());
  EXPECT_EQ(l[13], std::string("HIBA  :[-256000]: Kód nélkül"_cp));
  EXPECT_EQ(l[14], std::string("HIBA  :[  12]: Üzenet 12"_cp) + " \x10" "3;+;12");
  // The places as the project's pages name them: page, column band and row letter. A cell
  // is written as the point of the page grid the viewer jumps to; rows count from the top.
  char cell[64] = {}, point[64] = {};
  PageGridRefFormat(4 + 3, 2, 7, cell);
  PageGridRefFormat(5, 20, 42, point);
  double cx = 0, cy = 0;
  GridCellToPoint(2, 7, &cx, &cy);
  EXPECT_DOUBLE_EQ(cx, 10.0);
  EXPECT_DOUBLE_EQ(cy, 210.0);
  EXPECT_EQ(l[15], std::string(15, ' ') + "Helye: " + cell + " \x10" "3;-;12;1;3;0;4;10.00;210.00");
  EXPECT_EQ(l[17], std::string(15, ' ') + "Helye: " + point +
                       " [X=101.25, Y=33.50] \x10" "4;-;13;2;-1;0;5;101.2500;33.5000");
  EXPECT_EQ(l[18], "");
  EXPECT_EQ(l[19].rfind(std::string(13, ' ') + "Befejezés: "_cp.view().data(), 0), 0u);
  EXPECT_EQ(l[20].substr(0, 36), std::string(36, ' '));
  EXPECT_EQ(l[20].substr(l[20].size() - 2), "''");
  EXPECT_EQ(l[21], "   Talált hibák száma:  4."_cp.view());
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");

  const volmark::LogFileContents parsed = volmark::LogFileParse(bytes);
  const auto& e = parsed.elements;
  ASSERT_GE(e.size(), 16u);
  EXPECT_EQ(e[10].text, "HIBA  :[  57]: Hiányzó kapocs"_cp.view());
  EXPECT_EQ(e[10].errorCode, 57);
  EXPECT_EQ(e[10].firstLine, 1);
  EXPECT_EQ(e[11].errorCode, 57);
  EXPECT_EQ(e[11].firstLine, 0);
  EXPECT_EQ(e[15].flags & 1, 1);
  EXPECT_EQ(e[15].field, 3);
  EXPECT_EQ(e[15].page, 4);
  EXPECT_DOUBLE_EQ(e[15].x, 10.0);
  EXPECT_DOUBLE_EQ(e[15].y, 210.0);
  // The viewer's point leads back to the cell the message named.
  int32_t column = -1, row = -1;
  PointToGridCell(e[15].x, e[15].y, &column, &row);
  EXPECT_EQ(column, 2);
  EXPECT_EQ(row, 7);
}

// A cell's page is named as the field numbers the pages of the current kind: after the
// pages of every kind in front of it, as the page list and the analyses' own detail lines
// name it; the tail keeps the page within its kind.
TEST_F(ErrorLogTest, ACellsPageCountsThePagesOfEveryKindInFront) {
  struct Case {
    int kindIndex;
    int firstPage;
    int shown;
  } cases[] = {{1, 2, 6}, {2, 2 + 5, 11}, {3, 2 + 5 + 1, 12}};
  for (const Case& c : cases) {
    PageList() = PageListState{};
    const int16_t counts[5] = {2, 5, 1, 7, 0};
    std::memcpy(PageList().counts, counts, sizeof counts);
    PageList().kindIndex = c.kindIndex;
    PageList().firstPage = c.firstPage;
    ASSERT_EQ(WriteErrorLogHeader(nullptr, -1, "Refresh", "Frissítés"_cp), 0);
    ErrorListAddMessage(12, 4, 2, 7);
    ErrorLogClose();
    char cell[64] = {};
    PageGridRefFormat(c.shown, 2, 7, cell);
    const std::string bytes = Log("Data/Minta.All/Refresh.txt");
    EXPECT_NE(bytes.find(std::string(15, ' ') + "Helye: " + cell + " \x10" "1;-;12;1;3;0;4;10.00;210.00"),
              std::string::npos)
        << "kind slot " << c.kindIndex << "\n" << bytes;
  }
}

// A location line of a caller's own kind names its cell by the same grid point.
TEST_F(ErrorLogTest, ALocationCellIsThePointOfThePageGrid) {
  ASSERT_EQ(WriteErrorLogHeader(nullptr, -1, "Refresh", "Frissítés"_cp), 0);
  HibaNaplo(57, "Hiányzó kapocs"_cp);
  ErrorListAddLocationPoint("6/H1", 3, 2, 6, 79, 0);
  ErrorLogClose();
  const std::string bytes = Log("Data/Minta.All/Refresh.txt");
  EXPECT_NE(bytes.find(std::string(15, ' ') + "Helye: 6/H1 \x10" "1;-;57;3;2;0;6;395.0000;245.0000"),
            std::string::npos) << bytes;
}

TEST_F(ErrorLogTest, ElapsedTimeWritesItsApostrophesLiterally) {
  EXPECT_EQ(ErrorLogElapsedText(3600000 + 2 * 60000 + 3000 + 4),
            std::string(36, ' ') + " 1: 2: 3':  4''");
  EXPECT_EQ(ErrorLogElapsedText(0), std::string(36, ' ') + " 0: 0: 0':  0''");
}

TEST_F(ErrorLogTest, TheSummaryFollowsItsOptions) {
  struct Case {
    int singl, once, sort;
    std::vector<std::string> expected;   // the lines after the heading
  };
  const Case cases[] = {
      // Summary only: every code with its text, codes counted once too.
      {0, 0, 1, {"[   3]: 1    *:Üzenet 3"_cp.view().data(), "[   7]: 2    *:Üzenet 7"_cp.view().data(),
                 "[  12]: 1    *:Üzenet 12"_cp.view().data()}},
      // Single lines on, once off: codes counted once are left to their single line.
      {1, 0, 1, {"[   7]: 2    *:Üzenet 7"_cp.view().data()}},
      // Unsorted: the order of first occurrence.
      {1, 1, 0, {"[  12]: 1    *:Üzenet 12"_cp.view().data(), "[   3]: 1    *:Üzenet 3"_cp.view().data(),
                 "[   7]: 2    *:Üzenet 7"_cp.view().data()}}};
  for (const Case& c : cases) {
    ErrorLog().options[kErrorSingl].value = c.singl;
    ErrorLog().options[kErrorOnce].value = c.singl ? c.once : 1;
    ErrorLog().options[kErrorText].value = 1;
    ErrorLog().options[kErrorSort].value = c.sort;
    ErrorListSetSummary(1, nullptr);
    ASSERT_EQ(WriteErrorLogHeader(nullptr, 3, "Summary", "Összesítés"_cp), 0);
    ErrorLogWriteStartTime();
    // 8001 is counted but kept out of the summary; -5, a database manager's code, has
    // its single line only.
    for (int code : {12, 3, 7, 7, 8001, 0, -5}) HibaNaplo(code, "x");
    EXPECT_EQ(ErrorLogClose(), 5);
    const std::vector<std::string> l = Lines(Log("Data/Minta.All/MEZO__3/Summary.txt"));
    size_t heading = 0;
    while (heading < l.size() && l[heading].find("Hibák összesítése"_cp.view()) == std::string::npos)
      ++heading;
    ASSERT_LT(heading, l.size());
    EXPECT_EQ(l[heading], std::string(14, '-') + " Hibák összesítése "_cp.view().data() + std::string(14, '-'));
    // The heading ends with a line break, and each entry starts with one.
    EXPECT_EQ(l[heading + 1], "");
    std::vector<std::string> got;
    for (size_t i = heading + 2; i < l.size() && !l[i].empty(); ++i) got.push_back(l[i]);
    EXPECT_EQ(got, c.expected) << c.singl << c.once << c.sort;
    size_t singles = 0;
    for (const std::string& line : l) singles += line.rfind("HIBA", 0) == 0;
    // Every code but 0 has its single line; only codes above 0 are counted.
    EXPECT_EQ(singles, c.singl ? 6u : 0u);
  }
}

// A database manager's code leaves the run's count and its summary as they were: the
// same run with and without it closes with the same count and the same summary, where
// an error without a code and a code beyond the table are counted but not summed. With
// single lines on, its line stands where it came, with no tail.
TEST_F(ErrorLogTest, ADatabaseManagersCodeLeavesTheCountAndTheSummaryAsTheyWere) {
  const std::string failed = "Az adatbázisfájl nem nyitható meg: C:\\Minta.All\\Sorkapoc.Msf"_cp.view().data();
  const std::vector<std::string> summed = {"[ 306]: 1    *:Üzenet 306"_cp.view().data(),
                                           "[ 654]: 3    *:Üzenet 654"_cp.view().data(),
                                           "[ 769]: 1    *:Üzenet 769"_cp.view().data()};
  for (int singl : {1, 0}) {
    ErrorLog().options[kErrorSingl].value = singl;
    ErrorLog().options[kErrorOnce].value = 1;
    ErrorLog().options[kErrorText].value = 1;
    ErrorLog().options[kErrorSort].value = 1;
    for (bool database : {false, true}) {
      ErrorListSetSummary(1, nullptr);
      ASSERT_EQ(WriteErrorLogHeader(nullptr, 3, "Summary", "Összesítés"_cp), 0);
      ErrorLogWriteStartTime();
      HibaNaplo(306, "a");
      for (int i = 0; i < 3; ++i) HibaNaplo(654, "b");
      if (database) HibaNaplo(-10, failed.c_str());
      HibaNaplo(kErrorWithoutCode, "d");
      HibaNaplo(8001, "f");
      HibaNaplo(769, "e");
      EXPECT_EQ(ErrorLogClose(), 7) << singl << database;
      const std::vector<std::string> l = Lines(Log("Data/Minta.All/MEZO__3/Summary.txt"));
      size_t heading = 0;
      while (heading < l.size() && l[heading].find("Hibák összesítése"_cp.view()) == std::string::npos) ++heading;
      ASSERT_LT(heading, l.size());
      std::vector<std::string> listed;
      for (size_t i = heading + 2; i < l.size() && !l[i].empty(); ++i) listed.push_back(l[i]);
      EXPECT_EQ(listed, summed) << singl << database;
      EXPECT_NE(std::find(l.begin(), l.end(), "   Talált hibák száma:  7."_cp.view()), l.end()) << singl << database;
      const auto line = std::find(l.begin(), l.end(), "HIBA  :[ -10]: " + failed);
      EXPECT_EQ(line != l.end(), singl && database) << singl << database;
      if (line != l.end()) {
        EXPECT_EQ(line[-1], "HIBA  :[ 654]: b \x10" "4;+;654");
        EXPECT_EQ(line[1], "HIBA  :[-256000]: d");
      }
    }
  }
}

// A message its callers fill in is summed with the texts its errors were given, each once;
// a message without values keeps the table's text whatever the caller wrote, as printed.
TEST_F(ErrorLogTest, AFilledInMessageIsSummedWithWhatItsErrorsSaid) {
  struct Case {
    int singl, text;
    std::vector<std::string> expected;   // the lines after the heading
  };
  const std::string x1 = "-X1:1 (UK 5): nincs véglap."_cp.view().data();
  const std::string x4 = "-X1:4 (UK 6): nincs véglap."_cp.view().data();
  // With single lines each text is in the log already: the count line names the first.
  const Case cases[] = {{0, 1, {"[  40]: 3    *:" + x1, std::string(15, ' ') + x4, "[  41]: 1    *:100% kész."_cp.view().data(),
                                "[  42]: 1    *:Üzenet 42"_cp.view().data()}},
                        {1, 1, {"[  40]: 3    *:" + x1, "[  41]: 1    *:100% kész."_cp.view().data(),
                                "[  42]: 1    *:Üzenet 42"_cp.view().data()}},
                        {1, 0, {"[  40]: 3    *:", "[  41]: 1    *:", "[  42]: 1    *:"}}};
  for (const Case& c : cases) {
    ErrorLog().options[kErrorSingl].value = c.singl;
    ErrorLog().options[kErrorOnce].value = 1;
    ErrorLog().options[kErrorText].value = c.text;
    ErrorListSetSummary(1, nullptr);
    ASSERT_EQ(WriteErrorLogHeader(nullptr, 3, "Filled", "Összesítés"_cp), 0);
    HibaNaplo(40, x1.c_str());
    HibaNaplo(40, x4.c_str());
    HibaNaplo(40, x1.c_str());
    HibaNaplo(41, "mindjárt");
    HibaNaplo(42, "más szöveg"_cp);
    ErrorLogClose();
    const std::vector<std::string> l = Lines(Log("Data/Minta.All/MEZO__3/Filled.txt"));
    size_t heading = 0;
    while (heading < l.size() && l[heading].find("Hibák összesítése"_cp.view()) == std::string::npos) ++heading;
    ASSERT_LT(heading + 1, l.size());
    std::vector<std::string> got;
    for (size_t i = heading + 2; i < l.size() && !l[i].empty(); ++i) got.push_back(l[i]);
    EXPECT_EQ(got, c.expected) << c.singl << c.text;
  }
}

TEST_F(ErrorLogTest, CountsStopAtTheirLimits) {
  ErrorLog().options[kErrorSingl].value = 0;
  ErrorListSetSummary(1, nullptr);
  ASSERT_EQ(WriteErrorLogHeader(nullptr, -1, "Limits", "Korlátok"_cp), 0);
  for (int i = 0; i < 40000; ++i) HibaNaplo(5, "x");
  for (int code = 1; code <= 8000; ++code) HibaNaplo(code, "x");
  HibaNaplo(8001, "x");
  ASSERT_EQ(ErrorLog().summary.size(), 7999u + 1u);
  EXPECT_EQ(ErrorLog().summary[0].count, 32000);
  EXPECT_EQ(ErrorLog().errorCount, 48001);
}

TEST_F(ErrorLogTest, KindsChooseTheHeaderAndThePath) {
  // Without the field's folder the log cannot be made: the run is refused.
  EXPECT_EQ(WriteErrorLogHeader(nullptr, 0, "Nulla", "Cím"_cp), 1);
  EXPECT_EQ(Boxes().size(), 1u);
  Boxes().clear();
  std::vector<std::string> l;
  std::filesystem::create_directories(drive_.Linux("Data/Minta.All/MEZO__0"));
  ASSERT_EQ(WriteErrorLogHeader(nullptr, 0, "Nulla", "Cím"_cp), 0);
  ErrorLogWriteStartTime();
  ErrorLogClose();
  l = Lines(Log("Data/Minta.All/MEZO__0/Nulla.txt"));
  EXPECT_EQ(l[1], "Cím"_cp.view());
  EXPECT_EQ(l[2], "");   // banner and title only, then the start line's empty line

  ASSERT_EQ(WriteErrorLogHeader(nullptr, 3, "Harom", "Cím"_cp), 0);
  ErrorLogWriteStartTime();
  ErrorLogClose();
  l = Lines(Log("Data/Minta.All/MEZO__3/Harom.txt"));
  EXPECT_EQ(l[6], std::string(18, ' ') + "Mező:.. =J03"_cp.view().data());
  EXPECT_EQ(l[7], std::string(24, ' ') + "Transzformátor mező"_cp.view().data());

  ASSERT_EQ(WriteErrorLogHeader(nullptr, kLogKindFullPath, "C:\\Data\\teljes.log", "Cím"_cp), 0);
  ErrorLogWriteStartTime();
  ErrorLogClose();
  EXPECT_TRUE(std::filesystem::exists(drive_.Linux("Data/teljes.log")));

  // A log that cannot be made: message 71 with the path, and the run is refused.
  EXPECT_EQ(WriteErrorLogHeader(nullptr, kLogKindFullPath, "C:\\Nincs\\ilyen\\x.txt", "Cím"_cp), 1);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].find("C:\\Nincs\\ilyen\\x.txt"), std::string::npos);
}

TEST_F(ErrorLogTest, ADisabledLogWritesNothingButStillCounts) {
  settings_->moduleSwitches[3] = 0;
  ASSERT_EQ(WriteErrorLogHeader(nullptr, -1, "Ki", "Cím"_cp), 0);
  ErrorLogWriteStartTime();
  HibaNaplo(9, "x");
  ErrorListAddMessage(10, 1, 1, 1);
  EXPECT_EQ(ErrorLogClose(), 2);
  EXPECT_FALSE(std::filesystem::exists(drive_.Linux("Data/Minta.All/Ki.txt")));
  EXPECT_EQ(ErrorLogExists(-1, "Ki"), 0);
}

TEST_F(ErrorLogTest, AppendingKeepsTheEarlierRun) {
  settings_->moduleSwitches[5] = 0;
  for (int run = 0; run < 2; ++run) {
    ASSERT_EQ(WriteErrorLogHeader(nullptr, -1, "Hozza", "Futás"_cp), 0);
    ErrorLogWriteStartTime();
    HibaNaplo(1, "x");
    ErrorLogClose();
  }
  const std::string bytes = Log("Data/Minta.All/Hozza.txt");
  const auto parsed = volmark::LogFileParse(bytes);
  int firsts = 0;
  for (const auto& e : parsed.elements) firsts += e.firstLine;
  EXPECT_EQ(firsts, 2);
  EXPECT_EQ(ErrorLogExists(-1, "Hozza"), 1);
}

TEST_F(ErrorLogTest, OptionsAreReadAndWrittenUnderTheJobsKey) {
  std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
  ModuleInstallRootSet("C:\\");
  SettingsFileSet(nullptr);
  std::ofstream(drive_.Linux("TarvoWin32/UserSettings/User.ini"))
      << "[ErrorSingl]\r\nCheck=0\r\n[ErrorSort]\r\nCheck=7\r\n";
  ErrorLog() = ErrorLogState{};
  LoadErrorListOptions(nullptr, "Check");
  EXPECT_EQ(ErrorLog().options[kErrorSingl].value, 0);
  EXPECT_EQ(ErrorLog().options[kErrorSort].value, 1);   // clamped
  EXPECT_EQ(ErrorLog().options[kErrorOnce].value, 1);
  ErrorLog().options[kErrorSumm].value = 0;
  SaveErrorListOptions();
  const std::string ini = Read(drive_.Linux("TarvoWin32/UserSettings/User.ini"));
  EXPECT_NE(ini.find("[ErrorSumm]\r\nCheck=0"), std::string::npos) << ini;
}

TEST_F(ErrorLogTest, TheEditorGetsThePathAsOneArgumentWithoutAShell) {
  std::filesystem::create_directories(drive_.Linux("bin"));
  std::filesystem::create_directories(drive_.Linux("TarvoWin32"));
  const std::string script = drive_.Linux("bin/editor.sh");
  std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \""
                        << drive_.Linux("bin/args.txt") << "\"\n";
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  std::ofstream(drive_.Linux("TarvoWin32/Q_win.ini")) << "[Editor]\r\nEditor=C:\\bin\\editor.sh\r\n";
  ModuleInstallRootSet("C:\\");
  // A log whose name a shell would take as a second command.
  const std::string name = "C:\\Data\\a b;touch pwned;.txt";
  std::ofstream(drive_.Linux("Data/a b;touch pwned;.txt")) << "x";
  OpenLogInEditor(nullptr, 0, kLogKindFullPath, name.c_str());
  EXPECT_TRUE(Boxes().empty());
  std::string args;
  for (int i = 0; i < 100 && args.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    args = Read(drive_.Linux("bin/args.txt"));
  }
  EXPECT_EQ(std::count(args.begin(), args.end(), '\n'), 1) << args;
  EXPECT_NE(args.find("a b;touch pwned;.txt"), std::string::npos) << args;
  EXPECT_FALSE(std::filesystem::exists(drive_.Linux("Data/pwned")));
  EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST_F(ErrorLogTest, AMissingLogIsNamedInTheMessage) {
  OpenLogInEditor(nullptr, 0, -1, "Nincs");
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].find("Nincs.txt"), std::string::npos);
}

int SumBoxAnswer(HWND dialog, const char*, void*) {
  // Single lines off: the two options below them are forced on and disabled.
  AutomationClick(dialog, 11804);
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 11805)));
  EXPECT_EQ(IsDlgButtonChecked(dialog, 11806), BST_CHECKED);
  AutomationClick(dialog, 11807);
  AutomationClick(dialog, 2082);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(ErrorLogTest, TheSummaryDialogSetsTheOptionsFromTheModulesResources) {
  char windows[4096];
  ASSERT_GT(PlatformWindowsPath(MODULE_COMMON_RC, windows, sizeof windows), 0u);
  HINSTANCE resources = LoadLibraryA(windows);
  ASSERT_NE(resources, nullptr);
  ModuleResourceInstance() = resources;
  ErrorLogContextReset();
  ErrorLog().options[kErrorOnce].value = 0;
  AutomationAnswerDialog("ErrorSumBox", SumBoxAnswer, nullptr);
  const int shellLines = ShellLogCount();
  EXPECT_EQ(OpenErrorSumBox(nullptr), 1);
  char help[512] = {};
  ASSERT_GT(ShellLogCount(), shellLines);
  ShellLogGet(ShellLogCount() - 1, help, sizeof help);
  EXPECT_NE(std::string(help).find("Analyze.chm 15 104"), std::string::npos) << help;
  EXPECT_EQ(ErrorLog().options[kErrorSingl].value, 0);
  EXPECT_EQ(ErrorLog().options[kErrorOnce].value, 1);
  EXPECT_EQ(ErrorLog().options[kErrorSort].value, 0);
  // Cancel keeps the options.
  AutomationAnswerDialog("ErrorSumBox", nullptr, nullptr);
  EXPECT_EQ(OpenErrorSumBox(nullptr), 0);
  EXPECT_EQ(ErrorLog().options[kErrorSort].value, 0);
  // The module's own texts come from its resources.
  ErrorLog().options[kErrorSumm].value = 1;
  ErrorLog().options[kErrorSingl].value = 1;
  ErrorLog().options[kErrorOnce].value = 1;
  ErrorLog().options[kErrorSort].value = 1;
  settings_->moduleSwitches[5] = 1;
  ErrorLogContextGet().settings = settings_.get();
  ErrorLogContextGet().project = &project_;
  ASSERT_EQ(WriteErrorLogHeader(nullptr, -1, "Res", "Cím"_cp), 0);
  ErrorLogWriteStartTime();
  HibaNaplo(100, "x");
  ErrorLogClose();
  const std::string log = Log("Data/Minta.All/Res.txt");
  EXPECT_NE(log.find("-- Hibák összesítése --"_cp.view()), std::string::npos);
  EXPECT_NE(log.find("*:A mezőben már 256 jelkód van"_cp.view()), std::string::npos);
  ModuleResourceInstance() = nullptr;
  FreeLibrary(resources);
}

}  // namespace

// The run's counter is the electrical record's word, which every module of the run sees:
// the header clears it, counted errors raise it and the close hands it back.
TEST_F(ErrorLogTest, TheRunsErrorCounterIsTheElectricalRecordsWord) {
  auto ell = std::make_unique<Ell>();
  ell->RunErrorCount = 9;
  Ell* const kept = ModuleGlobalsRecord().ell;
  ModuleGlobalsRecord().ell = ell.get();
  ASSERT_EQ(WriteErrorLogHeader(nullptr, -1, "Szamlalo", "Számláló"_cp), 0);
  EXPECT_EQ(ell->RunErrorCount, 0);
  HibaNaplo(57, "hiba");
  HibaNaplo(kErrorPlainText, "szöveg"_cp);
  EXPECT_EQ(ell->RunErrorCount, 1);
  ErrorListAddMessage(58, 1, 1, 1);
  EXPECT_EQ(ell->RunErrorCount, 2);
  ell->RunErrorCount = 5;   // another module of the run counted too
  EXPECT_EQ(ErrorLogClose(), 5);
  ModuleGlobalsRecord().ell = kept;
}

// A job that binds no records of its own writes the module's project and field into the
// header, the field behind the project's own field prefix.
TEST_F(ErrorLogTest, TheHeaderNamesTheModulesProjectAndFieldWithTheProjectsPrefix) {
  const ProjectSettingsRecord* settings = ErrorLogContextGet().settings;
  ErrorLogContextReset();
  ErrorLogContextGet().settings = settings;
  const ProjectHeaderRecord keptProject = ProjectHeader();
  const FieldHeaderRecord keptField = CurrentFieldHeader();
  const char keptPrefix = CurrentProjectSettings().designationChars[0];
  ProjectHeader() = project_;
  CurrentFieldHeader() = field_;
  CurrentProjectSettings().designationChars[0] = '#';
  std::filesystem::create_directories(drive_.Linux("Data/Minta.All/MEZO__3"));
  ASSERT_EQ(WriteErrorLogHeader(nullptr, 3, "Sajat", "Cím"_cp), 0);
  ErrorLogClose();
  const std::vector<std::string> l = Lines(Log("Data/Minta.All/MEZO__3/Sajat.txt"));
  ASSERT_GE(l.size(), 8u);
  EXPECT_EQ(l[4], std::string(24, ' ') + "Mintaprojekt");
  EXPECT_EQ(l[6], std::string(18, ' ') + "Mező:.. #J03"_cp.view().data());
  EXPECT_EQ(l[7], std::string(24, ' ') + "Transzformátor mező"_cp.view().data());
  CurrentProjectSettings().designationChars[0] = keptPrefix;
  ProjectHeader() = keptProject;
  CurrentFieldHeader() = keptField;
}

// A later writer takes over the analysis's log: its field and its name, which is the
// 21-byte field at 78 even when no zero ends it there.
TEST(ErrorLogFollowTest, TheNameIsTheSettingsFieldAndNothingBeyondIt) {
  std::vector<uint8_t> settings(200, 0);
  settings[13] = 4;
  std::memset(settings.data() + 78, 'A', 21);
  std::memset(settings.data() + 99, 'B', 4);
  ErrorLogFollowAnalysis(settings.data());
  EXPECT_EQ(ErrorLog().kind, 4);
  EXPECT_EQ(std::string(ErrorLog().baseName), std::string(21, 'A'));
  EXPECT_EQ(ErrorLog().open, 1);
  ErrorLog() = ErrorLogState{};
}
