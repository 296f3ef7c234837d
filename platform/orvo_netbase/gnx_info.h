#pragma once
// Facts about the design that the netlist's processing asks for. The
// stand-in holds one: the design's device family, as its number (0 when no
// family is set), which tests set and reset.

class GNX_INFO
{
public:
    static int get_dev_family();
    static void set_dev_family_for_tests(int family);
    static void reset_for_tests();
};
