#pragma once

// What making, reading or applying a patch came to. Every outcome other than Ok comes
// with a message for the user that says why.
enum class PatchStatus {
    Ok,
    NotAPatch,      // the bytes do not start as the patch format says
    Damaged,        // the patch contradicts itself, or a checksum does not match
    Truncated,      // the patch ends before its end marker or inside an action
    WrongSource,    // a BPS patch made for a ROM of other bytes
    OutOfBounds,    // an action or record reaches outside the ROM it reads or writes
    TooLarge,       // beyond what the format or the program handles
    HeaderMismatch, // IPS: one ROM has a copier header and the other has none
    FileError,      // a file could not be read or written (the system's reason)
    SameFile,       // the output would replace one of the inputs
    OutputExists,   // the output file exists and the caller did not allow replacing it
    OutOfMemory,    // the ROMs or the patch did not fit in memory
};
