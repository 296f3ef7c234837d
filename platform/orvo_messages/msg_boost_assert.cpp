// Boost assertions (built with BOOST_ENABLE_ASSERT_HANDLER) end in the
// internal-error report like every other failed invariant.
#include "orvo_messages/msg_internal_error.h"

#include <boost/assert.hpp>

#include <climits>
#include <string>

namespace {

int line_number(long line)
{
    return line > INT_MAX || line < 0 ? 0 : static_cast<int>(line);
}

}  // namespace

namespace boost {

void assertion_failed(char const* expr, char const* /*function*/, char const* file, long line)
{
    MSG_INTERNAL_ERROR::report(expr, "BOOST", file, line_number(line));
}

void assertion_failed_msg(char const* expr, char const* msg, char const* /*function*/, char const* file, long line)
{
    const std::string condition = std::string(expr ? expr : "") + " (" + (msg ? msg : "") + ")";
    MSG_INTERNAL_ERROR::report(condition.c_str(), "BOOST", file, line_number(line));
}

}  // namespace boost
