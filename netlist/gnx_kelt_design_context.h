#pragma once
// GNX_KELT_DESIGN_CONTEXT: what the library keeps of a design between calls,
// outside the design's own objects, and when it forgets it.
//
// Several operations keep state across the atoms and netlists of one design:
// the logical RAM names that the memory processing shares between the
// netlists of a design, the flat namespace that memory-file records go to,
// the hard-IP records that model loads create, and flags that an operation
// computes once per design. All of it lives here, never in statics of the
// operations, so that a process that works on one design after another (or
// on two at once) never hands one design what another left behind.
//
// The rules:
// - Nothing here points into a namespace it may outlive. A logical name is
//   kept as its own copy of the text, the serial of its namespace's root
//   (unique for the process, never reused) and the name's id; a lookup only
//   considers the entries of the namespace it is asked about and finds the
//   name again there.
// - A namespace that is destroyed is forgotten at once: the context listens
//   to the hierarchy (hdb_add_namespace_listener) and drops the entries of
//   that namespace, the flat namespace when it is that one, and, when it is
//   the namespace of the current design, the design's flags and hard-IP
//   records.
// - The program says when a design begins (begin_design, before it is loaded)
//   and ends (end_design, before another is loaded and at exit); ending
//   forgets everything design-scoped, hard-IP records included. The atoms that
//   point at hard-IP records must be gone by then.
// - The test reset (sw_reset_for_tests, sw_apply_switches) empties it.
//
// Not for threads: the operations that use it run on one thread (the memory
// processing refuses to run during parallel synthesis).

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

class HDB_INSTANCE_NAME;
class HDB_NAMESPACE;

// A logical RAM name and the instance name that stands for it, by the
// serial of its namespace's root and its id (both 0 when it has none).
struct LOGICAL_NAME_PAIR
{
    std::string name;
    std::uint64_t root_serial = 0;
    std::uint32_t iname_id = 0;
};

// Logical RAM names in insertion order.
class LOGICAL_NAME_LIST
{
public:
    using const_iterator = std::vector<LOGICAL_NAME_PAIR>::const_iterator;

    // Appends `text` for `iname` (may be null); a given instance name is
    // marked to be kept (HDB_INSTANCE_NAME_FLAG_KEEP) with a debug line.
    void push_back(const std::string& text, HDB_INSTANCE_NAME* iname);
    // Drops the entries of the namespace whose root has `root_serial`.
    void forget_namespace(std::uint64_t root_serial);

    const_iterator begin() const { return m_pairs.begin(); }
    const_iterator end() const { return m_pairs.end(); }
    std::size_t size() const { return m_pairs.size(); }
    bool empty() const { return m_pairs.empty(); }
    void clear() { m_pairs.clear(); }

private:
    std::vector<LOGICAL_NAME_PAIR> m_pairs;
};

// The instance name of the last entry of `list` in `name_space` whose text
// equals `text` exactly; null when none (also for a null namespace).
HDB_INSTANCE_NAME* gnx_kelt_find_logical_name_instance(const std::string& text, const LOGICAL_NAME_LIST& list,
                                                       const HDB_NAMESPACE* name_space);

// The logical-name lists of the context; a later list adds its enumerator.
enum class GNX_KELT_LOGICAL_NAMES
{
    LUTRAM,
    RAM_BLOCK,
    DVN_RAM,
    OBRUM_LUTRAM,
    JVW_LUTRAM,
    COUNT
};

class GNX_KELT_DESIGN_CONTEXT
{
public:
    // The process's context; made on first use and never destroyed, so the
    // program's exit handlers and the hierarchy's last deletions may still
    // reach it.
    static GNX_KELT_DESIGN_CONTEXT& get();

    GNX_KELT_DESIGN_CONTEXT(const GNX_KELT_DESIGN_CONTEXT&) = delete;
    GNX_KELT_DESIGN_CONTEXT& operator=(const GNX_KELT_DESIGN_CONTEXT&) = delete;

    LOGICAL_NAME_LIST& logical_names(GNX_KELT_LOGICAL_NAMES which);

    // The namespace memory-file records go to; null until set. A null
    // argument keeps the current one.
    HDB_NAMESPACE* get_flat_namespace() const { return m_flat_namespace; }
    void set_flat_namespace(HDB_NAMESPACE* flat_namespace);

    // Values an operation computes once per design, by a name of its choice.
    std::optional<int> find_design_flag(const std::string& key) const;
    void set_design_flag(const std::string& key, int value);

    // The program's calls: a design begins (ends the current one first), its
    // namespace is known (after its load), it ends.
    void begin_design();
    void attach_design_namespace(const HDB_NAMESPACE* name_space);
    void end_design();
    // The tag the current design's hard-IP records carry; 0 outside a design.
    std::uint64_t get_design_tag() const { return m_design_tag; }

    // Forgets what belongs to the namespace whose root has `root_serial`
    // (the hierarchy's deletion listener calls it).
    void forget_namespace(std::uint64_t root_serial);
    // Ends the current design and forgets everything design-scoped.
    void clear();

private:
    GNX_KELT_DESIGN_CONTEXT();
    ~GNX_KELT_DESIGN_CONTEXT() = default;
    void forget_design_state();

    std::array<LOGICAL_NAME_LIST, std::size_t(GNX_KELT_LOGICAL_NAMES::COUNT)> m_names;
    HDB_NAMESPACE* m_flat_namespace = nullptr;  // not owned
    std::uint64_t m_flat_root_serial = 0;
    std::map<std::string, int> m_design_flags;
    std::uint64_t m_design_tag = 0;          // 0: no design begun
    std::uint64_t m_design_root_serial = 0;  // 0: namespace not known yet
    std::uint64_t m_last_design_tag = 0;
};

// Shorthand for GNX_KELT_DESIGN_CONTEXT::get().
inline GNX_KELT_DESIGN_CONTEXT& gnx_kelt_design_context() { return GNX_KELT_DESIGN_CONTEXT::get(); }
