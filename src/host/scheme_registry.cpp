/*
 * Keeps one process-wide map from scheme name to handler behind a mutex. It also builds the
 * plain-text error answers the glue sends when no handler is installed or a handler fails.
 */
#include "host/scheme_registry.h"

#include <map>

#include "app_config.h"
#include <mutex>
#include <string>

namespace morvenna::host {
namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::string, SchemeHandler, std::less<>> handlers;
};

// A function-local static is created on first use, so a handler installed from any start-up hook
// finds the registry ready.
Registry& registry() {
    static Registry instance;
    return instance;
}

}  // namespace

Status install_scheme_handler(std::string_view scheme, SchemeHandler handler) {
    if (!handler) return make_error("Pusta obsługa schematu", std::string(scheme));
    auto& reg = registry();
    std::lock_guard lock(reg.mutex);
    // try_emplace leaves an existing entry untouched on a duplicate name, so the first install
    // stays in force.
    auto [it, inserted] = reg.handlers.try_emplace(std::string(scheme), std::move(handler));
    if (!inserted) return make_error("Schemat ma już obsługę", std::string(scheme));
    return Ok{};
}

std::optional<SchemeHandler> find_scheme_handler(std::string_view scheme) {
    auto& reg = registry();
    std::lock_guard lock(reg.mutex);
    auto it = reg.handlers.find(scheme);
    if (it == reg.handlers.end()) return std::nullopt;
    // The copy is taken under the lock, so the caller runs the handler without holding the mutex.
    return it->second;
}

void clear_scheme_handlers_for_testing() {
    auto& reg = registry();
    std::lock_guard lock(reg.mutex);
    reg.handlers.clear();
}

SchemeResponse plain_error_response(int status, std::string_view message) {
    SchemeResponse response;
    response.status = status;
    // Readable by the page, which otherwise sees only a failed request.
    response.headers.emplace_back("access-control-allow-origin", std::string(config::PAGE_ORIGIN));
    response.headers.emplace_back("content-type", "text/plain; charset=utf-8");
    response.body.assign(message.begin(), message.end());
    return response;
}

SchemeResponse scheme_unavailable_response() {
    return plain_error_response(503, "Usługa jeszcze niedostępna");
}

}  // namespace morvenna::host
