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
#include "stores/field_database.h"
#include "temp_drive.h"
#include "../../../segbase/tests/segbase_fixture.h"

using namespace modulekit;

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

// The catalogue read from a device catalogue and a circuit symbol database of the
// installation, the template's redirections with it, and written back at the release
// only when one changed.
class RedirectCatalogueLoadTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    std::strcpy(host_.InstallationRoot, "C:\\");
    ModuleGlobalsRecord().host = &host_;
    RedirectCache() = RedirectCatalogue{};
    ASSERT_TRUE(CreateDirectoryA("C:\\TarvoWin32\\Data", nullptr));
    ASSERT_TRUE(CreateDirectoryA("C:\\TarvoWin32\\Template", nullptr));
    const int16_t devices[6] = {1, 1, 1, 4, 3, 0};
    ASSERT_EQ(DataBaseUnitNewOpen(5, "C:\\TarvoWin32\\Data\\Keszulek.Msf", devices), 0);
    Element(5, 3, 2, "Motor", nullptr, 0);
    const int16_t owner = 2;
    Element(5, 4, 3, "230V\t4kW", &owner, 2);
    Element(5, 4, 1, "Hibas", &kBadOwner, 2);
    DataBaseUnitClose(5);
    const int16_t symbols[5] = {1, 6, 8, 0, 0};  // a size for each of the five levels
    ASSERT_EQ(DataBaseUnitNewOpen(6, "C:\\TarvoWin32\\Data\\Rezevovo.Msf", symbols), 0);
    Element(6, 1, 4, "Kapcsolo", nullptr, 0);
    const int16_t data[1] = {7};
    ASSERT_EQ(DataBaseJellemzoWrite(6, 1, 4, data, 1), 0);
    DataBaseUnitClose(6);
  }
  void TearDown() override {
    RedirectCache() = RedirectCatalogue{};
    ModuleGlobalsRecord().host = nullptr;
    SegbaseTest::TearDown();
  }
  static void Element(int unit, int level, int element, const char* name, const int16_t* segment2, int length) {
    ASSERT_EQ(DataBaseSetSegmens(unit, level, element, 2), 0);
    ASSERT_EQ(DataBaseNameWrite(unit, level, element, name), 0);
    const char one = 1;
    ASSERT_EQ(DataBaseSegmensWrite(unit, level, element, 1, &one, 1), 0);
    if (segment2) {
      ASSERT_EQ(DataBaseSegmensWrite(unit, level, element, 2, segment2, length), 0);
    }
  }
  static constexpr int16_t kBadOwner = 99;
  ApplDllVezMu host_{};
};

TEST_F(RedirectCatalogueLoadTest, CatalogueComesWithItsTemplatesAndGoesBackOnlyWhenChanged) {
  RedirectCacheLoad();
  const RedirectCatalogue& c = RedirectCache();
  ASSERT_TRUE(c.loaded);
  ASSERT_EQ(c.types.size(), 8191u) << "padded to the type slots";
  EXPECT_FALSE(c.types[0].exists);
  EXPECT_TRUE(c.types[1].exists);
  EXPECT_STREQ(c.types[1].name, "Motor");
  ASSERT_EQ(c.datas.size(), 3u);
  EXPECT_EQ(c.datas[2].ownerType, 2);
  EXPECT_STREQ(c.datas[2].name, "230V\t4kW");
  EXPECT_EQ(c.datas[0].ownerType, 0) << "an owner outside the type slots";
  ASSERT_EQ(c.symbols.size(), 4096u);
  EXPECT_STREQ(c.symbols[3].name, "Kapcsolo");
  EXPECT_EQ(c.symbols[3].dataNumber, 7);
  EXPECT_FALSE(c.symbols[2].exists);
  const auto devices = std::filesystem::last_write_time(Linux("../TarvoWin32/Template/BlocksDevices.Block"));

  RedirectCacheRelease();
  EXPECT_FALSE(RedirectCache().loaded);
  EXPECT_EQ(std::filesystem::last_write_time(Linux("../TarvoWin32/Template/BlocksDevices.Block")), devices)
      << "nothing changed, nothing written";
  RedirectCacheLoad();
  RedirectCache().types[1].redirect = 5;
  RedirectCacheRelease();
  RedirectCacheLoad();
  EXPECT_EQ(RedirectCache().types[1].redirect, 5);
  EXPECT_EQ(RedirectCache().types[1].redirectAtLoad, 5);
}

// A frame (level 2) goes by its own name, in a block file and in the catalogue the paste
// matches it in; the catalogue also keeps the name of the first symbol that uses it,
// which block files written before carried for the frame.
TEST_F(RedirectCatalogueLoadTest, AFrameGoesByItsOwnName) {
  ASSERT_GE(DataBaseUnitOpen(6, "C:\\TarvoWin32\\Data\\Rezevovo.Msf", 1), 0);
  Element(6, 1, 2, "Elso", nullptr, 0);
  const int16_t data[1] = {7};
  ASSERT_EQ(DataBaseJellemzoWrite(6, 1, 2, data, 1), 0);
  Element(6, 2, 7, "Tekercskeret", nullptr, 0);
  DataBaseUnitClose(6);

  char name[36], frameName[36];
  int16_t frame = 0;
  SymbolDataRecord layout{};
  ASSERT_TRUE(SourceSymbolRead(4, name, &frame, frameName, &layout));
  EXPECT_STREQ(name, "Kapcsolo");
  EXPECT_EQ(frame, 7);
  EXPECT_STREQ(frameName, "Tekercskeret") << "not the name of symbol 2, the first to use it";

  RedirectCacheLoad();
  const CatalogueSymbolDataEntry* entry = CatalogueSymbolData(7);
  ASSERT_NE(entry, nullptr);
  EXPECT_STREQ(entry->name, "Tekercskeret");
  EXPECT_STREQ(entry->symbolName, "Elso");
  RedirectCacheRelease();
}

// An open project looks the block's types up in the catalogue it keeps in its own data
// folder, not in the installation's central one.
TEST_F(RedirectCatalogueLoadTest, AnOpenProjectsOwnDeviceCatalogueIsTheOneLoaded) {
  FieldProjectState& project = FieldProject();
  const FieldProjectState kept = project;
  ASSERT_TRUE(CreateDirectoryA("C:\\TarvoWin32\\Projects", nullptr));
  ASSERT_TRUE(CreateDirectoryA("C:\\TarvoWin32\\Projects\\Minta.All", nullptr));
  const int16_t devices[6] = {1, 1, 1, 4, 3, 0};
  ASSERT_EQ(DataBaseUnitNewOpen(5, "C:\\TarvoWin32\\Projects\\Minta.All\\Keszulek.Msf", devices), 0);
  Element(5, 3, 3, "VD4 24.06.16", nullptr, 0);
  DataBaseUnitClose(5);
  std::strcpy(project.dataDirectory, "C:\\TarvoWin32\\Projects\\Minta.All\\");
  RedirectCacheLoad();
  project = kept;
  const RedirectCatalogue& c = RedirectCache();
  ASSERT_TRUE(c.loaded);
  EXPECT_FALSE(c.types[1].exists) << "the central catalogue's type is not the project's";
  EXPECT_TRUE(c.types[2].exists);
  EXPECT_STREQ(c.types[2].name, "VD4 24.06.16");
}

}  // namespace
