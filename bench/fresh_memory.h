// What fresh memory costs on this machine: every texture lands in pages the
// process has never touched, so the first touch of each page (a fault, and
// the kernel zeroing it) is a floor under every load.
#pragma once

// Milliseconds per MiB to touch a new anonymous mapping of 64 MiB once.
double fresh_memory_ms_per_mib();
