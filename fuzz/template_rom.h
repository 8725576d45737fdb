// What the per-set ROM targets share: a template image built once, a working copy of
// it that each input and each save write into, and a short copy that ends inside the
// set's areas (for saves the file cannot hold). Every area written is named as it is
// written and put back from the template after the run, so an input costs the load
// and the save and not a copy of the whole image.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "rom/rom_image.h"

// The input read front to back; bytes past its end read as zero.
class InputBytes {
public:
    InputBytes(const uint8_t* data, size_t size) : data_(data), left_(size) {}

    uint8_t byte()
    {
        if (left_ == 0)
            return 0;
        --left_;
        return *data_++;
    }
    uint16_t word()
    {
        const uint16_t low = byte();
        return uint16_t(low | byte() << 8);
    }
    // Up to `most` bytes; `count` says how many there were.
    const uint8_t* take(size_t most, size_t& count)
    {
        count = std::min(most, left_);
        const uint8_t* at = data_;
        data_ += count;
        left_ -= count;
        return at;
    }
    size_t left() const { return left_; }

private:
    const uint8_t* data_;
    size_t left_;
};

class TemplateRom {
public:
    TemplateRom(std::vector<uint8_t> bytes, size_t shortSize)
        : template_(std::move(bytes)),
          work_(template_, false),
          short_(std::vector<uint8_t>(template_.begin(), template_.begin() + ptrdiff_t(shortSize)), false)
    {
    }

    RomImage& work() { return work_; }
    RomImage& shortWork() { return short_; }

    // Copies bytes into both images (what lies past the short one's end only into the
    // full one) and remembers the area.
    void write(uint32_t offset, const uint8_t* bytes, size_t count)
    {
        if (count == 0)
            return;
        work_.writeAt(offset, bytes, count);
        const int64_t shortEnd = short_.size();
        if (int64_t(offset) < shortEnd)
            short_.writeAt(offset, bytes, size_t(std::min<int64_t>(int64_t(count), shortEnd - offset)));
        touched(offset, count);
    }
    // Copies up to `most` bytes of the input to offset; says how many there were.
    size_t writeFrom(InputBytes& input, uint32_t offset, size_t most)
    {
        size_t count = 0;
        const uint8_t* bytes = input.take(most, count);
        write(offset, bytes, count);
        return count;
    }
    // An area a save may have written.
    void touched(uint32_t offset, size_t count) { areas_.push_back({offset, count}); }

    // Puts every remembered area back as the template has it.
    void restore()
    {
        for (const Area& area : areas_) {
            put(work_, area);
            put(short_, area);
        }
        areas_.clear();
    }

private:
    struct Area {
        uint32_t offset;
        size_t size;
    };

    void put(RomImage& image, const Area& area) const
    {
        const int64_t end = std::min<int64_t>(int64_t(area.offset) + int64_t(area.size), image.size());
        if (int64_t(area.offset) < end)
            image.writeAt(area.offset, template_.data() + area.offset, size_t(end - area.offset));
    }

    std::vector<uint8_t> template_;
    RomImage work_;
    RomImage short_;
    std::vector<Area> areas_;
};
