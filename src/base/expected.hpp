#pragma once
// The one result of an operation that can fail for a reason a person can read: a value, or the
// error that says why there is none. The shape of C++23's std::expected, which the compilers we
// build with (g++ 12 and clang 14 in C++20 mode) do not all offer.
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace nivora {

// What kind of failure, for callers that act on it rather than only showing the text.
enum class ErrorKind {
    invalid,      // the input or request is not acceptable
    notFound,     // a file, folder or other named thing is not there
    exists,       // the target is taken
    denied,       // no permission, or a read-only file system
    io,           // reading, writing or another system call failed
    unsupported,  // the system or device cannot do it here
    gpu,          // the graphics device refused a program, buffer or texture
    decode,       // data (a picture, a stored file) could not be read as what it should be
    encode,       // data could not be written out in its format
};

// The kind an errno value stands for.
ErrorKind errorKindOf(int code);

struct Error {
    ErrorKind kind = ErrorKind::invalid;
    int code = 0;      // the errno it comes from; 0 when none
    std::string text;  // whole sentence for the log or the user, the errno's meaning included

    // Puts what was being done in front of the text: "<doing>: <text>".
    void within(std::string_view doing) { text = std::string(doing) + ": " + text; }
    // The cause alone in the system's words ("No space left on device"); the text when no errno.
    std::string reason() const;
};

// What `fail` returns: converts to any Expected.
struct Unexpected {
    Error error;
};

inline Unexpected fail(Error error) {
    return Unexpected{std::move(error)};
}

inline Unexpected fail(ErrorKind kind, std::string text) {
    return fail(Error{kind, 0, std::move(text)});
}

// An input or request refused.
inline Unexpected fail(std::string text) {
    return fail(ErrorKind::invalid, std::move(text));
}

// A failed system call: "<what>: <the errno's meaning>", of the errno's kind.
Unexpected failErrno(int code, const std::string& what);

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
    template <class Fallback>
    T value_or(Fallback&& fallback) && {
        return has_value() ? std::move(value()) : static_cast<T>(std::forward<Fallback>(fallback));
    }

    const Error& error() const& { return std::get<1>(state_); }
    Error&& error() && { return std::get<1>(std::move(state_)); }

    // The same result, a failure saying what was being done: `TRY(make().within("the atlas"))`.
    Expected within(std::string_view doing) && {
        if (!has_value()) std::get<1>(state_).within(doing);
        return std::move(*this);
    }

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
    void value() const {}
    const Error& error() const& { return error_; }
    Error&& error() && { return std::move(error_); }

    Expected within(std::string_view doing) && {
        if (failed_) error_.within(doing);
        return std::move(*this);
    }

  private:
    Error error_;
    bool failed_ = false;
};

}  // namespace nivora

// TRY(expression): the value of an Expected, or a return of its error from the enclosing
// function (which returns an Expected of any type). A GNU statement expression, which g++ and
// clang both take; __extension__ keeps -Wpedantic quiet about it.
#define TRY(expression) NIVORA_TRY_AS(expression, NIVORA_TRY_JOIN(nivoraTried, __COUNTER__))
#define NIVORA_TRY_JOIN(a, b) NIVORA_TRY_JOIN_NOW(a, b)
#define NIVORA_TRY_JOIN_NOW(a, b) a##b
#define NIVORA_TRY_AS(expression, name)                                  \
    __extension__({                                                      \
        auto&& name = (expression);                                      \
        if (!name) return ::nivora::Unexpected{std::move(name).error()}; \
        std::move(name).value();                                         \
    })
