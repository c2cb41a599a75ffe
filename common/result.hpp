#pragma once
// The one result type of fallible core operations: a value, or the reason it could not be had
// (one sentence, UTF-8). Its members are named as std::expected's, so that the project can
// move to that type when it builds as C++23.

#include <string>
#include <utility>
#include <variant>

namespace tw {

// What a failed operation returns in place of its value (std::unexpected's role).
struct Failure {
    std::string message;
};

template <typename T>
class [[nodiscard]] Result {
  public:
    Result(T value) : m_state(std::move(value)) {}
    Result(Failure failure) : m_state(std::move(failure)) {}

    bool has_value() const { return m_state.index() == 0; }
    explicit operator bool() const { return has_value(); }

    T& operator*() { return std::get<0>(m_state); }
    const T& operator*() const { return std::get<0>(m_state); }
    T* operator->() { return &std::get<0>(m_state); }
    const T* operator->() const { return &std::get<0>(m_state); }

    T value_or(T fallback) const& {
        return has_value() ? std::get<0>(m_state) : std::move(fallback);
    }
    T value_or(T fallback) && {
        return has_value() ? std::move(std::get<0>(m_state)) : std::move(fallback);
    }

    // The reason of a failure; empty on success.
    const std::string& error() const {
        static const std::string kNone;
        return has_value() ? kNone : std::get<1>(m_state).message;
    }

  private:
    std::variant<T, Failure> m_state;
};

template <>
class [[nodiscard]] Result<void> {
  public:
    Result() = default;
    Result(Failure failure) : m_failed(true), m_message(std::move(failure.message)) {}

    bool has_value() const { return !m_failed; }
    explicit operator bool() const { return has_value(); }
    // The reason of a failure; empty on success.
    const std::string& error() const { return m_message; }

  private:
    bool m_failed = false;
    std::string m_message;
};

}  // namespace tw
