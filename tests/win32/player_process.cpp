/*
 * Starts the built program as a child process and watches it from outside. Program derives its
 * path from the test program's folder. Start launches it there, keeping the handles and process
 * id, which WaitForMainWindow and WaitForEnd then need, so Start must succeed first.
 */
#include "win32/player_process.h"

namespace plumo::test {
namespace {

namespace fs = std::filesystem;

fs::path TestProgramFolder() {
  wchar_t path[MAX_PATH];
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  return fs::path(path).parent_path();
}

struct FoundWindow {
  DWORD process;
  HWND window;
};

BOOL CALLBACK FindMainWindow(HWND window, LPARAM data) {
  auto* found = reinterpret_cast<FoundWindow*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  // Matches on owning process id, the class name and visibility, so other processes' windows and
  // hidden ones are passed over.
  if (owner == found->process && std::wstring_view(name) == L"TForm1" && IsWindowVisible(window)) {
    found->window = window;
    // FALSE stops EnumWindows at the first match.
    return FALSE;
  }
  return TRUE;
}

}  // namespace

fs::path PlayerProcess::Program() {
  // If the tests run from build/tests, this gives build/src/plumo.exe.
  return TestProgramFolder().parent_path() / "src" / "plumo.exe";
}

bool PlayerProcess::Start(std::wstring command_line) {
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION started{};
  // CreateProcessW may write into the command-line buffer, hence the mutable copy.
  if (!CreateProcessW(Program().wstring().c_str(), command_line.data(), nullptr, nullptr, FALSE, 0,
                      nullptr, TestProgramFolder().wstring().c_str(), &startup, &started)) {
    return false;
  }
  process_ = ui::KernelHandle(started.hProcess);
  thread_ = ui::KernelHandle(started.hThread);
  id_ = started.dwProcessId;
  return true;
}

HWND PlayerProcess::WaitForMainWindow() const {
  FoundWindow found{id_, nullptr};
  // Up to 300 polls 100 ms apart, about 30 s.
  for (int i = 0; i < 300 && !found.window; ++i) {
    Sleep(100);
    EnumWindows(FindMainWindow, reinterpret_cast<LPARAM>(&found));
  }
  return found.window;
}

bool PlayerProcess::WaitForEnd(DWORD* exit_code) {
  if (WaitForSingleObject(process_.get(), 15000) != WAIT_OBJECT_0) {
    // After 15 s without an exit, ends the process with code 1.
    TerminateProcess(process_.get(), 1);
    return false;
  }
  if (exit_code != nullptr) GetExitCodeProcess(process_.get(), exit_code);
  return true;
}

}  // namespace plumo::test
