/*
 * Defines the tool's message constructors and its list of registered ids, both generated from the
 * rows of tarn_messages.def. Each generated constructor picks, by a null pointer of its severity's
 * type, the make_message overload that builds a message of that severity.
 */
#include "tarn_messages.h"

namespace {

// Errors are built without consulting the message index, and the critical flag plays no part for
// them.
MSG_E* make_message(MSG_E*, std::uint32_t id, const char* format, MSG_ARGS args, bool /*critical*/)
{
    MSG_E* msg = new MSG_E(nullptr);
    msg->fill_args_list(format, std::move(args));
    msg->set_id(id);
    return msg;
}

template <class MSG_KIND, class MSG_NULL_KIND>
MSG_KIND* make_notice(std::uint32_t id, const char* format, MSG_ARGS args, bool critical)
{
    // A suppressed id yields the null form at once, before any arguments are filled.
    if (MSG_INDEX::get_default_index().is_suppressed(id)) return new MSG_NULL_KIND();
    MSG_KIND* msg = new MSG_KIND(nullptr);
    msg->fill_args_list(format, std::move(args));
    // A critical warning or info is marked by severity level 1.
    if (critical) msg->set_severity_level(1);
    msg->set_id(id);
    return msg;
}

MSG_W* make_message(MSG_W*, std::uint32_t id, const char* format, MSG_ARGS args, bool critical)
{
    return make_notice<MSG_W, MSG_W_NULL>(id, format, std::move(args), critical);
}

MSG_I* make_message(MSG_I*, std::uint32_t id, const char* format, MSG_ARGS args, bool critical)
{
    return make_notice<MSG_I, MSG_I_NULL>(id, format, std::move(args), critical);
}

}  // namespace

#define TARN_MSG_ARGLIST_0 MSG_ARGS{}
#define TARN_MSG_ARGLIST_1 MSG_ARGS{MSG_ARG(arg1)}
// The message's format is the row's text with "/" and the symbol's spelling appended; a row with
// nargs 0 takes no parameter and one with 1 takes arg1.
#define TARN_MSG(id, sev, name, symbol, nargs, critical, text)                                                  \
    MSG_##sev* tarn_new_msg_##name(TARN_MSG_PARAMS_##nargs)                                                    \
    {                                                                                                          \
        return make_message(static_cast<MSG_##sev*>(nullptr), id, text "/" #symbol, TARN_MSG_ARGLIST_##nargs, \
                            critical);                                                                         \
    }
#include "tarn_messages.def"
#undef TARN_MSG

const std::vector<MSG_REGISTERED_ID>& tarn_registered_message_ids()
{
// Each row of the definition file contributes one {id, type} pair, so registration order follows
// the file.
#define TARN_MSG_ID(id, type) {id, type},
    static const std::vector<MSG_REGISTERED_ID> ids = {
#include "tarn_messages.def"
    };
#undef TARN_MSG_ID
    return ids;
}
