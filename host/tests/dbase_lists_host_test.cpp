// The dBASE list module end to end through TarvoWin on the sample project, field =J01:
// started from the shell's module menu (command 32114) once for each button of its
// dialog, as a designer tries them one by one. Each start names the three lists after
// the button about to be pressed and sends them into the project's folder, so the files
// a button wrote tell which button wrote them. The device, cable and terminal row
// buttons write only their own list, the "all chosen lists" button writes the three,
// and the conversion button opens the code page box, whose switch turned off leaves the
// next device list in the system's own code page. The lists are read with python's
// dbfread; no answer of the run refuses or says a function is missing.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cp1250.h"
#include "golden_png.h"  // FileBytes
#include "installation.h"
#include "platform_paths.h"
#include "sample_job_pdf.h"  // SampleJobCommandOutput
#include "sample_project.h"
#include "segbase.h"
#include "segment_bytes.h"

namespace {

namespace fs = std::filesystem;

// One start of the module: the lists named <letter>_<label>, the buttons pressed, the
// dialog closed with OK (which keeps the names and the project folder for the next start).
std::string ButtonRun(const std::string& label, const std::string& presses) {
  return "answer dialog ApplDialogBox click 11010 set 11006 \"K_" + label + "\" set 11007 \"C_" + label +
         "\" set 11008 \"S_" + label + "\"" + presses + " click 1\n" +
         "command 32114\n"
         "wait idle\n";
}

constexpr char kAnswers[] =
    "answer dialog DbflisterGenBox wait\n"
    "answer dialog DbaseTextBox click 1425 click 1\n";

// What dbfread reads in a list through the code page: without `columns` the list's
// columns, comma separated; with them the record count, then a line per record with
// those columns joined by '|'.
std::string DbfRead(const fs::path& file, const std::string& encoding, const std::string& columns = "") {
  return SampleJobCommandOutput(
      "/usr/bin/python3 -c \"import dbfread, sys\n"
      "t = dbfread.DBF(sys.argv[1], encoding=sys.argv[2], char_decode_errors='strict')\n"
      "if len(sys.argv) < 4: print(','.join(t.field_names)); sys.exit()\n"
      "print(len(t))\n"
      "for r in t: print('|'.join(r[c] for c in sys.argv[3].split(',')))\n\" '" +
      file.string() + "' " + encoding + " " + columns + " 2>&1");
}

const char kDeviceColumns[] =
    "MEZOSZAM,VIZAZAVE,TERVJEL,ADATBAZIS,TIPUS,KESZULEK,MEGJEGYZES,JELLEMZO1,ADAT1,JELLEMZO2,ADAT2,JELLEMZO3,"
    "ADAT3,CIKKSZAM,UJJEL,LEZARO\n";
const char kCableColumns[] =
    "MEZOSZAM,SORSZAM,AZONOSITO,MEZOHONNAN,HONNAN,MEZOHOVA,HOVA,KABELJEL,ADATBAZIS,KABELTIP,SZERKEZET,ERSZAM,"
    "MEGJEGYZES,ANYAGSZAM,VEGELZARO,KIFEJTES,KABELHOSSZ,UJJEL,LEZARO\n";
const char kTerminalColumns[] =
    "MEZOSZAM,VIZAZAVE,TERVJEL,SORSZAM,NEV,ADATBAZIS,TIPUS,KODSZAM,CIKKSZAM,LECSORSZAM,ROVIDZART,SINEZETT,LAMELLA,"
    "ROVIDZAR2,SINEZETT2,KORVEZETEK,UJJEL,FELSO1,FELSO2,ALSO1,ALSO2,LEZARO\n";

TEST(DbaseLists, EachButtonOfTheModulesDialogWritesItsListsAndOpensItsBox) {
  Installation install("VolmarkMain");
  const std::string steps = ButtonRun("11002", " click 11002") + ButtonRun("1708", " click 1708") +
                            ButtonRun("11005", " click 11005") + ButtonRun("1651", " click 1651") +
                            ButtonRun("1516", " click 1516 click 11002");
  const ProgramOutcome run = install.Run(SampleProjectStepsScript(install, "dbase_lists.script", steps, kAnswers));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  for (const char* refusal : {"Segbase ERROR", "LoadLibrary ERROR", "még nem", "ebben a változatban",
                              "nem érhető el", "nem hozható létre", "futtassa előbb", "Egy lista készítése még fut"})
    EXPECT_EQ(run.log.find(refusal), std::string::npos) << refusal << "\n" << run.log;
  EXPECT_EQ(LogCount(run.log, "[dialog] ApplDialogBox dBASE"), 5u) << run.log;
  EXPECT_EQ(LogCount(run.log, "[dialog] DbflisterGenBox"), 5u) << "a progress box for each run" << run.log;
  EXPECT_EQ(LogCount(run.log, "[dialog] DbaseTextBox"), 1u) << run.log;

  const fs::path project = install.root() / "TarvoWin32/Projects/Mintaprojekt.All";
  // Each single-list button wrote its own list only.
  const struct {
    const char* button;
    bool devices, cables, terminals;
  } written[] = {{"11002", true, false, false}, {"1708", false, true, false}, {"11005", false, false, true},
                 {"1651", true, true, true}};
  for (const auto& w : written) {
    const std::string b = w.button;
    EXPECT_EQ(fs::exists(project / ("K_" + b + ".Dbf")), w.devices) << b;
    EXPECT_EQ(fs::exists(project / ("C_" + b + ".Dbf")), w.cables) << b;
    EXPECT_EQ(fs::exists(project / ("S_" + b + ".Dbf")), w.terminals) << b;
  }
  EXPECT_FALSE(fs::exists(project / "MEZO__1/K_11002.Dbf")) << "the project's folder was chosen";

  // The columns in their order, the field's devices by sign code and number, the cables
  // by their slots, the terminals of each rail in turn (the accented letters through the
  // installation's conversion table to code page 852).
  EXPECT_EQ(DbfRead(project / "K_11002.Dbf", "cp852"), kDeviceColumns);
  EXPECT_EQ(DbfRead(project / "C_1708.Dbf", "cp852"), kCableColumns);
  EXPECT_EQ(DbfRead(project / "S_11005.Dbf", "cp852"), kTerminalColumns);
  const std::string devices = DbfRead(project / "K_11002.Dbf", "cp852", "MEZOSZAM,VIZAZAVE,TERVJEL,TIPUS,KESZULEK");
  EXPECT_EQ(devices,
            "11\n=J01|+J01/Sorkapocs|F1|REF615|Túláramvédelmi relé\n"
            "=J01|+J01/Sorkapocs|F15|S203 B6|Kismegszakító, többpólusú\n"
            "=J01|+J01/Sorkapocs|H1|CL-502 DC|Jelzőlámpa, egyenáramú\n"
            "=J01|+J01/Sorkapocs|H2|CL-502 DC|Jelzőlámpa, egyenáramú\n"
            "=J01|+J01/Sorkapocs|Q1|VD4 24.06.16|Vákuum megszakító\n"
            "=J01|+J01/Sorkapocs|Q2|NAL 24-06|Szakaszoló\n=J01|+J01/Sorkapocs|Q8|EK 24|Földelőkapcsoló\n"
            "=J01|+J01/Sorkapocs|S1|M22-D|Nyomógomb\n=J01|+J01/Sorkapocs|S2|M22-D|Nyomógomb\n"
            "=J01|+J01/Sorkapocs|T11|TPU 40.13|Áramváltó\n=J01|+J01/Sorkapocs|T15|TJC 4|Feszültségváltó\n");
  EXPECT_EQ(DbfRead(project / "C_1708.Dbf", "cp852", "MEZOSZAM,SORSZAM,AZONOSITO,HONNAN,HOVA,KABELTIP,ERSZAM"),
            "2\nJ01|1|-W1|+J01/Sorkapocs|+J01/|4x2,5|4\nJ01|2|-W2|+J01/|+J01/|7x1,5|7\n");
  std::string terminals = "27\n";
  auto strip = [&](const char* rail, int railNumber, int count) {
    for (int i = 1; i <= count + 5; ++i)
      terminals += std::string("=J01|") + rail + "|" + std::to_string(i) + "|" +
                   (i > count ? "Tartalék sorkapocs" : "") + "|WDU 4|SK-WDU4|" + std::to_string(railNumber) + "\n";
  };
  strip("Sorkapocs", 1, 10);
  strip("X2", 4, 7);
  EXPECT_EQ(DbfRead(project / "S_11005.Dbf", "cp852", "MEZOSZAM,TERVJEL,SORSZAM,NEV,TIPUS,CIKKSZAM,LECSORSZAM"), terminals);

  // The "all chosen lists" button wrote the same three lists (the dates aside): a start
  // after another finds the manufacturers' catalogues the earlier one read.
  EXPECT_EQ(FileBytes(project / "K_1651.Dbf").substr(4), FileBytes(project / "K_11002.Dbf").substr(4));
  EXPECT_EQ(FileBytes(project / "C_1651.Dbf").substr(4), FileBytes(project / "C_1708.Dbf").substr(4));
  EXPECT_EQ(FileBytes(project / "S_1651.Dbf").substr(4), FileBytes(project / "S_11005.Dbf").substr(4));

  // The conversion switched off in its box: the device list keeps the system's code page.
  EXPECT_EQ(DbfRead(project / "K_1516.Dbf", "cp1250", "MEZOSZAM,VIZAZAVE,TERVJEL,TIPUS,KESZULEK"), devices);
  EXPECT_NE(FileBytes(project / "K_1516.Dbf").substr(4), FileBytes(project / "K_11002.Dbf").substr(4));
}

// The connection texts of X1 (segment 1 of +J01's element at level 2 of the field's
// connection wire file) as the strip generation left them, read with Segbase: for each
// terminal its FELSO1, FELSO2, ALSO1 and ALSO2 as the terminal list composes them. An
// entry holds four 82-byte groups (upper 1, upper 2, lower 2, lower 1), each four texts
// of 18, 35, 18 and 11 bytes joined without separator and cut at 76; bytes below 32 are
// blanks in the list, and dbfread drops the trailing ones.
std::vector<std::string> StripConnectionTexts(const Installation& install) {
  std::vector<std::string> rows;
  EXPECT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  EXPECT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  if (DataBaseUnitOpen(40, "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__1\\ConectPoint.Inf", 0) >= 0) {
    const std::vector<char> table = SegmentBytes(40, 2, 1, 1);
    int16_t count = 0;
    if (table.size() >= 8 && std::string(table.data() + 2) == "V8.41") std::memcpy(&count, table.data(), 2);
    auto group = [&](size_t entry, int g) {
      std::string text;
      size_t from = 8 + entry * 328 + static_cast<size_t>(g) * 82;
      for (size_t width : {18, 35, 18, 11}) {
        text += std::string(table.data() + from, strnlen(table.data() + from, width));
        from += width;
      }
      text = text.substr(0, 76);
      for (char& c : text)
        if (static_cast<uint8_t>(c) < 32) c = ' ';
      text.erase(text.find_last_not_of(' ') + 1);
      return cp1250::ToUtf8(text);
    };
    for (size_t i = 0; i < static_cast<size_t>(count) && 8 + (i + 1) * 328 <= table.size(); ++i)
      rows.push_back(group(i, 0) + "|" + group(i, 1) + "|" + group(i, 3) + "|" + group(i, 2));
    DataBaseUnitClose(40);
  }
  EXPECT_EQ(DataBaseStop(), 0);
  return rows;
}

// The strips of +J01 drawn by the fitting plan module's generation dialog after the
// analysis, then the terminal row list from the module's terminal button: X1's wired
// terminals carry in FELSO1..ALSO2 the other ends the strip generation wrote for them,
// its reserve terminals none.
TEST(DbaseLists, TheTerminalListCarriesTheOtherEndsTheStripGenerationWrote) {
  Installation install("VolmarkMain");
  const ProgramOutcome analysis = install.Run(SampleProjectScript(install, PLAN_ANALYSIS_GENERATION_SCRIPT));
  ASSERT_EQ(analysis.exitCode, 0) << analysis.log;
  const fs::path steps = install.work() / "strips_then_list.script";
  std::ofstream(steps, std::ios::binary | std::ios::trunc)
      << kAnswers << SampleProjectOpenSteps()
      << "answer dialog Generalas shows 2 \"Bezárás\" click 2\n"
         "answer dialog VizazaveGeneralBox click 1007 click 1\n"
         "command 32109\nwait idle\ncommand 13401\nwait idle\ncommand 101\nwait idle\n"
      << ButtonRun("texts", " click 11005");
  const ProgramOutcome run = install.Run(steps.string());
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(UnexpectedBoxes(run.log), "") << run.log;

  const std::vector<std::string> texts = StripConnectionTexts(install);
  ASSERT_EQ(texts.size(), 10u) << "X1's ten terminals";
  std::string expected;
  for (size_t i = 0; i < 15; ++i) {
    const std::string row = i < texts.size() ? texts[i] : "|||";
    if (i < texts.size()) {
      EXPECT_NE(row, "|||") << "X1:" << i + 1 << " is wired";
    }
    expected += "Sorkapocs|" + std::to_string(i + 1) + "|" + row + "\n";
  }
  const fs::path list = install.root() / "TarvoWin32/Projects/Mintaprojekt.All/S_texts.Dbf";
  const std::string rows = DbfRead(list, "cp852", "TERVJEL,SORSZAM,FELSO1,FELSO2,ALSO1,ALSO2");
  ASSERT_GT(rows.size(), rows.find('\n'));
  EXPECT_EQ(rows.substr(rows.find('\n') + 1, expected.size()), expected) << rows;
}

}  // namespace
