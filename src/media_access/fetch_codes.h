#pragma once

// The error codes of the image download. They are not messages: the page
// turns each into its own Polish text.

#include <cstdint>

namespace morvenna::media_access {

inline constexpr const char* SCHEME = "scheme";
inline constexpr const char* BLOCKED = "blocked";
inline constexpr const char* REDIRECTS = "redirects";
inline constexpr const char* TIMEOUT = "timeout";
inline constexpr const char* HTTP_PREFIX = "http:";
inline constexpr const char* HTML = "html";
inline constexpr const char* NOT_IMAGE = "not-image";
inline constexpr const char* TOO_BIG = "too-big";
inline constexpr const char* NET_PREFIX = "net:";

inline constexpr std::uint64_t MAX_IMAGE_BYTES = 104857600;  // 100 MiB, accepted exactly
inline constexpr int FETCH_TIMEOUT_SECS = 60;
inline constexpr int MAX_VISITED_URLS = 6;
inline constexpr const char* USER_AGENT = "Morvenna";

}  // namespace morvenna::media_access
