// The function wire list of the sample's =J01 through the cover page module's menu, as a
// designer keeps it as a template: a kind made in the list (14627); in its second opening
// a second kind inserted before it (so list order and slot order differ), and the list
// saved as "OperateList.Ols" in the template folder. The
// file is compared by cmp with one written here from the template's layout (the stamp,
// then every kind's 141 bytes in list order, no count), with the names and positions the
// designer gave and the line attributes the field's stored list holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cp1250.h"
#include "function_wire_list_stored.h"
#include "golden_png.h"
#include "cover_page_goose_input.h"
#include "installation.h"
#include "run_program.h"
#include "sample_job_pdf.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t kRecordSize = 141, kNameAt = 1, kNameSize = 64, kLineAt = 65, kLineSize = 12;
constexpr char kStamp[] = "TarvoCAD_VOLMARK Windows NT V8.50 Operate Wire Stamp:";
static_assert(sizeof kStamp == 54, "53 characters and the zero byte");

// The template as its layout gives it: the stamp, then one record a kind in list order;
// each record's position is its row + 1, its name zero-padded, its line attribute the
// one the field's list keeps in the kind's slot, its reserved bytes zero.
std::string ExpectedTemplate(const std::vector<std::string>& names, const std::vector<uint8_t>& list) {
  std::string bytes(kStamp, sizeof kStamp);
  for (size_t row = 0; row < names.size(); ++row) {
    std::string record(kRecordSize, '\0');
    record[0] = static_cast<char>(row + 1);
    std::memcpy(record.data() + kNameAt, names[row].data(), std::min(names[row].size(), kNameSize - 1));
    for (size_t slot = 0; 13 + (slot + 1) * kRecordSize <= list.size(); ++slot) {
      const uint8_t* stored = list.data() + 13 + slot * kRecordSize;
      if (stored[0] == row + 1) std::memcpy(record.data() + kLineAt, stored + kLineAt, kLineSize);
    }
    bytes += record;
  }
  return bytes;
}

TEST(CoverPageOperateList, TheListSavedAsATemplateHoldsEveryKindInListOrder) {
  Installation install("VolmarkMain");
  install.MainIniSet("SpecSystem", "PLANWISE");
  const std::string steps =
      std::string(kCoverPageOneShown) +
      "answer dialog IEC_61850_Wire_List_New_Box set 32101 \"Kioldás\" click 1\n"
      "answer dialog IEC_61850_Wire_List_Box click 1614 click 1\n"
      "command 14627\nwait idle\n"
      "answer dialog IEC_61850_Wire_List_New_Box set 32101 \"Reteszelés\" click 1\n"
      "answer file open \"C:\\TarvoWin32\\Template\\OperateList.Ols\"\n"
      "answer dialog IEC_61850_Wire_List_Box click 1636 rows 1651 2 click 32111 click 1\n"
      "command 14627\nwait idle\n"
      // A wire of the first kind drawn, and the operation table placed beside it.
      "answer dialog IEC_61850_Wire_Select_Box select 1651 1 click 1\n"
      "command 14628\nwait idle\n"
      "mouse click left 100.0 150.0 drawing\nwait idle\nmouse click left 160.0 150.0 drawing\nwait idle\n"
      "mouse click left 160.0 150.0 drawing\nwait idle\nkey escape\nwait idle\n"
      "answer dialog IEC_61850_Wire_Table click 6\n"
      "command 14642\nwait idle\n"
      "mouse click left 100.0 100.0 drawing\nwait idle\nkey escape\nwait idle\n"
      "command 1003\nwait idle\n"
      "command 101\nwait idle\n";
  const ProgramOutcome run = install.Run(SampleProjectStepsScript(install, "cover_page_operate_list.script", steps));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("LoadLibrary ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(LogCount(run.log, "[dialog] IEC_61850_Wire_List_Box"), 2u) << run.log;
  EXPECT_EQ(LogCount(run.log, "[message box]"), 0u) << run.log;

  // The table lists the kind drawn on the page, not the other.
  const std::string page = FileBytes(install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1/AramElso_1.Grf");
  const size_t rows = page.find("OperateTableData");
  ASSERT_NE(rows, std::string::npos) << run.log;
  EXPECT_NE(page.find("Kioldás"_cp, rows), std::string::npos);
  EXPECT_EQ(page.find("Reteszelés"_cp, rows), std::string::npos);

  const fs::path saved = install.root() / "TarvoWin32/Template/OperateList.Ols";
  ASSERT_TRUE(fs::exists(saved)) << run.log;
  const std::vector<uint8_t> list = FunctionWireListStored(install);
  ASSERT_EQ(list.size(), 13u + 2 * kRecordSize) << run.log;
  const fs::path expected = install.work() / "OperateList_expected.Ols";
  const std::string bytes = ExpectedTemplate({std::string("Reteszelés"_cp), std::string("Kioldás"_cp)}, list);
  std::ofstream(expected, std::ios::binary | std::ios::trunc) << bytes;
  ASSERT_EQ(fs::file_size(expected), 54 + 2 * kRecordSize);
  EXPECT_EQ(SampleJobCommandOutput("cmp '" + saved.string() + "' '" + expected.string() + "' 2>&1 && echo same"),
            "same\n");
}

}  // namespace
