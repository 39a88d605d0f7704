// The updater's settings file: what each key's text means when read, and which keys a
// write touches.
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
  void SetUp() override { g_Refresh = RefreshSettings{}; }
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

}  // namespace
