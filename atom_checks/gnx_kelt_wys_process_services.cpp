// Services of the processing visitor that its per-type visits share: mode
// bits from the enumerated parameters (the whole processing of the I/O
// buffers and DDIO registers), the registration of memory files and the
// PLL information.

#include "gnx_kelt_wys_param_check.h"
#include "gnx_kelt_wys_param_visitors.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_design_context.h"
#include "gnx_kelt_debug.h"
#include "gnx_kelt_wys_dvn_pll.h"
#include "gnx_kelt_wysiwyg.h"

#include <orvo_common/gen_util.h>
#include <orvo_devstrings/dstr_strings.h>
#include <orvo_flowfiles/flow_file_util.h>
#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_hierarchy/hdb_source_file.h>

#include <string>

namespace process_services {

// The atom as a debug line names it: its instance's path, else its own name.
std::string atom_path(const GNX_KELT_WYSIWYG* atom)
{
    // Prefers the short hierarchical path of the instance name. An atom without one is named by
    // its own text, or by an empty string, so the debug line never receives a null.
    const HDB_INSTANCE_NAME* iname = atom->get_instance_name();
    if (iname != nullptr) return iname->get_short_hpath();
    return atom->get_string_name() != nullptr ? atom->get_string_name() : "";
}

}  // namespace process_services

void gnx_kelt_wys_set_mode_from_enum_params(GNX_KELT_WYS_PROCESS_PARAM_IMPL* visitor, GNX_KELT_WYSIWYG* atom)
{
    // Called once per enumerated parameter with the value read and the legal row it matched. A
    // null match clears the visitor's result but does not stop the walk, so later parameters still
    // set their bits. A match whose mode_bit is GNX_WYSIWYG_NUM_BITS is legal but sets no bit.
    gnx_kelt_wys_walk_enum_params(atom, [&](const WYS_PARAM& param, const char* value,
                                            const GNX_WYSIWYG_MODESEL_PORT* match) {
        if (match == nullptr) {
            // Only a caller that skipped legality gets here: the atom's
            // parameters were not understood, so processing must not succeed.
            gnx_kelt_debug_print(2, "Mode bits of wysiwyg '%s': parameter %s has no legal value ('%s'); no bit set",
                                 process_services::atom_path(atom).c_str(), param.legal_values[0].param_name,
                                 value == nullptr ? "" : value);
            visitor->m_result = false;
            return;
        }
        if (match->mode_bit != GNX_WYSIWYG_NUM_BITS) atom->set_mode(match->mode_bit);
    });
}

// For each listed type, the processing visit consists only of the enumerated-parameter mode bits;
// a type that needs more work needs its own visit.
#define GNX_KELT_WYS_MODE_BITS_ONLY(NAME)                                                                          \
    void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_##NAME(GNX_KELT_WYSIWYG* atom)                                    \
    {                                                                                                              \
        gnx_kelt_wys_set_mode_from_enum_params(this, atom);                                                        \
    }
GNX_KELT_WYS_MODE_BITS_ONLY(tovrenv_io_ibuf)
GNX_KELT_WYS_MODE_BITS_ONLY(tovrenv_io_obuf)
GNX_KELT_WYS_MODE_BITS_ONLY(tovrenv_ddio_in)
GNX_KELT_WYS_MODE_BITS_ONLY(tovrenv_ddio_oe)
GNX_KELT_WYS_MODE_BITS_ONLY(tovrenv_ddio_out)
GNX_KELT_WYS_MODE_BITS_ONLY(ambrel_io_ibuf)
GNX_KELT_WYS_MODE_BITS_ONLY(ambrel_io_obuf)
GNX_KELT_WYS_MODE_BITS_ONLY(sorvane_io_ibuf)
GNX_KELT_WYS_MODE_BITS_ONLY(sorvane_io_obuf)
#undef GNX_KELT_WYS_MODE_BITS_ONLY

namespace process_services {

constexpr int MIF_SOURCE_FILE_KIND = 13;
constexpr int FLAG_REGISTERED = 3;
constexpr int FLAG_STAMPED = 10;

// The file's record in `ns`, made (with its debug line) when the name is new; null when it was known.
HDB_SOURCE_FILE* create_unless_known(HDB_NAMESPACE* ns, const char* file_name, const char* debug_format)
{
    // A name already present yields null, so callers stamp only records this call created; asking
    // twice for one name creates a single record.
    if (ns->find_source_file(file_name) != nullptr) return nullptr;
    HDB_SOURCE_FILE* record = ns->create_source_file(file_name, MIF_SOURCE_FILE_KIND);
    record->set_flag(FLAG_REGISTERED);
    gnx_kelt_debug_print(2, debug_format, file_name);
    return record;
}

}  // namespace process_services

void GNX_KELT_WYS_PROCESS_PARAM_IMPL::register_mif_source_file(const char* file_name, bool with_digest)
{
    using namespace process_services;
    HDB_SOURCE_FILE* current =
        create_unless_known(m_cap_inst, file_name, "Creating mif source file %s in current namespace");
    // The analyze date, the on-disk digest and the stamped flag go only on a record created just
    // now, and only when with_digest is set.
    if (current != nullptr && with_digest) {
        current->set_analyze_date(_time64(nullptr));
        current->set_md5_digest(FLOW_FILE_UTIL::get_md5_digest_on_disk(current, true));
        current->set_flag(FLAG_STAMPED);
    }
    HDB_NAMESPACE* flat_namespace = gnx_kelt_design_context().get_flat_namespace();
    GNX_KELT_ASSERT_TEXT(flat_namespace != nullptr, "m_flat_namespace");
    // The flat namespace is handled on its own: a file already known in the current namespace is
    // still created here if missing, but never gets a digest.
    create_unless_known(flat_namespace, file_name, "Creating mif source file %s in flat namespace");
}

int gnx_kelt_wys_pll_type_to_info_index(int pll_type)
{
    // Types 0, 1 and 5 keep their value; 7 and 8 become 15 and 16; 2 becomes 17, which
    // init_pll_info treats as automatic choice. Any other type asserts and yields 0.
    switch (pll_type) {
    case 0: return 0;
    case 1: return 1;
    case 2: return 17;
    case 5: return 5;
    case 7: return 15;
    case 8: return 16;
    default: GNX_KELT_ASSERT_TEXT(false, "Unexpected GNX_WYSIWYG_TYPE"); return 0;
    }
}

namespace process_services {

constexpr int AUTOMATIC_PLL_INFO = 17;
constexpr int AUTOMATIC_PLL_INFO_ORDER[] = {15, 16, 1, 0};
// The family whose user string the PLL queries carry.
constexpr DEV_FAMILY_ENUM PLL_QUERY_FAMILY = DEV_FAMILY_DURNEX;

}  // namespace process_services

void GNX_KELT_WYS_PROCESS_PARAM_IMPL::read_pll_database()
{
    const bool read = m_pll_manager.read(gen_get_module_path());
    GNX_KELT_ASSERT_TEXT(read, "PLL_MANAGER::read() failed - PLL device database file may be missing");
}

bool GNX_KELT_WYS_PROCESS_PARAM_IMPL::create_pll_info(int index, const PLLC_PLL_QUERY& query)
{
    // Replaces any info already at that index and records whether the manager could initialize it,
    // so a later fixed-index call answers from that stored result.
    m_pll_infos[index] = std::make_unique<PLLC_PLL_INFO>(index);
    m_pll_info_ready[index] = m_pll_manager.init_pll_info(m_pll_infos[index].get(), query, true);
    return m_pll_info_ready[index];
}

bool GNX_KELT_WYS_PROCESS_PARAM_IMPL::init_pll_info(GNX_KELT_WYSIWYG_DVN_PLL* pll, int* index)
{
    using namespace process_services;
    const int wanted = gnx_kelt_wys_pll_type_to_info_index(pll->get_pll_type());
    // Automatic choice needs an atom that supports several PLL types and does not let the user
    // pick one; otherwise it fails before reading the database. Example: if 15 fails and 16
    // succeeds, *index becomes 16.
    if (wanted == AUTOMATIC_PLL_INFO) {
        if (!pll->is_multiple_pll_types_supported() || pll->allow_user_to_specify_pll_type()) return false;
        read_pll_database();
        const PLLC_PLL_QUERY query(dstr_get_user_string(PLL_QUERY_FAMILY));
        for (int candidate : AUTOMATIC_PLL_INFO_ORDER) {
            if (create_pll_info(candidate, query)) {
                *index = candidate;
                return true;
            }
        }
        return false;
    }
    // A fixed index built before returns its stored readiness without rereading the database. On
    // this path *index is left as passed.
    if (m_pll_infos[wanted] != nullptr) return m_pll_info_ready[wanted];
    read_pll_database();
    return create_pll_info(wanted, PLLC_PLL_QUERY(dstr_get_user_string(PLL_QUERY_FAMILY)));
}
