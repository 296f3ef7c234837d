#include "gnx_test_support.h"

namespace gnx_test {

void install_throwing_internal_error_handler()
{
    MSG_INTERNAL_ERROR::set_handler([](const MSG_INTERNAL_ERROR_INFO& info) { throw InternalError(info); });
}

// Each stand-in with state adds its reset here.
void reset_all_standins()
{
}

}  // namespace gnx_test
