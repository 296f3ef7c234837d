/*
 * Builds and serves a netlist node whose ports and parameters are read from the atom definition
 * found by its type name through definition_of, on every call. The constructor sizes the base node
 * from the definition's ordered port counts, gives the outputs their port types and stores every
 * parameter's default. set_parameters later overwrites those defaults with the instance's legal
 * option values. Values sit in a property table under keys built by dynamic_parameter_key;
 * store_value writes them and the typed getters read them back through value_of. Cloning rebuilds
 * the node from the type name and then copies the table.
 */
#include "gnx_kelt_dynamic_atom.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_messages.h"
#include "gnx_kelt_msg_location.h"

#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_hierarchy/hdb_option.h>
#include <orvo_messages/msg_post.h>

#include <cstdint>

GNX_KELT_DEFINE_NODE_CAST(GNX_KELT_DYNAMIC_ATOM, dynamic_atom)

namespace {

GNX_PROPERTY_KEY dynamic_parameter_key(VLSYM accessor) { return GNX_PROPERTY_KEY(GNX_PROPERTY_KEY::PARAMETER, accessor); }

[[noreturn]] void unsupported_param_type(int type)
{
    GNX_KELT_INTERNAL_ERROR(("Unsupported param type: " + std::to_string(type)).c_str());
}

// How many terms before `term` in `terms` have its port symbol (all of them
// when `term` is not there).
template <class RANGE, class TERM>
unsigned dynamic_same_port_terms_before(RANGE terms, const TERM* term)
{
    // Null entries are skipped, and the term itself must be non-null because its symbol is read at
    // each comparison. Example: for ports a, b, a, a the last term gets 2.
    unsigned count = 0;
    for (const TERM* other : terms) {
        if (other == term) break;
        if (other != nullptr && other->get_port_symbol() == term->get_port_symbol()) ++count;
    }
    return std::uint16_t(count);
}

}  // namespace

// ---- construction ----------------------------------------------------------------------------

const GNX_ATOM_DEFINITION& GNX_KELT_DYNAMIC_ATOM::definition_of(const char* type_name)
{
    // Every caller re-runs this lookup, the constructor three times; a missing definition fails
    // the assertion before the dereference.
    const GNX_ATOM_DEFINITION* definition =
        GNX_ATOM_DEFINITIONS::get_instance().find_definition(GNX_ATOM_TYPE_SYMBOL(type_name));
    GNX_KELT_ASSERT_TEXT(definition != nullptr, "an atom definition exists for the dynamic atom's type name");
    return *definition;
}

GNX_KELT_DYNAMIC_ATOM::GNX_KELT_DYNAMIC_ATOM() = default;

GNX_KELT_DYNAMIC_ATOM::GNX_KELT_DYNAMIC_ATOM(HDB_INSTANCE_NAME* name, const char* type_name)
    : GNX_KELT_NODE(GNX_KELT_TYPE_DYNAMIC_ATOM, name,
                    definition_of(type_name).get_port_definitions().get_ordered_input_count(),
                    definition_of(type_name).get_port_definitions().get_ordered_output_count()),
      m_dynamic_atom_type(type_name)
{
    create_output_terms(definition_of(type_name));
    set_default_parameters();
}

GNX_KELT_DYNAMIC_ATOM::~GNX_KELT_DYNAMIC_ATOM() = default;

void GNX_KELT_DYNAMIC_ATOM::create_output_terms(const GNX_ATOM_DEFINITION& definition)
{
    for (const GNX_ATOM_PORT_DEFINITION& port : definition.get_port_definitions().get_ports()) {
        if (!port.is_output()) continue;
        const GNX_KELT_OUTPUT_PORT_SYMBOL symbol(port.get_wys_name());
        // An ordered port names the existing output at its index, which must lie below the ordered
        // output count. An unordered port appends one new output per unit of width, and none when
        // the width is 0 or less.
        if (port.is_ordered()) {
            GNX_KELT_ASSERT_TEXT(port.get_index() >= 0 && unsigned(port.get_index()) < get_ordered_output_count(),
                                 "an ordered output port's index is below the ordered output count");
            get_output_term(unsigned(port.get_index()))->set_port_type(symbol);
            continue;
        }
        for (int i = 0; i < port.get_width(); ++i) {
            GNX_KELT_OTERM* new_oterm = create_output_term(nullptr, symbol);
            GNX_KELT_ASSERT(new_oterm != 0);
            insert_unordered_fanout_term(new_oterm);
        }
    }
}

// ---- parameters ------------------------------------------------------------------------------

void GNX_KELT_DYNAMIC_ATOM::store_value(const GNX_ATOM_DEFINITION_PARAM& param, const char* text)
{
    // A null text selects the definition's default for every type. Otherwise the text becomes a
    // bit vector, an enumeration symbol, a bool or a number, and strings and times are kept as
    // symbols of the text itself.
    const bool use_default = text == nullptr;
    switch (param.get_type()) {
    case GNX_ATOM_PARAM_BITVEC:
        m_parameters.set(dynamic_parameter_key(param.get_bitvec_accessor()),
                         use_default ? param.get_bitvec_default() : ZOL_BOOL_VECTOR(std::string_view(text)));
        return;
    case GNX_ATOM_PARAM_ENUM:
        m_parameters.set<VLSYM>(dynamic_parameter_key(param.get_enum_accessor()),
                                use_default ? param.get_enum_default() : ENUM_SYMBOL(text));
        return;
    case GNX_ATOM_PARAM_BOOL:
        m_parameters.set<bool>(dynamic_parameter_key(param.get_bool_accessor()),
                               use_default ? param.get_bool_default()
                                           : GNX_ATOM_DEFINITION_BOOL_PARAM::get_bool_from_c_str(text));
        return;
    case GNX_ATOM_PARAM_UINT:
        m_parameters.set<std::uint32_t>(dynamic_parameter_key(param.get_uint_accessor()),
                                        use_default ? param.get_uint_default() : param.get_uint_from_c_str(text));
        return;
    case GNX_ATOM_PARAM_INT:
        m_parameters.set<std::int32_t>(dynamic_parameter_key(param.get_int_accessor()),
                                       use_default ? param.get_int_default() : param.get_int_from_c_str(text));
        return;
    case GNX_ATOM_PARAM_STRING:
        m_parameters.set<VLSYM>(dynamic_parameter_key(param.get_string_accessor()),
                                VALUE_SYMBOL(use_default ? param.get_string_default() : text));
        return;
    case GNX_ATOM_PARAM_TIME:
        // Times are kept as their text; the default in picoseconds.
        m_parameters.set<VLSYM>(dynamic_parameter_key(param.get_time_accessor()),
                                use_default ? VALUE_SYMBOL(param.get_time_default().to_string(BIG_TIME::TIME_UNIT_PS))
                                            : VALUE_SYMBOL(text));
        return;
    // Any other type ends in an internal error; the helper does not return.
    default: unsupported_param_type(param.get_type());
    }
}

void GNX_KELT_DYNAMIC_ATOM::set_default_parameters()
{
    // Each parameter, in definition order, gets its default through store_value with a null text.
    for (const GNX_ATOM_DEFINITION_PARAM& param : get_param_definitions().get_params()) store_value(param, nullptr);
}

bool GNX_KELT_DYNAMIC_ATOM::set_parameters()
{
    const HDB_INSTANCE_NAME* name = get_instance_name();
    bool legal = true;
    for (const GNX_ATOM_DEFINITION_PARAM& param : get_param_definitions().get_params()) {
        // The type check runs before the option lookup, so an unknown type is an internal error
        // even when the instance assigns nothing.
        if (param.get_type() < GNX_ATOM_PARAM_BITVEC || param.get_type() > GNX_ATOM_PARAM_TIME)
            unsupported_param_type(param.get_type());
        const HDB_OPTION* option = HDB_PARAMETER::get_option(name, param.get_name(), 5);
        // A parameter the instance does not assign keeps the value already in the table.
        if (option == nullptr) continue;
        const char* text = option->get_value_str();
        // String values skip the legality test; any other text is stored only when the definition
        // accepts it.
        if (param.get_type() == GNX_ATOM_PARAM_STRING || param.is_legal_value(text)) {
            store_value(param, text);
            continue;
        }
        // The message carries the parameter name, the node's hierarchy path and the rejected text.
        // It is posted with this node's location and freed here, and the loop goes on, so each
        // illegal value is reported.
        MSG_E* msg = gnx_kelt_new_msg_e_gnx_kelt_illegal_wysiwyg_parameter(param.get_name(), get_string_hpath(),
                                                                          text, "..");
        gnx_add_msg_location(msg, this);
        msg->post();
        delete msg;
        legal = false;
    }
    return legal;
}

template <class T>
const T& GNX_KELT_DYNAMIC_ATOM::value_of(PARAM_SYMBOL param) const
{
    // The key is built as store_value builds it, and the assertion requires a value of type T
    // under it, so asking with the wrong getter fails here.
    const T* ptr_ = m_parameters.get<T>(dynamic_parameter_key(param));
    GNX_KELT_ASSERT(ptr_);
    return *ptr_;
}

ZOL_BOOL_VECTOR GNX_KELT_DYNAMIC_ATOM::get_bitvec_parameter_value(PARAM_SYMBOL param) const
{
    return value_of<ZOL_BOOL_VECTOR>(param);
}

GNX_KELT_DYNAMIC_ATOM::ENUM_SYMBOL GNX_KELT_DYNAMIC_ATOM::get_enum_parameter_value(PARAM_SYMBOL param) const
{
    // Enumeration values are stored as plain symbols, so membership in the enumeration namespace
    // is checked before the scoped symbol is rebuilt.
    const VLSYM value = value_of<VLSYM>(param);
    if (!ENUM_SYMBOL::is_member(value))
        GNX_KELT_INTERNAL_ERROR(("Symbol " + value.get_full_name() + " does not belong to namespace " +
                                 ENUM_SYMBOL::get_namespace_name())
                                    .c_str());
    return ENUM_SYMBOL(value);
}

bool GNX_KELT_DYNAMIC_ATOM::get_bool_parameter_value(PARAM_SYMBOL param) const { return value_of<bool>(param); }

std::uint32_t GNX_KELT_DYNAMIC_ATOM::get_uint_parameter_value(PARAM_SYMBOL param) const
{
    return value_of<std::uint32_t>(param);
}

std::int32_t GNX_KELT_DYNAMIC_ATOM::get_int_parameter_value(PARAM_SYMBOL param) const
{
    return value_of<std::int32_t>(param);
}

std::string GNX_KELT_DYNAMIC_ATOM::get_string_parameter_value(PARAM_SYMBOL param) const
{
    return value_of<VLSYM>(param).get_text();
}

BIG_TIME GNX_KELT_DYNAMIC_ATOM::get_time_parameter_value(PARAM_SYMBOL param) const
{
    // The stored text is parsed into a time on every call.
    return BIG_TIME(value_of<VLSYM>(param).get_text(), true);
}

// ---- definition and ports --------------------------------------------------------------------

const GNX_ATOM_DEFINITION* GNX_KELT_DYNAMIC_ATOM::get_definition() const
{
    // Looked up from the type name on each call, so a name changed with set_type takes effect at
    // once.
    return &definition_of(m_dynamic_atom_type.c_str());
}

const GNX_ATOM_PORT_DEFINITIONS& GNX_KELT_DYNAMIC_ATOM::get_port_definitions() const
{
    return get_definition()->get_port_definitions();
}

const GNX_ATOM_PARAM_DEFINITIONS& GNX_KELT_DYNAMIC_ATOM::get_param_definitions() const
{
    return get_definition()->get_param_definitions();
}

const GNX_ATOM_PORT_DEFINITION* GNX_KELT_DYNAMIC_ATOM::get_input_port_definition(const GNX_KELT_ITERM* iterm) const
{
    GNX_KELT_ASSERT(iterm);
    return get_port_definitions().find_input_port(iterm->get_port_symbol().get_name());
}

const GNX_ATOM_PORT_DEFINITION* GNX_KELT_DYNAMIC_ATOM::get_output_port_definition(const GNX_KELT_OTERM* oterm) const
{
    GNX_KELT_ASSERT(oterm);
    return get_port_definitions().find_output_port(oterm->get_port_symbol().get_name());
}

std::string GNX_KELT_DYNAMIC_ATOM::get_port_name(const GNX_KELT_ITERM* iterm) const
{
    const GNX_ATOM_PORT_DEFINITION* port_def = get_input_port_definition(iterm);
    GNX_KELT_ASSERT(port_def);
    return port_def->get_wys_name();
}

std::string GNX_KELT_DYNAMIC_ATOM::get_port_name(const GNX_KELT_OTERM* oterm) const
{
    const GNX_ATOM_PORT_DEFINITION* port_def = get_output_port_definition(oterm);
    GNX_KELT_ASSERT(port_def);
    return port_def->get_wys_name();
}

GNX_KELT_OTERM* GNX_KELT_DYNAMIC_ATOM::get_output_term_by_type(const GNX_KELT_OUTPUT_PORT_SYMBOL& port,
                                                               unsigned n) const
{
    // n counts down over matching outputs only, skipping nulls: n = 1 passes the first match and
    // returns the second; past the last match the result is null.
    for (GNX_KELT_OTERM* oterm : coterms()) {
        if (oterm == nullptr || !(oterm->get_port_symbol() == port)) continue;
        if (n-- == 0) return oterm;
    }
    return nullptr;
}

GNX_KELT_OTERM* GNX_KELT_DYNAMIC_ATOM::get_preferred_oterm() const
{
    const GNX_ATOM_DEFINITION::OUTPUT_PORT_SYMBOL port = get_definition()->get_preferred_oport();
    // A definition without a preferred output port yields null without searching.
    if (port.is_null()) return nullptr;
    return get_output_term_by_type(port, 0);
}

unsigned GNX_KELT_DYNAMIC_ATOM::get_literal_index(const GNX_KELT_OTERM* oterm) const
{
    GNX_KELT_ASSERT(oterm);
    // Both overloads share one count over this node's terms of the same direction.
    return dynamic_same_port_terms_before(coterms(), oterm);
}

unsigned GNX_KELT_DYNAMIC_ATOM::get_literal_index(const GNX_KELT_ITERM* iterm) const
{
    GNX_KELT_ASSERT(iterm);
    return dynamic_same_port_terms_before(citerms(), iterm);
}

// ---- cloning and comparing -------------------------------------------------------------------

void GNX_KELT_DYNAMIC_ATOM::clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const
{
    GNX_KELT_ASSERT(clone != nullptr);
    // The name is this node's name id in its own namespace (the hierarchy's, else the global one).
    HDB_INSTANCE_NAME* name = const_cast<HDB_INSTANCE_NAME*>(get_instance_name());
    auto* node = new GNX_KELT_DYNAMIC_ATOM(name, m_dynamic_atom_type.c_str());
    initialize_clone(segment, node, type);
    *clone = node;
}

GNX_KELT_DYNAMIC_ATOM* GNX_KELT_DYNAMIC_ATOM::clone(MEM_SEGMENT* segment, CLONE_TYPE type) const
{
    return gnx_kelt_clone_gate(this, segment, type);
}

void GNX_KELT_DYNAMIC_ATOM::initialize_clone(MEM_SEGMENT* segment, GNX_KELT_DYNAMIC_ATOM* clone,
                                             CLONE_TYPE type) const
{
    // The base node's state is copied first; the table assigned afterwards replaces the defaults
    // the clone's constructor stored.
    GNX_KELT_NODE::initialize_clone(segment, clone, type);
    clone->m_parameters = m_parameters;
}

bool GNX_KELT_DYNAMIC_ATOM::match_basic_features(const GNX_KELT_NODE* other) const
{
    // The cheap comparisons come first, so the dynamic_cast and the name compare run only for
    // nodes of the same kind and ordered input count; output counts are not compared.
    if (other == nullptr || other->get_ordered_input_count() != get_ordered_input_count() ||
        other->get_kelt_type() != get_kelt_type())
        return false;
    const auto* that = dynamic_cast<const GNX_KELT_DYNAMIC_ATOM*>(other);
    return that != nullptr && that->m_dynamic_atom_type == m_dynamic_atom_type;
}
