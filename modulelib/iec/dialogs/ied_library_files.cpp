// The IED library file dialogs.
#include "iec/ied_library_files.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "cp1250.h"

#include "frame/frame_utils.h"
#include "moduleentry/module_entry.h"
#include "frame/module_root.h"
#include "frame/xml_file.h"
#include "iec/ied_library.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int kOpenTitle = 2025, kSaveTitle = 2026;
constexpr DWORD kOpenFlags =
    OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_ENABLEHOOK | OFN_ENABLETEMPLATE;
constexpr DWORD kSaveFlags =
    OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLEHOOK | OFN_ENABLETEMPLATE | OFN_EXTENSIONDIFFERENT;
static_assert(kSaveFlags == 0x80464);

IedLibraryFileServices& Services() {
  static IedLibraryFileServices services;
  return services;
}

HINSTANCE Resources() { return ModuleResourceInstance() ? ModuleResourceInstance() : ModuleInstance(); }

std::string StringOf(int id, const char* fallback) {
  char text[128] = {};
  if (!Resources() || LoadStringA(Resources(), static_cast<UINT>(id), text, sizeof text) <= 0)
    return fallback;
  return text;
}

// The offered file name: the current name with the characters file names cannot hold
// replaced, and the ending.
void InitialFileName(char* file, size_t size) {
  char name[MAX_PATH] = {};
  BoundedStrCopy(name, IedLibraryCurrentName(), sizeof name);
  xml::FileNameCharsReplace(name);
  std::snprintf(file, size, "%s.Lib", name);
}

void InitialFolder(char* folder, size_t size) {
  if (IedLibraryLastFolder()[0]) {
    BoundedStrCopy(folder, IedLibraryLastFolder(), size);
    return;
  }
  IedLibraryDefaultFolder(folder, size);
}

// Keeps the folder and the name of a chosen path; a trailing "." of the name goes.
void ChoiceStore(const char* path) {
  std::string chosen = path;
  const size_t slash = chosen.find_last_of('\\');
  const size_t dot = chosen.find_last_of('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) chosen.resize(dot);
  std::string folder, name = chosen;
  if (slash != std::string::npos && slash < chosen.size()) {
    folder = chosen.substr(0, slash);
    name = chosen.substr(slash + 1);
  }
  while (!name.empty() && name.back() == '.') name.pop_back();
  BoundedStrCopy(IedLibraryLastFolder(), folder.c_str(), MAX_PATH);
  BoundedStrCopy(IedLibraryCurrentName(), name.c_str(), MAX_PATH);
}

struct FileDialogBuffers {
  char file[MAX_PATH] = {};
  char title[MAX_PATH] = {};
  char folder[MAX_PATH] = {};
  std::string caption;
};

OPENFILENAMEA DialogRecord(HWND owner, FileDialogBuffers& b, DWORD flags, LPOFNHOOKPROC hook) {
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.hInstance = Resources();
  ofn.lpstrFilter = "*.Lib\0*.Lib\0";
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = b.file;
  ofn.nMaxFile = sizeof b.file;
  ofn.lpstrFileTitle = b.title;
  ofn.nMaxFileTitle = sizeof b.title;
  ofn.lpstrInitialDir = b.folder;
  ofn.lpstrTitle = b.caption.c_str();
  ofn.lpstrDefExt = "Lib";
  ofn.lpTemplateName = "IED_Library";
  // The preview hook belongs to the cover page module; without it the dialog runs
  // without one.
  ofn.Flags = hook ? flags : flags & ~static_cast<DWORD>(OFN_ENABLEHOOK);
  ofn.lpfnHook = hook;
  return ofn;
}

}  // namespace

void IedLibraryFileServicesInstall(const IedLibraryFileServices& services) { Services() = services; }

char* IedLibraryLastFolder() {
  static char folder[MAX_PATH] = {};
  return folder;
}

char* IedLibraryCurrentName() {
  static char name[MAX_PATH] = {};
  return name;
}

void IedLibraryDefaultFolder(char* out, size_t size) {
  std::snprintf(out, size, "%sTarvoWin32\\Template\\Baylogic", ModuleInstallRoot());
  CreateDirectoryA(out, nullptr);
}

void IedLibraryPathBuild(const char* folder, const char* name, char* out, size_t size) {
  char defaultFolder[MAX_PATH] = {};
  if (!folder || !folder[0]) {
    IedLibraryDefaultFolder(defaultFolder, sizeof defaultFolder);
    folder = defaultFolder;
  }
  const size_t length = std::strlen(folder);
  const char* separator = length && folder[length - 1] == '\\' ? "" : "\\";
  // A path cut to the buffer would name another file: none is made instead.
  const int n = std::snprintf(out, size, "%s%s%s.Lib", folder, separator, name ? name : "");
  if (size > 0 && (n < 0 || static_cast<size_t>(n) >= size)) out[0] = 0;
}

int32_t IedLibraryOpenDialog(HWND owner) {
  FileDialogBuffers b;
  b.caption = StringOf(kOpenTitle, "IED könyvtár megnyitása"_cp);
  IedLibraryModel& browse = BrowseIedLibrary();
  HGLOBAL handle = nullptr;
  void* table = TarvoMemLock(&handle, kFunctionTableSize);
  if (!table) return 0;
  browse.functionTable = static_cast<uint8_t*>(table);
  InitialFileName(b.file, sizeof b.file);
  InitialFolder(b.folder, sizeof b.folder);
  IedLibraryTablesEmpty(browse);
  OPENFILENAMEA ofn = DialogRecord(owner, b, kOpenFlags, Services().openHook);
  char drive[MAX_PATH] = {};
  GetCurrentDirectoryA(sizeof drive, drive);
  const BOOL chosen = GetOpenFileNameA(&ofn);
  SetCurrentDirectoryA(drive);
  if (chosen) {
    ChoiceStore(b.file);
    IedLibraryApply();
  }
  browse.functionTable = nullptr;
  TarvoMemFree(&handle);
  IedLibraryTablesEmpty(browse);
  return chosen ? 1 : 0;
}

void IedLibrarySaveDialog(HWND owner, const char* libraryName, int32_t a, int32_t b, int32_t c) {
  const IedLibraryFileServices& services = Services();
  if (!services.saveCheck || !services.write) {
    MessageBeep(MB_ICONHAND);
    return;
  }
  if (services.saveCheck(owner, a, b, c) != 0) return;
  FileDialogBuffers buffers;
  buffers.caption = StringOf(kSaveTitle, "IED könyvtár mentése"_cp);
  InitialFileName(buffers.file, sizeof buffers.file);
  InitialFolder(buffers.folder, sizeof buffers.folder);
  IedLibraryModel& browse = BrowseIedLibrary();
  BoundedStrCopy(browse.name, libraryName ? libraryName : "", sizeof browse.name);
  OPENFILENAMEA ofn = DialogRecord(owner, buffers, kSaveFlags, services.saveHook);
  char drive[MAX_PATH] = {};
  GetCurrentDirectoryA(sizeof drive, drive);
  const BOOL chosen = GetSaveFileNameA(&ofn);
  SetCurrentDirectoryA(drive);
  if (chosen) {
    ChoiceStore(buffers.file);
    char path[MAX_PATH] = {};
    IedLibraryPathBuild(IedLibraryLastFolder(), IedLibraryCurrentName(), path, sizeof path);
    services.write(owner, path, libraryName ? libraryName : "", a, b);
  }
  IedLibraryTablesEmpty(browse);
}

}  // namespace modulelib
