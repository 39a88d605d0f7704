// The BELIX export end to end through TarvoWin: the sample project made a DUNO utility's
// project by the sample generator (its project data file marked as the utility's, its
// catalogues stamped for BELIX and kept in the utility's centre folder too, so that the
// module works in the BELIX mode; its single-line page drawn on the layers the BELIX
// checks read, its fields named by the registry's voltage letters, its single-line data
// on the common part, where the module works in the BELIX mode), opened in the project
// manager on the common part, its first single-line page (field 1's drawing) opened from
// the project tree, and the module's export run from its menu. The run writes
// "Mintaprojekt.Xml" in the common part's folder, declared windows-1250 and well-formed, as the golden copy has it but for the
// time of the conversion; the error log holds the run's summary, and no half file is
// left beside the export.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "cp1250.h"
#include "golden_png.h"
#include "installation.h"
#include "sample_project.h"
#include "utility_sample.h"

namespace {

namespace fs = std::filesystem;

std::string CommandOutput(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

// The sample in the project folder with the project data file, the catalogues, the
// single-line title blocks and the common part (its device records, bus bars,
// single-line pages and one page) of its BELIX variant, as the generator writes them on
// an installation of its own (its start writes the drive's settings).
void BelixSampleCopied(const Installation& install) {
  SampleProjectCopied(install);
  Installation generator;
  const fs::path generated = generator.root() / "TarvoWin32/Tmp/belix_sample";
  ASSERT_NO_FATAL_FAILURE(UtilitySampleGenerate(generator, "--belix", generated));
  const fs::path project = install.root() / "TarvoWin32/Projects/Mintaprojekt.All";
  // The field's device records go with its single-line page: the utility's page is not
  // the ordinary sample's, whose devices stand on its page as groups.
  // The project data file carries the utility's mark, and the stamped catalogues are
  // read from the utility's centre folder too.
  const fs::path all = generated / "Mintaprojekt.All";
  for (const char* file : {"Mintaprojekt.Let", "Keszulek.Msf", "Monoline.Msf", "Monoline_1.Emb", "Monoline_2.Emb"})
    fs::copy_file(all / file, project / file, fs::copy_options::overwrite_existing);
  // The utility's single-line data lies on the common part: its devices, bus bars and
  // the fields' single-line pages.
  fs::copy(all / "Project", project / "Project", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  ASSERT_NO_FATAL_FAILURE(UtilityCentreSet(install, all, all, "DUNO", "DUNO-Center"));
}

// The conversion time is the run's own.
std::string TimeMasked(std::string xml) {
  static const std::regex time("(" + std::string("Konverzió időpontja: "_cp) + ")[^\r\n]*");
  return std::regex_replace(xml, time, "$1...");
}

ProgramOutcome BelixExportRun(const Installation& install, const char* fixture) {
  const fs::path script = install.work() / fs::path(fixture).filename();
  {
    std::ifstream steps(fixture, std::ios::binary);
    std::ofstream(script, std::ios::binary) << SampleProjectOpenSteps(0) << steps.rdbuf();
  }
  return install.Run(script.string());
}

std::string FieldLogs(const fs::path& field) {
  std::string log;
  for (const auto& entry : fs::directory_iterator(field))
    if (entry.path().filename().string().rfind("Xml-Errors", 0) == 0) log += FileBytes(entry.path());
  return log;
}

TEST(SingleLineBelixExport, TheModulesMenuWritesTheFieldsXmlFileWithItsSummary) {
  Installation install("VolmarkMain");
  BelixSampleCopied(install);
  const ProgramOutcome run = BelixExportRun(install, SINGLE_LINE_BELIX_EXPORT_SCRIPT);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("még nem érhető el"), std::string::npos) << run.log;

  const fs::path field = install.root() / "TarvoWin32/Projects/Mintaprojekt.All/Project";
  const fs::path xml = field / "Mintaprojekt.Xml";
  ASSERT_TRUE(fs::exists(xml)) << run.log;
  EXPECT_FALSE(fs::exists(field / "Mintaprojekt.Xml.Tmp")) << "no half file is left";
  const std::string text = FileBytes(xml);
  EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"windows-1250\" standalone=\"yes\" ?>", 0), 0u);
  EXPECT_EQ(CommandOutput("xmllint --noout '" + xml.string() + "' 2>&1"), "");
  EXPECT_EQ(TimeMasked(text), TimeMasked(FileBytes(std::string(TARVO_TEST_FIXTURES) + "/single_line_belix_export.Xml")));

  // The run's log ends with its summary: every step counted ran, the single-line page's
  // block found its place on the one page.
  const std::string log = FieldLogs(field);
  ASSERT_FALSE(log.empty()) << "no error log in the field's folder";
  EXPECT_NE(log.find("--- XML export befejezése:"_cp), std::string::npos) << log;
  const std::regex summary(std::string("Végrehajtott feladatok száma: "_cp) + "([0-9]+)/\\(([0-9]+)\\)\\.");
  std::smatch counts;
  ASSERT_TRUE(std::regex_search(log, counts, summary)) << log;
  EXPECT_EQ(counts[1].str(), counts[2].str()) << log;
  for (const char* skipped : {"[2101]", "[2103]", "[2116]"}) EXPECT_EQ(log.find(skipped), std::string::npos) << log;
  EXPECT_EQ(log.find("félbeszakítva"_cp), std::string::npos) << log;
}

// A run stopped at once writes no file, whole or half, and says so in its log.
TEST(SingleLineBelixExport, ARunStoppedAtOnceWritesNoFile) {
  Installation install("VolmarkMain");
  BelixSampleCopied(install);
  const ProgramOutcome run = BelixExportRun(install, SINGLE_LINE_BELIX_EXPORT_CANCEL_SCRIPT);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const fs::path field = install.root() / "TarvoWin32/Projects/Mintaprojekt.All/Project";
  EXPECT_FALSE(fs::exists(field / "Mintaprojekt.Xml"));
  EXPECT_FALSE(fs::exists(field / "Mintaprojekt.Xml.Tmp"));
  const std::string log = FieldLogs(field);
  EXPECT_NE(log.find("A kiértékelés félbeszakítva!!!"_cp), std::string::npos) << log;
  EXPECT_EQ(log.find("--- XML export megkezdése:"_cp), std::string::npos) << log;
}

}  // namespace
