#pragma once
// Small persistent classes shaped like a netlist, for the persistence tests
// and the loader fuzz target: an abstract node base with concrete kinds (two
// share one class id, as layout ids do), terminals with back-links to their
// node and a fanout chain, a netlist root that owns its nodes, a record with a
// field of every kind, and a registered container.
//
// Destructors walk back-links the way nodes and terminals do: a node checks
// that each of its terminals points back at it before deleting it. A load that
// fails must therefore clear links before it destroys anything.

#include <orvo_persist/pdb_archive.h>

#include <cstdint>
#include <list>
#include <string>
#include <vector>

namespace pdb_test {

// Objects of the classes below that are alive (leak and double-free check).
extern int g_live;

struct PT_TERM;
class PT_NODE;

using PT_TERM_LIST = std::list<PT_TERM*>;
extern PDB_CONTAINER_THUNK<PT_TERM_LIST> g_term_list_thunk;

class PT_NODE : public PDB_VIRTUAL_OBJECT
{
public:
    static PDB_ABSTRACT_CLASS_THUNK<PT_NODE> s_thunk;
    static PDB_STATIC_THUNK_INFO* pdb_thunk() { return &s_thunk; }

    PT_NODE();
    ~PT_NODE() override;
    void serialize(PDB_SEGMENT& seg) override { *this << seg; }
    const PDB_VIRTUAL_THUNK_INFO* pdb_thunk_info() const override { return &s_thunk; }
    const void* pdb_this_ptr() const override { return this; }
    void operator<<(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg);

    virtual int kind() const = 0;
    PT_TERM* add_term();

    std::string m_name;
    std::vector<PT_TERM*> m_terms;  // owned
    PT_NODE* m_partner = nullptr;   // not owned; may form cycles
};

// Stores the node part alone, announced as "PT_NODE" (no bracket of its own).
class PT_GATE : public PT_NODE
{
public:
    static PDB_CLASS_THUNK<PT_GATE> s_thunk;
    static PDB_STATIC_THUNK_INFO* pdb_thunk() { return &s_thunk; }
    void serialize(PDB_SEGMENT& seg) override;
    const PDB_VIRTUAL_THUNK_INFO* pdb_thunk_info() const override { return &s_thunk; }
    const void* pdb_this_ptr() const override { return this; }
    int kind() const override { return 1; }
};

// Same stored layout as PT_GATE, hence the same class id.
class PT_LATCH : public PT_NODE
{
public:
    static PDB_CLASS_THUNK<PT_LATCH> s_thunk;
    static PDB_STATIC_THUNK_INFO* pdb_thunk() { return &s_thunk; }
    void serialize(PDB_SEGMENT& seg) override;
    const PDB_VIRTUAL_THUNK_INFO* pdb_thunk_info() const override { return &s_thunk; }
    const void* pdb_this_ptr() const override { return this; }
    int kind() const override { return 2; }
};

class PT_COUNTER : public PT_NODE
{
public:
    static PDB_CLASS_THUNK<PT_COUNTER> s_thunk;
    static PDB_STATIC_THUNK_INFO* pdb_thunk() { return &s_thunk; }
    void serialize(PDB_SEGMENT& seg) override;
    const PDB_VIRTUAL_THUNK_INFO* pdb_thunk_info() const override { return &s_thunk; }
    const void* pdb_this_ptr() const override { return this; }
    int kind() const override { return 3; }
    void operator<<(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg);

    std::uint32_t m_width = 0;
};

struct PT_TERM
{
    static PDB_CLASS_THUNK<PT_TERM> s_thunk;
    static PDB_STATIC_THUNK_INFO* pdb_thunk() { return &s_thunk; }

    PT_TERM();
    ~PT_TERM();
    PT_TERM(const PT_TERM&) = delete;
    PT_TERM& operator=(const PT_TERM&) = delete;
    void operator<<(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg);

    PT_NODE* m_node = nullptr;         // back-link to the owner
    PT_TERM* m_driver = nullptr;       // fanin
    PT_TERM* m_next_fanout = nullptr;  // chain of the driver's fanouts
    std::int32_t m_id = 0;
};

// An embedded record (stored inside its owner with begin_object/end_object).
struct PT_PAIR
{
    static PDB_CLASS_THUNK<PT_PAIR> s_thunk;
    void operator<<(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg);
    std::int32_t first = 0;
    std::int32_t second = 0;
};

// One field of every kind.
struct PT_RECORD
{
    static PDB_CLASS_THUNK<PT_RECORD> s_thunk;
    static PDB_STATIC_THUNK_INFO* pdb_thunk() { return &s_thunk; }

    PT_RECORD();
    ~PT_RECORD();
    PT_RECORD(const PT_RECORD&) = delete;
    PT_RECORD& operator=(const PT_RECORD&) = delete;
    void operator<<(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg);

    std::uint8_t m_byte = 0;
    std::uint16_t m_u16 = 0;
    std::int32_t m_i32 = 0;
    std::uint32_t m_u32 = 0;
    std::uint64_t m_u64 = 0;
    double m_double = 0;
    bool m_bool = false;
    bool m_bool_byte = false;
    unsigned m_bits_lo : 3 = 0;
    unsigned m_bits_mid : 1 = 0;
    unsigned m_bits_hi : 4 = 0;
    std::uint16_t m_atom_type = 0;
    char* m_text = nullptr;  // owned, new[]
    std::string m_string;
    std::uint8_t m_raw[8] = {};
    PT_TERM* m_term = nullptr;       // not owned
    PT_TERM* m_alt_term = nullptr;   // not owned, through the second pointer operation
    PT_TERM_LIST* m_list = nullptr;  // not owned (shared with the netlist)
    PT_PAIR m_pair;
    std::vector<std::string> m_strings;
};

// The root: owns its nodes, its record and the term list.
struct PT_NETLIST
{
    static PDB_CLASS_THUNK<PT_NETLIST> s_thunk;
    static PDB_STATIC_THUNK_INFO* pdb_thunk() { return &s_thunk; }

    PT_NETLIST();
    ~PT_NETLIST();
    PT_NETLIST(const PT_NETLIST&) = delete;
    PT_NETLIST& operator=(const PT_NETLIST&) = delete;
    void operator<<(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg);

    std::vector<PT_NODE*> m_nodes;  // owned
    PT_RECORD* m_record = nullptr;  // owned
    PT_TERM_LIST* m_list = nullptr; // owned
};

void root_callback(PDB_SEGMENT& seg, PT_NETLIST*& root);

// A netlist of `nodes` nodes with two terminals each, the output of node i
// driving an input of node i+1 (a long fanout chain), partners forming a cycle,
// mixed node classes and a filled record.
PT_NETLIST* make_netlist(std::size_t nodes);

// Writes and reads back in memory.
std::vector<std::uint8_t> write_image(PT_NETLIST* root);
PT_NETLIST* read_image(const std::vector<std::uint8_t>& image);

// Deletes every object reachable from `root` exactly once, whatever its links
// (a loaded graph from a mutated file need not be well formed).
void release_graph(PT_NETLIST* root);

// A readable text of everything stored (to compare two graphs), shared objects by number.
std::string describe(const PT_NETLIST* root);

// The loader fuzz entry: feeds one input to the loader (with its check sum
// made valid, so the parser is reached); aborts on anything but a clean
// success or a clean refusal.
int fuzz_one_input(const std::uint8_t* data, std::size_t size);

}  // namespace pdb_test
