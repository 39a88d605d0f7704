// Test support: a host record of the test's own handed to the graphic base, so that a
// test can give the base its resources and see the hooks it installs. It lives as long
// as the process, as the base keeps the record it was handed.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "appl_dll_vez_mu.h"

inline ApplDllVezMu& BaseHostInstall() {
  static const std::unique_ptr<ApplDllVezMu> record = [] {
    auto r = std::make_unique<ApplDllVezMu>();
    r->RecordLength = APPL_DLL_VEZ_MU_LENGTH;
    std::strcpy(r->VersionText, APPL_DLL_VEZ_MU_VERSION);
    return r;
  }();
  EXPECT_EQ(SetSubMainAdress(record.get()), 0);
  return *record;
}
