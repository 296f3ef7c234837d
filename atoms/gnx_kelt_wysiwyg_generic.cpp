/*
 * Gives atom types that have no class of their own a holder of text parameters, typed accessors
 * over that holder, and a table that picks the main output. The constructor builds the holder for
 * the atom type and then adds the variable-width outputs. Clones and process_parameters replace
 * the holder by assignment. Preferred-output queries narrow the atom type to 16 bits, look it up
 * in a map built once from preferred_rows, and apply that row's rule to the atom's outputs. Each
 * typed getter and setter uses one template for both key kinds, and each failure it detects ends
 * in an internal error built from a PARAM_FAILURE pair.
 */
#include "gnx_kelt_wysiwyg_generic.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_visitor.h"
#include "gnx_kelt_wys_seams.h"

#include <orvo_typemap/dbs_translator.h>

#include <cstdarg>
#include <cstdio>
#include <initializer_list>
#include <unordered_map>
#include <vector>

namespace {

// ---- preferred output ------------------------------------------------------------------------

enum PREFERRED_RULE
{
    MUST_EXIST,          // the first output of the port type; internal error "oterm" without one
    MAY_BE_MISSING,      // the first output of the port type, or null
    PORT_510_ELSE_509,   // the first output of port type 510, else of 509 (possibly none)
    FIRST_OUTPUT,        // the first output, whatever its port type
};

// One table entry holds a rule, the output port type it names, and every atom type that shares
// both. Only MUST_EXIST and MAY_BE_MISSING read `port`. The other two rules choose their output
// without it, and their rows carry 0.
struct PREFERRED_ROW
{
    PREFERRED_RULE rule;
    int port;
    std::vector<int> types;
};

// Which output is the main one, by atom type. Types missing here are an
// internal error (no default is safe: the answer names the atom's output).
const std::vector<PREFERRED_ROW>& preferred_rows()
{
    // The vector is built on the first call and never changed, so preferred_row_of can keep
    // pointers into it for the life of the program. An atom type belongs in one row only, because
    // the lookup keeps the first row that lists it.
    static const std::vector<PREFERRED_ROW> rows = {
        {PORT_510_ELSE_509, 0, {65, 110, 119}},
        {FIRST_OUTPUT, 0, {234, 277}},
        {MUST_EXIST, 10, {80}},
        {MUST_EXIST, 22, {64, 77}},
        {MUST_EXIST, 41, {63, 105, 115}},
        {MUST_EXIST, 42, {62, 106}},
        {MUST_EXIST, 241, {76}},
        {MUST_EXIST, 363, {60, 71, 104, 109, 116}},
        {MUST_EXIST, 4187, {75}},
        {MUST_EXIST, 4189, {81}},
        {MUST_EXIST, 4799, {78}},
        {MUST_EXIST, 4800, {83, 84}},
        {MUST_EXIST, 4836, {114}},
        {MAY_BE_MISSING, 3, {66, 67, 68, 70, 88, 111, 112, 120, 133, 143, 295, 419}},
        {MAY_BE_MISSING, 9, {131}},
        {MAY_BE_MISSING, 10, {79, 132, 134}},
        {MAY_BE_MISSING, 79, {380}},
        {MAY_BE_MISSING, 114, {58, 59, 74, 95, 96, 113, 117, 118, 121, 135}},
        {MAY_BE_MISSING, 129, {72}},
        {MAY_BE_MISSING, 131, {318}},
        {MAY_BE_MISSING, 223, {209, 210, 211}},
        {MAY_BE_MISSING, 350, {361}},
        {MAY_BE_MISSING, 384, {82, 147, 308, 424}},
        {MAY_BE_MISSING, 547, {85}},
        {MAY_BE_MISSING, 566, {87}},
        {MAY_BE_MISSING, 572, {393}},
        {MAY_BE_MISSING, 680, {137}},
        {MAY_BE_MISSING, 923, {73, 320}},
        {MAY_BE_MISSING, 4168, {329}},
        {MAY_BE_MISSING, 4196, {238, 250, 412}},
        {MAY_BE_MISSING, 4198, {130, 151, 232, 247, 260, 406}},
        {MAY_BE_MISSING, 4259, {227, 269, 400}},
        {MAY_BE_MISSING, 4267, {270}},
        {MAY_BE_MISSING, 4270, {233, 248, 407}},
        {MAY_BE_MISSING, 4290, {200, 382}},
        {MAY_BE_MISSING, 4309, {201, 383}},
        {MAY_BE_MISSING, 4513, {160, 325}},
        {MAY_BE_MISSING, 4541, {52, 53, 107, 145, 156, 298, 339, 340, 422}},
        {MAY_BE_MISSING, 4616, {213, 214, 258, 259, 386, 391, 392}},
        {MAY_BE_MISSING, 4631, {144, 297, 421}},
        {MAY_BE_MISSING, 4670, {86, 10134}},
        {MAY_BE_MISSING, 4682, {49}},
        {MAY_BE_MISSING, 4695, {370}},
        {MAY_BE_MISSING, 4700, {371}},
        {MAY_BE_MISSING, 4704, {372}},
        {MAY_BE_MISSING, 4706, {376}},
        {MAY_BE_MISSING, 4711, {373}},
        {MAY_BE_MISSING, 4719, {375}},
        {MAY_BE_MISSING, 4726, {378}},
        {MAY_BE_MISSING, 4728, {377}},
        {MAY_BE_MISSING, 4734, {381}},
        {MAY_BE_MISSING, 4777, {379}},
        {MAY_BE_MISSING, 4796, {69}},
        {MAY_BE_MISSING, 4802, {384, 385}},
        {MAY_BE_MISSING, 4871, {122, 136}},
        {MAY_BE_MISSING, 4899, {138}},
        {MAY_BE_MISSING, 4911, {139}},
        {MAY_BE_MISSING, 4923, {169}},
        {MAY_BE_MISSING, 9162, {140, 184}},
        {MAY_BE_MISSING, 9164, {182}},
        {MAY_BE_MISSING, 9174, {195}},
        {MAY_BE_MISSING, 9251, {175, 346}},
        {MAY_BE_MISSING, 9376, {186}},
        {MAY_BE_MISSING, 9385, {171, 342}},
        {MAY_BE_MISSING, 9399, {181}},
        {MAY_BE_MISSING, 9466, {141}},
        {MAY_BE_MISSING, 9471, {199}},
        {MAY_BE_MISSING, 9498, {142}},
        {MAY_BE_MISSING, 9637, {146, 296, 299, 420}},
        {MAY_BE_MISSING, 9655, {148, 330, 425}},
        {MAY_BE_MISSING, 9657, {149, 331, 426}},
        {MAY_BE_MISSING, 9671, {150, 333, 428}},
        {MAY_BE_MISSING, 9696, {162}},
        {MAY_BE_MISSING, 9713, {152}},
        {MAY_BE_MISSING, 9714, {335, 336}},
        {MAY_BE_MISSING, 11015, {153, 337}},
        {MAY_BE_MISSING, 13043, {154, 166, 338}},
        {MAY_BE_MISSING, 13204, {302, 306}},
        {MAY_BE_MISSING, 13216, {155}},
        {MAY_BE_MISSING, 13218, {157}},
        {MAY_BE_MISSING, 13221, {256, 389}},
        {MAY_BE_MISSING, 13227, {158, 159, 221}},
        {MAY_BE_MISSING, 13237, {163}},
        {MAY_BE_MISSING, 13353, {164}},
        {MAY_BE_MISSING, 13360, {165}},
        {MAY_BE_MISSING, 13366, {300}},
        {MAY_BE_MISSING, 13375, {301}},
        {MAY_BE_MISSING, 13405, {167}},
        {MAY_BE_MISSING, 13408, {168}},
        {MAY_BE_MISSING, 14283, {177}},
        {MAY_BE_MISSING, 14295, {172}},
        {MAY_BE_MISSING, 14296, {173}},
        {MAY_BE_MISSING, 14303, {174}},
        {MAY_BE_MISSING, 14306, {176, 347}},
        {MAY_BE_MISSING, 14332, {178}},
        {MAY_BE_MISSING, 14350, {311}},
        {MAY_BE_MISSING, 14368, {179, 180, 350, 351}},
        {MAY_BE_MISSING, 14374, {305, 317}},
        {MAY_BE_MISSING, 14376, {183}},
        {MAY_BE_MISSING, 14377, {185, 354}},
        {MAY_BE_MISSING, 14380, {187, 356}},
        {MAY_BE_MISSING, 14394, {188, 357}},
        {MAY_BE_MISSING, 14397, {189, 358}},
        {MAY_BE_MISSING, 14410, {190, 360}},
        {MAY_BE_MISSING, 14413, {191}},
        {MAY_BE_MISSING, 14418, {192, 362}},
        {MAY_BE_MISSING, 14424, {193, 363}},
        {MAY_BE_MISSING, 14425, {194, 343, 355, 366}},
        {MAY_BE_MISSING, 14430, {196}},
        {MAY_BE_MISSING, 14431, {197}},
        {MAY_BE_MISSING, 14436, {198, 303, 304, 314, 315, 328, 341}},
        {MAY_BE_MISSING, 14556, {203, 262, 395}},
        {MAY_BE_MISSING, 14593, {217, 387}},
        {MAY_BE_MISSING, 14679, {218, 388}},
        {MAY_BE_MISSING, 14692, {225, 287}},
        {MAY_BE_MISSING, 14703, {226}},
        {MAY_BE_MISSING, 14742, {237, 279, 411}},
        {MAY_BE_MISSING, 14744, {228, 273, 402}},
        {MAY_BE_MISSING, 14751, {229, 244, 245, 403}},
        {MAY_BE_MISSING, 14754, {230, 271, 275, 401, 404}},
        {MAY_BE_MISSING, 14757, {231, 246, 405}},
        {MAY_BE_MISSING, 14767, {368}},
        {MAY_BE_MISSING, 14783, {235, 278, 409}},
        {MAY_BE_MISSING, 14799, {236, 249, 410}},
        {MAY_BE_MISSING, 14818, {239, 251, 414}},
        {MAY_BE_MISSING, 14829, {257, 390}},
        {MAY_BE_MISSING, 14862, {261, 394}},
        {MAY_BE_MISSING, 14873, {264, 396}},
        {MAY_BE_MISSING, 14891, {265, 397}},
        {MAY_BE_MISSING, 14916, {268, 398}},
        {MAY_BE_MISSING, 14980, {283, 415}},
        {MAY_BE_MISSING, 15031, {284, 416}},
        {MAY_BE_MISSING, 15041, {285, 417}},
        {MAY_BE_MISSING, 15096, {286, 418}},
        {MAY_BE_MISSING, 15134, {307, 423}},
        {MAY_BE_MISSING, 15145, {310}},
        {MAY_BE_MISSING, 15147, {348}},
        {MAY_BE_MISSING, 15163, {312}},
        {MAY_BE_MISSING, 15169, {313}},
        {MAY_BE_MISSING, 15170, {316}},
        {MAY_BE_MISSING, 15171, {319}},
        {MAY_BE_MISSING, 15174, {321}},
        {MAY_BE_MISSING, 15176, {322}},
        {MAY_BE_MISSING, 15177, {323}},
        {MAY_BE_MISSING, 15180, {327}},
        {MAY_BE_MISSING, 15181, {324}},
        {MAY_BE_MISSING, 15185, {326}},
        {MAY_BE_MISSING, 15195, {332, 427}},
        {MAY_BE_MISSING, 15260, {334}},
        {MAY_BE_MISSING, 22590, {344}},
        {MAY_BE_MISSING, 22618, {345}},
        {MAY_BE_MISSING, 22736, {349}},
        {MAY_BE_MISSING, 22756, {352, 374}},
        {MAY_BE_MISSING, 22765, {353}},
        {MAY_BE_MISSING, 22775, {359}},
        {MAY_BE_MISSING, 22778, {364}},
        {MAY_BE_MISSING, 22779, {365}},
        {MAY_BE_MISSING, 22782, {367}},
        {MAY_BE_MISSING, 23235, {399}},
        {MAY_BE_MISSING, 23242, {408}},
        {MAY_BE_MISSING, 23246, {413}},
        {MAY_BE_MISSING, 25121, {161, 272, 276}},
        {MAY_BE_MISSING, 25127, {202}},
        {MAY_BE_MISSING, 25145, {204, 215}},
        {MAY_BE_MISSING, 25282, {205, 216}},
        {MAY_BE_MISSING, 25329, {206}},
        {MAY_BE_MISSING, 25339, {212}},
        {MAY_BE_MISSING, 25372, {207}},
        {MAY_BE_MISSING, 25447, {208}},
        {MAY_BE_MISSING, 25629, {219, 240, 241}},
        {MAY_BE_MISSING, 25630, {220}},
        {MAY_BE_MISSING, 25667, {280}},
        {MAY_BE_MISSING, 25671, {222, 253, 255}},
        {MAY_BE_MISSING, 25690, {254}},
        {MAY_BE_MISSING, 25695, {223}},
        {MAY_BE_MISSING, 25722, {224}},
        {MAY_BE_MISSING, 25985, {252}},
        {MAY_BE_MISSING, 25986, {242}},
        {MAY_BE_MISSING, 25988, {243}},
        {MAY_BE_MISSING, 27500, {266}},
        {MAY_BE_MISSING, 27509, {267}},
        {MAY_BE_MISSING, 27557, {274}},
        {MAY_BE_MISSING, 27590, {281}},
        {MAY_BE_MISSING, 27600, {282}},
        {MAY_BE_MISSING, 27689, {288}},
        {MAY_BE_MISSING, 27699, {289}},
        {MAY_BE_MISSING, 27701, {291, 292, 293, 294}},
    };
    return rows;
}

// Finds the row that lists `type`, or returns nullptr when no row does. The map is a
// function-local static, so it is built once, thread-safely, from every type of every row. For
// example, 80 maps to the row with rule MUST_EXIST and port 10.
const PREFERRED_ROW* preferred_row_of(int type)
{
    static const std::unordered_map<int, const PREFERRED_ROW*> by_type = [] {
        std::unordered_map<int, const PREFERRED_ROW*> map;
        for (const PREFERRED_ROW& row : preferred_rows())
            for (int t : row.types) map.emplace(t, &row);
        return map;
    }();
    auto it = by_type.find(type);
    return it == by_type.end() ? nullptr : it->second;
}

// ---- internal errors of the typed parameters -------------------------------------------------

// The two forms of one failure: by parameter id ("%d") and by symbol ("%s"),
// then the atom type ("%d").
struct PARAM_FAILURE
{
    // by_id takes the parameter id and then the atom type, both as ints. by_symbol takes the
    // parameter's name as a C string and then the atom type. The argument order in fail_param must
    // match these formats.
    const char* by_id;
    const char* by_symbol;
};

constexpr PARAM_FAILURE NON_BOOLEAN = {"Param type %d is a non-boolean parameter for WYSIWYG type %d",
                                       "Param %s is a non-boolean parameter for WYSIWYG type %d"};
constexpr PARAM_FAILURE NOT_VALID = {"Param type %d is not a valid parameter for WYSIWYG type %d",
                                     "Param %s is not a valid parameter for WYSIWYG type %d"};
constexpr PARAM_FAILURE CANNOT_SET_BOOL = {"Cannot set param type %d is a non-boolean parameter for WYSIWYG type %d",
                                           "Cannot set param %s is a non-boolean parameter for WYSIWYG type %d"};
constexpr PARAM_FAILURE NOT_VALID_INT = {"Param type %d is not a valid integer parameter for WYSIWYG type %d",
                                         "Param %s is not a valid integer parameter for WYSIWYG type %d"};
constexpr PARAM_FAILURE CANNOT_SET_INT = {"Cannot set param type %d to an int parameter for WYSIWYG type %d",
                                          "Cannot set param %s to an int parameter for WYSIWYG type %d"};
constexpr PARAM_FAILURE CANNOT_SET_STR = {"Cannot set param type %d to a string parameter for WYSIWYG type %d",
                                          "Cannot set param %s to a string parameter for WYSIWYG type %d"};

// Formats printf-style into a 512-byte stack buffer and returns the result as a string. Longer
// text is cut to 511 characters, because vsnprintf always terminates within the size it is given.
std::string generic_format_text(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    char buffer[512];
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

// Reports `failure` for a parameter named by id and never returns, so callers can treat the call
// as the end of their path. The id is cast to int to match the format's %d.
[[noreturn]] void fail_param(const PARAM_FAILURE& failure, WYS_PARAM_TYPE param, int atom_type)
{
    GNX_KELT_INTERNAL_ERROR(generic_format_text(failure.by_id, int(param), atom_type).c_str());
}

// The same report for a parameter named by symbol, with its name from get_name() printed through
// %s.
[[noreturn]] void fail_param(const PARAM_FAILURE& failure, WYS_PARAM_SYMBOL param, int atom_type)
{
    GNX_KELT_INTERNAL_ERROR(generic_format_text(failure.by_symbol, param.get_name(), atom_type).c_str());
}

// Both OKAY and ALREADY_SET count as stored, so a setter fails only on the holder's other results.
// A store the holder reports as already set is not an error here.
bool holder_stored(WYS_PARAM_HOLDER_RESULT result)
{
    return result == WYS_PARAM_HOLDER_RESULT_OKAY || result == WYS_PARAM_HOLDER_RESULT_ALREADY_SET;
}

}  // namespace

// ---- construction ------------------------------------------------------------------------------

GNX_KELT_WYSIWYG_GENERIC::GNX_KELT_WYSIWYG_GENERIC() = default;

// The base constructor runs first and records the type. create_variable_output_terms reads that
// type's port map, so it must stay after the base part is built. The holder is built for the same
// type with the default device implementation.
GNX_KELT_WYSIWYG_GENERIC::GNX_KELT_WYSIWYG_GENERIC(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type)
    : GNX_KELT_WYSIWYG(name, type), m_params(type, DEV_PHYS_IMPL_DEFAULT)
{
    create_variable_output_terms();
}

GNX_KELT_WYSIWYG_GENERIC::~GNX_KELT_WYSIWYG_GENERIC() = default;

// Builds a fresh atom with this atom's name and type; its constructor already gives it the
// variable-width outputs. initialize_clone then copies the remaining state, including the holder,
// before the atom is handed out through `clone`.
void GNX_KELT_WYSIWYG_GENERIC::clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const
{
    GNX_KELT_ASSERT(clone != nullptr);
    // The name is this node's name id in its own namespace (the hierarchy's, else the global one).
    HDB_INSTANCE_NAME* name = const_cast<HDB_INSTANCE_NAME*>(get_instance_name());
    auto* node = new GNX_KELT_WYSIWYG_GENERIC(name, get_wysiwyg_type());
    GNX_KELT_ASSERT(node != NULL);
    initialize_clone(segment, node, type);
    *clone = node;
}

// The base part is copied first. The holder assignment then overwrites the empty holder that the
// clone's constructor built.
void GNX_KELT_WYSIWYG_GENERIC::initialize_clone(MEM_SEGMENT* segment, GNX_KELT_WYSIWYG_GENERIC* clone,
                                                CLONE_TYPE type) const
{
    GNX_KELT_WYSIWYG::initialize_clone(segment, clone, type);
    clone->m_params = m_params;
}

// Replaces the holder wholesale with `holder`, dropping any values stored before.
void GNX_KELT_WYSIWYG_GENERIC::process_parameters(const WYS_PARAM_HOLDER& holder) { m_params = holder; }

// ---- node operations ---------------------------------------------------------------------------

void GNX_KELT_WYSIWYG_GENERIC::accept_visitor(GNX_KELT_VISITOR* visitor)
{
    // Double dispatch: the visitor is called with the generic-atom type, so visitors can treat
    // these atoms apart from other atoms.
    GNX_KELT_ASSERT(visitor != NULL);
    visitor->visit_gnx_kelt_wysiwyg_generic(this);
}

// Two generic atoms match only when the base match holds and their holders agree in basic
// features. The static_cast relies on the base match having accepted `other` as an atom. An atom
// of another class gives nullptr from cast_to_wysiwyg_generic, which means no match.
bool GNX_KELT_WYSIWYG_GENERIC::match_basic_features(const GNX_KELT_NODE* other) const
{
    if (!GNX_KELT_WYSIWYG::match_basic_features(other)) return false;
    // An atom of the same type; only a generic atom has a holder to compare.
    const GNX_KELT_WYSIWYG_GENERIC* that = static_cast<const GNX_KELT_WYSIWYG*>(other)->cast_to_wysiwyg_generic();
    return that != nullptr && m_params.match_basic_features(that->m_params);
}

bool GNX_KELT_WYSIWYG_GENERIC::has_required_preferred_oterm() const
{
    // Checks only the rule that can fail. Types without a row, and rows other than MUST_EXIST,
    // answer true without looking at the outputs. For type 80 the answer is whether a first output
    // of port type 10 exists.
    const PREFERRED_ROW* row = preferred_row_of(std::int16_t(get_wysiwyg_type()));
    return row == nullptr || row->rule != MUST_EXIST ||
           get_oterm_by_type(DB_OUTPUT_PORT_TYPE(row->port), 0) != nullptr;
}

// Answers by the type's row. MUST_EXIST asserts that the output exists, MAY_BE_MISSING may give
// nullptr, PORT_510_ELSE_509 tries 510 and then 509, and FIRST_OUTPUT takes the first non-null
// entry of coterms. For example, type 65 with only a 509 output gets nullptr from the 510 lookup
// and returns the 509 output.
GNX_KELT_OTERM* GNX_KELT_WYSIWYG_GENERIC::get_preferred_oterm() const
{
    // The type is narrowed to 16 bits, so it compares equal to the numbers written in
    // preferred_rows.
    const int type = std::int16_t(get_wysiwyg_type());
    const PREFERRED_ROW* row = preferred_row_of(type);
    // A loaded earlier-family atom without a row is named by its instance name.
    if (row == nullptr && is_earlier_family_type()) return nullptr;
    // Any other type without a row is an internal error that names the type through the
    // translator's debug name. Past this block, row is non-null.
    if (row == nullptr) {
        DBS_TRANSLATOR translator;
        GNX_KELT_INTERNAL_ERROR(generic_format_text("Unknown generic wysiwyg, %s, - need to define the get_preferred_oterm",
                                            translator.get_debug_string_name(get_wysiwyg_type()))
                                    .c_str());
    }
    switch (row->rule) {
    case MUST_EXIST: {
        GNX_KELT_OTERM* oterm = get_oterm_by_type(DB_OUTPUT_PORT_TYPE(row->port), 0);
        GNX_KELT_ASSERT(oterm);
        return oterm;
    }
    case MAY_BE_MISSING: return get_oterm_by_type(DB_OUTPUT_PORT_TYPE(row->port), 0);
    case PORT_510_ELSE_509:
        if (GNX_KELT_OTERM* oterm = get_oterm_by_type(DB_OUTPUT_PORT_TYPE(510), 0)) return oterm;
        return get_oterm_by_type(DB_OUTPUT_PORT_TYPE(509), 0);
    case FIRST_OUTPUT:
        // coterms may hold null slots, which are skipped; the first non-null entry in its order
        // wins.
        for (GNX_KELT_OTERM* oterm : coterms())
            if (oterm != nullptr) return oterm;
        return nullptr;
    }
    // Reached only for a rule value outside the enum.
    return nullptr;
}

// ---- typed parameters --------------------------------------------------------------------------

template <class KEY>
bool GNX_KELT_WYSIWYG_GENERIC::get_bool(KEY param) const
{
    // Reads the value as an int through the holder. A parameter the holder cannot give as an int
    // fails with NOT_VALID, and any int other than 0 or 1 fails with NON_BOOLEAN. A stored 2, for
    // example, fails instead of reading as true.
    int value = 0;
    if (!m_params.get_param_int(param, &value)) fail_param(NOT_VALID, param, std::int16_t(get_wysiwyg_type()));
    if (value != 0 && value != 1) fail_param(NON_BOOLEAN, param, std::int16_t(get_wysiwyg_type()));
    return value == 1;
}

template <class KEY>
void GNX_KELT_WYSIWYG_GENERIC::set_bool(KEY param, bool value)
{
    // Stores the bool as the text "true" or "false", not as a digit.
    if (!holder_stored(m_params.set_param(param, value ? "true" : "false")))
        fail_param(CANNOT_SET_BOOL, param, std::int16_t(get_wysiwyg_type()));
}

template <class KEY>
int GNX_KELT_WYSIWYG_GENERIC::get_int(KEY param) const
{
    // Returns any int the holder gives unchanged. Only a parameter the holder cannot give as an
    // int fails, with NOT_VALID_INT.
    int value = 0;
    if (!m_params.get_param_int(param, &value)) fail_param(NOT_VALID_INT, param, std::int16_t(get_wysiwyg_type()));
    return value;
}

// Shared by the int and string setters. `is_int` only chooses which failure text is reported; the
// value is stored as text either way.
template <class KEY>
void GNX_KELT_WYSIWYG_GENERIC::set_text(KEY param, const char* value, bool is_int)
{
    if (!holder_stored(m_params.set_param(param, value)))
        fail_param(is_int ? CANNOT_SET_INT : CANNOT_SET_STR, param, std::int16_t(get_wysiwyg_type()));
}

// These overloads forward to the templates, so the id and symbol forms share one path. They differ
// only in the holder overload called and the failure text chosen.
bool GNX_KELT_WYSIWYG_GENERIC::get_param_bool(WYS_PARAM_TYPE param) const { return get_bool(param); }
bool GNX_KELT_WYSIWYG_GENERIC::get_param_bool(WYS_PARAM_SYMBOL param) const { return get_bool(param); }
void GNX_KELT_WYSIWYG_GENERIC::set_param_bool(WYS_PARAM_TYPE param, bool value) { set_bool(param, value); }
void GNX_KELT_WYSIWYG_GENERIC::set_param_bool(WYS_PARAM_SYMBOL param, bool value) { set_bool(param, value); }
int GNX_KELT_WYSIWYG_GENERIC::get_param_int(WYS_PARAM_TYPE param) const { return get_int(param); }
int GNX_KELT_WYSIWYG_GENERIC::get_param_int(WYS_PARAM_SYMBOL param) const { return get_int(param); }

void GNX_KELT_WYSIWYG_GENERIC::set_param_int(WYS_PARAM_TYPE param, int value)
{
    // The int is stored as its decimal text, for example -5 as "-5". The temporary string lives
    // until the end of the full expression, so c_str stays valid through set_text.
    set_text(param, std::to_string(value).c_str(), true);
}

void GNX_KELT_WYSIWYG_GENERIC::set_param_int(WYS_PARAM_SYMBOL param, int value)
{
    set_text(param, std::to_string(value).c_str(), true);
}

void GNX_KELT_WYSIWYG_GENERIC::get_param_str(WYS_PARAM_TYPE param, std::string& value) const
{
    // Unlike the other getters, this one reports no failure. The holder's result is not checked,
    // so `value` is left as the holder leaves it.
    m_params.get_param_str(param, &value);
}

void GNX_KELT_WYSIWYG_GENERIC::get_param_str(WYS_PARAM_SYMBOL param, std::string& value) const
{
    m_params.get_param_str(param, &value);
}

void GNX_KELT_WYSIWYG_GENERIC::set_param_str(WYS_PARAM_TYPE param, const char* value) { set_text(param, value, false); }
void GNX_KELT_WYSIWYG_GENERIC::set_param_str(WYS_PARAM_SYMBOL param, const char* value)
{
    set_text(param, value, false);
}

// ---- the operations other units reach through gnx_kelt_wys_seams.h -----------------------------

void gnx_kelt_wys_set_generic_param_int(GNX_KELT_WYSIWYG* atom, int param_id, int value)
{
    // Atoms that are not generic are skipped without any error, so callers may pass any atom.
    // `param_id` is converted to a WYS_PARAM_TYPE.
    if (GNX_KELT_WYSIWYG_GENERIC* generic = atom->cast_to_wysiwyg_generic())
        generic->set_param_int(WYS_PARAM_TYPE(param_id), value);
}
