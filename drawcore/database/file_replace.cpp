// Files of the base and its add-ons put in place whole, over the drawing saves' sibling
// file.
#include "file_replace.h"

#include "drawing_file_internal.h"
#include "message_box.h"

TARVO_EXPORT int32_t BaseFileReplace(const char* path, const void* first, uint32_t firstSize, const void* second,
                                     uint32_t secondSize) {
  if (!path || !path[0]) return 0;
  char sibling[MAX_PATH];
  const HANDLE file = drawdb::ReplacementCreate(path, sibling, sizeof sibling);
  if (file == INVALID_HANDLE_VALUE) {
    BoxQuestion(25, path, 0);
    return 0;
  }
  const bool written = drawdb::FileWriteAll(file, first, firstSize) &&
                       (secondSize == 0 || drawdb::FileWriteAll(file, second, secondSize));
  if (!written) drawdb::ReplacementAbandon(file, sibling);
  if (!written || !drawdb::ReplacementCommit(file, sibling, path)) {
    BoxQuestion(186, path, 0);
    return 0;
  }
  return 1;
}
