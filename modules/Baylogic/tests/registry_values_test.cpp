// The module's registry calls on the platform's registry: a missing key and a short
// buffer fail and leave the buffer as it was, a written text carries its zero, and a
// deleted value is gone.
#include <cstring>

#include <gtest/gtest.h>

#include "registry_values.h"
#include "temp_drive.h"

namespace {

constexpr char kKey[] = "SOFTWARE\\Tarvo\\Baylogic\\Proba";

TEST(RegistryValues, ReadWriteAndDeleteKeepTheirContracts) {
  TempDrive drive;
  char buffer[16] = "kept";
  EXPECT_EQ(RegistryValueRead(HKEY_CURRENT_USER, kKey, "Folder", buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "kept");

  ASSERT_EQ(RegistryStringWrite(HKEY_CURRENT_USER, kKey, "Folder", "C:\\Programok"), 1) << "the path is created";
  EXPECT_EQ(RegistryValueRead(HKEY_CURRENT_USER, kKey, "Folder", buffer, sizeof buffer), 1);
  EXPECT_STREQ(buffer, "C:\\Programok");
  char small[4] = "abc";
  EXPECT_EQ(RegistryValueRead(HKEY_CURRENT_USER, kKey, "Folder", small, sizeof small), 0) << "too small a buffer";
  EXPECT_STREQ(small, "abc") << "and left as it was";

  ASSERT_EQ(RegistryStringWrite(HKEY_CURRENT_USER, kKey, "Empty", ""), 1);
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_QUERY_VALUE, &key), ERROR_SUCCESS);
  DWORD type = 0, size = 0;
  EXPECT_EQ(RegQueryValueExA(key, "Empty", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(size, 1u) << "an empty text is its terminating zero";
  RegCloseKey(key);

  EXPECT_EQ(RegistryValueDelete(HKEY_CURRENT_USER, kKey, "Folder"), 1);
  EXPECT_EQ(RegistryValueDelete(HKEY_CURRENT_USER, kKey, "Folder"), 0) << "already gone";
  EXPECT_EQ(RegistryValueRead(HKEY_CURRENT_USER, kKey, "Folder", buffer, sizeof buffer), 0);
  EXPECT_EQ(RegistryValueDelete(HKEY_CURRENT_USER, "SOFTWARE\\Nincs", "Folder"), 0);
}

}  // namespace
