/*
 * Times whole frames of a running harness against a bare replay of the same geometry through SDL.
 * Each iteration steps, draws and presents one frame, then copies the renderer's draw list into a
 * `BareFrame` and times showing that. The pairs of times become ratios, and the counters are
 * filled in after the last iteration.
 */
#include "bench/frame_cost.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <vector>

#include <SDL.h>

#include "bench/allocations.h"

namespace bench {
namespace {

using namespace engine;

constexpr int WARM_UP_FRAMES = 180;

template <class F>
double SecondsOf(F work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// The least that SDL must do to show a frame, with its arguments made ready beforehand.
class BareFrame {
 public:
  // Runs outside both timings. The vectors keep their capacity from frame to frame.
  void CopyFrom(const DrawList& list) {
    batches_.assign(list.batches().begin(), list.batches().end());
    vertices_.clear();
    for (const DrawList::Vertex& vertex : list.vertices()) {
      vertices_.push_back(std::bit_cast<SDL_Vertex>(vertex));
    }
    // The indices only ever grow, six for each quad of four vertices. If 12 are there, two quads
    // are covered and `first` starts at 8, adding 8, 9, 10, 8, 10, 11.
    for (int first = static_cast<int>(indices_.size()) / 6 * 4; first < std::ssize(vertices_);
         first += 4) {
      indices_.insert(indices_.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
  }

  void Show(SDL_Renderer* renderer) const {
    SDL_RenderClear(renderer);
    for (const DrawList::Batch& batch : batches_) {
      const int quads = static_cast<int>(batch.quadCount);
      // Indices count from the vertex pointer passed in, so the one list, starting at 0, serves
      // every batch.
      SDL_RenderGeometry(renderer, batch.texture, &vertices_[batch.firstVertex], quads * 4,
                         indices_.data(), quads * 6);
    }
    SDL_RenderPresent(renderer);
  }

 private:
  std::vector<DrawList::Batch> batches_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace

void MeasureFrames(benchmark::State& state, test::Harness& harness) {
  // Declared before the renderer, so it is destroyed after it.
  const auto window = OwnOrThrow(SDL_CreateWindow("", 0, 0, 540, 1080, 0), "cannot open a window");
  Renderer renderer(window.get());
  const auto wholeFrame = [&] {
    harness.Step();
    harness.engine().Draw(renderer);
    renderer.Present();
  };
  for (int i = 0; i < WARM_UP_FRAMES; ++i) wholeFrame();

  BareFrame bare;
  std::vector<double> ratios;
  int64_t allocations = 0;
  // Taking turns gives both the same share of whatever else the machine is doing.
  for (auto _ : state) {
    // The count brackets the whole frame alone, leaving out what the copy and `ratios` allocate.
    const int64_t allocationsBefore = AllocationCount();
    const double seconds = SecondsOf(wholeFrame);
    allocations += AllocationCount() - allocationsBefore;
    // Only the whole frame is reported as the iteration's time, which needs a benchmark registered
    // with UseManualTime.
    state.SetIterationTime(seconds);

    bare.CopyFrom(renderer.drawList());
    ratios.push_back(seconds / SecondsOf([&] { bare.Show(renderer.native()); }));
  }

  std::ranges::sort(ratios);
  // The upper median: of four ratios, the third.
  state.counters["ratio"] = ratios[ratios.size() / 2];
  state.counters["draw_calls"] = static_cast<double>(renderer.drawList().batches().size());
  state.counters["quads"] = static_cast<double>(renderer.drawList().vertices().size() / 4);
  state.counters["allocations"] = static_cast<double>(allocations);
  // The sum over all measured frames, so a single allocation in one of them is enough.
  if (allocations > 0) state.SkipWithError("a steady frame allocated");
}

}  // namespace bench
