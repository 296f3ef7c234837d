// The sweep's observable results on the benchmark's seeded netlists, reduced
// to one digest per case: the removed nodes, the list that remains with every
// input's driver and every fan-out list in order, the ranks, the posted
// messages in order, the register records and the pass count. The digests
// were recorded from the plain list walk; any change of visiting order,
// removal, message or record changes them.

#include "gnx_kelt_gates.h"
#include "gnx_kelt_netlist_sweep.h"
#include "gnx_kelt_register_records.h"
#include "gnx_kelt_removed_registers_db.h"
#include "gnx_kelt_removed_registers_manager.h"
#include "gnx_kelt_sys.h"
#include "gnx_sweep_workload.h"
#include "gnx_test_digest.h"
#include "gnx_test_messages.h"
#include "gnx_test_support.h"

#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_switches/sw_switches.h>

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using gnx_sweep_workload::ORDER;

// Picks the sweep entry point that run calls first; the second call in run uses sweep_comb_only
// for COMB_ONLY and sweep(false) for the other two.
enum class FORM
{
    SWEEP,            // sweep(false)
    SWEEP_ALL_DIRTY,  // sweep(true)
    COMB_ONLY,        // sweep_comb_only()
};

// One table row: size and seed go to the workload generator, order decides the node list order the
// builder uses, dirty and toggle set the two switches, and digest is the expected value.
struct DIGEST_CASE
{
    std::size_t size;
    std::uint64_t seed;
    ORDER order;
    FORM form;
    bool dirty;   // gnx_mark_dirty_kelt
    bool toggle;  // toggle_sweep
    std::uint64_t digest;
};

using DIGEST = GNX_TEST_DIGEST;

// Digests names instead of raw ids, and gives "-" for an id the name manager does not know.
std::string path_of(std::uint32_t id)
{
    const HDB_INSTANCE_NAME* name = HDB_NAME_MGR::get_iname(id);
    return name ? name->get_short_hpath() : "-";
}

// Adds the sub-message count before the sub-messages themselves. Without it, a message with two
// subs and a message whose one sub has a sub of its own could feed the same sequence.
void add_message(DIGEST& d, const MSG_LOG_RECORD& record)
{
    d.add(std::uint64_t(record.id));
    d.add(std::uint64_t(record.severity));
    d.add(record.formatted_text);
    d.add(std::uint64_t(record.sub_messages.size()));
    for (const MSG_LOG_RECORD& sub : record.sub_messages) add_message(d, sub);
}

// Packs the three record kinds into bits: fanoutless is 1, merged is 2 and stuck is 4. A record
// that is both stuck and fanoutless adds 5.
void add_records(DIGEST& d, const GNX_KELT_REMOVED_REGISTERS_DB& db)
{
    for (const GNX_KELT_OPTIMIZED_REGISTER* record : db.get_optimized_registers()) {
        d.add(std::uint64_t(record->is_fanoutless_register()) | std::uint64_t(record->is_merged_register()) << 1 |
              std::uint64_t(record->is_stuck_register()) << 2);
        d.add(path_of(record->get_reg_name_id()));
        if (record->is_stuck_register()) {
            // cast_to_stuck_register is reached through a const_cast; only getters are called on
            // the result.
            auto* stuck = const_cast<GNX_KELT_OPTIMIZED_REGISTER*>(record)->cast_to_stuck_register();
            d.add(std::uint64_t(stuck->get_stuck_at_value()));
            d.add(stuck->get_stuck_port());
        }
    }
    // Each swept-node row adds its length and then its paths in order, so a change in grouping
    // shows even when the names stay the same.
    for (const std::vector<std::uint32_t>& row : db.get_swept_nodes()) {
        d.add(std::uint64_t(row.size()));
        for (std::uint32_t id : row) d.add(path_of(id));
    }
    // Only the size of the fan-in and fan-out table is digested, not its contents.
    d.add(std::uint64_t(db.get_fanin_fanout_table().size()));
}

class SweepDigest : public ::testing::Test
{
protected:
    // Restores the dirty-node walk, drops the register manager singleton and resets the switches,
    // then applies the reset so the next test starts from the default switch values.
    void TearDown() override
    {
        gnx_kelt_use_reference_sweep_walk_for_tests(false);
        GNX_KELT_REMOVED_REGISTERS_MANAGER::delete_instance();
        sw_reset_for_tests();
        sw_apply_switches();
    }

    // Builds the case's netlist, sweeps it twice (the second sweep finds the
    // fixpoint at once) and digests what the first did and what remains.
    static std::uint64_t run(const DIGEST_CASE& c)
    {
        // Clearing the log first means the messages digested below come only from this case.
        msg_log_clear();
        GNX_KELT_REMOVED_REGISTERS_MANAGER::delete_instance();
        GNX_KELT_REMOVED_REGISTERS_MANAGER* mgr = GNX_KELT_REMOVED_REGISTERS_MANAGER::get_instance();
        // A fresh manager and a current database named syn give every case an empty record set.
        GNX_KELT_REMOVED_REGISTERS_DB* db = mgr->create_removed_reg_db("syn", 100000, 100000);
        mgr->set_current_removed_reg_db("syn");
        sw_set_bool("gnx_mark_dirty_kelt", c.dirty);
        sw_set_bool("toggle_sweep", c.toggle);
        // This switch is on in every case, and the recorded digests are taken with it on.
        sw_set_bool("swept_nodes_report", true);
        sw_apply_switches();

        // The builder returns the nodes in creation order. A node's index in that vector is its
        // cell number, which keeps the digest free of pointer values.
        const gnx_sweep_workload::WORKLOAD w = gnx_sweep_workload::generate(c.size, c.seed);
        GNX_KELT_NETLIST nl;
        nl.prepare_for_use();
        nl.set_own_all_nodes(true);
        const std::vector<GNX_KELT_NODE*> nodes = gnx_sweep_workload::build(w, nl, c.order, true);
        std::unordered_map<const GNX_KELT_NODE*, std::uint64_t> cell_of;
        for (std::size_t i = 0; i < nodes.size(); ++i) cell_of[nodes[i]] = i;
        auto cell = [&](const GNX_KELT_NODE* node) {
            auto it = cell_of.find(node);
            // A node the builder did not create gives all ones. An undriven input below uses all
            // ones but the lowest bit, so the two cases never collide.
            return it == cell_of.end() ? ~std::uint64_t(0) : it->second;
        };

        DIGEST d;
        bool changed = false;
        switch (c.form) {
        case FORM::SWEEP: changed = nl.sweep(false); break;
        case FORM::SWEEP_ALL_DIRTY: changed = nl.sweep(true); break;
        case FORM::COMB_ONLY: changed = nl.sweep_comb_only(); break;
        }
        // Only the first sweep's result and pass count go in here; the second sweep is digested at
        // the end.
        d.add(std::uint64_t(changed));
        d.add(gnx_kelt_last_sweep_stats().passes);

        std::unordered_map<const GNX_KELT_NODE*, bool> kept;
        for (auto it = nl.begin_node_list(); it != nl.end_node_list(); ++it) kept[*it] = true;
        // Removed nodes are added as creation indices in ascending order, before the "list" marker
        // that separates them from the surviving list.
        for (std::size_t i = 0; i < nodes.size(); ++i)
            if (!kept.count(nodes[i])) d.add(std::uint64_t(i));
        d.add(std::string("list"));
        for (auto it = nl.begin_node_list(); it != nl.end_node_list(); ++it) {
            GNX_KELT_NODE* node = *it;
            d.add(cell(node));
            for (GNX_KELT_ITERM* iterm : node->iterms()) {
                if (iterm == nullptr) {
                    // A null input slot still adds a marker, so later inputs keep their positions;
                    // null output slots below are skipped with no marker.
                    d.add(std::string("missing"));
                    continue;
                }
                const GNX_KELT_OTERM* source = iterm->get_source();
                // An input with no source adds ~1 and port 0. The next value packs connected into
                // bit 0 and inverted into bit 1.
                d.add(source ? cell(source->get_my_node()) : ~std::uint64_t(1));
                d.add(source ? std::uint64_t(source->get_port_index()) : 0);
                d.add(std::uint64_t(iterm->is_connected()) | std::uint64_t(iterm->is_inverted()) << 1);
            }
            for (GNX_KELT_OTERM* oterm : node->oterms()) {
                if (oterm == nullptr) continue;
                d.add(std::uint64_t(oterm->get_rank()));
                // Fan-outs go in chain order, so reordering a fan-out list changes the digest even
                // when its contents stay the same.
                for (GNX_KELT_ITERM* fanout = oterm->get_first_fanout(); fanout; fanout = fanout->get_next_fanout())
                    d.add(cell(fanout->get_my_node()));
            }
        }
        // The section markers keep items from one section from being read as items of the next.
        d.add(std::string("messages"));
        for (const MSG_LOG_RECORD& record : gnx_test::messages()) add_message(d, record);
        d.add(std::string("records"));
        add_records(d, *db);

        // The second sweep uses the same family as the first. Its changed flag, its pass count and
        // the final node count go into the digest.
        d.add(std::uint64_t(c.form == FORM::COMB_ONLY ? nl.sweep_comb_only() : nl.sweep(false)));
        d.add(gnx_kelt_last_sweep_stats().passes);
        d.add(nl.size());
        return d.value();
    }
};

const char* order_name(ORDER order)
{
    return order == ORDER::SHUFFLED ? "shuffled" : order == ORDER::CREATION ? "creation" : "reversed";
}
const char* form_name(FORM form)
{
    return form == FORM::SWEEP ? "sweep" : form == FORM::SWEEP_ALL_DIRTY ? "sweep_all_dirty" : "comb_only";
}

// Builds the trace label, for example "n3000 seed 24301 shuffled sweep dirty=1 toggle=0". snprintf
// cuts the text at 159 characters.
std::string label(const DIGEST_CASE& c)
{
    char text[160];
    std::snprintf(text, sizeof text, "n%zu seed %" PRIu64 " %s %s dirty=%d toggle=%d", c.size, c.seed,
                  order_name(c.order), form_name(c.form), int(c.dirty), int(c.toggle));
    return text;
}

// clang-format off
const DIGEST_CASE CASES[] = {
    // size, seed, list order, form, dirty mode, toggle, digest
    {3000, 0x5eed, ORDER::SHUFFLED, FORM::SWEEP, true, false, 0xa63ecfcacecc3a27ULL},
    {3000, 0x5eed, ORDER::SHUFFLED, FORM::SWEEP, true, true, 0xed43f849ec3f8590ULL},
    {3000, 0x5eed, ORDER::SHUFFLED, FORM::SWEEP, false, false, 0xa63ecfcacecc3a27ULL},
    {3000, 0x5eed, ORDER::SHUFFLED, FORM::SWEEP, false, true, 0xed43f849ec3f8590ULL},
    {3000, 0x5eed, ORDER::SHUFFLED, FORM::SWEEP_ALL_DIRTY, true, false, 0xa63ecfcacecc3a27ULL},
    {3000, 0x5eed, ORDER::SHUFFLED, FORM::SWEEP_ALL_DIRTY, true, true, 0xed43f849ec3f8590ULL},
    {3000, 0x5eed, ORDER::SHUFFLED, FORM::SWEEP_ALL_DIRTY, false, false, 0xa63ecfcacecc3a27ULL},
    {3000, 0x5eed, ORDER::SHUFFLED, FORM::SWEEP_ALL_DIRTY, false, true, 0xed43f849ec3f8590ULL},
    {3000, 0x5eed, ORDER::SHUFFLED, FORM::COMB_ONLY, true, false, 0xb0c69387e53da86bULL},
    {3000, 0x5eed, ORDER::SHUFFLED, FORM::COMB_ONLY, true, true, 0xb0c69387e53da86bULL},
    {3000, 0x5eed, ORDER::SHUFFLED, FORM::COMB_ONLY, false, false, 0xb0c69387e53da86bULL},
    {3000, 0x5eed, ORDER::SHUFFLED, FORM::COMB_ONLY, false, true, 0xb0c69387e53da86bULL},
    {3000, 0x5eed, ORDER::CREATION, FORM::SWEEP, true, false, 0x7f8dc123b0e3696cULL},
    {3000, 0x5eed, ORDER::CREATION, FORM::SWEEP, true, true, 0x7f8dc123b0e3696cULL},
    {3000, 0x5eed, ORDER::CREATION, FORM::SWEEP, false, false, 0x7f8dc123b0e3696cULL},
    {3000, 0x5eed, ORDER::CREATION, FORM::SWEEP, false, true, 0x7f8dc123b0e3696cULL},
    {3000, 0x5eed, ORDER::CREATION, FORM::SWEEP_ALL_DIRTY, true, false, 0x7f8dc123b0e3696cULL},
    {3000, 0x5eed, ORDER::CREATION, FORM::SWEEP_ALL_DIRTY, true, true, 0x7f8dc123b0e3696cULL},
    {3000, 0x5eed, ORDER::CREATION, FORM::SWEEP_ALL_DIRTY, false, false, 0x7f8dc123b0e3696cULL},
    {3000, 0x5eed, ORDER::CREATION, FORM::SWEEP_ALL_DIRTY, false, true, 0x7f8dc123b0e3696cULL},
    {3000, 0x5eed, ORDER::CREATION, FORM::COMB_ONLY, true, false, 0xe55c54b364e1a86bULL},
    {3000, 0x5eed, ORDER::CREATION, FORM::COMB_ONLY, true, true, 0xe55c54b364e1a86bULL},
    {3000, 0x5eed, ORDER::CREATION, FORM::COMB_ONLY, false, false, 0xe55c54b364e1a86bULL},
    {3000, 0x5eed, ORDER::CREATION, FORM::COMB_ONLY, false, true, 0xe55c54b364e1a86bULL},
    {3000, 0x5eed, ORDER::REVERSED, FORM::SWEEP, true, false, 0x85f54aaa713f2229ULL},
    {3000, 0x5eed, ORDER::REVERSED, FORM::SWEEP, true, true, 0x37a85385026816a9ULL},
    {3000, 0x5eed, ORDER::REVERSED, FORM::SWEEP, false, false, 0x85f54aaa713f2229ULL},
    {3000, 0x5eed, ORDER::REVERSED, FORM::SWEEP, false, true, 0x37a85385026816a9ULL},
    {3000, 0x5eed, ORDER::REVERSED, FORM::SWEEP_ALL_DIRTY, true, false, 0x85f54aaa713f2229ULL},
    {3000, 0x5eed, ORDER::REVERSED, FORM::SWEEP_ALL_DIRTY, true, true, 0x37a85385026816a9ULL},
    {3000, 0x5eed, ORDER::REVERSED, FORM::SWEEP_ALL_DIRTY, false, false, 0x85f54aaa713f2229ULL},
    {3000, 0x5eed, ORDER::REVERSED, FORM::SWEEP_ALL_DIRTY, false, true, 0x37a85385026816a9ULL},
    {3000, 0x5eed, ORDER::REVERSED, FORM::COMB_ONLY, true, false, 0xbafed2da283eba73ULL},
    {3000, 0x5eed, ORDER::REVERSED, FORM::COMB_ONLY, true, true, 0xbafed2da283eba73ULL},
    {3000, 0x5eed, ORDER::REVERSED, FORM::COMB_ONLY, false, false, 0xbafed2da283eba73ULL},
    {3000, 0x5eed, ORDER::REVERSED, FORM::COMB_ONLY, false, true, 0xbafed2da283eba73ULL},
    {5000, 0x7, ORDER::SHUFFLED, FORM::SWEEP, true, false, 0x6a43d05a3992b633ULL},
    {5000, 0x7, ORDER::SHUFFLED, FORM::SWEEP, true, true, 0xdf201a4b47726932ULL},
    {5000, 0x7, ORDER::SHUFFLED, FORM::SWEEP, false, false, 0x6a43d05a3992b633ULL},
    {5000, 0x7, ORDER::SHUFFLED, FORM::SWEEP, false, true, 0xdf201a4b47726932ULL},
    {5000, 0x7, ORDER::SHUFFLED, FORM::SWEEP_ALL_DIRTY, true, false, 0x6a43d05a3992b633ULL},
    {5000, 0x7, ORDER::SHUFFLED, FORM::SWEEP_ALL_DIRTY, true, true, 0xdf201a4b47726932ULL},
    {5000, 0x7, ORDER::SHUFFLED, FORM::SWEEP_ALL_DIRTY, false, false, 0x6a43d05a3992b633ULL},
    {5000, 0x7, ORDER::SHUFFLED, FORM::SWEEP_ALL_DIRTY, false, true, 0xdf201a4b47726932ULL},
    {5000, 0x7, ORDER::SHUFFLED, FORM::COMB_ONLY, true, false, 0x6ef6576926db5f6fULL},
    {5000, 0x7, ORDER::SHUFFLED, FORM::COMB_ONLY, true, true, 0x6ef6576926db5f6fULL},
    {5000, 0x7, ORDER::SHUFFLED, FORM::COMB_ONLY, false, false, 0x6ef6576926db5f6fULL},
    {5000, 0x7, ORDER::SHUFFLED, FORM::COMB_ONLY, false, true, 0x6ef6576926db5f6fULL},
    {5000, 0x7, ORDER::CREATION, FORM::SWEEP, true, false, 0xb3fd8cae100087c9ULL},
    {5000, 0x7, ORDER::CREATION, FORM::SWEEP, true, true, 0xb3fd8cae100087c9ULL},
    {5000, 0x7, ORDER::CREATION, FORM::SWEEP, false, false, 0xb3fd8cae100087c9ULL},
    {5000, 0x7, ORDER::CREATION, FORM::SWEEP, false, true, 0xb3fd8cae100087c9ULL},
    {5000, 0x7, ORDER::CREATION, FORM::SWEEP_ALL_DIRTY, true, false, 0xb3fd8cae100087c9ULL},
    {5000, 0x7, ORDER::CREATION, FORM::SWEEP_ALL_DIRTY, true, true, 0xb3fd8cae100087c9ULL},
    {5000, 0x7, ORDER::CREATION, FORM::SWEEP_ALL_DIRTY, false, false, 0xb3fd8cae100087c9ULL},
    {5000, 0x7, ORDER::CREATION, FORM::SWEEP_ALL_DIRTY, false, true, 0xb3fd8cae100087c9ULL},
    {5000, 0x7, ORDER::CREATION, FORM::COMB_ONLY, true, false, 0x61fd3a6a3852d661ULL},
    {5000, 0x7, ORDER::CREATION, FORM::COMB_ONLY, true, true, 0x61fd3a6a3852d661ULL},
    {5000, 0x7, ORDER::CREATION, FORM::COMB_ONLY, false, false, 0x61fd3a6a3852d661ULL},
    {5000, 0x7, ORDER::CREATION, FORM::COMB_ONLY, false, true, 0x61fd3a6a3852d661ULL},
    {5000, 0x7, ORDER::REVERSED, FORM::SWEEP, true, false, 0x14f3fa23891fae94ULL},
    {5000, 0x7, ORDER::REVERSED, FORM::SWEEP, true, true, 0xc460c031f463ee7eULL},
    {5000, 0x7, ORDER::REVERSED, FORM::SWEEP, false, false, 0x14f3fa23891fae94ULL},
    {5000, 0x7, ORDER::REVERSED, FORM::SWEEP, false, true, 0xc460c031f463ee7eULL},
    {5000, 0x7, ORDER::REVERSED, FORM::SWEEP_ALL_DIRTY, true, false, 0x14f3fa23891fae94ULL},
    {5000, 0x7, ORDER::REVERSED, FORM::SWEEP_ALL_DIRTY, true, true, 0xc460c031f463ee7eULL},
    {5000, 0x7, ORDER::REVERSED, FORM::SWEEP_ALL_DIRTY, false, false, 0x14f3fa23891fae94ULL},
    {5000, 0x7, ORDER::REVERSED, FORM::SWEEP_ALL_DIRTY, false, true, 0xc460c031f463ee7eULL},
    {5000, 0x7, ORDER::REVERSED, FORM::COMB_ONLY, true, false, 0xf65295d1769ba9bfULL},
    {5000, 0x7, ORDER::REVERSED, FORM::COMB_ONLY, true, true, 0xf65295d1769ba9bfULL},
    {5000, 0x7, ORDER::REVERSED, FORM::COMB_ONLY, false, false, 0xf65295d1769ba9bfULL},
    {5000, 0x7, ORDER::REVERSED, FORM::COMB_ONLY, false, true, 0xf65295d1769ba9bfULL},
};
// clang-format on

// Both walks, the dirty-node walk and the reference walk of the whole list.
TEST_F(SweepDigest, EveryCaseReproducesItsRecordedDigestOnBothWalks)
{
    // The dirty-node walk runs first and the reference walk second, and both must reproduce the
    // same recorded digest.
    for (bool reference : {false, true}) {
        gnx_kelt_use_reference_sweep_walk_for_tests(reference);
        for (const DIGEST_CASE& c : CASES) {
            SCOPED_TRACE(label(c) + (reference ? " reference walk" : " dirty-node walk"));
            const std::uint64_t digest = run(c);
            EXPECT_EQ(digest, c.digest) << "got 0x" << std::hex << digest;
        }
    }
    // Sets the dirty-node walk back straight away, even though TearDown does the same.
    gnx_kelt_use_reference_sweep_walk_for_tests(false);
}

}  // namespace
