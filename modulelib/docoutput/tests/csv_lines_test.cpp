// The CSV line writer: quoting by the delimiter and the quote, line breaks dropped, the
// lines read back by python's csv module with the same delimiter, the overflows logged;
// and the delimiter dialog's choices.
#include "csv_lines.h"

#include <gtest/gtest.h>

#include <string>

#include "external_tools.h"
#include "temp_drive.h"
#include "win32_automation.h"
#include "win32_file.h"

namespace {

std::string Line(std::initializer_list<const char*> fields) {
  CsvLineBegin();
  for (const char* f : fields) EXPECT_EQ(CsvFieldAdd(f), 0) << f;
  return CsvLine();
}

TEST(CsvLinesTest, FieldsAreQuotedWhereTheyHoldTheDelimiterOrTheQuote) {
  CsvStart(';', '"');
  EXPECT_EQ(Line({"a;b", "c,d", "e"}), "\"a;b\";c,d;e");
  EXPECT_EQ(Line({"12\" ;x", ""}), "\"12\"\" ;x\";");
  CsvStart(',', '"');
  EXPECT_EQ(Line({"a;b", "c,d"}), "a;b,\"c,d\"");
  // A delimiter the dialog does not offer is used as the settings give it.
  CsvStart('\t', '"');
  EXPECT_EQ(Line({"a", "b"}), "a\tb");
}

TEST(CsvLinesTest, LinesReadBackWithTheirDelimiterAndLoseTheirLineBreaks) {
  TempDrive drive;
  HANDLE file = CreateFileA("C:\\list.csv", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  CsvStart(';', '"');
  for (auto fields : {std::initializer_list<const char*>{"+S1", "-K1", "X1:1", "Be;kapcsolás \"A\""},
                      std::initializer_list<const char*>{"+S1", "-K1", "X1:2", "két\r\nsor"}}) {
    Line(fields);
    ASSERT_EQ(CsvLineEnd(file, "list.csv"), 0);
  }
  CloseHandle(file);
  const std::string read = RunCommand(
      "/usr/bin/python3 -c \"import csv,sys; [print('|'.join(r)) for r in csv.reader(open(sys.argv[1], newline=''), "
      "delimiter=';')]\" '" + drive.Linux("list.csv") + "'");
  EXPECT_EQ(read, "+S1|-K1|X1:1|Be;kapcsolás \"A\"\n+S1|-K1|X1:2|kétsor\n");
}

TEST(CsvLinesTest, AFullLineTakesNoFurtherField) {
  CsvStart(';', '"');
  CsvLineBegin();
  ASSERT_EQ(CsvFieldAdd(std::string(4094, 'x').c_str()), 1);   // no room for its CR LF
  CsvLineBegin();
  ASSERT_EQ(CsvFieldAdd(std::string(4093, 'x').c_str()), 0);
  EXPECT_EQ(CsvFieldAdd("y"), 1);   // not even its delimiter
  EXPECT_EQ(std::string(CsvLine()).size(), 4093u);
  CsvLineBegin();
  ASSERT_EQ(CsvFieldAdd(std::string(4090, 'x').c_str()), 0);
  EXPECT_EQ(CsvFieldAdd("yyy"), 1);
  EXPECT_EQ(std::string(CsvLine()).size(), 4091u);   // the delimiter went in, the text not
}

TEST(CsvLinesTest, APairTheDialogDoesNotOfferBecomesSemicolonAndDoubleQuote) {
  struct Case {
    char delimiter, quote, wantDelimiter, wantQuote;
  };
  for (const Case& c : {Case{9, 'x', ';', '"'}, Case{',', 27, ',', 27}, Case{7, '"', 7, '"'}, Case{' ', '\'', ' ', '"'}}) {
    char d = c.delimiter, q = c.quote;
    CsvPairNormalise(d, q);
    EXPECT_EQ(d, c.wantDelimiter) << int(c.delimiter);
    EXPECT_EQ(q, c.wantQuote) << int(c.quote);
  }
}

}  // namespace
