// The compaction of a project's catalogue copy after entries were deleted: the compacted
// file replaces the catalogue only when it is whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "merge/catalogue_rebuild.h"
#include "merge_fixture.h"

namespace {

class CatalogueCompactTest : public MergeTest {
 protected:
  void SetUp() override {
    MergeTest::SetUp();
    SourceMake(kMergeCables, {8, 128, 8192});
    unit_ = MergeCatalogueOf(kMergeCables).sourceUnit;
    const std::string filler(4000, 'x');
    for (int element = 1; element <= 20; ++element) {
      Element(unit_, 1, element, "Tipus" + std::to_string(element), 2);
      Put(unit_, 1, element, 1, filler.data(), static_cast<int>(filler.size()));
    }
    for (int element = 2; element < 20; ++element) ASSERT_EQ(DataBaseDeleteElem(unit_, 1, element), 0);
    msf_ = Linux("Forras.All") + "/" + MergeCatalogueOf(kMergeCables).base + ".Msf";
  }
  int unit_ = 0;
  std::string msf_;
};

TEST_F(CatalogueCompactTest, TheCompactedFileReplacesTheCatalogueWithWhatItKept) {
  const auto before = std::filesystem::file_size(msf_);
  ASSERT_EQ(CatalogueDatabaseCompact(nullptr, unit_, kSource, MergeCatalogueOf(kMergeCables).base, 1824), 1);
  EXPECT_LT(std::filesystem::file_size(msf_), before);
  EXPECT_FALSE(std::filesystem::exists(msf_.substr(0, msf_.size() - 4) + ".Tmp"));
  ASSERT_EQ(DataBaseUnitOpen(unit_, (std::string(kSource) + MergeCatalogueOf(kMergeCables).base + ".Msf").c_str(), 0), 0);
  EXPECT_EQ(Name(unit_, 1, 1), "Tipus1");
  EXPECT_EQ(Name(unit_, 1, 20), "Tipus20");
  EXPECT_EQ(Segments(unit_, 1, 20), 2);
  DataBaseUnitClose(unit_);
}

TEST_F(CatalogueCompactTest, ACompactionThatCannotWriteLeavesTheCatalogueAsItWas) {
  // The scratch file's place is taken by a folder.
  const std::string tmp = msf_.substr(0, msf_.size() - 4) + ".Tmp";
  std::filesystem::create_directories(tmp + "/taken");
  const auto before = std::filesystem::file_size(msf_);

  EXPECT_EQ(CatalogueDatabaseCompact(nullptr, unit_, kSource, MergeCatalogueOf(kMergeCables).base, 1824), 0);
  EXPECT_EQ(std::filesystem::file_size(msf_), before);
  ASSERT_EQ(DataBaseUnitOpen(unit_, (std::string(kSource) + MergeCatalogueOf(kMergeCables).base + ".Msf").c_str(), 0), 0);
  EXPECT_EQ(Name(unit_, 1, 1), "Tipus1");
  EXPECT_EQ(Name(unit_, 1, 20), "Tipus20");
  DataBaseUnitClose(unit_);
}

}  // namespace
