// The project manager's field groups end to end through TarvoWin on a fresh installation:
// a group made in the editor, with a field linked to it, is in the project data file
// when the manager closes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "cp1250.h"
#include "installation.h"
#include "platform_paths.h"
#include "segbase.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFieldNameTableSize = 12337;

// Segment (1,1,3) of a project data file.
std::string FieldNameTable(const char* letPath) {
  std::string table(kFieldNameTableSize + 16, '\0');
  if (DataBaseUnitOpen(40, letPath, 0) != 0) return "";
  int length = 0;
  const bool read = DataBaseSegmensRead(40, 1, 1, 3, table.data(), static_cast<int>(table.size()), &length) == 0;
  DataBaseUnitClose(40);
  if (!read || length != kFieldNameTableSize) return "";
  table.resize(kFieldNameTableSize);
  return table;
}

int16_t Int16(const std::string& table, size_t at) {
  int16_t v = 0;
  std::memcpy(&v, table.data() + at, 2);
  return v;
}

TEST(ProjectManagerFieldGroups, AGroupMadeInTheEditorWithAFieldIsWrittenWithTheProject) {
  Installation install("VolmarkMain");
  const fs::path system = install.root() / "TarvoWin32";
  fs::copy(system / "Data/Mintaprojekt.All", system / "Projects/Mintaprojekt.All", fs::copy_options::recursive);

  const ProgramOutcome run = install.Run(PROJECT_MANAGER_FIELD_GROUPS_SCRIPT);
  ASSERT_EQ(run.exitCode, 0) << run.log;

  ASSERT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  const std::string table = FieldNameTable("C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\Mintaprojekt.Let");
  ASSERT_EQ(DataBaseStop(), 0);
  ASSERT_EQ(table.size(), static_cast<size_t>(kFieldNameTableSize)) << run.log;

  int32_t count = 0;
  std::memcpy(&count, table.data() + 6891, 4);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(Int16(table, 6895), 1);  // position of slot 1
  EXPECT_EQ(std::string(table.c_str() + 6897), cp1250::FromUtf8("Állomás"));
  EXPECT_EQ(std::string(table.c_str() + 6914), cp1250::FromUtf8("132 kV-os mezők"));
  // Field 1 belongs to slot 1 as its first field; no other field has a group.
  int linked = 0;
  for (int f = 0; f < 255; ++f)
    if (Int16(table, 5871 + f * 4 + 2) != 0) ++linked;
  EXPECT_EQ(linked, 1);
  EXPECT_EQ(Int16(table, 5871 + 2), 1);
  EXPECT_EQ(Int16(table, 5871), 1);
}

}  // namespace
