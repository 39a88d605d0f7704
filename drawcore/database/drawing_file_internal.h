// Internal to the drawing database: the section reader and writer that drawing files,
// title blocks and plan pages share, the check of record data before a load replaces
// anything, and the save beside the target that replaces it only when complete.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "../base/file_replacement.h"
#include "drawing_scale.h"
#include "plan_page_file.h"
#include "win32.h"

namespace drawdb {

// The record data of an empty drawing: the leading empty record and the terminator.
constexpr int32_t kEmptyGrafikDataLength = 26;

// The records a load may replace, kept so that a refused file leaves them as they were.
struct LoadSnapshot {
  DrawingSettings settings;
  TranslationSettings translation;
  DrawingDataPage page;
};
void SnapshotTake(LoadSnapshot* snapshot);
void SnapshotRestore(const LoadSnapshot& snapshot);

// Signature and sections up to the version of "<Grafik_Data>" (withSettings 1: drawing
// settings, layers and translation; 0: the page record). Compacts the current buffer
// first. The record data length, or -1 when a write fell short.
int32_t WriteDrawingSections(HANDLE file, const char* signature, int32_t withSettings);
// Record data and picture entries: 1, or 0 when a write fell short.
int32_t WriteGrafikData(HANDLE file, int32_t length);

// Sections from the file position after the signature: the record data length, or -1
// for a short, unknown or damaged section. *hadSettings becomes 1 when the drawing
// settings were read.
int32_t ReadDrawingSections(HANDLE file, int32_t* hadSettings);
// The old fixed settings block (only with withBlock) and the record data length after
// it; -1 when the file is short.
int32_t ReadOldDrawingSettings(HANDLE file, int32_t withBlock);
// Whether the record data at the file position is a sound chain of records of the given
// length that ends in its terminator: 1 sound, 0 damaged, -1 too long for the buffers
// (message 92 shown). The file position is given back.
int32_t GrafikDataCheck(HANDLE file, int32_t length);
// Whether the whole record at `record` (its length word is trusted to lie in the
// bytes given) agrees with the layout of its type.
bool StoredRecordIsSound(const uint8_t* record);
// The groups of record data under check, fed its sound records in address order. Each
// live group start is closed by a live group end before the next start or the end of
// the data, and the lengths both store lead to the first byte of a record: a length
// that leads to another record than its partner is left to the walk, which asks and
// repairs it, but one that leads into a record or past the data is damage.
class StoredGroupCheck {
 public:
  // False when a group starts inside another or ends outside any.
  bool Add(int32_t address, const uint8_t* record);
  // After the last record: whether every group was closed and every length leads to a
  // record.
  bool Finish() const;

 private:
  std::vector<int32_t> starts_;   // every record's address, ascending
  std::vector<int64_t> targets_;  // where the stored lengths lead
  int32_t open_ = -1;             // the start of the group the records are in
};
// Whether the picture section at the file position holds only entries whose data lie
// whole in the file and are QvHuf files. The file position is given back.
bool PictureSectionIsSound(HANDLE file);
// Fills the current (cleared) buffer with checked record data, the tail beyond its
// memory in the spill file, and unpacks the picture entries: 1, or 0 on a read error.
int32_t ReadGrafikData(HANDLE file, int32_t length);

// Whole writes and reads: false when the file took or gave fewer bytes.
bool FileWriteAll(HANDLE file, const void* bytes, int64_t count);
bool FileReadAll(HANDLE file, void* bytes, int64_t count);

// Saving beside the target: a sibling file is written and renamed over the target only
// once it is complete.
using drawbase::ReplacementAbandon;
using drawbase::ReplacementCommit;
using drawbase::ReplacementCreate;
using drawbase::ReplacementOpenFailedTell;
using drawbase::ReplacementWriteFailedTell;

// After an accepted load: the dictionary of a translation block that the file brought
// is loaded, and the translation button follows the translation flag.
void TranslationAfterLoad();
// The grid steps of the drawing record go to the ortho frame when they were stored,
// and the ortho frame takes the user system of the current coordinate-system layer.
void GridStepsFromSettings();
void OrthoFromCoordinateLayer();

}  // namespace drawdb
