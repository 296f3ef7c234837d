#include "orvo_hierarchy/hdb_source_file.h"

const char* HDB_SOURCE_FILE::get_first_extension(int type)
{
    switch (type) {
    case TYPE_MEMORY_INITIALIZATION:
        return ".mif";
    case TYPE_HEX:
        return ".hex";
    case TYPE_SETTINGS:
        return ".vsf";
    default:
        return "";
    }
}
