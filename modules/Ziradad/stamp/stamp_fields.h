// The stamp kinds and the stamp field table: which title block file each kind edits and
// its page class, and the 105 fields a title block can carry, each a text whose graphic
// type names the datum a plan page puts in its place. Callable without a window.
#pragma once

#include <cstdint>

constexpr int kStampKinds = 16;
constexpr int kStampFields = 105;
constexpr int kStampFieldNameSize = 44;
constexpr int kStampKindDescriptionSize = 64;

struct StampFieldEntry {
  char name[kStampFieldNameSize] = "";
  char placeholder[kStampFieldNameSize] = "";
  int32_t code = 0;
};

struct StampFieldTexts {
  StampFieldEntry fields[kStampFields];
  char toolLabel[21] = "";
  char descriptions[20][kStampKindDescriptionSize] = {};
};
StampFieldTexts& StampFieldTable();

// 1 first page, 2 further pages.
int StampPageClass(int kind);
bool StampFirstPageKind(int kind);
// The field codes by position, as plan pages read them.
int32_t StampFieldCode(int position);
// The table from the module's string table, the built-in texts where a string is missing.
void LoadStampFieldTexts();

// The field list of a kind: its list entries' field positions (96 or 102 of them), and
// the selected field as the kind allows it.
struct StampFieldList {
  int positions[kStampFields] = {};
  int count = 0;
};
StampFieldList StampFieldListOf(int kind);
int StampFieldClamp(int kind, int selected);
// The field position of a list position of a kind; -1 outside the list.
int StampFieldOfListPosition(int kind, int listPosition);
