#pragma once
// A fresh folder under /tmp for tests that write archive files. It goes away
// with every file in it (temporary files of failed saves included) when the
// test ends.

#include <dirent.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

namespace pdb_test {

class SCRATCH_DIR
{
public:
    // `prefix` names the folder; path() is empty if it could not be created.
    explicit SCRATCH_DIR(const std::string& prefix)
    {
        std::string name = "/tmp/" + prefix + ".XXXXXX";
        if (::mkdtemp(name.data())) m_path = name;
    }
    ~SCRATCH_DIR()
    {
        if (m_path.empty()) return;
        for (const std::string& f : files()) ::unlink((m_path + "/" + f).c_str());
        ::rmdir(m_path.c_str());
    }
    SCRATCH_DIR(const SCRATCH_DIR&) = delete;
    SCRATCH_DIR& operator=(const SCRATCH_DIR&) = delete;

    const std::string& path() const { return m_path; }

    // The names of the files in the folder, sorted.
    std::vector<std::string> files() const
    {
        std::vector<std::string> names;
        if (DIR* d = ::opendir(m_path.c_str())) {
            while (dirent* e = ::readdir(d))
                if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
            ::closedir(d);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::string m_path;
};

}  // namespace pdb_test
