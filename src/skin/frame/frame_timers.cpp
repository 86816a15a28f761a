/*
 * Keeps the frame's three timers in step with the host window and runs what a tick does to the
 * objects. Start and Stop check a running flag for each timer, so the platform timer is set or
 * killed only on a real change. StepMorphs and StepAnimations are the work of one tick, and their
 * return tells the caller whether to keep the timer going.
 */
#include "skin/frame/frame_timers.h"

namespace plumo {

void FrameTimers::Start(FrameTimer timer) {
  bool& running = running_[static_cast<int>(timer)];
  if (running) return;
  running = true;
  // Hover and Morph have their own intervals; any other timer value takes the animation interval.
  const int interval = timer == FrameTimer::Hover   ? kHoverInterval
                       : timer == FrameTimer::Morph ? kMorphInterval
                                                    : kAnimationInterval;
  host_.StartTimer(timer, interval);
}

void FrameTimers::Stop(FrameTimer timer) {
  bool& running = running_[static_cast<int>(timer)];
  if (!running) return;
  running = false;
  host_.StopTimer(timer);
}

void FrameTimers::StopAll() {
  Stop(FrameTimer::Hover);
  Stop(FrameTimer::Morph);
  Stop(FrameTimer::Animation);
}

bool StepMorphs(const ObjectList& objects, const RedrawFunction& redraw) {
  bool stepped = false;
  for (size_t i = 0; i < objects.size(); ++i) {
    TskActiveSkinObject& object = *objects[i];
    // Objects whose morph has already reached its state's look are skipped and not redrawn.
    if (!object.NeedsMorphStep()) continue;
    object.MorphStep();
    redraw(object);
    stepped = true;
  }
  return stepped;
}

bool StepAnimations(const ObjectList& objects, const RedrawFunction& redraw) {
  bool any_active = false;
  for (const auto& object : objects) {
    auto* animate = dynamic_cast<TskSkinAnimateObject*>(object.get());
    if (animate == nullptr || !animate->Active) continue;
    if (animate->Tick()) redraw(*animate);
    // Active is read after Tick, so an animation that finished on this tick no longer keeps the
    // timer running.
    any_active |= animate->Active;
  }
  return any_active;
}

}  // namespace plumo
