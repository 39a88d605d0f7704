// The logical-node classes of IEC 61850-7-4 by their sixteen groups, each group named by
// the first letter of its classes, and the check of a class text against them.
#pragma once

#include <cstdint>
#include <string>

#include "list_control.h"
#include "win32.h"

namespace logicalnodes {

struct LNodeClass {
  const char* name;         // four letters
  const char* description;
};
struct LNodeClassGroup {
  char letter;
  const char* name;
  int32_t count;
  const LNodeClass* classes;
};
constexpr int32_t kLNodeClassGroupCount = 16;
// The groups in their fixed order (A C F G I K L M P Q R S T X Y Z).
const LNodeClassGroup* LNodeClassGroups();

// The three texts of the check: no node, no group of that letter, no class of that name;
// each "- " and the module string (640, 641, 642) set by the module, else the built-in
// text.
// The built-in texts fill their buffers with dots (44, 48 and 35 characters).
struct LNodeClassMessages {
  std::string noNode = "- Has no IEC 61850 lNode....................";
  std::string noGroup = "- Group Type Indicator ERROR!...................";
  std::string noClass = "- Type Name ERROR!.................";
};
static_assert(sizeof "- Has no IEC 61850 lNode...................." == 45);
static_assert(sizeof "- Group Type Indicator ERROR!..................." == 49);
static_assert(sizeof "- Type Name ERROR!................." == 36);
LNodeClassMessages& LNodeClassTexts();
// The three texts from strings 640-642 of the module's resource library, each at most 42
// characters after "- "; a string the library lacks keeps its built-in text.
void LNodeClassTextsLoad();
// The longest text the check reads.
constexpr size_t kLNodeClassTextLimit = 64;

// 0 and the description of the class (the no-node text for an empty text), or 1 and the
// error text: a first letter of no group, or no class of the group by that exact name.
int LNodeClassCheck(const char* text, std::string* description);

// The class dialog "IEC_61850_Lnode_Box" (template in the module's resource library):
// a group and a class chosen from the lists, or a class typed into 19980; OK appends an
// entry with that class to the working list (`PlanwiseFunctions().list`), refused with
// a beep for an invalid class or a full list. `anchored`: an empty class is refused and
// the no-node row is not offered; `systemClasses`: the classes of group L can be chosen.
// Help topic 221 of `helpFile`. 1 after a class was appended, 0 on Cancel.
void LNodeTypeEditSet(const char* text);
// The group list filled for the class text (the no-node row first outside the anchored
// mode) with the text's group selected, its class remembered for the class list; without
// a list only the message texts are made.
void LNodeGroupListFill(HWND list, ListControlDesc* record, const char* classText);
// The item-changed callbacks of the group list (the class list filled for the group, or
// the no-node row alone) and of the class list (the class into the edit field, tested).
void LNodeGroupRowChanged(HWND dialog, intptr_t groupData);
void LNodeTypeRowChanged(HWND dialog, intptr_t classData);
int LNodeTypeBox(HWND owner, bool anchored, bool systemClasses, const char* helpFile);
INT_PTR CALLBACK LNodeTypeDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace logicalnodes
