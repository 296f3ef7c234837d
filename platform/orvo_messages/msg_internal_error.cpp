/*
 * Reports a failed invariant. The installed handler sees the report first, then it is printed to
 * standard error and the process aborts, so a handler can only escape by throwing.
 */
#include "orvo_messages/msg_internal_error.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

MSG_INTERNAL_ERROR::HANDLER& current_handler()
{
    // Starts empty, and report() skips an empty handler.
    static MSG_INTERNAL_ERROR::HANDLER handler;
    return handler;
}

}  // namespace

void MSG_INTERNAL_ERROR::report(const char* condition, const char* module, const char* file, int line)
{
    // Null pointers become empty texts, so neither the handler nor the print sees null.
    MSG_INTERNAL_ERROR_INFO info{condition ? condition : "", module ? module : "", file ? file : "", line};
    if (const auto& handler = current_handler()) handler(info);
    std::fprintf(stderr, "Internal Error: Sub-system: %s, File: %s, Line: %d\n%s\n", info.module.c_str(),
                 info.file.c_str(), info.line, info.condition.c_str());
    std::fflush(stderr);
    std::abort();
}

MSG_INTERNAL_ERROR::HANDLER MSG_INTERNAL_ERROR::set_handler(HANDLER handler)
{
    return std::exchange(current_handler(), std::move(handler));
}
