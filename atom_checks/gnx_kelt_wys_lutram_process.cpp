// Processing of the LUT-RAM (type 6): a generic atom whose parameters live in
// its holder.

#include "gnx_kelt_wys_param_visitors.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_debug.h"
#include "gnx_kelt_wys_param_check.h"
#include "gnx_kelt_wys_ram_memory.h"
#include "gnx_kelt_wysiwyg_generic.h"

#include <orvo_atominfo/wys_ram_vocabulary.h>
#include <orvo_common/gen_util.h>
#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_netbase/gnx_memory_file_readers.h>

#include <string>

namespace lutram_process {

enum : int
{
    LOGICAL_NAME = 7388,
    LOGICAL_NAME_ID = 7389,
    BYTE_ENABLES = 1112,
    INIT_FILE = 7781,
    FIRST_ADDRESS = 3068,
    LAST_ADDRESS = 7283,
    WIDTH = 2445,
    FIRST_BIT = 3069,
    LOGICAL_DEPTH = 7386,
    LOGICAL_WIDTH = 7390,
    CONTENT = 2235,
    OUTPUT_CLOCK = 11332,
    OUTPUT_CLEAR = 11331,
    FLAGS = 11537,
};
constexpr DB_INPUT_PORT_TYPE BYTE_ENABLE_PORT = DB_INPUT_PORT_TYPE(173);
constexpr std::uint32_t NUM_FLAGS = 89;

std::string text_of(const GNX_KELT_WYSIWYG_GENERIC* atom, int param)
{
    std::string value;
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
    int used = 0;
    for (unsigned short i = 0;; ++i) {
        const GNX_KELT_ITERM* iterm = atom->get_iterm_by_type(BYTE_ENABLE_PORT, i);
        if (iterm == nullptr) break;
        if (iterm->is_connected() && iterm->get_source() != nullptr) used = i + 1;
    }
    atom->set_param_int(WYS_PARAM_TYPE(BYTE_ENABLES), used);
    const std::uint32_t keep = std::uint32_t(atom->get_param_int(WYS_PARAM_TYPE(BYTE_ENABLES)));
    gnx_kelt_wys_trim_port_terms(atom, BYTE_ENABLE_PORT, [keep] { return keep; });
}

}  // namespace lutram_process

void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_tovrenv_lutram(GNX_KELT_WYSIWYG* atom)
{
    using namespace lutram_process;
    GNX_KELT_WYSIWYG_GENERIC* lutram = gnx_kelt_wys_memory_as_generic(*this, atom);
    if (lutram == nullptr) return;
    gnx_kelt_wys_set_mode_from_enum_params(this, atom);

    const std::string logical = text_of(lutram, LOGICAL_NAME);
    if (!logical.empty()) {
        HDB_INSTANCE_NAME* name = gnx_kelt_wys_resolve_logical_ram_name(m_cap_inst, logical, chained_name(atom),
                                                                        &gnx_kelt_wys_lutram_logical_names());
        lutram->set_param_int(WYS_PARAM_TYPE(LOGICAL_NAME_ID), int(HDB_NAME_MGR::get_iname_id(name)));
    }

    trim_byte_enables(lutram);

    std::string file = text_of(lutram, INIT_FILE);
    if (file.empty()) {
        file = WYS_DV_NONE;
        lutram->set_param_str(WYS_PARAM_TYPE(INIT_FILE), file.c_str());
    }

    const int first = lutram->get_param_int(WYS_PARAM_TYPE(FIRST_ADDRESS));
    const int last = lutram->get_param_int(WYS_PARAM_TYPE(LAST_ADDRESS));
    const int width = lutram->get_param_int(WYS_PARAM_TYPE(WIDTH));
    const int first_bit = lutram->get_param_int(WYS_PARAM_TYPE(FIRST_BIT));
    const int depth = lutram->get_param_int(WYS_PARAM_TYPE(LOGICAL_DEPTH));
    const int logical_width = lutram->get_param_int(WYS_PARAM_TYPE(LOGICAL_WIDTH));
    // A reversed or oversized range leaves the contents empty and unread.
    const std::optional<std::uint32_t> size = gnx_kelt_wys_content_size(first, last, width);
    ZOL_BOOL_VECTOR content(size.value_or(0));
    ZOL_BOOL_VECTOR flags(NUM_FLAGS);
    if (gen_stricmp(file.c_str(), WYS_DV_NONE) != 0) {
        bool loaded = false;
        if (size) {
            HDB_INSTANCE_NAME* chained = chained_name(atom);
            const HDB_INSTANCE_NAME* at = chained != nullptr ? chained : atom->get_instance_name();
            std::string resolved;
            loaded = gnx_set_ram_content(content, "", file, std::uint32_t(first), std::uint32_t(last),
                                         std::uint32_t(first_bit), std::uint32_t(depth), std::uint32_t(logical_width),
                                         nullptr, at != nullptr ? at->get_msg_location_schema() : nullptr,
                                         m_cap_inst, std::uint32_t(width), 1, 1, false, false, &resolved);
            // The reader leaves the text empty when it has no other path to give.
            if (loaded && !resolved.empty()) file = resolved;
        }
        gnx_kelt_wys_record_content_source_file(m_cap_inst, file, loaded);
        if (loaded) flags.set(2);
    }
    gnx_kelt_wys_set_bit_text_param(lutram, CONTENT, content);

    if (gen_stricmp(text_of(lutram, OUTPUT_CLOCK).c_str(), WYS_DV_NONE) != 0) flags.set(9);
    if (gen_stricmp(text_of(lutram, OUTPUT_CLEAR).c_str(), WYS_DV_NONE) != 0) flags.set(21);
    gnx_kelt_wys_set_bit_text_param(lutram, FLAGS, flags);
}
