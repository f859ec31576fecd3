#pragma once

#include <optional>
#include <string>
#include <string_view>

// Secrets kept in the database (a mail password): AES-256-GCM under a
// deployment key, a fresh random nonce per value. The stored form is
// versioned text: "v1:" and base64 of nonce (12 bytes), ciphertext and tag
// (16 bytes).
namespace net {

inline constexpr std::size_t SecretKeySize = 32;

// The key from its configured text: base64 of 32 bytes. Empty when the text
// is not that.
std::optional<std::string> secretKeyFromBase64(std::string_view text);

// The stored form of the text; throws std::invalid_argument for a key of
// another size and std::runtime_error when the cipher fails.
std::string sealSecret(std::string_view plain, std::string_view key);

// The text back; empty when the value is not in the stored form, was sealed
// under another key or was altered.
std::optional<std::string> openSecret(std::string_view stored, std::string_view key);

} // namespace net
