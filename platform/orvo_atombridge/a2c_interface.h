#pragma once
// The bridge from a compiled atom netlist to the back-annotation library: one
// process-wide instance, made on request, that has read a netlist.

class GNX_ATOM_NETLIST;

class A2C_INTERFACE
{
public:
    // Null until create_instance.
    static A2C_INTERFACE* get_instance();
    // Makes the instance (or returns the existing one).
    static A2C_INTERFACE* create_instance();

    // Reads the netlist; false for a null netlist.
    bool read_from_db(const GNX_ATOM_NETLIST* netlist);
    const GNX_ATOM_NETLIST* get_netlist() const { return m_netlist; }
    int get_read_count() const { return m_reads; }

    static int get_create_count();
    static void reset_for_tests();

private:
    const GNX_ATOM_NETLIST* m_netlist = nullptr;
    int m_reads = 0;
};
