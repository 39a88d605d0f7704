// The function type catalogue "ANSIFunctions.Msf" in the installation's central folder:
// read (a Function without its code skipped, values cut to their fields), written back
// whole, refused while read-only, and the natural-order sort of a function table.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "catalogue/function_catalogue.h"
#include "cp1250.h"
#include "frame/module_root.h"
#include "stores/record_text.h"
#include "temp_drive.h"

namespace {

constexpr const char* kCataloguePath = "TarvoWin32/Central/ANSIFunctions.Msf";

// Three functions, the second without a code; the first's description and class run
// past their fields; an element the reader does not know.
constexpr const char* kThreeFunctions =
    "<?xml version=\"1.0\" encoding=\"windows-1250\" standalone=\"yes\" ?>\r\n"
    "<!--TarvoCAD VOLMARK +Planwise system: Function types list: V8.50.101010-->\r\n"
    "<FunctionTypes>\r\n"
    "\t<Function>\r\n"
    "\t\t<ANSICode>50</ANSICode>\r\n"
    "\t\t<ANSIText>I&gt;</ANSIText>\r\n"
    "\t\t<Text>Túláramvédelem, amelynek a leírása hosszabb, mint a mező hetvenkét karakteres helye</Text>\r\n"
    "\t\t<IEClNode>PTOCX</IEClNode>\r\n"
    "\t\t<Remark>kept out</Remark>\r\n"
    "\t</Function>\r\n"
    "\t<Function>\r\n"
    "\t\t<ANSIText>nincs kód</ANSIText>\r\n"
    "\t</Function>\r\n"
    "\t<Function>\r\n"
    "\t\t<ANSICode>52</ANSICode>\r\n"
    "\t\t<IEClNode>XCBR</IEClNode>\r\n"
    "\t</Function>\r\n"
    "</FunctionTypes>\r\n";

class FunctionCatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ModuleInstallRootSet("C:\\");
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Central"));
  }
  void TearDown() override { FunctionCatalogueClose(); }
  void Put(const std::string& text) { std::ofstream(drive_.Linux(kCataloguePath), std::ios::binary) << text; }
  std::string File() {
    std::ifstream in(drive_.Linux(kCataloguePath), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static std::string Code(int32_t i) { return FunctionCatalogue().entries[static_cast<size_t>(i)].ANSICode; }

  TempDrive drive_;
};

TEST_F(FunctionCatalogueTest, ReadsTheFunctionsWithACodeCutToTheirFieldsAndWritesThemBack) {
  Put(cp1250::FromUtf8(kThreeFunctions));
  ASSERT_EQ(FunctionCatalogueRead(nullptr), 0);
  const FunctionCatalogueImage& image = FunctionCatalogue();
  ASSERT_EQ(image.count, 2);
  EXPECT_EQ(image.capacity, 2 + kCatalogueGrowth);
  const FunctionTypeEntry& first = image.entries[0];
  EXPECT_STREQ(first.ANSICode, "50");
  EXPECT_STREQ(first.ANSIText, "I>");
  EXPECT_EQ(std::string(first.Text).size(), 72u);
  EXPECT_STREQ(first.IEClNode, "PTOC");
  EXPECT_EQ(Code(1), "52");
  EXPECT_EQ(FunctionCatalogueWritable(), 1);

  FunctionCatalogueWrite();
  FunctionCatalogueClose();
  const std::string cut = cp1250::FromUtf8("Túláramvédelem, amelynek a leírása hosszabb, mint a mező hetvenkét karak");
  EXPECT_EQ(File(),
            "<?xml version=\"1.0\" encoding=\"windows-1250\" standalone=\"yes\" ?>\r\n"
            "<!-- TarvoCAD VOLMARK +Planwise system: Function types list: V8.50.101010 -->\r\n"
            "<FunctionTypes>\r\n"
            "\t<Function>\r\n"
            "\t\t<ANSICode>50</ANSICode>\r\n"
            "\t\t<ANSIText>I&gt;</ANSIText>\r\n"
            "\t\t<Text>" + cut + "</Text>\r\n"
            "\t\t<IEClNode>PTOC</IEClNode>\r\n"
            "\t</Function>\r\n"
            "\t<Function>\r\n"
            "\t\t<ANSICode>52</ANSICode>\r\n"
            "\t\t<IEClNode>XCBR</IEClNode>\r\n"
            "\t</Function>\r\n"
            "</FunctionTypes>");

  // One deleted: the file is rewritten shorter, with nothing after the root's end.
  const size_t before = File().size();
  ASSERT_EQ(FunctionCatalogueRead(nullptr), 0);
  FunctionCatalogue().count = 1;
  FunctionCatalogueWrite();
  FunctionCatalogueClose();
  const std::string after = File();
  EXPECT_LT(after.size(), before);
  EXPECT_EQ(after.find("<ANSICode>52"), std::string::npos);
  EXPECT_EQ(after.substr(after.size() - 16), "</FunctionTypes>");
}

TEST_F(FunctionCatalogueTest, AMissingFileIsMadeEmpty) {
  ASSERT_EQ(FunctionCatalogueRead(nullptr), 0);
  EXPECT_EQ(FunctionCatalogue().count, 0);
  EXPECT_TRUE(std::filesystem::exists(drive_.Linux(kCataloguePath)));
  EXPECT_EQ(File(), "") << "a new catalogue stays empty until its first save";
}

TEST_F(FunctionCatalogueTest, AReadOnlyCatalogueIsChosenFromButNeverWritten) {
  Put(cp1250::FromUtf8(kThreeFunctions));
  chmod(drive_.Linux(kCataloguePath).c_str(), 0444);
  if (geteuid() == 0) GTEST_SKIP() << "root writes into a read-only file";
  ASSERT_EQ(FunctionCatalogueRead(nullptr), 0);
  EXPECT_EQ(FunctionCatalogue().count, 2) << "a read-only catalogue is still chosen from";
  EXPECT_EQ(FunctionCatalogueWritable(), 0);
  FunctionCatalogue().count = 1;
  FunctionCatalogueWrite();
  FunctionCatalogueClose();
  EXPECT_EQ(File(), cp1250::FromUtf8(kThreeFunctions));
}

// The sort keys in natural order (runs of digits by value), both ways; a table already in
// order is left and reported unchanged.
TEST_F(FunctionCatalogueTest, TheSortOrdersByTheChosenKeyInNaturalOrder) {
  struct Row {
    const char* code;
    const char* nodeClass;
  };
  const Row rows[] = {{"50", "PTOC"}, {"27", "PTUV"}, {"100", "MMXU"}, {"21", "PDIS"}};
  FunctionTypeEntry table[4] = {};
  const auto reset = [&] {
    for (int i = 0; i < 4; ++i) {
      table[i] = FunctionTypeEntry{};
      RecordTextSet(table[i].ANSICode, rows[i].code);
      RecordTextSet(table[i].IEClNode, rows[i].nodeClass);
      table[i].LNID = i + 1;  // the whole entry moves, not its key alone
    }
  };
  const auto order = [&] {
    std::string text;
    for (const FunctionTypeEntry& e : table) text += std::string(e.ANSICode) + "/" + std::to_string(e.LNID) + " ";
    return text;
  };
  struct Case {
    int32_t key, direction;
    const char* expected;
  };
  for (const Case c : {Case{kSortByCode, kSortAscending, "21/4 27/2 50/1 100/3 "},
                       Case{kSortByCode, kSortDescending, "100/3 50/1 27/2 21/4 "},
                       Case{kSortByClass, kSortAscending, "100/3 21/4 50/1 27/2 "}}) {
    reset();
    EXPECT_EQ(FunctionTableSort(c.key, c.direction, 4, table), 1) << c.expected;
    EXPECT_EQ(order(), c.expected);
    EXPECT_EQ(FunctionTableSort(c.key, c.direction, 4, table), 0) << "already in order";
  }
}

}  // namespace
