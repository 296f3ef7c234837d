#pragma once
// The compiler facade of the current design, as the netlist sees it: the
// design's option interface (numbered design options such as the synthesis
// seed, 594). There may be no facade (get_facade gives null); tests install
// one and remove it.

#include <orvo_hierarchy/hdb_option.h>

class VLCU_FACADE
{
public:
    VLCU_FACADE() = default;
    VLCU_FACADE(const VLCU_FACADE&) = delete;
    VLCU_FACADE& operator=(const VLCU_FACADE&) = delete;
    virtual ~VLCU_FACADE();

    // The current design's options.
    virtual HDB_OPTION_INTERFACE* get_design_option_interface() { return &m_design_options; }

private:
    HDB_OPTION_INTERFACE m_design_options;
};

class VLCU_FACADE_UTIL
{
public:
    static VLCU_FACADE_UTIL* get_instance();

    // The installed facade, or null.
    VLCU_FACADE* get_facade() const { return m_facade; }
    // Installs a facade the caller keeps owning (null removes it).
    void set_facade(VLCU_FACADE* facade) { m_facade = facade; }

    static void reset_for_tests();

private:
    VLCU_FACADE* m_facade = nullptr;
};
