/*
 * Builds the player's main window and connects it to the system through ShellServices: a skinned
 * frame, a browser view in the upper panel, and three tool buttons and an ad ticker in the lower
 * row. The constructor makes the components, attaches the frame and loads the two built-in skins
 * before it sets the create, show and close handlers. Creation makes the ad list in the temporary
 * folder and opens the start page; each show registers the .flv type and plays a command-line
 * video. Opening files writes list.fls beside the program from two hidden template memos and,
 * without Flash, starts a background preparation whose progress goes to a status file. F9 hides or
 * shows the window and toggles the speaker mute.
 */
#include "app/main_form_win32.h"

#include <shellapi.h>

#include "app/ad_list_win32.h"
#include "app/builtin_skins.h"
#include "app/file_type_win32.h"
#include "app/page_file_win32.h"
#include "app/player_page.h"
#include "app/video_fallback_win32.h"
#include "app/video_status.h"
#include "app/web_links.h"
#include "base/file_bytes.h"
#include "ui/application.h"
#include "ui/wide.h"

namespace plumo::app {

namespace {

// Pairs of description and pattern split by "|"; FilterIndex 1 picks the first pair.
constexpr char kOpenDialogFilter[] =
    "Flash Video Files (*.flv *.f4v)|*.flv;*.f4v|All Files (*.*)|*.*";

ui::TFormLayout MainFormLayout() {
  ui::TFormLayout layout;
  layout.class_name = L"TForm1";
  layout.caption = "Plumo FLV Player v1.25";
  layout.left = 192;
  layout.top = 115;
  layout.client_width = 600;
  layout.client_height = 397;
  layout.border_style = ui::TBorderStyle::bsSingle;
  // The skinned frame brings its own caption buttons.
  layout.border_icons = 0;
  layout.position = ui::TPosition::poDesktopCenter;
  layout.color = clBtnFace;
  layout.font = ui::TFont("MS Sans Serif", -11, clWindowText, DEFAULT_CHARSET);
  return layout;
}

// The skin settings the stored layout gives both panels and all three buttons.
void SetStoredSkinSettings(SkinPanelWindow& panel) {
  panel.SetSkinDataName("panel");
  panel.SetBorderStyle(TskSkinBorderStyle::bvFrame);
  panel.SetCaptionMode(false);
  panel.SetRollUpMode(false);
  panel.SetRollUpState(false);
  panel.SetCheckedMode(false);
  panel.SetChecked(false);
  panel.SetAutoEnabledControls(true);
  panel.SetDefaultAlignment(Alignment::taLeftJustify);
  panel.SetDefaultCaptionHeight(22);
  panel.SetNumGlyphs(1);
  panel.SetSpacing(2);
  panel.SetUseSkinFont(true);
  panel.SetDefaultWidth(0);
  panel.SetDefaultHeight(0);
  panel.SetDefaultFont(DefaultControlFont());
}

void SetStoredSkinSettings(SkinSpeedButtonControl& button) {
  button.SetSkinDataName("toolbutton");
  button.SetShowCaption(true);
  button.SetNumGlyphs(1);
  button.SetSpacing(1);
  button.SetFlat(false);
  button.SetTransparent(false);
  button.SetAllowAllUp(false);
  button.SetDown(false);
  button.SetGroupIndex(0);
  button.SetRepeatMode(false);
  button.SetRepeatInterval(100);
  button.SetImageIndex(0);
  button.SetWidthWithCaption(0);
  button.SetWidthWithoutCaption(0);
  button.SetUseSkinFont(true);
  button.SetDefaultWidth(0);
  button.SetDefaultHeight(0);
  button.SetDefaultFont(DefaultControlFont());
}

// Element 0 is the program as typed, so callers ask for 1 and up; a failed parse or an index past
// the end gives "".
std::string CommandLineArgument(int index) {
  int count = 0;
  LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!arguments) return {};
  std::string argument = index < count ? ui::Narrow(arguments[index]) : std::string();
  // The whole array comes from one allocation and is freed in one call.
  LocalFree(arguments);
  return argument;
}

std::string TemporaryFolder() {
  wchar_t buffer[MAX_PATH + 1] = {};
  const DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
  // When the path does not fit, GetTempPathW returns the size it needs, which is above MAX_PATH,
  // so the result is "".
  return length <= MAX_PATH ? ui::Narrow(std::wstring_view(buffer, length)) : std::string();
}

}  // namespace

ShellServices ShellServices::FromSystem() {
  // create_view stays empty and classes_root null here; the caller supplies the view.
  ShellServices services;
  services.open_address = [](HWND owner, const std::string& address) {
    ShellExecuteW(owner, nullptr, ui::Widen(address).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  };
  services.notify_association_changed = NotifyAssociationChanged;
  services.mixer = &SystemMixer();
  services.program_file = ui::Application().ExeName();
  services.argument1 = CommandLineArgument(1);
  services.flash_runtime = FlashRuntimeRegistered();
  services.remux_cache = RemuxCacheFolder();
  return services;
}

TForm1::TForm1(ShellServices services)
    : ui::TForm(MainFormLayout()), services_(std::move(services)) {
  // WMHotKey dereferences the mixer, so a test's ShellServices without one falls back to the
  // system mixer.
  if (!services_.mixer) services_.mixer = &SystemMixer();
  CreateComponents();
  CreateSkinFrame();
  LoadSkins();
  // The stored client size takes effect once the components are read, inside the skin's frame.
  SetClientSize(600, 397);
  // The handlers are set last, so none runs on a half-built form.
  OnCreate = [this] { FormCreate(); };
  OnShow = [this] { FormShow(); };
  OnClose = [this](ui::TCloseAction& action) { FormClose(action); };
}

TForm1::~TForm1() {
  // The skin data objects go before the controls that draw from them.
  NotifySkinDataRemoved(*this, &skSkinData1);
  NotifySkinDataRemoved(*this, &skSkinData2);
}

void TForm1::CreateComponents() {
  skSkinSpeedButton1 = std::make_unique<SkinSpeedButtonControl>(this);
  skSkinSpeedButton1->Name = "skSkinSpeedButton1";
  skSkinSpeedButton1->SetBounds(5, 365, 80, 25);
  skSkinSpeedButton1->SetCaption("Open FLV");
  skSkinSpeedButton1->OnClick = [this] { skSkinSpeedButton1Click(); };
  SetStoredSkinSettings(*skSkinSpeedButton1);

  skSkinSpeedButton2 = std::make_unique<SkinSpeedButtonControl>(this);
  skSkinSpeedButton2->Name = "skSkinSpeedButton2";
  skSkinSpeedButton2->SetBounds(95, 365, 141, 25);
  skSkinSpeedButton2->SetCaption("FLV Video Converter ");
  skSkinSpeedButton2->OnClick = [this] { skSkinSpeedButton2Click(); };
  SetStoredSkinSettings(*skSkinSpeedButton2);

  skSkinPanel1 = std::make_unique<SkinPanelWindow>(this);
  skSkinPanel1->Name = "skSkinPanel1";
  skSkinPanel1->SetBounds(0, 0, 600, 357);
  skSkinPanel1->SetTabOrder(0);
  skSkinPanel1->SetCaption("skSkinPanel1");
  SetStoredSkinSettings(*skSkinPanel1);

  BrowserView1 = std::make_unique<ui::THostedControl>(skSkinPanel1.get());
  BrowserView1->Name = "BrowserView1";
  BrowserView1->SetBounds(1, 1, 598, 355);
  if (services_.create_view) {
    // The RECT is the 598 by 355 area at (1, 1) given as left, top, right and bottom.
    view_ = services_.create_view(skSkinPanel1->Handle(), RECT{1, 1, 599, 356});
  }
  if (PlayerView* view = view_.get()) {
    // The lambda keeps a raw pointer; view_ is declared before BrowserView1, so it is destroyed
    // after the hosted control that calls it.
    BrowserView1->Host(view->Window(), [view](const RECT& bounds) { view->SetBounds(bounds); });
  }
  BrowserView1->SetAlign(ui::TAlign::alClient);
  BrowserView1->SetTabOrder(0);

  Memo1 = std::make_unique<ui::TMemo>(skSkinPanel1.get());
  Memo1->Name = "Memo1";
  Memo1->SetVisible(false);
  Memo1->SetBounds(8, 8, 1000, 89);
  // Memo1 and Memo2 stay hidden; they only hold the page and item templates BuildPlayerPage fills
  // in.
  Memo1->SetLines(PageTemplateLines());

  Memo2 = std::make_unique<ui::TMemo>(skSkinPanel1.get());
  Memo2->Name = "Memo2";
  Memo2->SetVisible(false);
  Memo2->SetBounds(8, 112, 1000, 89);
  Memo2->SetLines(ItemTemplateLines());

  skSkinPanel2 = std::make_unique<SkinPanelWindow>(this);
  skSkinPanel2->Name = "skSkinPanel2";
  skSkinPanel2->SetBounds(246, 366, 260, 24);
  skSkinPanel2->SetTabOrder(1);
  skSkinPanel2->SetCaption("skSkinPanel2");
  SetStoredSkinSettings(*skSkinPanel2);

  Panel1 = std::make_unique<ui::TPanel>(skSkinPanel2.get());
  Panel1->Name = "Panel1";
  Panel1->SetBounds(1, 1, 258, 22);
  Panel1->SetBevelOuter(ui::TBevelCut::bvNone);
  Panel1->SetColor(clBtnText);
  Panel1->SetCaption("Panel1");

  Edit1 = std::make_unique<ui::TEdit>(Panel1.get());
  Edit1->Name = "Edit1";
  Edit1->SetBounds(10, 4, 240, 15);
  // The ticker is read-only and clicked, not typed into; Edit1Click opens the link of the shown
  // caption.
  Edit1->SetReadOnly(true);
  Edit1->SetBorderStyle(ui::TEditBorderStyle::bsNone);
  Edit1->SetColor(ui::clBlack);
  Edit1->SetFont(ui::TFont("Tahoma", -11, ui::clLime, GB2312_CHARSET));
  Edit1->Cursor = ui::TCursor::crHandPoint;
  Edit1->SetText("");
  Edit1->OnClick = [this] { Edit1Click(); };

  skSkinSpeedButton3 = std::make_unique<SkinSpeedButtonControl>(this);
  skSkinSpeedButton3->Name = "skSkinSpeedButton3";
  skSkinSpeedButton3->SetBounds(516, 365, 80, 25);
  skSkinSpeedButton3->SetCaption("Update");
  skSkinSpeedButton3->OnClick = [this] { skSkinSpeedButton3Click(); };
  SetStoredSkinSettings(*skSkinSpeedButton3);

  OpenDialog1.Filter = kOpenDialogFilter;
  OpenDialog1.FilterIndex = 1;
  // With multi-select, Files can hold several paths, and all of them go into one page.
  OpenDialog1.Options = ui::ofHideReadOnly | ui::ofAllowMultiSelect | ui::ofEnableSizing;

  Timer1.SetInterval(kTickerInterval);
  Timer1.OnTimer = [this] { Timer1Timer(); };
  // The ticker starts empty, so the first tick shows the second caption of the list.
  Timer1.SetEnabled(true);
}

// The frame attaches to the form the moment it is made; its skin comes with the skin data.
void TForm1::CreateSkinFrame() {
  skSkinFrame1 = std::make_unique<TskSkinFrame>(*this);
  FrameController& frame = skSkinFrame1->Controller();
  frame.SetBorderIcons(biMinimize | biRollUp);
  frame.HideCaptionButtons = false;
  frame.ShowIcon = false;
  frame.UseDefaultSysMenu = true;
  frame.AlwaysShowInTray = false;
  frame.AlwaysMinimizeToTray = false;
  frame.AlphaBlend = false;
  frame.AlphaBlendAnimation = false;
  frame.AlphaBlendValue = 200;
  frame.Magnetic = false;
  frame.MagneticSize = 5;
  frame.MaximizeOnFullScreen = false;
  // The chained assignment sets all four sizes to 0.
  frame.MinWidth = frame.MinHeight = frame.ClientWidth = frame.ClientHeight = 0;
  frame.ShowObjectHint = false;
  frame.UseDefaultObjectHint = true;
  frame.LogoBitMapTransparent = false;
  frame.DefCaptionFont = {{"宋体", 12, fsBold, DEFAULT_CHARSET}, clBtnText};
  frame.DefInActiveCaptionFont = {{"宋体", 12, fsBold, DEFAULT_CHARSET}, clBtnShadow};
  skSkinFrame1->Menus().Settings = {.UseSkinFont = true,
                                    .DefaultFont = {"宋体", 12, 0, DEFAULT_CHARSET},
                                    .ItemHeight = 20,
                                    .AlphaBlend = false,
                                    .AlphaBlendAnimation = false,
                                    .AlphaBlendValue = 200};
}

// The stored skins are read with their components; references between components resolve only
// after all exist, so both skins load, and announce themselves to the forms, before FormCreate.
void TForm1::LoadSkins() {
  ReadBuiltinSkin(BuiltinWindowSkin(), skCompressedStoredSkin1);
  // Both stored skins carry the name "skin.ini".
  skCompressedStoredSkin1.SetFileName("skin.ini");
  ReadBuiltinSkin(BuiltinButtonsSkin(), skCompressedStoredSkin2);
  skCompressedStoredSkin2.SetFileName("skin.ini");
  skSkinSpeedButton1->SetSkinData(&skSkinData2);
  skSkinSpeedButton2->SetSkinData(&skSkinData2);
  skSkinSpeedButton3->SetSkinData(&skSkinData2);
  skSkinPanel1->SetSkinData(&skSkinData1);
  skSkinPanel2->SetSkinData(&skSkinData1);
  skSkinFrame1->SetSkinData(&skSkinData1);
  // Each control has its skin data before the data gets its stored skin.
  skSkinData1.SetCompressedStoredSkin(&skCompressedStoredSkin1);
  skSkinData2.SetCompressedStoredSkin(&skCompressedStoredSkin2);
}

void TForm1::FormCreate() {
  // TempFolder must be set first, because AdListPath is built on it.
  TempFolder = TemporaryFolder();
  // Throws when the list cannot be written; the rest of creation then does not run.
  EnsureAdList(AdListPath(), DefaultAdLinks());
  ProgramFolder = FolderOf(services_.program_file);
  NavigateTo(LocalFileAddress(ProgramFolder, "FlvAPI.dat"));
  // The old window procedure is saved before it is replaced, so TickerWndProc can forward every
  // message but focus.
  SavedTickerWndProc = Edit1->WindowProc;
  Edit1->WindowProc = [this](ui::TMessage& message) { TickerWndProc(message); };
  // A second running copy cannot have F9; it then simply never gets the boss key.
  RegisterHotKey(Handle(), HotKeyId, 0, VK_F9);
}

void TForm1::FormShow() {
  // Runs on every show, so the association is rewritten each time the window appears.
  RegisterFileType("Flash Video_r", ".flv", "Flash Video", services_.program_file, 0, true,
                   services_.classes_root, services_.notify_association_changed);
  if (services_.argument1.empty()) return;
  // A command-line video makes a page of that one path.
  BuildPlayerPage({services_.argument1});
}

void TForm1::FormClose(ui::TCloseAction&) {
  UnregisterHotKey(Handle(), HotKeyId);
  // A remux cut short leaves nothing behind; the program must not linger for it.
  preparation_.reset();
}

void TForm1::BuildPlayerPage(const std::vector<std::string>& paths) {
  // Built from the current text of the two template memos.
  std::vector<std::string> page = BuildPlayerPageLines(Memo1->Lines(), Memo2->Lines(), paths);
  if (!services_.flash_runtime) page = WithVideoFallback(std::move(page));
  const std::string folder = FolderOf(services_.program_file);
  // The page is saved before navigating, so the view loads the new list.fls.
  SaveUtf8WithBom(page, folder + "list.fls");
  if (!services_.flash_runtime) PrepareForVideo(folder, paths);
  ProgramFolder = FolderOf(services_.program_file);
  NavigateTo(LocalFileAddress(ProgramFolder, "list.fls"));
}

void TForm1::PrepareForVideo(const std::string& folder, const std::vector<std::string>& paths) {
  // Every show of the window builds its page again: a list still being prepared goes on
  // where it is instead of starting its remux over.
  if (preparation_ && !preparation_->finished() && prepared_paths_ == paths) return;
  // The earlier list stops first: the status beside the page must be this list's alone.
  preparation_.reset();
  prepared_paths_ = paths;
  const std::filesystem::path status = PathFromText(folder + kStatusFileName);
  // The waiting status is written before the work starts, so the page has a status from its first
  // load.
  WriteStatusFile(status, WaitingStatus(paths));
  PreparationSettings settings;
  // With no cache set, for example TempFolder "C:\Temp\", the cache is "C:\Temp\Plumo\Remux".
  settings.cache_folder = PathFromText(services_.remux_cache.empty() ? TempFolder + "Plumo\\Remux"
                                                                     : services_.remux_cache);
  // For process 4321 this is ".4321.part", so running copies use different part names.
  settings.part_suffix = "." + std::to_string(GetCurrentProcessId()) + ".part";
  preparation_ = std::make_unique<BackgroundPreparation>(
      paths, std::move(settings),
      [status](const std::vector<ItemStatus>& items) { WriteStatusFile(status, items); });
}

void TForm1::skSkinSpeedButton1Click() {
  // Execute returns false when the dialog is cancelled.
  if (!OpenDialog1.Execute(Handle())) return;
  if (OpenDialog1.Files.empty()) return;
  BuildPlayerPage(OpenDialog1.Files);
}

void TForm1::skSkinSpeedButton2Click() {
  // open_address may be empty, as in a test, and then the click does nothing.
  if (services_.open_address)
    services_.open_address(ui::Application().Handle(), ConverterAddress());
}

void TForm1::skSkinSpeedButton3Click() {
  if (services_.open_address) services_.open_address(ui::Application().Handle(), UpdateAddress());
}

void TForm1::Timer1Timer() {
  // The list is read again on each tick; a missing or empty list leaves the text as it is.
  if (const auto next = NextTickerCaption(ReadAdCaptions(AdListPath()), Edit1->Text())) {
    Edit1->SetText(*next);
  }
}

void TForm1::Edit1Click() {
  // A caption that is not in the list gives "", which IsWebAddress rejects, so nothing opens.
  const std::string link = ReadAdLink(AdListPath(), Edit1->Text());
  if (IsWebAddress(link) && services_.open_address) services_.open_address(Handle(), link);
}

void TForm1::WMHotKey(ui::TMessage& message) {
  const UINT modifiers = LOWORD(message.LParam);
  const UINT key = HIWORD(message.LParam);
  // Only F9 with no modifiers toggles.
  if (modifiers != 0 || key != VK_F9) return;
  // The first press hides the window and mutes; the next shows it and unmutes.
  SetVisible(!Visible());
  try {
    if (!SpeakersMuted) {
      // SpeakersMuted changes only after SetLineMute returns, so a throw leaves the flag as it
      // was.
      SetLineMute(kSpeakerLine, 1, *services_.mixer);
      SpeakersMuted = true;
    } else {
      SetLineMute(kSpeakerLine, 0, *services_.mixer);
      SpeakersMuted = false;
    }
  } catch (...) {
    // Muting is a courtesy: whatever goes wrong there must not stop the window toggling.
  }
}

void TForm1::TickerWndProc(ui::TMessage& message) {
  // Without the focus the ticker shows no caret and no selection; clicks still arrive.
  if (message.Msg == WM_SETFOCUS) return;
  SavedTickerWndProc(message);
}

void TForm1::WndProc(ui::TMessage& message) {
  // The hot key is handled here; every other message takes the form's default path.
  if (message.Msg == WM_HOTKEY) {
    WMHotKey(message);
    return;
  }
  ui::TForm::WndProc(message);
}

std::string TForm1::AdListPath() const {
  // With TempFolder "C:\Temp\" this is "C:\Temp\FlvAds.ini".
  return TempFolder + std::string(kAdListFileName);
}

void TForm1::NavigateTo(const std::string& address) {
  // Without a browser view the address is dropped.
  if (view_) view_->Navigate(ui::Widen(address));
}

}  // namespace plumo::app
