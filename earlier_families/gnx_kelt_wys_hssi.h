#pragma once
// The transceiver atoms of earlier device families: the clock side (the
// reference-clock divider, the clock management unit with its clock divider
// and PLL, the calibration block) and the channels (the transmitter, type
// 10496, and the receiver, type 10497).
//
// Their settings are plain members with inline accessors that neither check,
// mark the atom dirty nor post: the parameter processing fills them, later
// stages read them. A boolean setter stores the low bit of its argument and
// leaves the neighbouring flags alone.
//
// The classes exist only as loaded objects: the atom base constructor refuses
// types from 10000 with "Unrecognized wysiwyg type.", so the typed
// constructors and clone_node stop there. The typed constructors' later steps
// (start values, flag set, output terms, input periods, channel width) are
// private operations that the tests reach through the test access.
//
// Each class's plain members are rows of gnx_kelt_wys_hssi_fields.h, in the
// one field-table form (gnx_kelt_field_table.h); the same rows give the
// stored forms (gnx_kelt_wys_hssi_pdb.cpp).

#include "gnx_kelt_wysiwyg.h"
#include "gnx_kelt_wys_hssi_fields.h"

#include <orvo_devices/dev_oct_enums.h>
#include <orvo_netbase/gnx_hssi_enums.h>
#include <orvo_netbase/gnx_pll_type_enum.h>

#include <cstdint>
#include <string>
#include <vector>

class HDB_INSTANCE_NAME;
struct GNX_KELT_WYSIWYG_HSSI_TEST_ACCESS;

// Dimensions of the clock management unit's maps.
constexpr int GNX_ATOM_TOVRENIIGX_RX_CHANNEL_NUM = 4;
constexpr int GNX_ATOM_TOVRENIIGX_CMU_RX_CRUCLK_NUM = 9;
constexpr int GNX_ATOM_TOVRENIIGX_TX_CHANNEL_NUM = 4;
constexpr int GNX_ATOM_TOVRENIIGX_TX_PLL_NUM = 2;
constexpr int GNX_ATOM_TOVRENIIGX_CMU_PLL_NUM = 3;
constexpr int GNX_ATOM_TOVRENIIGX_CMU_PLL_INCLK_NUM = 8;
constexpr int GNX_ATOM_TOVRENIIGX_REFCLK_NUM = 2;

// The flag set of dynamic-reconfiguration modes and its accessors.
#define GNX_KELT_HSSI_DPRIO_ACCESS                                                                                    \
    GNX_CDR_DPRIO_CONFIG_MODE_FLAGS get_dprio_config_mode() const { return m_dprio_config_mode; }                     \
    bool test_dprio_config_mode(GNX_CDR_DPRIO_CONFIG_MODE_FLAG_ENUM flag) const                                        \
    {                                                                                                                  \
        return m_dprio_config_mode.test(flag);                                                                         \
    }                                                                                                                  \
    void set_dprio_config_mode(GNX_CDR_DPRIO_CONFIG_MODE_FLAG_ENUM flag) { m_dprio_config_mode.set(flag); }           \
    void clear_dprio_config_mode(GNX_CDR_DPRIO_CONFIG_MODE_FLAG_ENUM flag) { m_dprio_config_mode.clear(flag); }

// What every class of this unit declares alike.
#define GNX_KELT_HSSI_COMMON(CLS)                                                                                     \
    /* Persistence (gnx_kelt_wys_hssi_pdb.cpp). */                                                                    \
    GNX_KELT_PDB_VIRTUAL_HOOKS(CLS)                                                                                    \
public:                                                                                                                \
    ~CLS() override;                                                                                                   \
    /* The node as this class; null for another class and for null. */                                                 \
    static CLS* checked_cast(GNX_KELT_NODE* node);                                                                     \
    static const CLS* checked_cast(const GNX_KELT_NODE* node);                                                         \
    void clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const override;                      \
    GNX_KELT_WYS_HAS_NO_DIRECTION                                                                                      \
                                                                                                                       \
protected:                                                                                                             \
    void accept_visitor(GNX_KELT_VISITOR* visitor) override;                                                           \
                                                                                                                       \
private:                                                                                                               \
    friend struct GNX_KELT_WYSIWYG_HSSI_TEST_ACCESS;                                                                   \
    using GNX_KELT_WYSIWYG::initialize_clone;                                                                          \
    void initialize_clone(MEM_SEGMENT* segment, CLS* clone, CLONE_TYPE type) const;                                    \
    void set_start_values();

// ---- clock side ----------------------------------------------------------------------------

class GNX_KELT_WYSIWYG_HSSI_REFCLK_DIVIDER : public GNX_KELT_WYSIWYG
{
public:
    GNX_KELT_WYSIWYG_HSSI_REFCLK_DIVIDER() = default;
    GNX_KELT_WYSIWYG_HSSI_REFCLK_DIVIDER(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type);
    GNX_KELT_HSSI_REFCLK_DIVIDER_FIELDS(GNX_KELT_FIELD_ACCESS)
    GNX_KELT_HSSI_COMMON(GNX_KELT_WYSIWYG_HSSI_REFCLK_DIVIDER)

    GNX_KELT_HSSI_REFCLK_DIVIDER_FIELDS(GNX_KELT_FIELD_MEMBER)
};

class GNX_KELT_WYSIWYG_HSSI_CMU_CLOCK_DIVIDER : public GNX_KELT_WYSIWYG
{
public:
    GNX_KELT_WYSIWYG_HSSI_CMU_CLOCK_DIVIDER() = default;
    GNX_KELT_WYSIWYG_HSSI_CMU_CLOCK_DIVIDER(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type);
    GNX_KELT_HSSI_CMU_CLOCK_DIVIDER_FIELDS(GNX_KELT_FIELD_ACCESS)
    GNX_KELT_HSSI_COMMON(GNX_KELT_WYSIWYG_HSSI_CMU_CLOCK_DIVIDER)

    GNX_KELT_HSSI_CMU_CLOCK_DIVIDER_FIELDS(GNX_KELT_FIELD_MEMBER)
};

// The maps' accessors: by indexes (an index outside the map, negative
// included, is an internal error with the map's condition text), and the
// whole row-major array read-only.
#define GNX_KELT_HSSI_MAP_ACCESS(TAG, STEM, KIND, TYPE, DIM1, DIM2, DFLT, TYPED, COND)                                \
    TYPE get_##STEM(int first, int second = 0) const { return m_##STEM[map_index(first, second, DIM1, DIM2, COND)]; } \
    void set_##STEM(int first, int second, TYPE value) { m_##STEM[map_index(first, second, DIM1, DIM2, COND)] = value; } \
    const TYPE* get_##STEM() const { return m_##STEM; }
#define GNX_KELT_HSSI_MAP_MEMBER(TAG, STEM, KIND, TYPE, DIM1, DIM2, DFLT, TYPED, COND) TYPE m_##STEM[(DIM1) * (DIM2)]{};

class GNX_KELT_WYSIWYG_HSSI_CMU : public GNX_KELT_WYSIWYG
{
public:
    GNX_KELT_WYSIWYG_HSSI_CMU() = default;
    GNX_KELT_WYSIWYG_HSSI_CMU(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type);
    GNX_KELT_HSSI_CMU_FIELDS(GNX_KELT_FIELD_ACCESS)
    GNX_KELT_HSSI_CMU_MAPS(GNX_KELT_HSSI_MAP_ACCESS)
    // The one-dimensional maps also take their index and value alone.
    void set_cmu_divider_inclk_physical_mapping(int index, GNX_CMU_DIVIDER_INCLK_SELECT_ENUM value)
    {
        set_cmu_divider_inclk_physical_mapping(index, 0, value);
    }
    void set_rx_logical_to_physical_mapping(int index, std::int32_t value)
    {
        set_rx_logical_to_physical_mapping(index, 0, value);
    }
    void set_tx_logical_to_physical_mapping(int index, std::int32_t value)
    {
        set_tx_logical_to_physical_mapping(index, 0, value);
    }
    void set_pll_logical_to_physical_mapping(int index, std::int32_t value)
    {
        set_pll_logical_to_physical_mapping(index, 0, value);
    }
    void set_refclk_divider_logical_to_physical_mapping(int index, std::int32_t value)
    {
        set_refclk_divider_logical_to_physical_mapping(index, 0, value);
    }
    GNX_KELT_HSSI_DPRIO_ACCESS
    GNX_KELT_HSSI_COMMON(GNX_KELT_WYSIWYG_HSSI_CMU)

    void clear_flag_set() { m_dprio_config_mode.clear(); }
    // The element of (first, second) in a map of dim1 x dim2, or the internal error `cond`.
    static int map_index(int first, int second, int dim1, int dim2, const char* cond);

    GNX_KELT_HSSI_CMU_FIELDS(GNX_KELT_FIELD_MEMBER)
    GNX_KELT_HSSI_CMU_MAPS(GNX_KELT_HSSI_MAP_MEMBER)
    GNX_CDR_DPRIO_CONFIG_MODE_FLAGS m_dprio_config_mode;
};

class GNX_KELT_WYSIWYG_HSSI_CMU_PLL : public GNX_KELT_WYSIWYG
{
public:
    GNX_KELT_WYSIWYG_HSSI_CMU_PLL() = default;
    GNX_KELT_WYSIWYG_HSSI_CMU_PLL(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type);
    // An index that is negative or not below the vector's length is an
    // internal error; the vector keeps its length.
    std::int32_t get_inclk_period(int index) const { return m_inclk_period[period_index(index)]; }
    void set_inclk_period(int index, std::int32_t period) { m_inclk_period[period_index(index)] = period; }
    std::size_t get_inclk_period_count() const { return m_inclk_period.size(); }
    GNX_KELT_HSSI_CMU_PLL_FIELDS(GNX_KELT_FIELD_ACCESS)
    GNX_KELT_HSSI_DPRIO_ACCESS
    GNX_KELT_HSSI_COMMON(GNX_KELT_WYSIWYG_HSSI_CMU_PLL)

    // The parameter readers' "unset" period the typed constructor fills in.
    static constexpr std::int32_t UNSET_PERIOD = -2147483647;
    static constexpr int TYPED_PERIOD_COUNT = GNX_ATOM_TOVRENIIGX_CMU_PLL_INCLK_NUM;
    void clear_flag_set() { m_dprio_config_mode.clear(); }
    void fill_inclk_periods() { m_inclk_period.assign(TYPED_PERIOD_COUNT, UNSET_PERIOD); }
    std::size_t period_index(int index) const;

    std::vector<std::int32_t> m_inclk_period;
    GNX_KELT_HSSI_CMU_PLL_FIELDS(GNX_KELT_FIELD_MEMBER)
    GNX_CDR_DPRIO_CONFIG_MODE_FLAGS m_dprio_config_mode;
};

class GNX_KELT_WYSIWYG_HSSI_CALIBRATION_BLOCK : public GNX_KELT_WYSIWYG
{
public:
    GNX_KELT_WYSIWYG_HSSI_CALIBRATION_BLOCK() = default;
    GNX_KELT_WYSIWYG_HSSI_CALIBRATION_BLOCK(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type);
    GNX_KELT_HSSI_CALIBRATION_BLOCK_FIELDS(GNX_KELT_FIELD_ACCESS)
    GNX_KELT_HSSI_COMMON(GNX_KELT_WYSIWYG_HSSI_CALIBRATION_BLOCK)

    GNX_KELT_HSSI_CALIBRATION_BLOCK_FIELDS(GNX_KELT_FIELD_MEMBER)
};

// ---- channels -------------------------------------------------------------------------------

// The receiver's texts: a copy out; a setter handed the field itself keeps it.
#define GNX_KELT_HSSI_TEXT_ACCESS(TAG, STEM)                                                                          \
    std::string get_##STEM() const { return m_##STEM; }                                                                \
    void set_##STEM(const std::string& text)                                                                           \
    {                                                                                                                  \
        if (&text != &m_##STEM) m_##STEM = text;                                                                       \
    }
#define GNX_KELT_HSSI_TEXT_MEMBER(TAG, STEM) std::string m_##STEM;

class GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_TX : public GNX_KELT_WYSIWYG
{
public:
    static constexpr GNX_WYSIWYG_TYPE TYPE = static_cast<GNX_WYSIWYG_TYPE>(10496);

    GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_TX() = default;
    // The width only sizes the inputs; the member keeps its start value.
    GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_TX(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type, unsigned channel_width);
    GNX_KELT_HSSI_TX_FIELDS_BEFORE_FLAGS(GNX_KELT_FIELD_ACCESS)
    GNX_KELT_HSSI_TX_FIELDS_AFTER_FLAGS(GNX_KELT_FIELD_ACCESS)
    GNX_KELT_HSSI_DPRIO_ACCESS
    GNX_KELT_HSSI_COMMON(GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_TX)

    void clear_flag_set() { m_dprio_config_mode.clear(); }

    GNX_KELT_HSSI_TX_FIELDS_BEFORE_FLAGS(GNX_KELT_FIELD_MEMBER)
    GNX_CDR_DPRIO_CONFIG_MODE_FLAGS m_dprio_config_mode;
    GNX_KELT_HSSI_TX_FIELDS_AFTER_FLAGS(GNX_KELT_FIELD_MEMBER)
};

class GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX : public GNX_KELT_WYSIWYG
{
public:
    static constexpr GNX_WYSIWYG_TYPE TYPE = static_cast<GNX_WYSIWYG_TYPE>(10497);

    GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX() = default;
    GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type, unsigned channel_width);
    GNX_KELT_HSSI_RX_FIELDS_BEFORE_FLAGS(GNX_KELT_FIELD_ACCESS)
    GNX_KELT_HSSI_RX_FIELDS_AFTER_FLAGS(GNX_KELT_FIELD_ACCESS)
    GNX_KELT_HSSI_RX_TEXTS(GNX_KELT_HSSI_TEXT_ACCESS)
    GNX_KELT_HSSI_RX_FIELDS_AFTER_TEXTS(GNX_KELT_FIELD_ACCESS)
    GNX_KELT_HSSI_DPRIO_ACCESS
    GNX_KELT_HSSI_COMMON(GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX)

    void clear_flag_set() { m_dprio_config_mode.clear(); }

    GNX_KELT_HSSI_RX_FIELDS_BEFORE_FLAGS(GNX_KELT_FIELD_MEMBER)
    GNX_CDR_DPRIO_CONFIG_MODE_FLAGS m_dprio_config_mode;
    GNX_KELT_HSSI_RX_FIELDS_AFTER_FLAGS(GNX_KELT_FIELD_MEMBER)
    GNX_KELT_HSSI_RX_TEXTS(GNX_KELT_HSSI_TEXT_MEMBER)
    GNX_KELT_HSSI_RX_FIELDS_AFTER_TEXTS(GNX_KELT_FIELD_MEMBER)
};
