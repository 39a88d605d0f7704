// The target's files as they were before a page append: the run writes the target
// field's data file, page files and cable files step by step, so a run that does not
// reach its end puts every one of them back byte for byte.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct AppendFileImage {
  std::string path;  // on the Linux file system
  std::vector<char> bytes;
};

// The module's own copies of the field's records, which the run changes with the files.
struct AppendRecordsKept;

struct AppendRollbackPoint {
  std::vector<std::string> folders;       // whose every file is kept
  std::vector<AppendFileImage> files;
  std::shared_ptr<AppendRecordsKept> records;
  bool taken = false;
};

// Keeps the target field's folder and the cable files of every field folder of the
// project. The open field unit is written to disk first. false when a file could not
// be read (nothing may then be run).
bool AppendRollbackTake(AppendRollbackPoint& point);
// Puts the kept files back and removes the files the run made in the kept folders and
// the cable files it made; the field unit is closed meanwhile and opened again, and
// the module's records of the field are put back as they were. false when a file could not be
// written back.
bool AppendRollbackRestore(const AppendRollbackPoint& point);
