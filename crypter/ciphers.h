// The two byte ciphers of the game's archive pairs. Both are their own inverse and
// work in place; the archive engine owns their use, tests and the fuzz target call
// them directly to build and read pairs by hand.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zv {

// Key of the first catalogue byte; it grows by one (mod 256) with every byte after it.
inline constexpr uint8_t CatalogueKeyStart = 0x3C;
// One key for every byte of the data file, whatever its position.
inline constexpr uint8_t DataKey = 0xB5;

// The key starts afresh at every call, so a catalogue is always ciphered in one call.
void CryptCatBuffer(uint8_t* buffer, size_t count);
// Position-free, so the data file may be ciphered in blocks of any size.
void CryptDatBuffer(uint8_t* buffer, size_t count);

} // namespace zv
