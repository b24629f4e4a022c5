// One paint of a dissolve step against a plain copy of the same pixels.
//
// A paint builds the step's mask brush (CreateDIBitmap of the 8 x 8 1-bit
// mask, CreatePatternBrush, DeleteObject) and blends the hidden 333 x 117
// target, held in a memory context, into the shown picture's surface context
// with one BitBlt SPDSxax. The goal is a paint within 1.5 times the time of
// memcpy of the 333 * 117 * 4 bytes it covers.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <numeric>
#include <vector>

#include "dissolve/dissolve_mask.h"
#include "dissolve/dissolve_paint.h"
#include "dissolve/raster/gdi.h"
#include "dissolve/raster/raster_surface.h"

namespace {

constexpr int kWidth = 333;
constexpr int kHeight = 117;
constexpr std::size_t kBytes = std::size_t{kWidth} * kHeight * sizeof(std::uint32_t);
constexpr std::int16_t kHalfwayStep = 12;

// The shown picture as a surface context, the target in a memory context,
// and the window's context the brush is made for.
class PaintScene {
public:
    PaintScene()
        : shown_pixels_(std::size_t{kWidth} * kHeight, 0x336699),
          window_pixels_(1),
          window_(raster::CreateSurfaceDC({window_pixels_.data(), 1, 1, 1})),
          shown_(raster::CreateSurfaceDC({shown_pixels_.data(), kWidth, kHeight, kWidth},
                                         [this](raster::Rect changed) { last_change_ = changed; })),
          target_(raster::CreateMemoryDC()),
          target_bitmap_(raster::CreateDeviceBitmap(kWidth, kHeight, 0xCC9933)) {
        stock_bitmap_ = SelectObject(target_, target_bitmap_);
        std::iota(order_.begin() + 1, order_.end(), std::int16_t{1});
    }
    ~PaintScene() {
        SelectObject(target_, stock_bitmap_);
        DeleteObject(target_bitmap_);
        raster::DeleteDC(target_);
        raster::DeleteDC(shown_);
        raster::DeleteDC(window_);
    }
    PaintScene(const PaintScene&) = delete;
    PaintScene& operator=(const PaintScene&) = delete;

    DissolveSurfaces Surfaces() const { return {window_, shown_, target_, kWidth, kHeight}; }
    const PixelOrderList& Order() const { return order_; }
    HDC Window() const { return window_; }
    HDC Shown() const { return shown_; }
    HDC Target() const { return target_; }
    const std::uint32_t* ShownPixels() const { return shown_pixels_.data(); }
    raster::Rect LastChange() const { return last_change_; }

private:
    std::vector<std::uint32_t> shown_pixels_;
    std::vector<std::uint32_t> window_pixels_;
    HDC window_;
    HDC shown_;
    HDC target_;
    HBITMAP target_bitmap_;
    HGDIOBJ stock_bitmap_ = nullptr;
    PixelOrderList order_{};
    raster::Rect last_change_{};
};

void BM_Paint(benchmark::State& state) {
    PaintScene scene;
    HBRUSH brush = nullptr;
    for (auto _ : state) {
        PaintDissolveStep(scene.Surfaces(), scene.Order(), kHalfwayStep, brush);
        benchmark::DoNotOptimize(scene.ShownPixels());
        benchmark::ClobberMemory();
    }
    if (scene.LastChange().width != kWidth || scene.LastChange().height != kHeight) {
        state.SkipWithError("the paint did not cover the whole picture");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBytes));
}
BENCHMARK(BM_Paint);

// The blend alone, with the brush made once.
void BM_BlitOnly(benchmark::State& state) {
    PaintScene scene;
    HBRUSH brush = nullptr;
    MakeDissolveBrush(scene.Window(), scene.Order(), kHalfwayStep, brush);
    HGDIOBJ old = SelectObject(scene.Shown(), brush);
    for (auto _ : state) {
        BitBlt(scene.Shown(), 0, 0, kWidth, kHeight, scene.Target(), 0, 0, SPDSxax);
        benchmark::DoNotOptimize(scene.ShownPixels());
        benchmark::ClobberMemory();
    }
    SelectObject(scene.Shown(), old);
    DeleteObject(brush);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBytes));
}
BENCHMARK(BM_BlitOnly);

// The yardstick: a copy of the bytes one paint covers.
void BM_Memcpy(benchmark::State& state) {
    std::vector<std::uint32_t> from(kBytes / sizeof(std::uint32_t), 0xCC9933);
    std::vector<std::uint32_t> to(kBytes / sizeof(std::uint32_t), 0x336699);
    for (auto _ : state) {
        benchmark::DoNotOptimize(from.data());
        std::memcpy(to.data(), from.data(), kBytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBytes));
}
BENCHMARK(BM_Memcpy);

}  // namespace

BENCHMARK_MAIN();
