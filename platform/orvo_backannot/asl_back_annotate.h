#pragma once
// The back-annotation library: copies the locations the fitter chose back into
// the project's assignments, as far as a bit mask of location kinds asks.
//
// Its answers come from the compiled snapshot's <project dir>/db/latest/backannot.txt,
// "key = value" lines (all optional):
//     can_back_annotate = 1      what asl_can_back_annotate answers
//     status = 1                 what asl_back_annotate answers (a BACK_ANNOTATION_STATUS)
//     delay_chains = 0           what asl_supports_delay_chain_back_annotation answers
// A successful back-annotation (status 1) sets the pending assignment of
// variable ASL_BACK_ANNOTATION_MASK_VARIABLE to the mask in hex ("0x1007") in
// the open project, so a later write of the assignments shows it. A file that
// is there but cannot be read (a FIFO, a folder) is an error naming it, and the
// answers are then those of a failure (cannot back-annotate, status failed,
// no delay chains).

#include <string>
#include <vector>

enum BACK_ANNOTATION_STATUS : int {
    BACK_ANNOTATION_STATUS_FAILED = 0,
    BACK_ANNOTATION_STATUS_SUCCESS = 1,
    BACK_ANNOTATION_STATUS_NODE_LOCATION_NOT_SUPPORTED = 4,
    BACK_ANNOTATION_STATUS_ILLEGAL_DEMOTION_TYPE = 6,
};

inline constexpr int ASL_BACK_ANNOTATION_MASK_VARIABLE = 2000;

int asl_can_back_annotate(const char* project_dir, const char* revision, const char* design_name,
                          const char* partition_name);
BACK_ANNOTATION_STATUS asl_back_annotate(const char* project_dir, const char* revision, const char* design_name,
                                         const char* partition_name, unsigned mask);
bool asl_supports_delay_chain_back_annotation(const char* project_dir, const char* revision,
                                              const char* design_name, const char* partition_name);

// What was asked, for tests: the operation ("can", "run", "delay_chains"), the four texts and the mask.
struct ASL_CALL
{
    std::string operation;
    std::vector<std::string> texts;
    unsigned mask = 0;
};
const std::vector<ASL_CALL>& asl_get_calls();
void asl_reset_for_tests();
