/*
 * One process-wide slot, built on first use, holds the installed facade.
 */
#include "vlcu_facade_util.h"

VLCU_FACADE::~VLCU_FACADE() = default;

VLCU_FACADE_UTIL* VLCU_FACADE_UTIL::get_instance()
{
    static VLCU_FACADE_UTIL instance;
    return &instance;
}

void VLCU_FACADE_UTIL::reset_for_tests()
{
    get_instance()->m_facade = nullptr;
}
