#pragma once
// A digest of a swept netlist's structure, for comparing sweeps that must
// agree: the cells whose nodes are gone, then the node list in order with
// each input's driver (cell and port), connection and inversion, and each
// output's rank and fan-out list in order; an atom adds its mask and mode. Cells are the positions in the
// `nodes` the workload builder returned.

#include "gnx_kelt_sys.h"
#include "gnx_kelt_wys_sys.h"
#include "gnx_test_digest.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace gnx_sweep_digest {

using DIGEST = GNX_TEST_DIGEST;

inline void add_netlist(DIGEST& d, GNX_KELT_NETLIST& nl, const std::vector<GNX_KELT_NODE*>& nodes)
{
    std::unordered_map<const GNX_KELT_NODE*, std::uint64_t> cell_of;
    for (std::size_t i = 0; i < nodes.size(); ++i) cell_of[nodes[i]] = i;
    auto cell = [&](const GNX_KELT_NODE* node) {
        auto it = cell_of.find(node);
        return it == cell_of.end() ? ~std::uint64_t(0) : it->second;
    };

    std::unordered_map<const GNX_KELT_NODE*, bool> kept;
    for (auto it = nl.begin_node_list(); it != nl.end_node_list(); ++it) kept[*it] = true;
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (!kept.count(nodes[i])) d.add(std::uint64_t(i));
    d.add(std::string("list"));
    for (auto it = nl.begin_node_list(); it != nl.end_node_list(); ++it) {
        GNX_KELT_NODE* node = *it;
        d.add(cell(node));
        if (const GNX_KELT_WYSIWYG* atom = gnx_kelt_node_as_atom(node)) {
            d.add(atom->get_lut_mask());
            for (std::uint32_t w = 0; w < GNX_WYSIWYG_MODE::NUM_WORDS; ++w) d.add(atom->get_mode().get_word(w));
        }
        for (GNX_KELT_ITERM* iterm : node->iterms()) {
            if (iterm == nullptr) {
                d.add(std::string("missing"));
                continue;
            }
            const GNX_KELT_OTERM* source = iterm->get_source();
            d.add(source ? cell(source->get_my_node()) : ~std::uint64_t(1));
            d.add(source ? std::uint64_t(source->get_port_index()) : 0);
            d.add(std::uint64_t(iterm->is_connected()) | std::uint64_t(iterm->is_inverted()) << 1);
        }
        for (GNX_KELT_OTERM* oterm : node->oterms()) {
            if (oterm == nullptr) continue;
            d.add(std::uint64_t(oterm->get_rank()));
            for (GNX_KELT_ITERM* fanout = oterm->get_first_fanout(); fanout; fanout = fanout->get_next_fanout())
                d.add(cell(fanout->get_my_node()));
        }
    }
}

}  // namespace gnx_sweep_digest
