// What the catalogue merge of a field copied from another project shares between its
// steps: the seven catalogue databases with their fixed units, the folders of the two
// projects, the merge log's line forms and texts, and the run's failure mark. A step
// that cannot be done whole marks the run failed; the field copy then puts the target
// project's catalogues back from the copies taken before the merge and drops the
// copied field, so that a project never keeps a half-merged field.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win32.h"

enum MergeCatalogueId {
  kMergeDevices,
  kMergeCircuitSymbols,
  kMergeSingleLineSymbols,
  kMergeLayoutSymbols,
  kMergeCabinetSymbols,
  kMergeTerminals,
  kMergeCables,
  kMergeCatalogues
};

struct MergeCatalogue {
  const char* base;            // the file name without ".Msf"
  const char* identification;  // written when the merge writes into an older form
  int kind;
  int targetUnit;
  int sourceUnit;
};
const MergeCatalogue& MergeCatalogueOf(MergeCatalogueId id);

struct MergeRun {
  HWND progress = nullptr;
  std::string targetFolder;  // the target project's ".All\" folder
  std::string sourceFolder;  // the source's (or its utility centre's)
  int failed = 0;            // a step could not be done whole
  int targetOpen[kMergeCatalogues] = {};
  int sourceOpen[kMergeCatalogues] = {};
  int olderForm[kMergeCatalogues] = {};  // the target was opened in an older form
  char caption158[12] = "";              // "Készülék..."
  char caption163[9] = "";               // "Típus..."
  char caption194[8] = "";               // "Adat..."
  std::vector<uint8_t> segment;          // one segment copied between the two catalogues
};
MergeRun& Merge();

// The folders of the merge and the captions; clears the failure mark.
void MergeRunStart(HWND progress, const std::string& targetFolder, const std::string& sourceFolder);

// Opens the target catalogue, made with its capacities when the project has none yet.
// False (and the run failed) when it can neither be opened nor made.
bool MergeTargetOpen(MergeCatalogueId id);
// Opens the source catalogue read-only. 1 open; 0 the source project has none (the step
// has nothing to take over); -1 the file is there but damaged (the run failed).
int MergeSourceOpen(MergeCatalogueId id);
void MergeUnitsClose(MergeCatalogueId id);
// Rebuilds the open target catalogue with its kind's capacities when a level has fewer
// slots, and logs its notice. False (and the run failed) when it cannot be rebuilt.
bool MergeCapacityEnsure(MergeCatalogueId id);
// The identification of the current form, written once into a target opened older.
void MergeIdentificationRewrite(MergeCatalogueId id);
// Reads a segment only when the element has it, so that an absent segment is no
// database error in the log: false when absent or unread, `length` 0 then.
bool MergeSegmentRead(int unit, int level, int element, int segment, void* buffer, int size, int& length);
// A Segbase result of a write into the target: false and the run failed when negative.
bool MergeWritten(int result);

// The copies of the target catalogues taken before the merge, put back after a failed
// one (a catalogue the merge made is removed), or dropped after a whole one. Each lies
// beside its catalogue (".Mrg"), as does the mark of one that was not there (".Mrn");
// a copy or mark that cannot be written is told in a box owned by `owner`.
bool MergeBackupTake(HWND owner, const std::string& targetFolder);
void MergeBackupRestore();
void MergeBackupDrop();
// What a merge that did not end left beside the folder's catalogues put back: each
// copy over its catalogue, a catalogue that was not there before removed.
void MergeBackupsLeftRestore(const std::string& targetFolder);

// The log's lines: plain (15 blanks and the text) and continuation lines.
void MergeLogPlain(const std::string& text);
void MergeLogContinuation(const std::string& text);
// The module's string of an id (the fallback when it has none).
std::string MergeString(int id, const char* fallback);
// printf into a string.
std::string MergeFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The module's string of an id as a printf format (its fallback takes the same
// arguments).
std::string MergeStringFormatted(int id, const char* fallback, ...);
// Copies a segment of the source catalogue into the target element; an absent or empty
// segment is nothing to copy (true).
bool MergeSegmentCopy(int sourceUnit, int targetUnit, int level, int from, int segment, int to);
// The first free element of the level from `from` (then from 1); 0 when none.
int MergeFreeElement(int unit, int level, int from);
// The price rows of the cost record just read emptied: an imported entry keeps its
// costs, not the other project's prices.
void MergeCostRowsEmpty();
// The progress dialog's information and status lines.
void MergeInfo(const std::string& text);
void MergeStatus(const std::string& text);
// A fixed-size record text as a string (up to its first zero).
std::string MergeText(const char* text, size_t size);
