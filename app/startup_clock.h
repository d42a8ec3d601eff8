#pragma once

// Milliseconds since the kernel started this process (its start time in
// /proc/self/stat against the boot clock). -1 when it cannot be read.
double millisecondsSinceProcessStart();
