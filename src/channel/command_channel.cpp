/*
 * Implements the ipc scheme's checks and answers. decide sorts each request into preflight, drop,
 * refuse or route. handle_ipc_request turns that decision into a response, or builds a
 * CommandRequest and hands it to the service route or the own-command route. The key comes from
 * make_run_key, and the origin is worked out from the Origin header and the main-frame URI. The
 * access record is consulted for service commands, for remote requests, and for own commands when
 * they are checked. Every answer passes through answer_response, which adds the CORS headers and
 * the status header the bridge reads.
 */
#include "channel/command_channel.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <array>
#include <cstdio>
#include <memory>

#include "common/ascii_text.h"
#include "channel/url_text.h"

namespace morvenna::channel {

namespace {

using host::HeaderList;
using host::SchemeRequest;
using host::SchemeResponse;

// Compared in constant time so the key cannot be guessed byte by byte.
bool is_run_key(const std::string& expected, const std::string* received) {
    // An empty expected key refuses everything, and a length mismatch refuses before any bytes are
    // compared.
    if (received == nullptr || expected.empty() || received->size() != expected.size()) return false;
    return CRYPTO_memcmp(expected.data(), received->data(), expected.size()) == 0;
}

// The content type without parameters, lower case.
std::string media_type(const HeaderList& headers) {
    const std::string* value = find_header(headers, "content-type");
    if (value == nullptr) return {};
    // Example: "Application/JSON ; charset=utf-8" becomes "application/json"; a value without ';'
    // is trimmed and lowered whole.
    return ascii_lower(trim_blanks(std::string_view(*value).substr(0, value->find(';'))));
}

void add_cors(const ChannelConfig& config, HeaderList& headers) {
    // The allowed origin is always the page's own origin, never the requesting one.
    headers.emplace_back("access-control-allow-origin", config.page_origin());
    headers.emplace_back("access-control-expose-headers", STATUS_HEADER);
}

}  // namespace

// 32 bytes become 64 hex characters. RAND_bytes returns 1 on success; on any other result no key
// is produced and the function throws.
std::string make_run_key() {
    std::array<unsigned char, 32> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        throw std::runtime_error("no random bytes for the run key");
    static constexpr char HEX[] = "0123456789abcdef";
    std::string key;
    for (unsigned char b : bytes) {
        // The high nibble comes first, so byte 0xA7 becomes "a7".
        key.push_back(HEX[b >> 4]);
        key.push_back(HEX[b & 0x0F]);
    }
    return key;
}

bool is_page_url(const ChannelConfig& config, const std::string& url) {
    auto parts = split_url(url);
    // A URL with userinfo is never the page, even when its host is the page host.
    if (!parts || parts->has_userinfo) return false;
    // Compared without regard to case, because the configured scheme and host may have capitals
    // while split_url lowers the URL's own.
    return equals_ascii_nocase(parts->scheme, config.page_scheme) && equals_ascii_nocase(parts->host, config.page_host);
}

RequestOrigin request_origin(const ChannelConfig& config, const SchemeRequest& request) {
    const std::string* origin = find_header(request.headers, "origin");
    const std::string origin_text = origin != nullptr ? *origin : std::string();
    // A request is local only when the Origin header is present and both it and the main-frame URI
    // are the page's. A missing header makes the request remote.
    if (origin != nullptr && is_page_url(config, origin_text) && is_page_url(config, request.main_frame_uri))
        return RequestOrigin::local();
    // The remote URL reported is the Origin header when it is present and foreign. Otherwise it is
    // the main-frame URI: for example when the header is missing, or when the header is the page's
    // but the main frame is not.
    return RequestOrigin::remote(origin != nullptr && !is_page_url(config, origin_text) ? origin_text
                                                                                         : request.main_frame_uri);
}

ChannelDecision decide(const ChannelConfig& config, const SchemeRequest& request) {
    ChannelDecision decision;
    // Decoded before any decision, so even the drop diagnostic can name the command.
    decision.command = decoded_path(request.uri);
    // A preflight carries no key, so it is answered before the key check, and nothing runs for it.
    if (request.method == "OPTIONS") {
        decision.kind = ChannelDecision::Kind::Preflight;
        return decision;
    }
    if (!is_run_key(config.key, find_header(request.headers, KEY_HEADER))) {
        // The key itself is a secret: neither the expected nor the received one is written out.
        decision.kind = ChannelDecision::Kind::Drop;
        decision.diagnostic = "ipc: request for \"" + decision.command + "\" with a wrong or missing key dropped";
        return decision;
    }
    const RequestOrigin origin = request_origin(config, request);
    const CommandKind kind = classify_command(decision.command);
    const AccessAuthority& authority = access_authority();
    // The program's own commands from a local request skip the access check unless
    // check_app_commands is set, and the record built here leaves it false.
    const bool needs_grant =
        kind.is_service || origin.kind == RequestOrigin::Kind::Remote || authority.check_app_commands;
    if (needs_grant && !check_command_access(authority, decision.command, config.window_label,
                                             config.webview_label, origin)) {
        decision.kind = ChannelDecision::Kind::Refuse;
        decision.diagnostic = "ipc: \"" + decision.command + "\" refused for " +
                              (origin.kind == RequestOrigin::Kind::Local ? std::string("the page") : origin.url);
        return decision;
    }
    decision.kind = ChannelDecision::Kind::Route;
    return decision;
}

std::string not_allowed_text(const std::string& command) { return "Command " + command + " not allowed by ACL"; }
std::string not_found_text(const std::string& command) { return "Command " + command + " not found"; }

// Allow-headers must list the key header, or the bridge's POST would fail its preflight; max-age
// lets the answer be cached for 600 seconds.
SchemeResponse preflight_response(const ChannelConfig& config) {
    SchemeResponse response;
    response.status = 204;
    response.headers = {
        {"access-control-allow-origin", config.page_origin()},
        {"access-control-allow-methods", "POST"},
        {"access-control-allow-headers", std::string("content-type, x-file-name, x-fs-path, x-fs-options, ") + KEY_HEADER},
        {"access-control-expose-headers", STATUS_HEADER},
        {"access-control-max-age", "600"},
    };
    return response;
}

SchemeResponse answer_response(const ChannelConfig& config, const dispatch::Answer& answer) {
    SchemeResponse response;
    // The HTTP status is 200 even for an error; the bridge tells success from failure by the
    // status header alone.
    response.status = 200;
    add_cors(config, response.headers);
    using Kind = dispatch::Answer::Kind;
    std::string text;
    switch (answer.kind) {
        case Kind::Json:
            // Compact output. The replace handler puts U+FFFD in place of invalid UTF-8 in strings
            // instead of throwing.
            text = answer.json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            response.headers.emplace_back(STATUS_HEADER, "ok");
            response.headers.emplace_back("content-type", "application/json");
            response.body.assign(text.begin(), text.end());
            break;
        case Kind::Raw:
            response.headers.emplace_back(STATUS_HEADER, "ok");
            response.headers.emplace_back("content-type", "application/octet-stream");
            response.body = answer.raw;
            break;
        case Kind::Error:
            // The error is serialised as JSON, so the bridge's `throw value` throws the parsed
            // error.
            text = nlohmann::json(answer.error).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            response.headers.emplace_back(STATUS_HEADER, "error");
            response.headers.emplace_back("content-type", "application/json");
            response.body.assign(text.begin(), text.end());
            break;
    }
    return response;
}

void handle_ipc_request(const ChannelConfig& config, SchemeRequest request, host::Respond respond,
                        const ChannelRoutes& routes) {
    const ChannelDecision decision = decide(config, request);
    switch (decision.kind) {
        case ChannelDecision::Kind::Preflight:
            respond(preflight_response(config));
            return;
        case ChannelDecision::Kind::Drop: {
            std::fprintf(stderr, "%s\n", decision.diagnostic.c_str());
            // No CORS headers and no body: the page's call fails as a network
            // error, with nothing from the host to read.
            SchemeResponse silent;
            // Bare 403: no CORS headers and no body.
            silent.status = 403;
            respond(std::move(silent));
            return;
        }
        case ChannelDecision::Kind::Refuse:
            std::fprintf(stderr, "%s\n", decision.diagnostic.c_str());
            respond(answer_response(config, dispatch::Answer::failure(not_allowed_text(decision.command))));
            return;
        case ChannelDecision::Kind::Route:
            break;
    }

    dispatch::CommandRequest command;
    command.name = decision.command;
    // For JSON, an empty body becomes a null payload. Any other body is parsed without exceptions,
    // and a parse failure becomes a discarded value. Every other media type passes the raw body
    // bytes as the payload.
    if (media_type(request.headers) == "application/json") {
        if (request.body.empty()) {
            command.payload = nlohmann::json(nullptr);
        } else {
            auto parsed = nlohmann::json::parse(request.body.begin(), request.body.end(), nullptr, false);
            if (parsed.is_discarded()) {
                // Malformed JSON is answered as an error before any route runs.
                respond(answer_response(config, dispatch::Answer::failure(
                                                     "Niepoprawne argumenty polecenia " + decision.command +
                                                     ": to nie jest poprawny JSON.")));
                return;
            }
            command.payload = std::move(parsed);
        }
    } else {
        command.payload = std::move(request.body);
    }
    command.headers = std::move(request.headers);
    // The responder is shared so that command.respond stays copyable, for example when a route
    // moves the request onto a worker, while every copy still calls the one responder.
    auto shared_respond = std::make_shared<host::Respond>(std::move(respond));
    command.respond = [config, shared_respond](dispatch::Answer answer) {
        (*shared_respond)(answer_response(config, answer));
    };

    const CommandKind kind = classify_command(decision.command);
    // An unset route counts as not taken.
    const bool taken = kind.is_service ? (routes.service && routes.service(kind, command))
                                       : (routes.own && routes.own(command));
    // A route that returns false leaves the responder unused, so this not-found answer is the
    // single response.
    if (!taken) (*shared_respond)(answer_response(config, dispatch::Answer::failure(not_found_text(decision.command))));
}

}  // namespace morvenna::channel
