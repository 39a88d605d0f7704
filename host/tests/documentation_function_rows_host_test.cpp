// The function list's rows end to end through TarvoWin: the designer places a breaker
// on a circuit page of the sample project as a new device and gives the first connection
// of its symbol part a function text in the circuit module's device modify dialog; after
// a restart the documentation module writes the function list of every field, and the
// device's row stands in the CSV file and in the HTML page with its mounting place, its
// place's description, its designation, the terminal and the function text, after the
// rows of the sample's protection relay of the same place and before the Buchholz
// relay's of field 2. The connection without a text gives no row.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "external_tools.h"
#include "cp1250.h"
#include "installation.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

fs::path ProjectFolder(const Installation& install) { return install.root() / "TarvoWin32/Projects/Mintaprojekt.All"; }

// The lines of the table rows of an HTML page that follow the device header's column
// names, each row's cells joined by "|".
std::string HtmlDeviceRows(const fs::path& page) {
  const std::string rows = RunCommand("/usr/bin/python3 " READ_HTML_ROWS " '" + page.string() + "' 2>&1");
  const std::string header = "Szereléshely|Helyelnevezés|Tervjel|Kártya|Kapocspont|Funkcióleírás\n";
  const size_t at = rows.find(header);
  if (at == std::string::npos) return "no device header in:\n" + rows;
  const size_t from = at + header.size();
  const size_t footer = rows.find("Készült:", from);
  return rows.substr(from, footer == std::string::npos ? std::string::npos : footer - from);
}

TEST(DocumentationFunctionRows, AFunctionTextGivenInTheDeviceModifyDialogIsTheDevicesRowInTheCsvAndHtmlLists) {
  Installation install("VolmarkMain");
  const ProgramOutcome given = install.Run(SampleProjectScript(install, CIRCUIT_DEVICE_FUNCTIONS_SCRIPT));
  ASSERT_EQ(given.exitCode, 0) << given.log;
  EXPECT_EQ(given.log.find("Segbase ERROR"), std::string::npos) << given.log;
  EXPECT_EQ(given.log.find("refused to close"), std::string::npos) << given.log;
  EXPECT_EQ(LogCount(given.log, "[dialog] KeszulekModositBox"), 1u) << given.log;

  // The next run: the function list of every field as a CSV file with the comma, as a
  // workbook and as an HTML page (the sample already open in the project manager).
  const fs::path script = install.work() / "functions.script";
  std::ofstream(script, std::ios::binary | std::ios::trunc)
      << SampleProjectOpenSteps() << FileBytes(DOCUMENTATION_LISTS_FUNCTIONS_SCRIPT);
  const ProgramOutcome listed = install.Run(script.string());
  ASSERT_EQ(listed.exitCode, 0) << listed.log;
  EXPECT_EQ(listed.log.find("Segbase ERROR"), std::string::npos) << listed.log;

  // Field 1's place +J01 ("20 kV cella") holds the device -K1; its first connection is
  // terminal 1 with the terminal prefix of the designation settings.
  const fs::path project = ProjectFolder(install);
  const std::string relay[8] = {"Áramváltó L1 (S1)", "Áramváltó L2 (S1)", "Áramváltó L3 (S1)",
                                "Áramváltók közös pontja (S2)", "Segédtáp +110 V DC", "Segédtáp -110 V DC",
                                "Q1 kioldás", "Q1 kioldás közös"};
  const std::string buchholz[4] = {"Gázjelzés", "Gázjelzés közös", "Kioldás", "Kioldás közös"};
  // The relay's first four terminals are the current inputs of its box on the measuring
  // page, which names them.
  const std::string relayPoints[8] = {"I1", "I2", "I3", "IN", "5", "6", "7", "8"};
  std::string csv = "Szereléshely,Helyelnevezés,Tervjel,Kártya,Kapocspont,Funkcióleírás\r\n";
  for (int t = 0; t < 8; ++t) csv += "J01+J01,20 kV cella,-F1,,:" + relayPoints[t] + "," + relay[t] + "\r\n";
  csv += "J01+J01,20 kV cella,-K1,,:1,Bekapcsolás 110 V DC\r\n";
  for (int t = 0; t < 4; ++t)
    csv += "T01+T01,Transzformátor fülke,-F2,,:" + std::to_string(t + 1) + "," + buchholz[t] + "\r\n";
  EXPECT_EQ(cp1250::ToUtf8(FileBytes(project / "Mintaprojekt.Csv")), csv);
  const fs::path page = project / "Mintaprojekt.Html";
  ASSERT_TRUE(fs::exists(page)) << listed.log;
  EXPECT_EQ(RunCommand("xmllint --html --noout '" + page.string() + "' 2>&1"), "");
  // The place's first row begins with the field prefix, unlike the CSV file's; -K1, the
  // place's second device, begins its own row with its designation.
  std::string html = "=J01+J01|20 kV cella|-F1||:" + relayPoints[0] + "|" + relay[0] + "\n";
  for (int t = 1; t < 8; ++t) html += "|:" + relayPoints[t] + "|" + relay[t] + "\n";
  html += "-K1||:1|Bekapcsolás 110 V DC\n";
  html += "=T01 - :Transzformátor, 20/0,4 kV 630 kVA\nKészülékek\n"
          "Szereléshely|Helyelnevezés|Tervjel|Kártya|Kapocspont|Funkcióleírás\n"
          "=T01+T01|Transzformátor fülke|-F2||:1|" + buchholz[0] + "\n";
  for (int t = 1; t < 4; ++t) html += "|:" + std::to_string(t + 1) + "|" + buchholz[t] + "\n";
  EXPECT_EQ(HtmlDeviceRows(page), html);
}

}  // namespace
