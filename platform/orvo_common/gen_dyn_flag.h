#pragma once
// Dynamic flags: single bits of a 32-bit word, handed out by name by a
// manager for as long as a pass needs them.
//
// A GEN_DYN_FLAG is both a mask (one allocated bit; 0 = not allocated) and a
// flag word (the bits set on an object). Releasing a flag, or destroying the
// manager with flags still allocated, first asks the manager's clearer to
// remove the bit from every object that may carry it, so that a later owner
// of the same bit starts from clear words.

#include <cstdint>
#include <string>
#include <vector>

class GEN_DYN_FLAG
{
public:
    constexpr GEN_DYN_FLAG() = default;
    constexpr explicit GEN_DYN_FLAG(std::uint32_t bits) : m_bits(bits) {}

    constexpr bool test_if_zero() const { return m_bits == 0; }
    // True when any bit of `mask` is set in this word.
    constexpr bool test(GEN_DYN_FLAG mask) const { return (m_bits & mask.m_bits) != 0; }
    constexpr void set(GEN_DYN_FLAG mask) { m_bits |= mask.m_bits; }
    constexpr void clear(GEN_DYN_FLAG mask) { m_bits &= ~mask.m_bits; }
    constexpr void clear_all() { m_bits = 0; }
    constexpr std::uint32_t get_bits() const { return m_bits; }

    friend constexpr bool operator==(GEN_DYN_FLAG a, GEN_DYN_FLAG b) { return a.m_bits == b.m_bits; }

private:
    std::uint32_t m_bits = 0;
};
static_assert(sizeof(GEN_DYN_FLAG) == 4);

// Removes a released flag from the objects that carry it.
class GEN_DYN_FLAG_CLEARER
{
public:
    virtual ~GEN_DYN_FLAG_CLEARER() = default;
    virtual void clear_flag(GEN_DYN_FLAG flag) = 0;
};

class GEN_DYN_FLAG_MANAGER
{
public:
    // `clearer` may be null (then releasing clears nothing); it is not owned
    // and must outlive the manager.
    explicit GEN_DYN_FLAG_MANAGER(GEN_DYN_FLAG_CLEARER* clearer);
    ~GEN_DYN_FLAG_MANAGER();
    GEN_DYN_FLAG_MANAGER(const GEN_DYN_FLAG_MANAGER&) = delete;
    GEN_DYN_FLAG_MANAGER& operator=(const GEN_DYN_FLAG_MANAGER&) = delete;

    // A free bit, lowest first, under `name`. A name already allocated gets
    // its existing bit. When all 32 bits are taken the result is 0.
    GEN_DYN_FLAG allocate_flag(const char* name);
    // Calls the clearer for the flag's bit, then frees it. A flag this
    // manager did not allocate (or 0) is ignored.
    void release_flag(GEN_DYN_FLAG flag);

    GEN_DYN_FLAG find_flag(const char* name) const;  // 0 when not allocated
    std::string get_flag_name(GEN_DYN_FLAG flag) const;  // empty when not allocated
    std::uint32_t get_allocated_bits() const { return m_allocated; }
    GEN_DYN_FLAG_CLEARER* get_clearer() const { return m_clearer; }

private:
    GEN_DYN_FLAG_CLEARER* m_clearer;
    std::uint32_t m_allocated = 0;
    std::string m_names[32];
};

// What managers did, in order, for tests: "allocate", "release" (one per
// clearer call made for a release) and the flag's name and bits.
struct GEN_DYN_FLAG_EVENT
{
    std::string action;
    std::string name;
    std::uint32_t bits = 0;
};

namespace gen_test {
const std::vector<GEN_DYN_FLAG_EVENT>& dyn_flag_events();
}  // namespace gen_test
