#pragma once
// GNX_TOLV_HIP_INFO: the description record of a hard-IP block of the tolv
// family. The atoms that use one only point at it: this library owns every
// record, whether its users created it (create) or a model load did (through
// the registration GNX_TOLV_HIP_INFO::s_thunk). The registration's create and
// destroy callbacks keep the library's register in step, so a failed load that
// destroys what it made leaves no record behind. Every record still registered
// is freed at unload and by gnx_tolv_hip_info_reset_for_tests.
//
// Records belong to a design: each is stamped with the design tag current
// when it is made (0 when none is set), and whoever keeps the design's state
// frees a design's records when the design goes (gnx_tolv_hip_info_free_design),
// after the atoms that point at them.
//
// Stored form: m_block_name (text), m_parameter_count (u32).

#include <orvo_persist/pdb_segment.h>
#include <orvo_persist/pdb_thunk.h>

#include <cstddef>
#include <cstdint>
#include <string>

class GNX_TOLV_HIP_INFO_THUNK;

class GNX_TOLV_HIP_INFO
{
public:
    // A new record, registered with the library (which frees it).
    static GNX_TOLV_HIP_INFO* create(std::string block_name, std::uint32_t parameter_count);

    GNX_TOLV_HIP_INFO(const GNX_TOLV_HIP_INFO&) = delete;
    GNX_TOLV_HIP_INFO& operator=(const GNX_TOLV_HIP_INFO&) = delete;

    const std::string& get_block_name() const { return m_block_name; }
    std::uint32_t get_parameter_count() const { return m_parameter_count; }

    static GNX_TOLV_HIP_INFO_THUNK& s_thunk;
    void operator<<(PDB_SEGMENT_TEMPLATE<PDB_ANY_SEG_BASE>& seg);

private:
    friend class GNX_TOLV_HIP_INFO_THUNK;
    friend struct GNX_TOLV_HIP_INFO_REGISTER;
    GNX_TOLV_HIP_INFO() = default;
    ~GNX_TOLV_HIP_INFO() = default;

    std::string m_block_name;
    std::uint32_t m_parameter_count = 0;
};

// The registration: records are always built on the heap (never in a load's
// arena) and registered; destroying one unregisters and frees it.
class GNX_TOLV_HIP_INFO_THUNK : public PDB_TYPED_THUNK<GNX_TOLV_HIP_INFO>
{
public:
    GNX_TOLV_HIP_INFO_THUNK();
    // The destroy callback has freed the memory already.
    void release_memory(void*) const override {}

private:
    static void* create_record(const PDB_THUNK_INFO* info, std::size_t bytes);
    static void* create_record_in(const PDB_THUNK_INFO* info, MEM_UTILS_CHUNK_ALLOC* alloc);
    static void* create_records(const PDB_THUNK_INFO* info, std::uint32_t count, MEM_UTILS_CHUNK_ALLOC* alloc);
    static void construct_record(void* mem);
    static void destroy_record(void* obj);
    static void serialize_record(PDB_SEGMENT& seg, void* obj);
};

// The tag stamped on the records made from now on; 0 for none.
void gnx_tolv_hip_info_set_design_tag(std::uint64_t tag);
std::uint64_t gnx_tolv_hip_info_design_tag();
// Frees every record stamped with `tag` (also with 0).
void gnx_tolv_hip_info_free_design(std::uint64_t tag);

// The records the library holds now.
std::size_t gnx_tolv_hip_info_count();
bool gnx_tolv_hip_info_is_live(const GNX_TOLV_HIP_INFO* info);
// Frees every record and clears the design tag.
void gnx_tolv_hip_info_reset_for_tests();
