#pragma once
// The compiled atom netlist of a design partition: the device atoms the fitter
// placed, as far as the command-line programs look at them.
//
// Atoms are GNX_ATOM objects, the atom netlist's own class of the node handle
// GNX_ATOM_NODE that other netlists keep pointers to.
//
// A netlist owns its atoms in creation order. A black-box atom owns a child
// netlist (possibly empty) holding the atoms of the block it stands for. Memory
// atoms (RAM blocks and ROMs) know the memory initialization file they were
// compiled with, their word width and depth, and their current contents;
// on_reconfig reloads the contents from a MIF or HEX file.
//
// A compiled snapshot keeps its atoms in atoms.txt, one atom per line:
//     <kind> <name> [file=<memory file> width=<bits> depth=<words> usage=<0|1|2>]
// kinds: logic, ram, rom, blackbox (its child atoms follow, up to a line "end").
// '#' starts a comment line. usage is what the atom answers when asked about its
// own file (default 1, used; 2 declines; 0 is never a legal answer).
// Contents of memory atoms are kept in memory_contents.txt, one line per atom:
//     <name> <word in hex> ...
// A contents file is whole when every memory atom has its line, ended and
// holding all its words; a file that is not (cut short) is refused. Without the
// file, every memory holds zeros.

#include <orvo_netbase/gnx_atom_handles.h>
#include <orvo_netbase/gnx_memory_file_readers.h>

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class FIO_ATOMIC_FILE;
class GNX_ATOM_NETLIST;
class GNX_RECONFIG_INFO;
class HDB_NAMESPACE;

enum GNX_ATOM_KIND : int {
    GNX_ATOM_KIND_LOGIC = 0,
    GNX_ATOM_KIND_RAM = 1,
    GNX_ATOM_KIND_ROM = 2,
    GNX_ATOM_KIND_BLACKBOX = 3,
};

class GNX_ATOM : public GNX_ATOM_NODE
{
public:
    GNX_ATOM(GNX_ATOM_KIND kind, std::string name, GNX_ATOM_NETLIST* parent);
    ~GNX_ATOM() override;
    GNX_ATOM(const GNX_ATOM&) = delete;
    GNX_ATOM& operator=(const GNX_ATOM&) = delete;

    GNX_ATOM_KIND get_kind() const { return m_kind; }
    const std::string& get_name() const { return m_name; }
    GNX_ATOM_NETLIST* get_parent_netlist() const { return m_parent; }

    // The two memory queries: a RAM block, a ROM.
    bool is_ram() const { return m_kind == GNX_ATOM_KIND_RAM; }
    bool is_rom() const { return m_kind == GNX_ATOM_KIND_ROM; }

    // Memory atoms: the file as compiled (as written), the word width in bits
    // (1 to 64), the depth in words, the contents (depth words).
    void set_memory(std::string file, unsigned width, std::uint32_t depth);
    const std::string& get_memory_file() const { return m_memory_file; }
    unsigned get_width() const { return m_width; }
    std::uint32_t get_depth() const { return m_depth; }
    const std::vector<std::uint64_t>& get_contents() const { return m_contents; }
    void set_contents(std::vector<std::uint64_t> contents) { m_contents = std::move(contents); }
    // What the atom answers when the request names its own file.
    void set_mif_usage(int usage) { m_usage = usage; }
    int get_mif_usage() const { return m_usage; }

    // A request to reload a memory file. An atom whose file is not the
    // request's answers usage 2 and false. Otherwise it answers its configured
    // usage; with usage 1 it reads the file (HEX for ".hex", MIF
    // otherwise) and returns true when the new contents were taken. A file that
    // cannot be read posts an error naming the file and line and leaves the
    // contents as they were.
    virtual bool on_reconfig(GNX_RECONFIG_INFO& info);

private:
    GNX_ATOM_KIND m_kind;
    std::string m_name;
    GNX_ATOM_NETLIST* m_parent;
    std::string m_memory_file;
    unsigned m_width = 0;
    std::uint32_t m_depth = 0;
    std::vector<std::uint64_t> m_contents;
    int m_usage = 1;
};

class GNX_ATOM_BLACKBOX : public GNX_ATOM
{
public:
    GNX_ATOM_BLACKBOX(std::string name, GNX_ATOM_NETLIST* parent);
    ~GNX_ATOM_BLACKBOX() override;
    // The block's own netlist (never null; may be empty).
    GNX_ATOM_NETLIST* get_child_netlist() const { return m_child.get(); }

private:
    std::unique_ptr<GNX_ATOM_NETLIST> m_child;
};

class GNX_ATOM_NETLIST
{
public:
    explicit GNX_ATOM_NETLIST(HDB_NAMESPACE* ns = nullptr) : m_namespace(ns) {}
    ~GNX_ATOM_NETLIST();
    GNX_ATOM_NETLIST(const GNX_ATOM_NETLIST&) = delete;
    GNX_ATOM_NETLIST& operator=(const GNX_ATOM_NETLIST&) = delete;

    // The hierarchy namespace of the netlist's names (child netlists share their parent's).
    HDB_NAMESPACE* get_namespace() const { return m_namespace; }
    void set_namespace(HDB_NAMESPACE* ns);

    GNX_ATOM* add_atom(GNX_ATOM_KIND kind, const std::string& name);
    GNX_ATOM_BLACKBOX* add_blackbox(const std::string& name);
    // Test-only: a null entry in the atom list, as a damaged netlist might hold.
    void add_null_atom_for_tests() { m_nodes.push_back(nullptr); }

    // The netlist's own atoms in creation order (child netlists are not entered).
    // Traversal modes other than 1 give the same order here.
    const std::vector<GNX_ATOM*>& nodes(int mode) const;
    bool empty() const { return m_nodes.empty(); }

    // Every memory atom of the netlist and, depth first, of its black boxes.
    std::vector<GNX_ATOM*> memory_atoms() const;

    // Reads atoms.txt (and, when the file exists, memory_contents.txt). Null with
    // `error` set (file and line) when a file is malformed or cut short, and
    // (file and reason) when one is there but cannot be read; nothing is built then. Each stored
    // word must fit its memory's width, and all memories together hold at most
    // 2^26 words.
    static std::unique_ptr<GNX_ATOM_NETLIST> read_from_files(const std::string& atoms_path,
                                                              const std::string& contents_path, HDB_NAMESPACE* ns,
                                                              std::string& error);
    // Writes memory_contents.txt's text; false when a write failed.
    bool write_contents(FIO_ATOMIC_FILE& out) const;
    // Writes memory_contents.txt beside the path and renames it into place;
    // false (the file as before) when it cannot be written.
    bool write_contents(const std::string& contents_path) const;

private:
    HDB_NAMESPACE* m_namespace;
    std::vector<GNX_ATOM*> m_nodes;  // owned
};

