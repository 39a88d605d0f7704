// The realization plan on the sample project through TarvoWin, as a designer makes it:
// the plan analysis module started from its menu command opens its realization box from
// the main dialog, marks every field, chooses the circuit diagrams, the cost codes of the
// devices to existing, the fixing of the cables and the plan code and nature text, and
// runs it. What the run leaves is read back with Segbase from the field databases: the
// devices' cost codes and the circuit plans' title block data; and the run's log.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "cp1250.h"
#include "golden_png.h"
#include "installation.h"
#include "platform_paths.h"
#include "sample_project.h"
#include "segbase.h"
#include "segment_bytes.h"

namespace {

namespace fs = std::filesystem;

struct FieldData {
  // The cost code (byte 40) of every device record by its name (17 bytes at 6).
  std::map<std::string, int> deviceCodes;
  std::string planCode, natureText;
};

std::string Text(const std::vector<char>& bytes, size_t at, size_t width) {
  if (bytes.size() < at + width) return "";
  return cp1250::ToUtf8(std::string(bytes.data() + at, strnlen(bytes.data() + at, width)));
}

// The field database: devices on level 3 (segment 1 of each element), the circuit plans'
// plan data record on element 5 of level 0 (plan code 25 bytes at 35, nature text 73 at
// 149).
FieldData ReadField(const Installation& install, int field) {
  FieldData data;
  EXPECT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  EXPECT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  const std::string path =
      "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__" + std::to_string(field) + "\\Mezo.Dat";
  if (DataBaseUnitOpen(40, path.c_str(), 0) >= 0) {
    // The walk reads past the last device: those refusals are not faults to show.
    DataBaseSetErrorMapping([](int32_t, const char*) {});
    for (int element = 1, missing = 0; element <= 2000 && missing < 30; ++element) {
      const std::vector<char> device = SegmentBytes(40, 3, element, 1);
      missing = device.size() <= 40 ? missing + 1 : 0;
      if (missing) continue;
      const std::string name = Text(device, 6, 17);
      if (!name.empty()) data.deviceCodes[name] = static_cast<uint8_t>(device[40]);
    }
    const std::vector<char> plan = SegmentBytes(40, 0, 5, 1);
    data.planCode = Text(plan, 35, 25);
    data.natureText = Text(plan, 149, 73);
    DataBaseSetErrorMapping(nullptr);
    DataBaseUnitClose(40);
  }
  EXPECT_EQ(DataBaseStop(), 0);
  return data;
}

TEST(RealizationPlan, TheFieldsGetExistingDevicesAndTheirCircuitPlansTheCodeAndNatureText) {
  Installation install("VolmarkMain");
  const std::string script = SampleProjectScript(install, REALIZATION_PLAN_SCRIPT);
  std::map<int, FieldData> before;
  for (int field = 1; field <= 3; ++field) before[field] = ReadField(install, field);
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  for (const char* fault : {"Segbase ERROR", "nem érhető el", "változatlanok maradtak"})
    EXPECT_EQ(run.log.find(fault), std::string::npos) << fault << run.log;
  EXPECT_EQ(LogCount(run.log, "[dialog] Realization_Plan_Box"), 1u) << run.log;
  EXPECT_EQ(LogCount(run.log, "[dialog] PlanNature_M"), 1u) << run.log;

  const fs::path project = install.root() / "TarvoWin32/Projects/Mintaprojekt.All";
  const std::string log = cp1250::ToUtf8(FileBytes(project / "ElemzésHiba.txt"));
  ASSERT_FALSE(log.empty());
  for (const char* field : {"=J01", "=T01", "=N01"}) EXPECT_NE(log.find(field), std::string::npos) << field << log;
  EXPECT_EQ(log.find("Az elemzés megszakadt"), std::string::npos) << log;

  int changed = 0;
  for (int field = 1; field <= 3; ++field) {
    SCOPED_TRACE(field);
    const FieldData after = ReadField(install, field);
    EXPECT_EQ(after.planCode, "MV-2027") << log;
    EXPECT_EQ(after.natureText, "Megvalósulási terv");
    EXPECT_NE(before[field].planCode, "MV-2027");
    ASSERT_FALSE(after.deviceCodes.empty());
    // Every device of the field is existing now; those that were not are in the log.
    for (const auto& [name, code] : after.deviceCodes) {
      EXPECT_EQ(code, 1) << name;
      if (before[field].deviceCodes[name] == 1) continue;
      ++changed;
      EXPECT_NE(log.find("-" + name), std::string::npos) << name << "\n" << log;
    }
  }
  EXPECT_GT(changed, 0);
}

}  // namespace
