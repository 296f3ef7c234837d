/*
 * Keeps the process-wide registry of class registration records and the out-of-line helpers the
 * registration templates call. Each PDB_THUNK_INFO adds itself to the registry when constructed
 * and removes itself when destroyed, under one mutex. The registry holds the records in
 * registration order and indexes them by stable name, so pdb_find_thunk, pdb_thunk_count and
 * pdb_thunk_at read the same shared state. The remaining functions demangle type names, allocate
 * memory, size array blocks and take them apart again.
 */
#include <orvo_persist/pdb_thunk.h>

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <unordered_map>
#include <vector>

#include <orvo_memory/mem_segment.h>

namespace {

// Registrations are built by static initialisers of several libraries; the
// registry is created on first use and never destroyed, so it outlives them all.
struct REGISTRY
{
    std::mutex lock;
    // Keeps every live record, including several that share a stable name, so a removed name can
    // be handed to a survivor.
    std::vector<const PDB_THUNK_INFO*> in_order;
    // Maps each stable name to at most one record: the one registered or renamed last.
    std::unordered_map<std::string, const PDB_THUNK_INFO*> by_name;
};

REGISTRY& registry()
{
    // A function-local static is initialised once even under concurrent first calls, so
    // registrations from several threads share one registry.
    static REGISTRY* r = new REGISTRY;
    return *r;
}

}  // namespace

std::string pdb_demangled_name(const std::type_info& type)
{
    int status = 0;
    // A buffer returned by __cxa_demangle comes from malloc; on failure it is null and status is
    // nonzero, so the mangled name is used instead.
    char* text = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && text) ? text : type.name();
    std::free(text);
    return name;
}

PDB_THUNK_INFO::PDB_THUNK_INFO(const PDB_THUNK_INFO* root, std::uint32_t class_id, PDB_CREATE_FN create,
                               PDB_CREATE_IN_FN create_in, PDB_CREATE_ARRAY_FN create_array,
                               PDB_CONSTRUCT_FN construct, PDB_DESTROY_FN destroy, PDB_SERIALIZE_FN serialize,
                               PDB_THUNK_INFO_FN thunk_info, PDB_THIS_PTR_FN this_ptr, bool flag, bool polymorphic,
                               const std::type_info& type, std::size_t size, const char* module, const char* file,
                               int line)
    : m_root(root == this ? nullptr : root),
      m_class_id(class_id),
      m_create(create),
      m_create_in(create_in),
      m_create_array(create_array),
      m_construct(construct),
      m_destroy(destroy),
      m_serialize(serialize),
      m_thunk_info(thunk_info),
      m_this_ptr(this_ptr),
      m_flag(flag),
      m_polymorphic(polymorphic),
      m_type(&type),
      m_size(size),
      m_module(module ? module : ""),
      m_file(file ? file : ""),
      m_line(line),
      m_stable_name(pdb_demangled_name(type))
{
    REGISTRY& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    r.in_order.push_back(this);
    // A second record with the same name takes over the lookup, while in_order keeps both.
    r.by_name[m_stable_name] = this;
}

PDB_THUNK_INFO::~PDB_THUNK_INFO()
{
    REGISTRY& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    // The record is erased from in_order before the search below, so it cannot pick itself.
    auto it = std::find(r.in_order.begin(), r.in_order.end(), this);
    if (it != r.in_order.end()) r.in_order.erase(it);
    auto named = r.by_name.find(m_stable_name);
    if (named != r.by_name.end() && named->second == this) {
        r.by_name.erase(named);
        // Another live registration of the same name (a test's, a reloaded library's) takes over.
        for (auto rit = r.in_order.rbegin(); rit != r.in_order.rend(); ++rit) {
            if ((*rit)->m_stable_name == m_stable_name) {
                r.by_name[m_stable_name] = *rit;
                break;
            }
        }
    }
}

void PDB_THUNK_INFO::set_stable_name(const std::string& name)
{
    REGISTRY& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    auto named = r.by_name.find(m_stable_name);
    // The old name is erased only if it points at this record, so another record's entry under
    // that name is left alone.
    if (named != r.by_name.end() && named->second == this) r.by_name.erase(named);
    m_stable_name = name;
    // Any record already registered under the new name loses the lookup to this one.
    r.by_name[m_stable_name] = this;
}

PDB_VIRTUAL_OBJECT* PDB_THUNK_INFO::as_virtual_object(void*) const { return nullptr; }

void PDB_THUNK_INFO::release_memory(void* mem) const { ::operator delete(mem); }

void PDB_THUNK_INFO::destroy_array(void* first) const
{
    if (!first) return;
    // new_array stores the element count in the 8 bytes before the first element. For 3 elements
    // of size 16 the block is 56 bytes, with elements at offsets 8, 24 and 40.
    char* block = static_cast<char*>(first) - 8;
    std::uint64_t count = 0;
    std::memcpy(&count, block, sizeof count);
    for (std::uint64_t i = 0; i < count; ++i) destroy(static_cast<char*>(first) + i * m_size);
    delete[] block;
}

const PDB_THUNK_INFO* pdb_find_thunk(const std::string& stable_name)
{
    REGISTRY& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    auto it = r.by_name.find(stable_name);
    return it == r.by_name.end() ? nullptr : it->second;
}

std::size_t pdb_thunk_count()
{
    REGISTRY& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    return r.in_order.size();
}

const PDB_THUNK_INFO* pdb_thunk_at(std::size_t index)
{
    REGISTRY& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    return index < r.in_order.size() ? r.in_order[index] : nullptr;
}

bool pdb_chunk_allocation_enabled(MEM_UTILS_CHUNK_ALLOC* alloc)
{
    return alloc && alloc->chunk_allocation_is_enabled();
}

void* pdb_chunk_malloc(MEM_UTILS_CHUNK_ALLOC* alloc, std::size_t bytes, std::size_t alignment)
{
    // alloc must not be null; only pdb_chunk_allocation_enabled checks for null.
    return alloc->chunk_malloc(bytes, alignment);
}

void* pdb_zeroed_heap(std::size_t bytes)
{
    // ::operator new throws std::bad_alloc instead of returning null, so the memset never receives
    // null.
    void* mem = ::operator new(bytes);
    std::memset(mem, 0, bytes);
    return mem;
}

std::size_t pdb_array_block_size(const PDB_THUNK_INFO* info, std::uint32_t count)
{
    const std::size_t size = info->size();
    // The check runs before the multiplication, since a wrapped product would be too small. For
    // example, size 16 and count 3 give 3 * 16 + 8 = 56. A size of 0 skips the check and gives 8.
    if (size != 0 && count > (std::numeric_limits<std::size_t>::max() - 8) / size)
        MSG_INTERNAL_ERROR::report("count * size + 8 fits in memory", info->module(), info->file(), info->line());
    return static_cast<std::size_t>(count) * size + 8;
}
