// The check jobs of the plan analysis module end to end through TarvoWin on a copy of
// the installation, as a designer goes about them on the sample project. The layers the
// page element checks expect are named in the project's circuit title block with the
// stamp editor; on =J01's third circuit page the circuit module draws a wire with the
// wire layer its selection offers, the drawing layer, which plants one fault: a wire off
// the circuit wire layer. The check choices are made in the multi-field check box
// (2027), the runs find exactly that wire in their logs, the box's "move to its layer"
// moves it, and the field check (1819) on the stored choice finds nothing more. What
// the runs leave is read by other means: the page file's records, ezdxf on the page's
// DXF export. The checks of the box that the sample trips nowhere by itself are chosen
// one at a time on a copy with a fault planted for each: a run finds its own fault only.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "cp1250.h"
#include "drawing_records.h"
#include "golden_png.h"
#include "installation.h"
#include "sample_job_pdf.h"
#include "sample_project.h"
#include "platform_paths.h"
#include "segbase.h"
#include "segment_bytes.h"

namespace {

namespace fs = std::filesystem;

std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string Fixture(const char* name) { return FileText(fs::path(CHECK_FIXTURES) / name); }

// A check run's log (the analysis error list of the run) in the field's folder, UTF-8.
std::string RunLog(const Installation& install, const std::string& name) {
  return cp1250::ToUtf8(FileText(install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1" / (name + ".txt")));
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The live circuit wires (graphic types 800000-800127) of a saved page.
std::vector<SavedRecord> CircuitWires(const fs::path& page) {
  std::vector<SavedRecord> wires;
  for (const SavedRecord& r : SavedRecords(page))
    if (r.live && r.type == REC_POLYLINE && r.graphicType >= 800000 && r.graphicType <= 800127) wires.push_back(r);
  return wires;
}

// The layer of every polyline and line of a DXF file that runs along y = `y` from x =
// `x1` to x = `x2` (either way), one a line, as ezdxf reads them.
std::string DxfLayersOfSegment(const fs::path& dxf, double x1, double y, double x2) {
  std::ostringstream script;
  script << "/usr/bin/python3 -c \"import ezdxf, sys\n"
            "d = ezdxf.readfile(sys.argv[1])\n"
            "def pts(e):\n"
            "    t = e.dxftype()\n"
            "    if t == 'LWPOLYLINE': return [(p[0], p[1]) for p in e.get_points()]\n"
            "    if t == 'LINE': return [(e.dxf.start.x, e.dxf.start.y), (e.dxf.end.x, e.dxf.end.y)]\n"
            "    if t == 'POLYLINE': return [(v.dxf.location.x, v.dxf.location.y) for v in e.vertices]\n"
            "    return []\n"
            "a = (" << x1 << ", " << y << "); b = (" << x2 << ", " << y << ")\n"
            "near = lambda p, q: abs(p[0] - q[0]) < 0.01 and abs(p[1] - q[1]) < 0.01\n"
            "for e in d.modelspace():\n"
            "    p = pts(e)\n"
            "    if len(p) == 2 and ((near(p[0], a) and near(p[1], b)) or (near(p[0], b) and near(p[1], a))):\n"
            "        print(e.dxf.layer)\n\" '"
         << dxf.string() << "' 2>&1";
  return SampleJobCommandOutput(script.str());
}

// The planted wire: from terminal X2:1 to X2:2 of the page, along y = 160, its ends
// drawn to the terminals' circles.
constexpr double kWireX1 = 30.75, kWireX2 = 54.25, kWireY = 160.0;
constexpr int32_t kWireLayer = 7;  // "Áramúti vezetékek" in the title block

TEST(EquipmentChecks, AWireOffItsLayerIsFoundMovedByTheCheckBoxesChoiceAndExportedOnItsLayer) {
  Installation install("VolmarkMain");
  const std::string script = SampleProjectStepsScript(
      install, "equipment_checks.script",
      Fixture("check_layers_named.script") + Fixture("check_planted_wire.script") + Fixture("check_runs.script"),
      "answer box \"Menti\" no\n");
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(UnexpectedBoxes(run.log), "") << run.log;
  for (const char* fault : {"Segbase ERROR", "LoadLibrary ERROR", "nem érhető el", "ebben a változatban"})
    EXPECT_EQ(run.log.find(fault), std::string::npos) << fault << run.log;
  EXPECT_EQ(LogCount(run.log, "[dialog] MultiCheckBox "), 2u) << run.log;
  EXPECT_EQ(LogCount(run.log, "[dialog] Diradar_M "), 2u) << run.log;
  EXPECT_EQ(LogCount(run.log, "[dialog] Diradar "), 1u) << run.log;

  // The check alone: the planted wire, on the drawing layer, at its two points, and
  // nothing else of the field's pages.
  const std::string first = RunLog(install, "Ellenorzes1");
  ASSERT_FALSE(first.empty());
  EXPECT_NE(first.find("                  -Rajzelemek rétegének ellenőrzése"), std::string::npos) << first;
  EXPECT_EQ(first.find("Áthelyezés a saját rétegére"), std::string::npos) << first;
  EXPECT_EQ(Count(first, "HIBA"), 1u) << first;
  EXPECT_EQ(Count(first, "HIBA  :[ 769]: Az áramúti vezeték nem a saját rétegén áll!"), 1u) << first;
  EXPECT_NE(first.find("-Réteg 'Rajzréteg' (1.)"), std::string::npos) << first;
  EXPECT_NE(first.find("1. X=  30.75 [mm] Y= 160.00 [mm]"), std::string::npos) << first;
  EXPECT_NE(first.find("2. X=  54.25 [mm] Y= 160.00 [mm]"), std::string::npos) << first;
  EXPECT_EQ(first.find("Javítva."), std::string::npos) << first;
  EXPECT_NE(first.find("Talált hibák száma:  1."), std::string::npos) << first;

  // With "move to its layer": the same one finding, mended.
  const std::string second = RunLog(install, "Ellenorzes2");
  EXPECT_NE(second.find("                     -Áthelyezés a saját rétegére"), std::string::npos) << second;
  EXPECT_EQ(Count(second, "HIBA"), 1u) << second;
  EXPECT_EQ(Count(second, "HIBA  :[ 769]"), 1u) << second;
  EXPECT_EQ(Count(second, " --- Javítva."), 1u) << second;

  // The field check on the choice the box stored: nothing is left to find.
  const std::string third = RunLog(install, "Ellenorzes3");
  ASSERT_FALSE(third.empty());
  EXPECT_NE(third.find("-Rajzelemek rétegének ellenőrzése"), std::string::npos) << third;
  EXPECT_EQ(Count(third, "HIBA"), 0u) << third;
  EXPECT_NE(third.find("Talált hibák száma:  0."), std::string::npos) << third;

  // The choice stays in the project's settings: the layer check and its fix, nothing
  // of the default checks taken off in the box.
  const std::string settings = FileText(install.root() / "TarvoWin32/Projects/Mintaprojekt.All/Mintaprojekt.Sta");
  ASSERT_GE(settings.size(), 6634u);
  uint32_t word = 0;
  std::memcpy(&word, settings.data() + 6630, 4);
  EXPECT_EQ(word, 0x2000u | 0x800000u);

  // The page holds the one wire, on the circuit wire layer now, where it was drawn.
  const std::vector<SavedRecord> wires =
      CircuitWires(install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1/Aram_2.Grf");
  ASSERT_EQ(wires.size(), 1u);
  EXPECT_EQ(wires[0].layer, kWireLayer);
  const std::vector<std::pair<double, double>> points = wires[0].Points();
  ASSERT_EQ(points.size(), 2u);
  EXPECT_NEAR(points[0].first, kWireX1, 0.01);
  EXPECT_NEAR(points[1].first, kWireX2, 0.01);
  EXPECT_NEAR(points[0].second, kWireY, 0.01);
  EXPECT_NEAR(points[1].second, kWireY, 0.01);

  // ezdxf reads the page's export without errors and finds the wire on its layer only.
  const fs::path dxf = install.root() / "TarvoWin32/TarvoWin.Dxf";
  ASSERT_TRUE(fs::exists(dxf)) << run.log;
  const std::string audit = SampleJobCommandOutput("/usr/bin/python3 '" CHECK_DXF "' '" + dxf.string() + "' 2>&1");
  EXPECT_NE(audit.find("errors 0"), std::string::npos) << audit;
  EXPECT_EQ(DxfLayersOfSegment(dxf, kWireX1, kWireY, kWireX2), "Áramúti_vezetékek\n");
}

// The lines of a check log without the number of the finding the error list puts at the
// end of each, up to the summary.
std::vector<std::string> LogLines(const std::string& log) {
  std::vector<std::string> lines;
  std::istringstream in(log.substr(0, log.find("\r\n\r\n-------------- ")));
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t mark = line.find_last_of(' ');
    if (mark != std::string::npos && line.find(';', mark) != std::string::npos) line.erase(mark);
    lines.push_back(line);
  }
  return lines;
}

// The devices whose attribute texts the device database check found different from the
// catalogue's and rewrote: the device line above each "differs" line.
std::vector<std::string> AttributesRewritten(const std::string& log) {
  std::vector<std::string> devices;
  const std::vector<std::string> lines = LogLines(log);
  for (size_t i = 1; i < lines.size(); ++i)
    if (lines[i].find("-A készülék jellemzője eltér az adatbázisban megadottól:") != std::string::npos)
      devices.push_back(lines[i - 1].substr(lines[i - 1].find_first_not_of(' ')));
  return devices;
}

// What a check log's count and summary must say of its error lines: the summary holds
// each message code of 1 to 8000 as often as its error lines name it; the count takes
// every message code and each error without a code (-256000), and no other negative
// code, the database manager's own, whose line is written but counted nowhere.
void ExpectCountAndSummaryOfTheErrorLines(const std::string& log) {
  std::map<int, int> named, summed;
  int counted = 0;
  for (const std::string& line : LogLines(log)) {
    if (line.rfind("HIBA  :[", 0) != 0) continue;
    const int code = std::atoi(line.c_str() + 8);
    if (code >= 1 && code <= 8000) ++named[code];
    if (code > 0 || code == -256000) ++counted;
  }
  const size_t summary = log.find("-------------- Hibák összesítése --------------");
  if (summary != std::string::npos) {
    std::istringstream lines(log.substr(summary));
    for (std::string line; std::getline(lines, line);)
      if (line.size() > 8 && line[0] == '[' && line[5] == ']') summed[std::atoi(line.c_str() + 1)] += std::atoi(line.c_str() + 8);
  }
  EXPECT_EQ(summed, named) << log;
  char count[64];
  std::snprintf(count, sizeof count, "Talált hibák száma:  %i.", counted);
  EXPECT_NE(log.find(count), std::string::npos) << count << "\n" << log;
}

// The findings of a check log: each "HIBA" line with the lines under it up to the next
// finding, without the mended mark and without the attribute rewrites, which add no
// finding and only write under the one before.
std::multiset<std::string> Findings(const std::string& log) {
  std::multiset<std::string> findings;
  const std::vector<std::string> lines = LogLines(log);
  std::string finding;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (i + 2 < lines.size() && lines[i + 2].find("-A készülék jellemzője eltér") != std::string::npos) {
      for (i += 2; i + 1 < lines.size() && lines[i + 1].find("Jellemző ") != std::string::npos;) ++i;
      continue;
    }
    if (line.rfind("HIBA", 0) == 0) {
      if (!finding.empty()) findings.insert(finding);
      finding.clear();
    } else if (finding.empty() || line.find("Javítva.") != std::string::npos) {
      continue;
    }
    finding += line + "\n";
  }
  if (!finding.empty()) findings.insert(finding);
  return findings;
}

TEST(EquipmentChecks, TheDefaultChecksRunTheDatabaseChecksAndTheMoveMendsOnlyTheWireOffItsLayer) {
  Installation install("VolmarkMain");
  const std::string script = SampleProjectStepsScript(
      install, "equipment_default_checks.script",
      Fixture("check_layers_named.script") + Fixture("check_planted_wire.script") + Fixture("check_default_runs.script"),
      "answer box \"Menti\" no\n");
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(UnexpectedBoxes(run.log), "") << run.log;
  for (const char* fault : {"Segbase ERROR", "LoadLibrary ERROR", "nem érhető el", "ebben a változatban"})
    EXPECT_EQ(run.log.find(fault), std::string::npos) << fault << run.log;
  EXPECT_EQ(LogCount(run.log, "[dialog] MultiCheckBox "), 2u) << run.log;

  // Each run names the database checks it makes, and states what it found.
  const std::string logs[3] = {RunLog(install, "Alapellenorzes1"), RunLog(install, "Alapellenorzes2"),
                               RunLog(install, "Alapellenorzes3")};
  for (const std::string& log : logs) {
    for (const char* heading :
         {"   -Készülék szimbólumok és készülék adatok ellenőrzése", "   -Készülék adatbázis ellenőrzése",
          "   -Kábel adatbázis ellenőrzése", "   -Sorkapocs adatbázis ellenőrzése",
          "   -Szekrény szimbólum adatbázis ellenőrzése", "   -Rajzelemek rétegének ellenőrzése"})
      EXPECT_NE(log.find(heading), std::string::npos) << heading << "\n" << log;
    EXPECT_NE(log.find("Talált hibák száma: "), std::string::npos) << log;
  }
  // What the database checks find on the sample, in every run: the device check reads
  // no device points file before a reference analysis and goes on; eleven of =J01's
  // devices differ from the project's device catalogue; the terminal type, from the
  // maker's terminal database, and the cabinet symbols agree.
  for (const std::string& log : logs) {
    EXPECT_EQ(Count(log, "HIBA  :[ 306]: A készülékek csatlakozási pont munkaállománya (Aparat.Inf) nem nyitható meg"), 1u)
        << log;
    EXPECT_EQ(Count(log, "HIBA  :[ 654]: A készülék adatai eltérnek a készülék adatbázistól!"), 11u) << log;
    for (const char* none : {"HIBA  :[ -10]", "HIBA  :[ 562]", "HIBA  :[ 563]", "HIBA  :[ 690]"})
      EXPECT_EQ(Count(log, none), 0u) << none << "\n" << log;
  }
  // The device check rewrites the attribute texts of the devices that differ from their
  // catalogue type in the first run; the later runs find them the catalogue's.
  EXPECT_EQ(AttributesRewritten(logs[0]).size(), 11u) << logs[0];
  EXPECT_EQ(AttributesRewritten(logs[0]).front(),
            "Készülék......: =J01+J01/Sorkapocs-F1   Típus......: REF615; Adat......: 1 A; 110 V DC; 50/51");
  EXPECT_EQ(AttributesRewritten(logs[1]), std::vector<std::string>{}) << logs[1];
  EXPECT_EQ(AttributesRewritten(logs[2]), std::vector<std::string>{}) << logs[2];
  // The cable check finds the core names of the field's two cables, 1, 2, ..., other
  // than their catalogue types' and takes the catalogue's in the first run; the later
  // runs find them the catalogue's.
  const std::string cableFinding = "HIBA  :[ 683]: A kábel adatai eltérnek a kábel adatbázistól!";
  EXPECT_EQ(Count(logs[0], cableFinding), 2u) << logs[0];
  for (const char* line : {"Kábel......: [-W1] 1.", "->   4.ér.......: '4' -> 'PE'", "Kábel......: [-W2] 2.",
                           "->   7.ér.......: '7' -> 'PE'"})
    EXPECT_NE(logs[0].find(line), std::string::npos) << line << "\n" << logs[0];
  EXPECT_EQ(Count(logs[0], "               Javítva."), 2u) << logs[0];
  EXPECT_EQ(Count(logs[1], cableFinding), 0u) << logs[1];
  EXPECT_EQ(Count(logs[2], cableFinding), 0u) << logs[2];
  EXPECT_FALSE(fs::exists(install.root() / "Kabelok.1")) << "a cable file made outside the field's folder";

  const std::string planted = "HIBA  :[ 769]: Az áramúti vezeték nem a saját rétegén áll!";
  EXPECT_EQ(Count(logs[0], planted), 1u) << logs[0];
  EXPECT_EQ(logs[0].find(" --- Javítva."), std::string::npos) << logs[0];
  EXPECT_EQ(Count(logs[1], planted), 1u) << logs[1];
  EXPECT_EQ(Count(logs[1], " --- Javítva."), 1u) << logs[1];

  // The move mends the planted wire and nothing else: the run with it finds what the
  // checks alone found but the cables they refreshed, and the field check afterwards
  // finds all of that but the wire.
  std::multiset<std::string> before = Findings(logs[0]);
  size_t refreshed = 0;
  for (auto at = before.begin(); at != before.end();)
    at = at->rfind(cableFinding, 0) == 0 ? (++refreshed, before.erase(at)) : std::next(at);
  EXPECT_EQ(refreshed, 2u);
  EXPECT_EQ(Findings(logs[1]), before) << logs[1];
  for (auto at = before.begin(); at != before.end();) at = at->rfind(planted, 0) == 0 ? before.erase(at) : std::next(at);
  EXPECT_EQ(Findings(logs[2]), before) << logs[2];
  EXPECT_EQ(Count(logs[2], "HIBA"), before.size()) << logs[2];
  char count[64];
  std::snprintf(count, sizeof count, "Talált hibák száma: %3zu.", before.size());
  EXPECT_NE(logs[2].find(count), std::string::npos) << count << "\n" << logs[2];
  std::snprintf(count, sizeof count, "Talált hibák száma: %3zu.", before.size() + 1 + refreshed);
  EXPECT_NE(logs[0].find(count), std::string::npos) << count << "\n" << logs[0];
  for (const std::string& log : logs) ExpectCountAndSummaryOfTheErrorLines(log);
}

// The steps that start a plan analysis from the application box: `boxAnswer`, the
// answer to the check dialog the run opens (whole lines), then the module's close box of
// dialog `closeDialog` where one comes (empty: none), then the plan named `plan` in 1707
// with dialog button `run` and the box's `button`, and the wait for its end.
std::string PlanAnalysisBoxSteps(const std::string& boxAnswer, const char* closeDialog, const std::string& plan,
                                 int run, int button) {
  std::string steps = boxAnswer;
  if (closeDialog[0]) steps += std::string("answer dialog ") + closeDialog + " shows 2 \"Bezárás\" click 2\n";
  return steps + "answer dialog ApplDialogBox set 1707 \"" + plan + "\" click " + std::to_string(run) +
         " click " + std::to_string(button) + "\ncommand 32103\nwait idle\n";
}

// The field check (1819) of =J01 with the stored check choice, its log named `log`.
std::string FieldCheckScript(const Installation& install, const char* log) {
  return SampleProjectStepsScript(install, std::string(log) + ".script",
                                  PlanAnalysisBoxSteps("", "Diradar", log, 1819, 1),
                                  "answer box \"Menti\" no\n");
}

// What the installation's qualified symbol database `file` (of TarvoWin32\Data) is made
// to say of itself and what a database or a field records of the symbol databases it was
// made with: the installed one's version is its data sheet's version number; the record
// (18 bytes: "V10.0", then the circuit, single-line and optical versions) is written into
// `segment` of `element` of level 0 of the unit file `path`. The installed version, 0 when
// it could not be read.
int32_t SymbolVersionsPlanted(const Installation& install, const char* file, const char* path, int element, int segment,
                              int kind, int32_t above) {
  constexpr int unit = 40;
  int32_t installed = 0;
  EXPECT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  EXPECT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  if (DataBaseUnitOpen(unit, (std::string("C:\\TarvoWin32\\Data\\") + file).c_str(), 0) >= 0) {
    const std::vector<char> sheet = SegmentBytes(unit, 0, 1, 8);
    DataBaseUnitClose(unit);
    if (sheet.size() == 1161u) std::memcpy(&installed, sheet.data() + 850, 4);
  }
  EXPECT_GT(installed, 0) << file;
  if (installed > 0 && DataBaseUnitOpen(unit, path, 1) >= 0) {
    char record[18] = "V10.0";
    int32_t versions[3] = {0, 0, 0};
    versions[kind] = installed + above;
    std::memcpy(record + 6, versions, sizeof versions);
    int count = 0, lengths[64] = {};
    if (DataBaseGetSegmens(unit, 0, element, &count, lengths, 64) != 0 || count < segment) {
      EXPECT_EQ(DataBaseSetSegmens(unit, 0, element, segment), 0);
    }
    EXPECT_EQ(DataBaseSegmensWrite(unit, 0, element, segment, record, sizeof record), 0) << path;
    DataBaseUnitClose(unit);
  }
  EXPECT_EQ(DataBaseStop(), 0);
  return installed;
}

// The field check of `script` (its log `name`) on what SymbolVersionsPlanted left, with
// the record two versions above the installed one: the log has `finding` once and its
// version line once, `before` the installed version and `between` it and the record's,
// and the run's count and summary agree with its error lines.
void NewerVersionReported(const Installation& install, const std::string& script, const std::string& name,
                          const std::string& finding, int32_t installed, const std::string& before,
                          const std::string& between) {
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(UnexpectedBoxes(run.log), "") << run.log;
  const std::string log = RunLog(install, name);
  EXPECT_EQ(Count(log, finding), 1u) << log;
  const std::string line = before + std::to_string(installed) + between + std::to_string(installed + 2) + ".";
  EXPECT_EQ(Count(log, line), 1u) << line << "\n" << log;
  ExpectCountAndSummaryOfTheErrorLines(log);
}

// The sample's terminal type comes from the maker's terminal database (Weidmuller). That
// database is made to say it was made with a newer optical symbol database than the one
// installed (its record of the symbol databases it was made with, segment 12 of its head
// element), and the optical analysis is switched on: the field check's terminal database
// check names the maker's database with its data-sheet description, as the database's
// maker wrote them, and gives both versions.
TEST(EquipmentChecks, AMakerDatabaseMadeWithANewerSymbolDatabaseIsNamedWithItsDescription) {
  Installation install("VolmarkMain");
  const std::string script = FieldCheckScript(install, "Gyartoi");
  const int32_t installed = SymbolVersionsPlanted(install, "Tarvo-Standard-Optical.Msf",
                                                  "C:\\TarvoWin32\\Data\\Weidmuller-Sorkapoc.Msf", 1, 12, 2, 2);
  if (HasFailure()) return;
  const fs::path settingsFile = install.root() / "TarvoWin32/Projects/Mintaprojekt.All/Mintaprojekt.Sta";
  std::string settings = FileText(settingsFile);
  ASSERT_GE(settings.size(), 9254u);
  const int32_t on = 1;
  std::memcpy(settings.data() + 9250, &on, 4);
  std::ofstream(settingsFile, std::ios::binary | std::ios::trunc) << settings;

  NewerVersionReported(install, script, "Gyartoi", "HIBA  :[ 827]: ", installed,
                       "  'Minősített optikai' adatbázis verzió: ", " <--> Az adatbázis készítéskor a verzió: ");
  if (HasFailure()) return;
  // A detail line's text ends at a blank and the log's field mark (0x10) before its finding's number.
  const std::string log = RunLog(install, "Gyartoi");
  EXPECT_NE(log.find("  'Gyártói' adatbázis: Weidmuller :Weidmuller sorkapocs katalógus \x10"), std::string::npos)
      << log;
}

// The field's plans say they were made with a newer qualified circuit symbol database
// than the one installed (the record of the symbol databases in use, segment 1 of
// element 14 of the field database's level 0): the field check's database phase reports
// it once, with the installed version and the plans' version.
TEST(EquipmentChecks, PlansMadeWithANewerSymbolDatabaseAreReported) {
  Installation install("VolmarkMain");
  const std::string script = FieldCheckScript(install, "Szimbolum");
  const int32_t installed =
      SymbolVersionsPlanted(install, "Tarvo-Standard-Rezevovo.Msf",
                            "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat", 14, 1, 0, 2);
  if (HasFailure()) return;
  NewerVersionReported(install, script, "Szimbolum", "HIBA  :[ 826]: ", installed,
                       "'Minősített áramutas szimbólum' adatbázis verzió: ", " <--> Mező tervezésben a verzió: ");
}

// The same default checks on the sample without its terminal catalogue: the terminal
// database check cannot open it, and the database manager says so in each log with its
// own code. That line is written, but the run's count and its summary stay those of the
// error lines the module wrote.
TEST(EquipmentChecks, ADatabaseThatDoesNotOpenIsWrittenInTheLogButNotCountedAsAnError) {
  Installation install("VolmarkMain");
  const std::string script = SampleProjectStepsScript(
      install, "equipment_default_checks.script",
      Fixture("check_layers_named.script") + Fixture("check_planted_wire.script") + Fixture("check_default_runs.script"),
      "answer box \"Menti\" no\n");
  ASSERT_TRUE(fs::remove(install.root() / "TarvoWin32/Projects/Mintaprojekt.All/Sorkapoc.Msf"));
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(UnexpectedBoxes(run.log), "") << run.log;
  for (const char* name : {"Alapellenorzes1", "Alapellenorzes2", "Alapellenorzes3"}) {
    const std::string log = RunLog(install, name);
    EXPECT_NE(log.find("   -Sorkapocs adatbázis ellenőrzése"), std::string::npos) << log;
    EXPECT_EQ(Count(log, "HIBA  :[ -10]: "), 1u) << log;
    EXPECT_NE(log.find("Sorkapoc.Msf"), std::string::npos) << log;
    EXPECT_EQ(Count(log, "[ -10]: "), 1u) << log;   // its error line only, not in the summary
    ExpectCountAndSummaryOfTheErrorLines(log);
  }
}

}  // namespace

namespace {

constexpr int kUnit = 40;

// The terminal cells of =J01's circuit pages (a logical page of 80 x 50 cells: the
// flag plane's bit 0x10000 without bit 0) with their content words, by page and cell.
std::map<std::pair<int, int>, uint32_t> TerminalCells(const Installation& install, const char* folder) {
  std::map<std::pair<int, int>, uint32_t> cells;
  EXPECT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  EXPECT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  const std::string path = std::string("C:\\TarvoWin32\\") + folder + "\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat";
  if (DataBaseUnitOpen(kUnit, path.c_str(), 0) >= 0) {
    for (int page = 1; page <= 3; ++page) {
      const std::vector<char> flags = SegmentBytes(kUnit, 4, page, 1), content = SegmentBytes(kUnit, 4, page, 3);
      if (flags.size() < 16000 || content.size() < 16000) continue;
      for (int cell = 0; cell < 4000; ++cell) {
        uint32_t f = 0, c = 0;
        std::memcpy(&f, &flags[4 * cell], 4);
        std::memcpy(&c, &content[4 * cell], 4);
        if ((f & 0x10000u) && !(f & 1u)) cells[{page, cell}] = c;
      }
    }
    DataBaseUnitClose(kUnit);
  }
  EXPECT_EQ(DataBaseStop(), 0);
  return cells;
}

// What the device reference phase recorded for the device of apparatus number `device`
// in the field's apparatus points file: the connection slots that are in use whose far
// end is a device connection point (kind 2), as "name:point".
std::set<std::string> DevicePointReferences(const Installation& install, int device) {
  std::set<std::string> references;
  EXPECT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  EXPECT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  if (DataBaseUnitOpen(kUnit, "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__1\\Aparat.Inf", 0) >= 0) {
    const std::vector<char> entries = SegmentBytes(kUnit, 3, device, 1);
    if (entries.size() >= 6 && std::string(entries.data(), 5) == "V8.50") {
      for (size_t at = 6; at + 72 <= entries.size(); at += 72)
        for (size_t k = 0; k < 2; ++k)
          if (static_cast<uint8_t>(entries[at + k]) == 2)
            references.insert(std::string(&entries[at + 20 + 17 * k], strnlen(&entries[at + 20 + 17 * k], 17)) + ":" +
                              std::string(&entries[at + 54 + 9 * k], strnlen(&entries[at + 54 + 9 * k], 9)));
    } else {
      references.insert("no V8.50 points of device " + std::to_string(device));
    }
    DataBaseUnitClose(kUnit);
  }
  EXPECT_EQ(DataBaseStop(), 0);
  return references;
}

// What python's dbfread reads in a dBASE list (code page 852): the record count, then a
// line per record with the columns joined by '|'.
std::string DbfRows(const fs::path& file, const std::string& columns) {
  return SampleJobCommandOutput(
      "/usr/bin/python3 -c \"import dbfread, sys\n"
      "t = dbfread.DBF(sys.argv[1], encoding='cp852', char_decode_errors='strict')\n"
      "print(len(t))\n"
      "for r in t: print('|'.join(str(r[c]) for c in sys.argv[2].split(',')))\n\" '" +
      file.string() + "' " + columns + " 2>&1");
}

TEST(EquipmentChecks, TheFixingSearchesAndEquipmentPhasesOfAFieldLeaveTheirProductsAsTheRulesGiveThem) {
  Installation install("VolmarkMain");
  const std::string script = SampleProjectStepsScript(install, "equipment_phases.script",
                                                      Fixture("equipment_phases.script"), "answer box \"Menti\" no\n");
  const std::map<std::pair<int, int>, uint32_t> shipped = TerminalCells(install, "Projects");
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(UnexpectedBoxes(run.log), "") << run.log;
  for (const char* fault : {"Segbase ERROR", "LoadLibrary ERROR", "nem érhető el", "ebben a változatban"})
    EXPECT_EQ(run.log.find(fault), std::string::npos) << fault << run.log;
  for (const char* dialog : {"[dialog] RogzitesBox ", "[dialog] ListaDialogBox ", "[dialog] MultiFieldBox "})
    EXPECT_EQ(LogCount(run.log, dialog), 1u) << dialog << run.log;

  // The fixing: the job's log, and every terminal of the field's pages that had a number
  // keeps it and is fixed now (bit 1 of its content word; the number in bits 8-17).
  const std::string fixing = RunLog(install, "Rogzites");
  EXPECT_NE(fixing.find("Szerelési bekötések rögzítése."), std::string::npos) << fixing;
  EXPECT_NE(fixing.find("Talált hibák száma:  0."), std::string::npos) << fixing;
  const std::map<std::pair<int, int>, uint32_t> after = TerminalCells(install, "Projects");
  size_t numbered = 0;
  for (const auto& [cell, content] : shipped) {
    const uint32_t number = (content >> 8) & 0x3FFu;
    if (number == 0) continue;
    ++numbered;
    EXPECT_EQ(content & 0x2u, 0u) << "shipped unfixed: page " << cell.first << " cell " << cell.second;
    ASSERT_EQ(after.count(cell), 1u);
    EXPECT_EQ((after.at(cell) >> 8) & 0x3FFu, number) << "page " << cell.first << " cell " << cell.second;
    EXPECT_EQ(after.at(cell) & 0x2u, 0x2u) << "page " << cell.first << " cell " << cell.second;
  }
  EXPECT_EQ(numbered, 17u) << "X1's ten terminals and X2's seven";

  // The plan searches: the place list kept, the unused bus wires and terminal types
  // removed, each under its heading; the bus wire drawn on the page is in use and stays.
  const std::string searches = RunLog(install, "Kereses");
  for (const char* line : {"Szerelésihely lista karbantartása:...", "Nem használt körvezetékek törlése:",
                           "Nem használt sorkapocs típusok törlése:"})
    EXPECT_NE(searches.find(line), std::string::npos) << line << "\n" << searches;
  EXPECT_EQ(searches.find("Törölt körvezeték"), std::string::npos) << searches;

  // The analysis on =J01 alone: its phases with the screw connection points among them.
  const fs::path project = install.root() / "TarvoWin32/Projects/Mintaprojekt.All";
  const std::string analysis = cp1250::ToUtf8(FileText(project / "Elemzes.txt"));
  for (const char* phase : {"Csavaros kötéspont elemek kigyűjtése", "Sorkapocs elemzés.", "Készülék referencia elemzés.",
                            "Készülék szerelésihelyre gyűjtése.", "dBase listák generálása."})
    EXPECT_NE(analysis.find(phase), std::string::npos) << phase << "\n" << analysis;
  EXPECT_EQ(analysis.find("Mező:.. =T01"), std::string::npos) << analysis;
  EXPECT_EQ(analysis.find("Az elemzés megszakadt"), std::string::npos) << analysis;

  // The device references: what the wires leaving each device point reach, read from the
  // field's apparatus points file: the push button S1 and the lamps H1 and H2 reach the
  // breaker Q1's auxiliary contacts, the voltage transformer T15 and its miniature
  // breaker F15 reach each other's points.
  const struct {
    int device;  // apparatus number in =J01's sign lists
    std::set<std::string> reached;
  } kReferences[] = {{6, {"Q1:13"}},
                     {8, {"Q1:24"}},
                     {9, {"Q1:32"}},
                     {10, {"F15:1", "F15:3", "F15:5"}},
                     {11, {"T15:1a", "T15:2a", "T15:3a"}}};
  for (const auto& r : kReferences) EXPECT_EQ(DevicePointReferences(install, r.device), r.reached) << r.device;

  // The screw connection points: the file starts with its identification text; the
  // field's terminal cells carry terminal symbol 2 (bits 3-7 of their content word) and
  // its junction cells none, so no cell is a screw connection point (symbol 1) and no
  // record follows.
  const std::string screws = FileText(project / "MEZO__1/FitConnect.Inf");
  EXPECT_EQ(screws, std::string("TarvoCAD_VOLMARK Windows V8.00 FitConnect:", 43));

  // The bus wire segments: the drawn bus wire is one horizontal segment of the field's
  // first bus wire on the field's second circuit page, cells 30-41 of row 10, with no
  // connection under it; the cells mark no place, so it is the first place's (index 0).
  const std::string busWires = FileText(project / "MEZO__1/BusWire.Inf");
  const std::string identification = "TarvoCAD_VOLMARK Windows 7 V9.04 BusWires Placing:";
  ASSERT_EQ(busWires.size(), identification.size() + 1 + 21) << busWires.size();
  EXPECT_EQ(busWires.compare(0, identification.size() + 1, identification.c_str(), identification.size() + 1), 0);
  const std::string pair = busWires.substr(identification.size() + 1);
  int16_t segment[3] = {};
  std::memcpy(segment, pair.data(), sizeof segment);
  EXPECT_EQ(segment[0], 2);  // page
  EXPECT_EQ(segment[1], 0);  // place number - 1
  EXPECT_EQ(segment[2], 0);  // potential index
  std::vector<int> cells;
  for (size_t at = 6; at < 12; ++at) cells.push_back(static_cast<uint8_t>(pair[at]));
  EXPECT_EQ(cells, (std::vector<int>{0, 30, 42, 10, 10, 255})) << "rail, columns, rows, first pair";
  EXPECT_EQ(pair.substr(12), std::string(9, '\0'));

  // The terminal strips of the field's dBASE list after the ordering, checks and
  // optimisation: on each rail the terminals in the order of their fixed numbers, then
  // the reserve terminals the type adds.
  auto strip = [](const char* rail, int railNumber, int count) {
    std::string rows;
    for (int i = 1; i <= count + 5; ++i)
      rows += std::string("=J01|") + rail + "|" + std::to_string(i) + "|" + (i > count ? "Tartalék sorkapocs" : "") +
              "|WDU 4|" + std::to_string(railNumber) + "\n";
    return rows;
  };
  EXPECT_EQ(DbfRows(project / "MEZO__1/Sorkapocs.Dbf", "MEZOSZAM,TERVJEL,SORSZAM,NEV,TIPUS,LECSORSZAM"),
            "27\n" + strip("Sorkapocs", 1, 10) + strip("X2", 4, 7));
}

}  // namespace

namespace {

// ---- The checks of the multi-field check box that the sample trips nowhere by itself

constexpr char kSampleFieldUnit[] = "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat";
constexpr int kPlaneBytes = 16000;

uint32_t CellWord(const std::vector<char>& plane, int cell) {
  uint32_t word = 0;
  std::memcpy(&word, &plane[4 * cell], 4);
  return word;
}
void CellWordSet(std::vector<char>& plane, int cell, uint32_t word) { std::memcpy(&plane[4 * cell], &word, 4); }

// One fault for each of those checks, planted in =J01 after the designer named the
// layers the element checks expect (check_layers_named.script) and drew a wire of the
// second wire type on layer 3 of its third circuit page (check_wire_on_layer3.script):
// - the push button S1 (device 6) has lost its main symbol;
// - the first circuit page's grid (logical page 1) holds, in cells nothing else uses, a
//   symbol origin of the project's symbol 1 that belongs to no device (column 70, row
//   47) and a three-cell run of bus wire 100, which the field does not define (columns
//   60-62 of row 48); its first terminal of the strip's type (code 2) has the code of
//   type 29, which the field does not use;
// - the field's wire type list holds its first type only, so the wire's type is gone;
// - the project's circuit title block, which the third page takes its layers from,
//   has lost the name of layer 3, as an older title block of the project has it.
void CheckFaultsPlanted(const Installation& install) {
  ASSERT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  ASSERT_GE(DataBaseUnitOpen(kUnit, kSampleFieldUnit, 1), 0);
  std::vector<char> device = SegmentBytes(kUnit, 3, 6, 1);
  ASSERT_GE(device.size(), 43u);
  const int16_t noMainSymbol = 0;
  std::memcpy(device.data() + 41, &noMainSymbol, 2);
  ASSERT_EQ(DataBaseSegmensWrite(kUnit, 3, 6, 1, device.data(), static_cast<int>(device.size())), 0);

  const std::vector<char> busWires = SegmentBytes(kUnit, 0, 3, 1), terminalTypes = SegmentBytes(kUnit, 0, 3, 2);
  ASSERT_EQ(busWires.size(), 13240u);
  ASSERT_EQ(busWires[1765 + 99], 0) << "bus wire 100 has an order number";
  ASSERT_EQ(terminalTypes.size(), 5466u);
  ASSERT_EQ(terminalTypes[6 + 29], 0) << "terminal type 29 is in use";
  std::vector<char> flags = SegmentBytes(kUnit, 4, 1, 1), links = SegmentBytes(kUnit, 4, 1, 2),
                    content = SegmentBytes(kUnit, 4, 1, 3);
  ASSERT_EQ(flags.size(), size_t{kPlaneBytes});
  ASSERT_EQ(links.size(), size_t{kPlaneBytes});
  ASSERT_EQ(content.size(), size_t{kPlaneBytes});
  const int lone = 47 * 80 + 70;
  ASSERT_EQ(CellWord(flags, lone) | CellWord(links, lone) | CellWord(content, lone), 0u);
  CellWordSet(flags, lone, 0x1u | 0x20000u);
  CellWordSet(content, lone, 1u << 9);
  for (int cell = 48 * 80 + 60; cell <= 48 * 80 + 62; ++cell) {
    ASSERT_EQ(CellWord(flags, cell) | CellWord(links, cell) | CellWord(content, cell), 0u);
    CellWordSet(links, cell, 0x2u | 0x10u | (100u << 8));
  }
  int terminal = 0;
  while (terminal < 4000 && !((CellWord(flags, terminal) & 0x10001u) == 0x10000u &&
                              ((CellWord(content, terminal) >> 3) & 31u) == 2))
    ++terminal;
  ASSERT_LT(terminal, 4000);
  CellWordSet(content, terminal, (CellWord(content, terminal) & ~0xF8u) | (31u << 3));
  for (int plane = 1; plane <= 3; ++plane) {
    std::vector<char>& bytes = plane == 1 ? flags : plane == 2 ? links : content;
    ASSERT_EQ(DataBaseSegmensWrite(kUnit, 4, 1, plane, bytes.data(), kPlaneBytes), 0);
  }

  std::vector<char> wireTypes = SegmentBytes(kUnit, 0, 3, 3);
  ASSERT_EQ(wireTypes.size(), 7u + 2 * 177);
  const int16_t firstOnly = 1;
  std::memcpy(wireTypes.data() + 5, &firstOnly, 2);
  wireTypes.resize(7 + 177);
  ASSERT_EQ(DataBaseSegmensWrite(kUnit, 0, 3, 3, wireTypes.data(), static_cast<int>(wireTypes.size())), 0);
  DataBaseUnitClose(kUnit);
  EXPECT_EQ(DataBaseStop(), 0);

  const fs::path titleBlock = install.root() / "TarvoWin32/Projects/Mintaprojekt.All/Aram_2.Emb";
  std::string bytes = FileText(titleBlock);
  const std::string name = cp1250::FromUtf8("Generált elemek");
  const size_t at = bytes.find(name);
  ASSERT_NE(at, std::string::npos);
  bytes.replace(at, name.size(), std::string(name.size(), '\0'));
  std::ofstream(titleBlock, std::ios::binary | std::ios::trunc) << bytes;
}

// The message codes of a log's error lines, in their order.
std::vector<int> FindingCodes(const std::string& log) {
  std::vector<int> codes;
  for (const std::string& line : LogLines(log))
    if (line.rfind("HIBA  :[", 0) == 0) codes.push_back(std::atoi(line.c_str() + 8));
  return codes;
}

struct CheckOption {
  const char* name;
  // The designer's clicks in the box after taking its default checks off.
  const char* clicks;
  uint32_t word;                       // the check selection the box stores
  std::vector<int> findings;           // what the run finds of the planted faults
  std::vector<const char*> texts;      // lines of the run's log
  int32_t wireLayer;                   // the planted wire's layer after the run
  int32_t layerA = 0, layerB = 0;      // the target layers the box stores
  bool layerHelp = false;              // the help of the layer fixes was shown
};

void PrintTo(const CheckOption& option, std::ostream* out) { *out << option.name; }

const CheckOption kCheckOptions[] = {
    {"DevicesWithoutMainSymbol", "click 32102", 0x2, {750},
     {"   -Fő szimbólum nélküli készülékek listája", "Készülék......: +J01/Sorkapocs - S1",
      "-Szimbólum: 'Nyomógomb, záró' (4.) [1.]"}, 3},
    {"SymbolsWithoutDevice", "click 32103", 0x4, {751},
     {"   -Készülék nélküli szimbólumok ellenőrzése", "-Szimbólum: 'Záróérintkező' (1.)",
      ";1;1;0;1;350.00;10.00"},
     3},
    // One finding for the run, not one per cell.
    {"UndefinedBusWires", "click 32104", 0x8, {753},
     {"   -Nem definiált körvezetékek ellenőrzése", ";1;1;0;1;300.00;5.00"}, 3},
    {"UnusedTerminalTypes", "click 32105", 0x10, {752}, {"   -Nem használt sorkapocs típusok ellenőrzése"}, 3},
    {"WiresWithoutWireType", "click 32106", 0x20, {754},
     {"   -Vezetéktípus nélküli vezetékek ellenőrzése", "-Réteg '' (3.)",
      "1. X=  30.75 [mm] Y= 160.00 [mm]"},
     3},
    {"ElementsOnLayer3", "click 32115", 0x4000, {755},
     {"   -A 3. rétegen álló elemek ellenőrzése", "1. X=  30.75 [mm] Y= 160.00 [mm]"}, 3},
    {"ElementsOnLayer3MovedToTheChosenLayer", "click 32115 click 32215 select 32315 3", 0x4000 | 0x1000000, {755},
     {"      -Áthelyezés a saját rétegére", " --- Javítva."}, 7, 7},
    {"ElementsOnLayer3WithoutATargetLayer", "click 32115 click 32215", 0x4000 | 0x1000000, {755, 757},
     {"HIBA  :[ 757]: Az elemet nem lehet áthelyezni: nincs megadva célréteg!"}, 3},
    {"ElementsOnUnnamedLayers", "click 32116", 0x8000, {756},
     {"   -Név nélküli rétegen álló elemek ellenőrzése", "1. X=  30.75 [mm] Y= 160.00 [mm]"}, 3},
    {"ElementsOnUnnamedLayersMovedToTheChosenLayer", "click 32116 click 32216 select 32316 0", 0x8000 | 0x2000000,
     {756}, {"      -Áthelyezés a saját rétegére", " --- Javítva."}, 4, 0, 4},
    // The help of the layer fixes, offered once the move to their layers is chosen.
    {"LayerFixesHelp", "click 32114 click 32214 click 32314", 0x2000 | 0x800000, {769}, {" --- Javítva."}, 7, 0, 0,
     true},
    // Taking the layer-3 check off again takes its move off: only the layer check runs.
    {"ACheckTakenOffTakesItsMoveOff", "click 32114 click 32115 click 32215 select 32315 3 click 32115", 0x2000, {769},
     {"   -Rajzelemek rétegének ellenőrzése"}, 3, 7},
};

class EquipmentCheckOption : public ::testing::TestWithParam<CheckOption> {};

TEST_P(EquipmentCheckOption, RunsTheCheckItChoosesAndNoOther) {
  const CheckOption& option = GetParam();
  Installation install("VolmarkMain");
  const ProgramOutcome planting = install.Run(SampleProjectStepsScript(
      install, "check_options_planted.script",
      Fixture("check_layers_named.script") + Fixture("check_wire_on_layer3.script"), "answer box \"Menti\" no\n"));
  ASSERT_EQ(planting.exitCode, 0) << planting.log;
  CheckFaultsPlanted(install);
  if (HasFatalFailure()) return;

  const fs::path script = install.work() / "check_option.script";
  std::ofstream(script, std::ios::binary | std::ios::trunc)
      << "answer box \"Menti\" no\n"
      << SampleProjectOpenSteps()
      << PlanAnalysisBoxSteps(std::string("answer dialog MultiCheckBox select 1819 0 click 32101 click 32107 "
                                          "click 32108 click 32109 click 32110 ") +
                                  option.clicks + " click 1\n",
                              "Diradar_M", "Valasztott", 2027, 1);
  const ProgramOutcome run = install.Run(script.string());
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(UnexpectedBoxes(run.log), "") << run.log;
  for (const char* fault : {"Segbase ERROR", "LoadLibrary ERROR", "nem érhető el", "ebben a változatban"})
    EXPECT_EQ(run.log.find(fault), std::string::npos) << fault << run.log;
  EXPECT_EQ(LogCount(run.log, "[dialog] Diradar_M "), 1u) << run.log;
  EXPECT_EQ(LogCount(run.log, "[shell] help C:\\TarvoWin32\\Help\\Analyze.chm 15 107\n"), option.layerHelp ? 1u : 0u)
      << run.log;

  const std::string log = RunLog(install, "Valasztott");
  EXPECT_EQ(FindingCodes(log), option.findings) << log;
  for (const char* text : option.texts) EXPECT_NE(log.find(text), std::string::npos) << text << "\n" << log;
  const bool fixChosen = (option.word & 0x3800000u) != 0;
  EXPECT_EQ(log.find("Áthelyezés a saját rétegére") != std::string::npos, fixChosen) << log;
  ExpectCountAndSummaryOfTheErrorLines(log);

  const std::string settings = FileText(install.root() / "TarvoWin32/Projects/Mintaprojekt.All/Mintaprojekt.Sta");
  ASSERT_GE(settings.size(), 6642u);
  int32_t stored[3] = {};
  std::memcpy(stored, settings.data() + 6630, sizeof stored);
  EXPECT_EQ(static_cast<uint32_t>(stored[0]), option.word);
  EXPECT_EQ(stored[1], option.layerA);
  EXPECT_EQ(stored[2], option.layerB);

  const std::vector<SavedRecord> wires =
      CircuitWires(install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1/Aram_2.Grf");
  ASSERT_EQ(wires.size(), 1u);
  EXPECT_EQ(wires[0].layer, option.wireLayer);
}

// ---- The field marks of the check box (MultiCheckBox): its three buttons and the row
// click choose the fields the checks run on, and the box keeps the marks.

struct FieldMarksCase {
  const char* name;
  const char* clicks;
  std::vector<int> marks;  // of the sample's three fields, as the box stores them
};
void PrintTo(const FieldMarksCase& c, std::ostream* out) { *out << c.name; }

const FieldMarksCase kFieldMarksCases[] = {
    {"SecondFieldClickedAfterUnmarkingAll", "click 2063 select 1819 1", {0, 1, 0}},
    {"UnmarkedFieldsInverted", "click 2063 click 2062", {1, 1, 1}},
    {"FirstFieldTakenOffAfterMarkingAll", "click 2063 click 2061 select 1819 0", {0, 1, 1}},
    {"InvertedAgain", "click 2063 select 1819 2 click 2062", {1, 1, 0}},
};

class EquipmentCheckFieldMarks : public ::testing::TestWithParam<FieldMarksCase> {};

TEST_P(EquipmentCheckFieldMarks, TheChecksRunOnTheMarkedFields) {
  const FieldMarksCase& c = GetParam();
  Installation install("VolmarkMain");
  const std::string script = SampleProjectStepsScript(
      install, "check_field_marks.script",
      PlanAnalysisBoxSteps(std::string("answer dialog MultiCheckBox ") + c.clicks + " click 1\n", "Diradar_M",
                           "Valasztott", 2027, 1),
      "answer box \"Menti\" no\n");
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(UnexpectedBoxes(run.log), "") << run.log;
  for (const char* fault : {"Segbase ERROR", "LoadLibrary ERROR", "nem érhető el", "Nincs"})
    EXPECT_EQ(run.log.find(fault), std::string::npos) << fault << run.log;
  EXPECT_EQ(LogCount(run.log, "[dialog] MultiCheckBox "), 1u) << run.log;
  const std::string settings = FileText(install.root() / "TarvoWin32/Projects/Mintaprojekt.All/Mintaprojekt.Sta");
  ASSERT_GE(settings.size(), 6646u + 255u);
  std::vector<int> stored;
  for (int f = 0; f < 3; ++f) stored.push_back(static_cast<uint8_t>(settings[6646 + f]));
  EXPECT_EQ(stored, c.marks);
  // The run's log opens a section for each field it checks.
  const std::string log = RunLog(install, "Valasztott");
  EXPECT_EQ(Count(log, "                    Mező:..... ="), static_cast<size_t>(std::count(c.marks.begin(), c.marks.end(), 1)))
      << log;
  EXPECT_EQ(log.find("                    Mező:..... =J01") != std::string::npos, c.marks[0] == 1) << log;
  EXPECT_EQ(log.find("                    Mező:..... =T01") != std::string::npos, c.marks[1] == 1) << log;
}

INSTANTIATE_TEST_SUITE_P(Box, EquipmentCheckFieldMarks, ::testing::ValuesIn(kFieldMarksCases),
                         [](const ::testing::TestParamInfo<FieldMarksCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(Box, EquipmentCheckOption, ::testing::ValuesIn(kCheckOptions),
                         [](const ::testing::TestParamInfo<CheckOption>& info) { return info.param.name; });

}  // namespace

namespace {

// ---- The tasks of the fixing box (1820), each chosen alone

// The terminals the fixing tasks change differently: X1:5 (page 1, column 22, row 6) and
// X1:6 (page 1, column 22, row 19) of the second circuit page, X2:1 (page 2, column 6,
// row 17) of the third.
const std::pair<int, int> kX1Terminal5{1, 6 * 80 + 22}, kX1Terminal6{1, 19 * 80 + 22}, kX2Terminal1{2, 17 * 80 + 6};
constexpr uint32_t kProtected = 0x1, kFixed = 0x2, kNumberBits = 0x3FF00;

// What a cable's entry of the field's cable file holds for the fixing: its index entry
// (25 bytes at 41 + 25k) and the states of the cores its record has.
struct CableFixState {
  int32_t offset = 0;
  int16_t place1 = 0, rail1 = 0, place2 = 0, rail2 = 0, signFixed = 0, sign = 0, spare22 = 0;
  uint8_t fixed = 0;
  std::vector<int> coreStates;
  bool operator==(const CableFixState&) const = default;
};

// The sample field's two cables, from its cable file "Kabelok.1" as it lies on the disk.
std::vector<CableFixState> CableFixStates(const fs::path& file) {
  const std::string bytes = FileText(file);
  std::vector<CableFixState> cables;
  for (size_t k = 0; k < 2 && 41 + 25 * (k + 1) <= bytes.size(); ++k) {
    const char* e = bytes.data() + 41 + 25 * k;
    CableFixState c;
    std::memcpy(&c.offset, e, 4);
    int16_t words[9];
    std::memcpy(words, e + 4, sizeof words);
    c.place1 = words[0], c.rail1 = words[1], c.place2 = words[2], c.rail2 = words[3];
    c.signFixed = words[7], c.sign = words[8];
    std::memcpy(&c.spare22, e + 22, 2);
    c.fixed = static_cast<uint8_t>(e[24]);
    if (c.offset > 0 && static_cast<size_t>(c.offset) + 77 <= bytes.size()) {
      const int cores = static_cast<uint8_t>(bytes[c.offset + 76]);
      for (int d = 0; d < cores && static_cast<size_t>(c.offset) + 1003 + 100 * (d + 1) <= bytes.size(); ++d)
        if (static_cast<uint8_t>(bytes[c.offset + 1003 + 100 * d]) > 0)
          c.coreStates.push_back(static_cast<uint8_t>(bytes[c.offset + 1003 + 100 * d + 1]));
    }
    cables.push_back(c);
  }
  return cables;
}

void CableFixStatesWrite(const fs::path& file, const std::vector<CableFixState>& cables) {
  std::string bytes = FileText(file);
  for (size_t k = 0; k < cables.size(); ++k) {
    char* e = bytes.data() + 41 + 25 * k;
    const CableFixState& c = cables[k];
    std::memcpy(e + 18, &c.signFixed, 2);
    std::memcpy(e + 20, &c.sign, 2);
    e[24] = static_cast<char>(c.fixed);
    for (int d = 0, present = 0; present < static_cast<int>(c.coreStates.size()); ++d)
      if (static_cast<uint8_t>(bytes[c.offset + 1003 + 100 * d]) > 0)
        bytes[c.offset + 1003 + 100 * d + 1] = static_cast<char>(c.coreStates[present++]);
  }
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// What the fixing finds on =J01, left so by earlier work on the sample: X1:5 and X1:6
// taken off their priority, X1:6 and X2:1 fixed at their numbers; the first cable's
// assignment fixed, its cores fixed, its third mark 5 given and fixed; the second
// cable's third mark 7 given, nothing of it fixed. The other terminals are protected by
// their priority, as the sample draws them.
struct FixingState {
  std::map<std::pair<int, int>, uint32_t> terminals;  // the fixing bits and number of each terminal
  std::vector<CableFixState> cables;
  bool connectionPoints = true;  // the field's terminal connection file is there
};

FixingState FixingStateOf(const Installation& install) {
  FixingState state;
  for (const auto& [cell, content] : TerminalCells(install, "Projects"))
    if (((content >> 3) & 31u) >= 2) state.terminals[cell] = content & (kProtected | kFixed | kNumberBits);
  const fs::path field = install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1";
  state.cables = CableFixStates(field / "Kabelok.1");
  state.connectionPoints = fs::exists(field / "Conection.Inf");
  return state;
}

void FixingStatePlanted(const Installation& install) {
  ASSERT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  ASSERT_GE(DataBaseUnitOpen(kUnit, "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat", 1), 0);
  for (int page = 1; page <= 2; ++page) {
    std::vector<char> content = SegmentBytes(kUnit, 4, page, 3);
    ASSERT_EQ(content.size(), 16000u);
    auto change = [&](const std::pair<int, int>& cell, uint32_t off, uint32_t on) {
      if (cell.first != page) return;
      uint32_t word = 0;
      std::memcpy(&word, &content[4 * cell.second], 4);
      ASSERT_EQ(word & (kProtected | kFixed), kProtected) << "shipped with priority, not fixed";
      word = (word & ~off) | on;
      std::memcpy(&content[4 * cell.second], &word, 4);
    };
    change(kX1Terminal5, kProtected, 0);
    change(kX1Terminal6, kProtected, kFixed);
    change(kX2Terminal1, 0, kFixed);
    ASSERT_EQ(DataBaseSegmensWrite(kUnit, 4, page, 3, content.data(), 16000), 0);
  }
  DataBaseUnitClose(kUnit);
  EXPECT_EQ(DataBaseStop(), 0);
  const fs::path cableFile = install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1/Kabelok.1";
  std::vector<CableFixState> cables = CableFixStates(cableFile);
  ASSERT_EQ(cables.size(), 2u);
  for (const CableFixState& c : cables) {
    ASSERT_GT(c.offset, 0);
    ASSERT_GT(c.place1, 0);
    ASSERT_GT(c.place2, 0);
    ASSERT_FALSE(c.coreStates.empty());
  }
  cables[0].fixed = 1;
  cables[0].sign = cables[0].signFixed = 5;
  for (int& s : cables[0].coreStates) s = 2;
  cables[1].fixed = 0;
  cables[1].sign = 7;
  cables[1].signFixed = 0;
  for (int& s : cables[1].coreStates) s = 0;
  CableFixStatesWrite(cableFile, cables);
}

// The box's task words as the project's settings keep them (int32 at 149 fix terminals,
// 153 release terminals, 157 fix cables, 161 release cables, 165 delete terminal numbers,
// 169 delete cable assignments; the cable words by bits 1 assignment, 2 cores, 4 third
// mark).
using TaskWords = std::array<int32_t, 6>;

TaskWords StoredTaskWords(const Installation& install) {
  const std::string settings = FileText(install.root() / "TarvoWin32/Projects/Mintaprojekt.All/Mintaprojekt.Sta");
  TaskWords words{-1, -1, -1, -1, -1, -1};
  if (settings.size() >= 173)
    for (size_t i = 0; i < words.size(); ++i) std::memcpy(&words[i], settings.data() + 149 + 4 * i, 4);
  return words;
}

struct FixingTask {
  const char* name;
  const char* clicks;  // in the fixing box, to its end
  // What the task changes of the state it found.
  void (*change)(FixingState&);
  TaskWords words;  // the task words the box leaves stored
};

void PrintTo(const FixingTask& task, std::ostream* out) { *out << task.name; }

// What each task does to the state it finds.
void TerminalsReleased(FixingState& s) {
  for (auto& [cell, word] : s.terminals) word &= ~kFixed;
}
void FreeNumbersDeleted(FixingState& s) {
  for (auto& [cell, word] : s.terminals)
    if (!(word & (kProtected | kFixed))) word &= ~kNumberBits;
  s.connectionPoints = false;
}
void NumbersProtected(FixingState& s) {
  for (auto& [cell, word] : s.terminals)
    if (word & kNumberBits) word |= kProtected;
}
void AssignmentsFixed(FixingState& s) {
  for (CableFixState& c : s.cables) c.fixed = 1;
}
void AssignmentsReleased(FixingState& s) {
  for (CableFixState& c : s.cables) c.fixed = 0;
}
void CoresFixed(FixingState& s) {
  for (CableFixState& c : s.cables) std::fill(c.coreStates.begin(), c.coreStates.end(), 2);
}
void CoresReleased(FixingState& s) {
  for (CableFixState& c : s.cables) std::fill(c.coreStates.begin(), c.coreStates.end(), 0);
}
void ThirdMarksFixed(FixingState& s) {
  for (CableFixState& c : s.cables) c.signFixed = c.sign;
}
void ThirdMarksReleased(FixingState& s) {
  for (CableFixState& c : s.cables) c.signFixed = 0;
}
// The second cable's assignment, not fixed, goes from the index, which no longer
// reaches its record; the first, fixed, is kept whole.
void FreeAssignmentsDeleted(FixingState& s) { s.cables[1] = CableFixState{}; }
// Released first, the fixed assignment is free too and goes with the other.
void ReleasedAssignmentsDeleted(FixingState& s) {
  for (CableFixState& c : s.cables) c = CableFixState{};
}

constexpr TaskWords kFixCables{0, 0, 1, 0, 0, 0};

const FixingTask kFixingTasks[] = {
    {"ReleaseTerminals", "click 29002 click 1", TerminalsReleased, {0, 1, 0, 0, 0, 0}},
    // The numbers of the terminals neither fixed nor protected go, and with them the
    // terminal connection file.
    {"DeleteTerminalNumbers", "click 29006 click 1", FreeNumbersDeleted, {0, 0, 0, 0, 1, 0}},
    {"ProtectTerminalNumbers", "click 29007 click 1", NumbersProtected, {0, 0, 0, 0, 0, 0}},
    // Deleting the numbers takes their protection off.
    {"DeleteTakesProtectionOff", "click 29007 click 29006 click 1", FreeNumbersDeleted, {0, 0, 0, 0, 1, 0}},
    {"FixCableAssignments", "click 29003 click 1", AssignmentsFixed, kFixCables},
    {"FixCores", "click 29011 click 1", CoresFixed, {0, 0, 2, 0, 0, 0}},
    {"FixThirdCableMarks", "click 29013 click 1", ThirdMarksFixed, {0, 0, 4, 0, 0, 0}},
    {"ReleaseCableAssignments", "click 29004 click 1", AssignmentsReleased, {0, 0, 0, 1, 0, 0}},
    {"ReleaseCores", "click 29012 click 1", CoresReleased, {0, 0, 0, 2, 0, 0}},
    {"ReleaseThirdCableMarks", "click 29014 click 1", ThirdMarksReleased, {0, 0, 0, 4, 0, 0}},
    {"DeleteFreeCableAssignments", "click 29005 click 1", FreeAssignmentsDeleted, {0, 0, 0, 0, 0, 1}},
    {"ReleaseAndDeleteCableAssignments", "click 29004 click 29005 click 1", ReleasedAssignmentsDeleted,
     {0, 0, 0, 1, 0, 1}},
    // The cable tasks that exclude each other, the later choice taking the earlier off:
    // fixing against releasing, fixing against deleting, both ways. Releasing and
    // deleting go together (above).
    {"ReleaseAfterFix", "click 29003 click 29011 click 29004 click 1", AssignmentsReleased, {0, 0, 0, 1, 0, 0}},
    {"FixAfterRelease", "click 29004 click 29014 click 29003 click 1", AssignmentsFixed, kFixCables},
    {"DeleteAfterFix", "click 29003 click 29011 click 29013 click 29005 click 1", FreeAssignmentsDeleted,
     {0, 0, 0, 0, 0, 1}},
    {"FixAfterDelete", "click 29005 click 29003 click 1", AssignmentsFixed, kFixCables},
    // The row buttons and the row click choose the places the tasks work on: both
    // cables run within the field's one place, +J01, the first row.
    {"FirstRowClickedAfterUnmarkingAll", "click 2063 select 10201 0 click 29003 click 1", AssignmentsFixed, kFixCables},
    {"UnmarkedRowsInverted", "click 2063 click 2062 click 29003 click 1", AssignmentsFixed, kFixCables},
    {"AllRowsMarkedAgain", "click 2063 click 2061 click 29003 click 1", AssignmentsFixed, kFixCables},
    // A double click on a row is OK: the box runs without its OK pressed.
    {"RowDoubleClickRuns", "click 29003 dblclick 10201 0", AssignmentsFixed, kFixCables},
};

class EquipmentFixingTask : public ::testing::TestWithParam<FixingTask> {};

TEST_P(EquipmentFixingTask, ChangesWhatItsTaskNamesAndNothingElse) {
  const FixingTask& task = GetParam();
  Installation install("VolmarkMain");
  const std::string script = SampleProjectStepsScript(
      install, "fixing_task.script",
      PlanAnalysisBoxSteps(std::string("answer dialog RogzitesBox ") + task.clicks + "\n", "Diradar", "Rogzites",
                           1820, 2),
      "answer box \"Menti\" no\n");
  FixingStatePlanted(install);
  if (HasFatalFailure()) return;
  FixingState expected = FixingStateOf(install);
  ASSERT_EQ(expected.terminals.size(), 17u) << "X1's ten terminals and X2's seven";
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(UnexpectedBoxes(run.log), "") << run.log;
  for (const char* fault : {"Segbase ERROR", "LoadLibrary ERROR", "nem érhető el", "ebben a változatban"})
    EXPECT_EQ(run.log.find(fault), std::string::npos) << fault << run.log;
  EXPECT_EQ(LogCount(run.log, "[dialog] RogzitesBox "), 1u) << run.log;
  const std::string log = RunLog(install, "Rogzites");
  EXPECT_NE(log.find("Szerelési bekötések rögzítése."), std::string::npos) << log;
  EXPECT_NE(log.find("Talált hibák száma:  0."), std::string::npos) << log;

  task.change(expected);
  const FixingState after = FixingStateOf(install);
  EXPECT_EQ(after.terminals, expected.terminals);
  EXPECT_EQ(after.cables.size(), expected.cables.size());
  for (size_t k = 0; k < after.cables.size() && k < expected.cables.size(); ++k) {
    const CableFixState &a = after.cables[k], &e = expected.cables[k];
    EXPECT_EQ(a.offset > 0, e.offset > 0) << "cable " << k;
    EXPECT_EQ(std::tie(a.place1, a.rail1, a.place2, a.rail2, a.signFixed, a.sign, a.spare22, a.fixed),
              std::tie(e.place1, e.rail1, e.place2, e.rail2, e.signFixed, e.sign, e.spare22, e.fixed))
        << "cable " << k;
    EXPECT_EQ(a.coreStates, e.coreStates) << "cable " << k;
  }
  EXPECT_EQ(after.connectionPoints, expected.connectionPoints);
  EXPECT_EQ(StoredTaskWords(install), task.words);
  // The cable files are the field's: none is made anywhere else.
  EXPECT_FALSE(fs::exists(install.root() / "Kabelok.1"));
}

// ---- The resets of the fitting connection states (the connection wire file)

const char kWireFile[] = "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__1\\ConectPoint.Inf";

// The element number of the field's one mounting place, =J01+J01 (planned).
int32_t PlaceElement(const Installation& install) {
  int32_t element = -1;
  EXPECT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  EXPECT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  if (DataBaseUnitOpen(kUnit, "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat", 0) >= 0) {
    const std::vector<char> places = SegmentBytes(kUnit, 0, 2, 2);
    if (places.size() >= 4722) std::memcpy(&element, places.data(), 4);
    DataBaseUnitClose(kUnit);
  }
  EXPECT_EQ(DataBaseStop(), 0);
  return element;
}

// What the wire file holds of a place: whether its level-1 and level-3 elements have
// their data, and their attribute pairs.
struct PlaceWires {
  bool modified = false, former = false;
  std::pair<int, int> modifiedAttribute{-1, -1}, formerAttribute{-1, -1};
  bool operator==(const PlaceWires&) const = default;
};
void PrintTo(const PlaceWires& w, std::ostream* out) {
  *out << "modified " << w.modified << " (" << w.modifiedAttribute.first << ", " << w.modifiedAttribute.second
       << "), former " << w.former << " (" << w.formerAttribute.first << ", " << w.formerAttribute.second << ")";
}

// The file as earlier runs of the fitting left it: the place's modified connections on
// level 1 and their former places on level 3, each element's attribute 1, 1.
void PlaceWiresPlanted(const Installation& install, int32_t element) {
  ASSERT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  const int16_t sizes[5] = {1, 255, 255, 255, 0};
  ASSERT_EQ(DataBaseUnitNewOpen(kUnit, kWireFile, sizes), 0);
  ASSERT_EQ(DataBaseNameWrite(kUnit, 0, 1, "Conection wire for TarvoCAD VOLMARK V8.4"), 0);
  const char data[16] = "wires of J01";
  const int16_t attribute[2] = {1, 1};
  for (int level : {1, 3}) {
    ASSERT_EQ(DataBaseSetSegmens(kUnit, level, element, 1), 0);
    ASSERT_EQ(DataBaseSegmensWrite(kUnit, level, element, 1, data, sizeof data), 0);
    ASSERT_EQ(DataBaseJellemzoWrite(kUnit, level, element, attribute, 2), 0);
  }
  DataBaseUnitClose(kUnit);
  EXPECT_EQ(DataBaseStop(), 0);
}

PlaceWires PlaceWiresOf(const Installation& install, int32_t element) {
  PlaceWires w;
  EXPECT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  EXPECT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  if (DataBaseUnitOpen(kUnit, kWireFile, 0) >= 0) {
    for (int level : {1, 3}) {
      const bool held = !SegmentBytes(kUnit, level, element, 1).empty();
      int16_t values[2] = {-1, -1};
      DataBaseJellemzoRead(kUnit, level, element, values, 2);
      (level == 1 ? w.modified : w.former) = held;
      (level == 1 ? w.modifiedAttribute : w.formerAttribute) = {values[0], values[1]};
    }
    DataBaseUnitClose(kUnit);
  }
  EXPECT_EQ(DataBaseStop(), 0);
  return w;
}

struct ResetCase {
  const char* name;
  const char* clicks;  // in the fixing box
  PlaceWires after;
  const char* logLine;  // what the log says of the chosen resets
};
void PrintTo(const ResetCase& c, std::ostream* out) { *out << c.name; }

const ResetCase kResetCases[] = {
    {"ModifiedData", "click 32101", {false, true, {0, 0}, {1, 1}}, "     Módosított bekötési adat."},
    {"FormerPlacesAdjustOff", "click 32102", {true, false, {1, 1}, {0, 1}},
     "Bekötések korábbi helyei adat: Adathoz igazítás kapcsoló: KI:"},
    {"FormerPlacesAdjustOn", "click 32102 click 32103", {true, false, {1, 1}, {0, 0}},
     "Bekötések korábbi helyei adat: Adathoz igazítás kapcsoló: BE:"},
    // Unticking the former places reset turns its adjust switch off with its box.
    {"AdjustSwitchGoesWithItsReset", "click 32102 click 32103 click 32102 click 32102", {true, false, {1, 1}, {0, 1}},
     "Bekötések korábbi helyei adat: Adathoz igazítás kapcsoló: KI:"},
    // Both resets on every planned place: the file is made anew, only the former places'
    // attribute written.
    {"BothOnEveryPlannedPlace", "click 32101 click 32102", {false, false, {0, 0}, {0, 1}},
     "Bekötések korábbi helyei adat: Adathoz igazítás kapcsoló: KI:"},
};

class EquipmentFittingReset : public ::testing::TestWithParam<ResetCase> {};

TEST_P(EquipmentFittingReset, ResetsThePlacesConnectionStates) {
  const ResetCase& c = GetParam();
  Installation install("VolmarkMain");
  const std::string script = SampleProjectStepsScript(
      install, "fitting_reset.script",
      PlanAnalysisBoxSteps(std::string("answer dialog RogzitesBox ") + c.clicks + " click 1\n", "Diradar",
                           "Rogzites", 1820, 2),
      "answer box \"Menti\" no\n");
  const int32_t element = PlaceElement(install);
  ASSERT_GT(element, 0);
  PlaceWiresPlanted(install, element);
  if (HasFatalFailure()) return;
  ASSERT_EQ(PlaceWiresOf(install, element), (PlaceWires{true, true, {1, 1}, {1, 1}}));
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(UnexpectedBoxes(run.log), "") << run.log;
  for (const char* fault : {"Segbase ERROR", "LoadLibrary ERROR", "nem érhető el"})
    EXPECT_EQ(run.log.find(fault), std::string::npos) << fault << run.log;
  EXPECT_EQ(PlaceWiresOf(install, element), c.after);
  const std::string log = RunLog(install, "Rogzites");
  EXPECT_NE(log.find(" Szerelésterv bekötések módosított állapot adatainak törlése:"), std::string::npos) << log;
  EXPECT_NE(log.find(c.logLine), std::string::npos) << log;
  EXPECT_NE(log.find("Talált hibák száma:  0."), std::string::npos) << log;
}

// With only a reset chosen and the field's one place not planned, OK asks the designer
// to mark a planned place; "Mégsem" ends the box and nothing runs.
TEST(EquipmentFittingResetBox, AResetWithoutAPlannedPlaceAsksForOne) {
  Installation install("VolmarkMain");
  const std::string script = SampleProjectBoxesScript(
      install, "fitting_reset_unplanned.script",
      PlanAnalysisBoxSteps("answer box \"Menti\" no\n"
                           "answer box \"Nincs végrehajtásra\" cancel\n"
                           "answer dialog RogzitesBox click 32101 click 1\n",
                           "", "Rogzites", 1820, 2));
  ASSERT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  ASSERT_GE(DataBaseUnitOpen(kUnit, "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat", 1), 0);
  std::vector<char> places = SegmentBytes(kUnit, 0, 2, 2);
  ASSERT_GE(places.size(), 4722u);
  const int32_t shown = 0;
  std::memcpy(places.data() + 5, &shown, 4);
  ASSERT_EQ(DataBaseSegmensWrite(kUnit, 0, 2, 2, places.data(), static_cast<int>(places.size())), 0);
  DataBaseUnitClose(kUnit);
  EXPECT_EQ(DataBaseStop(), 0);
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const std::string question =
      "Nincs végrehajtásra kijelölve egyetlen tervezett szereléshely sem!\n[Rendben] Visszalépek és módosítom a "
      "kijelölést.\n[Mégsem] Kilépek, nem csinálok semmit.";
  EXPECT_EQ(UnexpectedBoxes(run.log, {"Új felhasználó", "Nincs végrehajtásra"}), "") << run.log;
  EXPECT_EQ(LogCount(run.log, "Nincs végrehajtásra"), 1u) << run.log;
  EXPECT_NE(run.log.find(question + " -> 2 [icon: stop]"), std::string::npos) << run.log;
  EXPECT_EQ(LogCount(run.log, "[dialog] RogzitesBox "), 1u) << run.log;
  EXPECT_FALSE(fs::exists(install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1/ConectPoint.Inf"))
      << "no reset ran";
}

INSTANTIATE_TEST_SUITE_P(Box, EquipmentFittingReset, ::testing::ValuesIn(kResetCases),
                         [](const ::testing::TestParamInfo<ResetCase>& info) { return info.param.name; });

// The fixing box's list with only its first row marked: the marked row in white on
// blue with its check mark in the last column, the others unmarked.
TEST(EquipmentFixingBox, AMarkedRowShowsItsCheckMark) {
  Installation install("VolmarkMain");
  const std::string script = SampleProjectStepsScript(
      install, "fixing_rows.script",
      PlanAnalysisBoxSteps(
          "answer dialog RogzitesBox click 2063 select 10201 0 save 10201 build/out/fixing_marked_row.png click 2\n", "",
          "Rogzites", 1820, 2),
      "answer box \"Menti\" no\n");
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(UnexpectedBoxes(run.log), "") << run.log;
  EXPECT_EQ(LogCount(run.log, "[dialog] RogzitesBox "), 1u) << run.log;
  ExpectGoldenPng(install.work() / "build/out/fixing_marked_row.png", "fixing_marked_row.png");
}

// A list's column widths as the user's list settings keep them (section `name` of
// UserList.ini, keys Button0-Button5; the place list's is "SetPlaceRogSel"), -1 for a key
// not there.
std::vector<int> PlaceListWidths(const Installation& install, const char* name = "SetPlaceRogSel") {
  std::ifstream in(install.root() / "TarvoWin32/UserSettings/UserList.ini", std::ios::binary);
  std::vector<int> widths(6, -1);
  bool section = false;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line.front() == '[') section = line == std::string("[") + name + "]";
    int column = -1, width = -1;
    if (section && std::sscanf(line.c_str(), "Button%d=%d", &column, &width) == 2 && column >= 0 && column < 6)
      widths[static_cast<size_t>(column)] = width;
  }
  return widths;
}

struct ColumnWidthsCase {
  const char* name;
  const char* actions;  // in the fixing box, before its Cancel
  std::vector<int> stored;
};
void PrintTo(const ColumnWidthsCase& c, std::ostream* out) { *out << c.name; }

const ColumnWidthsCase kColumnWidthsCases[] = {
    // The widths the designer left are the list's when the box opens, and stay.
    {"KeptWithoutTheReset", "", {100, 90, 80, 70, 60, 40}},
    // The system menu's entry 1006 puts the list's own widths back, which the box
    // keeps for the designer when it closes.
    {"ResetFromTheSystemMenu", "sysmenu 1006 ", {48, 68, 208, 66, 50, 30}},
};

class EquipmentFixingBoxColumns : public ::testing::TestWithParam<ColumnWidthsCase> {};

TEST_P(EquipmentFixingBoxColumns, TheSystemMenuResetsTheColumnWidths) {
  const ColumnWidthsCase& c = GetParam();
  Installation install("VolmarkMain");
  const std::string script = SampleProjectStepsScript(
      install, "fixing_columns.script",
      PlanAnalysisBoxSteps(std::string("answer dialog RogzitesBox ") + c.actions + "click 2\n", "", "Rogzites", 1820, 2),
      "answer box \"Menti\" no\n");
  const fs::path ini = install.root() / "TarvoWin32/UserSettings/UserList.ini";
  ASSERT_FALSE(fs::exists(ini)) << "the installation ships no list settings";
  std::ofstream(ini, std::ios::binary) << "[SetPlaceRogSel]\r\nButton0=100\r\nButton1=90\r\nButton2=80\r\n"
                                          "Button3=70\r\nButton4=60\r\nButton5=40\r\n";
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(UnexpectedBoxes(run.log), "") << run.log;
  EXPECT_EQ(LogCount(run.log, "[dialog] RogzitesBox "), 1u) << run.log;
  EXPECT_EQ(PlaceListWidths(install), c.stored);
}

// The check box's field list: the widths the designer left stay; the system menu's entry
// 1006 puts the list's own widths back, and the box keeps them when it is cancelled.
class EquipmentCheckBoxColumns : public ::testing::TestWithParam<ColumnWidthsCase> {};

const ColumnWidthsCase kCheckBoxColumnsCases[] = {
    {"KeptWithoutTheReset", "", {100, 90, 80, 70, 60, 40}},
    {"ResetFromTheSystemMenu", "sysmenu 1006 ", {38, 59, 225, 225, 62, 50}},
};

TEST_P(EquipmentCheckBoxColumns, TheSystemMenuResetsTheFieldListWidths) {
  const ColumnWidthsCase& c = GetParam();
  Installation install("VolmarkMain");
  const std::string script = SampleProjectStepsScript(
      install, "check_columns.script",
      PlanAnalysisBoxSteps(std::string("answer dialog MultiCheckBox ") + c.actions + "click 2\n", "", "Valasztott",
                           2027, 2),
      "answer box \"Menti\" no\n");
  const fs::path ini = install.root() / "TarvoWin32/UserSettings/UserList.ini";
  ASSERT_FALSE(fs::exists(ini)) << "the installation ships no list settings";
  std::ofstream(ini, std::ios::binary) << "[FieldSelect]\r\nButton0=100\r\nButton1=90\r\nButton2=80\r\n"
                                          "Button3=70\r\nButton4=60\r\nButton5=40\r\n";
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(UnexpectedBoxes(run.log), "") << run.log;
  EXPECT_EQ(LogCount(run.log, "[dialog] MultiCheckBox "), 1u) << run.log;
  EXPECT_EQ(PlaceListWidths(install, "FieldSelect"), c.stored);
}

INSTANTIATE_TEST_SUITE_P(Box, EquipmentCheckBoxColumns, ::testing::ValuesIn(kCheckBoxColumnsCases),
                         [](const ::testing::TestParamInfo<ColumnWidthsCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(Box, EquipmentFixingBoxColumns, ::testing::ValuesIn(kColumnWidthsCases),
                         [](const ::testing::TestParamInfo<ColumnWidthsCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(Box, EquipmentFixingTask, ::testing::ValuesIn(kFixingTasks),
                         [](const ::testing::TestParamInfo<FixingTask>& info) { return info.param.name; });

}  // namespace
