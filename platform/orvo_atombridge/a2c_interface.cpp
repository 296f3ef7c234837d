/*
 * Keeps the one A2C_INTERFACE in a file-level owner that create_instance fills on its first call,
 * counting creations; reset_for_tests destroys it and zeroes the count.
 */
#include "orvo_atombridge/a2c_interface.h"

#include <memory>

namespace {
std::unique_ptr<A2C_INTERFACE> s_instance;
int s_created = 0;
}  // namespace

A2C_INTERFACE* A2C_INTERFACE::get_instance()
{
    return s_instance.get();
}

A2C_INTERFACE* A2C_INTERFACE::create_instance()
{
    if (!s_instance) {
        s_instance = std::make_unique<A2C_INTERFACE>();
        ++s_created;
    }
    return s_instance.get();
}

bool A2C_INTERFACE::read_from_db(const GNX_ATOM_NETLIST* netlist)
{
    // A null netlist leaves the stored netlist and the read count unchanged.
    if (!netlist) return false;
    m_netlist = netlist;
    ++m_reads;
    return true;
}

int A2C_INTERFACE::get_create_count()
{
    return s_created;
}

void A2C_INTERFACE::reset_for_tests()
{
    s_instance.reset();
    s_created = 0;
}
