// The documentation module's page text search and replace end to end through TarvoWin:
// the designer opens the sample project, switches the drawing translation on in the
// settings module (the search button needs it), picks every page of every field and
// searches the job number that stands on the cover page of each field. The hits are
// given a new text one by one from the dictionary and written back into their pages;
// the pages are then read back from their files and searched again after a restart.
// A search without a hit and a replacement given up with Cancel leave every page as
// the sample had it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "cp1250.h"
#include "drawing_records.h"
#include "golden_png.h"
#include "installation.h"
#include "png_pixels.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

constexpr char kOldText[] = "Munkaszám: MP-2024-01";
constexpr char kNewText[] = "Munkaszám: MP-2025-07";
// The cover page of each of the three fields carries the job number.
const char* const kCoverPages[] = {"MEZO__1/AramElso_1.Grf", "MEZO__2/AramElso_1.Grf", "MEZO__3/AramElso_1.Grf"};

fs::path SampleData(const Installation& install) { return install.root() / "TarvoWin32/Data/Mintaprojekt.All"; }
fs::path ProjectFolder(const Installation& install) { return install.root() / "TarvoWin32/Projects/Mintaprojekt.All"; }

// The designer's dictionary in its default place: a source language and one foreign
// language, no entries yet (the dictionary box gives the new texts).
void DictionaryWritten(const Installation& install) {
  constexpr int kLanguages = 2, kField = 128;
  std::string header(32, '\0');
  header[0] = 3;
  const uint32_t records = 1;
  const int16_t headerLength = 32 * (kLanguages + 1) + 1, recordLength = kField * kLanguages + 1;
  std::memcpy(&header[4], &records, 4);
  std::memcpy(&header[8], &headerLength, 2);
  std::memcpy(&header[10], &recordLength, 2);
  std::string descriptors;
  for (int k = 0; k < kLanguages; ++k) {
    std::string d(32, '\0');
    d.replace(0, 10, std::to_string(k) + "-LANGUAGE");
    d[11] = 'C';
    d[16] = static_cast<char>(kField);
    descriptors += d;
  }
  descriptors += '\x0D';
  std::string record(static_cast<size_t>(recordLength), ' ');
  auto language = [&](int k, const std::string& name, const std::string& face, const std::string& script,
                      const std::string& charset) {
    char* f = record.data() + 1 + kField * k;
    const std::pair<size_t, const std::string*> parts[] = {{4, &name}, {40, &face}, {84, &script}, {120, &charset}};
    for (const auto& [at, text] : parts) {
      std::memcpy(f + at - 4, "$$##", 4);
      std::memcpy(f + at, text->data(), text->size());
    }
  };
  language(0, cp1250::FromUtf8("Magyar"), "Arial", "Central European", "238");
  language(1, "Angol", "Arial", "Western", "0");
  std::ofstream(install.root() / "TarvoWin32/UserSettings/Dictionary.Dic", std::ios::binary)
      << header << descriptors << record;
}

// The translation switched on from the settings module's panel (15009); the set-up box
// marks the empty drawing changed, which is not saved at the close.
std::string TranslationOnSteps() {
  return "answer dialog TranslationSetUpBox click 4201 click 1\n"
         "answer box \"megváltozott\" no\n"
         "answer dialog ApplDialogBox click 15009 click 1\n"
         "command 32101\n"
         "wait idle\n"
         "expect log \"TranslationSetUpBox\"\n";
}

// The module's panel: the whole project as the scope, the pages picked in the field list
// at the first search, then the search button.
constexpr char kFirstSearch[] = "answer dialog ApplDialogBox click 23003 click 29003 click 32106 click 1\n";
constexpr char kLaterSearch[] = "answer dialog ApplDialogBox click 23003 click 32106 click 1\n";
// The search that opens a hit's page ends the panel itself.
constexpr char kSearchToAPage[] = "answer dialog ApplDialogBox click 23003 click 29003 click 32106\n";

// A run on the sample: `answers` for the search dialog and its boxes, the sample opened,
// `before` (the translation switched on), the panel's answer, the fixture's search, then
// `after`.
ProgramOutcome SearchRun(const Installation& install, const std::string& answers, const std::string& before,
                         const char* panel, const std::string& after = "") {
  const fs::path script = install.work() / "text_search.script";
  std::ofstream(script, std::ios::binary | std::ios::trunc) << answers << SampleProjectOpenSteps() << before
                                                            << panel << FileBytes(DOCUMENTATION_TEXT_SEARCH_SCRIPT)
                                                            << after;
  ProgramOutcome outcome = install.Run(script.string());
  EXPECT_EQ(outcome.log.find("Segbase ERROR"), std::string::npos) << outcome.log;
  EXPECT_EQ(outcome.log.find("szótárfájl nem nyitható meg, vagy nem írható"), std::string::npos) << outcome.log;
  return outcome;
}

// The rows of the hit list in a picture of the list control: the bands of dark pixels
// of its first column under the header.
int HitRows(const fs::path& picture) {
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  if (!ReadPng(picture.string(), &pixels, &width, &height)) return -1;
  constexpr int kHeader = 20, kColumn = 200;
  int rows = 0;
  bool inRow = false;
  for (int y = kHeader; y < height; ++y) {
    bool dark = false;
    for (int x = 2; x < std::min(width, kColumn) && !dark; ++x) {
      const uint32_t p = pixels[size_t(y) * size_t(width) + size_t(x)];
      dark = ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 0x60;
    }
    if (dark && !inRow) ++rows;
    inRow = dark;
  }
  return rows;
}

std::string TextOf(const SavedRecord& r) {
  if (r.type != REC_TEXT || r.payload.size() < sizeof(TextPayloadHead)) return "";
  const size_t count = std::min<size_t>(r.payload[0], r.payload.size() - sizeof(TextPayloadHead));
  return cp1250::ToUtf8(std::string(r.payload.begin() + sizeof(TextPayloadHead),
                                    r.payload.begin() + sizeof(TextPayloadHead) + count));
}

// A record as the comparison sees it: kind, state, layer, tag and contents.
std::string Key(const SavedRecord& r) {
  return std::to_string(r.type) + "/" + std::to_string(r.live) + "/" + std::to_string(r.layer) + "/" +
         std::to_string(r.graphicType) + "/" + std::string(r.payload.begin(), r.payload.end());
}

std::map<std::string, int> RecordsBut(const std::vector<SavedRecord>& records, const SavedRecord* left) {
  std::map<std::string, int> out;
  for (const SavedRecord& r : records)
    if (&r != left) ++out[Key(r)];
  return out;
}

const SavedRecord* TextRecord(const std::vector<SavedRecord>& records, const std::string& text) {
  const SavedRecord* found = nullptr;
  for (const SavedRecord& r : records)
    if (r.live && TextOf(r) == text) {
      if (found) return nullptr;  // more than one
      found = &r;
    }
  return found;
}

// The .Grf pages of the project folder, relative to it.
std::vector<fs::path> Pages(const fs::path& folder) {
  std::vector<fs::path> pages;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.path().extension() == ".Grf") pages.push_back(fs::relative(entry.path(), folder));
  return pages;
}

void ExpectEveryPageAsTheSampleHasIt(const Installation& install) {
  const std::vector<fs::path> pages = Pages(SampleData(install));
  // The fields' fifteen, the common part's three single-line pages and the explorer's
  // page of the station.
  ASSERT_EQ(pages.size(), 19u);
  for (const fs::path& page : pages)
    EXPECT_EQ(FileBytes(ProjectFolder(install) / page), FileBytes(SampleData(install) / page)) << page;
}

TEST(DocumentationTextSearch, AJobNumberIsReplacedOnTheCoverPageOfEveryFieldAndNothingElseChanges) {
  Installation install("VolmarkMain");
  SampleProjectCopied(install);
  DictionaryWritten(install);
  // The search dialog with its three hits; each hit gets the new number in the
  // dictionary box, OK and the replacement's confirmation write them into the pages.
  const std::string answers =
      "answer dialog DictionaryBox set 34101 \"" + std::string(kNewText) + "\" click 1\n"
      "answer dialog QuestionForTextReaplacingBox click 1\n"
      "answer dialog Translation-B set 16001 \"MP-2024-01\" save 0 \"build/out/text_search_hits.png\""
      " save 32015 \"build/out/text_search_list.png\""
      " select 32015 0 click 16104 select 32015 1 click 16104 select 32015 2 click 16104 click 1\n";
  const ProgramOutcome run = SearchRun(install, answers, TranslationOnSteps(), kFirstSearch);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(LogCount(run.log, "[dialog] DictionaryBox"), 3u) << run.log;
  EXPECT_EQ(LogCount(run.log, "[dialog] AllPageTextResearch"), 2u) << "collected, then written\n" << run.log;
  EXPECT_EQ(HitRows(install.work() / "build/out/text_search_list.png"), 3);
  // The hits of every field, the 245 texts of the 14 pages of the fields counted.
  ExpectGoldenPng(install.work() / "build/out/text_search_hits.png", "documentation_text_search_hits.png");

  // Each cover page read back: the job number has the new text in the place, size and
  // font of the old one, marked for translation as a replaced text is; every other
  // record is as it was. The pages without a hit are not written at all.
  for (const char* cover : kCoverPages) {
    SCOPED_TRACE(cover);
    const std::vector<SavedRecord> before = SavedRecords(SampleData(install) / cover);
    const std::vector<SavedRecord> after = SavedRecords(ProjectFolder(install) / cover);
    const SavedRecord* old = TextRecord(before, kOldText);
    const SavedRecord* replaced = TextRecord(after, kNewText);
    ASSERT_NE(old, nullptr);
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(TextRecord(after, kOldText), nullptr);
    EXPECT_EQ(after.size(), before.size());
    EXPECT_EQ(RecordsBut(after, replaced), RecordsBut(before, old));
    EXPECT_EQ(replaced->layer, old->layer);
    TextPayloadHead was{}, now{};
    std::memcpy(&was, old->payload.data(), sizeof was);
    std::memcpy(&now, replaced->payload.data(), sizeof now);
    EXPECT_EQ(now.count, cp1250::FromUtf8(kNewText).size());
    EXPECT_EQ(now.boldAndMark, (was.boldAndMark & 0x81) | (1 << 1));
    EXPECT_EQ(now.color, was.color);
    EXPECT_EQ(now.italic, was.italic);
    EXPECT_EQ(now.flags, was.flags);
    EXPECT_EQ(now.alignment, was.alignment);
    EXPECT_EQ(std::memcmp(&now.width, &was.width, 5 * sizeof(double)), 0);
  }
  for (const fs::path& page : Pages(SampleData(install))) {
    bool cover = false;
    for (const char* c : kCoverPages) cover = cover || page == fs::path(c);
    if (!cover) {
      EXPECT_EQ(FileBytes(ProjectFolder(install) / page), FileBytes(SampleData(install) / page)) << page;
    }
  }

  // After a restart, with the translation still on in the project, the pages open again
  // for the search: the old number is found nowhere, the new one on the three pages.
  std::map<fs::path, std::string> written;
  for (const fs::path& page : Pages(SampleData(install))) written[page] = FileBytes(ProjectFolder(install) / page);
  const ProgramOutcome again =
      SearchRun(install,
                "answer dialog Translation-B set 16001 \"MP-2024-01\" save 32015 \"build/out/old_number.png\""
                " set 16001 \"MP-2025-07\" save 32015 \"build/out/new_number.png\" click 2\n",
                "", kLaterSearch);
  ASSERT_EQ(again.exitCode, 0) << again.log;
  EXPECT_EQ(HitRows(install.work() / "build/out/old_number.png"), 0);
  EXPECT_EQ(HitRows(install.work() / "build/out/new_number.png"), 3);
  EXPECT_EQ(LogCount(again.log, "[dialog] AllPageTextResearch"), 1u) << again.log;
  for (const auto& [page, bytes] : written) EXPECT_EQ(FileBytes(ProjectFolder(install) / page), bytes) << page;
}

// A search for a text that no page holds lists nothing; a replacement given to a hit of
// the next search and then given up with Cancel writes nothing either.
TEST(DocumentationTextSearch, ASearchWithoutAHitAndACancelledReplacementLeaveEveryPageUntouched) {
  Installation install("VolmarkMain");
  SampleProjectCopied(install);
  DictionaryWritten(install);
  const std::string answers =
      "answer dialog DictionaryBox set 34101 \"" + std::string(kNewText) + "\" click 1\n"
      "answer dialog Translation-B set 16001 \"Nincs ilyen szöveg\" save 32015 \"build/out/no_hit.png\""
      " set 16001 \"MP-2024-01\" select 32015 1 click 16104 save 32015 \"build/out/given_up.png\" click 2\n";
  const ProgramOutcome run = SearchRun(install, answers, TranslationOnSteps(), kFirstSearch);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(HitRows(install.work() / "build/out/no_hit.png"), 0);
  EXPECT_EQ(HitRows(install.work() / "build/out/given_up.png"), 3);
  EXPECT_EQ(LogCount(run.log, "[dialog] DictionaryBox"), 1u) << run.log;
  EXPECT_EQ(LogCount(run.log, "QuestionForTextReaplacingBox"), 0u) << run.log;
  EXPECT_EQ(LogCount(run.log, "[dialog] AllPageTextResearch"), 1u) << "collected only\n" << run.log;
  ExpectEveryPageAsTheSampleHasIt(install);
}

// A hit picked in the list and "Keresés a lapon" (16105): the documentation module ends
// and the circuit module opens the hit's page in the hit's field, the text marked. Here
// the second of the two hits, on the circuit page of field 3, while field 1 is current.
TEST(DocumentationTextSearch, APickedHitOpensItsPageInTheCircuitModuleInTheFieldOfTheHit) {
  Installation install("VolmarkMain");
  SampleProjectCopied(install);
  DictionaryWritten(install);
  const std::string answers =
      "answer dialog Translation-B set 16001 \"Bekapcsolás\" save 32015 \"build/out/two_hits.png\""
      " select 32015 1 click 16105\n";
  const ProgramOutcome run = SearchRun(install, answers, TranslationOnSteps(), kSearchToAPage,
                                       "wait idle\nsave png main \"build/out/text_search_page.png\"\n"
                                       "command 101\nwait idle\n");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(HitRows(install.work() / "build/out/two_hits.png"), 2);
  // The circuit module shows field 3's page at the text; closed, the shell keeps field 3
  // as the current one.
  ExpectGoldenPng(install.work() / "build/out/text_search_page.png", "documentation_text_search_page.png");
  EXPECT_EQ(run.log.find("refused to close"), std::string::npos) << run.log;
  const std::string state = FileBytes(ProjectFolder(install) / "Mintaprojekt.Sta");
  ASSERT_GT(state.size(), 13u);
  EXPECT_EQ(state[13], 3) << run.log;
  ExpectEveryPageAsTheSampleHasIt(install);
}

// The hits in the project's tree: the dialog's "Dokumentum" panel shows the fields the
// search went through, the common part first; a field picked there (=N01) narrows the
// list to its hits, the project's
// root brings them all back, and "Szöveg Z-A" and "Szöveg A-Z" reorder them.
TEST(DocumentationTextSearch, TheTreeNarrowsTheHitsToAFieldAndTheOrdersSortThem) {
  Installation install("VolmarkMain");
  SampleProjectCopied(install);
  DictionaryWritten(install);
  // The designer narrowed the columns of the replacement, the translation, the font,
  // the script, the colour and the layer in an earlier session: the field and the page
  // of each hit stand in view.
  std::ofstream(install.root() / "TarvoWin32/UserSettings/BaseUserList.ini", std::ios::binary)
      << "[TextTranslate-5]\r\nButton2=40\r\nButton3=40\r\nButton4=10\r\nButton5=10\r\nButton6=10\r\n"
         "Button7=10\r\n";
  const std::string answers =
      "answer dialog Translation-B set 16001 \"Bekapcsol\" save 0 \"build/out/tree_hits.png\""
      " select 8001 4 save 32015 \"build/out/tree_field.png\""
      " select 8001 0 click 34203 save 32015 \"build/out/sorted_down.png\""
      " click 34202 save 32015 \"build/out/sorted_up.png\" click 2\n";
  const ProgramOutcome run = SearchRun(install, answers, TranslationOnSteps(), kFirstSearch);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Create SizeIngWindow"), std::string::npos) << run.log;
  ExpectGoldenPng(install.work() / "build/out/tree_hits.png", "documentation_text_search_tree.png");
  EXPECT_EQ(HitRows(install.work() / "build/out/tree_field.png"), 1);
  ExpectGoldenPng(install.work() / "build/out/sorted_down.png", "documentation_text_search_sorted_down.png");
  ExpectGoldenPng(install.work() / "build/out/sorted_up.png", "documentation_text_search_sorted_up.png");
  ExpectEveryPageAsTheSampleHasIt(install);
}

}  // namespace
