// Test support: the module's globals with a qualified database table and the module's log
// caught, over Segbase's test drive, for the readers of the circuit symbol databases (the
// module's own one and the qualified one above number 2048).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../../segbase/tests/segbase_fixture.h"
#include "frame/ell.h"
#include "frame/module_globals.h"
#include "frame/module_log.h"
#include "qualified_db.h"

class QualifiedSymbolsTest : public SegbaseTest {
 protected:
  // Each line the module wrote into its log, as "text|detail".
  static std::vector<std::string>& Log() {
    static std::vector<std::string> lines;
    return lines;
  }
  void SetUp() override {
    SegbaseTest::SetUp();
    Log().clear();
    modulekit::ModuleSystemLogSet([](const char* text, const char* detail) { Log().push_back(std::string(text) + "|" + detail); });
    ell_ = std::make_unique<modulekit::Ell>();
    table_ = std::make_unique<QualifiedDatabaseTable>();
    ell_->QualifiedTable = reinterpret_cast<uint8_t*>(table_.get());
    modulekit::ModuleGlobalsRecord().ell = ell_.get();
  }
  void TearDown() override {
    modulekit::ModuleGlobalsRecord().ell = nullptr;
    modulekit::ModuleSystemLogSet(nullptr);
    SegbaseTest::TearDown();
  }
  std::unique_ptr<modulekit::Ell> ell_;
  std::unique_ptr<QualifiedDatabaseTable> table_;
};
