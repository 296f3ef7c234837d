#pragma once
// Checked narrowing: the value converted to T, or an internal error when T
// cannot hold it (never an exception). Use in place of gsl::narrow.

#include <orvo_messages/msg_internal_error.h>

#include <limits>
#include <type_traits>
#include <utility>
#include <version>

#if defined(__cpp_lib_source_location)
#include <source_location>
using MSG_SOURCE_LOCATION = std::source_location;
#else
// The caller's file and line where the standard library's <source_location>
// needs a builtin the compiler lacks (libstdc++ 12 with clang 14, the fuzz
// build's compiler); both builtins take the call site as default arguments.
struct MSG_SOURCE_LOCATION {
    static constexpr MSG_SOURCE_LOCATION current(const char* file = __builtin_FILE(),
                                                 unsigned line = __builtin_LINE()) noexcept
    {
        MSG_SOURCE_LOCATION where;
        where.file_ = file;
        where.line_ = line;
        return where;
    }
    constexpr const char* file_name() const noexcept { return file_; }
    constexpr unsigned line() const noexcept { return line_; }

private:
    const char* file_ = "";
    unsigned line_ = 0;
};
#endif

template <class T, class U>
T msg_narrow(U value, const char* module = "NARROW", MSG_SOURCE_LOCATION where = MSG_SOURCE_LOCATION::current())
{
    static_assert(std::is_arithmetic_v<T> && std::is_arithmetic_v<U> && !std::is_same_v<T, bool> &&
                      !std::is_same_v<U, bool>,
                  "msg_narrow converts numbers");
    bool fits;
    if constexpr (std::is_integral_v<T> && std::is_integral_v<U>) {
        fits = std::in_range<T>(value);
    } else {
        // Compare in the widest floating type before converting: an out-of-range
        // conversion to an integer is undefined.
        auto in_limits = []<class To>(auto v) {
            if constexpr (std::is_integral_v<To>)
                return static_cast<long double>(v) >= static_cast<long double>(std::numeric_limits<To>::lowest()) &&
                       static_cast<long double>(v) <= static_cast<long double>(std::numeric_limits<To>::max());
            else
                return true;
        };
        fits = in_limits.template operator()<T>(value);
        if (fits) {
            const T result = static_cast<T>(value);
            fits = in_limits.template operator()<U>(result) && static_cast<U>(result) == value;
        }
    }
    if (!fits)
        MSG_INTERNAL_ERROR::report("narrowing conversion changes the value", module, where.file_name(),
                                   static_cast<int>(where.line()));
    return static_cast<T>(value);
}
