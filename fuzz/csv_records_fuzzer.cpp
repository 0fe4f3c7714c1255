// The CSV batch's reader against plain libcsv.  The fuzz input's first byte
// picks the delimiter and the bound of the fields kept, its second the size
// of the blocks the rest is fed in.  A row, a line or an open field that
// differs from libcsv's is a finding.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/findings.h"
#include "fuzz/libcsv_rows.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2)
    return 0;
  const char kDelimiters[] = {',', ';', '\t', ' ', 'a', '\xE9'};
  char delimiter = kDelimiters[data[0] % sizeof kDelimiters];
  size_t most = data[0] & 0x80 ? 3 : 64;
  size_t block = 1 + data[1];
  std::string_view table(reinterpret_cast<const char*>(data + 2), size - 2);
  std::vector<std::string_view> blocks = libcsv_rows::blocks_of(table, block);
  if (!(libcsv_rows::read_with_reader(blocks, delimiter, most) ==
        libcsv_rows::read_with_libcsv(blocks, delimiter, most)))
    findings::report("the reader's rows differ from libcsv's");
  return 0;
}
