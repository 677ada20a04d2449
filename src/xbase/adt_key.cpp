/*
 * Derives table keys from a password with PBKDF2-HMAC-SHA256 over the header's salt and iteration
 * count. The 96 derived bytes split into an XTS key and a key for an HMAC-SHA256 of a fixed text,
 * whose result is the password check stored in headers. unlockTable recomputes that check,
 * compares it with the stored one and only then builds the three ciphers, one per domain, all from
 * the same XTS key.
 */
#include "adt_key.h"

#include <algorithm>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include "xbase/error.h"
#include "xts_cipher.h"

namespace xbase {

namespace {

constexpr std::size_t kCheckKeySize = 32;

// The 96 derived bytes: the XTS key, then the key of the password check.
struct DerivedKey {
  std::array<std::uint8_t, XtsCipher::kKeySize> cipher{};
  std::array<std::uint8_t, kCheckKeySize> check{};

  // Copying is deleted so the key bytes live in one object only, which wipes them when destroyed.
  DerivedKey() = default;
  DerivedKey(const DerivedKey&) = delete;
  DerivedKey& operator=(const DerivedKey&) = delete;
  ~DerivedKey() {
    OPENSSL_cleanse(cipher.data(), cipher.size());
    OPENSSL_cleanse(check.data(), check.size());
  }
};

void derive(std::string_view password, const AdtKeyParameters& parameters, DerivedKey& key) {
  // Holds the whole derivation output on the stack; it is wiped on the failure path and the
  // success path alike.
  std::uint8_t out[XtsCipher::kKeySize + kCheckKeySize];
  const int ok = PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), parameters.salt.data(),
                                   static_cast<int>(parameters.salt.size()), static_cast<int>(parameters.iterations),
                                   EVP_sha256(), sizeof out, out);
  if (ok != 1) {
    OPENSSL_cleanse(out, sizeof out);
    throw Error(ErrorKind::Io, "table key derivation failed");
  }
  std::copy(out, out + key.cipher.size(), key.cipher.begin());
  std::copy(out + key.cipher.size(), out + sizeof out, key.check.begin());
  OPENSSL_cleanse(out, sizeof out);
}

// Anything but a full 32-byte HMAC result counts as failure.
PasswordCheck checkValue(const DerivedKey& key) {
  PasswordCheck check{};
  unsigned int length = 0;
  if (HMAC(EVP_sha256(), key.check.data(), static_cast<int>(key.check.size()),
           reinterpret_cast<const unsigned char*>(adt::kCheckText.data()), adt::kCheckText.size(), check.data(),
           &length) == nullptr ||
      length != check.size()) {
    throw Error(ErrorKind::Io, "table password check failed to compute");
  }
  return check;
}

}  // namespace

AdtKeyParameters newKeyParameters(std::uint32_t iterations) {
  AdtKeyParameters parameters;
  if (RAND_bytes(parameters.salt.data(), static_cast<int>(parameters.salt.size())) != 1) {
    throw Error(ErrorKind::Io, "no random bytes for a table salt");
  }
  parameters.iterations = iterations;
  return parameters;
}

PasswordCheck passwordCheck(std::string_view password, const AdtKeyParameters& parameters) {
  DerivedKey key;
  derive(password, parameters, key);
  return checkValue(key);
}

TableCiphers unlockTable(std::string_view password, const AdtKeyParameters& parameters, const PasswordCheck& expected,
                         const std::string& tableName) {
  // An empty password is refused before any derivation is spent on it.
  if (password.empty()) throw Error(ErrorKind::WrongPassword, tableName + ": the table is encrypted; it needs its password");
  DerivedKey key;
  derive(password, parameters, key);
  const PasswordCheck check = checkValue(key);
  // CRYPTO_memcmp takes the same time wherever the bytes differ.
  if (CRYPTO_memcmp(check.data(), expected.data(), check.size()) != 0) {
    throw Error(ErrorKind::WrongPassword, tableName + ": wrong password for the encrypted table");
  }
  TableCiphers ciphers;
  // The three ciphers share the XTS key and differ only in their domain; the derived key is wiped
  // when key leaves scope on return.
  ciphers.records = std::make_unique<XtsCipher>(key.cipher, adt::kDomainRecord);
  ciphers.memos = std::make_unique<XtsCipher>(key.cipher, adt::kDomainMemo);
  ciphers.pages = std::make_unique<XtsCipher>(key.cipher, adt::kDomainPage);
  return ciphers;
}

}  // namespace xbase
