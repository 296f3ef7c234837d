/*
 * Defines seven transceiver atom classes: a reference-clock divider, a clock divider, a clock
 * management unit with its PLL, a calibration block, and transmit and receive channels. Macros
 * give each class its destructor, visitor dispatch and checked casts. For the five clock-side
 * classes they also give a clone_node that builds a copy from the clone name and the node's type
 * and hands it to initialize_clone. Each class's field-list macros are expanded once with a start
 * action and once with a copy action. Because of this, set_start_values and initialize_clone
 * always cover the same fields. The two channel classes take a channel width that sets the base's
 * extra inputs, and they clone through their name id.
 */
#include "gnx_kelt_wys_hssi.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_node_casts.h"
#include "gnx_kelt_visitor.h"
#include "gnx_kelt_wys_device_util.h"

#include <orvo_hierarchy/hdb_namespace.h>

#include <algorithm>
#include <iterator>

// Each node cast is defined under the same lower-case word that the common definitions paste into
// visit_gnx_kelt_.
GNX_KELT_DEFINE_NODE_CAST(GNX_KELT_WYSIWYG_HSSI_REFCLK_DIVIDER, wysiwyg_hssi_refclk_divider)
GNX_KELT_DEFINE_NODE_CAST(GNX_KELT_WYSIWYG_HSSI_CMU_CLOCK_DIVIDER, wysiwyg_hssi_cmu_clock_divider)
GNX_KELT_DEFINE_NODE_CAST(GNX_KELT_WYSIWYG_HSSI_CMU, wysiwyg_hssi_cmu)
GNX_KELT_DEFINE_NODE_CAST(GNX_KELT_WYSIWYG_HSSI_CMU_PLL, wysiwyg_hssi_cmu_pll)
GNX_KELT_DEFINE_NODE_CAST(GNX_KELT_WYSIWYG_HSSI_CALIBRATION_BLOCK, wysiwyg_hssi_calibration_block)
GNX_KELT_DEFINE_NODE_CAST(GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_TX, wysiwyg_tovreniigx_hssi_tx)
GNX_KELT_DEFINE_NODE_CAST(GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX, wysiwyg_tovreniigx_hssi_rx)

// The operations every class defines alike: the destructor, the visit, and
// the clone of the clock side (by the name id in the node's namespace and the
// node's own type).
#define GNX_KELT_HSSI_DEFINE_COMMON(CLS, WORD)                                                                        \
    CLS::~CLS() = default;                                                                                             \
    void CLS::accept_visitor(GNX_KELT_VISITOR* visitor)                                                                \
    {                                                                                                                  \
        GNX_KELT_ASSERT_TEXT(visitor != nullptr, "visitor != NULL");                                                  \
        visitor->visit_gnx_kelt_##WORD(this);                                                                          \
    }                                                                                                                  \
    CLS* CLS::checked_cast(GNX_KELT_NODE* node) { return dynamic_cast<CLS*>(gnx_kelt_node_as_atom(node)); }            \
    const CLS* CLS::checked_cast(const GNX_KELT_NODE* node)                                                            \
    {                                                                                                                  \
        return dynamic_cast<const CLS*>(gnx_kelt_node_as_atom(node));                                                  \
    }
#define GNX_KELT_HSSI_DEFINE_CLOCK_CLONE(CLS)                                                                         \
    void CLS::clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const                           \
    {                                                                                                                  \
        GNX_KELT_ASSERT(clone != nullptr);                                                                             \
        auto* copy = new CLS(gnx_kelt_wys_clone_name(this), get_wysiwyg_type());                                       \
        initialize_clone(segment, copy, type);                                                                         \
        *clone = copy;                                                                                                 \
    }

GNX_KELT_HSSI_DEFINE_COMMON(GNX_KELT_WYSIWYG_HSSI_REFCLK_DIVIDER, wysiwyg_hssi_refclk_divider)
GNX_KELT_HSSI_DEFINE_COMMON(GNX_KELT_WYSIWYG_HSSI_CMU_CLOCK_DIVIDER, wysiwyg_hssi_cmu_clock_divider)
GNX_KELT_HSSI_DEFINE_COMMON(GNX_KELT_WYSIWYG_HSSI_CMU, wysiwyg_hssi_cmu)
GNX_KELT_HSSI_DEFINE_COMMON(GNX_KELT_WYSIWYG_HSSI_CMU_PLL, wysiwyg_hssi_cmu_pll)
GNX_KELT_HSSI_DEFINE_COMMON(GNX_KELT_WYSIWYG_HSSI_CALIBRATION_BLOCK, wysiwyg_hssi_calibration_block)
GNX_KELT_HSSI_DEFINE_COMMON(GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_TX, wysiwyg_tovreniigx_hssi_tx)
GNX_KELT_HSSI_DEFINE_COMMON(GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX, wysiwyg_tovreniigx_hssi_rx)

GNX_KELT_HSSI_DEFINE_CLOCK_CLONE(GNX_KELT_WYSIWYG_HSSI_REFCLK_DIVIDER)
GNX_KELT_HSSI_DEFINE_CLOCK_CLONE(GNX_KELT_WYSIWYG_HSSI_CMU_CLOCK_DIVIDER)
GNX_KELT_HSSI_DEFINE_CLOCK_CLONE(GNX_KELT_WYSIWYG_HSSI_CMU)
GNX_KELT_HSSI_DEFINE_CLOCK_CLONE(GNX_KELT_WYSIWYG_HSSI_CMU_PLL)
GNX_KELT_HSSI_DEFINE_CLOCK_CLONE(GNX_KELT_WYSIWYG_HSSI_CALIBRATION_BLOCK)

// ---- reference-clock divider -------------------------------------------------------------

GNX_KELT_WYSIWYG_HSSI_REFCLK_DIVIDER::GNX_KELT_WYSIWYG_HSSI_REFCLK_DIVIDER(HDB_INSTANCE_NAME* name,
                                                                           GNX_WYSIWYG_TYPE type)
    : GNX_KELT_WYSIWYG(name, type)
{
    // This constructor only sets start values. It does not clear the flag set or create output
    // terms, unlike most classes here.
    set_start_values();
}

// The same field list drives the copy in initialize_clone, so a field added to the list gets both
// its start value and its copy.
void GNX_KELT_WYSIWYG_HSSI_REFCLK_DIVIDER::set_start_values()
{
    GNX_KELT_HSSI_REFCLK_DIVIDER_FIELDS(GNX_KELT_FIELD_START)
}

void GNX_KELT_WYSIWYG_HSSI_REFCLK_DIVIDER::initialize_clone(MEM_SEGMENT* segment,
                                                            GNX_KELT_WYSIWYG_HSSI_REFCLK_DIVIDER* clone,
                                                            CLONE_TYPE type) const
{
    // The base part is copied before this class's own fields.
    GNX_KELT_WYSIWYG::initialize_clone(segment, clone, type);
    GNX_KELT_HSSI_REFCLK_DIVIDER_FIELDS(GNX_KELT_FIELD_COPY)
}

// ---- clock divider ---------------------------------------------------------------------------

GNX_KELT_WYSIWYG_HSSI_CMU_CLOCK_DIVIDER::GNX_KELT_WYSIWYG_HSSI_CMU_CLOCK_DIVIDER(HDB_INSTANCE_NAME* name,
                                                                                 GNX_WYSIWYG_TYPE type)
    : GNX_KELT_WYSIWYG(name, type)
{
    set_start_values();
    // This class also creates its variable output terms, after the start values are set.
    create_variable_output_terms();
}

void GNX_KELT_WYSIWYG_HSSI_CMU_CLOCK_DIVIDER::set_start_values()
{
    GNX_KELT_HSSI_CMU_CLOCK_DIVIDER_FIELDS(GNX_KELT_FIELD_START)
}

void GNX_KELT_WYSIWYG_HSSI_CMU_CLOCK_DIVIDER::initialize_clone(MEM_SEGMENT* segment,
                                                               GNX_KELT_WYSIWYG_HSSI_CMU_CLOCK_DIVIDER* clone,
                                                               CLONE_TYPE type) const
{
    GNX_KELT_WYSIWYG::initialize_clone(segment, clone, type);
    GNX_KELT_HSSI_CMU_CLOCK_DIVIDER_FIELDS(GNX_KELT_FIELD_COPY)
}

// ---- clock management unit -------------------------------------------------------------------

#define GNX_KELT_HSSI_MAP_START(TAG, STEM, KIND, TYPE, DIM1, DIM2, DFLT, TYPED, COND)                                 \
    for (auto& element : m_##STEM) element = static_cast<TYPE>(TYPED);
// MAP_START, above, fills every element of a map array with the row's TYPED value cast to TYPE.
// MAP_COPY copies the whole array element by element into the clone's array of the same stem.
#define GNX_KELT_HSSI_MAP_COPY(TAG, STEM, KIND, TYPE, DIM1, DIM2, DFLT, TYPED, COND)                                  \
    std::copy(std::begin(m_##STEM), std::end(m_##STEM), std::begin(clone->m_##STEM));

GNX_KELT_WYSIWYG_HSSI_CMU::GNX_KELT_WYSIWYG_HSSI_CMU(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type)
    : GNX_KELT_WYSIWYG(name, type)
{
    set_start_values();
    // The constructor sets start values, clears the flag set and creates the output terms, in that
    // order.
    clear_flag_set();
    create_variable_output_terms();
}

void GNX_KELT_WYSIWYG_HSSI_CMU::set_start_values()
{
    // Map arrays get their start values after the plain fields.
    GNX_KELT_HSSI_CMU_FIELDS(GNX_KELT_FIELD_START)
    GNX_KELT_HSSI_CMU_MAPS(GNX_KELT_HSSI_MAP_START)
}

// The index is row-major. For example, with dim1 4 and dim2 3, the pair (2, 1) gives 2 × 3 + 1 =
// 7. An index out of range in either dimension reports cond.
int GNX_KELT_WYSIWYG_HSSI_CMU::map_index(int first, int second, int dim1, int dim2, const char* cond)
{
    if (first < 0 || first >= dim1 || second < 0 || second >= dim2) GNX_KELT_INTERNAL_ERROR(cond);
    return first * dim2 + second;
}

void GNX_KELT_WYSIWYG_HSSI_CMU::initialize_clone(MEM_SEGMENT* segment, GNX_KELT_WYSIWYG_HSSI_CMU* clone,
                                                 CLONE_TYPE type) const
{
    GNX_KELT_WYSIWYG::initialize_clone(segment, clone, type);
    // m_dprio_config_mode is copied on its own after the maps, because neither list carries it.
    GNX_KELT_HSSI_CMU_FIELDS(GNX_KELT_FIELD_COPY)
    GNX_KELT_HSSI_CMU_MAPS(GNX_KELT_HSSI_MAP_COPY)
    clone->m_dprio_config_mode = m_dprio_config_mode;
}

// ---- PLL of the clock management unit --------------------------------------------------------

GNX_KELT_WYSIWYG_HSSI_CMU_PLL::GNX_KELT_WYSIWYG_HSSI_CMU_PLL(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type)
    : GNX_KELT_WYSIWYG(name, type)
{
    set_start_values();
    clear_flag_set();
    create_variable_output_terms();
    // The PLL also fills its input-clock periods, as the last step of construction.
    fill_inclk_periods();
}

void GNX_KELT_WYSIWYG_HSSI_CMU_PLL::set_start_values()
{
    GNX_KELT_HSSI_CMU_PLL_FIELDS(GNX_KELT_FIELD_START)
}

std::size_t GNX_KELT_WYSIWYG_HSSI_CMU_PLL::period_index(int index) const
{
    // Negative and too-large indexes both report. For example, with two periods an index of 1
    // returns 1 and an index of 2 reports.
    if (index < 0 || static_cast<std::size_t>(index) >= m_inclk_period.size())
        GNX_KELT_INTERNAL_ERROR("index >= 0 && index < m_inclk_period.size()");
    return static_cast<std::size_t>(index);
}

void GNX_KELT_WYSIWYG_HSSI_CMU_PLL::initialize_clone(MEM_SEGMENT* segment, GNX_KELT_WYSIWYG_HSSI_CMU_PLL* clone,
                                                     CLONE_TYPE type) const
{
    GNX_KELT_WYSIWYG::initialize_clone(segment, clone, type);
    // The clone's copy already ran fill_inclk_periods in its constructor. This whole assignment
    // replaces that result, so the clone ends with the source's periods and length.
    clone->m_inclk_period = m_inclk_period;
    GNX_KELT_HSSI_CMU_PLL_FIELDS(GNX_KELT_FIELD_COPY)
    clone->m_dprio_config_mode = m_dprio_config_mode;
}

// ---- calibration block -----------------------------------------------------------------------

GNX_KELT_WYSIWYG_HSSI_CALIBRATION_BLOCK::GNX_KELT_WYSIWYG_HSSI_CALIBRATION_BLOCK(HDB_INSTANCE_NAME* name,
                                                                                 GNX_WYSIWYG_TYPE type)
    : GNX_KELT_WYSIWYG(name, type)
{
    set_start_values();
    // The calibration block creates output terms but does not clear its flag set.
    create_variable_output_terms();
}

void GNX_KELT_WYSIWYG_HSSI_CALIBRATION_BLOCK::set_start_values()
{
    GNX_KELT_HSSI_CALIBRATION_BLOCK_FIELDS(GNX_KELT_FIELD_START)
}

void GNX_KELT_WYSIWYG_HSSI_CALIBRATION_BLOCK::initialize_clone(MEM_SEGMENT* segment,
                                                               GNX_KELT_WYSIWYG_HSSI_CALIBRATION_BLOCK* clone,
                                                               CLONE_TYPE type) const
{
    GNX_KELT_WYSIWYG::initialize_clone(segment, clone, type);
    GNX_KELT_HSSI_CALIBRATION_BLOCK_FIELDS(GNX_KELT_FIELD_COPY)
}

// ---- channels --------------------------------------------------------------------------------

namespace {

unsigned short hssi_extra_inputs(unsigned channel_width)
{
    // The assert keeps the narrowing cast lossless. For example, a width of 20 gives 20 extra
    // inputs, and 70000 fails the assert.
    GNX_KELT_ASSERT(channel_width <= 0xFFFFu);
    return static_cast<unsigned short>(channel_width);
}

}  // namespace

// A channel's clone: its own type first, then the instance name of its name
// id and a new channel of that type and its width.
#define GNX_KELT_HSSI_DEFINE_CHANNEL_CLONE(CLS, BAD_TYPE_TEXT)                                                        \
    void CLS::clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const                           \
    {                                                                                                                  \
        GNX_KELT_ASSERT(clone != nullptr);                                                                             \
        GNX_KELT_ASSERT_TEXT(get_wysiwyg_type() == TYPE, BAD_TYPE_TEXT);                                               \
        auto* copy = new CLS(HDB_NAME_MGR::get_iname(static_cast<std::uint32_t>(m_name_id)), TYPE, m_channel_width);   \
        initialize_clone(segment, copy, type);                                                                         \
        *clone = copy;                                                                                                 \
    }

// The channel width becomes the base's extra-input count, and the fourth base argument is 0.
GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_TX::GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_TX(HDB_INSTANCE_NAME* name,
                                                                         GNX_WYSIWYG_TYPE type, unsigned channel_width)
    : GNX_KELT_WYSIWYG(name, type, hssi_extra_inputs(channel_width), 0)
{
    set_start_values();
    clear_flag_set();
    create_variable_output_terms();
}

void GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_TX::set_start_values()
{
    // The field list is split around the flags. This lets initialize_clone copy
    // m_dprio_config_mode between the two halves.
    GNX_KELT_HSSI_TX_FIELDS_BEFORE_FLAGS(GNX_KELT_FIELD_START)
    GNX_KELT_HSSI_TX_FIELDS_AFTER_FLAGS(GNX_KELT_FIELD_START)
}

// The clone first asserts that the atom's type equals the class's TYPE. It then builds a new atom
// from the instance name of m_name_id and the source's m_channel_width.
GNX_KELT_HSSI_DEFINE_CHANNEL_CLONE(GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_TX, "Bad Wysiwyg type found while cloning TOVRENIIGX HSSI TX")

void GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_TX::initialize_clone(MEM_SEGMENT* segment,
                                                           GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_TX* clone,
                                                           CLONE_TYPE type) const
{
    GNX_KELT_WYSIWYG::initialize_clone(segment, clone, type);
    GNX_KELT_HSSI_TX_FIELDS_BEFORE_FLAGS(GNX_KELT_FIELD_COPY)
    clone->m_dprio_config_mode = m_dprio_config_mode;
    // The order is: the fields before the flags, then m_dprio_config_mode, then the fields after
    // the flags.
    GNX_KELT_HSSI_TX_FIELDS_AFTER_FLAGS(GNX_KELT_FIELD_COPY)
}

GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX::GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX(HDB_INSTANCE_NAME* name,
                                                                         GNX_WYSIWYG_TYPE type, unsigned channel_width)
    : GNX_KELT_WYSIWYG(name, type, hssi_extra_inputs(channel_width), 0)
{
    set_start_values();
    // The width is set after set_start_values, so no start value can overwrite it.
    m_channel_width = channel_width;
    clear_flag_set();
    create_variable_output_terms();
}

// The text fields start empty and are copied by assignment in the clone.
#define GNX_KELT_HSSI_TEXT_START(TAG, STEM) m_##STEM.clear();
#define GNX_KELT_HSSI_TEXT_COPY(TAG, STEM) clone->m_##STEM = m_##STEM;

// The start values follow the order of the four lists: the fields before the flags, the fields
// after the flags, the texts, and the fields after the texts.
void GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX::set_start_values()
{
    GNX_KELT_HSSI_RX_FIELDS_BEFORE_FLAGS(GNX_KELT_FIELD_START)
    GNX_KELT_HSSI_RX_FIELDS_AFTER_FLAGS(GNX_KELT_FIELD_START)
    GNX_KELT_HSSI_RX_TEXTS(GNX_KELT_HSSI_TEXT_START)
    GNX_KELT_HSSI_RX_FIELDS_AFTER_TEXTS(GNX_KELT_FIELD_START)
}

// The receive channel clones the same way as the transmit channel.
GNX_KELT_HSSI_DEFINE_CHANNEL_CLONE(GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX, "Bad Wysiwyg type found while cloning TOVRENIIGX HSSI RX")

void GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX::initialize_clone(MEM_SEGMENT* segment,
                                                           GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX* clone,
                                                           CLONE_TYPE type) const
{
    // Copying follows the same order as set_start_values, with m_dprio_config_mode added between
    // the first two lists.
    GNX_KELT_WYSIWYG::initialize_clone(segment, clone, type);
    GNX_KELT_HSSI_RX_FIELDS_BEFORE_FLAGS(GNX_KELT_FIELD_COPY)
    clone->m_dprio_config_mode = m_dprio_config_mode;
    GNX_KELT_HSSI_RX_FIELDS_AFTER_FLAGS(GNX_KELT_FIELD_COPY)
    GNX_KELT_HSSI_RX_TEXTS(GNX_KELT_HSSI_TEXT_COPY)
    GNX_KELT_HSSI_RX_FIELDS_AFTER_TEXTS(GNX_KELT_FIELD_COPY)
}
