#pragma once

#include <cstdint>
#include <string>

#include "patch/patch_status.h"

// What making or applying a patch file reports: the status, and the message to show
// the user either way ("Patch written: 3412 bytes; 1873 bytes of the ROM changed."
// or the reason it was refused, in which case no file was written).
struct PatchFileResult {
    PatchStatus status = PatchStatus::Ok;
    std::string message;
    uint64_t writtenSize = 0;  // bytes of the file written
    uint64_t changedBytes = 0; // making: bytes of the ROM the patch changes

    bool ok() const { return status == PatchStatus::Ok; }
};
