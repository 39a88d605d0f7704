// The dictionary file: what a save writes against the golden file made from the
// format's tables, the load of it, the refusal of short, damaged and hostile files,
// the defaults of a missing one, the sharing of the open file and a save that fails.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../../database/tests/file_bytes.h"
#include "../../render/tests/render_fixture.h"
#include "cp1250.h"
#include "dictionary.h"
#include "drawing_file.h"
#include "plan_page_file.h"
#include "drawing_settings_record.h"
#include "le_bytes.h"
#include "message_box.h"
#include "selection_lists.h"

namespace {

const std::string kFixtures = std::string(TARVO_TEST_FIXTURES) + "/";

struct Entry {
  std::string texts[3];
};

class DictionaryFileTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    library_ = BaseResourcesLoad();
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
    std::strcpy(host_->InstallationRoot, "C:\\");
    *DictionaryStateRecord() = DictionaryState{};
    DictionaryElemListaReset();
    AutomationLogClear();
  }
  void TearDown() override {
    CloseDictionaryFile();
    DictionaryElemListaReset();
    host_->BaseResourceInstance = nullptr;
    if (library_) FreeLibrary(library_);
    RenderTest::TearDown();
  }
  HINSTANCE library_ = nullptr;

  // The languages and entries of the golden file.
  static void GoldenContent() {
    DictionaryState& d = *DictionaryStateRecord();
    std::strcpy(d.SourceName, "Magyar");
    std::strcpy(d.SourceFace, "Arial");
    std::strcpy(d.SourceScript, "Central European");
    d.SourceCharSet = 238;
    d.ForeignCount = 2;
    std::strcpy(d.ForeignName[0], "Angol");
    std::strcpy(d.ForeignName[1], "Német"_cp);
    std::strcpy(d.ForeignFace[0], "Arial");
    std::strcpy(d.ForeignFace[1], "Arial Narrow");
    std::strcpy(d.ForeignScript[0], "Western");
    std::strcpy(d.ForeignScript[1], "Western");
    for (const Entry& e : GoldenEntries()) Add(e);
  }
  static std::vector<Entry> GoldenEntries() {
    return {{std::string("Kapcsoló"_cp), "Switch", "Schalter"},
            {std::string("Ütközés"_cp), "Collision", ""},
            {std::string("Kapcsoló"_cp), "Breaker", "Trenner"},
            {std::string(127, 'A'), std::string(127, 'B'), std::string(127, '\xF5')}};
  }
  static void Add(const Entry& e) {
    DictionaryElem elem{};
    for (int k = 0; k < 3; ++k) std::strncpy(elem.Texts[k], e.texts[k].c_str(), 127);
    DictionaryElemListaAdd(elem);
  }
  static std::vector<Entry> Entries() {
    std::vector<Entry> out;
    DictionaryElem e{};
    GetDictionaryElemNumber();
    while (GetNextDictionaryElem(&e)) out.push_back({e.Texts[0], e.Texts[1], e.Texts[2]});
    return out;
  }
  std::string Path(const std::string& name) { return "C:\\TarvoWin32\\UserSettings\\" + name; }
  std::string Linux(const std::string& name) { return drive_.Linux("TarvoWin32/UserSettings/" + name); }
  // Loads a file of the user settings folder by name and folder.
  int32_t Load(const std::string& name, int32_t readOnly) {
    char n[260], f[260] = "C:\\TarvoWin32\\UserSettings\\";
    std::snprintf(n, sizeof n, "%s", name.c_str());
    return LoadingDictionaryFile(nullptr, n, f, readOnly);
  }
  int32_t Save(const std::string& name) {
    return SaveingDictionaryFile(nullptr, name.c_str(), "C:\\TarvoWin32\\UserSettings\\");
  }
};

// The saved file with the date bytes of the golden file.
FileBytesT Undated(FileBytesT bytes) {
  if (bytes.size() >= 4) {
    bytes[1] = 26;
    bytes[2] = 12;
    bytes[3] = 18;
  }
  return bytes;
}

TEST_F(DictionaryFileTest, SaveWritesTheGoldenBytesAndLoadsThemBack) {
  // The golden file is what its generator writes.
  const std::string generated = drive_.Linux("generated.Dic");
  ASSERT_EQ(std::system(("python3 " + kFixtures + "make_dictionary.py " + generated).c_str()), 0);
  const FileBytesT golden = ReadFileBytes(kFixtures + "dictionary.Dic");
  ASSERT_EQ(ReadFileBytes(generated), golden);

  GoldenContent();
  ASSERT_EQ(OpenDictionaryFile(nullptr, Path(std::string("Szótár.Dic"_cp)).c_str()), 1);
  EXPECT_EQ(GetDictionaryFileEnabled(), 1);
  ASSERT_EQ(Save(std::string("Szótár.Dic"_cp)), 0);
  const FileBytesT saved = ReadFileBytes(Linux("Szótár.Dic"));
  EXPECT_EQ(Undated(saved), golden);
  // The date is today's (UTC), the year counted from 2000.
  SYSTEMTIME now{};
  GetSystemTime(&now);
  EXPECT_EQ(saved[1], now.wYear - 2000);
  EXPECT_EQ(saved[2], now.wMonth);
  EXPECT_EQ(saved[3], now.wDay);
  EXPECT_EQ(DictionaryStateRecord()->Flags & DICTIONARY_SAVED, DICTIONARY_SAVED);
  // A second save writes the same bytes.
  ASSERT_EQ(Save(std::string("Szótár.Dic"_cp)), 0);
  EXPECT_EQ(ReadFileBytes(Linux("Szótár.Dic")), saved);
  CloseDictionaryFile();
  CloseDictionaryFile();  // a second close does nothing
  EXPECT_EQ(GetDictionaryFileEnabled(), 0);

  // The golden file loads into the same languages and entries, read-only and closed.
  std::filesystem::copy_file(kFixtures + "dictionary.Dic", Linux("Golden.Dic"));
  *DictionaryStateRecord() = DictionaryState{};
  ASSERT_EQ(Load("Golden.Dic", 1), 0);
  EXPECT_EQ(GetDictionaryFileEnabled(), 0);
  const DictionaryState& d = *DictionaryStateRecord();
  EXPECT_EQ(d.Flags, 1);
  EXPECT_EQ(+d.ForeignCount, 2);
  EXPECT_EQ(+d.EntryCount, 4);
  EXPECT_STREQ(d.SourceName, "Magyar");
  EXPECT_STREQ(d.SourceScript, "Central European");
  EXPECT_EQ(d.SourceCharSet, 238);
  EXPECT_STREQ(d.ForeignName[1], "Német"_cp);
  EXPECT_STREQ(d.ForeignFace[1], "Arial Narrow");
  EXPECT_EQ(d.ForeignCharSet[0], 0);
  const std::vector<Entry> golden_entries = GoldenEntries(), loaded = Entries();
  ASSERT_EQ(loaded.size(), golden_entries.size());
  for (size_t i = 0; i < loaded.size(); ++i)
    for (int k = 0; k < 3; ++k) EXPECT_EQ(loaded[i].texts[k], golden_entries[i].texts[k]) << i << " " << k;
  // Nothing was reported.
  EXPECT_EQ(MessageBoxes(), 0);
}

TEST_F(DictionaryFileTest, AnIndependentDbaseReaderOpensTheSavedFile) {
  GoldenContent();
  ASSERT_EQ(OpenDictionaryFile(nullptr, Path("Export.Dic").c_str()), 1);
  ASSERT_EQ(Save("Export.Dic"), 0);
  CloseDictionaryFile();
  const std::string folder = drive_.Linux("lo");
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(Linux("Export.Dic"), folder + "/export.dbf");
  // LibreOffice reads the table through its dBASE driver and writes it as CSV (UTF-8).
  const std::string command = "cd " + folder + " && HOME=" + folder + " soffice --headless -env:UserInstallation=file://" +
                              folder + "/profile --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76' " +
                              "--outdir " + folder + " export.dbf > soffice.log 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream csv(folder + "/export.csv");
  std::vector<std::string> lines;
  for (std::string line; std::getline(csv, line);) lines.push_back(line);
  // The field descriptors, the language record and one row per entry; texts unpadded.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "\"0-LANGUAGE,C,128\",\"1-LANGUAGE,C,128\",\"2-LANGUAGE,C,128\"");
  EXPECT_EQ(lines[1].substr(0, 10), "$$##Magyar");
  EXPECT_NE(lines[1].find("$$##Central European"), std::string::npos);
  EXPECT_NE(lines[1].find("$$##238,$$##Angol"), std::string::npos);
  EXPECT_EQ(lines[2].substr(lines[2].find(',')), ",Switch,Schalter");
  EXPECT_EQ(lines[3].substr(lines[3].find(',')), ",Collision,");
  EXPECT_EQ(lines[5].substr(0, 128), std::string(127, 'A') + ",");
  // dbview, a reader of its own, shows the same records byte for byte.
  const std::string dbview = "dbview -b -t -d '|' " + folder + "/export.dbf > " + folder + "/dbview.txt 2>&1";
  ASSERT_EQ(std::system(dbview.c_str()), 0);
  const FileBytesT shown = ReadFileBytes(folder + "/dbview.txt");
  const std::string text(shown.begin(), shown.end());
  EXPECT_NE(text.find(std::string("Kapcsoló|Switch|Schalter"_cp)), std::string::npos);
  EXPECT_NE(text.find(std::string("Ütközés|Collision|"_cp)), std::string::npos);
}

TEST_F(DictionaryFileTest, EdgeFieldsLoadAsTheFormatSays) {
  FileBytesT bytes = ReadFileBytes(kFixtures + "dictionary.Dic");
  const size_t records = 32 * 4 + 1;
  const size_t recordLength = 3 * 128 + 1;
  // A source field of 128 characters loads as its first 127.
  const size_t last = records + 4 * recordLength;
  std::memset(&bytes[last + 1], 'Q', 128);
  // A translation field of blanks loads as an empty translation.
  std::memset(&bytes[records + recordLength + 1 + 128], ' ', 128);
  WriteFileBytes(Linux("Edge.Dic"), bytes);
  ASSERT_EQ(Load("Edge.Dic", 1), 0);
  const std::vector<Entry> loaded = Entries();
  ASSERT_EQ(loaded.size(), 4u);
  EXPECT_EQ(loaded[3].texts[0], std::string(127, 'Q'));
  EXPECT_EQ(loaded[0].texts[1], "");

  // Two languages and one record: an empty dictionary with one foreign language.
  // Its header and languages, the record's mark and blank, and the record's two texts.
  FileBytesT empty(96 + 2 + 256);
  std::copy(bytes.begin(), bytes.begin() + 96, empty.begin());
  le::PutU32(&empty[4], 1);
  le::PutI16(&empty[8], 32 * 3 + 1);
  le::PutI16(&empty[10], 2 * 128 + 1);
  empty[96] = 0x0D;
  empty[97] = ' ';
  std::copy(bytes.begin() + records + 1, bytes.begin() + records + 1 + 256, empty.begin() + 98);
  WriteFileBytes(Linux("Empty.Dic"), empty);
  ASSERT_EQ(Load("Empty.Dic", 0), 0);
  EXPECT_EQ(+DictionaryStateRecord()->ForeignCount, 1);
  EXPECT_EQ(+DictionaryStateRecord()->EntryCount, 0);
  EXPECT_EQ(GetDictionaryElemNumber(), 0);
  EXPECT_EQ(GetDictionaryFileEnabled(), 1);
}

TEST_F(DictionaryFileTest, DamagedFilesAreRefusedWithTheirMessage) {
  const FileBytesT golden = ReadFileBytes(kFixtures + "dictionary.Dic");
  const size_t languageRecord = 32 * 4 + 1 + 1;
  struct Case {
    const char* what;
    int message;
    std::function<void(FileBytesT&)> damage;
  };
  const Case cases[] = {
      {"empty file", 187, [](FileBytesT& b) { b.clear(); }},
      {"short header", 187, [](FileBytesT& b) { b.resize(20); }},
      {"not dBASE III", 265, [](FileBytesT& b) { b[0] = 0x83; }},
      {"one language", 266, [](FileBytesT& b) { le::PutI16(&b[8], 32 * 2 + 1); }},
      {"six languages", 266, [](FileBytesT& b) { le::PutI16(&b[8], 32 * 7 + 1); }},
      {"header length below its own size", 266, [](FileBytesT& b) { le::PutI16(&b[8], 5); }},
      {"negative header length", 266, [](FileBytesT& b) { le::PutI16(&b[8], -32767); }},
      {"descriptors cut short", 187, [](FileBytesT& b) { b.resize(100); }},
      {"source name marker", 267, [=](FileBytesT& b) { b[languageRecord] = '#'; }},
      {"source face marker", 268, [=](FileBytesT& b) { b[languageRecord + 36] = '#'; }},
      {"source script marker", 269, [=](FileBytesT& b) { b[languageRecord + 80] = '#'; }},
      {"source charset marker", 270, [=](FileBytesT& b) { b[languageRecord + 116] = '#'; }},
      {"language 2 face marker", 272, [=](FileBytesT& b) { b[languageRecord + 256 + 36] = 0; }},
      {"language 1 charset marker", 274, [=](FileBytesT& b) { b[languageRecord + 128 + 117] = 'x'; }},
      {"language record cut", 187, [=](FileBytesT& b) { b.resize(languageRecord + 200); }},
      {"entry cut short", 187, [](FileBytesT& b) { b.resize(b.size() - 10); }},
      {"record count beyond the data", 187, [](FileBytesT& b) { le::PutU32(&b[4], 0x7FFFFFFF); }},
      {"record count the lowest number", 0, [](FileBytesT& b) { le::PutU32(&b[4], 0x80000000u); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FileBytesT bytes = golden;
    c.damage(bytes);
    WriteFileBytes(Linux("Bad.Dic"), bytes);
    AutomationLogClear();
    DictionaryElemListaReset();
    if (c.message == 0) {
      // Read as a dictionary without entries.
      EXPECT_EQ(Load("Bad.Dic", 1), 0);
      EXPECT_EQ(GetDictionaryElemNumber(), 0);
      continue;
    }
    EXPECT_EQ(Load("Bad.Dic", 0), 1);
    // The message names the file; the dictionary is empty and the file is not held.
    const int found = AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Bad.Dic", 0);
    ASSERT_GE(found, 0);
    AutomationEvent event{};
    AutomationLogGet(found, &event);
    const std::string text = event.text ? event.text : "";
    char expected[512] = {};
    LoadStringA(static_cast<HINSTANCE>(host_->BaseResourceInstance), static_cast<UINT>(c.message), expected,
                sizeof expected);
    std::string start = cp1250::ToUtf8(expected);
    start = start.substr(0, start.find('%'));
    ASSERT_FALSE(start.empty());
    EXPECT_EQ(text.substr(0, start.size()), start);
    EXPECT_EQ(GetDictionaryElemNumber(), 0);
    EXPECT_EQ(GetDictionaryFileEnabled(), 0);
    EXPECT_EQ(DictionaryStateRecord()->Flags & DICTIONARY_LOADED, 0);
    // Nothing was written into the damaged file.
    EXPECT_EQ(ReadFileBytes(Linux("Bad.Dic")), bytes);
  }
}

TEST_F(DictionaryFileTest, AMissingFileGivesTheDefaultsOfANewDictionary) {
  char name[260] = "", folder[260] = "C:\\Elsewhere\\";
  EXPECT_EQ(LoadingDictionaryFile(nullptr, name, folder, 0), 1);
  // The default path was used: the caller's folder is emptied.
  EXPECT_EQ(folder[0], '\0');
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Dictionary.Dic", 0), 0);
  const DictionaryState& d = *DictionaryStateRecord();
  EXPECT_EQ(+d.ForeignCount, 1);
  EXPECT_EQ(d.Flags & DICTIONARY_LOADED, DICTIONARY_LOADED);
  EXPECT_STREQ(d.SourceFace, "Arial");
  EXPECT_EQ(d.SourceCharSet, 238);
  EXPECT_STREQ(d.ForeignFace[0], "Arial");
  EXPECT_EQ(d.ForeignCharSet[0], 0);
  EXPECT_EQ(GetDictionaryFileEnabled(), 0);

  // A missing named file is no usable dictionary.
  *DictionaryStateRecord() = DictionaryState{};
  std::strcpy(host_->RcLanguageSuffix, "Eng");
  EXPECT_EQ(Load("Nincs.Dic", 1), 1);
  EXPECT_EQ(d.Flags & DICTIONARY_LOADED, 0);
  EXPECT_EQ(d.SourceCharSet, 0);
  EXPECT_STREQ(d.ForeignFace[0], "Arial Narrow");
  EXPECT_EQ(d.ForeignCharSet[0], 204);
}

// Every module that opens the project loads its dictionary again: a missing one is
// reported by the first of those loads only, until it has been read; a load for editing
// always reports it.
TEST_F(DictionaryFileTest, AMissingDictionaryIsReportedOnceByTheLoadsThatOnlyReadIt) {
  for (int load = 0; load < 3; ++load) EXPECT_EQ(Load("Projekt.Dic", 1), 1);
  EXPECT_EQ(MessageBoxes(), 1);
  EXPECT_EQ(Load("Projekt.Dic", 0), 1);
  EXPECT_EQ(MessageBoxes(), 2);
  EXPECT_EQ(Load("Projekt.Dic", 1), 1);
  EXPECT_EQ(MessageBoxes(), 2);
  EXPECT_EQ(Load("Masik.Dic", 1), 1);
  EXPECT_EQ(MessageBoxes(), 3);

  // Found and read once, a dictionary that goes missing again is reported again.
  std::filesystem::copy_file(kFixtures + "dictionary.Dic", Linux("Projekt.Dic"));
  EXPECT_EQ(Load("Projekt.Dic", 1), 0);
  std::filesystem::remove(Linux("Projekt.Dic"));
  EXPECT_EQ(Load("Projekt.Dic", 1), 1);
  EXPECT_EQ(Load("Projekt.Dic", 1), 1);
  EXPECT_EQ(MessageBoxes(), 4);
}

TEST_F(DictionaryFileTest, AFileHeldByAWriterLoadsWithoutEditing) {
  std::filesystem::copy_file(kFixtures + "dictionary.Dic", Linux("Shared.Dic"));
  HANDLE writer = CreateFileA(Path("Shared.Dic").c_str(), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  EXPECT_EQ(Load("Shared.Dic", 0), 0);
  EXPECT_EQ(GetDictionaryFileEnabled(), 0);
  EXPECT_EQ(+DictionaryStateRecord()->EntryCount, 4);
  EXPECT_EQ(Save("Shared.Dic"), 1);  // not open for writing: no message
  EXPECT_EQ(MessageBoxes(), 0);
  CloseHandle(writer);

  // Held for editing, the file can be read by others but not written.
  ASSERT_EQ(Load("Shared.Dic", 0), 0);
  EXPECT_EQ(GetDictionaryFileEnabled(), 1);
  HANDLE other = CreateFileA(Path("Shared.Dic").c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                             nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_EQ(other, INVALID_HANDLE_VALUE);
  if (other != INVALID_HANDLE_VALUE) CloseHandle(other);
}

TEST_F(DictionaryFileTest, ASaveEndsTheFileAtItsNewEndAndAFailedSaveLosesNothing) {
  std::filesystem::copy_file(kFixtures + "dictionary.Dic", Linux("Keep.Dic"));
  ASSERT_EQ(Load("Keep.Dic", 0), 0);
  // Fewer entries: the file ends after the last of them.
  DictionaryElemMove(3, 4);
  DictionaryElemMove(2, 3);
  ASSERT_EQ(Save("Keep.Dic"), 0);
  const FileBytesT shorter = ReadFileBytes(Linux("Keep.Dic"));
  EXPECT_EQ(shorter.size(), 32u * 4 + 1 + 3 * (3 * 128 + 1));
  EXPECT_EQ(le::U32(&shorter[4]), 3u);
  // Still held for editing after the save.
  EXPECT_EQ(GetDictionaryFileEnabled(), 1);

  // The new file cannot be written beside the old one: the old one stays whole.
  std::filesystem::create_directories(Linux("Keep.Dic.$$$"));
  Add({std::string("Új"_cp), "New", "Neu"});
  EXPECT_EQ(Save("Keep.Dic"), 1);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Keep.Dic", 0), 0);
  EXPECT_EQ(ReadFileBytes(Linux("Keep.Dic")), shorter);
  CloseDictionaryFile();
  ASSERT_EQ(Load("Keep.Dic", 1), 0);
  EXPECT_EQ(+DictionaryStateRecord()->EntryCount, 2);
}

// A new dictionary made under the name of one that exists: until its save is complete the
// old file keeps its contents, and a save that cannot make its file says so as a file that
// cannot be created.
TEST_F(DictionaryFileTest, ANewDictionaryOverAnOldOneKeepsItUntilItsSaveIsComplete) {
  std::filesystem::copy_file(kFixtures + "dictionary.Dic", Linux("Old.Dic"));
  const FileBytesT old = ReadFileBytes(Linux("Old.Dic"));
  GoldenContent();
  ASSERT_EQ(OpenDictionaryFile(nullptr, Path("Old.Dic").c_str()), 1);
  EXPECT_EQ(ReadFileBytes(Linux("Old.Dic")), old) << "opened for the new dictionary, not emptied";
  std::filesystem::create_directories(Linux("Old.Dic.$$$"));
  AutomationLogClear();
  EXPECT_EQ(Save("Old.Dic"), 1);
  char text[256] = {};
  ASSERT_GT(LoadStringA(library_, 200, text, sizeof text), 0);
  const std::string tail = cp1250::ToUtf8(std::string(text).substr(std::string(text).find("%s") + 2));
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, tail.c_str(), 0), 0) << tail;
  CloseDictionaryFile();
  EXPECT_EQ(ReadFileBytes(Linux("Old.Dic")), old) << "the failed save lost the old dictionary";
}

TEST_F(DictionaryFileTest, ADrawingThatTranslatesLoadsItsDictionaryReadOnly) {
  std::filesystem::copy_file(kFixtures + "dictionary.Dic", Linux("Rajz.Dic"));
  std::filesystem::create_directories(drive_.Linux("Rajz"));
  DrawingDataPage page{};
  host_->DrawingDataPage = &page;
  std::strcpy(host_->DrawingFolder, "C:\\Rajz\\");
  std::strcpy(host_->DrawingFileName, "t.RAJ");
  std::strcpy(host_->DrawingPath, "C:\\Rajz\\t.RAJ");
  TranslationSettings& t = *host_->TranslationSettingsRecord;
  t = TranslationSettings{};
  t.On = 1;
  std::strcpy(t.DictionaryFolder, "C:\\TarvoWin32\\UserSettings\\");
  std::strcpy(t.DictionaryName, "Rajz.Dic");
  ASSERT_EQ(SaveDrawingData(), 0);
  DictionaryElemListaReset();
  *DictionaryStateRecord() = DictionaryState{};
  LoadDrawingData();
  EXPECT_EQ(DictionaryStateRecord()->Flags & DICTIONARY_LOADED, DICTIONARY_LOADED);
  EXPECT_EQ(GetDictionaryElemNumber(), 4);
  EXPECT_EQ(GetDictionaryFileEnabled(), 0);
  // A drawing that does not translate leaves the dictionary empty and unusable.
  t.On = 0;
  ASSERT_EQ(SaveDrawingData(), 0);
  LoadDrawingData();
  EXPECT_EQ(DictionaryStateRecord()->Flags, 0);
  host_->DrawingDataPage = nullptr;
  t = TranslationSettings{};
}

}  // namespace
