// SPDX-License-Identifier: MIT
// Inherited descriptions: the ancestor's description is read first, found through the unit
// beside the file, and the differences change what it made; a missing ancestor is named.

#include "stdctrls_fixture.h"

#include "vcl/FormReader.h"
#include "vcl/StdCtrls.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

using namespace vcl;
using namespace stdctrls_test;

namespace {

namespace fs = std::filesystem;

// Builds a small chain of form files in a temporary directory and reads forms that inherit from
// one another. Top.lfm leads through Top.pp to Middle.dfm, and Middle.pas leads on to Base.dfm,
// whose root is a plain object and ends the chain. One test reads the whole chain into a single
// form; the other follows chains that break and checks the error text. Each test gets the files
// anew from SetUp, and TearDown deletes them.
class InheritedForms : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        // The process id keeps test processes running side by side out of each other's files.
        Dir = fs::temp_directory_path() / ("vantrel_inherited_" + std::to_string(::getpid()));
        fs::create_directories(Dir);
        Write("Base.dfm", "object BaseForm: TBaseForm\n  Caption = 'Base'\n  object Button1: TButton\n"
                          "    Left = 8\n    Top = 8\n    Caption = 'Base button'\n  end\nend\n");
        Write("Middle.pas", "type\n  TMiddleForm = class(TBaseForm)\n  end;\n");
        Write("Middle.dfm", "inherited MiddleForm: TMiddleForm\n  inherited Button1: TButton\n    Top = 20\n"
                            "  end\nend\n");
        Write("Top.pp", "type TTopForm = class(Middle.TMiddleForm) end;\n");
        Write("Top.lfm",
              "inherited TopForm: TTopForm\n  Caption = 'Top'\n  inherited Button1: TButton\n"
              "    Caption = 'Top button'\n  end\n  object Edit1: TEdit\n    Top = 50\n  end\nend\n");
        Write("Lost.pas", "type TLostForm = class(TNowhereForm) end;\n");
        Write("Lost.dfm", "inherited LostForm: TLostForm\nend\n");
    }
    void TearDown() override {
        fs::remove_all(Dir);
        FormFixture::TearDown();
    }
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anything reads it.
    void Write(const std::string& Name, const std::string& Text) { std::ofstream(Dir / Name) << Text; }
    fs::path Dir;
};

TEST_F(InheritedForms, AncestorsAreReadFirstThenTheDifferences) {
    // The program's own form classes are not registered here: the form is read into a plain
    // form, as the host does with such descriptions.
    const std::string FileName = (Dir / "Top.lfm").string();
    std::ifstream In(FileName);
    // The extra parentheses round the first iterator keep this from being parsed as a function
    // declaration.
    const std::string Text((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
    TFormObject Tree = ParseForm(Text, FileName);
    const std::vector<TFormDescription> Ancestors = FindAncestors(Tree, FileName);
    // Middle and Base; the form's own description is not counted.
    ASSERT_EQ(Ancestors.size(), 2u);
    // Changed only after FindAncestors has seen the tree under TTopForm, the class that Top.pp
    // declares.
    Tree.ClassName = "TForm";
    TForm F(nullptr);
    TReadOptions Options;
    Options.FileName = FileName;
    TReader(&F, Options, Text).ReadRoot(Tree, Ancestors);
    auto* Button = dynamic_cast<TButton*>(F.FindComponent("Button1"));
    ASSERT_TRUE(Button);
    EXPECT_EQ(F.GetName(), "TopForm");
    EXPECT_EQ(F.GetCaption(), "Top");
    EXPECT_EQ(Button->GetCaption(), "Top button"); // the newest description
    EXPECT_EQ(Button->GetTop(), 20);               // the middle one
    EXPECT_EQ(Button->GetLeft(), 8);               // the base
    EXPECT_NE(F.FindComponent("Edit1"), nullptr);
}

TEST_F(InheritedForms, AMissingAncestorIsNamed) {
    struct TRow {
        const char* File;
        const char* Message;
    };
    Write("Orphan.dfm", "inherited OrphanForm: TOrphanForm\nend\n");
    // The positions point at the class name: in "inherited LostForm: TLostForm" it starts at
    // column 21.
    const TRow Rows[] = {
        {"Lost.dfm",
         "1:21: expected the form description of TNowhereForm, the ancestor of TLostForm, found none"},
        {"Orphan.dfm", "1:23: expected the ancestor of TOrphanForm: it is no registered class, and no unit"},
    };
    for (const TRow& Row : Rows) {
        TForm F(nullptr);
        try {
            ReadComponentFile(&F, (Dir / Row.File).string());
            ADD_FAILURE() << Row.File;
        } catch (const EReadError& E) {
            EXPECT_NE(std::string(E.what()).find(Row.Message), std::string::npos) << E.what();
        }
        // A chain that breaks must leave the form without components, even though the read had a
        // live form to fill.
        EXPECT_EQ(F.ComponentCount(), 0);
    }
}

} // namespace
