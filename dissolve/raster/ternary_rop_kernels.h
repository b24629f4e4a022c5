// The kernels of the specialised tables, compiled for the instruction set of
// the file that includes this: ternary_rop.cpp for the baseline,
// ternary_rop_avx2.cpp and ternary_rop_avx512.cpp for those. Everything here
// has internal linkage, so each instruction set gets its own copies.
#pragma once

#include <array>
#include <cstring>
#include <utility>

#include "dissolve/raster/ternary_rop.h"
#include "dissolve/raster/ternary_rop_tables.h"

namespace raster {
namespace {

// `lanes` pixels, as a GCC and clang vector extension: the width of a vector
// register of the instruction set. A pattern tile is one or more of them.
// (Spelled out per width: an alias template would drop the attribute.)
template <std::size_t lanes>
struct PixelVectorOf;
template <>
struct PixelVectorOf<4> {
    using type = std::uint32_t __attribute__((vector_size(16)));
};
template <>
struct PixelVectorOf<8> {
    using type = std::uint32_t __attribute__((vector_size(32)));
};
template <>
struct PixelVectorOf<16> {
    using type = std::uint32_t __attribute__((vector_size(64)));
};
template <std::size_t lanes>
using PixelVector = typename PixelVectorOf<lanes>::type;

// The sixteen functions of two bit vectors, each in its shortest form. Bit
// (a << 1 | b) of `t` is the result for bits a and b.
template <unsigned t, typename Bits>
constexpr Bits BinaryFunction(Bits a, Bits b) {
    // clang-format off
    switch (t) {
        case 0x0: return Bits{};
        case 0x1: return ~(a | b);
        case 0x2: return ~a & b;
        case 0x3: return ~a;
        case 0x4: return a & ~b;
        case 0x5: return ~b;
        case 0x6: return a ^ b;
        case 0x7: return ~(a & b);
        case 0x8: return a & b;
        case 0x9: return ~(a ^ b);
        case 0xA: return b;
        case 0xB: return ~a | b;
        case 0xC: return a;
        case 0xD: return a | ~b;
        case 0xE: return a | b;
        default: return ~Bits{};
    }
    // clang-format on
}

// Splits the table on P: the low nibble is the function of S and D where P
// is 0, the high nibble where P is 1, and
// result = low(S, D) ^ (P & (low ^ high)(S, D)).
template <std::uint8_t table, typename Bits>
constexpr Bits Ternary(Bits p, Bits s, Bits d) {
    constexpr unsigned low = table & 0x0Fu;
    constexpr unsigned high = table >> 4;
    constexpr unsigned difference = low ^ high;
    if constexpr (difference == 0) {
        return BinaryFunction<low>(s, d);
    } else if constexpr (difference == 0xF) {
        return p ^ BinaryFunction<low>(s, d);
    } else {
        return BinaryFunction<low>(s, d) ^ (p & BinaryFunction<difference>(s, d));
    }
}

// Pixel i of a row; reads only the operands the table uses.
template <std::uint8_t table>
inline void CombineAt(std::uint32_t* __restrict dst, const std::uint32_t* __restrict src,
                      std::uint32_t p, std::size_t i) {
    constexpr RopOperands uses = OperandsOf(table);
    std::uint32_t s = 0;
    std::uint32_t d = 0;
    if constexpr (uses.source) s = src[i];
    if constexpr (uses.destination) d = dst[i];
    dst[i] = Ternary<table>(p, s, d) & 0x00FFFFFFu;
}

template <std::uint8_t table>
void RopRow(std::uint8_t, std::uint32_t* __restrict dst, const std::uint32_t* __restrict src,
            const std::uint32_t* __restrict pattern, std::size_t count) {
    constexpr bool uses_pattern = OperandsOf(table).pattern;
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t p = 0;
        if constexpr (uses_pattern) p = pattern[i];
        CombineAt<table>(dst, src, p, i);
    }
}

template <std::size_t lanes>
PixelVector<lanes> LoadVector(const std::uint32_t* at) {
    PixelVector<lanes> vector;
    std::memcpy(&vector, at, sizeof vector);
    return vector;
}

template <std::size_t lanes>
void StoreVector(std::uint32_t* at, PixelVector<lanes> vector) {
    std::memcpy(at, &vector, sizeof vector);
}

template <std::size_t lanes, std::uint8_t table>
void RopTiledRow(std::uint8_t, std::uint32_t* __restrict dst, const std::uint32_t* __restrict src,
                 const std::uint32_t* __restrict tile, std::size_t count) {
    constexpr RopOperands uses = OperandsOf(table);
    constexpr std::size_t kVectorsPerTile = kPatternTileWidth / lanes;
    PixelVector<lanes> p[kVectorsPerTile] = {};
    if constexpr (uses.pattern) {
        for (std::size_t q = 0; q < kVectorsPerTile; ++q)
            p[q] = LoadVector<lanes>(tile + lanes * q);
    }
    std::size_t i = 0;
    for (; i + kPatternTileWidth <= count; i += kPatternTileWidth) {
        for (std::size_t q = 0; q < kVectorsPerTile; ++q) {
            const std::size_t at = i + lanes * q;
            PixelVector<lanes> s{};
            PixelVector<lanes> d{};
            if constexpr (uses.source) s = LoadVector<lanes>(src + at);
            if constexpr (uses.destination) d = LoadVector<lanes>(dst + at);
            StoreVector<lanes>(dst + at, Ternary<table>(p[q], s, d) & 0x00FFFFFFu);
        }
    }
    for (std::size_t j = 0; i < count; ++i, ++j) {
        CombineAt<table>(dst, src, uses.pattern ? tile[j] : 0u, i);
    }
}

template <std::size_t lanes, bool tiled, std::size_t... indexes>
constexpr std::array<RopRowKernel, sizeof...(indexes)> MakeKernels(
    std::index_sequence<indexes...>) {
    if constexpr (tiled) {
        return {&RopTiledRow<lanes, kSpecialisedTables[indexes]>...};
    } else {
        return {&RopRow<kSpecialisedTables[indexes]>...};
    }
}

// The kernels for vectors of `lanes` pixels.
template <std::size_t lanes>
constexpr RopKernelTables kKernelTables{
    MakeKernels<lanes, false>(std::make_index_sequence<kSpecialisedCount>{}),
    MakeKernels<lanes, true>(std::make_index_sequence<kSpecialisedCount>{}),
};

}  // namespace
}  // namespace raster
