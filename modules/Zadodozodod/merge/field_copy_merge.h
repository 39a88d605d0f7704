// The catalogue merge of a field copied from another project: the order of its steps
// (terminals, devices with their symbols, the free symbols of the copied pages, cables),
// the merge log "FieldCopy.txt" of the target field, and what a failed merge leaves.
#pragma once

#include <cstdint>
#include <string>

#include "win32.h"

struct FieldCopyMergeRequest {
  std::string targetFolder;  // the target project's ".All\" folder
  std::string sourceFolder;  // the source project's (or its utility centre's)
  std::string fieldFolder;   // the copied field's folder, where the log is written
  int targetField = 0;
  const uint8_t* pageMarks = nullptr;  // one byte per circuit page: it holds free symbols
};

// Runs on the field copy's worker with the target field open. 0 the merge was done
// whole; 1 a step failed or the user stopped it (the log says which), and the target
// project's catalogues are as they were before it. The log stays closed and unshown;
// `FieldCopyLogShow` opens it.
int MergeFieldCopyDatabases(HWND progress, const FieldCopyMergeRequest& request);
// The log of the last merge in the log viewer (or the path it was moved to).
void FieldCopyLogShow(HWND progress, const std::string& path);
// The log file of a field folder.
std::string FieldCopyLogPath(const std::string& fieldFolder);
// Deletes the ".Lis" files of the field folder when the log counted an error.
void DeleteFieldListFiles(const std::string& fieldFolder);
