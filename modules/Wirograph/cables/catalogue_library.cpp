// The catalogue libraries of the cable dialogs.
#include "cables/catalogue_library.h"

#include <cstdint>
#include <string>

#include "appl_dll_vez_mu.h"
#include "catpicker.h"
#include "frame/module_shell.h"
#include "paths.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace circuit {

namespace {

constexpr int32_t kLibraryMissing = 11;
using SetTorzsMainProc = decltype(&SetTorzsMain);

void Missing(HWND owner, const char* what) {
  VolmarkBoxQuestion(owner, ModuleResourceInstance(), kLibraryMissing, what, MB_ICONSTOP, MB_OK);
}

}  // namespace

HMODULE CatalogueLibraryOpen(HWND owner, const char* fileName, const char* shownName) {
  char path[260];
  InsertDriveName((std::string("\\TarvoWin32\\Volmark\\") + fileName).c_str(), path, sizeof path);
  HMODULE library = LoadLibraryA(path);
  if (!library) {
    Missing(owner, shownName);
    return nullptr;
  }
  auto start = reinterpret_cast<SetTorzsMainProc>(CatalogueLibraryProc(owner, library, "SetTorzsMain"));
  // A library that refuses to start has said why itself.
  if (!start || start(ModuleHost(), ModuleEll()) == 0) {
    FreeLibrary(library);
    return nullptr;
  }
  return library;
}

FARPROC CatalogueLibraryProc(HWND owner, HMODULE library, const char* name) {
  FARPROC proc = GetProcAddress(library, name);
  if (!proc) Missing(owner, (std::string("Proc: ") + name).c_str());
  return proc;
}

}  // namespace circuit
