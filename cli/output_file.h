// Writing a file that the command line names (a chart's --output) whole or
// not at all.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Writes |text| as the file |path|; returns the problem when that fails.
//
// A regular file, or a new one, is written to a temporary file in the same
// folder, flushed to the disk and renamed over |path| only when all of it is
// written: a failure (a full disk) leaves the old file as it was and no
// partial file behind.  The file gets the permissions a new file gets (0666
// less the umask).  A symbolic link is followed, so the file it names is
// replaced and the link stays: a link such as /dev/stdout must never itself
// be replaced.  Anything else (a device, a pipe) is written in place.
std::optional<std::string> write_whole_file(const std::string& path, std::string_view text);
