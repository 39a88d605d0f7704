// The attached document list of a field while its dialog is open: the entries as the
// dialog shows them, over the field's document database (unit 15, "Document.Dat").
// Callable without a window: the dialog only maps its controls onto these edits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "docoutput/attached_documents.h"
#include "plandata/plan_data.h"
#include "win32.h"

constexpr int kDocumentPlacementBefore = 0;
constexpr int kDocumentPlacementAfter = 1;
constexpr int kDocumentPlacementLeftOut = 2;

// One document as the list shows it: its record's fields, what the file gives, and the
// title block texts of its plan data.
struct DocumentEntry {
  int16_t element = 0;
  std::string fileName;
  std::string folder;        // as stored: relative to the project folder when relative
  std::string description;   // the file type's name, or why there is none
  std::string title;
  int16_t placement = kDocumentPlacementBefore;
  int registered = 0;        // the file type has an associated program
  int16_t relative = 0;
  FILETIME written{};
  int32_t size = 0;          // 0 when the file is missing
  int16_t pageCount = 1;
  std::string planNumber = "?";
  std::string drawingCode = "?";
  std::string date = "?";
  std::string texts[3] = {"?", "?", "?"};
  // The file type's icons (large, small); the module's own when `ownIcons` is 0.
  HICON largeIcon = nullptr;
  HICON smallIcon = nullptr;
  int ownIcons = 0;
};

struct DocumentListState {
  std::vector<DocumentEntry> entries;
  int current = 0;           // index into entries
  int writable = 0;
  int listChanged = 0;
  int recordChanged = 0;
  int added = 0;
  int deleted = 0;
  std::string projectFolder; // ending with '\'
  // The module's icons of a missing file and of a file that no program opens.
  HICON noExist = nullptr;
  HICON noIndent = nullptr;
};
DocumentListState& DocumentList();

// "<root>\<project>.All\" with the drive in front of a folder that begins with '\'.
std::string DocumentProjectFolder();
// The full path of an entry's file.
std::string DocumentFullPath(const DocumentEntry& entry);
// The field's document database ("Document.Dat"), which failures of its writes name.
std::string DocumentDatabaseFile();

// Opens (creating it) the field's document database and loads the list: 0 loaded.
int DocumentListLoad();
// The entry's title block texts from its plan data.
void DocumentTitleTextsTake(DocumentEntry& entry, const modulekit::PlanDataRecord& plan);
// Fills the entry's icons, description, registered flag, time and size from its file and
// the registry's class of its extension (its DefaultIcon through the shell).
void GetDocumentIcon(DocumentEntry& entry);
// Gives back the icons the entry made of its file.
void DocumentIconsRelease(DocumentEntry& entry);

// Writes the current entry's record when the database is writable and it changed.
void DocumentRecordWrite();
// The lowest element number 1-128 that no entry uses; 0 when the list is full.
int DocumentFreeElement();
// A new document from `fullPath` at the current position: 0 added, 1 refused (full,
// read-only or the element could not be made).
int DocumentAddFile(const std::string& fullPath);
// Stores `fullPath` in the entry, relative to the project folder when it lies inside.
void DocumentPathStore(DocumentEntry& entry, const std::string& fullPath);
// Removes the current entry from the list (its element goes at the tidy): 0 removed.
int DocumentRemoveCurrent();
// Moves entry `from` to position `to`.
void DocumentMove(int from, int to);
// Sorts the entries by key 0-7 (title, placement, plan number, drawing code, date and
// the three further texts), ascending or descending.
void DocumentSortByKey(int key, bool ascending);
// The text an entry is sorted by under `key`.
std::string DocumentSortText(const DocumentEntry& entry, int key);

// OK: the list goes into a compact copy beside the database, which then takes its place
// whole; a copy that cannot be written or put in place keeps the old list and is told
// naming the file. 0 written.
int DocumentListCommit(HWND owner, HWND progress);
// Cancel: the elements the stored list does not name are removed.
void DocumentDatabaseTidy();
// Ends the command: closes the database, and removes its file when the list is empty.
void DocumentListClose();

// Runs the shell's "open" on the current document; message 2310 for a missing file.
void OpenAttachedDocument(HWND owner);
