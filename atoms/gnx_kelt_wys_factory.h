#pragma once
// GNX_KELT_WYSIWYG_FACTORY: turns an atom type into a new atom of the right
// class, and collects an atom's variable-width input ports (the input blocks
// of the parameter checks).
//
// Class choice, by the type read as a signed 16-bit value (first matching row
// of a table kept as data): RAM block atoms for 63 and 105, plain atoms for
// the logic cells and flip-flops, parameter-holding atoms for the listed
// ranges; any other value (negative values and earlier-family types too) is
// decided by the type's atom definition: dynamic ones hold parameters, the
// rest are plain. A plain atom of an earlier-family type stops in its
// constructor with "Unrecognized wysiwyg type.".

#include "gnx_kelt_wysiwyg.h"

#include <vector>

class FIO_PATH;
class MEM_SEGMENT;

class GNX_KELT_WYSIWYG_FACTORY
{
public:
    enum CLASS_CHOICE
    {
        CLASS_RAM_BLOCK,
        CLASS_PLAIN,
        CLASS_GENERIC,
        CLASS_BY_DEFINITION,  // a table answer only: the atom definition decides
    };

    // The table's answer for a type.
    static CLASS_CHOICE get_table_choice(GNX_WYSIWYG_TYPE type);
    // The class create_wysiwyg makes: the table's answer, with the atom
    // definition's taken for CLASS_BY_DEFINITION.
    static CLASS_CHOICE get_class_choice(GNX_WYSIWYG_TYPE type);

    // A new atom of the type for the name, owned by the caller. The segment
    // and the path are accepted and not used.
    static GNX_KELT_WYSIWYG* create_wysiwyg(MEM_SEGMENT* segment, GNX_WYSIWYG_TYPE type, HDB_INSTANCE_NAME* name,
                                            const FIO_PATH& path);

    // Appends the atom's variable-width input ports among the first
    // get_maximum_input port-map rows, in map order, to both vectors. The
    // flag is not used. Always false; a null atom is the internal error
    // "wysiwyg != 0".
    static bool initialize_input_blocks(const GNX_KELT_WYSIWYG* wysiwyg, std::vector<DB_INPUT_PORT_TYPE>& first,
                                        std::vector<DB_INPUT_PORT_TYPE>& second, bool flag);
    static bool initialize_input_blocks(const GNX_KELT_WYSIWYG* wysiwyg,
                                        std::vector<GNX_KELT_WYSIWYG::INPUT_PORT_SYMBOL>& first,
                                        std::vector<GNX_KELT_WYSIWYG::INPUT_PORT_SYMBOL>& second);
};
