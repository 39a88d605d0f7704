// Documentation versions made end to end through TarvoWin on a fresh installation: the
// designer makes the first version of a project in the documents' dialog, and the
// project is copied (or renamed) under the version's name with the version stored in
// its data file: the list of the project's plans, its sort name and its description.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "cp1250.h"
#include "installation.h"
#include "platform_paths.h"
#include "segbase.h"

namespace {

namespace fs = std::filesystem;

// The sample project in the projects folder under a name that leaves room for the
// version's suffix.
void ProjectCopied(const Installation& install) {
  const fs::path system = install.root() / "TarvoWin32";
  const fs::path folder = system / "Projects/Allomas.All";
  fs::copy(system / "Data/Mintaprojekt.All", folder, fs::copy_options::recursive);
  for (const char* ending : {".Let", ".sqlite"})
    fs::rename(folder / (std::string("Mintaprojekt") + ending), folder / (std::string("Allomas") + ending));
}

struct StoredVersion {
  int slots = -1;          // of the versions' level
  std::string header;      // segment 1
  std::string description;
  std::vector<uint8_t> list;
};

StoredVersion Version(const Installation& install, const std::string& project, int n = 1) {
  StoredVersion v;
  if (!PlatformSetDriveRoot(install.root().c_str()) || DataBaseStart(nullptr, "", "C:\\TarvoWin32\\") != 0) return v;
  const std::string let = "C:\\TarvoWin32\\Projects\\" + project + ".All\\" + project + ".Let";
  if (DataBaseUnitOpen(40, let.c_str(), 0) == 0) {
    GetHiearcElems(40, 3, &v.slots);
    if (v.slots < 1) {
      DataBaseUnitClose(40);
      DataBaseStop();
      return v;
    }
    std::vector<char> bytes(2100000);
    int length = 0;
    if (DataBaseSegmensRead(40, 3, n, 1, bytes.data(), 400, &length) == 0) v.header.assign(bytes.data(), length);
    if (DataBaseSegmensRead(40, 3, n, 2, bytes.data(), 5000, &length) == 0) v.description = bytes.data();
    if (DataBaseSegmensRead(40, 3, n, 3, bytes.data(), static_cast<int>(bytes.size()), &length) == 0)
      v.list.assign(bytes.begin(), bytes.begin() + length);
    DataBaseUnitClose(40);
  }
  DataBaseStop();
  return v;
}

// The kinds of the list's entries, in list order.
std::vector<int> Kinds(const std::vector<uint8_t>& list) {
  std::vector<int> kinds;
  if (list.size() < 8) return kinds;
  int16_t count = 0;
  std::memcpy(&count, list.data() + 6, 2);
  for (int i = 0; i < count && 8 + (i + 1) * 477 <= static_cast<int>(list.size()); ++i)
    kinds.push_back(list[8 + i * 477 + 450]);
  return kinds;
}

void ExpectFirstVersion(const StoredVersion& v, const std::string& log) {
  EXPECT_EQ(v.slots, 999) << log;
  ASSERT_EQ(v.header.size(), 309u) << log;
  EXPECT_EQ(v.header.substr(0, 5), "V8.24");
  EXPECT_EQ(std::string(v.header.c_str() + 22), "Kiviteli terv");
  EXPECT_EQ(std::string(v.header.c_str() + 114), cp1250::FromUtf8("Kovács Péter"));
  EXPECT_EQ(v.description, cp1250::FromUtf8("Az első kiadás"));
  ASSERT_GE(v.list.size(), 8u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(v.list.data())), "V8.41");
  // Each field with plans under its header, every plan new in a first version.
  const std::vector<int> kinds = Kinds(v.list);
  ASSERT_GE(kinds.size(), 2u) << log;
  EXPECT_EQ(kinds.front(), 255);
  EXPECT_NE(std::find(kinds.begin(), kinds.end(), 2), kinds.end()) << "the circuit diagrams are listed";
  for (size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(v.list[8 + i * 477 + 449], 0) << i;
}

// The designer's script run on the sample under its short name; the first version must
// then be in the project of the version's name.
void FirstVersionMade(const Installation& install, const char* script) {
  ProjectCopied(install);
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  ExpectFirstVersion(Version(install, "Allomas-D001"), run.log);
}

TEST(ProjectManagerVersions, TheFirstVersionIsStoredInACopyOfTheProjectUnderTheVersionsName) {
  Installation install("VolmarkMain");
  FirstVersionMade(install, PROJECT_MANAGER_VERSION_COPY_SCRIPT);
  const fs::path projects = install.root() / "TarvoWin32/Projects";
  EXPECT_TRUE(fs::exists(projects / "Allomas-D001.All/Allomas-D001.sqlite"));
  EXPECT_TRUE(fs::exists(projects / "Allomas-D001.All/MEZO__1/Mezo.Dat"));
  // The original stays a project without versions.
  EXPECT_LT(Version(install, "Allomas").slots, 999);
}

TEST(ProjectManagerVersions, TheFirstVersionRenamesTheProjectWhenNoCopyIsChosen) {
  Installation install("VolmarkMain");
  FirstVersionMade(install, PROJECT_MANAGER_VERSION_RENAME_SCRIPT);
  EXPECT_FALSE(fs::exists(install.root() / "TarvoWin32/Projects/Allomas.All"));
  EXPECT_TRUE(fs::exists(install.root() / "TarvoWin32/Projects/Allomas-D001.All/Allomas-D001.sqlite"));
}

TEST(ProjectManagerVersions, TheNextVersionFindsThePlansUnchangedAndTheLastOneIsMadeAgain) {
  Installation install("VolmarkMain");
  FirstVersionMade(install, PROJECT_MANAGER_VERSION_RENAME_SCRIPT);
  ProgramOutcome run = install.Run(PROJECT_MANAGER_VERSION_RENAME_SCRIPT);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const fs::path projects = install.root() / "TarvoWin32/Projects";
  EXPECT_FALSE(fs::exists(projects / "Allomas-D001.All"));
  StoredVersion second = Version(install, "Allomas-D002", 2);
  ASSERT_EQ(second.header.size(), 309u) << run.log;
  const std::vector<int> kinds = Kinds(second.list);
  ASSERT_EQ(kinds, Kinds(Version(install, "Allomas-D002", 1).list));
  for (size_t i = 0; i < kinds.size(); ++i) {
    if (kinds[i] < 254) {
      EXPECT_EQ(second.list[8 + i * 477 + 449], 1) << "plan " << i << " is unchanged";
    }
  }

  run = install.Run(PROJECT_MANAGER_VERSION_REMAKE_SCRIPT);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_TRUE(fs::exists(projects / "Allomas-D002.All/Allomas-D002.Let"));
  second = Version(install, "Allomas-D002", 2);
  EXPECT_EQ(std::string(second.header.c_str() + 22), cp1250::FromUtf8("Javított terv")) << run.log;
  EXPECT_EQ(Version(install, "Allomas-D002", 3).header, "");
}

}  // namespace
