#pragma once
// The routing-constraints writer: writes the routing of a compiled design into
// a routing constraints file (RCF). A program creates it with the factory,
// initialises it with the chip entry, collects the routing of an atom netlist,
// writes the file and finishes it, and deletes it through the library.
//
// The file is text: a header line, then one line per atom of the netlist
// (black boxes entered), "<atom name> <kind>", and a last line "end" that the
// finishing step appends. The default file name is the open project's revision
// with the extension ".rcf", beside its settings file.
//
// The file is written beside its place under a name of its own (never through
// a link or into a FIFO planted at the place) and appears whole when finished;
// until then, or when a step fails, the previous file stays as it was. A file
// that cannot be written is a warning naming it and saying why.

#include <orvo_files/fio_safe_file.h>

#include <string>
#include <vector>

class GNX_ATOM_NETLIST;
class GNX_CHIP_DB_ENTRY;

class RCF_DRL_RCF_WRAPPER
{
public:
    // The full path of the default file ("" when no project is open).
    std::string get_default_file_name() const;
    // Appends the closing line to the file written before and puts the file in
    // place; false when it was not written or cannot be put in place.
    bool finish(bool close_file, const std::string& path);
    // Collects the routing of the netlist's atoms; false for a null netlist or before init.
    bool collect(const GNX_ATOM_NETLIST* netlist, int mode, int level);
    // Writes the collected routing to `path`; false when nothing was collected or the file cannot be written.
    bool write_all_routing_constraints_to_file(const std::string& path, bool append, int reserved,
                                               const GNX_ATOM_NETLIST* netlist, bool with_comments);
    // False for a null chip entry.
    bool init(GNX_CHIP_DB_ENTRY* chip_entry, int reserved);

private:
    GNX_CHIP_DB_ENTRY* m_chip_entry = nullptr;
    std::vector<std::string> m_lines;
    bool m_collected = false;
    std::string m_written_path;
    FIO_ATOMIC_FILE m_file;
};

// Null when a test made the factory fail.
RCF_DRL_RCF_WRAPPER* rcf_drl_rcf_wrapper_factory();
void rcf_drl_rcf_wrapper_delete(RCF_DRL_RCF_WRAPPER* writer);

// Test hooks and records: the writer's operations in call order ("init", "collect",
// "write <path>", "finish <path>", "delete"), and steps made to fail.
const std::vector<std::string>& rcf_get_calls();
void rcf_set_fail_for_tests(bool factory, bool collect, bool write, bool finish);
int rcf_get_live_writers();
void rcf_reset_for_tests();
