// The consistency check the search from the outputs runs when
// "gnx_kelt_dfs_paranoid" is on: ranks are unique and every combinational
// node ranks above its drivers.

#include "gnx_kelt_assert.h"
#include "gnx_kelt_debug.h"
#include "gnx_kelt_netlist.h"
#include "gnx_kelt_netlist_dfs.h"
#include "gnx_kelt_node.h"

#include <vector>

// Checks that every nonzero rank is unique and at most the number of output terminals, and that
// each combinational node's first output ranks strictly above every driver of its inputs. Any
// failure is an assertion or internal error.
void GNX_KELT_NETLIST::check_rank_order()
{
    std::uint64_t total_oterms = 0;
    for (GNX_KELT_NODE* node : m_node_list)
        if (node) total_oterms += node->get_output_count();
    // Indexes run from 0 to the total: with 5 outputs, ranks 1 to 5 fit in 6 slots. An empty
    // netlist makes the vector empty, and any nonzero rank then fails the size check before
    // indexing.
    std::vector<bool> seen(total_oterms == 0 ? 0 : total_oterms + 1, false);

    for (GNX_KELT_NODE* node : m_node_list) {
        if (node == nullptr) continue;
        for (const GNX_KELT_OTERM* oterm : node->coterms()) {
            if (oterm == nullptr) continue;
            const std::int32_t rank = std::int32_t(oterm->get_rank());
            GNX_NETLIST_ASSERT_TEXT(rank >= 0, "Rank should be non-negative");
            if (rank == 0) continue;
            GNX_NETLIST_ASSERT_TEXT(std::uint64_t(rank) < total_oterms + 1, "Rank too large");
            GNX_NETLIST_ASSERT_TEXT(!seen[rank], "Rank is not unique");
            seen[rank] = true;
        }
    }

    for (GNX_KELT_NODE* node : m_node_list) {
        if (node == nullptr || !gnx_is_a_comb_thingie(node) || node->get_output_count() == 0) continue;
        const GNX_KELT_OTERM* first = node->get_output_term(0);
        const std::int32_t rank = first ? std::int32_t(first->get_rank()) : 0;
        // Unranked nodes are not checked.
        if (rank <= 0) continue;
        for (const GNX_KELT_ITERM* iterm : node->citerms()) {
            const GNX_KELT_OTERM* driver = iterm ? iterm->get_source() : nullptr;
            if (driver == nullptr) continue;
            const std::int32_t driver_rank = std::int32_t(driver->get_rank());
            // An unranked driver (rank 0) always passes; an equal rank fails like a higher one.
            if (driver_rank < rank) continue;
            gnx_kelt_debug_print(2, "Node %s %s (rank %d) is fed by oterm %s (rank %d)",
                                 node->get_string_type_name().c_str(), node->get_string_hpath().c_str(), int(rank),
                                 driver->get_string_hpath().c_str(), int(driver_rank));
            GNX_NETLIST_INTERNAL_ERROR("Topological order is corrupt!");
        }
    }
    gnx_kelt_debug_print(2, "Sanity check passed");
}
