// Ternary raster operations as row kernels.
//
// A rop's truth table is bits 16..23 of its code: the result bit for pattern,
// source and destination bits P, S, D is bit (P << 2 | S << 1 | D) of the
// table, on every colour bit. The other bits of the code (its operation
// string) are not consulted. Every table runs through one plain evaluator;
// the tables the programs paint with also have kernels of their own whose
// expression is folded at compile time. All are plain loops, which the
// compiler vectorises for whatever instruction set the build targets.
#pragma once

#include <cstddef>
#include <cstdint>

#include "dissolve/raster/gdi.h"

namespace raster {

constexpr std::uint8_t RopTable(DWORD rop) {
    return static_cast<std::uint8_t>((rop >> 16) & 0xFF);
}

struct RopOperands {
    bool pattern;
    bool source;
    bool destination;
};

// Which of P, S and D change the result of `table`.
constexpr RopOperands OperandsOf(std::uint8_t table) {
    return {
        .pattern = ((table >> 4) & 0x0F) != (table & 0x0F),
        .source = ((table >> 2) & 0x33) != (table & 0x33),
        .destination = ((table >> 1) & 0x55) != (table & 0x55),
    };
}

// dst[i] = table(pattern[i], src[i], dst[i]) for i < count, with the top
// byte of every result cleared. Operands the table does not use are not
// read and may be null. The source does not overlap the destination. A
// kernel of its own for one table has it folded in and ignores `table`.
using RopRowKernel = void (*)(std::uint8_t table, std::uint32_t* dst, const std::uint32_t* src,
                              const std::uint32_t* pattern, std::size_t count);

// The tables with kernels of their own: SPDSxax, which the dissolve paints
// with. Any other table is evaluated bit-wise from its truth table.
inline constexpr std::uint8_t kSpecialisedTables[] = {0xAC};

RopRowKernel RowKernelFor(std::uint8_t table);

// A pattern whose width divides this is passed as one tile of this many
// pixels, held in registers along the row: the kernel then reads only the
// source and the destination, as a copy does.
inline constexpr std::size_t kPatternTileWidth = 16;

// As RowKernelFor, with pattern[i % kPatternTileWidth] for pattern[i].
RopRowKernel TiledRowKernelFor(std::uint8_t table);

// Any table, evaluated from its bits; plain and tiled as RowKernelFor and
// TiledRowKernelFor choose for a table without a kernel of its own.
void EvaluatedRow(std::uint8_t table, std::uint32_t* dst, const std::uint32_t* src,
                  const std::uint32_t* pattern, std::size_t count);
void EvaluatedTiledRow(std::uint8_t table, std::uint32_t* dst, const std::uint32_t* src,
                       const std::uint32_t* tile, std::size_t count);

}  // namespace raster
