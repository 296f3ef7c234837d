#pragma once
// Class registrations of the persistence layer.
//
// Every persistent class has one registration record (`PDB_THUNK_INFO`), built
// at load with static storage and destroyed at unload. The record tells the
// layer how to create, construct, destroy, identify and serialize objects of
// the class when it writes a pointer to one or meets one in a model file.
//
// Typical use in a class's persistence unit:
//
//   PDB_CLASS_THUNK<MY_NODE> MY_NODE::s_thunk(
//       &MY_BASE::s_thunk, 0x12345678,
//       &PDB_CLASS_THUNK<MY_NODE>::pdb_create, &PDB_CLASS_THUNK<MY_NODE>::pdb_create_in,
//       &PDB_CLASS_THUNK<MY_NODE>::pdb_create_array, &PDB_CLASS_THUNK<MY_NODE>::pdb_construct,
//       &PDB_CLASS_THUNK<MY_NODE>::pdb_destroy, &PDB_CLASS_THUNK<MY_NODE>::pdb_serialize,
//       &PDB_CLASS_THUNK<MY_NODE>::pdb_thunk_info_of, &PDB_CLASS_THUNK<MY_NODE>::pdb_this_ptr_of,
//       false, true, typeid(MY_NODE), sizeof(MY_NODE), "MODULE", "unit", __LINE__);
//
// or, with the same callbacks filled in, the short form
//
//   PDB_CLASS_THUNK<MY_NODE> MY_NODE::s_thunk(&MY_BASE::s_thunk, 0x12345678, "MODULE", "unit", __LINE__);
//
// Identity in files. A class id tells a stored layout, not a class: several
// classes may share one id. Files therefore name each class by its stable
// name (by default the demangled C++ class name) and check the id on load.
// Registrations are kept in a process-wide registry by stable name.
//
// What a class provides. A default constructor, a destructor, and either a
// member `operator<<(PDB_SEGMENT_TEMPLATE<...>&)` (its serializer) or, for a
// class derived from PDB_VIRTUAL_OBJECT, the virtual `serialize`. A class
// without either passes its own serialize callback.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <type_traits>
#include <typeinfo>

#include <orvo_messages/msg_internal_error.h>
#include <orvo_persist/pdb_virtual_object.h>

class PDB_SEGMENT;
class MEM_UTILS_CHUNK_ALLOC;

// Segment kinds. A segment is used as a PDB_SEGMENT_TEMPLATE over one of these
// bases; all of them name the one segment class, so every serializer accepts
// the segment it is handed. The kind of a file is recorded in its header.
struct PDB_ANY_SEG_BASE
{
    static const char* extension() { return "any"; }
    static constexpr std::uint16_t kind = 0;
};
struct PDB_GNX_SEG_BASE
{
    static const char* extension() { return "gnx"; }
    static constexpr std::uint16_t kind = 1;
};
struct PDB_HDB_SEG_BASE
{
    static const char* extension() { return "hdb"; }
    static constexpr std::uint16_t kind = 2;
};
template <class BASE>
using PDB_SEGMENT_TEMPLATE = PDB_SEGMENT;

class PDB_THUNK_INFO;
class PDB_STATIC_THUNK_INFO;
class PDB_VIRTUAL_THUNK_INFO;

using PDB_CREATE_FN = void* (*)(const PDB_THUNK_INFO* info, std::size_t bytes);
using PDB_CREATE_IN_FN = void* (*)(const PDB_THUNK_INFO* info, MEM_UTILS_CHUNK_ALLOC* alloc);
using PDB_CREATE_ARRAY_FN = void* (*)(const PDB_THUNK_INFO* info, std::uint32_t count, MEM_UTILS_CHUNK_ALLOC* alloc);
using PDB_CONSTRUCT_FN = void (*)(void* mem);
using PDB_DESTROY_FN = void (*)(void* obj);
using PDB_SERIALIZE_FN = void (*)(PDB_SEGMENT& seg, void* obj);
using PDB_THUNK_INFO_FN = const PDB_THUNK_INFO* (*)(const void* obj);
using PDB_THIS_PTR_FN = const void* (*)(const void* obj);

// Chunk allocator access, kept out of line so this header needs no memory-layer header.
bool pdb_chunk_allocation_enabled(MEM_UTILS_CHUNK_ALLOC* alloc);
void* pdb_chunk_malloc(MEM_UTILS_CHUNK_ALLOC* alloc, std::size_t bytes, std::size_t alignment);

// Zero-filled heap memory, and the size of the block create_array takes for `count` elements
// (reports an internal error if the product overflows).
void* pdb_zeroed_heap(std::size_t bytes);
std::size_t pdb_array_block_size(const PDB_THUNK_INFO* info, std::uint32_t count);

// The registration record: the 17 values of a class registration.
class PDB_THUNK_INFO
{
public:
    PDB_THUNK_INFO(const PDB_THUNK_INFO* root, std::uint32_t class_id, PDB_CREATE_FN create,
                   PDB_CREATE_IN_FN create_in, PDB_CREATE_ARRAY_FN create_array, PDB_CONSTRUCT_FN construct,
                   PDB_DESTROY_FN destroy, PDB_SERIALIZE_FN serialize, PDB_THUNK_INFO_FN thunk_info,
                   PDB_THIS_PTR_FN this_ptr, bool flag, bool polymorphic, const std::type_info& type,
                   std::size_t size, const char* module, const char* file, int line);
    virtual ~PDB_THUNK_INFO();

    PDB_THUNK_INFO(const PDB_THUNK_INFO&) = delete;
    PDB_THUNK_INFO& operator=(const PDB_THUNK_INFO&) = delete;

    // The stored values. root() is never null: a root class names itself.
    const PDB_THUNK_INFO* root() const { return m_root ? m_root : this; }
    std::uint32_t class_id() const { return m_class_id; }
    bool flag() const { return m_flag; }
    bool is_polymorphic() const { return m_polymorphic; }
    const std::type_info& type_info() const { return *m_type; }
    std::size_t size() const { return m_size; }
    const char* module() const { return m_module; }
    const char* file() const { return m_file; }
    int line() const { return m_line; }
    bool is_container() const { return m_container; }
    // Abstract classes are never created by a load.
    bool is_abstract() const { return m_abstract; }

    // The name that identifies the class in files; set before the first load or save.
    const std::string& stable_name() const { return m_stable_name; }
    void set_stable_name(const std::string& name);

    // The callbacks.
    void* create(std::size_t bytes) const { return m_create(this, bytes); }
    void* create_in(MEM_UTILS_CHUNK_ALLOC* alloc) const { return m_create_in(this, alloc); }
    void* create_array(std::uint32_t count, MEM_UTILS_CHUNK_ALLOC* alloc) const
    {
        return m_create_array(this, count, alloc);
    }
    void construct(void* mem) const { m_construct(mem); }
    void destroy(void* obj) const { m_destroy(obj); }
    void serialize(PDB_SEGMENT& seg, void* obj) const { m_serialize(seg, obj); }
    // The object's own registration (the dynamic class's for a polymorphic class).
    const PDB_THUNK_INFO* thunk_info(const void* obj) const
    {
        const PDB_THUNK_INFO* info = m_thunk_info ? m_thunk_info(obj) : nullptr;
        return info ? info : this;
    }
    const void* this_ptr(const void* obj) const { return m_this_ptr ? m_this_ptr(obj) : obj; }

    // Typed helpers the layer needs beyond the 17 values (filled by the templates below).
    // The object as PDB_VIRTUAL_OBJECT, or null for a class not derived from it.
    virtual PDB_VIRTUAL_OBJECT* as_virtual_object(void* obj) const;
    // Releases memory taken by create_in without an allocator (after destroy).
    virtual void release_memory(void* mem) const;
    // Destroys the elements of a heap array from create_array and frees the block.
    void destroy_array(void* first) const;

    // Does `other` belong to the persistent hierarchy rooted where this one is?
    bool same_root(const PDB_THUNK_INFO* other) const { return other && other->root() == root(); }

protected:
    void mark_container() { m_container = true; }
    void mark_abstract() { m_abstract = true; }

private:
    const PDB_THUNK_INFO* m_root;
    std::uint32_t m_class_id;
    PDB_CREATE_FN m_create;
    PDB_CREATE_IN_FN m_create_in;
    PDB_CREATE_ARRAY_FN m_create_array;
    PDB_CONSTRUCT_FN m_construct;
    PDB_DESTROY_FN m_destroy;
    PDB_SERIALIZE_FN m_serialize;
    PDB_THUNK_INFO_FN m_thunk_info;
    PDB_THIS_PTR_FN m_this_ptr;
    bool m_flag;
    bool m_polymorphic;
    bool m_container = false;
    bool m_abstract = false;
    const std::type_info* m_type;
    std::size_t m_size;
    const char* m_module;
    const char* m_file;
    int m_line;
    std::string m_stable_name;
};

// Views of the one record: a class's static pdb_thunk() answers the former,
// pdb_thunk_info() the latter. They add nothing to the record.
class PDB_STATIC_THUNK_INFO : public PDB_THUNK_INFO
{
public:
    using PDB_THUNK_INFO::PDB_THUNK_INFO;
};

class PDB_VIRTUAL_THUNK_INFO : public PDB_STATIC_THUNK_INFO
{
public:
    using PDB_STATIC_THUNK_INFO::PDB_STATIC_THUNK_INFO;
};

// Registry of every live registration.
const PDB_THUNK_INFO* pdb_find_thunk(const std::string& stable_name);
// The registrations in registration order (for checks and tests).
std::size_t pdb_thunk_count();
const PDB_THUNK_INFO* pdb_thunk_at(std::size_t index);
// Demangled class name of a type, the default stable name.
std::string pdb_demangled_name(const std::type_info& type);

namespace pdb_detail {

template <class T>
void* allocate_zeroed()
{
    void* mem;
    if constexpr (requires { T::operator new(sizeof(T)); })
        mem = T::operator new(sizeof(T));
    else
        mem = ::operator new(sizeof(T));
    std::memset(mem, 0, sizeof(T));
    return mem;
}

template <class T>
void release(void* mem)
{
    if constexpr (requires { T::operator new(sizeof(T)); })
        T::operator delete(mem);
    else
        ::operator delete(mem);
}

template <class T>
constexpr bool is_virtual_object = std::is_base_of_v<PDB_VIRTUAL_OBJECT, T>;

}  // namespace pdb_detail

// What the registrations below share for a class T: its memory, its view as
// PDB_VIRTUAL_OBJECT, and the standard callbacks (the polymorphic ones for a
// class derived from PDB_VIRTUAL_OBJECT).
template <class T>
class PDB_TYPED_THUNK : public PDB_VIRTUAL_THUNK_INFO
{
public:
    using PDB_VIRTUAL_THUNK_INFO::PDB_VIRTUAL_THUNK_INFO;

    PDB_VIRTUAL_OBJECT* as_virtual_object(void* obj) const override
    {
        if constexpr (pdb_detail::is_virtual_object<T>)
            return static_cast<PDB_VIRTUAL_OBJECT*>(static_cast<T*>(obj));
        else
            return nullptr;
    }

    void release_memory(void* mem) const override { pdb_detail::release<T>(mem); }

    static void* pdb_create(const PDB_THUNK_INFO*, std::size_t bytes) { return pdb_zeroed_heap(bytes); }

    static void* pdb_create_in(const PDB_THUNK_INFO* info, MEM_UTILS_CHUNK_ALLOC* alloc)
    {
        if (alloc) return pdb_chunk_malloc(alloc, info->size(), 8);
        return pdb_detail::allocate_zeroed<T>();
    }

    static void pdb_construct(void* mem) { ::new (mem) T(); }

    static void pdb_destroy(void* obj) { static_cast<T*>(obj)->~T(); }

    static void pdb_serialize(PDB_SEGMENT& seg, void* obj)
    {
        T& object = *static_cast<T*>(obj);
        if constexpr (pdb_detail::is_virtual_object<T>)
            object.serialize(seg);
        else
            object << seg;
    }

    static const PDB_THUNK_INFO* pdb_thunk_info_of(const void* obj)
    {
        if constexpr (pdb_detail::is_virtual_object<T>)
            return static_cast<const T*>(obj)->pdb_thunk_info();
        else if constexpr (requires { T::pdb_thunk(); })
            return T::pdb_thunk();
        else
            return nullptr;
    }

    static const void* pdb_this_ptr_of(const void* obj)
    {
        if constexpr (pdb_detail::is_virtual_object<T>)
            return static_cast<const T*>(obj)->pdb_this_ptr();
        else
            return obj;
    }

protected:
    // `count` default-constructed elements behind their stored count (a 64-bit
    // word), from `alloc` when one is given, else from cleared heap memory that
    // is freed again if a constructor throws.
    static void* new_array(const PDB_THUNK_INFO* info, std::uint32_t count, MEM_UTILS_CHUNK_ALLOC* alloc)
    {
        const std::size_t bytes = pdb_array_block_size(info, count);
        char* block;
        if (alloc) {
            block = static_cast<char*>(pdb_chunk_malloc(alloc, bytes, 8));
        } else {
            block = new char[bytes];
            std::memset(block, 0, bytes);
        }
        const std::uint64_t stored = count;
        std::memcpy(block, &stored, sizeof stored);
        T* first = reinterpret_cast<T*>(block + 8);
        std::uint32_t built = 0;
        try {
            for (; built < count; ++built) ::new (static_cast<void*>(first + built)) T();
        } catch (...) {
            if (!alloc) {
                while (built > 0) first[--built].~T();
                delete[] block;
            }
            throw;
        }
        return first;
    }
};

// Registration of a persistent class T.
template <class T>
class PDB_CLASS_THUNK : public PDB_TYPED_THUNK<T>
{
    using BASE = PDB_TYPED_THUNK<T>;

public:
    // The full form: the 17 values as given.
    using BASE::BASE;

    // Short form: the standard callbacks, flag false, polymorphic when T derives from PDB_VIRTUAL_OBJECT.
    // `serialize` may replace the default serializer call (for classes with a free serializer).
    PDB_CLASS_THUNK(const PDB_THUNK_INFO* root, std::uint32_t class_id, const char* module, const char* file,
                    int line, PDB_SERIALIZE_FN serialize = nullptr)
        : BASE(root, class_id, &BASE::pdb_create, &BASE::pdb_create_in, &pdb_create_array, &BASE::pdb_construct,
               &BASE::pdb_destroy, serialize ? serialize : &BASE::pdb_serialize, &BASE::pdb_thunk_info_of,
               &BASE::pdb_this_ptr_of, false, pdb_detail::is_virtual_object<T>, typeid(T), sizeof(T), module, file,
               line)
    {
    }

    // Arrays come from the allocator only while its chunk allocation is enabled.
    static void* pdb_create_array(const PDB_THUNK_INFO* info, std::uint32_t count, MEM_UTILS_CHUNK_ALLOC* alloc)
    {
        return BASE::new_array(info, count, pdb_chunk_allocation_enabled(alloc) ? alloc : nullptr);
    }
};

// Registration of an abstract class: objects are only created through their
// concrete classes, so creating one here is an internal error. Its create,
// destroy, serialize, thunk_info and this_ptr are the standard ones.
template <class T>
class PDB_ABSTRACT_CLASS_THUNK : public PDB_TYPED_THUNK<T>
{
    using BASE = PDB_TYPED_THUNK<T>;

public:
    PDB_ABSTRACT_CLASS_THUNK(const PDB_THUNK_INFO* root, std::uint32_t class_id, PDB_CREATE_FN create,
                             PDB_CREATE_IN_FN create_in, PDB_CREATE_ARRAY_FN create_array,
                             PDB_CONSTRUCT_FN construct, PDB_DESTROY_FN destroy, PDB_SERIALIZE_FN serialize,
                             PDB_THUNK_INFO_FN thunk_info, PDB_THIS_PTR_FN this_ptr, bool flag, bool polymorphic,
                             const std::type_info& type, std::size_t size, const char* module, const char* file,
                             int line)
        : BASE(root, class_id, create, create_in, create_array, construct, destroy, serialize, thunk_info, this_ptr,
               flag, polymorphic, type, size, module, file, line)
    {
        this->mark_abstract();
    }

    PDB_ABSTRACT_CLASS_THUNK(const PDB_THUNK_INFO* root, std::uint32_t class_id, const char* module,
                             const char* file, int line)
        : BASE(root, class_id, &BASE::pdb_create, &pdb_create_in, &pdb_create_array, &pdb_construct,
               &BASE::pdb_destroy, &BASE::pdb_serialize, &BASE::pdb_thunk_info_of, &BASE::pdb_this_ptr_of, false,
               pdb_detail::is_virtual_object<T>, typeid(T), sizeof(T), module, file, line)
    {
        this->mark_abstract();
    }

    [[noreturn]] static void* pdb_create_in(const PDB_THUNK_INFO* info, MEM_UTILS_CHUNK_ALLOC*)
    {
        MSG_INTERNAL_ERROR::report("Class was declared abstract, but it is not.\n", info->module(), info->file(),
                                   info->line());
    }

    [[noreturn]] static void* pdb_create_array(const PDB_THUNK_INFO* info, std::uint32_t, MEM_UTILS_CHUNK_ALLOC*)
    {
        MSG_INTERNAL_ERROR::report("Class was declared abstract, but it is not 2.\n", info->module(), info->file(),
                                   info->line());
    }

    [[noreturn]] static void pdb_construct(void*)
    {
        const PDB_THUNK_INFO* info = nullptr;
        if constexpr (requires { T::pdb_thunk(); }) info = T::pdb_thunk();
        MSG_INTERNAL_ERROR::report("Class was declared abstract, but it is not 3.\n", info ? info->module() : "",
                                   info ? info->file() : "", info ? info->line() : 0);
    }
};

// Registration of a container type C that owners store through a container
// pointer (class id 0, its own root, not polymorphic). `serialize` is the
// collection serializer of C, called as serialize(seg, C*).
template <class C>
class PDB_CONTAINER_THUNK : public PDB_TYPED_THUNK<C>
{
    using BASE = PDB_TYPED_THUNK<C>;

public:
    PDB_CONTAINER_THUNK(PDB_SERIALIZE_FN serialize, const char* module, const char* stable_name = nullptr,
                        const char* file = "pdb_classid_sys", int line = 503)
        : BASE(nullptr, 0, &BASE::pdb_create, &BASE::pdb_create_in, &pdb_create_array, &BASE::pdb_construct,
               &pdb_destroy, serialize, nullptr, nullptr, false, false, typeid(C), sizeof(C), module, file, line)
    {
        this->mark_container();
        if (stable_name) this->set_stable_name(stable_name);
    }

    // Containers always take heap memory for arrays.
    static void* pdb_create_array(const PDB_THUNK_INFO* info, std::uint32_t count, MEM_UTILS_CHUNK_ALLOC*)
    {
        return BASE::new_array(info, count, nullptr);
    }

    static void pdb_destroy(void* obj)
    {
        C* c = static_cast<C*>(obj);
        c->clear();
        c->~C();
    }
};
