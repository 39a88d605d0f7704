// User codes as PBKDF2-HMAC-SHA256 hashes with a random salt per user, in the entry
// "pbkdf2-sha256:<iterations>:<salt hex>:<hash hex>"; the count in the entry is the one
// it is checked with, whatever the program now makes new entries with. The compare takes the same time
// whatever the bytes, so that the time of a refusal tells nothing of the code.
#include "user_codes.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "win32.h"

namespace volmark {
namespace {

constexpr char kSection[] = "Codes";
constexpr char kScheme[] = "pbkdf2-sha256";
constexpr int kFewestRounds = 1000;
constexpr int kMostRounds = 10000000;
constexpr int kSaltSize = 16;
constexpr int kHashSize = 32;

std::string Hex(const unsigned char* bytes, int size) {
  std::string out;
  char two[3];
  for (int i = 0; i < size; ++i) {
    std::snprintf(two, sizeof two, "%02x", bytes[i]);
    out += two;
  }
  return out;
}

bool FromHex(const char* text, unsigned char* out, int size) {
  if (static_cast<int>(std::strlen(text)) != size * 2) return false;
  for (int i = 0; i < size; ++i) {
    unsigned value = 0;
    if (std::sscanf(text + 2 * i, "%2x", &value) != 1) return false;
    out[i] = static_cast<unsigned char>(value);
  }
  return true;
}

bool Derive(const char* code, const unsigned char* salt, int iterations, unsigned char* hash) {
  return PKCS5_PBKDF2_HMAC(code, static_cast<int>(std::strlen(code)), salt, kSaltSize, iterations,
                           EVP_sha256(), kHashSize, hash) == 1;
}

// A fresh salt and the hash of the code under it, written as the user's entry.
bool EntryWrite(const char* listPath, const char* userName, const char* code, int rounds) {
  unsigned char salt[kSaltSize], hash[kHashSize];
  if (RAND_bytes(salt, kSaltSize) != 1 || !Derive(code, salt, rounds, hash)) return false;
  char made[256];
  std::snprintf(made, sizeof made, "%s:%d:%s:%s", kScheme, rounds, Hex(salt, kSaltSize).c_str(),
                Hex(hash, kHashSize).c_str());
  return WritePrivateProfileStringA(kSection, userName, made, listPath) != 0;
}

}  // namespace

int UserCodeWorkFactorOf(int setting) {
  return setting >= kFewestRounds && setting <= kMostRounds ? setting : kUserCodeWorkFactor;
}

UserCodeResult UserCodeCheck(const char* listPath, const char* userName, const char* code, int workFactor) {
  if (!code || !code[0]) return UserCodeResult::Empty;
  const int rounds = UserCodeWorkFactorOf(workFactor);
  char entry[256] = {};
  GetPrivateProfileStringA(kSection, userName, "", entry, sizeof entry, listPath);
  if (!entry[0])
    return EntryWrite(listPath, userName, code, rounds) ? UserCodeResult::Registered : UserCodeResult::NotWritten;
  // A damaged entry matches no code: the list's keeper has to mend it.
  char scheme[32] = {}, saltHex[2 * kSaltSize + 1] = {}, hashHex[2 * kHashSize + 1] = {};
  int iterations = 0;
  if (std::sscanf(entry, "%31[^:]:%d:%32[0-9a-f]:%64[0-9a-f]", scheme, &iterations, saltHex, hashHex) != 4 ||
      std::strcmp(scheme, kScheme) != 0 || iterations < kFewestRounds || iterations > kMostRounds)
    return UserCodeResult::Wrong;
  unsigned char salt[kSaltSize], stored[kHashSize], hash[kHashSize];
  if (!FromHex(saltHex, salt, kSaltSize) || !FromHex(hashHex, stored, kHashSize) ||
      !Derive(code, salt, iterations, hash))
    return UserCodeResult::Wrong;
  if (CRYPTO_memcmp(hash, stored, kHashSize) != 0) return UserCodeResult::Wrong;
  // The code is known good only now: the stronger entry is made from it. A list that
  // cannot be written keeps the old entry, which still checks, and the login goes on.
  if (iterations < rounds) EntryWrite(listPath, userName, code, rounds);
  return UserCodeResult::Accepted;
}

uint8_t RightsLevelOf(const char* code, const char* letters) {
  static const uint8_t kLevels[4] = {4, 3, 1, 0};
  if (!code || !code[0] || !letters) return 4;
  for (int i = 0; i < 4 && letters[i]; ++i)
    if (code[0] == letters[i]) return kLevels[i];
  return 4;
}

}  // namespace volmark
