/*
 * Checks the table that maps a register's instance name id to a pair of set id and synchronizer
 * chain id, and decides from it whether two register outputs may be merged. Entries are written
 * with add_oterm_set_id and mark_synch_reg, and set_ready_to_use must come before the
 * compatibility queries. Before that, get_set_id and get_synch_chain_id give neutral zeros, and
 * the two compatibility queries raise internal errors. Later tests cover the usage flags, cloning
 * and copying entries, renaming ids, debug printing and file dumps, which run in a throwaway
 * working folder with the dump counter reset.
 */
#include "gnx_kelt_removed_registers_fixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

// Every test gets a fresh table in map; registers come from the fixture's dff().
class CompatibleRegisters : public RegisterRecordsFixture
{
protected:
    GNX_KELT_COMPATIBLE_REGISTERS map;

    // A register output; checked for compatibility unless asked otherwise.
    GNX_KELT_OTERM* reg(const char* path, bool checked = true)
    {
        GNX_KELT_DFF* node = dff(path);
        // The checked flag is read by the table itself: an unchecked register makes get_set_id
        // fail and is never compatible, whatever its entry holds.
        node->set_compatibility_checked(checked);
        return node->get_output_term(0);
    }
};

TEST_F(CompatibleRegisters, AnswersAreNeutralBeforeReady)
{
    GNX_KELT_OTERM* a = reg("top|a", false);
    // True because a had no entry yet.
    EXPECT_TRUE(map.add_oterm_set_id(a, 4));
    map.mark_synch_reg(a, 2);
    std::uint32_t set_id = 99;
    // The neutral answer holds even though a is unchecked and has set 4.
    EXPECT_TRUE(map.get_set_id(a, &set_id, false));
    EXPECT_EQ(set_id, 0u);
    EXPECT_EQ(map.get_synch_chain_id(a), 0u);
    EXPECT_INTERNAL_ERROR(map.oterms_are_compatible(a, a, false), "m_ready_to_use");
    EXPECT_INTERNAL_ERROR(map.oterm_has_constraint(a, false), "m_ready_to_use");

    // The chain id recorded before the table was ready survives and is now reported.
    map.set_ready_to_use();
    EXPECT_EQ(map.get_synch_chain_id(a), 2u);
}

TEST_F(CompatibleRegisters, SetIdsAndChainIdsKeepEachOther)
{
    GNX_KELT_OTERM* a = reg("top|a");
    map.mark_synch_reg(a, 7);
    // mark_synch_reg already made the entry, so this returns false but still stores set 3 next to
    // chain 7.
    EXPECT_FALSE(map.add_oterm_set_id(a, 3));  // the entry existed
    EXPECT_EQ(map.get_map().at(a->get_instance_name_id()), (GNX_KELT_COMPATIBLE_REGISTERS_INFO{3, 7}));
    // Changing the chain id leaves the set id at 3, and the reverse holds too.
    map.mark_synch_reg(a, 8);
    EXPECT_EQ(map.get_map().at(a->get_instance_name_id()), (GNX_KELT_COMPATIBLE_REGISTERS_INFO{3, 8}));
    EXPECT_TRUE(map.has_id_in_map(a->get_instance_name_id()));

    // A register without a path has no instance name id, so both setters refuse it.
    GNX_KELT_OTERM* unnamed = dff(nullptr)->get_output_term(0);
    EXPECT_INTERNAL_ERROR(map.add_oterm_set_id(unnamed, 1), "iname_id");
    EXPECT_INTERNAL_ERROR(map.mark_synch_reg(unnamed, 1), "iname_id");
    // Zero is the "no set id" value, so it cannot be stored as a set.
    EXPECT_INTERNAL_ERROR(map.add_oterm_set_id(a, 0), "set_id");
}

// The rules for merging two registers, as a table.
TEST_F(CompatibleRegisters, MergingRules)
{
    // One register in a case; entry false means neither setter is called for it.
    struct Reg
    {
        std::uint32_t set = 0;    // 0: no set id
        std::uint32_t chain = 0;  // 0: not in a chain
        bool entry = true;
        bool checked = true;
    };
    struct Case
    {
        const char* what;
        Reg a, b;
        bool ignore_chain;
        bool compatible;
        bool a_constrained;
    };
    // Example "chain blocks": both registers are in set 1, but a also sits in chain 5. They are
    // incompatible unless ignore_chain is set. "unchecked second" shows that only the first
    // argument's own state decides a_constrained.
    const Case cases[] = {
        {"same set", {1}, {1}, false, true, true},
        {"different sets", {1}, {2}, false, false, true},
        {"no entries", {0, 0, false}, {0, 0, false}, false, true, false},
        {"set against none", {1}, {0, 0, false}, false, false, true},
        {"chain blocks", {1, 5}, {1}, false, false, true},
        {"chain ignored", {1, 5}, {1}, true, true, true},
        {"chain ignored, other set", {1, 5}, {2}, true, false, true},
        {"chain without set", {0, 5}, {0, 0, false}, false, false, true},
        {"chain without set, ignored", {0, 5}, {0, 0, false}, true, true, false},
        {"unchecked first", {0, 0, false, false}, {0, 0, false}, false, false, true},
        {"unchecked second", {0, 0, false}, {0, 0, false, false}, false, false, false},
    };
    // n gives every register a distinct path, top|r0, top|r1 and so on.
    int n = 0;
    for (const Case& c : cases) {
        // A fresh table per case keeps entries from one case out of the next.
        GNX_KELT_COMPATIBLE_REGISTERS m;
        GNX_KELT_OTERM* terms[2];
        const Reg* regs[2] = {&c.a, &c.b};
        for (int i = 0; i < 2; ++i) {
            terms[i] = reg(("top|r" + std::to_string(n++)).c_str(), regs[i]->checked);
            if (!regs[i]->entry) continue;
            if (regs[i]->set) m.add_oterm_set_id(terms[i], regs[i]->set);
            if (regs[i]->chain) m.mark_synch_reg(terms[i], regs[i]->chain);
        }
        // Both queries below raise internal errors without this call.
        m.set_ready_to_use();
        EXPECT_EQ(m.oterms_are_compatible(terms[0], terms[1], c.ignore_chain), c.compatible) << c.what;
        EXPECT_EQ(m.oterm_has_constraint(terms[0], c.ignore_chain), c.a_constrained) << c.what;
    }
}

TEST_F(CompatibleRegisters, UncheckedRegisterKeepsTheSetIdUnwritten)
{
    GNX_KELT_OTERM* a = reg("top|a", false);
    map.add_oterm_set_id(a, 4);
    map.set_ready_to_use();
    std::uint32_t set_id = 99;
    // An unchecked register fails here and leaves the output untouched, so 99 stays.
    EXPECT_FALSE(map.get_set_id(a, &set_id, true));
    EXPECT_EQ(set_id, 99u);
    // Nodes that are not flip-flops count as checked.
    GNX_KELT_OTERM* gate = comb("top|g")->get_output_term(0);
    // The gate has no entry, so it gets success with set id 0.
    EXPECT_TRUE(map.get_set_id(gate, &set_id, false));
    EXPECT_EQ(set_id, 0u);
}

// For atoms, their own checked flag decides, not their kind.
TEST_F(CompatibleRegisters, FlipFlopAtomsCarryTheirOwnCheckedFlag)
{
    GNX_KELT_WYSIWYG* ff = atom("top|ff", 89, {10});
    GNX_KELT_WYSIWYG* lc = atom("top|lc", 3, {3});
    map.add_oterm_set_id(ff->get_output_term(0), 6);
    map.set_ready_to_use();
    std::uint32_t set_id = 99;
    // Not yet checked, so the set id is withheld, yet the entry still counts as a constraint.
    EXPECT_FALSE(map.get_set_id(ff->get_output_term(0), &set_id, false));
    EXPECT_TRUE(map.oterm_has_constraint(ff->get_output_term(0), false));
    ff->set_compatibility_checked(true);
    EXPECT_TRUE(map.get_set_id(ff->get_output_term(0), &set_id, false));
    EXPECT_EQ(set_id, 6u);
    // Atoms are checked flip-flops or not, whatever their kind.
    EXPECT_FALSE(map.get_set_id(lc->get_output_term(0), &set_id, false));
    lc->set_compatibility_checked(true);
    // Two checked outputs without entries are compatible, as in the "no entries" case.
    EXPECT_TRUE(map.oterms_are_compatible(lc->get_output_term(0), reg("top|d"), false));
}

TEST_F(CompatibleRegisters, FlagsCloneAndCopyEntries)
{
    // clear_all puts back should_be_used but does not make the table ready.
    map.set_should_not_be_used();
    EXPECT_FALSE(map.is_ready_to_use());
    EXPECT_FALSE(map.should_be_used());
    map.clear_all();
    EXPECT_FALSE(map.is_ready_to_use());
    EXPECT_TRUE(map.should_be_used());

    GNX_KELT_COMPATIBLE_REGISTERS source;
    source.add_oterm_set_id(reg("top|a"), 3);
    source.set_ready_to_use();
    // clone needs a target that is not ready and still usable; it copies both the entries and the
    // ready flag, so a second clone fails.
    map.clone(source);
    EXPECT_TRUE(map.is_ready_to_use());
    EXPECT_EQ(map.get_map(), source.get_map());
    EXPECT_INTERNAL_ERROR(map.clone(source), "!this->is_ready_to_use() && this->should_be_used()");

    GNX_KELT_COMPATIBLE_REGISTERS part;
    const std::uint32_t a = id("top|a");
    // copy_map_entry refuses an id the target already has. For an id missing from the source, it
    // adds a zero entry to the source as well as the target.
    part.copy_map_entry(source, a);
    EXPECT_EQ(part.get_map().at(a), (GNX_KELT_COMPATIBLE_REGISTERS_INFO{3, 0}));
    EXPECT_INTERNAL_ERROR(part.copy_map_entry(source, a),
                          "m_oterm_2_set_id_map.find(iname_id) == m_oterm_2_set_id_map.end()");
    // An id the source lacks gets a zero entry on both sides.
    part.copy_map_entry(source, 77);
    EXPECT_EQ(part.get_map().at(77), (GNX_KELT_COMPATIBLE_REGISTERS_INFO{0, 0}));
    EXPECT_TRUE(source.has_id_in_map(77));
}

// Old ids 9 and 5 both become 3, and the entry of the smaller old id, 5, wins. Id 12 is not in the
// rename map and stays as it is.
TEST_F(CompatibleRegisters, RenameKeepsTheSmallerOldIdOnACollision)
{
    map.get_map()[5] = {50, 0};
    map.get_map()[9] = {90, 1};
    map.get_map()[12] = {120, 0};
    map.set_ready_to_use();
    GNX_KELT_NAME_ID_MAP ids;
    ids.insert(9, 3);
    ids.insert(5, 3);
    map.rename_name_id(ids);
    EXPECT_EQ(map.get_map(), (GNX_KELT_COMPATIBLE_REGISTERS::MAP{{3, {50, 0}}, {12, {120, 0}}}));
    EXPECT_TRUE(map.is_ready_to_use());
}

TEST_F(CompatibleRegisters, PrintListsNamedEntriesInIdOrder)
{
    const std::uint32_t b = id("top|b");
    const std::uint32_t a = id("top|a");
    map.get_map()[a] = {2, 0};
    map.get_map()[b] = {1, 0};
    // Ids with no name behind them are left out of the output.
    map.get_map()[9999] = {3, 0};  // no such name: skipped
    msg_debug_clear();
    map.print_compatible_registers_map();
    // Lines come out in ascending id order, so b, whose id was taken first, comes first.
    EXPECT_EQ(debug_lines(), (std::vector<std::string>{"top|b -> 1", "top|a -> 2"}));
}

// Dumps are written to the current folder. SetUp moves into a new temporary folder and resets the
// static counter, so names start at 000.
class CompatibleRegistersDump : public CompatibleRegisters
{
protected:
    void SetUp() override
    {
        CompatibleRegisters::SetUp();
        m_old = std::filesystem::current_path();
        // mkdtemp fills in the XXXXXX in place, so the pattern has to be a writable array.
        char pattern[] = "/tmp/gnx_compat_dumpXXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        std::filesystem::current_path(m_dir);
        GNX_KELT_COMPATIBLE_REGISTERS::reset_dump_counter();
    }
    void TearDown() override
    {
        // The old folder is restored before the temporary one is deleted, so later tests do not
        // run from a deleted path.
        std::filesystem::current_path(m_old);
        std::filesystem::remove_all(m_dir);
        CompatibleRegisters::TearDown();
    }
    static std::string read(const std::filesystem::path& file)
    {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path m_old;
    std::filesystem::path m_dir;
};

// Each empty-name dump takes the next counter value for its file name. A line shows name, id and
// set id but not the chain id. The largest 32-bit value prints unsigned, and the nameless id 9999
// is skipped.
TEST_F(CompatibleRegistersDump, UnnamedDumpsAreNumbered)
{
    const std::uint32_t b = id("top|b");
    const std::uint32_t a = id("top|a");
    map.get_map()[b] = {7, 0};
    map.get_map()[a] = {4294967295u, 3};
    map.get_map()[9999] = {1, 0};
    msg_debug_clear();
    map.dump_compatible_registers_map("");
    map.dump_compatible_registers_map("");
    const std::string expected = " Oterm Iname: top|b(NID:" + std::to_string(b) + ") Set ID:7\n" +
                                 " Oterm Iname: top|a(NID:" + std::to_string(a) + ") Set ID:4294967295\n";
    EXPECT_EQ(read(m_dir / "compatible_reg_map000.dump"), expected);
    EXPECT_EQ(read(m_dir / "compatible_reg_map001.dump"), expected);
    EXPECT_EQ(debug_lines(), (std::vector<std::string>{"Dump compatible registers map to compatible_reg_map000",
                                                       "Dump compatible registers map to compatible_reg_map001"}));
}

// A given name has its extension swapped for .dump, and the old, longer file is cut to the new
// content.
TEST_F(CompatibleRegistersDump, NamedDumpTakesTheDumpExtensionAndReplacesTheFile)
{
    std::ofstream(m_dir / "regs.dump") << "old content that is longer than the new one\n";
    map.get_map()[id("top|a")] = {1, 0};
    map.dump_compatible_registers_map("regs.txt");
    EXPECT_EQ(read(m_dir / "regs.dump"), " Oterm Iname: top|a(NID:" + std::to_string(id("top|a")) + ") Set ID:1\n");
    EXPECT_FALSE(std::filesystem::exists(m_dir / "regs.txt"));
    // The counter was not used.
    map.dump_compatible_registers_map("");
    EXPECT_TRUE(std::filesystem::exists(m_dir / "compatible_reg_map000.dump"));
    // A file that cannot be written is skipped silently.
    map.dump_compatible_registers_map((m_dir / "no_such_folder" / "x").string());
}

}  // namespace
