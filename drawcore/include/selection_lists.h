// The process-wide lists of the base that commands and modules fill and walk: the
// selection (elements, grip points, reference point), the modification list of the
// block commands, the text and translation lists and the dictionary of the text
// services, the floating-menu entries; and the commands on the selection as a whole.
//
// Each list hands out copies; a "number" call returns the count and restarts the
// walk, a "next" call hands out the entry at the walk position and advances it.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "dictionary_entry.h"
#include "menu_entry.h"
#include "tarvo_export.h"
#include "win32.h"

#pragma pack(push, 1)
// One selected element: the record type (248 a database element group, 101..199 an
// object of the sub-system, 0 an empty slot) and its record address.
struct [[gnu::packed]] DesignationElem {
  uint8_t Kind;
  int32_t Address;
};
static_assert(sizeof(DesignationElem) == 5);

// One grip point of a selected element; grip 0 is the element's main point.
struct [[gnu::packed]] DesignationPoint {
  int32_t Address;
  uint8_t Index;
  double X;
  double Y;
};
static_assert(sizeof(DesignationPoint) == 21);

struct [[gnu::packed]] DesignationReference {
  int32_t Set;
  double X;
  double Y;
  int32_t Index;
};

// Flags: 2 moved (the placement deletes it), 4 drawn in the second modification
// colour, 0 copied.
struct [[gnu::packed]] ModificationElem {
  int32_t Address;
  uint8_t Flags;
};
static_assert(sizeof(ModificationElem) == 5);

#define TEXTS_ELEM_TEXT_SIZE 4096
// One text of the text search and replace. Kind 1 a drawing text, 5 a drawing text
// to be translated, 2 a text block.
struct [[gnu::packed]] TextsElem {
  int32_t Address;
  uint8_t Kind;
  uint8_t Layer;
  uint8_t FontSlot;
  char Text[TEXTS_ELEM_TEXT_SIZE];
  char NewText[TEXTS_ELEM_TEXT_SIZE];  // the replacement
  char Name1[32];
  uint8_t Byte1;
  char Name2[40];
  char Name3[32];
  uint8_t Byte2;
  int16_t SortKey;
  char Code[3];
  double Position[2];
  double Angle;
  uint8_t Color;
  uint8_t ReplaceMark;
};
static_assert(sizeof(TextsElem) == 8336);
static_assert(offsetof(TextsElem, NewText) == 4103);
static_assert(offsetof(TextsElem, Position) == 8310);
static_assert(offsetof(TextsElem, ReplaceMark) == 8335);

// Flags of a translation entry.
#define TRANSLATE_FLAG_ON_AT_START 0x01
#define TRANSLATE_FLAG_OFF_AT_START 0x02
#define TRANSLATE_FLAG_TRANSLATE 0x04
#define TRANSLATE_FLAG_FOUND 0x08
#define TRANSLATE_FLAG_TRANSLATION_FONT 0x10
// One text of the dictionary translation. The fields after the colour are filled only
// by the documentation module's translation of a page set.
struct [[gnu::packed]] TranslateElem {
  int32_t Address;
  char Text[TRANSLATE_TEXT_SIZE];
  char Translated[TRANSLATE_TEXT_SIZE];
  char ColumnA[TRANSLATE_TEXT_SIZE];
  char ColumnB[TRANSLATE_TEXT_SIZE];
  uint8_t Layer;
  uint8_t FontSlot;
  double Angle;
  uint8_t Color;
  uint16_t FieldIndex;
  uint8_t SortKey2;
  uint8_t SortKey3;
  char PageName[35];
  char LayerName[36];
  int16_t Word602;
  int16_t PageNumber;
  char Code[3];
  double Position[2];
  uint8_t Flags;
  uint8_t Byte626;
};
static_assert(sizeof(TranslateElem) == 627);
static_assert(offsetof(TranslateElem, Layer) == 516);
static_assert(offsetof(TranslateElem, FieldIndex) == 527);
static_assert(offsetof(TranslateElem, PageNumber) == 604);
static_assert(offsetof(TranslateElem, Position) == 609);
static_assert(offsetof(TranslateElem, Flags) == 625);

// A floating-menu entry: the item record and whether the list owns its bitmap.
struct [[gnu::packed]] FloatingMenuEntry {
  MenuEntry Item;
  int32_t OwnsPicture;
};
#pragma pack(pop)

// Selection.
TARVO_EXPORT int32_t DesignationElemListaAdd(int8_t kind, int32_t address, int32_t removeMode);
TARVO_EXPORT int32_t DesignationElemListaDelete(int8_t kind, int32_t address);
TARVO_EXPORT void DesignationElemListaReset(void);
// Also restarts the grip walk.
TARVO_EXPORT int32_t GetDesignationElemNumber(void);
TARVO_EXPORT int32_t GetNextDesignationElem(uint8_t* kind, int32_t* address);
TARVO_EXPORT int32_t ChangeDesignationElemAdress(int32_t oldAddress, int32_t newAddress);
TARVO_EXPORT void DesignationPointListaAdd(double x, double y, int8_t index);
TARVO_EXPORT int32_t GetAdressIndentPoint(int32_t address, int32_t index, double* point);
TARVO_EXPORT int32_t GetElemDesignationPoints(int32_t address, double* points, int32_t* indices,
                                              int32_t capacity, double* mainPoint);
// After the end the grip walk starts again from the first grip.
TARVO_EXPORT int32_t GetNextDesignationPoint(double* point);
TARVO_EXPORT bool IsNearDesignationPoint(double* x, double* y, double toleranceX, double toleranceY,
                                         int32_t* index, int32_t* address);
TARVO_EXPORT void SetDesignationReference(double x, double y, int32_t index);
TARVO_EXPORT int32_t GetDesignationReference(double* point, int32_t* index);

// Modification list.
TARVO_EXPORT void ModificationListaAdd(int32_t address, int8_t flags);
TARVO_EXPORT void ModificationListaReset(void);
TARVO_EXPORT int32_t GetModificationNumber(void);
TARVO_EXPORT int32_t GetNextModification(int32_t* address, int8_t* flags);
// Lists an element for a block command and draws it in the modification colour; the
// redraw hook that draws the listed elements again.
TARVO_EXPORT void ModificationMark(int32_t address, int8_t flags, int32_t highlight, int32_t reset);
TARVO_EXPORT void ModificationRedraw(int32_t highlight);

// Text list. Null strings and a text length of 0 or less leave their fields empty;
// texts longer than their field are cut.
TARVO_EXPORT void TextsElemListaAdd(int32_t address, uint8_t kind, uint8_t layer, uint8_t fontSlot,
                                    const char* text, int32_t textLength, const char* name1,
                                    uint8_t byte1, const char* name2, const char* name3,
                                    uint8_t byte2, int16_t sortKey, const char* code, double x,
                                    double y, double angle, uint8_t color);
TARVO_EXPORT int32_t GetTextsElemNumber(void);
TARVO_EXPORT int32_t SetNextTextsElem(int32_t position);
// text and newText take 4096 bytes; name1..code may be null (not wanted).
TARVO_EXPORT int32_t GetNextTextsElem(int32_t* address, uint8_t* kind, uint8_t* layer,
                                      uint8_t* fontSlot, char* text, char* newText, char* name1,
                                      uint8_t* byte1, char* name2, char* name3, uint8_t* byte2,
                                      int16_t* sortKey, char* code, double* position, double* angle,
                                      uint8_t* color, uint8_t* replaceMark);
TARVO_EXPORT void SetTextsElemText(const char* text, uint8_t mark);
TARVO_EXPORT void TextsElemListaReset(void);
TARVO_EXPORT void SortTextsElemByText(HWND progress, int32_t direction);
TARVO_EXPORT void SortTextsElemByPosition(HWND progress, int32_t ascending);

// Translation list.
TARVO_EXPORT void TranslateElemListaAdd(TranslateElem elem);
TARVO_EXPORT void TranslateElemListaReset(void);
TARVO_EXPORT int32_t GetTranslateElemNumber(void);
TARVO_EXPORT int32_t SetNextTranslateElem(int32_t position);
TARVO_EXPORT int32_t GetNextTranslateElem(TranslateElem* out);
TARVO_EXPORT void SetTranslateElemChange(const char* text, uint8_t flags);
TARVO_EXPORT void TranslateElemLookup(HWND progress, int32_t index, int32_t columnA,
                                      int32_t columnB);
TARVO_EXPORT void SortTranslateElem(HWND progress, int32_t columnCode);
TARVO_EXPORT void SortTranslateElemByPlace(HWND progress, int32_t ascending);

// Dictionary.
TARVO_EXPORT void DictionaryElemListaAdd(DictionaryElem elem);
TARVO_EXPORT void DictionaryElemListaReset(void);
TARVO_EXPORT int32_t GetDictionaryElemNumber(void);
TARVO_EXPORT int32_t GetNextDictionaryElem(DictionaryElem* out);
TARVO_EXPORT int32_t GetDictionaryElem(int32_t index, DictionaryElem* out);
TARVO_EXPORT void SetDictionaryWord(int32_t index, const char* text);
TARVO_EXPORT void DictionaryElemMove(int32_t from, int32_t to);
TARVO_EXPORT void DictionaryRemoveEmpty(void);
TARVO_EXPORT void DictionarySave(void);
TARVO_EXPORT void DictionaryRestore(void);
TARVO_EXPORT int32_t DictionaryCheckMarks(uint8_t mask, uint8_t* marks, int32_t languageCount);
TARVO_EXPORT void SortDictionary(HWND progress, int32_t columnCode);

// Floating menu.
TARVO_EXPORT void AddNextFloatingMenu(const MenuEntry* item, int32_t ownBitmap);
TARVO_EXPORT int32_t FindFloatingMenu(int16_t commandId, MenuEntry** entry);
TARVO_EXPORT void DeleteFloatingMenuBmp(void);

// Commands on the selection as a whole.
TARVO_EXPORT void SelectionChangedNotify(int32_t commandId);
TARVO_EXPORT void CopySelectionCommand(int32_t fill);
TARVO_EXPORT int32_t CopySelectionStep(void);
TARVO_EXPORT void DrawSelectedGroup(int32_t address);
TARVO_EXPORT void DeleteSelection(void);

// Internal to Drawcore32.
