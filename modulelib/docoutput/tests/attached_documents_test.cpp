// The attached documents file of a field: opened only when asked to create it, its
// index and records read back (other versions and numbers out of range as empty), the
// files handed to the clean-up, and the register numbers of a group's documents.
#include "docoutput/attached_documents.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "selection_fixture.h"

namespace {

using AttachedDocumentsTest = SelectionTest;

void DocumentStore(int number, const char* version, const char* folder, const char* file, int16_t present) {
  docoutput::AttachedDocumentRecord record{};
  std::strcpy(record.version, version);
  std::strcpy(record.folder, folder);
  std::strcpy(record.fileName, file);
  record.filePresent = present;
  ASSERT_EQ(DataBaseSetSegmens(docoutput::kAttachedDocumentUnit, 1, number, 1), 0);
  ASSERT_EQ(DataBaseSegmensWrite(docoutput::kAttachedDocumentUnit, 1, number, 1, &record, sizeof record), 0);
}

std::vector<std::string> g_marked;

TEST_F(AttachedDocumentsTest, TheIndexAndRecordsOfTheFieldsDocuments) {
  docoutput::AttachedDocuments() = docoutput::AttachedDocumentState{};
  const std::string file = Linux("Mintaprojekt.All/MEZO__1/Document.Dat");
  EXPECT_EQ(docoutput::OpenAttachedDocuments(1), 1);
  EXPECT_FALSE(std::filesystem::exists(file));
  ASSERT_EQ(docoutput::OpenAttachedDocuments(0), 0);
  EXPECT_TRUE(std::filesystem::exists(file));
  docoutput::ReadAttachedDocumentIndex();
  EXPECT_EQ(docoutput::AttachedDocuments().count, 0);
  EXPECT_EQ(docoutput::AttachedDocuments().currentDocument, 1);

  DocumentStore(3, "V7.10", "Doku\\", "leiras.pdf", 1);
  DocumentStore(5, "V7.00", "Doku\\", "regi.pdf", 1);
  DocumentStore(7, "V7.10", "", "nincs.txt", 0);
  const int16_t count = 3;
  const int16_t numbers[3] = {3, 5, 7};
  ASSERT_EQ(DataBaseJellemzoWrite(docoutput::kAttachedDocumentUnit, 0, 1, &count, 1), 0);
  ASSERT_EQ(DataBaseSegmensWrite(docoutput::kAttachedDocumentUnit, 0, 1, 1, numbers, sizeof numbers), 0);
  docoutput::ReadAttachedDocumentIndex();
  EXPECT_EQ(docoutput::AttachedDocuments().count, 3);
  EXPECT_EQ(docoutput::AttachedDocuments().currentDocument, 3);
  docoutput::ReadAttachedDocument(3);
  EXPECT_STREQ(docoutput::AttachedDocuments().record.fileName, "leiras.pdf");
  for (int empty : {5, 0, 129}) {
    docoutput::ReadAttachedDocument(empty);
    EXPECT_STREQ(docoutput::AttachedDocuments().record.version, "V7.10") << empty;
    EXPECT_EQ(docoutput::AttachedDocuments().record.fileName[0], 0) << empty;
  }
  docoutput::CloseAttachedDocuments();

  g_marked.clear();
  docoutput::MarkAttachedDocumentFilesUsed([](const char* path, const char*) { g_marked.push_back(path); });
  EXPECT_EQ(g_marked, std::vector<std::string>{"C:\\Data\\Mintaprojekt.All\\Doku\\leiras.pdf"});
  EXPECT_EQ(docoutput::AttachedDocuments().open, 0);
}

TEST(AttachedDocumentNumbersTest, OneNumberPerGroupingKeyOpenedOnlyByADocumentWithPages) {
  std::vector<docoutput::AttachedDocumentEntry> documents = {
      {1, 0, "A", "Terv", false},   // no pages: opens no number
      {1, 2, "A", "Terv", false},   // opens 10
      {2, 4, "A", "Terv", false},   // another group
      {1, 0, "A", "Rajz", false},   // same key, a plan name: shares 10
      {1, 0, "A", "?", false},      // same key, neither pages nor plan name
      {1, 1, "B", "", false},       // opens 11
      {1, 3, "A", "", false},       // same key as the first: shares 10
  };
  int next = 0;
  EXPECT_EQ(docoutput::AttachedDocumentNumbers(documents, 1, 10, &next), (std::vector<int>{0, 10, 0, 10, 0, 11, 10}));
  EXPECT_EQ(next, 12);
  // What is registered stays so.
  EXPECT_EQ(docoutput::AttachedDocumentNumbers(documents, 1, 20, &next), (std::vector<int>{0, 0, 0, 0, 0, 0, 0}));
}

}  // namespace
