/*
 * Keeps one process-wide seed state behind state(): the parallel flag, the seed cached after its
 * first read, a keyed byte permutation with two running indices, and multipliers cached per array
 * length. gnx_kelt_get_seeded_index fetches the seed, records it as last_fetched_seed, then finds
 * or derives a multiplier for n. gnx_kelt_get_seed_multiplier starts from that recorded seed, so
 * it relies on a seed fetch having run first. Scrambling keys the permutation from text built from
 * the seed and draws four bytes from it.
 */
#include "gnx_kelt_synth_seed.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_debug.h"

#include <orvo_facade/vlcu_facade_util.h>
#include <orvo_hierarchy/hdb_option.h>
#include <orvo_switches/sw_switches.h>

#include <cstdio>
#include <cstring>
#include <numeric>
#include <unordered_map>

namespace {

// The key text keys the scrambler; its fixed characters must never change,
// since every scrambled seed depends on them. 30 characters once filled with
// single digits.
constexpr const char* KEY_FORMAT = "gnx:%u/seed#%u*kelt~%u^synth%u";

struct SEED_STATE
{
    bool parallel = false;
    bool seed_read = false;
    uint32_t seed = 1;
    uint8_t s[256] = {};
    uint8_t i = 0;
    uint8_t j = 0;
    uint32_t last_fetched_seed = 1;  // the seed the multiplier search starts from
    std::unordered_map<uint32_t, uint32_t> multipliers;  // array length -> multiplier
};

SEED_STATE& state()
{
    static SEED_STATE s;
    return s;
}

void check_not_parallel()
{
    // Every scrambler step and byte draw checks this flag, since the permutation and its indices
    // are shared by all callers.
    if (state().parallel) GNX_NETLIST_INTERNAL_ERROR("These statics won't work right with multithreading");
}

// The seed state is cached on first use; tests clear it through the switch registry.
void clear_seed_cache()
{
    SEED_STATE& s = state();
    // Only the cached seed and the multipliers reset; the parallel flag and the scrambler
    // permutation stay as they are.
    s.seed_read = false;
    s.seed = 1;
    s.last_fetched_seed = 1;
    s.multipliers.clear();
}

// Registers the clear routine during static initialisation; the bool only gives the comma
// expression a home.
const bool s_registered = (sw_register_first_use_cache(&clear_seed_cache), true);

// Option 594 of the current design: absent when there is no such option.
bool read_seed_option(int64_t& value)
{
    HDB_OPTION_INTERFACE* options = VLCU_FACADE_UTIL::get_instance()->get_facade()->get_design_option_interface();
    if (options == nullptr) return false;
    const HDB_DERIVED_OPTION* option = HDB_DERIVED_OPTION::get_single_option(options, ACF_VAR_SYNTHESIS_SEED, true);
    if (option == nullptr) return false;
    option->get_value(value);
    return true;
}

}  // namespace

bool gnx_kelt_synthesis_is_running_in_parallel() { return state().parallel; }
void gnx_kelt_set_synthesis_running_in_parallel() { state().parallel = true; }
void gnx_kelt_clear_synthesis_running_in_parallel() { state().parallel = false; }

uint8_t gnx_kelt_seed_generator(bool keying, const char* key)
{
    check_not_parallel();
    SEED_STATE& st = state();
    if (keying) {
        // A non-empty key keeps k % n below from dividing by zero, and keys longer than 256 bytes
        // use only their first 256.
        GNX_NETLIST_ASSERT_TEXT(key != nullptr && key[0] != '\0', "seed");
        const size_t n = strnlen(key, 256);
        for (int k = 0; k < 256; ++k) st.s[k] = uint8_t(k);
        unsigned i = 1;
        unsigned j = 1;
        // 256 swap steps take key bytes cyclically; i and j start at 1, and their final values
        // carry over into the output steps.
        for (unsigned k = 0; k < 256; ++k) {
            i = (i + 1) % 256;
            const uint8_t t = st.s[i];
            j = (uint8_t(key[k % n]) ^ ((j + t) % 256)) & 0xff;
            st.s[i] = st.s[j];
            st.s[j] = t;
        }
        st.i = uint8_t(i);
        st.j = uint8_t(j);
        return 0;
    }
    // One output step advances i, adds s[i] to j, swaps the two entries and returns the entry at
    // their sum, all wrapping at 256.
    st.i = uint8_t(st.i + 1);
    const uint8_t t = st.s[st.i];
    st.j = uint8_t(st.j + t);
    st.s[st.i] = st.s[st.j];
    st.s[st.j] = t;
    return st.s[uint8_t(st.s[st.i] + t)];
}

uint32_t gnx_kelt_scrambled_seed_from_generator()
{
    uint32_t value = 0;
    // Four draws, the first becoming the most significant byte.
    for (int b = 0; b < 4; ++b) {
        check_not_parallel();
        value = (value << 8) | gnx_kelt_seed_generator(false, nullptr);
    }
    return value;
}

uint32_t gnx_kelt_get_synth_seed()
{
    SEED_STATE& st = state();
    const bool scramble = cfg_is_on("gnx_kelt_scramble_synth_seed", true);
    if (st.parallel) {
        gnx_kelt_debug_print(2, "Parallel synthesis is using seed 1");
        return 1;
    }
    // Once read, the seed is cached; with no facade nothing is marked read, so a later call tries
    // again.
    if (st.seed_read) return st.seed;
    if (VLCU_FACADE_UTIL::get_instance()->get_facade() == nullptr) {
        gnx_kelt_debug_print(2, "Using synthesis seed %d", int(st.seed));
        return st.seed;
    }
    // Marked read before the option is fetched, so a missing or non-positive option leaves seed 1
    // cached for the process.
    st.seed_read = true;
    int64_t value = 0;
    if (read_seed_option(value)) {
        if (value <= 0) {
            gnx_kelt_debug_print(2, "WARNING: Ignoring synthesis seed with value %d", int(value));
        } else {
            st.seed = uint32_t(value);
            // Seed 1 keeps the natural order and is never scrambled; any other seed keys the
            // scrambler with its text and is replaced by four drawn bytes.
            if (value != 1 && scramble) {
                char key[128];
                std::snprintf(key, sizeof key, KEY_FORMAT, st.seed, st.seed, st.seed, st.seed);
                gnx_kelt_seed_generator(true, key);
                st.seed = gnx_kelt_scrambled_seed_from_generator();
                gnx_kelt_debug_print(2, "Using scrambled synthesis seed %d based on original seed %d", int(st.seed),
                                     int(value));
            }
        }
    }
    gnx_kelt_debug_print(2, "Using synthesis seed %d", int(st.seed));
    return st.seed;
}

uint32_t gnx_kelt_get_seed_multiplier(uint32_t n)
{
    if (n <= 2) return 1;
    uint32_t bound = n;
    // For large n the bound drops to 4294967295 / n, so n = 100000 gives 42949, keeping the
    // multiplier times n within 32 bits.
    if (n >= 65536) {
        bound = uint32_t(4294967295u / n);
        gnx_kelt_debug_print(2, "Modifying max multiplier from %d to %d because %d >= %d", int(n), int(bound), int(n),
                             65536);
    }
    const uint32_t s0 = state().last_fetched_seed;
    // The search starts from the last fetched seed reduced below the bound and steps up until it
    // shares no factor with n: with n = 10, seed 7 gives 7, while seed 12 gives 2, then 3.
    uint32_t m = (s0 < bound) ? s0 : s0 % bound;
    if (m == 0) m = 1;
    while (std::gcd(n, m) != 1) m = (m + 1) % bound;
    GNX_NETLIST_ASSERT_TEXT(m < bound, "s < max_multiplier");
    return m;
}

uint32_t gnx_kelt_get_seeded_index(uint32_t index, uint32_t n)
{
    SEED_STATE& st = state();
    if (st.parallel) return index;
    const uint32_t seed = gnx_kelt_get_synth_seed();
    st.last_fetched_seed = seed;
    if (seed == 1 || n <= 1) return index;
    auto found = st.multipliers.find(n);
    uint32_t multiplier;
    if (found != st.multipliers.end()) {
        multiplier = found->second;
    } else {
        multiplier = gnx_kelt_get_seed_multiplier(n);
        gnx_kelt_debug_print(2, "Using multiplier %d for array of length %d", int(multiplier), int(n));
        st.multipliers.emplace(n, multiplier);
    }
    GNX_NETLIST_ASSERT_TEXT(multiplier > 0 && multiplier < n, "multiplier > 0 && multiplier < n");
    // A multiplier coprime to n sends index + 1 over 1..n to every residue once: multiplier 7 with
    // n = 10 maps 0 to 7 and 9 to 0.
    return uint32_t((uint64_t(multiplier) * (uint64_t(index) + 1)) % n);
}
