#include "image/bmp_run_length.h"

namespace {

constexpr uint8_t escape = 0;
constexpr uint8_t endOfLine = 0;
constexpr uint8_t endOfBitmap = 1;
constexpr uint8_t delta = 2;

// Where the next pixel goes: x from the left, line from the bottom, as the data
// counts. Both only grow, by at most 255 a code, so 64 bits never overflow.
class RunLengthCanvas {
public:
    RunLengthCanvas(int bitsPerPixel, int32_t width, int32_t height, std::span<uint8_t> rows)
        : bitsPerPixel_(bitsPerPixel), width_(width), height_(height), rows_(rows),
          stride_(rows.size() / size_t(height)), lineRoom_(int64_t(stride_) * 8 / bitsPerPixel)
    {
    }

    // Stores one index at the current place and moves right; false when the place
    // lies past the line's stored length or above the top line.
    bool put(uint8_t index)
    {
        if (line_ >= height_ || x_ >= lineRoom_)
            return false;
        uint8_t* line = rows_.data() + size_t(line_) * stride_;
        if (bitsPerPixel_ == 8)
            line[x_] = index;
        else
            line[x_ / 2] |= x_ % 2 == 0 ? uint8_t(index << 4) : uint8_t(index & 0x0F);
        ++x_;
        return true;
    }

    void nextLine()
    {
        x_ = 0;
        ++line_;
    }

    void move(uint8_t right, uint8_t up)
    {
        x_ += right;
        line_ += up;
    }

    // Every line has its pixels: the data may end here without an end-of-bitmap escape.
    bool finished() const { return line_ >= height_ || (line_ == height_ - 1 && x_ >= width_); }

private:
    int bitsPerPixel_;
    int64_t width_;
    int64_t height_;
    std::span<uint8_t> rows_;
    size_t stride_;
    int64_t lineRoom_;
    int64_t x_ = 0;
    int64_t line_ = 0;
};

// The index-th pixel of a block of bytes: a byte each in RLE8; in RLE4 two to a byte,
// the left pixel in the high bits.
uint8_t pixelOfBytes(const uint8_t* bytes, int bitsPerPixel, int index)
{
    if (bitsPerPixel == 8)
        return bytes[index];
    const uint8_t pair = bytes[index / 2];
    return index % 2 == 0 ? uint8_t(pair >> 4) : uint8_t(pair & 0x0F);
}

// An encoded run: count pixels of one byte, which in RLE4 holds two indices that
// alternate.
bool putRun(RunLengthCanvas& canvas, int bitsPerPixel, uint8_t count, uint8_t value)
{
    for (int i = 0; i < count; ++i) {
        if (!canvas.put(pixelOfBytes(&value, bitsPerPixel, bitsPerPixel == 8 ? 0 : i % 2)))
            return false;
    }
    return true;
}

// An absolute block of `count` pixels at data[at], its bytes padded to a whole 16-bit
// word. Returns the position after it, or 0 when it is damaged.
size_t putAbsolute(RunLengthCanvas& canvas, std::span<const uint8_t> data, size_t at, int bitsPerPixel, uint8_t count)
{
    const size_t bytes = bitsPerPixel == 8 ? count : (size_t(count) + 1) / 2;
    if (bytes > data.size() - at)
        return 0;
    for (int i = 0; i < count; ++i) {
        if (!canvas.put(pixelOfBytes(data.data() + at, bitsPerPixel, i)))
            return 0;
    }
    return at + (bytes + 1) / 2 * 2;
}

} // namespace

bool DecodeBmpRunLength(std::span<const uint8_t> data, int bitsPerPixel, int32_t width, int32_t height,
                        std::span<uint8_t> rows)
{
    if ((bitsPerPixel != 4 && bitsPerPixel != 8) || width <= 0 || height <= 0)
        return false;
    const size_t stride = (size_t(width) * size_t(bitsPerPixel) + 31) / 32 * 4;
    if (rows.size() != stride * size_t(height))
        return false;
    RunLengthCanvas canvas(bitsPerPixel, width, height, rows);
    size_t at = 0;
    while (at < data.size()) {
        if (data.size() - at < 2)
            return false; // a code cut in half
        const uint8_t first = data[at];
        const uint8_t second = data[at + 1];
        at += 2;
        if (first != escape) {
            if (!putRun(canvas, bitsPerPixel, first, second))
                return false;
        } else if (second == endOfLine) {
            canvas.nextLine();
        } else if (second == endOfBitmap) {
            return true;
        } else if (second == delta) {
            if (data.size() - at < 2)
                return false;
            canvas.move(data[at], data[at + 1]);
            at += 2;
        } else {
            at = putAbsolute(canvas, data, at, bitsPerPixel, second);
            if (at == 0)
                return false;
        }
    }
    return canvas.finished();
}
