/*
 * Maps texts to values through one table that only the test hooks fill, comparing texts without
 * regard to case; a null or unknown text gives -1.
 */
#include "orvo_assignments/acf_enum_text.h"

#include <orvo_common/gen_util.h>

#include <utility>
#include <vector>

namespace {

std::vector<std::pair<std::string, int>>& enum_texts()
{
    static std::vector<std::pair<std::string, int>> texts;
    return texts;
}

}  // namespace

int acf_string_to_enum_type_enum(const char* text)
{
    if (text == nullptr) return -1;
    for (const auto& [known, value] : enum_texts())
        if (gen_stricmp(known.c_str(), text) == 0) return value;
    return -1;
}

void acf_add_enum_text_for_tests(const std::string& text, int value)
{
    // A text already there in any case keeps its first spelling and takes the new value.
    for (auto& [known, old] : enum_texts())
        if (gen_stricmp(known.c_str(), text.c_str()) == 0) {
            old = value;
            return;
        }
    enum_texts().emplace_back(text, value);
}

void acf_reset_enum_texts_for_tests() { enum_texts().clear(); }
