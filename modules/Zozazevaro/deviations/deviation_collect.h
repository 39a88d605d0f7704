// The deviation register's walk over the whole project: every field of every field
// group, every plan kind and every page, filling the register's page and entry tables
// and, when a window is given, its tree and list rows.
#pragma once

#include <cstdint>
#include <string>

#include "win32.h"

// A node of a page tree after the last child of `parent` (the root for null), with its
// tree item code as data; null without a tree.
HTREEITEM PageTreeNodeInsert(HWND tree, HTREEITEM parent, const std::string& text, uint32_t code, int image,
                             int selected);

// Gives the page tree `treeId` of `dialog` a fresh list of the module's 25 tree pictures,
// in the order of the image indexes the page tree nodes carry (0 project, 1/2 field, 3/4
// plan kind, 5/6 mounting place, 7/8 general drawings, 9-17 the same with deviations,
// 18-20 empty fields, 21-24 field groups). `owned` is the list a former call gave the
// tree: it is destroyed once the tree holds the new one, and the new one is kept there.
void PageTreeImagesAttach(HWND dialog, int treeId, HIMAGELIST& owned);
// Destroys the list a page tree was given (the tree does not own it).
void PageTreeImagesRelease(HIMAGELIST& owned);

// The text of a field group's node: the field mark character, the group's name, " - "
// and its description; group index 64 stands for the fields without a group, higher
// indexes for a faulty group.
std::string FieldGroupNodeText(int groupIndex);

struct DeviationWalkCounts {
  int rows = 0;             // pages in the list
  int deviationPages = 0;   // pages with a difference drawing
  int anyDeviation = 0;
};
DeviationWalkCounts& DeviationCounts();

// The communication page the common part's technical plan database names in its tag
// (plan number at offset 23, page position at 27), read by the walk; -1 without one.
struct DeviationCommunicationPage {
  int32_t plan = -1, position = -1;
};
DeviationCommunicationPage& DeviationCommunication();

// The controls the walk fills; null ones are left alone (the walk then only fills the
// tables).
struct DeviationWalkControls {
  HWND tree = nullptr;
  HWND list = nullptr;
};
DeviationWalkControls& DeviationControls();

// The pages of the current page store appended to the page table: 1 when one of them
// has a difference drawing.
int CollectStorePages(int kind, int sub);
// All plan kinds of one field (field number - 1): 1 when the field has a deviation page.
int CollectFieldPages(int fieldIndex);
// Clears the tables and walks the project; the current field comes back afterwards.
// 0 when the walk ran to its end, 1 when it was stopped.
int DeviationCollect(HWND owner);
