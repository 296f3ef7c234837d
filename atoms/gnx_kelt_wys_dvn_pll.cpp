/*
 * Implements the PLL atom, which keeps its parameters in a separately allocated parameter object
 * reached through impl(). The object's fields come from a field-table macro that is expanded here
 * to initialize, copy, compare and length-check them. Building by type looks up the PLL family
 * row, creates the parameter object with that row's clock counts, and adds outputs on ports 22,
 * 37, 111 and 350 in the same counts. Accessors forward to the object, and indexed ones check
 * bounds on the per-clock and per-counter vectors; an unknown port or an out-of-range index raises
 * an internal error.
 */
#include "gnx_kelt_wys_dvn_pll.h"

#include "gnx_kelt_node_casts.h"
#include "gnx_kelt_visitor.h"
#include "gnx_kelt_wys_dvn_pll_family.h"
#include "gnx_kelt_wys_memory_util.h"

#include <cstddef>
#include <type_traits>

using DVN_PLL = GNX_KELT_WYSIWYG_DVN_PLL;
using DVN_PLL_IMPL = GNX_KELT_WYSIWYG_DVN_PLL_IMPL;

// ---- the field table's expansions ---------------------------------------------------

// The vectors' lengths against the typed construction's counts.
#define GNX_KELT_DVN_PLL_LENGTH_KEEP(NAME, x)
#define GNX_KELT_DVN_PLL_LENGTH_VAL(NAME, x)
// A vector field is checked against the count it was built from, and the first mismatch makes the
// enclosing function return that field's name as text; kept and plain value fields expand to
// nothing.
#define GNX_KELT_DVN_PLL_LENGTH_VEC(NAME, count, fill)                                                                 \
    if (std::size_t(count) != NAME.size()) return #NAME;
#define GNX_KELT_DVN_PLL_LENGTH_ROW(TAG, M, KIND, CTYPE, LOADED, TYPED, GET, SET)                                      \
    GNX_KELT_FIELD_TYPED(GNX_KELT_DVN_PLL_LENGTH_, M, TYPED)

namespace {

template <class T, class S>
T dvn_pll_read(S stored)
{
    // A stored integer read as bool is true for any nonzero value, so a stored 2 reads as true;
    // other types use a plain conversion.
    if constexpr (std::is_same_v<T, bool>)
        return stored != 0;
    else
        return T(stored);
}

template <class S, class T>
S dvn_pll_write(T value)
{
    // A bool is written as 1 or 0, which keeps the stored value in the form dvn_pll_read expects.
    if constexpr (std::is_same_v<T, bool>)
        return S(value ? 1 : 0);
    else
        return S(value);
}

// An element of a vector; an index outside it is the internal error `text`.
template <class V>
auto& dvn_pll_at(V& vec, int index, const char* text)
{
    // Negative indexes are checked separately because the size test uses an unsigned index; index
    // 3 on a vector of size 3 is out of range.
    if (index < 0 || std::size_t(index) >= vec.size()) GNX_KELT_DVN_PLL_INTERNAL_ERROR(text);
    return vec[std::size_t(index)];
}

#define GNX_KELT_DVN_PLL_INDEX_TEXT(FIELD) "index >= 0 && index < " #FIELD ".size()"
// The error text names the indexed field and is built from the field's name at compile time.
#define GNX_KELT_DVN_PLL_AT(OBJ, FIELD, INDEX) dvn_pll_at((OBJ).FIELD, (INDEX), GNX_KELT_DVN_PLL_INDEX_TEXT(FIELD))

// The per-clock vectors of one setting: port 22's, 37's and (phase shift
// only) 350's, with their index texts.
struct DVN_PLL_CLOCK_VECTORS
{
    // These are pointers to members, so one descriptor picks the same setting's vectors out of any
    // parameter object.
    std::vector<std::int32_t> DVN_PLL_IMPL::* clk;
    std::vector<std::int32_t> DVN_PLL_IMPL::* extclk;
    // This is null for settings that have no port-350 vector; only the phase-shift descriptor
    // fills it in.
    std::vector<std::int32_t> DVN_PLL_IMPL::* sclkout;
    const char* clk_text;
    const char* extclk_text;
    const char* sclkout_text;
};

// Builds the descriptor for the clk and extclk vectors named by SUFFIX and leaves the port-350
// entry empty.
#define GNX_KELT_DVN_PLL_CLOCK_VECTORS(SUFFIX)                                                                         \
    DVN_PLL_CLOCK_VECTORS{&DVN_PLL_IMPL::m_clk_##SUFFIX,                                                               \
                          &DVN_PLL_IMPL::m_extclk_##SUFFIX,                                                            \
                          nullptr,                                                                                     \
                          GNX_KELT_DVN_PLL_INDEX_TEXT(m_clk_##SUFFIX),                                                 \
                          GNX_KELT_DVN_PLL_INDEX_TEXT(m_extclk_##SUFFIX),                                              \
                          nullptr}

template <class IMPL>
auto& dvn_pll_clock_at(IMPL& impl, const DVN_PLL_CLOCK_VECTORS& vectors, DB_OUTPUT_PORT_TYPE port, int index)
{
    // Port 22 selects the clk vector, 37 the extclk vector, and 350 the sclkout vector when the
    // descriptor has one; any other port, or 350 without a vector, reaches the internal error
    // below.
    switch (int(port)) {
    case 22: return dvn_pll_at(impl.*vectors.clk, index, vectors.clk_text);
    case 37: return dvn_pll_at(impl.*vectors.extclk, index, vectors.extclk_text);
    case 350:
        if (vectors.sclkout) return dvn_pll_at(impl.*vectors.sclkout, index, vectors.sclkout_text);
        break;
    default: break;
    }
    GNX_KELT_DVN_PLL_INTERNAL_ERROR("Cannot get output clock parameter for a non-output clock.");
}

}  // namespace

GNX_KELT_DEFINE_NODE_CAST(GNX_KELT_WYSIWYG_DVN_PLL, wysiwyg_dvn_pll)

// =====================================================================================
// The parameter object
// =====================================================================================

DVN_PLL_IMPL::GNX_KELT_WYSIWYG_DVN_PLL_IMPL(GNX_WYSIWYG_TYPE type, int num_clk, int num_extclk, int num_clkbad,
                                            int num_sclkout)
{
    gnx_dvn_pll::FAMILY family{};
    // A type outside the known PLL families is an internal error, raised before any field is set.
    if (!gnx_dvn_pll::family_of(type, &family)) GNX_KELT_DVN_PLL_INTERNAL_ERROR("unsupport PLL wysiwyg type");
    const gnx_dvn_pll::FAMILY_ROW& row = gnx_dvn_pll::row_of(family);
    std::int32_t feedback_source = m_feedback_source;
    // The feedback source is chosen per family: it keeps the field's current value, takes the
    // extclk or clk count, or is -1 for none; a family with extclk-count feedback and num_extclk 2
    // gets 2.
    switch (row.feedback) {
    case gnx_dvn_pll::FEEDBACK_KEEP: break;
    case gnx_dvn_pll::FEEDBACK_EXTCLK_COUNT: feedback_source = num_extclk; break;
    case gnx_dvn_pll::FEEDBACK_NONE: feedback_source = -1; break;
    case gnx_dvn_pll::FEEDBACK_CLK_COUNT: feedback_source = num_clk; break;
    }
    const PLL_TYPE pll_type = PLL_TYPE(row.pll_type);

    // The field table initializes the fields here, after the feedback source and PLL type above
    // are known.
    GNX_KELT_DVN_PLL_FIELDS(GNX_KELT_FIELD_START)
}

DVN_PLL_IMPL& DVN_PLL_IMPL::operator=(const GNX_KELT_WYSIWYG_DVN_PLL_IMPL& other)
{
    // Self-assignment is skipped; otherwise the table's fields are copied from other into this
    // object.
    if (this != &other) other.copy_fields_to(this);
    return *this;
}

void DVN_PLL_IMPL::copy_fields_to(GNX_KELT_WYSIWYG_DVN_PLL_IMPL* clone) const
{
    GNX_KELT_DVN_PLL_FIELDS(GNX_KELT_FIELD_COPY)
}

bool DVN_PLL_IMPL::operator==(const GNX_KELT_WYSIWYG_DVN_PLL_IMPL& other) const
{
    const GNX_KELT_WYSIWYG_DVN_PLL_IMPL* other_atom = &other;
    // The compared-fields expansion continues the expression started by true, so the result is
    // true only when each compared field matches.
    return true GNX_KELT_DVN_PLL_COMPARED_FIELDS(GNX_KELT_FIELD_SAME);
}

const char* DVN_PLL_IMPL::first_vector_of_wrong_length(int num_clk, int num_extclk, int num_sclkout) const
{
    // Returns the name of the first vector field whose size differs from its count, or null when
    // all of them match.
    GNX_KELT_DVN_PLL_FIELDS(GNX_KELT_DVN_PLL_LENGTH_ROW)
    return nullptr;
}

// =====================================================================================
// The atom
// =====================================================================================

DVN_PLL::GNX_KELT_WYSIWYG_DVN_PLL() = default;

DVN_PLL::GNX_KELT_WYSIWYG_DVN_PLL(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type) : GNX_KELT_WYSIWYG(name, type)
{
    construct_for_type();
}

DVN_PLL::~GNX_KELT_WYSIWYG_DVN_PLL()
{
    // The atom owns its parameter object, so the object is deleted along with the atom.
    delete m_impl;
    m_impl = nullptr;
}

void DVN_PLL::construct_for_type()
{
    gnx_dvn_pll::FAMILY family{};
    if (!gnx_dvn_pll::family_of(get_wysiwyg_type(), &family))
        GNX_KELT_DVN_PLL_INTERNAL_ERROR("Unsupported PLL family type");
    const gnx_dvn_pll::FAMILY_ROW& row = gnx_dvn_pll::row_of(family);
    // Any earlier parameter object is released first, so calling this again replaces it instead of
    // leaking it.
    delete m_impl;
    m_impl = new GNX_KELT_WYSIWYG_DVN_PLL_IMPL(get_wysiwyg_type(), row.num_clk, row.num_extclk, row.num_clkbad,
                                               row.num_sclkout);
    GNX_KELT_DVN_PLL_ASSERT_TEXT(m_impl != nullptr, "m_impl != 0");
    // Each output port gets the family row's count, which is the same count get_output_port_width
    // later reports for that port.
    gnx_kelt_wys_append_outputs(this, DB_OUTPUT_PORT_TYPE(22), std::uint32_t(row.num_clk));
    gnx_kelt_wys_append_outputs(this, DB_OUTPUT_PORT_TYPE(37), std::uint32_t(row.num_extclk));
    gnx_kelt_wys_append_outputs(this, DB_OUTPUT_PORT_TYPE(111), std::uint32_t(row.num_clkbad));
    gnx_kelt_wys_append_outputs(this, DB_OUTPUT_PORT_TYPE(350), std::uint32_t(row.num_sclkout));
}

DVN_PLL_IMPL& DVN_PLL::impl()
{
    // Every accessor goes through this function, so a missing parameter object is caught by the
    // assert instead of being dereferenced.
    GNX_KELT_DVN_PLL_ASSERT_TEXT(m_impl != nullptr, "m_impl != 0");
    return *m_impl;
}

const DVN_PLL_IMPL& DVN_PLL::impl() const
{
    GNX_KELT_DVN_PLL_ASSERT_TEXT(m_impl != nullptr, "m_impl != 0");
    return *m_impl;
}

void DVN_PLL::clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const
{
    HDB_INSTANCE_NAME* name = gnx_kelt_wys_name_in_node_namespace(this, get_instance_name_id());
    // The typed constructor already builds a parameter object and outputs for the family, so
    // initialize_clone then overwrites that object's values.
    auto* new_node = new GNX_KELT_WYSIWYG_DVN_PLL(name, get_wysiwyg_type());
    GNX_KELT_DVN_PLL_ASSERT_TEXT(new_node != nullptr, "new_node != 0");
    initialize_clone(segment, new_node, type);
    *clone = new_node;
}

void DVN_PLL::initialize_clone(MEM_SEGMENT* segment, GNX_KELT_WYSIWYG_DVN_PLL* clone, CLONE_TYPE type) const
{
    GNX_KELT_WYSIWYG::initialize_clone(segment, clone, type);
    // A clone built by type already has a parameter object and receives an assignment; a clone
    // without one gets a copy-constructed object.
    if (clone->m_impl == nullptr)
        clone->m_impl = new GNX_KELT_WYSIWYG_DVN_PLL_IMPL(impl());
    else
        *clone->m_impl = impl();
}

void DVN_PLL::accept_visitor(GNX_KELT_VISITOR* visitor)
{
    GNX_KELT_DVN_PLL_ASSERT_TEXT(visitor != nullptr, "visitor != 0");
    visitor->visit_gnx_kelt_wysiwyg_dvn_pll(this);
}

bool DVN_PLL::match_basic_features(const GNX_KELT_NODE* other) const
{
    if (!GNX_KELT_WYSIWYG::match_basic_features(other)) return false;
    const auto* other_pll = gnx_kelt_node_as<GNX_KELT_WYSIWYG_DVN_PLL>(other);
    // A node that is not a PLL never matches.
    if (other_pll == nullptr) return false;
    // Two atoms without parameter objects match, and an atom with one never matches an atom
    // without one; otherwise the objects are compared field by field.
    if (m_impl == nullptr || other_pll->m_impl == nullptr) return m_impl == other_pll->m_impl;
    return *m_impl == *other_pll->m_impl;
}

int DVN_PLL::get_output_port_width(DB_OUTPUT_PORT_TYPE port) const
{
    // The widths of the four clock-output ports come from the parameter object's counts; every
    // other port uses the generic width.
    switch (int(port)) {
    case 22: return impl().m_num_clk;
    case 37: return impl().m_num_extclk;
    case 111: return impl().m_num_clkbad;
    case 350: return impl().m_num_sclkout;
    default: return GNX_KELT_WYSIWYG::get_output_port_width(port);
    }
}

// ---- plain accessors ----

#define GNX_KELT_DVN_PLL_DEFINE_FLAG(FIELD, GETTER, SETTER)                                                           \
    bool DVN_PLL::GETTER() const { return impl().FIELD; }                                                              \
    void DVN_PLL::SETTER(bool value) { impl().FIELD = value; }
// A write converts the value to the field's declared type, and a read converts it back to TYPE.
#define GNX_KELT_DVN_PLL_DEFINE_VALUE(FIELD, GETTER, SETTER, TYPE)                                                    \
    auto DVN_PLL::GETTER() const -> TYPE { return TYPE(impl().FIELD); }                                                \
    void DVN_PLL::SETTER(TYPE value) { impl().FIELD = decltype(DVN_PLL_IMPL::FIELD)(value); }
#define GNX_KELT_DVN_PLL_DEFINE_TEXT(FIELD, GETTER, SETTER)                                                           \
    const std::string& DVN_PLL::GETTER() const { return impl().FIELD; }                                                \
    void DVN_PLL::SETTER(const std::string& value) { impl().FIELD = value; }
// Counts have no setter because they are fixed when the parameter object is built.
#define GNX_KELT_DVN_PLL_DEFINE_COUNT(FIELD, GETTER)                                                                  \
    int DVN_PLL::GETTER() const { return impl().FIELD; }
// The accessor-list macro expands each field with the matching definer above.
GNX_KELT_DVN_PLL_ACCESSORS(GNX_KELT_DVN_PLL_DEFINE_FLAG, GNX_KELT_DVN_PLL_DEFINE_VALUE, GNX_KELT_DVN_PLL_DEFINE_TEXT,
                           GNX_KELT_DVN_PLL_DEFINE_COUNT)

// ---- indexed accessors ----

int DVN_PLL::get_inclk_input_period(int index) const
{
    return GNX_KELT_DVN_PLL_AT(impl(), m_inclk_input_period, index);
}

void DVN_PLL::set_inclk_input_period(int index, int period)
{
    GNX_KELT_DVN_PLL_AT(impl(), m_inclk_input_period, index) = period;
}

// The counter enum serves as the vector index, so each counter value selects one element, checked
// against the vector's size.
#define GNX_KELT_DVN_PLL_DEFINE_COUNTER(FIELD, GETTER, SETTER, TYPE)                                                  \
    auto DVN_PLL::GETTER(COUNTER_TYPE counter) const -> TYPE                                                           \
    {                                                                                                                  \
        return dvn_pll_read<TYPE>(GNX_KELT_DVN_PLL_AT(impl(), FIELD, int(counter)));                                   \
    }                                                                                                                  \
    void DVN_PLL::SETTER(COUNTER_TYPE counter, TYPE value)                                                             \
    {                                                                                                                  \
        auto& element = GNX_KELT_DVN_PLL_AT(impl(), FIELD, int(counter));                                              \
        element = dvn_pll_write<std::remove_reference_t<decltype(element)>>(value);                                    \
    }
GNX_KELT_DVN_PLL_COUNTER_ACCESSORS(GNX_KELT_DVN_PLL_DEFINE_COUNTER)

#define GNX_KELT_DVN_PLL_DEFINE_CLOCK(SUFFIX, TYPE)                                                                   \
    TYPE DVN_PLL::get_clk_##SUFFIX(DB_OUTPUT_PORT_TYPE port, int index) const                                          \
    {                                                                                                                  \
        return dvn_pll_read<TYPE>(dvn_pll_clock_at(impl(), GNX_KELT_DVN_PLL_CLOCK_VECTORS(SUFFIX), port, index));      \
    }                                                                                                                  \
    void DVN_PLL::set_clk_##SUFFIX(DB_OUTPUT_PORT_TYPE port, int index, TYPE value)                                    \
    {                                                                                                                  \
        dvn_pll_clock_at(impl(), GNX_KELT_DVN_PLL_CLOCK_VECTORS(SUFFIX), port, index) =                                \
            dvn_pll_write<std::int32_t>(value);                                                                        \
    }
GNX_KELT_DVN_PLL_CLOCK_ACCESSORS(GNX_KELT_DVN_PLL_DEFINE_CLOCK)

namespace {
// Phase shift is the only setting with a port-350 vector, so its descriptor adds
// m_sclkout_phase_shift to the clk and extclk pair; settings built by the clock accessor macro
// reject port 350.
DVN_PLL_CLOCK_VECTORS dvn_pll_phase_shift_vectors()
{
    DVN_PLL_CLOCK_VECTORS vectors = GNX_KELT_DVN_PLL_CLOCK_VECTORS(phase_shift);
    vectors.sclkout = &DVN_PLL_IMPL::m_sclkout_phase_shift;
    vectors.sclkout_text = GNX_KELT_DVN_PLL_INDEX_TEXT(m_sclkout_phase_shift);
    return vectors;
}
}  // namespace

int DVN_PLL::get_clk_phase_shift(DB_OUTPUT_PORT_TYPE port, int index) const
{
    // Phase shifts are read and written as plain ints, without the conversions the other clock
    // settings go through.
    return dvn_pll_clock_at(impl(), dvn_pll_phase_shift_vectors(), port, index);
}

void DVN_PLL::set_clk_phase_shift(DB_OUTPUT_PORT_TYPE port, int index, int value)
{
    dvn_pll_clock_at(impl(), dvn_pll_phase_shift_vectors(), port, index) = value;
}

auto DVN_PLL::get_clk_counter(DB_OUTPUT_PORT_TYPE port, int index) const -> COUNTER_TYPE
{
    switch (int(port)) {
    // The clk and extclk ports index their counter vectors, while ports 112 and 113 each hold a
    // single enable counter and ignore the index.
    case 22: return GNX_KELT_DVN_PLL_AT(impl(), m_clk_counter, index);
    case 37: return GNX_KELT_DVN_PLL_AT(impl(), m_extclk_counter, index);
    case 112: return impl().m_enable0_counter;
    case 113: return impl().m_enable1_counter;
    default: GNX_KELT_DVN_PLL_INTERNAL_ERROR("Cannot get clk counter from an unknown clock port");
    }
}

void DVN_PLL::set_clk_counter(DB_OUTPUT_PORT_TYPE port, int index, COUNTER_TYPE counter)
{
    switch (int(port)) {
    // The setter mirrors the getter: the index matters only for ports 22 and 37.
    case 22: GNX_KELT_DVN_PLL_AT(impl(), m_clk_counter, index) = counter; break;
    case 37: GNX_KELT_DVN_PLL_AT(impl(), m_extclk_counter, index) = counter; break;
    case 112: impl().m_enable0_counter = counter; break;
    case 113: impl().m_enable1_counter = counter; break;
    default: GNX_KELT_DVN_PLL_INTERNAL_ERROR("Cannot set clk counter for an unknown clock port");
    }
}
