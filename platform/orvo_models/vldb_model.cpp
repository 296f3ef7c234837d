/*
 * Registers the persistence thunk of VLDB_MODEL and stores the model's own fields; it also gives
 * handlers their default backup suffix.
 */
#include <orvo_models/vldb_model.h>
#include <orvo_models/vldb_model_handler.h>

#include <orvo_persist/pdb_segment.h>

PDB_CLASS_THUNK<VLDB_MODEL> VLDB_MODEL::s_thunk(&VLDB_MODEL::s_thunk, 0x564C4442, "VLDB", "vldb_model", __LINE__);

void VLDB_MODEL::serialize(PDB_SEGMENT& seg)
{
    seg.begin_object(&s_thunk, this);
    seg.set_field("m_type", 1);
    auto length = static_cast<std::uint32_t>(m_type.size());
    // The string length is passed before its body, so the string's size is known up front.
    seg.field_uint32(&length);
    seg.field_string_body(length, m_type);
    seg.set_field("m_read_only", 2);
    // The flag is taken back from field_bool.
    m_read_only = seg.field_bool(m_read_only);
    seg.end_object();
}

const std::string& VLDB_MODEL_HANDLER::get_bak_suffix() const
{
    static const std::string suffix = ".bak";
    return suffix;
}
