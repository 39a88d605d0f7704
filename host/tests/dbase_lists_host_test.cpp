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

#include <filesystem>
#include <string>

#include "golden_png.h"  // FileBytes
#include "installation.h"
#include "sample_job_pdf.h"  // SampleJobCommandOutput
#include "sample_project.h"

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

}  // namespace
