/*
 * Reads or writes a whole file as raw bytes, opening paths given in UTF-8 through pathFromUtf8.
 */
#include "support/file_bytes.h"

#include <fstream>
#include <iterator>

#include "file/utf8_path.h"

std::vector<uint8_t> readFileBytes(const std::string& path)
{
    std::ifstream in(pathFromUtf8(path), std::ios::binary);
    // If the file can't be opened, the iterator range is empty, so a missing file reads as an
    // empty vector, the same as an empty file.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool writeFileBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(pathFromUtf8(path), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // False if opening or writing failed. Errors when the stream closes at scope end are not
    // reported.
    return bool(out);
}
