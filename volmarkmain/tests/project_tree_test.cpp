// The project tree's pages: the lists and their out-of-range entry, which entries a node
// lists, what opening a page writes and sends; and in the running shell the hiding of
// the tree before a command, the "finished" report and the read-only open of another
// field's data file.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <thread>

#include "projecttree/project_tree_pages.h"
#include "segbase.h"
#include "volmark_fixture.h"

// The name is used twice: its declaration supplies the function pointer type, and its spelling is
// the string handed to Export.
#define VM(name) Export<decltype(&name)>(#name)

namespace {

using volmark::ProjectPageEntry;

// The casts narrow, so arguments must fit: field and page 16 signed bits, kind and store 8. Fields
// not set here stay zero, and a title too long for its array is cut.
ProjectPageEntry Entry(int field, int kind, int store, int page) {
  ProjectPageEntry e{};
  e.fieldIndex = static_cast<int16_t>(field);
  e.kind = static_cast<uint8_t>(kind);
  e.store = static_cast<uint8_t>(store);
  e.page = static_cast<int16_t>(page);
  std::snprintf(e.title, sizeof e.title, "Lap %d/%d", kind, page);
  return e;
}

// Copied byte by byte because the record's words also stand at odd offsets, such as 19 and 25.
int16_t WordAt(const uint8_t* record, int offset) {
  int16_t w = 0;
  std::memcpy(&w, record + offset, sizeof w);
  return w;
}

TEST(ProjectTreePagesTest, ListsKeepTheirEntriesAndAnIndexBeyondGivesTheErrorTitle) {
  volmark::ProjectPageListsClear();
  volmark::ProjectPageAppend(1, Entry(1, 2, 0, 1));
  volmark::ProjectPageAppend(1, Entry(1, 2, 0, 2));
  volmark::ProjectPageAppend(300, Entry(0, 7, 0, 1));  // an index out of range is field 0
  // Rewind returns the number of entries and puts the walk back to the first, so the two Next
  // calls give pages 1 and 2 and the third gives 0.
  EXPECT_EQ(volmark::ProjectPageRewind(1), 2);
  ProjectPageEntry e{};
  ASSERT_EQ(volmark::ProjectPageNext(1, &e), 1);
  EXPECT_EQ(e.page, 1);
  ASSERT_EQ(volmark::ProjectPageNext(1, &e), 1);
  EXPECT_EQ(volmark::ProjectPageNext(1, &e), 0);
  EXPECT_EQ(volmark::ProjectPageRewind(0), 1);
  // Two entries make 2 the first index beyond the list. The result is 0, yet the entry is still
  // filled in with the error title and page 0.
  EXPECT_EQ(volmark::ProjectPageGet(1, 2, &e), 0);
  EXPECT_STREQ(e.title, "VUZ Arurev Error!");
  EXPECT_EQ(e.page, 0);
  EXPECT_EQ(volmark::ProjectPageGet(1, -1, &e), 0);
  volmark::ProjectPageListClear(1);
  EXPECT_EQ(volmark::ProjectPageRewind(1), 0);
  // The field is in the low byte, the third argument in the byte above it and the kind from bit
  // 16: 917504 + 3 + 1280 = 918787. A row code has the field below and the row index from bit 16.
  EXPECT_EQ(volmark::ProjectTreeNodeCodeMake(3, 14, 5), (14 << 16) | 3 | (5 << 8));
  EXPECT_EQ(volmark::ProjectTreeRowCode(254, 7), 254 | (7 << 16));
}

// The loader thread appends while the window thread draws rows: a row read during the
// append's growth of the list must be a whole entry, never freed memory.
TEST(ProjectTreePagesTest, RowsReadWhileTheLoaderAppendsAreWholeEntries) {
  volmark::ProjectPageListsClear();
  // Page numbers run up to this count, so it must stay within int16_t (32767).
  constexpr int kPages = 20000;
  std::thread loader([] {
    for (int i = 1; i <= kPages; ++i) volmark::ProjectPageAppend(3, Entry(3, 2, 0, i));
  });
  int read = 0;
  while (read < kPages) {
    ProjectPageEntry e{};
    // The index moves on only after a successful read. A 0 means that the loader has not got that
    // far, and the same index is tried again; entry n must hold page n + 1.
    if (volmark::ProjectPageGet(3, read, &e) == 1) {
      ASSERT_EQ(e.page, read + 1);
      ASSERT_EQ(e.kind, 2);
      if (++read % 1024 == 0) {
        // The loader may still be appending, so only the upper bound is certain here; the exact
        // count is checked after the join.
        EXPECT_LE(volmark::ProjectTreeFieldEntries(3, 3, 0).size(), size_t{kPages});
      }
    } else {
      ASSERT_STREQ(e.title, "VUZ Arurev Error!");
    }
  }
  loader.join();
  EXPECT_EQ(volmark::ProjectTreeFieldEntries(3, 3, 0).size(), static_cast<size_t>(kPages));
  volmark::ProjectPageListsClear();
}

TEST(ProjectTreePagesTest, ANodeListsTheEntriesOfItsKindAndStore) {
  volmark::ProjectPageListsClear();
  const ProjectPageEntry entries[] = {Entry(1, 1, 0, 1), Entry(1, 3, 0, 1), Entry(1, 3, 0, 2), Entry(1, 4, 0, 1),
                                      Entry(1, 5, 2, 1), Entry(1, 6, 2, 1), Entry(1, 5, 1, 1), Entry(1, 8, 7, 1),
                                      Entry(1, 0, 0, 1)};
  for (const ProjectPageEntry& e : entries) volmark::ProjectPageAppend(1, e);
  using V = std::vector<int32_t>;
  // The expected numbers are positions in the array above. Node kinds 1, 4, 7 and 9 list the entry
  // kind one lower, and a nonzero store is likewise one above the entry's: {9, 8} finds kind 8 in
  // store 7, while {9, 2} looks for store 1 and finds nothing. Kinds 12 to 15 are groups: 12 takes
  // entry kinds 1, 3 and 4, and 13 takes 5 and 6 of every store.
  struct Case {
    int32_t kind, store;
    V entries;
  } cases[] = {{0, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8}}, {4, 0, {1, 2}},  // circuit kind 3
               {12, 0, {0, 1, 2, 3}},                                // the circuit group
               {14, 3, {4, 5}},                                      // the place of index 2
               {13, 0, {4, 5, 6}},  {7, 3, {5}},                     // its fitting pages
               {15, 0, {7}},        {9, 8, {7}},         {9, 2, {}}, {1, 0, {8}}};
  for (const Case& c : cases)
    EXPECT_EQ(volmark::ProjectTreeFieldEntries(1, c.kind, c.store), c.entries) << c.kind << "/" << c.store;
}

TEST(ProjectTreePagesTest, OpeningAPageWritesItIntoTheFieldStateAndNamesItsModule) {
  uint8_t state[55] = {};
  // Set to a nonzero value so that the clearing of this byte by the write is visible.
  state[10] = 9;
  volmark::ProjectTreePageWrite(Entry(0, 5, 4, 3), state);
  EXPECT_EQ(WordAt(state, 8), 5) << "place number = place index + 1";
  EXPECT_EQ(WordAt(state, 19), 3);
  EXPECT_EQ(state[10], 0);
  EXPECT_EQ(volmark::ProjectTreeModuleCommand(5), 32108);
  volmark::ProjectTreePageWrite(Entry(0, 4, 0, 12), state);
  EXPECT_EQ(WordAt(state, 25), 12);
  EXPECT_EQ(state[27], 4);
  // Unlike the place of kind 5, the store of kind 8 is written as it is, without adding 1.
  volmark::ProjectTreePageWrite(Entry(0, 8, 6, 2), state);
  EXPECT_EQ(WordAt(state, 28), 6);
  EXPECT_EQ(WordAt(state, 30), 2);
  volmark::ProjectTreePageWrite(Entry(0, 10, 0, 7), state);
  EXPECT_EQ(WordAt(state, 36), 7);
  EXPECT_EQ(volmark::ProjectTreeModuleCommand(10), 32113);
  EXPECT_EQ(volmark::ProjectTreePlanKind(0), 16);

  // The running module of the entry's field goes to the page itself.
  int32_t parameter = 0;
  // The page goes into the high word, and the low word depends on the entry's kind: the kind
  // itself here, store + 1 for kind 6, the store for kind 8, and 0 for kind 1.
  ASSERT_TRUE(volmark::ProjectTreeGoToPage(Entry(0, 4, 0, 7), 3, &parameter));
  EXPECT_EQ(parameter, (7 << 16) | 4) << "kind 4 while kind 3 is shown";
  ASSERT_TRUE(volmark::ProjectTreeGoToPage(Entry(0, 6, 2, 3), 8, &parameter));
  EXPECT_EQ(parameter, (3 << 16) | 3) << "the place number";
  ASSERT_TRUE(volmark::ProjectTreeGoToPage(Entry(0, 8, 5, 4), 12, &parameter));
  EXPECT_EQ(parameter, (4 << 16) | 5) << "the technical plan number";
  ASSERT_TRUE(volmark::ProjectTreeGoToPage(Entry(0, 1, 0, 9), 1, &parameter));
  EXPECT_EQ(parameter, 9 << 16);
  // An entry of kind 7 cannot be reached from the module showing kind 1, so the answer is false
  // and the parameter is not looked at.
  EXPECT_FALSE(volmark::ProjectTreeGoToPage(Entry(0, 7, 0, 1), 1, &parameter));
}

using ProjectTreeTest = VolmarkTest;

TEST_F(ProjectTreeTest, TheTreeIsHiddenBeforeACommandAndAModuleReportIsKept) {
  Start();
  // Starts at 1 so that the two calls can be told apart: 8803 must leave it, 1000 must clear it.
  ell()->KeepRunning = 1;
  EXPECT_EQ(VM(HideProjectTreePages)(8803), 0);
  EXPECT_EQ(+ell()->KeepRunning, 1) << "the tree's own commands leave the word";
  EXPECT_EQ(VM(HideProjectTreePages)(1000), 0);
  EXPECT_EQ(+ell()->KeepRunning, 0);
  auto plans = VM(SetPlansWiewCommand);
  // The same command is asked before and after 21002: it answers 0, then 1, so the report is
  // remembered between calls.
  EXPECT_EQ(plans(21004), 0);
  EXPECT_EQ(plans(21002), 1);
  EXPECT_EQ(plans(21004), 1);
  VM(ClearProjectTreePagesState)(256);  // every field; nothing to show
}

TEST_F(ProjectTreeTest, AnotherFieldsDataFileIsOpenedForReadingOnly) {
  namespace fs = std::filesystem;
  fs::create_directories(drive_.Linux("TarvoWin32/Projects/Proba.All/MEZO__3"));
  Start();
  // The open below is given only a field number and a unit. The folder at 146 and the project name
  // at 848 must therefore lead to the file created here, Proba.All\MEZO__3\Mezo.Dat.
  uint8_t* paths = ell()->SystemPaths;
  std::memset(paths + 146, 0, 64);
  std::strcpy(reinterpret_cast<char*>(paths + 146), "C:\\TarvoWin32\\Projects\\");
  std::memset(paths + 848, 0, 33);
  std::strcpy(reinterpret_cast<char*>(paths + 848), "Proba");
  ell()->ProjectDataVersion = 39;
  ASSERT_EQ(DataBaseStart(window_, "", "C:\\TarvoWin32\\"), 0);
  const int16_t levels[5] = {12, 0, 0, 0, 0};
  ASSERT_EQ(DataBaseUnitNewOpen(20, "C:\\TarvoWin32\\Projects\\Proba.All\\MEZO__3\\Mezo.Dat", levels), 0);
  // Unit 20 only creates the file; it is closed before the file is opened again as unit 21.
  ASSERT_EQ(DataBaseUnitClose(20), 0);
  DataBaseSetNoError(1);
  // A failed open gives 1. The next call uses the same unit number, so the failure must not leave
  // unit 21 occupied.
  EXPECT_EQ(VM(OpenMezoDataOnlyForRead)(4, 21), 1) << "field 4 has no data file";
  EXPECT_EQ(VM(OpenMezoDataOnlyForRead)(3, 21), 0);
  EXPECT_EQ(IsDataBaseWrite(21), 0) << "read only";
  DataBaseUnitClose(21);
  DataBaseStop();
}

}  // namespace
