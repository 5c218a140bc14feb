#pragma once

#include <string>
#include <utility>
#include <variant>

namespace morvenna {

// A failure: `message` is the text the page shows unchanged (Polish, or the
// system's own text where a file operation or a started program failed);
// `detail` is for diagnostics only and never reaches the page.
struct Error {
    std::string message;
    std::string detail;
};

// Value or Error. The error path stays explicit at every call site:
//   auto path = validate_folder(text);
//   if (!path) return path.error();
template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : m_state(std::move(value)) {}         // NOLINT(google-explicit-constructor)
    Result(Error error) : m_state(std::move(error)) {}     // NOLINT(google-explicit-constructor)

    [[nodiscard]] bool has_value() const { return m_state.index() == 0; }
    explicit operator bool() const { return has_value(); }

    T& value() & { return std::get<0>(m_state); }
    const T& value() const& { return std::get<0>(m_state); }
    T&& value() && { return std::get<0>(std::move(m_state)); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    const Error& error() const { return std::get<1>(m_state); }

private:
    std::variant<T, Error> m_state;
};

// Success without a value.
struct Ok {};
using Status = Result<Ok>;

inline Error make_error(std::string message, std::string detail = {}) {
    return Error{std::move(message), std::move(detail)};
}

}  // namespace morvenna
