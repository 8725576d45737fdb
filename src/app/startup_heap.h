#pragma once

// Opening a ROM fills a few MiB of fresh memory: the 4 MiB image, every monster
// picture, the sets' tables and the backdrops. Each first touch of a 4 KiB page of it
// traps into the kernel, and on a virtual machine those traps cost more than the
// decoding itself. Called once at start-up, before anything is allocated in bulk, this
// gives the allocator a heap whose pages are already there and keeps it, so the
// start-up and the first open run without those traps. Only where the system can do
// it (Linux with glibc); elsewhere, and if anything fails, it does nothing.
void prepareStartupHeap();
