#include "skin/data/skin_broadcast_win32.h"

#include <windows.h>

#include <vector>

#include "ui/application.h"
#include "ui/forms.h"

namespace plumo {
namespace {

void Send(const ui::TForm& form, uint32_t message, TskSkinData& sender) {
  if (HWND window = form.Handle()) {
    SendMessageW(window, message, reinterpret_cast<WPARAM>(&sender), kSkinMessageParam);
  }
}

}  // namespace

void FormSkinBroadcast::DeliverSkinMessage(uint32_t message, TskSkinData& sender) {
  if (owner_ != nullptr) Send(*owner_, message, sender);
  // A form may close while it handles a skin message; walk a copy of the list.
  const std::vector<ui::TForm*> forms = ui::Application().Forms();
  for (ui::TForm* form : forms) {
    if (form != owner_) Send(*form, message, sender);
  }
}

}  // namespace plumo
