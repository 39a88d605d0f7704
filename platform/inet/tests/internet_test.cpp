// WinINet against a local python3 http.server on 127.0.0.1: a file read whole over HTTP
// and over HTTPS with the test's authority trusted; no request reaches a server whose
// certificate does not verify or does not name the host asked for.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "file_server.h"
#include "win32_inet.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) { return FileServerRead(path); }

class InternetTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    work_ = new fs::path(fs::temp_directory_path() / ("tarvo-inet-" + std::to_string(getpid())));
    fs::create_directories(*work_ / "www" / "UpDate-V10.1");
    std::string body;
    for (int i = 0; i < 200000; ++i) body += static_cast<char>((i * 7919) & 0xFF);
    std::ofstream(*work_ / "www" / "UpDate-V10.1" / "file.bin", std::ios::binary) << body;
    ASSERT_EQ(std::system(("sh " INET_MAKE_AUTHORITY " '" + work_->string() + "'").c_str()), 0);
    plain_ = new FileServer(INET_SERVE_PY, *work_ / "www", *work_, "plain");
    tls_ = new FileServer(INET_SERVE_PY, *work_ / "www", *work_, "tls", (*work_ / "server.pem").string(),
                          (*work_ / "server.key").string());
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
  static std::string Base(const FileServer* s, bool tls, const char* host = "127.0.0.1") {
    return std::string(tls ? "https://" : "http://") + host + ":" + std::to_string(s->port()) + "/UpDate-V10.1/";
  }
  static fs::path* work_;
  static FileServer* plain_;
  static FileServer* tls_;
};

fs::path* InternetTest::work_;
FileServer* InternetTest::plain_;
FileServer* InternetTest::tls_;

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

// A request that fails on the answer keeps the answer's first line for the thread: here a
// proxy that refuses the tunnel to an HTTPS server. A request that opens clears it.
TEST_F(InternetTest, TheLastResponseIsTheAnswerOfTheRequestThatFailed) {
  FileServer proxy(INET_SERVE_PY, *work_ / "www", *work_, "proxy");
  const std::string server = "https=https://127.0.0.1:" + std::to_string(proxy.port());
  HINTERNET session = InternetOpenA("TarvoCAD UpDate", INTERNET_OPEN_TYPE_PROXY, server.c_str(), "<local>", 0);
  ASSERT_NE(session, nullptr);
  EXPECT_EQ(InternetOpenUrlA(session, (Base(tls_, true) + "file.bin").c_str(), nullptr, 0, 0, 0), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INTERNET_CANNOT_CONNECT));
  EXPECT_TRUE(InternetCloseHandle(session));
  DWORD error = 1, size = 4;
  char small[4];
  EXPECT_FALSE(InternetGetLastResponseInfoA(&error, small, &size));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  char text[256];
  const DWORD needed = size;
  size = sizeof text;
  ASSERT_TRUE(InternetGetLastResponseInfoA(&error, text, &size));
  EXPECT_EQ(error, 0u);
  EXPECT_EQ(size + 1, needed);
  EXPECT_EQ(std::string(text).rfind("HTTP/1.0 501 ", 0), 0u) << text;
  DWORD status = 0;
  std::string bytes;
  ASSERT_TRUE(Fetch(Base(plain_, false) + "file.bin", &status, &bytes));
  size = sizeof text;
  ASSERT_TRUE(InternetGetLastResponseInfoA(&error, text, &size));
  EXPECT_EQ(size, 0u);
  EXPECT_STREQ(text, "");
}

}  // namespace
