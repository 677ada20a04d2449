/*
 * Implements the unit cipher with AES-256-XTS from OpenSSL. Two contexts, one for encrypting and
 * one for decrypting, are keyed once at construction and reused for every unit; each part of a
 * unit only sets a new tweak. encrypt and decrypt share one loop, which cuts a unit into parts of
 * kPartSize bytes, builds each part's tweak from the unit number, the part number and the domain,
 * and transforms the bytes in place. Any OpenSSL failure becomes an Error.
 */
#include "xts_cipher.h"

#include <openssl/evp.h>

#include "bytes.h"
#include "xbase/error.h"

namespace xbase {

namespace {

struct ContextFree {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using ContextPtr = std::unique_ptr<EVP_CIPHER_CTX, ContextFree>;

ContextPtr keyedContext(const std::uint8_t* key, bool encrypting) {
  ContextPtr ctx(EVP_CIPHER_CTX_new());
  if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_xts(), nullptr, key, nullptr, encrypting ? 1 : 0) != 1) {
    throw Error(ErrorKind::InvalidArgument, "table key refused by the cipher");
  }
  return ctx;
}

}  // namespace

// The key schedule is done once per direction; each unit only sets its tweak.
// EVP_CIPHER_CTX_free wipes the schedules.
struct XtsCipher::Contexts {
  ContextPtr encrypt;
  ContextPtr decrypt;
};

XtsCipher::XtsCipher(const std::array<std::uint8_t, kKeySize>& key, std::uint8_t domain)
    : contexts_(new Contexts{keyedContext(key.data(), true), keyedContext(key.data(), false)}), domain_(domain) {}

XtsCipher::~XtsCipher() = default;

void XtsCipher::encrypt(std::uint64_t unit, std::uint8_t* data, std::size_t size) const { run(true, unit, data, size); }

void XtsCipher::decrypt(std::uint64_t unit, std::uint8_t* data, std::size_t size) const { run(false, unit, data, size); }

void XtsCipher::run(bool encrypting, std::uint64_t unit, std::uint8_t* data, std::size_t size) const {
  if (size < kMinUnitSize) throw Error(ErrorKind::InvalidArgument, "cipher unit shorter than 16 bytes");
  EVP_CIPHER_CTX* ctx = encrypting ? contexts_->encrypt.get() : contexts_->decrypt.get();
  // Parts of kPartSize; a short tail joins the part before it so that no part
  // falls under the 16-byte minimum.
  const std::size_t parts = size / kPartSize == 0 ? 1 : size / kPartSize;
  for (std::size_t part = 0; part < parts; ++part) {
    const std::size_t begin = part * kPartSize;
    const std::size_t length = part + 1 == parts ? size - begin : kPartSize;
    std::uint8_t tweak[16] = {};
    bytes::putLe64(tweak, unit);
    bytes::putLe32(tweak + 8, static_cast<std::uint32_t>(part));
    tweak[15] = domain_;
    int written = 0;
    // The null cipher and key keep the schedule set at construction and -1 keeps the direction, so
    // only the tweak changes from one part to the next.
    if (EVP_CipherInit_ex(ctx, nullptr, nullptr, nullptr, tweak, -1) != 1 ||
        EVP_CipherUpdate(ctx, data + begin, &written, data + begin, static_cast<int>(length)) != 1 ||
        static_cast<std::size_t>(written) != length) {
      throw Error(ErrorKind::Io, "table cipher failed");
    }
  }
}

}  // namespace xbase
