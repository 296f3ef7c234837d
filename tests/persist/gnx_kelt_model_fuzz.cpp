#include "gnx_kelt_model_fuzz.h"

#include "gnx_kelt_vldb_model.h"

#include <orvo_persist/pdb_archive.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <vector>

namespace gnx_model_fuzz {

const std::string& model_file_path()
{
    static const std::string path = "/tmp/gnx_model_fuzz." + std::to_string(::getpid()) + ".kelt.gnx";
    return path;
}

int fuzz_one_model(const std::uint8_t* data, std::size_t size, bool* loaded)
{
    std::vector<std::uint8_t> image(data, data + size);
    pdb_fix_checksum(image);
    {
        std::ofstream out(model_file_path(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
    }
    static const GNX_KELT_MODEL_HANDLER handler;
    std::unique_ptr<VLDB_MODEL> model(
        handler.read_model_from_file(VLDB_PATH("/tmp", "fuzz"), VLDB_FILE(FIO_PATH(model_file_path()))));
    // Each input is its own file; none is left behind when a run ends.
    std::remove(model_file_path().c_str());
    if (model && !dynamic_cast<GNX_KELT_VLDB_MODEL*>(model.get())) {
        std::fprintf(stderr, "a read gave a model of another class\n");
        std::abort();
    }
    if (loaded) *loaded = model != nullptr;
    return 0;
}

}  // namespace gnx_model_fuzz
