#pragma once
// Steps shared by the processing of the memory atoms (LUT-RAMs and the four
// block-memory families): resolving a logical RAM name to an instance name,
// filling the initial contents from a memory file or from the MEM_INIT
// parameters, recording a content file as a source file, writing bit texts
// into holder parameters, and removing input terms beyond a port's width.

#include <orvo_containers/zol_bool_vector.h>
#include <orvo_devsymbols/dsym_port_types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class GNX_KELT_WYS_PROCESS_PARAM_IMPL;
class GNX_KELT_WYSIWYG;
class GNX_KELT_WYSIWYG_GENERIC;
class GNX_KELT_WYSIWYG_RAM_BLOCK;
class HDB_INSTANCE_NAME;
class HDB_NAMESPACE;
class LOGICAL_NAME_LIST;
class MSG_LOCATION_SCHEMA;

// ---- the atom's class ---------------------------------------------------------------------------

// The atom as the class its memory processing needs. A null atom is the
// internal error "wys != 0"; an atom of another class gives null, clears the
// visitor's m_result and writes a debug line (the factory can make such atoms).
GNX_KELT_WYSIWYG_GENERIC* gnx_kelt_wys_memory_as_generic(GNX_KELT_WYS_PROCESS_PARAM_IMPL& visitor,
                                                         GNX_KELT_WYSIWYG* atom);
GNX_KELT_WYSIWYG_RAM_BLOCK* gnx_kelt_wys_memory_as_ram_block(GNX_KELT_WYS_PROCESS_PARAM_IMPL& visitor,
                                                             GNX_KELT_WYSIWYG* atom);

// ---- logical RAM names ------------------------------------------------------------------------

// The instance name standing for a logical RAM name `text` (null for an empty
// text). Internal error while synthesis runs in parallel. With a list: the
// last entry of that text in `name_space`'s namespace (entries of other
// namespaces are not seen), else the child of `parent` of that text, found or
// created and appended to the list (which marks it keep). Without a list: the
// text's last segment after ':' or '|' among `parent`'s children, found or
// created, flagged primitive and keep; a text ending in a separator names
// nothing (a debug line says so). A null parent stops in the creation's own
// internal error.
// An operation whose list the parallel sweeps never reach passes
// `parallel_check` false.
HDB_INSTANCE_NAME* gnx_kelt_wys_resolve_logical_ram_name(HDB_NAMESPACE* name_space, const std::string& text,
                                                         HDB_INSTANCE_NAME* parent, LOGICAL_NAME_LIST* list,
                                                         bool parallel_check = true);

// The LUT-RAM's and the type-43 block's own lists, kept by the design
// context: a namespace's entries go with it, and all go when the design ends.
LOGICAL_NAME_LIST& gnx_kelt_wys_lutram_logical_names();
LOGICAL_NAME_LIST& gnx_kelt_wys_ram_block_logical_names();

// ---- contents ------------------------------------------------------------------------------

// How a block memory's content file is registered as a source file.
enum class GNX_KELT_CONTENT_REGISTRATION
{
    CAP_INST,  // a record in the visitor's namespace (gnx_kelt_wys_record_content_source_file)
    MIF,       // register_mif_source_file (both namespaces)
};

// The layout port's mapping and what the contents step needs besides.
struct GNX_KELT_RAM_CONTENT_PORT
{
    std::uint32_t first_address = 0;
    std::uint32_t last_address = 0;
    std::uint32_t first_bit_number = 0;
    std::uint32_t logical_depth = 0;
    std::uint32_t logical_width = 0;
    std::uint32_t data_width = 0;
    std::uint32_t interleave_width = 0;
    std::uint32_t interleave_offset = 0;
    bool rom = false;          // handed to the reader: the layout port's ROM flag
    bool port_a_rom = false;   // a ROM without contents is reported by port A's flag
    HDB_INSTANCE_NAME* logical_name = nullptr;  // handed to the reader
    MSG_LOCATION_SCHEMA* schema = nullptr;       // where the reader reports
    GNX_KELT_CONTENT_REGISTRATION registration = GNX_KELT_CONTENT_REGISTRATION::MIF;
    bool ignore_rom_missing_mif = false;  // the switch, read by the caller at its start
    // The file read is the restructured file's option when that exists (it
    // must name a file); the found name replaces the file option's text only
    // when the file read is that text.
    bool read_restructured_file = false;
    bool read_mem_init = true;  // without a file, the MEM_INIT parameters give the contents
    // The file text when it comes from elsewhere than the file option (the
    // option must still exist for a file to be read).
    const std::string* file_text = nullptr;
    const char* empty_name_check = "!svalue.empty()";  // the condition text of the empty-name check
};

struct GNX_KELT_RAM_CONTENT
{
    ZOL_BOOL_VECTOR bits;
    std::string file_value;  // the file option as given (the none text when empty)
    bool loaded = false;     // from the file or from MEM_INIT parameters
};

// Whether a file option's value names a file: neither the none value nor the
// unused value (which asks for no contents at all, not for a file of that name).
bool gnx_kelt_wys_names_content_file(const std::string& value);

// (last + 1 - first) * width bits, computed in 64 bits; none for a last
// address below the first, a negative value, or a size beyond the bit
// vector's 32-bit count (such contents stay empty and are never read).
std::optional<std::uint32_t> gnx_kelt_wys_content_size(std::int64_t first, std::int64_t last, std::int64_t width);

// Fills the contents of a block memory from its file option, else from its
// MEM_INIT parameters, posting the summaries and warnings of the contents.
GNX_KELT_RAM_CONTENT gnx_kelt_wys_setup_ram_content(GNX_KELT_WYS_PROCESS_PARAM_IMPL& visitor, GNX_KELT_WYSIWYG* atom,
                                                    const GNX_KELT_RAM_CONTENT_PORT& port);

// The source-file record of a content file in `name_space`: made (type 13,
// flag 3) when missing; when the contents were loaded, its analyse date,
// digest and flag 10 are set, also on a record that existed.
void gnx_kelt_wys_record_content_source_file(HDB_NAMESPACE* name_space, const std::string& file, bool loaded);

// ---- holders and terms ---------------------------------------------------------------------------

// Writes the bits as '0'/'1' text, highest first, into a holder parameter.
void gnx_kelt_wys_set_bit_text_param(GNX_KELT_WYSIWYG_GENERIC* atom, int param, const ZOL_BOOL_VECTOR& bits);

// The byte-enable width that keeps every driven byte-enable term on its lane:
// one more than the position of the last term of the port driven by an
// output term, 0 when none is.
std::uint32_t gnx_kelt_wys_driven_byte_enable_count(const GNX_KELT_WYSIWYG* atom, DB_INPUT_PORT_TYPE port);

// Removes the terms of the port from the last one down to index `width()`,
// whatever their connection; `width` is asked again after each removal.
void gnx_kelt_wys_trim_port_terms(GNX_KELT_WYSIWYG* atom, DB_INPUT_PORT_TYPE port,
                                  const std::function<std::uint32_t()>& width);
