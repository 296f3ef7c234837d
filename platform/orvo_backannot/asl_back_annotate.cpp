/*
 * Answers the three back-annotation queries from optional key = value lines in the project's
 * db/latest/backannot.txt. Every query is logged, with its four texts and mask, in a
 * function-local list that tests read or clear. Each public call records itself first, then looks
 * up its key through answer, which reads the file again on every call. A successful run also
 * writes the mask in hex to the open project's assignments.
 */
#include "orvo_backannot/asl_back_annotate.h"

#include <orvo_common/gen_util.h>

#include <orvo_assignments/acf_manager.h>
#include <orvo_files/fio_safe_file.h>
#include <orvo_messages/msg_post.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace {

std::vector<ASL_CALL>& calls()
{
    static std::vector<ASL_CALL> c;
    return c;
}

std::string text_of(const char* t)
{
    // A null argument becomes empty text, so record can store every argument.
    return t ? t : "";
}

void record(const char* operation, const char* a, const char* b, const char* c, const char* d, unsigned mask)
{
    calls().push_back({operation, {text_of(a), text_of(b), text_of(c), text_of(d)}, mask});
}

// The size cap passed to fio_read_file is 1 << 20, or 1048576 bytes.
constexpr std::uintmax_t k_max_answers_bytes = 1 << 20;

// The configured answer for `key`, or `fallback`; `failed`, with an error
// naming the file, when the file is there but cannot be read.
int answer(const char* project_dir, const char* key, int fallback, int failed)
{
    const std::string path =
        (std::filesystem::path(text_of(project_dir)) / "db" / "latest" / "backannot.txt").string();
    std::string text;
    std::string why;
    // Only a FAILED read posts the error and returns failed; on any other status, whatever text
    // was read is parsed, and text with no matching key gives fallback.
    if (fio_read_file(path, k_max_answers_bytes, text, why) == FIO_READ_STATUS::FAILED) {
        MSG_E msg(nullptr);
        msg.fill_args_list("Can't read the back-annotation file %1!s!: %2!s!", MSG_ARGS{MSG_ARG(path), MSG_ARG(why)});
        msg.post();
        return failed;
    }
    std::istringstream in(text);
    int value = fallback;
    for (std::string line; std::getline(in, line);) {
        const auto eq = line.find('=');
        // Lines without '=', or whose trimmed key differs, are skipped; a later matching line
        // overrides an earlier one.
        if (eq == std::string::npos || gen_trim(line.substr(0, eq)) != key) continue;
        const std::string number = gen_trim(line.substr(eq + 1));
        char* end = nullptr;
        const long v = std::strtol(number.c_str(), &end, 10);
        // A value is accepted only when the whole trimmed text is a decimal in -1000..1000: "7"
        // sets 7, while "7x" or "2000" keeps the previous value.
        if (!number.empty() && !*end && v >= -1000 && v <= 1000) value = static_cast<int>(v);
    }
    return value;
}

}  // namespace

int asl_can_back_annotate(const char* project_dir, const char* revision, const char* design_name,
                          const char* partition_name)
{
    record("can", project_dir, revision, design_name, partition_name, 0);
    // Gives 1 when the key is absent and 0 when the file cannot be read.
    return answer(project_dir, "can_back_annotate", 1, 0);
}

BACK_ANNOTATION_STATUS asl_back_annotate(const char* project_dir, const char* revision, const char* design_name,
                                         const char* partition_name, unsigned mask)
{
    record("run", project_dir, revision, design_name, partition_name, mask);
    const int status =
        answer(project_dir, "status", BACK_ANNOTATION_STATUS_SUCCESS, BACK_ANNOTATION_STATUS_FAILED);
    // The mask is written only on success and only into an open project; for example, mask 4103 is
    // written as 0x1007.
    if (status == BACK_ANNOTATION_STATUS_SUCCESS) {
        ACF_MANAGER* acf = ACF_MANAGER::get_acf_manager();
        if (acf && acf->is_project_open()) {
            // snprintf never writes past these 16 bytes.
            char text[16];
            std::snprintf(text, sizeof text, "0x%X", mask);
            acf->set_assignment(ASL_BACK_ANNOTATION_MASK_VARIABLE, text);
        }
    }
    // Any accepted number is cast unchanged, so a value that matches no enumerator is returned as
    // it stands.
    return static_cast<BACK_ANNOTATION_STATUS>(status);
}

bool asl_supports_delay_chain_back_annotation(const char* project_dir, const char* revision,
                                              const char* design_name, const char* partition_name)
{
    record("delay_chains", project_dir, revision, design_name, partition_name, 0);
    // Only an answer of exactly 1 counts as support; an absent key or an unreadable file gives
    // false.
    return answer(project_dir, "delay_chains", 0, 0) == 1;
}

const std::vector<ASL_CALL>& asl_get_calls()
{
    return calls();
}

void asl_reset_for_tests()
{
    calls().clear();
}
