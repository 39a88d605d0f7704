// The updater's settings file: what each key's text means when read, which keys a write
// touches, and the proxy password kept sealed for the user.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "refresh_settings.h"
#include "settings_file.h"
#include "temp_drive.h"

namespace {

constexpr const char* kFile = kSettingsFile;

class RefreshSettingsTest : public ::testing::Test {
 protected:
  void Write(const std::string& text) { SettingsFileWrite(drive_, text); }
  std::string Read() { return SettingsFileRead(drive_); }
  void SetUp() override {
    g_Refresh = RefreshSettings{};
    // The user's protection key on the test's drive, not in the tester's home.
    setenv("XDG_CONFIG_HOME", drive_.Linux("config").c_str(), 1);
  }
  void TearDown() override { unsetenv("XDG_CONFIG_HOME"); }
  TempDrive drive_;
};

TEST_F(RefreshSettingsTest, TheFileNameLiesInTheUserSettingsFolder) {
  EXPECT_EQ(RefreshSettingsFile("C:\\TarvoWin32\\"), kFile);
}

TEST_F(RefreshSettingsTest, TypesAndSwitchesTakeOnlyTheirKnownTexts) {
  const struct {
    const char* text;
    int type;
  } types[] = {{"", 0}, {"[Refresh]\nType=1\n", 1}, {"[Refresh]\nType=2\n", 2}, {"[Refresh]\nType=7\n", 0},
               {"[Refresh]\nType=-1\n", 0}, {"[Refresh]\nType=x\n", 0}};
  for (const auto& c : types) {
    Write(c.text);
    ReadRefreshType(kFile);
    EXPECT_EQ(g_Refresh.type, c.type) << c.text;
    EXPECT_EQ(g_Refresh.typeStored, c.type) << c.text;
  }
  Write("[Refreshing]\nSystems=No\nHelp=no\nSymbols=No\n");
  ReadRefreshParts(kFile);
  EXPECT_FALSE(g_Refresh.parts.systems);
  EXPECT_TRUE(g_Refresh.parts.help);  // "no" is no known text: the value stays
  EXPECT_FALSE(g_Refresh.parts.symbols);
  EXPECT_TRUE(g_Refresh.parts.manufacturers);
  Write("[Refreshing]\nSymbols=Yes\nSystems=?\n");
  ReadRefreshParts(kFile);
  EXPECT_FALSE(g_Refresh.parts.systems);
  EXPECT_TRUE(g_Refresh.parts.symbols);
}

TEST_F(RefreshSettingsTest, TheProxyIsOnOnlyForYesAndAPortNeedsAnAddress) {
  Write("[Proxy]\nIsProxy=yes\nProxyHost=proxy.local\n");
  ReadProxySettings(kFile);
  EXPECT_FALSE(ProxyParametersGet().useProxy);
  EXPECT_EQ(ProxyParametersGet().server, "");

  Write("[Proxy]\nIsProxy=Yes\nProxyHost=proxy.local\nProxyAdressHTP=*\nProxyPortHTP=8080\nProxyUser=kovacs\n");
  ReadProxySettings(kFile);
  ProxyParameters p = ProxyParametersGet();
  EXPECT_TRUE(p.useProxy);
  EXPECT_EQ(p.server, "proxy.local");
  EXPECT_EQ(p.portOrBypass, "<local>");
  EXPECT_EQ(p.user, "kovacs");

  Write("[Proxy]\nIsProxy=Yes\nProxyHost=\nProxyAdressHTP=10.0.0.8\nProxyPortHTP=3128\n");
  ReadProxySettings(kFile);
  p = ProxyParametersGet();
  EXPECT_EQ(p.server, "10.0.0.8");
  EXPECT_EQ(p.portOrBypass, ":3128");
}

TEST_F(RefreshSettingsTest, AWriteTouchesOnlyTheChangedProxyKeys) {
  const std::string before =
      "; a felhasználó saját beállításai\n[Proxy]\nIsProxy=No\nProxyHost=proxy.local\nProxyUser=kovacs\n"
      "[Refresh]\nType=1\n";
  Write(before);
  ReadProxySettings(kFile);
  EXPECT_TRUE(WriteProxySettings(kFile));
  EXPECT_EQ(Read(), before);
  g_Refresh.proxy.useProxy = true;
  g_Refresh.proxy.address.current = "10.0.0.8";
  g_Refresh.proxy.port.current = "80";
  EXPECT_TRUE(WriteProxySettings(kFile));
  g_Refresh = RefreshSettings{};
  ReadProxySettings(kFile);
  const ProxyParameters p = ProxyParametersGet();
  EXPECT_EQ(p.server, "proxy.local10.0.0.8");
  EXPECT_EQ(p.portOrBypass, ":80");
  EXPECT_EQ(p.user, "kovacs");
  ReadRefreshType(kFile);
  EXPECT_EQ(g_Refresh.type, 1);
  EXPECT_NE(Read().find("; a felhasználó saját beállításai"), std::string::npos);
}

// An authenticating proxy keeps its password over a restart: the file holds it sealed for
// the user, never in the clear; another user's key does not open it; the older scrambled
// form is still read.
TEST_F(RefreshSettingsTest, TheProxyPasswordIsKeptSealedForTheUser) {
  Write("[Proxy]\nIsProxy=Yes\nProxyHost=proxy.local\nProxyUser=kovacs\n");
  ReadProxySettings(kFile);
  EXPECT_EQ(g_Refresh.proxy.password, "");
  g_Refresh.proxy.password = "Titok-42";
  EXPECT_TRUE(WriteProxySettings(kFile));
  const std::string file = Read();
  EXPECT_EQ(file.find("Titok-42"), std::string::npos) << file;
  EXPECT_NE(file.find("ProxyPassword=DP:"), std::string::npos) << file;
  const auto key = std::filesystem::status(drive_.Linux("config/tarvocad/protect.key")).permissions();
  EXPECT_EQ(key & (std::filesystem::perms::group_all | std::filesystem::perms::others_all), std::filesystem::perms::none);

  g_Refresh = RefreshSettings{};
  ReadProxySettings(kFile);
  EXPECT_EQ(ProxyParametersGet().password, "Titok-42");
  EXPECT_TRUE(WriteProxySettings(kFile));
  EXPECT_EQ(Read(), file) << "an unchanged password is not written again";

  // Another key (another user) opens nothing; a changed byte neither.
  setenv("XDG_CONFIG_HOME", drive_.Linux("other").c_str(), 1);
  g_Refresh = RefreshSettings{};
  ReadProxySettings(kFile);
  EXPECT_EQ(g_Refresh.proxy.password, "");
  setenv("XDG_CONFIG_HOME", drive_.Linux("config").c_str(), 1);
  std::string sealed = file.substr(file.find("DP:"));
  sealed = sealed.substr(0, sealed.find('\n'));
  EXPECT_EQ(ProxyPasswordOpen(sealed), "Titok-42");
  sealed[sealed.size() - 1] = sealed.back() == '0' ? '1' : '0';
  EXPECT_EQ(ProxyPasswordOpen(sealed), "");

  // The older form: each character shifted (3, 7, 1, ...) and one of its own after it, the
  // length last.
  EXPECT_EQ(ProxyPasswordOpen("dxiydz3"), "abc");
  Write("[Proxy]\nIsProxy=Yes\nProxyHost=proxy.local\nProxyUser=kovacs\nProxyPassword=dxiydz3\n");
  g_Refresh = RefreshSettings{};
  ReadProxySettings(kFile);
  EXPECT_EQ(g_Refresh.proxy.password, "abc");
  // Changed, it is written sealed in its place.
  g_Refresh.proxy.password = "uj";
  EXPECT_TRUE(WriteProxySettings(kFile));
  EXPECT_EQ(Read().find("dxiydz3"), std::string::npos);
  g_Refresh = RefreshSettings{};
  ReadProxySettings(kFile);
  EXPECT_EQ(g_Refresh.proxy.password, "uj");
}

}  // namespace
