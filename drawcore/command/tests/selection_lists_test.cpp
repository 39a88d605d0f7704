// The selection, modification, text, translation, dictionary and floating-menu lists,
// and the commands on the selection as a whole.
#include "selection_lists.h"

#include <cstring>
#include <string>
#include <vector>

#include "command_fixture.h"
#include "coordinates.h"
#include "cp1250.h"
#include "db_elem.h"
#include "drawing_settings.h"
#include "highlight.h"
#include "undo.h"
#include "designation.h"
#include "output_targets.h"
#include "record_render.h"
#include "user_transform.h"
#include "win32_automation.h"

namespace {

// A pixel of this colour counts as untouched: the drawing tests compare against it to show that a
// record left no mark.
constexpr COLORREF kWhite = RGB(255, 255, 255);

// The lists are reached through free functions, not through fixture members, so SetUp empties them
// before each test. The helpers turn the lists' cursor walks into vectors, so that one comparison
// checks content and order together, and build entries with neutral values in the fields a test
// does not care about.
class SelectionListsTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    DesignationElemListaReset();
    ModificationListaReset();
    TextsElemListaReset();
    TranslateElemListaReset();
    DictionaryElemListaReset();
    // This call empties the menu list as well as deleting bitmaps: after it an id that was in the
    // list is no longer found.
    DeleteFloatingMenuBmp();
  }

  // Returns (kind, address) pairs in list order. Calling it moves the list's own cursor, so it
  // must not be used in the middle of a walk that a test is checking.
  std::vector<std::pair<int, int>> Selected() {
    std::vector<std::pair<int, int>> out;
    // The count is thrown away; the call is made because it puts the walk back at the first entry.
    GetDesignationElemNumber();
    uint8_t kind = 0;
    int32_t address = 0;
    while (GetNextDesignationElem(&kind, &address)) out.emplace_back(kind, address);
    return out;
  }

  // Every entry gets address 1, kind 1 and layer 2. Entries that share an address stay separate,
  // which the sort tests rely on. The length has to match the text, because the list goes by the
  // length and not by the terminator.
  static void AddText(const char* text, double x = 0, double y = 0) {
    TextsElemListaAdd(1, 1, 2, 0, text, static_cast<int32_t>(std::strlen(text)), nullptr, 0,
                      nullptr, nullptr, 0, 0, nullptr, x, y, 0, 0);
  }
  std::vector<std::string> TextOrder() {
    std::vector<std::string> out;
    // The count call also rewinds the walk, so the n reads that follow cover the list exactly
    // once.
    const int32_t n = GetTextsElemNumber();
    // Both buffers have the full field size because the walk fills them without being told how
    // large they are. The outputs that are not wanted are passed as null.
    std::vector<char> text(TEXTS_ELEM_TEXT_SIZE), second(TEXTS_ELEM_TEXT_SIZE);
    for (int32_t i = 0; i < n; ++i) {
      GetNextTextsElem(nullptr, nullptr, nullptr, nullptr, text.data(), second.data(), nullptr,
                       nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr);
      out.emplace_back(text.data());
    }
    return out;
  }

  // Texts[0] holds the word and Texts[n] its translation into language n. strcpy checks no length,
  // so the arguments must fit the fields.
  static DictionaryElem Word(const char* word, const char* l1 = "", const char* l2 = "") {
    DictionaryElem e{};
    std::strcpy(e.Texts[0], word);
    std::strcpy(e.Texts[1], l1);
    std::strcpy(e.Texts[2], l2);
    return e;
  }
  // Reads by index, not through a cursor; the loop ends when GetDictionaryElem answers 0 for the
  // first index past the end.
  std::vector<std::string> Words() {
    std::vector<std::string> out;
    DictionaryElem e{};
    for (int32_t i = 0; GetDictionaryElem(i, &e); ++i) out.emplace_back(e.Texts[0]);
    return out;
  }

  static TranslateElem Translation(const char* text, uint8_t flags) {
    // Zeroed first, so the columns, the translation and the place fields start empty and a test
    // sets just what it needs.
    TranslateElem e{};
    std::strcpy(e.Text, text);
    e.Flags = flags;
    return e;
  }

  // Writes a horizontal segment from x = 10 to x = 90 in colour 2 and returns the address of its
  // record, which is the handle the selection and modification calls take.
  int32_t WriteSegment(double y, int32_t layer = 1) {
    const double points[] = {10, y, 90, y};
    LineAttrib a{0, 2, 0};
    SetLine(&a, 2, points);
    SetWriteLayer(layer);
    // Code 1001 gives the place where the next record will go, so it has to be read before
    // record_write; afterwards it would point behind the new segment.
    const int32_t before = get_record_adress(1001);
    record_write(REC_POLYLINE);
    return before;
  }
};

// --- Selection ---------------------------------------------------------------------

TEST_F(SelectionListsTest, AddingTwiceAnswersOneThenZeroAndRemovingTakesTheGripsAlong) {
  EXPECT_EQ(DesignationElemListaAdd(2, 100, 0), 1);
  // No element is named here: a grip goes to the element added last, so the order of the calls
  // decides who owns it.
  DesignationPointListaAdd(1, 2, 0);
  DesignationPointListaAdd(3, 4, 1);
  // Flag 0 adds. The answer is 1 only for a new entry, and adding the same kind and address again
  // leaves the list as it was.
  EXPECT_EQ(DesignationElemListaAdd(2, 100, 0), 0);
  EXPECT_EQ(DesignationElemListaAdd(5, 100, 0), 1);  // another kind is another entry
  DesignationPointListaAdd(7, 8, 0);
  EXPECT_EQ(GetDesignationElemNumber(), 2);

  // Flag 1 on an entry that is listed takes it out, and the answer is 0 as for a duplicate.
  EXPECT_EQ(DesignationElemListaAdd(2, 100, 1), 0);
  EXPECT_EQ(Selected(), (std::vector<std::pair<int, int>>{{5, 100}}));
  double p[2] = {};
  // Index 1 was given only to the grip at (3, 4) of the kind 2 entry, so finding nothing here
  // shows that it left with its entry.
  EXPECT_EQ(GetAdressIndentPoint(100, 1, p), 0);  // every grip of the address went

  // Removing a missing entry answers 0 just like a successful removal; the beep tells the two
  // apart. Clearing the log first makes sure that the beep found belongs to the next call.
  AutomationLogClear();
  EXPECT_EQ(DesignationElemListaAdd(2, 100, 1), 0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_BEEP, nullptr, 0), 0);
  // Unlike the flag form above, this function reports whether there was something to delete: 1 the
  // first time, 0 the second.
  EXPECT_EQ(DesignationElemListaDelete(5, 100), 1);
  EXPECT_EQ(DesignationElemListaDelete(5, 100), 0);
  EXPECT_EQ(GetDesignationElemNumber(), 0);
}

TEST_F(SelectionListsTest, TheWalkEndsEmptyAndARemovalBehindItSkipsNothing) {
  for (int32_t a : {10, 20, 30}) DesignationElemListaAdd(2, a, 0);
  EXPECT_EQ(GetDesignationElemNumber(), 3);
  uint8_t kind = 0;
  int32_t address = 0;
  ASSERT_EQ(GetNextDesignationElem(&kind, &address), 1);
  EXPECT_EQ(address, 10);
  // The entry handed out last goes away, so 20 and 30 move down by one place. The cursor has to
  // move down with them: left at index 1 it would hand out 30 next and 20 would be lost.
  DesignationElemListaDelete(2, 10);
  ASSERT_EQ(GetNextDesignationElem(&kind, &address), 1);
  EXPECT_EQ(address, 20);
  ASSERT_EQ(GetNextDesignationElem(&kind, &address), 1);
  // At the end the outputs are set to 0 rather than left at the last entry, so a caller sees no
  // stale address.
  EXPECT_EQ(GetNextDesignationElem(&kind, &address), 0);
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(address, 0);
}

TEST_F(SelectionListsTest, ChangingAnAddressMovesItsGripsAndKeepsTheWalk) {
  DesignationElemListaAdd(2, 10, 0);
  DesignationElemListaAdd(3, 20, 0);
  DesignationPointListaAdd(5, 6, 0);
  GetDesignationElemNumber();
  uint8_t kind = 0;
  int32_t address = 0;
  GetNextDesignationElem(&kind, &address);
  // The first entry has been handed out and the second is still to come. The change must neither
  // restart the walk nor skip that entry, which now has to appear with address 25. An unknown
  // address, here 99, answers 0.
  EXPECT_EQ(ChangeDesignationElemAdress(20, 25), 1);
  EXPECT_EQ(ChangeDesignationElemAdress(99, 1), 0);
  ASSERT_EQ(GetNextDesignationElem(&kind, &address), 1);
  EXPECT_EQ(address, 25);
  double p[2] = {};
  // Grips are looked up by address, so they must be given the new address in the same step or they
  // would no longer be found.
  EXPECT_EQ(GetAdressIndentPoint(25, 0, p), 1);
  EXPECT_EQ(p[0], 5);
  // Grips added later still belong to the element under its new address.
  DesignationPointListaAdd(7, 8, 1);
  EXPECT_EQ(GetAdressIndentPoint(25, 1, p), 1);
}

TEST_F(SelectionListsTest, TheReferenceIsGoneAfterAReset) {
  // Starting values other than the expected ones show that a failing call writes its outputs: the
  // index becomes -1 and, as seen after the reset, the point becomes 0, 0.
  double p[2] = {9, 9};
  int32_t index = 7;
  EXPECT_EQ(GetDesignationReference(p, &index), 0);
  EXPECT_EQ(index, -1);
  SetDesignationReference(1.5, 2.5, 3);
  EXPECT_EQ(GetDesignationReference(p, &index), 1);
  EXPECT_EQ(p[0], 1.5);
  EXPECT_EQ(p[1], 2.5);
  EXPECT_EQ(index, 3);
  // Resetting the element list also drops the reference point, so a new selection cannot inherit
  // the old one.
  DesignationElemListaReset();
  EXPECT_EQ(GetDesignationReference(p, &index), 0);
  EXPECT_EQ(index, -1);
  EXPECT_EQ(p[0], 0);
  EXPECT_EQ(p[1], 0);
}

TEST_F(SelectionListsTest, TheGripsOfAnElementFillUpToTheCapacityAndTheMainPointApart) {
  DesignationElemListaAdd(2, 10, 0);
  // The grip with index 0 is the main point. It is returned through its own output and takes no
  // slot in the arrays.
  DesignationPointListaAdd(0, 0, 0);
  DesignationPointListaAdd(1, 1, 1);
  DesignationPointListaAdd(2, 2, 2);
  DesignationPointListaAdd(3, 3, 3);
  DesignationElemListaAdd(1, 20, 0);
  DesignationPointListaAdd(50, 60, 0);

  double points[6] = {};
  int32_t indices[3] = {};
  double main[2] = {};
  // Room for two: grips 1 and 2 fill the slots, grip 3 is left out and the main point is not
  // counted. points holds x, y pairs, so points[2] is the x of grip 2.
  EXPECT_EQ(GetElemDesignationPoints(10, points, indices, 2, main), 0);
  EXPECT_EQ(indices[0], 1);
  EXPECT_EQ(indices[1], 2);
  EXPECT_EQ(points[2], 2);
  EXPECT_EQ(main[0], 0);

  // The arrays still hold the grips of element 10. Element 20 has a main point only, so all three
  // slots must be overwritten, with index -1 and a zero point, or the old grips would seem to
  // belong to it.
  EXPECT_EQ(GetElemDesignationPoints(20, points, indices, 3, main), 1);
  EXPECT_EQ(indices[0], -1);
  EXPECT_EQ(indices[2], -1);
  EXPECT_EQ(points[0], 0);
  EXPECT_EQ(main[0], 50);
  EXPECT_EQ(main[1], 60);

  // The grip walk hands every grip out in list order, then starts again.
  GetDesignationElemNumber();
  int n = 0;
  double p[2] = {};
  while (GetNextDesignationPoint(p)) ++n;
  // Four grips of element 10 and one of element 20: this walk runs over the whole list and is not
  // tied to one element.
  EXPECT_EQ(n, 5);
  EXPECT_EQ(GetNextDesignationPoint(p), 1);
  EXPECT_EQ(p[0], 0);
}

TEST_F(SelectionListsTest, ALaterGripWinsOnlyWhenItIsNearerOnBothAxes) {
  // The query point is (10, 10) and the first grip (11, 11) is 1 away on each axis. The second
  // grip at (10.5, 11.5) is 0.5 away on x but 1.5 on y, so the first one stays. The axes are
  // compared one by one; no distance is computed from the two together.
  struct Case {
    double second[2];
    int32_t wantIndex;
  } cases[] = {
      {{10.5, 10.5}, 2},  // nearer on both axes
      {{10.5, 11.5}, 1},  // nearer on x only
      {{12.5, 10.5}, 1},  // nearer on y only
  };
  for (const Case& c : cases) {
    DesignationElemListaReset();
    DesignationElemListaAdd(2, 10, 0);
    DesignationPointListaAdd(11, 11, 1);
    DesignationPointListaAdd(c.second[0], c.second[1], 2);
    // x and y go both ways: the query point goes in, and on a hit the position of the grip found
    // comes back.
    double x = 10, y = 10;
    int32_t index = 0, address = 0;
    EXPECT_TRUE(IsNearDesignationPoint(&x, &y, 3, 3, &index, &address));
    EXPECT_EQ(index, c.wantIndex);
    EXPECT_EQ(address, 10);
    EXPECT_EQ(x, c.wantIndex == 2 ? c.second[0] : 11);
  }
  // The grip list still holds the last case, whose nearest x is 12.5. That is 17.5 away with a
  // tolerance of 3, so nothing is hit, the point stays as it was and index and address become -1.
  double x = 30, y = 30;
  int32_t index = 0, address = 0;
  EXPECT_FALSE(IsNearDesignationPoint(&x, &y, 3, 3, &index, &address));
  EXPECT_EQ(index, -1);
  EXPECT_EQ(address, -1);
  EXPECT_EQ(x, 30);
}

// --- Modification list -------------------------------------------------------------

TEST_F(SelectionListsTest, AMarkedElementIsListedAndDrawnInTheMovedColour) {
  CanvasOpen();
  SetScreenDrawFlag(1);
  SetDrawLight();
  const int32_t kept = WriteSegment(20);
  const int32_t moved = WriteSegment(40);
  // A colour that the normal table does not use for colour 2, so a pixel can show which of the two
  // was in force.
  host_->ModificationColor = RGB(0, 0, 250);
  // This entry is there to be thrown away: the reset in the first mark must remove it, which is
  // why the count is 2 and not 3.
  ModificationListaAdd(1, 0);
  ModificationMark(kept, 0, 0, 1);  // reset: the entry before it goes
  // The flags value 2 is handed back by the walk. The next argument asks for drawing and the last
  // one for a reset, so this mark is added behind the first and also painted.
  ModificationMark(moved, 2, 1, 0);
  EXPECT_EQ(host_->CommandRedrawHook, &ModificationRedraw);
  EXPECT_EQ(GetModificationNumber(), 2);
  int32_t address = 0;
  int8_t flags = 0;
  ASSERT_EQ(GetNextModification(&address, &flags), 1);
  EXPECT_EQ(address, kept);
  ASSERT_EQ(GetNextModification(&address, &flags), 1);
  EXPECT_EQ(flags, 2);
  EXPECT_EQ(GetNextModification(&address, &flags), 0);
  EXPECT_EQ(address, 0);

  // x = 50 is the middle of both segments; y = 40 meets the one that was drawn as moved and y = 20
  // the one that was just listed.
  double x = 50, y1 = 40, y2 = 20;
  int32_t px = 0, py = 0;
  PointFromUserToSreen(&x, &y1, &px, &py);
  EXPECT_EQ(GetPixel(canvas_, px, py) & 0xFFFFFF, RGB(0, 0, 250));
  PointFromUserToSreen(&x, &y2, &px, &py);
  EXPECT_EQ(GetPixel(canvas_, px, py) & 0xFFFFFF, kWhite);  // listed without drawing
  // The normal colours are back in force.
  EXPECT_NE(state().ColorsInUse[2], RGB(0, 0, 250));
}

// --- Text list ---------------------------------------------------------------------

TEST_F(SelectionListsTest, TextEntriesAreCutToTheirFieldsAndTheEndReportsLayerOne) {
  // Longer than the field: 4095 characters come back.
  std::string longText(5000, 'x');
  TextsElemListaAdd(77, 5, 3, 4, longText.data(), static_cast<int32_t>(longText.size()), "abc", 0,
                    nullptr, nullptr, 0, 0, "HU", 1.5, 2.5, 30, 6);
  TextsElemListaAdd(78, 1, 3, 4, "kettő", 3, nullptr, 0, nullptr, nullptr, 0, 0, nullptr, 0, 0, 0,
                    0);
  EXPECT_EQ(GetTextsElemNumber(), 2);

  int32_t address = 0;
  // mark starts at 9 and the text buffers are filled with 1, so the zeros and empty strings
  // expected below must have been written by the call.
  uint8_t kind = 0, layer = 0, font = 0, color = 0, mark = 9;
  std::vector<char> text(TEXTS_ELEM_TEXT_SIZE, 1), second(TEXTS_ELEM_TEXT_SIZE, 1);
  char name1[32], code[3];
  double position[2] = {}, angle = 0;
  auto next = [&] {
    return GetNextTextsElem(&address, &kind, &layer, &font, text.data(), second.data(), name1,
                            nullptr, nullptr, nullptr, nullptr, nullptr, code, position, &angle,
                            &color, &mark);
  };
  ASSERT_EQ(next(), 1);
  EXPECT_EQ(address, 77);
  EXPECT_EQ(kind, 5);
  EXPECT_EQ(std::strlen(text.data()), 4095u);
  EXPECT_STREQ(name1, "abc");
  EXPECT_STREQ(code, "HU");
  EXPECT_EQ(position[1], 2.5);
  EXPECT_EQ(angle, 30);
  EXPECT_EQ(color, 6);
  EXPECT_EQ(mark, 0);
  // Sets the second text and the mark of entry 0, although the cursor already stands on entry 1.
  // The next read must therefore find entry 1 without a second text.
  SetTextsElemText("csere", 1);  // the entry handed out last
  ASSERT_EQ(next(), 1);
  EXPECT_STREQ(text.data(), "ket");  // the given length, not the terminator
  EXPECT_STREQ(second.data(), "");

  // The cursor goes back to entry 0 to read what was just stored there.
  SetNextTextsElem(0);
  ASSERT_EQ(next(), 1);
  EXPECT_STREQ(second.data(), "csere");
  EXPECT_EQ(mark, 1);

  // Position 2 equals the count, so the walk is at its end. The outputs are cleared then, except
  // that the layer is reported as 1.
  SetNextTextsElem(2);
  EXPECT_EQ(next(), 0);
  EXPECT_EQ(address, 0);
  EXPECT_EQ(layer, 1);
  EXPECT_EQ(font, 0);
  EXPECT_STREQ(text.data(), "");
  EXPECT_STREQ(name1, "");
  EXPECT_EQ(position[0], 0);
  EXPECT_EQ(mark, 0);
}

TEST_F(SelectionListsTest, TextsSortInNaturalOrderBothWaysWithProgress) {
  // Copied into strings so that the converted bytes outlive the objects that the literals create.
  const std::string aAcute = "áb"_cp.c_str(), capitalAAcute = "Áb"_cp.c_str();
  for (const char* t : {"a11", "b", "a9", "1x", "a10", "a 1", "a007", "a7", "a07", "abc"})
    AddText(t);
  AddText(aAcute.c_str());
  AddText(capitalAAcute.c_str());  // the same letter: equal, kept in this order
  AddText("ab");
  SortTextsElemByText(window_, 1);
  // Runs of digits compare as numbers, so a9 comes before a10. For equal numbers the one with more
  // leading zeros comes first: a007, a07, a7. Digits come before letters and letters before the
  // space, and a longer text comes before its own beginning: abc before ab.
  const std::vector<std::string> ascending = {"1x",   "a007",        "a07", "a7", "a9",
                                              "a10",  "a11",         "abc", "ab", "a 1",
                                              aAcute, capitalAAcute, "b"};
  EXPECT_EQ(TextOrder(), ascending);
  MSG msg{};
  // Passing a window makes the sort post its progress there. At least one message must have
  // arrived; the loop then drains the rest, whose values may not go above 1000.
  EXPECT_TRUE(PeekMessageA(&msg, window_, WM_USER + 2, WM_USER + 2, PM_REMOVE));
  while (PeekMessageA(&msg, window_, WM_USER + 2, WM_USER + 2, PM_REMOVE))
    EXPECT_LE(msg.wParam, 1000u);

  SortTextsElemByText(nullptr, 0);
  // Plain reversal also turns the two equal entries round: the list begins with b, then the
  // capital form, then the small one. Positions 1 and 2 are therefore swapped back.
  std::vector<std::string> descending(ascending.rbegin(), ascending.rend());
  // Equal entries keep their order in both directions.
  std::swap(descending[1], descending[2]);
  EXPECT_EQ(TextOrder(), descending);
}

TEST_F(SelectionListsTest, TextsSortByPositionXThenY) {
  // x decides first, so a with x = 1 leads in spite of its y of 9; b and c share x = 5 and are
  // ordered by y, 0 before 1.
  AddText("c", 5, 1);
  AddText("a", 1, 9);
  AddText("b", 5, 0);
  SortTextsElemByPosition(nullptr, 1);
  EXPECT_EQ(TextOrder(), (std::vector<std::string>{"a", "b", "c"}));
  SortTextsElemByPosition(nullptr, 0);
  EXPECT_EQ(TextOrder(), (std::vector<std::string>{"c", "b", "a"}));
}

// --- Translation list --------------------------------------------------------------

TEST_F(SelectionListsTest, TheLookupTakesTheTranslationOrTheTextAsKeyAndOnlyForMarkedEntries) {
  DictionaryElemListaAdd(Word("alma", "apple", "Apfel"));
  DictionaryElemListaAdd(Word("körte", "pear", "Birne"));
  TranslateElemListaAdd(Translation("alma", TRANSLATE_FLAG_ON_AT_START | TRANSLATE_FLAG_TRANSLATE));
  TranslateElemListaAdd(Translation("alma", TRANSLATE_FLAG_OFF_AT_START | TRANSLATE_FLAG_FOUND));
  TranslateElemListaAdd(Translation("alma", TRANSLATE_FLAG_TRANSLATE));

  // Here the change applies to the entry the cursor stands on, so entry 2 gets the translation
  // without having been read first.
  SetNextTranslateElem(2);
  SetTranslateElemChange("körte", TRANSLATE_FLAG_TRANSLATE);
  // The last two arguments pick languages counted from 0: 1 fills ColumnA from the second language
  // (Apfel) and 0 fills ColumnB from the first (apple).
  TranslateElemLookup(nullptr, 0, 1, 0);

  TranslateElem e{};
  GetTranslateElemNumber();
  ASSERT_EQ(GetNextTranslateElem(&e), 1);
  EXPECT_STREQ(e.ColumnA, "Apfel");
  EXPECT_STREQ(e.ColumnB, "apple");
  EXPECT_TRUE(e.Flags & TRANSLATE_FLAG_FOUND);
  // This entry is not marked for translation. It is not looked up, and the FOUND flag it was added
  // with is taken away.
  ASSERT_EQ(GetNextTranslateElem(&e), 1);
  EXPECT_STREQ(e.ColumnA, "");
  EXPECT_FALSE(e.Flags & TRANSLATE_FLAG_FOUND);
  ASSERT_EQ(GetNextTranslateElem(&e), 1);
  // Its text is alma, but its translation körte takes precedence as the key, hence Birne.
  EXPECT_STREQ(e.ColumnA, "Birne");
  EXPECT_EQ(GetNextTranslateElem(&e), 0);
  EXPECT_EQ(e.Address, 0);
  EXPECT_STREQ(e.Text, "");

  // One entry alone; a missing word clears what an earlier lookup found.
  SetNextTranslateElem(2);
  // Null empties the translation, so the text alma is the key again; blanking dictionary word 0
  // then leaves that key without a match.
  SetTranslateElemChange(nullptr, TRANSLATE_FLAG_TRANSLATE);
  SetDictionaryWord(0, "");
  TranslateElemLookup(nullptr, 2, 0, -1);
  SetNextTranslateElem(2);
  GetNextTranslateElem(&e);
  EXPECT_STREQ(e.Translated, "");
  EXPECT_EQ(e.Flags, TRANSLATE_FLAG_TRANSLATE);
  EXPECT_STREQ(e.ColumnA, "");
  SetNextTranslateElem(0);
  GetNextTranslateElem(&e);
  EXPECT_STREQ(e.ColumnA, "Apfel");  // not touched
}

TEST_F(SelectionListsTest, TranslationsSortByTextColumnAndByPlace) {
  auto entry = [](const char* text, uint16_t field, int16_t page, double x) {
    TranslateElem e = Translation(text, 0);
    e.FieldIndex = field;
    e.PageNumber = page;
    e.Position[0] = x;
    return e;
  };
  // The field index decides first, then the page, then x. So c (field 1, page 2) comes before b
  // (field 2, page 1), and d with x = 3 before a with x = 5.
  TranslateElemListaAdd(entry("b", 2, 1, 0));
  TranslateElemListaAdd(entry("c", 1, 2, 0));
  TranslateElemListaAdd(entry("a", 1, 1, 5));
  TranslateElemListaAdd(entry("d", 1, 1, 3));
  auto order = [] {
    std::string s;
    TranslateElem e{};
    GetTranslateElemNumber();
    while (GetNextTranslateElem(&e)) s += e.Text;
    return s;
  };
  SortTranslateElemByPlace(nullptr, 1);
  EXPECT_EQ(order(), "dacb");
  SortTranslateElemByPlace(nullptr, 0);
  EXPECT_EQ(order(), "bcad");
  // The direction codes differ between the two sorts: here 1 is ascending and 2 descending, while
  // the sort by place takes 1 and 0.
  SortTranslateElem(nullptr, 1);
  EXPECT_EQ(order(), "abcd");
  SortTranslateElem(nullptr, 2);
  EXPECT_EQ(order(), "dcba");
}

// --- Dictionary --------------------------------------------------------------------

TEST_F(SelectionListsTest, DictionaryEntriesMoveAndAMoveBeyondTheEndRemoves) {
  // The target is the index the entry has afterwards: 0 -> 3 gives b c d a e, with a at index 3. A
  // target equal to the count of 5 already removes the entry, while a negative target or a source
  // past the end changes nothing.
  struct Case {
    int32_t from, to;
    std::vector<std::string> want;
  } cases[] = {
      {3, 10, {"a", "b", "c", "e"}},     {3, 5, {"a", "b", "c", "e"}},
      {4, 1, {"a", "e", "b", "c", "d"}}, {0, 3, {"b", "c", "d", "a", "e"}},
      {7, 1, {"a", "b", "c", "d", "e"}}, {2, -1, {"a", "b", "c", "d", "e"}},
  };
  for (const Case& c : cases) {
    DictionaryElemListaReset();
    for (const char* w : {"a", "b", "c", "d", "e"}) DictionaryElemListaAdd(Word(w));
    DictionaryElemMove(c.from, c.to);
    EXPECT_EQ(Words(), c.want) << c.from << " -> " << c.to;
  }
}

TEST_F(SelectionListsTest, EmptyWordsGoAndTheSavedTwinBringsTheListBack) {
  for (const char* w : {"a", "", "b", ""}) DictionaryElemListaAdd(Word(w));
  // The copy is taken with the empty words still in, so the restore must bring back four entries
  // and undo the later change of b.
  DictionarySave();
  DictionaryRemoveEmpty();
  EXPECT_EQ(Words(), (std::vector<std::string>{"a", "b"}));
  SetDictionaryWord(1, "bé");
  // The list has two entries at this point; an index past the end is ignored and does not add a
  // word.
  SetDictionaryWord(5, "x");
  EXPECT_EQ(Words(), (std::vector<std::string>{"a", "bé"}));
  DictionaryRestore();
  EXPECT_EQ(GetDictionaryElemNumber(), 4);
  DictionaryElem e{};
  // Set beforehand to show that a failed read clears the record instead of leaving old values in
  // it.
  e.Flags = 5;
  EXPECT_EQ(GetDictionaryElem(4, &e), 0);
  EXPECT_EQ(e.Flags, 0);
  ASSERT_EQ(GetDictionaryElem(2, &e), 1);
  EXPECT_STREQ(e.Texts[0], "b");
}

TEST_F(SelectionListsTest, TheCheckMarksDuplicatesAndMissingTranslations) {
  DictionaryElemListaAdd(Word("a", "x", "y"));
  DictionaryElemListaAdd(Word("b", "", "y"));
  DictionaryElemListaAdd(Word("a", "x", ""));
  DictionaryElemListaAdd(Word("c", "x", ""));
  // One byte for each of the four dictionary entries; the caller supplies the storage.
  std::vector<uint8_t> marks(4, 0);
  // Duplicates and language 1 only; language 2 is outside the mask.
  EXPECT_EQ(DictionaryCheckMarks(0x3, marks.data(), 2), 1);
  std::vector<uint8_t> flags;
  DictionaryElem e{};
  for (int32_t i = 0; GetDictionaryElem(i, &e); ++i) flags.push_back(e.Flags);
  // Bit 0 marks a repeated word and bit 1 a missing language 1. Only the second a is marked, not
  // the first, and b gets 2 for its empty translation.
  EXPECT_EQ(flags, (std::vector<uint8_t>{0, 2, 1, 0}));
  std::fill(marks.begin(), marks.end(), 0);
  // The same check again answers 0 although the problems are still there: the entries already
  // carry these flags, so the answer stands for new marks and not for a faultless dictionary.
  EXPECT_EQ(DictionaryCheckMarks(0x3, marks.data(), 2), 0);
  // Language 2 counts only when the language count reaches it.
  std::fill(marks.begin(), marks.end(), 0);
  EXPECT_EQ(DictionaryCheckMarks(0x4, marks.data(), 1), 0);
  EXPECT_EQ(DictionaryCheckMarks(0x4, marks.data(), 2), 1);
  GetDictionaryElem(3, &e);
  EXPECT_EQ(e.Flags, 0x4);
}

TEST_F(SelectionListsTest, TheDictionarySortsByTheChosenLanguage) {
  DictionaryElemListaAdd(Word("a", "z2"));
  DictionaryElemListaAdd(Word("b", "z10"));
  DictionaryElemListaAdd(Word("c", "z1"));
  // Code 3 sorts by language 1 ascending in natural order: z1, z2, z10. Code 2 sorts by the word
  // itself, descending. Code 11 leaves the order as it is.
  SortDictionary(nullptr, 3);
  EXPECT_EQ(Words(), (std::vector<std::string>{"c", "a", "b"}));
  SortDictionary(nullptr, 2);
  EXPECT_EQ(Words(), (std::vector<std::string>{"c", "b", "a"}));
  SortDictionary(nullptr, 11);
  EXPECT_EQ(Words(), (std::vector<std::string>{"c", "b", "a"}));
}

// --- Floating menu -----------------------------------------------------------------

TEST_F(SelectionListsTest, FloatingMenuEntriesAreFoundByIdAndOnlyOwnBitmapsAreDeleted) {
  HDC dc = GetDC(window_);
  HBITMAP own = CreateCompatibleBitmap(dc, 4, 4);
  HBITMAP shared = CreateCompatibleBitmap(dc, 4, 4);
  ReleaseDC(window_, dc);
  MenuEntry item{};
  item.Id = 501;
  item.Picture = own;
  // The last argument hands the bitmap over to the list. The entry is copied, which is why the
  // same item can be filled again for the next one.
  AddNextFloatingMenu(&item, 1);
  item.Id = 502;
  item.Picture = shared;
  AddNextFloatingMenu(&item, 0);
  MenuEntry* found = nullptr;
  // Here 0 means found and 1 not found, the reverse of the list walks.
  ASSERT_EQ(FindFloatingMenu(502, &found), 0);
  const HBITMAP foundPicture = found->Picture;  // a field of the packed entry, by value
  EXPECT_EQ(foundPicture, shared);
  EXPECT_EQ(FindFloatingMenu(503, &found), 1);

  DeleteFloatingMenuBmp();
  BITMAP info{};
  // GetObject answers 0 for a handle that no longer exists, which shows which of the two bitmaps
  // was deleted.
  EXPECT_EQ(GetObjectA(own, sizeof info, &info), 0);
  EXPECT_NE(GetObjectA(shared, sizeof info, &info), 0);
  EXPECT_EQ(FindFloatingMenu(501, &found), 1);
  // The list never owned this one, so the test has to free it.
  DeleteObject(shared);
}

// --- Commands on the selection -----------------------------------------------------

int32_t g_HookOperation = 0;
int32_t g_HookId = 0;
// The hook is a plain function pointer without room for test state, so it leaves what it saw in
// globals. The command id arrives through a pointer and is read during the call.
int32_t RecordingHook(int32_t operation, intptr_t, intptr_t b, intptr_t) {
  g_HookOperation = operation;
  g_HookId = *reinterpret_cast<int32_t*>(b);
  return 0;
}

TEST_F(SelectionListsTest, TheChangeNotificationTellsTheApplicationTheCommand) {
  host_->ApplicationHook = RecordingHook;
  SelectionChangedNotify(8005);
  EXPECT_EQ(g_HookOperation, 32001);
  EXPECT_EQ(g_HookId, 8005);
  host_->ApplicationHook = nullptr;
}

TEST_F(SelectionListsTest, CopyingTheSelectionRepeatsUntilTheInputEnds) {
  const int32_t line = WriteSegment(10);
  DesignationElemListaAdd(REC_POLYLINE, line, 0);
  SetDesignationReference(10, 10, 0);
  CopySelectionCommand(1);
  EXPECT_EQ(host_->InteractionBits & 0x14, 0x14);
  EXPECT_EQ(process_->PromptIds[0], 28);
  EXPECT_EQ(process_->CurrentStep, 0);

  ClickAt(30, 40);
  // The expected shift is worked out from the click itself: its position in user coordinates less
  // the reference point (10, 10), so the test does not depend on the view's scale.
  double entered[2];
  UserOf(30, 40, entered);
  const double dx = entered[0] - 10, dy = entered[1] - 10;
  const std::vector<std::vector<double>> lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], (std::vector<double>{10 + dx, 10 + dy, 90 + dx, 10 + dy}));
  EXPECT_EQ(process_->CurrentStep, 0);  // the next copy waits for its point

  // Cancelling ends the repetition but keeps the copy already placed; step -1 means that no
  // command is running.
  Answer(POINT_RESULT_CANCEL);
  EXPECT_EQ(Lines().size(), 2u);
  EXPECT_EQ(process_->CurrentStep, -1);
  EXPECT_EQ(host_->InteractionBits & 0x4, 0);
  EXPECT_EQ(MessageLineText(), BaseText(114));
}

TEST_F(SelectionListsTest, DeletingTheSelectionIsOneUndoStep) {
  const int32_t line = WriteSegment(10);
  WriteSegment(20);
  DesignationElemListaAdd(REC_POLYLINE, line, 0);
  // Each call moves the undo counter on by one and returns it. Of the difference of 2 below, one
  // comes from the deletion and one from the second call itself.
  const int32_t before = CommandTypeChange();
  DeleteSelection();
  // A deleted record stays at its address with its sign cleared, so the address can still be asked
  // about.
  EXPECT_EQ(get_record_sign(line), 0);
  EXPECT_EQ(Lines().size(), 1u);
  EXPECT_EQ(CommandTypeChange(), before + 2);
  EXPECT_EQ(MessageLineText(), BaseText(114));
}

TEST_F(SelectionListsTest, ASelectedGroupDrawsItsMembersAndThenItsGrips) {
  DrawingSettings& settings = *host_->DrawingSettingsRecord;
  for (int i = 0; i < LAYER_COUNT; ++i) settings.Layers.States[i] = 1;
  // The state table starts at layer 1, so layer n is found at index n - 1 and layer 0 has no
  // entry.
  settings.Layers.States[3 - 1] = 0;
  grafik_layers_clear();
  DrawingDataAdress(0);
  WriteSegment(50, 3);  // a member on a hidden layer is walked over
  WriteSegment(40);
  WriteSegment(44, LAYER_COUNT);  // the last layer is a layer like the others
  WriteSegment(56, 0);            // no layer of the table: walked over, never looked up
  const double frame[4] = {5, 30, 95, 60};
  const double reference[3] = {20, 35, 0};
  DbElemHeaderReset();
  DbElemFrameSet(frame, reference);
  // Gathers the segments written so far into a group. The next segment comes after this call and
  // so stays outside.
  RecordsToDbElem(7);
  const int32_t lone = WriteSegment(70);
  int32_t groupStart = 0;
  rewind_record();
  // Walks the records until the first group start; code 1002 gives the address of the record just
  // read, whereas 1001 gives the place for the next one.
  for (uint8_t t = next_record(252, 1); t && !groupStart; t = next_record(252, 1))
    if (t == REC_GROUP_START) groupStart = get_record_adress(1002);
  ASSERT_GT(groupStart, 0);

  HDC dc = GetDC(window_);
  const RECT all{0, 0, 100, 80};
  // Painted white first, so that a white pixel afterwards means that nothing was drawn there.
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  ScreenON();
  // Neither this address nor 0 is the start of a group, so both calls must draw nothing; the pixel
  // at y = 70 checks this for the lone segment.
  DrawSelectedGroup(lone);
  DrawSelectedGroup(0);
  DrawSelectedGroup(groupStart);
  ScreenOFF();
  int32_t px = 0, py = 0;
  double x = 50, y = 40;
  PointFromUserToSreen(&x, &y, &px, &py);
  EXPECT_NE(GetPixel(dc, px, py), kWhite);  // the member
  x = 50, y = 70;
  PointFromUserToSreen(&x, &y, &px, &py);
  EXPECT_EQ(GetPixel(dc, px, py), kWhite);  // not a member
  x = 50, y = 50;
  PointFromUserToSreen(&x, &y, &px, &py);
  EXPECT_EQ(GetPixel(dc, px, py), kWhite);  // a hidden member
  x = 50, y = 44;
  PointFromUserToSreen(&x, &y, &px, &py);
  EXPECT_NE(GetPixel(dc, px, py), kWhite);  // the member on layer 255
  x = 50, y = 56;
  PointFromUserToSreen(&x, &y, &px, &py);
  EXPECT_EQ(GetPixel(dc, px, py), kWhite);  // the record on layer 0
  // The group's reference grip in the grip colours of kind 0.
  x = 20, y = 35;
  PointFromUserToSreen(&x, &y, &px, &py);
  // Sampled three pixels up and to the left of the centre, which still lies on the grip's square.
  EXPECT_EQ(GetPixel(dc, px - 3, py - 3), host_->TrackColors[4]);
  ReleaseDC(window_, dc);
}

}  // namespace
