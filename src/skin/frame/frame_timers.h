#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "skin/frame/frame_host.h"
#include "skin/frame/frame_objects.h"

namespace plumo {

// The frame's three timers on the platform's window: the hover poll, the morph of its objects
// and their animation. Each runs at most once; starting a running one changes nothing.
class FrameTimers {
 public:
  explicit FrameTimers(FrameHost& host) : host_(host) {}

  bool Running(FrameTimer timer) const { return running_[static_cast<int>(timer)]; }
  void Start(FrameTimer timer);
  void Stop(FrameTimer timer);
  void StopAll();

 private:
  FrameHost& host_;
  bool running_[3] = {false, false, false};
};

using RedrawFunction = std::function<void(TskActiveSkinObject&)>;

// One tick of the morph timer: every object still on its way to its state's look steps a fifth
// and is drawn again. False when none moved, and the timer can stop.
bool StepMorphs(const ObjectList& objects, const RedrawFunction& redraw);

// One tick of the animation timer: every playing animation counts the tick, and one whose
// frame changed is drawn again. False when none plays any more.
bool StepAnimations(const ObjectList& objects, const RedrawFunction& redraw);

}  // namespace plumo
