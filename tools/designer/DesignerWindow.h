// SPDX-License-Identifier: MIT
// The designer's own window: the menu bar, the palette, the component tree, the property panel and the file
// row (name field, Open, Save, Preview). The designed form has a window of
// its own.
#pragma once

#include "designer/ComponentPalette.h"
#include "designer/DesignSurface.h"
#include "designer/Designer.h"
#include "designer/MenuBar.h"
#include "designer/PropertyPanel.h"

#include "vcl/Forms.h"
#include "vcl/ListBox.h"
#include "vcl/StdCtrls.h"

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace script {
class TEventTracer;
}
namespace toolbar97 {
class TToolbarButton97;
}

namespace designer {

// The platform's own controls, on palette pages of their own after the
// packages' pages.
void RegisterStockControls();

class TDesignerWindow : public vcl::TForm {
public:
    TDesignerWindow(vcl::TComponent* AOwner, TDesigner& Designer, script::TEventTracer& Tracer);
    ~TDesignerWindow() override;

    // The one place that asks for a file name, to open or to save to, through
    // the file dialogs; empty when cancelled.
    enum class TFileUse { Open, Save };
    std::string AskFileName(TFileUse Use);
    // Both report on the status line; false when it failed. Open first warns,
    // once, of changes it would discard.
    bool OpenFile(const std::string& FileName);
    bool SaveFile(const std::string& FileName);
    // The same for a script or the command line, which mean what they say:
    // std::exception (vcl::EReadError for a bad description) saying why.
    void Open(const std::string& FileName);
    void Save(const std::string& FileName);
    // Shows the form as a program would, its events traced instead of run.
    void Preview();
    // Shows the designed form in its own window, above this one.
    void ShowDesignedForm();

private:
    void BuildMenus();
    void UpdateMenus();
    // File > New: an empty form in place of this one (with a warning first for changes).
    void NewFile();
    void SaveOrAsk(bool Ask);
    void EditTabOrder();
    void Refresh();
    void RefreshTree();
    void Status(const std::string& Text, bool Error);

    TDesigner& FDesigner;
    script::TEventTracer& FTracer;
    std::unique_ptr<TDesignSurface> FSurface;
    std::unique_ptr<TPropertyPanel> FPropertyPanel;
    std::unique_ptr<TDesignedForm> FPreview;
    std::unique_ptr<TMenuBar> FMenuBar;
    std::unique_ptr<TComponentPalette> FPalette;
    vcl::TListBox* FTree = nullptr;
    std::vector<vcl::TComponent*> FTreeRows;
    int FTreeDragRow = -1; // the row a press in the tree began on
    vcl::TEdit* FFileName = nullptr;
    vcl::TLabel* FStatus = nullptr;
    bool FRefreshing = false;
    // Set when a first Open or close was held back for unsaved changes: the
    // second one goes ahead.
    bool FDiscardWarned = false;
    // False (and says so, once) while changes that are not saved would be lost.
    bool MayDiscard(const std::string& What);
};

} // namespace designer
