/*
 * Implements the buffer gate: construction, cloning of its type and clock data, visitor dispatch,
 * matching by buffer type, the sweep and reading clock-lock parameters. The sweep acts only on
 * buffers with fanouts and a type no greater than GNX_BUFFER_SILLY. Depending on the type, it
 * pushes a constant input into the fanouts as the output value, its inverse, or the raw input, and
 * then moves any output inversion onward. process_parameter reads the clock boost and input
 * frequency options, but only for clock-lock buffers.
 */
#include "gnx_kelt_buffer.h"

#include "gnx_kelt_debug.h"
#include "gnx_kelt_messages.h"
#include "gnx_kelt_visitor.h"

#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_hierarchy/hdb_option.h>
#include <orvo_messages/msg_post.h>
#include <orvo_timevalues/big_time.h>

#include <cctype>
#include <cstdint>
#include <string>

// Takes one input and one output only when with_terms is set.
GNX_KELT_BUFFER::GNX_KELT_BUFFER(const HDB_INSTANCE_NAME* name, GNX_BUFFER_TYPE type, bool with_terms)
    : GNX_KELT_NODE(GNX_KELT_TYPE_BUFFER, name, with_terms ? 1 : 0, with_terms ? 1 : 0), m_buffer_type(type),
      m_auto_gen(0), m_input_period(0), m_clock_boost(0)
{
}

// A buffer built by the default constructor starts as a cascade buffer.
GNX_KELT_BUFFER::GNX_KELT_BUFFER()
    : GNX_KELT_NODE(), m_buffer_type(GNX_BUFFER_CASC), m_auto_gen(0), m_input_period(0), m_clock_boost(0)
{
}

void GNX_KELT_BUFFER::clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const
{
    GNX_KELT_BUFFER* copy = new GNX_KELT_BUFFER(gnx_kelt_gate_clone_name(this), m_buffer_type, false);
    initialize_clone(segment, copy, type);
    *clone = copy;
}

void GNX_KELT_BUFFER::initialize_clone(MEM_SEGMENT* segment, GNX_KELT_NODE* clone, CLONE_TYPE type) const
{
    GNX_KELT_NODE::initialize_clone(segment, clone, type);
    GNX_KELT_BUFFER* copy = static_cast<GNX_KELT_BUFFER*>(clone);
    // All four fields are copied, so the clone keeps the input period and clock boost.
    copy->m_buffer_type = m_buffer_type;
    copy->m_auto_gen = m_auto_gen;
    copy->m_input_period = m_input_period;
    copy->m_clock_boost = m_clock_boost;
}

void GNX_KELT_BUFFER::accept_visitor(GNX_KELT_VISITOR* visitor) { visitor->visit_gnx_kelt_buffer(this); }

bool GNX_KELT_BUFFER::match_basic_features(const GNX_KELT_NODE* other) const
{
    if (!GNX_KELT_NODE::match_basic_features(other)) return false;
    const auto* same = dynamic_cast<const GNX_KELT_BUFFER*>(other);
    // A node that is not a buffer never matches.
    return same != nullptr && same->m_buffer_type == m_buffer_type;
}

// Tappable only when the type's numeric value is above 1.
bool GNX_KELT_BUFFER::is_tappable(const GNX_KELT_OTERM*) const { return std::uint32_t(m_buffer_type) > 1u; }

void GNX_KELT_BUFFER::set_buffer_type(GNX_BUFFER_TYPE type)
{
    // Setting the same type again leaves the dirty bits untouched.
    if (type == m_buffer_type) return;
    m_buffer_type = type;
    set_input_dirty();
    set_output_dirty();
}

bool GNX_KELT_BUFFER::mls_sweep(bool)
{
    if (get_output_count() == 0 || get_output_term(0) == nullptr) return gnx_kelt_gate_sweep_leaves(this, "oterm != 0");
    GNX_KELT_OTERM* oterm = get_output_term(0);
    // Without fanouts, nothing is tied or moved.
    if (!oterm->has_fanout()) return false;
    // Types numbered above GNX_BUFFER_SILLY go to the leaf-sweep helper.
    if (std::uint32_t(m_buffer_type) > GNX_BUFFER_SILLY) return gnx_kelt_gate_sweep_leaves(this, "Buffer sweep: known buffer type");
    if (get_input_count() != 1 || get_input_term(0) == nullptr)
        return gnx_kelt_gate_sweep_leaves(this, "get_input_count() == 1");
    GNX_KELT_ITERM* iterm = get_single_iterm();

    const bool constant = iterm->is_vcc_or_gnd();
    const bool input_value = iterm->is_vcc();
    // The value the fanouts see through the output: the input's constant
    // passed through the output's inversion.
    const bool output_value = input_value != oterm->is_inverted();
    // Each buffer type chooses which value, if any, reaches the fanouts.
    bool tied = false;
    switch (m_buffer_type) {
    case GNX_BUFFER_CASC:
    case GNX_BUFFER_CAR:
    case GNX_BUFFER_SOFT:
    case GNX_BUFFER_GLOB:
    case GNX_BUFFER_ROW_GLOB:
    case GNX_BUFFER_SOFT_LCELL:
        if (constant) tied = oterm->set_all_fanouts_constant(output_value);
        break;
    // Ties fanouts to the inverse: a GND input with an uninverted output gives the fanouts true.
    case GNX_BUFFER_EXP:
        if (constant) tied = oterm->set_all_fanouts_constant(!output_value);
        break;
    case GNX_BUFFER_CUT:
        // A loop cut is never inverted when the search inserts it.
        if (oterm->is_inverted()) return gnx_kelt_gate_sweep_leaves(this, "!oterm->is_inverted()");
        // The raw input value is used; any inversion has already returned above.
        if (constant) tied = oterm->set_all_fanouts_constant(input_value);
        break;
    case GNX_BUFFER_NAME:
        if (constant) {
            // Logged at debug level 2, with the type, name, path and stuck value.
            gnx_kelt_debug_print(2, "Name buffer %s %s %s is swept because it's stuck to %s.",
                                 get_string_type_name().c_str(), get_debug_name().c_str(),
                                 get_string_hpath().c_str(), input_value ? "VCC" : "GND");
            tied = oterm->set_all_fanouts_constant(output_value);
        }
        break;
    default: break;
    }

    // A moved inversion returns true, whether or not the fanouts were tied.
    if (oterm->move_invert_to_fanouts()) return true;
    return tied;
}

namespace {

// The CLOCKBOOST text as a decimal integer: leading blanks and a sign
// accepted, reading stops at the first non-digit, no digits reads 0. False
// when the value is negative or too large for a signed 32-bit integer, which
// the boost cannot be.
bool read_clock_boost(const char* text, std::uint32_t& boost)
{
    // Traces: "  +42x" gives 42 and true, "-0" gives 0 and true, "-5" gives false. "3000000000"
    // gives false at the digit where the value first passes INT32_MAX; the 64-bit accumulator
    // cannot overflow before that check.
    const char* p = text;
    while (std::isspace(static_cast<unsigned char>(*p))) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    std::int64_t value = 0;
    for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
        value = value * 10 + (*p - '0');
        if (value > INT32_MAX) return false;
    }
    if (negative && value != 0) return false;
    boost = std::uint32_t(value);
    return true;
}

// Adds the name's source location when it has a schema, posts the message, and then deletes it, so
// the caller gives up ownership.
void post_located(MSG_POST* msg, const HDB_INSTANCE_NAME* name)
{
    if (MSG_LOCATION_SCHEMA* schema = name->get_msg_location_schema())
        msg->add_location(schema->get_unmodified_source().c_str(), schema, name->get_unit_name(), "");
    msg->post();
    delete msg;
}

}  // namespace

bool GNX_KELT_BUFFER::process_parameter(const HDB_INSTANCE_NAME* name)
{
    // Only clock-lock buffers have parameters; every other type succeeds at once.
    if (m_buffer_type != GNX_BUFFER_CLKLOCK) return true;
    GNX_KELT_ASSERT_TEXT(name != nullptr, "name != NULL");

    const HDB_OPTION* boost_option = HDB_PARAMETER::get_option(name, "CLOCKBOOST");
    const HDB_OPTION* frequency_option = HDB_PARAMETER::get_option(name, "INPUT_FREQUENCY");
    bool ok = true;

    std::uint32_t boost = 0;
    // A missing or unreadable boost stores 0 and posts an error. The frequency is still read, so
    // both errors can be reported.
    if (boost_option == nullptr || !read_clock_boost(boost_option->get_value_str(), boost)) {
        boost = 0;
        post_located(gnx_kelt_new_msg_e_gnx_kelt_undefined_clk_boost(name->get_unit_name()), name);
        ok = false;
    }

    // Remains BIG_TIME_NO_DELAY when the frequency option is missing.
    std::int32_t period = BIG_TIME_NO_DELAY;
    if (frequency_option != nullptr) {
        BIG_TIME time(frequency_option->get_value_str());
        // A bare number is a frequency in MHz.
        if (time.get_time_unit() == BIG_TIME::TIME_UNIT_NUMBER)
            time = BIG_TIME(time.get_storage_number(), BIG_TIME::TIME_UNIT_MHZ);
        period = time.convert_to_tsm_delay();
    } else {
        post_located(gnx_kelt_new_msg_e_gnx_kelt_undefined_input_freq(name->get_unit_name()), name);
        ok = false;
    }

    // Both values are stored even when the function returns false.
    m_input_period = period;
    m_clock_boost = boost;
    return ok;
}

GNX_KELT_DEFINE_NODE_CAST(GNX_KELT_BUFFER, buffer)
