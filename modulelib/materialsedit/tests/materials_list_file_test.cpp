// The materials list file against files written from its layout by
// fixtures/make_list_files.py: a new list's defaults written byte for byte and read
// back, the checks against the project's fields, the upgrades of the V8.40, V7.00 and
// V6.00 layouts, and the refusal of short and unknown files.
#include "materialsedit/materials_list_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "frame/ell.h"
#include "frame/module_globals.h"
#include "stores/project_data.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "temp_drive.h"
#include "write_faults.h"

using namespace modulekit;

namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string RecordBytes() {
  const materialsedit::MaterialsListFile& list = materialsedit::MaterialsList().list;
  return std::string(reinterpret_cast<const char*>(&list), sizeof list);
}

class MaterialsListFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(drive_.Linux("TarvoWin32/Data"));
    for (const auto& entry : fs::directory_iterator(MATERIALS_LIST_FIXTURES))
      if (entry.path().extension() == ".Lis")
        fs::copy_file(entry.path(), drive_.Linux("TarvoWin32/Data/" + entry.path().filename().string()));
    ell_ = std::make_unique<Ell>();
    std::memset(ell_.get(), 0, sizeof(Ell));
    ell_->ProjectWritable = 1;
    ModuleGlobalsRecord().ell = ell_.get();
    std::memset(ProjectFieldTitles().flag, 0, sizeof ProjectFieldTitles().flag);
    for (int field : {1, 2, 3, 4, 99, 128}) ProjectFieldTitles().flag[field - 1] = 2;
    CurrentProjectSettings().currentField = 1;
  }
  void TearDown() override {
    ModuleGlobalsRecord().ell = nullptr;
    std::memset(ProjectFieldTitles().flag, 0, sizeof ProjectFieldTitles().flag);
    CurrentProjectSettings().currentField = 0;
    materialsedit::MaterialsList() = materialsedit::MaterialsListWork{};
  }
  std::string Fixture(const char* name) { return Bytes(fs::path(MATERIALS_LIST_FIXTURES) / name); }
  std::string Data(const char* name) { return Bytes(drive_.Linux(std::string("TarvoWin32/Data/") + name)); }
  bool DataExists(const char* name) { return fs::exists(drive_.Linux(std::string("TarvoWin32/Data/") + name)); }

  TempDrive drive_;
  std::unique_ptr<Ell> ell_;
};

TEST_F(MaterialsListFileTest, ANewListIsWrittenAsItsLayoutSaysAndReadsBackWhole) {
  EXPECT_EQ(materialsedit::ReadMaterialsListFile("Nincs"), 0) << "a missing file gives the defaults";
  EXPECT_EQ(RecordBytes(), Fixture("Anyagok.Lis"));
  // Nothing changed: nothing is written.
  materialsedit::WriteMaterialsListFile("Uj");
  EXPECT_FALSE(DataExists("Uj.Lis"));
  materialsedit::MaterialsList().modified = 1;
  ell_->ProjectWritable = 0;
  materialsedit::WriteMaterialsListFile("Uj");
  EXPECT_FALSE(DataExists("Uj.Lis")) << "a project that may not be written keeps its folder as it is";
  ell_->ProjectWritable = 1;
  materialsedit::WriteMaterialsListFile("Uj");
  EXPECT_EQ(Data("Uj.Lis"), Fixture("Anyagok.Lis"));
  EXPECT_EQ(materialsedit::MaterialsList().modified, 1) << "a written record stays marked";

  std::memset(&materialsedit::MaterialsList().list, 0x5A, sizeof(materialsedit::MaterialsListFile));
  EXPECT_EQ(materialsedit::ReadMaterialsListFile("Uj"), 1);
  EXPECT_EQ(RecordBytes(), Fixture("Anyagok.Lis"));
  EXPECT_EQ(materialsedit::MaterialsList().modified, 0);
}

TEST_F(MaterialsListFileTest, AListThatCannotBeWrittenKeepsTheOldFileAndIsTold) {
  ASSERT_EQ(materialsedit::ReadMaterialsListFile("Anyagok"), 1);
  materialsedit::MaterialsList().modified = 1;
  ExpectWriteFaultsKeepTheOldFile(drive_.Linux("TarvoWin32/Data/Anyagok.Lis"), "Anyagok.Lis", 100,
                                  [] { materialsedit::WriteMaterialsListFile("Anyagok"); });
}

TEST_F(MaterialsListFileTest, TheReadSelectsTheFieldsInUseAndNeverCountsZeroTimes) {
  ASSERT_EQ(materialsedit::ReadMaterialsListFile("AllFields"), 1);
  const materialsedit::MaterialsListFile& list = materialsedit::MaterialsList().list;
  for (int field = 1; field <= materialsedit::kMaterialsListFields; ++field) {
    const bool inUse = ProjectFieldTitles().flag[field - 1] == 2;
    EXPECT_EQ(list.fieldSelected[field - 1], inUse ? 1 : 0) << field;
  }
  EXPECT_EQ(list.fieldMultiplier[1], 1) << "a selected field counted 0 times counts once";
  EXPECT_EQ(list.cableListMultiplier, 1);
  EXPECT_EQ(list.deviceListMultiplier, 1);
}

TEST_F(MaterialsListFileTest, AV840ListTakesItsTextFormatFromItsOldBitsAndTheExportDefaults) {
  const struct {
    const char* file;
    int32_t format, missingAsDash;
  } cases[] = {{"V840_5", 1, 1}, {"V840_9", 2, 1}, {"V840_8", 2, 0}};
  materialsedit::MaterialsListFile defaults{};
  materialsedit::SetMaterialsListExportDefaults(defaults);
  for (const auto& c : cases) {
    ASSERT_EQ(materialsedit::ReadMaterialsListFile(c.file), 1) << c.file;
    const materialsedit::MaterialsListFile& list = materialsedit::MaterialsList().list;
    EXPECT_EQ(list.textFormat, c.format) << c.file;
    EXPECT_EQ(list.MissingNumbersAsDash, c.missingAsDash) << c.file;
    EXPECT_STREQ(list.htmlFont, "Arial") << c.file;
    // The export settings are the defaults but for the format; the own-description
    // switches after them are the file's.
    materialsedit::MaterialsListFile expected = defaults;
    expected.textFormat = c.format;
    EXPECT_EQ(std::memcmp(&list.commonText, &expected.commonText,
                          offsetof(materialsedit::MaterialsListFile, ownDescription) - offsetof(materialsedit::MaterialsListFile, commonText)),
              0)
        << c.file;
    EXPECT_EQ(list.ownDescription[0], 1);
    EXPECT_EQ(list.ownDescription[1], 0);
    EXPECT_EQ(list.ownDescription[4], 1);
  }
}

TEST_F(MaterialsListFileTest, TheOlderLayoutsAreMovedToTheirNewPlaces) {
  const struct {
    const char* file;
    int fields, processingValues;
  } cases[] = {{"V600", 99, 4}, {"V700", 128, 8}};
  materialsedit::MaterialsListFile defaults{};
  materialsedit::SetMaterialsListExportDefaults(defaults);
  for (const auto& c : cases) {
    ASSERT_EQ(materialsedit::ReadMaterialsListFile(c.file), 1) << c.file;
    const materialsedit::MaterialsListFile& list = materialsedit::MaterialsList().list;
    EXPECT_STREQ(list.signature, materialsedit::kMaterialsListSignature);
    for (int field = 1; field <= materialsedit::kMaterialsListFields; ++field) {
      EXPECT_EQ(list.fieldSelected[field - 1], field == c.fields ? 1 : 0) << c.file << " " << field;
      const int multiplier = field == c.fields ? 3 : field < c.fields ? 2 : 1;
      EXPECT_EQ(list.fieldMultiplier[field - 1], multiplier) << c.file << " " << field;
    }
    EXPECT_EQ(list.fieldItemCount[c.fields - 1], 17);
    EXPECT_STREQ(list.cableListName, "Kabel6");
    EXPECT_STREQ(list.deviceListName, "Kesz6");
    EXPECT_STREQ(list.otherListName, "Egyeb6");
    EXPECT_EQ(list.cableListMultiplier, 4);
    EXPECT_EQ(list.deviceListMultiplier, 5);
    EXPECT_EQ(list.otherListMultiplier, 6);
    EXPECT_EQ(list.cableListUsed, 1);
    EXPECT_EQ(list.deviceListUsed, 0);
    EXPECT_EQ(list.otherListUsed, 1);
    EXPECT_EQ(list.generationScope, 2);
    EXPECT_EQ(std::string(list.title), "R\xE9gi lista");
    EXPECT_EQ(std::string(list.title2), "M\xE1sodik sor");
    const int32_t processing[8] = {list.CollectionMode,      list.showMaker,           list.CostEstimate,
                                   list.CatalogueOrder,      list.processingBits,      list.QuietUnknownNumbers,
                                   list.UnknownNumbersAsDash, list.MissingNumbersAsDash};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(processing[i], i < c.processingValues ? i + 1 : 0) << c.file << " " << i;
    EXPECT_EQ(std::memcmp(&list.commonText, &defaults.commonText,
                          offsetof(materialsedit::MaterialsListFile, ownDescription) - offsetof(materialsedit::MaterialsListFile, commonText)),
              0)
        << c.file;
  }
}

TEST_F(MaterialsListFileTest, AShortOrUnknownFileIsRefusedAndLeavesOnlyTheSignature) {
  materialsedit::MaterialsListFile empty{};
  std::memcpy(empty.signature, materialsedit::kMaterialsListSignature, sizeof materialsedit::kMaterialsListSignature);
  const std::string expected(reinterpret_cast<const char*>(&empty), sizeof empty);
  for (const char* file : {"Short", "ShortV6", "Unknown"}) {
    EXPECT_EQ(materialsedit::ReadMaterialsListFile(file), 0) << file;
    EXPECT_EQ(RecordBytes(), expected) << file;
  }
  const std::string shortFile = Data("Short.Lis");
  EXPECT_EQ(materialsedit::MaterialsListFromBytes(materialsedit::MaterialsList().list, reinterpret_cast<const uint8_t*>(shortFile.data()),
                                   shortFile.size()),
            materialsedit::MaterialsListRead::kShort);
}

}  // namespace
