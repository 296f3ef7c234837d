/*
 * Computes the MD5 digest of a file by streaming it through fio_read_file_pieces into an OpenSSL
 * digest context, and supplies a 64-bit seconds clock that a test can freeze. The digest functions
 * share no state; the clock reads s_frozen_time, which only flow_set_time_for_tests sets.
 */
#include "orvo_flowfiles/flow_file_util.h"

#include <orvo_files/fio_safe_file.h>
#include <orvo_hierarchy/hdb_source_file.h>

#include <openssl/evp.h>

#include <ctime>
#include <memory>

namespace {
// Zero lets _time64 read the system clock; any other value is returned in its place.
std::int64_t s_frozen_time = 0;
}  // namespace

std::string FLOW_FILE_UTIL::get_md5_digest_of_file(const std::string& path)
{
    std::string why;
    // The reason is dropped, so callers of this overload see only "" on failure.
    return get_md5_digest_of_file(path, why);
}

std::string FLOW_FILE_UTIL::get_md5_digest_of_file(const std::string& path, std::string& why)
{
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1) {
        why = "the digest could not be computed";
        return "";
    }
    // A piece at a time: a file of any size is digested in bounded memory.
    bool updated = true;
    const auto take = [&](std::string_view piece) {
        // The && short-circuits: once one update fails, later pieces are not fed to the digest and
        // `updated` stays false.
        updated = updated && EVP_DigestUpdate(context.get(), piece.data(), piece.size()) == 1;
    };
    switch (fio_read_file_pieces(path, take, why)) {
    case FIO_READ_STATUS::OK:
        break;
    case FIO_READ_STATUS::ABSENT:
        // ABSENT leaves no reason in `why`, so one is given here; FAILED keeps the reader's own
        // reason.
        why = "the file does not exist";
        return "";
    case FIO_READ_STATUS::FAILED:
        return "";
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!updated || EVP_DigestFinal_ex(context.get(), digest, &length) != 1) {
        why = "the digest could not be computed";
        return "";
    }
    static const char k_hex[] = "0123456789abcdef";
    std::string hex;
    // Each byte gives two digits, high nibble first: 0x3a gives "3a", so MD5's 16 bytes give 32
    // digits.
    for (unsigned int i = 0; i < length; ++i) {
        hex += k_hex[digest[i] >> 4];
        hex += k_hex[digest[i] & 0xF];
    }
    return hex;
}

std::string FLOW_FILE_UTIL::get_md5_digest_on_disk(const HDB_SOURCE_FILE* record, bool use_fullpath)
{
    if (!record) return "";
    return get_md5_digest_of_file(use_fullpath ? record->get_fullpath() : record->get_unmodified_filename());
}

std::int64_t _time64(std::int64_t* t)
{
    // After flow_set_time_for_tests(100), every call returns 100 and stores it through `t` until 0
    // is set again.
    const std::int64_t now = s_frozen_time != 0 ? s_frozen_time : static_cast<std::int64_t>(std::time(nullptr));
    if (t) *t = now;
    return now;
}

void flow_set_time_for_tests(std::int64_t seconds)
{
    s_frozen_time = seconds;
}
