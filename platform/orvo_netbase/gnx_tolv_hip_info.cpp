/*
 * Keeps every GNX_TOLV_HIP_INFO in one register, keyed by address and stamped with a design tag,
 * whether create or a model load made it, and frees the records per design, all at once, or at
 * unload. A load gets zeroed raw memory from create_record or create_record_in, builds and
 * registers the record in construct_record, and destroy_record unregisters and frees it.
 */
#include <orvo_netbase/gnx_tolv_hip_info.h>

#include <orvo_messages/msg_internal_error.h>

#include <climits>
#include <cstring>
#include <new>
#include <unordered_map>
#include <utility>

// The records the library owns. Its destructor, at unload, frees what is left.
struct GNX_TOLV_HIP_INFO_REGISTER
{
    // A record is in live exactly while the library owns it; removing it on every free keeps
    // free_all and free_design from freeing it twice.
    std::unordered_map<GNX_TOLV_HIP_INFO*, std::uint64_t> live;  // record -> design tag
    std::uint64_t design_tag = 0;

    ~GNX_TOLV_HIP_INFO_REGISTER() { free_all(); }
    void add(GNX_TOLV_HIP_INFO* info) { live.emplace(info, design_tag); }
    // The explicit destructor plus ::operator delete matches both allocations: ::operator new with
    // placement construction, and the plain new in create.
    static void free_record(GNX_TOLV_HIP_INFO* info)
    {
        info->~GNX_TOLV_HIP_INFO();
        ::operator delete(info);
    }
    void free_all()
    {
        // std::exchange detaches the map first, so live is already empty while the loop frees the
        // records it held.
        for (const auto& [info, tag] : std::exchange(live, {})) free_record(info);
    }
    void free_design(std::uint64_t tag)
    {
        for (auto it = live.begin(); it != live.end();) {
            if (it->second != tag) {
                ++it;
                continue;
            }
            GNX_TOLV_HIP_INFO* info = it->first;
            // erase returns the next iterator, which the loop continues from; the record is freed
            // only after it has left the map.
            it = live.erase(it);
            free_record(info);
        }
    }
};

namespace {

GNX_TOLV_HIP_INFO_REGISTER& hip_register()
{
    static GNX_TOLV_HIP_INFO_REGISTER instance;
    return instance;
}

void* hip_zeroed_block()
{
    // Zero-filled raw storage; no object lives in it until construct_record places one.
    void* mem = ::operator new(sizeof(GNX_TOLV_HIP_INFO));
    std::memset(mem, 0, sizeof(GNX_TOLV_HIP_INFO));
    return mem;
}

}  // namespace

// ---- the registration -------------------------------------------------------------------

GNX_TOLV_HIP_INFO_THUNK::GNX_TOLV_HIP_INFO_THUNK()
    : PDB_TYPED_THUNK<GNX_TOLV_HIP_INFO>(nullptr, 0x5A3C71E2u, &create_record, &create_record_in, &create_records,
                                         &construct_record, &destroy_record, &serialize_record, nullptr, nullptr,
                                         false, false, typeid(GNX_TOLV_HIP_INFO), sizeof(GNX_TOLV_HIP_INFO),
                                         "GNX_NETBASE", "gnx_tolv_hip_info", __LINE__)
{
}

// Never in a load's arena: the library frees its records itself.
void* GNX_TOLV_HIP_INFO_THUNK::create_record(const PDB_THUNK_INFO*, std::size_t) { return hip_zeroed_block(); }
void* GNX_TOLV_HIP_INFO_THUNK::create_record_in(const PDB_THUNK_INFO*, MEM_UTILS_CHUNK_ALLOC*)
{
    return hip_zeroed_block();
}
void* GNX_TOLV_HIP_INFO_THUNK::create_records(const PDB_THUNK_INFO*, std::uint32_t, MEM_UTILS_CHUNK_ALLOC*)
{
    MSG_INTERNAL_ERROR::report("arrays of GNX_TOLV_HIP_INFO are not stored", "GNX_NETBASE", "gnx_tolv_hip_info",
                               __LINE__);
}

void GNX_TOLV_HIP_INFO_THUNK::construct_record(void* mem)
{
    // Placement construction into the block a create callback returned, then registration under
    // the current design tag.
    auto* info = ::new (mem) GNX_TOLV_HIP_INFO();
    hip_register().add(info);
}

void GNX_TOLV_HIP_INFO_THUNK::destroy_record(void* obj)
{
    auto* info = static_cast<GNX_TOLV_HIP_INFO*>(obj);
    hip_register().live.erase(info);
    // The record is unregistered and its memory freed here, which is why the thunk's
    // release_memory has nothing left to do.
    info->~GNX_TOLV_HIP_INFO();
    ::operator delete(obj);
}

void GNX_TOLV_HIP_INFO_THUNK::serialize_record(PDB_SEGMENT& seg, void* obj)
{
    *static_cast<GNX_TOLV_HIP_INFO*>(obj) << seg;
}

namespace {
// Built after the register, so destroyed before it.
const bool s_register_ready = (hip_register(), true);
GNX_TOLV_HIP_INFO_THUNK s_hip_info_thunk;
}  // namespace

GNX_TOLV_HIP_INFO_THUNK& GNX_TOLV_HIP_INFO::s_thunk = s_hip_info_thunk;

// ---- the record ---------------------------------------------------------------------------

GNX_TOLV_HIP_INFO* GNX_TOLV_HIP_INFO::create(std::string block_name, std::uint32_t parameter_count)
{
    auto* info = new GNX_TOLV_HIP_INFO();
    info->m_block_name = std::move(block_name);
    info->m_parameter_count = parameter_count;
    hip_register().add(info);
    return info;
}

void GNX_TOLV_HIP_INFO::operator<<(PDB_SEGMENT_TEMPLATE<PDB_ANY_SEG_BASE>& seg)
{
    seg.begin_object(&s_thunk, this);
    std::uint32_t length = 0;
    // Saving takes the length from the name; loading starts from 0 and gets the stored length
    // through field_uint32 before the body is read.
    if (!seg.is_loading()) {
        if (m_block_name.size() >= std::size_t(INT_MAX))
            MSG_INTERNAL_ERROR::report("m_block_name.size() < INT_MAX", "GNX_NETBASE", "gnx_tolv_hip_info", __LINE__);
        length = std::uint32_t(m_block_name.size());
    }
    seg.set_field("m_block_name", 1);
    seg.field_uint32(&length);
    seg.field_string_body(length, m_block_name);
    seg.set_field("m_parameter_count", 2);
    seg.field_uint32(&m_parameter_count);
    seg.end_object();
}

std::size_t gnx_tolv_hip_info_count() { return hip_register().live.size(); }

bool gnx_tolv_hip_info_is_live(const GNX_TOLV_HIP_INFO* info)
{
    // The register's key is non-const, hence the cast; the lookup leaves the record untouched.
    return hip_register().live.count(const_cast<GNX_TOLV_HIP_INFO*>(info)) != 0;
}

void gnx_tolv_hip_info_set_design_tag(std::uint64_t tag) { hip_register().design_tag = tag; }
std::uint64_t gnx_tolv_hip_info_design_tag() { return hip_register().design_tag; }
void gnx_tolv_hip_info_free_design(std::uint64_t tag) { hip_register().free_design(tag); }

void gnx_tolv_hip_info_reset_for_tests()
{
    // Frees every record whatever its tag, then clears the tag so new records get 0.
    hip_register().free_all();
    hip_register().design_tag = 0;
}
