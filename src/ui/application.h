#pragma once

#include <windows.h>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/controls.h"
#include "ui/handles.h"

namespace plumo::ui {

class TForm;

// Sent by the application's own window to itself when the application becomes active or
// inactive, so hooks on that window see one notice per switch.
inline constexpr UINT CM_ACTIVATE = 0xB000;
inline constexpr UINT CM_DEACTIVATE = 0xB001;

// The program as a whole: its own (never shown) window, its forms, the message loop and the
// standard reporting of errors that leave an event handler.
class TApplication {
 public:
  // Makes the application's window; later calls do nothing.
  void Initialize();
  HWND Handle() const { return window_.get(); }

  // The first form made with CreateForm is the main form: closing it ends the program.
  template <typename Form, typename... Args>
  Form& CreateForm(Args&&... args) {
    auto form = std::make_unique<Form>(std::forward<Args>(args)...);
    Form& result = *form;
    AddForm(std::move(form));
    return result;
  }
  TForm* MainForm() const { return main_form_; }
  // Frees the forms made with CreateForm, newest first.
  void DestroyForms();

  // Runs the message loop until Terminate; shows the main form first.
  void Run();
  void Terminate();
  bool Terminated() const { return terminated_; }
  // Handles every message waiting now, then returns.
  void ProcessMessages();

  // Reports the exception being handled (call from a catch block) in the standard error box.
  void HandleException();
  // The standard error box: the message ending in a full stop, the application's title, OK
  // and a stop icon.
  void ShowException(const std::string& message);
  // Replaces the error box, for tests that must not block on a modal box.
  std::function<void(const std::string& message)> OnException;
  // Replaces ShowMessage's box, likewise.
  std::function<void(const std::string& message)> OnShowMessage;

  // Offered every message before it is translated and dispatched; returning true keeps it
  // from going further. Returns an identifier for RemoveMessageFilter.
  int AddMessageFilter(std::function<bool(MSG&)> filter);
  void RemoveMessageFilter(int id);
  // Sees every message of the application's window before it does; returning true stops it.
  int HookMainWindow(std::function<bool(TMessage&)> hook);
  void UnhookMainWindow(int id);

  // The full path of the program file, and its name without folder or extension.
  std::string ExeName() const;
  std::string Title() const;

  // Every form that exists, in creation order, and the one the user works in.
  const std::vector<TForm*>& Forms() const { return forms_; }
  TForm* ActiveForm() const;

 private:
  friend class TForm;
  static LRESULT CALLBACK AppWndProc(HWND window, UINT msg, WPARAM wparam, LPARAM lparam);
  void AddForm(std::unique_ptr<TForm> form);
  void RegisterForm(TForm* form);
  void UnregisterForm(TForm* form);
  bool PreTranslate(MSG& message);

  WindowHandle window_;
  std::vector<std::unique_ptr<TForm>> owned_forms_;
  std::vector<TForm*> forms_;
  TForm* main_form_ = nullptr;
  bool terminated_ = false;
  int next_id_ = 1;
  std::vector<std::pair<int, std::function<bool(MSG&)>>> message_filters_;
  std::vector<std::pair<int, std::function<bool(TMessage&)>>> window_hooks_;
};

TApplication& Application();

// A message in a box with an OK button, titled with the application's title; returns when
// the user dismissed it.
void ShowMessage(const std::string& message);

}  // namespace plumo::ui
