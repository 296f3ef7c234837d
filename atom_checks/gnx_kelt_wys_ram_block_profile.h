#pragma once
// What the RAM-block legality check takes from a memory family: the switches
// it reads on every call (in order; the first one silences the rules), the
// block kinds with their capacities and supported device families, the
// read-before-write switch groups by device family, the ECC and BIST
// switches, the values that name the two clears, and the steps that follow
// the shared set-up. A family of memory blocks is one profile; the check is
// one routine (GNX_KELT_WYS_PARAM_LEGALITY_IMPL::check_ram_block) whose steps
// are shared (gnx_kelt_wys_ram_block_steps.h).

#include <array>
#include <cstdint>
#include <span>

class GNX_KELT_WYSIWYG;
class GNX_KELT_WYS_PARAM_LEGALITY_IMPL;
struct GNX_KELT_RAM_BLOCK_PROFILE;

// The steps of a family's check after the null test and the table check.
using GNX_KELT_RAM_BLOCK_STEPS_FN = void (*)(GNX_KELT_WYS_PARAM_LEGALITY_IMPL& visitor, GNX_KELT_WYSIWYG* atom,
                                             const GNX_KELT_RAM_BLOCK_PROFILE& profile);

// Device families of a row; unused places hold -1.
using GNX_KELT_FAMILY_SET = std::array<int, 2>;

struct GNX_KELT_RAM_BLOCK_KIND
{
    const char* value;  // the block-type value naming the kind
    std::uint32_t capacity;
    std::uint32_t address_limit;
    GNX_KELT_FAMILY_SET families;  // the families that support the kind
    const char* unchecked_switch;  // when on, the family is not checked; may be null
};

// The three switches of a family group: all modes, single-port, true dual-port.
struct GNX_KELT_RBW_GROUP
{
    GNX_KELT_FAMILY_SET families;
    const char* all_modes;
    const char* single_port;
    const char* true_dual_port;
};

struct GNX_KELT_RAM_BLOCK_PROFILE
{
    const char* source_unit;  // the unit named by the internal error for a null atom
    std::span<const char* const> switches;  // read in this order; [0] silences the rules
    std::uint32_t default_capacity;
    std::uint32_t default_address_limit;
    std::span<const GNX_KELT_RAM_BLOCK_KIND> block_kinds;
    std::span<const GNX_KELT_RBW_GROUP> rbw_groups;
    const char* wide_ecc_switch;
    std::uint32_t ecc_width;
    std::uint32_t wide_ecc_width;
    GNX_KELT_FAMILY_SET no_ecc_families;
    const char* no_ecc_unchecked_switch;
    const char* bist_switch;
    bool ecc_old_data_rule;  // ECC on refuses an old-data mixed-port read during write
    std::array<const char*, 2> clear_values;  // the values naming the first and second clear
    bool grelith_steps;  // the optimization option, read-address clears and clock-source rule
    GNX_KELT_RAM_BLOCK_STEPS_FN run_steps;
};

// The profile of the tovren V memory block (atom type 43).
const GNX_KELT_RAM_BLOCK_PROFILE& gnx_kelt_tovrenv_ram_block_profile();
// The profile of the ambrel block RAM (atom type 63).
const GNX_KELT_RAM_BLOCK_PROFILE& gnx_kelt_ambrel_ram_block_profile();
// The profiles of the sorvane (atom type 105) and grelith (type 115) block RAMs.
const GNX_KELT_RAM_BLOCK_PROFILE& gnx_kelt_sorvane_ram_block_profile();
const GNX_KELT_RAM_BLOCK_PROFILE& gnx_kelt_grelith_ram_block_profile();
