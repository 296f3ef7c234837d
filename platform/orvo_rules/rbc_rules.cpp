/*
 * Implements the rule library's eleven exported functions, each answering from one process-wide
 * table that tests fill through rbc_test::set_answer. A single list of function name, list type
 * and kind generates the exported functions, the name-to-kind map that checks set_answer calls,
 * and the ordered name list, so the three always agree. Every exported call goes through answer(),
 * which, under the shared mutex, records the call and then copies the set list into the caller's
 * list and returns the set result, or returns false when nothing was set. reset_for_tests empties
 * both the answers and the call records.
 */
#include "orvo_rules/rbc_rules.h"

#include <orvo_messages/msg_internal_error.h>

#include <map>
#include <mutex>
#include <set>
#include <type_traits>
#include <variant>

namespace {

enum class KIND
{
    BOOLS,
    INTS,
    RANGES
};

// The variant's alternative must be the list type of the function it is stored for, because
// answer() reads it back with std::get of that type; set() checks this through the kinds map
// before storing.
struct ANSWER
{
    bool result = false;
    std::variant<RBC_BOOL_LIST, RBC_INT_LIST, RBC_RANGE_LIST> values;
};

// One mutex guards both maps, which are keyed by the stringified function name; each function's
// calls are appended in call order.
struct RULES
{
    std::mutex mutex;
    std::map<std::string, ANSWER> answers;
    std::map<std::string, std::vector<rbc_test::CALL>> calls;
};

RULES& rules()
{
    static RULES r;
    return r;
}

// The library's functions and the kind of list each fills. The functions
// themselves are defined below from the same list.
#define RBC_RULE_FUNCTIONS(X)                                                                                     \
    X(rbc_get_cmu_fpll_refclk_select_pll_sw_refclk_src_ambrel_pll_config_legal_values, RBC_INT_LIST, INTS)        \
    X(rbc_get_cmu_fpll_refclk_select_pll_clkin_0_src_ambrel_pll_config_legal_values, RBC_INT_LIST, INTS)          \
    X(rbc_get_cmu_fpll_refclk_select_pll_manu_clk_sw_en_ambrel_pll_config_legal_values, RBC_BOOL_LIST, BOOLS)     \
    X(rbc_get_cmu_fpll_refclk_select_pll_auto_clk_sw_en_ambrel_pll_config_legal_values, RBC_BOOL_LIST, BOOLS)     \
    X(rbc_get_cmu_fpll_refclk_select_xpm_iqref_mux0_iqclk_sel_ambrel_pll_config_legal_values, RBC_INT_LIST, INTS) \
    X(rbc_get_cmu_fpll_refclk_select_pll_clkin_1_src_ambrel_pll_config_legal_values, RBC_INT_LIST, INTS)          \
    X(rbc_get_cmu_fpll_refclk_select_pll_clk_loss_edge_ambrel_pll_config_legal_values, RBC_INT_LIST, INTS)        \
    X(rbc_get_cmu_fpll_refclk_select_pll_clk_loss_sw_en_ambrel_pll_config_legal_values, RBC_BOOL_LIST, BOOLS)     \
    X(rbc_get_cmu_fpll_refclk_select_xpm_iqref_mux1_iqclk_sel_ambrel_pll_config_legal_values, RBC_INT_LIST, INTS) \
    X(rbc_get_cmu_fpll_refclk_select_pll_clk_sw_dly_ambrel_pll_config_legal_values, RBC_INT_LIST, INTS)           \
    X(rbc_get_iopll_reference_clock_frequency_ambrel_pll_config_legal_values, RBC_RANGE_LIST, RANGES)

// Built once from the function list; set() uses it both to reject names that are not library
// functions and to reject a list type that differs from the function's own.
const std::map<std::string, KIND>& kinds()
{
#define RBC_KIND_ENTRY(name, list, kind) {#name, KIND::kind},
    static const std::map<std::string, KIND> k = {RBC_RULE_FUNCTIONS(RBC_KIND_ENTRY)};
#undef RBC_KIND_ENTRY
    return k;
}

// Any type that is neither the bool list nor the int list counts as RANGES.
template <class LIST>
constexpr KIND kind_of()
{
    if constexpr (std::is_same_v<LIST, RBC_BOOL_LIST>) return KIND::BOOLS;
    if constexpr (std::is_same_v<LIST, RBC_INT_LIST>) return KIND::INTS;
    return KIND::RANGES;
}

template <class LIST>
void set(const std::string& function, bool result, const LIST& values)
{
    auto it = kinds().find(function);
    if (it == kinds().end())
        MSG_INTERNAL_ERROR::report(("no rule function " + function).c_str(), "RBC", __FILE__, __LINE__);
    if (it->second != kind_of<LIST>())
        MSG_INTERNAL_ERROR::report(("another kind of list for " + function).c_str(), "RBC", __FILE__, __LINE__);
    std::lock_guard lock(rules().mutex);
    // Replaces any earlier answer for the same function.
    rules().answers[function] = ANSWER{result, values};
}

// Taking the pointers as a reference to an array of five lets the loop below see exactly the five
// arguments.
template <class LIST>
bool answer(const char* function, int leading, std::uint8_t* const (&bytes)[5], LIST* list)
{
    RULES& r = rules();
    std::lock_guard lock(r.mutex);
    // zero stays true only if every pointer is non-null and points at 0; the set counts distinct
    // addresses, so passing the same byte twice (b1 == b2) leaves four entries and marks the call
    // as not zero.
    bool zero = true;
    std::set<const std::uint8_t*> distinct;
    for (const std::uint8_t* b : bytes) {
        zero = zero && b != nullptr && *b == 0;
        distinct.insert(b);
    }
    // The call is recorded before the answer lookup, so calls that decline are recorded too; a
    // null list records list_empty as false.
    r.calls[function].push_back(rbc_test::CALL{leading, zero && distinct.size() == 5, list && list->empty()});
    auto it = r.answers.find(function);
    // No answer set for this function: decline and leave the caller's list untouched.
    if (it == r.answers.end()) return false;
    // The stored list is copied even when the stored result is false; a null list skips the copy
    // but the result is still returned.
    if (list) *list = std::get<LIST>(it->second.values);
    return it->second.result;
}

}  // namespace

// Each generated function has C linkage and default visibility so it can be found by its plain
// name at run time; it gathers the five byte pointers into an array for answer().
#define RBC_DEFINE_FUNCTION(name, list, kind)                                                                         \
    extern "C" __attribute__((visibility("default"))) bool name(int leading, std::uint8_t* b1, std::uint8_t* b2,      \
                                                                std::uint8_t* b3, std::uint8_t* b4, std::uint8_t* b5, \
                                                                list* values)                                         \
    {                                                                                                                 \
        std::uint8_t* const bytes[5] = {b1, b2, b3, b4, b5};                                                          \
        return answer(#name, leading, bytes, values);                                                                 \
    }
RBC_RULE_FUNCTIONS(RBC_DEFINE_FUNCTION)
#undef RBC_DEFINE_FUNCTION

namespace rbc_test {

const std::vector<std::string>& function_names()
{
#define RBC_NAME_ENTRY(name, list, kind) #name,
    static const std::vector<std::string> names = {RBC_RULE_FUNCTIONS(RBC_NAME_ENTRY)};
#undef RBC_NAME_ENTRY
    return names;
}

void set_answer(const std::string& function, bool result, const RBC_BOOL_LIST& values)
{
    set(function, result, values);
}

void set_answer(const std::string& function, bool result, const RBC_INT_LIST& values)
{
    set(function, result, values);
}

void set_answer(const std::string& function, bool result, const RBC_RANGE_LIST& values)
{
    set(function, result, values);
}

// Returns a copy so the caller can use it outside the lock; a function never called since the last
// reset gives an empty vector.
std::vector<CALL> calls(const std::string& function)
{
    std::lock_guard lock(rules().mutex);
    auto it = rules().calls.find(function);
    return it == rules().calls.end() ? std::vector<CALL>() : it->second;
}

void reset_for_tests()
{
    std::lock_guard lock(rules().mutex);
    rules().answers.clear();
    rules().calls.clear();
}

}  // namespace rbc_test
