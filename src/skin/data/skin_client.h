#pragma once

namespace plumo {

class TskSkinData;

// A skinned control as the frame of its form reaches it when a skin data object announces a
// change: the frame walks its form's controls and calls these on the ones bound to the
// announcing skin data. Controls live above the frame, so the frame knows them only so.
class SkinClient {
 public:
  virtual ~SkinClient() = default;

  virtual TskSkinData* SkinData() const = 0;
  // Before the skin data reloads: forget everything read from it. Windowed controls only.
  virtual void SkinChanging() = 0;
  // After it loaded: read the section again, refit, repaint.
  virtual void SkinChanged() = 0;
  // Windowed controls (a platform window of their own) hear the change before it happens too.
  virtual bool IsWindowed() const = 0;
};

}  // namespace plumo
