// The row kernels: the plain evaluator of every table, and the kernels of
// the specialised tables with their expression folded at compile time. Each
// is a plain loop over pixels, for the compiler to vectorise.
#include "dissolve/raster/ternary_rop.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

namespace raster {
namespace {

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

// Pattern pixels held in a tile along the row. The inner loop over one tile
// is unrolled whole before it is vectorised, so that the tile stays in
// registers (without, it is read from memory for every vector).
template <std::uint8_t table>
void RopTiledRow(std::uint8_t, std::uint32_t* __restrict dst, const std::uint32_t* __restrict src,
                 const std::uint32_t* __restrict tile, std::size_t count) {
    constexpr bool uses_pattern = OperandsOf(table).pattern;
    std::uint32_t p[kPatternTileWidth] = {};
    if constexpr (uses_pattern) std::copy(tile, tile + kPatternTileWidth, p);
    std::size_t i = 0;
    for (; i + kPatternTileWidth <= count; i += kPatternTileWidth) {
#pragma GCC unroll 16
        for (std::size_t q = 0; q < kPatternTileWidth; ++q) CombineAt<table>(dst, src, p[q], i + q);
    }
    for (std::size_t q = 0; i < count; ++i, ++q) CombineAt<table>(dst, src, p[q], i);
}

// The table's bit for each of the eight combinations of P, S and D, each
// combination the AND of the operands or their complements.
std::uint32_t Evaluate(std::uint8_t table, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
    std::uint32_t result = 0;
    for (unsigned index = 0; index < 8; ++index) {
        if (((table >> index) & 1u) == 0) continue;
        result |= ((index & 4u) ? p : ~p) & ((index & 2u) ? s : ~s) & ((index & 1u) ? d : ~d);
    }
    return result & 0x00FFFFFFu;
}

template <bool tiled>
void EvaluateRow(std::uint8_t table, std::uint32_t* dst, const std::uint32_t* src,
                 const std::uint32_t* pattern, std::size_t count) {
    const RopOperands uses = OperandsOf(table);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t p = uses.pattern ? pattern[tiled ? i % kPatternTileWidth : i] : 0;
        const std::uint32_t s = uses.source ? src[i] : 0;
        const std::uint32_t d = uses.destination ? dst[i] : 0;
        dst[i] = Evaluate(table, p, s, d);
    }
}

constexpr std::size_t kSpecialisedCount = std::size(kSpecialisedTables);

template <bool tiled, std::size_t... indexes>
constexpr std::array<RopRowKernel, sizeof...(indexes)> MakeKernels(
    std::index_sequence<indexes...>) {
    if constexpr (tiled) {
        return {&RopTiledRow<kSpecialisedTables[indexes]>...};
    } else {
        return {&RopRow<kSpecialisedTables[indexes]>...};
    }
}

constexpr auto kRowKernels = MakeKernels<false>(std::make_index_sequence<kSpecialisedCount>{});
constexpr auto kTiledRowKernels = MakeKernels<true>(std::make_index_sequence<kSpecialisedCount>{});

// The index of the table among the specialised ones, or kSpecialisedCount.
std::size_t SpecialisedIndex(std::uint8_t table) {
    return static_cast<std::size_t>(std::ranges::find(kSpecialisedTables, table) -
                                    std::begin(kSpecialisedTables));
}

}  // namespace

void EvaluatedRow(std::uint8_t table, std::uint32_t* dst, const std::uint32_t* src,
                  const std::uint32_t* pattern, std::size_t count) {
    EvaluateRow<false>(table, dst, src, pattern, count);
}

void EvaluatedTiledRow(std::uint8_t table, std::uint32_t* dst, const std::uint32_t* src,
                       const std::uint32_t* tile, std::size_t count) {
    EvaluateRow<true>(table, dst, src, tile, count);
}

RopRowKernel RowKernelFor(std::uint8_t table) {
    const std::size_t index = SpecialisedIndex(table);
    return index < kSpecialisedCount ? kRowKernels[index] : &EvaluatedRow;
}

RopRowKernel TiledRowKernelFor(std::uint8_t table) {
    const std::size_t index = SpecialisedIndex(table);
    return index < kSpecialisedCount ? kTiledRowKernels[index] : &EvaluatedTiledRow;
}

}  // namespace raster
