#pragma once
// Reports of failed invariants. report() never returns: the installed handler
// either ends the process (the default: print to standard error, abort) or,
// in tests, throws.

#include <functional>
#include <string>

struct MSG_INTERNAL_ERROR_INFO
{
    std::string condition;
    std::string module;
    std::string file;
    int line = 0;
};

class MSG_INTERNAL_ERROR
{
public:
    // A handler must not return; if it does, the process aborts.
    using HANDLER = std::function<void(const MSG_INTERNAL_ERROR_INFO&)>;

    [[noreturn]] static void report(const char* condition, const char* module, const char* file, int line);

    // Installs a handler, returns the previous one. An empty handler restores the default.
    static HANDLER set_handler(HANDLER handler);
};

// Checks an invariant of a module; on failure reports the condition text.
#define MSG_ASSERT_MODULE(module, cond)                                                                                \
    do {                                                                                                               \
        if (!(cond)) ::MSG_INTERNAL_ERROR::report(#cond, (module), __FILE__, __LINE__);                                \
    } while (0)

// Reports an internal error with an explicit text.
#define MSG_INTERNAL_ERROR_TEXT(module, text) ::MSG_INTERNAL_ERROR::report((text), (module), __FILE__, __LINE__)
