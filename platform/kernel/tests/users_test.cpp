// The user and computer names from the Linux account and host, with the Windows
// buffer rules, and the network management record of an account.
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <string>

#include "cp1250.h"
#include "win32_system.h"

namespace {

std::string AccountName() {
  const passwd* pw = getpwuid(geteuid());
  return pw ? pw->pw_name : "";
}

std::u16string Wide(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

std::string Narrow(const char16_t* text) {
  std::string out;
  for (; *text; ++text) cp1250::AppendUtf8(out, *text);
  return out;
}

}  // namespace

TEST(Users, UserNameFollowsTheBufferRules) {
  const std::string expected = AccountName();
  ASSERT_FALSE(expected.empty()) << "the test needs a passwd entry";
  const DWORD needed = static_cast<DWORD>(expected.size() + 1);

  char buffer[UNLEN + 1];
  DWORD size = needed - 1;  // one short: the NUL counts
  SetLastError(0);
  EXPECT_FALSE(GetUserNameA(buffer, &size));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(size, needed);

  size = 0;
  EXPECT_FALSE(GetUserNameA(nullptr, &size));
  EXPECT_EQ(size, needed);

  size = needed;
  ASSERT_TRUE(GetUserNameA(buffer, &size));
  EXPECT_EQ(size, needed);
  EXPECT_EQ(buffer, cp1250::FromUtf8(expected));

  EXPECT_FALSE(GetUserNameA(buffer, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(Users, ComputerNameIsTheNetBiosFormOfTheHostName) {
  char host[256] = {};
  ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
  std::string expected(host);
  expected = expected.substr(0, expected.find('.')).substr(0, MAX_COMPUTERNAME_LENGTH);
  for (char& c : expected) c = static_cast<char>(cp1250::ToUpper(static_cast<uint8_t>(c)));

  char buffer[MAX_COMPUTERNAME_LENGTH + 1];
  DWORD size = static_cast<DWORD>(expected.size());  // no room for the NUL
  SetLastError(0);
  EXPECT_FALSE(GetComputerNameA(buffer, &size));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BUFFER_OVERFLOW));
  EXPECT_EQ(size, expected.size() + 1);

  size = sizeof buffer;
  ASSERT_TRUE(GetComputerNameA(buffer, &size));
  EXPECT_EQ(size, expected.size());
  EXPECT_EQ(buffer, expected);
}

TEST(Users, NetUserGetInfoReadsTheAccount) {
  const passwd* pw = getpwuid(geteuid());
  ASSERT_NE(pw, nullptr);
  const std::string name = pw->pw_name;
  const std::string gecos = pw->pw_gecos ? pw->pw_gecos : "";
  const std::string home = pw->pw_dir;

  LPBYTE raw = nullptr;
  ASSERT_EQ(NetUserGetInfo(nullptr, Wide(name).c_str(), 2, &raw), NERR_Success);
  ASSERT_NE(raw, nullptr);
  const auto* info = reinterpret_cast<const USER_INFO_2*>(raw);
  EXPECT_EQ(Narrow(info->usri2_name), name);
  EXPECT_EQ(Narrow(info->usri2_full_name), gecos.substr(0, gecos.find(',')));
  EXPECT_EQ(info->usri2_priv, geteuid() == 0 ? USER_PRIV_ADMIN : USER_PRIV_USER);
  // The home folder as the system sees it: a Windows path ending in the same folder.
  const std::string homeWindows = Narrow(info->usri2_home_dir);
  const std::string last = home.substr(home.rfind('/') + 1);
  EXPECT_EQ(homeWindows.substr(homeWindows.size() - last.size()), last) << homeWindows;
  EXPECT_EQ(homeWindows[1], ':');
  EXPECT_EQ(std::u16string(info->usri2_comment), u"");
  EXPECT_EQ(NetApiBufferFree(raw), NERR_Success);
}

TEST(Users, NetUserGetInfoRefusesWhatItCannotAnswer) {
  LPBYTE raw = nullptr;
  EXPECT_EQ(NetUserGetInfo(nullptr, u"no-such-user-tarvo", 2, &raw), NERR_UserNotFound);
  EXPECT_EQ(NetUserGetInfo(nullptr, u"", 2, &raw), NERR_UserNotFound);
  EXPECT_EQ(raw, nullptr);
  const std::u16string me = Wide(AccountName());
  EXPECT_EQ(NetUserGetInfo(nullptr, me.c_str(), 1, &raw), static_cast<DWORD>(ERROR_INVALID_LEVEL));
  EXPECT_EQ(NetUserGetInfo(u"\\\\ELSEWHERE-HOST", me.c_str(), 2, &raw), NERR_InvalidComputer);
  EXPECT_EQ(NetUserGetInfo(nullptr, nullptr, 2, &raw), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(raw, nullptr);
}

TEST(Users, AnotherAccountIsFoundByNameOnThisComputer) {
  const passwd* pw = getpwnam("root");
  if (!pw) GTEST_SKIP() << "no root account";
  const std::string gecos = pw->pw_gecos ? pw->pw_gecos : "";
  char computer[MAX_COMPUTERNAME_LENGTH + 1];
  DWORD size = sizeof computer;
  ASSERT_TRUE(GetComputerNameA(computer, &size));
  const std::u16string server = u"\\\\" + Wide(computer);
  LPBYTE raw = nullptr;
  ASSERT_EQ(NetUserGetInfo(server.c_str(), u"root", 2, &raw), NERR_Success);
  const auto* info = reinterpret_cast<const USER_INFO_2*>(raw);
  EXPECT_EQ(Narrow(info->usri2_name), "root");
  EXPECT_EQ(Narrow(info->usri2_full_name), gecos.substr(0, gecos.find(',')));
  EXPECT_EQ(info->usri2_priv, USER_PRIV_ADMIN);
  NetApiBufferFree(raw);
}
