// How the process's heap treats the large blocks that pictures pass through.
#pragma once

// Keeps freed blocks of up to a few tens of MiB mapped, for the next picture
// to reuse, instead of handing them back to the system and faulting fresh
// pages in again, and one heap for all threads. Call once, first thing in
// main, before any thread is started.
void keep_freed_memory_for_reuse();
