#pragma once
// Shared test support. Every test program links this library and its main():
// before each test every stand-in is reset and internal errors throw
// gnx_test::InternalError instead of aborting.

#include <orvo_messages/msg_internal_error.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace gnx_test {

// Thrown by the test handler of internal-error reports; what() is the condition text.
class InternalError : public std::runtime_error
{
public:
    explicit InternalError(MSG_INTERNAL_ERROR_INFO info) : std::runtime_error(info.condition), m_info(std::move(info)) {}
    const MSG_INTERNAL_ERROR_INFO& info() const { return m_info; }

private:
    MSG_INTERNAL_ERROR_INFO m_info;
};

// The internal error that `call` raised, or none.
inline std::optional<MSG_INTERNAL_ERROR_INFO> stop_of(const std::function<void()>& call)
{
    try {
        call();
    } catch (const InternalError& e) {
        return e.info();
    }
    return std::nullopt;
}

// Resets the state of every stand-in (called before each test).
void reset_all_standins();

// Installs the throwing internal-error handler (called before each test).
void install_throwing_internal_error_handler();

}  // namespace gnx_test

// Expects `statement` to raise an internal error whose condition text contains `text`.
#define EXPECT_INTERNAL_ERROR(statement, text)                                                                        \
    do {                                                                                                               \
        try {                                                                                                          \
            statement;                                                                                                 \
            ADD_FAILURE() << "no internal error from " #statement;                                                     \
        } catch (const ::gnx_test::InternalError& e_) {                                                               \
            EXPECT_NE(std::string(e_.what()).find(text), std::string::npos) << "internal error was: " << e_.what();   \
        }                                                                                                              \
    } while (0)

// Expects `statement` to raise an internal error whose condition text is exactly `text`.
#define EXPECT_INTERNAL_ERROR_TEXT(statement, text)                                                                   \
    do {                                                                                                               \
        try {                                                                                                          \
            statement;                                                                                                 \
            ADD_FAILURE() << "no internal error from " #statement;                                                     \
        } catch (const ::gnx_test::InternalError& e_) {                                                               \
            EXPECT_EQ(std::string(e_.what()), std::string(text));                                                      \
        }                                                                                                              \
    } while (0)
