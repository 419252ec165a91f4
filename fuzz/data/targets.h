#pragma once
// The bodies of the data fuzz targets, shared by the libFuzzer programs and by
// the regression driver that replays their corpus in the ordinary test build.

#include <cstddef>
#include <cstdint>

namespace tlfuzz {
int SaveContainer(const uint8_t* data, size_t size);
int StringTableFile(const uint8_t* data, size_t size);
int JsonConversion(const uint8_t* data, size_t size);
int ExportImport(const uint8_t* data, size_t size);
}  // namespace tlfuzz
