// A cable core that leaves its field through a page connection, end to end through
// TarvoWin on the sample project, as a designer goes about it: on a circuit page of =T01
// a wire ends in a page connector; on =J01's second circuit page a wire from a symbol
// carries a core mark of a new cable and ends in a page connector, whose leave mark goes
// to =T01 and picks the connector there. The plan analysis (its main dialog) then runs
// the cable and the page and field connection phases on both fields, and the multi-field
// box joins the fields' connections: =T01's field connect cables file lists the cable of
// =J01 whose core arrives there, read back from its layout. With =T01's end deleted, the
// next multi-field run reports the field connection whose partner is gone, and =T01's
// file lists no cable.
// Beside it, a core mark whose cable is left to the analysis: the cable phase numbers the
// new cable and, once it is numbered automatically, gives its designation the number.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "catalogue_files.h"
#include "circuit_cable_dump.h"
#include "circuit_raster.h"
#include "cp1250.h"
#include "golden_png.h"
#include "installation.h"
#include "plan_analysis_runs.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

std::string LogText(const fs::path& file) { return cp1250::ToUtf8(FileBytes(file)); }

template <typename T>
T At(const std::string& bytes, size_t offset) {
  T value{};
  if (bytes.size() >= offset + sizeof value) std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

std::string Text(const std::string& bytes, size_t offset, size_t width) {
  if (bytes.size() < offset + width) return "<short>";
  const std::string field = bytes.substr(offset, width);
  return field.substr(0, field.find('\0'));
}

// The connection phases alone: the cables (1709) and the page and field connections
// (1711) stay ticked, every other phase the sample ticks is unticked.
constexpr char kConnectionPhases[] =
    "click 1713 click 1715 click 1717 click 1719 click 1721 click 1723 click 1725 click 1726";

// The multi-field box joins the connections of =J01 and =T01 (its list's first two
// rows marked alone): "Mezőkapcsolatok", "Csak ez".
constexpr char kMultiFieldRun[] =
    "answer dialog Diradar_M shows 2 \"Bezárás\" click 2\n"
    "answer dialog MultiFieldBox click 2063 select 1819 0 select 1819 1 click 1714\n"
    "answer dialog ApplDialogBox click 10202 click 1\n"
    "command 32103\n"
    "wait idle\n"
    "expect log \"Diradar_M\"\n";

constexpr char kT01Drawing[] =
    // =T01's circuit page: a symbol at (56, 21) and a wire from its lower connection
    // point down to (56, 25), ended there with a page connector.
    "command 8802\n"
    "wait idle\n"
    "window \"A létesítmény valamennyi tervlapja\" select 8001 3 select 1651 1 click 7\n"
    "wait idle\n"
    "answer dialog SzimbolSelectBox click 31007\n"
    "answer dialog SzimbolPozicioBox click 1\n"
    "command 13019\n"
    "mouse move 280.6 141.7 drawing\n"
    "mouse click left 280.6 141.7 drawing\n"
    "wait idle\n"
    "key escape\n"
    "wait idle\n"
    "command 13022\n"
    "mouse move 280.6 131.5 drawing\n"
    "mouse click left 280.6 131.5 drawing\n"
    "wait idle\n"
    "mouse move 280.6 121.3 drawing\n"
    "mouse click left 280.6 121.3 drawing\n"
    "wait idle\n"
    "mouse click left 280.6 121.3 drawing\n"
    "wait idle\n"
    "key escape\n"
    "wait idle\n"
    "command 8802\n"
    "wait idle\n"
    "window \"A létesítmény valamennyi tervlapja\" click 6\n"
    "wait idle\n"
    "command 101\n"
    "wait idle\n";

// =J01's second circuit page opened from the page list and a symbol placed at (56, 21).
constexpr char kJ01FirstSymbol[] =
    "command 8802\n"
    "wait idle\n"
    "window \"A létesítmény valamennyi tervlapja\" select 8001 2 select 1651 2 click 7\n"
    "wait idle\n"
    "answer dialog SzimbolSelectBox click 31007\n"
    "answer dialog SzimbolPozicioBox click 1\n"
    "command 13019\n"
    "mouse move 280.6 141.7 drawing\n"
    "mouse click left 280.6 141.7 drawing\n"
    "wait idle\n"
    "key escape\n"
    "wait idle\n";

// On it a wire from the symbol down to (56, 27) ended with a page connector, and on the
// wire at (56, 26) a cable mark that the core mark command gives core 2 of the new cable 3.
const std::string kJ01Drawing = std::string(kJ01FirstSymbol) +
    "command 13022\n"
    "mouse move 280.6 131.5 drawing\n"
    "mouse click left 280.6 131.5 drawing\n"
    "wait idle\n"
    "mouse move 280.6 111 drawing\n"
    "mouse click left 280.6 111 drawing\n"
    "wait idle\n"
    "mouse click left 280.6 111 drawing\n"
    "wait idle\n"
    "key escape\n"
    "wait idle\n"
    "command 10105\n"
    "mouse move 280.6 116.2 drawing\n"
    "mouse click left 280.6 116.2 drawing\n"
    "wait idle\n"
    "key escape\n"
    "wait idle\n"
    "answer dialog KabelekBox select 1203 0 select 1204 1 click 1\n"
    "answer dialog KabelAdatBox click 1801 click 1\n"
    "answer dialog KabelModositBox set 1828 \"3\" click 1107 set 22026 \"2\" click 1\n"
    "command 10110\n"
    "mouse move 280.6 116.2 drawing\n"
    "mouse click left 280.6 116.2 drawing\n"
    "wait idle\n"
    "key escape\n"
    "wait idle\n"
    // The connector's leave mark goes to =T01 (the second row of the field list); its
    // first page is chosen in the page list and its connector picked.
    "answer dialog LapKapcsolatBox click 10202\n"
    "answer dialog LapMezoElhagyBox select 2025 1 click 22023\n"
    "answer dialog MezoLapKijelolBox click 10600 select 1652 0 click 1\n"
    "command 10111\n"
    "mouse move 280.6 111 drawing\n"
    "mouse click left 280.6 111 drawing\n"
    "wait idle\n"
    "expect log \"MezoLapKijelolBox\"\n"
    "mouse move 281 122 drawing\n"
    "mouse move 280.6 121.3 drawing\n"
    "mouse click left 280.6 121.3 drawing\n"
    "wait idle\n"
    "key escape\n"
    "wait idle\n"
    "command 8802\n"
    "wait idle\n"
    "window \"A létesítmény valamennyi tervlapja\" click 6\n"
    "wait idle\n"
    "command 101\n"
    "wait idle\n";

// =J01's second circuit page: symbols at (56, 21) and (56, 31) and a wire between them,
// from the first one's lower connection point at (56, 23) down to the second one's upper
// at (56, 29), on which the cable mark command puts a core mark at (56, 26) and nothing
// more: its cable, core and number are left to the analysis.
const std::string kJ01AutomaticCore = std::string(kJ01FirstSymbol) +
    "command 13019\n"
    "mouse move 280.6 90.7 drawing\n"
    "mouse click left 280.6 90.7 drawing\n"
    "wait idle\n"
    "key escape\n"
    "wait idle\n"
    "command 13022\n"
    "mouse move 280.6 131.5 drawing\n"
    "mouse click left 280.6 131.5 drawing\n"
    "wait idle\n"
    "mouse move 280.6 100.9 drawing\n"
    "mouse click left 280.6 100.9 drawing\n"
    "wait idle\n"
    "key escape\n"
    "wait idle\n"
    "command 10105\n"
    "mouse move 280.6 116.2 drawing\n"
    "mouse click left 280.6 116.2 drawing\n"
    "wait idle\n"
    "key escape\n"
    "wait idle\n"
    "command 101\n"
    "wait idle\n";

constexpr char kT01EndDeleted[] =
    "command 8802\n"
    "wait idle\n"
    "window \"A létesítmény valamennyi tervlapja\" select 8001 3 select 1651 1 click 7\n"
    "wait idle\n"
    "command 13036\n"
    "mouse move 280.6 121.3 drawing\n"
    "mouse click left 280.6 121.3 drawing\n"
    "wait idle\n"
    "key escape\n"
    "wait idle\n"
    "command 8802\n"
    "wait idle\n"
    "window \"A létesítmény valamennyi tervlapja\" click 6\n"
    "wait idle\n"
    "command 101\n"
    "wait idle\n";

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

void ExpectCleanRun(const ProgramOutcome& run) {
  for (const char* fault : {"Segbase ERROR", "LoadLibrary ERROR", "nem érhető el", "ebben a változatban", "[message box]"})
    EXPECT_EQ(run.log.find(fault), std::string::npos) << fault << run.log;
}

// The designer draws a page connection from =J01 to =T01 whose wire carries a core of a
// new cable of =J01, runs the connection phases on both fields from the main dialog and
// joins the fields' connections in the multi-field box: =T01's field connect cables file
// lists that cable, with the place of its core's arrival. Then =T01's end is deleted: the
// next runs report =J01's connection whose partner is gone, and =T01's file lists none.
TEST(FieldConnectCables, ACableCoreLeavingItsFieldIsListedInTheReceivingFieldsFile) {
  Installation install("VolmarkMain");
  const fs::path project = install.root() / "TarvoWin32/Projects/Mintaprojekt.All";
  const char* catalogue = "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\Kabelek.Msf";
  const std::string script = SampleProjectStepsScript(install, "t01_drawing.script", kT01Drawing, "", 2);
  ASSERT_TRUE(CableCatalogueWrite(install.root(), catalogue,
                                  {{1, "NYY-J", {{5, "3x2,5"}, {6, "4x10"}}}, {2, "Jelző"_cp.c_str(), {{7, "LiYCY"}}}}));
  ASSERT_TRUE(CableCoresWrite(install.root(), catalogue, 6, {"L1", "L2", "L3", "N"}));
  const ProgramOutcome drawn = install.Run(script);
  ASSERT_EQ(drawn.exitCode, 0) << drawn.log;
  ExpectCleanRun(drawn);
  const ProgramOutcome paired = install.Run(LaterRunScript(install, "j01_drawing.script", 1, kJ01Drawing));
  ASSERT_EQ(paired.exitCode, 0) << paired.log;
  ExpectCleanRun(paired);
  // The leave mark went to =T01 and a connector was picked there: no question asked.
  const size_t left = paired.log.find("[dialog] LapMezoElhagyBox");
  ASSERT_NE(left, std::string::npos) << paired.log;
  EXPECT_EQ(paired.log.find("[dialog] VolmarkBox", left), std::string::npos) << paired.log;

  const ProgramOutcome j01 =
      install.Run(LaterRunScript(install, "j01_run.script", 1, TickedPhasesRun(kConnectionPhases)));
  ASSERT_EQ(j01.exitCode, 0) << j01.log;
  const ProgramOutcome t01 = install.Run(LaterRunScript(install, "t01_run.script", 2, TickedPhasesRun("")));
  ASSERT_EQ(t01.exitCode, 0) << t01.log;
  for (const ProgramOutcome* run : {&j01, &t01}) {
    ExpectCleanRun(*run);
    EXPECT_NE(run->log.find("[shell] sound C:\\TarvoWin32\\Volmark\\DiradarKesz.Wav"), std::string::npos) << run->log;
  }
  const ProgramOutcome joined = install.Run(LaterRunScript(install, "joined_run.script", 1, kMultiFieldRun));
  ASSERT_EQ(joined.exitCode, 0) << joined.log;
  ExpectCleanRun(joined);
  const std::string joinedLog = LogText(project / "ElemzésHiba.txt");
  if (getenv("SHOWLOG")) std::cout << j01.log << t01.log << joined.log << joinedLog;
  // Both fields, and only they, headed with their phase by the connections and by the
  // links; the connections between them joined without a finding, and the run ends with
  // the sound of a run that found nothing.
  EXPECT_EQ(Count(joinedLog, "Lap és mező kapcsolat elemzés."), 4u) << joinedLog;
  EXPECT_EQ(Count(joinedLog, "Mezők közötti kapcsolatok elemzése:"), 2u) << joinedLog;
  EXPECT_EQ(Count(joinedLog, "Mező:..... (  2:=T01)"), 2u) << joinedLog;
  EXPECT_EQ(joinedLog.find("=N01"), std::string::npos) << joinedLog;
  EXPECT_EQ(joinedLog.find("HIBA  :["), std::string::npos) << joinedLog;
  EXPECT_NE(joinedLog.find("Talált hibák száma:  0."), std::string::npos) << joinedLog;
  EXPECT_NE(joined.log.find("[shell] sound C:\\TarvoWin32\\Volmark\\DiradarKesz.Wav"), std::string::npos) << joined.log;

  // The file goes to the receiving field alone.
  EXPECT_FALSE(fs::exists(project / "MEZO__1/Kabelok.000"));
  const std::string file = FileBytes(project / "MEZO__2/Kabelok.000");
  constexpr size_t kRecord = 47, kEntry = kRecord + 8;
  ASSERT_EQ(file.size(), 47u + 887u + 4u * 21u) << "one cable of four cores";
  EXPECT_EQ(file.substr(0, 43), "TarvoCAD_VOLMARK Field Connect Cables:V10.0");
  EXPECT_EQ(At<int32_t>(file, 43), 1);
  EXPECT_EQ(At<int32_t>(file, kRecord), 47 + 887) << "the core block follows the record";
  EXPECT_EQ(At<uint8_t>(file, kRecord + 4), 0) << "field A (=J01) minus 1";
  EXPECT_EQ(At<uint8_t>(file, kRecord + 5), 0) << "field C of the cable (=J01) minus 1";
  EXPECT_EQ(At<int16_t>(file, kRecord + 6), 3) << "cable 3 of =J01";
  // The cable entry: both ends in =J01, the cable type and construction the core mark
  // chose, four cores.
  EXPECT_EQ(At<uint8_t>(file, kEntry + 34), 1);
  EXPECT_EQ(At<uint8_t>(file, kEntry + 88), 1);
  EXPECT_EQ(Text(file, kEntry + 146, 25), "NYY-J");
  EXPECT_EQ(Text(file, kEntry + 171, 28), "4x10");
  EXPECT_EQ(At<uint8_t>(file, kEntry + 199), 4);
  // Core 2 arrives at =T01's connector (page 1, cell (56, 25)), fixed by its mark; the
  // others do not arrive.
  const size_t block = 47 + 887;
  const char* names[] = {"L1", "L2", "L3", "N"};
  for (int core = 1; core <= 4; ++core) {
    SCOPED_TRACE(core);
    const size_t at = block + 21 * static_cast<size_t>(core - 1);
    EXPECT_EQ(Text(file, at + 5, 16), names[core - 1]);
    EXPECT_EQ(At<uint8_t>(file, at), core == 2 ? 1 : 0);
    EXPECT_EQ(At<int16_t>(file, at + 1), core == 2 ? 1 : 0);
    EXPECT_EQ(At<uint8_t>(file, at + 3), core == 2 ? 56 : 0);
    EXPECT_EQ(At<uint8_t>(file, at + 4), core == 2 ? 25 : 0);
  }

  // =T01's end is deleted; =T01 is analysed again and the fields joined: =J01's field
  // connection names a partner number =T01 no longer has.
  const ProgramOutcome deleted = install.Run(LaterRunScript(install, "t01_delete.script", 2, kT01EndDeleted));
  ASSERT_EQ(deleted.exitCode, 0) << deleted.log;
  ExpectCleanRun(deleted);
  const ProgramOutcome again = install.Run(LaterRunScript(install, "t01_again.script", 2, TickedPhasesRun("")));
  ASSERT_EQ(again.exitCode, 0) << again.log;
  EXPECT_EQ(FileBytes(project / "MEZO__2/PageWire.Inf").size(), 53u) << "=T01 has no page connection left";
  const ProgramOutcome gone = install.Run(LaterRunScript(install, "gone_run.script", 1, kMultiFieldRun));
  ASSERT_EQ(gone.exitCode, 0) << gone.log;
  const std::string goneLog = LogText(project / "ElemzésHiba.txt");
  if (getenv("SHOWLOG")) std::cout << deleted.log << gone.log << goneLog;
  const std::string lost = "A mezőkapcsolat párjának száma a másik mezőben nem található: a kapcsolat megszűnt!";
  EXPECT_EQ(Count(goneLog, "HIBA  :[ 717]: " + lost), 1u) << goneLog;
  EXPECT_NE(goneLog.find("[ 717]: 1    *:" + lost), std::string::npos) << goneLog;
  EXPECT_NE(goneLog.find("Talált hibák száma:  1."), std::string::npos) << goneLog;
  EXPECT_NE(gone.log.find("[shell] sound C:\\TarvoWin32\\Volmark\\DiradarHiba.Wav"), std::string::npos) << gone.log;
  // The connection of =J01 keeps its target and loses the partner's number.
  const std::string own = FileBytes(project / "MEZO__1/PageWire.Inf");
  ASSERT_EQ(own.size(), 53u + 240u);
  EXPECT_EQ(At<uint16_t>(own, 53), 4) << "its own number";
  EXPECT_EQ(At<uint16_t>(own, 53 + 7), 0) << "the joined number";
  EXPECT_EQ(At<uint8_t>(own, 53 + 9), 2) << "the target field";
  // No cable reaches =T01 any more: its file lists none, and =J01 still gets none.
  const std::string none = FileBytes(project / "MEZO__2/Kabelok.000");
  ASSERT_EQ(none.size(), 47u) << "the heading alone";
  EXPECT_EQ(none.substr(0, 43), "TarvoCAD_VOLMARK Field Connect Cables:V10.0");
  EXPECT_EQ(At<int32_t>(none, 43), 0);
  EXPECT_FALSE(fs::exists(project / "MEZO__1/Kabelok.000"));
}

// The core mark's cable given automatic numbering in its cable data: the core mark
// command (10110) on the mark, "Kábel adatok..." and its automatic number box (22033).
constexpr char kJ01AutomaticNumber[] =
    "command 8802\n"
    "wait idle\n"
    "window \"A létesítmény valamennyi tervlapja\" select 8001 2 select 1651 2 click 7\n"
    "wait idle\n"
    "answer dialog KabelAdatBox click 22033 click 1\n"
    "answer dialog KabelModositBox click 1107 click 1\n"
    "command 10110\n"
    "mouse move 280.6 116.2 drawing\n"
    "mouse click left 280.6 116.2 drawing\n"
    "wait idle\n"
    "key escape\n"
    "wait idle\n"
    "expect log \"KabelAdatBox\"\n"
    "command 101\n"
    "wait idle\n";

// The index entries and records of =J01's cable file that the numbering is checked on.
struct CableFileView {
  static constexpr size_t kHeader = 41, kEntry = 25, kCoreBlock = 1003;
  std::string bytes;
  size_t Entry(size_t j) const { return kHeader + kEntry * j; }
  int32_t Record(size_t j) const { return At<int32_t>(bytes, Entry(j)); }
};

// The designer draws a core mark on a wire of =J01 and leaves its cable to the analysis,
// then runs the cable phase from the main dialog. The shipped =J01 holds two cables
// entered in its cable list (-W1 and -W2 at index positions 0 and 1, no core of theirs
// on a page), which keep their places; the mark's cable is new, the only one a mark
// places, so the numbering gives it the first position they leave free: j = 2, cable 3,
// the first cable between its places. The designer then gives the cable automatic
// numbering and runs the phase again: its designation is numbered from =J01's cable
// number base (1 in the sample's field name table): 1 + 2 printed "%4i" is "   3", its
// blanks made '0' "0003", and its last three digits stand in designation characters 5-7.
TEST(FieldConnectCables, TheAnalysisNumbersACableLeftAutomaticAndGivesItsDesignation) {
  Installation install("VolmarkMain");
  const fs::path project = install.root() / "TarvoWin32/Projects/Mintaprojekt.All";
  const ProgramOutcome drawn =
      install.Run(SampleProjectStepsScript(install, "j01_automatic.script", kJ01AutomaticCore, "", 1));
  ASSERT_EQ(drawn.exitCode, 0) << drawn.log;
  ExpectCleanRun(drawn);
  const ProgramOutcome first =
      install.Run(LaterRunScript(install, "j01_cables.script", 1, TickedPhasesRun(kConnectionPhases)));
  ASSERT_EQ(first.exitCode, 0) << first.log;
  ExpectCleanRun(first);
  if (getenv("SHOWLOG")) std::cout << first.log << LogText(project / "MEZO__1/ElemzésHiba.txt");

  CableFileView file{FileBytes(project / "MEZO__1/Kabelok.1")};
  ASSERT_GE(file.bytes.size(), CableFileView::kHeader + CableFileView::kEntry * 1023);
  // The cables of the cable list where they were.
  for (size_t j : {0u, 1u}) {
    SCOPED_TRACE(j);
    ASSERT_GT(file.Record(j), 0);
    EXPECT_EQ(Text(file.bytes, static_cast<size_t>(file.Record(j)) + 131, 17), j == 0 ? "-W1" : "-W2");
  }
  // The new cable at position 2, the first of its place pair, and no other.
  ASSERT_GT(file.Record(2), 0) << "no cable at position 2";
  EXPECT_EQ(At<int16_t>(file.bytes, file.Entry(2) + 20), 1) << "its number between its places";
  for (size_t j = 3; j < 1022; ++j) EXPECT_EQ(file.Record(j), 0) << j;
  // Its first core is the mark's: on page 2 at (56, 26).
  const size_t core = static_cast<size_t>(file.Record(2)) + CableFileView::kCoreBlock;
  EXPECT_EQ(At<uint8_t>(file.bytes, core), 2);
  EXPECT_EQ(At<int16_t>(file.bytes, core + 2), 2);
  EXPECT_EQ(At<uint8_t>(file.bytes, core + 8), 56);
  EXPECT_EQ(At<uint8_t>(file.bytes, core + 11), 26);
  // The mark carries the numbering: cable 3, break number 1, core 1.
  std::vector<int32_t> planes[5];
  for (int plane = 1; plane <= 5; ++plane) planes[plane - 1] = CircuitRasterPlane(install, "Projects", 2, plane);
  EXPECT_EQ(CoreMarkCellsDump(planes, 2), "mark 2 56 26 cable 3 core 1 sign 1\n");

  const ProgramOutcome marked = install.Run(LaterRunScript(install, "j01_number_mark.script", 1, kJ01AutomaticNumber));
  ASSERT_EQ(marked.exitCode, 0) << marked.log;
  ExpectCleanRun(marked);
  const ProgramOutcome second =
      install.Run(LaterRunScript(install, "j01_cables_again.script", 1, TickedPhasesRun()));
  ASSERT_EQ(second.exitCode, 0) << second.log;
  ExpectCleanRun(second);
  file.bytes = FileBytes(project / "MEZO__1/Kabelok.1");
  ASSERT_GT(file.Record(2), 0) << "no cable at position 2";
  const size_t at = static_cast<size_t>(file.Record(2));
  EXPECT_EQ(At<char>(file.bytes, at + 79), '*') << "numbered automatically";
  const std::string designation = file.bytes.substr(at + 131, 8);
  EXPECT_EQ(designation.substr(5, 3), "003") << designation;
  EXPECT_EQ(designation.find('\0'), std::string::npos) << "blanks for the zero bytes among characters 0-4";
  EXPECT_EQ(designation.substr(0, 3), "J01") << designation;
}

}  // namespace
