#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "patch/patch_status.h"

// The result of one step of the patch work: a status, the user's message when it is
// not Ok, and the bytes made (a patch, or a patched ROM image). Nothing in the patch
// library throws; every refusal comes back this way.
struct PatchOutcome {
    PatchStatus status = PatchStatus::Ok;
    std::string message;
    std::vector<uint8_t> bytes;

    bool ok() const { return status == PatchStatus::Ok; }

    static PatchOutcome success(std::vector<uint8_t> made) { return {PatchStatus::Ok, {}, std::move(made)}; }
    static PatchOutcome failure(PatchStatus status, std::string text) { return {status, std::move(text), {}}; }
    // `task` says what could not be done: "apply the patch".
    static PatchOutcome outOfMemory(const std::string& task)
    {
        return {PatchStatus::OutOfMemory, "There is not enough memory to " + task + ".", {}};
    }
};
