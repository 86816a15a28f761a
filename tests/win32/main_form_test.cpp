/*
 * Drives TForm1 as the program builds it, with a temporary program folder, a fake mixer, and fake
 * shell services that record navigations, opened addresses, view bounds and association notices.
 * Errors and messages the form would show go into the fixture's vectors through the Application
 * hooks, so tests can assert on them. The usual sequence is MakeForm, which runs DoCreate with the
 * ticker timer off, then Show. Ticks, clicks and hot keys are then sent by hand. SetUp removes the
 * ad list and the user's .flv and type keys, since creation and Show write both.
 */
#include "app/main_form_win32.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/ad_list_win32.h"
#include "app/page_file_win32.h"
#include "app/player_page.h"
#include "app/video_status.h"
#include "app/web_links.h"
#include "support/player_page_text.h"
#include "support/temp_dir.h"
#include "ui/application.h"
#include "win32/dialog_windows.h"
#include "win32/message_pump.h"
#include "win32/shell_fakes.h"

namespace plumo::app {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

std::string TempFolderPath() {
  wchar_t buffer[MAX_PATH + 1];
  // The returned length excludes the terminating null, and the path ends in a backslash, so file
  // names are appended directly.
  const DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
  return ui::Narrow(std::wstring_view(buffer, length));
}

void WriteFile(const fs::path& path, const std::string& text) {
  // Binary mode keeps CR LF as written; the temporary stream closes at the end of the statement,
  // before the next read.
  std::ofstream(path, std::ios::binary) << text;
}

bool F9IsTaken() {
  // Registering F9 without modifiers fails while anyone holds it; a success is undone at once.
  if (!RegisterHotKey(nullptr, 0x7A01, 0, VK_F9)) return true;
  UnregisterHotKey(nullptr, 0x7A01);
  return false;
}

LPARAM F9(UINT modifiers = 0, UINT key = VK_F9) {
  // WM_HOTKEY carries the modifiers in the low word of lParam and the key in the high word; the
  // defaults give plain F9.
  return MAKELPARAM(modifiers, key);
}

// Whether `edit`, on the ticker's panel, announces a focus it is given as an edit control does.
bool AnnouncesFocus(TForm1& f, HWND edit) {
  int notices = 0;
  // The panel's procedure is wrapped for the one synchronous send and then restored. Messages are
  // still forwarded to it, so the panel acts as usual.
  const ui::TWndMethod panel_proc = f.Panel1->WindowProc;
  f.Panel1->WindowProc = [&](ui::TMessage& message) {
    // An edit control tells its parent about a focus it takes by sending WM_COMMAND with
    // EN_SETFOCUS in the high word.
    if (message.Msg == WM_COMMAND && HIWORD(message.WParam) == EN_SETFOCUS) ++notices;
    panel_proc(message);
  };
  SendMessageW(edit, WM_SETFOCUS, 0, 0);
  f.Panel1->WindowProc = panel_proc;
  return notices > 0;
}

// Points the user's temporary folder elsewhere while it lives.
class TemporaryFolderMoved {
 public:
  explicit TemporaryFolderMoved(const std::string& folder) {
    wchar_t kept[MAX_PATH + 1] = {};
    // A result above MAX_PATH is the size needed, not a length. Such a value is not kept, and the
    // variable is removed at the end.
    const DWORD length = GetEnvironmentVariableW(L"TMP", kept, MAX_PATH + 1);
    if (length > 0 && length <= MAX_PATH) kept_ = kept;
    // GetTempPathW looks at TMP first, so the form's temporary folder follows this value.
    SetEnvironmentVariableW(L"TMP", ui::Widen(folder).c_str());
  }
  // A null value deletes the variable when none was kept.
  ~TemporaryFolderMoved() { SetEnvironmentVariableW(L"TMP", kept_ ? kept_->c_str() : nullptr); }

 private:
  std::optional<std::wstring> kept_;
};

// Answers the next open dialog of this thread from inside its modal loop: types `file_name`
// and presses OK, or cancels when it is empty.
struct DialogAnswer {
  std::wstring file_name;
  bool answered = false;
};
DialogAnswer g_dialog_answer;

// Runs every 100 ms until the dialog is visible, including while the open dialog's modal loop
// runs.
void CALLBACK AnswerDialog(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND dialog = test::ShownDialog();
  if (!dialog) return;
  // Stops after the first answer, so a later dialog is left alone.
  KillTimer(nullptr, timer);
  g_dialog_answer.answered = true;
  if (g_dialog_answer.file_name.empty()) {
    // Posted, not sent, so the dialog acts on it in its own loop after this callback returns.
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    return;
  }
  // The file name box of the dialog: a combo box in newer layouts, an edit in older ones.
  HWND name_box = GetDlgItem(dialog, 0x47C);
  if (!name_box) name_box = GetDlgItem(dialog, 0x480);
  SetWindowTextW(name_box, g_dialog_answer.file_name.c_str());
  PostMessageW(dialog, WM_COMMAND, IDOK, 0);
}

void AnswerNextDialog(const std::wstring& file_name) {
  // Clears the flag and starts a thread timer. Call it before the click, because the dialog blocks
  // until it is answered.
  g_dialog_answer = {file_name, false};
  SetTimer(nullptr, 0, 100, AnswerDialog);
}

class MainWindow : public testing::Test {
 protected:
  void SetUp() override {
    ui::Application().Initialize();
    ui::Application().OnException = [this](const std::string& text) { errors.push_back(text); };
    ui::Application().OnShowMessage = [this](const std::string& text) { messages.push_back(text); };
    // Each test starts without an ad list or the user's registration, since creation and Show
    // write them.
    DeleteFileW(ui::Widen(ad_list).c_str());
    test::DeleteKeyTree(HKEY_CURRENT_USER, L"Software\\Classes\\.flv");
    test::DeleteKeyTree(HKEY_CURRENT_USER, L"Software\\Classes\\Flash Video_r");
  }
  void TearDown() override {
    // The form goes before the hooks, so errors raised while it is torn down still land in the
    // vectors.
    form.reset();
    ui::Application().OnException = nullptr;
    ui::Application().OnShowMessage = nullptr;
    DeleteFileW(ui::Widen(ad_list).c_str());
  }

  // These values are read at form creation, so change the fixture's fields before MakeForm.
  ShellServices Services(const std::string& argument1) {
    ShellServices services = test::FakeServices(record, mixer);
    services.program_file = program_file;
    services.argument1 = argument1;
    services.classes_root = classes_root;
    services.flash_runtime = flash_runtime;
    services.remux_cache = program_folder + "cache";
    return services;
  }

  // Made and created as the program makes its main window; the ticker is driven by hand.
  TForm1& MakeForm(const std::string& argument1 = "") {
    // A second MakeForm replaces and destroys the previous form. The timer is off before DoCreate,
    // so no tick happens unless a test calls Timer1Timer.
    form = std::make_unique<TForm1>(Services(argument1));
    form->Timer1.SetEnabled(false);
    form->DoCreate();
    return *form;
  }

  // Both addresses keep the folder's backslashes after "file:/".
  std::string StartPage() const { return "file:/" + program_folder + "FlvAPI.dat"; }
  std::string PlayerPage() const { return "file:/" + program_folder + "list.fls"; }

  test::TempDir dir;
  // Declared after dir, whose path it reads.
  std::string program_folder = test::Utf8(dir.path()) + "\\";
  std::string program_file = program_folder + "plumo.exe";
  // The real temporary folder, where the form keeps its ad list.
  std::string ad_list = TempFolderPath() + "FlvAds.ini";
  test::KeepUsersSettings kept_settings{fs::path(ui::Widen(ad_list))};
  // Null leaves the form's default, the user's own classes key.
  HKEY classes_root = nullptr;
  bool flash_runtime = true;
  test::ShellRecord record;
  test::FakeMixer mixer;
  std::vector<std::string> errors;
  std::vector<std::string> messages;
  std::unique_ptr<TForm1> form;
};

TEST_F(MainWindow, HasTheStoredLayout) {
  TForm1& f = MakeForm();
  EXPECT_EQ(f.Caption(), "Plumo FLV Player v1.25");
  EXPECT_EQ(f.ClientWidth(), 600);
  EXPECT_EQ(f.ClientHeight(), 397);
  EXPECT_EQ(f.skSkinSpeedButton1->BoundsRect(), (Rect{5, 365, 85, 391}));
  EXPECT_EQ(f.skSkinSpeedButton2->Caption(), "FLV Video Converter ");
  EXPECT_EQ(f.skSkinSpeedButton3->BoundsRect(), (Rect{516, 365, 596, 391}));
  EXPECT_EQ(f.skSkinPanel2->BoundsRect(), (Rect{246, 366, 506, 390}));
  EXPECT_EQ(f.Edit1->BoundsRect(), (Rect{10, 4, 250, 19}));
  EXPECT_EQ(f.skSkinPanel1->TabOrder(), 0);
  EXPECT_EQ(f.skSkinPanel2->TabOrder(), 1);
  EXPECT_EQ(f.BrowserView1->BoundsRect(), (Rect{1, 1, 599, 356}));
  // The fake records every set of bounds the view was given; the last one must match the view's
  // place.
  ASSERT_FALSE(record.view_bounds.empty());
  EXPECT_EQ(record.view_bounds.back().right, 599);
  EXPECT_EQ(record.view_bounds.back().bottom, 356);
  EXPECT_FALSE(f.Memo1->Visible());
  EXPECT_THAT(f.Memo1->Lines(), testing::ContainerEq(PageTemplateLines()));
  EXPECT_THAT(f.Memo2->Lines(), testing::ContainerEq(ItemTemplateLines()));
  EXPECT_TRUE(f.Edit1->ReadOnly());
  // The ticker edit shows no sunken border.
  EXPECT_FALSE(GetWindowLongW(f.Edit1->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
  EXPECT_EQ(f.Edit1->Text(), "");
  EXPECT_EQ(f.Timer1.Interval(), 6000u);
  EXPECT_EQ(f.OpenDialog1.Filter,
            "Flash Video Files (*.flv *.f4v)|*.flv;*.f4v|All Files (*.*)|*.*");
  EXPECT_TRUE(f.OpenDialog1.Options & ui::ofAllowMultiSelect);
}

TEST_F(MainWindow, CreationShowAndCloseDoTheirWorkInOrder) {
  // While another program holds F9, the form's own registration could not be seen, so these checks
  // would prove nothing.
  if (F9IsTaken()) GTEST_SKIP() << "another program holds F9, so the window's own hold is unseen";
  TForm1& f = MakeForm("C:\\Video\\a b.flv");
  // Creation alone navigates to the start page, makes the ad list and takes F9, but registers
  // nothing.
  EXPECT_THAT(record.navigations, ElementsAre(StartPage()));
  EXPECT_EQ(f.TempFolder, TempFolderPath());
  EXPECT_EQ(f.ProgramFolder, program_folder);
  EXPECT_TRUE(fs::exists(fs::path(ui::Widen(ad_list))));
  EXPECT_TRUE(F9IsTaken());
  EXPECT_EQ(test::DefaultValue(HKEY_CURRENT_USER, "Software\\Classes\\.flv"), "<missing>");

  // Show registers the file type, writes list.fls and plays the command-line file, sending one
  // notice to the shell.
  f.Show();
  EXPECT_THAT(record.navigations, ElementsAre(StartPage(), PlayerPage()));
  EXPECT_EQ(test::DefaultValue(HKEY_CURRENT_USER, "Software\\Classes\\.flv\\Shell\\Open\\Command"),
            "\"" + program_file + "\" \"%1\"");
  EXPECT_TRUE(fs::exists(dir / "list.fls"));
  EXPECT_EQ(record.association_notices, 1);

  // Closing gives F9 back.
  SendMessageW(f.Handle(), WM_CLOSE, 0, 0);
  EXPECT_FALSE(F9IsTaken());
  EXPECT_THAT(errors, IsEmpty());
}

TEST_F(MainWindow, WithoutAnArgumentShowOnlyRegistersTheFileType) {
  // Without an argument, no page is written and only the start page is shown.
  MakeForm().Show();
  EXPECT_THAT(record.navigations, ElementsAre(StartPage()));
  EXPECT_FALSE(fs::exists(dir / "list.fls"));
  EXPECT_EQ(test::DefaultValue(HKEY_CURRENT_USER, "Software\\Classes\\Flash Video_r"), ".flv");
}

TEST_F(MainWindow, ThePlayerPageIsWrittenBesideTheProgramAndShown) {
  const std::string video = "D:\\\xE5\xBD\xB1\xE7\x89\x87\\Tom & Jerry.flv";
  MakeForm().BuildPlayerPage({video, "C:\\b.flv"});
  // The page escapes the ampersand as %26amp; and turns backslashes into slashes; the non-ASCII
  // folder bytes pass through unchanged.
  EXPECT_EQ(
      test::FileText(dir / "list.fls"),
      test::ExpectedPageFile({"D:/\xE5\xBD\xB1\xE7\x89\x87/Tom %26amp; Jerry.flv", "C:/b.flv"}));
  EXPECT_THAT(record.navigations, ElementsAre(StartPage(), PlayerPage()));
}

TEST_F(MainWindow, WithoutFlashThePageCarriesTheVideoAndItsStatusFollowsTheFiles) {
  flash_runtime = false;
  // A 16-byte file, so one listed video exists and the other does not.
  WriteFile(dir / "b.f4v", std::string("\0\0\0\x18"
                                       "ftypf4v \0\0\0\0",
                                       16));
  const std::string f4v = test::Utf8(dir / "b.f4v");
  MakeForm().BuildPlayerPage({"C:\\Video\\gone.flv", f4v});
  std::string expected_f4v = f4v;
  std::replace(expected_f4v.begin(), expected_f4v.end(), '\\', '/');
  EXPECT_EQ(test::FileText(dir / "list.fls"),
            test::ExpectedPageFile({"C:/Video/gone.flv", expected_f4v}, /*with_video=*/true));
  EXPECT_THAT(record.navigations, ElementsAre(StartPage(), PlayerPage()));

  std::string status;
  // Polls list.js up to 200 times at 10 ms, about two seconds, until the status says done.
  for (int i = 0; i < 200 && status.find("\"done\":true") == std::string::npos; ++i) {
    test::Pump(10);
    status = test::FileText(dir / "list.js");
  }
  // The missing file gets its own status line; the existing one gets an address.
  EXPECT_THAT(status, testing::HasSubstr("\"line\":\"Cannot play gone.flv: file not found\""));
  EXPECT_THAT(status, testing::HasSubstr("\"src\":\"" + FileAddress(f4v) + "\""));
}

TEST_F(MainWindow, OpenFlvPlaysTheChosenFileAndCancelChangesNothing) {
  TForm1& f = MakeForm();
  // An empty name means Cancel, so there is no navigation and no page.
  AnswerNextDialog(L"");
  f.skSkinSpeedButton1Click();
  EXPECT_TRUE(g_dialog_answer.answered);
  EXPECT_THAT(record.navigations, ElementsAre(StartPage()));
  EXPECT_FALSE(fs::exists(dir / "list.fls"));

  const fs::path video = dir / "clip one.flv";
  WriteFile(video, "FLV");
  AnswerNextDialog(video.wstring());
  f.skSkinSpeedButton1Click();
  EXPECT_TRUE(g_dialog_answer.answered);
  EXPECT_THAT(record.navigations, ElementsAre(StartPage(), PlayerPage()));
  std::string source = test::Utf8(video);
  // The page gives the chosen path with forward slashes.
  std::replace(source.begin(), source.end(), '\\', '/');
  EXPECT_THAT(test::FileText(dir / "list.fls"),
              testing::HasSubstr("<source>" + source + "</source>"));
}

TEST_F(MainWindow, AnUnwritablePageIsReportedAndNothingIsShown) {
  // The folder does not exist, so list.fls cannot be written beside the program.
  program_file = program_folder + "missing\\plumo.exe";
  MakeForm("C:\\a.flv").Show();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0],
              StartsWith("Cannot create file \"" + program_folder + "missing\\list.fls\". "));
  // Forty characters beyond the folder's length leave room only if the system's reason follows the
  // fixed text.
  EXPECT_GT(errors[0].size(), program_folder.size() + 40) << "the system's reason follows";
  // Only the start page was shown, since the failed write stops the player page, yet the window
  // still appears.
  EXPECT_EQ(record.navigations.size(), 1u);
  EXPECT_TRUE(IsWindowVisible(form->Handle()));
}

TEST_F(MainWindow, ARefusedRegistrationIsReportedAndSkipsTheFileForThatShow) {
  test::TestRegistryKey refusing(L"Software\\PlumoVolatileTest", /*is_volatile=*/true);
  // No lasting key can be made below a volatile key, so registration fails at its first write.
  classes_root = refusing.get();
  TForm1& f = MakeForm("C:\\a.flv");
  f.Show();
  EXPECT_THAT(errors, ElementsAre("Failed to set data for ''"));
  // The refusal also skips the player page and the notice for this Show.
  EXPECT_THAT(record.navigations, ElementsAre(StartPage()));
  EXPECT_EQ(record.association_notices, 0);
  EXPECT_TRUE(IsWindowVisible(f.Handle()));
}

TEST_F(MainWindow, FirstRunWritesTheDefaultAdListAndLaterRunsLeaveItAlone) {
  MakeForm();
  const AdLinks links = DefaultAdLinks();
  // Eleven captions in this order, each linked to one of the default links.
  EXPECT_THAT(
      ReadAdCaptions(ad_list),
      ElementsAre("Satellite Tv For PC", "Real & Legal Unlimited Movie Downloads!",
                  "Internet Tv 3000+!", "Watch Online TV Now!",
                  "Download Full Movies & Watch movies Online", "Top Internet TV",
                  "Watch TV on you Phone!", "Stream Online Movies", "3000 Online Tv Channels",
                  "Internet TV 2009", "Watch Tv On Your Phone!"));
  EXPECT_EQ(ReadAdLink(ad_list, "Internet TV 2009"), links.a);
  EXPECT_EQ(ReadAdLink(ad_list, "Stream Online Movies"), links.d);
  EXPECT_EQ(ReadAdLink(ad_list, "Watch Tv On Your Phone!"), links.e);

  // An existing list, here written by hand, is kept byte for byte on the next run.
  WriteFile(fs::path(ui::Widen(ad_list)), "[WebTV ADS]\r\nmine=http://example.com/\r\n");
  MakeForm();
  EXPECT_EQ(test::FileText(fs::path(ui::Widen(ad_list))),
            "[WebTV ADS]\r\nmine=http://example.com/\r\n");
}

TEST(AdListFile, AnUnwritableListRaisesTheWriteError) {
  test::TempDir dir;
  const std::string path = test::Utf8(dir / "no such folder" / "FlvAds.ini");
  try {
    EnsureAdList(path, DefaultAdLinks());
    FAIL() << "writing into a missing folder must fail";
  } catch (const std::runtime_error& error) {
    // The message names the full path.
    EXPECT_EQ(error.what(), "Unable to write to " + path);
  }
}

TEST_F(MainWindow, CreationStoppedPartWayStillShowsTheWindowWithoutTheStepsLeft) {
  if (F9IsTaken()) GTEST_SKIP() << "another program holds F9, so the window's own hold is unseen";
  // Shows and closes the form, checking that a creation stopped part way skipped both the ticker's
  // focus filter and the F9 hold.
  const auto expect_shown_without_filter_or_boss_key = [&] {
    form->Show();
    EXPECT_TRUE(IsWindowVisible(form->Handle()));
    EXPECT_TRUE(AnnouncesFocus(*form, form->Edit1->Handle())) << "no ticker focus filter";
    EXPECT_FALSE(F9IsTaken());
    SendMessageW(form->Handle(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(F9IsTaken());
  };

  const std::string missing = program_folder + "no such folder\\";
  {
    // TMP points at a missing folder only while the form is made; leaving the block restores it.
    const TemporaryFolderMoved moved(missing);
    MakeForm();
  }
  EXPECT_THAT(errors, ElementsAre("Unable to write to " + missing + "FlvAds.ini"));
  // The ad list step fails before the start page is opened.
  EXPECT_THAT(record.navigations, IsEmpty());
  expect_shown_without_filter_or_boss_key();

  errors.clear();
  // From here the fake refuses to make the view, with TMP back in place.
  record.view_refuses = true;
  MakeForm();
  EXPECT_THAT(errors, ElementsAre("Unspecified error"));
  // The steps before the view still ran, so the program folder is set.
  EXPECT_EQ(form->ProgramFolder, program_folder);
  expect_shown_without_filter_or_boss_key();
  // Showing and closing added no error.
  EXPECT_THAT(errors, testing::SizeIs(1));
}

TEST_F(MainWindow, TickerShowsTheSecondCaptionFirstAndWalksTheList) {
  TForm1& f = MakeForm();
  const std::vector<std::string> captions = ReadAdCaptions(ad_list);
  std::vector<std::string> shown;
  // Twelve ticks over eleven captions: tick 0 shows index 1, tick 9 shows index 10, tick 10 wraps
  // to index 0, and tick 11 repeats tick 0.
  for (int tick = 0; tick < 12; ++tick) {
    f.Timer1Timer();
    shown.push_back(f.Edit1->Text());
  }
  EXPECT_EQ(shown[0], "Real & Legal Unlimited Movie Downloads!");
  EXPECT_EQ(shown[1], "Internet Tv 3000+!");
  EXPECT_EQ(shown[9], "Watch Tv On Your Phone!");
  EXPECT_EQ(shown[10], "Satellite Tv For PC");
  EXPECT_EQ(shown[11], shown[0]);
}

TEST_F(MainWindow, TickerReadsTheListAfreshAtEveryTick) {
  TForm1& f = MakeForm();
  const fs::path file(ui::Widen(ad_list));
  WriteFile(file, "[WebTV ADS]\r\nOne=http://a.example/\r\nTwo=http://b.example/\r\n");
  // The first tick shows the second key.
  f.Timer1Timer();
  EXPECT_EQ(f.Edit1->Text(), "Two");
  // The shown caption is looked up in the freshly read list and the key after it is shown. Here
  // "Two" is gone, so the ticker starts again at the second key.
  WriteFile(file, "[WebTV ADS]\r\nOne=http://a.example/\r\nThree=http://c.example/\r\n");
  f.Timer1Timer();
  EXPECT_EQ(f.Edit1->Text(), "Three") << "a caption removed meanwhile restarts at the second key";
  // "Three" does not match "three", so the search restarts and again shows the second key.
  WriteFile(file, "[WebTV ADS]\r\nOne=x\r\nthree=y\r\nLast=z\r\n");
  f.Timer1Timer();
  EXPECT_EQ(f.Edit1->Text(), "three") << "keys differing only in case do not match";
}

TEST_F(MainWindow, TickerWithoutCaptionsKeepsItsText) {
  TForm1& f = MakeForm();
  f.Timer1Timer();
  const std::string shown = f.Edit1->Text();
  const fs::path file(ui::Widen(ad_list));
  // A section without keys and a missing file both leave the text as it was and raise no error.
  WriteFile(file, "[WebTV ADS]\r\n[Other]\r\nx=y\r\n");
  f.Timer1Timer();
  EXPECT_EQ(f.Edit1->Text(), shown);
  fs::remove(file);
  f.Timer1Timer();
  f.Timer1Timer();
  EXPECT_EQ(f.Edit1->Text(), shown);
  EXPECT_THAT(errors, IsEmpty());
}

TEST_F(MainWindow, ClickingTheTickerOpensTheShownCaptionsLink) {
  TForm1& f = MakeForm();
  f.Timer1Timer();
  // A full click on the ticker opens the shown caption's link, owned by the form; after one tick
  // that is the second default link.
  SendMessageW(f.Edit1->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  SendMessageW(f.Edit1->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  ASSERT_EQ(record.opened.size(), 1u);
  EXPECT_EQ(record.opened[0].first, f.Handle());
  EXPECT_EQ(record.opened[0].second, DefaultAdLinks().b);
}

TEST_F(MainWindow, TickerOpensNothingButWebAddresses) {
  TForm1& f = MakeForm();
  // Empty text opens nothing.
  f.Edit1Click();
  EXPECT_THAT(record.opened, IsEmpty()) << "empty ticker";
  // Only D holds a web address. A program path, a file address, an empty value and an unknown
  // caption are all refused.
  WriteFile(fs::path(ui::Widen(ad_list)),
            "[WebTV ADS]\r\nA=C:\\Windows\\system32\\calc.exe\r\nB=file:///C:/x.exe\r\n"
            "C=\r\nD=https://example.org/ok\r\n");
  for (const char* caption : {"A", "B", "C", "gone", "D"}) {
    f.Edit1->SetText(caption);
    f.Edit1Click();
  }
  ASSERT_EQ(record.opened.size(), 1u);
  EXPECT_EQ(record.opened[0].second, "https://example.org/ok");
}

TEST_F(MainWindow, TheTickerNeverTakesTheFocusLook) {
  TForm1& f = MakeForm();
  // A plain edit on the same panel shows what an edit control normally sends.
  ui::TEdit plain(f.Panel1.get());
  ASSERT_TRUE(AnnouncesFocus(f, plain.Handle())) << "an edit control announces the focus it takes";
  EXPECT_FALSE(AnnouncesFocus(f, f.Edit1->Handle()));
  // Nor does it become the control the window gives the focus back to.
  EXPECT_EQ(f.ActiveControl(), plain.Handle());
  f.Edit1->SetText("still works");
  EXPECT_EQ(f.Edit1->Text(), "still works");
}

TEST_F(MainWindow, LinkButtonsOpenTheirAddressesOwnedByTheApplication) {
  TForm1& f = MakeForm();
  // Clicks on the form at y 370 reach the link buttons: the first opens the converter address, the
  // second the update address.
  for (const int x : {100, 520}) {
    SendMessageW(f.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 370));
    SendMessageW(f.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(x, 370));
  }
  ASSERT_EQ(record.opened.size(), 2u);
  // Owned by the application's window, not the form.
  EXPECT_EQ(record.opened[0],
            std::make_pair(ui::Application().Handle(), std::string(ConverterAddress())));
  EXPECT_EQ(record.opened[1],
            std::make_pair(ui::Application().Handle(), std::string(UpdateAddress())));
  EXPECT_THAT(std::string(ConverterAddress()), StartsWith("http://"));
}

TEST_F(MainWindow, F9HidesAndMutesThenShowsAndUnmutes) {
  TForm1& f = MakeForm("C:\\a.flv");
  f.Show();
  // Show already navigated twice, to the start page and then the player page.
  ASSERT_EQ(record.navigations.size(), 2u);

  // F9 hides the window and sets the mixer value to 1, muting the speakers.
  SendMessageW(f.Handle(), WM_HOTKEY, 0, F9());
  EXPECT_FALSE(IsWindowVisible(f.Handle()));
  EXPECT_THAT(mixer.values_set, ElementsAre(1u));
  EXPECT_TRUE(f.SpeakersMuted);

  SendMessageW(f.Handle(), WM_HOTKEY, 0, F9());
  EXPECT_TRUE(IsWindowVisible(f.Handle()));
  EXPECT_THAT(mixer.values_set, ElementsAre(1u, 0u));
  EXPECT_FALSE(f.SpeakersMuted);
  EXPECT_EQ(record.navigations.size(), 3u) << "showing again plays the command-line file again";
  EXPECT_EQ(record.association_notices, 2) << "and registers the file type again";
}

TEST_F(MainWindow, OtherKeysAndModifiersAreIgnored) {
  TForm1& f = MakeForm();
  f.Show();
  // Added modifier bits or another key code leave both the window and the mixer alone.
  for (const LPARAM other : {F9(MOD_SHIFT), F9(MOD_CONTROL), F9(MOD_ALT), F9(MOD_WIN), F9(0, VK_F8),
                             F9(MOD_CONTROL, VK_F10)}) {
    SendMessageW(f.Handle(), WM_HOTKEY, 0, other);
  }
  EXPECT_TRUE(IsWindowVisible(f.Handle()));
  EXPECT_THAT(mixer.calls, IsEmpty());
}

TEST_F(MainWindow, BossKeyTogglesEvenWhenTheMixerFails) {
  // The mixer fails; each press still toggles the window and shows the error message.
  mixer.controls_result = MIXERR_INVALCONTROL;
  TForm1& f = MakeForm();
  f.Show();
  SendMessageW(f.Handle(), WM_HOTKEY, 0, F9());
  SendMessageW(f.Handle(), WM_HOTKEY, 0, F9());
  EXPECT_TRUE(IsWindowVisible(f.Handle()));
  EXPECT_FALSE(f.SpeakersMuted);
  EXPECT_THAT(messages, ElementsAre("GetLineInfo Error", "GetLineInfo Error"));
}

TEST(PageFile, ReplacesALongerFileWhole) {
  test::TempDir dir;
  const fs::path file = dir / "list.fls";
  // 5000 bytes, so a file that was not truncated would keep a tail.
  WriteFile(file, std::string(5000, 'x'));
  SaveUtf8WithBom({"a", "b"}, test::Utf8(file));
  // A UTF-8 byte-order mark, then each line ended by CR LF.
  EXPECT_EQ(test::FileText(file),
            "\xEF\xBB\xBF"
            "a\r\nb\r\n");
}

}  // namespace
}  // namespace plumo::app
