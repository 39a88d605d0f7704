// Test support: a system paths record under the module's `Ell`, so a test switches the
// questions on where the settings box does and the product reads them, not in a copy.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>

#include "frame/ell.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"

class SystemPathsFixture {
 public:
  // Puts a zeroed record under the module's `Ell`, lending an `Ell` when the test has none.
  SystemPathsFixture() {
    modulekit::Ell*& ell = modulekit::ModuleGlobalsRecord().ell;
    if (!ell) {
      own_ = std::make_unique<modulekit::Ell>();
      std::memset(own_.get(), 0, sizeof(modulekit::Ell));
      ell = own_.get();
    }
    keptPaths_ = ell->SystemPaths;
    ell->SystemPaths = paths_;
  }
  ~SystemPathsFixture() {
    modulekit::Ell*& ell = modulekit::ModuleGlobalsRecord().ell;
    if (ell) ell->SystemPaths = keptPaths_;
    if (own_ && ell == own_.get()) ell = nullptr;
  }
  SystemPathsFixture(const SystemPathsFixture&) = delete;
  SystemPathsFixture& operator=(const SystemPathsFixture&) = delete;

  static void Confirm(int32_t on) { modulekit::SystemPathsWordSet(modulekit::kPathsConfirmQuestions, on); }
  static void AskBeforeSave(int32_t on) { modulekit::SystemPathsWordSet(modulekit::kPathsAskBeforeSave, on); }
  const uint8_t* Record() const { return paths_; }

 private:
  std::unique_ptr<modulekit::Ell> own_;
  uint8_t* keptPaths_ = nullptr;
  uint8_t paths_[ELL_SYSTEM_PATHS_SIZE] = {};
};
