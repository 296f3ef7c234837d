#pragma once
// The connection states the connectivity tests give an input term and read
// back: driven by a signal, tied to VCC or GND, present and open, absent, or
// open with its atom-side term reported connected.

#include "gnx_kelt_iterm.h"
#include "gnx_kelt_oterm.h"
#include "gnx_test_atom_interface.h"

namespace gnx_test {

enum CONNECTION
{
    SIG,     // driven by a signal
    VCC,
    GND,
    OPEN,    // present, unconnected
    ABSENT,  // no term
    PARENT,  // present, unconnected, its atom-side term connected
};

// Connects `iterm` as `how`: SIG to `driver`; PARENT through `parent`, which
// `atoms` reports connected.
inline void connect(GNX_KELT_ITERM* iterm, CONNECTION how, GNX_KELT_OTERM* driver, GNX_ATOM_ITERM* parent,
                    GNX_TEST_ATOM_INTERFACE& atoms)
{
    if (how == SIG) iterm->insert_fanin(driver);
    if (how == VCC) iterm->set_vcc();
    if (how == GND) iterm->set_gnd();
    if (how == PARENT) {
        iterm->set_parent_input(parent);
        atoms.set_connected(parent, true);
    }
}

// The state of an input term (ABSENT for null; PARENT reads as OPEN).
inline CONNECTION state(const GNX_KELT_ITERM* iterm)
{
    if (iterm == nullptr) return ABSENT;
    if (!iterm->is_connected()) return OPEN;
    if (iterm->get_source() != nullptr) return SIG;
    return iterm->is_inverted() ? GND : VCC;
}

}  // namespace gnx_test
