/*
 * Encrypts short texts with AES-256-GCM through OpenSSL's EVP interface and opens them again.
 * Sealing packs nonce, ciphertext and tag into one base64 text behind a version prefix, and
 * opening cuts the same layout apart, so both must agree on sizes and order. Sealing reports
 * failure by throwing, opening by an empty optional. The base64 encoder also serves the rest of
 * platform/net, and nothing is kept between calls.
 */
#include "Secret.h"

#include "Curl.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <stdexcept>

namespace net {

namespace {

// The prefix and the two sizes below define the stored layout; changing one of them makes values
// already stored unreadable.
constexpr std::string_view Version = "v1:";
constexpr int NonceSize = 12;
constexpr int TagSize = 16;

struct CipherDeleter {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using Cipher = std::unique_ptr<EVP_CIPHER_CTX, CipherDeleter>;

const unsigned char* bytes(std::string_view s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

std::string encode64(const std::string& data) {
    // Four characters for every three bytes begun: 5 bytes give 8. The terminating zero that
    // EVP_EncodeBlock adds falls on the string's own terminator.
    std::string out(4 * ((data.size() + 2) / 3), '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes(data),
                                  static_cast<int>(data.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

// Strict base64 (no blanks, padded); empty when the text is not that.
std::optional<std::string> decode64(std::string_view text) {
    if (text.empty() || text.size() % 4 != 0)
        return std::nullopt;
    // EVP_DecodeBlock itself tolerates blanks around the text, so the characters are checked
    // beforehand.
    for (const char c : text)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/' || c == '='))
            return std::nullopt;
    std::string out(text.size() / 4 * 3, '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes(text),
                                  static_cast<int>(text.size()));
    if (n < 0)
        return std::nullopt;
    // For "TQ==" n is 3, and the two padding signs bring the size down to 1.
    size_t size = static_cast<size_t>(n);
    // EVP_DecodeBlock counts the padding as zero bytes.
    for (size_t i = text.size(); i > 0 && text[i - 1] == '='; --i)
        --size;
    out.resize(size);
    return out;
}

} // namespace

std::string detail::base64(std::string_view data) {
    return encode64(std::string(data));
}

std::optional<std::string> secretKeyFromBase64(std::string_view text) {
    auto key = decode64(text);
    // The length is tested after decoding: a valid key is 44 characters of text and 32 bytes here.
    if (!key || key->size() != SecretKeySize)
        return std::nullopt;
    return key;
}

// Because of the random nonce, sealing the same text twice gives different results; stored values
// can be compared only after opening them.
std::string sealSecret(std::string_view plain, std::string_view key) {
    if (key.size() != SecretKeySize)
        throw std::invalid_argument("the secret key must have 32 bytes");
    std::string nonce(NonceSize, '\0');
    // GCM loses its protection if a nonce repeats under the same key, so without random bytes
    // nothing is sealed.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(nonce.data()), NonceSize) != 1)
        throw std::runtime_error("no random bytes for the nonce");
    Cipher ctx(EVP_CIPHER_CTX_new());
    // GCM output is as long as its input; the extra 16 bytes are spare room, cut off below.
    std::string cipher(plain.size() + 16, '\0');
    int len = 0, total = 0;
    // The order matters: first the cipher, then the nonce length, and only then the key and nonce
    // that rely on both.
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, NonceSize, nullptr) != 1 ||
        EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, bytes(key), bytes(nonce)) != 1 ||
        EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(cipher.data()), &len, bytes(plain),
                          static_cast<int>(plain.size())) != 1)
        throw std::runtime_error("the secret could not be encrypted");
    total = len;
    if (EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(cipher.data()) + total, &len) != 1)
        throw std::runtime_error("the secret could not be encrypted");
    total += len;
    cipher.resize(static_cast<size_t>(total));
    std::string tag(TagSize, '\0');
    // The tag exists only once EVP_EncryptFinal_ex has succeeded.
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, TagSize, tag.data()) != 1)
        throw std::runtime_error("the secret could not be encrypted");
    // A 10-byte text gives 12 + 10 + 16 = 38 bytes, hence 52 base64 characters and 55 with the
    // prefix.
    return std::string(Version) + encode64(nonce + cipher + tag);
}

std::optional<std::string> openSecret(std::string_view stored, std::string_view key) {
    // A key of the wrong size gives an empty result here, not an exception as in sealSecret.
    if (key.size() != SecretKeySize || !stored.starts_with(Version))
        return std::nullopt;
    const auto raw = decode64(stored.substr(Version.size()));
    // Below 28 bytes the substr arithmetic that follows would underflow.
    if (!raw || raw->size() < static_cast<size_t>(NonceSize + TagSize))
        return std::nullopt;
    // The views point into raw, which must outlive them.
    const std::string_view all(*raw);
    const std::string_view nonce = all.substr(0, NonceSize);
    const std::string_view cipher = all.substr(NonceSize, all.size() - NonceSize - TagSize);
    std::string tag(all.substr(all.size() - TagSize));
    Cipher ctx(EVP_CIPHER_CTX_new());
    std::string plain(cipher.size() + 16, '\0');
    int len = 0;
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, NonceSize, nullptr) != 1 ||
        EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, bytes(key), bytes(nonce)) != 1 ||
        EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &len, bytes(cipher),
                          static_cast<int>(cipher.size())) != 1)
        return std::nullopt;
    int total = len;
    // The tag must be set before the final call, which checks it. Until that succeeds the
    // decrypted bytes are unverified, so on failure they are dropped and not returned.
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, TagSize, tag.data()) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()) + total, &len) != 1)
        return std::nullopt;
    total += len;
    plain.resize(static_cast<size_t>(total));
    return plain;
}

} // namespace net
