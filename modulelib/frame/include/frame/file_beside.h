// A file a job writes, put in place whole: its bytes go to a temporary file beside the
// final name ("<name>.<pid>.<n>.tmp", held by this writer alone), every write is
// checked, and only a commit after writes that all succeeded replaces the old file.
// Until then, and after a failure, a stop or a kill, the old file stays as it was; the
// temporaries that ended writers left are removed by the next writer of the name. Memory
// that runs out inside a file call throws std::bad_alloc, as the job's own allocations do.
#pragma once

#include <cstddef>
#include <string>

#include "win32_base.h"

namespace modulekit {

class FileBeside {
 public:
  explicit FileBeside(std::string path);
  ~FileBeside();  // an uncommitted file is dropped
  FileBeside(const FileBeside&) = delete;
  FileBeside& operator=(const FileBeside&) = delete;

  // Opens the temporary; false with Error() when it cannot be made.
  bool Open();
  // False once any write failed (the later ones then write nothing).
  bool Write(const void* data, size_t size);
  bool Write(const std::string& bytes) { return Write(bytes.data(), bytes.size()); }
  // Closes the temporary and puts it in the final name's place; false with Error() when
  // a write, the close or the replacement failed, the old file then kept.
  bool Commit();
  // Drops what was written; the old file stays.
  void Abandon();

  bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
  // The temporary's handle, for a writer that goes back to rewrite a header.
  HANDLE Handle() const { return handle_; }
  // The first failure's system error; 0 while none.
  DWORD Error() const { return error_; }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  std::string temporary_;
  HANDLE handle_ = INVALID_HANDLE_VALUE;
  DWORD error_ = 0;
};

// Writes the bytes (and a second part after them, when given) beside `path` and puts
// them in its place whole; when that fails the designer is told which file in a box
// owned by `owner` and the old file stays. True when the file was written.
bool FileBesideWriteTold(HWND owner, const std::string& path, const void* data, size_t size,
                         const void* second = nullptr, size_t secondSize = 0);

// Puts a copy of the file `from` beside `path` and then in its place whole, so that a
// kill part way never leaves a half copy under the name. False with the system error.
bool FileBesideCopy(const std::string& from, const std::string& path, DWORD& error);

// Adds the bytes at the end of the file `path` (made when there is none): the old and
// the new bytes go beside it and take its place whole, so that a kill or a full disk
// part way leaves the file as it was. A failure is told in a box owned by `owner`.
bool FileBesideAppendTold(HWND owner, const std::string& path, const void* data, size_t size);

// Removes the temporaries beside `path` whose writers ended (PlatformStaleTemporariesRemove).
void FileBesideStaleRemove(const std::string& path);

// The designer's text of a file that could not be written (CP1250): the file (by its
// place on this computer), why, and that the old one stayed.
std::string FileWriteFailureText(const std::string& path, DWORD error);
// Tells it in a box owned by `owner`.
void FileWriteFailureTell(HWND owner, const std::string& path, DWORD error);

// The place on this computer of the file `windowsPath` (CP1250, PlatformShownPath): the
// folder the designer's file manager shows, which the drive's Windows path does not name.
std::string FilePlaceText(const std::string& windowsPath);
// A place (CP1250) as lines no wider than `width` pixels in the font selected into `dc`,
// joined by line breaks: broken after a '/' or a '\\' where the next folder would pass
// the line's end, and a name longer than a whole line where the line ends. A control
// breaks lines at blanks only and would cut a long place at its edge.
std::string FilePlaceLines(HDC dc, const std::string& place, int32_t width);
// The status line's text after a job wrote the file `windowsPath`: `what` (CP1250) and
// the file's place on this computer.
std::string WrittenFileText(const char* what, const std::string& windowsPath);
// Puts it into the status line.
void WrittenFileShow(const char* what, const std::string& windowsPath);

}  // namespace modulekit
