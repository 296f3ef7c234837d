// Logical RAM names, initial contents and term trimming shared by the
// processing of the memory atoms.

#include "gnx_kelt_wys_ram_memory.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_debug.h"
#include "gnx_kelt_design_context.h"
#include "gnx_kelt_messages.h"
#include "gnx_kelt_msg_location.h"
#include "gnx_kelt_synth_seed.h"
#include "gnx_kelt_wys_instance_helpers.h"
#include "gnx_kelt_wys_param_visitors.h"
#include "gnx_kelt_wys_port_names.h"
#include "gnx_kelt_wys_util.h"
#include "gnx_kelt_wysiwyg.h"
#include "gnx_kelt_wysiwyg_generic.h"
#include "gnx_kelt_wys_ram_block.h"

#include <orvo_atominfo/wys_ram_vocabulary.h>
#include <orvo_flowfiles/flow_file_util.h>
#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_hierarchy/hdb_option.h>
#include <orvo_hierarchy/hdb_source_file.h>
#include <orvo_messages/msg_post.h>
#include <orvo_netbase/gnx_memory_file_readers.h>
#include <orvo_common/gen_util.h>
#include <orvo_switches/sw_switches.h>

#include <memory>

namespace ram_memory {

// The text after the last ':' or '|' (all of it without either).
std::string last_segment(const std::string& text)
{
    // find_last_of stops at whichever separator comes last, so "a|b:c" cuts at index 3 and gives
    // "c". A text that ends in a separator gives the empty string.
    const std::size_t cut = text.find_last_of(":|");
    return cut == std::string::npos ? text : text.substr(cut + 1);
}

// The short hierarchical path of the atom's instance name, or an empty string when the atom has
// none. It is the text of the per-RAM submessages below.
std::string name_text(const GNX_KELT_WYSIWYG* atom)
{
    const HDB_INSTANCE_NAME* iname = atom->get_instance_name();
    return iname != nullptr ? iname->get_short_hpath() : std::string();
}

// Adds `sub` to the pending summary in `slot`, made on first need.
void add_to_summary(MSG_POST*& slot, MSG_POST* (*make)(), MSG_POST* sub)
{
    // The slot is taken by reference, so the summary made on the first call is the one every later
    // call appends to. A run that adds nothing never creates a summary.
    if (slot == nullptr) slot = make();
    slot->add_msg(sub);
}

// Factories handed to add_to_summary, which calls them only while its slot is still null.
MSG_POST* make_mem_init_summary() { return gnx_kelt_new_msg_i_gnx_kelt_gnx_wys_use_mem_init(); }
MSG_POST* make_empty_content_summary() { return gnx_kelt_new_msg_e_gnx_kelt_gnx_top_empty_content_filename(); }

// The MEM_INIT parameters in bit-plane order: num-th bit given goes to
// address num / width, data bit num % width. True when any parameter was read.
bool read_mem_init(const GNX_KELT_WYSIWYG* atom, ZOL_BOOL_VECTOR& bits, std::uint32_t depth, std::uint32_t width,
                   std::uint64_t& given)
{
    // Every bit of every parameter read is counted in `given`, even the bits that fall past
    // `size`, so the caller can compare the total against the vector. When width is 0, size is 0
    // too, so the continue on num >= size keeps the modulo from running.
    const std::uint64_t size = bits.size();
    bool found = false;
    std::uint64_t num = 0;
    // The parameters are numbered from 0 and read until the first index that has no option. An
    // option whose value cannot be read as a bit vector is skipped without advancing `num`.
    for (unsigned i = 0;; ++i) {
        const std::string name = std::string(WYS_DV_EC_MEM_INIT) + std::to_string(i);
        if (HDB_PARAMETER::get_option(atom->get_instance_name(), name.c_str(), 1) == nullptr) break;
        ZOL_BOOL_VECTOR value;
        if (!gnx_kelt_wys_get_bit_vector_param(atom, name.c_str(), value)) continue;
        found = true;
        given += value.size();
        for (std::uint32_t k = 0; k < value.size(); ++k, ++num) {
            if (num >= size) continue;
            // Bit-plane order keeps each data bit's addresses together. With width 4 and depth 8,
            // num 5 is data bit 1 of address 1, which lands at index 1*8+1 = 9.
            const std::uint64_t index = (num % width) * depth + num / width;
            if (index < size) bits.set(std::uint32_t(index), value.test(k));
        }
    }
    return found;
}

template <class CLASS>
CLASS* memory_as(GNX_KELT_WYS_PROCESS_PARAM_IMPL& visitor, GNX_KELT_WYSIWYG* atom, CLASS* cast, const char* what)
{
    // A null atom fails this assertion before any cast result is looked at. The cast is made by
    // the caller, so one helper serves both classes.
    GNX_KELT_ASSERT_TEXT(atom != nullptr, "wys != 0");
    if (cast == nullptr) {
        visitor.m_result = false;
        gnx_kelt_debug_print(2, "Memory processing skips %s: the atom of type %d is not %s",
                             atom->get_debug_name().c_str(), int(atom->get_wysiwyg_type()), what);
    }
    return cast;
}

}  // namespace ram_memory

GNX_KELT_WYSIWYG_GENERIC* gnx_kelt_wys_memory_as_generic(GNX_KELT_WYS_PROCESS_PARAM_IMPL& visitor,
                                                         GNX_KELT_WYSIWYG* atom)
{
    // The null test keeps cast_to_wysiwyg_generic from being called through a null atom. memory_as
    // then reports the null atom through its assertion.
    return ram_memory::memory_as(visitor, atom, atom != nullptr ? atom->cast_to_wysiwyg_generic() : nullptr,
                                 "a generic atom");
}

GNX_KELT_WYSIWYG_RAM_BLOCK* gnx_kelt_wys_memory_as_ram_block(GNX_KELT_WYS_PROCESS_PARAM_IMPL& visitor,
                                                             GNX_KELT_WYSIWYG* atom)
{
    return ram_memory::memory_as(visitor, atom, gnx_kelt_node_as<GNX_KELT_WYSIWYG_RAM_BLOCK>(atom), "a RAM block");
}

LOGICAL_NAME_LIST& gnx_kelt_wys_lutram_logical_names()
{
    return gnx_kelt_design_context().logical_names(GNX_KELT_LOGICAL_NAMES::LUTRAM);
}
LOGICAL_NAME_LIST& gnx_kelt_wys_ram_block_logical_names()
{
    return gnx_kelt_design_context().logical_names(GNX_KELT_LOGICAL_NAMES::RAM_BLOCK);
}

HDB_INSTANCE_NAME* gnx_kelt_wys_resolve_logical_ram_name(HDB_NAMESPACE* name_space, const std::string& text,
                                                         HDB_INSTANCE_NAME* parent, LOGICAL_NAME_LIST* list,
                                                         bool parallel_check)
{
    // Empty text returns null before the parallel assertion runs.
    if (text.empty()) return nullptr;
    // Passing parallel_check false skips this assertion entirely.
    GNX_KELT_ASSERT_TEXT(!parallel_check || !gnx_kelt_synthesis_is_running_in_parallel(),
                         "Hopefully this doesn't need to run in parallel");
    if (list != nullptr) {
        // With a list, the whole text is the key, not its last segment.
        HDB_INSTANCE_NAME* iname = gnx_kelt_find_logical_name_instance(text, *list, name_space);
        if (iname == nullptr) {
            iname = gnx_kelt_wys_find_or_create_child_instance_name(name_space, text.c_str(), parent);
            // Appending the new name means the next lookup of the same text finds it instead of
            // creating another.
            list->push_back(text, iname);
        }
        return iname;
    }
    const std::string leaf = ram_memory::last_segment(text);
    // Creating a child of empty text would end the process over a design's text.
    if (leaf.empty()) {
        gnx_kelt_debug_print(2, "Bad RAM name %s", leaf.c_str());
        return nullptr;
    }
    // A name already among the parent's children is reused. A null parent skips this search and
    // goes straight to creation.
    HDB_INSTANCE_NAME* iname = parent != nullptr ? parent->find_in_children(leaf.c_str(), 1) : nullptr;
    if (iname == nullptr) iname = gnx_kelt_wys_find_or_create_child_instance_name(name_space, leaf.c_str(), parent);
    if (iname == nullptr) {
        gnx_kelt_debug_print(2, "Bad RAM name %s", leaf.c_str());
        GNX_KELT_INTERNAL_ERROR("Invalid logical RAM name");
    }
    // The flags are set on every call, whether the name was found or created.
    iname->set_flag(HDB_INSTANCE_NAME_FLAG_PRIMITIVE | HDB_INSTANCE_NAME_FLAG_KEEP);
    return iname;
}

bool gnx_kelt_wys_names_content_file(const std::string& value)
{
    // The comparisons ignore case, so both the none value and the unused value are excluded in any
    // spelling.
    return gen_stricmp(value.c_str(), WYS_NONE) != 0 && gen_stricmp(value.c_str(), WYS_UNUSED) != 0;
}

std::optional<std::uint32_t> gnx_kelt_wys_content_size(std::int64_t first, std::int64_t last, std::int64_t width)
{
    // The 64-bit arguments let a reversed or negative range be rejected before anything is
    // converted to 32 bits.
    if (first < 0 || width < 0 || last < first) return std::nullopt;
    const std::int64_t depth = last + 1 - first;
    // Dividing instead of multiplying avoids overflow. With first 0, last 1023 and width 36, depth
    // is 1024, which is at most UINT32_MAX/36, giving 36864. A width of 0 skips the division and
    // yields 0.
    if (width != 0 && depth > std::int64_t(UINT32_MAX) / width) return std::nullopt;
    return std::uint32_t(depth * width);
}

GNX_KELT_RAM_CONTENT gnx_kelt_wys_setup_ram_content(GNX_KELT_WYS_PROCESS_PARAM_IMPL& visitor, GNX_KELT_WYSIWYG* atom,
                                                    const GNX_KELT_RAM_CONTENT_PORT& port)
{
    GNX_KELT_RAM_CONTENT result;
    HDB_INSTANCE_NAME* iname = atom->get_instance_name();
    // A caller-given text takes the place of the file option's value, but the option is still
    // looked up below.
    if (port.file_text != nullptr)
        result.file_value = *port.file_text;
    else
        gnx_kelt_wys_get_iname_string_param_or_default(result.file_value, iname, WYS_DV_EC_FILE, WYS_NONE);
    // Empty text becomes the none value, so the assertion that follows cannot fail on this path.
    if (result.file_value.empty()) result.file_value = WYS_NONE;
    GNX_KELT_ASSERT_TEXT(!result.file_value.empty(), port.empty_name_check);
    const HDB_OPTION* file_option = HDB_PARAMETER::get_option(iname, WYS_DV_EC_FILE, 0);

    // Sizes are computed wide: a reversed or oversized range gives no contents.
    const std::optional<std::uint32_t> sized =
        gnx_kelt_wys_content_size(port.first_address, port.last_address, port.data_width);
    const std::uint32_t size = sized.value_or(0);
    // This subtraction runs only when the size check passed, which proves last >= first. An
    // unsized range gives depth 0 and an empty vector.
    const std::uint32_t depth = sized ? port.last_address + 1 - port.first_address : 0;
    result.bits = ZOL_BOOL_VECTOR(size);

    bool found = false;
    if (gnx_kelt_wys_names_content_file(result.file_value)) {
        // A file name with no file option returns empty contents and registers nothing.
        if (file_option == nullptr) return result;
        std::string file = result.file_value;
        std::string read_file = file;
        if (port.read_restructured_file &&
            HDB_PARAMETER::get_option(iname, WYS_DV_EC_FILE_RESTRUCTURED, 1) != nullptr) {
            gnx_kelt_wys_get_iname_string_param_or_default(read_file, iname, WYS_DV_EC_FILE_RESTRUCTURED,
                                                           WYS_DV_NONE);
            GNX_KELT_ASSERT_TEXT(gen_stricmp(read_file.c_str(), WYS_DV_NONE) != 0,
                                 "gen_stricmp(read_file.c_str(), WYS_DV_NONE) != 0");
        }
        // An unsized range still registers the file below, with loaded left false.
        if (sized) {
            std::string resolved;
            result.loaded = gnx_set_ram_content(
                result.bits, "", read_file, port.first_address, port.last_address, port.first_bit_number,
                port.logical_depth, port.logical_width, port.logical_name, port.schema, visitor.m_cap_inst,
                port.data_width, port.interleave_width, port.interleave_offset, port.rom, false, &resolved);
            // The reader leaves the text empty when it has no other path to
            // give; the name found stands for the file option only when that
            // was the file read.
            if (result.loaded && !resolved.empty() && read_file == file) file = resolved;
        }
        if (port.registration == GNX_KELT_CONTENT_REGISTRATION::CAP_INST)
            gnx_kelt_wys_record_content_source_file(visitor.m_cap_inst, file, result.loaded);
        else
            visitor.register_mif_source_file(file.c_str(), result.loaded);
        return result;
    }

    const bool ignore_mem_init = cfg_is_on("gnx_kelt_ignore_mem_init", false);
    // The unused test reads the option's own text, not file_value, which may have come from
    // file_text.
    const bool unused = file_option != nullptr && gen_stricmp(file_option->get_value_str(), WYS_UNUSED) == 0;
    // The MEM_INIT parameters are read only when no file was named, because the file branch
    // returns early.
    if (port.read_mem_init && !unused && !ignore_mem_init) {
        std::uint64_t given = 0;
        found = ram_memory::read_mem_init(atom, result.bits, depth, port.data_width, given);
        if (found) {
            MSG_POST* sub = gnx_kelt_new_msg_i_gnx_kelt_gnx_sub_use_mem_init_ram(ram_memory::name_text(atom).c_str());
            gnx_add_msg_location(sub, atom);
            ram_memory::add_to_summary(gnx_kelt_wys_mem_init_summary_msg(), ram_memory::make_mem_init_summary, sub);
            // With size 64 and 80 bits given, the "more" warning is posted with 64 and 80. The
            // warning is posted at once and then deleted, unlike the submessage, which goes into
            // the summary.
            if (given != size) {
                MSG_POST* warning =
                    given > size ? gnx_kelt_new_msg_w_gnx_kelt_gnx_wys_more_ini_content(int(size), int(given))
                                 : gnx_kelt_new_msg_w_gnx_kelt_gnx_wys_less_ini_content(int(size), int(given));
                gnx_add_msg_location(warning, atom);
                warning->post();
                delete warning;
            }
            result.loaded = true;
        }
    }
    // This branch is reached only without a named file. A ROM is therefore reported as missing its
    // contents whenever MEM_INIT supplied nothing, including when MEM_INIT was not read at all or
    // was marked unused.
    if (port.port_a_rom && !port.ignore_rom_missing_mif && !found) {
        MSG_POST* sub = gnx_kelt_new_msg_e_gnx_kelt_gnx_sub_empty_content_filename(ram_memory::name_text(atom).c_str());
        gnx_add_msg_location(sub, atom);
        ram_memory::add_to_summary(gnx_kelt_wys_empty_content_summary_msg(), ram_memory::make_empty_content_summary, sub);
    }
    return result;
}

void gnx_kelt_wys_record_content_source_file(HDB_NAMESPACE* name_space, const std::string& file, bool loaded)
{
    HDB_SOURCE_FILE* record = name_space->find_source_file(file.c_str());
    if (record == nullptr) {
        record = name_space->create_source_file(file.c_str(), HDB_SOURCE_FILE::TYPE_HEX);
        // Flag 3 is set only on a newly created record.
        record->set_flag(3);
    }
    // A content file that failed to load keeps a record, but without an analysis date or digest.
    if (!loaded) return;
    record->set_analyze_date(_time64(nullptr));
    record->set_md5_digest(FLOW_FILE_UTIL::get_md5_digest_on_disk(record, true));
    record->set_flag(10);
}

void gnx_kelt_wys_set_bit_text_param(GNX_KELT_WYSIWYG_GENERIC* atom, int param, const ZOL_BOOL_VECTOR& bits)
{
    atom->set_param_str(WYS_PARAM_TYPE(param), gnx_kelt_bool_vector_to_bit_string(bits).c_str());
}

std::uint32_t gnx_kelt_wys_driven_byte_enable_count(const GNX_KELT_WYSIWYG* atom, DB_INPUT_PORT_TYPE port)
{
    std::uint32_t used = 0;
    // The loop runs until the first missing index and does not stop at an unconnected term. If
    // only terms 0 and 2 are driven, the result is 3.
    for (unsigned short i = 0;; ++i) {
        const GNX_KELT_ITERM* iterm = atom->get_iterm_by_type(port, i);
        if (iterm == nullptr) break;
        if (iterm->is_connected() && iterm->get_source() != nullptr) used = i + 1u;
    }
    return used;
}

void gnx_kelt_wys_trim_port_terms(GNX_KELT_WYSIWYG* atom, DB_INPUT_PORT_TYPE port,
                                  const std::function<std::uint32_t()>& width)
{
    const unsigned count =
        gnx_kelt_count_iterms_of_port_type({atom->begin_const_iterm(), atom->end_const_iterm()}, port);
    // Terms are removed from the highest index down, and the loop stops at the first index below
    // width(), which is asked again on each pass. With 8 terms and a width of 4, terms 7, 6, 5 and
    // 4 are removed.
    for (unsigned i = count; i-- > 0;) {
        if (i < width()) break;
        if (GNX_KELT_ITERM* iterm = atom->get_iterm_by_type(port, static_cast<unsigned short>(i)))
            atom->remove_unordered_fanin_term(iterm);
    }
}
