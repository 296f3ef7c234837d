#pragma once
// The persistence segment: the one object every serializer talks to.
//
// A serializer walks its class's stored fields in a fixed order and hands each
// to the segment, which either takes the value (writing) or puts the stored
// value into the member (reading). One routine serves both directions:
//
//   void MY_CLASS::operator<<(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg)
//   {
//       seg.begin_object(&s_thunk, this);
//       seg.set_field("m_count", 12);   seg.field_uint32(&m_count);
//       seg.set_field("m_next", 13);    seg.field_reference(m_next, &MY_CLASS::s_thunk);
//       seg.end_object();
//   }
//
// Field names, tags and the element index are annotations: they are never
// stored and never compared on load (the two directions may use different
// names), but they are recorded in the trace when tracing is on.
//
// References. The pointee of a reference is stored once, however many pointers
// lead to it; its body is written later from a work queue (never by recursion
// along the graph), and on load every pointer that led to one object leads to
// one new object again. A reference is checked against the declared class:
// the stored class must belong to the declared registration's persistent
// hierarchy and, for a class derived from PDB_VIRTUAL_OBJECT, convert to the
// member's type; a non-polymorphic pointee must be of exactly the declared class.
//
// Failures. Every inconsistency of a file (wrong operation, count or length
// beyond the bytes that remain, unknown class, id mismatch, dangling reference)
// throws PDB_DATABASE_EXCEPTION out of the running load or save; collection
// loaders call check_count(count) after reading a count and before sizing the
// container, so a damaged count never becomes a huge allocation. A load that
// fails clears every pointer it had set, then destroys the objects it had
// created, newest first: destructors of loaded classes must accept null links.
// Serializers therefore read references in place, into the member itself (a
// reference read into a local and copied elsewhere cannot be cleared).
//
// Owned texts from field_c_string are allocated with new[]; their owners free
// them with delete[].

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <orvo_persist/pdb_exceptions.h>
#include <orvo_persist/pdb_thunk.h>
#include <orvo_persist/pdb_virtual_object.h>

// Limit on collection counts, shared with the collection framing.
constexpr std::uint32_t PDB_MAX_COLLECTION_SIZE = 0x3FFFFFFF;

// One traced field operation (see pdb_trace_enable).
struct PDB_TRACE_ENTRY
{
    std::string op;          // "uint32", "reference", "begin_object", ...
    std::string name;        // field name at the time of the operation
    std::uint32_t tag = 0;   // field tag at the time of the operation
    std::int32_t element_index = 0;
    bool loading = false;
    std::uint64_t value = 0; // numeric value, width, length or object index
    std::string text;        // class name for objects and references, text of strings
    std::size_t end_offset = 0;  // bytes of the image written or read when the operation ended
};

// Process-wide trace of segment operations, off by default.
void pdb_trace_enable(bool on);
bool pdb_trace_enabled();
const std::vector<PDB_TRACE_ENTRY>& pdb_trace();
void pdb_trace_clear();

// Statistics of the last completed or failed load/save (for tests and benchmarks).
struct PDB_LAST_RUN
{
    bool loading = false;
    bool ok = false;
    std::size_t objects = 0;        // objects written, or created by the load
    std::size_t objects_released = 0;  // objects a failed load destroyed
    std::size_t bytes = 0;
    std::string failure;            // reason of a failure
};
const PDB_LAST_RUN& pdb_last_run();

// Resets the trace and the statistics.
void pdb_reset_for_tests();

class PDB_SEGMENT
{
public:
    // Annotations set by serializers before each stored value.
    const char* m_field_name = "";
    std::uint32_t m_field_tag = 0;
    std::int32_t m_element_index = -1;

    void set_field(const char* name, std::uint32_t tag)
    {
        m_field_name = name;
        m_field_tag = tag;
    }
    void set_field_name(const char* name) { m_field_name = name; }
    void set_field_tag(std::uint32_t tag) { m_field_tag = tag; }
    const char* get_field_name() const { return m_field_name; }
    std::uint32_t get_field_tag() const { return m_field_tag; }
    void set_element_index(std::int32_t index) { m_element_index = index; }
    std::int32_t get_element_index() const { return m_element_index; }

    bool is_loading() const { return m_loading; }
    // The segment kind's extension ("gnx", "hdb", ...) of the archive being read or written.
    const std::string& get_extension() const { return m_extension; }

    // Objects and groups.
    void begin_object(const PDB_THUNK_INFO* info, const void* obj);
    void begin_object(const PDB_THUNK_INFO& info, const void* obj) { begin_object(&info, obj); }
    void end_object();
    void begin_group();
    void end_group();

    // Plain values, by address.
    void field_byte(std::uint8_t* value);
    void field_uint16(std::uint16_t* value);
    void field_int32(std::int32_t* value);
    void field_uint32(std::uint32_t* value);
    void field_uint64(std::uint64_t* value);
    void field_double(double* value);
    // Enumerations of the matching width.
    template <class E>
        requires(std::is_enum_v<E> && sizeof(E) == 1)
    void field_byte(E* value)
    {
        field_byte(reinterpret_cast<std::uint8_t*>(value));
    }
    template <class E>
        requires(std::is_enum_v<E> && sizeof(E) == 2)
    void field_uint16(E* value)
    {
        field_uint16(reinterpret_cast<std::uint16_t*>(value));
    }
    template <class E>
        requires(std::is_enum_v<E> && sizeof(E) == 4)
    void field_uint32(E* value)
    {
        field_uint32(reinterpret_cast<std::uint32_t*>(value));
    }
    template <class E>
        requires(std::is_enum_v<E> && sizeof(E) == 4)
    void field_int32(E* value)
    {
        field_int32(reinterpret_cast<std::int32_t*>(value));
    }

    // Returns the value to keep.
    bool field_bool(bool value);
    void field_bool_byte(bool* value);
    // `width` 1..32; returns the value to keep (the caller keeps its low `width` bits).
    std::uint32_t field_bits(std::uint32_t value, unsigned width);
    void field_atom_type(std::uint16_t* value);
    template <class E>
        requires(std::is_enum_v<E> && sizeof(E) == 2)
    void field_atom_type(E* value)
    {
        field_atom_type(reinterpret_cast<std::uint16_t*>(value));
    }

    // An owned zero-terminated text (null allowed). On load the member is set to a
    // new[] copy of the stored text; the previous value is not freed.
    void field_c_string(char** text);
    // `length` characters of `str` (their count was stored just before, as a uint32).
    void field_string_body(std::uint32_t length, std::string& str);
    // Exactly `size` bytes at `data`.
    void field_raw_block(std::size_t size, void* data);
    void field_raw_block(std::span<std::byte> block) { field_raw_block(block.size(), block.data()); }
    // `count` 32-bit words as one raw block of 4 x count bytes, little-endian in
    // the file whatever the host (the block form of unsigned vectors).
    void field_u32_block(std::uint32_t* data, std::size_t count);

    // Pointers to registered objects. `info` is the registration of the declared class.
    template <class T>
    void field_reference(T*& member, const PDB_THUNK_INFO* info)
    {
        reference_impl(member, info, REF_PLAIN);
    }
    template <class T>
    void field_reference(T** member, const PDB_THUNK_INFO* info)
    {
        reference_impl(*member, info, REF_PLAIN);
    }
    template <class T>
    void field_reference(T*& member, const PDB_THUNK_INFO& info)
    {
        reference_impl(member, &info, REF_PLAIN);
    }
    // A reference read into a value that the reader copies elsewhere and that
    // nothing follows on destruction (a map key read into a temporary): the
    // load records no slot for it, so a failed load never writes through the
    // temporary. Stored exactly as field_reference.
    template <class T>
    void field_reference_unrecorded(T*& member, const PDB_THUNK_INFO* info)
    {
        reference_impl(member, info, REF_PLAIN, false);
    }
    // The second pointer operation: the same semantics, recorded as its own kind so
    // that a file cannot pass one for the other.
    template <class T>
    void field_reference_alt(T*& member, const PDB_THUNK_INFO* info)
    {
        reference_impl(member, info, REF_ALT);
    }
    template <class T>
    void field_reference_alt(T** member, const PDB_THUNK_INFO* info)
    {
        reference_impl(*member, info, REF_ALT);
    }
    // An owned object: a pointer whose pointee no other pointer of the archive
    // reaches. Stored like a reference, but a save fails when the pointee was
    // already written or is reached again through any pointer, and a load
    // fails when a stored object is reached a second time, through an owned
    // field or through a reference; so no loaded object gets two owners.
    template <class T>
    void field_owned_object(T*& member, const PDB_THUNK_INFO* info)
    {
        reference_impl(member, info, REF_OWNED);
    }
    // A pointer to a registered container (PDB_CONTAINER_THUNK); shared containers stay shared.
    template <class C>
    void field_container_pointer(C*& member, const PDB_THUNK_INFO* info)
    {
        if (!m_loading) {
            write_reference(info, info, member, REF_CONTAINER);
            return;
        }
        const PDB_THUNK_INFO* cls = nullptr;
        void* obj = read_reference(info, REF_CONTAINER, &cls);
        if (obj && cls != info) fail("container of another class");
        member = static_cast<C*>(obj);
        if (obj) remember_slot(&member, member, &clear_slot<C>);
    }
    template <class C>
    void field_container_pointer(C** member, const PDB_THUNK_INFO* info)
    {
        field_container_pointer(*member, info);
    }

    // For serializers whose checks span several objects (links that must
    // agree both ways): `check` runs once every object of the load has been
    // read, before the load counts as complete; a check that calls fail()
    // fails the load like any damage. Nothing happens while writing.
    void check_after_load(std::function<void()> check);

    // For serializers of owners: ends the load when `object` was already
    // claimed by another owner during this load, so that no object a file
    // names twice is freed twice. Nothing happens while writing or for null.
    void claim(const void* object, const void* owner);

    // For collection loaders: ends the load when `count` elements of at least
    // `min_bytes_each` stored bytes cannot fit in what remains of the file.
    void check_count(std::uint64_t count, std::size_t min_bytes_each = 1);
    // Bytes of the body not yet read (0 while writing).
    std::size_t bytes_remaining() const;

    // Ends the running load or save with PDB_DATABASE_EXCEPTION.
    [[noreturn]] void fail(const std::string& reason) const;

    // --- Driving a whole load or save (used by the archive functions) -------------
    using ROOT_FN = std::function<void(PDB_SEGMENT&)>;

    // Writes a complete archive image: header, the root callback's fields, the
    // queued object bodies, trailer with check sum.
    static std::vector<std::uint8_t> write_image(const std::string& extension, const std::string& name,
                                                 const ROOT_FN& root);
    // The same image streamed: `sink` receives its bytes in order, a chunk at a
    // time, through one reused buffer (files are written this way, without
    // holding the image). A throw from the sink ends the save like any failure.
    using SINK = std::function<void(const std::uint8_t* data, std::size_t size)>;
    static void write_image_to(const std::string& extension, const std::string& name, const ROOT_FN& root,
                               const SINK& sink);
    // Reads an archive image; on any failure releases what it built and throws.
    static void read_image(const std::uint8_t* data, std::size_t size, const std::string& extension,
                           const std::string& name, const ROOT_FN& root, MEM_UTILS_CHUNK_ALLOC* alloc);

    PDB_SEGMENT(const PDB_SEGMENT&) = delete;
    PDB_SEGMENT& operator=(const PDB_SEGMENT&) = delete;
    ~PDB_SEGMENT();

    struct STATE;  // the running load or save (private to the layer)

private:
    enum REF_KIND : std::uint8_t { REF_PLAIN = 0, REF_ALT = 1, REF_CONTAINER = 2, REF_OWNED = 3 };

    explicit PDB_SEGMENT(bool loading);
    // One save: streamed to `sink`, or kept whole and copied into `image` when the sink is null.
    static void write_run(const std::string& extension, const std::string& name, const ROOT_FN& root,
                          const SINK* sink, std::vector<std::uint8_t>* image);

    // Clears a pointer the load had set, if it still holds what the load put there.
    template <class T>
    static void clear_slot(void* slot, const void* expected)
    {
        T*& pointer = *static_cast<T**>(slot);
        if (static_cast<const void*>(pointer) == expected) pointer = nullptr;
    }

    template <class T>
    void reference_impl(T*& member, const PDB_THUNK_INFO* info, REF_KIND kind, bool record_slot = true)
    {
        if (!m_loading) {
            if (!member) {
                write_reference(info, nullptr, nullptr, kind);
                return;
            }
            if constexpr (pdb_detail::is_virtual_object<T>) {
                const PDB_VIRTUAL_OBJECT* v = member;
                write_reference(info, v->pdb_thunk_info(), v->pdb_this_ptr(), kind);
            } else {
                write_reference(info, info->thunk_info(member), info->this_ptr(member), kind);
            }
            return;
        }
        const PDB_THUNK_INFO* cls = nullptr;
        void* obj = read_reference(info, kind, &cls);
        if (!obj) {
            member = nullptr;
            return;
        }
        if constexpr (pdb_detail::is_virtual_object<T>) {
            PDB_VIRTUAL_OBJECT* v = cls->as_virtual_object(obj);
            T* typed = v ? dynamic_cast<T*>(v) : nullptr;
            if (!typed) fail("reference to an object of class " + cls->stable_name() + " that is not of the declared type");
            member = typed;
        } else {
            if (cls != info) fail("reference to an object of class " + cls->stable_name() + " where " + info->stable_name() + " was declared");
            member = static_cast<T*>(obj);
        }
        if (record_slot) remember_slot(&member, member, &clear_slot<T>);
    }

    void write_reference(const PDB_THUNK_INFO* declared, const PDB_THUNK_INFO* dynamic, const void* obj,
                         REF_KIND kind);
    void* read_reference(const PDB_THUNK_INFO* declared, REF_KIND kind, const PDB_THUNK_INFO** cls);
    void remember_slot(void* slot, const void* value, void (*clear)(void*, const void*));
    void trace(const char* op, std::uint64_t value, const std::string& text = std::string()) const;

    bool m_loading;
    bool m_tracing = false;
    std::string m_extension;
    std::unique_ptr<STATE> m_state;
};
