/*
 * Builds a tree of atom netlists from a text atoms file, where black-box atoms own child netlists,
 * and then fills each RAM or ROM atom's words from an optional contents file. It can write those
 * words back through an atomic file, and it can reload one atom's words from its memory file on a
 * reconfiguration request. The tree is walked with explicit stacks, not recursion, when it is
 * destroyed, renamed into a namespace or searched for memories. memory_atoms gives one depth-first
 * order that both the writer and the reader of the contents file use.
 */
#include "orvo_atomnet/gnx_atom_netlist.h"

#include <orvo_files/fio_safe_file.h>
#include <orvo_messages/msg_post.h>
#include <orvo_netbase/gnx_reconfig_info.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

namespace {

// Largest depth field accepted; it also keeps every depth within the uint32_t the atom stores.
constexpr std::uint32_t k_max_depth = 1u << 24;
// All memories of a netlist together: their contents are held in memory whole.
constexpr std::uint64_t k_max_total_words = 1u << 26;
// A contents file holding every word at 64 bits, with room for the names.
constexpr std::uintmax_t k_max_contents_bytes = k_max_total_words * 17 + (1u << 26);
// Size cap passed to the file reader for the atoms file.
constexpr std::uintmax_t k_max_atoms_bytes = 1u << 28;

// Posts the error text as an error message with no owning object.
void post_read_failure(const std::string& error)
{
    MSG_E msg(nullptr);
    msg.fill_args_list("Can't read Memory Initialization File %1!s!", MSG_ARGS{MSG_ARG(error)});
    msg.post();
}

// Accepts decimal text up to limit. The minus test is needed because strtoull negates a negative
// input: "-1" would otherwise come back as the largest unsigned value, and the limit check would
// only reject it by chance.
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

// A stored word: hex digits only (a NUL or any other byte ends nothing
// silently), no wider than the memory.
bool parse_word(const std::string& text, unsigned width, std::uint64_t& value)
{
    // An empty field is refused, so a word always has at least one digit.
    if (text.empty()) return false;
    // Leading zeros are skipped before the width count, so "0000000000000000001f" is still
    // accepted, while 17 significant digits are refused before the shifts below could lose bits.
    std::size_t first = text.find_first_not_of('0');
    if (first == std::string::npos) first = text.size();
    if (text.size() - first > 16) return false;
    value = 0;
    for (char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
        value = value << 4 | static_cast<std::uint64_t>(std::isdigit(static_cast<unsigned char>(c))
                                                            ? c - '0'
                                                            : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
    }
    // The width 64 case avoids shifting by 64, which C++ leaves undefined. For width 4, "1f" gives
    // 31, and 31 >> 4 is 1, so the word is refused.
    return width >= 64 || value >> width == 0;
}

// Only a FAILED status is an error. Any status other than OK and FAILED returns true with present
// false, so the caller treats the file as absent.
bool read_text(const std::string& path, std::uintmax_t max_bytes, bool& present, std::string& text,
               std::string& error)
{
    std::string why;
    const FIO_READ_STATUS status = fio_read_file(path, max_bytes, text, why);
    present = status == FIO_READ_STATUS::OK;
    if (status == FIO_READ_STATUS::FAILED) error = "can't read " + path + ": " + why;
    return status != FIO_READ_STATUS::FAILED;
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
    // Contents are reset to depth zeros, which is what a memory keeps when no contents file is
    // found.
    m_contents.assign(depth, 0);
}

bool GNX_ATOM::on_reconfig(GNX_RECONFIG_INFO& info)
{
    // The request is declined before usage is consulted unless its leading field is zero, the atom
    // has a memory file, and the full path of that file matches the request's.
    if (info.get_leading_field() != 0 || m_memory_file.empty() ||
        !info.eq_node_mif_filename(gnx_get_full_mif_filename(info.get_project_dir(), m_memory_file))) {
        info.set_mif_file_usage(GNX_RECONFIG_INFO::MIF_NOT_USED_BY_NODE);
        return false;
    }
    info.set_mif_file_usage(m_usage);
    if (m_usage != GNX_RECONFIG_INFO::MIF_USED_BY_NODE) return false;

    const std::string path = info.get_full_file_name();
    // Reading into a local vector means a failed read leaves m_contents as it was.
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

// A box made without a parent gets a child with no namespace.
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
    // Each child's list is moved onto pending and cleared before its box is deleted, so the
    // child's destructor, run by the box's unique_ptr, finds nothing left to free and no recursion
    // builds up.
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
    // Visits every nested netlist through an explicit stack, so all of them share the new
    // namespace.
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
    // Reserving before new means push_back cannot throw afterwards and leak the atom just
    // allocated.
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
    // Each entry pairs a netlist with the index of its next atom. A box's child is pushed right
    // after the box is visited, which gives a pre-order depth-first result.
    std::vector<std::pair<const GNX_ATOM_NETLIST*, std::size_t>> stack{{this, 0}};
    while (!stack.empty()) {
        auto& [netlist, index] = stack.back();
        if (index == netlist->m_nodes.size()) {
            stack.pop_back();
            continue;
        }
        // index is advanced before emplace_back, because emplace_back may reallocate the stack and
        // invalidate the netlist and index references.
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
    std::string file_text;
    bool present = false;
    if (!read_text(atoms_path, k_max_atoms_bytes, present, file_text, error)) return nullptr;
    if (!present) {
        error = atoms_path + ": the file cannot be opened";
        return nullptr;
    }
    std::istringstream in(file_text);
    // The error prefix follows this pointer, which is moved to contents_path once the second file
    // is being read.
    const std::string* bad_file = &atoms_path;
    auto bad = [&](int line, const std::string& reason) {
        error = *bad_file + ", line " + std::to_string(line) + ": " + reason;
        return nullptr;
    };
    std::uint64_t total_words = 0;
    // Stack of netlists still open. The top one takes new atoms, each blackbox line pushes its
    // child, and each "end" pops it.
    std::vector<GNX_ATOM_NETLIST*> open{top.get()};
    // Names must be unique across the whole tree, not just within one netlist, because the
    // contents file finds atoms by name alone.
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
        // Fields are key=value words, and a repeated key overwrites the earlier value. A logic
        // atom's fields are checked but not stored.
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
            // Depth is counted in words regardless of width, so 2^26 one-bit words hit the cap as
            // surely as 2^26 64-bit words.
            total_words += depth;
            if (total_words > k_max_total_words)
                return bad(line, "the memories hold more than " + std::to_string(k_max_total_words) +
                                     " words together");
            atom->set_memory(file, static_cast<unsigned>(width), static_cast<std::uint32_t>(depth));
            atom->set_mif_usage(static_cast<int>(usage));
        }
    }
    if (open.size() != 1) return bad(line, "a black box is not closed by \"end\"");

    if (!read_text(contents_path, k_max_contents_bytes, present, file_text, error)) return nullptr;
    // With no contents file, the netlist is returned with the zero words set_memory gave it.
    if (!present) return top;
    std::istringstream contents(file_text);
    bad_file = &contents_path;
    std::unordered_map<std::string, GNX_ATOM*> memories;
    const std::vector<GNX_ATOM*> memory_list = top->memory_atoms();
    for (GNX_ATOM* m : memory_list) memories.emplace(m->get_name(), m);
    // A whole file, as a commit writes it, has a complete line for every
    // memory: a file cut short (or missing a line) would leave zeros that no
    // one wrote, so it is refused.
    std::unordered_set<const GNX_ATOM*> read;
    line = 0;
    while (std::getline(contents, text)) {
        ++line;
        // getline sets eof only when it stops at the end of the text without a newline, so a last
        // line with no '\n' counts as cut short.
        const bool line_ended = !contents.eof();
        std::istringstream words(text);
        std::string name;
        if (!(words >> name) || name[0] == '#') continue;
        const auto found = memories.find(name);
        if (found == memories.end()) continue;  // an atom the netlist no longer has
        GNX_ATOM* atom = found->second;
        std::vector<std::uint64_t> words_read;
        for (std::string word; words >> word;) {
            std::uint64_t value = 0;
            // Checked before parsing, so a line with one word too many is reported as too many
            // even when that word is also malformed.
            if (words_read.size() >= atom->get_depth())
                return bad(line, "more words than the " + std::to_string(atom->get_depth()) + " of " + name);
            if (!parse_word(word, atom->get_width(), value))
                return bad(line, "bad word of " + name + ": not a hexadecimal word of at most " +
                                     std::to_string(atom->get_width()) + " bits");
            words_read.push_back(value);
        }
        if (!line_ended) return bad(line, "the line of " + name + " is cut short: the file ends inside it");
        if (words_read.size() < atom->get_depth())
            return bad(line, "the line of " + name + " is cut short: it holds " + std::to_string(words_read.size()) +
                                 " of its " + std::to_string(atom->get_depth()) + " words");
        // A second line for the same atom overwrites the first, and the set below still counts the
        // atom once.
        atom->set_contents(std::move(words_read));
        read.insert(atom);
    }
    for (const GNX_ATOM* atom : memory_list)
        if (!read.count(atom)) return bad(line + 1, "the file has no line for " + atom->get_name());
    return top;
}

bool GNX_ATOM_NETLIST::write_contents(FIO_ATOMIC_FILE& out) const
{
    // The header starts with '#', so the reader skips it as a comment.
    out.write("# <memory atom> <words in hex>\n");
    std::string line;
    for (const GNX_ATOM* atom : memory_atoms()) {
        line = atom->get_name();
        // Rounds the width up to whole hex digits. Width 10 gives 3 digits, so the word 5 is
        // written as " 005".
        const unsigned digits = (atom->get_width() + 3) / 4;
        for (std::uint64_t word : atom->get_contents()) {
            // Big enough for a space, 16 hex digits and the terminating NUL.
            char buffer[24];
            std::snprintf(buffer, sizeof buffer, " %0*llx", static_cast<int>(digits),
                          static_cast<unsigned long long>(word));
            line += buffer;
        }
        line += '\n';
        out.write(line);
    }
    return out.write("");
}

bool GNX_ATOM_NETLIST::write_contents(const std::string& contents_path) const
{
    FIO_ATOMIC_FILE out;
    std::string why;
    if (!out.create(contents_path, why)) return false;
    write_contents(out);
    // Because of short-circuiting, publish runs only when finish succeeded.
    return out.finish(why) && out.publish(why);
}
