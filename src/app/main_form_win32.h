#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/playlist_preparation.h"
#include "app/volume_win32.h"
#include "skin/controls/skin_controls_win32.h"
#include "skin/data/skin_broadcast_win32.h"
#include "skin/data/skin_data.h"
#include "skin/data/stored_skin.h"
#include "skin/frame/skin_frame_win32.h"
#include "ui/dialogs.h"
#include "ui/forms.h"
#include "ui/std_controls.h"
#include "ui/timer.h"

namespace plumo::app {

// The browser view as the player uses it: a child window that goes to an address without
// waiting for the page.
class PlayerView {
 public:
  virtual ~PlayerView() = default;
  virtual HWND Window() const = 0;
  virtual void SetBounds(const RECT& bounds) = 0;
  virtual void Navigate(const std::wstring& address) = 0;
};

// What the main window takes from the system, gathered so a test can put recorders in.
struct ShellServices {
  // Makes the browser view inside `parent`; without it the upper panel stays empty.
  std::function<std::unique_ptr<PlayerView>(HWND parent, const RECT& bounds)> create_view;
  // Opens a web address in the user's browser.
  std::function<void(HWND owner, const std::string& address)> open_address;
  // Tells the shell that the file association changed.
  std::function<void()> notify_association_changed;
  MixerApi* mixer = nullptr;
  // The program file (the module's own name, never a relative command-line element 0).
  std::string program_file;
  // Command-line argument 1: a video to play at every show.
  std::string argument1;
  // Where the file type is registered; null for the user's classes.
  HKEY classes_root = nullptr;
  // Whether a Flash runtime plays the page's movie. Without one the page also carries the
  // browser's video, and the files are prepared for it in `remux_cache` (the temporary folder
  // when empty).
  bool flash_runtime = true;
  std::string remux_cache;

  // The real system: the shell, winmm, the module file name and the command line.
  static ShellServices FromSystem();
};

// The player's main window.
class TForm1 : public ui::TForm {
 public:
  explicit TForm1(ShellServices services);
  ~TForm1() override;

  void FormCreate();
  void FormShow();
  void FormClose(ui::TCloseAction& action);
  void skSkinSpeedButton1Click();
  void skSkinSpeedButton2Click();
  void skSkinSpeedButton3Click();
  void Timer1Timer();
  void Edit1Click();
  void WMHotKey(ui::TMessage& message);
  void TickerWndProc(ui::TMessage& message);

  // Writes the player page for the paths beside the program and shows it.
  void BuildPlayerPage(const std::vector<std::string>& paths);

  // The user's temporary folder with its trailing backslash, found at creation.
  std::string TempFolder;
  std::string ProgramFolder;
  int HotKeyId = 0;
  bool SpeakersMuted = false;
  ui::TWndMethod SavedTickerWndProc;

  std::unique_ptr<SkinSpeedButtonControl> skSkinSpeedButton1;
  std::unique_ptr<SkinSpeedButtonControl> skSkinSpeedButton2;
  std::unique_ptr<SkinPanelWindow> skSkinPanel1;
  std::unique_ptr<PlayerView> view_;
  std::unique_ptr<ui::THostedControl> BrowserView1;
  std::unique_ptr<ui::TMemo> Memo1;
  std::unique_ptr<ui::TMemo> Memo2;
  std::unique_ptr<SkinPanelWindow> skSkinPanel2;
  std::unique_ptr<ui::TPanel> Panel1;
  std::unique_ptr<ui::TEdit> Edit1;
  std::unique_ptr<SkinSpeedButtonControl> skSkinSpeedButton3;
  ui::TOpenDialog OpenDialog1;
  ui::TTimer Timer1;

  // The window's two skins: the frame's and the panels', and the tool buttons'.
  FormSkinBroadcast skin_broadcast_{this};
  TskSkinData skSkinData1{&skin_broadcast_};
  TskCompressedStoredSkin skCompressedStoredSkin1;
  TskSkinData skSkinData2{&skin_broadcast_};
  TskCompressedStoredSkin skCompressedStoredSkin2;
  // Declared after the skin data it draws from, so it goes first.
  std::unique_ptr<TskSkinFrame> skSkinFrame1;

 protected:
  void WndProc(ui::TMessage& message) override;

 private:
  void CreateComponents();
  void CreateSkinFrame();
  void LoadSkins();
  std::string AdListPath() const;
  void NavigateTo(const std::string& address);
  void PrepareForVideo(const std::string& folder, const std::vector<std::string>& paths);

  ShellServices services_;
  // Gets the files of the page shown ready for the browser's video.
  std::unique_ptr<BackgroundPreparation> preparation_;
  std::vector<std::string> prepared_paths_;
};

}  // namespace plumo::app
