/*
 * Loads shared libraries by a checked base name from the folder of this loader's own file, looks
 * up their functions, and records each failure as text. All state sits in one LOADER behind a
 * single mutex: the cache of opened libraries, test refusals, request counts per name and the last
 * error. thr_drl_load checks the name, the refusals and the cache before it opens lib<name>.so,
 * and the handle it returns is the input of thr_drl_find_function. The thr_test functions change
 * refusals, counts and the error, never the cache.
 */
#include "orvo_threads/thr_drl.h"

#include <dlfcn.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <set>

// The opaque handle. base_name feeds the error texts, and `handle` is the dlopen result, kept open
// for the process.
struct THR_DRL_LIBRARY
{
    std::string base_name;
    void* handle = nullptr;
};

namespace {

struct LOADER
{
    std::mutex mutex;
    // unique_ptr keeps each library's address fixed as the map grows, so returned handles stay
    // valid.
    std::map<std::string, std::unique_ptr<THR_DRL_LIBRARY>> loaded;  // by base name, for the process
    std::set<std::string> refused_libraries;
    std::set<std::string> refused_functions;
    // Counted per requested text, invalid and failed requests included; a null name is counted as
    // the empty name.
    std::map<std::string, std::size_t> loads;
    std::map<std::string, std::size_t> finds;
    std::string last_error;
};

LOADER& loader()
{
    static LOADER l;
    return l;
}

bool is_base_name(const std::string& name)
{
    // Only letters, digits, '_' and '-' are allowed, and not a leading '-'. With '/' and '.'
    // excluded, no path or relative folder can be formed: "orvo-rules" passes, "../x" fails.
    if (name.empty() || name.front() == '.' || name.front() == '-') return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

// The folder of this library's own file: the installation's library folder.
std::string own_folder()
{
    Dl_info info{};
    // dladdr on a function of this file gives the path of the shared object that holds this code,
    // not the main program's path.
    if (dladdr(reinterpret_cast<void*>(&thr_drl_load), &info) == 0 || info.dli_fname == nullptr) return "";
    std::string file = info.dli_fname;
    // A relative path is made absolute with realpath; if that fails, the folder stays unknown.
    if (file.empty() || file.front() != '/') {
        std::unique_ptr<char, decltype(&std::free)> real(realpath(file.c_str(), nullptr), &std::free);
        if (!real) return "";
        file = real.get();
    }
    std::size_t slash = file.rfind('/');
    return slash == std::string::npos ? "" : file.substr(0, slash);
}

const std::string& library_folder_once()
{
    // A function-local static is initialised once and thread-safely, so the folder is looked up at
    // most once and an empty result stays empty for the process.
    static const std::string folder = own_folder();
    return folder;
}

void fail(LOADER& l, std::string reason)
{
    l.last_error = std::move(reason);
}

}  // namespace

THR_DRL_HANDLE thr_drl_load(const char* base_name)
{
    LOADER& l = loader();
    std::lock_guard lock(l.mutex);
    const std::string name = base_name ? base_name : "";
    // The count goes up before any check, so refused and failed requests are counted too.
    ++l.loads[name];
    if (!is_base_name(name)) {
        fail(l, "cannot load library '" + name + "': not a library base name");
        return nullptr;
    }
    if (l.refused_libraries.count(name)) {
        fail(l, "cannot load library '" + name + "': refused by the loader");
        return nullptr;
    }
    auto it = l.loaded.find(name);
    // A cached library is returned without touching last_error, so an earlier failure's reason
    // stays readable.
    if (it != l.loaded.end()) return it->second.get();

    const std::string& folder = library_folder_once();
    if (folder.empty()) {
        fail(l, "cannot load library '" + name + "': the installation's library folder is unknown");
        return nullptr;
    }
    const std::string path = folder + "/lib" + name + ".so";
    // Clears any stale dynamic-linker error, so the dlerror after dlopen reports this call.
    dlerror();
    // RTLD_NOW resolves all symbols at once, so unresolved dependencies fail here and not at a
    // later call. RTLD_LOCAL keeps the library's symbols from being used to resolve other
    // libraries.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = dlerror();
        fail(l, reason ? std::string(reason) : "cannot load " + path);
        return nullptr;
    }
    auto library = std::make_unique<THR_DRL_LIBRARY>();
    library->base_name = name;
    library->handle = handle;
    return l.loaded.emplace(name, std::move(library)).first->second.get();
}

void* thr_drl_find_function(THR_DRL_HANDLE handle, const char* function_name)
{
    LOADER& l = loader();
    std::lock_guard lock(l.mutex);
    const std::string name = function_name ? function_name : "";
    ++l.finds[name];
    if (handle == nullptr) {
        fail(l, "cannot find function '" + name + "': no library");
        return nullptr;
    }
    const std::string missing = "cannot find function '" + name + "' in library '" + handle->base_name + "'";
    // An empty name is treated as missing without asking dlsym.
    if (name.empty() || l.refused_functions.count(name)) {
        fail(l, missing);
        return nullptr;
    }
    dlerror();
    void* address = dlsym(handle->handle, name.c_str());
    // Success leaves last_error as it was.
    if (address == nullptr) {
        const char* reason = dlerror();
        fail(l, reason ? std::string(reason) : missing);
    }
    return address;
}

const char* thr_drl_get_error()
{
    return loader().last_error.c_str();
}

namespace thr_test {

std::string library_folder()
{
    return library_folder_once();
}

void refuse_library(const char* base_name)
{
    std::lock_guard lock(loader().mutex);
    loader().refused_libraries.insert(base_name ? base_name : "");
}

void refuse_function(const char* function_name)
{
    std::lock_guard lock(loader().mutex);
    loader().refused_functions.insert(function_name ? function_name : "");
}

std::size_t load_count(const char* base_name)
{
    std::lock_guard lock(loader().mutex);
    auto it = loader().loads.find(base_name ? base_name : "");
    return it == loader().loads.end() ? 0 : it->second;
}

std::size_t find_count(const char* function_name)
{
    std::lock_guard lock(loader().mutex);
    auto it = loader().finds.find(function_name ? function_name : "");
    return it == loader().finds.end() ? 0 : it->second;
}

void reset_for_tests()
{
    LOADER& l = loader();
    std::lock_guard lock(l.mutex);
    l.refused_libraries.clear();
    l.refused_functions.clear();
    l.loads.clear();
    l.finds.clear();
    // The cache of opened libraries is kept, since handles must stay valid for the process.
    l.last_error.clear();
}

}  // namespace thr_test
