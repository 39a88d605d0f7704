// The stamp kinds and the stamp field table.
#include "stamp/stamp_fields.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "frame/module_shell.h"

using namespace modulekit;

namespace {

struct BuiltInField {
  const char* name;
  const char* placeholder;
  int32_t code;
};

// Positions 0..41.
const BuiltInField kFirstFields[42] = {
    {"Létesítménynév I.sor"_cp, "<Létestménynév I.>"_cp, 0},
    {"Létesítménynév II.sor"_cp, "<Létestménynév II.>"_cp, 1},
    {"Mezőcsoport név"_cp, "<Mezőcsoport név>"_cp, 103},
    {"Mezőcsoport azonosító"_cp, "<Mezőcsoport>"_cp, 104},
    {"Mezőnév I.sor"_cp, "<Mezőnév I.>"_cp, 2},
    {"Mezőnév II.sor"_cp, "<Mezőnév II.>"_cp, 3},
    {"Mező azonosító"_cp, "<Mező>"_cp, 4},
    {"Osztályvezető (létesítmény)"_cp, "<Osz.vez>"_cp, 5},
    {"Vezető tervező (létesítmény)"_cp, "<Vez.tervező>"_cp, 6},
    {"Tervező (létesítmény)"_cp, "<Tervező>"_cp, 7},
    {"Minőség ellenőr (létesítmény)"_cp, "<Ellenőr>"_cp, 8},
    {"Szerkesztő (létesítmény)"_cp, "<Szerkesztő>"_cp, 9},
    {"Munkaszám (létesítmény)"_cp, "<Munkaszám>"_cp, 55},
    {"Megrendelés (létesítmény)"_cp, "<Megrendelés>"_cp, 56},
    {"Pecsét felirat (1.) (létesítmény)"_cp, "<felirat (1)"_cp, 57},
    {"Pecsét felirat (2.) (létesítmény)"_cp, "<felirat (2)"_cp, 58},
    {"Osztályvezető (mező)"_cp, "<Mező osz.vez>"_cp, 59},
    {"Vezető tervező (mező)"_cp, "<Mező vez.tervező>"_cp, 60},
    {"Tervező (mező)"_cp, "<Mező tervező>"_cp, 61},
    {"Minőség ellenőr (mező)"_cp, "<Mező ellenőr>"_cp, 62},
    {"Szerkesztő (mező)"_cp, "<Mező szerkesztő>"_cp, 63},
    {"Munkaszám (mező)"_cp, "<Mező munkaszám>"_cp, 64},
    {"Megrendelés (mező)"_cp, "<Mező megrendelés>"_cp, 65},
    {"Pecsét felirat (1.) (mező)"_cp, "<Mező felirat (1)"_cp, 66},
    {"Pecsét felirat (2.) (mező)"_cp, "<Mező felirat (2)"_cp, 67},
    {"Szerelésihely azonosító"_cp, "<Sz.Hely>"_cp, 10},
    {"Szerelésihely elnevezés"_cp, "<Szerelésihely elnevezés>"_cp, 11},
    {"Lapszám"_cp, "<Lap>"_cp, 12},
    {"Összes lapszám"_cp, "<Ö.lap>"_cp, 13},
    {"Utolsó terv változási jel"_cp, "<x>"_cp, 14},
    {"Méretarány"_cp, "<M x:y>"_cp, 15},
    {"Tartalomjegyzék felirat"_cp, "<Automatikus tartalomjegyzék>"_cp, 16},
    {"Rajzszám"_cp, "<Rajzszám>"_cp, 17},
    {"Rajzkód"_cp, "<Rajzkód>"_cp, 18},
    {"Dátum"_cp, "<Dátum>"_cp, 19},
    {"Terv típus"_cp, "<Terv típus>"_cp, 20},
    {"Terv fajta"_cp, "<Terv fajta>"_cp, 21},
    {"Terv elnevezés"_cp, "<Terv elnevezés>"_cp, 22},
    {"Nyomtatás dátum"_cp, "<Nyomtatás dátum>"_cp, 68},
    {"Nyomtatás időpont"_cp, "<Nyomtatás idő>"_cp, 69},
    {"Nyomtatás gép azonosító"_cp, "<Nyomtatás gép>"_cp, 70},
    {"Rajzlap méret"_cp, "<Lapméret>"_cp, 71},
};

// The six columns of a revision row: the column word, the word of its placeholder.
const char* const kColumnWords[6] = {"változás jel"_cp,           "változás dátum"_cp,   "változás tervező"_cp,
                                     "változás osztályvezető"_cp, "változás ellenőr"_cp, "változás tartalom"_cp};
const char* const kPlaceholderWords[6] = {"", "dátum"_cp, "tervező"_cp, "o.vezető"_cp, "ellenőr"_cp,
                                          "változás tartalom"_cp};
const char* const kReferenceNames[9] = {
    "Vonatkozó áramút tervszám"_cp,      "Vonatkozó áramút változás jel"_cp,     "Vonatkozó áramút változás dátum"_cp,
    "Vonatkozó szerelés tervszám"_cp,    "Vonatkozó szerelés változás jel"_cp,   "Vonatkozó szerelés változás dátum"_cp,
    "Vonatkozó elrendezés tervszám"_cp,  "Vonatkozó elrendezés változás jel"_cp, "Vonatkozó elrendezés változás dátum"_cp};
const char* const kDescriptions[kStampKinds] = {
    "Áramútterv első lap formátuma."_cp,
    "Áramútterv logikai lap formátuma."_cp,
    "Áramútterv készüléktáblázat lap formátuma."_cp,
    "Áramútterv kábeltáblázat lap formátuma."_cp,
    "Egyvonalas terv első lap formátuma."_cp,
    "Egyvonalas terv második és minden további lap formátuma."_cp,
    "Szerelésterv első lap formátuma."_cp,
    "Szerelésterv második és minden további lap formátuma."_cp,
    "Elrendezési terv első lap formátuma."_cp,
    "Elrendezési terv második és minden további lap formátuma."_cp,
    "Általános műszakiterv első lap formátuma."_cp,
    "Általános műszakiterv második és minden további lap formátuma."_cp,
    "Adatbázis lista első lap formátuma."_cp,
    "Adatbázis lista második és minden további lap formátuma."_cp,
    "Tervjegyzék,kábellista,anyaglista tervlapok első lap formátuma."_cp,
    "Tervjegyzék,kábellista,anyaglista tervlapok 2. lap formátuma."_cp};

int32_t RevisionCode(int row, int column) {
  switch (column) {
    case 0: return 23 + 4 * (row - 1);
    case 1: return 24 + 4 * (row - 1);
    case 2: return 25 + 4 * (row - 1);
    case 3: return 72 + 2 * (row - 1);
    case 4: return 73 + 2 * (row - 1);
    default: return 26 + 4 * (row - 1);
  }
}

void Copy(char* out, size_t size, const std::string& text) { std::snprintf(out, size, "%s", text.c_str()); }

std::string Text(int32_t id, const char* fallback, int32_t limit) { return ModuleString(id, fallback, limit + 1); }

// A text of `format` with the values, cut to the field size.
template <class... A>
std::string Format(const char* format, A... values) {
  char text[kStampFieldNameSize * 2];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

}  // namespace

StampFieldTexts& StampFieldTable() {
  static StampFieldTexts table;
  return table;
}

int StampPageClass(int kind) {
  if (kind == 1) return 1;
  if (kind >= 2 && kind <= 4) return 2;
  return kind % 2 == 1 ? 1 : 2;
}

bool StampFirstPageKind(int kind) { return StampPageClass(kind) == 1; }

int32_t StampFieldCode(int position) {
  if (position < 0 || position >= kStampFields) return -1;
  if (position < 42) return kFirstFields[position].code;
  if (position < 90) return RevisionCode((position - 42) / 6 + 1, (position - 42) % 6);
  if (position < 96) return 88 + (position - 90);
  return 94 + (position - 96);
}

void LoadStampFieldTexts() {
  StampFieldTexts& t = StampFieldTable();
  const std::string last = Text(640, "Utolsó"_cp, 255);
  for (int i = 0; i < 42; ++i) {
    const std::string name = Text(501 + i, kFirstFields[i].name, 43);
    Copy(t.fields[i].name, kStampFieldNameSize, name);
    t.fields[i].code = kFirstFields[i].code;
    // The change mark and the scale keep their short placeholders.
    if (i == 29 || i == 30) Copy(t.fields[i].placeholder, kStampFieldNameSize, kFirstFields[i].placeholder);
    else Copy(t.fields[i].placeholder, kStampFieldNameSize, Format("<%s>", Text(501 + i, kFirstFields[i].name, 41).c_str()));
  }
  for (int c = 0; c < 6; ++c) {
    const std::string word = Text(543 + c, kColumnWords[c], 40);
    for (int r = 1; r <= 8; ++r) Copy(t.fields[42 + 6 * (r - 1) + c].name, kStampFieldNameSize, Format("%i. %s", r, word.c_str()));
    Copy(t.fields[90 + c].name, kStampFieldNameSize, Format("%s %s", last.c_str(), word.c_str()));
    std::string placeholderWord;
    if (c > 0) {
      const int32_t ids[6] = {0, 600, 601, 602, 603, 548};
      placeholderWord = Text(ids[c], kPlaceholderWords[c], 38);
    }
    for (int r = 1; r <= 8; ++r) {
      StampFieldEntry& f = t.fields[42 + 6 * (r - 1) + c];
      f.code = RevisionCode(r, c);
      Copy(f.placeholder, kStampFieldNameSize, c == 0 ? Format("<%i>", r) : Format("<%i. %s>", r, placeholderWord.c_str()));
    }
    StampFieldEntry& lastField = t.fields[90 + c];
    lastField.code = 88 + c;
    Copy(lastField.placeholder, kStampFieldNameSize, c == 0 ? std::string("<x>") : Format("<x. %s>", placeholderWord.c_str()));
  }
  for (int k = 0; k < 9; ++k) {
    StampFieldEntry& f = t.fields[96 + k];
    Copy(f.name, kStampFieldNameSize, Text(641 + k, kReferenceNames[k], 43));
    Copy(f.placeholder, kStampFieldNameSize, Format("<%s>", f.name));
    f.code = 94 + k;
  }
  Copy(t.toolLabel, sizeof t.toolLabel, Text(405, "Pecsét felirat:....."_cp, 20));
  std::memset(t.descriptions, 0, sizeof t.descriptions);
  for (int k = 0; k < 20; ++k)
    Copy(t.descriptions[k], kStampKindDescriptionSize,
         Text(611 + k, k < kStampKinds ? kDescriptions[k] : "", kStampKindDescriptionSize - 1));
}

StampFieldList StampFieldListOf(int kind) {
  StampFieldList list;
  for (int i = 0; i <= 95; ++i) list.positions[list.count++] = i;
  if (kind == 7 || kind == 8) {
    for (int i : {96, 97, 98, 102, 103, 104}) list.positions[list.count++] = i;
  } else if (kind == 9 || kind == 10) {
    for (int i = 96; i <= 101; ++i) list.positions[list.count++] = i;
  }
  return list;
}

int StampFieldClamp(int kind, int selected) {
  if (selected < 0) selected = 0;
  if (selected > kStampFields - 1) selected = kStampFields - 1;
  if (kind == 7 || kind == 8) {
    if (selected >= 99 && selected <= 101) selected += 3;
  } else if (kind == 9 || kind == 10) {
    if (selected >= 102 && selected <= 104) selected -= 3;
  } else if (selected > 95) {
    selected = 95;
  }
  return selected;
}

int StampFieldOfListPosition(int kind, int listPosition) {
  const StampFieldList list = StampFieldListOf(kind);
  if (listPosition < 0 || listPosition >= list.count) return -1;
  return list.positions[listPosition];
}
