#pragma once
// GNX_KELT_TEST_FACTORY: small netlists built in code, for the suite's other
// programs. A factory sets up one complete level (a namespace "base" with its
// hierarchy-database model, a hierarchy level, a netlist and a netlist model
// around them) and adds named nodes of the common kinds; device atoms get
// their input and output terms laid out from their type's port map.
//
//   GNX_KELT_TEST_FACTORY factory;
//   GNX_KELT_IO* in = factory.add_new_io("a", GNX_IO_INPUT);
//   GNX_KELT_WYSIWYG* cell = factory.add_new_wys("cell", type);
//
// Ownership: the factory frees everything it made, and the netlist (its own,
// or the one given to its constructor) unless orphan_netlist handed it over.
// An orphaned netlist is detached: neither it nor its nodes point at the
// factory's level any more, so it outlives the factory; its instance-name ids
// then resolve in the global namespace, so read the factory's names first.

#include "gnx_kelt_comb.h"
#include "gnx_kelt_io.h"

#include <orvo_devsymbols/dsym_atom_types.h>

class GNX_KELT_COMB;
class GNX_KELT_COMPONENT;
class GNX_KELT_DFF;
class GNX_KELT_HIERARCHY;
class GNX_KELT_IO;
class GNX_KELT_ITERM;
class GNX_KELT_NETLIST;
class GNX_KELT_NODE;
class GNX_KELT_WYSIWYG;
class HDB_MODEL;
class VLDB_MODEL;

class GNX_KELT_TEST_FACTORY
{
public:
    // Without a netlist the factory makes one that owns its nodes; a given
    // netlist is taken unchanged and freed with the factory.
    GNX_KELT_TEST_FACTORY();
    explicit GNX_KELT_TEST_FACTORY(GNX_KELT_NETLIST* netlist);
    ~GNX_KELT_TEST_FACTORY();
    GNX_KELT_TEST_FACTORY(const GNX_KELT_TEST_FACTORY&) = delete;
    GNX_KELT_TEST_FACTORY& operator=(const GNX_KELT_TEST_FACTORY&) = delete;

    GNX_KELT_NETLIST* get_netlist() { return m_netlist; }
    // Hands the netlist over, detached from the factory's level; null after the first call.
    GNX_KELT_NETLIST* orphan_netlist();
    GNX_KELT_HIERARCHY* get_kelt_hierarchy();

    // The input term at `index` of the node's fanin array, made (unknown port
    // type, floating) when the slot is missing or empty.
    static GNX_KELT_ITERM* get_or_create_ordered_iterm(GNX_KELT_NODE* node, unsigned index);
    // A new input term appended to the node's fanin array.
    static GNX_KELT_ITERM* create_unordered_iterm(GNX_KELT_NODE* node);

    GNX_KELT_COMB* add_new_comb(const char* name, GNX_COMB_TYPE type);
    GNX_KELT_DFF* add_new_dff(const char* name);
    // Nodes of a type other than input get an input term at index 0.
    GNX_KELT_IO* add_new_io(const char* name, GNX_IO_TYPE type);
    GNX_KELT_COMPONENT* add_new_component(const char* name, const char* architecture_name);
    GNX_KELT_WYSIWYG* add_new_wys(const char* name, GNX_WYSIWYG_TYPE type);

private:
    // Names the node, adds it to the netlist and the level, and gives it an
    // instance name below the namespace's root.
    void add_node(GNX_KELT_NODE* node, const char* name);

    GNX_KELT_NETLIST* m_netlist = nullptr;
    HDB_MODEL* m_hdb_model = nullptr;
    VLDB_MODEL* m_netlist_model = nullptr;
};
