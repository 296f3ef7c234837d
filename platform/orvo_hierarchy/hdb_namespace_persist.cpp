/*
 * Saves a namespace to a hierarchy segment and loads it back in one routine that runs in both
 * directions. Each helper reads when the segment is loading and writes otherwise, through the same
 * field calls in the same order, so a save and a load stay in step. operator<< stores the
 * namespace's name, compile status and options, then every instance name in id order, then the
 * source files. A load rebuilds the names through restore_instance_name, then resolves chained and
 * synthesized-from links in a second pass once every id exists, and rejects synthesized-from
 * cycles.
 */
#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_hierarchy/hdb_source_file.h>
#include <orvo_persist/pdb_segment.h>

#include <limits>

namespace {

// Lower bounds of the stored bytes of one element, for check_count.
constexpr std::size_t MIN_NAME_BYTES = 10;
constexpr std::size_t MIN_OPTION_BYTES = 2;

// A text is stored as a 32-bit length followed by its body. On a save, a text of 2^31-1 bytes or
// more is refused through seg.fail. On a load, field_uint32 fills the length and field_string_body
// reads that many bytes into text.
void field_text(PDB_SEGMENT& seg, const char* field, std::uint32_t tag, std::string& text)
{
    if (!seg.is_loading() && text.size() >= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        seg.fail(std::string("text of ") + field + " too long to store");
    auto length = static_cast<std::uint32_t>(text.size());
    seg.set_field(field, tag);
    seg.field_uint32(&length);
    seg.field_string_body(length, text);
}

// Stores the named options, then the numbered ones, each as a count followed by a group of
// elements. On a load, the stored count replaces the holder's count and drives the loop, and each
// element goes into the holder through its setters.
void field_options(PDB_SEGMENT& seg, HDB_OPTION_INTERFACE& holder)
{
    const bool loading = seg.is_loading();

    auto named = static_cast<std::uint32_t>(holder.get_option_count());
    seg.set_field("m_options", __LINE__);
    seg.field_uint32(&named);
    seg.check_count(named, MIN_OPTION_BYTES);
    seg.begin_group();
    for (std::uint32_t i = 0; i < named; ++i) {
        seg.set_element_index(static_cast<std::int32_t>(i));
        std::string name, value;
        // On a save, each element is read from the holder by index. On a load, name and value
        // start empty and field_text fills them.
        if (!loading) {
            name = holder.get_option_at(i)->get_name();
            value = holder.get_option_at(i)->get_value_str();
        }
        field_text(seg, "name", __LINE__, name);
        field_text(seg, "value", __LINE__, value);
        if (loading) {
            // find_option ignores case, so "Width" and "WIDTH" count as a duplicate. Without the
            // check, set_option would quietly overwrite the first one's value.
            if (holder.find_option(name)) seg.fail("option " + name + " stored twice");
            holder.set_option(name, value);
        }
    }
    seg.set_element_index(-1);
    seg.end_group();

    auto numbered = static_cast<std::uint32_t>(holder.get_derived_option_count());
    seg.set_field("m_derived", __LINE__);
    seg.field_uint32(&numbered);
    seg.check_count(numbered, MIN_OPTION_BYTES);
    seg.begin_group();
    for (std::uint32_t i = 0; i < numbered; ++i) {
        seg.set_element_index(static_cast<std::int32_t>(i));
        // On a load, option is null, so number, kind, value and text start as zero or empty and
        // the field calls below overwrite them.
        const HDB_DERIVED_OPTION* option = loading ? nullptr : holder.get_derived_option_at(i);
        std::int32_t number = option ? option->get_number() : 0;
        std::uint8_t kind = option ? option->get_kind() : 0;
        std::int64_t value = 0;
        std::string text;
        if (option) {
            option->get_value(value);
            text = option->get_value_str();
        }
        // The signed value is stored as its 64-bit pattern: -1 goes out as 0xFFFFFFFFFFFFFFFF and
        // is cast back after the load.
        auto raw = static_cast<std::uint64_t>(value);
        seg.set_field("m_number", __LINE__);
        seg.field_int32(&number);
        seg.set_field("m_kind", __LINE__);
        seg.field_byte(&kind);
        seg.set_field("m_value", __LINE__);
        seg.field_uint64(&raw);
        field_text(seg, "m_text", __LINE__, text);
        if (!loading) continue;
        if (holder.find_derived_option(number))
            seg.fail("numbered option " + std::to_string(number) + " stored twice");
        value = static_cast<std::int64_t>(raw);
        // Each kind is rebuilt through its setter, which makes the value text again, so the stored
        // m_text is used only for string options.
        switch (kind) {
        case HDB_DERIVED_OPTION::KIND_BOOL:
            holder.set_bool_option(number, value != 0);
            break;
        case HDB_DERIVED_OPTION::KIND_INT:
            holder.set_int_option(number, value);
            break;
        case HDB_DERIVED_OPTION::KIND_ENUM:
            // A stored 4294967296 would not fit ACF_ENUM_VALUE_ENUM, so the range is checked
            // before narrowing.
            if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
                seg.fail("enumeration option " + std::to_string(number) + " out of range");
            holder.set_enum_option(number, static_cast<ACF_ENUM_VALUE_ENUM>(value));
            break;
        case HDB_DERIVED_OPTION::KIND_STRING:
            holder.set_string_option(number, text);
            break;
        default:
            seg.fail("numbered option " + std::to_string(number) + " of unknown kind " + std::to_string(kind));
        }
    }
    seg.set_element_index(-1);
    seg.end_group();
}

// The id of a name this namespace links to, for storing; names of other
// namespaces have no id here.
std::uint32_t linked_id(PDB_SEGMENT& seg, const HDB_NAMESPACE* ns, const HDB_INSTANCE_NAME* name, const char* what)
{
    // A null link is stored as id 0, which get_instance_name turns back into null on a load.
    if (!name) return 0;
    if (name->get_namespace() != ns) seg.fail(std::string(what) + " name outside the namespace cannot be stored");
    return name->get_id();
}

// Stores whether a source-file table exists, then its count, then per entry a presence flag and,
// when present, the record's fields.
void field_source_files(PDB_SEGMENT& seg, HDB_NAMESPACE& ns)
{
    const bool loading = seg.is_loading();
    HDB_SOURCE_FILE_TABLE* table = ns.get_source_file_table();
    seg.set_field("m_source_files", __LINE__);
    // On a load, the stored flag comes back. When it is false, the namespace is left without a
    // table.
    if (!seg.field_bool(table != nullptr)) return;
    if (loading) table = hdb_get_source_file_table(&ns);

    auto count = static_cast<std::uint32_t>(table->size());
    seg.set_field("m_source_files", __LINE__);
    seg.field_uint32(&count);
    seg.check_count(count, 2);
    seg.begin_group();
    auto it = table->begin_source_file();
    for (std::uint32_t i = 0; i < count; ++i) {
        seg.set_element_index(static_cast<std::int32_t>(i));
        // On a save, the iterator moves in step with i, and a null entry is stored as absent. On a
        // load, the iterator is never dereferenced.
        const HDB_SOURCE_FILE* record = loading ? nullptr : *it++;
        seg.set_field("present", __LINE__);
        if (!seg.field_bool(record != nullptr)) {
            if (loading) {
                // A removed record keeps its place as a null entry.
                table->add(std::make_unique<HDB_SOURCE_FILE>(0, "", ""));
                table->remove(table->size() - 1);
            }
            continue;
        }
        // On a load, record is null, so every field starts as zero or empty until the field calls
        // below fill it.
        std::int32_t type = record ? record->get_type() : 0;
        std::string filename = record ? record->get_unmodified_filename() : std::string();
        std::string fullpath = record ? record->get_fullpath() : std::string();
        std::string digest = record ? record->get_md5_digest() : std::string();
        // The signed stamp is stored as its 64-bit pattern and cast back when loading.
        auto stamp = static_cast<std::uint64_t>(record ? record->m_time_stamp : 0);
        std::uint32_t flags = record ? record->get_flags() : 0;
        seg.set_field("m_type", __LINE__);
        seg.field_int32(&type);
        field_text(seg, "m_unmodified_filename", __LINE__, filename);
        field_text(seg, "m_fullpath", __LINE__, fullpath);
        field_text(seg, "m_md5_digest", __LINE__, digest);
        seg.set_field("m_time_stamp", __LINE__);
        seg.field_uint64(&stamp);
        seg.set_field("m_flags", __LINE__);
        seg.field_uint32(&flags);
        if (loading) {
            HDB_SOURCE_FILE* added = table->add(std::make_unique<HDB_SOURCE_FILE>(type, filename, fullpath));
            added->set_md5_digest(digest);
            added->m_time_stamp = static_cast<std::int64_t>(stamp);
            added->set_flags(flags);
        }
    }
    seg.set_element_index(-1);
    seg.end_group();
}

}  // namespace

void HDB_NAMESPACE::operator<<(PDB_SEGMENT_TEMPLATE<PDB_HDB_SEG_BASE>& seg)
{
    const bool loading = seg.is_loading();
    seg.begin_object(&s_thunk, this);
    field_text(seg, "m_name", __LINE__, m_name);
    // A local copy lets field_int32 take a pointer in both directions. The member is assigned only
    // when loading.
    std::int32_t status = m_compile_status;
    seg.set_field("m_compile_status", __LINE__);
    seg.field_int32(&status);
    if (loading) m_compile_status = status;
    field_options(seg, *this);

    // Every name in id order, the root first: a parent always comes before
    // its children, so a load restores each name under its parent by id.
    std::uint32_t count = get_max_id();
    seg.set_field("m_names", __LINE__);
    seg.field_uint32(&count);
    // Id 1 is always the root, so a stored count of 0 can only come from a damaged file.
    if (loading && count == 0) seg.fail("namespace without a root name");
    seg.check_count(count, MIN_NAME_BYTES);
    struct LINKS
    {
        std::uint32_t chained;
        std::uint32_t synthesized_from;
    };
    // A name may link to a higher id that has not been restored yet. So the links are kept by id
    // and resolved after the loop.
    std::vector<LINKS> links;
    seg.begin_group();
    for (std::uint32_t i = 0; i < count; ++i) {
        seg.set_element_index(static_cast<std::int32_t>(i));
        HDB_INSTANCE_NAME* name = loading ? nullptr : m_names[i].get();
        std::uint32_t id = name ? name->m_id : 0;
        std::uint32_t parent_id = name && name->m_parent ? name->m_parent->m_id : 0;
        std::string text = name ? name->m_text : std::string();
        seg.set_field("m_id", __LINE__);
        seg.field_uint32(&id);
        seg.set_field("m_parent", __LINE__);
        seg.field_uint32(&parent_id);
        field_text(seg, "m_text", __LINE__, text);
        if (loading) {
            // Stored ids must run 1, 2, 3 in order, because restore_instance_name accepts only the
            // next id.
            if (id != i + 1) seg.fail("name id " + std::to_string(id) + " where " + std::to_string(i + 1) + " is next");
            if (i == 0) {
                if (parent_id != 0 || !text.empty()) seg.fail("namespace root stored with a parent or a text");
                // The new namespace already holds its root as id 1, so the root is reused rather
                // than restored.
                name = get_root();
            } else {
                // Flags are passed as 0 because the stored flags are read into the name just
                // below.
                name = restore_instance_name(id, text.c_str(), parent_id, 0);
                if (!name)
                    seg.fail("name " + std::to_string(id) + " \"" + text + "\" cannot be restored under name " +
                             std::to_string(parent_id));
            }
        }

        seg.set_field("m_flags", __LINE__);
        seg.field_uint32(&name->m_flags);
        seg.set_field("m_schema_flag", __LINE__);
        seg.field_uint32(&name->m_schema_flag);
        field_text(seg, "m_unit_name", __LINE__, name->m_unit_name);

        seg.set_field("m_component", __LINE__);
        // On a save, field_bool stores whether the name has a component. On a load, it returns the
        // stored flag. The primitive number follows only when the flag is set.
        const bool has_component = seg.field_bool(name->m_component != nullptr);
        if (has_component) {
            std::int32_t primitive = name->m_component ? name->m_component->get_primitive_number() : 0;
            seg.field_int32(&primitive);
            // Names with the same primitive number share the one component that the collection
            // keeps for that number.
            if (loading) name->m_component = m_components.get_primitive(primitive);
        }

        // On a save, a link into another namespace fails here. On a load, the ids read below
        // replace whatever linked_id returns.
        LINKS link{linked_id(seg, this, name->m_chained, "chained"),
                   linked_id(seg, this, name->m_synthesized_from, "synthesized-from")};
        seg.set_field("m_chained", __LINE__);
        seg.field_uint32(&link.chained);
        seg.set_field("m_synthesized_from", __LINE__);
        seg.field_uint32(&link.synthesized_from);
        // The suffix and the two synthesis flags are stored only for names with a synthesized-from
        // link. The load follows the same test on the id it has just read.
        if (link.synthesized_from != 0) {
            field_text(seg, "m_synthesis_suffix", __LINE__, name->m_synthesis_suffix);
            seg.set_field("m_synthesis_flag_a", __LINE__);
            seg.field_bool_byte(&name->m_synthesis_flag_a);
            seg.set_field("m_synthesis_flag_b", __LINE__);
            seg.field_bool_byte(&name->m_synthesis_flag_b);
        }
        field_options(seg, *name);
        if (loading) links.push_back(link);
    }
    seg.set_element_index(-1);
    seg.end_group();

    if (loading) {
        for (std::uint32_t i = 0; i < count; ++i) {
            HDB_INSTANCE_NAME* name = m_names[i].get();
            // Without this check, an id above count would become a null link through
            // get_instance_name instead of failing the load.
            if (links[i].chained > count || links[i].synthesized_from > count)
                seg.fail("name " + std::to_string(i + 1) + " links to a name the namespace does not hold");
            name->m_chained = get_instance_name(links[i].chained);
            name->m_synthesized_from = get_instance_name(links[i].synthesized_from);
        }
        // get_original_iname follows synthesized-from links to their end: a
        // cycle (only a damaged file has one) would never end.
        std::vector<std::uint8_t> state(count + 1, 0);  // 0 unseen, 1 on the walk, 2 ends
        // Each start walks its synthesized-from chain, marking ids 1 while walking. Reaching an id
        // already marked 1 means a cycle. Reaching 0 or an id marked 2 ends the walk, and the
        // walked ids are then marked 2 so later walks stop there. Example: 2 links to 1 and 1
        // links to 0; start 1 ends at 0, and start 2 stops at 1.
        for (std::uint32_t start = 1; start <= count; ++start) {
            std::uint32_t id = start;
            while (id != 0 && state[id] == 0) {
                state[id] = 1;
                id = links[id - 1].synthesized_from;
            }
            if (id != 0 && state[id] == 1) seg.fail("names synthesized from each other");
            for (id = start; id != 0 && state[id] == 1; id = links[id - 1].synthesized_from) state[id] = 2;
        }
    }

    field_source_files(seg, *this);
    seg.end_object();
}

PDB_CLASS_THUNK<HDB_NAMESPACE> HDB_NAMESPACE::s_thunk(&HDB_NAMESPACE::s_thunk, 0x48444E53, "HDB", "hdb_namespace",
                                                      __LINE__);
