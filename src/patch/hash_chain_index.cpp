#include "patch/hash_chain_index.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// About one chain per four positions, between 2^10 and 2^20 chains.
int hashBitsFor(size_t size)
{
    const int bits = std::bit_width(size / 4);
    return std::clamp(bits, 10, 20);
}

} // namespace

HashChainIndex::HashChainIndex(std::span<const uint8_t> bytes)
    : bytes_(bytes),
      hashBits_(hashBitsFor(bytes.size())),
      heads_(size_t(1) << hashBits_, 0),
      // Entries are written when their position is indexed and read only then.
      previous_(new uint32_t[std::max<size_t>(bytes.size(), 1)])
{
}

void HashChainIndex::addAll()
{
    for (size_t position = 0; position + windowSize <= bytes_.size(); ++position)
        add(position);
}

void HashChainIndex::add(size_t position)
{
    if (position + windowSize > bytes_.size() || insideRun(position))
        return;
    uint32_t& head = heads_[hashOf(bytes_.data() + position)];
    previous_[position] = head;
    head = uint32_t(position + 1);
}

uint32_t HashChainIndex::hashOf(const uint8_t* window) const
{
    uint32_t word = 0;
    std::memcpy(&word, window, windowSize);
    return (word * 2654435761u) >> (32 - hashBits_);
}

// The window and the byte before it all hold one value.
bool HashChainIndex::insideRun(size_t position) const
{
    if (position == 0)
        return false;
    const uint8_t* window = bytes_.data() + position;
    const uint8_t value = window[-1];
    return window[0] == value && window[1] == value && window[2] == value && window[3] == value;
}
