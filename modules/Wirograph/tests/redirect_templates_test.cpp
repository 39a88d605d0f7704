// The redirection template files: written line by line as the format gives them and
// read back with their numbers limited to the tables.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "appl_dll_vez_mu.h"
#include "blocks/redirect_catalogue.h"
#include "blocks/redirect_templates.h"
#include "frame/module_globals.h"
#include "temp_drive.h"

using namespace circuit;

namespace {

class RedirectTemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::strcpy(host_.InstallationRoot, "C:\\");
    ModuleGlobalsRecord().host = &host_;
    ASSERT_TRUE(CreateDirectoryA("C:\\TarvoWin32", nullptr));
    ASSERT_TRUE(CreateDirectoryA("C:\\TarvoWin32\\Template", nullptr));
    RedirectCatalogue& c = RedirectCache();
    c = RedirectCatalogue{};
    c.types.resize(50);
    c.datas.resize(10);
    c.symbols.resize(2048);
  }
  void TearDown() override {
    RedirectCache() = RedirectCatalogue{};
    ModuleGlobalsRecord().host = nullptr;
  }
  std::string Read(const char* name) {
    std::ifstream in(drive_.Linux(std::string("TarvoWin32/Template/") + name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void Write(const char* name, const std::string& text) {
    std::ofstream(drive_.Linux(std::string("TarvoWin32/Template/") + name), std::ios::binary) << text;
  }

  TempDrive drive_;
  ApplDllVezMu host_{};
};

constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"windows-1250\" standalone=\"yes\" ?>";

TEST_F(RedirectTemplateTest, DeviceFileHoldsEachRedirectionInNumberOrder) {
  RedirectCatalogue& c = RedirectCache();
  c.types[11].redirect = 40;
  c.datas[2].redirect = 7;
  DeviceTemplateWrite();
  EXPECT_EQ(Read("BlocksDevices.Block"),
            std::string(kDeclaration) +
                "\r\n<!-- TarvoCAD VOLMARK: Block Devices ReDirect: V9.04.150401 -->"
                "\r\n<Devices>\r\n\t<Device N=\"12\">\r\n\t\t<To N=\"40\"/>\r\n\t</Device>\r\n</Devices>"
                "\r\n<Datas>\r\n\t<Data N=\"3\">\r\n\t\t<To N=\"7\"/>\r\n\t</Data>\r\n</Datas>");
  c.types[11].redirect = 0;
  c.datas[2].redirect = 0;
  DeviceTemplateRead();
  EXPECT_EQ(c.types[11].redirect, 40);
  EXPECT_EQ(c.types[11].redirectAtLoad, 40);
  EXPECT_EQ(c.datas[2].redirect, 7);
  EXPECT_FALSE(DeviceRedirectsChanged());
}

TEST_F(RedirectTemplateTest, MissingFileIsCreatedEmptyAndGivesNoRedirection) {
  DeviceTemplateRead();
  SymbolTemplateRead();
  EXPECT_EQ(Read("BlocksDevices.Block"), std::string(kDeclaration) +
                                             "\r\n<!-- TarvoCAD VOLMARK: Block Devices ReDirect: V9.04.150401 -->"
                                             "\r\n<Devices>\r\n</Devices>\r\n<Datas>\r\n</Datas>");
  EXPECT_EQ(Read("BlocksSymbols.Block"), std::string(kDeclaration) +
                                             "\r\n<!-- TarvoCAD VOLMARK: Block Symbols ReDirect: V9.04.150401 -->"
                                             "\r\n<Symbols>\r\n</Symbols>");
  for (const auto& t : RedirectCache().types) EXPECT_EQ(t.redirect, 0);
}

TEST_F(RedirectTemplateTest, NumbersAreLimitedAndStrayTargetsIgnored) {
  Write("BlocksDevices.Block", std::string(kDeclaration) +
                                   "<Devices><Device N=\"0\"><To N=\"3\"/></Device>"
                                   "<Device N=\"900\"><To N=\"900\"/></Device><To N=\"5\"/>"
                                   "<Device><To N=\"6\"/></Device></Devices>"
                                   "<Datas><Data N=\"2\"><To N=\"-4\"/></Data></Datas>"
                                   "<Data N=\"4\"><To N=\"4\"/></Data>");
  DeviceTemplateRead();
  const RedirectCatalogue& c = RedirectCache();
  EXPECT_EQ(c.types[0].redirect, 3) << "N=0 is type 1";
  EXPECT_EQ(c.types[49].redirect, 50) << "beyond the table is its last entry";
  EXPECT_EQ(c.types[4].redirect, 0) << "a target after the end tag";
  EXPECT_EQ(c.datas[1].redirect, 1);
  EXPECT_EQ(c.datas[3].redirect, 0) << "read stops at the end of the data group";
}

TEST_F(RedirectTemplateTest, QualifiedSymbolsAreWrittenAndLimitedOnReading) {
  RedirectCatalogue& c = RedirectCache();
  c.symbols.resize(4096);
  c.symbols[4].redirect = 3000;
  c.symbols[2999].redirect = 1;
  SymbolTemplateWrite();
  const std::string text = Read("BlocksSymbols.Block");
  EXPECT_NE(text.find("<Symbol N=\"5\">\r\n\t\t<To N=\"3000\"/>"), std::string::npos);
  EXPECT_NE(text.find("<Symbol N=\"3000\">"), std::string::npos);
  c = RedirectCatalogue{};
  c.symbols.resize(2048);
  SymbolTemplateRead();
  EXPECT_EQ(c.symbols[4].redirect, 2048);
  EXPECT_EQ(c.symbols[2047].redirect, 1);
}

}  // namespace
