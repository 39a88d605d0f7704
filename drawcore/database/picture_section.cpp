// Picture work files and the picture section: drawing and block files carry the ".bm_"
// work files of the pictures they use behind their records, written on save and
// unpacked into the work folder on load.
#include <cstdio>
#include <cstring>

#include "cp1250.h"
#include "db_internal.h"
#include "drawing_file_internal.h"
#include "huffman_file.h"
#include "picture.h"
#include "win32.h"

using drawbase::BaseBox;
using drawbase::BaseString;
using drawbase::Host;
using drawbase::State;

namespace drawdb {
namespace {

constexpr char kEntryTag[] = "BITMAP_FILEV";
constexpr char kOldEntryTag[] = "BITMAP_FILE";
// Pictures written once per section; beyond this many, repeats are written again.
constexpr int32_t kWrittenNamesKept = 20;

constexpr auto kText25 = "A fájl nem nyitható meg: %s"_cp;
constexpr auto kText125 = "A kép képernyő bitképe nem hozható létre: kevés a memória."_cp;

void FileErrorBox(const char* path) {
  char text[MAX_PATH + 128];
  wsprintfA(text, PictureText(25), path);
  BaseBox(Host()->MainWindowHandle, text, "TarvoCAD V10.1", MB_OK | MB_ICONSTOP);
}

bool WriteAll(HANDLE file, const void* bytes, DWORD count) {
  DWORD put = 0;
  return WriteFile(file, bytes, count, &put, nullptr) && put == count;
}

bool ReadAll(HANDLE file, void* bytes, DWORD count) {
  DWORD got = 0;
  return ReadFile(file, bytes, count, &got, nullptr) && got == count;
}

// Copies count bytes between two files through the record I/O buffer.
bool CopyBytes(HANDLE from, HANDLE to, int64_t count) {
  if (!g_RecordIo || g_RecordIoSize <= 0) return false;
  while (count > 0) {
    const DWORD piece = static_cast<DWORD>(count < g_RecordIoSize ? count : g_RecordIoSize);
    if (!ReadAll(from, g_RecordIo, piece) || !WriteAll(to, g_RecordIo, piece)) return false;
    count -= piece;
  }
  return true;
}

// Writes one entry: header and the whole work file. Returns false only when the target
// file refused bytes; a work file that cannot be opened is reported and skipped.
bool AppendEntry(HANDLE target, const char* name) {
  char workName[32];
  BmWorkFileName(name, workName);
  char path[MAX_PATH];
  if (!WorkFolderPath(workName, path, sizeof path)) return true;
  const HANDLE work = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (work == INVALID_HANDLE_VALUE) {
    FileErrorBox(path);
    return true;
  }
  BmPictureFile header{};
  std::memcpy(header.tag, kEntryTag, sizeof kEntryTag);
  std::memcpy(header.name, name, strnlen(name, sizeof header.name - 1));
  // The whole work file goes into the section: leaving out its last two bytes, as
  // files of earlier versions did, loses the end of the picture.
  header.length = static_cast<int32_t>(GetFileSize(work, nullptr));
  const bool ok = WriteAll(target, &header, sizeof header) && CopyBytes(work, target, header.length);
  CloseHandle(work);
  return ok;
}

// Reads the next entry header in either form: false at the end of the section. The
// file position is left at the entry's data, or where the header would have started.
bool ReadEntryHeader(HANDLE file, char name[22], int32_t* length) {
  const DWORD start = SetFilePointer(file, 0, nullptr, FILE_CURRENT);
  uint8_t raw[sizeof(BmPictureFile)] = {};
  DWORD got = 0;
  if (!ReadFile(file, raw, sizeof raw, &got, nullptr)) got = 0;
  std::memset(name, 0, 22);
  if (got == sizeof(BmPictureFile) && std::memcmp(raw, kEntryTag, sizeof kEntryTag) == 0) {
    BmPictureFile h;
    std::memcpy(&h, raw, sizeof h);
    // An unterminated name is left empty, which the caller refuses.
    if (std::memchr(h.name, 0, sizeof h.name)) std::memcpy(name, h.name, sizeof h.name);
    *length = h.length;
    return true;
  }
  if (got >= sizeof(BmPictureFileOld) && std::memcmp(raw, kOldEntryTag, sizeof kOldEntryTag) == 0) {
    BmPictureFileOld h;
    std::memcpy(&h, raw, sizeof h);
    std::memcpy(name, h.name, strnlen(h.name, sizeof h.name));
    *length = h.length;
    SetFilePointer(file, static_cast<LONG>(start + sizeof h), nullptr, FILE_BEGIN);
    return true;
  }
  SetFilePointer(file, static_cast<LONG>(start), nullptr, FILE_BEGIN);
  return false;
}

// Whether the count bytes at the file position begin as a QvHuf file: the header with
// its magic and symbol count, and room for the node table it announces. The position
// is left behind the header.
bool EntryDataIsQvHuf(HANDLE file, int32_t count) {
  HuffmanFile header{};
  if (count < static_cast<int32_t>(sizeof header) || !ReadAll(file, &header, sizeof header)) return false;
  const int32_t nodes = header.nodeCount;
  return std::memcmp(header.magic, kHuffMagic, sizeof header.magic) == 0 &&
         header.symbolCount == kHuffSymbolCount && nodes >= 1 && nodes <= kHuffMaxNodes &&
         count - static_cast<int32_t>(sizeof header) >= static_cast<int32_t>(sizeof(HuffmanNode)) * (nodes + 1);
}

}  // namespace

bool PictureSectionIsSound(HANDLE file) {
  const DWORD start = SetFilePointer(file, 0, nullptr, FILE_CURRENT);
  if (start == INVALID_SET_FILE_POINTER) return false;
  const int64_t size = GetFileSize(file, nullptr);
  char name[22];
  int32_t length = 0;
  bool sound = true;
  while (sound && ReadEntryHeader(file, name, &length)) {
    const DWORD here = SetFilePointer(file, 0, nullptr, FILE_CURRENT);
    sound = length >= 0 && PictureNameIsSafe(name, sizeof name) && here != INVALID_SET_FILE_POINTER &&
            size - here >= length && EntryDataIsQvHuf(file, length) &&
            SetFilePointer(file, static_cast<LONG>(here + length), nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER;
  }
  SetFilePointer(file, static_cast<LONG>(start), nullptr, FILE_BEGIN);
  return sound;
}

bool PictureNameIsSafe(const char* name, size_t field) {
  const size_t length = strnlen(name, field);
  if (length == 0 || length == field) return false;
  for (size_t i = 0; i < length; ++i) {
    const char c = name[i];
    if (c == '\\' || c == '/' || c == ':') return false;
  }
  return true;
}

bool WorkFolderPath(const char* fileName, char* out, size_t outSize) {
  const char* folder = Host()->WorkFolderPrefix;
  const size_t folderLength = strnlen(folder, sizeof Host()->WorkFolderPrefix);
  const size_t nameLength = std::strlen(fileName);
  if (folderLength == sizeof Host()->WorkFolderPrefix || folderLength + nameLength >= outSize)
    return false;
  std::memcpy(out, folder, folderLength);
  std::memcpy(out + folderLength, fileName, nameLength + 1);
  return true;
}

void BmWorkFileName(const char* name, char out[32]) {
  const size_t length = strnlen(name, 21);
  size_t stem = length;
  for (size_t i = length; i > 0; --i) {
    if (name[i - 1] == '.') {
      stem = i - 1;
      break;
    }
  }
  if (stem > 17) stem = 17;
  std::memcpy(out, name, stem);
  std::memcpy(out + stem, ".bm_", 5);
}

const char* PictureText(int32_t id) {
  const char* text = BaseString(id);
  if (text && *text) return text;
  return id == 25 ? kText25 : kText125;
}

}  // namespace drawdb

using namespace drawdb;

TARVO_EXPORT int32_t BitmapFilesAppend(HANDLE file) {
  if (!g_Sel.position) return 1;
  // The walk reads every picture record through the work area; the element and write
  // context the caller had are given back afterwards.
  const WriteContext savedWrite = g_Write;
  const PictureBlock savedPicture = State().Picture;
  const int32_t savedAddress = g_Sel.position->current;
  const int32_t savedInGroup = Host()->InGroupFlag;
  const int32_t end = g_Sel.position->end;

  char written[kWrittenNamesKept][22] = {};
  int32_t writtenCount = 0;
  bool ok = true;
  rewind_record();
  for (uint8_t type = next_record(252, 1); type != REC_TERMINATOR && ok; type = next_record(252, 1)) {
    if (get_record_adress(1002) >= end) break;
    if (type != REC_PICTURE) continue;
    record_data_read(REC_PICTURE);
    char name[22] = {};
    const PictureBlock picture = State().Picture;
    std::memcpy(name, picture.name, strnlen(picture.name, sizeof picture.name));
    if (!PictureNameIsSafe(name, sizeof name)) continue;
    bool seen = false;
    for (int32_t i = 0; i < writtenCount && !seen; ++i) seen = std::strcmp(written[i], name) == 0;
    if (seen) continue;
    if (writtenCount < kWrittenNamesKept) std::memcpy(written[writtenCount++], name, sizeof name);
    ok = AppendEntry(file, name);
  }

  g_Write = savedWrite;
  State().Picture = savedPicture;
  set_record_adress(savedAddress);
  Host()->InGroupFlag = savedInGroup;
  return ok ? 1 : 0;
}

TARVO_EXPORT int32_t BitmapFilesExtract(HANDLE file) {
  char name[22];
  int32_t length = 0;
  while (ReadEntryHeader(file, name, &length)) {
    // A damaged entry ends the section: its length or name is not followed.
    if (length < 0 || !PictureNameIsSafe(name, sizeof name)) return 0;
    const DWORD here = SetFilePointer(file, 0, nullptr, FILE_CURRENT);
    const DWORD size = GetFileSize(file, nullptr);
    if (here == INVALID_SET_FILE_POINTER || static_cast<int64_t>(size) - here < length) return 0;
    char workName[32];
    BmWorkFileName(name, workName);
    char path[MAX_PATH];
    if (!WorkFolderPath(workName, path, sizeof path)) return 0;
    const HANDLE work = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (work == INVALID_HANDLE_VALUE) {
      FileErrorBox(path);
      return 0;
    }
    const bool copied = CopyBytes(file, work, length);
    CloseHandle(work);
    if (!copied) {
      // No half-written picture stays behind to be loaded later.
      DeleteFileA(path);
      return 0;
    }
  }
  return 1;
}
