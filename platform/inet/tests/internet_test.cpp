// WinINet against a local python3 http.server on 127.0.0.1: a file read whole over HTTP
// and over HTTPS with the test's authority trusted; no request reaches a server whose
// certificate does not verify or does not name the host asked for.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "win32_inet.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// One server for the whole program: plain, or TLS with the test certificate.
class Server {
 public:
  Server(const fs::path& folder, const fs::path& work, bool tls) : log_(work / (tls ? "tls.log" : "plain.log")) {
    const fs::path portFile = work / (tls ? "tls.port" : "plain.port");
    std::vector<std::string> args = {"python3", INET_SERVE_PY, folder.string(), portFile.string(), log_.string()};
    if (tls) {
      args.push_back((work / "server.pem").string());
      args.push_back((work / "server.key").string());
    }
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawnp(&pid_, "python3", nullptr, nullptr, argv.data(), environ);
    for (int i = 0; i < 200 && !fs::exists(portFile); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    port_ = std::atoi(ReadAll(portFile).c_str());
  }
  ~Server() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  int port() const { return port_; }
  std::string Log() const { return ReadAll(log_); }

 private:
  pid_t pid_ = 0;
  int port_ = 0;
  fs::path log_;
};

class InternetTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    work_ = new fs::path(fs::temp_directory_path() / ("tarvo-inet-" + std::to_string(getpid())));
    fs::create_directories(*work_ / "www" / "UpDate-V10.1");
    std::string body;
    for (int i = 0; i < 200000; ++i) body += static_cast<char>((i * 7919) & 0xFF);
    std::ofstream(*work_ / "www" / "UpDate-V10.1" / "file.bin", std::ios::binary) << body;
    ASSERT_EQ(std::system(("sh " INET_MAKE_AUTHORITY " '" + work_->string() + "'").c_str()), 0);
    plain_ = new Server(*work_ / "www", *work_, false);
    tls_ = new Server(*work_ / "www", *work_, true);
  }
  static void TearDownTestSuite() {
    delete plain_;
    delete tls_;
    fs::remove_all(*work_);
    delete work_;
  }
  void TearDown() override { PlatformInternetTrustFile(nullptr); }

  // The bytes of a URL read in pieces, with its status and length; false when it did not open.
  static bool Fetch(const std::string& url, DWORD* status, std::string* bytes, DWORD* error = nullptr) {
    HINTERNET session = InternetOpenA("TarvoCAD UpDate", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
    EXPECT_NE(session, nullptr);
    HINTERNET file = InternetOpenUrlA(session, url.c_str(), nullptr, 0,
                                      INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_NO_AUTH, 0);
    if (!file) {
      if (error) *error = GetLastError();
      InternetCloseHandle(session);
      return false;
    }
    DWORD size = sizeof *status;
    EXPECT_TRUE(HttpQueryInfoA(file, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, status, &size, nullptr));
    DWORD length = 0;
    size = sizeof length;
    const bool hasLength =
        HttpQueryInfoA(file, HTTP_QUERY_CONTENT_LENGTH | HTTP_QUERY_FLAG_NUMBER, &length, &size, nullptr);
    char buffer[7000];
    DWORD read = 0;
    bytes->clear();
    while (InternetReadFile(file, buffer, sizeof buffer, &read) && read) bytes->append(buffer, read);
    if (hasLength) {
      EXPECT_EQ(length, bytes->size());
    }
    EXPECT_TRUE(InternetCloseHandle(file));
    EXPECT_TRUE(InternetCloseHandle(session));
    return true;
  }
  static std::string Base(const Server* s, bool tls, const char* host = "127.0.0.1") {
    return std::string(tls ? "https://" : "http://") + host + ":" + std::to_string(s->port()) + "/UpDate-V10.1/";
  }
  static fs::path* work_;
  static Server* plain_;
  static Server* tls_;
};

fs::path* InternetTest::work_;
Server* InternetTest::plain_;
Server* InternetTest::tls_;

TEST_F(InternetTest, AFileComesWholeOverHttpAndOverVerifiedHttps) {
  const std::string expected = ReadAll(*work_ / "www" / "UpDate-V10.1" / "file.bin");
  PlatformInternetTrustFile((*work_ / "ca.pem").c_str());
  for (bool tls : {false, true}) {
    DWORD status = 0;
    std::string bytes;
    ASSERT_TRUE(Fetch(Base(tls ? tls_ : plain_, tls) + "file.bin", &status, &bytes)) << tls;
    EXPECT_EQ(status, 200u) << tls;
    EXPECT_TRUE(bytes == expected) << tls << " " << bytes.size();
  }
  DWORD status = 0;
  std::string bytes;
  ASSERT_TRUE(Fetch(Base(plain_, false) + "missing.bin", &status, &bytes));
  EXPECT_EQ(status, 404u);
}

TEST_F(InternetTest, AServerThatDoesNotVerifyGetsNoRequest) {
  const struct {
    const char* trust;
    const char* host;
    DWORD error;
  } cases[] = {
      {nullptr, "127.0.0.1", ERROR_INTERNET_INVALID_CA},         // the test authority not trusted
      {"other.pem", "127.0.0.1", ERROR_INTERNET_INVALID_CA},     // another authority trusted
      {"ca.pem", "localhost", ERROR_INTERNET_SEC_CERT_CN_INVALID},  // the certificate names another host
  };
  const std::string before = tls_->Log();
  for (const auto& c : cases) {
    PlatformInternetTrustFile(c.trust ? (*work_ / c.trust).c_str() : nullptr);
    DWORD status = 0, error = 0;
    std::string bytes;
    EXPECT_FALSE(Fetch(Base(tls_, true, c.host) + "file.bin", &status, &bytes, &error)) << c.host;
    EXPECT_EQ(error, c.error) << (c.trust ? c.trust : "none") << " " << c.host;
  }
  EXPECT_EQ(tls_->Log(), before);
}

TEST_F(InternetTest, BadHandlesAndUrlsAreRefused) {
  HINTERNET session = InternetOpenA("TarvoCAD UpDate", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
  for (const char* url : {"ftp://127.0.0.1/x", "http://", "http://127.0.0.1:99999/x", "http://127.0.0.1/a b"}) {
    EXPECT_EQ(InternetOpenUrlA(session, url, nullptr, 0, 0, 0), nullptr) << url;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INTERNET_INVALID_URL)) << url;
  }
  DWORD read = 0;
  char byte;
  EXPECT_FALSE(InternetReadFile(session, &byte, 1, &read));  // a session is no file
  EXPECT_TRUE(InternetCloseHandle(session));
  EXPECT_FALSE(InternetCloseHandle(session));
}

}  // namespace
