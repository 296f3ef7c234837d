// Every further operation of the legality visitor called with a null atom:
// each stops at its own condition text and unit, or goes on without one, as
// its slot says.

#include "gnx_legality_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace legality_null_sweep_test {
namespace {

using namespace gnx_legality_test;
using LEGALITY = GNX_KELT_WYS_PARAM_LEGALITY_IMPL;
using OP = void (LEGALITY::*)(GNX_KELT_WYSIWYG*);

// What a null atom does to the operation of one slot: the condition text
// and unit of its internal error, or NOTHING (no internal error, no message,
// the flag kept).
struct NULL_ROW
{
    int slot;
    const char* text;
    const char* unit;
};
constexpr const char* NOTHING = nullptr;

// One row of the visitor's table of further operations.
struct FURTHER_OP
{
    int slot;
    const char* name;
    OP op;
};

std::vector<FURTHER_OP> operations()
{
    std::vector<FURTHER_OP> result;
#define NULL_SWEEP_ROW(pos, name, unit, text, kind, a1, a2)                                                            \
    result.push_back({498 + (pos), #name, &LEGALITY::name});
    GNX_KELT_EARLIER_LEGALITY_OPS(NULL_SWEEP_ROW)
#undef NULL_SWEEP_ROW
    return result;
}

// The pendraii clock buffer, I/O, RAM block and PLL.
const std::set<int> PENDRAII = {598, 601, 602, 605};

class LegalityNullSweep : public LegalityFixture
{
protected:
    // Calls the row's operation on a null atom and compares with `expected`.
    void sweep(const FURTHER_OP& row, const NULL_ROW& expected)
    {
        SCOPED_TRACE(std::to_string(row.slot) + " " + row.name);
        LEGALITY& visitor = legality();
        visitor.m_legal = true;
        msg_log_clear();
        const auto stop = stop_of([&] { (visitor.*row.op)(nullptr); });
        if (expected.text == NOTHING) {
            EXPECT_FALSE(stop.has_value()) << stop->condition;
            EXPECT_TRUE(visitor.m_legal);
            EXPECT_TRUE(gnx_test::messages().empty());
            return;
        }
        ASSERT_TRUE(stop.has_value());
        EXPECT_EQ(stop->condition, expected.text);
        EXPECT_EQ(stop->file, expected.unit);
        EXPECT_EQ(stop->module, "GNX_KELT");
    }
};

TEST_F(LegalityNullSweep, EveryOperationStopsAtItsOwnTextOrGoesOn)
{
    const NULL_ROW rows[] = {
        {499, "kelt_wysiwyg!=0", "gnx_kelt_wys_add_dvn"},
        {500, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_dvn"},
        {501, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_dvn"},
        {502, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_dvn"},
        {503, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_dvn"},
        {504, "kelt_wysiwyg != NULL", "gnx_kelt_wys_add_dvn"},
        {505, "kelt_wysiwyg != NULL", "gnx_kelt_wys_add_dvn"},
        {506, "wys != 0", "gnx_kelt_wys_add_dvn"},
        {507, "kelt_wysiwyg != 0", "gnx_kelt_wys_cdr"},
        {508, "kelt_wysiwyg != 0", "gnx_kelt_wys_cdr"},
        {509, "kelt_wysiwyg != 0", "gnx_kelt_wys_cdr"},
        {510, NOTHING, nullptr},
        {511, "kelt_wysiwyg!=0", "gnx_kelt_wys_add_dvn"},
        {512, "kelt_wysiwyg!=0", "gnx_kelt_wys_add_dvn"},
        {513, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_dvn"},
        {514, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_dvn"},
        {515, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_edrinn"},
        {516, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_edrinn"},
        {517, "kelt_wysiwyg != NULL", "gnx_kelt_wys_add_obrum"},
        {518, NOTHING, nullptr},
        {519, NOTHING, nullptr},
        {520, "kelt_wysiwyg!=0", "gnx_kelt_wys_add_obrum"},
        {521, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_dvn"},
        {522, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_dvn"},
        {523, "kelt_wysiwyg != NULL", "gnx_kelt_wys_add_tolv"},
        {524, "kelt_wysiwyg != NULL", "gnx_kelt_wys_add_tolv"},
        {525, "wys != NULL", "gnx_kelt_wys_add_obrum_ddio"},
        {526, "wys != NULL", "gnx_kelt_wys_add_obrum_ddio"},
        {527, "wys != NULL", "gnx_kelt_wys_add_obrum_ddio"},
        {528, "wys != NULL", "gnx_kelt_wys_add_obrum_ddio"},
        {529, "wys != NULL", "gnx_kelt_wys_add_obrum_ddio"},
        {530, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_obrum"},
        {531, NOTHING, nullptr},
        {532, NOTHING, nullptr},
        {533, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_obrum"},
        {534, "kelt_wysiwyg!=0", "gnx_kelt_wys_add_obrum"},
        {535, NOTHING, nullptr},
        {536, NOTHING, nullptr},
        {537, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_kpz"},
        {538, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_kpz"},
        {539, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_kpz"},
        {540, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_kpz"},
        {541, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_kpz"},
        {542, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_kpz"},
        {543, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_kpz"},
        {544, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_kpz"},
        {545, "wys != 0", "gnx_kelt_wys_add_kpz"},
        {546, "wys != 0", "gnx_kelt_wys_add_kpz"},
        {547, "wys != 0", "gnx_kelt_wys_add_kpz"},
        {548, "wys != 0", "gnx_kelt_wys_add_kpz"},
        {549, "wys != 0", "gnx_kelt_wys_add_kpz"},
        {550, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_kpz"},
        {551, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_kpz"},
        {552, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_kpz"},
        {553, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_kpz"},
        {554, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_kpz"},
        {555, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_kpz"},
        {556, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_kpz"},
        {557, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_lusket"},
        {558, "wys != 0", "gnx_kelt_wys_add_lusket"},
        {559, "wys != 0", "gnx_kelt_wys_add_lusket"},
        {560, "wys != 0", "gnx_kelt_wys_add_lusket"},
        {561, "wys != 0", "gnx_kelt_wys_add_lusket"},
        {562, "wys != 0", "gnx_kelt_wys_add_lusket"},
        {563, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_jvw"},
        {564, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_jvw"},
        {565, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_jvw"},
        {566, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_jvw"},
        {567, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_jvw"},
        {568, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_jvw"},
        {569, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_jvw"},
        {570, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_jvw"},
        {571, "wys != 0", "gnx_kelt_wys_add_jvw"},
        {572, "wys != 0", "gnx_kelt_wys_add_jvw"},
        {573, "wys != 0", "gnx_kelt_wys_add_jvw"},
        {574, "wys != 0", "gnx_kelt_wys_add_jvw"},
        {575, "wys != 0", "gnx_kelt_wys_add_jvw"},
        {576, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_jvw"},
        {577, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_jvw"},
        {578, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_jvw"},
        {579, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_jvw"},
        {580, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_jvw"},
        {581, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_jvw"},
        {582, NOTHING, nullptr},
        {583, NOTHING, nullptr},
        {584, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_tolv"},
        {585, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_tolv"},
        {586, "kelt_wysiwyg != NULL", "gnx_kelt_wys_add_tolv"},
        {587, "wys != 0", "gnx_kelt_wys_add_tolv"},
        {588, "Unsupported Feature Encountered", "gnx_kelt_wys_tolv_hip"},
        {589, "kelt_wysiwyg != NULL", "gnx_kelt_wys_add_tolv"},
        {590, "kelt_wysiwyg != NULL", "gnx_kelt_wys_add_tolv"},
        {591, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_tolv"},
        {592, NOTHING, nullptr},
        {593, "kelt_wysiwyg!=0", "gnx_kelt_wys_add_tolv"},
        {594, "kelt_wysiwyg!=0", "gnx_kelt_wys_add_tolv"},
        {595, "kelt_wysiwyg != NULL", "gnx_kelt_wys_add_tolv"},
        {596, NOTHING, nullptr},
        {597, NOTHING, nullptr},
        {599, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_pendraii"},
        {600, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_pendraii"},
        {603, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_pendraii"},
        {604, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_pendraii"},
        {606, NOTHING, nullptr},
        {607, "kelt_wysiwyg!=0", "gnx_kelt_wys_add_pendraii"},
        {608, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_dvn"},
        {609, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_dvn"},
        {610, "wys != 0", "gnx_kelt_wys_add_tolv"},
        {611, NOTHING, nullptr},
        {612, NOTHING, nullptr},
        {613, NOTHING, nullptr},
        {614, NOTHING, nullptr},
        {615, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_tolv"},
        {616, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_tolv"},
        {617, NOTHING, nullptr},
        {618, NOTHING, nullptr},
        {619, "kelt_wysiwyg != 0", "gnx_kelt_wys_hssi_legality"},
        {620, "kelt_wysiwyg != 0", "gnx_kelt_wys_hssi_legality"},
        {621, "kelt_wysiwyg != 0", "gnx_kelt_wys_hssi_legality"},
        {622, "kelt_wysiwyg != 0", "gnx_kelt_wys_hssi_legality"},
        {623, "kelt_wysiwyg != 0", "gnx_kelt_wys_hssi_legality"},
        {624, "kelt_wysiwyg != 0", "gnx_kelt_wys_hssi_legality"},
        {625, "kelt_wysiwyg != 0", "gnx_kelt_wys_hssi_legality"},
        {626, "kelt_wysiwyg!=0", "gnx_kelt_sys"},
        {627, "wys != NULL", "gnx_kelt_wys_add_miskelv"},
        {628, "wys != NULL", "gnx_kelt_wys_add_miskelv"},
        {629, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_miskelv"},
        {630, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_miskelv"},
        {631, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_miskelv"},
        {632, "Illegal Miskel V RAM KELT. It should reuse Tovren V RAM", "gnx_kelt_wys_add_miskelv"},
        {633, "wys != NULL", "gnx_kelt_wys_add_miskelv_ddio"},
        {634, "wys != NULL", "gnx_kelt_wys_add_miskelv_ddio"},
        {635, "wys != NULL", "gnx_kelt_wys_add_miskelv_ddio"},
        {636, NOTHING, nullptr},
        {637, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_dvn"},
        {638, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_dvn"},
    };
    std::map<int, NULL_ROW> expected;
    for (const NULL_ROW& row : rows) expected[row.slot] = row;
    const std::vector<FURTHER_OP> all = operations();
    ASSERT_EQ(all.size(), 140u);
    for (const FURTHER_OP& row : all) {
        if (PENDRAII.count(row.slot) != 0) continue;
        ASSERT_EQ(expected.count(row.slot), 1u) << row.slot << " " << row.name;
        sweep(row, expected.at(row.slot));
    }
    EXPECT_EQ(expected.size() + PENDRAII.size(), all.size());
}

TEST_F(LegalityNullSweep, PendraiiOperationsStopAtTheirOwnText)
{
    const NULL_ROW rows[] = {
        {598, "kelt_wysiwyg != NULL", "gnx_kelt_wys_add_pendraii"},
        {601, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_pendraii"},
        {602, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_tolv"},
        {605, "wys != 0", "gnx_kelt_wys_add_pendraii"},
    };
    std::map<int, NULL_ROW> expected;
    for (const NULL_ROW& row : rows) expected[row.slot] = row;
    for (const FURTHER_OP& row : operations())
        if (PENDRAII.count(row.slot) != 0) sweep(row, expected.at(row.slot));
}

}  // namespace
}  // namespace legality_null_sweep_test
