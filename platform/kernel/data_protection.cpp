#include "win32_dpapi.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "win32_system.h"

namespace {

constexpr unsigned char kMagic[4] = {'T', 'D', 'P', '1'};
constexpr size_t kKeySize = 32, kIvSize = 12, kTagSize = 16;

std::string KeyFolder() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && *config == '/') return std::string(config) + "/tarvocad";
  const char* home = std::getenv("HOME");
  return home && *home == '/' ? std::string(home) + "/.config/tarvocad" : std::string();
}

bool WholeRead(int fd, unsigned char* out, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = read(fd, out + done, size - done);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// The user's key: read when it is there (a file of this user that no one else may read),
// else made once; a key some other user could read protects nothing and is refused.
bool UserKey(unsigned char key[kKeySize]) {
  const std::string folder = KeyFolder();
  if (folder.empty()) return false;
  const std::string parent = folder.substr(0, folder.rfind('/'));
  mkdir(parent.c_str(), 0700);
  mkdir(folder.c_str(), 0700);
  const std::string path = folder + "/protect.key";
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
      struct stat st {};
      const bool sound = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == getuid() &&
                         (st.st_mode & 077) == 0 && st.st_size == static_cast<off_t>(kKeySize) &&
                         WholeRead(fd, key, kKeySize);
      close(fd);
      return sound;
    }
    if (errno != ENOENT) return false;
    // Made beside its name and linked in place, so that two processes agree on one key.
    const std::string temporary = path + "." + std::to_string(getpid()) + ".tmp";
    const int out = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) return false;
    unsigned char fresh[kKeySize];
    const bool written = RAND_bytes(fresh, kKeySize) == 1 && write(out, fresh, kKeySize) == static_cast<ssize_t>(kKeySize) &&
                         fsync(out) == 0;
    close(out);
    const bool linked = written && link(temporary.c_str(), path.c_str()) == 0;
    unlink(temporary.c_str());
    if (!written) return false;
    if (!linked && errno != EEXIST) return false;
  }
  return false;
}

// What the seal binds besides the key: the user's id and the caller's entropy.
std::vector<unsigned char> Bound(const DATA_BLOB* entropy) {
  const std::string user = "uid:" + std::to_string(getuid()) + ";";
  std::vector<unsigned char> aad(user.begin(), user.end());
  if (entropy && entropy->pbData) aad.insert(aad.end(), entropy->pbData, entropy->pbData + entropy->cbData);
  return aad;
}

BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

BOOL Output(DATA_BLOB* out, const std::vector<unsigned char>& bytes) {
  BYTE* data = static_cast<BYTE*>(LocalAlloc(LMEM_FIXED, bytes.empty() ? 1 : bytes.size()));
  if (!data) return Fail(ERROR_NOT_ENOUGH_MEMORY);
  if (!bytes.empty()) std::memcpy(data, bytes.data(), bytes.size());
  out->pbData = data;
  out->cbData = static_cast<DWORD>(bytes.size());
  return TRUE;
}

// AES-256-GCM one way or the other; false when the tag does not match.
bool Gcm(bool seal, const unsigned char* key, const unsigned char* iv, const std::vector<unsigned char>& aad,
         const unsigned char* in, size_t size, unsigned char* out, unsigned char* tag) {
  EVP_CIPHER_CTX* c = EVP_CIPHER_CTX_new();
  if (!c) return false;
  int n = 0;
  bool ok = (seal ? EVP_EncryptInit_ex(c, EVP_aes_256_gcm(), nullptr, key, iv)
                  : EVP_DecryptInit_ex(c, EVP_aes_256_gcm(), nullptr, key, iv)) == 1;
  ok = ok && (seal ? EVP_EncryptUpdate(c, nullptr, &n, aad.data(), static_cast<int>(aad.size()))
                   : EVP_DecryptUpdate(c, nullptr, &n, aad.data(), static_cast<int>(aad.size()))) == 1;
  if (ok && size > 0)
    ok = (seal ? EVP_EncryptUpdate(c, out, &n, in, static_cast<int>(size))
               : EVP_DecryptUpdate(c, out, &n, in, static_cast<int>(size))) == 1;
  if (ok && !seal) ok = EVP_CIPHER_CTX_ctrl(c, EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSize), tag) == 1;
  ok = ok && (seal ? EVP_EncryptFinal_ex(c, out + size, &n) : EVP_DecryptFinal_ex(c, out + size, &n)) == 1;
  if (ok && seal) ok = EVP_CIPHER_CTX_ctrl(c, EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize), tag) == 1;
  EVP_CIPHER_CTX_free(c);
  return ok;
}

}  // namespace

TARVO_EXPORT BOOL CryptProtectData(DATA_BLOB* pDataIn, LPCWSTR, DATA_BLOB* pOptionalEntropy, void*, void*, DWORD,
                                   DATA_BLOB* pDataOut) {
  if (!pDataIn || !pDataOut || (pDataIn->cbData && !pDataIn->pbData)) return Fail(ERROR_INVALID_PARAMETER);
  unsigned char key[kKeySize];
  if (!UserKey(key)) return Fail(ERROR_ACCESS_DENIED);
  const size_t size = pDataIn->cbData;
  std::vector<unsigned char> blob(sizeof kMagic + kIvSize + kTagSize + size + 16);
  std::memcpy(blob.data(), kMagic, sizeof kMagic);
  unsigned char* iv = blob.data() + sizeof kMagic;
  unsigned char* tag = iv + kIvSize;
  unsigned char* sealed = tag + kTagSize;
  const bool ok = RAND_bytes(iv, kIvSize) == 1 &&
                  Gcm(true, key, iv, Bound(pOptionalEntropy), pDataIn->pbData, size, sealed, tag);
  OPENSSL_cleanse(key, sizeof key);
  if (!ok) return Fail(ERROR_INVALID_DATA);
  blob.resize(sizeof kMagic + kIvSize + kTagSize + size);
  return Output(pDataOut, blob);
}

TARVO_EXPORT BOOL CryptUnprotectData(DATA_BLOB* pDataIn, LPWSTR* ppszDataDescr, DATA_BLOB* pOptionalEntropy, void*,
                                     void*, DWORD, DATA_BLOB* pDataOut) {
  if (ppszDataDescr) *ppszDataDescr = nullptr;
  if (!pDataIn || !pDataOut || !pDataIn->pbData) return Fail(ERROR_INVALID_PARAMETER);
  const size_t head = sizeof kMagic + kIvSize + kTagSize;
  if (pDataIn->cbData < head || std::memcmp(pDataIn->pbData, kMagic, sizeof kMagic) != 0)
    return Fail(ERROR_INVALID_DATA);
  unsigned char key[kKeySize];
  if (!UserKey(key)) return Fail(ERROR_ACCESS_DENIED);
  const unsigned char* iv = pDataIn->pbData + sizeof kMagic;
  unsigned char tag[kTagSize];
  std::memcpy(tag, iv + kIvSize, kTagSize);
  const size_t size = pDataIn->cbData - head;
  std::vector<unsigned char> plain(size + 16);
  const bool ok = Gcm(false, key, iv, Bound(pOptionalEntropy), pDataIn->pbData + head, size, plain.data(), tag);
  OPENSSL_cleanse(key, sizeof key);
  if (!ok) {
    OPENSSL_cleanse(plain.data(), plain.size());
    return Fail(ERROR_INVALID_DATA);
  }
  plain.resize(size);
  const BOOL result = Output(pDataOut, plain);
  OPENSSL_cleanse(plain.data(), plain.size());
  return result;
}
