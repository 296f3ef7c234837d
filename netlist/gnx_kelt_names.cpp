// Names of nodes and output terminals, and the texts printed for them.

#include "gnx_kelt_names.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_hierarchy.h"
#include "gnx_kelt_iterm.h"
#include "gnx_kelt_node.h"
#include "gnx_kelt_oterm.h"

#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_hierarchy/hdb_namespace.h>


namespace {

constexpr const char* NO_INSTANCE_NAME = "No instance name";
constexpr const char* SYNTH_SUFFIX = "~synth";

// Marks a D flip-flop that gets its first name, so the sweep looks at it again.
void mark_named_dff(GNX_KELT_NODE* node)
{
    // Only D flip-flops are marked, and which dirty bits get set depends on the class-wide
    // switches of GNX_KELT_OTERM and GNX_KELT_ITERM.
    if (node == nullptr || node->get_kelt_type() != GNX_KELT_TYPE_DFF) return;
    if (GNX_KELT_OTERM::get_mark_kelt_output_dirty()) node->set_output_dirty();
    if (GNX_KELT_ITERM::get_mark_kelt_input_dirty()) node->set_input_dirty();
}

// The short path of a name, or of its synthesis source followed by "~synth".
void append_name_path(std::string& out, const HDB_INSTANCE_NAME* name, bool temporary)
{
    if (!temporary) {
        out += name->get_short_hpath();
        return;
    }
    // A temporary name prints through the name it was made from: an original whose short path is P
    // prints as P~synth.
    out += name->get_original_iname()->get_short_hpath();
    out += SYNTH_SUFFIX;
}

}  // namespace

// ---- namespaces ----------------------------------------------------------------

HDB_NAMESPACE* gnx_kelt_get_namespace_for_node(const GNX_KELT_NODE* node)
{
    const GNX_KELT_HIERARCHY* level = node->get_hierarchy();
    // A level's namespace is used only when the level exists, opts in and has one. In every other
    // case the global namespace is used, so a node without hierarchy resolves its id globally.
    if (level != nullptr && level->uses_namespace() && level->get_namespace() != nullptr)
        return level->get_namespace();
    return hdb_get_global_namespace();
}

HDB_NAMESPACE* gnx_kelt_get_namespace_for_oterm(const GNX_KELT_OTERM* oterm)
{
    const GNX_KELT_NODE* node = oterm->get_my_node();
    return node ? gnx_kelt_get_namespace_for_node(node) : hdb_get_global_namespace();
}

// ---- node names ------------------------------------------------------------------

HDB_INSTANCE_NAME* GNX_KELT_NODE::get_instance_name()
{
    // The id is looked up in the node's namespace on every call, so the same id resolves in
    // whichever namespace the node's hierarchy gives at that moment.
    return gnx_kelt_get_namespace_for_node(this)->get_instance_name(m_name_id);
}

const HDB_INSTANCE_NAME* GNX_KELT_NODE::get_instance_name() const
{
    return gnx_kelt_get_namespace_for_node(this)->get_instance_name(m_name_id);
}

void GNX_KELT_NODE::set_instance_name(HDB_INSTANCE_NAME* new_name)
{
    // Null only zeroes the id: neither m_tmp_name nor the dirty marks are touched.
    if (new_name == nullptr) {
        m_name_id = 0;
        return;
    }
    // Only a first naming (id 0 to nonzero) marks a D flip-flop; a rename does not.
    if (m_name_id == 0) mark_named_dff(this);
    // The name must come from the namespace that get_instance_name searches, or the stored id
    // would resolve to a different name.
    GNX_KELT_ASSERT_TEXT(new_name->get_namespace() == ::gnx_kelt_get_namespace_for_node(this),
                         "new_name->get_namespace() == ::gnx_kelt_get_namespace_for_node(this)");
    m_name_id = new_name->get_id();
}

HDB_INSTANCE_NAME* GNX_KELT_NODE::get_synfrom_name() const
{
    const HDB_INSTANCE_NAME* name = get_instance_name();
    return name ? name->get_original_iname() : nullptr;
}

void GNX_KELT_NODE::set_synthesized_name(HDB_INSTANCE_NAME* name)
{
    // With a preferred output, the name goes to that output, which also names the node when the
    // node has none yet; the node's own m_tmp_name stays unchanged.
    if (GNX_KELT_OTERM* preferred = get_preferred_oterm()) {
        preferred->set_synthesized_name(name);
        return;
    }
    set_instance_name(name);
    // A null name clears both the id and the temporary mark.
    m_tmp_name = (name != nullptr);
}

bool GNX_KELT_NODE::has_temporary_name() const
{
    // A node counts as temporary when either it or its preferred output holds a synthesized name.
    if (const GNX_KELT_OTERM* preferred = get_preferred_oterm())
        return m_tmp_name || preferred->has_temporary_name();
    return m_tmp_name;
}

std::string GNX_KELT_NODE::get_string_hpath() const
{
    std::string path;
    return get_string_hpath(path);
}

const std::string& GNX_KELT_NODE::get_string_hpath(std::string& buffer) const
{
    // The preferred output's path wins, so a node and its main output print the same text.
    if (const GNX_KELT_OTERM* preferred = get_preferred_oterm()) return preferred->get_string_hpath(buffer);
    buffer.clear();
    // Without an instance name the stored string name is used, and failing that the fixed
    // placeholder.
    if (const HDB_INSTANCE_NAME* name = get_instance_name())
        append_name_path(buffer, name, m_tmp_name);
    else
        buffer = m_str_name ? m_str_name : NO_INSTANCE_NAME;
    return buffer;
}

std::string GNX_KELT_NODE::get_debug_name() const
{
    int sub_kind = 0;
    const bool known = gnx_kelt_get_node_sub_kind(this, sub_kind);
    std::string text = std::string("_").append(std::to_string(m_debug_number));  // GCC 12 warns falsely on "_" + string
    // The code table may answer null, in which case the text is just the underscore and the debug
    // number, e.g. _42.
    if (const char* code = gnx_kelt_debug_name_code(m_type, known ? &sub_kind : nullptr)) text += code;
    return text;
}

std::string GNX_KELT_NODE::get_string_type_name() const
{
    int sub_kind = 0;
    const bool known = gnx_kelt_get_node_sub_kind(this, sub_kind);
    std::string atom_name;
    const bool atom_known = gnx_kelt_get_atom_type_name(this, atom_name);
    // Sub-kind and atom name are passed as null when their lookups answer false, and the table
    // text then leaves them out.
    return gnx_kelt_type_name_text(m_type, known ? &sub_kind : nullptr, is_wysiwyg(), atom_known ? &atom_name : nullptr);
}

std::string GNX_KELT_NODE::get_stl_string_type_name() const { return get_string_type_name(); }

// ---- output names -------------------------------------------------------------------

HDB_INSTANCE_NAME* GNX_KELT_OTERM::get_instance_name()
{
    return gnx_kelt_get_namespace_for_oterm(this)->get_instance_name(m_name_id);
}

const HDB_INSTANCE_NAME* GNX_KELT_OTERM::get_instance_name() const
{
    return gnx_kelt_get_namespace_for_oterm(this)->get_instance_name(m_name_id);
}

void GNX_KELT_OTERM::set_instance_name(HDB_INSTANCE_NAME* new_name)
{
    if (new_name == nullptr) {
        m_name_id = 0;
        return;
    }
    if (m_name_id == 0) mark_named_dff(m_node);
    GNX_KELT_ASSERT_TEXT(new_name->get_namespace() == ::gnx_kelt_get_namespace_for_oterm(this),
                         "new_name->get_namespace() == ::gnx_kelt_get_namespace_for_oterm(this)");
    m_name_id = new_name->get_id();
}

void GNX_KELT_OTERM::set_instance_name_id(std::uint32_t id)
{
    if (m_name_id == 0 && id != 0) mark_named_dff(m_node);
    m_name_id = id;
}

HDB_INSTANCE_NAME* GNX_KELT_OTERM::get_synfrom_name() const
{
    const HDB_INSTANCE_NAME* name = get_instance_name();
    // An output without a name of its own takes its synthesis source from its node's name.
    if (name == nullptr && m_node != nullptr) name = static_cast<const GNX_KELT_NODE*>(m_node)->get_instance_name();
    return name ? name->get_original_iname() : nullptr;
}

void GNX_KELT_OTERM::set_synthesized_name(HDB_INSTANCE_NAME* name)
{
    set_instance_name(name);
    m_tmp_name = (name != nullptr);
    GNX_KELT_NODE* my_node = m_node;
    // Unlike set_instance_name, this method requires the output to have a node.
    GNX_KELT_ASSERT(my_node != 0);
    // A node without a name takes the synthesized name as well, but its own m_tmp_name is not set
    // here.
    if (my_node->get_instance_name() == nullptr) my_node->set_instance_name(name);
}

void GNX_KELT_OTERM::set_synthesized_name(const GNX_KELT_OTERM* other) { set_synthesized_name(other->get_synfrom_name()); }

void GNX_KELT_OTERM::set_synthesized_name(const GNX_KELT_NODE* syn_from_node)
{
    // The source node must have a preferred output; that output's synthesis source becomes this
    // output's.
    GNX_KELT_ASSERT(syn_from_node->get_preferred_oterm() != 0);
    set_synthesized_name(syn_from_node->get_preferred_oterm()->get_synfrom_name());
}

void GNX_KELT_OTERM::swap_instance_name(GNX_KELT_OTERM* other)
{
    // Both names are read before either is written, because the first set overwrites the id the
    // second would read. Each set asserts the namespace, so both outputs must resolve to the same
    // namespace.
    HDB_INSTANCE_NAME* mine = get_instance_name();
    HDB_INSTANCE_NAME* theirs = other->get_instance_name();
    set_instance_name(theirs);
    other->set_instance_name(mine);
    const unsigned tmp = m_tmp_name;
    m_tmp_name = other->m_tmp_name;
    other->m_tmp_name = tmp;
    // When this output now holds a user name and is the preferred output of a node that still has
    // a temporary name, the node takes this output's name and drops its temporary mark.
    if (!m_tmp_name && m_node != nullptr && m_node->get_preferred_oterm() == this && m_node->has_temporary_name()) {
        m_node->set_instance_name(get_instance_name());
        m_node->reset_has_temporary_name();
    }
}

std::string GNX_KELT_OTERM::get_string_hpath() const
{
    std::string path;
    return get_string_hpath(path);
}

const std::string& GNX_KELT_OTERM::get_string_hpath(std::string& buffer) const
{
    buffer.clear();
    const GNX_KELT_NODE* node = m_node;
    const HDB_INSTANCE_NAME* name = get_instance_name();
    // The name falls back from the output to its node; without any name, the text falls back from
    // the output's string, to the node's string, to the placeholder.
    if (name == nullptr && node != nullptr) name = node->get_instance_name();
    if (name == nullptr) {
        if (const char* text = get_string_name())
            buffer = text;
        else if (node != nullptr && node->get_string_name())
            buffer = node->get_string_name();
        else
            buffer = NO_INSTANCE_NAME;
        return buffer;
    }
    // The ~synth suffix applies when either the output or its node is temporary, even when the
    // printed name is the output's own.
    const bool temporary = m_tmp_name || (node != nullptr && node->has_temporary_name());
    append_name_path(buffer, name, temporary);
    return buffer;
}

// ---- input terminal names ---------------------------------------------------------------

namespace {

template <typename NODE_TEXT>
std::string driver_text(const GNX_KELT_ITERM* iterm, NODE_TEXT node_text)
{
    // Constant inputs are checked first, before any source is looked at.
    if (iterm->is_vcc()) return "VCC";
    if (iterm->is_gnd()) return "GND";
    const GNX_KELT_OTERM* source = iterm->get_source();
    // No source gives one fixed text, and a source output without a node gives another.
    if (source == nullptr) return "Primary input node";
    const GNX_KELT_NODE* node = source->get_my_node();
    if (node == nullptr) return "No driver node";
    // An inverted input adds a leading "!", so a driver printing reg_a reads "!reg_a".
    std::string text = iterm->is_inverted() ? "!" : "";
    text += node_text(node);
    return text;
}

}  // namespace

std::string GNX_KELT_ITERM::get_term_name() const
{
    // The driver is printed by hierarchy path here and by debug name in get_debug_term_name; the
    // rest of the text is shared.
    return driver_text(this, [](const GNX_KELT_NODE* node) { return node->get_string_hpath(); });
}

std::string GNX_KELT_ITERM::get_debug_term_name() const
{
    return driver_text(this, [](const GNX_KELT_NODE* node) { return node->get_debug_name(); });
}

const HDB_INSTANCE_NAME* gnx_kelt_gate_clone_name(const GNX_KELT_NODE* node)
{
    HDB_NAMESPACE* ns = gnx_kelt_get_namespace_for_node(node);
    // This tolerates a null namespace and then returns null.
    return ns ? ns->get_instance_name(node->get_instance_name_id()) : nullptr;
}
