// Four lanes of floats, of 32-bit integers and of comparison results, for the shortcuts that test
// four spheres, triangles or cells at once; and the comparison of records bit for bit. Each lane
// does the IEEE operation of the scalar code, so a shortcut that uses them finds what the scalar
// tests find. Built with SSE2 when PHYSICS_SIMD is on (the x86-64 default), otherwise as plain
// C++ with the same results on every CPU. Nothing else in the physics uses intrinsics.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#if PHYSICS_SIMD
#include <emmintrin.h>
#endif

#if PHYSICS_SIMD

struct Float4 {
    __m128 v;
};
struct Int4 {
    __m128i v;
};
// All bits set in a lane where the comparison holds.
struct Mask4 {
    __m128 v;
};

inline Float4 float4Load(const float* p) {
    return {_mm_loadu_ps(p)};
}
inline void float4Store(float* p, Float4 a) {
    _mm_storeu_ps(p, a.v);
}
inline Float4 float4Splat(float x) {
    return {_mm_set1_ps(x)};
}
inline Float4 float4Set(float x, float y, float z, float w) {
    return {_mm_setr_ps(x, y, z, w)};
}
inline Float4 operator+(Float4 a, Float4 b) {
    return {_mm_add_ps(a.v, b.v)};
}
inline Float4 operator-(Float4 a, Float4 b) {
    return {_mm_sub_ps(a.v, b.v)};
}
inline Float4 operator*(Float4 a, Float4 b) {
    return {_mm_mul_ps(a.v, b.v)};
}
// a < b ? a : b and a > b ? a : b lane by lane: b when either is not a number.
inline Float4 float4Min(Float4 a, Float4 b) {
    return {_mm_min_ps(a.v, b.v)};
}
inline Float4 float4Max(Float4 a, Float4 b) {
    return {_mm_max_ps(a.v, b.v)};
}
// Lane i of a in every lane.
template <int I> inline Float4 float4Broadcast(Float4 a) {
    return {_mm_shuffle_ps(a.v, a.v, I * 0x55)};
}
// Rows to columns.
inline void float4Transpose(Float4* a, Float4* b, Float4* c, Float4* d) {
    _MM_TRANSPOSE4_PS(a->v, b->v, c->v, d->v);
}

inline Mask4 operator<(Float4 a, Float4 b) {
    return {_mm_cmplt_ps(a.v, b.v)};
}
inline Mask4 operator<=(Float4 a, Float4 b) {
    return {_mm_cmple_ps(a.v, b.v)};
}
inline Mask4 operator>(Float4 a, Float4 b) {
    return {_mm_cmpgt_ps(a.v, b.v)};
}
inline Mask4 operator==(Float4 a, Float4 b) {
    return {_mm_cmpeq_ps(a.v, b.v)};
}
// Neither lane is not a number.
inline Mask4 float4Ordered(Float4 a, Float4 b) {
    return {_mm_cmpord_ps(a.v, b.v)};
}
inline Mask4 operator&(Mask4 a, Mask4 b) {
    return {_mm_and_ps(a.v, b.v)};
}
inline Mask4 operator|(Mask4 a, Mask4 b) {
    return {_mm_or_ps(a.v, b.v)};
}
inline Mask4 operator~(Mask4 a) {
    return {_mm_xor_ps(a.v, _mm_castsi128_ps(_mm_set1_epi32(-1)))};
}
// Bit i set where lane i holds.
inline uint32_t maskBits(Mask4 m) {
    return (uint32_t)_mm_movemask_ps(m.v);
}
inline Float4 float4Select(Mask4 m, Float4 ifSet, Float4 otherwise) {
    return {_mm_or_ps(_mm_and_ps(m.v, ifSet.v), _mm_andnot_ps(m.v, otherwise.v))};
}

inline Int4 int4Load(const int32_t* p) {
    return {_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))};
}
inline void int4Store(int32_t* p, Int4 a) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), a.v);
}
inline Int4 int4Splat(int32_t x) {
    return {_mm_set1_epi32(x)};
}
inline Int4 int4Set(int32_t x, int32_t y, int32_t z, int32_t w) {
    return {_mm_setr_epi32(x, y, z, w)};
}
inline Int4 operator-(Int4 a, Int4 b) {
    return {_mm_sub_epi32(a.v, b.v)};
}
inline Mask4 operator>(Int4 a, Int4 b) {
    return {_mm_castsi128_ps(_mm_cmpgt_epi32(a.v, b.v))};
}
inline Mask4 operator==(Int4 a, Int4 b) {
    return {_mm_castsi128_ps(_mm_cmpeq_epi32(a.v, b.v))};
}
inline Int4 int4Select(Mask4 m, Int4 ifSet, Int4 otherwise) {
    const __m128i mask = _mm_castps_si128(m.v);
    return {_mm_or_si128(_mm_and_si128(mask, ifSet.v), _mm_andnot_si128(mask, otherwise.v))};
}
// Towards zero; INT32_MIN for what is not a number or out of range.
inline Int4 int4Truncate(Float4 a) {
    return {_mm_cvttps_epi32(a.v)};
}
inline Float4 float4Of(Int4 a) {
    return {_mm_cvtepi32_ps(a.v)};
}

// The differences of runs of sixteen bytes.
struct Differences16 {
    __m128i v = _mm_setzero_si128();
};
inline void differences16Add(Differences16* d, const void* a, const void* b) {
    d->v = _mm_or_si128(d->v, _mm_xor_si128(_mm_loadu_si128(static_cast<const __m128i*>(a)),
                                            _mm_loadu_si128(static_cast<const __m128i*>(b))));
}
inline bool differences16None(const Differences16& d) {
    return _mm_movemask_epi8(_mm_cmpeq_epi8(d.v, _mm_setzero_si128())) == 0xFFFF;
}

#else
// Four lanes of one type, each the scalar operation.
template <typename T> struct Four { T lane[4]; };
using Float4 = Four<float>;
using Int4 = Four<int32_t>;
struct Mask4 {
    uint32_t bits; // bit i: lane i holds
};

template <typename T, typename F> inline Four<T> fourEach(F f) {
    return {{f(0), f(1), f(2), f(3)}};
}
template <typename F> inline Mask4 mask4Each(F f) {
    return {(f(0) ? 1u : 0u) | (f(1) ? 2u : 0u) | (f(2) ? 4u : 0u) | (f(3) ? 8u : 0u)};
}
template <typename T> inline Four<T> fourLoad(const T* p) {
    Four<T> a;
    memcpy(a.lane, p, sizeof a.lane);
    return a;
}
template <typename T> inline void fourStore(T* p, Four<T> a) {
    memcpy(p, a.lane, sizeof a.lane);
}
template <typename T> inline Four<T> fourSelect(Mask4 m, Four<T> ifSet, Four<T> otherwise) {
    return fourEach<T>([&](int i) { return (m.bits >> i) & 1u ? ifSet.lane[i] : otherwise.lane[i]; });
}
template <typename T> inline Four<T> fourSplat(T x) {
    return {{x, x, x, x}};
}
template <typename T> inline Four<T> fourSet(T x, T y, T z, T w) {
    return {{x, y, z, w}};
}
inline constexpr auto& float4Load = fourLoad<float>;
inline constexpr auto& float4Store = fourStore<float>;
inline constexpr auto& float4Splat = fourSplat<float>;
inline constexpr auto& float4Set = fourSet<float>;
inline constexpr auto& float4Select = fourSelect<float>;
inline constexpr auto& int4Load = fourLoad<int32_t>;
inline constexpr auto& int4Store = fourStore<int32_t>;
inline constexpr auto& int4Splat = fourSplat<int32_t>;
inline constexpr auto& int4Set = fourSet<int32_t>;
inline constexpr auto& int4Select = fourSelect<int32_t>;

template <typename T> inline Mask4 operator>(Four<T> a, Four<T> b) {
    return mask4Each([&](int i) { return a.lane[i] > b.lane[i]; });
}
template <typename T> inline Mask4 operator==(Four<T> a, Four<T> b) {
    return mask4Each([&](int i) { return a.lane[i] == b.lane[i]; });
}

inline Float4 operator+(Float4 a, Float4 b) {
    return fourEach<float>([&](int i) { return a.lane[i] + b.lane[i]; });
}
inline Float4 operator-(Float4 a, Float4 b) {
    return fourEach<float>([&](int i) { return a.lane[i] - b.lane[i]; });
}
inline Float4 operator*(Float4 a, Float4 b) {
    return fourEach<float>([&](int i) { return a.lane[i] * b.lane[i]; });
}
inline Float4 float4Min(Float4 a, Float4 b) {
    return fourEach<float>([&](int i) { return a.lane[i] < b.lane[i] ? a.lane[i] : b.lane[i]; });
}
inline Float4 float4Max(Float4 a, Float4 b) {
    return fourEach<float>([&](int i) { return a.lane[i] > b.lane[i] ? a.lane[i] : b.lane[i]; });
}
template <int I> inline Float4 float4Broadcast(Float4 a) {
    return float4Splat(a.lane[I]);
}
inline void float4Transpose(Float4* a, Float4* b, Float4* c, Float4* d) {
    Float4* rows[4] = {a, b, c, d};
    const Float4 in[4] = {*a, *b, *c, *d};
    for (int r = 0; r < 4; r++)
        for (int k = 0; k < 4; k++)
            rows[r]->lane[k] = in[k].lane[r];
}

inline Mask4 operator<(Float4 a, Float4 b) {
    return mask4Each([&](int i) { return a.lane[i] < b.lane[i]; });
}
inline Mask4 operator<=(Float4 a, Float4 b) {
    return mask4Each([&](int i) { return a.lane[i] <= b.lane[i]; });
}
inline Mask4 float4Ordered(Float4 a, Float4 b) {
    return mask4Each([&](int i) { return a.lane[i] == a.lane[i] && b.lane[i] == b.lane[i]; });
}
inline Mask4 operator&(Mask4 a, Mask4 b) {
    return {a.bits & b.bits};
}
inline Mask4 operator|(Mask4 a, Mask4 b) {
    return {a.bits | b.bits};
}
inline Mask4 operator~(Mask4 a) {
    return {~a.bits & 0xFu};
}
inline uint32_t maskBits(Mask4 m) {
    return m.bits;
}

// Wrapping, as the processor's integer lanes do.
inline Int4 operator-(Int4 a, Int4 b) {
    return fourEach<int32_t>([&](int i) { return (int32_t)((uint32_t)a.lane[i] - (uint32_t)b.lane[i]); });
}
inline Int4 int4Truncate(Float4 a) {
    return fourEach<int32_t>([&](int i) {
        return a.lane[i] >= -2147483648.0f && a.lane[i] < 2147483648.0f ? (int32_t)a.lane[i] : INT32_MIN;
    });
}
inline Float4 float4Of(Int4 a) {
    return fourEach<float>([&](int i) { return (float)a.lane[i]; });
}

struct Differences16 {
    uint64_t v = 0;
};
inline void differences16Add(Differences16* d, const void* a, const void* b) {
    uint64_t x[2], y[2];
    memcpy(x, a, sizeof x);
    memcpy(y, b, sizeof y);
    d->v |= (x[0] ^ y[0]) | (x[1] ^ y[1]);
}
inline bool differences16None(const Differences16& d) {
    return d.v == 0;
}
#endif

// The differences between pairs of records of 4-byte words, gathered so that one look at the end
// tells whether there were any: sixteen bytes at a time, the rest word by word.
struct Differences {
    Differences16 runs;
    uint32_t words = 0;
};
template <size_t Bytes> inline void differencesAdd(Differences* d, const void* a, const void* b) {
    static_assert(Bytes % 4 == 0);
    const char* pa = static_cast<const char*>(a);
    const char* pb = static_cast<const char*>(b);
    for (size_t i = 0; i + 16 <= Bytes; i += 16)
        differences16Add(&d->runs, pa + i, pb + i);
    for (size_t i = Bytes / 16 * 16; i < Bytes; i += 4) {
        uint32_t x, y;
        memcpy(&x, pa + i, 4);
        memcpy(&y, pb + i, 4);
        d->words |= x ^ y;
    }
}
template <typename T> inline void differencesAdd(Differences* d, const T& a, const T& b) {
    differencesAdd<sizeof(T)>(d, &a, &b);
}
inline bool differencesNone(const Differences& d) {
    return d.words == 0 && differences16None(d.runs);
}

// Whether two records of 4-byte words are the same bit for bit.
template <size_t Bytes> inline bool sameBits(const void* a, const void* b) {
    Differences differ;
    differencesAdd<Bytes>(&differ, a, b);
    return differencesNone(differ);
}
template <typename T> inline bool sameBits(const T& a, const T& b) {
    return sameBits<sizeof(T)>(&a, &b);
}
