// The fuzz input as a read-only stdio stream, for readers that take one; null for empty input.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

inline FILE* fuzzStream(const uint8_t* data, size_t size) {
    return size ? fmemopen((void*)data, size, "rb") : nullptr;
}
