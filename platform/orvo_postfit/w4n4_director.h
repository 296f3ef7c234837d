#pragma once
// The post-fit update: after a change to a fitted design (for example new
// memory contents), the director brings the chip entry's derived data up to
// date. Each run is counted and recorded on the chip entry; the commit that
// puts the design on disk logs the record as one line of <snapshot>/postfit.log.

#include <string>

class GNX_CHIP_DB_ENTRY;

class W4N4_DIRECTOR_ARGS
{
public:
    static const W4N4_DIRECTOR_ARGS& get_post_fit_args();
    const std::string& get_name() const { return m_name; }

private:
    explicit W4N4_DIRECTOR_ARGS(std::string name) : m_name(std::move(name)) {}
    std::string m_name;
};

class W4N4_DIRECTOR
{
public:
    W4N4_DIRECTOR(GNX_CHIP_DB_ENTRY* chip_entry, const W4N4_DIRECTOR_ARGS& args);
    // False for a null chip entry.
    bool run();

private:
    GNX_CHIP_DB_ENTRY* m_chip_entry;
    const W4N4_DIRECTOR_ARGS& m_args;
};

int w4n4_get_run_count();
void w4n4_reset_for_tests();
