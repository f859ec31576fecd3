#pragma once

// A function the host calls: visible outside the library, with C linkage.
#define VORTA_EXPORT extern "C" __attribute__((visibility("default")))

VORTA_EXPORT void DBSync(void* unused1, void* hDb, void* unused3);
VORTA_EXPORT void LibExit();
