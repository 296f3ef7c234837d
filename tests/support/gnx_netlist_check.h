#pragma once
// A design check of a netlist for tests, run after an operation that rewires it (a sweep, a
// garbage collection), so that a dangling link fails the test where it is made:
//   - every input's driver lists the input among its fanouts, and every fanout names that
//     driver back (the chain's back links, its last entry and its count agree);
//   - every terminal points at the node that holds it;
//   - every node of the container is listed once, the IO lists hold listed nodes once each,
//     and every link ends at a listed node;
//   - no node is left marked for deletion;
//   - where ranks are kept (GNX_NETLIST_CHECK::ranks_from_outputs, after the search from the
//     outputs on a netlist without uncut loops): a combinational node that is not kept is
//     ranked after every ranked driver it reads.
// Each problem is one line naming the node and the broken link.
//
//   EXPECT_NETLIST_SOUND(nl);          // a netlist
//   EXPECT_NODES_SOUND(m_nodes);       // the nodes a fixture owns, without a netlist

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class GNX_KELT_NETLIST;
class GNX_KELT_NODE;

namespace gnx_test {

struct GNX_NETLIST_CHECK
{
    bool ranks_from_outputs = false;
};

std::vector<std::string> netlist_problems(const GNX_KELT_NETLIST& netlist, GNX_NETLIST_CHECK check = {});
// The same link checks over a set of nodes that no netlist holds.
std::vector<std::string> node_problems(const std::vector<const GNX_KELT_NODE*>& nodes);

::testing::AssertionResult netlist_is_sound(const char* expression, const GNX_KELT_NETLIST& netlist);
::testing::AssertionResult netlist_is_ranked(const char* expression, const GNX_KELT_NETLIST& netlist);
::testing::AssertionResult nodes_are_sound(const char* expression,
                                           const std::vector<std::unique_ptr<GNX_KELT_NODE>>& nodes);

}  // namespace gnx_test

#define EXPECT_NETLIST_SOUND(netlist) EXPECT_PRED_FORMAT1(::gnx_test::netlist_is_sound, netlist)
// Sound, and ranked in the order of the search from the outputs.
#define EXPECT_NETLIST_RANKED(netlist) EXPECT_PRED_FORMAT1(::gnx_test::netlist_is_ranked, netlist)
#define EXPECT_NODES_SOUND(nodes) EXPECT_PRED_FORMAT1(::gnx_test::nodes_are_sound, nodes)
