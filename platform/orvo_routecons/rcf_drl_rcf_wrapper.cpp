/*
 * Collects a netlist's atoms as "name kind" lines and writes them to a routing constraints file,
 * under a device header and followed by "end". Calls go init, collect, write, finish: collect
 * needs init's chip entry, write needs a successful collect, and finish needs the path write
 * recorded. One function-local STATE, shared by all wrappers, logs the calls in order. It also
 * holds switches that make the factory, collect, write or finish fail, and counts factory-made
 * writers not yet deleted.
 */
#include "orvo_routecons/rcf_drl_rcf_wrapper.h"

#include <orvo_assignments/acf_manager.h>
#include <orvo_atomnet/gnx_atom_netlist.h>
#include <orvo_chipentry/gnx_chip_db_entry.h>
#include <orvo_messages/msg_post.h>

#include <filesystem>

namespace {

struct STATE
{
    std::vector<std::string> calls;
    bool fail_factory = false;
    bool fail_collect = false;
    bool fail_write = false;
    bool fail_finish = false;
    int live = 0;
};

STATE& state()
{
    static STATE s;
    return s;
}

// The writer's file warnings have no numbers: they are posted as they are.
void warn(const char* format, const std::string& path, const std::string& why)
{
    MSG_W msg(nullptr);
    msg.fill_args_list(format, MSG_ARGS{MSG_ARG(path), MSG_ARG(why)});
    msg.post();
}

bool cannot_write(const std::string& path, const std::string& why)
{
    warn("Can't write the routing constraints file %1!s!: %2!s!", path, why);
    return false;
}

const char* kind_name(GNX_ATOM_KIND kind)
{
    switch (kind) {
    case GNX_ATOM_KIND_RAM: return "ram";
    case GNX_ATOM_KIND_ROM: return "rom";
    case GNX_ATOM_KIND_BLACKBOX: return "blackbox";
    default: return "logic";
    }
}

}  // namespace

std::string RCF_DRL_RCF_WRAPPER::get_default_file_name() const
{
    ACF_MANAGER* acf = ACF_MANAGER::get_acf_manager();
    if (!acf || !acf->is_project_open() || acf->get_settings_path().empty()) return "";
    std::filesystem::path path(acf->get_settings_path());
    // Uses the settings path with its extension swapped, so "proj/top.settings" gives
    // "proj/top.rcf".
    path.replace_extension(".rcf");
    return path.string();
}

bool RCF_DRL_RCF_WRAPPER::init(GNX_CHIP_DB_ENTRY* chip_entry, int /*reserved*/)
{
    state().calls.push_back("init");
    m_chip_entry = chip_entry;
    return chip_entry != nullptr;
}

bool RCF_DRL_RCF_WRAPPER::collect(const GNX_ATOM_NETLIST* netlist, int mode, int level)
{
    state().calls.push_back("collect " + std::to_string(mode) + " " + std::to_string(level));
    m_lines.clear();
    // Cleared first so a failed collect leaves write nothing to use.
    m_collected = false;
    if (state().fail_collect || !netlist || !m_chip_entry) return false;
    // Depth-first walk with a stack of (netlist, next node index). A blackbox is listed, then its
    // child netlist's nodes, then the rest of its parent: top nodes A, blackbox B holding C, and D
    // give A, B, C, D.
    std::vector<std::pair<const GNX_ATOM_NETLIST*, std::size_t>> stack{{netlist, 0}};
    while (!stack.empty()) {
        auto& [current, index] = stack.back();
        if (index == current->nodes(1).size()) {
            stack.pop_back();
            continue;
        }
        // The index is advanced before a child is pushed, because emplace_back may reallocate the
        // stack and move the entry that current and index refer to.
        const GNX_ATOM* node = current->nodes(1)[index++];
        if (!node) continue;
        m_lines.push_back(node->get_name() + " " + kind_name(node->get_kind()));
        if (node->get_kind() == GNX_ATOM_KIND_BLACKBOX)
            stack.emplace_back(static_cast<const GNX_ATOM_BLACKBOX*>(node)->get_child_netlist(), 0);
    }
    m_collected = true;
    return true;
}

bool RCF_DRL_RCF_WRAPPER::write_all_routing_constraints_to_file(const std::string& path, bool /*append*/,
                                                                int /*reserved*/, const GNX_ATOM_NETLIST* /*netlist*/,
                                                                bool /*with_comments*/)
{
    state().calls.push_back("write " + path);
    // Cleared before any check, so a failed write leaves no recorded path for finish to match.
    m_written_path.clear();
    m_file.discard();
    if (state().fail_write || !m_collected) return false;
    std::string why;
    if (!m_file.create(path, why)) return cannot_write(path, why);
    m_file.write("# Routing constraints of device " + std::string(m_chip_entry->get_device_name()) + "\n");
    for (const auto& line : m_lines) m_file.write(line + "\n");
    m_written_path = path;
    return true;
}

bool RCF_DRL_RCF_WRAPPER::finish(bool /*close_file*/, const std::string& path)
{
    state().calls.push_back("finish " + path);
    // Any other path discards the file and fails.
    if (state().fail_finish || path != m_written_path) {
        m_file.discard();
        return false;
    }
    m_written_path.clear();
    m_file.write("end\n");
    std::string why;
    const FIO_PUBLISHED published = m_file.finish_and_publish(why);
    // NO fails with a warning, while UNSYNCED only warns and still succeeds.
    if (published == FIO_PUBLISHED::NO) return cannot_write(path, why);
    if (published == FIO_PUBLISHED::UNSYNCED)
        warn("The routing constraints file %1!s! was written, but its folder can't be flushed to disk: %2!s!", path,
             why);
    return true;
}

RCF_DRL_RCF_WRAPPER* rcf_drl_rcf_wrapper_factory()
{
    if (state().fail_factory) return nullptr;
    // Only writers made here are counted, and the factory's call isn't logged.
    ++state().live;
    return new RCF_DRL_RCF_WRAPPER();
}

void rcf_drl_rcf_wrapper_delete(RCF_DRL_RCF_WRAPPER* writer)
{
    // A null writer is neither logged nor counted.
    if (!writer) return;
    state().calls.push_back("delete");
    --state().live;
    delete writer;
}

const std::vector<std::string>& rcf_get_calls()
{
    return state().calls;
}

void rcf_set_fail_for_tests(bool factory, bool collect, bool write, bool finish)
{
    state().fail_factory = factory;
    state().fail_collect = collect;
    state().fail_write = write;
    state().fail_finish = finish;
}

int rcf_get_live_writers()
{
    return state().live;
}

void rcf_reset_for_tests()
{
    // Replaces the whole state: the log is emptied, every failure switch is off and the live count
    // is back to 0.
    state() = STATE();
}
