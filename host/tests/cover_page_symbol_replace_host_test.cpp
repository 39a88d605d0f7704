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

constexpr const char* kReplaceSteps =
    "mouse click left 120.0 150.0 drawing\n"
    "wait idle\n"
    "answer menu 14604\n"
    "mouse click right 120.0 150.0 drawing\n"
    "wait idle\n"
    "key escape\n"
    "wait idle\n";

constexpr const char* kStoreSteps =
    "command 1003\n"
    "wait idle\n"
    "command 101\n"
    "wait idle\n";

TEST(CoverPageSymbolReplace, TheMenusReplaceLeavesThePlainSymbolWhereTheDevicesStood) {
  struct Case {
    const char* name;
    bool replace;
    std::vector<int32_t> groups;
  };
  // Without the menu the page keeps the device's symbol, which shows the placement
  // made what the replace works on.
  for (const Case& c : {Case{"placed only", false, {640000}}, Case{"replaced", true, {200000}}}) {
    SCOPED_TRACE(c.name);
    Installation install("VolmarkMain");
    install.MainIniSet("SpecSystem", "*");
    const std::string steps = std::string(kPlaceSteps) + (c.replace ? kReplaceSteps : "") + kStoreSteps;
    const ProgramOutcome run = install.Run(SampleProjectStepsScript(install, "cover_page_symbol_replace.script", steps));
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(run.log.find("LoadLibrary ERROR"), std::string::npos) << run.log;
    EXPECT_EQ(Count(run.log, "[beep]"), 0u) << run.log;
    EXPECT_EQ(Count(run.log, "VolmarkBox"), 1u) << "only the sample's opening box\n" << run.log;
    EXPECT_EQ(GroupTypes(install.root() / kCoverPage), c.groups) << run.log;
    // A plain symbol carries its symbol's item alone, a device's its placement too.
    for (const SavedRecord& r : SavedRecords(install.root() / kCoverPage)) {
      if (!r.live || r.type != REC_GROUP_START) continue;
      const std::string payload(r.payload.begin(), r.payload.end());
      EXPECT_NE(payload.find("SymbolPlace_V10.0"), std::string::npos);
      EXPECT_EQ(payload.find("SingleLinePlace_V10.1") != std::string::npos, !c.replace);
    }
  }
}

}  // namespace
