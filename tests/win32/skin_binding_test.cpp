/*
 * Tests that a skin change reaches every form in order and that the main window loads its built-in
 * skins. RecordingForm logs, under its own name, each skin message its window procedure receives,
 * and keeps the last sender and parameter. The first test connects two such forms to a
 * FormSkinBroadcast made for one of them, then loads a built-in skin to watch the messages arrive.
 * The second test builds the real main window and checks the shape of both loaded skins.
 */
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/builtin_skins.h"
#include "app/main_form_win32.h"
#include "skin/data/frame_sections.h"
#include "skin/data/skin_broadcast_win32.h"
#include "skin/data/skin_data.h"
#include "skin/data/stored_skin.h"
#include "ui/application.h"
#include "ui/forms.h"

namespace plumo::ui {
namespace {

using testing::ElementsAre;

// A form that notes the skin messages reaching its window procedure.
class RecordingForm : public TForm {
 public:
  RecordingForm(std::vector<std::string>& log, std::string name)
      : TForm(Layout()), log_(log), name_(std::move(name)) {}

  static TFormLayout Layout() {
    TFormLayout layout;
    layout.class_name = L"TSkinBindingTestForm";
    layout.client_width = 100;
    layout.client_height = 60;
    return layout;
  }

  const TskSkinData* last_sender = nullptr;
  LPARAM last_param = 0;

 protected:
  void WndProc(TMessage& message) override {
    // Only messages from the first to the last skin message number are logged; everything else
    // passes through untouched.
    if (message.Msg >= SKIN_MSG_BEFORE_CHANGE && message.Msg <= SKIN_MSG_STRINGS_CHANGED) {
      log_.push_back(name_ + ":" + std::to_string(message.Msg));
      last_sender = reinterpret_cast<const TskSkinData*>(message.WParam);
      last_param = message.LParam;
    }
    // Every message, logged or not, still goes to the base procedure, so the form keeps working.
    TForm::WndProc(message);
  }

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

TEST(FormSkinBroadcast, EveryFormHearsEachStepOwnerFirst) {
  Application().Initialize();
  std::vector<std::string> log;
  RecordingForm other(log, "other");
  RecordingForm owner(log, "owner");
  FormSkinBroadcast broadcast(&owner);
  TskCompressedStoredSkin stored;
  ReadBuiltinSkin(BuiltinButtonsSkin(), stored);
  TskSkinData skin(&broadcast);
  skin.SetCompressedStoredSkin(&stored);

  // `other` is never handed to the broadcast, yet it hears each of the three messages right after
  // the owner does.
  EXPECT_THAT(log, ElementsAre("owner:1225", "other:1225", "owner:1226", "other:1226", "owner:1227",
                               "other:1227"));
  EXPECT_EQ(owner.last_sender, &skin);
  EXPECT_EQ(other.last_param, 1000);
}

TEST(MainWindowSkins, BothBuiltInSkinsAreLoadedWhenTheWindowIsBuilt) {
  Application().Initialize();
  app::ShellServices services;
  services.program_file = "C:\\plumo\\plumo.exe";
  app::TForm1 form(std::move(services));
  // The timer is switched off so it cannot act on the form while the skins are checked.
  form.Timer1.SetEnabled(false);

  ASSERT_FALSE(form.skSkinData1.EmptySkin);
  EXPECT_EQ(form.skSkinData1.SkinPicture.width(), 210);
  EXPECT_EQ(form.skSkinData1.FrameClientRect, (Rect{3, 30, 207, 279}));
  EXPECT_EQ(form.skSkinData1.SkinObjects.size(), 11u);
  EXPECT_GE(form.skSkinData1.FindControlIndex("panel"), 0);
  ASSERT_FALSE(form.skSkinData2.EmptySkin);
  EXPECT_GE(form.skSkinData2.FindControlIndex("toolbutton"), 0);
  EXPECT_EQ(form.skCompressedStoredSkin1.FileName(), "skin.ini");
}

}  // namespace
}  // namespace plumo::ui
