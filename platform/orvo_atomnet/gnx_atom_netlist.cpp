#include "orvo_atomnet/gnx_atom_netlist.h"

#include <orvo_messages/msg_post.h>
#include <orvo_netbase/gnx_reconfig_info.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_set>

namespace {

constexpr std::uint32_t k_max_depth = 1u << 24;

void post_read_failure(const std::string& error)
{
    MSG_E msg(nullptr);
    msg.fill_args_list("Can't read Memory Initialization File %1!s!", MSG_ARGS{MSG_ARG(error)});
    msg.post();
}

bool parse_unsigned(const std::string& text, std::uint64_t limit, std::uint64_t& value)
{
    if (text.empty() || text.size() > 20) return false;
    char* end = nullptr;
    errno = 0;
    const unsigned long long v = std::strtoull(text.c_str(), &end, 10);
    if (*end || errno || text[0] == '-' || v > limit) return false;
    value = v;
    return true;
}

}  // namespace

GNX_ATOM::GNX_ATOM(GNX_ATOM_KIND kind, std::string name, GNX_ATOM_NETLIST* parent)
    : m_kind(kind), m_name(std::move(name)), m_parent(parent)
{
}

GNX_ATOM::~GNX_ATOM() = default;

void GNX_ATOM::set_memory(std::string file, unsigned width, std::uint32_t depth)
{
    m_memory_file = std::move(file);
    m_width = width;
    m_depth = depth;
    m_contents.assign(depth, 0);
}

bool GNX_ATOM::on_reconfig(GNX_RECONFIG_INFO& info)
{
    if (info.get_leading_field() != 0 || m_memory_file.empty() ||
        !info.eq_node_mif_filename(gnx_get_full_mif_filename(info.get_project_dir(), m_memory_file))) {
        info.set_mif_file_usage(GNX_RECONFIG_INFO::MIF_NOT_USED_BY_NODE);
        return false;
    }
    info.set_mif_file_usage(m_usage);
    if (m_usage != GNX_RECONFIG_INFO::MIF_USED_BY_NODE) return false;

    const std::string path = info.get_full_file_name();
    std::vector<std::uint64_t> contents;
    std::string error;
    const bool read = gnx_read_memory_file(path, m_width, m_depth, contents, error);
    if (!read) {
        post_read_failure(error);
        return false;
    }
    m_contents = std::move(contents);
    return true;
}

GNX_ATOM_BLACKBOX::GNX_ATOM_BLACKBOX(std::string name, GNX_ATOM_NETLIST* parent)
    : GNX_ATOM(GNX_ATOM_KIND_BLACKBOX, std::move(name), parent),
      m_child(std::make_unique<GNX_ATOM_NETLIST>(parent ? parent->get_namespace() : nullptr))
{
}

GNX_ATOM_BLACKBOX::~GNX_ATOM_BLACKBOX() = default;

GNX_ATOM_NETLIST::~GNX_ATOM_NETLIST()
{
    // Black boxes nest; take the tree apart without recursion in its depth.
    std::vector<GNX_ATOM*> pending(m_nodes.begin(), m_nodes.end());
    m_nodes.clear();
    while (!pending.empty()) {
        GNX_ATOM* node = pending.back();
        pending.pop_back();
        if (!node) continue;
        if (node->get_kind() == GNX_ATOM_KIND_BLACKBOX) {
            GNX_ATOM_NETLIST* child = static_cast<GNX_ATOM_BLACKBOX*>(node)->get_child_netlist();
            pending.insert(pending.end(), child->m_nodes.begin(), child->m_nodes.end());
            child->m_nodes.clear();
        }
        delete node;
    }
}

void GNX_ATOM_NETLIST::set_namespace(HDB_NAMESPACE* ns)
{
    std::vector<GNX_ATOM_NETLIST*> netlists{this};
    while (!netlists.empty()) {
        GNX_ATOM_NETLIST* netlist = netlists.back();
        netlists.pop_back();
        netlist->m_namespace = ns;
        for (GNX_ATOM* node : netlist->m_nodes)
            if (node && node->get_kind() == GNX_ATOM_KIND_BLACKBOX)
                netlists.push_back(static_cast<GNX_ATOM_BLACKBOX*>(node)->get_child_netlist());
    }
}

GNX_ATOM* GNX_ATOM_NETLIST::add_atom(GNX_ATOM_KIND kind, const std::string& name)
{
    if (kind == GNX_ATOM_KIND_BLACKBOX) return add_blackbox(name);
    m_nodes.reserve(m_nodes.size() + 1);
    m_nodes.push_back(new GNX_ATOM(kind, name, this));
    return m_nodes.back();
}

GNX_ATOM_BLACKBOX* GNX_ATOM_NETLIST::add_blackbox(const std::string& name)
{
    m_nodes.reserve(m_nodes.size() + 1);
    auto* box = new GNX_ATOM_BLACKBOX(name, this);
    m_nodes.push_back(box);
    return box;
}

const std::vector<GNX_ATOM*>& GNX_ATOM_NETLIST::nodes(int /*mode*/) const
{
    return m_nodes;
}

std::vector<GNX_ATOM*> GNX_ATOM_NETLIST::memory_atoms() const
{
    std::vector<GNX_ATOM*> result;
    std::vector<std::pair<const GNX_ATOM_NETLIST*, std::size_t>> stack{{this, 0}};
    while (!stack.empty()) {
        auto& [netlist, index] = stack.back();
        if (index == netlist->m_nodes.size()) {
            stack.pop_back();
            continue;
        }
        GNX_ATOM* node = netlist->m_nodes[index++];
        if (!node) continue;
        if (node->is_ram() || node->is_rom()) result.push_back(node);
        if (node->get_kind() == GNX_ATOM_KIND_BLACKBOX)
            stack.emplace_back(static_cast<GNX_ATOM_BLACKBOX*>(node)->get_child_netlist(), 0);
    }
    return result;
}

std::unique_ptr<GNX_ATOM_NETLIST> GNX_ATOM_NETLIST::read_from_files(const std::string& atoms_path,
                                                                   const std::string& contents_path,
                                                                   HDB_NAMESPACE* ns, std::string& error)
{
    auto top = std::make_unique<GNX_ATOM_NETLIST>(ns);
    std::ifstream in(atoms_path);
    if (!in) {
        error = atoms_path + ": the file cannot be opened";
        return nullptr;
    }
    auto bad = [&](int line, const std::string& reason) {
        error = atoms_path + ", line " + std::to_string(line) + ": " + reason;
        return nullptr;
    };
    std::vector<GNX_ATOM_NETLIST*> open{top.get()};
    std::unordered_set<std::string> names;
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
        ++line;
        std::istringstream words(text);
        std::string kind_text;
        if (!(words >> kind_text) || kind_text[0] == '#') continue;
        if (kind_text == "end") {
            if (open.size() == 1) return bad(line, "\"end\" without a black box");
            open.pop_back();
            continue;
        }
        std::string name;
        if (!(words >> name)) return bad(line, "an atom needs a name");
        if (!names.insert(name).second) return bad(line, "the atom name " + name + " is used twice");
        GNX_ATOM_KIND kind;
        if (kind_text == "logic")
            kind = GNX_ATOM_KIND_LOGIC;
        else if (kind_text == "ram")
            kind = GNX_ATOM_KIND_RAM;
        else if (kind_text == "rom")
            kind = GNX_ATOM_KIND_ROM;
        else if (kind_text == "blackbox")
            kind = GNX_ATOM_KIND_BLACKBOX;
        else
            return bad(line, "unknown atom kind " + kind_text);
        if (kind == GNX_ATOM_KIND_BLACKBOX) {
            open.push_back(open.back()->add_blackbox(name)->get_child_netlist());
            continue;
        }
        GNX_ATOM* atom = open.back()->add_atom(kind, name);
        std::string file;
        std::uint64_t width = 0;
        std::uint64_t depth = 0;
        std::uint64_t usage = 1;
        for (std::string field; words >> field;) {
            const auto eq = field.find('=');
            const std::string key = field.substr(0, eq);
            const std::string value = eq == std::string::npos ? "" : field.substr(eq + 1);
            if (key == "file" && !value.empty())
                file = value;
            else if (key == "width" && parse_unsigned(value, 64, width) && width > 0)
                ;
            else if (key == "depth" && parse_unsigned(value, k_max_depth, depth) && depth > 0)
                ;
            else if (key == "usage" && parse_unsigned(value, 2, usage))
                ;
            else
                return bad(line, "bad field " + field);
        }
        if (kind != GNX_ATOM_KIND_LOGIC) {
            if (width == 0 || depth == 0) return bad(line, "a memory atom needs width and depth");
            atom->set_memory(file, static_cast<unsigned>(width), static_cast<std::uint32_t>(depth));
            atom->set_mif_usage(static_cast<int>(usage));
        }
    }
    if (open.size() != 1) return bad(line, "a black box is not closed by \"end\"");

    std::ifstream contents(contents_path);
    if (!contents) return top;
    std::vector<GNX_ATOM*> memories = top->memory_atoms();
    line = 0;
    while (std::getline(contents, text)) {
        ++line;
        std::istringstream words(text);
        std::string name;
        if (!(words >> name) || name[0] == '#') continue;
        GNX_ATOM* atom = nullptr;
        for (GNX_ATOM* m : memories)
            if (m->get_name() == name) atom = m;
        if (!atom) continue;  // an atom the netlist no longer has
        std::vector<std::uint64_t> words_read;
        for (std::string word; words >> word;) {
            char* end = nullptr;
            errno = 0;
            const unsigned long long v = std::strtoull(word.c_str(), &end, 16);
            if (*end || errno || word[0] == '-' || words_read.size() >= atom->get_depth())
                return bad(line, "bad contents of " + name + " in " + contents_path);
            words_read.push_back(v);
        }
        words_read.resize(atom->get_depth(), 0);
        atom->set_contents(std::move(words_read));
    }
    return top;
}

bool GNX_ATOM_NETLIST::write_contents(const std::string& contents_path) const
{
    {
        std::ofstream out(contents_path, std::ios::trunc);
        if (!out) return false;
        out << "# <memory atom> <words in hex>\n";
        for (const GNX_ATOM* atom : memory_atoms()) {
            out << atom->get_name();
            const unsigned digits = (atom->get_width() + 3) / 4;
            for (std::uint64_t word : atom->get_contents()) {
                char buffer[24];
                std::snprintf(buffer, sizeof buffer, " %0*llx", static_cast<int>(digits),
                              static_cast<unsigned long long>(word));
                out << buffer;
            }
            out << "\n";
        }
        return static_cast<bool>(out.flush());
    }
}
