// The rules by which the clean-up's inventory names the files of a project: the
// project-level files, the list state files with the list files they name and the
// channel templates. A rule only marks a file the walk found, so no name a state file
// holds can bring a file outside the project folder into the inventory.
#pragma once

#include <cstdint>

namespace docoutput {

// Marks the project's data, state, catalogue and settings files and its title blocks.
void CollectProjectFileStatistics();
// Marks the data-list state and database files in "List\\" and the pages of the six list
// groups of the database lists module, remade on demand, those of an undefined plan as
// belonging to no plan.
void CollectDataListFiles();
// Marks the materials and cable list state files, the list files they name and the ten
// channel template files.
void CollectListStateFiles();

// The three list names of a materials list file (22 bytes each): read from its header,
// or the defaults "Kabelok", "Keszulekek", "EgyebAnyagok". 1 when the header was known.
struct MaterialListNames {
  char cables[22];
  char devices[22];
  char others[22];
};
int32_t MaterialListHeaderRead(const char* path, MaterialListNames* names);

// Bit 1: the current field's devices use circuit diagrams; bit 2: single-line diagrams.
int32_t FieldContentScan();
// Marks the files of the current field (FieldUnit().currentField, 255 the common part):
// its state and data files, its work files, its general plans with their pages and cable
// laying files, the pages of every plan kind and the cable files of the fields that own
// its places. A field that cannot be opened sets the stop word.
void CollectFieldFiles();
// 1 when the folder (a full path) is walked on its own: the data-list folder or the
// folder of a field in use.
int32_t IsSeparatelyWalkedFolder(const char* path);
// The whole collection: the walks and every rule, field by field.
void ProjectInventoryCollect();

// With "NoPlan-Delete" on, the page indexes of the plans whose pages the collection gave
// to the deletion are emptied: the data lists' groups, then every field in use (the
// common part's too), and the
// empty general plans are taken out of their database while more than one remains.
// A field that cannot be opened sets the stop word.
void ResetUndefinedPlanPages();

// Moves a plan number of the general plan index from one place to another, the numbers
// between shifting towards `from`: 0 moved, 1 refused (equal places or either outside).
int32_t PlanNumberMoveToEnd(int32_t from, int32_t to);

}  // namespace docoutput
