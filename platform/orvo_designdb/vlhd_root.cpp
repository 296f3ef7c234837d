/*
 * Loads a project's compiled design from its db/latest snapshot into one process-wide root, and
 * commits changed files back to that snapshot. VLHD_ROOT holds the facade, the one unnamed design
 * built from it, and the project lock. Loading goes through the design's utils: they find the
 * snapshot, check the project and revision files, take the lock, complete or clean up a pending
 * commit, then read chip.txt, options.txt, compile_status, sources.txt and atoms.txt before moving
 * the results into the design. commit_design needs a successful load and a current snapshot; it
 * writes sources.txt and memory_contents.txt through VLHD_COMMIT, then appends the post-fit
 * records to postfit.log.
 */
#include "orvo_designdb/vlhd_root.h"

#include "orvo_designdb/vlhd_commit.h"

#include <orvo_common/gen_util.h>

#include <orvo_atomnet/gnx_atom_netlist.h>
#include <orvo_chipentry/gnx_chip_db_entry.h>
#include <orvo_devmanager/dmgr_utility.h>
#include <orvo_files/fio_safe_file.h>
#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_hierarchy/hdb_source_file.h>
#include <orvo_messages/msg_post.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <vector>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// The option number that options.txt must set; load_design fails without it.
constexpr long k_family_option = 381;
// Database files are read whole; none of those read here is anywhere near this.
constexpr std::uintmax_t k_max_database_file_bytes = 1 << 26;
// How long acquiring the project lock waits, in milliseconds; set_lock_wait_ms changes it and
// reset_for_tests restores this default.
constexpr long k_default_lock_wait_ms = 30000;
long s_lock_wait_ms = k_default_lock_wait_ms;

// The database reports its own load failures (it has no numbered messages).
bool report_load_failure(const std::string& what)
{
    MSG_E msg(nullptr);
    msg.fill_args_list("Can't load the compiled design: %1!s!", MSG_ARGS{MSG_ARG(what)});
    msg.post();
    // Returns false so a caller can fail with `return report_load_failure(...)`.
    return false;
}

VLHD_ROOT& the_root()
{
    // A function-local static, built on first use and shared by every VLHD_ROOT::get.
    static VLHD_ROOT root;
    return root;
}

// Reads sources.txt's text into the namespace's source-file table; false with `error` on a malformed line.
bool read_sources(const std::string& text, const fs::path& file, const fs::path& project_dir, HDB_NAMESPACE* ns,
                  std::string& error)
{
    std::istringstream in(text);
    HDB_SOURCE_FILE_TABLE* table = hdb_get_source_file_table(ns);
    // Counts every line, including blank and comment lines, so the number in an error matches the
    // file.
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        const std::string t = gen_trim(line);
        if (t.empty() || t[0] == '#') continue;
        std::vector<std::string> fields;
        // With tabs, every field is kept, empty ones included. Without tabs, the line splits at
        // its first space into exactly two fields, so "3 my file.v" gives type 3 and name "my
        // file.v", with no stamp or md5.
        if (t.find('\t') != std::string::npos) {
            std::size_t start = 0;
            for (std::size_t tab; (tab = t.find('\t', start)) != std::string::npos; start = tab + 1)
                fields.push_back(t.substr(start, tab - start));
            fields.push_back(t.substr(start));
        } else {
            const auto blank = t.find_first_of(" ");
            fields.push_back(t.substr(0, blank));
            fields.push_back(blank == std::string::npos ? "" : gen_trim(t.substr(blank)));
        }
        char* end = nullptr;
        const long type = std::strtol(fields[0].c_str(), &end, 10);
        long long stamp = 0;
        // The type must be a whole number from 1 to 999, the name must not be empty, and there may
        // be at most four fields.
        bool ok = !fields[0].empty() && !*end && type > 0 && type < 1000 && fields.size() >= 2 &&
                  !fields[1].empty() && fields.size() <= 4;
        // An empty or missing stamp stays 0; `end` is reused to check that the stamp field holds
        // nothing else.
        if (ok && fields.size() >= 3 && !fields[2].empty()) {
            stamp = std::strtoll(fields[2].c_str(), &end, 10);
            ok = !*end;
        }
        if (!ok) {
            error = file.string() + ", line " + std::to_string(number) + ": malformed source file line";
            return false;
        }
        // A relative name is resolved against the project folder and normalized, while the name as
        // written is kept so write_sources can write it back unchanged.
        fs::path path(fields[1]);
        if (path.is_relative()) path = project_dir / path;
        auto record = std::make_unique<HDB_SOURCE_FILE>(static_cast<int>(type), fields[1],
                                                        path.lexically_normal().string());
        record->m_time_stamp = stamp;
        // A fourth field, even an empty one from a trailing tab, is taken as the md5 digest.
        if (fields.size() == 4) record->set_md5_digest(fields[3]);
        table->add(std::move(record));
    }
    return true;
}

bool write_sources(FIO_ATOMIC_FILE& out, const HDB_SOURCE_FILE_TABLE& table)
{
    // Every line after this header has all four tab-separated fields, which read_sources reads
    // back.
    out.write("# <type>\t<name as written>\t<time stamp>\t<md5>\n");
    for (auto it = table.begin_source_file(); it != table.end_source_file(); ++it)
        if (const HDB_SOURCE_FILE* sf = *it)
            out.write(std::to_string(sf->get_type()) + '\t' + sf->get_unmodified_filename() + '\t' +
                      std::to_string(sf->m_time_stamp) + '\t' + sf->get_md5_digest() + '\n');
    // The return value comes from one last empty write, not from the writes above.
    return out.write("");
}

// A database file's text: "" when it is absent; false with `error` naming the
// file and the reason when it is there but cannot be read.
bool read_database_file(const fs::path& file, std::string& text, std::string& error, bool* present = nullptr)
{
    std::string why;
    const FIO_READ_STATUS status = fio_read_file(file.string(), k_max_database_file_bytes, text, why);
    // `present` is true only when the file was read; an absent file still returns true, with an
    // empty text.
    if (present) *present = status == FIO_READ_STATUS::OK;
    if (status != FIO_READ_STATUS::FAILED) return true;
    error = "can't read " + file.string() + ": " + why;
    return false;
}

// The first of the folders a run writes in below the project folder that is a
// link (dangling or not), in `link`; "" when none is. False with the reason
// naming the folder when it can't be told.
bool find_linked_project_folder(const fs::path& project, std::string& link, std::string& why)
{
    link.clear();
    // The folders are checked in this order, and the first link found stops the search.
    for (const char* folder : {"db/latest", "db/import", "export"}) {
        const std::string path = (project / folder).string();
        FIO_FILE_STATUS status;
        // Read without following links, so a link shows up as a link even when it dangles.
        if (!fio_file_status(path, false, status, why)) {
            why = "can't read " + path + ": " + why;
            return false;
        }
        if (status.kind == FIO_FILE_KIND::LINK) {
            link = path;
            return true;
        }
    }
    return true;
}

// Whether a regular file is at `path` (following a link); false with `error`
// naming the file when it can't be told.
bool is_regular_file_at(const fs::path& path, bool& regular, std::string& error)
{
    FIO_FILE_STATUS status;
    std::string why;
    // Follows links, so a link to a regular file counts as one.
    if (!fio_file_status(path.string(), true, status, why)) {
        error = "can't read " + path.string() + ": " + why;
        return false;
    }
    regular = status.kind == FIO_FILE_KIND::REGULAR;
    return true;
}

}  // namespace

const int VLHD_PARTITION::s_unspecified = 0;

VLHD_PARTITION::VLHD_PARTITION() = default;
VLHD_PARTITION::~VLHD_PARTITION() = default;

VLHD_PARTITION_STATE* VLHD_PARTITION::get_state(int kind)
{
    // Only the unspecified kind has a state; any other kind gives nullptr.
    return kind == s_unspecified ? &m_state : nullptr;
}

void VLHD_PARTITION::set_netlist(std::unique_ptr<GNX_ATOM_NETLIST> netlist)
{
    m_netlist = std::move(netlist);
}

HDB_NAMESPACE* VLHD_COMPILED_STATE::get_namespace() const
{
    return m_design->get_compiled_namespace();
}

GNX_CHIP_DB_ENTRY* VLHD_COMPILED_STATE::get_chip_entry() const
{
    return m_design->get_chip_entry();
}

VLHD_SNAPSHOT* VLHD_DATABASE_UTILS::get_latest_snapshot()
{
    // Once found, the snapshot stays: the run holds the project's lock.
    if (m_latest) return m_latest.get();
    // A failure to read the folder is kept for load_design to report. A folder that is absent or
    // is not a directory leaves no error and gives nullptr.
    m_latest_error.clear();
    const fs::path dir = fs::path(m_design->get_project_directory()) / "db" / "latest";
    FIO_FILE_STATUS status;
    std::string why;
    if (!fio_file_status(dir.string(), true, status, why)) {
        m_latest_error = "can't read " + dir.string() + ": " + why;
        return nullptr;
    }
    if (status.kind != FIO_FILE_KIND::DIRECTORY) return nullptr;
    m_latest = std::make_unique<VLHD_SNAPSHOT>(dir.string());
    return m_latest.get();
}

bool VLHD_DATABASE_UTILS::load_design(VLHD_SNAPSHOT* snapshot, int /*load_type*/, const VLHD_LOAD_SETTINGS& /*settings*/)
{
    // The database of a folder belongs to its project and revisions: a project or
    // revision that does not exist there has no compiled design.
    const fs::path project_dir(m_design->get_project_directory());
    const std::string& project = m_design->m_project_name;
    std::string error;
    bool regular = false;
    if (!project.empty()) {
        const fs::path project_file = project_dir / (project + ".vpf");
        // An empty project name skips the project file check; the revision file is always checked.
        if (!is_regular_file_at(project_file, regular, error)) return report_load_failure(error);
        if (!regular) return report_load_failure("project " + project_file.string() + " does not exist");
    }
    if (!is_regular_file_at(project_dir / (m_design->get_revision() + ".vsf"), regular, error))
        return report_load_failure(error);
    if (!regular)
        return report_load_failure("revision " + m_design->get_revision() + " does not exist in " +
                                   project_dir.string());
    // Without a snapshot, the reason is the remembered read failure if there is one, and otherwise
    // that there is no database.
    if (!snapshot && !m_latest_error.empty()) return report_load_failure(m_latest_error);
    if (!snapshot)
        return report_load_failure("no database in " +
                                   (fs::path(m_design->get_project_directory()) / "db" / "latest").string());
    // The lock is taken before recovery and before any file is read, because recover and commit
    // rely on holding the lock. lock_project posts its own error.
    if (!VLHD_ROOT::get()->lock_project(project_dir.string())) return false;
    const fs::path dir(snapshot->get_directory());
    // A commit a killed run left behind is completed (or its leftovers removed) first.
    if (!VLHD_COMMIT::recover(dir.string(), error)) return report_load_failure(error);

    std::string text;
    bool present = false;
    if (!read_database_file(dir / "chip.txt", text, error, &present)) return report_load_failure(error);
    // Unlike the other files, chip.txt must be present.
    if (!present) return report_load_failure("can't read " + (dir / "chip.txt").string());
    auto chip_entry = std::make_unique<GNX_CHIP_DB_ENTRY>();
    chip_entry->read_from_text(text);
    // The file counts as damaged only when both the part and the family are unknown.
    if (chip_entry->get_part_enum() == DEV_PART_INVALID && chip_entry->get_user_family_enum() == DEV_FAMILY_INVALID)
        return report_load_failure("damaged database: " + (dir / "chip.txt").string() +
                                   " names neither a known device nor a family");

    auto ns = std::make_unique<HDB_NAMESPACE>(m_design->get_revision());
    if (!read_database_file(dir / "options.txt", text, error)) return report_load_failure(error);
    std::istringstream options(text);
    std::string line;
    bool has_family = false;
    // Lines with no "=", or whose number is not from 1 to 100000, are skipped without an error. A
    // repeated number is set again.
    while (std::getline(options, line)) {
        const std::string t = gen_trim(line);
        const auto eq = t.find('=');
        if (t.empty() || t[0] == '#' || eq == std::string::npos) continue;
        const std::string number = gen_trim(t.substr(0, eq));
        char* end = nullptr;
        const long variable = std::strtol(number.c_str(), &end, 10);
        if (number.empty() || *end || variable <= 0 || variable > 100000) continue;
        ns->set_string_option(static_cast<std::int32_t>(variable), gen_trim(t.substr(eq + 1)));
        has_family = has_family || variable == k_family_option;
    }
    // Every compiled revision records its family.
    if (!has_family)
        return report_load_failure("damaged database: " + (dir / "options.txt").string() + " has no family (option " +
                                   std::to_string(k_family_option) + ")");
    if (!read_database_file(dir / "compile_status", text, error)) return report_load_failure(error);
    int status = 0;
    std::istringstream status_file(text);
    // When the file is absent or does not start with a number, the design's earlier compile status
    // is kept and given to the namespace.
    if (status_file >> status) m_design->m_compile_status = status;
    ns->set_compile_status(m_design->m_compile_status);

    // An absent sources.txt reads as empty text, which gives an empty source-file table.
    if (!read_database_file(dir / "sources.txt", text, error) ||
        !read_sources(text, dir / "sources.txt", m_design->get_project_directory(), ns.get(), error))
        return report_load_failure(error);
    auto partition = std::make_unique<VLHD_PARTITION>();
    partition->get_state(VLHD_PARTITION::s_unspecified)->set_has_hdb(true);
    // A snapshot without atoms.txt has an empty netlist; one that can't tell has none.
    FIO_FILE_STATUS atoms;
    std::string why;
    if (!fio_file_status((dir / "atoms.txt").string(), false, atoms, why))
        return report_load_failure("can't read " + (dir / "atoms.txt").string() + ": " + why);
    // Anything at atoms.txt other than nothing, a non-regular entry included, goes to
    // read_from_files together with memory_contents.txt.
    auto netlist = atoms.kind != FIO_FILE_KIND::ABSENT
                       ? GNX_ATOM_NETLIST::read_from_files((dir / "atoms.txt").string(),
                                                           (dir / "memory_contents.txt").string(), ns.get(), error)
                       : std::make_unique<GNX_ATOM_NETLIST>(ns.get());
    if (!netlist) return report_load_failure(error);
    chip_entry->set_atom_netlist(netlist.get());
    partition->set_netlist(std::move(netlist));
    // The device comes from the part unless the part is invalid or generic; otherwise a typical
    // device of the family is created.
    if (chip_entry->get_part_enum() != DEV_PART_INVALID && chip_entry->get_part_enum() != DEV_PART_GENERIC)
        DMGR_UTILITY::create_device(chip_entry->get_part_enum());
    else
        DMGR_UTILITY::create_typical_device(chip_entry->get_user_family_enum());

    // The namespace, chip entry and partition move into the design only after every file has been
    // read, so a failed load leaves these three as they were.
    m_design->m_namespace = std::move(ns);
    m_design->m_chip_entry = std::move(chip_entry);
    m_design->m_top_partition = std::move(partition);
    m_design->m_loaded = true;
    m_current = snapshot;
    return true;
}

bool VLHD_DATABASE_UTILS::set_current_snapshot(VLHD_SNAPSHOT* snapshot, bool /*flag_a*/, bool /*flag_b*/)
{
    // The two flags are ignored; only a null snapshot is refused.
    if (!snapshot) return false;
    m_current = snapshot;
    return true;
}

bool VLHD_DATABASE_UTILS::commit_design(bool /*flag*/)
{
    // Both a load and a current snapshot are needed, since the files are written into the current
    // snapshot's folder.
    if (!m_design->m_loaded || !m_current) return false;
    std::vector<VLHD_COMMIT::FILE> files;
    // Each file is added only when its source exists. With neither, the list is empty and
    // VLHD_COMMIT::commit still runs.
    if (const HDB_NAMESPACE* ns = m_design->get_compiled_namespace())
        if (const HDB_SOURCE_FILE_TABLE* table = ns->get_source_file_table())
            files.push_back({"sources.txt", [table](FIO_ATOMIC_FILE& out) { return write_sources(out, *table); }});
    if (const GNX_ATOM_NETLIST* netlist = m_design->m_top_partition->get_netlist())
        files.push_back(
            {"memory_contents.txt", [netlist](FIO_ATOMIC_FILE& out) { return netlist->write_contents(out); }});
    if (!VLHD_COMMIT::commit(m_current->get_directory(), files)) return false;
    // Counted whenever commit returns true, which includes a commit that finished with a warning.
    ++m_design->m_commit_count;
    // The post-fit updates of the design are logged once they are on disk.
    if (GNX_CHIP_DB_ENTRY* chip = m_design->m_chip_entry.get(); chip && !chip->get_post_fit_records().empty()) {
        std::string lines;
        for (const std::string& line : chip->get_post_fit_records()) lines += line + "\n";
        // The records are cleared before the append, so a failed append posts a warning and the
        // records are not kept.
        chip->clear_post_fit_records();
        VLHD_COMMIT::append_after_commit(m_current->get_directory(), "postfit.log", lines);
    }
    return true;
}

VLHD_DESIGN::VLHD_DESIGN(std::string project_directory, std::string revision, std::string project_name)
    : m_project_directory(std::move(project_directory)), m_revision(std::move(revision)),
      m_project_name(std::move(project_name)), m_utils(this)
{
}

VLHD_DESIGN::~VLHD_DESIGN() = default;

VLHD_ROOT* VLHD_ROOT::get()
{
    return &the_root();
}

bool VLHD_ROOT::set_facade(VLHD_FACADE_INTERFACE* facade)
{
    if (!facade || facade->get_project_directory_fullpath().empty()) return false;
    // A different facade drops the current design, so the next open_design builds it from the new
    // facade; the same facade keeps it.
    if (m_facade != facade) m_design.reset();
    m_facade = facade;
    return true;
}

VLHD_DESIGN* VLHD_ROOT::open_design(const std::string& name)
{
    // Only the empty name is supported. The design is built once per facade and then returned
    // again.
    if (!m_facade || !name.empty()) return nullptr;
    if (!m_design)
        m_design = std::make_unique<VLHD_DESIGN>(m_facade->get_project_directory_fullpath(),
                                                 m_facade->get_revision_name(), m_facade->get_project_name());
    return m_design.get();
}

bool VLHD_ROOT::has_design(const std::string& name) const
{
    const VLHD_DESIGN* design = get_design(name);
    return design && design->is_loaded();
}

VLHD_DESIGN* VLHD_ROOT::get_design(const std::string& name) const
{
    return name.empty() ? m_design.get() : nullptr;
}

bool VLHD_ROOT::lock_project(const std::string& project_directory)
{
    const auto refuse = [&project_directory](const std::string& why) {
        MSG_E msg(nullptr);
        msg.fill_args_list("Can't open the project in %1!s!: %2!s!", MSG_ARGS{MSG_ARG(project_directory), MSG_ARG(why)});
        msg.post();
        return false;
    };
    FIO_FILE_STATUS status;
    std::string why;
    // Follows links, so a linked project folder counts as a directory.
    if (!fio_file_status(project_directory, true, status, why))
        return refuse("can't read " + project_directory + ": " + why);
    // Nothing to keep whole where there is no project folder; the load says what is missing.
    if (status.kind != FIO_FILE_KIND::DIRECTORY) return true;
    std::error_code ec;
    // Canonical, so different spellings of the same project give the same lock path.
    const fs::path project = fs::weakly_canonical(fs::path(project_directory), ec);
    if (ec) return refuse("can't read " + project_directory + ": " + ec.message());
    const fs::path db = project / "db";
    const std::string lock_file = (db / "project.lock").string();
    // Already holding this lock counts as success, so a second load in the same run does not wait
    // for its own lock.
    if (m_lock.is_held() && m_lock.path() == lock_file) return true;
    if (!fio_file_status(db.string(), false, status, why)) return refuse("can't read " + db.string() + ": " + why);
    // A linked db is refused: `why` is set here and the refusal happens at the end.
    if (status.kind == FIO_FILE_KIND::LINK) {
        why = db.string() + " is a link";
    } else {
        std::string link;
        if (!find_linked_project_folder(project, link, why)) return refuse(why);
        // The lock holds the project's own folders only: a run would commit, import or export elsewhere.
        if (!link.empty()) return refuse("its folder " + link + " is a link");
        // A db that is there already is the one looked at above; the lock's open says if it is no folder.
        if (::mkdir(db.c_str(), 0777) != 0 && errno != EEXIST) {
            why = std::strerror(errno);
        } else if (m_lock.acquire(lock_file, s_lock_wait_ms, why)) {
            return true;
        }
    }
    // Reached when db is a link, when db can't be created, or when the lock can't be acquired
    // within s_lock_wait_ms.
    return refuse("its lock " + lock_file + " can't be taken: " + why);
}

void VLHD_ROOT::unlock_project()
{
    m_lock.release();
}

void VLHD_ROOT::set_lock_wait_ms(long wait_ms)
{
    s_lock_wait_ms = wait_ms;
}

void VLHD_ROOT::reset_for_tests()
{
    // Releases the lock, restores the wait, and drops the design and facade, so the next test
    // starts from a fresh root.
    the_root().m_lock.release();
    s_lock_wait_ms = k_default_lock_wait_ms;
    the_root().m_design.reset();
    the_root().m_facade = nullptr;
}
