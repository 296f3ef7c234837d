#include <orvo_persist/pdb_archive.h>
#include <orvo_persist/pdb_ptr_map.h>
#include <orvo_persist/pdb_segment.h>

#include <pthread.h>

#include <bit>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <limits>
#include <memory>
#include <new>
#include <unordered_map>

namespace {

// The body holds no record kinds: a serializer's calls alone say what comes
// next, in both directions. Values are variable-length integers (seven bits a
// byte, low first; signed ones zigzag-mapped), bit fields and flags are packed
// into bytes, low bit first, until the next value of another kind; texts and
// blocks are their bytes after a length. A reference is one such integer:
// 0 null, 1 a new object (its class index follows, and the class's definition
// when the class is new to the archive), 2 + n the stored object n.
constexpr std::uint64_t REF_CODE_NULL = 0;
constexpr std::uint64_t REF_CODE_NEW = 1;
constexpr std::uint64_t REF_CODE_KNOWN = 2;

constexpr std::uint32_t MAX_STRING = 0x7FFFFFFFu;
constexpr std::size_t MAX_CLASS_NAME = 4096;
const char MAGIC[8] = {'O', 'R', 'V', 'O', 'P', 'D', 'B', '\0'};

// Trace names of the reference kinds.
const char* const REF_TRACE_NAMES[] = {"reference", "reference_alt", "container_pointer", "owned_object"};

// A sequence that grows by fixed blocks: appending never moves what is in it
// (the pointers a load records run to tens of millions), and its blocks stay
// for the next run of the thread.
template <class T>
class BLOCK_LIST
{
public:
    static constexpr std::size_t BLOCK = 4096;

    void push_back(T&& value)
    {
        if (m_used == BLOCK * m_open) {
            if (m_open == m_blocks.size()) m_blocks.emplace_back(std::make_unique_for_overwrite<STORE[]>(BLOCK));
            ++m_open;
        }
        ::new (&m_blocks[m_used / BLOCK][m_used % BLOCK]) T(std::move(value));
        ++m_used;
    }
    std::size_t size() const { return m_used; }
    T& operator[](std::size_t i) { return *std::launder(reinterpret_cast<T*>(&m_blocks[i / BLOCK][i % BLOCK])); }
    // Destroys the elements; keeps up to `keep_blocks` blocks for later use.
    void clear(std::size_t keep_blocks = SIZE_MAX) noexcept
    {
        for (std::size_t i = m_used; i-- > 0;) (*this)[i].~T();
        m_used = 0;
        m_open = 0;
        if (m_blocks.size() > keep_blocks) m_blocks.resize(keep_blocks);
    }
    std::size_t bytes() const { return m_blocks.size() * BLOCK * sizeof(STORE); }
    void swap(BLOCK_LIST& other) noexcept
    {
        m_blocks.swap(other.m_blocks);
        std::swap(m_open, other.m_open);
        std::swap(m_used, other.m_used);
    }
    BLOCK_LIST() = default;
    BLOCK_LIST(const BLOCK_LIST&) = delete;
    BLOCK_LIST& operator=(const BLOCK_LIST&) = delete;
    ~BLOCK_LIST() { clear(); }

private:
    struct STORE
    {
        alignas(T) unsigned char b[sizeof(T)];
    };
    std::vector<std::unique_ptr<STORE[]>> m_blocks;
    std::size_t m_open = 0;  // blocks in use
    std::size_t m_used = 0;
};

// What a save knows of a stored object, beside its address: everything the
// check of a further pointer to it needs, so that the check reads one table
// slot and nothing else.
struct STORED_OBJECT
{
    std::uint32_t index;
    std::uint32_t class_index : 31;  // in the save's class definitions
    std::uint32_t owned : 1;         // stored through an owned field
};

using PTR_INDEX = PDB_PTR_MAP<STORED_OBJECT>;
using OWNER_MAP = PDB_PTR_MAP<const void*>;

struct TRACE_STATE
{
    bool on = false;
    std::vector<PDB_TRACE_ENTRY> entries;
};

TRACE_STATE& trace_state()
{
    static TRACE_STATE s;
    return s;
}

PDB_LAST_RUN& last_run()
{
    static PDB_LAST_RUN s;
    return s;
}

thread_local int t_active_segments = 0;

struct ACTIVE_GUARD
{
    ACTIVE_GUARD() { ++t_active_segments; }
    ~ACTIVE_GUARD() { --t_active_segments; }
    ACTIVE_GUARD(const ACTIVE_GUARD&) = delete;
    ACTIVE_GUARD& operator=(const ACTIVE_GUARD&) = delete;
};

}  // namespace

void pdb_trace_enable(bool on) { trace_state().on = on; }
bool pdb_trace_enabled() { return trace_state().on; }
const std::vector<PDB_TRACE_ENTRY>& pdb_trace() { return trace_state().entries; }
void pdb_trace_clear() { trace_state().entries.clear(); }
const PDB_LAST_RUN& pdb_last_run() { return last_run(); }

void pdb_reset_for_tests()
{
    trace_state().on = false;
    trace_state().entries.clear();
    last_run() = PDB_LAST_RUN();
}

[[noreturn]] void pdb_internal_error(const char* text)
{
    if (t_active_segments > 0) throw PDB_DATABASE_EXCEPTION(text ? text : "");
    MSG_INTERNAL_ERROR::report(text ? text : "", "PDB", "pdb_segment", __LINE__);
}

struct PDB_SEGMENT::STATE
{
    struct OBJECT
    {
        void* obj;
        const PDB_THUNK_INFO* cls;
    };
    struct SLOT
    {
        void* slot;
        const void* value;
        void (*clear)(void*, const void*);
    };

    std::vector<OBJECT> objects;
    std::vector<const PDB_THUNK_INFO*> classes;
    std::size_t next_body = 0;
    int object_depth = 0;
    int group_depth = 0;

    // Writing.
    // The image is written into fixed-size chunks: appending is a bounds check
    // and a copy, and nothing written is ever moved. A streamed save hands each
    // full chunk to the sink and reuses its buffer; a kept one collects them.
    static constexpr std::size_t CHUNK_SIZE = std::size_t(1) << 20;
    const SINK* sink = nullptr;
    std::vector<std::unique_ptr<std::uint8_t[]>> chunks;  // kept: every chunk so far; streamed: the one buffer
    std::vector<std::unique_ptr<std::uint8_t[]>> spare;   // chunks of earlier saves, to reuse
    std::uint8_t* out_data = nullptr;
    std::size_t out_size = 0;
    std::size_t out_capacity = 0;
    std::size_t out_total = 0;  // bytes of the closed chunks
    std::uint32_t crc = 0;      // of the closed chunks
    std::vector<std::size_t> used;  // kept: the bytes used in each chunk
    PTR_INDEX index_of;
    std::unordered_map<const PDB_THUNK_INFO*, std::uint32_t> class_index;

    // Bit fields waiting for their byte: `bit_count` (< 8 between calls) bits in `bit_acc`.
    // While reading: `bit_count` bits of the last byte read are still to be taken.
    std::uint64_t bit_acc = 0;
    unsigned bit_count = 0;

    // Reading.
    const std::uint8_t* begin = nullptr;
    const std::uint8_t* pos = nullptr;
    const std::uint8_t* end = nullptr;
    BLOCK_LIST<SLOT> slots;
    BLOCK_LIST<std::function<void()>> after_load;
    // Owners claimed for loaded objects, by object index, and for other
    // addresses by address. A claim finds the index of its object among the
    // references the running body read, or else in an address table of the
    // loaded objects that is built only when first needed.
    std::vector<const void*> owner_of;
    std::vector<std::pair<const void*, std::uint32_t>> body_refs;
    PDB_PTR_MAP<std::uint32_t> index_by_address;
    std::size_t indexed = 0;  // objects in index_by_address
    OWNER_MAP owners;
    // A bit per loaded object: loaded through an owned field.
    std::vector<std::uint64_t> owned_bits;
    MEM_UTILS_CHUNK_ALLOC* alloc = nullptr;

    // --- little-endian output ---
    // Room for `n` (at most a chunk) bytes.
    std::uint8_t* reserve(std::size_t n)
    {
        if (out_capacity - out_size < n) next_chunk();
        return out_data + out_size;
    }
    // Closes the current chunk (it counts towards the check sum and, when
    // streaming, leaves through the sink) and opens the next.
    void next_chunk()
    {
        close_chunk();
        if (!sink || chunks.empty()) {
            if (spare.empty()) {
                chunks.emplace_back(new std::uint8_t[CHUNK_SIZE]);
            } else {
                chunks.push_back(std::move(spare.back()));
                spare.pop_back();
            }
        }
        out_data = chunks.back().get();
        out_capacity = CHUNK_SIZE;
    }
    void close_chunk()
    {
        if (!out_size) return;
        crc = pdb_crc32(out_data, out_size, crc);
        if (sink)
            (*sink)(out_data, out_size);
        else
            used.push_back(out_size);
        out_total += out_size;
        out_size = 0;
        out_capacity = 0;
    }
    void raw8(std::uint8_t v)
    {
        *reserve(1) = v;
        ++out_size;
    }
    // Ends a run of bit fields: their last, partial byte goes out.
    void align_out()
    {
        if (bit_count) {
            raw8(static_cast<std::uint8_t>(bit_acc));
            bit_acc = 0;
            bit_count = 0;
        }
    }
    void put8(std::uint8_t v)
    {
        align_out();
        raw8(v);
    }
    void put_bits(std::uint32_t value, unsigned width)
    {
        bit_acc |= std::uint64_t(value) << bit_count;
        bit_count += width;
        while (bit_count >= 8) {
            raw8(static_cast<std::uint8_t>(bit_acc));
            bit_acc >>= 8;
            bit_count -= 8;
        }
    }
    void put_varint(std::uint64_t v)
    {
        align_out();
        std::uint8_t* p = reserve(10);
        std::size_t n = 0;
        while (v >= 0x80) {
            p[n++] = static_cast<std::uint8_t>(v | 0x80);
            v >>= 7;
        }
        p[n++] = static_cast<std::uint8_t>(v);
        out_size += n;
    }
    template <class U>
    void put_le(U v)
    {
        static_assert(std::is_unsigned_v<U>);
        align_out();
        std::uint8_t* p = reserve(sizeof(U));
        for (std::size_t i = 0; i < sizeof(U); ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
        out_size += sizeof(U);
    }
    void put_bytes(const void* data, std::size_t n)
    {
        align_out();
        const auto* from = static_cast<const std::uint8_t*>(data);
        while (n) {
            if (out_capacity == out_size) next_chunk();
            const std::size_t part = std::min(n, out_capacity - out_size);
            std::memcpy(out_data + out_size, from, part);
            out_size += part;
            from += part;
            n -= part;
        }
    }

    // --- checked input ---
    std::size_t remaining() const { return static_cast<std::size_t>(end - pos); }

    void mark_owned(std::uint32_t index)
    {
        if (index / 64 >= owned_bits.size()) owned_bits.resize(index / 64 + 1);
        owned_bits[index / 64] |= std::uint64_t(1) << (index % 64);
    }
    bool is_owned(std::uint32_t index) const
    {
        return index / 64 < owned_bits.size() && (owned_bits[index / 64] >> (index % 64)) & 1;
    }
};

PDB_SEGMENT::PDB_SEGMENT(bool loading)
    : m_loading(loading), m_tracing(trace_state().on), m_state(std::make_unique<STATE>())
{
}

PDB_SEGMENT::~PDB_SEGMENT() = default;

void PDB_SEGMENT::fail(const std::string& reason) const
{
    throw PDB_DATABASE_EXCEPTION(reason);
}

void PDB_SEGMENT::trace(const char* op, std::uint64_t value, const std::string& text) const
{
    const STATE& st = *m_state;
    const std::size_t offset = m_loading ? static_cast<std::size_t>(st.pos - st.begin) : st.out_total + st.out_size;
    trace_state().entries.push_back(PDB_TRACE_ENTRY{op, m_field_name ? m_field_name : "", m_field_tag,
                                                    m_element_index, m_loading, value, text, offset});
}

namespace {

// Reading primitives; every length is checked before it is used.
struct READER
{
    PDB_SEGMENT& seg;
    PDB_SEGMENT::STATE* st;

    [[noreturn]] void ends_inside(const char* what) const { seg.fail(std::string("archive ends inside ") + what); }
    void need(std::size_t n, const char* what) const
    {
        if (st->remaining() < n) ends_inside(what);
    }
    // Ends a run of bit fields: the unused bits of its last byte must be clear.
    void align() const
    {
        if (st->bit_count) {
            if (st->bit_acc) seg.fail("unused bits of a bit field byte are set");
            st->bit_count = 0;
        }
    }
    std::uint8_t get8(const char* what) const
    {
        align();
        need(1, what);
        return *st->pos++;
    }
    std::uint32_t get_bits(unsigned width, const char* what) const
    {
        while (st->bit_count < width) {
            need(1, what);
            st->bit_acc |= std::uint64_t(*st->pos++) << st->bit_count;
            st->bit_count += 8;
        }
        const auto value = static_cast<std::uint32_t>(st->bit_acc & ((std::uint64_t(1) << width) - 1));
        st->bit_acc >>= width;
        st->bit_count -= width;
        return value;
    }
    // A variable-length integer of at most `max` (2^bits - 1), in the fewest bytes.
    std::uint64_t get_varint(std::uint64_t max, const char* what) const
    {
        align();
        std::uint64_t v = 0;
        for (unsigned shift = 0;; shift += 7) {
            if (st->pos == st->end) ends_inside(what);
            const std::uint8_t b = *st->pos++;
            if (shift >= 63 && b > 1) seg.fail(std::string("value out of range in ") + what);
            v |= std::uint64_t(b & 0x7F) << shift;
            if (!(b & 0x80)) {
                if (b == 0 && shift) seg.fail(std::string("overlong value in ") + what);
                break;
            }
        }
        if (v > max) seg.fail(std::string("value out of range in ") + what);
        return v;
    }
    template <class U>
    U get_le(const char* what) const
    {
        align();
        need(sizeof(U), what);
        U v = 0;
        for (std::size_t i = 0; i < sizeof(U); ++i) v |= static_cast<U>(static_cast<U>(st->pos[i]) << (8 * i));
        st->pos += sizeof(U);
        return v;
    }
    const std::uint8_t* get_bytes(std::size_t n, const char* what) const
    {
        align();
        need(n, what);
        const std::uint8_t* at = st->pos;
        st->pos += n;
        return at;
    }
};

std::uint8_t class_flags(const PDB_THUNK_INFO* cls)
{
    return static_cast<std::uint8_t>((cls->is_polymorphic() ? 1 : 0) | (cls->is_container() ? 2 : 0));
}

constexpr std::uint64_t U16_MAX = 0xFFFF;
constexpr std::uint64_t U32_MAX = 0xFFFFFFFFu;

}  // namespace

// Writes the index of a class, with its definition the first time the archive uses it; returns the index.
static std::uint32_t write_class(PDB_SEGMENT& seg, PDB_SEGMENT::STATE& st, const PDB_THUNK_INFO* cls)
{
    auto it = st.class_index.find(cls);
    if (it != st.class_index.end()) {
        st.put_varint(it->second);
        return it->second;
    }
    const std::string& name = cls->stable_name();
    if (name.empty() || name.size() > MAX_CLASS_NAME) seg.fail("class without a usable stable name");
    if (pdb_find_thunk(name) != cls) seg.fail("class " + name + " is not registered under its stable name");
    const auto index = static_cast<std::uint32_t>(st.classes.size());
    st.put_varint(index);
    st.put_varint(cls->class_id());
    st.put_varint(name.size());
    st.put_bytes(name.data(), name.size());
    st.put8(class_flags(cls));
    st.classes.push_back(cls);
    st.class_index.emplace(cls, index);
    return index;
}

// Reads a class index, taking in the class's definition when it is the next new one.
static const PDB_THUNK_INFO* read_class(PDB_SEGMENT& seg, PDB_SEGMENT::STATE& st)
{
    READER in{seg, &st};
    const std::uint64_t index = in.get_varint(U32_MAX, "a class index");
    if (index < st.classes.size()) return st.classes[index];
    if (index > st.classes.size()) seg.fail("use of an undefined class");
    const auto id = static_cast<std::uint32_t>(in.get_varint(U32_MAX, "a class definition"));
    const auto length = static_cast<std::size_t>(in.get_varint(MAX_CLASS_NAME, "a class definition"));
    const std::uint8_t* text = in.get_bytes(length, "a class name");
    std::string name(reinterpret_cast<const char*>(text), length);
    const std::uint8_t flags = in.get8("a class definition");
    const PDB_THUNK_INFO* cls = pdb_find_thunk(name);
    if (!cls) seg.fail("class " + name + " is not registered");
    if (cls->class_id() != id) seg.fail("class id of " + name + " does not match its registration");
    if (flags != class_flags(cls)) seg.fail("class " + name + " is stored with another kind");
    for (const PDB_THUNK_INFO* known : st.classes)
        if (known == cls) seg.fail("class " + name + " is defined twice");
    st.classes.push_back(cls);
    return cls;
}

// Objects and groups take no bytes: the serializers' calls are the framing.
// A run of bit fields ends with its object, so every object's bits start a byte.
void PDB_SEGMENT::begin_object(const PDB_THUNK_INFO* info, const void*)
{
    if (m_tracing) trace("begin_object", 0, info->stable_name());
    ++m_state->object_depth;
}

void PDB_SEGMENT::end_object()
{
    STATE& st = *m_state;
    if (m_tracing) trace("end_object", 0);
    if (st.object_depth <= 0) fail("end_object without begin_object");
    if (!m_loading)
        st.align_out();
    else
        READER{*this, &st}.align();
    --st.object_depth;
}

void PDB_SEGMENT::begin_group()
{
    if (m_tracing) trace("begin_group", 0);
    ++m_state->group_depth;
}

void PDB_SEGMENT::end_group()
{
    if (m_tracing) trace("end_group", 0);
    if (m_state->group_depth <= 0) fail("end_group without begin_group");
    --m_state->group_depth;
}

namespace {

// An unsigned value of at most `max`, as a variable-length integer.
template <class U>
void varint_value(PDB_SEGMENT& seg, PDB_SEGMENT::STATE& st, bool loading, U* value, const char* what)
{
    if (!loading)
        st.put_varint(*value);
    else
        *value = static_cast<U>(READER{seg, &st}.get_varint(std::numeric_limits<U>::max(), what));
}

// A flag as one packed bit; returns the value to keep.
bool flag_value(PDB_SEGMENT& seg, PDB_SEGMENT::STATE& st, bool loading, bool value)
{
    if (!loading) {
        st.put_bits(value ? 1 : 0, 1);
        return value;
    }
    return READER{seg, &st}.get_bits(1, "a flag") != 0;
}

}  // namespace

void PDB_SEGMENT::field_byte(std::uint8_t* value)
{
    if (!m_loading)
        m_state->put8(*value);
    else
        *value = READER{*this, m_state.get()}.get8("a byte");
    if (m_tracing) trace("byte", *value);
}

void PDB_SEGMENT::field_uint16(std::uint16_t* value)
{
    varint_value(*this, *m_state, m_loading, value, "a uint16");
    if (m_tracing) trace("uint16", *value);
}

void PDB_SEGMENT::field_int32(std::int32_t* value)
{
    auto raw = static_cast<std::uint32_t>(*value);
    // Zigzag: small values of either sign take few bytes.
    std::uint32_t zigzag = (raw << 1) ^ static_cast<std::uint32_t>(*value >> 31);
    varint_value(*this, *m_state, m_loading, &zigzag, "an int32");
    raw = (zigzag >> 1) ^ (0u - (zigzag & 1));
    *value = static_cast<std::int32_t>(raw);
    if (m_tracing) trace("int32", raw);
}

void PDB_SEGMENT::field_uint32(std::uint32_t* value)
{
    varint_value(*this, *m_state, m_loading, value, "a uint32");
    if (m_tracing) trace("uint32", *value);
}

void PDB_SEGMENT::field_uint64(std::uint64_t* value)
{
    varint_value(*this, *m_state, m_loading, value, "a uint64");
    if (m_tracing) trace("uint64", *value);
}

void PDB_SEGMENT::field_double(double* value)
{
    auto raw = std::bit_cast<std::uint64_t>(*value);
    if (!m_loading)
        m_state->put_le<std::uint64_t>(raw);
    else
        raw = READER{*this, m_state.get()}.get_le<std::uint64_t>("a double");
    *value = std::bit_cast<double>(raw);
    if (m_tracing) trace("double", raw);
}

bool PDB_SEGMENT::field_bool(bool value)
{
    value = flag_value(*this, *m_state, m_loading, value);
    if (m_tracing) trace("bool", value ? 1 : 0);
    return value;
}

void PDB_SEGMENT::field_bool_byte(bool* value)
{
    *value = flag_value(*this, *m_state, m_loading, *value);
    if (m_tracing) trace("bool_byte", *value ? 1 : 0);
}

std::uint32_t PDB_SEGMENT::field_bits(std::uint32_t value, unsigned width)
{
    STATE& st = *m_state;
    if (width < 1 || width > 32) fail("bit field width out of range");
    if (width < 32) value &= (1u << width) - 1u;
    if (!m_loading)
        st.put_bits(value, width);
    else
        value = READER{*this, &st}.get_bits(width, "a bit field");
    if (m_tracing) trace("bits", value, std::to_string(width));
    return value;
}

void PDB_SEGMENT::field_atom_type(std::uint16_t* value)
{
    varint_value(*this, *m_state, m_loading, value, "an atom type");
    if (m_tracing) trace("atom_type", *value);
}

void PDB_SEGMENT::field_c_string(char** text)
{
    STATE& st = *m_state;
    // The length plus one; 0 is a null text.
    if (!m_loading) {
        if (!*text) {
            st.put_varint(0);
        } else {
            const std::size_t length = std::strlen(*text);
            if (length >= MAX_STRING) fail("text too long to store");
            st.put_varint(length + 1);
            st.put_bytes(*text, length);
        }
    } else {
        READER in{*this, &st};
        const std::uint64_t stored = in.get_varint(MAX_STRING, "a text");
        if (stored == 0) {
            *text = nullptr;
        } else {
            const std::size_t length = static_cast<std::size_t>(stored - 1);
            const std::uint8_t* from = in.get_bytes(length, "a text");
            char* copy = new char[length + 1];
            std::memcpy(copy, from, length);
            copy[length] = '\0';
            *text = copy;
        }
    }
    if (m_tracing) trace("c_string", 0, *text ? *text : "");
}

void PDB_SEGMENT::field_string_body(std::uint32_t length, std::string& str)
{
    STATE& st = *m_state;
    if (length >= MAX_STRING)
        pdb_internal_error("str.size() < static_cast<unsigned int>((STL_NUMERIC_LIMITS(int)::max)())");
    if (!m_loading) {
        if (length > str.size()) fail("string body longer than the string");
        st.put_bytes(str.data(), length);
    } else {
        const std::uint8_t* from = READER{*this, &st}.get_bytes(length, "a string");
        str.assign(reinterpret_cast<const char*>(from), length);
    }
    if (m_tracing) trace("string_body", length, str);
}

void PDB_SEGMENT::field_raw_block(std::size_t size, void* data)
{
    STATE& st = *m_state;
    if (size > 0xFFFFFFFFu) fail("raw block too large to store");
    if (!m_loading) {
        st.put_bytes(data, size);
    } else {
        const std::uint8_t* from = READER{*this, &st}.get_bytes(size, "a raw block");
        if (size) std::memcpy(data, from, size);
    }
    if (m_tracing) trace("raw_block", size);
}

void PDB_SEGMENT::field_u32_block(std::uint32_t* data, std::size_t count)
{
    if constexpr (std::endian::native == std::endian::little) {
        field_raw_block(count * sizeof(std::uint32_t), data);
    } else {
        STATE& st = *m_state;
        if (count > 0xFFFFFFFFu / 4) fail("raw block too large to store");
        if (!m_loading) {
            for (std::size_t i = 0; i < count; ++i) st.put_le<std::uint32_t>(data[i]);
        } else {
            READER in{*this, &st};
            in.need(count * 4, "a raw block");
            for (std::size_t i = 0; i < count; ++i) data[i] = in.get_le<std::uint32_t>("a raw block");
        }
        if (m_tracing) trace("raw_block", count * 4);
    }
}

void PDB_SEGMENT::check_count(std::uint64_t count, std::size_t min_bytes_each)
{
    if (!m_loading) return;
    const std::size_t each = min_bytes_each ? min_bytes_each : 1;
    if (count > m_state->remaining() / each) fail("count " + std::to_string(count) + " exceeds the archive");
}

std::size_t PDB_SEGMENT::bytes_remaining() const { return m_loading ? m_state->remaining() : 0; }

void PDB_SEGMENT::check_after_load(std::function<void()> check)
{
    if (m_loading) m_state->after_load.push_back(std::move(check));
}

void PDB_SEGMENT::claim(const void* object, const void* owner)
{
    if (!m_loading || !object) return;
    STATE& st = *m_state;
    // Owners claim what they have just read: look among the last references first.
    constexpr std::size_t RECENT = 256;
    const std::uint32_t* index = nullptr;
    const std::size_t n = st.body_refs.size();
    for (std::size_t i = n; i-- > (n > RECENT ? n - RECENT : 0);)
        if (st.body_refs[i].first == object) {
            index = &st.body_refs[i].second;
            break;
        }
    if (!index) {
        for (; st.indexed < st.objects.size(); ++st.indexed)
            st.index_by_address.insert(st.objects[st.indexed].obj, static_cast<std::uint32_t>(st.indexed));
        index = st.index_by_address.find(object);
    }
    if (!index) {
        if (const void* const* known = st.owners.find(object)) {
            if (*known != owner) fail("an object the archive gives two owners");
            return;
        }
        st.owners.insert(object, owner);
        return;
    }
    if (*index >= st.owner_of.size()) st.owner_of.resize(std::max(st.objects.size(), std::size_t(*index) + 1), nullptr);
    const void*& known = st.owner_of[*index];
    if (known && known != owner) fail("an object the archive gives two owners");
    known = owner;
}

void PDB_SEGMENT::remember_slot(void* slot, const void* value, void (*clear)(void*, const void*))
{
    m_state->slots.push_back(STATE::SLOT{slot, value, clear});
}

void PDB_SEGMENT::write_reference(const PDB_THUNK_INFO* declared, const PDB_THUNK_INFO* dynamic, const void* obj,
                                  REF_KIND kind)
{
    STATE& st = *m_state;
    if (!obj) {
        st.put_varint(REF_CODE_NULL);
        if (m_tracing) trace(REF_TRACE_NAMES[kind], 0, "null");
        return;
    }
    if (!dynamic) fail("object without a registration");
    // A load never creates an object of an abstract class, so none is written.
    if (dynamic->is_abstract()) fail("object of the abstract class " + dynamic->stable_name());
    if (kind == REF_CONTAINER ? dynamic != declared : (dynamic->is_container() || !declared->same_root(dynamic)))
        fail("object of class " + dynamic->stable_name() + " stored where " + declared->stable_name() +
             " is declared");
    std::uint32_t index;
    if (const STORED_OBJECT* known = st.index_of.find(obj)) {
        index = known->index;
        if (kind == REF_OWNED) fail("an owned object of class " + dynamic->stable_name() + " already stored");
        if (known->owned) fail("an owned object of class " + dynamic->stable_name() + " reached again");
        if (st.classes[known->class_index] != dynamic) fail("one object stored as two classes");
        st.put_varint(REF_CODE_KNOWN + index);
    } else {
        if (st.objects.size() >= 0xFFFFFFF0u) fail("too many objects");
        index = static_cast<std::uint32_t>(st.objects.size());
        st.put_varint(REF_CODE_NEW);
        const std::uint32_t cls_index = write_class(*this, st, dynamic);
        st.objects.push_back(STATE::OBJECT{const_cast<void*>(obj), dynamic});
        st.index_of.insert(obj, STORED_OBJECT{index, cls_index, kind == REF_OWNED});
    }
    if (m_tracing) trace(REF_TRACE_NAMES[kind], index + 1, dynamic->stable_name());
}

void* PDB_SEGMENT::read_reference(const PDB_THUNK_INFO* declared, REF_KIND kind, const PDB_THUNK_INFO** cls_out)
{
    STATE& st = *m_state;
    READER in{*this, &st};
    const std::uint64_t code = in.get_varint(REF_CODE_KNOWN + std::uint64_t(U32_MAX), "a reference");
    if (code == REF_CODE_NULL) {
        if (m_tracing) trace(REF_TRACE_NAMES[kind], 0, "null");
        return nullptr;
    }
    auto compatible = [&](const PDB_THUNK_INFO* cls) {
        return kind == REF_CONTAINER ? cls == declared : (!cls->is_container() && declared->same_root(cls));
    };
    if (code >= REF_CODE_KNOWN) {
        const std::uint64_t index = code - REF_CODE_KNOWN;
        if (index >= st.objects.size()) fail("reference to an object the archive does not hold");
        const STATE::OBJECT& o = st.objects[index];
        if (kind == REF_OWNED || st.is_owned(static_cast<std::uint32_t>(index)))
            fail("an owned object of class " + o.cls->stable_name() + " reached a second time");
        if (!compatible(o.cls))
            fail("object of class " + o.cls->stable_name() + " referenced where " + declared->stable_name() +
                 " is declared");
        *cls_out = o.cls;
        st.body_refs.emplace_back(o.obj, static_cast<std::uint32_t>(index));
        if (m_tracing) trace(REF_TRACE_NAMES[kind], index + 1, o.cls->stable_name());
        return o.obj;
    }
    const auto index = static_cast<std::uint32_t>(st.objects.size());
    const PDB_THUNK_INFO* cls = read_class(*this, st);
    if (!compatible(cls))
        fail("object of class " + cls->stable_name() + " stored where " + declared->stable_name() + " is declared");
    if (cls->is_abstract()) fail("object of the abstract class " + cls->stable_name());
    // Every object costs at least its reference; a file cannot ask for more objects than it has bytes.
    if (st.objects.size() >= st.remaining() + 1) fail("more objects than the archive can hold");
    void* mem = cls->create_in(st.alloc);
    try {
        cls->construct(mem);
    } catch (...) {
        if (!st.alloc) cls->release_memory(mem);
        throw;
    }
    st.objects.push_back(STATE::OBJECT{mem, cls});
    st.body_refs.emplace_back(mem, index);
    if (kind == REF_OWNED) st.mark_owned(index);
    *cls_out = cls;
    if (m_tracing) trace(REF_TRACE_NAMES[kind], index + 1, cls->stable_name());
    return mem;
}

// --- whole images ---------------------------------------------------------------

namespace {

void check_brackets(PDB_SEGMENT& seg, PDB_SEGMENT::STATE& st, const char* where)
{
    if (st.object_depth != 0 || st.group_depth != 0)
        seg.fail(std::string("unbalanced object or group brackets in ") + where);
}

// What a load or save needs in proportion to its graph (the identity table,
// the object list, the loaded pointers, the chunks of a kept image) stays with
// the thread for its next one, so a large model does not fault in fresh pages
// each time; past MAX_KEPT_BYTES it is given back. A load or save nested in
// another on the same thread works without it.
struct WORKSPACE
{
    static constexpr std::size_t MAX_SPARE_CHUNKS = 64;
    static constexpr std::size_t MAX_KEPT_BYTES = std::size_t(256) << 20;
    PTR_INDEX index_of;
    OWNER_MAP owners;
    std::vector<PDB_SEGMENT::STATE::OBJECT> objects;
    BLOCK_LIST<PDB_SEGMENT::STATE::SLOT> slots;
    std::vector<std::unique_ptr<std::uint8_t[]>> spare;
    bool busy = false;

    std::size_t bytes() const
    {
        return index_of.bytes() + owners.bytes() + objects.capacity() * sizeof(objects[0]) + slots.bytes() +
               spare.size() * PDB_SEGMENT::STATE::CHUNK_SIZE;
    }
    void release() noexcept
    {
        index_of.release();
        owners.release();
        std::vector<PDB_SEGMENT::STATE::OBJECT>().swap(objects);
        slots.clear(0);
        spare.clear();
    }
};

thread_local WORKSPACE t_workspace;

// Lends the workspace to one load or save and takes it back emptied, whatever the outcome.
class WORKSPACE_LOAN
{
public:
    explicit WORKSPACE_LOAN(PDB_SEGMENT::STATE& st) : m_st(st)
    {
        if (t_workspace.busy) return;
        m_ws = &t_workspace;
        m_ws->busy = true;
        m_st.index_of.swap(m_ws->index_of);
        m_st.owners.swap(m_ws->owners);
        m_st.objects.swap(m_ws->objects);
        m_st.slots.swap(m_ws->slots);
        m_st.spare.swap(m_ws->spare);
    }
    ~WORKSPACE_LOAN()
    {
        if (!m_ws) return;
        m_st.index_of.reset();
        m_st.index_of.swap(m_ws->index_of);
        m_st.owners.reset();
        m_st.owners.swap(m_ws->owners);
        m_st.objects.clear();
        m_st.objects.swap(m_ws->objects);
        m_st.slots.clear();
        m_st.slots.swap(m_ws->slots);
        for (auto& chunk : m_st.chunks)
            if (m_st.spare.size() < WORKSPACE::MAX_SPARE_CHUNKS) m_st.spare.push_back(std::move(chunk));
        m_st.chunks.clear();
        m_st.spare.swap(m_ws->spare);
        if (m_ws->bytes() > WORKSPACE::MAX_KEPT_BYTES) m_ws->release();
        m_ws->busy = false;
    }
    WORKSPACE_LOAN(const WORKSPACE_LOAN&) = delete;
    WORKSPACE_LOAN& operator=(const WORKSPACE_LOAN&) = delete;

private:
    PDB_SEGMENT::STATE& m_st;
    WORKSPACE* m_ws = nullptr;
};

}  // namespace

void PDB_SEGMENT::write_run(const std::string& extension, const std::string& name, const ROOT_FN& root,
                            const SINK* sink, std::vector<std::uint8_t>* image)
{
    ACTIVE_GUARD active;
    PDB_LAST_RUN& run = last_run();
    run = PDB_LAST_RUN();
    PDB_SEGMENT seg(false);
    seg.m_extension = extension;
    STATE& st = *seg.m_state;
    WORKSPACE_LOAN loan(st);
    st.sink = sink;
    try {
        if (extension.size() > 255 || name.size() > 0xFFFF) seg.fail("extension or root name too long");
        st.put_bytes(MAGIC, sizeof MAGIC);
        st.put_le<std::uint16_t>(PDB_FORMAT_VERSION);
        st.put_le<std::uint16_t>(0);
        st.put8(static_cast<std::uint8_t>(extension.size()));
        st.put_bytes(extension.data(), extension.size());
        st.put_le<std::uint16_t>(static_cast<std::uint16_t>(name.size()));
        st.put_bytes(name.data(), name.size());

        root(seg);
        check_brackets(seg, st, "the root");
        while (st.next_body < st.objects.size()) {
            const STATE::OBJECT o = st.objects[st.next_body++];
            seg.m_element_index = -1;
            o.cls->serialize(seg, o.obj);
            check_brackets(seg, st, o.cls->stable_name().c_str());
        }
        st.put_le<std::uint32_t>(static_cast<std::uint32_t>(st.objects.size()));
        st.close_chunk();
        st.put_le<std::uint32_t>(st.crc);
        st.close_chunk();
        if (image) {
            image->clear();
            image->reserve(st.out_total);
            for (std::size_t i = 0; i < st.used.size(); ++i)
                image->insert(image->end(), st.chunks[i].get(), st.chunks[i].get() + st.used[i]);
        }
    } catch (const PDB_EXCEPTION& e) {
        run.failure = e.what();
        throw;
    } catch (const std::bad_alloc&) {
        run.failure = "out of memory";
        throw PDB_DATABASE_EXCEPTION("out of memory while writing");
    }
    run.ok = true;
    run.objects = st.objects.size();
    run.bytes = st.out_total;
}

void PDB_SEGMENT::write_image_to(const std::string& extension, const std::string& name, const ROOT_FN& root,
                                 const SINK& sink)
{
    write_run(extension, name, root, &sink, nullptr);
}

std::vector<std::uint8_t> PDB_SEGMENT::write_image(const std::string& extension, const std::string& name,
                                                   const ROOT_FN& root)
{
    std::vector<std::uint8_t> image;
    write_run(extension, name, root, nullptr, &image);
    return image;
}

void PDB_SEGMENT::read_image(const std::uint8_t* data, std::size_t size, const std::string& extension,
                             const std::string& name, const ROOT_FN& root, MEM_UTILS_CHUNK_ALLOC* alloc)
{
    ACTIVE_GUARD active;
    PDB_LAST_RUN& run = last_run();
    run = PDB_LAST_RUN();
    run.loading = true;
    run.bytes = size;
    PDB_SEGMENT seg(true);
    seg.m_extension = extension;
    STATE& st = *seg.m_state;
    st.alloc = alloc;
    WORKSPACE_LOAN loan(st);

    // What a failed load built is released: first every pointer it set is
    // cleared, so no destructor follows a link into another loaded object,
    // then the objects are destroyed newest first.
    // A pointer a serializer read into one of its locals lies deeper in this
    // thread's stack than this frame; that frame is gone and is left alone.
    const auto stack_top = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    // The lowest address of this thread's stack, found once per thread (it reads
    // the process's memory map for the main thread).
    thread_local const std::uintptr_t stack_low = [] {
        std::uintptr_t low = 0;
        pthread_attr_t attr;
        if (pthread_getattr_np(pthread_self(), &attr) == 0) {
            void* base = nullptr;
            std::size_t size = 0;
            if (pthread_attr_getstack(&attr, &base, &size) == 0) low = reinterpret_cast<std::uintptr_t>(base);
            pthread_attr_destroy(&attr);
        }
        return low;
    }();
    auto in_dead_frame = [&](const void* slot) {
        const auto a = reinterpret_cast<std::uintptr_t>(slot);
        return stack_low != 0 && a >= stack_low && a < stack_top;
    };
    auto release = [&]() {
        st.after_load.clear(0);
        for (std::size_t i = st.slots.size(); i-- > 0;) {
            const STATE::SLOT& s = st.slots[i];
            if (!in_dead_frame(s.slot)) s.clear(s.slot, s.value);
        }
        st.slots.clear();
        for (auto it = st.objects.rbegin(); it != st.objects.rend(); ++it) {
            it->cls->destroy(it->obj);
            if (!alloc) it->cls->release_memory(it->obj);
        }
        run.objects_released = st.objects.size();
        st.objects.clear();
    };

    try {
        constexpr std::size_t fixed = sizeof MAGIC + 2 + 2 + 1 + 2;
        constexpr std::size_t trailer = 8;
        if (!data || size < fixed + 1 + trailer) seg.fail("archive too short");
        if (std::memcmp(data, MAGIC, sizeof MAGIC) != 0) seg.fail("not an archive of this format");
        st.begin = data;
        st.pos = data + sizeof MAGIC;
        st.end = data + size - trailer;
        READER in{seg, &st};
        const auto version = in.get_le<std::uint16_t>("the header");
        if (version != PDB_FORMAT_VERSION)
            seg.fail("unsupported format version " + std::to_string(version) + " (this program reads version " +
                     std::to_string(PDB_FORMAT_VERSION) + ")");
        {
            std::uint32_t stored_crc = 0;
            for (int i = 0; i < 4; ++i) stored_crc |= static_cast<std::uint32_t>(data[size - 4 + i]) << (8 * i);
            if (pdb_crc32(data, size - 4) != stored_crc) seg.fail("check sum mismatch: the archive is damaged");
        }
        std::uint32_t count = 0;
        for (int i = 0; i < 4; ++i) count |= static_cast<std::uint32_t>(data[size - 8 + i]) << (8 * i);
        // The object list is sized once; a count the body cannot hold fails below, before it is used.
        if (count <= size) {
            st.objects.reserve(count);
            st.owner_of.reserve(count);
        }
        if (in.get_le<std::uint16_t>("the header") != 0) seg.fail("unsupported compression");
        const std::uint8_t ext_length = in.get8("the header");
        const std::uint8_t* ext = in.get_bytes(ext_length, "the header");
        if (std::string(reinterpret_cast<const char*>(ext), ext_length) != extension)
            seg.fail("archive of another segment kind");
        const auto name_length = in.get_le<std::uint16_t>("the header");
        const std::uint8_t* stored_name = in.get_bytes(name_length, "the header");
        if (std::string(reinterpret_cast<const char*>(stored_name), name_length) != name)
            seg.fail("archive holds another root");

        root(seg);
        check_brackets(seg, st, "the root");
        while (st.next_body < st.objects.size()) {
            const STATE::OBJECT o = st.objects[st.next_body++];
            seg.m_element_index = -1;
            st.body_refs.clear();
            o.cls->serialize(seg, o.obj);
            check_brackets(seg, st, o.cls->stable_name().c_str());
        }
        in.align();
        for (std::size_t i = 0; i < st.after_load.size(); ++i) st.after_load[i]();
        st.after_load.clear(0);
        if (st.pos != st.end) seg.fail("bytes after the end of the archive");
        if (count != st.objects.size()) seg.fail("object count does not match the archive");
    } catch (const PDB_EXCEPTION& e) {
        run.failure = e.what();
        release();
        throw;
    } catch (const std::bad_alloc&) {
        run.failure = "out of memory";
        release();
        throw PDB_DATABASE_EXCEPTION("out of memory while reading");
    } catch (...) {
        run.failure = "exception from a serializer";
        release();
        throw;
    }
    run.ok = true;
    run.objects = st.objects.size();
}
