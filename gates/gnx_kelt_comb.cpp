/*
 * Implements the combinational cell: construction, cloning, input editing, the source order of its
 * inputs, De Morgan rewriting, widening into the cell it feeds, and the sweep. The sweep builds
 * one record per input and folds repeated drivers into the first record of each driver using a
 * two-bit value code. It then drops constants and either ties all fanouts to a constant, hands the
 * fanouts to the one remaining driver, or rewrites the inputs' inversions and re-sorts them. widen
 * relies on demorgan and collapse_all_unordered_fanins to keep the value seen by the far cell
 * unchanged.
 */
#include "gnx_kelt_comb.h"

#include "gnx_kelt_seams.h"
#include "gnx_kelt_visitor.h"

#include <boost/container/small_vector.hpp>

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

GNX_KELT_COMB::GNX_KELT_COMB(const HDB_INSTANCE_NAME* name, GNX_COMB_TYPE type, bool with_output)
    : GNX_KELT_NODE(GNX_KELT_TYPE_COMB, name, 0, with_output ? 1 : 0), m_comb_type(type)
{
}

GNX_KELT_COMB::GNX_KELT_COMB() : GNX_KELT_NODE(), m_comb_type(GNX_COMB_AND) {}

int gnx_kelt_comb_type_of(const GNX_KELT_NODE* node)
{
    if (node == nullptr || node->get_kelt_type() != GNX_KELT_TYPE_COMB) return -1;
    const auto* comb = dynamic_cast<const GNX_KELT_COMB*>(node);
    return comb != nullptr ? int(comb->get_comb_type()) : -1;
}

void GNX_KELT_COMB::clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const
{
    GNX_KELT_COMB* copy = new GNX_KELT_COMB(gnx_kelt_gate_clone_name(this), get_comb_type(), false);
    initialize_clone(segment, copy, type);
    *clone = copy;
}

void GNX_KELT_COMB::initialize_clone(MEM_SEGMENT* segment, GNX_KELT_NODE* clone, CLONE_TYPE type) const
{
    GNX_KELT_NODE::initialize_clone(segment, clone, type);
    static_cast<GNX_KELT_COMB*>(clone)->m_comb_type = m_comb_type;
}

void GNX_KELT_COMB::accept_visitor(GNX_KELT_VISITOR* visitor) { visitor->visit_gnx_kelt_comb(this); }

bool GNX_KELT_COMB::match_basic_features(const GNX_KELT_NODE* other) const
{
    if (!GNX_KELT_NODE::match_basic_features(other)) return false;
    const auto* same = dynamic_cast<const GNX_KELT_COMB*>(other);
    return same != nullptr && same->m_comb_type == m_comb_type;
}

bool GNX_KELT_COMB::is_wire(bool strict) const
{
    if (get_number_of_fanin() != 1) return false;
    if (get_output_count() == 0 || get_output_term(0) == nullptr || !get_output_term(0)->has_fanout_exactly(1))
        return false;
    return !strict || m_comb_type != GNX_COMB_NOT;
}

GNX_COMB_TYPE GNX_KELT_COMB::set_comb_type(GNX_COMB_TYPE type)
{
    if (type != m_comb_type && GNX_KELT_ITERM::get_mark_kelt_input_dirty()) set_input_dirty();
    m_comb_type = type;
    return type;
}

void GNX_KELT_COMB::check_not_input_count() const
{
    if (m_comb_type == GNX_COMB_NOT) GNX_KELT_ASSERT(get_input_count() == 1);
}

GNX_KELT_ITERM* GNX_KELT_COMB::add_unordered_fanin(unsigned, bool inverted, GNX_KELT_NODE* source, unsigned out_port)
{
    GNX_KELT_ITERM* iterm = nullptr;
    if (source != nullptr) {
        GNX_KELT_ASSERT_TEXT(out_port < source->get_output_count() && source->get_output_term(out_port) != nullptr,
                             "source->get_output_term(out_port) != 0");
        iterm = insert_unordered_fanin(source->get_output_term(out_port));
        // A driven input takes the inversion through set_invert; an input without a source is a
        // constant, VCC unless `inverted` makes it GND.
        if (inverted) iterm->set_invert();
    } else {
        GNX_KELT_ASSERT(out_port == 0);
        iterm = insert_unordered_fanin(static_cast<GNX_KELT_OTERM*>(nullptr));
        if (inverted) iterm->set_gnd();
    }
    check_not_input_count();
    return iterm;
}

GNX_KELT_ITERM* GNX_KELT_COMB::add_unordered_fanin_from_oterm(unsigned, bool inverted, GNX_KELT_OTERM* oterm)
{
    GNX_KELT_ITERM* iterm = insert_unordered_fanin(oterm);
    if (inverted) iterm->invert();
    return iterm;
}

GNX_KELT_ITERM* GNX_KELT_COMB::add_unordered_fanin_from_comb(unsigned index, bool inverted, GNX_KELT_COMB* comb)
{
    return add_unordered_fanin(index, inverted, comb, 0);
}

bool GNX_KELT_COMB::delete_unordered_fanin(GNX_KELT_OTERM* oterm) { return remove_unordered_fanin_term(oterm, true); }

bool GNX_KELT_COMB::delete_unordered_fanin(GNX_KELT_OTERM* oterm, bool inverted)
{
    return gnx_kelt_delete_unordered_fanin(this, oterm, inverted);
}

bool gnx_kelt_delete_unordered_fanin(GNX_KELT_NODE* node, GNX_KELT_OTERM* oterm, bool inverted)
{
    GNX_KELT_ASSERT(oterm != 0);
    bool removed = false;
    // Inputs below get_ordered_input_count are ordered inputs and are never touched; only the
    // unordered tail is scanned.
    unsigned i = node->get_ordered_input_count();
    while (i < node->get_input_count()) {
        GNX_KELT_ITERM* iterm = node->get_input_term(i);
        if (iterm != nullptr && iterm->get_source() == oterm && iterm->is_inverted() == inverted) {
            // i is not advanced after a removal: the loop relies on the following inputs shifting
            // down, so the input now at i is checked next.
            node->remove_unordered_fanin_term(iterm);
            removed = true;
        } else {
            ++i;
        }
    }
    return removed;
}

namespace {

// The place of an input in the source order. Constants come first, then the inputs of a missing
// driver node, then driver nodes by debug number, and within one driver node the non-inverted
// inputs before the inverted ones. Inputs of one driver output with the same inversion are
// equal; those with different inversion follow the node's rule, since equality across the
// inversion would make equivalence intransitive (x0 ~ !x0 ~ !x1 while x0 comes before !x1).
struct SOURCE_KEY
{
    bool driven;
    bool with_node;
    std::uint32_t debug_number;
    bool inverted;

    // Tuples compare lexicographically with false before true. Example: a constant
    // {false,false,0,false} precedes plain node 5 {true,true,5,false}, which precedes inverted
    // node 5 {true,true,5,true}.
    auto tie() const { return std::tuple(driven, with_node, debug_number, inverted); }
};

SOURCE_KEY source_key(const GNX_KELT_ITERM* iterm)
{
    const GNX_KELT_OTERM* source = iterm->get_source();
    if (source == nullptr) return {false, false, 0, false};
    const GNX_KELT_NODE* node = source->get_my_node();
    return {true, node != nullptr, node ? node->get_debug_number() : 0u, iterm->is_inverted()};
}

}  // namespace

bool gnx_kelt_comb_source_before(const GNX_KELT_ITERM* a, const GNX_KELT_ITERM* b)
{
    // Missing terms sort last so that sorting never reads through them.
    if (a == nullptr || b == nullptr) return a != nullptr && b == nullptr;
    return source_key(a).tie() < source_key(b).tie();
}

void GNX_KELT_COMB::sort_inputs()
{
    GNX_KELT_ITERM** first = begin_iterm();
    GNX_KELT_ITERM** last = end_iterm();
    // The sweep sorts after every change and cells have few inputs: a stable
    // insertion sort there spares stable_sort's temporary buffer.
    if (last - first > 32) {
        std::stable_sort(first, last, gnx_kelt_comb_source_before);
        return;
    }
    // Stepping to first + 1 only when the range is non-empty keeps the pointer from passing the
    // end of an empty range.
    for (GNX_KELT_ITERM** it = first + (first != last); it < last; ++it) {
        GNX_KELT_ITERM* moving = *it;
        GNX_KELT_ITERM** hole = it;
        // The strict comparison stops at an equal key, which keeps the sort stable. Example:
        // (inverted from node 5, constant, plain from node 5) becomes (constant, plain from node
        // 5, inverted from node 5).
        for (; hole > first && gnx_kelt_comb_source_before(moving, *(hole - 1)); --hole) *hole = *(hole - 1);
        *hole = moving;
    }
}

void GNX_KELT_COMB::demorgan()
{
    // AND(a,b) equals !OR(!a,!b): the type swaps, every input is inverted and the output inversion
    // toggles.
    if (m_comb_type == GNX_COMB_AND)
        m_comb_type = GNX_COMB_OR;
    else if (m_comb_type == GNX_COMB_OR)
        m_comb_type = GNX_COMB_AND;
    else
        GNX_KELT_INTERNAL_ERROR("Bad comb type for DeMorgan's");
    if (GNX_KELT_ITERM::get_mark_kelt_input_dirty()) set_input_dirty();
    for (GNX_KELT_ITERM** iterm = begin_iterm(); iterm != end_iterm(); ++iterm) {
        GNX_KELT_ASSERT((*iterm) != 0);
        (*iterm)->invert();
    }
    GNX_KELT_ASSERT_TEXT(get_output_count() > 0 && get_output_term(0) != nullptr, "oterm != 0");
    GNX_KELT_OTERM* oterm = get_output_term(0);
    // The output inversion is toggled before it is moved, so the fanouts absorb the toggle and
    // still see the old value.
    oterm->invert();
    oterm->move_invert_to_fanouts();
}

bool GNX_KELT_COMB::widen(MEM_SEGMENT* segment)
{
    if (get_output_count() == 0 || get_output_term(0) == nullptr) return false;
    GNX_KELT_OTERM* oterm = get_output_term(0);
    if (!oterm->has_fanout_exactly(1)) return false;
    GNX_KELT_ITERM* fanout = oterm->get_first_fanout();
    GNX_KELT_NODE* fanout_node = fanout->get_my_node();
    // A cell feeding itself cannot absorb itself.
    GNX_KELT_COMB* fanout_comb = fanout_node != nullptr && fanout_node->get_kelt_type() == GNX_KELT_TYPE_COMB
                                     ? dynamic_cast<GNX_KELT_COMB*>(fanout_node)
                                     : nullptr;
    if (fanout_comb == nullptr || fanout_comb == this) return false;
    const GNX_COMB_TYPE my_type = get_comb_type();
    const GNX_COMB_TYPE fanout_type = fanout_comb->get_comb_type();
    // Only associative functions flatten; a NOT of a NOT or a name keeper
    // would lose its meaning.
    if (my_type != GNX_COMB_AND && my_type != GNX_COMB_OR && my_type != GNX_COMB_XOR) return false;

    // The inversion between the cells: the fanout input's and an output
    // inversion not yet moved into it.
    const bool inverted = fanout->is_inverted() != oterm->is_inverted();
    // Without an inversion between the cells, only equal types merge: AND into AND, OR into OR,
    // XOR into XOR.
    if (!inverted) {
        if (my_type != fanout_type) return false;
    } else if ((my_type == GNX_COMB_AND && fanout_type == GNX_COMB_OR) ||
               (my_type == GNX_COMB_OR && fanout_type == GNX_COMB_AND)) {
        // Example: AND(a,b) feeding an OR through an inverted input is !a|!b. demorgan makes this
        // cell OR(!a,!b) and moves the inversion into the link, where it cancels, so the OR can
        // take !a and !b directly.
        demorgan();
    } else if (my_type == GNX_COMB_XOR && fanout_type == GNX_COMB_XOR) {
        // Inverting one input of an XOR inverts its output; the toggled output inversion is moved
        // into the fanout input, where it cancels the link's inversion.
        GNX_KELT_ITERM** iterm = begin_iterm();
        GNX_KELT_ASSERT_TEXT(iterm != end_iterm() && (*iterm) != 0, "(*iterm) != 0");
        (*iterm)->invert();
        oterm->invert();
        oterm->move_invert_to_fanouts();
    } else {
        return false;
    }
    fanout_comb->collapse_all_unordered_fanins(segment, this);
    return true;
}

void GNX_KELT_COMB::collapse_all_unordered_fanins(MEM_SEGMENT*, GNX_KELT_COMB* other)
{
    GNX_KELT_ASSERT(other != 0 && other != this);
    // The link from other is removed before other's inputs arrive.
    if (other->get_output_count() > 0 && other->get_output_term(0) != nullptr)
        remove_unordered_fanin_term(other->get_output_term(0), true);
    unsigned i = 0;
    while (i < other->get_input_count()) {
        GNX_KELT_ITERM* iterm = other->get_input_term(i);
        GNX_KELT_ASSERT(iterm != 0);
        GNX_KELT_OTERM* source = iterm->get_source();
        // A driven input is re-created here with its inversion and then removed from other, so i
        // stays put for the input that takes its slot.
        if (source != nullptr) {
            GNX_KELT_ITERM* moved = insert_unordered_fanin(source);
            if (iterm->is_inverted()) moved->set_invert();
            other->remove_unordered_fanin_term(iterm);
            continue;
        }
        // A constant is copied, VCC or GND by its inversion, and left on other; an input that is
        // neither driven nor constant is left alone.
        if (iterm->is_connected()) {
            GNX_KELT_ITERM* copy = insert_unordered_fanin(static_cast<GNX_KELT_OTERM*>(nullptr));
            if (iterm->is_inverted()) copy->set_gnd();
            check_not_input_count();
        }
        ++i;
    }
}

namespace {

// Value codes of the sweep's records: bit 1 = the plain signal can occur,
// bit 0 = its inverse can; a constant is both (VCC) or neither (GND).
constexpr int CODE_GND = 0;
// With these codes, folding two records of one driver is a bitwise step. AND gives PLAIN &
// INVERTED = GND (x & !x = 0), OR gives PLAIN | INVERTED = VCC, and XOR gives PLAIN ^ PLAIN = GND
// and PLAIN ^ INVERTED = VCC.
constexpr int CODE_INVERTED = 1;
constexpr int CODE_PLAIN = 2;
constexpr int CODE_VCC = 3;

// Cells with at most this many inputs group them by comparing drivers
// pairwise; larger ones sort (driver, index) pairs.
constexpr std::size_t PAIRWISE_GROUPING_LIMIT = 16;

struct SWEEP_RECORD
{
    GNX_KELT_ITERM* iterm;
    GNX_KELT_OTERM* source;
    int code;
    bool remove;
    std::uint32_t group;  // index of the first record with the same driver
};

// Sets each driven record's group to the index of the first record with the
// same driver, reading no other node's terminals.
template <class RECORDS>
void group_by_driver(RECORDS& records)
{
    const std::uint32_t count = std::uint32_t(records.size());
    if (count <= PAIRWISE_GROUPING_LIMIT) {
        for (std::uint32_t i = 0; i < count; ++i) {
            SWEEP_RECORD& record = records[i];
            // Constant records keep group 0 and are skipped later by their null source.
            if (record.source == nullptr) continue;
            record.group = i;
            for (std::uint32_t j = 0; j < i; ++j) {
                if (records[j].source == record.source) {
                    // Earlier records are already grouped, so copying the match's group points at
                    // the first record of that driver.
                    record.group = records[j].group;
                    break;
                }
            }
        }
        return;
    }
    std::vector<std::pair<const GNX_KELT_OTERM*, std::uint32_t>> by_driver;
    by_driver.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i)
        if (records[i].source != nullptr) by_driver.emplace_back(records[i].source, i);
    // Sorting by driver and then index puts each driver's records together in index order, so the
    // first of a run leads. Example: drivers (p, q, p) at 0..2 give groups 0, 1, 0.
    std::sort(by_driver.begin(), by_driver.end());
    for (std::size_t k = 0; k < by_driver.size(); ++k) {
        const bool leads = k == 0 || by_driver[k - 1].first != by_driver[k].first;
        records[by_driver[k].second].group = leads ? by_driver[k].second : records[by_driver[k - 1].second].group;
    }
}

}  // namespace

bool GNX_KELT_COMB::mls_sweep(bool)
{
    if (get_output_count() == 0 || get_output_term(0) == nullptr) return false;
    GNX_KELT_OTERM* oterm = get_output_term(0);
    if (!oterm->has_fanout() || m_comb_type == GNX_COMB_NAME_KEEPER) return false;
    const GNX_COMB_TYPE type = get_comb_type();

    // Most cells have a handful of inputs: keep their records off the heap.
    boost::container::small_vector<SWEEP_RECORD, 8> records;
    records.reserve(get_input_count());
    int vcc_count = 0;
    int gnd_count = 0;
    int driven_count = 0;
    for (GNX_KELT_ITERM* iterm : iterms()) {
        SWEEP_RECORD record{iterm, nullptr, 0, false, 0};
        if (iterm != nullptr && iterm->get_source() != nullptr) {
            record.source = iterm->get_source();
            record.code = iterm->is_inverted() ? CODE_INVERTED : CODE_PLAIN;
            ++driven_count;
        } else if (iterm != nullptr && iterm->is_connected()) {
            // A constant is VCC, or GND when inverted. It is always marked for removal, because
            // the checks below either fix the cell's value from the counts or absorb it (XOR
            // through the parity).
            record.code = iterm->is_inverted() ? CODE_GND : CODE_VCC;
            record.remove = true;
            ++(record.code == CODE_VCC ? vcc_count : gnd_count);
        } else {
            const std::string text = "Found comb_gate number " + std::to_string(get_debug_number()) + " (name " +
                                     get_string_hpath() +
                                     ") with a disconnected iterm (not vcc, not gnd, and not connected to an oterm)";
            GNX_KELT_INTERNAL_ERROR(text.c_str());
        }
        records.push_back(record);
    }

    bool constant_value = false;
    bool is_constant = false;
    // Decided from constants alone. OR with a VCC input is 1 and AND with a GND input is 0. With
    // no driven input, only identity constants or no inputs remain, so OR is 0 and AND is 1.
    if (type == GNX_COMB_OR && vcc_count > 0) {
        is_constant = true, constant_value = true;
    } else if (type == GNX_COMB_OR && driven_count == 0) {
        is_constant = true, constant_value = false;
    } else if (type == GNX_COMB_AND && gnd_count > 0) {
        is_constant = true, constant_value = false;
    } else if (type == GNX_COMB_AND && driven_count == 0) {
        is_constant = true, constant_value = true;
    }

    bool parity = false;
    if (!is_constant) {
        group_by_driver(records);

        if (type == GNX_COMB_AND || type == GNX_COMB_OR || type == GNX_COMB_XOR) {
            // Each later record of a driver is removed and folded into its group's first record;
            // the loop stops once AND reaches GND or OR reaches VCC.
            for (std::uint32_t i = 0; i < records.size() && !is_constant; ++i) {
                SWEEP_RECORD& record = records[i];
                if (record.source == nullptr || record.group == i) continue;
                SWEEP_RECORD& leader = records[record.group];
                record.remove = true;
                if (type == GNX_COMB_AND) {
                    leader.code &= record.code;
                    if (leader.code == CODE_GND) is_constant = true, constant_value = false;
                } else if (type == GNX_COMB_OR) {
                    leader.code |= record.code;
                    if (leader.code == CODE_VCC) is_constant = true, constant_value = true;
                } else {
                    leader.code ^= record.code;
                }
            }
            // Every VCC record, constant or folded (x ^ !x), is removed and toggles the parity;
            // every GND record is removed. Example: XOR(x, !x, y) keeps y with the parity set,
            // later applied as !y.
            if (type == GNX_COMB_XOR) {
                for (SWEEP_RECORD& record : records) {
                    if (record.code == CODE_VCC) {
                        record.remove = true;
                        parity = !parity;
                    } else if (record.code == CODE_GND) {
                        record.remove = true;
                    }
                }
            }
        } else if (type == GNX_COMB_NOT) {
            // A NOT becomes a buffer of its inverted input. A GND input makes it 1, a VCC input 0,
            // a driven input's code flips, and inputs after position 0 are dropped.
            for (std::uint32_t i = 0; i < records.size() && !is_constant; ++i) {
                SWEEP_RECORD& record = records[i];
                if (record.code == CODE_GND) {
                    is_constant = true, constant_value = true;
                } else if (record.code == CODE_VCC) {
                    is_constant = true, constant_value = false;
                } else {
                    record.code = record.code == CODE_PLAIN ? CODE_INVERTED : CODE_PLAIN;
                    if (i != 0) record.remove = true;
                }
            }
        }
    }

    if (!is_constant) {
        bool xor_removal = false;
        GNX_KELT_ITERM* kept = nullptr;
        unsigned kept_count = 0;
        for (SWEEP_RECORD& record : records) {
            if (record.remove) {
                remove_unordered_fanin_term(record.iterm);
                if (type == GNX_COMB_XOR) xor_removal = true;
                continue;
            }
            // The folded code becomes the kept input's inversion; after the folding above, kept
            // records hold only PLAIN or INVERTED.
            if (record.code == CODE_PLAIN)
                record.iterm->clear_invert();
            else if (record.code == CODE_INVERTED)
                record.iterm->set_invert();
            if (kept == nullptr) kept = record.iterm;
            ++kept_count;
        }

        if (kept_count == 0) {
            is_constant = true;
            // With no input left, XOR yields its parity, AND yields 1 and any other type 0.
            constant_value = type == GNX_COMB_XOR ? parity : type == GNX_COMB_AND;
        } else {
            if (parity) kept->invert();
            // A single input driven by anything but the cell's own output means the cell passes it
            // on, so its driver adopts the fanouts with input and output inversion combined.
            // Example: AND(x, x) with an inverted output hands its fanouts to x inverted.
            if (kept_count == 1 && kept->get_source() != oterm) {
                kept->get_source()->adopt_fanouts(oterm, kept->is_inverted() != oterm->is_inverted());
                remove_unordered_fanin_term(kept);
                return true;
            }
            // A cell fed by its own output keeps its input; a NOT already carries its inversion on
            // that input, so it becomes a one-input OR.
            if (kept_count == 1) {
                oterm->move_invert_to_fanouts();
                if (type == GNX_COMB_NOT) set_comb_type(GNX_COMB_OR);
                return xor_removal;
            }
            const bool moved = oterm->move_invert_to_fanouts();
            sort_inputs();
            return moved || xor_removal;
        }
    }

    // Fanouts see the constant through the output inversion: an AND with a GND input and an
    // inverted output ties its fanouts to VCC.
    oterm->set_all_fanouts_constant(constant_value != oterm->is_inverted());
    return true;
}

GNX_KELT_DEFINE_NODE_CAST(GNX_KELT_COMB, comb)
