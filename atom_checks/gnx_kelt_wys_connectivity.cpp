// The connectivity entry, its visitor's per-type visits and its load-time statics.

#include "gnx_kelt_wys_connectivity.h"
#include "gnx_kelt_wys_dispatch_guard.h"
#include "gnx_kelt_wys_legality_toolkit.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_iterm.h"
#include "gnx_kelt_load.h"
#include "gnx_kelt_messages.h"
#include "gnx_kelt_msg_location.h"
#include "gnx_kelt_wysiwyg.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_messages/msg_post.h>
#include <orvo_switches/sw_switches.h>

#include <optional>

namespace {

// Built by the library's load routine and destroyed in reverse at unload.
std::optional<GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL> s_connectivity_legality_visitor;
// Kept in an optional so the load step can build it and unload can destroy it.
// gnx_kelt_lcell8_tables asserts that it holds a value, so a read before the LCELL8_TABLES step,
// or after its teardown, is an internal error.
std::optional<const GNX_KELT_LCELL8_TABLES> s_lcell8_tables;
// Cached value of gnx_kelt_skip_wys_tolv_lcell_checks. It stays false until
// gnx_kelt_read_connectivity_tolv_switch runs, unlike the disable switch, which check_wys_param
// reads on every call.
bool s_connectivity_skip_tolv_lcell_checks = false;

// Turns (port number, mask input index) rows into typed pairs and keeps the row order. For
// example, {{12, 0}} gives one pair: DB_INPUT_PORT_TYPE(12) with index 0.
GNX_KELT_LCELL8_INPUT_MAP conn_pairs(std::initializer_list<std::pair<int, GNX_LUTMASK_INPUT_TYPE>> rows)
{
    GNX_KELT_LCELL8_INPUT_MAP pairs;
    for (const auto& [port, index] : rows) pairs.emplace_back(DB_INPUT_PORT_TYPE(port), index);
    return pairs;
}

GNX_KELT_LCELL8_TABLES conn_build_lcell8_tables()
{
    GNX_KELT_LCELL8_TABLES tables;
    for (int port : {12, 13, 14, 15, 16, 17, 18, 19, 2}) tables.s_lcell8_input_ports.push_back(DB_INPUT_PORT_TYPE(port));
    for (int port : {9, 8, 0}) tables.s_lcell8_output_ports.push_back(DB_OUTPUT_PORT_TYPE(port));
    // The four maps share ports 12 and 13 at indices 0 and 1. lut5b differs from lut5a at indices
    // 2 and 3, using ports 17 and 18 instead of 14 and 15. lut6 is lut5a plus port 17 at index 5,
    // and lut4 is lut5a without port 16.
    tables.s_lcell8_lut6_map = conn_pairs({{12, 0}, {13, 1}, {14, 2}, {15, 3}, {16, 4}, {17, 5}});
    tables.s_lcell8_lut5a_map = conn_pairs({{12, 0}, {13, 1}, {14, 2}, {15, 3}, {16, 4}});
    tables.s_lcell8_lut5b_map = conn_pairs({{12, 0}, {13, 1}, {17, 2}, {18, 3}, {16, 4}});
    tables.s_lcell8_lut4_map = conn_pairs({{12, 0}, {13, 1}, {14, 2}, {15, 3}});
    return tables;
}

// Every use of the visitor goes through here. The assertion turns a check made before the VISITOR
// load step into an internal error rather than a read of an empty optional.
GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL& conn_visitor()
{
    GNX_KELT_ASSERT(s_connectivity_legality_visitor.has_value());
    return *s_connectivity_legality_visitor;
}

}  // namespace

// ---- load-time statics ------------------------------------------------------------------

void gnx_kelt_wys_connectivity_step(GNX_KELT_WYS_CONNECTIVITY_STATIC item, bool build)
{
    // Each item is built or torn down on its own. Building an item that is already built replaces
    // the old object, and tearing down an empty one does nothing, as std::optional's emplace and
    // reset behave.
    switch (item) {
    case GNX_KELT_WYS_CONNECTIVITY_STATIC::VISITOR:
        if (build)
            s_connectivity_legality_visitor.emplace();
        else
            s_connectivity_legality_visitor.reset();
        break;
    case GNX_KELT_WYS_CONNECTIVITY_STATIC::LCELL8_TABLES:
        if (build)
            s_lcell8_tables.emplace(conn_build_lcell8_tables());
        else
            s_lcell8_tables.reset();
        break;
    }
}

void gnx_kelt_read_connectivity_tolv_switch()
{
    // Read only when this is called, with false as the default passed for an absent switch; later
    // changes to the switch are not seen.
    s_connectivity_skip_tolv_lcell_checks = cfg_is_on("gnx_kelt_skip_wys_tolv_lcell_checks", false);
}

bool gnx_kelt_connectivity_skip_tolv_lcell_checks() { return s_connectivity_skip_tolv_lcell_checks; }

const GNX_KELT_LCELL8_TABLES& gnx_kelt_lcell8_tables()
{
    GNX_KELT_ASSERT(s_lcell8_tables.has_value());
    return *s_lcell8_tables;
}

// ---- the entry --------------------------------------------------------------------------

bool GNX_KELT_WYS_CONNECTIVITY_LEGALITY::check_wys_param(GNX_KELT_WYSIWYG* atom, DEV_FAMILY_ENUM family)
{
    // The visitor is process-wide, so m_legal still holds the previous call's result. Without this
    // reset, one illegal atom would make every later atom illegal.
    GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL& visitor = conn_visitor();
    visitor.m_legal = true;
    visitor.m_family = family;
    // A refused atom returns false directly, even though m_legal was just set to true.
    if (gnx_kelt_wys_refuse_earlier_family_atom(atom, "connectivity check")) return false;
    // When the disable switch is on, nothing is dispatched, and the result is the freshly reset
    // m_legal, which is true.
    if (!cfg_is_on("gnx_kelt_disable_connectivity_check", false)) {
        // The dispatch reads the atom's type: refuse a null atom with the visits' own text first.
        GNX_KELT_ASSERT_TEXT(atom != nullptr, "kelt_wysiwyg != 0");
        atom->accept_wysiwyg_visitor(&visitor);
    }
    // Visits clear m_legal through report, so an atom with several violations still yields a
    // single false.
    return visitor.m_legal;
}

// ---- the visitor ------------------------------------------------------------------------

GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL& GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::instance() { return conn_visitor(); }

GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::~GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL() = default;

// Gives every visit the same null assertion text that check_wys_param uses before dispatch.
#define GNX_KELT_CONN_REQUIRE_ATOM(atom) GNX_KELT_ASSERT_TEXT((atom) != nullptr, "kelt_wysiwyg != 0")

void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::visit_tovrenv_lcell_comb(GNX_KELT_WYSIWYG* atom)
{
    GNX_KELT_CONN_REQUIRE_ATOM(atom);
    check_lcell_comb_connectivity(atom);
}

void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::visit_tovrenv_ff(GNX_KELT_WYSIWYG* atom)
{
    GNX_KELT_CONN_REQUIRE_ATOM(atom);
    check_ff_connectivity(atom);
}

// LUT-RAM visits only test for null; no rule runs, so m_legal stays as it was reset.
void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::visit_tovrenv_lutram(GNX_KELT_WYSIWYG* atom)
{
    GNX_KELT_CONN_REQUIRE_ATOM(atom);
}

void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::visit_tovrenv_ram_block(GNX_KELT_WYSIWYG* atom)
{
    GNX_KELT_CONN_REQUIRE_ATOM(atom);
    check_ram_block_connectivity(atom);
}

void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::visit_ambrel_lcell_comb(GNX_KELT_WYSIWYG* atom)
{
    GNX_KELT_CONN_REQUIRE_ATOM(atom);
    check_lcell_comb_connectivity(atom);
}

void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::visit_ambrel_lutram(GNX_KELT_WYSIWYG* atom)
{
    GNX_KELT_CONN_REQUIRE_ATOM(atom);
}

// The ambrel and sorvane RAM blocks go to their own variants of the RAM check, while tovrenv uses
// the plain one.
void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::visit_ambrel_ram_block(GNX_KELT_WYSIWYG* atom)
{
    GNX_KELT_CONN_REQUIRE_ATOM(atom);
    check_ram_block_connectivity_type63(atom);
}

void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::visit_ambrel_ff(GNX_KELT_WYSIWYG* atom)
{
    GNX_KELT_CONN_REQUIRE_ATOM(atom);
    check_ff_connectivity(atom);
}

void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::visit_sorvane_ram_block(GNX_KELT_WYSIWYG* atom)
{
    GNX_KELT_CONN_REQUIRE_ATOM(atom);
    check_ram_block_connectivity_type105(atom);
}

void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::visit_sorvane_lutram(GNX_KELT_WYSIWYG* atom)
{
    GNX_KELT_CONN_REQUIRE_ATOM(atom);
}

// Types without a visit of their own end here and stay legal.
void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::visit_default(GNX_KELT_WYSIWYG* atom)
{
    GNX_KELT_CONN_REQUIRE_ATOM(atom);
}

#undef GNX_KELT_CONN_REQUIRE_ATOM

// The location is attached before posting, so the posted message carries it. post_msg receives the
// pointer's address, and msg is not used after that call.
void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::report(GNX_KELT_WYSIWYG* atom, MSG_POST* msg)
{
    gnx_add_msg_location(msg, atom);
    GNX_KELT_WYSIWYG::post_msg(&msg);
    m_legal = false;
}

// ---- shared by the checks ---------------------------------------------------------------

namespace gnx_kelt_connectivity {

void untie(GNX_KELT_ITERM* iterm)
{
    // Floating an input without a driver does not mark its owner by itself.
    gnx_kelt_legality::float_term(iterm);
    iterm->mark_node_dirty();
}

// Yields "" when either the instance name or its unit name is missing, so messages can be built
// for unnamed atoms.
std::string message_name(const GNX_KELT_WYSIWYG* atom)
{
    const HDB_INSTANCE_NAME* iname = atom->get_instance_name();
    if (iname == nullptr) return std::string();
    const char* unit = iname->get_unit_name();
    return unit == nullptr ? std::string() : std::string(unit);
}

std::string port_name(const GNX_KELT_WYSIWYG* atom, DB_INPUT_PORT_TYPE port)
{
    // The row is looked up under DEV_PHYS_IMPL_DEFAULT. A row without a port name, such as a port
    // absent from the type's map, gives "".
    const GNX_WYSIWYG_PORT_MAP row =
        WYS_INFO::get_input_port_map_value(atom->get_wysiwyg_type(), port, DEV_PHYS_IMPL_DEFAULT);
    return row.port_name ? std::string(row.port_name.get_name()) : std::string();
}

std::string port_name(const GNX_KELT_WYSIWYG* atom, DB_OUTPUT_PORT_TYPE port)
{
    const GNX_WYSIWYG_PORT_MAP row =
        WYS_INFO::get_output_port_map_value(atom->get_wysiwyg_type(), port, DEV_PHYS_IMPL_DEFAULT);
    return row.port_name ? std::string(row.port_name.get_name()) : std::string();
}

MSG_POST* new_catalogue_error(std::uint32_t id, std::initializer_list<const char*> args)
{
    const GNX_KELT_MSG_CATALOGUE_ENTRY* entries = gnx_kelt_msg_catalogue();
    const GNX_KELT_MSG_CATALOGUE_ENTRY* row = nullptr;
    // The scan stops at the first row with a matching id and a non-null format. Rows without
    // has_id are skipped, so with duplicate ids the first usable row wins.
    for (std::size_t i = 0; i < GNX_KELT_MSG_CATALOGUE_SIZE && row == nullptr; ++i)
        if (entries[i].has_id && entries[i].id == id && entries[i].format != nullptr) row = &entries[i];
    // An unknown id, or an id whose row is not an error ('E'), is an internal error rather than a
    // message of the wrong severity.
    GNX_KELT_ASSERT(row != nullptr && row->severity == 'E');
    // Created with a null argument and returned to the caller, which passes it on to report.
    auto* msg = new MSG_E(nullptr);
    MSG_ARGS filled;
    // Arguments fill the placeholders in the given order; their count is not compared with the
    // format here.
    for (const char* arg : args) filled.emplace_back(arg);
    msg->fill_args_list(row->format, filled);
    msg->set_id(id);
    return msg;
}

}  // namespace gnx_kelt_connectivity
