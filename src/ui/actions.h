#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/bitmap.h"
#include "base/point.h"

namespace plumo::ui {

// Pictures of one size for the controls that show them beside a caption. A picture's
// bottom-left pixel names its transparent colour, as when a picture goes into a platform image
// list with its mask taken from that corner.
class TImageList {
 public:
  explicit TImageList(int width = 16, int height = 16) : width_(width), height_(height) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Count() const { return static_cast<int>(images_.size()); }
  // Adds a picture, cut or padded to the list's size; its index.
  int Add(const Bitmap& image);
  // Draws picture `index` with its top-left corner at `at`, its transparent pixels left out;
  // nothing for an index that names no picture.
  void Draw(Bitmap& target, Point at, int index) const;

 private:
  int width_;
  int height_;
  std::vector<Bitmap> images_;
};

// What shows an action: it hears when the action's caption, state or picture changed, and
// when the action goes away.
class TActionClient {
 public:
  virtual void ActionChanged() = 0;
  virtual void ActionFreed() = 0;

 protected:
  ~TActionClient() = default;
};

// A command with its caption, enabled state and picture, shared by the controls linked to it:
// changing the action changes them all, and clicking any of them executes it.
class TAction {
 public:
  TAction() = default;
  ~TAction();
  TAction(const TAction&) = delete;
  TAction& operator=(const TAction&) = delete;

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // The picture of `Images` that goes with the action, or -1.
  int ImageIndex() const { return image_index_; }
  void SetImageIndex(int index);
  TImageList* Images() const { return images_; }
  void SetImages(TImageList* images);

  std::function<void()> OnExecute;
  // Runs OnExecute when the action is enabled; false when nothing ran.
  bool Execute();

  void Link(TActionClient* client);
  void Unlink(TActionClient* client);

 private:
  void Changed();

  std::string caption_;
  bool enabled_ = true;
  int image_index_ = -1;
  TImageList* images_ = nullptr;
  std::vector<TActionClient*> clients_;
};

}  // namespace plumo::ui
