// A unit compressed beside its file: the copy takes the file's place whole, or the old
// file stays whole and no copy is left behind.
#include "stores/unit_compress.h"

#include <filesystem>
#include <vector>

#include "../../../segbase/tests/segbase_fixture.h"

using namespace modulekit;

namespace {

constexpr int kUnit = 3;
constexpr int kWorkUnit = 4;

class UnitCompressTest : public SegbaseTest {
 protected:
  // A unit with lost space: an element written again larger, its first bytes lost.
  void UnitWithLostSpace() {
    Create(kUnit, "List.Inf", {1, 4, 0, 0, 0});
    WriteElement(kUnit, 1, 1, {3000});
    WriteElement(kUnit, 1, 1, {4000});
    ASSERT_EQ(DataBaseUnitClose(kUnit), 0);
    ASSERT_GE(DataBaseUnitOpen(kUnit, Path("List.Inf").c_str(), 1), 0);
  }
  UnitCompressResult Compress(const std::string& copy) {
    std::vector<uint8_t> block(1 << 16);
    return UnitCompressBeside(kUnit, kWorkUnit, Path("List.Inf").c_str(), Path(copy).c_str(), block.data(),
                              static_cast<int32_t>(block.size()), nullptr);
  }
};

TEST_F(UnitCompressTest, TheCompressedCopyTakesTheFilesPlace) {
  UnitWithLostSpace();
  const size_t before = Bytes("List.Inf").size();
  Store("List.Tmp", {1, 2, 3});  // an earlier run's copy
  ASSERT_EQ(Compress("List.Tmp"), UnitCompressResult::kReplaced);
  EXPECT_LT(Bytes("List.Inf").size(), before) << "no lost space in the new file";
  EXPECT_FALSE(std::filesystem::exists(Linux("List.Tmp")));
  ASSERT_GE(DataBaseUnitOpen(kUnit, Path("List.Inf").c_str(), 0), 0);
  EXPECT_EQ(ReadSegment(kUnit, 1, 1, 1), Pattern(4000, 1)) << "the element is in the compressed file";
  DataBaseUnitClose(kUnit);
}

// Neither a compression that fails nor a copy that cannot take the file's place leaves
// anything but the old file, whole.
TEST_F(UnitCompressTest, AFailedStepLeavesTheOldFileWholeAndNoCopy) {
  UnitWithLostSpace();
  const std::vector<uint8_t> old = Bytes("List.Inf");
  EXPECT_EQ(Compress("Missing\\List.Tmp"), UnitCompressResult::kNotCompressed) << "the copy's folder is missing";
  EXPECT_EQ(Bytes("List.Inf"), old);
  DataBaseUnitClose(kUnit);

  ASSERT_GE(DataBaseUnitOpen(kUnit, Path("List.Inf").c_str(), 1), 0);
  // The place the copy would be renamed to is held by a folder with a file in it.
  std::filesystem::create_directories(Linux("Held"));
  Store("Held/Inside", {1});
  std::vector<uint8_t> block(1 << 16);
  EXPECT_EQ(UnitCompressBeside(kUnit, kWorkUnit, Path("Held").c_str(), Path("List.Tmp").c_str(), block.data(),
                               static_cast<int32_t>(block.size()), nullptr),
            UnitCompressResult::kNotReplaced);
  EXPECT_NE(GetLastError(), 0u) << "the rename's error is kept for the caller";
  EXPECT_FALSE(std::filesystem::exists(Linux("List.Tmp"))) << "the copy is removed";
  // The compression closed the unit on the old file, which holds its element still.
  ASSERT_GE(DataBaseUnitOpen(kUnit, Path("List.Inf").c_str(), 0), 0);
  EXPECT_EQ(ReadSegment(kUnit, 1, 1, 1), Pattern(4000, 1));
  DataBaseUnitClose(kUnit);
}

}  // namespace
