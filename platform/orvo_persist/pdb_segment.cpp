#include <orvo_persist/pdb_archive.h>
#include <orvo_persist/pdb_ptr_map.h>
#include <orvo_persist/pdb_segment.h>

#include <pthread.h>

#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>
#include <algorithm>
#include <unordered_map>

namespace {

// Record kinds of the body. References take three consecutive codes per kind
// (null, known object, new object) from REF_BASE + 4 * kind.
enum OP : std::uint8_t {
    OP_CLASS_DEF = 1,
    OP_OBJ_BODY = 2,
    OP_BEGIN_OBJ = 3,
    OP_END_OBJ = 4,
    OP_GRP_BEGIN = 5,
    OP_GRP_END = 6,
    OP_U8 = 7,
    OP_U16 = 8,
    OP_I32 = 9,
    OP_U32 = 10,
    OP_U64 = 11,
    OP_F64 = 12,
    OP_BOOL = 13,
    OP_BOOLB = 14,
    OP_BITS = 15,
    OP_ATYPE = 16,
    OP_CSTR = 17,
    OP_SBODY = 18,
    OP_RAW = 19,
    OP_END = 31,
    OP_REF_BASE = 32,
};

constexpr std::uint32_t NULL_TEXT = 0xFFFFFFFFu;
constexpr std::uint32_t MAX_STRING = 0x7FFFFFFFu;
constexpr std::size_t MAX_CLASS_NAME = 4096;
const char MAGIC[8] = {'O', 'R', 'V', 'O', 'P', 'D', 'B', '\0'};

const char* op_name(unsigned op)
{
    switch (op) {
    case OP_CLASS_DEF: return "class definition";
    case OP_OBJ_BODY: return "object body";
    case OP_BEGIN_OBJ: return "begin_object";
    case OP_END_OBJ: return "end_object";
    case OP_GRP_BEGIN: return "begin_group";
    case OP_GRP_END: return "end_group";
    case OP_U8: return "byte";
    case OP_U16: return "uint16";
    case OP_I32: return "int32";
    case OP_U32: return "uint32";
    case OP_U64: return "uint64";
    case OP_F64: return "double";
    case OP_BOOL: return "bool";
    case OP_BOOLB: return "bool_byte";
    case OP_BITS: return "bits";
    case OP_ATYPE: return "atom_type";
    case OP_CSTR: return "c_string";
    case OP_SBODY: return "string_body";
    case OP_RAW: return "raw_block";
    case OP_END: return "end of archive";
    default: break;
    }
    if (op >= OP_REF_BASE && op < OP_REF_BASE + 16) {
        static const char* const names[] = {"null reference", "reference", "new reference", "?",
                                            "null reference_alt", "reference_alt", "new reference_alt", "?",
                                            "null container pointer", "container pointer", "new container pointer",
                                            "?", "null owned object", "owned object", "new owned object", "?"};
        return names[op - OP_REF_BASE];
    }
    return "unknown record";
}

// Trace names of the three reference kinds.
const char* const REF_TRACE_NAMES[] = {"reference", "reference_alt", "container_pointer", "owned_object"};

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

    // Reading.
    const std::uint8_t* pos = nullptr;
    const std::uint8_t* end = nullptr;
    std::vector<SLOT> slots;
    std::vector<std::function<void()>> after_load;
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
    void put8(std::uint8_t v)
    {
        *reserve(1) = v;
        ++out_size;
    }
    template <class U>
    void put_le(U v)
    {
        static_assert(std::is_unsigned_v<U>);
        std::uint8_t* p = reserve(sizeof(U));
        for (std::size_t i = 0; i < sizeof(U); ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
        out_size += sizeof(U);
    }
    void put_bytes(const void* data, std::size_t n)
    {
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
    trace_state().entries.push_back(
        PDB_TRACE_ENTRY{op, m_field_name ? m_field_name : "", m_field_tag, m_element_index, m_loading, value, text});
}

namespace {

// Reading primitives; every length is checked before it is used.
struct READER
{
    PDB_SEGMENT& seg;
    PDB_SEGMENT::STATE* st;

    void need(std::size_t n, const char* what) const
    {
        if (st->remaining() < n) seg.fail(std::string("archive ends inside ") + what);
    }
    std::uint8_t get8(const char* what) const
    {
        need(1, what);
        return *st->pos++;
    }
    template <class U>
    U get_le(const char* what) const
    {
        need(sizeof(U), what);
        U v = 0;
        for (std::size_t i = 0; i < sizeof(U); ++i) v |= static_cast<U>(static_cast<U>(st->pos[i]) << (8 * i));
        st->pos += sizeof(U);
        return v;
    }
};

}  // namespace

// Writes the class definition the first time a class is used; returns its index.
static std::uint32_t define_class(PDB_SEGMENT& seg, PDB_SEGMENT::STATE& st, const PDB_THUNK_INFO* cls)
{
    auto it = st.class_index.find(cls);
    if (it != st.class_index.end()) return it->second;
    const std::string& name = cls->stable_name();
    if (name.empty() || name.size() > MAX_CLASS_NAME) seg.fail("class without a usable stable name");
    if (pdb_find_thunk(name) != cls) seg.fail("class " + name + " is not registered under its stable name");
    const auto index = static_cast<std::uint32_t>(st.classes.size());
    st.put8(OP_CLASS_DEF);
    st.put_le<std::uint32_t>(index);
    st.put_le<std::uint32_t>(cls->class_id());
    st.put_le<std::uint16_t>(static_cast<std::uint16_t>(name.size()));
    st.put_bytes(name.data(), name.size());
    st.put8(static_cast<std::uint8_t>((cls->is_polymorphic() ? 1 : 0) | (cls->is_container() ? 2 : 0)));
    st.classes.push_back(cls);
    st.class_index.emplace(cls, index);
    return index;
}

// Reads the next record kind, taking in class definitions on the way.
static std::uint8_t next_op(PDB_SEGMENT& seg, PDB_SEGMENT::STATE& st)
{
    READER in{seg, &st};
    for (;;) {
        const std::uint8_t op = in.get8("a record");
        if (op != OP_CLASS_DEF) return op;
        const auto index = in.get_le<std::uint32_t>("a class definition");
        const auto id = in.get_le<std::uint32_t>("a class definition");
        const auto length = in.get_le<std::uint16_t>("a class definition");
        in.need(length, "a class name");
        std::string name(reinterpret_cast<const char*>(st.pos), length);
        st.pos += length;
        const std::uint8_t flags = in.get8("a class definition");
        if (index != st.classes.size()) seg.fail("class definitions out of order");
        const PDB_THUNK_INFO* cls = pdb_find_thunk(name);
        if (!cls) seg.fail("class " + name + " is not registered");
        if (cls->class_id() != id) seg.fail("class id of " + name + " does not match its registration");
        if (flags != ((cls->is_polymorphic() ? 1 : 0) | (cls->is_container() ? 2 : 0)))
            seg.fail("class " + name + " is stored with another kind");
        for (const PDB_THUNK_INFO* known : st.classes)
            if (known == cls) seg.fail("class " + name + " is defined twice");
        st.classes.push_back(cls);
    }
}

static void expect_op(PDB_SEGMENT& seg, PDB_SEGMENT::STATE& st, std::uint8_t expected)
{
    const std::uint8_t op = next_op(seg, st);
    if (op != expected)
        seg.fail(std::string("expected ") + op_name(expected) + " but the archive holds " + op_name(op));
}

static const PDB_THUNK_INFO* read_class(PDB_SEGMENT& seg, PDB_SEGMENT::STATE& st)
{
    READER in{seg, &st};
    const auto index = in.get_le<std::uint32_t>("a class index");
    if (index >= st.classes.size()) seg.fail("use of an undefined class");
    return st.classes[index];
}

void PDB_SEGMENT::begin_object(const PDB_THUNK_INFO* info, const void*)
{
    STATE& st = *m_state;
    if (m_tracing) trace("begin_object", 0, info->stable_name());
    if (!m_loading) {
        const std::uint32_t index = define_class(*this, st, info);
        st.put8(OP_BEGIN_OBJ);
        st.put_le<std::uint32_t>(index);
    } else {
        expect_op(*this, st, OP_BEGIN_OBJ);
        const PDB_THUNK_INFO* cls = read_class(*this, st);
        if (cls != info) fail("object of class " + cls->stable_name() + " where " + info->stable_name() + " is expected");
    }
    ++st.object_depth;
}

void PDB_SEGMENT::end_object()
{
    STATE& st = *m_state;
    if (m_tracing) trace("end_object", 0);
    if (st.object_depth <= 0) fail("end_object without begin_object");
    if (!m_loading)
        st.put8(OP_END_OBJ);
    else
        expect_op(*this, st, OP_END_OBJ);
    --st.object_depth;
}

void PDB_SEGMENT::begin_group()
{
    STATE& st = *m_state;
    if (m_tracing) trace("begin_group", 0);
    if (!m_loading)
        st.put8(OP_GRP_BEGIN);
    else
        expect_op(*this, st, OP_GRP_BEGIN);
    ++st.group_depth;
}

void PDB_SEGMENT::end_group()
{
    STATE& st = *m_state;
    if (m_tracing) trace("end_group", 0);
    if (st.group_depth <= 0) fail("end_group without begin_group");
    if (!m_loading)
        st.put8(OP_GRP_END);
    else
        expect_op(*this, st, OP_GRP_END);
    --st.group_depth;
}

namespace {

template <class U>
void plain_value(PDB_SEGMENT& seg, PDB_SEGMENT::STATE& st, bool loading, std::uint8_t op, U* value)
{
    if (!loading) {
        st.put8(op);
        st.put_le<U>(*value);
    } else {
        expect_op(seg, st, op);
        *value = READER{seg, &st}.get_le<U>(op_name(op));
    }
}

// A flag stored as one byte, 0 or 1; returns the value to keep.
bool flag_value(PDB_SEGMENT& seg, PDB_SEGMENT::STATE& st, bool loading, std::uint8_t op, bool value)
{
    std::uint8_t b = value ? 1 : 0;
    plain_value<std::uint8_t>(seg, st, loading, op, &b);
    if (b > 1) seg.fail("bool value out of range");
    return b != 0;
}

}  // namespace

void PDB_SEGMENT::field_byte(std::uint8_t* value)
{
    plain_value<std::uint8_t>(*this, *m_state, m_loading, OP_U8, value);
    if (m_tracing) trace("byte", *value);
}

void PDB_SEGMENT::field_uint16(std::uint16_t* value)
{
    plain_value<std::uint16_t>(*this, *m_state, m_loading, OP_U16, value);
    if (m_tracing) trace("uint16", *value);
}

void PDB_SEGMENT::field_int32(std::int32_t* value)
{
    auto raw = static_cast<std::uint32_t>(*value);
    plain_value<std::uint32_t>(*this, *m_state, m_loading, OP_I32, &raw);
    *value = static_cast<std::int32_t>(raw);
    if (m_tracing) trace("int32", raw);
}

void PDB_SEGMENT::field_uint32(std::uint32_t* value)
{
    plain_value<std::uint32_t>(*this, *m_state, m_loading, OP_U32, value);
    if (m_tracing) trace("uint32", *value);
}

void PDB_SEGMENT::field_uint64(std::uint64_t* value)
{
    plain_value<std::uint64_t>(*this, *m_state, m_loading, OP_U64, value);
    if (m_tracing) trace("uint64", *value);
}

void PDB_SEGMENT::field_double(double* value)
{
    auto raw = std::bit_cast<std::uint64_t>(*value);
    plain_value<std::uint64_t>(*this, *m_state, m_loading, OP_F64, &raw);
    *value = std::bit_cast<double>(raw);
    if (m_tracing) trace("double", raw);
}

bool PDB_SEGMENT::field_bool(bool value)
{
    value = flag_value(*this, *m_state, m_loading, OP_BOOL, value);
    if (m_tracing) trace("bool", value ? 1 : 0);
    return value;
}

void PDB_SEGMENT::field_bool_byte(bool* value)
{
    *value = flag_value(*this, *m_state, m_loading, OP_BOOLB, *value);
    if (m_tracing) trace("bool_byte", *value ? 1 : 0);
}

std::uint32_t PDB_SEGMENT::field_bits(std::uint32_t value, unsigned width)
{
    STATE& st = *m_state;
    if (width < 1 || width > 32) fail("bit field width out of range");
    if (!m_loading) {
        st.put8(OP_BITS);
        st.put8(static_cast<std::uint8_t>(width));
        st.put_le<std::uint32_t>(value);
    } else {
        expect_op(*this, st, OP_BITS);
        READER in{*this, &st};
        if (in.get8("a bit field") != width) fail("bit field stored with another width");
        value = in.get_le<std::uint32_t>("a bit field");
    }
    if (m_tracing) trace("bits", value, std::to_string(width));
    return value;
}

void PDB_SEGMENT::field_atom_type(std::uint16_t* value)
{
    plain_value<std::uint16_t>(*this, *m_state, m_loading, OP_ATYPE, value);
    if (m_tracing) trace("atom_type", *value);
}

void PDB_SEGMENT::field_c_string(char** text)
{
    STATE& st = *m_state;
    if (!m_loading) {
        st.put8(OP_CSTR);
        if (!*text) {
            st.put_le<std::uint32_t>(NULL_TEXT);
        } else {
            const std::size_t length = std::strlen(*text);
            if (length >= MAX_STRING) fail("text too long to store");
            st.put_le<std::uint32_t>(static_cast<std::uint32_t>(length));
            st.put_bytes(*text, length);
        }
    } else {
        expect_op(*this, st, OP_CSTR);
        READER in{*this, &st};
        const auto length = in.get_le<std::uint32_t>("a text");
        if (length == NULL_TEXT) {
            *text = nullptr;
        } else {
            if (length >= MAX_STRING) fail("text length out of range");
            in.need(length, "a text");
            char* copy = new char[length + 1];
            std::memcpy(copy, st.pos, length);
            copy[length] = '\0';
            st.pos += length;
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
        st.put8(OP_SBODY);
        st.put_le<std::uint32_t>(length);
        st.put_bytes(str.data(), length);
    } else {
        expect_op(*this, st, OP_SBODY);
        READER in{*this, &st};
        const auto stored = in.get_le<std::uint32_t>("a string");
        if (stored != length) fail("string body differs from its stored length");
        in.need(length, "a string");
        str.assign(reinterpret_cast<const char*>(st.pos), length);
        st.pos += length;
    }
    if (m_tracing) trace("string_body", length, str);
}

void PDB_SEGMENT::field_raw_block(std::size_t size, void* data)
{
    STATE& st = *m_state;
    if (size > 0xFFFFFFFFu) fail("raw block too large to store");
    if (!m_loading) {
        st.put8(OP_RAW);
        st.put_le<std::uint32_t>(static_cast<std::uint32_t>(size));
        if (size) st.put_bytes(data, size);
    } else {
        expect_op(*this, st, OP_RAW);
        READER in{*this, &st};
        const auto stored = in.get_le<std::uint32_t>("a raw block");
        if (stored != size) fail("raw block stored with another size");
        in.need(size, "a raw block");
        if (size) std::memcpy(data, st.pos, size);
        st.pos += size;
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
        const std::size_t size = count * 4;
        if (!m_loading) {
            st.put8(OP_RAW);
            st.put_le<std::uint32_t>(static_cast<std::uint32_t>(size));
            for (std::size_t i = 0; i < count; ++i) st.put_le<std::uint32_t>(data[i]);
        } else {
            expect_op(*this, st, OP_RAW);
            READER in{*this, &st};
            if (in.get_le<std::uint32_t>("a raw block") != size) fail("raw block stored with another size");
            in.need(size, "a raw block");
            for (std::size_t i = 0; i < count; ++i) data[i] = in.get_le<std::uint32_t>("a raw block");
        }
        if (m_tracing) trace("raw_block", size);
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
    if (const void* const* known = m_state->owners.find(object)) {
        if (*known != owner) fail("an object the archive gives two owners");
        return;
    }
    m_state->owners.insert(object, owner);
}

void PDB_SEGMENT::remember_slot(void* slot, const void* value, void (*clear)(void*, const void*))
{
    m_state->slots.push_back(STATE::SLOT{slot, value, clear});
}

void PDB_SEGMENT::write_reference(const PDB_THUNK_INFO* declared, const PDB_THUNK_INFO* dynamic, const void* obj,
                                  REF_KIND kind)
{
    STATE& st = *m_state;
    const auto base = static_cast<std::uint8_t>(OP_REF_BASE + 4 * kind);
    if (!obj) {
        st.put8(base);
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
        st.put8(static_cast<std::uint8_t>(base + 1));
        st.put_le<std::uint32_t>(index);
    } else {
        if (st.objects.size() >= 0xFFFFFFF0u) fail("too many objects");
        index = static_cast<std::uint32_t>(st.objects.size());
        const std::uint32_t cls_index = define_class(*this, st, dynamic);
        st.put8(static_cast<std::uint8_t>(base + 2));
        st.put_le<std::uint32_t>(index);
        st.put_le<std::uint32_t>(cls_index);
        st.objects.push_back(STATE::OBJECT{const_cast<void*>(obj), dynamic});
        st.index_of.insert(obj, STORED_OBJECT{index, cls_index, kind == REF_OWNED});
    }
    if (m_tracing) trace(REF_TRACE_NAMES[kind], index + 1, dynamic->stable_name());
}

void* PDB_SEGMENT::read_reference(const PDB_THUNK_INFO* declared, REF_KIND kind, const PDB_THUNK_INFO** cls_out)
{
    STATE& st = *m_state;
    const auto base = static_cast<std::uint8_t>(OP_REF_BASE + 4 * kind);
    const std::uint8_t op = next_op(*this, st);
    READER in{*this, &st};
    if (op == base) {
        if (m_tracing) trace(REF_TRACE_NAMES[kind], 0, "null");
        return nullptr;
    }
    auto compatible = [&](const PDB_THUNK_INFO* cls) {
        return kind == REF_CONTAINER ? cls == declared : (!cls->is_container() && declared->same_root(cls));
    };
    if (op == base + 1) {
        const auto index = in.get_le<std::uint32_t>("a reference");
        if (index >= st.objects.size()) fail("reference to an object the archive does not hold");
        const STATE::OBJECT& o = st.objects[index];
        if (kind == REF_OWNED || st.is_owned(index))
            fail("an owned object of class " + o.cls->stable_name() + " reached a second time");
        if (!compatible(o.cls))
            fail("object of class " + o.cls->stable_name() + " referenced where " + declared->stable_name() +
                 " is declared");
        *cls_out = o.cls;
        if (m_tracing) trace(REF_TRACE_NAMES[kind], index + 1, o.cls->stable_name());
        return o.obj;
    }
    if (op != base + 2)
        fail(std::string("expected ") + op_name(base + 1) + " but the archive holds " + op_name(op));
    const auto index = in.get_le<std::uint32_t>("a reference");
    if (index != st.objects.size()) fail("object numbers out of order");
    const PDB_THUNK_INFO* cls = read_class(*this, st);
    if (!compatible(cls))
        fail("object of class " + cls->stable_name() + " stored where " + declared->stable_name() + " is declared");
    if (cls->is_abstract()) fail("object of the abstract class " + cls->stable_name());
    // Every object costs at least one record; a file cannot ask for more objects than it has bytes.
    if (st.objects.size() >= st.remaining() + 1) fail("more objects than the archive can hold");
    void* mem = cls->create_in(st.alloc);
    try {
        cls->construct(mem);
    } catch (...) {
        if (!st.alloc) cls->release_memory(mem);
        throw;
    }
    st.objects.push_back(STATE::OBJECT{mem, cls});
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

}  // namespace

namespace {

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
    std::vector<PDB_SEGMENT::STATE::SLOT> slots;
    std::vector<std::unique_ptr<std::uint8_t[]>> spare;
    bool busy = false;

    std::size_t bytes() const
    {
        return index_of.bytes() + owners.bytes() + objects.capacity() * sizeof(objects[0]) + slots.capacity() * sizeof(slots[0]) +
               spare.size() * PDB_SEGMENT::STATE::CHUNK_SIZE;
    }
    void release() noexcept
    {
        index_of.release();
        owners.release();
        std::vector<PDB_SEGMENT::STATE::OBJECT>().swap(objects);
        std::vector<PDB_SEGMENT::STATE::SLOT>().swap(slots);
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
            const auto index = static_cast<std::uint32_t>(st.next_body++);
            const STATE::OBJECT o = st.objects[index];
            st.put8(OP_OBJ_BODY);
            st.put_le<std::uint32_t>(index);
            seg.m_element_index = -1;
            o.cls->serialize(seg, o.obj);
            check_brackets(seg, st, o.cls->stable_name().c_str());
        }
        st.put8(OP_END);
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
        for (auto it = st.slots.rbegin(); it != st.slots.rend(); ++it)
            if (!in_dead_frame(it->slot)) it->clear(it->slot, it->value);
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
        st.pos = data + sizeof MAGIC;
        st.end = data + size - trailer;
        READER in{seg, &st};
        const auto version = in.get_le<std::uint16_t>("the header");
        if (version != PDB_FORMAT_VERSION) seg.fail("unsupported format version " + std::to_string(version));
        {
            std::uint32_t stored_crc = 0;
            for (int i = 0; i < 4; ++i) stored_crc |= static_cast<std::uint32_t>(data[size - 4 + i]) << (8 * i);
            if (pdb_crc32(data, size - 4) != stored_crc) seg.fail("check sum mismatch: the archive is damaged");
        }
        if (in.get_le<std::uint16_t>("the header") != 0) seg.fail("unsupported compression");
        const std::uint8_t ext_length = in.get8("the header");
        in.need(ext_length, "the header");
        if (std::string(reinterpret_cast<const char*>(st.pos), ext_length) != extension)
            seg.fail("archive of another segment kind");
        st.pos += ext_length;
        const auto name_length = in.get_le<std::uint16_t>("the header");
        in.need(name_length, "the header");
        if (std::string(reinterpret_cast<const char*>(st.pos), name_length) != name)
            seg.fail("archive holds another root");
        st.pos += name_length;

        root(seg);
        check_brackets(seg, st, "the root");
        while (st.next_body < st.objects.size()) {
            const std::size_t index = st.next_body++;
            expect_op(seg, st, OP_OBJ_BODY);
            if (in.get_le<std::uint32_t>("an object body") != index) seg.fail("object bodies out of order");
            const STATE::OBJECT o = st.objects[index];
            seg.m_element_index = -1;
            o.cls->serialize(seg, o.obj);
            check_brackets(seg, st, o.cls->stable_name().c_str());
        }
        for (std::size_t i = 0; i < st.after_load.size(); ++i) st.after_load[i]();
        expect_op(seg, st, OP_END);
        if (st.pos != st.end) seg.fail("bytes after the end of the archive");
        std::uint32_t count = 0;
        for (int i = 0; i < 4; ++i) count |= static_cast<std::uint32_t>(data[size - 8 + i]) << (8 * i);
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
