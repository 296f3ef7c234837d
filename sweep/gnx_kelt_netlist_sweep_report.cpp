// Sweep debug reports: one node's sweep step and its consequences, one
// indented debug line each. The walks are depth-first, as a recursion along
// the affected paths would be, on an explicit stack: real paths are far
// deeper than the call stack allows.

#include "gnx_kelt_debug.h"
#include "gnx_kelt_netlist.h"
#include "gnx_kelt_netlist_sweep.h"
#include "gnx_kelt_sweep_util.h"

#include <orvo_switches/sw_switches.h>

#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

constexpr const char* USE_SET_SWITCH = "gnx_kelt_sweep_use_set_for_fanout_node_collection";
constexpr unsigned INDENT_WIDTH = 4;

using FANOUT_NODE_LISTS = std::vector<std::vector<GNX_KELT_NODE*>>;

bool is_visible(const GNX_KELT_NODE* node)
{
    return node->get_kelt_type() == GNX_KELT_TYPE_DFF || gnx_kelt_is_buffer_of_type(node, GNX_BUFFER_LCELL) ||
           node->is_wysiwyg();
}

bool is_marked(const GNX_KELT_NODE* node) { return node->test_flags(GNX_KELT_MARKED_FOR_DELETION); }

// The distinct drivers of the node's inputs on other nodes, in input order.
void collect_feeders(GNX_KELT_NODE* kelt, std::vector<GNX_KELT_OTERM*>& feeders)
{
    GNX_NETLIST_ASSERT(feeders.empty());
    std::unordered_set<const GNX_KELT_OTERM*> seen;
    for (GNX_KELT_ITERM* iterm : kelt->iterms()) {
        GNX_KELT_OTERM* source = iterm ? iterm->get_source() : nullptr;
        if (source == nullptr || source->get_my_node() == kelt) continue;
        if (seen.insert(source).second) feeders.push_back(source);
    }
}

// Per output, in output order, the distinct nodes it feeds (the node itself
// left out). With the switch on, a node is listed under its first output only.
void collect_fanout_nodes(GNX_KELT_NODE* kelt, FANOUT_NODE_LISTS& fanout_nodes)
{
    GNX_NETLIST_ASSERT(fanout_nodes.empty());
    const bool use_set = cfg_is_on(USE_SET_SWITCH, false);
    std::unordered_set<const GNX_KELT_NODE*> seen;
    for (GNX_KELT_OTERM* oterm : kelt->oterms()) {
        std::vector<GNX_KELT_NODE*>& list = fanout_nodes.emplace_back();
        if (!use_set) seen.clear();
        if (oterm == nullptr) continue;
        for (GNX_KELT_ITERM* fanout = oterm->get_first_fanout(); fanout != nullptr; fanout = fanout->get_next_fanout()) {
            GNX_KELT_NODE* node = fanout->get_my_node();
            if (node == nullptr || node == kelt) continue;
            if (seen.insert(node).second) list.push_back(node);
        }
    }
}

void print_line(const char* format, const std::string& text, const GNX_KELT_NODE* node)
{
    gnx_kelt_debug_print(2, format, text.c_str(), node->get_string_type_name().c_str(),
                         node->get_debug_name().c_str(), node->get_string_hpath().c_str());
}

void report_stuck_oterm(const GNX_KELT_OTERM* oterm, const std::string& text)
{
    GNX_NETLIST_ASSERT(!oterm->has_fanout());
    const GNX_KELT_NODE* node = oterm->get_my_node();
    if (node->has_fanout())
        print_line("%sone or more oterms on %s %s are stuck -- but not all   (%s)", text, node);
    else
        print_line("%s%s %s is stuck                                    (%s)", text, node);
}

void report_fanoutless_node(const GNX_KELT_NODE* node, const GNX_KELT_OTERM* oterm, const std::string& text)
{
    GNX_NETLIST_ASSERT((oterm == 0) || !oterm->has_fanout());
    if (node->has_fanout()) {
        GNX_NETLIST_ASSERT(oterm != 0);
        gnx_kelt_debug_print(2, "%soterm of %s %s lost fanout -- kelt has other fanout     (kelt %s, oterm %s)",
                             text.c_str(), node->get_string_type_name().c_str(), node->get_debug_name().c_str(),
                             node->get_string_hpath().c_str(), oterm->get_string_hpath().c_str());
    } else if (node->get_output_count() == 1) {
        print_line("%s%s %s lost fanout                             (%s)", text, node);
    } else {
        print_line("%s%s %s lost last fanout                        (%s)", text, node);
    }
}

void report_invisible_node(const GNX_KELT_NODE* node, const std::string& text)
{
    print_line("%s%s %s is not visible at any output                          (%s)", text, node);
}

// One walk of the reports. Each frame is a call of the recursive form: a
// node being swept (its outputs' fan-out nodes, then its feeders, then
// itself) or a node being marked (its inputs one by one). Frames keep only
// how many visible levels lie below the caller's text; the text of a line is
// made when the line is printed.
class REPORT_WALK
{
public:
    REPORT_WALK(GNX_KELT_NETLIST* netlist, std::string text) : m_netlist(netlist), m_text(std::move(text)) {}

    // recursive_sweep_and_report_gate: sweeps the node now; true when its step changed something.
    bool sweep(GNX_KELT_NODE* kelt, unsigned depth)
    {
        GNX_NETLIST_ASSERT(kelt != 0);
        FRAME frame;
        collect_feeders(kelt, frame.feeders);
        collect_fanout_nodes(kelt, frame.fanout_nodes);
        if (!kelt->mls_sweep(m_netlist->run_silent())) return false;
        frame.kind = FRAME::SWEEP;
        frame.node = kelt;
        frame.visible = is_visible(kelt);
        frame.depth = depth + (frame.visible ? 1 : 0);
        m_stack.push_back(std::move(frame));
        return true;
    }

    // mark_and_report_fanoutless_nodes: a feeder whose output (or node) lost its fan-out.
    void check_feeder(GNX_KELT_NODE* kelt, const GNX_KELT_OTERM* oterm, unsigned depth)
    {
        GNX_NETLIST_ASSERT(kelt != 0);
        if (is_marked(kelt)) return;
        const bool fanoutless = oterm == nullptr ? !kelt->has_fanout() : !oterm->has_fanout();
        if (!fanoutless || !GNX_KELT_NETLIST::node_may_be_destroyed_when_fanoutless(kelt)) return;
        if (!GNX_KELT_NETLIST::node_is_considered_comb(kelt)) report_fanoutless_node(kelt, oterm, text(++depth));
        mark(kelt, depth);
    }

    // recurse_mark_and_report_fanoutless_nodes: marks the node now; its inputs are cut as the walk goes.
    void mark(GNX_KELT_NODE* node, unsigned depth)
    {
        GNX_NETLIST_ASSERT(node != 0);
        if (is_marked(node) || node->has_fanout() || !GNX_KELT_NETLIST::node_may_be_destroyed_when_fanoutless(node))
            return;
        node->set_flags(GNX_KELT_MARKED_FOR_DELETION);
        if (!m_netlist->run_silent() && gnx_kelt_should_record_removed_register(node, m_netlist))
            gnx_kelt_record_fanoutless_register(node);
        FRAME frame;
        frame.kind = FRAME::MARK;
        frame.node = node;
        frame.depth = depth;
        m_stack.push_back(std::move(frame));
    }

    void run()
    {
        while (!m_stack.empty()) {
            if (m_stack.back().kind == FRAME::MARK)
                step_mark();
            else
                step_sweep();
        }
    }

    std::string text(unsigned depth) const { return m_text + std::string(std::size_t(depth) * INDENT_WIDTH, ' '); }

private:
    struct FRAME
    {
        enum KIND : unsigned char { SWEEP, MARK } kind = SWEEP;
        bool visible = false;
        bool output_checked = false;  // the current output's state is read
        bool output_lost = false;     // the current output's fan-out nodes are to be swept
        bool stuck_reported = false;
        bool at_feeders = false;  // the outputs are done; `item` counts feeders
        GNX_KELT_NODE* node = nullptr;
        unsigned depth = 0;
        unsigned next = 0;  // SWEEP: output; MARK: input
        unsigned item = 0;  // SWEEP: fan-out node of the output, then feeder
        std::vector<GNX_KELT_OTERM*> feeders;
        FANOUT_NODE_LISTS fanout_nodes;
    };

    // Runs until the frame calls into a deeper one or ends.
    void step_sweep()
    {
        FRAME& frame = m_stack.back();
        const unsigned outputs = frame.node->get_output_count();
        while (!frame.at_feeders && frame.next < outputs) {
            GNX_NETLIST_ASSERT_TEXT(frame.next < frame.fanout_nodes.size(), "i < (int)fanout_nodes.size()");
            const std::vector<GNX_KELT_NODE*>& list = frame.fanout_nodes[frame.next];
            if (!frame.output_checked) {
                frame.output_checked = true;
                GNX_KELT_OTERM* oterm = frame.node->get_output_term(frame.next);
                frame.output_lost = !list.empty() && (oterm == nullptr || !oterm->has_fanout());
                if (frame.output_lost && frame.visible && !frame.stuck_reported && oterm != nullptr) {
                    frame.stuck_reported = true;
                    report_stuck_oterm(oterm, text(frame.depth));
                }
            }
            if (frame.output_lost && frame.item < list.size()) {
                GNX_KELT_NODE* next = list[frame.item++];
                sweep(next, frame.depth);  // may grow the stack: `frame` is not used after
                return;
            }
            ++frame.next;
            frame.item = 0;
            frame.output_checked = false;
        }
        if (!frame.at_feeders) {
            frame.at_feeders = true;
            frame.item = 0;
        }
        if (frame.item < frame.feeders.size()) {
            GNX_KELT_OTERM* feeder = frame.feeders[frame.item++];
            check_feeder(feeder->get_my_node(), feeder, frame.depth);
            return;
        }
        GNX_KELT_NODE* node = frame.node;
        const unsigned depth = frame.depth;
        m_stack.pop_back();
        mark(node, depth);
    }

    void step_mark()
    {
        FRAME& frame = m_stack.back();
        while (frame.next < frame.node->get_input_count()) {
            GNX_KELT_OTERM* driver = gnx_kelt_cut_input_of_marked_node(frame.node->get_input_term(frame.next++));
            if (driver == nullptr) continue;
            check_feeder(driver->get_my_node(), driver, frame.depth);
            return;
        }
        m_stack.pop_back();
    }

    GNX_KELT_NETLIST* m_netlist;
    std::string m_text;
    std::vector<FRAME> m_stack;
};

}  // namespace

bool GNX_KELT_NETLIST::node_is_considered_comb(const GNX_KELT_NODE* node) { return !is_visible(node); }

bool GNX_KELT_NETLIST::recursive_sweep_and_report_gate(GNX_KELT_NODE* kelt, std::string text)
{
    REPORT_WALK walk(this, std::move(text));
    const bool changed = walk.sweep(kelt, 0);
    walk.run();
    return changed;
}

void GNX_KELT_NETLIST::mark_and_report_fanoutless_nodes(GNX_KELT_NODE* kelt, GNX_KELT_OTERM* oterm, std::string text)
{
    REPORT_WALK walk(this, std::move(text));
    walk.check_feeder(kelt, oterm, 0);
    walk.run();
}

void GNX_KELT_NETLIST::recurse_mark_and_report_fanoutless_nodes(GNX_KELT_NODE* node, std::string text)
{
    REPORT_WALK walk(this, std::move(text));
    walk.mark(node, 0);
    walk.run();
}

void GNX_KELT_NETLIST::mark_and_report_invisible_nodes(GNX_KELT_NODE* kelt, std::string text)
{
    GNX_NETLIST_ASSERT(kelt != 0);
    GNX_NETLIST_ASSERT(kelt->has_fanout());
    if (is_marked(kelt)) return;
    REPORT_WALK walk(this, std::move(text));
    unsigned depth = 0;
    if (is_visible(kelt)) report_invisible_node(kelt, walk.text(++depth));
    for (GNX_KELT_OTERM* oterm : kelt->oterms())
        if (oterm != nullptr) oterm->set_all_fanouts_constant(true);
    walk.mark(kelt, depth);
    walk.run();
}
