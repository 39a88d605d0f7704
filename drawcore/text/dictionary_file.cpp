// The dictionary file: a dBASE III table of one character field of 128 bytes per
// language. Its first record describes the languages (name, font face, script, character
// set between "$$##" markers), each further record holds one source text and its
// translations. The file is kept open for editing from a read-write load until it is
// closed, so that no other process writes it meanwhile; a save writes a new file beside
// it and puts it in its place, so that a failed save loses nothing.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../base/base_messages.h"
#include "../base/context.h"
#include "le_bytes.h"
#include "message_box.h"
#include "platform_files.h"
#include "platform_paths.h"
#include "selection_lists.h"
#include "text.h"

namespace drawtext {
namespace {

constexpr int32_t kHeaderSize = 32;
constexpr int32_t kField = DICTIONARY_FIELD_SIZE;
constexpr int32_t kMaxLanguages = 1 + DICTIONARY_MAX_FOREIGN;
constexpr char kMarker[] = "$$##";

HANDLE g_File = INVALID_HANDLE_VALUE;
int32_t g_Writable = 0;
char g_FilePath[MAX_PATH * 2] = {};  // the file the handle holds
// The dictionary that a read-only load last found missing and said so. Every module
// that opens the project and every page that translates loads it again: the designer
// is told once, not at each of them, until the file is read or a load for editing asks.
std::string g_MissingShown;

bool Open() { return g_File != INVALID_HANDLE_VALUE; }

void CloseHeld() {
  if (Open()) CloseHandle(g_File);
  g_File = INVALID_HANDLE_VALUE;
  g_Writable = 0;
}

// The message of an id with the path (and a language number) over the owner.
void PathMessage(HWND owner, int32_t id, const char* path, int32_t language = 0) {
  char text[1024];
  BaseStringFormat(id, text, sizeof text, language, path);
  BoxQuestionHwnd(owner, 0, text, 0);
}

bool ReadExact(void* buffer, DWORD size) {
  DWORD got = 0;
  return ReadFile(g_File, buffer, size, &got, nullptr) && got == size;
}

bool WriteExact(HANDLE file, const void* buffer, size_t size) {
  DWORD put = 0;
  if (!WriteFile(file, buffer, static_cast<DWORD>(size), &put, nullptr)) return false;
  if (put != size) SetLastError(ERROR_DISK_FULL);
  return put == size;
}

// A field's text without its trailing blanks, at most 127 characters, into a slot.
void FieldText(const char* field, int32_t size, char* slot, size_t slotSize) {
  int32_t n = size;
  while (n > 0 && field[n - 1] == ' ') --n;
  if (static_cast<size_t>(n) >= slotSize) n = static_cast<int32_t>(slotSize - 1);
  std::memset(slot, 0, slotSize);
  std::memcpy(slot, field, static_cast<size_t>(n));
}

// A text copied at its own length into a blank field.
void PutField(char* field, int32_t size, const char* text) {
  std::memset(field, ' ', static_cast<size_t>(size));
  size_t n = 0;
  while (text && n < static_cast<size_t>(size) && text[n]) ++n;
  if (n) std::memcpy(field, text, n);
}

int CALLBACK ScriptOfFace(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM data) {
  const auto* e = reinterpret_cast<const ENUMLOGFONTEXA*>(font);
  CopyText(reinterpret_cast<char*>(data), 32, reinterpret_cast<const char*>(e->elfScript));
  return 0;
}

// The script name of a face in a character set as the font enumeration names it, the
// first base text when the system has no such font.
void ScriptName(const char* face, uint8_t charSet, char* out) {
  const char* table = static_cast<const char*>(drawbase::Host()->BaseTextTable);
  CopyText(out, 32, table ? table : "");
  HWND window = drawbase::Host()->MainWindowHandle;
  HDC dc = GetDC(window);
  if (!dc) return;
  LOGFONTA lf{};
  lf.lfCharSet = charSet;
  CopyText(lf.lfFaceName, sizeof lf.lfFaceName, face);
  char found[32] = {};
  EnumFontFamiliesExA(dc, &lf, ScriptOfFace, reinterpret_cast<LPARAM>(found), 0);
  ReleaseDC(window, dc);
  if (found[0]) CopyText(out, 32, found);
}

// The languages of a new dictionary, by the language of the user interface.
void NewDictionaryDefaults(bool defaultPath) {
  DictionaryState& d = drawdb::Dictionary();
  const char* code = drawbase::Host()->RcLanguageSuffix;
  const bool eng = std::strcmp(code, "Eng") == 0;
  const bool rus = std::strcmp(code, "Rus") == 0;
  drawbase::BaseStringLoad(263, d.SourceName, sizeof d.SourceName);
  CopyText(d.SourceFace, sizeof d.SourceFace, "Arial");
  d.SourceCharSet = eng ? 0 : (rus ? 204 : 238);
  drawbase::BaseStringLoad(264, d.ForeignName[0], sizeof d.ForeignName[0]);
  CopyText(d.ForeignFace[0], sizeof d.ForeignFace[0], eng || rus ? "Arial Narrow" : "Arial");
  d.ForeignCharSet[0] = eng ? 204 : 0;
  ScriptName(d.SourceFace, d.SourceCharSet, d.SourceScript);
  ScriptName(d.ForeignFace[0], d.ForeignCharSet[0], d.ForeignScript[0]);
  d.ForeignCount = 1;
  if (defaultPath) d.Flags |= static_cast<int32_t>(DICTIONARY_LOADED);
}

// One language of the language record: the four markers (their messages from the
// first id on) and the texts between them.
bool LanguageRead(const char* field, int32_t firstMessage, HWND owner, const char* path, int32_t k,
                  char* name, char* face, char* script, uint8_t* charSet) {
  static constexpr int32_t kMarkers[4] = {0, 36, 80, 116};
  for (int32_t m = 0; m < 4; ++m) {
    if (std::memcmp(field + kMarkers[m], kMarker, 4) != 0) {
      PathMessage(owner, firstMessage + m, path, k);
      return false;
    }
  }
  FieldText(field + 4, 32, name, 32);
  FieldText(field + 40, 40, face, 40);
  FieldText(field + 84, 32, script, 32);
  char number[5] = {};
  std::memcpy(number, field + 120, 4);
  *charSet = static_cast<uint8_t>(std::atoi(number));
  return true;
}

// The dictionary read from the open file: 0 complete, 1 refused (message shown).
int32_t ReadOpenFile(HWND owner, const char* path) {
  DictionaryState& d = drawdb::Dictionary();
  d.ForeignCount = 0;
  d.EntryCount = 0;
  uint8_t header[kHeaderSize];
  if (!ReadExact(header, sizeof header)) {
    PathMessage(owner, 187, path);
    return 1;
  }
  if (header[0] != 3) {
    PathMessage(owner, 265, path);
    return 1;
  }
  const int64_t records = le::I32(header + 4);
  const int32_t headerLength = le::I16(header + 8);
  // More than five languages fit neither the entries nor the state: refused as too few.
  const int32_t descriptors = headerLength - kHeaderSize - 1;
  const int32_t languages = descriptors / 32;
  if (descriptors < 0 || descriptors % 32 != 0 || languages < 2 || languages > kMaxLanguages) {
    PathMessage(owner, 266, path);
    return 1;
  }
  uint8_t skipped[32 * kMaxLanguages + 1];
  if (!ReadExact(skipped, static_cast<DWORD>(descriptors + 1))) {
    PathMessage(owner, 187, path);
    return 1;
  }
  const DWORD recordLength = static_cast<DWORD>(kField * languages + 1);
  std::vector<char> record(recordLength);
  d.ForeignCount = languages - 1;
  if (!ReadExact(record.data(), recordLength)) {
    PathMessage(owner, 187, path);
    return 1;
  }
  if (!LanguageRead(record.data() + 1, 267, owner, path, 0, d.SourceName, d.SourceFace, d.SourceScript,
                    &d.SourceCharSet))
    return 1;
  for (int32_t k = 1; k < languages; ++k) {
    if (!LanguageRead(record.data() + 1 + kField * k, 271, owner, path, k, d.ForeignName[k - 1],
                      d.ForeignFace[k - 1], d.ForeignScript[k - 1], &d.ForeignCharSet[k - 1]))
      return 1;
  }
  while (d.EntryCount < records - 1) {
    if (!ReadExact(record.data(), recordLength)) {
      PathMessage(owner, 187, path);
      return 1;
    }
    DictionaryElem e{};
    for (int32_t k = 0; k < languages; ++k)
      FieldText(record.data() + 1 + kField * k, kField, e.Texts[k], sizeof e.Texts[k]);
    DictionaryElemListaAdd(e);
    ++d.EntryCount;
  }
  d.Flags |= static_cast<int32_t>(DICTIONARY_LOADED);
  return 0;
}

// The image of the dictionary file in its three parts: header, descriptors with the
// terminator, and the records.
struct FileImage {
  std::string header, descriptors, records;
};

FileImage MakeImage(int32_t entries) {
  const DictionaryState& d = drawdb::Dictionary();
  const int32_t foreign = std::clamp<int32_t>(+d.ForeignCount, 1, DICTIONARY_MAX_FOREIGN);
  const int32_t languages = foreign + 1;
  FileImage image;
  image.header.assign(kHeaderSize, '\0');
  SYSTEMTIME now{};
  GetSystemTime(&now);
  auto* h = reinterpret_cast<uint8_t*>(image.header.data());
  h[0] = 3;
  h[1] = static_cast<uint8_t>(now.wYear - 2000);
  h[2] = static_cast<uint8_t>(now.wMonth);
  h[3] = static_cast<uint8_t>(now.wDay);
  le::PutU32(h + 4, static_cast<uint32_t>(entries + 1));
  le::PutI16(h + 8, static_cast<int16_t>(32 * (languages + 1) + 1));
  le::PutI16(h + 10, static_cast<int16_t>(kField * languages + 1));
  for (int32_t k = 0; k < languages; ++k) {
    char descriptor[32] = {};
    std::snprintf(descriptor, 11, "%1i-LANGUAGE", static_cast<int>(k));
    descriptor[11] = 'C';
    descriptor[16] = static_cast<char>(kField);
    image.descriptors.append(descriptor, sizeof descriptor);
  }
  image.descriptors.push_back('\x0D');

  const size_t recordLength = static_cast<size_t>(kField * languages + 1);
  image.records.reserve(recordLength * static_cast<size_t>(entries + 1));
  std::string record(recordLength, ' ');
  auto language = [&](int32_t k, const char* name, const char* face, const char* script, uint8_t charSet) {
    char* f = record.data() + 1 + kField * k;
    std::memset(f, ' ', kField);
    std::memcpy(f, kMarker, 4);
    PutField(f + 4, 32, name);
    std::memcpy(f + 36, kMarker, 4);
    PutField(f + 40, 40, face);
    std::memcpy(f + 80, kMarker, 4);
    PutField(f + 84, 32, script);
    std::memcpy(f + 116, kMarker, 4);
    char number[8];
    std::snprintf(number, sizeof number, "%i", static_cast<int>(charSet));
    PutField(f + 120, 4, number);
  };
  // The fixed slots may fill their whole size without a terminator.
  auto text = [](const char* slot, size_t size) { return std::string(slot, strnlen(slot, size)); };
  language(0, text(d.SourceName, 32).c_str(), text(d.SourceFace, 40).c_str(), text(d.SourceScript, 32).c_str(),
           d.SourceCharSet);
  for (int32_t k = 1; k < languages; ++k)
    language(k, text(d.ForeignName[k - 1], 32).c_str(), text(d.ForeignFace[k - 1], 40).c_str(),
             text(d.ForeignScript[k - 1], 32).c_str(), d.ForeignCharSet[k - 1]);
  image.records += record;
  GetDictionaryElemNumber();
  DictionaryElem e{};
  for (int32_t i = 0; i < entries && GetNextDictionaryElem(&e); ++i) {
    record.assign(recordLength, ' ');
    for (int32_t k = 0; k < languages; ++k)
      PutField(record.data() + 1 + kField * k, kField, text(e.Texts[k], kField).c_str());
    image.records += record;
  }
  return image;
}

HANDLE OpenForEditing(const char* path) {
  return CreateFileA(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

TranslationSettings* Translation() { return drawbase::Host()->TranslationSettingsRecord; }

bool DictionaryPath(const char* name, const char* folder, char* out, size_t size) {
  if (name && static_cast<uint8_t>(name[0]) > 32) {
    std::snprintf(out, size, "%s%s", folder ? folder : "", name);
    return false;
  }
  std::snprintf(out, size, "%sTarvoWin32\\UserSettings\\Dictionary.Dic", drawbase::Host()->InstallationRoot);
  return true;
}

void BaseStringFormat(int32_t id, char* out, size_t size, int32_t number, const char* text) {
  char format[512] = {};
  drawbase::BaseStringLoad(id, format, sizeof format);
  // Only the conversions the strings use are honoured, each with its own argument.
  std::string result;
  const char* arg = text ? text : "";
  for (const char* p = format; *p; ++p) {
    if (p[0] == '%' && p[1] == 's') {
      result += arg;
      ++p;
    } else if (p[0] == '%' && p[1] == 'i') {
      result += std::to_string(number);
      ++p;
    } else if (p[0] == '%' && p[1] == '%') {
      result += '%';
      ++p;
    } else {
      result += *p;
    }
  }
  CopyText(out, size, result.c_str());
}

}  // namespace drawtext

using namespace drawtext;

TARVO_EXPORT DictionaryState* DictionaryStateRecord(void) { return &drawdb::Dictionary(); }

TARVO_EXPORT int32_t LoadingDictionaryFile(HWND owner, char* name, char* folder, int32_t readOnly) {
  DictionaryElemListaReset();
  CloseHeld();
  char path[MAX_PATH * 2];
  const bool defaultPath = DictionaryPath(name, folder, path, sizeof path);
  if (defaultPath) {
    if (name) name[0] = '\0';
    if (folder) folder[0] = '\0';
  }
  if (!readOnly) {
    g_File = OpenForEditing(path);
    if (Open()) g_Writable = 1;
  }
  if (!Open())
    g_File = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (!Open()) {
    if (!readOnly || g_MissingShown != path) PathMessage(owner, 200, path);
    g_MissingShown = path;
    NewDictionaryDefaults(defaultPath);
    return 1;
  }
  g_MissingShown.clear();
  CopyText(g_FilePath, sizeof g_FilePath, path);
  const int32_t result = ReadOpenFile(owner, path);
  // A refused file is not kept open either: nothing can be edited in it.
  if (readOnly || result != 0) CloseHeld();
  if (result != 0) DictionaryElemListaReset();
  return result;
}

TARVO_EXPORT int32_t SaveingDictionaryFile(HWND owner, const char* name, const char* folder) {
  if (!g_Writable || !Open()) return 1;
  char path[MAX_PATH * 2];
  DictionaryPath(name, folder, path, sizeof path);
  // Named by its place on this computer, where the designer's file manager finds it.
  const std::string place = PlatformShownPlace(path);
  const char* shown = place.c_str();
  DictionaryState& d = drawdb::Dictionary();
  d.EntryCount = GetDictionaryElemNumber();
  const FileImage image = MakeImage(d.EntryCount);

  const std::string beside = std::string(g_FilePath) + ".$$$";
  HANDLE out = CreateFileA(beside.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
  if (out == INVALID_HANDLE_VALUE) {
    // The new file cannot even be made: that is the "cannot be created" message, not a
    // read error.
    PathMessage(owner, 200, shown);
    return 1;
  }
  int32_t failed = 0;
  DWORD error = 0;
  if (!WriteExact(out, image.header.data(), image.header.size()))
    failed = 187;
  else if (!WriteExact(out, image.descriptors.data(), image.descriptors.size()) ||
           !WriteExact(out, image.records.data(), image.records.size()) || !FlushFileBuffers(out))
    failed = 186, error = GetLastError();
  CloseHandle(out);
  if (!failed) {
    // The new file takes the old one's place; the handle is taken again on it so that
    // the dictionary stays locked for editing.
    CloseHandle(g_File);
    g_File = INVALID_HANDLE_VALUE;
    if (!MoveFileExA(beside.c_str(), g_FilePath, MOVEFILE_REPLACE_EXISTING)) failed = 186, error = GetLastError();
    g_File = OpenForEditing(g_FilePath);
    if (!Open()) g_Writable = 0;
  }
  if (failed) {
    DeleteFileA(beside.c_str());
    std::string told = place;
    if (failed == 186) {
      char why[160];
      PlatformWriteFailureReason(error, why, sizeof why);
      told += std::string("\n") + why;
    }
    PathMessage(owner, failed, told.c_str());
    return 1;
  }
  d.Flags = (d.Flags | static_cast<int32_t>(DICTIONARY_SAVED)) &
            ~static_cast<int32_t>(DICTIONARY_UNSAVED | DICTIONARY_CHANGED);
  return 0;
}

TARVO_EXPORT int32_t OpenDictionaryFile(HWND owner, const char* path) {
  CloseHeld();
  // A file already there keeps its contents until the save that follows puts the new
  // ones in its place whole: emptying it here lost the old dictionary whenever that
  // save failed.
  g_File = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (!Open()) {
    PathMessage(owner, 200, path);
    return 0;
  }
  CopyText(g_FilePath, sizeof g_FilePath, path);
  g_Writable = 1;
  return 1;
}

TARVO_EXPORT void CloseDictionaryFile(void) { CloseHeld(); }

TARVO_EXPORT int32_t GetDictionaryFileEnabled(void) { return g_Writable; }

namespace drawtext {

int32_t DictionaryReload() {
  std::memset(&drawdb::Dictionary(), 0, sizeof(DictionaryState));
  TranslationSettings* t = Translation();
  if (!t || !t->On) return 1;
  return LoadingDictionaryFile(drawbase::Host()->MainWindowHandle, t->DictionaryName, t->DictionaryFolder, 1);
}

}  // namespace drawtext
