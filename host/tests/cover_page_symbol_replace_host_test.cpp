// The cover page's device symbol put down again from its symbol database through the
// floating menu of the selection, end to end on the sample's =J01 cover page: the
// catalogue's first single-line symbol is entered as device F1's element, selected with
// a click, and the menu's "re-place from the library" entry leaves a plain single-line
// symbol where the device's stood; the stored page holds it and no device symbol.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "drawing_records.h"
#include "installation.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

const fs::path kCoverPage = "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1/AramElso_1.Grf";

size_t Count(const std::string& log, const std::string& what) {
  size_t n = 0;
  for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
  return n;
}

// The live group starts of the stored page with their graphic types.
std::vector<int32_t> GroupTypes(const fs::path& page) {
  std::vector<int32_t> types;
  for (const SavedRecord& r : SavedRecords(page))
    if (r.live && r.type == REC_GROUP_START) types.push_back(r.graphicType);
  return types;
}

constexpr const char* kPlaceSteps =
    "answer box \"Menti\" no\n"
    "command 8802\n"
    "wait idle\n"
    "window \"A létesítmény valamennyi tervlapja\" select 8001 2 select 1651 0 click 7\n"
    "wait idle\n"
    "answer dialog SzimbolSelectBox click 31000\n"
    "answer dialog SzimbolPozicioBox click 1106\n"
    "answer dialog MonolineasMegadBox select 10402 0 select 10408 0 click 1\n"
    "command 13601\n"
    "mouse click left 120.0 150.0 drawing\n"
    "key escape\n"
    "wait idle\n"
    "key escape\n"
    "wait idle\n";

// The element selected with a click, and the floating menu's entry chosen.
std::string MenuSteps(int entry) {
  return "mouse click left 120.0 150.0 drawing\n"
         "wait idle\n"
         "answer menu " + std::to_string(entry) + "\n"
         "mouse click right 120.0 150.0 drawing\n"
         "wait idle\n"
         "key escape\n"
         "wait idle\n";
}

constexpr const char* kStoreSteps =
    "command 1003\n"
    "wait idle\n"
    "command 101\n"
    "wait idle\n";

// The page as stored after the steps, and what the run said on the way.
struct Stored {
  ProgramOutcome run;
  std::vector<int32_t> groups;
};
Stored PlacedThen(const std::string& steps) {
  Installation install("VolmarkMain");
  install.MainIniSet("SpecSystem", "*");
  Stored s;
  s.run = install.Run(SampleProjectStepsScript(install, "cover_page_symbol_replace.script",
                                               std::string(kPlaceSteps) + steps + kStoreSteps));
  s.groups = GroupTypes(install.root() / kCoverPage);
  // A plain symbol carries its symbol's item alone, a device's its placement too.
  for (const SavedRecord& r : SavedRecords(install.root() / kCoverPage)) {
    if (!r.live || r.type != REC_GROUP_START) continue;
    const std::string payload(r.payload.begin(), r.payload.end());
    EXPECT_NE(payload.find("SymbolPlace_V10.0"), std::string::npos);
    EXPECT_EQ(payload.find("SingleLinePlace_V10.1") != std::string::npos, r.graphicType == 640000);
  }
  return s;
}

void ExpectQuietRun(const ProgramOutcome& run) {
  EXPECT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("LoadLibrary ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("Set next record"), std::string::npos) << "a walk over a deleted group\n" << run.log;
  EXPECT_EQ(Count(run.log, "[beep]"), 0u) << run.log;
  EXPECT_EQ(Count(run.log, "VolmarkBox"), 1u) << "only the sample's opening box\n" << run.log;
}

TEST(CoverPageSymbolReplace, TheMenusReplaceLeavesThePlainSymbolWhereTheDevicesStood) {
  // Without the menu the page keeps the device's symbol, which shows the placement
  // made what the replace works on.
  const Stored placed = PlacedThen("");
  ExpectQuietRun(placed.run);
  EXPECT_EQ(placed.groups, std::vector<int32_t>{640000});
  const Stored replaced = PlacedThen(MenuSteps(14604));
  ExpectQuietRun(replaced.run);
  EXPECT_EQ(replaced.groups, std::vector<int32_t>{200000});
}

// The menu's delete of the selected device symbol: the page keeps nothing of it, and
// nothing walks the deleted group while it is still selected.
TEST(CoverPageSymbolReplace, TheMenusDeleteTakesTheSelectedDeviceSymbol) {
  const Stored deleted = PlacedThen(MenuSteps(14603));
  ExpectQuietRun(deleted.run);
  EXPECT_TRUE(deleted.groups.empty()) << deleted.run.log;
}

}  // namespace
