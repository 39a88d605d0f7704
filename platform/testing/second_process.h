// Test support: the test program started again as a second process that runs one test
// of its own (a second instance that holds files, another user's program), told where
// the first one's drive lies through a variable of its environment; and the two waiting
// for each other through files in that folder.
#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

// This test program again, running only `test` ("Suite.Name") with `variable`=`value`
// added to its environment; 0 when it could not be started.
inline pid_t SecondProcessStart(const std::string& test, const std::string& variable, const std::string& value) {
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string filter = "--gtest_filter=" + test;
  const std::string setting = variable + "=" + value;
  std::vector<char*> argv = {const_cast<char*>(self.c_str()), const_cast<char*>(filter.c_str()), nullptr};
  std::vector<char*> envp;
  for (char** e = environ; *e; ++e) envp.push_back(*e);
  envp.push_back(const_cast<char*>(setting.c_str()));
  envp.push_back(nullptr);
  pid_t child = 0;
  return posix_spawn(&child, self.c_str(), nullptr, nullptr, argv.data(), envp.data()) == 0 ? child : 0;
}

// Waits up to 30 seconds for the file the other process makes; true when it came.
inline bool SecondProcessSignalAwait(const std::string& path) {
  for (int i = 0; i < 600 && !std::filesystem::exists(path); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  return std::filesystem::exists(path);
}

// Waits for the second process to end; true when its test passed.
inline bool SecondProcessSucceeded(pid_t child) {
  int status = 0;
  return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// For a test of state that lasts as long as the program (once-only messages, readiness
// reported for good): the running test again in a program of its own, so that it meets
// that state fresh whatever ran before it. True in that program, where the test goes
// on; false in the first, where the second one's result has been checked.
inline bool InAProgramOfItsOwn() {
  constexpr char kOwnProgram[] = "TARVO_TEST_OWN_PROGRAM";
  if (std::getenv(kOwnProgram)) return true;
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const pid_t child =
      SecondProcessStart(std::string(test->test_suite_name()) + "." + test->name(), kOwnProgram, "1");
  EXPECT_NE(child, 0);
  if (child) {
    EXPECT_TRUE(SecondProcessSucceeded(child)) << "the test in a program of its own";
  }
  return false;
}
