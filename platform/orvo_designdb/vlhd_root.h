#pragma once
// The design database of compiled projects.
//
// The root takes the facade of a run (the project and revision it works on).
// A design's snapshots live in <project dir>/db/<snapshot>/; "latest" is the
// newest. Loading a snapshot reads:
//   chip.txt      the compiled chip entry (GNX_CHIP_DB_ENTRY::read_from_file); required
//   options.txt   "<variable> = <value>" lines: the compiled revision's numbered
//                 options (381 the family, ...), set on the compiled namespace
//   compile_status  one number: the compile status of the compiled revision (default 0)
//   sources.txt   the revision's source files, one per line: "<type> <name as written>",
//                 or as a commit writes them, "<type>\t<name>\t<time stamp>\t<md5>";
//                 relative names are below the project folder
//   atoms.txt, memory_contents.txt   the top partition's atom netlist (gnx_atom_netlist.h);
//                 without atoms.txt the netlist is empty
// A loaded design makes its device the current device (DMGR_UTILITY).
// Committing a design writes sources.txt (with the time stamps and digests of
// the records) and memory_contents.txt back as one step (vlhd_commit.h), and
// appends one line to db/<snapshot>/commit.log, so a run's commit can be seen
// from outside; the post-fit updates the design received since its last commit
// then go to db/<snapshot>/postfit.log.
//
// One run at a time: loading takes the project's exclusive lock (lock_project),
// held until the run ends. Database files are read only as regular files of a
// bounded size; one that is there but cannot be read, or that lacks what every
// compiled design has (a device or family in chip.txt, the family option in
// options.txt), fails the load naming the file. So does a file or folder of
// which the system can't tell whether it is there: only "absent" is taken for
// absent.

#include <orvo_files/fio_safe_file.h>

#include <memory>
#include <string>
#include <vector>

class GNX_ATOM_NETLIST;
class GNX_CHIP_DB_ENTRY;
class HDB_NAMESPACE;

// What the database needs of a facade.
class VLHD_FACADE_INTERFACE
{
public:
    virtual ~VLHD_FACADE_INTERFACE() = default;
    virtual const std::string& get_project_directory_fullpath() const = 0;
    virtual const std::string& get_revision_name() const = 0;
    // The project's name ("" when the facade names none: the project file is then not checked).
    virtual const std::string& get_project_name() const
    {
        static const std::string none;
        return none;
    }
};

class VLHD_SNAPSHOT
{
public:
    explicit VLHD_SNAPSHOT(std::string directory) : m_directory(std::move(directory)) {}
    const std::string& get_directory() const { return m_directory; }

private:
    std::string m_directory;
};

struct VLHD_LOAD_SETTINGS
{
    bool read_only = false;
};

class VLHD_DESIGN;

// What a partition holds in one of its states.
class VLHD_PARTITION_STATE
{
public:
    bool has_hdb() const { return m_has_hdb; }
    void set_has_hdb(bool has) { m_has_hdb = has; }

private:
    bool m_has_hdb = false;
};

// A partition of a design: its atom netlist and its states.
class VLHD_PARTITION
{
public:
    // The state kind that stands for "whatever state the partition is in".
    static const int s_unspecified;

    // Null for a state kind the partition does not have.
    VLHD_PARTITION_STATE* get_state(int kind);
    // The partition's atom netlist (null when the snapshot has none).
    GNX_ATOM_NETLIST* get_netlist() const { return m_netlist.get(); }
    void set_netlist(std::unique_ptr<GNX_ATOM_NETLIST> netlist);

    VLHD_PARTITION();
    ~VLHD_PARTITION();

private:
    VLHD_PARTITION_STATE m_state;
    std::unique_ptr<GNX_ATOM_NETLIST> m_netlist;
};

// The compiled state of a design: the compiled revision's hierarchy and chip entry.
class VLHD_COMPILED_STATE
{
public:
    explicit VLHD_COMPILED_STATE(VLHD_DESIGN* design) : m_design(design) {}
    HDB_NAMESPACE* get_namespace() const;
    GNX_CHIP_DB_ENTRY* get_chip_entry() const;

private:
    VLHD_DESIGN* m_design;
};

class VLHD_DATABASE_UTILS
{
public:
    explicit VLHD_DATABASE_UTILS(VLHD_DESIGN* design) : m_design(design) {}

    // The newest snapshot (db/latest), or null when the project has no database
    // or it can't be told whether it has one (load_design then says which).
    VLHD_SNAPSHOT* get_latest_snapshot();
    // Loads the snapshot into the design; false (nothing loaded) when its files are missing or unreadable.
    bool load_design(VLHD_SNAPSHOT* snapshot, int load_type, const VLHD_LOAD_SETTINGS& settings);
    bool set_current_snapshot(VLHD_SNAPSHOT* snapshot, bool flag_a, bool flag_b);
    VLHD_SNAPSHOT* get_current_snapshot() const { return m_current; }
    // Writes the loaded design back to its current snapshot (appends to commit.log).
    bool commit_design(bool flag);

private:
    VLHD_DESIGN* m_design;
    std::unique_ptr<VLHD_SNAPSHOT> m_latest;
    std::string m_latest_error;  // why get_latest_snapshot could not tell
    VLHD_SNAPSHOT* m_current = nullptr;
};

class VLHD_DESIGN
{
public:
    VLHD_DESIGN(std::string project_directory, std::string revision, std::string project_name = "");
    ~VLHD_DESIGN();

    VLHD_DATABASE_UTILS* get_database_utils() { return &m_utils; }
    const std::string& get_project_directory() const { return m_project_directory; }
    const std::string& get_revision() const { return m_revision; }

    bool is_loaded() const { return m_loaded; }
    // The compiled state; null until a snapshot is loaded.
    HDB_NAMESPACE* get_compiled_namespace() const { return m_namespace.get(); }
    GNX_CHIP_DB_ENTRY* get_chip_entry() const { return m_chip_entry.get(); }
    int get_compile_status() const { return m_compile_status; }
    int get_commit_count() const { return m_commit_count; }
    VLHD_COMPILED_STATE* get_compiled_state() { return &m_compiled_state; }
    // The top partition; null until a snapshot is loaded.
    VLHD_PARTITION* get_top_partition() const { return m_loaded ? m_top_partition.get() : nullptr; }

private:
    friend class VLHD_DATABASE_UTILS;
    std::string m_project_directory;
    std::string m_revision;
    std::string m_project_name;
    VLHD_DATABASE_UTILS m_utils;
    bool m_loaded = false;
    std::unique_ptr<HDB_NAMESPACE> m_namespace;
    std::unique_ptr<GNX_CHIP_DB_ENTRY> m_chip_entry;
    int m_compile_status = 0;
    int m_commit_count = 0;
    VLHD_COMPILED_STATE m_compiled_state{this};
    std::unique_ptr<VLHD_PARTITION> m_top_partition;
};

class VLHD_ROOT
{
public:
    static VLHD_ROOT* get();

    // Takes the facade of the run (not owned: it lives as long as the run); false for a
    // null facade or one without a project folder.
    bool set_facade(VLHD_FACADE_INTERFACE* facade);
    VLHD_FACADE_INTERFACE* get_facade() const { return m_facade; }

    // The design of the facade's revision ("" names it), made on first request;
    // null without a facade or for another name.
    VLHD_DESIGN* open_design(const std::string& name);
    // The design opened so far, or null.
    VLHD_DESIGN* get_design() const { return m_design.get(); }
    // Whether the design of that name ("" for the facade's) is open and loaded, and the design.
    bool has_design(const std::string& name) const;
    VLHD_DESIGN* get_design(const std::string& name) const;

    // Takes the exclusive lock of the project in that folder (<dir>/db/project.lock)
    // for the rest of the run, or until unlocked; a second run waits up to the
    // lock wait for it. False, with an error naming the project, when the lock
    // cannot be had or it can't be told what the project's folders are.
    // Loading a design takes it; a run that changes the project in other ways
    // takes it before it does.
    bool lock_project(const std::string& project_directory);
    void unlock_project();
    // How long lock_project waits for another run (30 s unless set).
    static void set_lock_wait_ms(long wait_ms);

    static void reset_for_tests();

private:
    FIO_FILE_LOCK m_lock;
    VLHD_FACADE_INTERFACE* m_facade = nullptr;
    std::unique_ptr<VLHD_DESIGN> m_design;
};
