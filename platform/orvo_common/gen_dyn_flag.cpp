/*
 * Hands out the 32 bits of a flag word one at a time under names. The taken bits are kept in one
 * mask, and each bit's name sits in the slot of its position. Every allocation and release is
 * appended to a process-wide event list guarded by a mutex. Releasing calls the clearer before the
 * bit is freed, and the destructor releases whatever is still held.
 */
#include "orvo_common/gen_dyn_flag.h"

#include <bit>
#include <mutex>

namespace {

std::mutex& event_mutex()
{
    static std::mutex m;
    return m;
}

std::vector<GEN_DYN_FLAG_EVENT>& events()
{
    static std::vector<GEN_DYN_FLAG_EVENT> e;
    return e;
}

void record(const char* action, const std::string& name, std::uint32_t bits)
{
    std::lock_guard lock(event_mutex());
    events().push_back(GEN_DYN_FLAG_EVENT{action, name, bits});
}

}  // namespace

GEN_DYN_FLAG_MANAGER::GEN_DYN_FLAG_MANAGER(GEN_DYN_FLAG_CLEARER* clearer) : m_clearer(clearer) {}

// Each pass frees the lowest held bit because release_flag removes it from m_allocated; with bits
// 0 and 3 held, bit 0 goes first, then bit 3.
GEN_DYN_FLAG_MANAGER::~GEN_DYN_FLAG_MANAGER()
{
    // Flags still held are released, so their bits are cleared for the next owner.
    while (m_allocated != 0) release_flag(GEN_DYN_FLAG(std::uint32_t{1} << std::countr_zero(m_allocated)));
}

GEN_DYN_FLAG GEN_DYN_FLAG_MANAGER::allocate_flag(const char* name)
{
    const std::string text = name ? name : "";
    // A name already held returns its bit without a new event; null counts as empty, so repeated
    // null or empty names share one bit.
    if (GEN_DYN_FLAG existing = find_flag(text.c_str()); !existing.test_if_zero()) return existing;
    if (m_allocated == 0xFFFFFFFFu) return GEN_DYN_FLAG();
    // countr_one counts the run of set low bits, which is the lowest free bit: for m_allocated
    // 0b1011 it is 2.
    const int bit = std::countr_one(m_allocated);
    m_allocated |= std::uint32_t{1} << bit;
    m_names[bit] = text;
    record("allocate", text, std::uint32_t{1} << bit);
    return GEN_DYN_FLAG(std::uint32_t{1} << bit);
}

void GEN_DYN_FLAG_MANAGER::release_flag(GEN_DYN_FLAG flag)
{
    const std::uint32_t bits = flag.get_bits();
    // Only a single bit this manager holds gets through; 0, multi-bit words such as 0b11, and free
    // bits return with no event.
    if (bits == 0 || !std::has_single_bit(bits) || (m_allocated & bits) == 0) return;
    const int bit = std::countr_zero(bits);
    record("release", m_names[bit], bits);
    // The clearer runs while the bit is still marked taken, so an allocation made from inside it
    // cannot receive this bit.
    if (m_clearer) m_clearer->clear_flag(flag);
    m_allocated &= ~bits;
    m_names[bit].clear();
}

GEN_DYN_FLAG GEN_DYN_FLAG_MANAGER::find_flag(const char* name) const
{
    if (!name) return GEN_DYN_FLAG();
    for (int bit = 0; bit < 32; ++bit)
        if ((m_allocated >> bit & 1u) && m_names[bit] == name) return GEN_DYN_FLAG(std::uint32_t{1} << bit);
    return GEN_DYN_FLAG();
}

std::string GEN_DYN_FLAG_MANAGER::get_flag_name(GEN_DYN_FLAG flag) const
{
    const std::uint32_t bits = flag.get_bits();
    if (!std::has_single_bit(bits) || (m_allocated & bits) == 0) return {};
    return m_names[std::countr_zero(bits)];
}

namespace gen_test {

const std::vector<GEN_DYN_FLAG_EVENT>& dyn_flag_events() { return events(); }

void clear_dyn_flag_events()
{
    std::lock_guard lock(event_mutex());
    events().clear();
}

}  // namespace gen_test
