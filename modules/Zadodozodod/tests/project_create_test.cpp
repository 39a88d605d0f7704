// The name rule of a new project and the templates a new project copies.
#include "projects/project_create.h"

#include <gtest/gtest.h>

#include <string>

#include "cp1250.h"

namespace {

TEST(ProjectNameCheck, TakesLettersDigitsUnderscoreAndHyphenHungarianLettersTooAndRefusesTheRest) {
  struct Case {
    const char* name;   // UTF-8, checked in CP1250
    bool valid;
  };
  const std::string longest(16, 'a');
  const std::string tooLong(17, 'a');
  const std::string hostile(300, 'a');
  const Case cases[] = {
      {"Proj-1_A", true},
      {longest.c_str(), true},
      {"Ügy1", true},
      {"Árvíztűrő", true},
      {"Proj 1", false},
      {"A[1]", false},
      // An accented letter does not let what follows it pass unchecked.
      {"Kút[", false},
      {"Ő..", false},
      {"..", false},
      {"a\\b", false},
      {"C:x", false},
      {"", false},
      {tooLong.c_str(), false},
      {hostile.c_str(), false},
  };
  for (const Case& c : cases) {
    const std::string name = cp1250::FromUtf8(c.name);
    EXPECT_EQ(ProjectNameCheck(name.c_str(), nullptr) == 0, c.valid) << c.name;
  }
}

TEST(TemplateFileList, CopiesTheFrameStateTheCataloguesTheStampsAndTheSymbolTableInOrder) {
  TemplateFile files[64];
  const int count = TemplateFileList(files, 64);
  ASSERT_EQ(count, 44);
  EXPECT_STREQ(files[0].name, "Keretek.Sta");
  EXPECT_FALSE(files[0].asks);
  // Each catalogue's state, settings and database; only a missing database asks.
  EXPECT_STREQ(files[1].name, "Rezevovo.Sta");
  EXPECT_STREQ(files[2].name, "Rezevovo.Ini");
  EXPECT_STREQ(files[3].name, "Rezevovo.Msf");
  EXPECT_FALSE(files[1].asks);
  EXPECT_TRUE(files[3].asks);
  EXPECT_STREQ(files[24].name, "Anyagok.Msf");
  // The stamps: the first fourteen ask, the two list stamps do not.
  EXPECT_STREQ(files[25].name, "AramElso_1.Emb");
  EXPECT_TRUE(files[25].asks);
  EXPECT_STREQ(files[38].name, "AdatLista_2.Emb");
  EXPECT_TRUE(files[38].asks);
  EXPECT_STREQ(files[39].name, "Lista_1.Emb");
  EXPECT_FALSE(files[39].asks);
  EXPECT_STREQ(files[41].name, "Cegjel.dat");
  EXPECT_TRUE(files[41].asks);
  EXPECT_STREQ(files[42].name, "GrfSymbol.Dat");
  EXPECT_STREQ(files[43].name, "Segbase.Ini");
}

}  // namespace
