#include "ui/actions.h"

#include <algorithm>

namespace plumo::ui {

int TImageList::Add(const Bitmap& image) {
  Bitmap fitted(width_, height_);
  if (!image.is_empty()) {
    // Padding takes the picture's transparent colour, so it stays transparent.
    fitted.Fill(image.pixel(0, image.height() - 1));
    CopyRect(fitted, Point{0, 0}, image, image.rect());
  }
  images_.push_back(std::move(fitted));
  return Count() - 1;
}

void TImageList::Draw(Bitmap& target, Point at, int index) const {
  if (index < 0 || index >= Count()) return;
  const Bitmap& image = images_[static_cast<size_t>(index)];
  if (image.is_empty()) return;
  DrawTransparent(target, at, image, image.pixel(0, image.height() - 1));
}

TAction::~TAction() {
  // Moved out first: a client that lets go of the action unlinks itself meanwhile.
  const std::vector<TActionClient*> clients = std::move(clients_);
  for (TActionClient* client : clients)
    client->ActionFreed();
}

void TAction::SetCaption(std::string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  Changed();
}

void TAction::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Changed();
}

void TAction::SetImageIndex(int index) {
  if (index == image_index_) return;
  image_index_ = index;
  Changed();
}

void TAction::SetImages(TImageList* images) {
  if (images == images_) return;
  images_ = images;
  Changed();
}

bool TAction::Execute() {
  if (!enabled_ || !OnExecute) return false;
  OnExecute();
  return true;
}

void TAction::Link(TActionClient* client) {
  if (std::find(clients_.begin(), clients_.end(), client) == clients_.end())
    clients_.push_back(client);
}

void TAction::Unlink(TActionClient* client) {
  std::erase(clients_, client);
}

void TAction::Changed() {
  // A client may unlink while it hears of the change.
  const std::vector<TActionClient*> clients = clients_;
  for (TActionClient* client : clients)
    client->ActionChanged();
}

}  // namespace plumo::ui
