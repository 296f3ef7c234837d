/*
 * Collects, for each category of swept-away node, the messages reporting nodes removed from the
 * netlist, and posts them under one header. The constructor reads the report and message switches
 * and builds one sub-header per category. record_swept_node classifies a node and passes its names
 * and path to record_message, which may add the node to the current removed-registers database
 * and, unless suppressed, adds a message under the category's sub-header and marks the category
 * used. post_messages then hands each used sub-header to a new header, deletes the rest, and posts
 * the header if anything was used.
 */
#include "gnx_kelt_swept_message.h"

#include "gnx_kelt_debug.h"
#include "gnx_kelt_messages.h"
#include "gnx_kelt_msg_location.h"
#include "gnx_kelt_removed_registers_manager.h"
#include "gnx_kelt_sweep_util.h"

#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_instutil/hut_util.h>
#include <orvo_messages/msg_post.h>
#include <orvo_switches/sw_switches.h>

#include <bitset>
#include <vector>

namespace {
// The id tested against per-name message disabling, and printed when a suppressed message is
// reported.
constexpr std::uint32_t SWEPT_NODE_MSG_ID = 14320;
}

struct GNX_SWEPT_MESSAGE::IMPL
{
    // One sub-header per GNX_KELT_SWEPT_TYPE, indexed by type; every slot is null after
    // post_messages.
    std::vector<MSG_W*> m_msg_hdr_for_swept_type;
    // Marks categories that received at least one message; only those are posted.
    std::bitset<GNX_KELT_SWEPT_TYPE_COUNT> m_used;
    bool m_run_silent = false;
    bool m_report_to_db = false;
    bool m_post_messages = true;
};

GNX_SWEPT_MESSAGE::GNX_SWEPT_MESSAGE(bool run_silent) : m_impl(new IMPL)
{
    m_impl->m_run_silent = run_silent;
    m_impl->m_report_to_db = cfg_is_on("swept_nodes_report", false);
    m_impl->m_post_messages = cfg_is_on("swept_nodes_messages", true);
    m_impl->m_msg_hdr_for_swept_type.resize(GNX_KELT_SWEPT_TYPE_COUNT, nullptr);
    for (int t = 0; t < GNX_KELT_SWEPT_TYPE_COUNT; ++t) {
        m_impl->m_msg_hdr_for_swept_type[t] =
            gnx_kelt_new_msg_w_gnx_kelt_gnx_kelt_swept_sub_hdr(category_text(GNX_KELT_SWEPT_TYPE(t)));
        GNX_NETLIST_ASSERT_TEXT(m_impl->m_msg_hdr_for_swept_type[t] != nullptr,
                                "Forgot to initialize a message in GNX_KELT_SWEPT_MESSAGE constructor");
    }
}

GNX_SWEPT_MESSAGE::~GNX_SWEPT_MESSAGE()
{
    // Deletes whatever post_messages has not already handed out or deleted; slots it cleared are
    // null, and deleting null does nothing.
    for (MSG_W*& msg : m_impl->m_msg_hdr_for_swept_type) {
        delete msg;
        msg = nullptr;
    }
}

const char* GNX_SWEPT_MESSAGE::category_text(GNX_KELT_SWEPT_TYPE swept_type)
{
    switch (swept_type) {
    case GNX_KELT_SWEPT_LCELL_BUFFER: return "LCELL buffer";
    case GNX_KELT_SWEPT_REGISTER: return "register";
    case GNX_KELT_SWEPT_RAM: return "RAM";
    case GNX_KELT_SWEPT_DSP: return "DSP element";
    case GNX_KELT_SWEPT_PLL: return "PLL";
    case GNX_KELT_SWEPT_SERDES: return "SERDES transmitter or receiver";
    // Any other value gives an empty text.
    default: return "";
    }
}

bool GNX_SWEPT_MESSAGE::classify(const GNX_KELT_NODE* node, GNX_KELT_SWEPT_TYPE& swept_type)
{
    // LCELL buffers are checked first, then the atom type decides; a node that is neither an LCELL
    // buffer nor one of the listed atom types is not reported.
    if (gnx_kelt_is_buffer_of_type(node, GNX_BUFFER_LCELL)) {
        swept_type = GNX_KELT_SWEPT_LCELL_BUFFER;
        return true;
    }
    switch (gnx_kelt_node_atom_type(node)) {
    case 43:
    case 63:
    case 105:
    case 115: swept_type = GNX_KELT_SWEPT_RAM; return true;
    case 52: swept_type = GNX_KELT_SWEPT_PLL; return true;
    case 36:
    case 37: swept_type = GNX_KELT_SWEPT_SERDES; return true;
    default: return false;
    }
}

void GNX_SWEPT_MESSAGE::record_swept_node(GNX_KELT_NODE* node)
{
    GNX_KELT_SWEPT_TYPE swept_type;
    if (!classify(node, swept_type)) return;
    GNX_KELT_OTERM* preferred = node->get_preferred_oterm();
    record_message(swept_type, node->get_instance_name(), preferred ? preferred->get_instance_name() : nullptr,
                   node->get_string_hpath());
}

void GNX_SWEPT_MESSAGE::record_message(GNX_KELT_SWEPT_TYPE& swept_type, HDB_INSTANCE_NAME* name,
                                       HDB_INSTANCE_NAME* output_name, const std::string& text)
{
    IMPL& impl = *m_impl;
    // A silent run neither records to the database nor builds messages.
    if (impl.m_run_silent) return;

    bool recorded = false;
    // A node without a name has nothing the database could hold; it is still reported.
    if (impl.m_report_to_db && name != nullptr) {
        if (GNX_KELT_REMOVED_REGISTERS_DB* db =
                GNX_KELT_REMOVED_REGISTERS_MANAGER::get_instance()->get_current_removed_reg_db()) {
            db->add_swept_node(swept_type, name);
            recorded = true;
        }
    }
    // Messages are skipped only when turned off and the node went into the database; an unnamed
    // node, or one with no current database, is still posted.
    if (!impl.m_post_messages && recorded) return;

    GNX_NETLIST_ASSERT_TEXT(swept_type >= 0 && swept_type < (int)impl.m_msg_hdr_for_swept_type.size(),
                            "swept_type < (int)m_msg_hdr_for_swept_type.size()");
    MSG_W* msg = gnx_kelt_new_msg_w_gnx_kelt_gnx_kelt_swept_node(name, text);
    gnx_add_name_msg_locations(msg, name);

    // Suppressed when the message could not be built, or when it is disabled for the node's name
    // or for the output's name.
    const bool disabled = msg->is_null() || HUT_UTIL::is_message_disabled_for_iname(name, SWEPT_NODE_MSG_ID) ||
                          (output_name != nullptr &&
                           HUT_UTIL::is_message_disabled_for_iname(output_name, SWEPT_NODE_MSG_ID));
    if (!disabled) {
        impl.m_msg_hdr_for_swept_type[swept_type]->add_msg(msg);
        impl.m_used.set(std::size_t(swept_type));
        return;
    }
    if (cfg_is_on("gnx_kelt_report_suppressed_messages", false))
        gnx_kelt_debug_print(2, "message id %u suppressed: swept away node %s", SWEPT_NODE_MSG_ID, text.c_str());
    // A suppressed message was never given to a sub-header, so it is deleted here.
    delete msg;
}

void GNX_SWEPT_MESSAGE::post_messages()
{
    IMPL& impl = *m_impl;
    MSG_W* header = gnx_kelt_new_msg_w_gnx_kelt_gnx_kelt_swept_hdr();
    bool any = false;
    for (std::size_t t = 0; t < impl.m_msg_hdr_for_swept_type.size(); ++t) {
        MSG_W*& sub = impl.m_msg_hdr_for_swept_type[t];
        if (sub != nullptr && impl.m_used.test(t)) {
            header->add_msg(sub);
            any = true;
        } else {
            delete sub;
        }
        // Every slot is cleared, so record_message must not run after this, and the destructor has
        // nothing further to delete.
        sub = nullptr;
    }
    impl.m_used.reset();
    if (any) header->post();
    delete header;
}
