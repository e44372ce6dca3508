#pragma once
// The one result of an operation that can fail for a reason a person can read: a value, or the
// error that says why there is none. The shape of C++23's std::expected, which the compilers we
// build with (g++ 12 and clang 14 in C++20 mode) do not all offer.
#include <string>
#include <utility>
#include <variant>

namespace nivora {

struct Error {
    std::string text;
};

// What `fail` returns: converts to any Expected.
struct Unexpected {
    Error error;
};

inline Unexpected fail(std::string text) {
    return Unexpected{Error{std::move(text)}};
}

template <class T = void>
class [[nodiscard]] Expected {
  public:
    Expected(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Expected(Unexpected failure) : state_(std::in_place_index<1>, std::move(failure.error)) {}

    bool has_value() const { return state_.index() == 0; }
    explicit operator bool() const { return has_value(); }

    T& value() & { return std::get<0>(state_); }
    const T& value() const& { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T&& operator*() && { return std::move(*this).value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    template <class Fallback>
    T value_or(Fallback&& fallback) const& {
        return has_value() ? value() : static_cast<T>(std::forward<Fallback>(fallback));
    }

    const Error& error() const { return std::get<1>(state_); }

  private:
    std::variant<T, Error> state_;
};

template <>
class [[nodiscard]] Expected<void> {
  public:
    Expected() = default;
    Expected(Unexpected failure) : error_(std::move(failure.error)), failed_(true) {}

    bool has_value() const { return !failed_; }
    explicit operator bool() const { return has_value(); }
    const Error& error() const { return error_; }

  private:
    Error error_;
    bool failed_ = false;
};

}  // namespace nivora
