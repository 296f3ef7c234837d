#include "orvo_flowfiles/flow_file_util.h"

#include <orvo_hierarchy/hdb_source_file.h>

#include <openssl/evp.h>

#include <ctime>
#include <fstream>
#include <memory>

namespace {
std::int64_t s_frozen_time = 0;
}

std::string FLOW_FILE_UTIL::get_md5_digest_of_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return "";
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1) return "";
    char buffer[65536];
    while (in) {
        in.read(buffer, sizeof buffer);
        const std::streamsize n = in.gcount();
        if (n > 0 && EVP_DigestUpdate(context.get(), buffer, static_cast<std::size_t>(n)) != 1) return "";
    }
    if (in.bad()) return "";
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context.get(), digest, &length) != 1) return "";
    static const char k_hex[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        text += k_hex[digest[i] >> 4];
        text += k_hex[digest[i] & 0xF];
    }
    return text;
}

std::string FLOW_FILE_UTIL::get_md5_digest_on_disk(const HDB_SOURCE_FILE* record, bool use_fullpath)
{
    if (!record) return "";
    return get_md5_digest_of_file(use_fullpath ? record->get_fullpath() : record->get_unmodified_filename());
}

std::int64_t _time64(std::int64_t* t)
{
    const std::int64_t now = s_frozen_time != 0 ? s_frozen_time : static_cast<std::int64_t>(std::time(nullptr));
    if (t) *t = now;
    return now;
}

void flow_set_time_for_tests(std::int64_t seconds)
{
    s_frozen_time = seconds;
}
