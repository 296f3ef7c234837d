#pragma once
// What the legality tests share: an atom described in a few lines (options
// on its instance name; input terms per port type, each driven, tied to VCC
// or GND, open, or connected only through its atom-side term; outputs with
// or without fanout), built as loading builds it, and the outcome of one
// legality operation called directly on the process-wide visitor: the legal
// flag, the posted messages in order with their arguments and whether each
// reached the installed atom message list, the debug lines and the inputs
// the operation left floating.

#include "gnx_test_atom_interface.h"
#include "gnx_test_atoms.h"
#include "gnx_test_messages.h"
#include "gnx_test_support.h"

#include "gnx_kelt_wys_param_visitors.h"
#include "gnx_kelt_wysiwyg.h"

#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_messages/msg_debug.h>
#include <orvo_messages/msg_post.h>
#include <orvo_switches/sw_switches.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace gnx_legality_test {

// How one input term is connected.
enum TERM
{
    SIG,  // driven by a signal
    VCC,
    GND,
    OPEN,    // present, unconnected
    PARENT,  // unconnected itself, its atom-side term reported connected
};

struct INPUTS
{
    int port;
    std::vector<TERM> terms;
};
inline INPUTS many(int port, int count, TERM how = SIG) { return {port, std::vector<TERM>(std::size_t(count), how)}; }

struct OUTPUT
{
    int port;
    bool fanout;
};

// An atom: its type, options, terms, and whether it has an instance name.
struct ATOM
{
    int type = 0;
    std::map<std::string, std::string> options;
    std::vector<INPUTS> inputs;
    std::vector<OUTPUT> outputs;
    bool named = true;     // false: the atom has no instance name
    bool factory = false;  // made by the atom factory (its class by type), else as loading makes it

    // Sets (or, with nullopt, removes) options.
    ATOM& with(const std::vector<std::pair<std::string, std::optional<std::string>>>& changes)
    {
        for (const auto& [name, value] : changes) {
            if (value)
                options[name] = *value;
            else
                options.erase(name);
        }
        return *this;
    }
    // Replaces the terms of a port type (an empty list removes them).
    ATOM& port(int type, std::vector<TERM> terms)
    {
        std::erase_if(inputs, [&](const INPUTS& in) { return in.port == type; });
        if (!terms.empty()) inputs.push_back({type, std::move(terms)});
        return *this;
    }
    ATOM& output(int type, bool fanout)
    {
        std::erase_if(outputs, [&](const OUTPUT& out) { return out.port == type; });
        outputs.push_back({type, fanout});
        return *this;
    }
};

// An atom of the type with these options and no terms.
inline ATOM atom_of(int type, std::map<std::string, std::string> options)
{
    ATOM atom;
    atom.type = type;
    atom.options = std::move(options);
    return atom;
}

// One posted message: id and arguments.
struct POSTED
{
    std::uint32_t id;
    std::vector<std::string> args;
    bool operator==(const POSTED&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const POSTED& posted)
{
    os << posted.id << "(";
    for (const std::string& arg : posted.args) os << '"' << arg << "\" ";
    return os << ")";
}
inline POSTED p(std::uint32_t id, std::vector<std::string> args) { return {id, std::move(args)}; }

inline std::vector<std::string> args_of(const MSG_LOG_RECORD& record)
{
    std::vector<std::string> args;
    for (const MSG_ARG& arg : record.args) args.push_back(arg.to_string());
    return args;
}

struct OUTCOME
{
    bool legal = true;
    std::vector<POSTED> posted;
    std::vector<MSG_LOG_RECORD> records;
    std::vector<bool> listed;          // per posted message: reached the installed atom message list
    std::vector<std::string> debug;    // the library's debug lines
    std::vector<int> floated;          // port types of the inputs left floating by the check
    GNX_KELT_WYSIWYG* atom = nullptr;

    std::vector<std::uint32_t> ids() const
    {
        std::vector<std::uint32_t> result;
        for (const POSTED& posted_msg : posted) result.push_back(posted_msg.id);
        return result;
    }
};

// Builds described atoms as loading builds them and owns them.
class ATOM_BUILDER
{
public:
    explicit ATOM_BUILDER(MSG_LOCATION_SCHEMA* schema) : m_schema(schema) {}

    // An instance name of the global namespace with a source location and these options.
    HDB_INSTANCE_NAME* instance_name(const char* path, const std::map<std::string, std::string>& options) const
    {
        HDB_INSTANCE_NAME* iname = hdb_get_global_namespace()->find_or_create_path(path);
        iname->set_msg_location_schema(m_schema);
        iname->clear_options();
        for (const auto& [option, value] : options) iname->set_option(option, value);
        return iname;
    }
    // A plain atom of the type as loading builds it, with these terms.
    GNX_KELT_WYSIWYG* loaded(int type, const std::vector<int>& inputs, const std::vector<int>& outputs)
    {
        std::vector<DB_INPUT_PORT_TYPE> in;
        for (int port : inputs) in.push_back(DB_INPUT_PORT_TYPE(port));
        std::vector<DB_OUTPUT_PORT_TYPE> out;
        for (int port : outputs) out.push_back(DB_OUTPUT_PORT_TYPE(port));
        return adopt(gnx_test_make_loaded_atom(GNX_WYSIWYG_TYPE(type), in, out));
    }
    template <class NODE>
    NODE* adopt(NODE* node)
    {
        m_nodes.emplace_back(node);
        return node;
    }
    // The maker build() takes for an atom of class CLASS and type `type`, as
    // loading builds one.
    template <class CLASS>
    std::function<GNX_KELT_WYSIWYG*(const std::vector<int>&, const std::vector<int>&)> of_class(int type)
    {
        return [this, type](const std::vector<int>& inputs, const std::vector<int>& outputs) {
            std::vector<DB_INPUT_PORT_TYPE> in;
            for (int port : inputs) in.push_back(DB_INPUT_PORT_TYPE(port));
            std::vector<DB_OUTPUT_PORT_TYPE> out;
            for (int port : outputs) out.push_back(DB_OUTPUT_PORT_TYPE(port));
            return static_cast<GNX_KELT_WYSIWYG*>(
                adopt(gnx_test_make_loaded_atom_of<CLASS>(GNX_WYSIWYG_TYPE(type), in, out)));
        };
    }

    // The described atom, built by `make` (given the input and output port
    // types in term order) or as a plain loaded atom; its terms connected as
    // described, from output position `first_output` on.
    GNX_KELT_WYSIWYG* build(const ATOM& desc, const char* path = "top|atom",
                            const std::function<GNX_KELT_WYSIWYG*(const std::vector<int>&,
                                                                  const std::vector<int>&)>& make = {},
                            unsigned first_output = 0)
    {
        std::vector<int> inputs;
        for (const INPUTS& in : desc.inputs)
            for (std::size_t i = 0; i < in.terms.size(); ++i) inputs.push_back(in.port);
        std::vector<int> outputs;
        for (const OUTPUT& out : desc.outputs) outputs.push_back(out.port);
        GNX_KELT_WYSIWYG* atom = make ? make(inputs, outputs) : loaded(desc.type, inputs, outputs);
        if (desc.named && atom->get_instance_name() == nullptr)
            atom->set_instance_name(instance_name(path, desc.options));
        connect(atom, desc);
        for (std::size_t i = 0; i < desc.outputs.size(); ++i)
            if (desc.outputs[i].fanout) fanout_of(atom->get_output_term(first_output + unsigned(i)));
        return atom;
    }
    // Connects the atom's input terms (in term order) as described.
    void connect(GNX_KELT_WYSIWYG* atom, const ATOM& desc)
    {
        GNX_KELT_OTERM* driver = loaded(3, {}, {0})->get_output_term(0);
        unsigned position = 0;
        for (const INPUTS& in : desc.inputs) {
            for (TERM how : in.terms) {
                GNX_KELT_ITERM* iterm = atom->get_input_term(position++);
                if (how == SIG) iterm->insert_fanin(driver);
                if (how == VCC) iterm->set_vcc();
                if (how == GND) iterm->set_gnd();
                if (how == PARENT) {
                    if (!m_interface) m_interface = std::make_unique<GNX_TEST_ATOM_INTERFACE>();
                    GNX_ATOM_ITERM& parent = m_parents.emplace_back(unsigned(m_parents.size()));
                    iterm->set_parent_input(&parent);
                    m_interface->set_connected(&parent, true);
                }
            }
        }
    }
    // A sink node whose input 0 is driven by `oterm` (gives the output a fanout).
    GNX_KELT_ITERM* fanout_of(GNX_KELT_OTERM* oterm)
    {
        GNX_KELT_WYSIWYG* sink = loaded(3, {0}, {});
        sink->get_input_term(0)->insert_fanin(oterm);
        return sink->get_input_term(0);
    }

private:
    MSG_LOCATION_SCHEMA* m_schema;
    std::unique_ptr<GNX_TEST_ATOM_INTERFACE> m_interface;
    std::deque<GNX_ATOM_ITERM> m_parents;
    std::vector<std::unique_ptr<GNX_KELT_NODE>> m_nodes;
};

// Runs `call` on the atom with the process-wide legality visitor set as a
// caller sets it (flag true, the family) and an atom message list
// installed, and reads back what it did.
inline OUTCOME run_legality(GNX_KELT_WYSIWYG* atom, int family,
                            const std::function<void(GNX_KELT_WYS_PARAM_LEGALITY_IMPL&, GNX_KELT_WYSIWYG*)>& call)
{
    GNX_KELT_WYS_PARAM_LEGALITY_IMPL& visitor = GNX_KELT_WYS_PARAM_LEGALITY_IMPL::instance();
    std::vector<bool> connected_before;
    for (GNX_KELT_ITERM* iterm : atom->citerms()) connected_before.push_back(iterm->is_connected());
    msg_log_clear();
    const std::size_t debug_before = gnx_test::debug_texts("GNX_KELT").size();
    GNX_KELT_WYSIWYG_MSG_LIST list;
    GNX_KELT_WYSIWYG::setup_wysiwyg_message_vector(&list);
    visitor.m_legal = true;
    visitor.m_family = DEV_FAMILY_ENUM(family);
    try {
        call(visitor, atom);
    } catch (...) {
        GNX_KELT_WYSIWYG::setup_wysiwyg_message_vector(nullptr);
        throw;
    }
    GNX_KELT_WYSIWYG::setup_wysiwyg_message_vector(nullptr);

    OUTCOME outcome;
    outcome.atom = atom;
    outcome.legal = visitor.m_legal;
    outcome.records = gnx_test::messages();
    auto listed = list.begin();
    for (const MSG_LOG_RECORD& record : outcome.records) {
        outcome.posted.push_back({record.id, args_of(record)});
        const bool in_list = listed != list.end() && (*listed)->get_id() == record.id;
        outcome.listed.push_back(in_list);
        if (in_list) ++listed;
    }
    const std::vector<std::string> debug = gnx_test::debug_texts("GNX_KELT");
    outcome.debug.assign(debug.begin() + std::ptrdiff_t(std::min(debug_before, debug.size())), debug.end());
    unsigned i = 0;
    for (GNX_KELT_ITERM* iterm : atom->citerms())
        if (connected_before[i++] && !iterm->is_connected()) outcome.floated.push_back(iterm->get_port_type());
    return outcome;
}

// A fixture for the legality operations called directly: builds described
// atoms and runs one operation on them, with level-2 debug lines recorded
// and every switch back at its default after the test.
class LegalityFixture : public ::testing::Test
{
protected:
    void SetUp() override { msg_debug_set_level("GNX_KELT", 2); }
    void TearDown() override
    {
        GNX_KELT_WYSIWYG::setup_wysiwyg_message_vector(nullptr);
        sw_reset_for_tests();
        sw_apply_switches();
    }

    using OPERATION = void (GNX_KELT_WYS_PARAM_LEGALITY_IMPL::*)(GNX_KELT_WYSIWYG*);

    // Builds the atom and runs the operation on it for the family.
    OUTCOME check(const ATOM& desc, OPERATION operation, int family = 0)
    {
        return run_legality(m_builder.build(desc), family,
                            [operation](GNX_KELT_WYS_PARAM_LEGALITY_IMPL& v, GNX_KELT_WYSIWYG* a) { (v.*operation)(a); });
    }
    static auto stop_of(const std::function<void()>& call) { return gnx_test::stop_of(call); }
    static GNX_KELT_WYS_PARAM_LEGALITY_IMPL& legality() { return GNX_KELT_WYS_PARAM_LEGALITY_IMPL::instance(); }

    MSG_LOCATION_SCHEMA m_schema{"design.v:7"};
    ATOM_BUILDER m_builder{&m_schema};
};

}  // namespace gnx_legality_test
