// SPDX-License-Identifier: MIT
// The file dialogs and the message box, run modally and driven by keys and
// pointer through the headless feeder inside a temporary folder.
#include "../support/feeder.h"
#include "controls_fixture.h"

#include "vcl/Dialogs.h"
#include "vcl/FormReader.h"
#include "vcl/FormWriter.h"
#include "vcl/ListBox.h"
#include "vcl/dialogs/FileDialogForm.h"
#include "vcl/dialogs/FilterComboBox.h"

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

using namespace vcl;
using namespace controls_test;
namespace fs = std::filesystem;

namespace {

using TStep = std::function<void()>;
using Names = std::vector<std::string>;

using test_support::TFeeder;

// Hidden forms are passed over, so a null result also proves that a dialog has closed. The first
// visible match wins if several forms share the name.
TCustomForm* ShownForm(const std::string& Name) {
    for (int I = 0; I < Screen->GetFormCount(); ++I)
        if (Screen->GetForm(I)->GetName() == Name && Screen->GetForm(I)->GetVisible())
            return Screen->GetForm(I);
    return nullptr;
}

// Null if the dialog is not shown, has no such component, or has one of another class. Steps that
// dereference the result directly rely on the dialog being open.
template <class T = TControl> T* InDialog(const char* Name) {
    TCustomForm* Form = ShownForm("FileDialog");
    return Form ? dynamic_cast<T*>(Form->FindComponent(Name)) : nullptr;
}

// The marker text makes a comparison fail with a readable message when the dialog is missing,
// where a null pointer would crash.
std::string Folder() {
    auto* Form = dynamic_cast<TFileDialogForm*>(ShownForm("FileDialog"));
    return Form ? Form->GetFolder().string() : "<no dialog>";
}

Names Items(const char* ListName) {
    auto* L = InDialog<TListBox>(ListName);
    // A missing list must differ from an empty one, because one test expects the file list to be
    // empty.
    return L ? L->GetItems()->ToVector() : Names{"<no list>"};
}

std::string ActiveName() {
    TCustomForm* Form = Screen->GetActiveForm();
    return Form && Form->GetActiveControl() ? Form->GetActiveControl()->GetName() : "-";
}

// Builds a step without typing anything yet. The text is captured by value since the argument is
// gone by the time the feeder runs the step.
TStep Type(const std::string& Text) {
    return [Text] { win::headless::TypeText(Text); };
}
TStep Press(win::WORD Key) {
    return [Key] { win::headless::Key(Key); };
}
// Replaces the name field's text with Text and presses Enter.
TStep Enter(const std::string& Text) {
    // The field is looked up when the step runs; while the steps are being listed the dialog does
    // not exist yet.
    return [Text] {
        InDialog<TEdit>("NameEdit")->SetText(Text);
        win::headless::Key(win::VK_RETURN);
    };
}
TStep ClickItem(const char* ListName, const std::string& Item, bool Double = false) {
    // Capturing by value copies only the pointer ListName, so the caller has to pass a string that
    // outlives the step, such as a literal.
    return [=] {
        auto* L = InDialog<TListBox>(ListName);
        // A failed assertion returns from this lambda only. The step ends there, but the test and
        // its remaining steps go on.
        ASSERT_TRUE(L);
        const int Index = L->GetItems()->IndexOf(Item);
        ASSERT_GE(Index, 0) << Item;
        const TRect R = L->ItemRect(Index);
        // The pointer works in screen coordinates. The click lands 5 pixels from the left at half
        // height, so a row from 16 to 32 is hit at 24.
        const TPoint P = L->ClientToScreen(TPoint{R.left + 5, (R.top + R.bottom) / 2});
        // Moving the clock past the double-click time keeps this click from pairing with one made
        // by the previous step.
        win::headless::AdvanceTime(win::GetDoubleClickTime() + 1);
        win::headless::Click(P.x, P.y);
        // No time is added between the two clicks, so they count as one double click.
        if (Double) win::headless::Click(P.x, P.y);
    };
}
TStep DoubleClickItem(const char* ListName, const std::string& Item) {
    return ClickItem(ListName, Item, true);
}
// Returns F unchanged; the name merely marks the steps that look at the dialog instead of feeding
// it input.
TStep Check(std::function<void()> F) {
    return F;
}

// Gives each test a folder of its own with known files, and two dialogs that start there with the
// same filters.
class FileDialogs : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        // The main form is on screen before a dialog runs, so a test can check that it is enabled
        // again afterwards.
        ShowForm();
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        Root = fs::temp_directory_path() / ("vantrel-dialogs-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that ended before TearDown may have left a folder with this name, and its files
        // would show up in the lists.
        fs::remove_all(Root);
        fs::create_directories(Root / "Forms");
        fs::create_directories(Root / ".git");
        // Two names match the first filter and notes.txt does not. The name .hidden.vfm matches
        // too, but like .git it starts with a dot, and the tests expect neither to be listed.
        for (const char* F : {"b.vfm", "Main.dfm", "notes.txt", ".hidden.vfm", "Forms/inner.vfm"})
            std::ofstream(Root / F) << "x";
        // The casts give both elements the same type, which the braced list needs to hold an open
        // and a save dialog together.
        for (TOpenDialog* D : {static_cast<TOpenDialog*>(&Open), static_cast<TOpenDialog*>(&Save)}) {
            // Descriptions and masks alternate between the bars, and semicolons separate masks of
            // one filter. That makes two filters, numbered from 1 by FilterIndex.
            D->SetFilter("Form descriptions (*.vfm;*.dfm)|*.vfm;*.dfm|All files (*.*)|*.*");
            D->SetInitialDir(Root.string());
        }
    }
    void TearDown() override {
        fs::remove_all(Root);
        FormFixture::TearDown();
    }
    // Works on the text of the path alone, so it also serves for names that do not exist, such as
    // "missing.vfm".
    std::string At(const std::string& Name) const { return (Root / Name).lexically_normal().string(); }

    fs::path Root;
    TOpenDialog Open{nullptr};
    TSaveDialog Save{nullptr};
};

} // namespace

TEST_F(FileDialogs, ListsTheFolderThroughTheFilterAndAcceptsATypedName) {
    std::string Caption;
    // The feeder has to exist before Execute, which does not return until the dialog closes. The
    // steps run while the dialog is waiting for input.
    TFeeder Feed({Check([&] {
                      Caption = ShownForm("FileDialog")->GetCaption();
                      EXPECT_EQ(Items("FolderList"), (Names{"..", "Forms"}));
                      // The files are sorted without regard to case; by byte value the capital M
                      // would come before b.
                      EXPECT_EQ(Items("FileList"), (Names{"b.vfm", "Main.dfm"}));
                      EXPECT_EQ(Folder(), Root.string());
                      EXPECT_EQ(ActiveName(), "NameEdit");
                  }),
                  Type("b.vfm"), Press(win::VK_RETURN)});
    EXPECT_TRUE(Open.Execute());
    // Finished tells that the steps were used up, so the dialog did not close before the last of
    // them.
    EXPECT_TRUE(Feed.Finished());
    EXPECT_EQ(Caption, "Open");
    EXPECT_EQ(Open.GetFileName(), At("b.vfm"));
    EXPECT_EQ(Open.GetFiles()->ToVector(), (Names{At("b.vfm")}));
    EXPECT_EQ(Open.GetFilterIndex(), 1);
    EXPECT_FALSE(ShownForm("FileDialog"));
    // The owner window is disabled while a modal dialog runs, and leaving it so would lock the
    // user out of the form.
    EXPECT_TRUE(win::IsWindowEnabled(Form->GetHandle()));
}

TEST_F(FileDialogs, EscapeCancelsAndLeavesTheNameAlone) {
    Open.SetFileName("before.vfm");
    TFeeder Feed({Type("other.vfm"), Press(win::VK_ESCAPE)});
    EXPECT_FALSE(Open.Execute());
    EXPECT_TRUE(Feed.Finished());
    // The typed name is dropped on cancel; FileName changes only when the dialog is accepted.
    EXPECT_EQ(Open.GetFileName(), "before.vfm");
}

TEST_F(FileDialogs, DoubleClicksEnterFoldersGoUpAndAcceptFiles) {
    // Main.dfm is still in the name field when the folder changes for the last time. The double
    // click on inner.vfm has to replace it, or the wrong name would be accepted.
    TFeeder Feed({DoubleClickItem("FolderList", "Forms"), Check([&] {
                      EXPECT_EQ(Items("FileList"), (Names{"inner.vfm"}));
                      EXPECT_EQ(Items("FolderList"), (Names{".."}));
                  }),
                  DoubleClickItem("FolderList", ".."), Check([&] { EXPECT_EQ(Folder(), Root.string()); }),
                  ClickItem("FileList", "Main.dfm"),
                  Check([&] { EXPECT_EQ(InDialog<TEdit>("NameEdit")->GetText(), "Main.dfm"); }),
                  DoubleClickItem("FolderList", "Forms"), DoubleClickItem("FileList", "inner.vfm")});
    EXPECT_TRUE(Open.Execute());
    EXPECT_TRUE(Feed.Finished());
    EXPECT_EQ(Open.GetFileName(), At("Forms/inner.vfm"));
}

TEST_F(FileDialogs, TheNameFieldOpensTypedFoldersAndTakesMasks) {
    // A typed folder, relative or absolute, is opened instead of being accepted as a file. A mask
    // lists the folder anew and leaves the dialog open, and "*.TXT" finding notes.txt shows that
    // masks ignore case.
    TFeeder Feed(
        {Enter("Forms/"), Check([&] {
             EXPECT_EQ(Folder(), At("Forms"));
             EXPECT_EQ(InDialog<TEdit>("NameEdit")->GetText(), "");
         }),
         Enter(Root.string()), Enter("*.TXT"),
         Check([&] { EXPECT_EQ(Items("FileList"), (Names{"notes.txt"})); }),
         // Enter in the folder list opens the selected folder.
         // The first Down selects the item with the caret, the second moves on.
         Press(win::VK_TAB), Press(win::VK_TAB), Press(win::VK_DOWN), Press(win::VK_DOWN), Check([&] {
             EXPECT_EQ(ActiveName(), "FolderList");
             // Row 0 is "..", so index 1 is Forms.
             EXPECT_EQ(InDialog<TListBox>("FolderList")->GetItemIndex(), 1);
         }),
         Press(win::VK_RETURN), Check([&] { EXPECT_EQ(Folder(), At("Forms")); }), Press(win::VK_ESCAPE)});
    // The last step is Escape, so false is the expected result even though the earlier steps
    // succeeded.
    EXPECT_FALSE(Open.Execute());
    EXPECT_TRUE(Feed.Finished());
}

TEST_F(FileDialogs, TabWalksTheControlsAndTheFilterChangesByKeyAndPointer) {
    Names Order;
    TStep Note = [&] { Order.push_back(ActiveName()); };
    std::deque<TStep> Steps;
    // Six Tabs visit the six stops once and end at NameEdit, where the walk began. The note
    // follows each key so that it records the control just reached.
    for (int I = 0; I < 6; ++I) {
        Steps.push_back(Press(win::VK_TAB));
        Steps.push_back(Note);
    }
    // From the name field to the filter chooser: a click drops the list, a
    // click on an item picks it; Up steps back; F4 drops the list for the keys.
    Steps.push_back(Press(win::VK_TAB));
    Steps.push_back([] { ClickAt(InDialog("FilterCombo"), 10, 10); });
    Steps.push_back(Check([&] { EXPECT_TRUE(InDialog<TFilterComboBox>("FilterCombo")->GetDroppedDown()); }));
    Steps.push_back([] {
        // The dropped list is a component of the chooser and not of the dialog, so the search
        // starts at the chooser.
        auto* List = dynamic_cast<TListBox*>(InDialog("FilterCombo")->FindComponent("DropList"));
        ASSERT_TRUE(List);
        // Rows count from 0, so row 1 is "All files". FilterIndex counts from 1 and is therefore 2
        // at the end of the test.
        const TRect R = List->ItemRect(1);
        ClickAt(List, 5, (R.top + R.bottom) / 2);
    });
    Steps.push_back(Check([&] {
        EXPECT_FALSE(InDialog<TFilterComboBox>("FilterCombo")->GetDroppedDown());
        EXPECT_EQ(ActiveName(), "FilterCombo");
        // Even the filter for all files leaves .hidden.vfm out.
        EXPECT_EQ(Items("FileList"), (Names{"b.vfm", "Main.dfm", "notes.txt"}));
    }));
    Steps.push_back(Press(win::VK_UP));
    Steps.push_back(Check([&] { EXPECT_EQ(Items("FileList"), (Names{"b.vfm", "Main.dfm"})); }));
    // F4 opens the list, Down moves from row 0 to row 1, and Enter picks it. That Enter must not
    // reach the dialog's default button as well.
    for (win::WORD K : {win::VK_F4, win::VK_DOWN, win::VK_RETURN})
        Steps.push_back(Press(K));
    Steps.push_back(Check([&] {
        EXPECT_EQ(InDialog<TFilterComboBox>("FilterCombo")->GetItemIndex(), 1);
        EXPECT_TRUE(ShownForm("FileDialog")) << "Enter in the dropped list only picks";
    }));
    // A second click on the field closes the list again.
    Steps.push_back([] { ClickAt(InDialog("FilterCombo"), 10, 10); });
    Steps.push_back([] { ClickAt(InDialog("FilterCombo"), 10, 10); });
    Steps.push_back(Check([&] { EXPECT_FALSE(InDialog<TFilterComboBox>("FilterCombo")->GetDroppedDown()); }));
    Steps.push_back(Press(win::VK_F4));
    // Escape has two meanings here: with the list down it closes the list, and otherwise it would
    // cancel the dialog.
    Steps.push_back(Press(win::VK_ESCAPE));
    Steps.push_back(Check([&] {
        EXPECT_FALSE(InDialog<TFilterComboBox>("FilterCombo")->GetDroppedDown());
        EXPECT_TRUE(ShownForm("FileDialog")) << "Escape in the dropped list closes only the list";
    }));
    Steps.push_back(Enter("notes.txt"));
    TFeeder Feed(std::move(Steps));
    EXPECT_TRUE(Open.Execute());
    EXPECT_TRUE(Feed.Finished());
    EXPECT_EQ(Order,
              (Names{"FilterCombo", "FolderList", "FileList", "OkButton", "CancelButton", "NameEdit"}));
    EXPECT_EQ(Open.GetFilterIndex(), 2);
    EXPECT_EQ(Open.GetFileName(), At("notes.txt"));
}

TEST_F(FileDialogs, OpeningRefusesAMissingFileOnlyWhenItMustExist) {
    std::string Box;
    Open.SetOptions({ofFileMustExist});
    // The box runs on top of the dialog, so the same feeder serves both: Enter closes the box, and
    // the next name goes to the dialog again.
    TFeeder Feed({Enter("missing.vfm"), Check([&] {
                      TCustomForm* M = ShownForm("MessageForm");
                      ASSERT_TRUE(M);
                      Box = M->GetCaption() + ": " +
                            dynamic_cast<TLabel*>(M->FindComponent("Message"))->GetCaption();
                  }),
                  Press(win::VK_RETURN), Check([&] {
                      EXPECT_FALSE(ShownForm("MessageForm"));
                      // Focus has to return to the file dialog, or the keys that follow would go
                      // nowhere useful.
                      EXPECT_EQ(Screen->GetActiveForm(), ShownForm("FileDialog"));
                  }),
                  Enter("Main.dfm")});
    EXPECT_TRUE(Open.Execute());
    EXPECT_TRUE(Feed.Finished());
    EXPECT_EQ(Box, "Warning: " + At("missing.vfm") + "\nFile not found.\nCheck the file name and try again.");
    EXPECT_EQ(Open.GetFileName(), At("Main.dfm"));

    // Now only the folder has to exist. "nowhere/x.vfm" is refused because of its folder, while
    // "new.vfm" is accepted although there is no such file.
    Open.SetOptions({ofPathMustExist});
    TFeeder Missing({Enter("nowhere/x.vfm"), Check([] { EXPECT_TRUE(ShownForm("MessageForm")); }),
                     Press(win::VK_RETURN), Enter("new.vfm")});
    EXPECT_TRUE(Open.Execute());
    EXPECT_TRUE(Missing.Finished());
    EXPECT_EQ(Open.GetFileName(), At("new.vfm"));
}

TEST_F(FileDialogs, SavingOverAnExistingFileAsksFirst) {
    struct Row {
        const char* Name;
        TOpenOptions Options;
        std::deque<TStep> Steps;
        int Boxes;
    };
    int Boxes = 0;
    // Adds 1 if a box is showing when the step runs and 0 if not, so each row can state how many
    // questions it expects.
    TStep CountBox = [&] { Boxes += ShownForm("MessageForm") != nullptr; };
    // The target gone.vfm is never created. An existence check that follows links would call
    // link.vfm missing and ask nothing.
    fs::create_symlink(Root / "gone.vfm", Root / "link.vfm");
    // In the first row Escape answers No and the dialog stays open; the same name is then entered
    // again and Enter answers Yes, which makes two boxes.
    Row Rows[] = {
        {"No keeps the dialog open, Yes replaces",
         {ofOverwritePrompt},
         {Enter("b.vfm"), CountBox, Press(win::VK_ESCAPE), Enter("b.vfm"), CountBox, Press(win::VK_RETURN)},
         2},
        // A box here would have no input left, so it and the dialog would be cancelled.
        {"a new name is not asked about", {ofOverwritePrompt}, {Enter("fresh.vfm")}, 0},
        // Saving would create the file the link names: the link is there to be replaced.
        {"a dangling link is asked about",
         {ofOverwritePrompt},
         {Enter("link.vfm"), CountBox, Press(win::VK_RETURN)},
         1},
        {"without the option nothing is asked", {}, {Enter("b.vfm")}, 0},
    };
    for (Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        Boxes = 0;
        Save.SetOptions(R.Options);
        // The steps are moved out of the row, which is why the table is not const and each row can
        // run once.
        TFeeder Feed(std::move(R.Steps));
        EXPECT_TRUE(Save.Execute());
        EXPECT_TRUE(Feed.Finished());
        EXPECT_EQ(Boxes, R.Boxes);
    }
    EXPECT_EQ(Save.GetTitle(), "");
}

TEST_F(FileDialogs, TheDefaultExtensionCompletesBareNames) {
    struct Row {
        TOpenDialog* Dialog;
        const char* Typed;
        std::string Want;
        bool ExtensionDifferent;
    };
    // A file without an extension, while plain.vfm does not exist. The bare name has to win over
    // the completed one in the "plain" row.
    std::ofstream(Root / "plain") << "x";
    // "b" is the opposite of "plain": b.vfm exists and b does not, so the extension is added.
    // "new.VFM" counts as having the default extension because case is ignored.
    const Row Rows[] = {
        {&Save, "new", At("new.vfm"), false},
        {&Save, "new.TXT", At("new.TXT"), true},
        {&Save, "new.VFM", At("new.VFM"), false},
        // Opening keeps a bare name that exists when the completed one does not.
        {&Open, "plain", At("plain"), true},
        {&Open, "b", At("b.vfm"), false},
    };
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Typed);
        R.Dialog->SetDefaultExt("vfm");
        TFeeder Feed({Enter(R.Typed)});
        EXPECT_TRUE(R.Dialog->Execute());
        EXPECT_EQ(R.Dialog->GetFileName(), R.Want);
        // This option is a result of running the dialog. The Save rows use one dialog and go
        // false, true, false, so the flag has to be cleared as well as set.
        EXPECT_EQ(R.Dialog->GetOptions().Contains(ofExtensionDifferent), R.ExtensionDifferent);
    }
}

TEST_F(FileDialogs, AFolderThatCannotBeReadIsReportedInTheDialog) {
    // This folder is never created, so reading it fails as soon as the dialog opens.
    Open.SetInitialDir(At("gone"));
    std::string Status;
    TFeeder Feed({Check([&] {
                      Status = InDialog<TLabel>("StatusLabel")->GetCaption();
                      // The entry for the parent stays in the list, which leaves the user a way
                      // out of the unreadable folder.
                      EXPECT_EQ(Items("FolderList"), (Names{".."}));
                      EXPECT_EQ(Items("FileList"), (Names{}));
                  }),
                  DoubleClickItem("FolderList", ".."), Check([&] {
                      // Reaching a readable folder has to clear the old error, or it would seem to
                      // describe the new folder.
                      EXPECT_EQ(InDialog<TLabel>("StatusLabel")->GetCaption(), "");
                      EXPECT_EQ(Items("FileList"), (Names{"b.vfm", "Main.dfm"}));
                  }),
                  Press(win::VK_ESCAPE)});
    EXPECT_FALSE(Open.Execute());
    EXPECT_TRUE(Feed.Finished());
    // Only the start of the message is compared, as the reason after the colon comes from the
    // system and may vary.
    EXPECT_EQ(Status.rfind("Cannot read the folder \"" + At("gone") + "\": ", 0), 0u) << Status;
}

TEST_F(FileDialogs, OnCanCloseSeesTheNameAndCanKeepTheDialogOpen) {
    Names Asked;
    Open.OnCanClose = [&](TObject* Sender, bool& CanClose) {
        // FileName already holds the new name while the event runs, so a handler can judge it
        // before the dialog closes.
        Asked.push_back(dynamic_cast<TOpenDialog*>(Sender)->GetFileName());
        // The size is taken after the push: the first call sees 1 and keeps the dialog open, the
        // second sees 2 and lets it close.
        CanClose = Asked.size() > 1;
    };
    Open.SetOptions({ofAllowMultiSelect});
    // With several files allowed, each name is quoted and a blank separates them, so names may
    // contain blanks themselves.
    TFeeder Feed({Enter("b.vfm"), Enter("\"Main.dfm\" \"b.vfm\"")});
    EXPECT_TRUE(Open.Execute());
    EXPECT_TRUE(Feed.Finished());
    // The event comes once for each attempt to close, not once for each file, so b.vfm from the
    // second entry is not asked about separately.
    EXPECT_EQ(Asked, (Names{At("b.vfm"), At("Main.dfm")}));
    EXPECT_EQ(Open.GetFileName(), At("Main.dfm"));
    EXPECT_EQ(Open.GetFiles()->ToVector(), (Names{At("Main.dfm"), At("b.vfm")}));
}

TEST_F(FileDialogs, TheStartingFolderAndNameComeFromFileName) {
    // SetUp gave the dialog a starting folder. It is taken away here so that the folder part of
    // FileName decides where the dialog opens.
    Open.SetInitialDir("");
    Open.SetFileName(At("Forms/inner.vfm"));
    TFeeder Feed({Check([&] {
                      EXPECT_EQ(Folder(), At("Forms"));
                      EXPECT_EQ(InDialog<TEdit>("NameEdit")->GetText(), "inner.vfm");
                  }),
                  Press(win::VK_RETURN)});
    EXPECT_TRUE(Open.Execute());
    EXPECT_EQ(Open.GetFileName(), At("Forms/inner.vfm"));
}

TEST_F(FileDialogs, MessageDlgAnswersWithThePressedButton) {
    struct Row {
        const char* Name;
        TMsgDlgButtons Buttons;
        TStep Input;
        TModalResult Want;
    };
    // Escape picks Cancel if there is one, then No, and with a single button that button, so a box
    // can be dismissed from the keyboard in each of these rows.
    const Row Rows[] = {
        {"Enter presses the first button", {mbYes, mbNo, mbCancel}, Press(win::VK_RETURN), mrYes},
        {"Escape presses Cancel", {mbYes, mbNo, mbCancel}, Press(win::VK_ESCAPE), mrCancel},
        {"Escape presses No without Cancel", {mbYes, mbNo}, Press(win::VK_ESCAPE), mrNo},
        {"Escape presses the only button", {mbOK}, Press(win::VK_ESCAPE), mrOk},
        {"Tab then Space presses the second",
         {mbOK, mbCancel},
         [] {
             win::headless::Key(win::VK_TAB);
             // Space is sent as key down, character and key up, the way a keyboard delivers it.
             // Tab has moved the focus to Cancel by then.
             win::headless::KeyDown(win::VK_SPACE);
             win::headless::TypeText(" ");
             win::headless::KeyUp(win::VK_SPACE);
         },
         mrCancel},
        {"a letter presses the button it marks", {mbYes, mbNo}, Type("n"), mrNo},
        {"a click on No",
         {mbYes, mbNo},
         [] { ClickAt(ShownForm("MessageForm")->FindChildControl("No"), 5, 5); },
         mrNo},
    };
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        // One step answers the box. It is copied from the row, so the table can be const here.
        TFeeder Feed({R.Input});
        EXPECT_EQ(MessageDlg("Replace it?", mtConfirmation, R.Buttons), R.Want);
        EXPECT_TRUE(Feed.Finished());
    }
}

TEST(FileDialogStored, PropertiesGoThroughDescriptionsWithDefaultsLeftOut) {
    // The text is compared with the written form below, so it has to follow the writer exactly:
    // property order, indentation and set order included.
    const std::string Text = "object SaveDialog1: TSaveDialog\n"
                             "  DefaultExt = 'vfm'\n"
                             "  Filter = 'Form descriptions (*.vfm)|*.vfm'\n"
                             "  FilterIndex = 2\n"
                             "  Options = [ofOverwritePrompt, ofPathMustExist]\n"
                             "  Title = 'Save the form'\n"
                             "end\n";
    auto Dialog = ReadNewComponent<TSaveDialog>(Text);
    EXPECT_EQ(Dialog->GetDefaultExt(), "vfm");
    EXPECT_EQ(Dialog->GetFilterIndex(), 2);
    EXPECT_EQ(Dialog->GetOptions(), (TOpenOptions{ofOverwritePrompt, ofPathMustExist}));
    // Reading and writing again gives the same text, so properties left at their defaults are not
    // added.
    EXPECT_EQ(WriteComponent(Dialog.get()), Text);
    // A new dialog writes nothing between its header and its end, so the defaults set by the
    // constructor agree with the declared ones.
    TOpenDialog Fresh(nullptr);
    Fresh.SetName("OpenDialog1");
    EXPECT_EQ(WriteComponent(&Fresh), "object OpenDialog1: TOpenDialog\nend\n");
}

TEST_F(FileDialogs, ALongFolderPathGivesUpItsStartToShowItsEnd) {
    fs::path Deep = Root;
    // Each name has 27 characters, so with the separators the six folders add 168 to the path,
    // meant to be too long for the label.
    for (int I = 0; I < 6; ++I)
        Deep /= "a-rather-long-folder-name-" + std::to_string(I);
    fs::create_directories(Deep);
    Open.SetInitialDir(Deep.string());
    std::string Shown, Hint;
    int Fits = 0;
    TFeeder Feed({Check([&] {
                      auto* L = InDialog<TLabel>("PathLabel");
                      Shown = L->GetCaption();
                      // The hint keeps the full path, since the caption gives up part of it.
                      Hint = L->GetHint();
                      // Measuring text takes a canvas, and a bitmap of one pixel supplies one. It
                      // gets the label's font so that the widths are comparable.
                      TBitmap B;
                      B.SetSize(1, 1);
                      B.GetCanvas()->SetFont(L->GetFont());
                      // The room left over in pixels; below zero the caption would be cut off. It
                      // is worked out inside the step because the label goes away with the dialog.
                      Fits = L->GetWidth() - B.GetCanvas()->TextWidth(Shown);
                  }),
                  Press(win::VK_ESCAPE)});
    Open.Execute();
    // How many folders stay in sight depends on the machine's font.
    const std::string End = "/a-rather-long-folder-name-5";
    EXPECT_EQ(Shown.rfind("/.../", 0), 0u) << Shown;
    // The length is checked first: for a shorter caption the unsigned subtraction would wrap round
    // and compare would throw.
    EXPECT_TRUE(Shown.size() > End.size() && Shown.compare(Shown.size() - End.size(), End.size(), End) == 0)
        << Shown;
    EXPECT_GE(Fits, 0) << Shown;
    EXPECT_EQ(Hint, Deep.string());
}
