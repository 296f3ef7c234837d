# Argument handling shared by the internal scripts of velmora_gnx. The program
# passes its words as argv list elements: --project <project>, -c <revision>,
# --block_name <block>, and flags.

proc tarn_parse_args {words} {
    set opts [dict create project "" revision "" block_name "" flags {}]
    for {set i 0} {$i < [llength $words]} {incr i} {
        set word [lindex $words $i]
        switch -exact -- $word {
            --project    { dict set opts project [lindex $words [incr i]] }
            -c           { dict set opts revision [lindex $words [incr i]] }
            --block_name { dict set opts block_name [lindex $words [incr i]] }
            default      { dict lappend opts flags $word }
        }
    }
    return $opts
}

# What is at the path, a link followed: "" when the system says nothing is
# there, else the type (file, directory, fifo, ...). An error naming the path
# when it can't tell: that is never taken for "absent".
proc tarn_file_type {path} {
    if {[catch {file stat $path st} message options]} {
        set code [dict get $options -errorcode]
        if {[lindex $code 0] eq "POSIX" && [lindex $code 1] in {ENOENT ENOTDIR}} {
            return ""
        }
        error "can't tell whether $path exists: $message"
    }
    return $st(type)
}

# The project's folder and name; an error when the project file does not exist.
proc tarn_project {opts} {
    set project [dict get $opts project]
    if {$project eq ""} {
        error "no project was given"
    }
    set name [file tail $project]
    if {[file extension $name] eq ".vpf"} {
        set name [file rootname $name]
    }
    set dir [file normalize [file dirname $project]]
    if {[tarn_file_type [file join $dir $name.vpf]] ne "file"} {
        error "project [file join $dir $name.vpf] does not exist"
    }
    return [list $dir $name]
}

proc tarn_revision {opts name} {
    set revision [dict get $opts revision]
    if {$revision eq ""} {
        return $name
    }
    return $revision
}

# What a block script works on: the project's folder and name, the revision and
# the block; an error when no block name was given.
proc tarn_block {opts} {
    lassign [tarn_project $opts] dir name
    set block [dict get $opts block_name]
    if {$block eq ""} {
        error "no block name was given"
    }
    return [list $dir $name [tarn_revision $opts $name] $block]
}

# A temporary's name, of the one form the program's clean-up removes:
# "<target>.tmp-<16 hex digits>-<8 hex digits>". The scripts run only under the
# project's lock, which that clean-up also needs, so it never meets the
# temporary of a script still writing.
proc tarn_temporary_name {path attempt} {
    set random [format %08x%08x [expr {int(rand() * 4294967296.0)}] \
                    [expr {(int(rand() * 4294967296.0) ^ [pid]) & 0xffffffff}]]
    return "$path.tmp-$random-[format %08x $attempt]"
}

# Writes the file beside its place under a unique name, created exclusively (so
# never through a link planted there), and renames it into place only once
# the whole text is written: a failed write leaves the previous file as it was.
proc tarn_write_file {path text} {
    file mkdir [file dirname $path]
    for {set attempt 0} {1} {incr attempt} {
        set temporary [tarn_temporary_name $path $attempt]
        if {![catch {open $temporary {WRONLY CREAT EXCL}} f]} {
            break
        }
        if {$attempt >= 100 || [lindex $::errorCode 1] ne "EEXIST"} {
            error "can't write $path: $f"
        }
    }
    if {[catch {
        puts -nonewline $f $text
        close $f
    } message]} {
        catch {close $f}
        file delete -- $temporary
        error "can't write $path: $message"
    }
    # A rename onto a folder, or a link to one, would move the file into it.
    if {![catch {file type $path} type]} {
        if {$type eq "directory"} {
            file delete -- $temporary
            error "can't write $path: it is a folder"
        }
        if {$type eq "link"} {
            file delete -- $path
        }
    }
    if {[catch {file rename -force -- $temporary $path} message]} {
        file delete -- $temporary
        error "can't write $path: $message"
    }
}

# Reads a regular file only, and never waits in the open: a FIFO there would
# hold the run.
proc tarn_read_file {path} {
    if {[tarn_file_type $path] ne "file"} {
        error "can't read $path: it is not a regular file"
    }
    set f [open $path {RDONLY NONBLOCK}]
    set text [read $f]
    close $f
    return $text
}
