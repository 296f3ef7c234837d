#pragma once
// The handler of one model type: the model database creates, reads and writes
// models of that type only through it.
//
// Virtual operations in slot order: the destructor, name_of_handled_type,
// get_type_extension, create_new_model, read_model_from_file,
// write_model_to_file, has_bak_support, get_bak_suffix.

#include <orvo_models/vldb_file.h>
#include <orvo_models/vldb_model.h>
#include <orvo_models/vldb_path.h>

#include <string>

class VLDB_MODEL_HANDLER
{
public:
    virtual ~VLDB_MODEL_HANDLER() = default;

    virtual const std::string& name_of_handled_type() const = 0;
    // Appended to the model name to form the file name; a '.' is put in front
    // of an extension that has none ("kelt.gnx" -> "top.kelt.gnx").
    virtual const std::string& get_type_extension() const = 0;
    // A new model, or null. The caller owns it.
    virtual VLDB_MODEL* create_new_model(const VLDB_PATH& path) const = 0;
    // The model read from `file`, or null. The caller owns it.
    virtual VLDB_MODEL* read_model_from_file(const VLDB_PATH& path, const VLDB_FILE& file) const = 0;
    // True when the model was stored in `file`.
    virtual bool write_model_to_file(VLDB_MODEL* model, const VLDB_FILE& file, bool flag) const = 0;
    virtual bool has_bak_support() const { return false; }
    virtual const std::string& get_bak_suffix() const;

protected:
    VLDB_MODEL_HANDLER() = default;
    VLDB_MODEL_HANDLER(const VLDB_MODEL_HANDLER&) = default;
    VLDB_MODEL_HANDLER& operator=(const VLDB_MODEL_HANDLER&) = default;
};
