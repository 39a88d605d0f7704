// The update folder check against local servers: a genuine "Update.ini" over HTTPS and
// over HTTP, the ones that are not, and an HTTPS server whose certificate does not verify.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "file_server.h"
#include "platform_paths.h"
#include "refresh_connection.h"
#include "update_state.h"
#include "update_store.h"

namespace {

namespace fs = std::filesystem;

constexpr char kGenuine[] = "[Update]\r\nTarvoCAD WEB update system: V10.1\r\nPublisher: TarvoCAD Group\r\n";

class UpdateFolderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    work_ = new fs::path(fs::temp_directory_path() / ("tarvo-update-" + std::to_string(getpid())));
    fs::create_directories(*work_ / "www" / "Download" / "UpDate-V10.1");
    fs::create_directories(*work_ / "www" / "UpDate-V10.1");
    ASSERT_EQ(std::system(("sh " MAKE_AUTHORITY " '" + work_->string() + "'").c_str()), 0);
    plain_ = new FileServer(SERVE_FILES_PY, *work_ / "www", *work_, "plain");
    tls_ = new FileServer(SERVE_FILES_PY, *work_ / "www", *work_, "tls", (*work_ / "server.pem").string(),
                          (*work_ / "server.key").string());
    setenv("TARVO_UPDATE_HTTPS_BASE", ("https://127.0.0.1:" + std::to_string(tls_->port()) + "/").c_str(), 1);
    setenv("TARVO_UPDATE_HTTP_BASE", ("http://127.0.0.1:" + std::to_string(plain_->port()) + "/").c_str(), 1);
  }
  static void TearDownTestSuite() {
    delete plain_;
    delete tls_;
    fs::remove_all(*work_);
    delete work_;
  }
  void SetUp() override {
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(NETREFRESH_RC, windows, sizeof windows), 0u);
    g_RefreshInstance = LoadLibraryA(windows);
    ASSERT_NE(g_RefreshInstance, nullptr);
    UpdateErrors().clear();
    PlatformInternetTrustFile((*work_ / "ca.pem").c_str());
  }
  void TearDown() override {
    PlatformInternetTrustFile(nullptr);
    FreeLibrary(g_RefreshInstance);
    g_RefreshInstance = nullptr;
  }
  static void Publish(bool secure, const char* text) {
    const fs::path file = *work_ / "www" / (secure ? "Download/UpDate-V10.1" : "UpDate-V10.1") / "Update.ini";
    if (text)
      std::ofstream(file, std::ios::binary) << text;
    else
      fs::remove(file);
  }
  static bool Check(bool secure) {
    g_UpdateSecure = secure;
    HINTERNET internet = nullptr, connection = nullptr;
    if (InternetSessionOpen(secure, &internet, &connection, "127.0.0.1", false, "", "", "", "") != 0) return false;
    const bool genuine = DownloadUpdateList(internet);
    EXPECT_FALSE(InternetSessionClose(&internet, &connection));
    EXPECT_EQ(internet, nullptr);
    return genuine;
  }
  static fs::path* work_;
  static FileServer* plain_;
  static FileServer* tls_;
};

fs::path* UpdateFolderTest::work_;
FileServer* UpdateFolderTest::plain_;
FileServer* UpdateFolderTest::tls_;

TEST_F(UpdateFolderTest, OnlyAnUpdateIniWithBothClosedLinesInOrderIsGenuine) {
  const struct {
    const char* text;
    bool genuine;
  } cases[] = {
      {kGenuine, true},
      {"TarvoCAD WEB update system: V10.1 (2027)\r\nPublisher: TarvoCAD Group, Budapest\r\n", true},
      {"TarvoCAD WEB update system: V10.1\r\nPublisher: TarvoCAD Group", false},  // last line not closed
      {"Publisher: TarvoCAD Group\r\nTarvoCAD WEB update system: V10.1\r\n", false},
      {"TarvoCAD WEB update system: V10.0\r\nPublisher: TarvoCAD Group\r\n", false},
      {"TarvoCAD WEB update system: V10.1\nPublisher: TarvoCAD Group\n", false},
      {"", false},       // no length
      {nullptr, false},  // not found
  };
  for (bool secure : {true, false})
    for (const auto& c : cases) {
      Publish(secure, c.text);
      EXPECT_EQ(Check(secure), c.genuine) << secure << " " << (c.text ? c.text : "(none)");
    }
  Publish(true, kGenuine);
  Publish(false, kGenuine);
}

// A folder that is not genuine is the run's to tell: the check itself adds no line to the
// message list, whether the server cannot be verified, has no Update.ini or sends one
// that is not the right one.
TEST_F(UpdateFolderTest, AServerThatDoesNotVerifyIsNotAskedAndAFailedCheckListsNothing) {
  Publish(true, kGenuine);
  PlatformInternetTrustFile((*work_ / "other.pem").c_str());
  const std::string before = tls_->Log();
  EXPECT_FALSE(Check(true));
  EXPECT_EQ(tls_->Log(), before);
  for (const char* text : {static_cast<const char*>(nullptr), "", "TarvoCAD WEB update system: V10.0\r\n"}) {
    Publish(false, text);
    EXPECT_FALSE(Check(false));
  }
  EXPECT_TRUE(UpdateErrors().empty()) << UpdateErrors()[0];
  // The same folder over HTTP still answers.
  Publish(false, kGenuine);
  EXPECT_TRUE(Check(false));
  EXPECT_NE(plain_->Log().find("GET /UpDate-V10.1/Update.ini"), std::string::npos);
}

TEST(UpdateServer, TheFoldersOfTheTwoServers) {
  setenv("TARVO_UPDATE_HTTPS_BASE", "https://a.example/", 1);
  setenv("TARVO_UPDATE_HTTP_BASE", "http://b.example/", 1);
  EXPECT_EQ(UpdateFolderUrl(true), "https://a.example/Download/UpDate-V10.1/");
  EXPECT_EQ(UpdateFolderUrl(false), "http://b.example/UpDate-V10.1/");
  unsetenv("TARVO_UPDATE_HTTPS_BASE");
  unsetenv("TARVO_UPDATE_HTTP_BASE");
  EXPECT_EQ(UpdateFolderUrl(true).rfind("https://", 0), 0u);
}

}  // namespace

namespace {

// The proxy's user and password reach the proxy only within their lengths and only
// with a user: a local server stands as the proxy and logs what it is told.
TEST_F(UpdateFolderTest, TheProxyIsToldItsUserOnlyWithinTheLengths) {
  FileServer proxy(SERVE_FILES_PY, *work_ / "www", *work_, "proxy");
  const std::string server = "127.0.0.1:" + std::to_string(proxy.port());
  const struct {
    std::string user, password, told;
  } cases[] = {
      {"kovacs", "titok", "Proxy-Authorization: Basic a292YWNzOnRpdG9r\n"},  // "kovacs:titok"
      {std::string(64, 'u'), "titok", ""},  // a user of 64 characters is not passed, nor is a user then
      {"", "titok", ""},
      {"kovacs", std::string(16, 'p'), "Proxy-Authorization: Basic a292YWNzOg==\n"},  // "kovacs:"
  };
  for (const auto& c : cases) {
    const size_t before = proxy.Log().size();
    HINTERNET internet = nullptr, connection = nullptr;
    ASSERT_EQ(InternetSessionOpen(false, &internet, &connection, "127.0.0.1", true, server, "<local>", c.user,
                                  c.password),
              0);
    g_UpdateSecure = false;
    DownloadUpdateList(internet);
    InternetSessionClose(&internet, &connection);
    const std::string told = proxy.Log().substr(before);
    EXPECT_EQ(told.rfind("GET http://127.0.0.1:", 0), 0u) << told;
    const size_t line = told.find('\n');
    EXPECT_EQ(told.substr(line + 1), c.told) << c.user.size() << " " << c.password.size();
  }
}

// A proxy option that the session refuses is an installation step of the run, not an
// error: the connection goes on without it.
TEST_F(UpdateFolderTest, ARefusedProxyOptionIsAnInstallationStep) {
  const struct {
    DWORD option;
    UINT text;
  } cases[] = {{INTERNET_OPTION_PROXY_USERNAME, 675}, {INTERNET_OPTION_PROXY_PASSWORD, 676}};
  for (const auto& c : cases) {
    UpdateMessages().clear();
    ProxyOptionSet(nullptr, c.option, "kovacs", c.text);  // no session: the option is refused
    EXPECT_TRUE(UpdateErrors().empty()) << c.text;
    ASSERT_EQ(UpdateMessages().size(), 1u) << c.text;
    EXPECT_EQ(UpdateMessages()[0].kind, 4) << c.text;
    EXPECT_EQ(std::string(UpdateMessages()[0].text), RefreshText(c.text));
  }
}

// A version folder that cannot be opened is told with what the server answered: here the
// proxy, which refuses to open a tunnel to the HTTPS server.
TEST_F(UpdateFolderTest, AFolderThatDoesNotOpenIsToldWithTheServersAnswer) {
  FileServer proxy(SERVE_FILES_PY, *work_ / "www", *work_, "proxy");
  HINTERNET internet = nullptr, connection = nullptr;
  ASSERT_EQ(InternetSessionOpen(true, &internet, &connection, "127.0.0.1", true,
                                "127.0.0.1:" + std::to_string(proxy.port()), "<local>", "", ""),
            0);
  g_UpdateSecure = true;
  g_UpdateCancel = false;
  SelectUpdatePart(0);
  g_Store.versionCounter[0] = 1;
  UpdateMessages().clear();
  EXPECT_TRUE(ScanRemoteVersions(internet, "Volmark"));
  InternetSessionClose(&internet, &connection);
  ASSERT_EQ(UpdateErrors().size(), 1u);
  const std::string& told = UpdateErrors()[0];
  EXPECT_EQ(told.rfind("[RP003] ", 0), 0u) << told;
  EXPECT_NE(told.find("Volmark/Version_0001"), std::string::npos) << told;
  EXPECT_NE(told.find(" HTTP/1.0 501 "), std::string::npos) << told;
  g_Store.versions[0].clear();
}

}  // namespace
