// The catalogue picker borrowed for one pick: loaded, bound, called and freed.
#include "catalogue_selection.h"

#include <string>

#include "appl_dll_vez_mu.h"
#include "catpicker.h"
#include "frame/ell.h"
#include "frame/module_shell.h"
#include "paths.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace materialsedit {

namespace {

constexpr int32_t kMissingMessage = 11;
constexpr int32_t kStopIcon = 16;
constexpr int32_t kPickFlags = 34;

using SetTorzsMainProc = decltype(&SetTorzsMain);
using KeszulekTipusKivProc = decltype(&KeszulekTipusKiv);
using KeszulekAdatKivalasztProc = decltype(&KeszulekAdatKivalaszt);
using SetSorkapocsTipusProc = decltype(&SetSorkapocsTipus);

// The picker loaded and bound, or null after the message (or the picker's own refusal).
class BoundPicker {
 public:
  explicit BoundPicker(HWND messageOwner) : owner_(messageOwner) {
    char path[260] = "";
    InsertDriveName("\\TarvoWin32\\Volmark\\Catpicker.dll", path, sizeof path);
    library_ = LoadLibraryA(path);
    if (reinterpret_cast<uintptr_t>(library_) < 32) {
      if (library_) FreeLibrary(library_);
      library_ = nullptr;
      Missing("Catpicker.Dll");
      return;
    }
    auto bind = reinterpret_cast<SetTorzsMainProc>(GetProcAddress(library_, "SetTorzsMain"));
    if (!bind) {
      Missing("Proc: SetTorzsMain");
      Free();
      return;
    }
    if (bind(ModuleHost(), ModuleEll()) == 0) Free();
  }
  ~BoundPicker() { Free(); }
  BoundPicker(const BoundPicker&) = delete;
  BoundPicker& operator=(const BoundPicker&) = delete;

  // The entry, or null after message 11 with `missingText`.
  template <class Proc>
  Proc Entry(const char* name, const char* missingText) {
    if (!library_) return nullptr;
    auto entry = reinterpret_cast<Proc>(GetProcAddress(library_, name));
    if (!entry) {
      Missing(missingText);
      Free();
    }
    return entry;
  }

 private:
  void Missing(const char* text) {
    VolmarkBoxQuestion(owner_, ModuleResourceInstance(), kMissingMessage, text, kStopIcon, 0);
  }
  void Free() {
    if (library_) FreeLibrary(library_);
    library_ = nullptr;
  }
  HWND owner_;
  HMODULE library_ = nullptr;
};

}  // namespace

int32_t CatalogueDeviceTypeSelect(HWND owner, int32_t* typeNumber, int32_t* dataNumber, char* typeText, char* textB,
                                  char* textC, char* textD, char* manufacturer) {
  BoundPicker picker(owner);
  auto pick = picker.Entry<KeszulekTipusKivProc>("KeszulekTipusKiv", "Proc: KeszulekTipusKiv");
  if (!pick) return 0;
  if (pick(owner, typeNumber, typeText, dataNumber, textB, textC, textD, kPickFlags, manufacturer) == 0) return 0;
  return *dataNumber > 0 ? 1 : 0;
}

int32_t CatalogueDeviceDataSelect(HWND owner, int32_t typeNumber, int32_t* dataNumber, char* textB, char* textC,
                                  char* textD, char* manufacturer) {
  const ApplDllVezMu* host = ModuleHost();
  BoundPicker picker(host ? host->MainWindowHandle : nullptr);
  auto pick = picker.Entry<KeszulekAdatKivalasztProc>("KeszulekAdatKivalaszt", "Proc: SetKeszulekAdat");
  if (!pick) return 0;
  char folder[260] = "";
  InsertDriveName("\\TarvoWin32\\Data\\", folder, sizeof folder);
  char work[64] = "";
  if (pick(owner, folder, manufacturer ? manufacturer : "", typeNumber, dataNumber, textB, textC, textD, work) == 0)
    return 0;
  return *dataNumber > 0 ? 1 : 0;
}

int32_t CatalogueTerminalTypeSelect(HWND owner, int32_t* numberA, int32_t* numberB, char* typeText, char* dataText,
                                    char* manufacturer) {
  BoundPicker picker(owner);
  auto pick = picker.Entry<SetSorkapocsTipusProc>("SetSorkapocsTipus", "Proc: SetSorkapocsTipus");
  if (!pick) return 0;
  if (pick(owner, numberA, numberB, typeText, dataText, nullptr, nullptr, 1, kPickFlags, manufacturer) == 0) return 0;
  return *numberA > 0 ? 1 : 0;
}

}  // namespace materialsedit
