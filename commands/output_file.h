// Writing a file that Prismel is asked to write (a chart's --output, Python's
// Chart.save) whole or not at all.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Writes |text| as the file |path|; returns the problem when that fails.
//
// A regular file, or a new one, is written to a temporary file in the same
// folder, flushed to the disk, renamed over it only when all of it is
// written, and the folder flushed too: a failure (a full disk) leaves the old
// file as it was and no partial file behind.  The new file keeps the old
// one's permissions (and its owner, where the user may give it), or a new
// file's (0666 less the umask).  A symbolic link is followed, even one that
// leads to no file yet: the file it names is replaced and the link stays.
//
// Some files cannot be replaced without harm, and are written in place once
// the whole text is ready, with its room on the disk taken first where the
// file system allows, so that a full disk is found before a byte is changed:
// a file with several hard links (replacing it would part them) and a file in
// a folder the user may not write.  A descriptor of this process
// (/dev/stdout, /dev/fd/N) is written as it stands, appended to when the shell
// opened it so; anything else that is no regular file (a terminal, a pipe, a
// device) is written in place, never replaced.
std::optional<std::string> write_whole_file(const std::string& path, std::string_view text);

// The same, for a caller that names the failure itself (Python's OSError):
// the errno of the step that failed, or 0.
int write_whole_file_errno(const std::string& path, std::string_view text);
