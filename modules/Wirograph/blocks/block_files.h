// Block file pairs of the blocks folder: "name.Lbk" holds the block's logical part,
// "name.Blk" its drawing records. The block file dialog picks the pair; the save
// command writes the selected block into it, the open command reads it and places it.
#pragma once

#include <cstdint>

namespace circuit {

struct BlockFileNames {
  char name[260] = "Cs_D_Vezer.Blk";
  char folder[260] = "";
};
BlockFileNames& CurrentBlockFileNames();

// The block file dialog (mode 0 open, 1 save: the hook writes the pair on OK); 1 when
// a file was chosen. Cancel gives back the names, the options and the turn.
int32_t OpenBlockFile(int32_t mode);
// The block work written as the current pair; 0, or 1 when nothing was written.
int32_t BlockFileSave();
// The current pair read into the block work; 0, or 1 (with `report` a missing ".Lbk"
// is told).
int32_t BlockFilePreviewLoad(int32_t report);

// Command 25004: the selected block saved (a selection is asked for first).
void SaveBlockCommand();
void SaveSelectedBlock();
// Command 25003: a block file opened and placed.
void OpenBlockCommand();

}  // namespace circuit
