/*
 * Downloads one image over HTTP or HTTPS with libcurl and follows redirects in its own loop, so
 * that every hop is checked. Each hop resolves a name through the filtering resolver and pins the
 * results, so libcurl connects only to those addresses. The socket callback checks the real
 * address once more. The header callback gathers a few headers and calls on_head_complete, which
 * either ends the transfer with a code or writes the reply head "mime\nfinal-url\n" into the
 * buffer. The body callback then appends the image with a size cap. A single deadline is shared by
 * all hops.
 */
#include "media_access/fetch_image.h"

#include <curl/curl.h>
#include <netinet/in.h>
#include <sys/mman.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

#include "common/ascii_text.h"

namespace morvenna::media_access {

namespace {

using Clock = std::chrono::steady_clock;

// Larger reads mean fewer callbacks and copies for big images.
constexpr long RECEIVE_BUFFER_BYTES = 512L * 1024;

struct CurlDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct SlistDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using CurlPtr = std::unique_ptr<CURL, CurlDeleter>;
using SlistPtr = std::unique_ptr<curl_slist, SlistDeleter>;

void ensure_curl_initialised() {
    static std::once_flag once;
    // curl_global_init must run once before any easy handle is made; call_once keeps this single
    // even when several threads download at once.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string_view trim(std::string_view text) {
    const auto is_space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
    while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
    return text;
}

bool is_followed_status(long status) {
    // Only these codes lead to the next hop; 300 and 304 are refused as redirects in fetch_image.
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// One request of the redirect chain.
struct Hop {
    // Set while the reply comes in.
    long status = 0;
    bool head_complete = false;
    // Any other header is dropped, and a repeated name keeps its first value.
    std::vector<std::pair<std::string, std::string>> headers;  // lower-case names, first of each
    std::optional<std::string> stop_code;  // a decision taken in a callback
    // Returning 0 from a callback makes libcurl end the transfer with an error; these flags let
    // run_hop know that the stop was a decision and not a network failure.
    bool stopped_for_redirect = false;
    bool blocked_socket = false;
    std::string final_url;
    Bytes out;
    std::uint64_t body_bytes = 0;
    const FetchOptions* options = nullptr;

    [[nodiscard]] const std::string* header(std::string_view name) const {
        for (const auto& [key, value] : headers) {
            if (key == name) return &value;
        }
        return nullptr;
    }
};

// A large body is written into fresh memory page by page; huge pages cut the
// number of page faults by a factor of 512. Only whole 2 MiB pages inside
// the buffer are advised.
void advise_huge_pages(Bytes& buffer) {
    constexpr std::uintptr_t HUGE_PAGE = 2U << 20;
    // Buffers under 8 MiB are skipped. For a larger buffer, `first` rounds the start up and `last`
    // rounds the end down to 2 MiB boundaries, so only pages that lie wholly inside the allocation
    // are advised.
    if (buffer.capacity() < 4 * HUGE_PAGE) return;
    const auto begin = reinterpret_cast<std::uintptr_t>(buffer.data());  // NOLINT: address arithmetic
    const std::uintptr_t first = (begin + HUGE_PAGE - 1) & ~(HUGE_PAGE - 1);
    const std::uintptr_t last = (begin + buffer.capacity()) & ~(HUGE_PAGE - 1);
    if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);  // NOLINT
}

// Decides at the end of the reply head: a redirect to follow or refuse, a
// status or type that ends the download, or the head of our reply.
bool on_head_complete(Hop& hop) {
    if (hop.status >= 300 && hop.status <= 399) {
        hop.stopped_for_redirect = true;
        // The redirect is not read further; run_hop checks stopped_for_redirect before the
        // transfer's error code.
        return false;
    }
    if (hop.status < 200 || hop.status > 299) {
        // A 404 reply becomes the code "http:404".
        hop.stop_code = std::string(HTTP_PREFIX) + std::to_string(hop.status);
        return false;
    }
    std::optional<std::string> type;
    // A content type with control or non-ASCII bytes is treated as missing, which
    // classify_content_type reports as not-image.
    if (const auto* value = hop.header("content-type"); value != nullptr && is_visible_ascii(*value)) {
        type = *value;
    }
    auto mime = classify_content_type(type);
    if (!mime) {
        hop.stop_code = mime.error().message;
        return false;
    }
    std::optional<std::uint64_t> declared;
    // Content-Length is trusted only without Transfer-Encoding, since a chunked body's length is
    // not the declared one.
    if (const auto* length = hop.header("content-length"); length != nullptr && hop.header("transfer-encoding") == nullptr) {
        const std::string_view digits = trim(*length);
        if (!digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            // More than 12 digits is at least 10^12, far above the cap, so stoull never overflows;
            // "104857601" is refused as too big, and "104857600" is accepted.
            declared = digits.size() > 12 ? MAX_IMAGE_BYTES + 1 : std::stoull(std::string(digits));
        }
    }
    if (declared && *declared > MAX_IMAGE_BYTES) {
        hop.stop_code = TOO_BIG;
        return false;
    }
    const std::string head = format_reply_head(*mime, hop.final_url);
    // The reserve comes before the advice because it allocates the buffer that is advised; assign
    // then keeps that capacity for the body appends.
    hop.out.reserve(head.size() + static_cast<std::size_t>(declared.value_or(0)));
    advise_huge_pages(hop.out);
    hop.out.assign(head.begin(), head.end());
    return true;
}

size_t on_header(char* data, size_t size, size_t count, void* user) {
    auto& hop = *static_cast<Hop*>(user);
    const size_t length = size * count;
    std::string_view line(data, length);
    if (line.rfind("HTTP/", 0) == 0) {
        // A new status line: an interim (1xx) reply may have come before.
        hop.headers.clear();
        const auto space = line.find(' ');
        // The three characters after the first space are the code: "HTTP/1.1 200 OK" and "HTTP/2
        // 301" give 200 and 301. A line with no space gives status 0, which fails later as
        // "http:0".
        hop.status = space == std::string_view::npos ? 0 : std::strtol(std::string(line.substr(space + 1, 3)).c_str(), nullptr, 10);
        return length;
    }
    const std::string_view content = trim(line);
    if (content.empty()) {
        // A blank line after a 1xx head only ends that interim reply; the real status line follows
        // and clears the headers again.
        if (hop.status >= 100 && hop.status <= 199) return length;  // wait for the final reply
        hop.head_complete = true;
        // Returning 0 instead of the line length aborts the transfer.
        return on_head_complete(hop) ? length : 0;
    }
    const auto colon = content.find(':');
    if (colon != std::string_view::npos) {
        // Only the first of the few headers the download reads is kept, so a
        // server sending endless headers cannot grow this list.
        std::string name = ascii_lower(trim(content.substr(0, colon)));
        const bool wanted = name == "content-type" || name == "content-length" || name == "transfer-encoding" ||
                            name == "location";
        if (wanted && hop.header(name) == nullptr) {
            hop.headers.emplace_back(std::move(name), std::string(trim(content.substr(colon + 1))));
        }
    }
    return length;
}

size_t on_body(char* data, size_t size, size_t count, void* user) {
    auto& hop = *static_cast<Hop*>(user);
    const size_t length = size * count;
    // Body bytes that arrive before a complete head, or after a stop, abort the transfer.
    if (hop.stop_code || !hop.head_complete) return 0;
    // The cap counts body bytes only, not the reply head, so a body of exactly MAX_IMAGE_BYTES is
    // accepted.
    if (hop.body_bytes + length > MAX_IMAGE_BYTES) {
        hop.stop_code = TOO_BIG;
        return 0;
    }
    hop.out.insert(hop.out.end(), reinterpret_cast<const std::uint8_t*>(data),  // NOLINT: byte view of the chunk
                   reinterpret_cast<const std::uint8_t*>(data) + length);        // NOLINT
    hop.body_bytes += length;
    return length;
}

// The last check, on the address a socket is really opened for.
curl_socket_t on_open_socket(void* user, curlsocktype purpose, curl_sockaddr* address) {
    auto& hop = *static_cast<Hop*>(user);
    IpAddress ip;
    if (address->family == AF_INET) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(&address->addr);  // NOLINT: sockaddr family cast
        const auto* b = reinterpret_cast<const std::uint8_t*>(&in->sin_addr);   // NOLINT
        ip = IpAddress::v4(b[0], b[1], b[2], b[3]);
    } else if (address->family == AF_INET6) {
        const auto* in6 = reinterpret_cast<const sockaddr_in6*>(&address->addr);  // NOLINT
        std::array<std::uint8_t, 16> bytes{};
        std::memcpy(bytes.data(), &in6->sin6_addr, 16);
        ip = IpAddress::v6(bytes);
    } else {
        // A socket family other than IPv4 or IPv6 cannot be judged, so it is refused like a
        // blocked address.
        hop.blocked_socket = true;
        return CURL_SOCKET_BAD;
    }
    if (is_blocked_address(ip)) {
        hop.blocked_socket = true;
        return CURL_SOCKET_BAD;
    }
    // The callback runs only for addresses that passed the check, just before the socket is made.
    if (hop.options->on_connect) hop.options->on_connect(ip);
    (void)purpose;
    // SOCK_CLOEXEC keeps the socket from leaking into child processes the program may start.
    return ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
}

struct HopOutcome {
    enum class Kind { Reply, Redirect, Failed } kind = Kind::Failed;
    Bytes reply;
    long status = 0;
    std::optional<std::string> location;  // raw header value
    std::string error;
};

HopOutcome failed(std::string code) {
    HopOutcome outcome;
    outcome.error = std::move(code);
    return outcome;
}

long remaining_ms(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // At least 1 ms is returned, because a timeout of 0 turns libcurl's timeout off.
    return static_cast<long>(std::max<std::int64_t>(left, 1));
}

HopOutcome run_hop(const url::Url& target, Clock::time_point deadline, const FetchOptions& options) {
    if (Clock::now() >= deadline) return failed(TIMEOUT);
    const std::string host = target.hostname();
    // With no explicit or scheme default port, 443 is used for https and 80 otherwise.
    const std::uint16_t port = target.port_or_default().value_or(target.scheme == "https" ? 443 : 80);

    SlistPtr pinned;
    if (target.host && target.host->kind == url::HostKind::Domain) {
        auto addresses = resolve_filtered(options.resolver, host, deadline);
        if (!addresses) return failed(addresses.error().message);
        std::string entry = host + ":" + std::to_string(port) + ":";
        for (std::size_t i = 0; i < addresses->size(); ++i) {
            if (i > 0) entry += ',';
            entry += (*addresses)[i].text();
        }
        pinned.reset(curl_slist_append(nullptr, entry.c_str()));
        if (!pinned) return failed(std::string(NET_PREFIX) + "out of memory");
    }

    ensure_curl_initialised();
    CurlPtr curl(curl_easy_init());
    if (!curl) return failed(std::string(NET_PREFIX) + "failed to create the HTTP client");

    Hop hop;
    hop.options = &options;
    hop.final_url = target.href();
    char error_text[CURL_ERROR_SIZE] = {};
    const std::string request_url = target.href_without_fragment();
    CURL* h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, request_url.c_str());
    // The path is sent as parsed, without libcurl collapsing dot segments.
    curl_easy_setopt(h, CURLOPT_PATH_AS_IS, 1L);
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    // libcurl must not follow redirects, because fetch_image checks each target before the next
    // hop.
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    // A proxy would resolve the name itself and bypass the address checks.
    curl_easy_setopt(h, CURLOPT_PROXY, "");
    curl_easy_setopt(h, CURLOPT_NOPROXY, "*");
    // Content decoding is off, so the size cap counts the bytes received and a small compressed
    // body cannot grow past it.
    curl_easy_setopt(h, CURLOPT_HTTP_CONTENT_DECODING, 0L);
    curl_easy_setopt(h, CURLOPT_USERAGENT, USER_AGENT);
    // NOSIGNAL lets the handle run on worker threads without libcurl using signals for its
    // timeouts.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, remaining_ms(deadline));
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, error_text);
    curl_easy_setopt(h, CURLOPT_BUFFERSIZE, RECEIVE_BUFFER_BYTES);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, on_header);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &hop);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, on_body);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &hop);
    curl_easy_setopt(h, CURLOPT_OPENSOCKETFUNCTION, on_open_socket);
    curl_easy_setopt(h, CURLOPT_OPENSOCKETDATA, &hop);
    if (pinned) curl_easy_setopt(h, CURLOPT_RESOLVE, pinned.get());

    const CURLcode result = curl_easy_perform(h);

    // This check comes first because the callback's deliberate abort leaves `result` as a write
    // error.
    if (hop.stopped_for_redirect) {
        HopOutcome outcome;
        outcome.kind = HopOutcome::Kind::Redirect;
        outcome.status = hop.status;
        if (const auto* location = hop.header("location")) outcome.location = *location;
        return outcome;
    }
    if (hop.stop_code) return failed(*hop.stop_code);
    if (result == CURLE_OPERATION_TIMEDOUT) return failed(TIMEOUT);
    // A refused socket shows up as a connect failure, so it is reported as blocked rather than as
    // a network error.
    if (hop.blocked_socket && result != CURLE_OK) return failed(BLOCKED);
    if (result != CURLE_OK) {
        std::string text = error_text[0] != '\0' ? error_text : curl_easy_strerror(result);
        return failed(std::string(NET_PREFIX) + text);
    }
    if (!hop.head_complete) {
        // A reply without a blank line after its head; the body is empty.
        hop.status = 0;
        return failed(std::string(NET_PREFIX) + "incomplete reply");
    }
    HopOutcome outcome;
    outcome.kind = HopOutcome::Kind::Reply;
    outcome.reply = std::move(hop.out);
    return outcome;
}

}  // namespace

Result<url::Url> parse_http_url(std::string_view text) {
    // Surrounding white space is trimmed; a URL without a host or with a scheme other than http or
    // https gives the code "scheme".
    auto parsed = url::parse(url::trim_white_space(text));
    if (!parsed || (parsed->scheme != "http" && parsed->scheme != "https") || !parsed->host) {
        return make_error(SCHEME);
    }
    return std::move(*parsed);
}

Result<std::string> classify_content_type(const std::optional<std::string>& value) {
    if (!value) return make_error(NOT_IMAGE);
    // Parameters and case are dropped: "Image/PNG; q=1" becomes "image/png".
    const std::string mime = ascii_lower(trim(std::string_view(*value).substr(0, value->find(';'))));
    if (mime == "text/html" || mime == "application/xhtml+xml") return make_error(HTML);
    if (mime.rfind("image/", 0) == 0) return mime;
    return make_error(NOT_IMAGE);
}

Status redirect_policy(const url::Url& next, std::size_t visited) {
    // `visited` counts the URLs already fetched, starting at 1, so at most five redirects are
    // followed and six URLs visited in all.
    if (visited >= static_cast<std::size_t>(MAX_VISITED_URLS)) return make_error(REDIRECTS);
    if (next.scheme != "http" && next.scheme != "https") return make_error(SCHEME);
    if (is_blocked_host(next)) return make_error(BLOCKED);
    return Ok{};
}

std::string format_reply_head(std::string_view mime, std::string_view final_url) {
    std::string head;
    // The mime type, a newline, the final URL and a newline make up the head, so its size is their
    // lengths plus 2.
    head.reserve(mime.size() + final_url.size() + 2);
    head.append(mime);
    head.push_back('\n');
    head.append(final_url);
    head.push_back('\n');
    return head;
}

Result<Bytes> fetch_image(std::string_view url_text, const FetchOptions& options) {
    // One deadline covers the whole redirect chain, not each hop.
    const auto deadline = Clock::now() + options.timeout;
    auto first = parse_http_url(url_text);
    if (!first) return first.error();
    // Only IP-literal hosts can be refused here; names are judged after they are resolved in
    // run_hop.
    if (is_blocked_host(*first)) return make_error(BLOCKED);

    url::Url current = std::move(*first);
    std::size_t visited = 1;
    for (;;) {
        HopOutcome outcome = run_hop(current, deadline, options);
        if (outcome.kind == HopOutcome::Kind::Failed) return make_error(outcome.error);
        if (outcome.kind == HopOutcome::Kind::Reply) return std::move(outcome.reply);

        std::optional<url::Url> next;
        // A Location header with bytes outside visible ASCII is treated as absent, and a relative
        // one is resolved against the current URL.
        if (outcome.location && is_visible_ascii(*outcome.location)) {
            next = url::parse(*outcome.location, &current);
        }
        if (!is_followed_status(outcome.status) || !next) {
            // A redirect we do not follow: refused, by its target's scheme.
            if (!next || next->scheme == "http" || next->scheme == "https") return make_error(REDIRECTS);
            return make_error(SCHEME);
        }
        if (auto allowed = redirect_policy(*next, visited); !allowed) return allowed.error();
        ++visited;
        current = std::move(*next);
    }
}

}  // namespace morvenna::media_access
