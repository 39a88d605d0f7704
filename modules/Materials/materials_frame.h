// The materials module's frame: its state, its resource library, its start with the
// project and the materials list pages of the current field, its end, the module menu
// and its states, the about box and the help.
#pragma once

#include <cstdint>

#include "win32.h"

// The materials list pages' slot of the field state record's kept page words.
constexpr int kMaterialsPageWord = 3;
constexpr int32_t kMaterialsModuleGrid = 9;
constexpr int32_t kMaterialsPageLimit = 512;

// The work blocks taken at the start, in their order.
enum MaterialsBlock { kFieldTitleBlock, kMaterialsBlocks };

struct MaterialsModuleState {
  int32_t started = 0;
  int32_t projectOpen = 0;
  int32_t editEnable = 0;        // the host's edit-enable word after the start
  int32_t activeLayerLoading = 0;  // the active-layer option of page loading
  char helpFile[260] = "";
  char menuTitle[256] = "";
  char installFolder[260] = "";
  char dataFolder[260] = "";
  HGLOBAL blocks[kMaterialsBlocks] = {};
  void* blockData[kMaterialsBlocks] = {};
};
MaterialsModuleState& MaterialsModule();

// The module loader's step: the resource library, the help file named "Material" and the
// start; a failure posts the module's end.
void LoadMaterialsModule();
// 0 started, 1 refused (the failing step has told, or fails silently).
int StartModule();
// The end of the module's work; also what a start that failed half way leaves.
void StopModule();
void LoadModuleMenu();
void ModuleMenuRefresh(HWND window);
INT_PTR ModuleAbout(HWND owner);
void MaterialsHelpShow();

// The commands of the module's toolbar, in their order (0 a separator).
extern const int32_t kMaterialsToolbarCommands[7];
