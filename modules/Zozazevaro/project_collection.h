// The rules by which the clean-up's inventory names the files of a project: the
// project-level files, the list state files with the list files they name and the
// channel templates. A rule only marks a file the walk found, so no name a state file
// holds can bring a file outside the project folder into the inventory.
#pragma once

#include <cstdint>

// Marks the project's data, state, catalogue and settings files and its title blocks.
void CollectProjectFileStatistics();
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

// The current field's folder, '\', name and "-%i.%s" with the current general plan
// number and the extension (the cable laying module's per-plan files); out: 256 bytes.
void BuildPlanFileName(const char* name, const char* extension, char* out);
