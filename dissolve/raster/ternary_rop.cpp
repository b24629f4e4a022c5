#include "dissolve/raster/ternary_rop.h"

#include <array>
#include <utility>

namespace raster {
namespace {

// The sixteen functions of two bit vectors, each in its shortest form. Bit
// (a << 1 | b) of `t` is the result for bits a and b.
template <unsigned t>
constexpr std::uint32_t BinaryFunction(std::uint32_t a, std::uint32_t b) {
    // clang-format off
    switch (t) {
        case 0x0: return 0;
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
        default: return ~std::uint32_t{0};
    }
    // clang-format on
}

// Splits the table on P: the low nibble is the function of S and D where P
// is 0, the high nibble where P is 1, and
// result = low(S, D) ^ (P & (low ^ high)(S, D)).
template <std::uint8_t table>
constexpr std::uint32_t Ternary(std::uint32_t p, std::uint32_t s, std::uint32_t d) {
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

template <std::uint8_t table>
void RopRow(std::uint32_t* __restrict dst, const std::uint32_t* __restrict src,
            const std::uint32_t* __restrict pattern, std::size_t count) {
    constexpr RopOperands uses = OperandsOf(table);
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t p = 0;
        std::uint32_t s = 0;
        std::uint32_t d = 0;
        if constexpr (uses.pattern) p = pattern[i];
        if constexpr (uses.source) s = src[i];
        if constexpr (uses.destination) d = dst[i];
        dst[i] = Ternary<table>(p, s, d) & 0x00FFFFFFu;
    }
}

template <std::size_t... tables>
constexpr std::array<RopRowKernel, sizeof...(tables)> MakeKernels(std::index_sequence<tables...>) {
    return {&RopRow<static_cast<std::uint8_t>(tables)>...};
}

constexpr auto kKernels = MakeKernels(std::make_index_sequence<256>{});

}  // namespace

RopRowKernel RowKernelFor(std::uint8_t table) {
    return kKernels[table];
}

}  // namespace raster
