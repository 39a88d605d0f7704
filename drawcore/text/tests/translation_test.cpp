// The lookups of single texts: the translation of a text or the marker that tells why
// there is none, the caller's text left whole, and the place of the translation's line.
#include <cmath>
#include <string>

#include "../../database/tests/drawing_fixture.h"
#include "dictionary.h"
#include "drawing_settings_record.h"
#include "selection_lists.h"
#include "translation.h"

namespace {

class TranslateTextTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    settings_ = TranslationSettings{};
    settings_.On = 1;
    settings_.LanguageA = 0;
    settings_.LanguageB = 1;
    host_->TranslationSettingsRecord = &settings_;
    DictionaryState& d = *DictionaryStateRecord();
    d = DictionaryState{};
    d.Flags = DICTIONARY_LOADED;
    d.ForeignCount = 2;
    DictionaryElemListaReset();
    Add("Kapcsolo", "Switch", "Schalter");
    Add("Ures", "", "Leer");
    Add("Kapcsolo", "Breaker", "Trenner");
  }
  void TearDown() override {
    DictionaryElemListaReset();
    *DictionaryStateRecord() = DictionaryState{};
    host_->TranslationSettingsRecord = nullptr;
    DrawingTest::TearDown();
  }
  static void Add(const char* source, const char* a, const char* b) {
    DictionaryElem e{};
    std::strcpy(e.Texts[0], source);
    std::strcpy(e.Texts[1], a);
    std::strcpy(e.Texts[2], b);
    DictionaryElemListaAdd(e);
  }
  struct Answer {
    int32_t found;
    std::string out;
  };
  static Answer Translate(const std::string& text, int32_t length, int32_t flags) {
    char out[128];
    std::memset(out, 'x', sizeof out);
    int32_t outLength = -1;
    const int32_t found = TranslateText(text.c_str(), length, out, &outLength, flags);
    EXPECT_EQ(out[outLength], '\0');
    return {found, std::string(out, static_cast<size_t>(outLength))};
  }
  TranslationSettings settings_{};
};

TEST_F(TranslateTextTest, TheFirstEntryTranslatesElseAMarkerTellsWhy) {
  const std::string k = "Kapcsolo";
  EXPECT_EQ(Translate(k, 8, 1).out, "Switch");  // the first of two equal entries
  EXPECT_EQ(Translate(k, 8, 1).found, 1);
  EXPECT_EQ(Translate(k, 8, 0).out, "Schalter");
  // The text is taken up to the length only.
  EXPECT_EQ(Translate("Kapcsolo!", 8, 1).out, "Switch");
  // Not in the dictionary: one '*' a character.
  EXPECT_EQ(Translate("Kapcs", 5, 1).out, "*****");
  EXPECT_EQ(Translate("Kapcs", 5, 1).found, 0);
  // An empty translation.
  EXPECT_EQ(Translate("Ures", 4, 1).out, "????");
  EXPECT_EQ(Translate("Ures", 4, 0).out, "Leer");
  // Target B beyond the dictionary's languages.
  settings_.LanguageB = 2;
  EXPECT_EQ(Translate(k, 8, 0).out, "!!!!!!!!");
  // No dictionary, or the translation switched off.
  DictionaryStateRecord()->Flags = 0;
  EXPECT_EQ(Translate(k, 8, 1).out, "--------");
  DictionaryStateRecord()->Flags = DICTIONARY_LOADED;
  settings_.On = 0;
  EXPECT_EQ(Translate(k, 8, 1).out, "--------");
}

TEST_F(TranslateTextTest, ALongTextIsLookedUpByItsFirst127CharactersAndKeptWhole) {
  std::string text(200, 'W');
  const std::string kept = text;
  const Answer a = Translate(text, 200, 1);
  EXPECT_EQ(a.found, 0);
  EXPECT_EQ(a.out, std::string(127, '*'));
  // The caller's text is not cut.
  EXPECT_EQ(text, kept);
  EXPECT_EQ(std::strlen(text.c_str()), 200u);
  // A 127-character source text is found by a longer text that starts with it.
  Add(std::string(127, 'W').c_str(), "Long", "Lang");
  EXPECT_EQ(Translate(text, 200, 1).out, "Long");
  settings_.On = 0;
  EXPECT_EQ(Translate(text, 200, 1).out, std::string(127, '-'));
  EXPECT_EQ(Translate(text, -5, 1).out, "");
}

TEST_F(TranslateTextTest, TheTranslationStandsBelowItsTextAlongTheTextsAngle) {
  double x = 0, y = 0;
  TranslateTranszfom(0, 10.0, 0.0, 2.0, 100.0, 50.0, &x, &y);
  EXPECT_NEAR(x, 100.0, 1e-5);
  EXPECT_NEAR(y, 50.0 - 9.0 - 2.0, 1e-5);
  TranslateTranszfom(0, 10.0, 90.0, 2.0, 100.0, 50.0, &x, &y);
  EXPECT_NEAR(x, 100.0 + 11.0, 1e-5);
  EXPECT_NEAR(y, 50.0, 1e-5);
  // A height on paper is turned into drawing units by the drawing's scale.
  host_->DrawingSettingsRecord->DrawingScale = 0.5;
  TranslateTranszfom(1, 10.0, 0.0, 2.0, 0.0, 0.0, &x, &y);
  EXPECT_NEAR(y, -(0.9 * 20.0 + 2.0), 1e-5);
}

}  // namespace
