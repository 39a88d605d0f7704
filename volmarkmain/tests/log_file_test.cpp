// Log files as the log viewer reads them: the line format with its position part, the
// counted error codes and the filter, and the editor started with the file as one
// argument.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "log/log_file.h"
#include "temp_drive.h"
#include "win32.h"

namespace {

using volmark::LogElementParse;
using volmark::LogFileParse;

TEST(LogFile, PositionPartsAreParsedWithinTheirRanges) {
  struct Case {
    const char* position;
    int32_t number, code, kind, field, sheet, page;
    uint8_t first, flags;
    double x, y;
  } cases[] = {
      {"7;+;12", 7, 12, 0, 0, 0, 0, 1, 0, 0, 0},
      {"7;-;12;1;3;0;5;123.4567;89.0000", 7, 12, 1, 3, 0, 5, 0, 1, 123.4567, 89.0},
      {"7;-;12;1;3;0;600;1;1", 7, 12, 1, 3, 0, 0, 0, 0, 0, 0},
      {"7;-;12;7;3;0;5", 7, 12, 0, 0, 0, 0, 0, 0, 0, 0},
      {"", 0, -1, 0, 0, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const auto e = LogElementParse("Hiba", c.position);
    EXPECT_EQ(e.errorNumber, c.number) << c.position;
    EXPECT_EQ(e.errorCode, c.code) << c.position;
    EXPECT_EQ(e.planKind, c.kind) << c.position;
    EXPECT_EQ(e.field, c.field) << c.position;
    EXPECT_EQ(e.sheet, c.sheet) << c.position;
    EXPECT_EQ(e.page, c.page) << c.position;
    EXPECT_EQ(e.firstLine, c.first) << c.position;
    EXPECT_EQ(e.flags, c.flags) << c.position;
    EXPECT_DOUBLE_EQ(e.x, c.x) << c.position;
    EXPECT_DOUBLE_EQ(e.y, c.y) << c.position;
  }
}

TEST(LogFile, LinesSplitAtTheMarkerEndAtEofAndTheLastKeepsItsLastCharacter) {
  const std::string file = "Hiba 12\x20\x10 7 ; + ; 12\r\nK\xE9t\tsz\xF3k\xF6z\r\nUtols\xF3 sor";
  const auto log = LogFileParse(file);
  ASSERT_EQ(log.elements.size(), 3u);
  EXPECT_EQ(log.elements[0].text, "Hiba 12");
  EXPECT_EQ(log.elements[0].errorCode, 12);
  EXPECT_EQ(log.elements[1].text, "K\xE9t  sz\xF3k\xF6z");
  EXPECT_EQ(log.elements[2].text, "Utols\xF3 sor");  // no CR LF at the end: nothing lost
  EXPECT_EQ(LogFileParse("Egy\r\nEOF\r\nKett\xF5\r\n").elements.size(), 1u);
  EXPECT_EQ(LogFileParse(std::string("Egy\r\n\0Kett\xF5\r\n", 11)).elements.size(), 1u);
}

TEST(LogFile, CodesAreCountedAndOnlyThoseInRangeAreOffered) {
  const std::string file =
      "a \x10" "1;+;40000\r\nb \x10" "2;+;5\r\nc \x10" "2;-;5\r\nd \x10" "3;+;5\r\ne \x10" "4;+;2\r\nf\r\n";
  const auto log = LogFileParse(file);
  ASSERT_EQ(log.codes.size(), 3u);
  EXPECT_EQ(log.codes[0].code, 40000);
  EXPECT_EQ(log.codes[1].count, 2);
  EXPECT_EQ(log.lowest, 2);
  EXPECT_EQ(log.highest, 5);
  const auto texts = volmark::LogFilterTexts(log, "Minden");
  EXPECT_EQ(texts, (std::vector<std::string>{"Minden", "2  [*1]", "5  [*2]"}));
  EXPECT_EQ(volmark::LogFilterRows(log, 5), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(volmark::LogFilterRows(log, -1).size(), 6u);
  EXPECT_TRUE(volmark::LogFilterTexts(LogFileParse("x\r\n"), "Minden").empty());
}

TEST(LogFile, DamagedFilesGiveLinesNeverACrash) {
  uint32_t seed = 12345;
  for (int round = 0; round < 200; ++round) {
    std::string bytes(static_cast<size_t>(seed % 300), '\0');
    for (char& c : bytes) {
      seed = seed * 1103515245u + 12345u;
      const uint8_t pick = static_cast<uint8_t>(seed >> 24);
      c = static_cast<char>(pick % 5 == 0 ? "\r\n \x10;+-"[pick % 8] : pick);
    }
    const auto log = LogFileParse(bytes);
    for (const auto& e : log.elements) {
      EXPECT_TRUE((e.flags & 1) == 0 || (e.planKind >= 1 && e.planKind <= 6 && e.page >= 1 && e.page <= 512));
    }
  }
}

TEST(LogFile, TheEditorGetsThePathAsOneArgumentWithoutAShell) {
  TempDrive drive;
  namespace fs = std::filesystem;
  fs::create_directories(drive.Linux("TarvoWin32"));
  const std::string editor = drive.Linux("TarvoWin32/szerkeszto");
  std::ofstream(editor) << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"$(dirname \"$0\")/args.txt\"\n";
  fs::permissions(editor, fs::perms::owner_all);
  std::ofstream(drive.Linux("TarvoWin32/Q_win.ini")) << "[Editor]\r\nEditor=C:\\TarvoWin32\\szerkeszto\r\n";
  const char* path = "C:\\Projekt $(touch pwned); napl\xF3.txt";
  ASSERT_TRUE(volmark::LogEditorStart("C:\\TarvoWin32\\Q_win.ini", path));
  for (int i = 0; i < 300 && !fs::exists(drive.Linux("TarvoWin32/args.txt")); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::ifstream in(drive.Linux("TarvoWin32/args.txt"));
  const std::string args((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(args.substr(0, 2), "1|");
  EXPECT_NE(args.find("$(touch pwned)"), std::string::npos) << args;
  EXPECT_FALSE(fs::exists(drive.Linux("TarvoWin32/pwned")));
  // The default editor is the Windows folder's NotePad.exe; "%s" stands for that folder.
  std::ofstream(drive.Linux("TarvoWin32/Q_win.ini")) << "[Editor]\r\nEditor=%s\\write.exe\r\n";
  EXPECT_EQ(volmark::LogEditorProgram("C:\\TarvoWin32\\Q_win.ini"), "C:\\Windows\\write.exe");
  std::ofstream(drive.Linux("TarvoWin32/Q_win.ini")) << "[Editor]\r\nEditor=*\r\n";
  EXPECT_EQ(volmark::LogEditorProgram("C:\\TarvoWin32\\Q_win.ini"), "C:\\Windows\\NotePad.exe");
  EXPECT_FALSE(volmark::LogEditorStart("C:\\TarvoWin32\\Q_win.ini", path));
}

}  // namespace
