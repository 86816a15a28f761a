/*
 * The process-wide application object keeps a hidden window, a list of forms and the message loop.
 * Each queued message is offered to the registered filters and then to dialog-style keyboard
 * navigation before it is dispatched. Messages for the hidden window pass through hooks first, and
 * activation changes come back to it as posted CM_ACTIVATE or CM_DEACTIVATE notices. forms_ lists
 * every registered form for ActiveForm and navigation, while owned_forms_ holds only the forms
 * CreateForm made. Exceptions caught around hooks are reported in one error box, which a callback
 * can replace.
 */
#include "ui/application.h"

#include <algorithm>

#include "ui/forms.h"
#include "ui/wide.h"

namespace plumo::ui {

namespace {

constexpr wchar_t kApplicationClass[] = L"TApplication";

// Rethrows the exception in flight, so it only works inside a catch block. A std::exception gives
// its what() text; anything else gives a fixed message.
std::string CurrentExceptionMessage() {
  try {
    throw;
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "Unknown error";
  }
}

}  // namespace

// A function-local static, made on first use and kept until the program exits.
TApplication& Application() {
  static TApplication application;
  return application;
}

void TApplication::Initialize() {
  // A second call keeps the existing window and does not register the class again.
  if (window_.get()) return;
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof(window_class);
  window_class.lpfnWndProc = AppWndProc;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
  window_class.lpszClassName = kApplicationClass;
  RegisterClassExW(&window_class);
  // Never shown: it owns nothing on the taskbar, which belongs to the visible forms. It is
  // the owner handed to the shell, and the place where application-wide notices arrive.
  window_ = WindowHandle(CreateWindowExW(0, kApplicationClass, Widen(Title()).c_str(),
                                         WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 0, nullptr,
                                         nullptr, GetModuleHandleW(nullptr), nullptr));
}

LRESULT CALLBACK TApplication::AppWndProc(HWND window, UINT msg, WPARAM wparam, LPARAM lparam) {
  TApplication& application = Application();
  TMessage message{msg, wparam, lparam, 0};
  try {
    // A hook may remove itself while it runs: walk a copy.
    const auto hooks = application.window_hooks_;
    // Hooks run in the order they were added. The first to return true sets the result, and
    // DefWindowProcW is then skipped.
    for (const auto& [id, hook] : hooks) {
      if (hook(message)) return message.Result;
    }
    // The notice is posted, not sent, so hooks see CM_ACTIVATE or CM_DEACTIVATE later, when the
    // queue delivers it.
    if (msg == WM_ACTIVATEAPP) {
      PostMessageW(window, wparam ? CM_ACTIVATE : CM_DEACTIVATE, 0, 0);
    }
  } catch (...) {
    // After an exception is reported, the message still falls through to the default procedure.
    application.HandleException();
  }
  return DefWindowProcW(window, msg, wparam, lparam);
}

void TApplication::AddForm(std::unique_ptr<TForm> form) {
  TForm* created = form.get();
  owned_forms_.push_back(std::move(form));
  // Only the first form added becomes main. DoCreate runs once the form is owned, so if it throws,
  // the form stays in owned_forms_.
  if (!main_form_) main_form_ = created;
  created->DoCreate();
}

void TApplication::DestroyForms() {
  while (!owned_forms_.empty()) {
    // The main-form pointer is cleared before its form is destroyed, so it never points at a form
    // being torn down.
    if (owned_forms_.back().get() == main_form_) main_form_ = nullptr;
    owned_forms_.pop_back();
  }
}

void TApplication::RegisterForm(TForm* form) {
  forms_.push_back(form);
}

void TApplication::UnregisterForm(TForm* form) {
  std::erase(forms_, form);
  if (main_form_ == form) main_form_ = nullptr;
}

TForm* TApplication::ActiveForm() const {
  // Only listed forms match; an active window outside forms_, or none at all, gives null.
  HWND active = GetActiveWindow();
  for (TForm* form : forms_) {
    if (form->Handle() == active) return form;
  }
  return nullptr;
}

void TApplication::Run() {
  if (main_form_) main_form_->Show();
  MSG message;
  while (!terminated_) {
    const BOOL result = GetMessageW(&message, nullptr, 0, 0);
    // 0 means WM_QUIT and -1 means an error. Both end the loop, and Terminated() reports true
    // after either.
    if (result == 0 || result == -1) break;
    if (PreTranslate(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  terminated_ = true;
}

void TApplication::ProcessMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    // WM_QUIT is consumed here, not reposted. A Run loop that calls this stops through terminated_
    // rather than through GetMessageW.
    if (message.message == WM_QUIT) {
      terminated_ = true;
      break;
    }
    if (PreTranslate(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

bool TApplication::PreTranslate(MSG& message) {
  // Filters run on a copy so that one may remove itself.
  const auto filters = message_filters_;
  for (const auto& [id, filter] : filters) {
    if (filter(message)) return true;
  }
  // Tab and the arrow keys move between the controls of the form the message is for.
  if (message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST && message.hwnd) {
    // GA_ROOT gives the top-level window. IsDialogMessageW runs only when that window belongs to a
    // listed form, and its answer decides whether the message was used.
    HWND top = GetAncestor(message.hwnd, GA_ROOT);
    for (TForm* form : forms_) {
      if (form->Handle() == top) return IsDialogMessageW(top, &message) != FALSE;
    }
  }
  return false;
}

void TApplication::Terminate() {
  // terminated_ is set at once for ProcessMessages callers, while the posted quit wakes a Run
  // blocked in GetMessageW.
  terminated_ = true;
  PostQuitMessage(0);
}

void TApplication::HandleException() {
  ShowException(CurrentExceptionMessage());
}

void TApplication::ShowException(const std::string& message) {
  if (OnException) {
    OnException(message);
    return;
  }
  // Our own texts end bare and the system's reasons mostly in a full stop; the box ends them
  // all alike, as sentences.
  std::string text = message;
  // "Disk full" becomes "Disk full.", "Disk full!" is kept, and an empty message stays empty.
  if (!text.empty() && text.back() != '.' && text.back() != '!' && text.back() != '?') {
    text += '.';
  }
  // The box belongs to the active window, else to the main form, else to nothing.
  HWND owner = GetActiveWindow();
  if (!owner && main_form_) owner = main_form_->Handle();
  MessageBoxW(owner, Widen(text).c_str(), Widen(Title()).c_str(), MB_OK | MB_ICONSTOP);
}

int TApplication::AddMessageFilter(std::function<bool(MSG&)> filter) {
  message_filters_.emplace_back(next_id_, std::move(filter));
  // Filters and hooks share next_id_, so each identifier is unique across both lists. Removing an
  // unknown id does nothing.
  return next_id_++;
}

void TApplication::RemoveMessageFilter(int id) {
  std::erase_if(message_filters_, [id](const auto& entry) { return entry.first == id; });
}

int TApplication::HookMainWindow(std::function<bool(TMessage&)> hook) {
  window_hooks_.emplace_back(next_id_, std::move(hook));
  return next_id_++;
}

void TApplication::UnhookMainWindow(int id) {
  std::erase_if(window_hooks_, [id](const auto& entry) { return entry.first == id; });
}

std::string TApplication::ExeName() const {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    // A length equal to the buffer size means the path was cut short. The buffer then doubles
    // (260, 520, 1040...) until the path fits.
    if (length < path.size()) {
      path.resize(length);
      return Narrow(path);
    }
    path.resize(path.size() * 2);
  }
}

std::string TApplication::Title() const {
  std::string name = ExeName();
  // With no separator, npos + 1 wraps to 0 and the whole name is kept. With no dot, substr(0,
  // npos) also keeps everything. "C:\app\tool.exe" gives "tool".
  name = name.substr(name.find_last_of("\\/") + 1);
  return name.substr(0, name.find_last_of('.'));
}

void ShowMessage(const std::string& message) {
  TApplication& application = Application();
  if (application.OnShowMessage) {
    application.OnShowMessage(message);
    return;
  }
  // Without a replacement callback, the box is owned by the active window, which may be null.
  HWND owner = GetActiveWindow();
  MessageBoxW(owner, Widen(message).c_str(), Widen(application.Title()).c_str(), MB_OK);
}

}  // namespace plumo::ui
