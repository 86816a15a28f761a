#pragma once

#include <cstdint>

#include "skin/data/skin_data.h"

namespace plumo {

namespace ui {
class TForm;
}

// Announces a skin data object's changes to the program's forms as window messages (wParam the
// skin data object, lParam 1000). SendMessage delivers synchronously, so every form has handled
// a message before the skin data object takes its next step. The owner form hears first.
class FormSkinBroadcast : public SkinMessageSink {
 public:
  explicit FormSkinBroadcast(ui::TForm* owner = nullptr) : owner_(owner) {}

  void DeliverSkinMessage(uint32_t message, TskSkinData& sender) override;

 private:
  ui::TForm* owner_;
};

}  // namespace plumo
