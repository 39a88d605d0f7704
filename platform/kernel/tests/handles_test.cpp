// CloseHandle over the kernel handle table.
#include <gtest/gtest.h>

#include "win32_system.h"

TEST(Handles, ClosingPseudoHandlesSucceedsAndUnknownHandlesFail) {
  EXPECT_TRUE(CloseHandle(GetCurrentThread()));
  EXPECT_TRUE(CloseHandle(INVALID_HANDLE_VALUE));  // the current process's pseudo handle
  SetLastError(0);
  EXPECT_FALSE(CloseHandle(reinterpret_cast<HANDLE>(0x7FFC)));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  ASSERT_NE(event, nullptr);
  EXPECT_TRUE(CloseHandle(event));
  EXPECT_FALSE(CloseHandle(event));  // a handle closes once
}
