#pragma once
// GNX_KELT_WYSIWYG_DVN_PLL: the PLL atom of six earlier device families
// (types 10079, 10360, 10383 obrum; 10306 dvn; 10326 varrow; 10413, 10501
// tolv; 10470 bimra; 10485 pendra-II), node kind 35.
//
// The atom holds the atom base and one owned parameter object,
// GNX_KELT_WYSIWYG_DVN_PLL_IMPL, with every PLL setting: what the user asked
// of each output clock, the counter settings that realise it, lock,
// switch-over and loop settings, and the per-type counts of clock outputs.
//
// Such atoms exist only as loaded objects: the atom base refuses types from
// 10000, so typed construction and cloning stop in its internal error
// "Unrecognized wysiwyg type.". Loading default-constructs the atom and reads
// the parameter object; a loaded atom is checked (the object present and its
// own, the type one of the nine, the counts and vector sizes those of the
// type). The typed constructor's later steps are one private operation
// (construct_for_type) that the tests reach through their test access.
//
// Every accessor goes to the parameter object ("m_impl != 0" when there is
// none) and checks its index ("index >= 0 && index < <vector>.size()").
// The counter synthesis (calculate_internal_parameters) and the derivation
// of the clock settings from the counters (calculate_external_parameters)
// go through the outside PLL calculator (orvo_pllcalc).
//
// The fields and accessors are tables: gnx_kelt_wys_dvn_pll_fields.h.

#include "gnx_kelt_wys_dvn_pll_fields.h"
#include "gnx_kelt_wysiwyg.h"

#include <orvo_netbase/gnx_pll_enums.h>

#include <cstdint>
#include <string>
#include <vector>

class GNX_KELT_WYSIWYG_DVN_PLL_IMPL;
struct GNX_KELT_WYSIWYG_DVN_PLL_TEST_ACCESS;

// An input period, serial-clock phase shift or test compensation delay not given.
inline constexpr std::int32_t GNX_DVN_PLL_NOT_GIVEN = -2147483647;

class GNX_KELT_WYSIWYG_DVN_PLL : public GNX_KELT_WYSIWYG
{
public:
    // Persistence (gnx_kelt_wys_dvn_pll_pdb.cpp, earlier_families/).
    GNX_KELT_PDB_VIRTUAL_HOOKS(GNX_KELT_WYSIWYG_DVN_PLL)

    // Counters: 0 to 9 the post-scale counters (dvn: L0, L1, G0 to G3, E0 to
    // E3), 10 the feedback counter M, 11 none, 12 a clock no counter drives.
    enum COUNTER_TYPE : std::int32_t {
        COUNTER_C0 = 0,
        COUNTER_C9 = 9,
        COUNTER_M = 10,
        COUNTER_NONE = 11,
        COUNTER_UNDRIVEN = 12,
    };
    enum COUNTER_MODE : std::int32_t {
        COUNTER_MODE_BYPASS = 0,
        COUNTER_MODE_ODD = 1,
        COUNTER_MODE_EVEN = 2,
    };
    // 0 to 5 clock outputs, 10 to 12 the named global, local and LVDS clocks,
    // 13 to 16 external clock outputs, 17 the named transceiver clock, 18 automatic.
    enum CLOCK_TYPE : std::int32_t {
        CLOCK_CLK0 = 0,
        CLOCK_GCLK = 10,
        CLOCK_LCLK = 11,
        CLOCK_LVDSCLK = 12,
        CLOCK_EXTCLK0 = 13,
        CLOCK_IQTXRXCLK = 17,
        CLOCK_AUTO = 18,
    };
    // The PLL kind: 0 enhanced, 1 fast, 2 automatic, 6 clock-data recovery,
    // 7 and 8 the two kinds named by keyword.
    enum PLL_TYPE : std::int32_t {
        PLL_TYPE_ENHANCED = 0,
        PLL_TYPE_FAST = 1,
        PLL_TYPE_AUTO = 2,
        PLL_TYPE_CDR = 6,
        PLL_TYPE_GPLL = 7,
        PLL_TYPE_MPLL = 8,
    };
    enum BANDWIDTH_TYPE : std::int32_t {
        BANDWIDTH_LOW = 0,
        BANDWIDTH_MEDIUM = 1,
        BANDWIDTH_HIGH = 2,
        BANDWIDTH_AUTO = 3,
        BANDWIDTH_CUSTOM = 4,
    };
    enum SCAN_CHAIN : std::int32_t {
        SCAN_CHAIN_SHORT = 0,
        SCAN_CHAIN_LONG = 1,
        SCAN_CHAIN_NOT_GIVEN = 2,
    };

    // As loading makes it: no parameter object.
    GNX_KELT_WYSIWYG_DVN_PLL();
    // Stops in the atom base's "Unrecognized wysiwyg type." for every type of the class.
    GNX_KELT_WYSIWYG_DVN_PLL(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type);
    ~GNX_KELT_WYSIWYG_DVN_PLL() override;

    // ---- node operations ----
    void clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const override;
    void accept_visitor(GNX_KELT_VISITOR* visitor) override;
    // The atom base's comparison, then equal parameter objects.
    bool match_basic_features(const GNX_KELT_NODE* other) const override;
    using GNX_KELT_WYSIWYG::get_output_port_width;
    // 22, 37, 111 and 350: the four counts; any other port the port map's width.
    int get_output_port_width(DB_OUTPUT_PORT_TYPE port) const override;

    // The parameter object (null only before loading has filled the atom).
    const GNX_KELT_WYSIWYG_DVN_PLL_IMPL* get_impl() const { return m_impl; }

    // ---- plain accessors (the accessor table) ----
#define GNX_KELT_DVN_PLL_DECLARE_FLAG(FIELD, GETTER, SETTER)                                                          \
    bool GETTER() const;                                                                                               \
    void SETTER(bool value);
#define GNX_KELT_DVN_PLL_DECLARE_VALUE(FIELD, GETTER, SETTER, TYPE)                                                   \
    TYPE GETTER() const;                                                                                               \
    void SETTER(TYPE value);
#define GNX_KELT_DVN_PLL_DECLARE_TEXT(FIELD, GETTER, SETTER)                                                          \
    const std::string& GETTER() const;                                                                                 \
    void SETTER(const std::string& value);
#define GNX_KELT_DVN_PLL_DECLARE_COUNT(FIELD, GETTER) int GETTER() const;
    GNX_KELT_DVN_PLL_ACCESSORS(GNX_KELT_DVN_PLL_DECLARE_FLAG, GNX_KELT_DVN_PLL_DECLARE_VALUE,
                               GNX_KELT_DVN_PLL_DECLARE_TEXT, GNX_KELT_DVN_PLL_DECLARE_COUNT)

    // ---- indexed accessors ----
    int get_inclk_input_period(int index) const;
    void set_inclk_input_period(int index, int period);
#define GNX_KELT_DVN_PLL_DECLARE_COUNTER(FIELD, GETTER, SETTER, TYPE)                                                 \
    TYPE GETTER(COUNTER_TYPE counter) const;                                                                           \
    void SETTER(COUNTER_TYPE counter, TYPE value);
    GNX_KELT_DVN_PLL_COUNTER_ACCESSORS(GNX_KELT_DVN_PLL_DECLARE_COUNTER)
    // Per clock: port 22 the clock outputs, 37 the external ones; any other
    // port "Cannot get output clock parameter for a non-output clock.".
#define GNX_KELT_DVN_PLL_DECLARE_CLOCK(SUFFIX, TYPE)                                                                  \
    TYPE get_clk_##SUFFIX(DB_OUTPUT_PORT_TYPE port, int index) const;                                                  \
    void set_clk_##SUFFIX(DB_OUTPUT_PORT_TYPE port, int index, TYPE value);
    GNX_KELT_DVN_PLL_CLOCK_ACCESSORS(GNX_KELT_DVN_PLL_DECLARE_CLOCK)
    // The phase shift also takes 350, the serial clock outputs.
    int get_clk_phase_shift(DB_OUTPUT_PORT_TYPE port, int index) const;
    void set_clk_phase_shift(DB_OUTPUT_PORT_TYPE port, int index, int value);
    // 22 and 37 by index; 112 and 113 the enable outputs' counters (index unused).
    COUNTER_TYPE get_clk_counter(DB_OUTPUT_PORT_TYPE port, int index) const;
    void set_clk_counter(DB_OUTPUT_PORT_TYPE port, int index, COUNTER_TYPE counter);

    // ---- external parameters, usage and capabilities (gnx_kelt_wys_dvn_pll_external.cpp) ----
    // The clock settings derived back from the counter settings.
    void calculate_external_parameters();
    void calculate_external_parameters_for_obrum();
    void calculate_external_parameters_for_varrow();
    void calculate_external_parameters_for_tolv();
    void calculate_external_parameters_for_bimra();
    void calculate_external_parameters_for_pendraii();
    bool is_used_as_hssi_pll() const;
    bool is_used_as_enhanced_pll() const;
    // The channel width of the serializers the outputs reach; 1 without one.
    int get_pll_destination_serdes_data_width() const;
    // The width found from `node` (-1: none); fills `visited` and the flags.
    int get_destination_serdes_data_width(const GNX_KELT_NODE* node, int depth,
                                          std::vector<const GNX_KELT_NODE*>* visited, bool* drives_rx_serdes,
                                          bool* drives_tx_serdes, bool* drives_core, bool stop_at_first) const;
    // Capabilities of the type's family; a type outside them is the internal
    // error "unsupported PLL family type".
    int get_num_clocks_supported(GNX_PLL_TYPE_ENUM pll_type) const;
    bool is_auto_switch_over_supported() const;
    bool is_simplified_auto_switch_over_supported() const;
    bool is_external_feedback_mode_supported() const;
    bool is_source_synchronous_mode_supported() const;
    bool is_lvds_mode_supported() const;
    bool is_multiple_pll_types_supported() const;
    bool allow_user_to_specify_pll_type() const;
    bool is_multiple_switch_over_types_supported() const;
    bool is_spread_spectrum_supported() const;
    bool is_bandwidth_programmability_supported() const;
    bool is_custom_bandwidth_programmability_supported() const;
    bool is_self_reset_on_gated_loss_lock_supported() const;
    bool is_self_reset_on_loss_lock_supported() const;
    bool is_feedback_source_choice_supported() const;
    bool is_zdb_compensation_with_bidir_in_feedback_path() const;
    bool is_separate_sclkout_supported() const;
    bool are_lock_params_ignored() const;

    // ---- counter synthesis (gnx_kelt_wys_dvn_pll_synthesis.cpp) ----
    void calculate_internal_parameters();
    void calculate_internal_parameters_for_dvn();
    void calculate_internal_parameters_for_obrum();
    void calculate_internal_parameters_for_varrow();
    void calculate_internal_parameters_for_tolv();
    void calculate_internal_parameters_for_bimra();
    void calculate_internal_parameters_for_pendraii();

    // The derivation's and the synthesis's family rows (defined in their units).
    struct EXTERNAL_FAMILY;
    struct INTERNAL_FAMILY;

private:
    friend struct GNX_KELT_WYSIWYG_DVN_PLL_TEST_ACCESS;

    // The typed constructor's steps after the atom base: the type's counts,
    // the parameter object, the output terms of ports 22, 37, 111 and 350.
    void construct_for_type();
    // The atom base's state and the parameter object into `clone`.
    void initialize_clone(MEM_SEGMENT* segment, GNX_KELT_WYSIWYG_DVN_PLL* clone, CLONE_TYPE type) const;
    using GNX_KELT_WYSIWYG::initialize_clone;
    GNX_KELT_WYSIWYG_DVN_PLL_IMPL& impl();
    const GNX_KELT_WYSIWYG_DVN_PLL_IMPL& impl() const;
    void calculate_external_parameters(const EXTERNAL_FAMILY& family);
    void calculate_internal_parameters(const INTERNAL_FAMILY& family);

    GNX_KELT_WYSIWYG_DVN_PLL_IMPL* m_impl = nullptr;
};

// Marks each used clock of `port` below `count` whose output feeds only wires
// or nothing as not used; a null atom is the internal error "pll != 0".
void gnx_kelt_wys_pll_drop_wire_only_clocks(GNX_KELT_WYSIWYG_DVN_PLL* pll, DB_OUTPUT_PORT_TYPE port, int count);

// The PLL's parameter object: no base, no virtual operations; fields and
// their order are the field table's.
class GNX_KELT_WYSIWYG_DVN_PLL_IMPL
{
public:
    GNX_KELT_PDB_PLAIN_HOOKS(GNX_KELT_WYSIWYG_DVN_PLL_IMPL)
    using COUNTER_TYPE = GNX_KELT_WYSIWYG_DVN_PLL::COUNTER_TYPE;
    using COUNTER_MODE = GNX_KELT_WYSIWYG_DVN_PLL::COUNTER_MODE;
    using CLOCK_TYPE = GNX_KELT_WYSIWYG_DVN_PLL::CLOCK_TYPE;
    using PLL_TYPE = GNX_KELT_WYSIWYG_DVN_PLL::PLL_TYPE;
    using BANDWIDTH_TYPE = GNX_KELT_WYSIWYG_DVN_PLL::BANDWIDTH_TYPE;
    using SCAN_CHAIN = GNX_KELT_WYSIWYG_DVN_PLL::SCAN_CHAIN;

    // The field table's defaults: every vector empty, a dvn PLL.
    GNX_KELT_WYSIWYG_DVN_PLL_IMPL() = default;
    // A type outside the nine is the internal error "unsupport PLL wysiwyg type".
    GNX_KELT_WYSIWYG_DVN_PLL_IMPL(GNX_WYSIWYG_TYPE type, int num_clk, int num_extclk, int num_clkbad,
                                  int num_sclkout);
    GNX_KELT_WYSIWYG_DVN_PLL_IMPL(const GNX_KELT_WYSIWYG_DVN_PLL_IMPL& other) = default;
    // Every field, the test compensation delays included.
    GNX_KELT_WYSIWYG_DVN_PLL_IMPL& operator=(const GNX_KELT_WYSIWYG_DVN_PLL_IMPL& other);
    ~GNX_KELT_WYSIWYG_DVN_PLL_IMPL() = default;
    // Every field up to m_boost_bandwidth_setting; the test delays take no part.
    bool operator==(const GNX_KELT_WYSIWYG_DVN_PLL_IMPL& other) const;

    // The first vector whose length is not the one the typed constructor gives
    // for these counts; null when all are.
    const char* first_vector_of_wrong_length(int num_clk, int num_extclk, int num_sclkout) const;

private:
    friend class GNX_KELT_WYSIWYG_DVN_PLL;
    // The fields into `clone`, as the assignment copies them.
    void copy_fields_to(GNX_KELT_WYSIWYG_DVN_PLL_IMPL* clone) const;

public:
    GNX_KELT_DVN_PLL_FIELDS(GNX_KELT_FIELD_MEMBER)
};
