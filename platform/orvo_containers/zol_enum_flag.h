#pragma once
// ZOL_ENUM_FLAG<E, N>: a set of the N flags of enumeration E, held as a
// ZOL_BOOL_VECTOR of N bits (flag n is bit n % 32 of word n / 32). The stored
// form is the bit vector's; loading may resize it.
//
// Operations between two sets need equal sizes (internal error
// "size() == rhs.size()").

#include <orvo_containers/zol_bool_vector.h>
#include <orvo_containers/zol_enum.h>

#include <initializer_list>

void zol_enum_flag_check_sizes(std::uint32_t lhs, std::uint32_t rhs);

template <class E, std::uint32_t N = ZOL_ENUM_COUNT<E>::value>
class ZOL_ENUM_FLAG : public ZOL_BOOL_VECTOR
{
    static_assert(N > 0, "give the flag count N or specialise ZOL_ENUM_COUNT<E>");

public:
    static constexpr std::uint32_t FLAG_COUNT = N;

    ZOL_ENUM_FLAG() : ZOL_BOOL_VECTOR(N) {}
    ZOL_ENUM_FLAG(std::initializer_list<E> flags) : ZOL_BOOL_VECTOR(N)
    {
        for (E f : flags) set(f);
    }

    using ZOL_BOOL_VECTOR::set;
    using ZOL_BOOL_VECTOR::test;

    bool test(E flag) const { return ZOL_BOOL_VECTOR::test(static_cast<std::uint32_t>(flag)); }
    void set(E flag) { ZOL_BOOL_VECTOR::set(static_cast<std::uint32_t>(flag), true); }
    void clear(E flag) { ZOL_BOOL_VECTOR::set(static_cast<std::uint32_t>(flag), false); }
    // Clears every flag; the size stays.
    void clear() { reset_all(); }

    // Union: sets every flag of rhs.
    void set(const ZOL_ENUM_FLAG& rhs)
    {
        check(rhs);
        for (std::uint32_t w = 0; w < get_store_size(); ++w) get_store(w) |= rhs.get_store(w);
    }
    // Clears every flag of rhs.
    void clear(const ZOL_ENUM_FLAG& rhs)
    {
        check(rhs);
        for (std::uint32_t w = 0; w < get_store_size(); ++w) get_store(w) &= ~rhs.get_store(w);
    }
    // Intersection: keeps only the flags also in rhs.
    void intersect(const ZOL_ENUM_FLAG& rhs)
    {
        check(rhs);
        for (std::uint32_t w = 0; w < get_store_size(); ++w) get_store(w) &= rhs.get_store(w);
    }
    // True when the two sets have a flag in common.
    bool test_any(const ZOL_ENUM_FLAG& rhs) const
    {
        check(rhs);
        for (std::uint32_t w = 0; w < get_store_size(); ++w)
            if (get_store(w) & rhs.get_store(w)) return true;
        return false;
    }

    ZOL_ENUM_FLAG& operator|=(const ZOL_ENUM_FLAG& rhs)
    {
        set(rhs);
        return *this;
    }
    ZOL_ENUM_FLAG& operator&=(const ZOL_ENUM_FLAG& rhs)
    {
        intersect(rhs);
        return *this;
    }
    friend ZOL_ENUM_FLAG operator|(ZOL_ENUM_FLAG lhs, const ZOL_ENUM_FLAG& rhs) { return lhs |= rhs; }
    friend ZOL_ENUM_FLAG operator&(ZOL_ENUM_FLAG lhs, const ZOL_ENUM_FLAG& rhs) { return lhs &= rhs; }

private:
    void check(const ZOL_ENUM_FLAG& rhs) const { zol_enum_flag_check_sizes(size(), rhs.size()); }
};
