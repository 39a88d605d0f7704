// The CSV line writer: quoting by the delimiter and the quote, line breaks dropped, the
// lines read back by python's csv module with the same delimiter, the overflows logged;
// and the delimiter dialog's choices.
#include "docoutput/csv_lines.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "../../plans/tests/error_log_capture.h"
#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "external_tools.h"
#include "frame/module_globals.h"
#include "temp_drive.h"
#include "win32_automation.h"
#include "win32_file.h"

using namespace modulekit;

namespace {

std::string Line(std::initializer_list<const char*> fields) {
  docoutput::CsvLineBegin();
  for (const char* f : fields) EXPECT_EQ(docoutput::CsvFieldAdd(f), 0) << f;
  return docoutput::CsvLine();
}

TEST(CsvLinesTest, FieldsAreQuotedWhereTheyHoldTheDelimiterOrTheQuote) {
  docoutput::CsvStart(';', '"');
  EXPECT_EQ(Line({"a;b", "c,d", "e"}), "\"a;b\";c,d;e");
  EXPECT_EQ(Line({"12\" ;x", ""}), "\"12\"\" ;x\";");
  docoutput::CsvStart(',', '"');
  EXPECT_EQ(Line({"a;b", "c,d"}), "a;b,\"c,d\"");
  // A delimiter the dialog does not offer is used as the settings give it.
  docoutput::CsvStart('\t', '"');
  EXPECT_EQ(Line({"a", "b"}), "a\tb");
}

TEST(CsvLinesTest, LinesReadBackWithTheirDelimiterAndLoseTheirLineBreaks) {
  TempDrive drive;
  HANDLE file = CreateFileA("C:\\list.csv", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  docoutput::CsvStart(';', '"');
  for (auto fields : {std::initializer_list<const char*>{"+S1", "-K1", "X1:1", "Be;kapcsolás \"A\""},
                      std::initializer_list<const char*>{"+S1", "-K1", "X1:2", "két\r\nsor"}}) {
    Line(fields);
    ASSERT_EQ(docoutput::CsvLineEnd(file, "list.csv"), 0);
  }
  CloseHandle(file);
  const std::string read = RunCommand(
      "/usr/bin/python3 -c \"import csv,sys; [print('|'.join(r)) for r in csv.reader(open(sys.argv[1], newline=''), "
      "delimiter=';')]\" '" + drive.Linux("list.csv") + "'");
  EXPECT_EQ(read, "+S1|-K1|X1:1|Be;kapcsolás \"A\"\n+S1|-K1|X1:2|kétsor\n");
}

// A line that cannot be written goes into the job's log under the graphic base's
// message 186 with the file's name, then the writer's detail line.
TEST(CsvLinesTest, ALineThatCannotBeWrittenIsLoggedWithTheBasesMessage) {
  TempDrive drive;
  std::filesystem::create_directories(drive.Linux("TarvoWin32"));
  std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Drawcore32Rc.dll",
                             drive.Linux("TarvoWin32/Drawcore32Rc.dll"));
  auto host = std::make_unique<ApplDllVezMu>();
  host->BaseResourceInstance = LoadLibraryA("C:\\TarvoWin32\\Drawcore32Rc.dll");
  ASSERT_NE(host->BaseResourceInstance, nullptr);
  ModuleGlobalsRecord().host = host.get();
  std::ofstream(drive.Linux("list.csv")) << "old";
  HANDLE readOnly = CreateFileA("C:\\list.csv", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(readOnly, INVALID_HANDLE_VALUE);
  {
    ErrorLogCapture log(drive);
    docoutput::CsvStart(';', '"');
    Line({"a", "b"});
    EXPECT_EQ(docoutput::CsvLineEnd(readOnly, "list.csv"), 1);
  }
  CloseHandle(readOnly);
  ModuleGlobalsRecord().host = nullptr;
  FreeLibrary(host->BaseResourceInstance);
  std::ifstream in(drive.Linux("io_test.log"), std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::string logged = cp1250::ToUtf8(bytes);
  EXPECT_NE(logged.find("A fájl nem írható:\nlist.csv"), std::string::npos) << logged;
  EXPECT_NE(logged.find("CSV: [Write file]: list.csv."), std::string::npos) << logged;
}

TEST(CsvLinesTest, AFullLineTakesNoFurtherField) {
  docoutput::CsvStart(';', '"');
  docoutput::CsvLineBegin();
  ASSERT_EQ(docoutput::CsvFieldAdd(std::string(4094, 'x').c_str()), 1);   // no room for its CR LF
  docoutput::CsvLineBegin();
  ASSERT_EQ(docoutput::CsvFieldAdd(std::string(4093, 'x').c_str()), 0);
  EXPECT_EQ(docoutput::CsvFieldAdd("y"), 1);   // not even its delimiter
  EXPECT_EQ(std::string(docoutput::CsvLine()).size(), 4093u);
  docoutput::CsvLineBegin();
  ASSERT_EQ(docoutput::CsvFieldAdd(std::string(4090, 'x').c_str()), 0);
  EXPECT_EQ(docoutput::CsvFieldAdd("yyy"), 1);
  EXPECT_EQ(std::string(docoutput::CsvLine()).size(), 4091u);   // the delimiter went in, the text not
}

TEST(CsvLinesTest, APairTheDialogDoesNotOfferBecomesSemicolonAndDoubleQuote) {
  struct Case {
    char delimiter, quote, wantDelimiter, wantQuote;
  };
  for (const Case& c : {Case{9, 'x', ';', '"'}, Case{',', 27, ',', 27}, Case{7, '"', 7, '"'}, Case{' ', '\'', ' ', '"'}}) {
    char d = c.delimiter, q = c.quote;
    docoutput::CsvPairNormalise(d, q);
    EXPECT_EQ(d, c.wantDelimiter) << int(c.delimiter);
    EXPECT_EQ(q, c.wantQuote) << int(c.quote);
  }
}

}  // namespace
