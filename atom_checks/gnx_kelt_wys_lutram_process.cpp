// Processing of the LUT-RAMs (type 6, and the newest families' types 62 and
// 106): generic atoms whose parameters live in their holders.

#include "gnx_kelt_wys_param_visitors.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_debug.h"
#include "gnx_kelt_wys_param_check.h"
#include "gnx_kelt_wys_port_names.h"
#include "gnx_kelt_wys_ram_memory.h"
#include "gnx_kelt_wysiwyg_generic.h"

#include <orvo_atominfo/wys_ram_vocabulary.h>
#include <orvo_common/gen_util.h>
#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_netbase/gnx_memory_file_readers.h>
#include <orvo_switches/sw_switches.h>

#include <cstdio>
#include <span>
#include <string>
#include <vector>

namespace lutram_process {

// These short aliases stand for the parameter enums, and each use casts them back to
// WYS_PARAM_TYPE.
enum : int
{
    LOGICAL_NAME = WYS_PARAM_LOGICAL_RAM_NAME_ENUM,
    LOGICAL_NAME_ID = WYS_PARAM_LOGICAL_RAM_NAME_ID_ENUM,
    BYTE_ENABLES = WYS_PARAM_BYTE_ENA_MASK_WIDTH_ENUM,
    INIT_FILE = WYS_PARAM_MEM_INIT_FILE_ENUM,
    FIRST_ADDRESS = WYS_PARAM_FIRST_ADDRESS_ENUM,
    LAST_ADDRESS = WYS_PARAM_LAST_ADDRESS_ENUM,
    WIDTH = WYS_PARAM_DATA_WIDTH_ENUM,
    FIRST_BIT = WYS_PARAM_FIRST_BIT_NUMBER_ENUM,
    LOGICAL_DEPTH = WYS_PARAM_LOGICAL_RAM_DEPTH_ENUM,
    LOGICAL_WIDTH = WYS_PARAM_LOGICAL_RAM_WIDTH_ENUM,
    CONTENT = WYS_PARAM_MEM_INIT_CONTENT_ENUM,
    OUTPUT_CLOCK = WYS_PARAM_PORT_B_DATA_OUT_CLOCK_ENUM,
    OUTPUT_CLEAR = WYS_PARAM_PORT_B_DATA_OUT_CLEAR_ENUM,
    FLAGS = WYS_PARAM_LUTRAM_FLAGS_ENUM,
};
constexpr DB_INPUT_PORT_TYPE BYTE_ENABLE_PORT = DB_INPUT_PORT_TYPE(173);
// The flag vector has 89 bits; this file only ever sets bits 2, 9, 21 and 22.
constexpr std::uint32_t NUM_FLAGS = 89;

std::string text_of(const GNX_KELT_WYSIWYG_GENERIC* atom, int param)
{
    std::string value;
    // The result is whatever get_param_str leaves in a fresh string.
    atom->get_param_str(WYS_PARAM_TYPE(param), value);
    return value;
}

// The name chained from the atom's instance name (null without either).
HDB_INSTANCE_NAME* chained_name(const GNX_KELT_WYSIWYG* atom)
{
    const HDB_INSTANCE_NAME* iname = atom->get_instance_name();
    return iname != nullptr ? iname->get_chained_name() : nullptr;
}

// Keeps every driven byte-enable term on its lane: the count is one more
// than the last driven position, and only the terms above it go.
void trim_byte_enables(GNX_KELT_WYSIWYG_GENERIC* atom)
{
    GNX_KELT_ASSERT_TEXT(BYTE_ENABLE_PORT < dsym_get_max_enum<DB_INPUT_PORT_TYPE>(),
                         "port_enum < dsym_get_max_enum<DB_INPUT_PORT_TYPE>()");
    // The driven count is stored as the byte-enable width and then read back as the trim bound.
    // For example, with terms at positions 0 to 3 and only 0 and 2 driven, the count is 3:
    // position 3 is removed and the undriven position 1 stays on its lane.
    atom->set_param_int(WYS_PARAM_TYPE(BYTE_ENABLES),
                        int(gnx_kelt_wys_driven_byte_enable_count(atom, BYTE_ENABLE_PORT)));
    const std::uint32_t keep = std::uint32_t(atom->get_param_int(WYS_PARAM_TYPE(BYTE_ENABLES)));
    gnx_kelt_wys_trim_port_terms(atom, BYTE_ENABLE_PORT, [keep] { return keep; });
}

// The contents from the initialization file (set to the none text when
// empty) over the holder's slice, read with the message location of
// `location` and registered as `registration` says, written as a bit text;
// true when the file was read. A reversed slice, or one too large for the
// bit vector's count, leaves the contents empty and the file unread.
bool read_content(GNX_KELT_WYS_PROCESS_PARAM_IMPL& visitor, GNX_KELT_WYSIWYG_GENERIC* lutram,
                  const HDB_INSTANCE_NAME* location, GNX_KELT_CONTENT_REGISTRATION registration)
{
    std::string file = text_of(lutram, INIT_FILE);
    if (file.empty()) {
        // The none text is written back into the parameter, so later readers see it set explicitly
        // instead of empty.
        file = WYS_DV_NONE;
        // The assertion guards the check at 197, which relies on WYS_DV_NONE being non-empty.
        GNX_KELT_ASSERT_TEXT(!file.empty(), "!svalue.empty()");
        lutram->set_param_str(WYS_PARAM_TYPE(INIT_FILE), file.c_str());
    }

    const int first = lutram->get_param_int(WYS_PARAM_TYPE(FIRST_ADDRESS));
    const int last = lutram->get_param_int(WYS_PARAM_TYPE(LAST_ADDRESS));
    const int width = lutram->get_param_int(WYS_PARAM_TYPE(WIDTH));
    const int first_bit = lutram->get_param_int(WYS_PARAM_TYPE(FIRST_BIT));
    const int depth = lutram->get_param_int(WYS_PARAM_TYPE(LOGICAL_DEPTH));
    const int logical_width = lutram->get_param_int(WYS_PARAM_TYPE(LOGICAL_WIDTH));
    const std::optional<std::uint32_t> size = gnx_kelt_wys_content_size(first, last, width);
    // The content vector is sized 0 when there is no valid slice, and it is written out at 215
    // even when no file is read.
    ZOL_BOOL_VECTOR content(size.value_or(0));
    bool loaded = false;
    // The comparison ignores case, so a file named none in any case is neither read nor
    // registered.
    if (gen_stricmp(file.c_str(), WYS_DV_NONE) != 0) {
        if (size) {
            std::string resolved;
            loaded = gnx_set_ram_content(content, "", file, std::uint32_t(first), std::uint32_t(last),
                                         std::uint32_t(first_bit), std::uint32_t(depth), std::uint32_t(logical_width),
                                         nullptr, location != nullptr ? location->get_msg_location_schema() : nullptr,
                                         visitor.m_cap_inst, std::uint32_t(width), 1, 1, false, false, &resolved);
            // The reader leaves the text empty when it has no other path to give.
            if (loaded && !resolved.empty()) file = resolved;
        } else {
            gnx_kelt_debug_print(2, "LUT-RAM %s: addresses %d to %d of %d bits give no contents; %s is not read",
                                 lutram->get_debug_name().c_str(), first, last, width, file.c_str());
        }
        // Both registration paths receive the loaded result, so a file that was named but could
        // not be read is still recorded, marked as not loaded.
        if (registration == GNX_KELT_CONTENT_REGISTRATION::CAP_INST)
            gnx_kelt_wys_record_content_source_file(visitor.m_cap_inst, file, loaded);
        else
            visitor.register_mif_source_file(file.c_str(), loaded);
    }
    // The CONTENT parameter is rewritten on every call, either with the file's bits or with all
    // zeros.
    gnx_kelt_wys_set_bit_text_param(lutram, CONTENT, content);
    return loaded;
}

}  // namespace lutram_process

void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_tovrenv_lutram(GNX_KELT_WYSIWYG* atom)
{
    using namespace lutram_process;
    GNX_KELT_WYSIWYG_GENERIC* lutram = gnx_kelt_wys_memory_as_generic(*this, atom);
    // An atom that cannot be viewed as generic is left unchanged.
    if (lutram == nullptr) return;
    // The mode is set from the enum parameters before any other parameter is processed here.
    gnx_kelt_wys_set_mode_from_enum_params(this, atom);

    const std::string logical = text_of(lutram, LOGICAL_NAME);
    if (!logical.empty()) {
        // The name is resolved under the chained name using the LUT-RAM logical-name table, and
        // its ID is stored.
        HDB_INSTANCE_NAME* name = gnx_kelt_wys_resolve_logical_ram_name(m_cap_inst, logical, chained_name(atom),
                                                                        &gnx_kelt_wys_lutram_logical_names());
        lutram->set_param_int(WYS_PARAM_TYPE(LOGICAL_NAME_ID), int(HDB_NAME_MGR::get_iname_id(name)));
    }

    trim_byte_enables(lutram);

    // The chained name is preferred as the content's message location, with the instance name used
    // when there is no chained name.
    HDB_INSTANCE_NAME* chained = chained_name(atom);
    ZOL_BOOL_VECTOR flags(NUM_FLAGS);
    // Flag 2 is set only when the initialization file was actually read.
    if (read_content(*this, lutram, chained != nullptr ? chained : atom->get_instance_name(),
                     GNX_KELT_CONTENT_REGISTRATION::CAP_INST))
        flags.set(2);

    if (gen_stricmp(text_of(lutram, OUTPUT_CLOCK).c_str(), WYS_DV_NONE) != 0) flags.set(9);
    // Any output clear other than none sets flag 21; this path does not tell the kinds of clear
    // apart.
    if (gen_stricmp(text_of(lutram, OUTPUT_CLEAR).c_str(), WYS_DV_NONE) != 0) flags.set(21);
    gnx_kelt_wys_set_bit_text_param(lutram, FLAGS, flags);
}

// ---- the newest families' LUT-RAMs ------------------------------------------------------------

namespace lutram_process {

// What differs between the two families' LUT-RAMs.
struct NEWEST_PROFILE
{
    // This text prefixes each debug line.
    const char* visit_name;  // the debug lines' prefix
    // This text is shown by the null-atom assertion.
    const char* null_text;
    bool remove_constant_byte_enables;  // else kept, the width counting them
    bool clear_kinds;                   // clear and synchronous clear give flags 21 and 22
};
// The AMBREL profile removes constant byte enables and gives every non-none clear flag 21.
constexpr NEWEST_PROFILE AMBREL_PROFILE = {"GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_ambrel_lutram", "wys != 0", true,
                                           false};
// The SORVANE profile keeps constant byte enables and gives clear flag 21 and synchronous clear
// flag 22.
constexpr NEWEST_PROFILE SORVANE_PROFILE = {"GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_sorvane_lutram",
                                            "kelt_wysiwyg != 0", false, true};

// The two switches of a visit, each read once per process (bit 1: remove
// GND-tied byte enables; bit 2: debug lines).
struct NEWEST_SWITCHES
{
    // Each bit in `read` records that one switch has already been read.
    unsigned read = 0;
    bool remove_gnd = false;
    bool debug = false;
};
// Each family keeps its own copy, so the two families read their switches independently.
NEWEST_SWITCHES s_ambrel_switches;
NEWEST_SWITCHES s_sorvane_switches;
// The callback resets both families' switches to unread, so the next visit reads them again.
const SW_FIRST_USE_CACHE s_newest_switches_cache([] {
    s_ambrel_switches = NEWEST_SWITCHES{};
    s_sorvane_switches = NEWEST_SWITCHES{};
});

void read_switches(NEWEST_SWITCHES& switches)
{
    // A switch is read only while its bit is clear, and setting the bit stops it from being read
    // again.
    if ((switches.read & 1u) == 0) {
        switches.remove_gnd = cfg_is_on("gnx_kelt_lutram_remove_gnd", false);
        switches.read |= 1u;
    }
    if ((switches.read & 2u) == 0) {
        switches.debug = cfg_is_on("gnx_kelt_lutram_debug", false);
        switches.read |= 2u;
    }
}

// One debug line after the visit's "%s L%d: " prefix.
void newest_debug(const NEWEST_PROFILE& profile, int line, const std::string& text)
{
    gnx_kelt_debug_print(2, "%s L%d: %s", profile.visit_name, line, text.c_str());
}

// All three arguments are always passed, and a format that uses fewer simply ignores the rest.
// Output is truncated to 255 characters.
std::string format_line(const char* format, int a, int b = 0, const char* c = "")
{
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, a, b, c);
    return buffer;
}

void process_newest_lutram(GNX_KELT_WYS_PROCESS_PARAM_IMPL& visitor, GNX_KELT_WYSIWYG* atom,
                           const NEWEST_PROFILE& profile, NEWEST_SWITCHES& switches)
{
    GNX_KELT_ASSERT_TEXT(atom != nullptr, profile.null_text);
    GNX_KELT_WYSIWYG_GENERIC* lutram = gnx_kelt_wys_memory_as_generic(visitor, atom);
    if (lutram == nullptr) return;
    gnx_kelt_wys_set_mode_from_enum_params(&visitor, atom);

    HDB_INSTANCE_NAME* iname = atom->get_instance_name();
    // The parent of the instance name is both the scope for resolving the logical name and the
    // location used for messages.
    HDB_INSTANCE_NAME* parent = iname != nullptr ? iname->get_parent() : nullptr;
    const std::string logical = text_of(lutram, LOGICAL_NAME);
    if (!logical.empty()) {
        // Unlike the older path, the name ID is stored only when resolution returns a name.
        if (HDB_INSTANCE_NAME* name =
                gnx_kelt_wys_resolve_logical_ram_name(visitor.m_cap_inst, logical, parent, nullptr))
            lutram->set_param_int(WYS_PARAM_TYPE(LOGICAL_NAME_ID), int(HDB_NAME_MGR::get_iname_id(name)));
    }

    const std::span<GNX_KELT_ITERM* const> terms{atom->begin_const_iterm(), atom->end_const_iterm()};
    // n_be counts every byte-enable term, and live counts the live-or-ground ones. Their
    // difference is what the debug lines report as the VCC count.
    const int n_be = int(gnx_kelt_count_iterms_of_port_type(terms, BYTE_ENABLE_PORT));
    const int live = int(gnx_kelt_count_live_iterms_of_port_type(terms, {BYTE_ENABLE_PORT, 0}));
    // The user's setting is read only for the profile that keeps constant byte enables, and it is
    // used only in debug output.
    const int user = profile.remove_constant_byte_enables ? 0 : lutram->get_param_int(WYS_PARAM_TYPE(BYTE_ENABLES));
    // The switches are read lazily here, on the first visit that needs them.
    read_switches(switches);
    const bool debug = switches.debug;
    if (debug) {
        newest_debug(profile, __LINE__, format_line("byte_ena_mask_wys_connected_port_count = %d", n_be));
        newest_debug(profile, __LINE__, format_line("byte_ena_mask_live_or_gnd_connected_port_count = %d", live));
        if (!profile.remove_constant_byte_enables) {
            newest_debug(profile, __LINE__, format_line("byte_ena_mask_vcc_port_count = %d", n_be - live));
            newest_debug(profile, __LINE__, format_line("byte_ena_mask_user_setting = %d", user));
        }
    }

    // With no byte-enable terms, the width is 0 and the loop is skipped.
    if (n_be == 0) {
        lutram->set_param_int(WYS_PARAM_TYPE(BYTE_ENABLES), 0);
        if (debug) newest_debug(profile, __LINE__, "set WYS_PARAM_BYTE_ENA_MASK_WIDTH_ENUM to 0");
    } else {
        // The live count is the starting width, and the loop below may overwrite it.
        lutram->set_param_int(WYS_PARAM_TYPE(BYTE_ENABLES), live);
        if (debug)
            newest_debug(profile, __LINE__,
                         format_line("set WYS_PARAM_BYTE_ENA_MASK_WIDTH_ENUM to "
                                     "byte_ena_mask_live_or_gnd_connected_port_count = %d",
                                     live));
        // Taken before the first removal, which reorders the input terms.
        std::vector<GNX_KELT_ITERM*> byte_enables;
        for (GNX_KELT_ITERM* iterm : terms)
            if (iterm != nullptr && iterm->get_port_type() == BYTE_ENABLE_PORT) byte_enables.push_back(iterm);
        for (std::size_t i = 0; i < byte_enables.size(); ++i) {
            GNX_KELT_ITERM* iterm = byte_enables[i];
            const char* port_name = dsym_enum_to_symbol_text(iterm->get_port_type());
            const int index = int(iterm->get_port_index());
            if (debug)
                newest_debug(profile, __LINE__, format_line("i = %d, [%d].Port Type = %s", int(i), index, port_name));
            // Only VCC terms, and ground terms when remove_gnd is on, go on to the profile's
            // handling.
            if (!iterm->is_vcc() && !(iterm->is_gnd() && switches.remove_gnd)) continue;
            // Each removal resets the width to 0, so a single constant term is enough to zero it.
            // For example, 4 terms with 1 VCC: the width is set to 3 at 341, then to 0 here.
            if (profile.remove_constant_byte_enables) {
                if (debug)
                    newest_debug(profile, __LINE__,
                                 format_line("i = %d, [%d].Port Type = %s, remove_unordered_fanin_term", int(i), index,
                                             port_name));
                atom->remove_unordered_fanin_term(iterm);
                lutram->set_param_int(WYS_PARAM_TYPE(BYTE_ENABLES), 0);
                if (debug) newest_debug(profile, __LINE__, "set WYS_PARAM_BYTE_ENA_MASK_WIDTH_ENUM to 0");
            } else {
                // The width becomes the count of terms that are not live-or-ground. For example, 4
                // terms with 3 live gives 1.
                lutram->set_param_int(WYS_PARAM_TYPE(BYTE_ENABLES), n_be - live);
            }
        }
    }

    ZOL_BOOL_VECTOR flags(NUM_FLAGS);
    // The parent is preferred as the content's location, with the instance name used when there is
    // no parent; the file is registered as a MIF source.
    if (read_content(visitor, lutram, parent != nullptr ? parent : iname, GNX_KELT_CONTENT_REGISTRATION::MIF))
        flags.set(2);
    if (gen_stricmp(text_of(lutram, OUTPUT_CLOCK).c_str(), WYS_DV_NONE) != 0) flags.set(9);
    const std::string clear = text_of(lutram, OUTPUT_CLEAR);
    // With the AMBREL profile any non-none clear sets flag 21. With the SORVANE profile only clear
    // sets 21 and synchronous clear sets 22; any other value sets neither.
    if (!profile.clear_kinds) {
        if (gen_stricmp(clear.c_str(), WYS_DV_NONE) != 0) flags.set(21);
    } else if (gen_stricmp(clear.c_str(), WYS_KORBU_CLEAR) == 0) {
        flags.set(21);
    } else if (gen_stricmp(clear.c_str(), WYS_KORBU_SCLEAR) == 0) {
        flags.set(22);
    }
    gnx_kelt_wys_set_bit_text_param(lutram, FLAGS, flags);
}

}  // namespace lutram_process

// The AMBREL profile is used together with its own switch state.
void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_ambrel_lutram(GNX_KELT_WYSIWYG* atom)
{
    lutram_process::process_newest_lutram(*this, atom, lutram_process::AMBREL_PROFILE,
                                          lutram_process::s_ambrel_switches);
}

// The SORVANE profile is used together with its own switch state.
void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_sorvane_lutram(GNX_KELT_WYSIWYG* atom)
{
    lutram_process::process_newest_lutram(*this, atom, lutram_process::SORVANE_PROFILE,
                                          lutram_process::s_sorvane_switches);
}
