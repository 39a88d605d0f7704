// The database lists module end to end through TarvoWin on the sample project: started
// from the shell's module menu, it puts its menu and toolbar on the main window; its
// database lists dialog makes the text element and cost lists of the workplace
// catalogues (here the central cable, device and terminal catalogues put in the
// workplace's place, and its own material catalogue) into the workplace's list folder,
// with the run's error log; a second run stopped with the progress dialog's Cancel
// writes no list.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cp1250.h"
#include "golden_png.h"
#include "installation.h"
#include "sample_project.h"

namespace {

std::string Centred(const std::string& text, int width) {
  return std::string(static_cast<size_t>(width / 2 - static_cast<int>(text.size()) / 2), ' ') + text;
}

TEST(RowlisterFrame, TheModuleMakesTheWorkplaceTextListsAndAStoppedRunWritesNone) {
  namespace fs = std::filesystem;
  Installation install("VolmarkMain");
  // The designer listed the workplace last time.
  DataSourceChosenEarlier(install, 0);
  const fs::path data = install.root() / "TarvoWin32/Data";
  for (const char* catalogue : {"Kabelek.Msf", "Keszulek.Msf", "Sorkapoc.Msf"}) {
    fs::remove(data / catalogue);
    fs::copy_file(install.root() / "TarvoWin32/Central" / catalogue, data / catalogue);
  }
  const ProgramOutcome run = install.Run(SampleProjectScript(install, ROWLISTER_FRAME_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("LoadLibrary ERROR"), std::string::npos) << run.log;
  const fs::path lists = data / "List";
  // Each element list begins with its page header: the line break of its empty first
  // line, its centred title, a blank line and the catalogue it lists.
  struct ElementList {
    const char* file;
    const char* title;
    const char* catalogue;
    int width;
  } elements[] = {{"KabelElem.Txt", "Kábel lista", "Kabelek", 234},
                  {"KeszulekElem.Txt", "Készülék lista", "Keszulek", 433},
                  {"SorkapocsElem.Txt", "Sorkapocs lista", "Sorkapoc", 274},
                  {"EgyebElem.Txt", "Egyébanyag lista", "Anyagok", 220}};
  for (const ElementList& e : elements) {
    const std::string text = FileBytes(lists / e.file);
    const std::string head = "\r\n" + Centred(cp1250::FromUtf8(e.title), e.width) + "\r\n\r\n" +
                             cp1250::FromUtf8("Adatbázis: ") + "C:\\TarvoWin32\\Data\\" + e.catalogue + ".Msf\r\n";
    EXPECT_EQ(text.substr(0, head.size()), head) << e.file;
    EXPECT_GT(std::count(text.begin(), text.end(), '\n'), 12) << e.file << ": lines beyond the header";
    EXPECT_EQ(text.substr(text.size() - 22), "TarvoCAD VOLMARK V10.1") << e.file;
  }
  // The shipped material catalogue holds the cable glands, each a line of its list.
  const std::string glands = FileBytes(lists / "EgyebElem.Txt");
  size_t listed = 0;
  for (size_t at = glands.find("TSZ-"); at != std::string::npos; at = glands.find("TSZ-", at + 1)) ++listed;
  EXPECT_EQ(listed, 11u) << glands;
  // The cost lists head their page with their title and the catalogue.
  for (const char* cost : {"KabelKoltseg.Txt", "KeszulekKoltseg.Txt", "SorkapocsKoltseg.Txt", "EgyebKoltseg.Txt",
                           "SzekrenyKoltseg.Txt"}) {
    const std::string text = FileBytes(lists / cost);
    EXPECT_NE(text.find(cp1250::FromUtf8("adatbázis lista")), std::string::npos) << cost;
    EXPECT_NE(text.find("C:\\TarvoWin32\\Data\\"), std::string::npos) << cost;
  }
  // The log of the stopped run: the stop, and no list begun.
  const std::string log = FileBytes(lists / "DataListError.txt");
  EXPECT_NE(log.find(cp1250::FromUtf8("A listák készítését a felhasználó leállította.")), std::string::npos) << log;
  EXPECT_EQ(log.find(cp1250::FromUtf8("Kábel elemlista készítése")), std::string::npos) << log;
  ExpectGoldenPng(install.work() / "build/out/rowlister_started.png", "rowlister_started.png");
  ExpectGoldenPng(install.work() / "build/out/rowlister_lists_dialog.png", "rowlister_lists_dialog.png");
  ExpectGoldenPng(install.work() / "build/out/rowlister_run_end.png", "rowlister_run_end.png");
}

}  // namespace
