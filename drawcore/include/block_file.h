// Block files ".Blk" (and ".Dbl" of the same layout): the paste buffer saved with its
// block header and the names of its layers, loaded back into the paste buffer, the
// remembered block folder and file, and the pairing of block layers with the layers of
// the drawing (the load-block and save-as-block commands are in block_commands.h).
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

// 0 written; 1 when the file cannot be created (question 25) or a write fell short
// (message 186); an earlier file of that name stays as it was.
TARVO_EXPORT int32_t SaveBlokkData(const char* fileName);
// 0 loaded; 1 when the file cannot be opened, its signature is unknown or it is
// damaged. A refused file leaves the paste buffer empty and the block header and block
// layer table as they were.
TARVO_EXPORT int32_t LoadBlokkData(const char* fileName);
TARVO_EXPORT void IniLastBlkFName(void);
TARVO_EXPORT void SaveBlkFName(void);

#define BLOCK_LAYER_COUNT 255
#define BLOCK_LAYER_NAME_SIZE 32
