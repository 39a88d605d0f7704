// The company sign file: created with the built-in sign when missing, read byte for
// byte, a short file changing only what it covers; the installation's template is the
// built-in sign; a sign that cannot be written keeps the old file.
#include "docoutput/company_sign.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "docoutput/doc_output_state.h"
#include "temp_drive.h"
#include "write_faults.h"

namespace {

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string AsBytes(const docoutput::CompanySignRecord& sign) { return std::string(reinterpret_cast<const char*>(&sign), 63); }

class CompanySignTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(drive.Linux("Projects/P.All"));
    std::snprintf(docoutput::DocumentProject().dataFolder, sizeof docoutput::DocumentProject().dataFolder, "C:\\Projects\\P.All\\");
    docoutput::CompanySign() = docoutput::CompanySignDefaults();
  }
  void TearDown() override {
    docoutput::DocumentProject() = docoutput::DocumentProjectState{};
    docoutput::CompanySign() = docoutput::CompanySignDefaults();
  }
  std::string File() const { return drive.Linux("Projects/P.All/Cegjel.dat"); }
  TempDrive drive;
};

TEST_F(CompanySignTest, AMissingFileIsWrittenFromTheBuiltInSign) {
  docoutput::ReadCompanySign();
  EXPECT_EQ(Bytes(File()), AsBytes(docoutput::CompanySignDefaults()));
}

TEST_F(CompanySignTest, FullBuffersAreReadWithoutAZeroAndWrittenBack) {
  const std::string stored = std::string(21, 'A') + std::string(21, 'B') + std::string(21, 'C');
  std::ofstream(File(), std::ios::binary) << stored;
  docoutput::ReadCompanySign();
  EXPECT_EQ(docoutput::CompanySignText(docoutput::CompanySign().name), std::string(21, 'A'));
  EXPECT_EQ(docoutput::CompanySignText(docoutput::CompanySign().line2), std::string(21, 'C'));
  std::filesystem::remove(File());
  docoutput::WriteCompanySign();
  EXPECT_EQ(Bytes(File()), stored);
}

TEST_F(CompanySignTest, AShortFileChangesOnlyTheBytesItCovers) {
  std::ofstream(File(), std::ios::binary) << std::string(21, 'X') << "Kis";
  docoutput::ReadCompanySign();
  std::string expected = AsBytes(docoutput::CompanySignDefaults());
  expected.replace(0, 24, std::string(21, 'X') + "Kis");
  EXPECT_EQ(AsBytes(docoutput::CompanySign()), expected);
}

TEST_F(CompanySignTest, AFolderThatCannotBeWrittenLeavesNothing) {
  std::snprintf(docoutput::DocumentProject().dataFolder, sizeof docoutput::DocumentProject().dataFolder, "C:\\Missing\\");
  docoutput::ReadCompanySign();
  EXPECT_FALSE(std::filesystem::exists(drive.Linux("Missing")));
  EXPECT_EQ(AsBytes(docoutput::CompanySign()), AsBytes(docoutput::CompanySignDefaults()));
}

TEST_F(CompanySignTest, ASignThatCannotBeWrittenKeepsTheOldFileAndIsTold) {
  ExpectWriteFaultsKeepTheOldFile(File(), "Cegjel.dat", 30, [] { docoutput::WriteCompanySign(); });
}

TEST(CompanySignTemplateTest, TheShippedTemplateIsTheBuiltInSign) {
  EXPECT_EQ(Bytes(COMPANY_SIGN_SHIPPED), AsBytes(docoutput::CompanySignDefaults()));
}

}  // namespace
