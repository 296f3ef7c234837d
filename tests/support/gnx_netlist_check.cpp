/*
 * Collects every broken link of a netlist, or of a loose set of nodes, as one text line per
 * problem, and wraps that list in a gtest assertion result. netlist_problems first checks the node
 * list and the input and output lists for nulls, repeats and membership, then compares the stored
 * size with the listed count. It then runs LINK_CHECK once over each distinct node and, on
 * request, check_ranks. node_problems runs only the link pass. LINK_CHECK holds references to the
 * caller's problem vector and member set, so both must outlive it. result_of turns an empty list
 * into success and any other list into a failure that names each problem.
 */
#include "gnx_netlist_check.h"

#include "gnx_kelt_netlist.h"
#include "gnx_kelt_netlist_dfs.h"
#include "gnx_kelt_sys.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

namespace gnx_test {

namespace {

// A null node prints as "no node", so a terminal that points nowhere can still be reported.
std::string node_text(const GNX_KELT_NODE* node)
{
    if (node == nullptr) return "no node";
    return "node " + node->get_debug_name() + " (" + node->get_string_type_name() + ")";
}

// Checks one node's terminals at a time against the member set. member_word finishes the "which is
// not ..." messages, for example "in the netlist".
class LINK_CHECK
{
public:
    LINK_CHECK(std::vector<std::string>& problems, const std::set<const GNX_KELT_NODE*>& members,
               const char* member_word)
        : m_problems(problems), m_members(members), m_member_word(member_word)
    {
    }

    // Null terminal slots are skipped but still counted, so the position in a message is the slot
    // index.
    void check_node(const GNX_KELT_NODE* node)
    {
        if (node->test_flags(GNX_KELT_MARKED_FOR_DELETION)) report(node, "is still marked for deletion");
        unsigned position = 0;
        for (const GNX_KELT_ITERM* iterm : node->citerms()) {
            if (iterm != nullptr) check_input(node, iterm, position);
            ++position;
        }
        position = 0;
        for (const GNX_KELT_OTERM* oterm : node->coterms()) {
            if (oterm != nullptr) check_output(node, oterm, position);
            ++position;
        }
    }

private:
    // An input with no source ends its check after the back-pointer test. A driver outside the
    // member set is reported and its fanout chain is not walked. Otherwise the driver's chain is
    // scanned from its first entry until this input turns up.
    void check_input(const GNX_KELT_NODE* node, const GNX_KELT_ITERM* iterm, unsigned position)
    {
        if (iterm->get_my_node() != node)
            report(node, "input " + std::to_string(position) + " points at " + node_text(iterm->get_my_node()));
        const GNX_KELT_OTERM* source = iterm->get_source();
        if (source == nullptr) return;
        const GNX_KELT_NODE* driver = source->get_my_node();
        if (!m_members.count(driver)) {
            report(node, "input " + std::to_string(position) + " is driven by " + node_text(driver) + ", which is not " +
                             m_member_word);
            return;
        }
        bool listed = false;
        for (const GNX_KELT_ITERM* f = source->get_first_fanout(); f != nullptr && !listed; f = f->get_next_fanout())
            listed = f == iterm;
        if (!listed)
            report(node, "input " + std::to_string(position) + " is missing from the fanouts of its driver " +
                             node_text(driver));
    }

    // Walks the output's fanout chain once, counting entries. Each entry must link back to the
    // entry before it (null for the first), name this output as its source, and be held by its
    // reader. After the walk, the stored last fanout must be the final entry and the stored count
    // must equal the walked length. For example, a chain of 3 with a stored count of 2 reports
    // "fanout count 2, chain holds 3".
    void check_output(const GNX_KELT_NODE* node, const GNX_KELT_OTERM* oterm, unsigned position)
    {
        const std::string output = "output " + std::to_string(position);
        if (oterm->get_my_node() != node) report(node, output + " points at " + node_text(oterm->get_my_node()));
        int count = 0;
        const GNX_KELT_ITERM* previous = nullptr;
        for (const GNX_KELT_ITERM* f = oterm->get_first_fanout(); f != nullptr; f = f->get_next_fanout()) {
            // Caps the walk so that a cyclic chain ends; the end-of-chain and count checks are
            // then skipped for this output.
            if (++count > LIMIT) {
                report(node, output + " has a fanout chain that does not end");
                return;
            }
            const GNX_KELT_NODE* reader = f->get_my_node();
            if (f->get_prev_fanout() != previous) report(node, output + ": fanout " + std::to_string(count - 1) + " of " + node_text(reader) + " has a wrong back link");
            if (f->get_source() != oterm)
                report(node, output + ": fanout " + std::to_string(count - 1) + " of " + node_text(reader) +
                                 " names another driver");
            if (!m_members.count(reader)) {
                report(node, output + " feeds " + node_text(reader) + ", which is not " + m_member_word);
            } else {
                // Only a member reader's input list is searched for the fanout entry.
                const auto inputs = reader->citerms();
                if (std::find(inputs.begin(), inputs.end(), f) == inputs.end())
                    report(node, output + " feeds an input that " + node_text(reader) + " does not hold");
            }
            previous = f;
        }
        if (oterm->get_last_fanout() != previous) report(node, output + ": the last fanout is not the chain's end");
        if (oterm->get_number_of_fanout() != count)
            report(node, output + ": fanout count " + std::to_string(oterm->get_number_of_fanout()) + ", chain holds " +
                             std::to_string(count));
    }

    void report(const GNX_KELT_NODE* node, const std::string& text) { m_problems.push_back(node_text(node) + ": " + text); }

    // 1 << 24 allows 16,777,216 fanouts on one output before the chain counts as endless.
    static constexpr int LIMIT = 1 << 24;
    std::vector<std::string>& m_problems;
    const std::set<const GNX_KELT_NODE*>& m_members;
    const char* m_member_word;
};

// For each combinational node that is not kept, each ranked output must have a higher rank than
// the output of every ranked driver it reads. A rank of 0 on either side counts as unranked and is
// skipped. For example, an output of rank 3 that reads a driver of rank 3 is reported.
void check_ranks(const std::vector<const GNX_KELT_NODE*>& nodes, std::vector<std::string>& problems)
{
    for (const GNX_KELT_NODE* node : nodes) {
        // The search's own (cached) answer; the search has filled the cache already.
        auto* mutable_node = const_cast<GNX_KELT_NODE*>(node);
        if (!gnx_is_a_comb_thingie(node) || GNX_KELT_NETLIST::node_should_be_kept(mutable_node)) continue;
        for (const GNX_KELT_OTERM* oterm : node->coterms()) {
            if (oterm == nullptr || oterm->get_rank() == 0) continue;
            for (const GNX_KELT_ITERM* iterm : node->citerms()) {
                const GNX_KELT_OTERM* source = iterm ? iterm->get_source() : nullptr;
                if (source == nullptr || source->get_rank() == 0) continue;
                if (source->get_rank() >= oterm->get_rank())
                    problems.push_back(node_text(node) + ": rank " + std::to_string(oterm->get_rank()) +
                                       " is not after rank " + std::to_string(source->get_rank()) + " of its driver " +
                                       node_text(source->get_my_node()));
            }
        }
    }
}

// The member set is built from the list itself, so a link to any node outside it is reported.
// Nulls and repeats are passed over here; check_listed_once reports them.
std::vector<std::string> check_links(const std::vector<const GNX_KELT_NODE*>& nodes, const char* member_word)
{
    std::vector<std::string> problems;
    const std::set<const GNX_KELT_NODE*> members(nodes.begin(), nodes.end());
    LINK_CHECK check(problems, members, member_word);
    // In list order, each node once, so that the report reads like the list.
    std::set<const GNX_KELT_NODE*> checked;
    for (const GNX_KELT_NODE* node : nodes)
        if (node != nullptr && checked.insert(node).second) check.check_node(node);
    return problems;
}

// Copies a list's iterator range into a vector so that its entries can be counted and looked up.
template <class ITERATOR>
std::vector<const GNX_KELT_NODE*> listed(ITERATOR first, ITERATOR last)
{
    return std::vector<const GNX_KELT_NODE*>(first, last);
}

// Counts each entry in a map, so the problems come out in pointer order, not list order. A null is
// reported once however often it appears, and a node listed twice yields "listed 2 times". When
// container is given, each listed node must also be in it.
void check_listed_once(const std::vector<const GNX_KELT_NODE*>& list, const char* list_name,
                       const std::set<const GNX_KELT_NODE*>* container, std::vector<std::string>& problems)
{
    std::map<const GNX_KELT_NODE*, int> times;
    for (const GNX_KELT_NODE* node : list) ++times[node];
    for (const auto& [node, n] : times) {
        if (node == nullptr) {
            problems.push_back(std::string("the ") + list_name + " holds a null node");
            continue;
        }
        if (n > 1) problems.push_back(node_text(node) + ": listed " + std::to_string(n) + " times in the " + list_name);
        if (container && !container->count(node))
            problems.push_back(node_text(node) + ": in the " + list_name + " but not in the node list");
    }
}

::testing::AssertionResult result_of(const char* expression, const std::vector<std::string>& problems)
{
    // An empty list passes. Otherwise the message gives the count, then one indented line per
    // problem.
    if (problems.empty()) return ::testing::AssertionSuccess();
    std::ostringstream text;
    text << expression << " has " << problems.size() << " broken link(s):";
    for (const std::string& p : problems) text << "\n  " << p;
    return ::testing::AssertionFailure() << text.str();
}

}  // namespace

// Problems are reported in this order: node-list repeats, input and output list problems, the size
// mismatch, link problems, then rank problems.
std::vector<std::string> netlist_problems(const GNX_KELT_NETLIST& netlist, GNX_NETLIST_CHECK check)
{
    const std::vector<const GNX_KELT_NODE*> nodes = listed(netlist.begin_node_list(), netlist.end_node_list());
    std::vector<std::string> problems;
    check_listed_once(nodes, "node list", nullptr, problems);
    const std::set<const GNX_KELT_NODE*> container(nodes.begin(), nodes.end());
    check_listed_once(listed(netlist.begin_input_list(), netlist.end_input_list()), "input list", &container, problems);
    check_listed_once(listed(netlist.begin_output_list(), netlist.end_output_list()), "output list", &container,
                      problems);
    // Both sides are cast to one signed 64-bit type, so the comparison does not depend on the two
    // size types.
    if (static_cast<std::int64_t>(netlist.size()) != static_cast<std::int64_t>(nodes.size()))
        problems.push_back("the node list counts " + std::to_string(netlist.size()) + " nodes and holds " +
                           std::to_string(nodes.size()));
    for (std::string& p : check_links(nodes, "in the netlist")) problems.push_back(std::move(p));
    if (check.ranks_from_outputs) check_ranks(nodes, problems);
    return problems;
}

std::vector<std::string> node_problems(const std::vector<const GNX_KELT_NODE*>& nodes)
{
    return check_links(nodes, "among the nodes");
}

::testing::AssertionResult netlist_is_sound(const char* expression, const GNX_KELT_NETLIST& netlist)
{
    return result_of(expression, netlist_problems(netlist));
}

::testing::AssertionResult netlist_is_ranked(const char* expression, const GNX_KELT_NETLIST& netlist)
{
    // The same checks as netlist_is_sound, plus the rank check.
    return result_of(expression, netlist_problems(netlist, {.ranks_from_outputs = true}));
}

::testing::AssertionResult nodes_are_sound(const char* expression,
                                           const std::vector<std::unique_ptr<GNX_KELT_NODE>>& nodes)
{
    // Only raw pointers are borrowed; the fixture keeps owning the nodes.
    std::vector<const GNX_KELT_NODE*> plain;
    for (const auto& node : nodes) plain.push_back(node.get());
    return result_of(expression, node_problems(plain));
}

}  // namespace gnx_test
