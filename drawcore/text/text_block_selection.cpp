// A text block of the selection, whose group the command layer has read: its
// attributes taken over as the current ones, or the block built again in the paste
// buffer with the current ones (its text, pointer and frame settings kept).
#include "text_block.h"

TARVO_EXPORT int32_t TextBlokkSelectionRebuild(int32_t mode) {
  if (!ReadTextBlokkData()) return 0;
  if (mode == 0) {
    TextBlokkLastAttrib(1);
    return 1;
  }
  TextBlokkLastAttrib(0);
  MadeTextBlokkElem();
  return 1;
}
